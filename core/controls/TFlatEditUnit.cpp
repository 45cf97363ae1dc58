/*
 * Runs an edit field whose kind decides which keys it takes, how its text is rewritten and how it
 * is laid out on exit. SetMirav_Tipo installs the handlers; key handlers filter or replace the key
 * before the edit sees it, and change handlers then refresh value_ or rebuild the text. Handlers
 * that rewrite the text from inside a change detach OnChange first, so they do not call
 * themselves. The money calculator keeps its state in running_, pendingOp_ and the labels above
 * the field. Painting has two steps: PaintFrame works out the colours into painted_, and
 * paintEvent draws them.
 */
#include "core/controls/TFlatEditUnit.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Fonts.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One clock shared by all the fields, not one per field; while it is empty, ClockNow falls back to
// rtl::Now.
TCustomFlatEdit::TClock g_clock;

// The characters the caret steps over in a date or time; the blank counts because it parts the
// date from the time.
bool IsSeparator(QChar c) { return c == '/' || c == ' ' || c == ':'; }
// ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// The date and phone rules count these digits to tell how far an entry has come, so separators and
// blanks do not matter: "12/0 /" gives "120", three digits.
QString Digits(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (IsDigit(c)) d += c;
    return d;
}

// A number as plain decimal text (no exponent), for the routines that take number texts.
QString FloatText(double x) { return rtl::FormatFloat(QStringLiteral("0.###############"), x); }

// Any failure of the calculator: the display goes and the field returns to idle.
struct ECalcError : rtl::Exception {
    using rtl::Exception::Exception;
};

// Each failure leaves as an ECalcError, which CalcOperator and CalcEquals catch to reset the
// calculation. The operands are taken in the order given, which matters for minus and division.
double Apply(QChar op, double a, double b)
{
    double r = 0;
    switch (op.unicode()) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    case '/':
        if (b == 0) throw ECalcError(QStringLiteral("Divisão por zero"));
        r = a / b;
        break;
    default: throw ECalcError(QStringLiteral("Operador inválido"));
    }
    // Catches overflow too: 1e308 * 10 is infinite and would otherwise end up as text in the
    // field.
    if (!std::isfinite(r)) throw ECalcError(QStringLiteral("Resultado fora do limite"));
    return r;
}

// HSL with lightness 0 to 100, as the flat look computes its shades.
TColor WithLightness(TColor base, int lightness)
{
    const QColor c = ColorToQColor(base).toHsl();
    // Qt reports hue -1 for greys. Hue and saturation both become 0 then, so a grey stays grey at
    // whatever lightness is asked for.
    const float hue = c.hslHueF() < 0 ? 0.0f : c.hslHueF();
    const float sat = c.hslHueF() < 0 ? 0.0f : c.hslSaturationF();
    return QColorToColor(QColor::fromHslF(hue, sat, std::clamp(lightness, 0, 100) / 100.0f));
}

// Rounded to the same 0 to 100 scale WithLightness takes, so steps can be added to it directly.
int LightnessOf(TColor color) { return int(std::lround(ColorToQColor(color).toHsl().lightnessF() * 100)); }

void SetLabelFont(TLabel* label, int size)
{
    TFont f = label->Font();
    f.SetName(QString::fromLatin1(TFlatEditUnit::FontName));
    f.SetSize(size);
}

} // namespace

// ---- Construction ----------------------------------------------------------------------

TCustomFlatEdit::TCustomFlatEdit(QWidget* parent) : TEdit(parent)
{
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    QFont f(fonts::Family(QString::fromLatin1(TFlatEditUnit::FontName)));
    f.setPointSize(12);
    setFont(f);
    resize(121, 25);
    SetMirav_Tipo(Tmiravtipo::Texto);
    // Set only now because setFont above already sends a font change. changeEvent ignores events
    // until this flag is set, which keeps the 121 by 25 size and avoids painting a half-built
    // control.
    constructed_ = true;
    PaintFrame();
}

TCustomFlatEdit::~TCustomFlatEdit()
{
    // The box and labels are children of the field's parent, not of the field, so they would
    // outlive it. If the parent destroyed them first, the QPointers are already null and delete
    // does nothing.
    delete box_.data();
    delete opLabel_.data();
    delete runLabel_.data();
}

void TCustomFlatEdit::SetClock(TClock clock) { g_clock = std::move(clock); }
rtl::TDateTime TCustomFlatEdit::ClockNow() { return g_clock ? g_clock() : rtl::Now(); }

// ---- Kinds -----------------------------------------------------------------------------

