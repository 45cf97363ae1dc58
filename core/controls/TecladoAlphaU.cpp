/*
 * Builds an on-screen keyboard form and turns touches into text in one memo, FlatEdit1. The
 * constructor creates the fields and keys, Wire connects their handlers, and FormShow then picks
 * the field on view. Character, space, backspace, enter and arrow keys go through Type, which
 * sends key events to FlatEdit1, so touches and real typing share its upper-casing and change
 * handlers. In password mode FlatEdit1 is hidden but still holds the text, and FlatEdit2 is a
 * masked copy of it. OK and X both end in Finish.
 */
#include "core/controls/TecladoAlphaU.h"

#include "core/controls/KeyboardLook.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/StdCtrls.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Rows of the letter block, and the digit block at the right.
const char* const kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL\xC7", "ZXCVBNM,./"};
const char* const kDigitRows[] = {"789", "456", "123"};

constexpr int kKey = 58;  // key side
constexpr int kStep = 62; // key plus gap
constexpr int kTop = 84;  // first key row

// Qt numbers its letter and digit keys consecutively, so an offset is enough: 'Q' is 16 after 'A'
// and gives Key_A + 16, which is Key_Q. Only capitals match. A character outside the table gets
// Key_unknown, while its text still travels with the event.
int QtKeyOf(QChar c)
{
    if (c >= u'A' && c <= u'Z') return Qt::Key_A + (c.unicode() - 'A');
    if (c >= u'0' && c <= u'9') return Qt::Key_0 + (c.unicode() - '0');
    switch (c.unicode()) {
    case 0xC7: return Qt::Key_Ccedilla;
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case '/': return Qt::Key_Slash;
    default: return Qt::Key_unknown;
    }
}

} // namespace

TTecladoAlphaF::TTecladoAlphaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("TecladoAlphaF"));
    SetCaption(QStringLiteral("Teclado Alpha"));
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetClientSize(887, 372);
    SetColor(KeyboardLook::FormColor);

    FlatEdit1 = new TMemo(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetScrollBars(ssVertical);
    FlatEdit1->SetWordWrap(true);
    FlatEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlatEdit1->SetBounds(12, 12, 800, 62);
    KeyboardLook::SetFont(FlatEdit1, 19, false);

    // The masked field lies over the text area at the same left, top and width, so only one of the
    // two should be visible at a time; FormShow swaps them. It is read-only because its text is
    // copied from FlatEdit1 and not typed.
    FlatEdit2 = new TFlatEdit(this);
    FlatEdit2->SetName(QStringLiteral("FlatEdit2"));
    FlatEdit2->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit2->SetCharCase(ecUpperCase);
    FlatEdit2->SetReadOnly(true);
    FlatEdit2->SetBounds(12, 12, 800, 40);
    KeyboardLook::SetFont(FlatEdit2, 19, false);
    FlatEdit2->SetVisible(false);

    auto key = [this](const QString& name, const QString& caption, int left, int top, int width) {
        return KeyboardLook::Key(this, name, caption, left, top, width, kKey);
    };
    for (int row = 0; row < 3; ++row) {
        const QString keys = QString::fromLatin1(kLetterRows[row]);
        // The second and third rows start half a step (31) to the right of the first. Their tenth
        // key ends at 43 + 9 * 62 + 58 = 659, clear of the digit block at 693.
        const int left = row == 0 ? 12 : 43;
        for (int i = 0; i < keys.size(); ++i)
            CharKeys.push_back(key(QStringLiteral("Key%1").arg(CharKeys.size() + 1), keys.mid(i, 1), left + i * kStep,
                                   kTop + row * kStep, kKey));
    }
    for (int row = 0; row < 3; ++row) {
        const QString keys = QString::fromLatin1(kDigitRows[row]);
        for (int i = 0; i < keys.size(); ++i)
            CharKeys.push_back(key(QStringLiteral("Key%1").arg(CharKeys.size() + 1), keys.mid(i, 1), 693 + i * kStep,
                                   kTop + row * kStep, kKey));
    }
    const int bottom = kTop + 3 * kStep;
    // Thirty letter-block keys and nine digits come before it, so the zero is Key40. It stands one
    // step into the digit block, under the 2.
    CharKeys.push_back(
        key(QStringLiteral("Key%1").arg(CharKeys.size() + 1), QStringLiteral("0"), 693 + kStep, bottom, kKey));

    KeySpace = key(QStringLiteral("KeySpace"), QStringLiteral("ESPAÇO"), 12, bottom, 240);
    KeyBackspace = key(QStringLiteral("KeyBackspace"), QStringLiteral("BACKSPACE"), 258, bottom, 124);
    KeyEnter = key(QStringLiteral("KeyEnter"), QStringLiteral("ENTER"), 388, bottom, 88);
    KeyUp = key(QStringLiteral("KeyUp"), QString(QChar(0x2191)), 482, bottom, 42);
    KeyLeft = key(QStringLiteral("KeyLeft"), QString(QChar(0x2190)), 527, bottom, 42);
    KeyDown = key(QStringLiteral("KeyDown"), QString(QChar(0x2193)), 572, bottom, 42);
    KeyRight = key(QStringLiteral("KeyRight"), QString(QChar(0x2192)), 617, bottom, 42);
    KeyLimpar = key(QStringLiteral("KeyLimpar"), QStringLiteral("LIMPAR"), 693, bottom, kKey);
    KeyboardLook::SetFont(KeyLimpar, 12, true);
    KeyOK = key(QStringLiteral("KeyOK"), QStringLiteral("OK"), 693 + 2 * kStep, bottom, kKey);
    KeyX = key(QStringLiteral("KeyX"), QStringLiteral("X"), 820, 12, 55);
    KeyX->SetHeight(62);

    Wire();
    DoCreate();
}

