/*
 * Implements the standard controls over their Qt widgets, turning Qt signals into VCL events
 * through Fire. Memos, combo boxes and list boxes expose their lines through small TStrings
 * subclasses that store no text and work on the widget itself. Where Qt also signals changes made
 * by code, the combo box and the list box set a flag meanwhile so that the handler is not called;
 * edits, memos and check boxes let such changes through. A handler may destroy the control that
 * fired it, which is why the button and the combo box watch themselves with a QPointer.
 */
#include "platform/vcl/StdCtrls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>

// ---- TStrings --------------------------------------------------------------------------

int TStrings::Add(const QString& s)
{
    Insert(Count(), s);
    return Count() - 1;
}

int TStrings::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i).compare(s, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TStrings::Text() const
{
    QString t;
    // The last line gets its line end too; SetText drops the empty piece this leaves, so text and
    // lines convert both ways.
    for (int i = 0; i < Count(); ++i) t += Get(i) + QStringLiteral("\r\n");
    return t;
}

void TStrings::SetText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split('\n');
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which goes; an empty text becomes no
    // lines at all. Just one piece is dropped, so a closing blank line survives.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Assign(lines);
}

QStringList TStrings::ToStringList() const
{
    QStringList l;
    for (int i = 0; i < Count(); ++i) l << Get(i);
    return l;
}

void TStrings::Assign(const QStringList& lines)
{
    Clear();
    AddStrings(lines);
}

void TStrings::AddStrings(const QStringList& lines)
{
    for (const auto& l : lines) Add(l);
}

QString StripAccelerator(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // A pair of ampersands becomes one and a single one vanishes: "&Sim" gives "Sim", "A && B"
        // gives "A & B". A single one at the end vanishes as well.
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// ---- TEdit -----------------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : TControlOf<QLineEdit>(parent)
{
    resize(121, 23);
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(this, OnChange); });
}

void TEdit::SetText(const QString& t)
{
    QString v = t;
    if (charCase_ == ecUpperCase) v = v.toUpper();
    else if (charCase_ == ecLowerCase) v = v.toLower();
    setText(v);
}

void TEdit::SetMaxLength(int length)
{
    maxLength_ = length;
    // Zero or less means no limit, which for QLineEdit is its default of 32767.
    setMaxLength(length > 0 ? length : 32767);
}

void TEdit::SetPasswordChar(QChar c)
{
    passwordChar_ = c;
    // TLookStyle::styleHint reads this property, so it has to be set before the event below makes
    // the edit ask for its mask.
    setProperty("vclPasswordChar", c.isNull() ? QString() : QString(c));
    setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    // The edit reads its mask from the style when the style changes.
    QEvent restyle(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &restyle);
}

void TEdit::SetCharCase(TEditCharCase c)
{
    charCase_ = c;
    // Text already in the edit is recast at once; ecNormal leaves it as it stands.
    if (c != ecNormal) SetText(text());
}

TAlignment TEdit::Alignment() const
{
    const auto a = alignment();
    if (a & Qt::AlignRight) return taRightJustify;
    if (a & Qt::AlignHCenter) return taCenter;
    return taLeftJustify;
}

void TEdit::SetAlignment(TAlignment a)
{
    setAlignment((a == taRightJustify ? Qt::AlignRight
                  : a == taCenter     ? Qt::AlignHCenter
                                      : Qt::AlignLeft) |
                 Qt::AlignVCenter);
}

int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
void TEdit::SetSelStart(int pos) { setCursorPosition(pos); }
int TEdit::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }
// The selection runs from SelStart, so the start has to be set first; setting it afterwards would
// drop the selection.
void TEdit::SetSelLength(int length) { setSelection(SelStart(), length); }
void TEdit::SetSelText(const QString& t) { insert(t); }

void TEdit::DoEnter()
{
    if (autoSelect_ && !isReadOnly()) selectAll();
    TControl::DoEnter();
}