void TCustomFlatEdit::SetMirav_Tipo(Tmiravtipo kind)
{
    // Stored before any text is set, since UpdateValue and the date rules read it while SetText is
    // running below.
    kind_ = kind;
    OnKeyPress = nullptr;
    // Lifts the previous kind's limit before the new text goes in; a Hora limit of 5 would not
    // hold the 14 characters of the DataHora template.
    SetMaxLength(0);
    auto valueChange = [this](TObject* s) { ValueChange(s); };
    auto calcKeyDown = [this](TObject* s, Word& k, TShiftState sh) { CalcKeyDown(s, k, sh); };
    auto dateHandlers = [this](bool withClick) {
        OnKeyPress = [this](TObject* s, QChar& k) { DateKeyPress(s, k); };
        OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DateKeyDown(s, k, sh); };
        OnChange = [this](TObject* s) { DateTimeChange(s); };
        OnEnter = [this](TObject* s) { DateEnter(s); };
        if (withClick) OnClick = [this](TObject* s) { DateClick(s); };
    };
    switch (kind) {
    case Tmiravtipo::Texto:
        SetText(QString());
        OnChange = valueChange;
        break;
    case Tmiravtipo::Moeda:
        SetText(QStringLiteral("0"));
        OnKeyPress = [this](TObject* s, QChar& k) { MoneyKeyPress(s, k); };
        OnKeyDown = calcKeyDown;
        OnChange = valueChange;
        // Lays out the starting "0" at once, so with two decimal places the field shows a full
        // amount before it is ever left.
        Guarded(this, [this] { FormatOnExit(); });
        break;
    case Tmiravtipo::Banco:
        SetText(QStringLiteral("0"));
        OnKeyPress = [this](TObject* s, QChar& k) { BankKeyPress(s, k); };
        OnChange = valueChange;
        break;
    case Tmiravtipo::Numero:
        SetText(QString());
        OnKeyPress = [this](TObject* s, QChar& k) { NumberKeyPress(s, k); };
        OnKeyDown = calcKeyDown;
        OnChange = valueChange;
        break;
    case Tmiravtipo::Data:
        SetText(QStringLiteral("  /  /  "));
        SetMaxLength(10);
        dateHandlers(true);
        break;
    case Tmiravtipo::DataHora:
        SetText(QStringLiteral("  /  /   00:00"));
        SetMaxLength(16);
        dateHandlers(true);
        break;
    case Tmiravtipo::Hora:
        SetText(QStringLiteral("00:00"));
        SetMaxLength(5);
        dateHandlers(false);
        break;
    case Tmiravtipo::Telefone:
        SetText(QStringLiteral("(  )    -    "));
        // Room for the longest layout PhoneChange writes: "(11)98765-4321" has 14 characters.
        SetMaxLength(14);
        OnChange = [this](TObject* s) { PhoneChange(s); };
        break;
    }
}

// ---- Value keeping and formatting ------------------------------------------------------

QString TCustomFlatEdit::NumberChars(const QString& text)
{
    // Dots are dropped as thousands marks: "1.234,56" becomes "1234,56", which reads as 1234.56
    // where the comma is the decimal separator.
    QString out;
    for (QChar c : text)
        if (IsDigit(c) || c == ',' || c == '-') out += c;
    return out;
}

void TCustomFlatEdit::UpdateValue()
{
    if (Text() == QLatin1String(" ")) SetText(QString());
    if (kind_ == Tmiravtipo::Texto || kind_ == Tmiravtipo::Data) return;
    const QString t = Text();
    double v = 0;
    // Empty or unreadable text counts as 0 and does not throw, because this runs on half-typed
    // entries.
    value_ = !t.isEmpty() && rtl::TryStrToFloat(NumberChars(t), v) ? v : 0;
}

void TCustomFlatEdit::ValueChange(TObject*) { UpdateValue(); }

// A negative number of places counts as none; 2 gives "00", which completes the mask
// "########0.00".
QString TCustomFlatEdit::ZeroString() const { return QString(std::max(decimals_, 0), QChar('0')); }

QString TCustomFlatEdit::FormatNumber(double n) const
{
    if (kind_ == Tmiravtipo::Numero) {
        // A Numero field shows zero and negative numbers as empty text.
        if (!(n > 0)) return QString();
        return decimals_ > 0 ? rtl::FormatFloat(ZeroString(), n) : rtl::FloatToStr(n);
    }
    return rtl::FormatFloat(QStringLiteral("########0.") + ZeroString(), n);
}

QString TCustomFlatEdit::FormatNumberText(const QString& numberText) const
{
    // Throws on text that is not a number, so SetMirav_Value and the calculator call it inside a
    // try.
    return FormatNumber(numberText.isEmpty() ? 0.0 : rtl::StrToFloat(numberText));
}

void TCustomFlatEdit::SetMirav_Value(double x)
{
    try {
        if (!std::isfinite(x)) throw rtl::EConvertError(QStringLiteral("Valor inválido"));
        SetText(FormatNumberText(NumberChars(FloatText(x))));
        // Assigned after the text, so that a value read back from the rounded text by the change
        // handler is overwritten. With two places, 1.239 shows as 1,24 while value_ stays 1.239
        // until the next UpdateValue.
        value_ = x;
    } catch (const std::exception&) {
        // Reached for infinite or NaN values as well as for conversion errors; text and value then
        // agree on zero.
        SetText(QStringLiteral("0,00"));
        value_ = 0;
    }
}

void TCustomFlatEdit::DoExit()
{
    TEdit::DoExit();
    Guarded(this, [this] { FormatOnExit(); });
}

