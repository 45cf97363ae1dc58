// The point-of-sale screen's item entry: the code and quantity fields, storing what was typed as a
// line, the product search, kits and promotion splits.

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/ControlsLink.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/cadVendaMercadoCamposEntrada.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QScopeGuard>

using namespace cadVendaMercadoRules;
namespace VML = cadVendaMercadoLinha;
namespace Posta = cadVendaMercadoPosta;
namespace Entrada = cadVendaMercadoEntrada;

// ---- Code field ---------------------------------------------------------------------------------

void TcadVendaMercadoF::suiEdit1Enter(TObject*) { Entry().CodeEntered(); }

void TcadVendaMercadoF::suiEdit1Exit(TObject*) { Entry().CodeLeft(); }

void TcadVendaMercadoF::suiEdit1KeyPress(TObject*, QChar& Key) { Entry().CodeKey(Key); }

void TcadVendaMercadoF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState Shift)
{
    Entry().CodeKeyDown(Key, Shift.Contains(ssCtrl));
}

void TcadVendaMercadoF::suiEdit1Change(TObject*) { Entry().CodeChanged(); }

void TcadVendaMercadoF::suiEdit1Click(TObject*) { Entry().CodeClicked(); }

// The touch station's keypad for an entry field: what was typed on it, none off a touch station.
std::optional<QString> TcadVendaMercadoF::TouchKeypad()
{
    if (Station(QStringLiteral("ECF_TOUCH")) != QLatin1String("S")) return std::nullopt;
    TDialogMark mark(*this);
    TTecladoNumericoF keypad(this);
    keypad.ShowModal();
    return keypad.FlatEdit1->Text();
}

std::optional<QString> TcadVendaMercadoF::KeypadInto(TEdit* field) { return Entry().KeypadInto(field); }

void TcadVendaMercadoF::suiEdit1DblClick(TObject*)
{
    if (Panel36->Visible() && Panel36->Caption() == QLatin1String("SOLICITAR RETIRADA DO CAIXA")) return;
    if (UserRight(QStringLiteral("USUARIOS_BUSCAPDV")) == QLatin1String("N")) {
        ShowDialog(QStringLiteral("Bloqueado!"), mtError);
        suiEdit1->Clear();
        return;
    }
    FlatButton18Click(nullptr);
}

// ---- Quantity field -----------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit2Enter(TObject*) { Entry().QuantityEntered(); }

void TcadVendaMercadoF::suiDBEdit2Exit(TObject*) { Entry().QuantityLeft(); }

void TcadVendaMercadoF::suiDBEdit2KeyPress(TObject*, QChar& Key) { Entry().QuantityKey(Key); }

void TcadVendaMercadoF::suiDBEdit2KeyDown(TObject*, Word& Key, TShiftState) { Entry().QuantityKeyDown(Key); }

void TcadVendaMercadoF::suiDBEdit2Click(TObject*) { Entry().QuantityClicked(); }

void TcadVendaMercadoF::FlatButton20Click(TObject*) { Entry().StepQuantity(-1); }

void TcadVendaMercadoF::FlatButton21Click(TObject*) { Entry().StepQuantity(1); }

void TcadVendaMercadoF::StepQuantityField(int step) { Entry().StepQuantity(step); }

void TcadVendaMercadoF::ReturnFocus() { FocusEntry(VML::TEntryMove::Return); }

cadVendaMercadoLinha::TEntryFields TcadVendaMercadoF::EntryFields() const
{
    VML::TEntryFields f;
    f.EntryPanel = Panel2->Visible();
    f.TableShown = suiDBEdit1->isEnabled() && suiDBEdit1->Visible();
    f.TableEmpty = suiDBEdit1->Text().isEmpty();
    f.SellerShown = suiEdit2->isEnabled() && suiEdit2->Visible();
    f.SellerEmpty = suiEdit2->Text().isEmpty();
    f.ComandaShown = suiDBEdit9->Visible();
    f.OnlyTables = Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S");
    return f;
}

