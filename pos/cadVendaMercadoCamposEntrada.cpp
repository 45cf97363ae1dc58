// The point of sale's entry fields: the code and quantity fields, the price preview and the scale.

#include "pos/cadVendaMercadoCamposEntrada.h"

#include "core/controls/ControlsLink.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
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
    if (!w_.Quantity->Text().isEmpty()) w_.Preview->Restart();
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