void TCustomFlatEdit::FormatOnExit()
{
    switch (kind_) {
    case Tmiravtipo::Texto:
    case Tmiravtipo::Banco:
    case Tmiravtipo::Telefone: return;
    case Tmiravtipo::Data:
    case Tmiravtipo::DataHora:
    case Tmiravtipo::Hora: FormatDateOnExit(); return;
    case Tmiravtipo::Moeda:
    case Tmiravtipo::Numero: break;
    }
    // The calculation ends whatever happens below; a text that does not read still reaches the
    // program's error handling.
    struct EndCalculation {
        TCustomFlatEdit* self;
        ~EndCalculation()
        {
            // Runs on the normal path and when StrToFloat below throws, after the text and value
            // have been dealt with, so running_ can still be read until then.
            self->RemoveDisplay();
            self->running_ = 0;
            self->pendingOp_.clear();
        }
    } end{this};
    // Leaving after "10 +" finds the text empty and running_ at 10, so 10 comes back as the
    // field's text. Once a second number has been typed, that number stays and the pending
    // operator is dropped.
    if (Text().isEmpty() && running_ > 0) SetText(FormatNumberText(FloatText(running_)));
    if (!Text().isEmpty()) {
        const double v = rtl::StrToFloat(NumberChars(Text()));
        const QString mask = kind_ == Tmiravtipo::Moeda ? QStringLiteral("########0.") : QStringLiteral("#########");
        SetText(rtl::FormatFloat(mask + ZeroString(), v));
    }
    // Reads the laid-out text back, so after an exit the value is the rounded one: "1,239" with
    // two places becomes 1.24 in a Moeda field.
    UpdateValue();
}

// ---- Typing: Banco, Numero, Moeda ------------------------------------------------------

void TCustomFlatEdit::BankKeyPress(TObject*, QChar& Key)
{
    const bool digit = IsDigit(Key);
    if (digit || Key == QChar(8) || Key == QChar(9)) {
        // Digits enter from the right as cents. From "0,00", typing 5 gives "0,005", then "0005",
        // 5 cents and "0,05"; typing 3 next gives "0,053", 53 cents and "0,53".
        QString t = Text().isEmpty() ? QStringLiteral("0,00") : Text();
        if (digit) t += Key;
        t.remove('.');
        t.remove(',');
        int64_t cents = 0;
        // A run of digits too long for an amount keeps the text as it was.
        if (rtl::TryStrToInt64(t.trimmed(), cents)) {
            SetText(rtl::FormatFloat(QStringLiteral("###,##0.00"), double(cents) / 100.0));
            setCursorPosition(Text().size());
        }
    }
    // The digit is already in the text, so the key is dropped or the edit would insert it twice.
    // Backspace and Tab go through: after the layout above, the edit itself removes the last
    // character.
    if (Key != QChar(8) && Key != QChar(9)) Key = QChar();
    UpdateValue();
}

// The clipboard's digits; a money field also keeps the first decimal comma, so that a pasted
// "1.234,56" stays 1234,56 instead of growing a hundredfold.
QString TCustomFlatEdit::PastedText(bool keepComma) const
{
    QString out;
    bool comma = false;
    for (QChar c : Clipboard()->AsText()) {
        if (IsDigit(c)) out += c;
        else if (keepComma && c == ',' && !comma) {
            out += c;
            comma = true;
        }
    }
    return out;
}

void TCustomFlatEdit::NumberKeyPress(TObject*, QChar& Key)
{
    const ushort k = Key.unicode();
    // Character 22 is Ctrl+V. The paste is done here and the key dropped, so the edit cannot
    // insert the clipboard unfiltered.
    if (k == 22) {
        SetText(QString());
        SetText(PastedText(false));
        setCursorPosition(Text().size());
        Key = QChar();
    } else if (!(IsDigit(Key) || k == 8 || k == 3 || k == 24 || k == 9)) {
        // Tab passes too: here it reaches the key press, and dropping it would keep the focus.
        Key = QChar();
    }
    // A key let through is not in the text yet at this point; ValueChange picks it up once the
    // edit has taken it.
    UpdateValue();
}

void TCustomFlatEdit::MoneyKeyPress(TObject*, QChar& Key)
{
    const ushort k = Key.unicode();
    // Minus is an operator here, so a sign cannot be typed; a negative amount comes from a
    // calculation or from SetMirav_Value.
    if (k == '+' || k == '-' || k == '*' || k == '/') {
        CalcOperator(Key);
        Key = QChar();
        return;
    }
    if (k == 13) {
        CalcEquals();
        return;
    }
    if (k == 22) {
        SetText(QString());
        SetText(PastedText(true));
        setCursorPosition(Text().size());
        Key = QChar();
        return;
    }
    if (IsDigit(Key) || k == 8 || k == 3 || k == 24 || k == 27 || k == 9) return;
    // One comma only, unless the whole text is selected, since the typed comma then replaces the
    // old one along with the rest.
    if (k == ',' && (!Text().contains(',') || (!Text().isEmpty() && SelLength() == Text().size()))) return;
    Key = QChar();
}

void TCustomFlatEdit::CalcKeyDown(TObject*, Word& Key, TShiftState)
{
    // Delete empties the whole field and gives up a running calculation, whatever the caret
    // position.
    if (Key != VK_DELETE) return;
    RemoveDisplay();
    running_ = 0;
    pendingOp_.clear();
    SetText(QString());
}

// ---- Inline calculator -----------------------------------------------------------------

bool TCustomFlatEdit::CalculationShown() const { return runLabel_ && !runLabel_->Caption().isEmpty(); }