QChar TEdit::TranslateTyped(QChar c) const
{
    if (charCase_ == ecUpperCase) return c.toUpper();
    if (charCase_ == ecLowerCase) return c.toLower();
    return c;
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Just a single typed letter is recast, with the key and modifiers kept; Ctrl combinations
    // stay as they are so that shortcuts work.
    if (charCase_ != ecNormal && t.size() == 1 && t[0].isLetter() && !(e->modifiers() & Qt::ControlModifier)) {
        const QChar c = TranslateTyped(t[0]);
        if (c != t[0]) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(c));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// ---- TMaskEdit -------------------------------------------------------------------------

TMaskEdit::TMaskEdit(QWidget* parent) : TEdit(parent) {}

// Splits the VCL mask into body, save flag and blank character, then writes the body as a Qt input
// mask. Beside it literalMap_ gets one letter per shown position, L for a literal and E for an
// entry, which Text needs later. "!99/99/0000;1;_" becomes "00/00/9999;_" with the map
// "EELEELEEEE".
void TMaskEdit::SetEditMask(const QString& mask)
{
    editMask_ = mask;
    QString body = mask;
    saveLiterals_ = true;
    blank_ = '_';
    const QStringList parts = mask.split(';');
    // The fields are counted from the end, so a semicolon inside the body stays part of it.
    if (parts.size() >= 3 && parts[parts.size() - 2].size() == 1 && parts.last().size() <= 1) {
        body = parts.mid(0, parts.size() - 2).join(';');
        saveLiterals_ = parts[parts.size() - 2] != QLatin1String("0");
        if (!parts.last().isEmpty()) blank_ = parts.last()[0];
    } else if (parts.size() == 2 && parts[1].size() == 1) {
        body = parts[0];
        saveLiterals_ = parts[1] != QLatin1String("0");
    }
    QString qt;
    literalMap_.clear();
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        // This mark and the case marks take no place on screen, so they skip the map.
        case '!': continue;
        case '>': qt += '>'; continue;
        case '<':
            if (i + 1 < body.size() && body[i + 1] == '>') {
                qt += '!';
                ++i;
            } else {
                qt += '<';
            }
            continue;
        // The two notations use 0 and 9 the other way round: in VCL 0 demands a digit and 9 allows
        // one, in Qt 9 demands and 0 allows.
        case '0': qt += '9'; break;
        case '9': qt += '0'; break;
        case 'L': qt += 'A'; break;
        case 'l': qt += 'a'; break;
        case 'A': qt += 'N'; break;
        case 'a': qt += 'n'; break;
        case 'C': qt += 'X'; break;
        case 'c': qt += 'x'; break;
        case '#': qt += '#'; break;
        case '\\':
            // The escaped character is a literal whatever it means as a mask code; a backslash at
            // the very end is dropped.
            if (i + 1 < body.size()) {
                qt += '\\';
                qt += body[++i];
                literalMap_ += 'L';
            }
            continue;
        default:
            // Characters that Qt would take for mask codes are escaped; without this a literal "h"
            // would become a hexadecimal entry.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\").contains(c)) qt += '\\';
            qt += c;
            literalMap_ += 'L';
            continue;
        }
        literalMap_ += 'E';
    }
    if (body.isEmpty()) {
        setInputMask(QString());
        literalMap_.clear();
        return;
    }
    setInputMask(qt + ';' + blank_);
}

QString TMaskEdit::Text() const
{
    vcl::NoteRead(this);
    if (editMask_.isEmpty()) return text();
    const QString shown = displayText();
    QString out;
    for (int i = 0; i < shown.size(); ++i) {
        // Walks the shown text in step with the map. With day 12 and month 03 typed and the year
        // empty, the result is "12/03/" and four spaces when literals are saved, "1203" and four
        // spaces when not.
        const bool literal = i < literalMap_.size() && literalMap_[i] == 'L';
        if (literal && !saveLiterals_) continue;
        out += (!literal && shown[i] == blank_) ? QChar(' ') : shown[i];
    }
    return out;
}

// ---- TMemo -----------------------------------------------------------------------------