TControl* TcadVendaMercadoF::EntryControl(cadVendaMercadoLinha::TFocusTarget target) const
{
    switch (target) {
    case VML::TFocusTarget::None: return nullptr;
    case VML::TFocusTarget::Table: return suiDBEdit1;
    case VML::TFocusTarget::Identification: return suiDBEdit3;
    case VML::TFocusTarget::Seller: return suiEdit2;
    case VML::TFocusTarget::Quantity: return suiDBEdit2;
    case VML::TFocusTarget::Code: return suiEdit1;
    case VML::TFocusTarget::Comanda: return suiDBEdit9;
    }
    return nullptr;
}

void TcadVendaMercadoF::FocusEntry(cadVendaMercadoLinha::TEntryMove move)
{
    const VML::TFocusTarget target = VML::EntryFocus(move, EntryFields());
    // A line asked for with no code leaves the code and quantity fields white.
    if (move == VML::TEntryMove::NoCode && target == VML::TFocusTarget::Table) FocusTableField();
    else EntryControl(target)->SetFocus();
}

void TcadVendaMercadoF::TrocadeLado() { Entry().Swap(); }

// The code field emptied without running its change handler.
void TcadVendaMercadoF::ClearCode() { Entry().ClearCode(); }

// ---- Storing a line ------------------------------------------------------------------------------

void TcadVendaMercadoF::AdicionaProduto() { AdicionaProduto({suiEdit1->Text(), suiDBEdit2->Text()}); }

TcadVendaMercadoF::TLineEntry TcadVendaMercadoF::LineEntry() const
{
    return lineEntry_ ? *lineEntry_ : TLineEntry{suiEdit1->Text(), suiDBEdit2->Text()};
}

void TcadVendaMercadoF::AdicionaProduto(const TLineEntry& entry)
{
    Preview->Stop();
    const Entrada::TEntryStop stop =
        Entrada::EntryStop(StartingUp, entry.Code, lblStatus->Visible() && lblStatus->Font().Color() == clRed);
    if (stop == Entrada::TEntryStop::NoCode) return FocusEntry(VML::TEntryMove::NoCode);
    if (stop != Entrada::TEntryStop::None) {
        if (stop == Entrada::TEntryStop::Swap) TrocadeLado();
        if (stop == Entrada::TEntryStop::Weighing) ShowDialog(QStringLiteral("Aguarde o peso estabilizar!"), mtError);
        Entrada::LineStopped(*this);
        return;
    }
    if (cadVendaMercadoEstado::AsksRegisterAtLine(*this, !tbItens->Active() || tbItens->IsEmpty())) {
        VerificaCaixaAberto();
        if (!CashClosed) Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
    }
    const QString status = Panel6->Caption();
    ShowStatus(clWhite, QStringLiteral("BUSCANDO..."));
    Entrada::BeginLine(*tbVendaMercado, *tbItens, Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S"),
                       MarkPrinted);
    try {
        lineEntry_ = entry;
        const auto entryEnd = qScopeGuard([this] { lineEntry_.reset(); });
        PostLine();
    } catch (const rtl::EAbort&) {
        if (!KitPending) {
            // A refused code goes, so that the next scan is not appended to it; a refusal
            // that named itself on the status line keeps it.
            suiEdit1->Clear();
            if (Panel6->Caption() == QStringLiteral("BUSCANDO...")) Panel6->SetCaption(status);
            throw;
        }
        KitPending = false;
        LancaKit();
    }
    if (Panel14->Visible()) ReturnFocus();
}

