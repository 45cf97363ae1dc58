/*
 * Builds a numeric keypad form whose keys edit the text of one read-only display, FlatEdit1, from
 * which the caller takes the result. FormShow puts a positive InitialAmount there as a suggestion
 * and offers four quick amounts, so InitialAmount and NoQuickAmounts have to be set before
 * showing. CharKeyClick compares the display with suggestion_ to decide between starting over and
 * extending. A quick amount fills the display and leaves through the OK key; OK, X and Escape all
 * pass through Finish.
 */
#include "core/controls/TecladoNumericoU.h"

#include "core/controls/ControlsLink.h"
#include "core/controls/KeyboardLook.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {
const QString kAmountMask = QStringLiteral("###,###,##0.00");
constexpr int kKeyWidth = 100;
constexpr int kKeyHeight = 95;
} // namespace

TTecladoNumericoF::TTecladoNumericoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("TecladoNumericoF"));
    SetCaption(QStringLiteral("TecladoNumericoF"));
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetClientSize(518, 498);
    // The form sees keys before the focused display does, which lets FormKeyDown catch F4 and
    // Escape.
    SetKeyPreview(true);
    SetColor(KeyboardLook::FormColor);

    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit1->SetReadOnly(true);
    FlatEdit1->SetBounds(12, 12, 250, 56);
    KeyboardLook::SetFont(FlatEdit1, 29, true);

    auto key = [this](const QString& name, const QString& caption, int left, int top, int width, int height) {
        return KeyboardLook::Key(this, name, caption, left, top, width, height);
    };
    KeyLimpar = key(QStringLiteral("KeyLimpar"), QStringLiteral("LIMPAR"), 268, 12, 90, 56);
    KeyApagar = key(QStringLiteral("KeyApagar"), QStringLiteral("APAGAR"), 362, 12, 90, 56);
    KeyX = key(QStringLiteral("KeyX"), QStringLiteral("X"), 456, 12, 50, 56);

    // DigitKeys is indexed by digit but filled in keypad order, so it needs its ten slots first.
    // The 6 comes at i = 5, which is column 2 of row 1, hence left 12 + 2 * 105 = 222 and top 80 +
    // 100 = 180.
    DigitKeys.resize(10);
    const int order[] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    for (int i = 0; i < 9; ++i)
        DigitKeys[size_t(order[i])] = key(QStringLiteral("Key%1").arg(order[i]), QString::number(order[i]),
                                          12 + (i % 3) * 105, 80 + (i / 3) * 100, kKeyWidth, kKeyHeight);
    DigitKeys[0] = key(QStringLiteral("Key0"), QStringLiteral("0"), 12, 380, kKeyWidth, kKeyHeight);
    KeyComma = key(QStringLiteral("KeyComma"), QStringLiteral(","), 117, 380, kKeyWidth, kKeyHeight);
    KeyOK = key(QStringLiteral("KeyOK"), QStringLiteral("OK"), 222, 380, kKeyWidth, kKeyHeight);
    for (TSpeedButton* k : DigitKeys) KeyboardLook::SetFont(k, 29, true);
    KeyboardLook::SetFont(KeyComma, 29, true);
    KeyboardLook::SetFont(KeyOK, 29, true);

    for (int i = 0; i < 4; ++i) {
        TSpeedButton* q =
            key(QStringLiteral("QuickAmount%1").arg(i + 1), QString(), 340, 80 + i * 100, 166, kKeyHeight);
        KeyboardLook::SetFont(q, 22, true);
        q->SetVisible(false);
        QuickAmounts.push_back(q);
    }

    QuantityPanel = new TPanel(this);
    QuantityPanel->SetName(QStringLiteral("QuantityPanel"));
    QuantityPanel->SetCaption(QString());
    // The panel covers exactly the area of the four quick amounts, 3 * 100 + 95 = 395 high, so the
    // two are alternatives. Both start hidden.
    QuantityPanel->SetBounds(340, 80, 166, 395);
    QuantityPanel->SetColor(KeyboardLook::FormColor);
    const char* const lines[] = {"ESCOLHA", "A", "QUANTIDADE", "DESEJADA"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new TLabel(QuantityPanel);
        l->SetName(QStringLiteral("Label%1").arg(i + 1));
        l->SetCaption(QString::fromLatin1(lines[i]));
        l->SetBounds(8, 40 + i * 60, 150, 30);
        l->SetAlignment(taCenter);
        l->Font().SetColor(clWhite);
        KeyboardLook::SetFont(l, 20, true);
    }
    QuantityPanel->SetVisible(false);

    Wire();
    DoCreate();
}

TTecladoNumericoF::~TTecladoNumericoF() = default;