class TMemo::Lines_ : public TStrings {
public:
    explicit Lines_(QPlainTextEdit* e) : e_(e) {}
    int Count() const override
    {
        if (e_->document()->isEmpty()) return 0;
        const QString t = e_->toPlainText();
        // A closing newline ends the last line instead of starting another: "a\nb" and "a\nb\n"
        // both count 2.
        return int(t.count('\n')) + (t.endsWith('\n') ? 0 : 1);
    }
    QString Get(int i) const override { return All().value(i); }
    void Put(int i, const QString& s) override
    {
        QStringList l = All();
        if (i < 0 || i >= l.size()) return;
        l[i] = s;
        Set(l);
    }
    void Insert(int i, const QString& s) override
    {
        if (i >= Count()) {
            // Appending edits the end of the document in place; inserting elsewhere rebuilds the
            // whole text through Set.
            QTextCursor c(e_->document());
            c.movePosition(QTextCursor::End);
            if (Count() > 0) c.insertText(QStringLiteral("\n"));
            else if (!e_->toPlainText().isEmpty()) c.insertText(QStringLiteral("\n"));
            c.insertText(s);
            return;
        }
        QStringList l = All();
        l.insert(std::max(0, i), s);
        Set(l);
    }
    void Delete(int i) override
    {
        QStringList l = All();
        if (i < 0 || i >= l.size()) return;
        l.removeAt(i);
        Set(l);
    }
    void Clear() override { e_->clear(); }

private:
    QStringList All() const
    {
        // A split would make one empty line of an empty text, so none is answered here; the empty
        // piece after a closing newline goes too, to agree with Count.
        if (Count() == 0) return {};
        QStringList l = e_->toPlainText().split('\n');
        if (e_->toPlainText().endsWith('\n')) l.removeLast();
        return l;
    }
    void Set(const QStringList& l) { e_->setPlainText(l.join('\n')); }
    QPlainTextEdit* e_;
};

TMemo::TMemo(QWidget* parent) : TControlOf<QPlainTextEdit>(parent), lines_(new Lines_(this))
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Fire(this, OnChange); });
}

TMemo::~TMemo() { delete lines_; }

void TMemo::SetText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
}

bool TMemo::WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
void TMemo::SetWordWrap(bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

void TMemo::SetScrollBars(TScrollStyle style)
{
    setHorizontalScrollBarPolicy(style == ssHorizontal || style == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(style == ssVertical || style == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

int TMemo::SelStart() const { return textCursor().selectionStart(); }

void TMemo::SetSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(pos, 0, int(toPlainText().size())));
    setTextCursor(c);
}

void TMemo::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !wantReturns_) {
        // An ignored key goes on to the parent widget, which can treat Enter its own way.
        e->ignore();
        return;
    }
    // At the limit printable keys are swallowed. Control characters such as Backspace pass, and so
    // does a key typed over a selection, since it replaces text.
    if (maxLength_ > 0 && !e->text().isEmpty() && e->text()[0] >= QChar(32) && toPlainText().size() >= maxLength_ &&
        !textCursor().hasSelection())
        return;
    QPlainTextEdit::keyPressEvent(e);
}

// ---- TLabel ----------------------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : TControlOf<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

namespace {

// QLabel's size hint for plain text on a label without a frame, indent, buddy, minimum width or
// selectable text, measured once: the hint measures the text three times (for the minimum size
// too), which a label whose text changes often (a running total) pays on every change.
bool PlainTextSize(const QLabel* l, QSize& size)
{
    if (l->isWindow() || l->layout() || l->textFormat() != Qt::PlainText || l->wordWrap() || l->frameWidth() != 0 ||
        l->indent() > 0 || l->buddy() || l->minimumWidth() > 0 ||
        (l->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)))
        return false;
    const QString text = l->text();
    // (Qt sizes an empty label and tab stops its own way)
    if (text.isEmpty() || text.contains(QLatin1Char('\t'))) return false;
    const Qt::Alignment align =
        QStyle::visualAlignment(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, l->alignment());
    const int flags = int(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const QMargins m = l->contentsMargins();
    const int extra = 2 * l->margin();
    const QRect br = l->fontMetrics().boundingRect(0, 0, 2000 - extra - (m.left() + m.right()), 2000, flags, text);
    size = QSize(br.width() + extra + m.left() + m.right(), br.height() + extra + m.top() + m.bottom())
               .expandedTo(l->minimumSize());
    return true;
}

} // namespace

