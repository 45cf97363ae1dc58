#include "platform/vcl/InputScript.h"

#include "platform/vcl/Forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

// The window-system entry of key events that QtGui exports for its test library: the event takes
// the path of a real key (shortcuts first, then the focus object of the window).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
// The same for mouse events: a click as the window system gives it, focus on click included.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace vcl {

namespace {

constexpr int kStepPause = 120; // between keys: the handlers run and paint as they would
constexpr int kPoll = 100;
constexpr int kWait = 30000;
constexpr int kMaxTabs = 80;

struct TAction {
    int id = 0;
    int line = 0;
    QString what;
    QString note;                // the script's last note before the step: what the step is for
    std::function<bool()> ready; // a wait: polled until it holds
    std::function<void()> run;
    int limit = kWait; // how long the wait may take
};

std::deque<TAction>& Actions()
{
    static std::deque<TAction> actions;
    return actions;
}

QWidget* ActiveTop()
{
    if (QWidget* m = QApplication::activeModalWidget()) {
        // A form whose ShowModal has begun is the one the person faces even before its window
        // appears: a screen that starts its work in its show (the sale opened from a reservation
        // adds its line and saves there) may pump events meanwhile, and the form under it, still
        // the window system's modal one, is not active then.
        if (Application) {
            const std::vector<TForm*>& forms = Application->ModalForms();
            if (!forms.empty() && forms.back() != m && std::find(forms.begin(), forms.end(), m) != forms.end())
                return forms.back();
        }
        return m;
    }
    if (QWidget* w = QApplication::activeWindow()) return w;
    return nullptr;
}

// The names of the focused control and its parents, innermost first: "edtNome < Panel1 < ...".
QString FocusPath()
{
    QStringList names;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty()) names << w->objectName();
    return names.join(QStringLiteral(" < "));
}

QString ReturnAnswer();

// Where the program stood when a step gave up: the window, the focus and the texts of the
// message boxes shown, so that a failed journey says what the user would have seen.
QString Situation()
{
    QStringList out;
    QWidget* top = ActiveTop();
    out << QStringLiteral("janela ativa: \"%1\"").arg(top ? top->windowTitle() : QString());
    out << QStringLiteral("foco: %1").arg(FocusPath());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            out << QStringLiteral("mensagem: \"%1\"").arg(box->text());
    if (const QString answer = ReturnAnswer(); !answer.isEmpty())
        out << QStringLiteral("Enter responde \"%1\"").arg(answer);
    return out.join(QStringLiteral("; "));
}

[[noreturn]] void Stop(const TAction& a, const QString& why)
{
    std::fprintf(stderr, "roteiro, linha %d (%s): %s; %s\n", a.line, qPrintable(a.what), qPrintable(why),
                 qPrintable(Situation()));
    if (!a.note.isEmpty()) std::fprintf(stderr, "nota do roteiro: %s\n", qPrintable(a.note));
    std::fflush(stderr);
    ::_exit(3);
}

QWindow* KeyWindow()
{
    if (QWindow* w = QGuiApplication::focusWindow()) return w;
    if (QWidget* t = ActiveTop()) return t->windowHandle();
    return nullptr;
}

void SendKey(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QWindow* w = KeyWindow();
    if (!w) return;
    qt_handleKeyEvent(w, QEvent::KeyPress, key, mods, text);
    if (QWindow* still = KeyWindow()) qt_handleKeyEvent(still, QEvent::KeyRelease, key, mods, text);
    // The context-menu key: the window system's plugin turns it into the focused control's
    // context menu, which the offscreen one does not; done here as a keyboard's menu request.
    if (key == Qt::Key_Menu)
        if (QWidget* f = QApplication::focusWidget()) {
            const QPoint at = f->rect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, f->mapToGlobal(at), mods);
            QApplication::sendEvent(f, &menu);
        }
}

int KeyOfChar(QChar ch)
{
    if (ch.isDigit()) return Qt::Key_0 + ch.digitValue();
    if (ch == QLatin1Char(' ')) return Qt::Key_Space;
    return ch.toUpper().unicode(); // Qt's codes of printable Latin-1 keys are their upper-case characters
}

