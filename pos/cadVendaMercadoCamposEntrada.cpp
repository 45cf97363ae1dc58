// The point of sale's entry fields: the code and quantity fields, the price preview and the scale.

#include "pos/cadVendaMercadoCamposEntrada.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/controls/ControlsLink.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "core/principalU.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesPosta.h"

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

cadVendaMercadoEntrada::TEntryStop TPosEntryFields::Stops(bool startingUp, const QString& code, bool weighing)
{
    using TStop = cadVendaMercadoEntrada::TEntryStop;
    w_.Preview->Stop();
    const TStop stop = cadVendaMercadoEntrada::EntryStop(startingUp, code, weighing);
    if (stop == TStop::NoCode) host_.Focus(VML::TEntryMove::NoCode);
    if (stop == TStop::Swap) Swap();
    if (stop == TStop::Weighing) {
        const auto mark = host_.Mark();
        MessageDlg(QStringLiteral("Aguarde o peso estabilizar!"), mtError, {mbOK}, QString());
    }
    return stop;
}

void TPosEntryFields::NextLine(bool focus)
{
    if (!w_.Code->Text().isEmpty()) ClearCode();
    w_.Quantity->SetText(QStringLiteral("1"));
    w_.Preview->Clear();
    if (focus) w_.Code->SetFocus();
}

std::optional<QString> TPosEntryFields::KeypadInto(TEdit* field)
{
    const std::optional<QString> typed = TouchKeypad();
    if (typed) field->SetText(*typed);
    return typed;
}

std::optional<QString> TPosEntryFields::TouchKeypad()
{
    if (host_.Keypad) return host_.Keypad();
    if (host_.Station(QStringLiteral("ECF_TOUCH")) != QLatin1String("S")) return std::nullopt;
    const auto mark = host_.Mark();
    TTecladoNumericoF keypad(w_.Screen);
    keypad.ShowModal();
    return keypad.FlatEdit1->Text();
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

// ---- Focus ---------------------------------------------------------------------------------------

cadVendaMercadoLinha::TEntryFields TPosEntryFields::Fields() const
{
    VML::TEntryFields f;
    f.EntryPanel = w_.Header->Visible();
    f.TableShown = w_.TableField->isEnabled() && w_.TableField->Visible();
    f.TableEmpty = w_.TableField->Text().isEmpty();
    f.SellerShown = w_.Seller->isEnabled() && w_.Seller->Visible();
    f.SellerEmpty = w_.Seller->Text().isEmpty();
    f.ComandaShown = w_.Comanda->Visible();
    f.OnlyTables = host_.OnlyTables();
    return f;
}

TControl* TPosEntryFields::Control(cadVendaMercadoLinha::TFocusTarget target) const
{
    switch (target) {
    case VML::TFocusTarget::None: return nullptr;
    case VML::TFocusTarget::Table: return w_.TableField;
    case VML::TFocusTarget::Identification: return w_.Identification;
    case VML::TFocusTarget::Seller: return w_.Seller;
    case VML::TFocusTarget::Quantity: return w_.Quantity;
    case VML::TFocusTarget::Code: return w_.Code;
    case VML::TFocusTarget::Comanda: return w_.Comanda;
    }
    return nullptr;
}

void TPosEntryFields::Focus(cadVendaMercadoLinha::TEntryMove move)
{
    const VML::TFocusTarget target = VML::EntryFocus(move, Fields());
    // A line asked for with no code leaves the code and quantity fields white.
    if (move == VML::TEntryMove::NoCode && target == VML::TFocusTarget::Table) host_.FocusTable();
    else Control(target)->SetFocus();
}

// ---- Product search and registration -------------------------------------------------------------

void TPosEntryFields::SearchAsked()
{
    if (host_.Withdrawal()) return;
    if (host_.Right(QStringLiteral("USUARIOS_BUSCAPDV")) == QLatin1String("N")) {
        {
            const auto mark = host_.Mark();
            MessageDlg(QStringLiteral("Bloqueado!"), mtError, {mbOK}, QString());
        }
        w_.Code->Clear();
        return;
    }
    Search(false);
}

void TPosEntryFields::Search(bool fromButton)
{
    std::optional<cadVendaMercadoPosta::TSearchPrice> chosen;
    {
        const auto mark = host_.Mark();
        TConsultaPrecoF search(w_.Screen, w_.Db);
        search.PosMode = true;
        search.OnPosCode = [this](const QString& code) { w_.Code->SetText(code); };
        if (fromButton) search.SetTouchLayout();
        search.ShowModal();
        if (search.ProductChosen) chosen = cadVendaMercadoPosta::SearchPrice(*search.qryConsulta);
    }
    KeepEnterKey(true);
    const bool fillOnly = host_.Searched(chosen);
    if (w_.Code->Text().trimmed().isEmpty()) w_.Code->Clear();
    if (!fromButton && fillOnly) return;
    host_.Ring();
}

void TPosEntryFields::Register()
{
    const bool restricted = host_.Right(QStringLiteral("PRODUTOS")) != QLatin1String("S");
    {
        const auto mark = host_.Mark();
        if (restricted && PrincipalHooks::Keypad()(QStringLiteral("PRODUTOS"), QStringLiteral("CADASTRO DE PRODUTOS")))
            return;
        TCadProdutosBasicoF products(w_.Screen);
        products.ShowModal();
    }
    host_.Focus(VML::TEntryMove::Return);
    KeepEnterKey(true);
}