void TLabel::Refresh_()
{
    setText(showAccel_ ? StripAccelerator(caption_) : caption_);
    // An auto-sized label takes the size of its text, shrinking too; any other goes through
    // FitText, which at most grows it and leaves wrapped labels alone.
    if (autoSize_ && !wordWrap()) {
        // The style and font must have been applied before the text is measured.
        ensurePolished();
        QSize s;
        if (PlainTextSize(this, s)) resize(s);
        else adjustSize();
    } else look::FitText(this);
}

void TLabel::SetCaption(const QString& caption)
{
    // The caption is kept with its ampersands, so SetShowAccelChar can show it either way later.
    caption_ = caption;
    Refresh_();
}

void TLabel::SetTransparent(bool on)
{
    transparent_ = on;
    setAutoFillBackground(!on);
}

void TLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    Refresh_();
}

void TLabel::SetAlignment(TAlignment a)
{
    alignment_ = a;
    // Qt keeps both directions in one value, so SetLayout sets them together.
    SetLayout(layout_);
}

void TLabel::SetLayout(TTextLayout l)
{
    layout_ = l;
    Qt::Alignment h = alignment_ == taRightJustify ? Qt::AlignRight
                      : alignment_ == taCenter     ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    Qt::Alignment v = l == tlCenter ? Qt::AlignVCenter : l == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    setAlignment(h | v);
}

void TLabel::SetShowAccelChar(bool on)
{
    showAccel_ = on;
    Refresh_();
}

void TLabel::SetFocusControl(TControl* control) { setBuddy(control ? control->Widget() : nullptr); }

void TLabel::SetColor(TColor color)
{
    TControl::SetColor(color);
    transparent_ = false;
}

// ---- Buttons ---------------------------------------------------------------------------

TButton::TButton(QWidget* parent) : TControlOf<QPushButton>(parent)
{
    // Qt would otherwise let a focused button in a dialog become the default one.
    setAutoDefault(false);
    resize(75, 25);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A click signalled while Click is still running is dropped, so a handler cannot set
        // itself off again.
        if (!inClick_) Click();
    });
}

void TButton::Click()
{
    inClick_ = true;
    QPointer<QWidget> self(this);
    // The modal result is set before OnClick, so the handler has the last word on it.
    if (modalResult_ != mrNone)
        if (TForm* f = OwnerForm()) f->SetModalResult(modalResult_);
    Fire(this, OnClick);
    // The handler may have destroyed the button, so the member is touched only if the button still
    // exists.
    if (self) inClick_ = false;
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    kind_ = kind;
    static const struct {
        TBitBtnKind k;
        TModalResult r;
        const char* caption;
    } kinds[] = {{bkOK, mrOk, "OK"},
                 {bkCancel, mrCancel, "Cancelar"},
                 {bkYes, mrYes, "&Sim"},
                 {bkNo, mrNo, "&Não"},
                 {bkClose, mrNone, "&Fechar"},
                 {bkAbort, mrAbort, "Abortar"},
                 {bkRetry, mrRetry, "&Repetir"},
                 {bkIgnore, mrIgnore, "&Ignorar"},
                 {bkAll, mrAll, "&Todos"}};
    // A kind missing from the table leaves result and caption alone, and a caption set earlier is
    // kept. The captions go through fromUtf8 because of their accented letters.
    for (const auto& k : kinds)
        if (k.k == kind) {
            SetModalResult(k.r);
            if (text().isEmpty()) SetCaption(QString::fromUtf8(k.caption));
        }
    if (kind == bkCancel) SetCancel(true);
    if (kind == bkOK) SetDefault(true);
}

void TBitBtn::LoadGlyph(const QString& path) { setIcon(QIcon(path)); }

TSpeedButton::TSpeedButton(QWidget* parent) : TControlOf<QToolButton>(parent)
{
    // Without focus of its own, a speed button leaves it with the control the user was in.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QAbstractButton::clicked, this, [this] { Fire(this, OnClick); });
}

void TSpeedButton::SetDown(bool on)
{
    setCheckable(true);
    setChecked(on);
}

void TSpeedButton::LoadGlyph(const QString& path) { setIcon(QIcon(path)); }
void TSpeedButton::Click() { Fire(this, OnClick); }

