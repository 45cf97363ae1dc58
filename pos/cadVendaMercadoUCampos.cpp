// The point-of-sale screen's header and delivery fields: the header's views (TPosHeaderFields,
// TPosIdentification, the seller list, the neighbourhood field) made and handed the screen's
// calls, the delivery customer search and the neighbourhood choice.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/ControlsLink.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderFields.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosIdentification.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosSellerList.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"

#include <QScopeGuard>
#include <QThread>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace DT = cadVendaMercadoDadosTela;
namespace H = cadVendaMercadoCabecalho;
namespace P = cadVendaMercadoPlanos;

namespace {

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUCampos.dfm.
const vcl::TFieldEntry<F> kFieldComponents[] = {
    VCL_FIELD(F, Label19),
};

} // namespace

// ---- Components ---------------------------------------------------------------------------------

void TcadVendaMercadoF::CreateFieldComponents()
{
    // The two lists below take this pointer and the two header views take it dereferenced, so
    // BancoDefault must be set before this method runs.
    TDatabase* db = BancoDefault;
    // The seller's frame and list, the delivery panel's fields and the customer's limit.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUCampos.dfm"));
    // Binding comes after the form file is loaded, because the loaded controls are what the
    // table's members are tied to.
    vcl::BindFields(*this, kFieldComponents);
    // The calls capture the screen and read its controls when they run, so the list gets the code
    // text as it stands at that moment. Choosing a seller moves on to the quantity field.
    Sellers =
        std::make_unique<TPosSellerList>(*this, db,
                                         TPosSellerList::TCalls{.CodeText = [this] { return suiEdit1->Text(); },
                                                                .Entered = [this] { suiEdit1->SetColor(clWhite); },
                                                                .Chosen = [this] { suiDBEdit2->SetFocus(); }});
    // Dialog hands out a TDialogMark inside a shared pointer: the mark lasts as long as the field
    // holds that pointer, not just for the call. Chosen and Undone are the two ways back to the
    // sale row, one writing the neighbourhood and the other forgetting it.
    Neighbourhoods = std::make_unique<TPosNeighbourhoodField>(
        *this, db,
        TPosNeighbourhoodField::TCalls{
            .City = [this] { return Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")); },
            .Warn = [this](const QString& text) { ShowDialog(text, mtWarning); },
            .Dialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); },
            .Undone = [this] { cadVendaMercadoMesasDados::ForgetNeighbourhood(*tbVendaMercado); },
            .Chosen = [this](const H::TNeighbourhood& chosen) { NeighbourhoodChosen(chosen); }});
    // Label17 lists the last sales to the phone, under the delivery fields.
    TLabel* lastSales = findChild<TLabel*>(QStringLiteral("Label17"));
    // The parent is set before the bounds, since the position 8, 180 is relative to Panel27. The
    // label is found by name, as it has no entry in the binding table.
    lastSales->setParent(Panel27);
    lastSales->SetBounds(8, 180, 610, 18);
    // Kept in a member, so the pause can be replaced. The sleep blocks the calling thread for half
    // a second, and no events are handled on that thread meanwhile.
    UnifyPause = [] { QThread::msleep(500); };
    auto company = [this](const QString& c) { return Empresa(c); };
    auto focus = [this](TLoadFocus f) { FocusAfterLoad(f); };
    // MarkPrinted is cleared before the product is added, the same order NeighbourhoodChosen uses
    // when it rings the delivery fee.
    auto ring = [this] {
        MarkPrinted = false;
        AdicionaProduto();
    };
    auto loadLines = [this] { CarregaItens(); };
    auto dropLine = [this] { CancelPendingLine(); };
    auto returnFocus = [this] { ReturnFocus(); };
    // Calls that return a value carry an answer back: Warn gives the button pressed, and
    // StaysUnprinted is true when the user chose not to leave the sale. Settle only starts Timer2,
    // so that work runs later from the event loop and not inside the view's own call.
    HeaderFields = std::make_unique<TPosHeaderFields>(
        *this, *db, *tbVendaMercado, *tbItens, *this,
        TPosHeaderFields::TCalls{
            .Company = company,
            .Warn = [this](const QString& text, TMsgDlgType type) { return ShowDialog(text, type); },
            .SetColumns = [this](const TPosHeaderFields::TColumns& columns) { SetSaleColumns(columns); },
            .StaysUnprinted = [this] { return VerificaSeFoiImpresso(); },
            .FocusTable = [this] { FocusTableField(); },
            .ReturnFocus = returnFocus,
            .Focus = focus,
            .Entry = [this] { return EntryFields(); },
            .Ring = ring,
            .Keypad = [this] { return TouchKeypad(); },
            .KeypadInto = [this](TEdit* field) { return KeypadInto(field); },
            .ShownTable = [this] { return ScreenSale().Shown.Table; },
            .Reload = [this](int sale) { ReloadSale(sale); },
            .LoadLines = loadLines,
            .NextSale = [this] { barra(); },
            .DropLine = dropLine,
            .Settle = [this] { Timer2->SetEnabled(true); },
            .Blocked = [this] { return Bloqueado(); },
            .Sale = [this] { return CurrentSale(); },
            .DeliveryNumber = [this] { peganumeroentrega(); }});
    // Shares the company, line, focus and loading calls with the header fields, so both views act
    // on the screen in the same way. Delivery is looked up when the search is asked for, so it has
    // to exist by then, not when this view is made.
    Identification = std::make_unique<TPosIdentification>(
        *this, *db, *tbVendaMercado, *this,
        TPosIdentification::TCalls{.Company = company,
                                   .Fail = [this](const QString& text) { ShowDialog(text, mtError); },
                                   .Blocked = [this] { return Bloqueado(); },
                                   .DropLine = dropLine,
                                   .DeliverySearch = [this] { Delivery->SearchCustomer(); },
                                   .Search = [this] { return SearchCustomer(); },
                                   .Take = [this](int code) { return TakeIdentifiedCustomer(code); },
                                   .OpenSale = [this] { return OpenSaleNumber(); },
                                   .LoadLines = loadLines,
                                   .NewSale =
                                       [this] {
                                           // The sale is inserted first, so the register display
                                           // and the emptied receipt text already belong to the
                                           // new sale.
                                           IncluiVenda();
                                           ShowOpenRegister();
                                           RichEdit1->Clear();
                                       },
                                   .CreditFits = [this] { return Consultaredito(); },
                                   .Shown = [this] { return ScreenSale(); },
                                   .ReturnFocus = returnFocus,
                                   .Focus = focus});
}