void TCustomFlatEdit::CalcOperator(QChar op)
{
    try {
        // Must be asked before RemoveDisplay, which deletes the label it looks at.
        if (CalculationShown()) {
            if (!Text().isEmpty()) running_ = Apply(op, running_, value_);
        } else {
            // Copied before the text is emptied below, because the change handler then sets value_
            // to 0.
            running_ = value_;
        }
        RemoveDisplay();
        pendingOp_ = QString(op);
        SetText(QString());
        BuildDisplay(pendingOp_, true);
    } catch (const std::exception&) {
        CalcFail();
    }
}

void TCustomFlatEdit::CalcEquals()
{
    try {
        // As in CalcOperator, the label has to be looked at before the display is removed.
        if (!CalculationShown()) running_ = value_;
        RemoveDisplay();
        if (pendingOp_.isEmpty()) return;
        BuildDisplay(QStringLiteral("="), false);
        // With no second number the running value is the result, so "10 +" and Enter gives 10.
        // With 5 typed after it, n is 5, running_ is 10 and the text shows 15.
        double result = running_;
        if (!Text().isEmpty()) {
            const double n = rtl::StrToFloat(NumberChars(Text()));
            switch (pendingOp_[0].unicode()) {
            case '+': result = Apply('+', n, running_); break;
            case '-': result = Apply('-', running_, n); break;
            case '*': result = Apply('*', n, running_); break;
            // Only division is left here: MoneyKeyPress passes on just the four operators, and an
            // empty pendingOp_ has returned above.
            default: result = Apply('/', running_, n); break;
            }
        }
        SetText(FormatNumberText(FloatText(result)));
        // Cleared once the result is in the text; otherwise another Enter would apply the operator
        // again.
        pendingOp_.clear();
        UpdateValue();
        running_ = 0;
    } catch (const std::exception&) {
        CalcFail();
    }
}

void TCustomFlatEdit::CalcFail()
{
    // Puts the field back to idle and empty, so a failed calculation leaves no operator or running
    // value behind for the next key.
    RemoveDisplay();
    pendingOp_.clear();
    running_ = 0;
    SetText(QString());
}

void TCustomFlatEdit::RemoveDisplay()
{
    // Deleting sets each QPointer to null, so this can be called with nothing shown and more than
    // once in a row.
    delete box_.data();
    delete opLabel_.data();
    delete runLabel_.data();
}

void TCustomFlatEdit::BuildDisplay(const QString& op, bool withRunningValue)
{
    QWidget* parent = parentWidget();
    // The display sits beside the field in the parent's coordinates, so without a parent nothing
    // is built and CalculationShown stays false.
    if (!parent) return;
    const int r = Left() + Width();
    const int t = Top();
    box_ = new TShape(parent);
    box_->SetPenColor(colorBorder_);
    box_->SetBrushColor(clWhite);
    // The box ends flush with the field's right edge and 2 pixels above it: for a field at left
    // 100, top 50, width 121, it spans 204 to 221 across and 33 to 48 down.
    box_->SetBounds(r - 17, t - 15 - 2, 17, 15);
    box_->show();
    if (withRunningValue) {
        runLabel_ = new TLabel(parent);
        SetLabelFont(runLabel_, 10);
        runLabel_->SetCaption(FormatNumberText(FloatText(running_)));
        runLabel_->SetAlignment(taRightJustify);
        // Placed after the caption is set, since its left edge is worked out from the label's
        // width, leaving 2 pixels to the box.
        runLabel_->move(r - runLabel_->Width() - 17 - 2, t - runLabel_->Height() - 2);
        runLabel_->show();
    }
    opLabel_ = new TLabel(parent);
    opLabel_->SetTransparent(true);
    SetLabelFont(opLabel_, op == QLatin1String("/") ? 7 : 10);
    opLabel_->SetCaption(op);
    const int h = opLabel_->Height();
    int left = r - 11;
    int top = t - h - 2;
    switch (op.isEmpty() ? ' ' : op[0].unicode()) {
    case '+':
        left = r - 13;
        top = t - h - 2;
        break;
    case '-':
        left = r - 11;
        top = t - h - 1;
        break;
    case '*':
        left = r - 13;
        top = t - h + 1;
        break;
    case '/':
        left = r - 11;
        top = t - h + 1;
        break;
    default: break; // "=": r - 11, t - h - 2
    }
    opLabel_->move(left, top);
    opLabel_->show();
    // Keeps the operator above the box it is drawn over.
    opLabel_->raise();
}

// ---- Telefone --------------------------------------------------------------------------

