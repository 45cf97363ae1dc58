// The point-of-sale screen's tables and deliveries: parking a sale ("/"), the delivery numbers,
// the table buttons panel, the kind of sale as an edit of the sale row leaves it, the delivery
// panel. The numbers and the discard are routines of
// cadVendaMercadoMesas; the handlers here only read the fields and show the result.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/ControlLook.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosTablesPanel.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesComposicao.h"
#include "pos/cadVendaMercadoRulesFoco.h"
#include "pos/cadVendaMercadoU.h"
#include "pos/cadVendasTelefoneU.h"

#include <QScopeGuard>

namespace TM = cadVendaMercadoMesas;
namespace TMD = cadVendaMercadoMesasDados;
namespace C = cadVendaMercadoConta;
namespace P = cadVendaMercadoPlanos;

namespace {

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUMesas.dfm.
const vcl::TFieldEntry<F> kTableComponents[] = {
    VCL_FIELD(F, Image4),
    VCL_FIELD(F, DBCheckBox1),
    VCL_FIELD(F, FlatButton27),
};

QString TablesText(TDataSet* d, const char* column) { return d->FieldByName(QString::fromLatin1(column))->AsString(); }

} // namespace

// ---- Components ---------------------------------------------------------------------------------

void TcadVendaMercadoF::CreateTableComponents()
{
    // The tables panel, the drink notice under the product's price, the delivery panel's second form
    // of payment, its amount and the delivery person, and the touch stations' hidden button.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUMesas.dfm"));
    // The binding comes after the load because it attaches Image4, DBCheckBox1 and FlatButton27 to
    // controls the form file has just made. Tables and Delivery are built here too, and WireTables
    // reads Delivery and the bound members, so it has to run later than this method.
    vcl::BindFields(*this, kTableComponents);
    // The panel gets callbacks instead of the form's own methods. They capture this and are
    // evaluated when called, so they see the sale and settings of that moment, and the form has to
    // outlive the panel.
    Delivery = std::make_unique<TPosDeliveryPanel>(
        *this, *BancoDefault, *tbVendaMercado, *Neighbourhoods, suiEdit1, suiDBEdit3,
        TPosDeliveryPanel::TCalls{
            .Company = [this](const QString& column) { return Empresa(column); },
            .Ask = [this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption) { return ShowDialog(text, type, buttons, caption); },
            .Dialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); },
            .Sale = [this] { return CurrentSale(); },
            .Search = [this] { return SearchCustomer().first; },
            .CustomerChosen =
                [this](int code, const std::optional<QString>& name) {
                    // The code and the name are handled separately. A code below 1 leaves
                    // NextCustomer as it was and hides Panel27. An absent name leaves the caption
                    // alone, while an empty one clears it.
                    if (code >= 1) NextCustomer = code;
                    if (name) Label7->SetCaption(*name);
                    Panel27->SetVisible(code >= 1);
                },
            .History =
                [this](const QString& phone) {
                    // The mark is declared before the history form, so it is destroyed after it
                    // and covers the whole modal run.
                    TDialogMark mark(*this);
                    TcadVendasTelefoneF history(this, BancoDefault);
                    history.PhoneText = phone;
                    history.ShowModal();
                },
            .Searched =
                [this] {
                    // The after-scroll handler is called by hand so the screen follows the row as
                    // a search leaves it; the focus goes back last.
                    tbVendaMercadoAfterScroll(tbVendaMercado);
                    KeepEnterKey(true);
                    ReturnFocus();
                }});
    Tables = std::make_unique<TPosTablesPanel>(
        *this, *BancoDefault,
        TPosTablesPanel::TCalls{
            .OpenSale = [this](int sale) { ReloadSale(sale); },
            .TakeTable =
                [this](int table) {
                    // The focus moves to the code field only when the table was really taken; with
                    // no open sale TakeTable returns false and the focus stays.
                    if (TakeTable(table)) suiEdit1->SetFocus();
                },
            .Dialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); }});
}