bool ParseKey(const QString& spec, int& key, Qt::KeyboardModifiers& mods, QString& text)
{
    static const QMap<QString, int> named = {
        {"Return", Qt::Key_Return},     {"Enter", Qt::Key_Enter},   {"Tab", Qt::Key_Tab},
        {"Backtab", Qt::Key_Backtab},   {"Escape", Qt::Key_Escape}, {"Backspace", Qt::Key_Backspace},
        {"Delete", Qt::Key_Delete},     {"Insert", Qt::Key_Insert}, {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},         {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
        {"Home", Qt::Key_Home},         {"End", Qt::Key_End},       {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown}, {"Space", Qt::Key_Space},   {"Menu", Qt::Key_Menu}};
    QStringList parts = spec.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    mods = Qt::NoModifier;
    for (const QString& m : parts) {
        if (m == QLatin1String("Ctrl")) mods |= Qt::ControlModifier;
        else if (m == QLatin1String("Alt")) mods |= Qt::AltModifier;
        else if (m == QLatin1String("Shift")) mods |= Qt::ShiftModifier;
        else return false;
    }
    text.clear();
    if (named.contains(last)) {
        key = named.value(last);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
        else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
        else if (key == Qt::Key_Escape) text = QString(QChar(27));
        else if (key == Qt::Key_Backspace) text = QString(QChar(8));
        else if (key == Qt::Key_Space) text = QStringLiteral(" ");
        return true;
    }
    if (last.size() > 1 && last[0] == QLatin1Char('F')) {
        bool ok = false;
        const int n = last.mid(1).toInt(&ok);
        if (!ok || n < 1 || n > 24) return false;
        key = Qt::Key_F1 + n - 1;
        return true;
    }
    if (last.size() == 1) {
        key = KeyOfChar(last[0]);
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier))) text = last;
        return true;
    }
    return false;
}

// The focused control, or a control that holds it (a grid's viewport, a combo's editor).
bool Focused(const QString& name)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName() == name) return true;
    return false;
}

// The caption of the button that Return presses in the message box shown: the focused button,
// else the box's default one.
QString ReturnAnswer()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return QString();
    QPushButton* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!b || !box->isAncestorOf(b)) b = box->defaultButton();
    return b ? b->text().remove(QLatin1Char('&')) : QString();
}

// The visible controls named NAME of the visible windows, the active window's first, each in its
// own window only: a window opened by another is a child of it, and two windows may both have a
// control of that name (the order of the others is the toolkit's, which varies from run to run).
QList<QWidget*> NamedControls(const QString& name)
{
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    if (QWidget* active = ActiveTop()) {
        windows.removeAll(active);
        windows.prepend(active);
    }
    QList<QWidget*> found;
    for (QWidget* top : windows) {
        if (!top->isVisible()) continue;
        for (QWidget* w : top->findChildren<QWidget*>(name))
            if (w->isVisible() && w->window() == top) found << w;
    }
    return found;
}

// What the visible control named NAME shows: an edit's text, a label's, a list's chosen item.
QString FieldText(const QString& name)
{
    for (QWidget* w : NamedControls(name)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    }
    return QString();
}

// Whether the text area named NAME holds a line that begins with TEXT.
bool LineShown(const QString& name, const QString& text)
{
    for (QWidget* w : NamedControls(name)) {
        QString all;
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) all = p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) all = t->toPlainText();
        else continue;
        for (const QString& l : all.split(QLatin1Char('\n')))
            if (l.startsWith(text)) return true;
    }
    return false;
}

// Whether the visible list or grid named NAME shows TEXT in a cell of its current row (its first
// row when none is current): a search's result as the user sees it before taking it.
bool RowShown(const QString& name, const QString& text)
{
    for (QWidget* w : NamedControls(name)) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        QAbstractItemModel* model = view ? view->model() : nullptr;
        if (!model || model->rowCount() == 0) continue;
        const int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data(Qt::DisplayRole).toString().trimmed() == text) return true;
    }
    return false;
}

// A message box, or any window showing the text in one of its labels or panels.
bool MessageShown(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text().contains(text)) return true;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(text)) return true;
        // Panels paint their caption and name it for screen readers.
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isVisible() && !qobject_cast<QLabel*>(c) && c->accessibleName().contains(text)) return true;
    }
    return false;
}

void Shot(const QString& name)
{
    QString folder = qEnvironmentVariable("MIRAV_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QPixmap picture;
    if (QScreen* s = QGuiApplication::primaryScreen()) picture = s->grabWindow(0);
    if (picture.isNull() || picture.width() < 10)
        if (QWidget* t = ActiveTop()) picture = t->grab();
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}

// The windows in the order they were last seen active, the latest first.
QList<QPointer<QWidget>>& ActiveHistory()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// A window shown goes over the others, as a window manager maps it on top, also while a modal
// window keeps it from being active: it is the first the focus goes back to.
class TShownWindows : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !w->testAttribute(Qt::WA_ShowWithoutActivating)) {
                ActiveHistory().removeAll(QPointer<QWidget>(w));
                ActiveHistory().prepend(w);
            }
        }
        return false;
    }
};