void TCustomFlatEdit::PhoneChange(TObject*)
{
    const TNotifyEvent self = OnChange;
    // Detached because put() sets the text again and would call this handler from within itself;
    // the saved copy goes back at the end.
    OnChange = nullptr;
    const QString d = Digits(Text());
    auto put = [this](const QString& text, int caret) {
        SetText(text);
        setCursorPosition(caret < 0 ? text.size() : caret);
    };
    // Only the listed digit counts are laid out, others leave the text alone. Typing 1, 2, 3 gives
    // "(1)" with the caret before the bracket, then "(12)", then "(123)", which becomes "(12)3".
    // Ten digits give "(12)3456-7890", eleven "(12)34567-8901".
    switch (d.size()) {
    case 0: put(QString(), 2); break;
    case 1: put("(" + d + ")", 2); break;
    case 3: put("(" + d.left(2) + ")" + d.mid(2), -1); break;
    case 9: put("(" + d.left(2) + ")" + d.mid(2, 3) + "-" + d.mid(5), -1); break;
    case 10: put("(" + d.left(2) + ")" + d.mid(2, 4) + "-" + d.mid(6), -1); break;
    case 11: put("(" + d.left(2) + ")" + d.mid(2, 5) + "-" + d.mid(7), -1); break;
    default: break;
    }
    OnChange = self;
}

// ---- Date and time entry ---------------------------------------------------------------

void TCustomFlatEdit::SelectOne(int start)
{
    // Selecting a single character makes the next digit overwrite it, so the separators keep their
    // places. At the end of the text there is nothing to select and a plain caret is set.
    const int len = Text().size();
    start = std::clamp(start, 0, len);
    if (start < len) setSelection(start, 1);
    else setCursorPosition(len);
}

// A rewritten text starts with the caret at its start; the change rules move it from there.
void TCustomFlatEdit::Rewrite(const QString& text)
{
    SetText(text);
    setCursorPosition(0);
}

void TCustomFlatEdit::LeftStep(Word key)
{
    const QString t = Text();
    const int len = t.size();
    int s = SelStart();
    bool whole = len > 0 && SelLength() == len;
    if (key == VK_HOME) {
        s = 0;
        whole = false;
    }
    s = whole ? len - 1 : std::max(0, s - 1);
    // Steps over one separator: in "12/05/24", going left from index 3 meets the slash at 2 and
    // lands on 1.
    if (s < len && IsSeparator(t[s])) s = std::max(0, s - 1);
    SelectOne(s);
    typingMark_ = false;
    // DateKeyPress steps back as well if it gets the same Backspace, so the selection goes one to
    // the right here to make the two add up to one step: from index 4, s is 3, 4 is selected, and
    // the key press lands on 3.
    if (key == VK_BACK) SelectOne(s + 1);
}

void TCustomFlatEdit::RightStep(Word key)
{
    const QString t = Text();
    const int len = t.size();
    int s = SelStart();
    bool whole = len > 0 && SelLength() == len;
    if (key == VK_END) {
        // One short of the last character, because the step below adds the missing one.
        s = std::max(0, len - 2);
        whole = false;
    }
    // After a typed digit the caret has already moved past it, so only a separator is left to
    // skip. In "12/05/24", a digit typed at index 1 leaves the caret at 2, the slash, and index 3
    // is selected.
    if (!typingMark_) s = whole ? len : s + 1;
    if (s < len && IsSeparator(t[s])) ++s;
    SelectOne(s);
    typingMark_ = false;
}

void TCustomFlatEdit::DateEnter(TObject*)
{
    if (kind_ == Tmiravtipo::Data) {
        if (Digits(Text()).isEmpty()) SetText(QStringLiteral("  /  /  "));
        SelectOne(0);
        return;
    }
    // SetMirav_Tipo does not clear OnEnter, so a field turned into another kind can still come
    // here and is left untouched.
    if (kind_ != Tmiravtipo::DataHora && kind_ != Tmiravtipo::Hora) return;
    if (Text().isEmpty()) {
        SetText(kind_ == Tmiravtipo::DataHora ? QStringLiteral("  /  /   00:00") : QStringLiteral("00:00"));
        SelectOne(0);
        return;
    }
    SelectOne(SelStart());
}

void TCustomFlatEdit::DateClick(TObject*)
{
    const QString t = Text();
    int s = SelStart();
    // A click on a separator selects the character after it.
    if (s < t.size() && IsSeparator(t[s])) ++s;
    SelectOne(s);
}

void TCustomFlatEdit::DateKeyPress(TObject*, QChar& Key)
{
    const ushort k = Key.unicode();
    // Enter and Esc both leave the field, passing opposite directions to SelectNext.
    if (k == 13 || k == 27) {
        Key = QChar();
        ::SelectNext(this, k == 13);
        return;
    }
    if (k == 8) {
        Key = QChar();
        const QString t = Text();
        int s = std::max(0, SelStart() - 1);
        if (s < t.size() && IsSeparator(t[s])) s = std::max(0, s - 1);
        SelectOne(s);
        return;
    }
    // Tab leaves the field; a step after it would land in the next control.
    if (k == 9) return;
    // Tells RightStep not to advance by itself. For a refused key this selects the same character
    // again, so the caret stays put.
    typingMark_ = true;
    if (IsDigit(Key)) {
        stepAfterKey_ = true; // once the edit has taken the digit
    } else {
        Key = QChar();
        RightStep(0);
    }
}

void TCustomFlatEdit::keyPressEvent(QKeyEvent* e)
{
    // The base class runs OnKeyPress and then inserts the digit. DateKeyPress therefore only sets
    // the flag, and the step is made here, when the caret has moved on.
    TEdit::keyPressEvent(e);
    if (stepAfterKey_) {
        stepAfterKey_ = false;
        RightStep(0);
    }
}