void TcadVendaMercadoF::WireTables()
{
    CheckBoxConferirMesas->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int, int) {
        CheckBoxConferirMesasMouseUp(s);
    };
    Label1->OnDblClick = [this](TObject* s) { Label1DblClick(s); };
    DBCheckBox1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { TablesFocusRule(); };
    // The item list gives the focus back to the code.
    RichEdit1->OnKeyDown = [this](TObject*, Word& key, TShiftState) { vcl::FocusByKey(key, suiEdit1, suiEdit1); };
    // This field belongs to the delivery panel but shares suiDBEdit2's key handler. Delivery is
    // dereferenced here, not inside a callback, so the panel must already exist.
    Delivery->suiDBEdit6->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit2KeyPress(s, k); };
    // The table buttons sit at the right edge of the screen, beside the item list.
    AppendHandler(OnResize, [this](TObject*) { PlaceTablesPanel(); });
    OnActivate = [this](TObject* s) { FormActivate(s); };
    FlatButton27->OnClick = [this](TObject*) { Bloqueado(); };
}

// The layout depends on whether Panel38 is showing as well as on the form's size, so it has to be
// worked out again when either changes.
void TcadVendaMercadoF::PlaceTablesPanel()
{
    ApplyLook(P::TablesLayout(Width(), Height(), Tables->Panel38->Visible()));
    // The picture lies under the list (and the table buttons): over them it would hide their
    // clicks and keep the list from scrolling its pixels.
    Image4->stackUnder(RichEdit1);
}

void TcadVendaMercadoF::FocusTableField()
{
    suiDBEdit1->SetFocus();
    vcl::SetColor(clWhite, suiEdit1, suiDBEdit2);
}

// Only the facts are gathered here; TablesFocus picks the target and FocusAfterLoad moves there.
// The seller field counts only if the caller asks for it with toSeller and the field is visible,
// enabled and still empty.
void TcadVendaMercadoF::TablesFocusRule(bool toSeller)
{
    FocusAfterLoad(
        C::TablesFocus(Panel14->Visible(), Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S"),
                       suiDBEdit1->Visible() && suiDBEdit1->Text().isEmpty(),
                       toSeller && suiEdit2->Visible() && suiEdit2->isEnabled() && suiEdit2->Text().isEmpty()));
}

// ---- Parking ------------------------------------------------------------------------------------

void TcadVendaMercadoF::apertabarra()
{
    // The steps below read the sale's row, so without an open dataset and a row nothing may run.
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    // A true answer ends the parking before anything is stored: the code field takes the focus and
    // the two other entry fields go white.
    if (VerificaSeFoiImpresso()) {
        suiEdit1->SetFocus();
        vcl::SetColor(clWhite, suiDBEdit1, suiDBEdit2);
        return;
    }
    // The row gives the first part of the input; the lines below add what only the screen and the
    // settings know. A missing dadosF counts as no plate lookup and as tables in use.
    P::TParkInput in = TMD::ParkRow(*tbVendaMercado);
    in.StockCount = StockCountMode;
    in.TableFieldVisible = TableFieldVisible();
    in.TableText = suiDBEdit1->Text().trimmed();
    in.ComandaCards = TableKind == QLatin1String("P");
    in.OnlyTables = Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S");
    in.Identification = suiDBEdit3->Text();
    in.PlateLookup = dadosF && dadosF->PlateLookup;
    in.NoTables = cadVendaMercadoRules::IsSnackBarBusiness(LineOfBusiness()) && dadosF && dadosF->NoTables;
    // ParkStep only decides. The cases that return leave the sale unparked, and the default covers
    // the steps that go on to the store.
    const P::TPark step = P::ParkStep(in);
    switch (step) {
    case P::TPark::FocusEntry: TablesFocusRule(); return;
    case P::TPark::Blocked: Bloqueado(); return;
    case P::TPark::Stay: return;
    case P::TPark::Refused: {
        TDialogMark mark(*this);
        ShowMessage(QStringLiteral("Acesso negado!"));
        return;
    }
    case P::TPark::Identify:
        ShowDialog(QStringLiteral("Favor identificar a venda!"), mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        suiDBEdit3->SetFocus();
        return;
    default: break;
    }
    // The table text is kept before StorePark and barra run, so it is what the cashier had in the
    // field and not what those steps leave there.
    ParkedTableText = suiDBEdit1->Text();
    // Only the step that takes a next number drops the pending line first; the other storing steps
    // keep it.
    if (step == P::TPark::NextNumber) CancelPendingLine();
    TMD::StorePark(*BancoDefault, *tbVendaMercado, step, in, {dadosF ? dadosF->TablesPerRegister : 0});
    // Parking is true just while barra runs. The scope guard clears it if barra throws; the plain
    // reset after barra clears it earlier on the normal path, so the focus rule already runs with
    // Parking false.
    Parking = true;
    const auto off = qScopeGuard([this] { Parking = false; });
    barra();
    Parking = false;
    TablesFocusRule(true);
}

// EmptyDelivery goes in as the state so far and comes out as whether the new number is
// provisional. The number itself is left in LookupTable.
void TcadVendaMercadoF::peganumeroentrega()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const TM::TDeliveryNumber n = TMD::NumberDelivery(*BancoDefault, *tbVendaMercado, CurrentSale(), EmptyDelivery,
                                                      {dadosF ? dadosF->TablesPerRegister : 0});
    LookupTable = n.Number;
    EmptyDelivery = n.Provisional;
}