TCheckBox::TCheckBox(QWidget* parent) : TControlOf<QCheckBox>(parent)
{
    // Setting the state in code fires OnClick as well if it changes; vcl::TMutedEvent can hold the
    // handler off.
    connect(this, &QCheckBox::stateChanged, this, [this] { Fire(this, OnClick); });
}

void TCheckBox::SetChecked(bool on) { setChecked(on); }

TCheckBoxState TCheckBox::State() const
{
    vcl::NoteRead(this);
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState s)
{
    if (s == cbGrayed) setTristate(true);
    setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// VCL's Click on a check box toggles it; the state change fires OnClick.
void TCheckBox::Click() { setChecked(!isChecked()); }

TRadioButton::TRadioButton(QWidget* parent) : TControlOf<QRadioButton>(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // The button losing the mark signals toggled as well; just the newly marked one reports a
        // click.
        if (on) Fire(this, OnClick);
    });
}

void TRadioButton::SetChecked(bool on) { setChecked(on); }
void TRadioButton::Click() { setChecked(true); }

// ---- TComboBox -------------------------------------------------------------------------

class TComboBox::Items_ : public TStrings {
public:
    explicit Items_(TComboBox* c) : c_(c) {}
    int Count() const override { return c_->count(); }
    QString Get(int i) const override { return c_->itemText(i); }
    void Put(int i, const QString& s) override { c_->setItemText(i, s); }
    void Insert(int i, const QString& s) override
    {
        Guard g(c_);
        // A sorted box ignores the given index and puts the text after its equals: "bia" among
        // "ana", "Bia", "caio" goes to 2.
        if (c_->sorted_) {
            int at = 0;
            while (at < c_->count() && c_->itemText(at).compare(s, Qt::CaseInsensitive) <= 0) ++at;
            i = at;
        }
        // Changing the list can replace what the user typed, so an editable box gets its text back
        // with no item chosen.
        const QString keep = c_->isEditable() ? c_->currentText() : QString();
        c_->insertItem(i, s);
        if (c_->isEditable()) {
            c_->setCurrentIndex(-1);
            c_->setEditText(keep);
        } else if (c_->count() == 1) {
            // Qt selects the first item put into an empty box; this undoes it, leaving nothing
            // chosen.
            c_->setCurrentIndex(-1);
        }
    }
    void Delete(int i) override
    {
        Guard g(c_);
        c_->removeItem(i);
    }
    void Clear() override
    {
        Guard g(c_);
        const QString keep = c_->isEditable() ? c_->currentText() : QString();
        c_->clear();
        if (c_->isEditable()) c_->setEditText(keep);
    }

private:
    struct Guard {
        // The former value is restored rather than false, so nested guards work.
        explicit Guard(TComboBox* box) : combo(box), was(box->programmatic_) { box->programmatic_ = true; }
        ~Guard() { combo->programmatic_ = was; }
        TComboBox* combo;
        bool was;
    };
    TComboBox* c_;
};

TComboBox::TComboBox(QWidget* parent) : TControlOf<QComboBox>(parent), items_(new Items_(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    resize(145, 23);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this] {
        // Qt signals a pick by the user even if it is the same item. If the edit's text change has
        // already reported this text, reported_ holds it and OnChange is not repeated; OnSelect
        // still fires, unless the OnChange handler destroyed the box.
        const bool reported = isEditable() && reported_ == currentText();
        if (isEditable()) reported_ = currentText();
        QPointer<TComboBox> alive(this);
        if (!reported) Fire(this, OnChange);
        if (alive) Fire(this, OnSelect);
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // Changes made by code stay silent, typed ones are reported once by keyPressEvent, and a
        // box without focus reports nothing here.
        if (programmatic_ || typing_ || !hasFocus()) return;
        reported_ = currentText();
        Fire(this, OnChange);
    });
}

void TComboBox::keyPressEvent(QKeyEvent* e)
{
    if (!isEditable()) {
        QComboBox::keyPressEvent(e);
        return;
    }
    const QString before = currentText();
    QPointer<TComboBox> alive(this);
    // A count and not a flag, so that nested key handling works. One key may change the text
    // several times through completion; the comparison below turns that into one OnChange, from
    // the outermost call.
    ++typing_;
    QComboBox::keyPressEvent(e);
    if (!alive) return;
    --typing_;
    const QString after = currentText();
    if (typing_ || after == before || !hasFocus()) return;
    reported_ = after;
    Fire(this, OnChange);
}