void TcadVendaMercadoF::LancaKit()
{
    CancelPendingLine();
    // The identified customer's credit is asked once for the whole kit, before its transaction.
    if (cadVendaMercadoDadosTela::CreditHeld(*tbVendaMercado, CreditCheckCustomer) &&
        !CreditAllows(cadVendaMercadoPlanos::KitTotal(*BancoDefault, KitProduct, KitQuantity, LineSettings()))) {
        KitExpanded = true;
        suiEdit1->Clear();
        throw rtl::EAbort();
    }
    // The kit is stored whole or not at all: its components are one transaction of the routine.
    const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine([this] {
        return SaleLines::ExpandKit(*BancoDefault, CurrentSale(), KitProduct, KitQuantity, LineSettings(),
                                    LineStation(), suiCheckBox2->Checked());
    });
    KitExpanded = true;
    suiEdit1->Clear();
    TellUnstoredLine(result);
    ShowStoredLines(result);
}

void TcadVendaMercadoF::LancaDentroPromocao(const QString& quantityInside, const QString& quantityOutside,
                                            const QString& secondProduct, const QString& firstProduct)
{
    InsidePromotion = true;
    CancelPendingLine();
    const std::pair<TLineEntry, QString> halves[] = {{{firstProduct, quantityInside}, QStringLiteral("erro1")},
                                                     {{secondProduct, quantityOutside}, QStringLiteral("erro2")}};
    for (const auto& [entry, failure] : halves) {
        try {
            AdicionaProduto(entry);
        } catch (const std::exception&) {
            TDialogMark mark(*this);
            ShowMessage(failure);
        }
    }
    Entrada::PromotionLaunched(*this);
}

// ---- Product search, preview, registration --------------------------------------------------------

void TcadVendaMercadoF::FlatButton18Click(TObject* Sender)
{
    const bool fromButton = Sender != nullptr;
    std::optional<Posta::TSearchPrice> chosen;
    {
        TDialogMark mark(*this);
        TConsultaPrecoF search(this, BancoDefault);
        search.PosMode = true;
        search.OnPosCode = [this](const QString& code) { suiEdit1->SetText(code); };
        if (fromButton) search.SetTouchLayout();
        search.ShowModal();
        if (search.ProductChosen) chosen = Posta::SearchPrice(*search.qryConsulta);
    }
    KeepEnterKey(true);
    Entrada::SearchChosen(*this, chosen);
    if (suiEdit1->Text().trimmed().isEmpty()) suiEdit1->Clear();
    if (!fromButton && SearchFromKeyboard) return;
    AdicionaProduto();
}

void TcadVendaMercadoF::suiButton13Click(TObject*)
{
    const bool restricted = UserRight(QStringLiteral("PRODUTOS")) != QLatin1String("S");
    {
        TDialogMark mark(*this);
        if (restricted && PrincipalHooks::Keypad()(QStringLiteral("PRODUTOS"), QStringLiteral("CADASTRO DE PRODUTOS")))
            return;
        TCadProdutosBasicoF products(this);
        products.ShowModal();
    }
    ReturnFocus();
    KeepEnterKey(true);
}

TPosEntryFields& TcadVendaMercadoF::Entry()
{
    if (!entry_) {
        TPosEntryHost host;
        host.Ring = [this] { AdicionaProduto(); };
        host.OpenSale = [this] { Entrada::OpenSaleTables(*tbVendaMercado, *tbItens); };
        host.OpenLine = [this] {
            if (!(tbItens->Active() && tbItens->State() == dsInsert))
                Entrada::OpenSaleTables(*tbVendaMercado, *tbItens);
        };
        host.Typed = [this] {
            if (Bloqueado()) return false;
            MarkPrinted = false;
            return true;
        };
        host.Focus = [this](VML::TEntryMove move) { FocusEntry(move); };
        host.Keypad = [this] { return TouchKeypad(); };
        host.CodeLeft = [this] { CancelPendingLine(); };
        host.CodeTyped = [this] {
            UseSearchPrice = false;
            return !(Panel36->Visible() && Panel36->Caption() == QLatin1String("SOLICITAR RETIRADA DO CAIXA"));
        };
        entry_ = std::make_shared<TPosEntryFields>(TPosEntryWidgets{suiEdit1, suiDBEdit2, suiDBEdit1, Preview.get()},
                                                   std::move(host));
    }
    return *entry_;
}