void TTecladoNumericoF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    for (TSpeedButton* k : DigitKeys) k->OnClick = [this](TObject* s) { CharKeyClick(s); };
    KeyComma->OnClick = [this](TObject* s) { CharKeyClick(s); };
    KeyOK->OnClick = [this](TObject* s) { KeyOKClick(s); };
    KeyLimpar->OnClick = [this](TObject* s) { KeyLimparClick(s); };
    KeyApagar->OnClick = [this](TObject* s) { KeyApagarClick(s); };
    KeyX->OnClick = [this](TObject* s) { KeyXClick(s); };
    for (TSpeedButton* q : QuickAmounts) q->OnClick = [this](TObject* s) { QuickAmountClick(s); };
    FlatEdit1->OnEnter = [this](TObject* s) { FlatEdit1Enter(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
}

QStringList TTecladoNumericoF::QuickAmountCaptions(rtl::Currency amount)
{
    if (amount >= rtl::Currency(5)) return {"10,00", "20,00", "50,00", "100,00"};
    if (amount >= rtl::Currency(2)) return {"5,00", "10,00", "20,00", "50,00"};
    return {"2,00", "5,00", "10,00", "20,00"};
}

void TTecladoNumericoF::FormShow(TObject*)
{
    // Clearing first keeps the suggestion of an earlier showing from being taken for this one.
    // Without a positive amount the display keeps its text and the quick amounts stay as they are.
    suggestion_.clear();
    if (InitialAmount > rtl::Currency(0)) {
        suggestion_ = rtl::FormatCurr(kAmountMask, InitialAmount);
        FlatEdit1->SetText(suggestion_);
        if (!NoQuickAmounts) {
            const QStringList captions = QuickAmountCaptions(InitialAmount);
            for (size_t i = 0; i < QuickAmounts.size(); ++i) {
                QuickAmounts[i]->SetCaption(captions.value(int(i)));
                QuickAmounts[i]->SetVisible(true);
            }
        }
    }
    BringToFront();
    FlatEdit1->SetFocus();
}

// Closing turns KeepEnterKey off as well, without relying on the display to report the loss of
// focus.
void TTecladoNumericoF::FormClose(TObject*, TCloseAction&) { KeepEnterKey(false); }

void TTecladoNumericoF::FormPaint(TObject*) { KeyboardLook::PaintOutline(*Canvas(), Width(), Height()); }

void TTecladoNumericoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F4) {
        // Setting Key to 0 marks it as used, so the focused control does not act on it too.
        Key = 0;
        FlatEdit1->Clear();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Unlike the X key, Escape leaves the text in the display, so it is the modal result that
        // tells of the cancel.
        Finish(mrCancel);
    }
}

void TTecladoNumericoF::CharKeyClick(TObject* Sender)
{
    auto* key = dynamic_cast<TSpeedButton*>(Sender);
    if (!key) return;
    // The first key replaces the suggested amount; later keys extend the entry.
    QString text = FlatEdit1->Text();
    // With "12,50" suggested, a 7 gives "7" and a comma after it "7,". If APAGAR comes first, the
    // text is "12,5" and no longer equals the suggestion, so a digit is added to it instead.
    if (!suggestion_.isEmpty() && text == suggestion_) text.clear();
    FlatEdit1->SetText(text + key->Caption());
    FlatEdit1->SetFocus();
}

void TTecladoNumericoF::KeyApagarClick(TObject*)
{
    // chopped() must not be asked to remove more characters than there are, hence the 0 for an
    // empty display.
    FlatEdit1->SetText(FlatEdit1->Text().chopped(FlatEdit1->Text().isEmpty() ? 0 : 1));
}

void TTecladoNumericoF::KeyLimparClick(TObject*) { FlatEdit1->Clear(); }

void TTecladoNumericoF::Finish(TModalResult result)
{
    if (IsModal()) SetModalResult(result);
    else Close();
}

void TTecladoNumericoF::KeyOKClick(TObject*) { Finish(mrOk); }

void TTecladoNumericoF::KeyXClick(TObject*)
{
    FlatEdit1->Clear();
    Finish(mrCancel);
}

void TTecladoNumericoF::QuickAmountClick(TObject* Sender)
{
    auto* key = dynamic_cast<TSpeedButton*>(Sender);
    if (!key) return;
    FlatEdit1->SetText(key->Caption());
    // Clicking OK from code runs the same handler as a touch, so a quick amount is confirmed in
    // the same way as a typed one.
    KeyOK->Click();
}

// The keypad takes Escape itself, so the program's Escape-as-back leaves it alone.
void TTecladoNumericoF::FlatEdit1Enter(TObject*) { KeepEnterKey(true); }
void TTecladoNumericoF::FlatEdit1Exit(TObject*) { KeepEnterKey(false); }
