/*
 * Wraps Qt actions and menus as menu items and turns shortcuts to text and back. A TMenuItem owns
 * its action, its submenu and its children, and a triggered action ends in Click, which code may
 * also call. The root item of a main menu leaves its children to the bar, while a popup menu's
 * root collects them in the submenu that Popup shows.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/Forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

TShortCut ShortCut(Word key, TShiftState shift)
{
    // The key code sits in the low byte and the shift flags above it, so Ctrl with 'C' (0x43)
    // gives 0x4043.
    TShortCut s = key;
    if (shift.Contains(ssShift)) s |= scShift;
    if (shift.Contains(ssCtrl)) s |= scCtrl;
    if (shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

static QString KeyName(Word vk)
{
    if (vk >= VK_F1 && vk <= VK_F12) return QStringLiteral("F%1").arg(vk - VK_F1 + 1);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return QString(QChar(vk));
    switch (vk) {
    case VK_RETURN: return QStringLiteral("Enter");
    case VK_ESCAPE: return QStringLiteral("Esc");
    case VK_DELETE: return QStringLiteral("Del");
    case VK_INSERT: return QStringLiteral("Ins");
    case VK_SPACE: return QStringLiteral("Space");
    default: return QString();
    }
}

QString ShortCutToText(TShortCut s)
{
    QString t;
    if (s & scCtrl) t += QStringLiteral("Ctrl+");
    if (s & scShift) t += QStringLiteral("Shift+");
    if (s & scAlt) t += QStringLiteral("Alt+");
    return t + KeyName(Word(s & 0xFF));
}

TShortCut TextToShortCut(const QString& text)
{
    QStringList parts = text.split('+', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return 0;
    TShiftState shift;
    const QString keyText = parts.takeLast().trimmed();
    for (const auto& p : parts) {
        const QString m = p.trimmed().toLower();
        if (m == QLatin1String("ctrl")) shift << ssCtrl;
        else if (m == QLatin1String("shift")) shift << ssShift;
        else if (m == QLatin1String("alt")) shift << ssAlt;
    }
    // The key is found by comparing with KeyName code by code, without regard to case, so both
    // directions share one set of names; an unknown name gives 0.
    for (int vk = 1; vk < 256; ++vk)
        if (KeyName(Word(vk)).compare(keyText, Qt::CaseInsensitive) == 0) return ShortCut(Word(vk), shift);
    return 0;
}

TMenuItem::TMenuItem(TMenuItem* parent, const QString& caption) : parent_(parent), action_(new QAction)
{
    SetCaption(caption);
    QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    // Children go before the submenu that lists their actions, and the submenu before the action
    // that opens it.
    items_.clear();
    delete subMenu_;
    delete action_;
}

QString TMenuItem::Caption() const { return action_->property("vclCaption").toString(); }

void TMenuItem::SetCaption(const QString& caption)
{
    // The caption is kept apart from the shown text, which may carry a tab and the shortcut, so
    // Caption returns what was set.
    action_->setProperty("vclCaption", caption);
    const bool separator = caption == QLatin1String("-");
    action_->setSeparator(separator);
    // A separator's text would show as a section title in some styles.
    QString shown = separator ? QString() : caption;
    if (shortCut_) shown += '\t' + ShortCutToText(shortCut_);
    action_->setText(shown);
}

bool TMenuItem::Enabled() const { return action_->isEnabled(); }
void TMenuItem::SetEnabled(bool on) { action_->setEnabled(on); }
bool TMenuItem::Visible() const { return action_->isVisible(); }
void TMenuItem::SetVisible(bool on) { action_->setVisible(on); }
bool TMenuItem::Checked() const { return action_->isChecked(); }

void TMenuItem::SetChecked(bool on)
{
    // An action shows a check only if it is checkable, so that comes first.
    action_->setCheckable(true);
    action_->setChecked(on);
}

// The form's key handling runs shortcuts, so the menu only shows them.
void TMenuItem::SetShortCut(TShortCut shortCut)
{
    shortCut_ = shortCut;
    SetCaption(Caption());
}

QMenu* TMenuItem::SubMenu()
{
    if (!subMenu_) {
        subMenu_ = new QMenu;
        action_->setMenu(subMenu_);
    }
    return subMenu_;
}

TMenuItem* TMenuItem::Add(const QString& caption)
{
    items_.push_back(std::make_unique<TMenuItem>(this, caption));
    TMenuItem* item = items_.back().get();
    // For a bar's root, TMainMenu::Add places the action instead.
    if (parent_ || !barRoot_) SubMenu()->addAction(item->action_);
    return item;
}

void TMenuItem::Click()
{
    if (!Enabled()) return;
    Fire(action_, OnClick);
}

TMainMenu::TMainMenu(TForm* form) : bar_(new QMenuBar(form)), form_(form)
{
    root_.barRoot_ = true;
    form->SetMenu(this);
    bar_->setGeometry(0, 0, form->width(), bar_->sizeHint().height());
}

TMainMenu::~TMainMenu()
{
    // The form is released only if it still points to this menu; another may have replaced it.
    if (form_ && form_->Menu() == this) form_->SetMenu(nullptr);
}

TMenuItem* TMainMenu::Add(const QString& caption)
{
    TMenuItem* item = root_.Add(caption);
    bar_->addAction(item->Action());
    // An empty bar has no height: it grows to show its first entries.
    bar_->setGeometry(0, 0, form_->width(), bar_->sizeHint().height());
    return item;
}

TPopupMenu::TPopupMenu(QWidget* owner) : owner_(owner) {}
TPopupMenu::~TPopupMenu() = default;
TMenuItem* TPopupMenu::Add(const QString& caption) { return root_.Add(caption); }

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs first, so its handler can still adjust the items about to be shown.
    Fire(nullptr, OnPopup);
    if (HasModalHook()) return;
    root_.SubMenu()->exec(QPoint(x, y));
}