void TCustomFlatEdit::DateKeyDown(TObject*, Word& Key, TShiftState)
{
    const Word key = Key;
    // Tab moves the focus before an edit sees it on the desktop the screens were made for.
    if (key == VK_TAB) return;
    // Narrows a wider selection to its first character, so a digit typed after SelectAll replaces
    // one character and not the whole date.
    if (SelLength() > 1) setSelection(SelStart(), 1);
    bool consumed = false;
    switch (key) {
    case VK_LEFT:
    case VK_HOME:
    case VK_UP:
    case VK_BACK:
        LeftStep(key);
        Key = 0;
        consumed = true;
        break;
    case VK_RIGHT:
    case VK_END:
    case VK_DOWN:
        RightStep(key);
        Key = 0;
        consumed = true;
        break;
    case VK_DELETE:
        SetText(QString());
        Key = 0;
        return;
    default: break;
    }
    // Hora shares this handler for the caret keys, but the length check and the filling with the
    // current date below are for the other two kinds.
    if (kind_ != Tmiravtipo::Data && kind_ != Tmiravtipo::DataHora) return;
    if (SelLength() == 0) {
        SelectOne(0);
        return;
    }
    const bool isDate = kind_ == Tmiravtipo::Data;
    const bool navigation =
        key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_RETURN || key == VK_ESCAPE;
    if (!consumed && !navigation) {
        // In the date kinds decimals_ picks the year's width: 2 means 8 characters for a date and
        // 14 with time, 4 means 10 and 16; other settings skip the check. With 4, the 8-character
        // template does not fit, so it is cleared, filled with today below, and the digit
        // overwrites its first character.
        int wanted = -1;
        if (decimals_ == 2) wanted = isDate ? 8 : 14;
        else if (decimals_ == 4) wanted = isDate ? 10 : 16;
        if (wanted >= 0 && Text().size() != wanted) SetText(QString());
    }
    if (rtl::Trim(Text()).isEmpty()) {
        const rtl::TDateTime now = ClockNow();
        QString mask = decimals_ == 2 ? QStringLiteral("dd/mm/yy") : QStringLiteral("dd/mm/yyyy");
        if (!isDate) mask += QStringLiteral(" hh:nn");
        SetText(rtl::FormatDateTime(mask, now));
        SelectOne(0);
    }
}

// decimals_ doubles as the year setting: 2 gives two digits, anything else four.
QString TCustomFlatEdit::YearText(rtl::TDateTime now) const
{
    return rtl::FormatDateTime(decimals_ == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"), now);
}

void TCustomFlatEdit::DateTimeChange(TObject*)
{
    struct Reattach {
        TCustomFlatEdit* self;
        TNotifyEvent handler;
        // Restores the handler on each early return below and also when a conversion throws.
        ~Reattach() { self->OnChange = handler; }
    } reattach{this, OnChange};
    OnChange = nullptr;

    // Read once, so that month, year and time in a rebuilt text come from the same moment.
    const rtl::TDateTime now = ClockNow();
    const QString month = rtl::FormatDateTime(QStringLiteral("mm"), now);
    if (kind_ == Tmiravtipo::Hora) {
        const QString t = Text();
        if (t.isEmpty()) return;
        // Such a character cannot begin an hour, so it becomes the second digit and the rest is
        // dropped: 7 typed over "00:00" gives "07".
        if (t[0] != '0' && t[0] != '1' && t[0] != '2') {
            Rewrite(QStringLiteral("0") + t[0]);
            setCursorPosition(cursorPosition() + 1);
            return;
        }
        int hour = 0, minute = 0;
        // Keeps just the first digit of an impossible hour: "29:00" becomes "2".
        if (rtl::TryStrToInt(t.left(2), hour) && hour > 23) {
            Rewrite(t.left(1));
            return;
        }
        if (rtl::TryStrToInt(t.mid(3, 2), minute) && minute > 59) {
            Rewrite(t.left(2) + QStringLiteral(":00"));
            setCursorPosition(cursorPosition() + 2);
            return;
        }
        // Indexed by the text's length, each tail completes it to hh:nn: "1" gives "10:00", "12:3"
        // gives "12:30". Entry 0 is not reached, as empty text has returned above.
        static const char* const tails[] = {nullptr, "0:00", ":00", "00", "0"};
        if (t.size() >= 1 && t.size() <= 4) {
            Rewrite(t + QString::fromLatin1(tails[t.size()]));
            setCursorPosition(cursorPosition() + 1);
        }
    } else if (kind_ == Tmiravtipo::DataHora) {
        if (Text() == QLatin1String("  /  /   00:00")) Rewrite(QString());
        QString d = Digits(Text());
        // One digit means typing began in an empty field; five means it began in front of the
        // template's "0000" time. The lone digit 1, in month 06 of year 25 at 14:30, becomes
        // "10/06/25 14:30" when decimals_ is 2.
        if (d.size() == 1 || d.size() == 5) {
            Rewrite(d);
            if (d.size() == 5)
                Rewrite(d.left(1) + "/" + month + "/" + YearText(now) + " " + d.mid(1, 2) + ":" + d.mid(3, 2));
            else
                Rewrite(d + "0/" + month + "/" + YearText(now) + " " +
                        rtl::FormatDateTime(QStringLiteral("hh:nn"), now));
            setCursorPosition(1);
        }
        // Lays the bare digits out again by position, so damaged separators are repaired:
        // "1206251430" with a two-digit year gives "12/06/25 14:30".
        auto rebuild = [this](int yearDigits, bool withMinutes) {
            const QString g = Digits(Text());
            QString t =
                g.left(2) + "/" + g.mid(2, 2) + "/" + g.mid(4, yearDigits) + " " + g.mid(4 + yearDigits, 2) + ":";
            if (withMinutes) t += g.mid(6 + yearDigits, 2);
            Rewrite(t);
        };
        auto count = [this] { return Digits(Text()).size(); };
        // These checks run in order and each reads the caret and digit count afresh, so an earlier
        // one can lead into a later one. The wide selections do not last: RightStep after a typed
        // digit, or the next key down, narrows them to one character.
        if (SelStart() == 5) setSelection(6, 4);
        if (count() == 12 && SelStart() == 2) {
            rebuild(4, true);
            setSelection(3, 2);
        }
        if (count() == 12 && SelStart() == 10) {
            rebuild(4, true);
            setSelection(11, 5);
        }
        if (count() == 10 && SelStart() == 13) {
            rebuild(2, true);
            setSelection(13, 1);
        }
        if (count() == 8 && SelStart() == 11) {
            rebuild(2, false);
            setCursorPosition(13);
        }
        if (count() == 10 && SelStart() == 8) {
            rebuild(2, true);
            setSelection(9, 5);
        }
    } else {
        const QString d = Digits(Text());
        if (d.size() == 1) {
            Rewrite(d + "0/" + month + "/" + YearText(now));
            setCursorPosition(1);
        }
        // Each check sees the selection the one before it left.
        static const int moves[][2] = {{8, 0}, {7, 6}, {6, 7}, {5, 6}, {4, 4}, {3, 3}, {2, 3}};
        // The order of the rows matters: a caret at 7 goes to 6 and straight back to 7, while one
        // at 5 stops at 6 because that row has already passed.
        for (const auto& m : moves)
            if (SelStart() == m[0]) SelectOne(m[1]);
    }
    // After the first digit the second is selected, ready to be overtyped.
    if (SelStart() == 1) SelectOne(1);
}

void TCustomFlatEdit::FocusBack()
{
    // Queued because this is called while the focus is leaving; the refocus runs once that change
    // is over. With the field as context object, Qt drops the call if the field is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            SetFocus();
            SelectAll();
        },
        Qt::QueuedConnection);
}