TComboBox::~TComboBox() { delete items_; }

void TComboBox::SetItemIndex(int index)
{
    // Forgetting the last reported text lets the user's next pick of that same text fire OnChange
    // again.
    reported_.reset();
    programmatic_ = true;
    setCurrentIndex(index);
    programmatic_ = false;
}

void TComboBox::SetText(const QString& text)
{
    reported_.reset();
    programmatic_ = true;
    const int i = findText(text, Qt::MatchFixedString);
    if (isEditable()) {
        // The index comes first because choosing an item overwrites the edit. With "Norte" in the
        // list, "norte" chooses it, since case is ignored, yet stays as written.
        setCurrentIndex(i);
        setEditText(text);
    } else if (i >= 0) {
        setCurrentIndex(i);
    }
    programmatic_ = false;
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    setEditable(style != csDropDownList);
    if (isEditable()) setInsertPolicy(QComboBox::NoInsert);
}

void TComboBox::SetSorted(bool on)
{
    sorted_ = on;
    if (on) {
        // Rebuilding the list loses the choice, so the text is saved and set again; switching
        // sorting off leaves the order as it is.
        QStringList l = items_->ToStringList();
        l.sort(Qt::CaseInsensitive);
        const QString cur = Text();
        items_->Assign(l);
        SetText(cur);
    }
}

void TComboBox::SelectAll()
{
    if (lineEdit()) lineEdit()->selectAll();
}

bool TComboBox::DroppedDown() const { return view() && view()->isVisible(); }

void TComboBox::SetDroppedDown(bool on)
{
    if (on) showPopup();
    else hidePopup();
}

void TComboBox::showPopup()
{
    // Fired before the list opens, so the handler can still fill it.
    Fire(this, OnDropDown);
    QComboBox::showPopup();
}

void TComboBox::hidePopup()
{
    QComboBox::hidePopup();
    Fire(this, OnCloseUp);
}

// ---- TListBox --------------------------------------------------------------------------

class TListBox::Items_ : public TStrings {
public:
    explicit Items_(TListBox* l) : l_(l) {}
    int Count() const override { return l_->count(); }
    QString Get(int i) const override
    {
        auto* it = l_->item(i);
        return it ? it->text() : QString();
    }
    void Put(int i, const QString& s) override
    {
        if (auto* it = l_->item(i)) it->setText(s);
    }
    void Insert(int i, const QString& s) override
    {
        // Adding or removing rows can move the current row, and the flag keeps that from counting
        // as a click.
        l_->programmatic_ = true;
        l_->insertItem(i, s);
        l_->programmatic_ = false;
    }
    void Delete(int i) override
    {
        l_->programmatic_ = true;
        delete l_->takeItem(i);
        l_->programmatic_ = false;
    }
    void Clear() override
    {
        l_->programmatic_ = true;
        l_->clear();
        l_->programmatic_ = false;
    }

private:
    TListBox* l_;
};

TListBox::TListBox(QWidget* parent) : TControlOf<QListWidget>(parent), items_(new Items_(this))
{
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!programmatic_) Fire(this, OnClick);
    });
}

TListBox::~TListBox() { delete items_; }

void TListBox::SetItemIndex(int index)
{
    programmatic_ = true;
    setCurrentRow(index);
    programmatic_ = false;
}

bool TListBox::MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void TListBox::SetMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const
{
    auto* it = item(index);
    return it && it->isSelected();
}

void TListBox::SetSelected(int index, bool on)
{
    if (auto* it = item(index)) it->setSelected(on);
}

int TListBox::SelCount() const { return int(selectedItems().size()); }

void TListBox::SetSorted(bool on)
{
    // Sorting stays switched on, so rows added later fall into place too; switching it off leaves
    // the order.
    setSortingEnabled(on);
    if (on) sortItems();
}

TGroupBox::TGroupBox(QWidget* parent) : TControlOf<QGroupBox>(parent) { setFocusPolicy(Qt::NoFocus); }