// A window manager gives the focus back to a window left on screen when the active one closes;
// the offscreen platform does not, so the driver does it: a modal window first, else the window
// on top that is still shown (the one shown last, or else the one the closed window was opened
// from, as a window manager does), else the window the others belong to.
void ActivateLeftWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (QApplication::activeWindow() != modal) modal->activateWindow();
        return;
    }
    QList<QPointer<QWidget>>& history = ActiveHistory();
    if (QWidget* active = QApplication::activeWindow()) {
        history.removeAll(QPointer<QWidget>(active));
        history.removeAll(QPointer<QWidget>());
        history.prepend(active);
        return;
    }
    for (const QPointer<QWidget>& w : history)
        if (w && w->isVisible()) {
            w->activateWindow();
            return;
        }
    QWidget* chosen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (!w->isVisible() || (type != Qt::Window && type != Qt::Dialog)) continue;
        if (w->isModal()) {
            chosen = w;
            break;
        }
        if (!chosen || (chosen->parentWidget() && !w->parentWidget())) chosen = w;
    }
    if (chosen) chosen->activateWindow();
}

void Tick()
{
    auto& actions = Actions();
    if (actions.empty()) return;
    ActivateLeftWindow();
    TAction& front = actions.front();
    static QDeadlineTimer deadline;
    static int waiting = 0;
    if (front.ready) {
        if (waiting != front.id) {
            waiting = front.id;
            deadline = QDeadlineTimer(front.limit);
        }
        if (!front.ready()) {
            if (deadline.hasExpired()) Stop(front, QStringLiteral("tempo esgotado"));
            QTimer::singleShot(kPoll, Tick);
            return;
        }
    }
    waiting = 0;
    TAction a = std::move(front);
    actions.pop_front();
    // MIRAV_INPUT_TIMES names a file that takes the moment each step starts (where a wait went).
    static const QString times = qEnvironmentVariable("MIRAV_INPUT_TIMES");
    if (!times.isEmpty()) {
        static QElapsedTimer clock;
        if (!clock.isValid()) clock.start();
        QFile log(times);
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write(QStringLiteral("%1 ms  linha %2  %3\n").arg(clock.elapsed()).arg(a.line).arg(a.what).toUtf8());
    }
    // The next step is due before this one runs: a key that opens a modal window returns only
    // when it closes, and the script goes on inside its loop.
    QTimer::singleShot(kStepPause, Tick);
    if (a.run) a.run();
}

QString& CurrentNote()
{
    static QString note;
    return note;
}

// The limit "within" gives the next wait, in milliseconds (0: the usual one).
int& NextLimit()
{
    static int limit = 0;
    return limit;
}

void Add(int line, const QString& what, std::function<bool()> ready, std::function<void()> run)
{
    static int next = 0;
    const bool wait = bool(ready);
    Actions().push_back({++next, line, what, CurrentNote(), std::move(ready), std::move(run)});
    if (wait && NextLimit() > 0) {
        Actions().back().limit = NextLimit();
        NextLimit() = 0;
    }
}

void Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "roteiro não encontrado: %s\n", qPrintable(path));
        ::_exit(3);
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('#'))) {
            // A note of several lines is one text.
            const bool continues = i > 0 && lines[i - 1].trimmed().startsWith(QLatin1Char('#'));
            CurrentNote() = (continues ? CurrentNote() + QLatin1Char(' ') : QString()) + line.mid(1).trimmed();
            continue;
        }
        if (line.isEmpty()) continue;
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString arg = line.section(QLatin1Char(' '), 1);
        const int n = i + 1;
        if (command == QLatin1String("wait-window")) {
            Add(n, line,
                [arg] {
                    QWidget* t = ActiveTop();
                    return t && t->isVisible() && t->windowTitle().contains(arg);
                },
                {});
        } else if (command == QLatin1String("wait-message")) {
            Add(n, line, [arg] { return MessageShown(arg); }, {});
        } else if (command == QLatin1String("wait-no-message")) {
            Add(n, line, [arg] { return !MessageShown(arg); }, {});
        } else if (command == QLatin1String("wait-answer")) {
            Add(n, line, [arg] { return ReturnAnswer() == arg; }, {});
        } else if (command == QLatin1String("wait-field")) {
            const QString name = arg.section(QLatin1Char(' '), 0, 0);
            const QString text = arg.section(QLatin1Char(' '), 1);
            Add(n, line, [name, text] { return FieldText(name) == text; }, {});
        } else if (command == QLatin1String("wait-line")) {
            const QString name = arg.section(QLatin1Char(' '), 0, 0);
            const QString text = arg.section(QLatin1Char(' '), 1);
            Add(n, line, [name, text] { return LineShown(name, text); }, {});
        } else if (command == QLatin1String("wait-row")) {
            const QString name = arg.section(QLatin1Char(' '), 0, 0);
            const QString text = arg.section(QLatin1Char(' '), 1);
            Add(n, line, [name, text] { return RowShown(name, text); }, {});
        } else if (command == QLatin1String("wait-focus")) {
            Add(n, line, [arg] { return Focused(arg); }, {});
        } else if (command == QLatin1String("tab-to")) {
            // Tab after Tab, each one's exit and enter handlers run, until the control has the focus.
            auto presses = std::make_shared<int>(0);
            Add(n, line,
                [arg, presses, n, line, note = CurrentNote()] {
                    if (Focused(arg)) return true;
                    if (++*presses > kMaxTabs)
                        Stop(TAction{0, n, line, note, {}, {}}, QStringLiteral("o controle não recebeu o foco"));
                    SendKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                    return false;
                },
                {});
        } else if (command == QLatin1String("down-to")) {
            // Down after Down in the menu shown, until its entry TEXT is the highlighted one.
            auto presses = std::make_shared<int>(0);
            Add(n, line,
                [arg, presses, n, line, note = CurrentNote()] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!menu) return false;
                    if (QAction* a = menu->activeAction(); a && a->text().remove(QLatin1Char('&')) == arg) return true;
                    if (++*presses > kMaxTabs)
                        Stop(TAction{0, n, line, note, {}, {}}, QStringLiteral("a entrada do menu não foi alcançada"));
                    SendKey(Qt::Key_Down, Qt::NoModifier, QString());
                    return false;
                },
                {});
        } else if (command == QLatin1String("type")) {
            for (QChar ch : lines[i].section(QLatin1Char(' '), 1)) // as written, spaces kept
                Add(n, line, {}, [ch] {
                    const bool upper = ch.isLetter() && ch.isUpper();
                    SendKey(KeyOfChar(ch), upper ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
                });
        } else if (command == QLatin1String("key")) {
            int key = 0;
            Qt::KeyboardModifiers mods;
            QString text;
            if (!ParseKey(arg, key, mods, text)) {
                std::fprintf(stderr, "roteiro, linha %d: tecla desconhecida %s\n", n, qPrintable(arg));
                ::_exit(3);
            }
            Add(n, line, {}, [key, mods, text] { SendKey(key, mods, text); });
        } else if (command == QLatin1String("within")) {
            NextLimit() = arg.toInt() * 1000;
        } else if (command == QLatin1String("sleep")) {
            const int ms = arg.toInt();
            auto until = std::make_shared<QDeadlineTimer>(QDeadlineTimer::Forever);
            Add(n, line,
                [ms, until] {
                    if (until->isForever()) *until = QDeadlineTimer(ms);
                    return until->hasExpired();
                },
                {});
        } else if (command == QLatin1String("click")) {
            // A mouse click in the middle of the visible control of the active window: for what
            // only the mouse reaches, as the main window's icons.
            Add(
                n, line,
                [arg] {
                    QWidget* t = ActiveTop();
                    if (!t) return false;
                    for (QWidget* w : t->findChildren<QWidget*>(arg))
                        if (w->isVisible() && w->isEnabled()) return true;
                    return false;
                },
                [arg] {
                    QWidget* t = ActiveTop();
                    for (QWidget* w : t ? t->findChildren<QWidget*>(arg) : QList<QWidget*>()) {
                        if (!w->isVisible() || !w->isEnabled()) continue;
                        QWindow* window = w->window()->windowHandle();
                        if (!window) return;
                        const QPointF global = w->mapToGlobal(w->rect().center());
                        const QPointF local = window->mapFromGlobal(global);
                        static int timestamp = 0;
                        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                            QEvent::MouseButtonPress, Qt::NoModifier, timestamp += 1000);
                        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                            QEvent::MouseButtonRelease, Qt::NoModifier, timestamp += 1000);
                        return;
                    }
                });
        } else if (command == QLatin1String("close-window")) {
            // What the window manager asks on Alt+F4 or the title bar's close button.
            Add(n, line, {}, [] {
                if (QWidget* t = ActiveTop(); t && t->windowHandle()) t->windowHandle()->close();
            });
        } else if (command == QLatin1String("shot")) {
            Add(n, line, {}, [arg] {
                Shot(arg);
                std::fprintf(stderr, "tela %s: %s\n", qPrintable(arg), qPrintable(Situation()));
            });
        } else {
            std::fprintf(stderr, "roteiro, linha %d: passo desconhecido %s\n", n, qPrintable(command));
            ::_exit(3);
        }
    }
}

} // namespace

void StartInputScriptFromEnvironment()
{
    const QString path = qEnvironmentVariable("MIRAV_INPUT_SCRIPT");
    if (path.isEmpty()) return;
    Load(path);
    qApp->installEventFilter(new TShownWindows(qApp));
    QTimer::singleShot(kStepPause, Tick);
}

} // namespace vcl