void TCustomFlatEdit::FormatDateOnExit()
{
    const QString t = Text();
    const QString d = Digits(t);
    rtl::TDateTime v = 0;
    if (kind_ == Tmiravtipo::Data) {
        if (d.isEmpty()) return;
        if (rtl::TryStrToDate(t, v)) {
            SetText(rtl::FormatDateTime(decimals_ == 2 ? QStringLiteral("dd/mm/yy") : QStringLiteral("dd/mm/yyyy"), v));
        } else {
            // An unreadable date is blanked before the focus returns, whereas DataHora and Hora
            // keep the typed text for correction.
            SetText(QStringLiteral("  /  /  "));
            FocusBack();
        }
    } else if (kind_ == Tmiravtipo::DataHora) {
        // Four zeros alone are the untouched template's time, so the field may be left without a
        // date.
        if (d.isEmpty() || d == QLatin1String("0000")) return;
        if (rtl::TryStrToDateTime(t, v))
            SetText(rtl::FormatDateTime(
                decimals_ == 2 ? QStringLiteral("dd/mm/yy hh:nn") : QStringLiteral("dd/mm/yyyy hh:nn"), v));
        else FocusBack();
    } else if (d.size() == 4) {
        try {
            SetText(rtl::FormatDateTime(QStringLiteral("hh:nn"), rtl::StrToTime(t)));
        } catch (const rtl::EConvertError&) {
            FocusBack();
        }
    }
}

// ---- Colours and painting --------------------------------------------------------------

void TCustomFlatEdit::SetColorByIndex(int index, TColor color)
{
    switch (index) {
    case 0: colorFocused_ = color; break;
    case 1: colorBorder_ = color; break;
    default:
        colorFlat_ = color;
        // A flat colour set by hand ends the following of the parent's colour.
        parentColor_ = false;
        break;
    }
    PaintFrame();
}

TColor TCustomFlatEdit::ParentsColor() const
{
    QWidget* p = parentWidget();
    // Without a parent the field's own flat colour stands in, so callers can assign the result
    // unconditionally.
    return p ? QColorToColor(p->palette().color(p->backgroundRole())) : colorFlat_;
}

void TCustomFlatEdit::SetParentColor(bool on)
{
    if (on == parentColor_) return;
    parentColor_ = on;
    // Only switching on changes the colour; switching off keeps the one last taken from the
    // parent.
    if (on && parentWidget()) colorFlat_ = ParentsColor();
    PaintFrame();
}

void TCustomFlatEdit::SetAdvColorFocused(int step)
{
    advColorFocused_ = std::clamp(step, 0, 100);
    if (useAdvColors_) {
        CalcAdvColors();
        PaintFrame();
    }
}