void TcadVendaMercadoF::AfterDeliveryLine()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    // The flag must still be true while the number is asked for, because peganumeroentrega passes
    // it on. That call may set it again, so it is cleared afterwards: once a line exists the
    // delivery is no longer empty.
    if (EmptyDelivery) {
        peganumeroentrega();
        EmptyDelivery = false;
    }
    if (TM::IsDelivery(TablesText(tbVendaMercado, "VENDA_ENTREGAR"))) Delivery->ComputeChange(true);
}

// ---- Table buttons ------------------------------------------------------------------------------

bool TcadVendaMercadoF::TakeTable(int table)
{
    // False tells the caller that no table was written, which the panel's callback uses to leave
    // the focus alone.
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return false;
    // The enter and exit handlers are called by hand around the write, so a table chosen by button
    // goes through the same steps as one typed in the field. The exit must follow the write to see
    // the new number.
    suiDBEdit1Enter(suiDBEdit1);
    SetSaleColumns({{QStringLiteral("NOTA_MESA"), table}});
    suiDBEdit1Exit(suiDBEdit1);
    return true;
}

void TcadVendaMercadoF::CheckBoxConferirMesasMouseUp(TObject*)
{
    // AskCount runs only when the box is checked. Unchecking it, or a count that is not confirmed,
    // gives the same uncounted look.
    const bool counted = CheckBoxConferirMesas->Checked() && Tables->AskCount();
    ApplyLook(P::TablesShownLook(Width(), Height(), counted));
    TablesFocusRule();
}

void TcadVendaMercadoF::Label1DblClick(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    // When no table is open there is no lowest one and the double click does nothing.
    if (const std::optional<int> lowest = TM::LowestOpenTable(*BancoDefault)) TakeTable(*lowest);
}

// ---- Kind of sale -------------------------------------------------------------------------------

void TcadVendaMercadoF::tbVendaMercadoAfterEdit(TDataSet* d)
{
    {
        // KindOnEdit can change the row the radio group shows, so the group's OnChange is detached
        // for this block, or it would answer as if the cashier had clicked. The handler is back
        // before DrinkOnEdit runs.
        const vcl::TMutedEvent detached(DBRadioGroup1->OnChange);
        TMD::KindOnEdit(*d);
    }
    TMD::DrinkOnEdit(*d);
}

// ---- Small handlers -----------------------------------------------------------------------------

void TcadVendaMercadoF::FormActivate(TObject*) { suiEdit1->SetColor(suiEdit1->Focused() ? clYellow : clWhite); }
