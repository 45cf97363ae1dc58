// The checkout's customer side: the name field and its search, the customer check with the
// blocked customer, the store card and the monthly limit, the customer's credit, registering or
// changing a customer, the CPF/CNPJ field, the loyalty card and the change kept as credit. The
// arithmetic and the writes are in cadFecharVendaClienteRules.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoRules.h"
#include "core/SenhaTecladoU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/CadClientesU.h"
#include "people/ClientesRules.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadCobrarDiferencaU.h"
#include "pos/cadFecharVendaClienteRules.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadMostraClienteU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoU.h"

namespace CR = cadFecharVendaClienteRules;
namespace FV = cadFecharVendaRules;
using rtl::Currency;

namespace {

// Background of the two credit fields while CreditoCliente has them disabled, that is while the
// customer has no credit above zero.
constexpr TColor kCustomerDisabled = 16756318;
const QString kConsumerText = QStringLiteral("*CONSUMIDOR");

// The master password of the checkout: a user who may move cash and delete receivables.
SenhaMaster::TCheck FiscalCheck()
{
    // The same pair of rights guards two steps: taking a customer without a card password on a
    // PerRegisterCash station, and putting an amount above the limit on the store card.
    SenhaMaster::TCheck c;
    c.Right = QStringLiteral("MOV_CAIXA");
    c.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
    return c;
}

} // namespace

// Creates the customer table and connects the handlers. The table is not opened here:
// FilterCustomer opens it the first time a customer or the consumer is looked up.
void TcadFecharVendaF::BuildCustomerSide()
{
    tbCliente = new TTable(Banco);
    tbCliente->Name = QStringLiteral("tbCliente");
    tbCliente->TableName = QStringLiteral("CLIENTES");
    // A starting filter for no customer, so an early open shows no one's credit. FilterCustomer
    // replaces it.
    tbCliente->SetFilter(QStringLiteral("COD_CLIENTE=-1"));
    tbCliente->SetFiltered(true);
    tbCliente->AfterScroll = [this](TDataSet* d) { tbClienteAfterScroll(d); };
    dsCliente = new TDataSource(tbCliente);
    suiDBEdit11->SetDataSource(dsCliente);
    suiDBEdit11->SetDataField(QStringLiteral("CLI_CREDITO"));
    suiDBEdit11->SetReadOnly(true);

    FlatEdit8->OnEnter = [this](TObject* s) { FlatEdit8Enter(s); };
    FlatEdit8->OnClick = [this](TObject* s) { FlatEdit8Click(s); };
    FlatEdit8->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit8KeyDown(s, k, sh); };
    FlatEdit8->OnChange = [this](TObject* s) { FlatEdit8Change(s); };
    // Leaving the name field runs the whole customer check, which keeps the name of another
    // control, suiDBLookupComboBox1.
    FlatEdit8->OnExit = [this](TObject* s) { suiDBLookupComboBox1Exit(s); };
    FlatEdit1->OnKeyPress = [this](TObject* s, QChar& k) { FlatEdit1KeyPress(s, k); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    suiButton13->OnClick = [this](TObject* s) { suiButton13Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    suiCheckBox1->OnClick = [this](TObject* s) { suiCheckBox1Click(s); };
    suiCheckBox1->OnEnter = [this](TObject*) { PaymentKind.clear(); };
}

// ---- Small steps ---------------------------------------------------------------------------

void TcadFecharVendaF::SetCustomerName(const QString& name)
{
    // OnChange opens the modal customer search, so the handler is taken off while code writes the
    // name and put back afterwards. Without this, writing the found name would open the search
    // again.
    const auto change = FlatEdit8->OnChange;
    FlatEdit8->OnChange = nullptr;
    FlatEdit8->SetText(name);
    FlatEdit8->OnChange = change;
}

// Puts the consumer in the form's CustomerCode, in the sale header and, when the payment row is
// being edited, in that row too. The three must agree, since the customer check reads both
// CustomerCode and the row. Credit already used and RECEBER_APRAZO are left alone, so callers
// settle those themselves.
void TcadFecharVendaF::ResetToConsumer()
{
    const int consumer = Consumer();
    CustomerCode = consumer;
    ChangeSale(FV::SaleCustomer(consumer).Stored());
    if (Editing()) Col("COD_CLIENTE")->SetAsInteger(consumer);
    // With the card code empty, later steps no longer take the store card's branches.
    CustomerCardCode.clear();
    SetCustomerName(kConsumerText);
    FlatEdit2->SetText(kConsumerText);
    FlatEdit1->SetText(QString());
}

// Undoes the use of the customer's credit. With 30.00 still to pay and 20.00 taken from credit,
// the rest becomes 50.00 and the credit used 0.00. The sum must come before the zeroing, or the
// 20.00 would be lost.
void TcadFecharVendaF::MoveCreditBack()
{
    if (!Editing()) return;
    SetMoney("VL_RESTANTE", Money("VL_RESTANTE") + Money("VL_REC_CREDCLI"));
    SetMoney("VL_REC_CREDCLI", Currency());
    Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
}

void TcadFecharVendaF::FilterCustomer(int code)
{
    // Only an active customer passes the filter. An inactive or unknown code leaves the table
    // empty, which is why readers of tbCliente test IsEmpty first.
    tbCliente->SetFilter(QStringLiteral("CLI_CLI_SN='S' AND CLI_STATUS='ATIVO' AND COD_CLIENTE=") +
                         QString::number(code));
    tbCliente->SetFiltered(true);
    if (tbCliente->Active()) tbCliente->Refresh();
    else tbCliente->Open();
    // Called directly so that the tax id and the discount cap follow the row whether or not the
    // refresh or the open scrolled. A second run just sets the same values.
    tbClienteAfterScroll(tbCliente);
}

// The common way out when a searched customer is turned down. The credit goes back into the rest
// first, then the consumer replaces the customer, then the table is filtered to the consumer. The
// flag tells whether the totals are computed again at the end.
void TcadFecharVendaF::DropSearchedCustomer(bool runCalcula)
{
    MoveCreditBack();
    ResetToConsumer();
    FilterCustomer(Consumer());
    if (runCalcula) calcula();
    FocusSafe(suiDBEdit16);
}

// ---- The name field ------------------------------------------------------------------------

void TcadFecharVendaF::FlatEdit8Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    PaymentKind.clear();
    // The consumer cannot buy on account, so a mark left on the payment row is cleared. It is
    // written only if it differs.
    if (Editing() && Col("COD_CLIENTE")->AsInteger() == Consumer() &&
        Col("RECEBER_APRAZO")->AsString() != QLatin1String("N"))
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
}