void TCustomFlatEdit::SetAdvColorBorder(int step)
{
    advColorBorder_ = std::clamp(step, 0, 100);
    if (useAdvColors_) {
        CalcAdvColors();
        PaintFrame();
    }
}

void TCustomFlatEdit::SetUseAdvColors(bool on)
{
    if (on == useAdvColors_) return;
    useAdvColors_ = on;
    // Comes before CalcAdvColors because the shades are derived from colorFlat_, which this call
    // sets to the parent's colour.
    SetParentColor(on);
    CalcAdvColors();
    PaintFrame();
}

void TCustomFlatEdit::CalcAdvColors()
{
    if (!useAdvColors_) return;
    // With a flat lightness of 80 and the default steps 10 and 50, l is 90, the focused shade gets
    // 100 and the border 40. WithLightness clamps sums outside 0 to 100.
    const int l = LightnessOf(colorFlat_) + 10;
    colorFocused_ = WithLightness(colorFlat_, l + advColorFocused_);
    colorBorder_ = WithLightness(colorFlat_, l - advColorBorder_);
}

void TCustomFlatEdit::ParentColorChanged()
{
    if (useAdvColors_) {
        colorFlat_ = ParentsColor();
        CalcAdvColors();
    } else if (parentColor_) {
        colorFlat_ = ParentsColor();
    }
    PaintFrame();
}

void TCustomFlatEdit::ApplyFill(TColor fill)
{
    QPalette pal = palette();
    const QColor c = ColorToQColor(fill);
    // Nothing to do when the palette already has the fill; this spares a palette change on each
    // hover or focus repaint.
    if (pal.color(QPalette::Base) == c && pal.color(QPalette::Window) == c) return;
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    // setPalette sends a PaletteChange to this same control. The flag lets changeEvent tell it
    // from a change made outside, which would have the colours taken from the parent again.
    applyingFill_ = true;
    setPalette(pal);
    applyingFill_ = false;
}

void TCustomFlatEdit::PaintFrame()
{
    TControl* focused = Application->FocusedControl();
    // Hovering lights the field up unless a TFlatEdit has the focus. The cast gives null for other
    // controls and for no focus at all, so hovering counts in those cases.
    const bool active = hasFocus() || (mouseOver_ && !dynamic_cast<TFlatEdit*>(focused));
    TFlatPaintState s;
    s.Active = active;
    s.Outer = colorBorder_;
    if (active && colorFlat_ == clYellow) {
        s.Fill = 0x00C4C4;
        s.Framed = false;
        // All the colours are made equal, so the frames paintEvent still draws merge into the
        // fill; it does not look at Framed.
        s.Outer = s.Inner = s.Fill;
    } else {
        s.Fill = active ? colorFocused_ : colorFlat_;
        s.Inner = s.Fill;
    }
    painted_ = s;
    ApplyFill(s.Fill);
    update();
}

void TCustomFlatEdit::paintEvent(QPaintEvent* e)
{
    TEdit::paintEvent(e);
    QPainter p(this);
    // One pixel smaller because drawRect with a one-pixel pen puts the right and bottom lines just
    // outside the given rectangle.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setBrush(Qt::NoBrush);
    p.setPen(ColorToQColor(painted_.Outer));
    p.drawRect(r);
    p.setPen(ColorToQColor(painted_.Inner));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.drawRect(r.adjusted(2, 2, -2, -2));
}

void TCustomFlatEdit::AdjustHeightToFont() { SetHeight(QFontMetrics(font()).height() + 6); }

void TCustomFlatEdit::Loaded()
{
    // Marks the load as done, so a program that calls this itself does not have the height set
    // again by the polish event.
    loaded_ = true;
    AdjustHeightToFont();
}

bool TCustomFlatEdit::event(QEvent* e)
{
    // The form has built the control once Qt polishes it for its first show.
    if (e->type() == QEvent::Polish && !loaded_) Loaded();
    return TEdit::event(e);
}

void TCustomFlatEdit::changeEvent(QEvent* e)
{
    TEdit::changeEvent(e);
    if (!constructed_) return;
    switch (e->type()) {
    case QEvent::FontChange: AdjustHeightToFont(); break;
    case QEvent::EnabledChange: PaintFrame(); break;
    case QEvent::PaletteChange:
        if (!applyingFill_) ParentColorChanged();
        break;
    default: break;
    }
}

void TCustomFlatEdit::enterEvent(QEnterEvent* e)
{
    TEdit::enterEvent(e);
    // Hovering counts only while the application has an active window; leaving clears the mark in
    // any case.
    if (QApplication::activeWindow()) mouseOver_ = true;
    PaintFrame();
}

void TCustomFlatEdit::leaveEvent(QEvent* e)
{
    TEdit::leaveEvent(e);
    mouseOver_ = false;
    PaintFrame();
}

void TCustomFlatEdit::focusInEvent(QFocusEvent* e)
{
    // Qt has already moved the focus when this event arrives, so hasFocus() in PaintFrame gives
    // the new state; the same holds on the way out.
    TEdit::focusInEvent(e);
    PaintFrame();
}

void TCustomFlatEdit::focusOutEvent(QFocusEvent* e)
{
    TEdit::focusOutEvent(e);
    PaintFrame();
}