// ---- Table field ----------------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit1Enter(TObject*) { HeaderFields->TableEntered(); }

// The key is passed on by reference, so a change the view makes to it reaches the control that
// raised the event.
void TcadVendaMercadoF::suiDBEdit1KeyDown(TObject*, Word& Key, TShiftState) { HeaderFields->TableKeyDown(Key); }

void TcadVendaMercadoF::suiDBEdit1Exit(TObject*) { HeaderFields->TableLeft(); }

// ---- Delivery customer search -------------------------------------------------------------------

std::pair<int, QString> TcadVendaMercadoF::SearchCustomer()
{
    // The modal result is not looked at: the caller gets whatever code and name the form holds
    // when it closes, even if nothing was picked. The pair is built before the locals are
    // destroyed; then the form goes first and the dialog mark last, so the mark covers the form's
    // whole life.
    KeepEnterKey(false);
    TDialogMark mark(*this);
    TcadBuscaClienteF search(this, BancoDefault);
    search.ShowModal();
    return {search.CustomerCode, search.CustomerName};
}

// ---- Neighbourhoods -----------------------------------------------------------------------------

void TcadVendaMercadoF::NeighbourhoodChosen(const H::TNeighbourhood& chosen)
{
    // Without an open sale row there is nothing to write the neighbourhood to, so the choice is
    // dropped before any field or table changes.
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    Neighbourhoods->Take(chosen.Code);
    if (!tbItens->Active()) tbItens->Open();
    // Code and name go in one call, so the row does not pair the code of one neighbourhood with
    // the name of another.
    PosHeaderWriter::PostColumns(*tbVendaMercado, {{QStringLiteral("BAIRRO_CODIGO"), chosen.Code},
                                                   {QStringLiteral("BAIRRO_NOME"), chosen.Name}});
    Neighbourhoods->Show(chosen.Name);
    // Only Yes adds the fee; No, or closing the question, leaves the sale's lines as they are.
    const bool addFee =
        ShowDialog(QStringLiteral("Deseja lançar a taxa de entrega?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    // Empty when the user declined or when no fee line could be made from the company's fee
    // product; both skip the ringing below. The price comes from the chosen neighbourhood.
    const std::optional<P::TFeeLine> feeLine =
        addFee ? P::DeliveryFeeLine(*BancoDefault, Empresa(QStringLiteral("COD_PRODUTO_TAXA")), chosen.Fee)
               : std::nullopt;
    if (feeLine) {
        // The fee is rung through the same entry fields as a typed product, so what the user had
        // there is kept first. With code 789 and quantity 3 typed, AdicionaProduto sees the fee's
        // code and 1, and afterwards the fields show 789 and 3 again.
        const QString keepCode = suiEdit1->Text(), keepQty = suiDBEdit2->Text();
        suiEdit1->SetText(feeLine->Code);
        suiDBEdit2->SetText(QStringLiteral("1"));
        cadVendaMercadoEntrada::PresetLinePrice(*this, feeLine->Price);
        // The preset price is for this one line. The guard clears the flag on every way out of the
        // block, an exception included, so the next product is not rung at the fee's price.
        const auto reset = qScopeGuard([this] { UsePresetPrice = false; });
        MarkPrinted = false;
        AdicionaProduto();
        suiEdit1->SetText(keepCode);
        // An empty quantity comes back as 1, so the field is ready for the next product.
        suiDBEdit2->SetText(keepQty.isEmpty() ? QStringLiteral("1") : keepQty);
    }
    // A value of spaces counts as empty here. The focus goes to the combo box when the sale
    // already has this column filled, and to suiDBEdit4 otherwise.
    if (!tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_LOCAL"))->AsString().trimmed().isEmpty())
        Delivery->suiDBComboBox10->SetFocus();
    else Delivery->suiDBEdit4->SetFocus();
}

// ---- Unprinted lines ----------------------------------------------------------------------------

bool TcadVendaMercadoF::VerificaSeFoiImpresso()
{
    // Returns true when the user must stay on the sale, and false when leaving may go on. The sale
    // is read once, so the row test and the delivery flag describe the same state.
    const P::TScreenSale sale = ScreenSale();
    // The row is tested first, so with no sale on screen LeavingAsks is not called and no question
    // appears.
    if (!sale.Row || !cadVendaMercadoMesas::LeavingAsks(*BancoDefault, LineOfBusiness(),
                                                        Station(QStringLiteral("ECF_IMPRESSORA_NFCE")),
                                                        sale.Shown.Delivery, CurrentSale()))
        return false;
    // Leaving needs an explicit Yes. No, or a dialog closed without an answer, differs from mrYes
    // and so keeps the user on the sale.
    return ShowDialog(QStringLiteral("NÃO IMPRESSO! Deseja sair sem imprimir?"), mtConfirmation, {mbYes, mbNo}) !=
           mrYes;
}