void TcadFecharVendaF::FlatEdit8Click(TObject*)
{
    FlatEdit8->SetSelStart(0);
    FlatEdit8->SelectAll();
}

void TcadFecharVendaF::FlatEdit8KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) FocusSafe(suiDBEdit4);
    else if (Key == VK_RETURN) FocusSafe(FlatEdit2);
}

// Works as a chain: the lines are repriced, the header totals are summed from the new lines, and
// the amount due is derived from the new total. Summing before the repricing would store the old
// prices in the header.
void TcadFecharVendaF::RepriceForCustomer()
{
    TDataSet* venda = SaleRow();
    auto V = [venda](const char* c) { return venda->FieldByName(QString::fromLatin1(c)); };
    // The lines keep their promotion discounts (VL_VENDIDO is VL_BRUTO − DESCONTO + JUROS); the
    // header's totals are made again of them. The deferred interest this checkout charged is in
    // the lines' gross already (the recording drops it from JUROS on the same condition).
    const bool charged = !ChangePaymentMode && V("NOTA_COBROUJUROS")->AsString() == QLatin1String("S");
    const Currency total = CR::RepriceLines(
        *Banco, SaleNumber(), charged ? SaleDocumentSave::TInterest::InGross : SaleDocumentSave::TInterest::OnTop);
    ChangeSale(FV::SaleTotals(CR::LinesTotals(*Banco, SaleNumber(), CR::TLinesTotals::Repriced)).Stored());
    // The station's rate may be written with a point, so "2.5" becomes "2,5" before it is
    // converted. Text that cannot be read as a number counts as a rate of 0.
    const QString rate = Station(QStringLiteral("ECF_TAXA")).replace(QLatin1Char('.'), QLatin1Char(','));
    const CR::TReprice r =
        CR::Reprice(total, V("NOTA_TOT_REC_PARCIAL")->AsCurrency(), Pos ? Pos->PartialAmount : Currency(),
                    Station(QStringLiteral("ECF_COMISSAO")) == QLatin1String("S"),
                    Currency(rtl::StrToFloatDef(rate, 0)), CR::IsTableSale(V("NOTA_MESA")->AsString()));
    SetMoney("VL_PARCELA", r.Parcela);
    if (r.ShowTotal && Pos) Pos->ShowAmountDue(r.Parcela);
    if (r.HasFee) {
        SetMoney("VL_JUROS", r.Juros);
        WaiterFee = r.Juros;
    }
    // With VL_PARCELA at 100.00 and a discount of 5.50, VL_RECEBER becomes 94.50, rounded to
    // cents.
    SetMoney("VL_RECEBER", rtl::RoundCents(Money("VL_PARCELA") - Money("VL_DESCONTO")));
    // The label leaves the waiter's fee out: a VL_PARCELA of 110.00 with a fee of 10.00 is shown
    // as 100.
    SetShadow(vlCompra, Label28, rtl::FormatCurr(QStringLiteral("###,###,##0.00"), Money("VL_PARCELA") - WaiterFee));
}

void TcadFecharVendaF::FlatEdit8Change(TObject*)
{
    const QString typed = FlatEdit8->Text();
    // An emptied field opens no search; the exit check turns it into the consumer's sale. The
    // payment row must be in edit, because the search writes its columns.
    if (typed.isEmpty() || !Editing()) return;
    SearchCustomer(typed);
}