TTecladoAlphaF::~TTecladoAlphaF() = default;

void TTecladoAlphaF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    FlatEdit1->OnKeyPress = [this](TObject* s, QChar& k) { FlatEdit1KeyPress(s, k); };
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    for (TSpeedButton* k : CharKeys) k->OnClick = [this](TObject* s) { CharKeyClick(s); };
    KeySpace->OnClick = [this](TObject* s) { KeySpaceClick(s); };
    KeyBackspace->OnClick = [this](TObject* s) { KeyBackspaceClick(s); };
    KeyEnter->OnClick = [this](TObject* s) { KeyEnterClick(s); };
    for (TSpeedButton* k : {KeyUp, KeyLeft, KeyDown, KeyRight}) k->OnClick = [this](TObject* s) { ArrowKeyClick(s); };
    KeyLimpar->OnClick = [this](TObject* s) { KeyLimparClick(s); };
    KeyOK->OnClick = [this](TObject* s) { KeyOKClick(s); };
    KeyX->OnClick = [this](TObject* s) { KeyXClick(s); };
}

TSpeedButton* TTecladoAlphaF::CharKey(const QString& caption) const
{
    for (TSpeedButton* k : CharKeys)
        if (k->Caption() == caption) return k;
    return nullptr;
}

void TTecladoAlphaF::FormShow(TObject*)
{
    if (PasswordMode) {
        FlatEdit2->SetPasswordChar(QLatin1Char('*'));
        // Text the caller put in before showing is copied here, since a change made while
        // PasswordMode was still false did not reach the masked field.
        FlatEdit2->SetText(FlatEdit1->Text());
        FlatEdit2->SetVisible(true);
        FlatEdit1->SetVisible(false);
        FlatEdit2->SetFocus();
        FlatEdit2->SetSelStart(FlatEdit2->Text().size());
    } else {
        FlatEdit1->SetFocus();
        FlatEdit1->SetSelStart(FlatEdit1->Text().size());
    }
}

void TTecladoAlphaF::FormPaint(TObject*) { KeyboardLook::PaintOutline(*Canvas(), Width(), Height()); }

// Key is a reference, so the memo takes in the changed character: a typed "ç" is stored as "Ç".
void TTecladoAlphaF::FlatEdit1KeyPress(TObject*, QChar& Key) { Key = Key.toUpper(); }

void TTecladoAlphaF::FlatEdit1Change(TObject*)
{
    if (PasswordMode) FlatEdit2->SetText(FlatEdit1->Text());
}

void TTecladoAlphaF::Type(int qtKey, const QString& text)
{
    // Sent to the text area itself, hidden or not, so that it passes the upper-casing.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    // sendEvent delivers the event before it returns, which is why press and release can be local
    // objects.
    QCoreApplication::sendEvent(FlatEdit1, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(FlatEdit1, &release);
    if (FlatEdit1->Visible()) FlatEdit1->SetFocus();
    else FlatEdit2->SetFocus();
}

void TTecladoAlphaF::CharKeyClick(TObject* Sender)
{
    auto* key = dynamic_cast<TSpeedButton*>(Sender);
    if (!key || key->Caption().isEmpty()) return;
    const QChar c = key->Caption().at(0);
    Type(QtKeyOf(c), QString(c));
}

void TTecladoAlphaF::KeySpaceClick(TObject*) { Type(Qt::Key_Space, QStringLiteral(" ")); }
void TTecladoAlphaF::KeyBackspaceClick(TObject*) { Type(Qt::Key_Backspace, QString(QChar(8))); }
void TTecladoAlphaF::KeyEnterClick(TObject*) { Type(Qt::Key_Return, QStringLiteral("\r")); }

void TTecladoAlphaF::ArrowKeyClick(TObject* Sender)
{
    // Right is the fallback for a sender that is none of the other three. The empty text makes the
    // event a caret move that inserts nothing.
    int key = Qt::Key_Right;
    if (Sender == KeyUp) key = Qt::Key_Up;
    else if (Sender == KeyLeft) key = Qt::Key_Left;
    else if (Sender == KeyDown) key = Qt::Key_Down;
    Type(key, QString());
}

void TTecladoAlphaF::KeyLimparClick(TObject*) { FlatEdit1->Clear(); }

void TTecladoAlphaF::Finish(TModalResult result)
{
    // A modal form ends through its result, which the modal call hands to its caller; a form shown
    // modelessly has no such call waiting and is just closed.
    if (IsModal()) SetModalResult(result);
    else Close();
}

void TTecladoAlphaF::KeyOKClick(TObject*)
{
    Confirmed = true;
    Finish(mrOk);
}

void TTecladoAlphaF::KeyXClick(TObject*)
{
    // Emptying the text first means that a caller who reads FlatEdit1 after a cancel finds
    // nothing. Confirmed is not touched here.
    FlatEdit1->Clear();
    Finish(mrCancel);
}
