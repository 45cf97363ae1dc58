// The point of sale's entry fields: the code and quantity fields, the price preview and the scale.

#include "pos/cadVendaMercadoCamposEntrada.h"

#include "core/DadosU.h"
#include "core/controls/ControlsLink.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoRules.h"

#include <utility>

using namespace cadVendaMercadoRules;
namespace VML = cadVendaMercadoLinha;

namespace {

constexpr TColor kCodeExitText = 13986304;

bool HasDigits(const QString& t)
{
    for (QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

void SetCaptionOf(TLabel* l, const QString& caption)
{
    if (l->Caption() != caption) l->SetCaption(caption);
}

} // namespace

TPosEntryFields::TPosEntryFields(const TPosEntryWidgets& widgets, TPosEntryHost host)
    : w_(widgets), host_(std::move(host))
{
}

// ---- Code field ---------------------------------------------------------------------------------

void TPosEntryFields::CodeEntered()
{
    KeepEnterKey(true);
    w_.Table->SetColor(clWhite);
    vcl::SetColors(w_.Code, clYellow, clBlack);
}

void TPosEntryFields::CodeKey(QChar& key)
{
    const bool passes = CodeKeyPasses(key, w_.Code->Text());
    const bool swap = passes && key == QLatin1Char('*');
    if (!passes || swap) key = QChar(0);
    if (swap) Swap();
}

void TPosEntryFields::Swap()
{
    host_.OpenLine();
    const QString t = w_.Code->Text().trimmed();
    w_.Quantity->SetText(t.isEmpty() ? QStringLiteral("1") : t);
    ClearCode();
}

void TPosEntryFields::CodeLeft()
{
    KeepEnterKey(false);
    vcl::SetColors(w_.Code, clWhite, kCodeExitText);
    host_.CodeLeft();
}

void TPosEntryFields::CodeKeyDown(Word& key, bool ctrl)
{
    host_.OpenSale();
    if (const std::optional<VML::TEntryMove> move = cadVendaMercadoEntrada::CodeKeyMove(key)) return host_.Focus(*move);
    if (key != VK_RETURN) {
        w_.Code->OnChange = [this](TObject*) { CodeChanged(); };
        return;
    }
    key = 0;
    if (!host_.Typed()) return;
    w_.Code->OnChange = nullptr;
    if (ctrl) w_.Code->SetText(WeighedCode(w_.Code->Text()));
    host_.Ring();
}

void TPosEntryFields::CodeChanged()
{
    if (!HasDigits(w_.Code->Text())) {
        host_.CodeTyped();
        return;
    }
    if (!host_.CodeTyped()) {
        w_.Code->Clear();
        return;
    }
    vcl::SetColors(w_.Code, clYellow, clBlack);
    if (!w_.Quantity->Text().isEmpty()) vcl::RestartTimer(w_.Preview);
}

void TPosEntryFields::CodeClicked()
{
    const std::optional<QString> value = KeypadInto(w_.Code);
    if (value && !value->isEmpty()) host_.Ring();
}

void TPosEntryFields::ClearCode() { vcl::SetTextSilently(w_.Code, QString()); }

std::optional<QString> TPosEntryFields::KeypadInto(TEdit* field)
{
    const std::optional<QString> typed = host_.Keypad();
    if (typed) field->SetText(*typed);
    return typed;
}

// ---- Quantity field -----------------------------------------------------------------------------

void TPosEntryFields::QuantityEntered()
{
    KeepEnterKey(true);
    vcl::SetColors(w_.Quantity, clYellow, clBlack);
}

void TPosEntryFields::QuantityLeft()
{
    w_.Quantity->SetColor(clWhite);
    const TQuantityExit e = QuantityExit(w_.Quantity->Text());
    if (e.Quantity != w_.Quantity->Text()) w_.Quantity->SetText(e.Quantity);
    if (!e.MovedCode.isEmpty()) {
        w_.Code->SetText(e.MovedCode);
        host_.Ring();
    }
}

void TPosEntryFields::QuantityKey(QChar& key) const
{
    if (!QuantityKeyPasses(key, w_.Code->Text())) key = QChar(0);
}

void TPosEntryFields::QuantityKeyDown(Word& key)
{
    if (key == VK_ESCAPE || key == VK_LEFT) host_.Focus(VML::TEntryMove::QuantityBack);
    else if (key == VK_RETURN || key == VK_RIGHT) {
        key = 0;
        w_.Code->SetFocus();
    }
}

void TPosEntryFields::QuantityClicked() { KeypadInto(w_.Quantity); }

void TPosEntryFields::StepQuantity(int step)
{
    w_.Quantity->SetText(cadVendaMercadoRules::StepQuantity(w_.Quantity->Text(), step));
    host_.Focus(VML::TEntryMove::Return);
}

// ---- Price preview ------------------------------------------------------------------------------

void TPosEntryFields::ShowPreview()
{
    w_.Preview->SetEnabled(false);
    const QString typed = w_.Code->Text().trimmed();
    if (typed.isEmpty() || !HasDigits(typed)) return;
    const cadVendaMercadoDados::TPreview shown = cadVendaMercadoDados::Preview(*host_.Db, typed, w_.Quantity->Text());
    // The photo of the line before goes when the preview looks a product up or leaves one.
    if (host_.PreviewRead(shown)) {
        w_.Photo->SetVisible(false);
        w_.Picture->SetVisible(true);
    }
    if (!shown.Texts) {
        ClearPreview();
        return;
    }
    w_.Status->SetCaption(QString());
    w_.Stock->SetCaption(shown.Texts->Stock);
    if (shown.Texts->Value) w_.Value->SetCaption(*shown.Texts->Value);
    w_.Name->SetCaption(shown.Texts->Name);
}

void TPosEntryFields::ClearPreview()
{
    SetCaptionOf(w_.Name, QString());
    SetCaptionOf(w_.Stock, QString());
    SetCaptionOf(w_.Value, QString());
}

// ---- Scale --------------------------------------------------------------------------------------

void TPosEntryFields::ToggleScale()
{
    if (w_.ScaleStatus->Visible()) {
        w_.ScaleStatus->SetVisible(false);
        w_.Quantity->SetText(QStringLiteral("1"));
        w_.QuantityUnit->SetCaption(QStringLiteral("Qtde"));
        return;
    }
    const cadVendaMercadoDados::TScaleRow row = ScaleRow();
    if (!row.Found || !dadosF || !dadosF->RvdBAL1) return;
    dadosF->WeighForSaleItem = false;
    dadosF->ScaleModelName = row.Model;
    vcl::ShowCaption(w_.ScaleStatus, QStringLiteral("Lendo peso..."), clRed);
    w_.QuantityUnit->SetCaption(QStringLiteral("Kg"));
    cadVendaMercadoDados::SetUpScale(*dadosF->RvdBAL1, row);
    dadosF->RvdBAL1->ReadWeight(1000);
}

cadVendaMercadoDados::TScaleRow TPosEntryFields::ScaleRow()
{
    return cadVendaMercadoEntrada::ReadScaleRow(*w_.ScaleRows);
}

void TPosEntryFields::Weighed(double weight)
{
    const TScaleStatus s = ScaleStatus(weight);
    if (weight > 0) w_.Quantity->SetText(rtl::FloatToStr(weight));
    vcl::ShowCaption(w_.ScaleStatus, s.Text, s.Color);
    w_.QuantityUnit->SetCaption(QStringLiteral("Kg"));
}