// Runs the search dialog, then the password steps, the repricing, the card's due date and the
// totals. Each early return goes through DropSearchedCustomer, so a refused customer does not stay
// on the sale. The payment row must be in edit, which both FlatEdit8Change and suiButton2Click
// test before calling.
void TcadFecharVendaF::SearchCustomer(const QString& typed)
{
    const int consumer = Consumer();
    // The loyalty prices go with the customer they were given to.
    if (LoyaltyApplied) {
        // UndoLoyalty gives back the figures the header must hold again. VL_DESCONTO is cleared
        // because FlatButton2Click put the loyalty discount there, and the flag is dropped so that
        // the next search does not undo it twice.
        ChangeSale(FV::StoredFigures(SaleDocument::StoredColumns(CR::UndoLoyalty(*Banco, SaleNumber()))).Stored());
        SetMoney("VL_DESCONTO", Currency());
        LoyaltyApplied = false;
    }
    // The customer search, and what it found.
    TcadBuscaClienteF search(this, Banco);
    search.CustomersOnly = true;
    search.suiEdit1->SetText(typed);
    search.ShowModal();
    // A code of zero or less means no customer was chosen; the sale then falls to the consumer
    // further down.
    const int chosen = search.CustomerCode;
    SetCustomerName(search.CustomerName);
    CustomerCardCode = search.CardCode;
    // A tax id of 11 characters is a CPF, so the slip carries the person's name. Anything else,
    // such as a 14-digit CNPJ or an empty id, takes the trade name.
    SlipCustomerName = search.TaxId.size() == 11 ? search.CustomerName : search.TradeName;
    ClubCardText = search.ClubCardText;
    SearchCredit = search.Credit;
    // The left join still returns the row of a customer without a state, with an empty text. It is
    // compared with the company's state further down.
    const QString state =
        chosen > 0
            ? Banco
                  ->QueryValue(
                      QStringLiteral("select e.uf from clientes c left join estados e on e.cod_estado=c.cod_estado "
                                     "where c.cod_cliente=?"),
                      {chosen})
                  .toString()
                  .trimmed()
            : QString();
    // The store card's password: only its hash is compared.
    const bool hasPassword =
        chosen > 0 && !CustomerCardCode.isEmpty() &&
        !Banco->QueryValue(QStringLiteral("select cartao_senha from clientes where cod_cliente=?"), {chosen})
             .toString()
             .isEmpty();
    // Asked only when the search returned a card code and the customer has a password stored.
    // Otherwise a chosen customer falls to the other branch, where a PerRegisterCash station asks
    // for the master password.
    if (hasPassword) {
        for (;;) {
            TcadSenhaF prompt(this);
            prompt.Label1->SetCaption(QStringLiteral("Senha Cartão"));
            prompt.ShowModal();
            // The entry is upper-cased before the check, so the case typed does not matter. The
            // field is emptied right after it is read, so the password does not stay in the
            // control.
            const QString text = prompt.FlatEdit1->Text().toUpper();
            prompt.FlatEdit1->SetText(QString());
            // Giving up at the prompt does not count as a failure, but it does drop the customer.
            if (!prompt.Confirmed) {
                MessageDlg(QStringLiteral("Senha inválida!"), mtWarning, {mbOK});
                if (dadosF) dadosF->KeepEnterKey = true;
                DropSearchedCustomer(true);
                return;
            }
            namespace K = SenhaTecladoRules;
            // The lock is tested before the password: while it lasts, even a correct entry is
            // refused and never reaches VerifyCardPassword.
            const bool locked = dadosF && K::NowMs() < dadosF->KeypadLockedUntil;
            if (!locked && ClientesRules::VerifyCardPassword(*Banco, chosen, text)) {
                if (dadosF) dadosF->KeypadFailures = 0;
                break;
            }
            // Wrong entries count towards the station's lock, after which no retry is offered.
            bool nowLocked = locked;
            // An entry made during the lock is not counted again. The failure that reaches
            // MaxFailures sets the counter back to zero and starts a lock of LockMs from now, so
            // counting begins afresh afterwards.
            if (dadosF && !locked && ++dadosF->KeypadFailures >= K::MaxFailures) {
                dadosF->KeypadFailures = 0;
                dadosF->KeypadLockedUntil = K::NowMs() + K::LockMs;
                nowLocked = true;
            }
            const TModalResult again =
                nowLocked ? mrNo
                          : MessageDlg(QStringLiteral("Senha inválida!\nDeseja tentar novamente?"), mtConfirmation,
                                       {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                                       {{mbYes, QStringLiteral("Tentar")}, {mbNo, QStringLiteral("Desistir")}});
            if (again != mrYes) {
                if (nowLocked) MessageDlg(QStringLiteral("Senha inválida!"), mtWarning, {mbOK});
                if (dadosF) dadosF->KeepEnterKey = true;
                // This way out skips the recomputation, unlike giving up at the prompt.
                DropSearchedCustomer(false);
                return;
            }
        }
    } else if (chosen > 0 && dadosF && dadosF->PerRegisterCash) {
        // The master password on a point-of-sale station.
        const cadSenha::TAnswer a = cadSenha::AskPassword(*Banco, QStringLiteral("Senha Fiscal"), FiscalCheck(), this);
        // A negative user means that no one was accepted. If the prompt was confirmed, the
        // password was wrong, and the discount is cleared as well; a cancelled prompt only drops
        // the customer.
        if (a.User < 0) {
            if (a.Confirmed) {
                MessageDlg(QStringLiteral("Senha inválida!"), mtWarning, {mbOK});
                SetMoney("PC_DESCONTO", Currency());
                SetMoney("VL_DESCONTO", Currency());
            }
            DropSearchedCustomer(true);
            return;
        }
    }
    // The customer found, or the consumer, with the customer's prices.
    CustomerCode = chosen > 0 ? chosen : consumer;
    if (CustomerCode != consumer) RepriceForCustomer();
    // The store card's due date.
    if (!CustomerCardCode.isEmpty()) {
        const CR::TCardInstalments card = CR::CardInstalments(*Banco, CustomerCode);
        // There are two results to act on: Move writes the new date to the instalment row,
        // provided there is one, and Expired ends the search with the consumer back on the sale.
        // Any other result leaves the dates as they are.
        const CR::TDueDate due = CR::CardDueDate(card.Open, card.Latest, QDate::currentDate());
        if (due.Kind == CR::TDue::Move && card.DueRow > 0) {
            CR::MoveCardDueDate(*Banco, card.DueRow, due.Date);
        } else if (due.Kind == CR::TDue::Expired) {
            MessageDlg(QStringLiteral("Cartão vencido!"), mtWarning, {mbOK});
            DropSearchedCustomer(true);
            return;
        }
    }
    // The customer's credit back into the rest, the customer on the payment row.
    SetMoney("VL_RESTANTE", Money("VL_RESTANTE") + Money("VL_REC_CREDCLI"));
    // Must run before the limit box, the club card and CreditoCliente below, as they read the card
    // and the credit from tbCliente.
    FilterCustomer(CustomerCode);
    // A newly chosen customer starts as not on account. The check on leaving the field decides
    // whether this becomes "S".
    Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
    Col("COD_CLIENTE")->SetAsInteger(CustomerCode);
    // The limit box, for a customer without card or credit.
    const bool hasCard = tbCliente->Active() && !tbCliente->IsEmpty() &&
                         !tbCliente->FieldByName(QStringLiteral("CARTAO_CODIGO"))->AsString().trimmed().isEmpty();
    const Currency credit = tbCliente->Active() && !tbCliente->IsEmpty()
                                ? tbCliente->FieldByName(QStringLiteral("CLI_CREDITO"))->AsCurrency()
                                : Currency();
    // A card found in the search, a card on the customer's row or a credit above zero is each
    // enough to hide the box.
    Panel7->SetVisible(CustomerCardCode.isEmpty() && !hasCard && !(credit > Currency()));
    // A customer without a state is taken as local: no interstate CFOP on a guess.
    OutOfStateCustomer = chosen > 0 && !state.isEmpty() && state != Empresa(QStringLiteral("ESTADO")).trimmed();
    SetCustomerName(search.CustomerName);
    // A club card carries its own balance.
    if (ClubCardText.startsWith(QLatin1Char('9')) && ClubCardText.size() == 22 && tbCliente->Active() &&
        !tbCliente->IsEmpty()) {
        // The balance from the search replaces the credit in the row being edited, and
        // CreditoCliente later reads it from there. No Post follows here, and suiButton2Click
        // cancels an edit left open before it opens the customer form.
        tbCliente->Edit();
        tbCliente->FieldByName(QStringLiteral("CLI_CREDITO"))->SetAsCurrency(SearchCredit);
    }
    // The totals again; a customer pays the deferred interest.
    calcula();
    if (!CustomerBlocked && CustomerCode != consumer) {
        suiCheckBox3->SetChecked(false);
        // A zero InterestAmount means that no interest is on the payment yet. With any other
        // amount the direct call is skipped, so the interest is not charged a second time.
        if (InterestAmount == Currency()) suiCheckBox2Click(suiCheckBox3);
    }
    // The customer's credit, and the focus on the next field to fill.
    CreditoCliente();
    // CreditoCliente has just enabled or disabled suiDBEdit12 by the customer's credit, so this
    // test must come after it.
    if (suiDBEdit12->Enabled()) {
        FocusSafe(suiDBEdit12);
    } else if (CustomerBlocked) {
        FocusSafe(suiDBEdit6);
        suiDBEdit6->SelectAll();
    } else {
        FocusSafe(suiDBEdit16);
        suiDBEdit16->SelectAll();
    }
}

// ---- The customer check --------------------------------------------------------------------

void TcadFecharVendaF::suiDBLookupComboBox1Exit(TObject*)
{
    // The check runs in a fixed order: consumer, nothing to check, interest only, on account,
    // blocked, limit, interest. It is entered on leaving the name field, from the interest box
    // with InterestToggleCall set, and from itself after a wrong master password.
    if (!Editing()) return;
    CustomerBlocked = false;
    if (dadosF) dadosF->KeepEnterKey = false;
    // Reloads the row for the current code, since FlatButton2Click sets CustomerCode without
    // filtering the table itself.
    FilterCustomer(CustomerCode);
    const int consumer = Consumer();
    // The box that keeps the change as credit needs a customer to hold that credit. For the
    // consumer it is hidden and also unchecked, so an earlier tick has no effect.
    auto showAccountBox = [this, consumer] {
        if (Col("COD_CLIENTE")->AsInteger() == consumer) {
            suiCheckBox1->SetVisible(false);
            suiCheckBox1->SetChecked(false);
        } else {
            suiCheckBox1->SetVisible(true);
        }
    };
    auto row = [this](const char* c) { return tbCliente->FieldByName(QString::fromLatin1(c)); };
    const bool found = tbCliente->Active() && !tbCliente->IsEmpty();
    // No customer typed, or the consumer: back to the consumer's sale.
    if (FlatEdit8->Text().trimmed().isEmpty() || CustomerCode == consumer) {
        OutOfStateCustomer = false;
        // This puts the consumer on the payment row, so the test below returns before the table
        // row loaded for the earlier code is used.
        ResetToConsumer();
        suiCheckBox2Click(suiCheckBox2);
    }
    // Nothing more to check for a sale with change due, the consumer or a customer not found.
    const bool changeDue = !Owed() && Label26->Caption() != QLatin1String("0,00");
    // Change is due when nothing is owed and Label26 shows something other than "0,00", for
    // example "5,00". The account box is still updated before leaving, so a known customer can
    // keep that change as credit.
    if ((changeDue && Col("COD_CLIENTE")->AsInteger() != consumer) || Col("COD_CLIENTE")->AsInteger() == consumer ||
        !found) {
        showAccountBox();
        return;
    }
    // Charges the deferred interest at most once per sale: a header already marked "S" in
    // NOTA_COBROUJUROS is skipped, as are a change of payment and a sale not on account. The
    // toggle flag is cleared first, so the next exit from the field runs the full check again.
    auto spread = [this, showAccountBox] {
        // The deferred interest over the lines.
        InterestToggleCall = false;
        TDataSet* venda = SaleRow();
        auto V = [venda](const char* c) { return venda->FieldByName(QString::fromLatin1(c)); };
        // With no row in the table the value reads as 0, and no interest is charged.
        const double percent = Banco->QueryValue(QStringLiteral("select first 1 juros_aprazo from juros")).toDouble();
        if (!ChangePaymentMode && Col("RECEBER_APRAZO")->AsString() == QLatin1String("S") && percent > 0 &&
            V("NOTA_COBROUJUROS")->AsString() != QLatin1String("S")) {
            const Currency interest =
                CR::SpreadDeferredInterest(*Banco, SaleNumber(), percent, suiCheckBox3->Checked());
            // The header is summed from the lines, so this must follow the spreading, and the sale
            // window rereads them only after both.
            ChangeSale(FV::SaleTotals(CR::ChargedInterestTotals(*Banco, SaleNumber())).Stored());
            if (Pos) Pos->RereadLines();
            // The amount due carries the interest once: the recomputation may have charged it on
            // the payment already.
            if (InterestAmount == Currency()) {
                // With interest of 4.00 and both amounts at 100.00, each becomes 104.00. If
                // InterestAmount already holds a value, both stay as they are.
                InterestAmount = interest;
                SetMoney("VL_PARCELA", Money("VL_PARCELA") + interest);
                SetMoney("VL_RECEBER", Money("VL_RECEBER") + interest);
            }
            SetShadow(
                vlCompra, Label28,
                rtl::FormatCurr(QStringLiteral("###,###,##0.00"), Money("VL_RECEBER") - WaiterFee - Money("VL_JUROS")));
            calcula();
        }
        showAccountBox();
    };
    // Called by the interest box: only the interest is spread.
    if (InterestToggleCall) {
        // The limit and the block are not checked again here, so toggling the interest raises no
        // password or limit question.
        spread();
        return;
    }
    // On account, unless the customer's credit pays it.
    suiDBCheckBox2->SetEnabled(true);
    const Currency credit = row("CLI_CREDITO")->AsCurrency();
    // With a credit of 50.00, no card and the company setting not at "S", RECEBER_APRAZO keeps its
    // value and the credit can pay. With a card code, the sale goes on account despite the same
    // credit.
    if (!(credit > Currency() && CustomerCardCode.isEmpty() &&
          Empresa(QStringLiteral("RECEBER_CARTAOEMPRESA")) != QLatin1String("S"))) {
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("S"));
        FocusSafe(suiDBEdit12);
    }
    // A blocked customer pays now.
    CustomerBlocked = row("CLI_BLOQUEADO")->AsString() == QLatin1String("S");
    // The block matters only for a sale on account; with RECEBER_APRAZO at "N" the customer passes
    // on to the next steps.
    if (CustomerBlocked && Col("RECEBER_APRAZO")->AsString() == QLatin1String("S")) {
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
        SetMoney("VL_REC_CREDCLI", Currency());
        MessageDlg(QStringLiteral("Cliente bloqueado. Somente venda à vista!"), mtWarning, {mbOK});
        // "SEM JUROS" takes the interest charged off the lines and the header, and the amount due.
        suiCheckBox3->SetChecked(true);
        FocusSafe(suiDBEdit6);
        return;
    }
    // The monthly limit.
    const Currency limit = row("CLI_VL_LIMITE_MENSAL")->AsCurrency();
    // A limit of zero means that no limit is checked.
    if (Col("RECEBER_APRAZO")->AsString() == QLatin1String("S") && limit > Currency()) {
        CR::TLimit l;
        l.Limit = limit;
        l.OpenDebt = CR::OpenDebt(*Banco, CustomerCode);
        l.Remaining = Money("VL_RESTANTE");
        if (!CustomerCardCode.isEmpty()) {
            l.CardUse = Money("VL_REC_CREDCLI");
            // A card's credit is kept equal to the limit less the open debt. With a limit of
            // 500.00 and a debt of 120.00, a stored 400.00 is corrected to 380.00.
            if (limit - l.OpenDebt != credit) {
                CR::SetCustomerCredit(*Banco, CustomerCode, limit - l.OpenDebt);
                // Rereads the row so that the later reads of CLI_CREDITO see the corrected value;
                // the local credit still holds the earlier one.
                tbCliente->Refresh();
            }
        }
        // A permission given in an earlier check does not carry over to this one.
        CardCoversRest = false;
        const Currency month = CR::MonthDebt(*Banco, CustomerCode, QDate::currentDate());
        const bool exceeded = CR::LimitExceeded(l);
        const bool panel = !(row("CLI_CREDITO")->AsCurrency() > Currency()) && CustomerCardCode.isEmpty() &&
                           row("CARTAO_CODIGO")->AsString().trimmed().isEmpty();
        Panel7->SetVisible(panel);
        // The available amount shown comes from this month's debt, while the decision about the
        // limit uses l, which holds the whole open debt.
        if (panel)
            Panel7->SetCaption(CR::LimitTotalText(limit) + QLatin1Char('\n') + CR::LimitAvailableText(limit, month));
        if (exceeded && CustomerCardCode.isEmpty()) {
            // Over the limit: a supervisor's password, or the sale goes back to the consumer.
            const bool pdv = dadosF && dadosF->PerRegisterCash;
            // A PerRegisterCash station is not asked the question and goes straight to the
            // supervisor's keypad.
            const TModalResult answer =
                pdv ? mrYes
                    : MessageDlg(CR::LimitQuestion(l), mtConfirmation, {mbYes, mbNo}, QString(),
                                 {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
            if (answer == mrYes) {
                TSenhaTecladoF keypad(this);
                keypad.Permission = QStringLiteral("SUPERVISOR");
                keypad.RequestText = QStringLiteral("LIMITE EXCEDIDO");
                keypad.ShowModal();
                // A refusal puts the consumer on the sale but does not return: spread still runs,
                // charges nothing while RECEBER_APRAZO is "N", and hides the account box. If the
                // supervisor agrees, the sale stays on account and the interest is spread.
                if (keypad.Refused) {
                    Closing = true;
                    const auto click = suiDBCheckBox2->OnClick;
                    // With the handler off, changing RECEBER_APRAZO cannot run the box's click
                    // code halfway through the reset.
                    suiDBCheckBox2->OnClick = nullptr;
                    Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
                    ResetToConsumer();
                    Closing = false;
                    suiDBCheckBox2->OnClick = click;
                    suiCheckBox2Click(suiCheckBox2);
                    FocusSafe(suiDBEdit6);
                }
                if (dadosF) dadosF->KeepEnterKey = false;
            } else {
                Closing = true;
                Panel7->SetVisible(false);
                Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
                ResetToConsumer();
                suiCheckBox2Click(suiCheckBox2);
                Closing = false;
                FocusSafe(suiDBEdit6);
                return;
            }
        } else if (exceeded) {
            // The store card: on the card with the master password, or the difference now.
            TcadCobrarDiferencaF excess(this);
            excess.Label1->SetCaption(CR::ExcessText(CR::CardExcess(l)));
            excess.ShowModal();
            if (excess.Confirmed) {
                TcadSenhaF prompt(this);
                prompt.Label1->SetCaption(QStringLiteral("Senha Fiscal"));
                prompt.ShowModal();
                const QString text = prompt.FlatEdit1->Text();
                prompt.FlatEdit1->SetText(QString());
                if (prompt.Confirmed) {
                    // The card amount is cleared before the totals are computed again, so the rest
                    // read from VL_RESTANTE afterwards goes whole onto the card.
                    SetMoney("VL_REC_CREDCLI", Currency());
                    calcula();
                    if (SenhaMaster::Verify(*Banco, text.toUpper(), FiscalCheck()) >= 0) {
                        SetMoney("VL_REC_CREDCLI", Money("VL_RESTANTE"));
                        CardCoversRest = true;
                        FlatButton13Click(FlatButton13);
                    } else {
                        // A wrong password starts the whole check again, so the question about the
                        // excess returns while the limit is still exceeded. The return keeps the
                        // interest step from running once more after the nested call.
                        suiDBLookupComboBox1Exit(this);
                        return;
                    }
                }
                if (dadosF) dadosF->KeepEnterKey = false;
            } else {
                Closing = true;
                const Currency current = row("CLI_CREDITO")->AsCurrency();
                // The difference is paid now: the card gives what credit it has, such as 380.00,
                // and the sale leaves the account. A credit of zero or less leaves VL_REC_CREDCLI
                // unchanged.
                if (current > Currency()) SetMoney("VL_REC_CREDCLI", current);
                Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
                SetMoney("VL_RESTANTE", Currency());
                calcula();
                Closing = false;
                FocusSafe(suiDBEdit6);
                return;
            }
        } else if (dadosF) {
            dadosF->KeepEnterKey = false;
        }
    }
    // Reached by a sale within its limit, one without a limit, one paid from credit and one
    // approved above the limit.
    spread();
}

// ---- Credit, the customer row, registering -------------------------------------------------

void TcadFecharVendaF::CreditoCliente()
{
    // A closed or empty table counts as no credit, so both fields end up disabled.
    const Currency credit = tbCliente->Active() && !tbCliente->IsEmpty()
                                ? tbCliente->FieldByName(QStringLiteral("CLI_CREDITO"))->AsCurrency()
                                : Currency();
    const bool on = credit > Currency();
    for (TDBEdit* e : {suiDBEdit11, suiDBEdit12}) e->SetEnabled(on);
    suiDBEdit12->SetColor(on ? clWindow : kCustomerDisabled);
    suiDBEdit11->SetColor(on ? clWindow : kCustomerDisabled);
    // The amount proposed depends on the credit, on what is already used and on the rest to pay,
    // so VL_RESTANTE must be current before this runs.
    if (on && Editing())
        SetMoney("VL_REC_CREDCLI", CR::AutomaticCredit(credit, Money("VL_REC_CREDCLI"), Money("VL_RESTANTE")));
}

void TcadFecharVendaF::tbClienteAfterScroll(TDataSet*)
{
    // Without a row, the tax id field and the discount cap keep their earlier values.
    if (!tbCliente->Active() || tbCliente->IsEmpty()) return;
    if (Empresa(QStringLiteral("EMPRESA_DESCONTOPORCLIENTE")) == QLatin1String("S") && dadosF)
        dadosF->MaxDiscount = tbCliente->FieldByName(QStringLiteral("CLI_PCDESCONTO"))->AsCurrency();
    FlatEdit1->SetText(CR::TaxIdShown(tbCliente->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString()));
}

void TcadFecharVendaF::suiButton13Click(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The button stays off while the modal form is open and comes back on once it has closed.
    suiButton13->SetEnabled(false);
    // Cleared first, so that a code left by an earlier registration is not taken as saved now if
    // the form is closed without saving.
    if (dadosF) dadosF->SavedCustomerCode = -1;
    {
        TCadClientesF form(this, Banco);
        form.ReturnMode = true;
        form.ShowModal();
        const int saved = dadosF ? dadosF->SavedCustomerCode : form.SavedCustomerCode;
        if (saved > 0) {
            SetCustomerName(form.SavedCustomerName);
            // As in ResetToConsumer, the header, the payment row and CustomerCode are set to the
            // same code.
            ChangeSale(FV::SaleCustomer(saved).Stored());
            if (Editing()) Col("COD_CLIENTE")->SetAsInteger(saved);
            CustomerCode = saved;
            if (form.OutOfState) OutOfStateCustomer = true;
        }
    }
    if (Owed() && Editing()) Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("S"));
    suiButton13->SetEnabled(true);
    FocusSafe(suiDBCheckBox1);
}

void TcadFecharVendaF::suiButton2Click(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The walk-in customer is no one to edit: "Alterar" changes the sale's customer instead.
    if (CustomerCode <= 0 || CustomerCode == Consumer()) {
        // Called directly with an empty text, because FlatEdit8Change ignores an empty field and
        // would open no search.
        if (Editing()) SearchCustomer(QString());
        return;
    }
    suiButton2->SetEnabled(false);
    // Drops an edit that was not posted, such as a club card's balance, before the form works on
    // the same customer.
    if (tbCliente->State() == dsEdit) tbCliente->Cancel();
    {
        TCadClientesF form(this, Banco);
        form.CustomerToEdit = CustomerCode;
        if (dadosF) dadosF->CustomerToEdit = CustomerCode;
        form.ShowModal();
    }
    // Brings in what the form may have changed, such as the credit or the tax id.
    if (tbCliente->Active()) tbCliente->Refresh();
    suiButton2->SetEnabled(true);
}

// ---- CPF/CNPJ ------------------------------------------------------------------------------

void TcadFecharVendaF::FlatEdit1KeyPress(TObject*, QChar& Key)
{
    if (Key == QChar(22)) {
        // Ctrl+V: the clipboard's digits only.
        Key = QChar();
        // The pasted digits replace the whole text of the field: "12.345-6" becomes "123456".
        FlatEdit1->SetText(FuncoesU::OnlyDigits(Clipboard()->AsText()));
        FlatEdit1->SetSelStart(FlatEdit1->Text().size());
        return;
    }
    // A key that is not allowed is turned into a null character, so nothing is typed.
    if (!CR::TaxIdKeyAllowed(Key, false)) Key = QChar();
}

void TcadFecharVendaF::FlatEdit1Exit(TObject*)
{
    const CR::TTaxIdExit r = CR::TaxIdExit(FlatEdit1->Text());
    // The text returned by the check is put back even when there is an error, so the user corrects
    // what is shown.
    FlatEdit1->SetText(r.Text);
    if (!r.Error.isEmpty()) {
        MessageDlg(r.Error, mtWarning, {mbOK});
        FocusSafe(FlatEdit1);
    }
}

// ---- Loyalty card --------------------------------------------------------------------------

void TcadFecharVendaF::FlatButton2Click(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    QString number;
    {
        TcadInputBoxF box(this);
        box.Label1->SetCaption(QStringLiteral("Número Cartão Fidelidade"));
        box.Label2->SetCaption(QString());
        box.ShowModal();
        // Cancelling leaves the customer, the prices and the enter key setting as they are at this
        // point.
        if (!box.Confirmed) return;
        number = box.FlatEdit1->Text().trimmed();
    }
    TcadMostraClienteF show(this, Banco);
    if (!show.OpenCard(number)) {
        MessageDlg(QStringLiteral("Cartão não encontrado!"), mtWarning, {mbOK});
    } else {
        show.ShowModal();
        // Any answer other than 1 sets the form back to the consumer and applies no loyalty
        // prices.
        if (show.Authorized != 1) {
            CustomerCode = Consumer();
            SetCustomerName(kConsumerText);
            FlatEdit2->SetText(kConsumerText);
            FlatEdit1->SetText(QString());
        } else {
            TDataSet* c = show.qryCliente;
            CustomerCode = c->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
            const QString name = c->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
            SetCustomerName(name);
            FlatEdit2->SetText(name);
            const QString shown = CR::TaxIdShown(c->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
            // If no display form can be made of the tax id, the stored text is shown as it is.
            FlatEdit1->SetText(shown.isEmpty() ? c->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString() : shown);
            // The lines get their loyalty prices first; the window rereads them, their discount
            // goes into VL_DESCONTO, and the exit handler of suiDBEdit4 is run by hand since the
            // user did not leave that field. The header totals are then summed from the changed
            // lines.
            const Currency t = CR::ApplyLoyaltyPrices(*Banco, SaleNumber());
            if (Pos) Pos->RereadLines();
            SetMoney("VL_DESCONTO", t);
            suiDBEdit4Exit(suiDBEdit4);
            ChangeSale(FV::SaleTotals(CR::LinesTotals(*Banco, SaleNumber(), CR::TLinesTotals::Discounts)).Stored());
            // Tells SearchCustomer to take these prices back before another customer is looked up.
            LoyaltyApplied = true;
        }
    }
    // Applies whenever a number was entered, even if the card was not found or not authorized.
    if (!number.isEmpty() && dadosF) dadosF->KeepEnterKey = true;
}

// ---- Change as credit, CFOP ----------------------------------------------------------------

void TcadFecharVendaF::suiCheckBox1Click(TObject*) { calcula(); }

// Passes the sale's CFOP, the return mode, the interstate flag and the company's two return codes
// to ChangeCfops. The code it gives back is stored in the header only if it differs from the
// present one, so an unchanged sale is not written.
void TcadFecharVendaF::AlteraCFOP()
{
    const QString cfop = SaleRow()->FieldByName(QStringLiteral("COD_CFOP"))->AsString();
    const QString mapped = CR::ChangeCfops(*Banco, SaleNumber(), cfop, ReturnMode, OutOfStateCustomer,
                                           Empresa(QStringLiteral("COD_CFOP_DEV_VENDA_DENTRO")),
                                           Empresa(QStringLiteral("COD_CFOP_DEV_VENDA_FORA")));
    if (mapped != cfop) ChangeSale(FV::SaleCfop(mapped).Stored());
}
