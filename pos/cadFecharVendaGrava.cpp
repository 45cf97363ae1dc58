/*
 * Closes a sale at the checkout inside one transaction, so header, lines, money rows and log
 * entries are kept together or not at all. Record claims the sale, takes back an earlier payment's
 * discount when the payment form is being changed, stores the header and spreads discount and fee
 * over the lines, then gathers tender, movements, cheques, credit changes and instalments into one
 * TSalePayment for the money writer. The payment-form summary and last header fields come after
 * that call because they read what it wrote. RecordWaiting wraps Record for a sale locked
 * elsewhere, trying again on a fresh copy of the closing until its time or attempts run out.
 * Failures leave as refusals, as labelled step errors, or as raw lock conflicts that drive those
 * retries.
 */
#include "pos/cadFecharVendaGrava.h"

#include "core/principalServicesRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReceberRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "pos/cadFecharVendaClienteRules.h"
#include "sales/SaleDocumentCheckout.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace R = cadFecharVendaGravaRules;
using rtl::Currency;

namespace cadFecharVendaGrava {

const QString kClosedElsewhere = QStringLiteral("Esta venda já foi fechada em outro caixa!");
const QString kVoucherRefused = QStringLiteral("Contra vale não encontrado ou já utilizado!");
const QString kSettledRefused = QStringLiteral("Venda possui parcelas recebidas! Estorne os recebimentos antes.");
const QString kChequeMovedRefused =
    QStringLiteral("Venda possui cheque já movimentado! Desfaça o movimento do cheque antes.");

ESaleClosedElsewhere::ESaleClosedElsewhere() : rtl::Exception(kClosedElsewhere) {}
// The limit is divided as an integer, so part seconds are dropped: 15000 gives 15 and 2500 gives
// 2.
QString SaleBusyMessage(int limitMs)
{
    return QStringLiteral("Venda em uso em outro terminal! Aguardou-se até %1 segundos. Tente novamente.")
        .arg(limitMs / 1000);
}
ESaleBusy::ESaleBusy(int limitMs) : rtl::Exception(SaleBusyMessage(limitMs)) {}
// The exception text is the label plus the shown cause, while Message keeps the raw error for
// whoever needs the detail. Step 12, for example, starts its text with "FECHAR VENDA 12 - ".
EStepFailed::EStepFailed(const QString& label, const QString& message)
    : rtl::Exception(label + ShownCause(message)), Label(label), Message(message)
{
}

// When DatabaseCause finds nothing to show, the user gets a general sentence that points to the
// error file, and the raw message stays out of the text.
QString ShownCause(const QString& message)
{
    const QString cause = PrincipalServicesRules::DatabaseCause(message);
    return cause.isEmpty() ? QStringLiteral("A causa foi registrada no arquivo de erros.") : cause;
}

namespace {

QVariant M(Currency c) { return c.ToDouble(); }
// Zero means "no date" here and is bound as NULL; without this test the column would receive the
// calendar day that the number 0 converts to.
QVariant When(rtl::TDateTime d) { return d == 0 ? QVariant() : QVariant(rtl::DateTimeToQDateTime(d)); }
QString Label(int step) { return QStringLiteral("FECHAR VENDA ") + QString::number(step) + QStringLiteral(" - "); }

// Runs a group of writes; a failure carries the group's label. Refusals and claims pass as they are.
template <class F> void Step(int step, F&& body)
{
    // The specific handlers have to stand before std::exception, which would otherwise put a step
    // label on refusals and claims that must reach the caller with their own type.
    try {
        body();
    } catch (const EStepFailed&) {
        // A step run inside another keeps the inner label, so the message names the group that
        // really failed.
        throw;
    } catch (const ESaleClosedElsewhere&) {
        throw;
    } catch (const ERefused&) {
        throw;
    } catch (const MoneyRows::ELocked& e) {
        throw ERefused(e.Message()); // a movement inside the cash or account lock: the lock's own message
    } catch (const std::exception& e) {
        // A lock conflict must leave unwrapped, because RecordWaiting examines the exception with
        // IsLockConflict to decide between trying again and giving up.
        if (data::IsLockConflict(e)) throw;
        throw EStepFailed(Label(step), QString::fromUtf8(e.what()));
    }
}

struct TLine {
    int Item = 0;
    Currency Gross; // VL_UNIT x QTDE
};

// A line is open while QTDECANCELADA is NULL; any stored value, even 0, takes it out. The order by
// item number keeps the result stable from one read to the next.
QList<TLine> OpenLines(TDatabase& db, int sale)
{
    QList<TLine> lines;
    for (const QVariantList& r :
         data::CachedRows(db,
                          QStringLiteral("select cod_vendaitem, qtde, vl_unit from vendaitem where nota_fiscal=? and "
                                         "qtdecancelada is null order by cod_vendaitem"),
                          {sale}))
        lines << TLine{r.value(0).toInt(), Currency(r.value(2).toDouble()) * Currency(r.value(1).toDouble())};
    return lines;
}

// Spreads `amount` over the open lines through the checkout's spreading rules: the discount
// adds to DESCONTO, the interest replaces JUROS, and each line's net stays
// VL_BRUTO - DESCONTO + JUROS.
void Spread(TDatabase& db, int sale, Currency amount, bool interest)
{
    namespace CR = cadFecharVendaClienteRules;
    // PlanSpread reads the lines and works out the shares, and ApplyLineShares writes them. An
    // amount of zero or less yields no shares, so nothing changes on the lines.
    SaleDocumentSave::ApplyLineShares(
        db, sale, CR::PlanSpread(db, interest ? CR::TSpread::Interest : CR::TSpread::ExtraDiscount, sale, amount));
}

// Record calls this before any other work, so a sale closed by another register stops the attempt
// before anything is written. The last argument is true for a first closing and false for a change
// of payment form, which works on a sale already closed.
void Claim(TDatabase& db, const TClosing& c)
{
    if (!SaleDocumentSave::ClaimForCheckout(db, c.Sale, !c.ChangePaymentMode)) throw ESaleClosedElsewhere();
}

// The redo of an earlier payment: only its own rows go, and none when one of its instalments was
// settled since. The checks and the sale's own lines here; its money rows go with the new
// payment's, in the writer (none when it left no receipt).
std::optional<MoneyRows::TSalePayment::TRedo> UndoEarlierPayment(TDatabase& db, TClosing& c)
{
    // Candidates are the sale's receivables in the sale-revenue group that carry a receipt number
    // and have no deleting user. Rows outside that filter are neither checked nor handed over for
    // removal.
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select rec_codigo, recto_codigo, bo_recebida, dt_pgto, dt_venda, vl_desconto, vl_rec_credcli, "
                       "vl_troco_credito from receber where nota_fiscal=:p and cod_setor=:s and recto_codigo>0 "
                       "and usuario_excluiu is null"));
    q.ParamByName(QStringLiteral("p")).SetAsInteger(c.Sale);
    q.ParamByName(QStringLiteral("s")).SetAsInteger(CaixaRules::Grupo::ReceitaVenda);
    q.Open();
    QList<int> receipts;
    QList<int> rows;
    Currency creditBack, discount;
    bool settled = false;
    while (!q.Eof()) {
        const int receipt = q.FieldByName(QStringLiteral("RECTO_CODIGO"))->AsInteger();
        // Several rows can share one receipt; keeping each number once makes the cheque check
        // below run once per receipt.
        if (!receipts.contains(receipt)) receipts << receipt;
        rows << q.FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
        // The payment row was received when it was written (DT_PGTO = DT_VENDA); an instalment
        // received later carries the moment of its settlement.
        const bool received = q.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S");
        // The equality is exact, so it depends on Record giving DT_PGTO and DT_VENDA the very same
        // moment. A received row without DT_PGTO fails the test, counts as settled later and
        // blocks the redo.
        const bool paymentRow = received && !q.FieldByName(QStringLiteral("DT_PGTO"))->IsNull() &&
                                q.FieldByName(QStringLiteral("DT_PGTO"))->AsDateTime() ==
                                    q.FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime();
        if (received && !paymentRow) settled = true;
        if (paymentRow) {
            // What goes back to the customer is the credit spent less the change that was kept as
            // credit: 30,00 spent and 5,00 of change return 25,00. The figure turns negative when
            // the change was the larger of the two.
            creditBack += q.FieldByName(QStringLiteral("VL_REC_CREDCLI"))->AsCurrency() -
                          q.FieldByName(QStringLiteral("VL_TROCO_CREDITO"))->AsCurrency();
            discount += q.FieldByName(QStringLiteral("VL_DESCONTO"))->AsCurrency();
        }
        q.Next();
    }
    q.Close();
    // The refusal waits for the end of the loop but still precedes every write of the redo.
    if (settled) throw ERefused(kSettledRefused);
    // Without a receipt there is no redo: Record then passes none to the money writer and writes
    // no redo log.
    if (receipts.isEmpty()) return std::nullopt;
    // The cheques that paid it go with it, unless the cheque console has moved one on since.
    for (int receipt : receipts) {
        // A NULL status or VOLTOU reads as not moved through coalesce, and a NULL SN_COMPENSADO
        // does not match 'S'. A cheque counts as moved as soon as one of the three signs is
        // present.
        const int moved =
            data::CachedValue(db,
                              QStringLiteral("select count(*) from cheques where recto_codigo=? and notafiscal=? and "
                                             "(coalesce(status,'')<>'' or sn_compensado='S' or coalesce(voltou,0)>0)"),
                              {receipt, c.Sale})
                .toInt();
        if (moved > 0) throw ERefused(kChequeMovedRefused);
    }
    // With loyalty prices the discount is left on the lines, matching Record, which neither adds
    // nor spreads the typed discount in that case.
    if (discount > Currency() && !c.LoyaltyApplied) {
        Step(4, [&] {
            const QList<TLine> lines = OpenLines(db, c.Sale);
            // This leaves the lambda alone; steps 5 and 6 still run for a sale without open lines.
            if (lines.isEmpty()) return;
            TQuery v(&db);
            v.SQL.SetText(QStringLiteral(
                "select vendaitem.cod_vendaitem, vendaitem.vl_vendido from vendaitem where nota_fiscal=:p and "
                "qtdecancelada is null order by cod_vendaitem"));
            v.ParamByName(QStringLiteral("p")).SetAsInteger(c.Sale);
            v.Open();
            QList<Currency> weights;
            QList<int> items;
            Currency net;
            while (!v.Eof()) {
                items << v.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
                weights << v.FieldByName(QStringLiteral("VL_VENDIDO"))->AsCurrency();
                net += weights.last();
                v.Next();
            }
            // Each line is weighed by its net VL_VENDIDO against the sum of those nets. The shares
            // are matched to the items by position, so both lists must be filled in the same pass,
            // and they are negated because the discount is being taken off the lines.
            const QList<Currency> shares = R::Shares(weights, net, discount);
            for (int i = 0; i < items.size(); ++i) SaleDocumentSave::MoveLineDiscount(db, c.Sale, items[i], -shares[i]);
        });
        // The header's net and products' discount made again of the lines given the discount back.
        Step(5, [&] {
            namespace CR = cadFecharVendaClienteRules;
            // Must follow step 4, since LinesTotals works from the lines as stored and would
            // otherwise still find the old discount in them.
            SaleDocument::StoreTotals(db, c.Sale, CR::LinesTotals(db, c.Sale, CR::TLinesTotals::DiscountBack));
            // Record starts from this figure when it tells the movements the sale's discount, so
            // the old payment's part has to leave it. With 12,00 in all and 5,00 taken back, 7,00
            // remains before a new discount is added. RecordWaiting gives each attempt its own
            // copy, so a retry does not subtract twice.
            c.DescontoProdutos -= discount;
        });
        // Runs after step 5 because the remainder is derived from the net stored there.
        Step(6, [&] { SaleDocument::StoreTotals(db, c.Sale, SaleDocument::TTotalsWrite().RemainderFollowsNet()); });
    }
    return MoneyRows::TSalePayment::TRedo{receipts, rows, creditBack};
}

// What the redo deleted, in the sale's log.
void LogRedo(TDatabase& db, const TClosing& c, const MoneyRows::TSalePaymentRows& w)
{
    // The counts come from the money writer's result, so this can run only after
    // RecordSalePayment. It shares that call's transaction: if the recording is undone, the log
    // entry goes too.
    data::CachedExec(
        db,
        QStringLiteral(
            "insert into cad_log (usuario_codigo, log_tipo, log_data, log_descricao, log_nf) values (?,?,?,?,?)"),
        {c.UserCode, QStringLiteral("ALTERAR FORMA PGTO"), When(c.Now),
         QStringLiteral("EXCLUIU %1 RECEBER, %2 CAIXA, %3 CAIXA_BANCO, %4 CHEQUES DA VENDA %5")
             .arg(w.RedoneReceivables)
             .arg(w.RedoneCash)
             .arg(w.RedoneBank)
             .arg(w.RedoneCheques)
             .arg(c.Sale),
         c.Sale});
}

// The sale's DT_VENDA after the recording: now, or the recorded one when a payment is redone.
rtl::TDateTime SaleMoment(const TClosing& c) { return c.ChangePaymentMode && c.SaleDate != 0 ? c.SaleDate : c.Now; }

// The account of a card payment: the station's, or the company's only account when the station
// names none (the one the checkout's question had registered; the row was left without it).
QVariant CardAccount(TDatabase& db, const TClosing& c)
{
    // A station's own account wins, and the company's accounts are then not queried at all.
    if (c.StationAccount > 0) return c.StationAccount;
    const QVariantList r =
        data::CachedRow(db, QStringLiteral("select count(*), min(c.cod_contas_empresa) from contas_empresas c join "
                                           "bancos b on (b.cod_banco=c.cod_banco)"));
    // With no account, or with two or more, the answer is NULL and the movement is left without an
    // account instead of being given an arbitrary one. The join leaves out accounts whose bank row
    // does not exist.
    return r.value(0).toInt() == 1 ? QVariant(r.value(1).toInt()) : QVariant();
}

// Draws a number from the generator only while the closing has none and keeps it in c, so all the
// paid lines of a partial payment carry the same receipt.
int Receipt(TDatabase& db, TClosing& c)
{
    if (c.ReceiptNumber == 0) c.ReceiptNumber = ReceberRules::NextKey(db, QStringLiteral("GEN_RECTO_CODIGO_ID"));
    return c.ReceiptNumber;
}

void HotelLog(TDatabase& db, const TClosing& c, const R::TPagamento& p)
{
    // The change is flagged so that it is logged under its own description and with its sign
    // reversed: 100,00 in cash with 20,00 of change gives two rows, 100,00 and -20,00. Voucher,
    // customer credit and other tenders are not logged here.
    const struct {
        Currency amount;
        const char* moeda;
        bool change;
    } rows[] = {{p.Dinheiro, "DINHEIRO", false},
                {p.TrocoDinheiro, "DINHEIRO", true},
                {p.Banco, "CARTÃO DÉBITO", false},
                {p.CartaoCredito, "CARTÃO CRÉDITO", false},
                {p.Cheque, "CHEQUE", false}};
    for (const auto& r : rows) {
        // Tenders that were not used, and negative amounts, leave no row.
        if (r.amount <= Currency()) continue;
        data::CachedExec(
            db,
            QStringLiteral(
                "insert into cad_log (usuario_codigo, log_tipo, log_moeda, log_data, log_descricao, log_valor) "
                "values (?,?,?,?,?,?)"),
            {c.UserCode, QStringLiteral("CAIXA"), QString::fromUtf8(r.moeda), When(c.Now),
             r.change ? QStringLiteral("TROCO VENDAO BALCÃO") : QStringLiteral("VENDAO BALCÃO"),
             M(r.change ? -r.amount : r.amount)});
    }
}

} // namespace

// True when the voucher's value covers the amount: one of 50,00 pays 50,00 or 30,00, but not
// 60,00. This is a plain read, so the money writer may still refuse the voucher afterwards, and
// Record handles that refusal too.
bool VoucherAvailable(TDatabase& db, int number, Currency amount)
{
    if (number <= 0) return false;
    const QVariant v = data::CachedValue(
        db, QStringLiteral("select max(coalesce(vl_troco_contravale,0)) from receber where nr_contravale=?"), {number});
    // max() over no rows gives NULL, so an unknown number is refused. When several rows carry the
    // number, the highest value counts.
    return v.isValid() && !v.isNull() && Currency(v.toDouble()) >= amount;
}

// c is input and output: Now, ReceiptNumber, DescontoProdutos and Money can all change on the way,
// and a failure puts back only ReceiptNumber. Pass a copy when the same closing may be run again,
// as RecordWaiting does.
TResult Record(TDatabase& db, TClosing& c)
{
    // The moment is fixed once, so the header, the payment row and the log entries of this closing
    // agree on it.
    if (c.Now == 0) c.Now = rtl::Now();
    const int receiptBefore = c.ReceiptNumber;
    TResult out;
    try {
        TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA"));
        Claim(db, c);
        // The voucher handed in is spent with the payment's rows, or the payment is refused: the
        // cashier is told of it before anything the redo finds.
        const bool voucher = c.Money.ContraVale > Currency() && c.UsedVoucherNumber > 0;
        if (voucher && !VoucherAvailable(db, c.UsedVoucherNumber, c.Money.ContraVale)) throw ERefused(kVoucherRefused);
        std::optional<MoneyRows::TSalePayment::TRedo> redo;
        // Comes before the figures and the header because it alters the stored lines and lowers
        // DescontoProdutos, both of which are used below.
        if (c.ChangePaymentMode) redo = UndoEarlierPayment(db, c);

        // The payment row's figures.
        R::TPagamento& p = c.Money;
        // Interest already charged on the lines of a first closing is removed before
        // PaymentFigures runs, and p.Juros is cleared with it so that the figures do not bring it
        // back. A change of payment form keeps what is there.
        if (!c.ChangePaymentMode && c.SaleChargedInterest) {
            SaleDocumentSave::DropInterest(db, c.Sale);
            p.Juros = Currency();
        }
        R::TFigureInput in;
        in.VoucherCaption = c.VoucherCaption;
        // Both the company setting and a card code on the customer are needed; either alone makes
        // it an ordinary customer.
        in.StoreCard = c.StoreCardCompany && !c.CustomerCardCode.isEmpty();
        in.WaiterFee = c.WaiterFee;
        const R::TFigures fig = R::PaymentFigures(p, in);
        out.Figures = fig;
        out.Deferred = fig.Deferred;
        out.CreditUsed = p.CredCli > Currency() ? p.CredCli : Currency();
        const QDateTime now = rtl::DateTimeToQDateTime(c.Now);
        const QDateTime saleMoment = rtl::DateTimeToQDateTime(SaleMoment(c));
        // The dates below are set on a copy, so the caller's row keeps its own. DT_PGTO and
        // DT_VENDA share one value, which is how UndoEarlierPayment later recognises the payment
        // row.
        QMap<QString, QVariant> row = c.Row;
        // The payment is dated with the moment it is recorded, not with the moment its sale began
        // (before the register opened, or the day before): the shift open now is the one that counts it.
        for (const char* d : {"DT_PGTO", "DT_VENDA"}) row[QString::fromLatin1(d)] = saleMoment;
        // Due and scheduled dates take the day without its time: a sale at 14:32 is due on that
        // same date at midnight.
        for (const char* d : {"DT_VENCIMENTO", "DT_PROGRAMACAO"})
            row[QString::fromLatin1(d)] = rtl::DateTimeToQDateTime(rtl::DateOf(SaleMoment(c)));
        // A voucher issued as change is numbered with the sale's own NF, and that is the number
        // VoucherAvailable looks up when the voucher is handed in.
        if (fig.VoucherIssued) row[QStringLiteral("NR_CONTRAVALE")] = row.value(QStringLiteral("NF"));

        // The sale header.
        Currency discount = c.DescontoProdutos;
        // A partial payment adds to what was received before, so 30,00 followed by 20,00 stands at
        // 50,00. The customer, payment form and discounts on the header are left alone until the
        // sale is closed in full.
        if (c.PartialPayment) {
            SaleDocument::StoreTotals(db, c.Sale,
                                      SaleDocument::TTotalsWrite()
                                          .Add(SaleDocument::TTotal::NotaTotRecParcial, c.PartialAmount)
                                          .RemainderFollowsNet());
        } else {
            if (!c.LoyaltyApplied) discount += fig.ExtraDiscount;
            // The order of the tests matters: a sale that is not to be charged is marked so even
            // when part of it is deferred.
            const QString forma = c.NoCharge                  ? QStringLiteral("NÃO GERAR COBRANÇA")
                                  : fig.Deferred > Currency() ? QStringLiteral("OUTRO")
                                                              : QStringLiteral("À VISTA");
            // A count of zero, as in a cash sale, is stored as one instalment.
            const int instalments = c.InstalmentCount > 0 ? c.InstalmentCount : 1;
            SaleDocumentSave::TKindSale header;
            header.Sale = c.Sale;
            header.Header = {
                {QStringLiteral("COD_CLIENTE"), c.CustomerCode},
                {QStringLiteral("NOTA_VLAPRAZO"), M(fig.Deferred)},
                {QStringLiteral("FORMA_PAGAMENTO"), forma},
                {QStringLiteral("NR_PARCELAS"), instalments},
                {QStringLiteral("DT_1VENCIMENTO"), When(c.FirstDue)},
                {QStringLiteral("BO_ORCAMENTO"), QStringLiteral("N")},
                {QStringLiteral("USUARIO_CODIGO"), c.UserCode},
                {QStringLiteral("STATUS_NOTA"), QStringLiteral("PDV")},
                {QStringLiteral("NOTA_COBROUJUROS"), c.CobrouJuros.isEmpty() ? QVariant() : QVariant(c.CobrouJuros)}};
            if (c.ChangeAsCredit) header.Header.append({QStringLiteral("NOTA_TROCO_CREDITO"), QStringLiteral("S")});
            if (fig.Deferred > Currency()) header.Header.append({QStringLiteral("DIAS_VENCIMENTO"), 30});
            // A redone payment does not mark the sale as a return again, even in return mode.
            if (c.ReturnMode && !c.ChangePaymentMode)
                header.Header.append({QStringLiteral("STATUS"), QStringLiteral("DEVOLUÇÃO")});
            // When a payment is redone the sale keeps its recorded DT_VENDA, in line with
            // SaleMoment, which dates the new payment rows with that earlier moment.
            if (!c.ChangePaymentMode) {
                header.Header.append({QStringLiteral("VALIDADE_ORC"), now});
                header.Header.append({QStringLiteral("DT_VENDA"), now});
            }
            header.Totals.Set(SaleDocument::TTotal::TotalJuros, fig.Interest);
            SaleDocumentSave::StoreKindSale(db, header);
            // The header totals' rule over the lines, with the discount typed for the whole sale
            // as the header's own figure (it is spread over the lines below): the products'
            // discount is the lines' and the typed one, the net the gross less it.
            if (!c.LoyaltyApplied) {
                SaleDocument::THeaderOnly typed;
                typed.DocumentDiscount = fig.ExtraDiscount;
                // The lines must be read before the typed discount is spread in step 12. Read
                // afterwards, they would already contain it, and adding it as the document's own
                // discount would count it twice.
                const SaleDocument::THeaderTotals t = SaleDocument::Rule(SaleDocument::StoredLines(db, c.Sale), typed);
                SaleDocument::StoreTotals(db, c.Sale,
                                          SaleDocument::TTotalsWrite()
                                              .Set(SaleDocument::TTotal::DescontoProdutos, t.DescontoProdutos)
                                              .Set(SaleDocument::TTotal::TotalDesconto, t.DescontoProdutos)
                                              .Set(SaleDocument::TTotal::TotalLiquido, t.TotalLiquido));
            }

            // The extra discount and the waiter's fee over the lines.
            if (fig.ExtraDiscount > Currency() && !c.LoyaltyApplied)
                Step(12, [&] { Spread(db, c.Sale, fig.ExtraDiscount, false); });
            // Interest reaches the lines only when there is a waiter's fee; otherwise it stays on
            // the header and in the payment's own figures.
            if (fig.Interest > Currency() && c.WaiterFee > Currency())
                Step(14, [&] { Spread(db, c.Sale, fig.Interest, true); });
        }
        // Stands outside the partial-payment branch, so a hotel logs the tenders of partial
        // payments as well.
        if (c.LineOfBusiness == QLatin1String("HOTEL")) HotelLog(db, c, p);

        // The money of the payment, one operation of the money writer.
        MoneyRows::TSalePayment sp;
        sp.Sale = c.Sale;
        if (voucher) sp.Voucher = MoneyRows::TSalePayment::TVoucher{c.UsedVoucherNumber, c.Money.ContraVale};
        sp.Redo = redo;
        sp.Nf = row.value(QStringLiteral("NF"));
        sp.Pdv = c.Nf.left(1);
        // May be 0 here; the number the writer used is taken from its result below.
        sp.Receipt = c.ReceiptNumber;
        sp.Moment = SaleMoment(c);
        sp.Cliente = c.CustomerCode;
        sp.Departamento = c.Department;
        sp.Setor = CaixaRules::Grupo::ReceitaVenda;
        sp.Usuario = c.UserCode;
        sp.Ecf = c.Ecf;
        sp.UsuarioNome = c.UserName;
        // The payer's name is used only for a partial payment, and a blank one is left unset.
        const QString payer = c.PartialPayment ? c.Payer.trimmed() : QString();
        if (!payer.isEmpty()) sp.Payer = payer;
        // The payables of an earlier attempt go, then the donation owed to the charity.
        sp.ReplacePayables = !c.PartialPayment;
        if (c.Donation > Currency()) {
            MoneyRows::TSaleDonation d;
            d.Valor = c.Donation;
            if (c.CharityCustomer > 0) d.Cliente = c.CharityCustomer;
            if (!c.Nf.trimmed().isEmpty()) d.Nf = c.Nf.trimmed().toInt();
            sp.Donation = d;
        }
        if (!c.PartialPayment) {
            // Customer credit, one relative update each; the club card's deposit comes back once.
            const bool clubCard = c.ClubCardText.startsWith(QLatin1Char('9')) && c.ClubCardText.size() == 22;
            bool depositBack = false;
            auto credit = [&](Currency delta, Currency spent) {
                if (clubCard && !depositBack) {
                    // The flag lets only the first change carry the deposit. Change of 8,00 kept
                    // as credit becomes 13,00, and a spending of 20,00 after it stays -20,00; if
                    // the spending comes alone it becomes -15,00.
                    delta += Currency(5);
                    depositBack = true;
                }
                sp.CreditChanges << MoneyRows::TSalePayment::TCreditChange{delta, spent};
            };
            if (c.ChangeAsCredit) credit(c.ChangeShown, Currency());
            // The balance falls by credit and store-card charge together, but only the credit
            // counts as spent: 20,00 of credit and a charge of 30,00 give a change of -50,00 with
            // 20,00 spent.
            if (p.CredCli > Currency() || fig.CardCharge > Currency())
                credit(-(p.CredCli + fig.CardCharge), p.CredCli > Currency() ? p.CredCli : Currency());
        }
        // The payment row.
        const bool storeRow = (fig.PaymentRowPosted || c.ReturnMode) && !c.NoCharge;
        if (storeRow) {
            if (c.ReturnMode) {
                // In a return the whole amount goes out as voucher change and nothing remains due.
                // p is altered before the tender is copied and before Movements reads it, so the
                // payment row and the movements agree.
                p.TrocoContraVale = p.Receber;
                p.Restante = Currency();
            }
            MoneyRows::TSalePaymentRow pay;
            pay.Columns = row;
            // The values are matched by position, so their order must follow the struct's fields.
            // The last one stays empty unless there is a donation.
            pay.Tender = {p.Parcela,       p.Receber,         p.Restante,     p.Juros,      p.Desconto, p.Dinheiro,
                          p.Banco,         p.CartaoCredito,   p.Cheque,       p.ContraVale, p.Outros,   p.CredCli,
                          p.TrocoDinheiro, p.TrocoContraVale, p.TrocoCredito, std::nullopt};
            if (c.Donation > Currency()) pay.Tender.Solidario = c.Donation;
            pay.Payer = sp.Payer;
            sp.Payment = pay;
        }
        // The movements.
        if (!c.NoCharge) {
            R::TMovementInput mi;
            mi.Nf = c.Nf;
            mi.PcDesconto = c.PcDesconto;
            // This is the running discount: the products' figure, less what a redo gave back, plus
            // the typed discount when the sale is closed in full without loyalty prices.
            mi.DescontoVenda = discount;
            mi.ReturnMode = c.ReturnMode && !c.ChangePaymentMode;
            mi.VoucherCaption = c.VoucherCaption;
            const QList<R::TMovement> moves = R::Movements(p, mi);
            const int ecf =
                R::MovementRegister(c.CaixaDepartamento, c.Department, row.value(QStringLiteral("ECF_CODIGO")).toInt());
            const QVariant parcela = row.value(QStringLiteral("PARCELA")),
                           sub = row.value(QStringLiteral("SUBPARCELA"));
            // A missing or NULL PARCELA leaves the field unset instead of turning into instalment
            // 0; SUBPARCELA is treated the same way.
            if (parcela.isValid() && !parcela.isNull()) sp.Parcela = parcela.toInt();
            if (sub.isValid() && !sub.isNull()) sp.Subparcela = sub.toInt();
            for (const R::TMovement& m : moves) {
                MoneyRows::TSaleMovement w;
                w.Step = m.Guard;
                w.Banco = m.Banco;
                w.WithNf = m.Guard != 15; // not on the cash row
                w.Forma = m.Forma;
                w.Descricao = m.Descricao;
                w.Credito = m.Credito;
                w.Debito = m.Debito;
                w.Ecf = ecf;
                if (m.Banco) {
                    // The account is looked up for bank movements alone, and stays unset when
                    // CardAccount cannot settle on one.
                    const QVariant conta = CardAccount(db, c);
                    if (conta.isValid() && !conta.isNull()) w.Conta = conta.toInt();
                }
                sp.Movements << w;
            }
            out.Movements = moves.size();
        }
        // The cheques issued by others that paid the sale, for the cheque console: one row each
        // under the sale's receipt.
        if (!c.NoCharge)
            for (const ChequesRules::TCheque& q : c.Cheques) {
                MoneyRows::TSaleCheque w;
                w.NrCheque = q.NrCheque;
                w.Banco = q.CodBanco;
                w.Valor = q.Valor;
                // A cheque without an issue date takes the day of the sale, which for a redone
                // payment is the recorded one.
                w.Emissao = q.Emissao != 0 ? q.Emissao : rtl::DateOf(SaleMoment(c));
                // Only the whole day is kept: 45000.75 becomes 45000.
                w.Predatado = std::floor(q.Predatado);
                w.Cidade = q.Cidade;
                w.Titular = q.Titular;
                w.CpfCnpj = q.CpfCnpj;
                w.Agencia = q.Agencia;
                w.DigitoA = q.DigitoA;
                w.Conta = q.Conta;
                w.DigitoC = q.DigitoC;
                // The cheque's own customer, when it has one, takes precedence over the sale's.
                w.Cliente = q.CodCliente ? *q.CodCliente : c.CustomerCode;
                w.Setor = q.CodSetor;
                sp.Cheques << w;
            }
        // The instalments.
        if (!c.ReturnMode && fig.Deferred > Currency() && !c.NoCharge) {
            // The card code is needed as well as the charge, so instalments without it are not
            // tied to a store card.
            if (fig.CardCharge > Currency() && !c.CustomerCardCode.isEmpty())
                sp.StoreCard = c.CustomerCardCode.toLongLong();
            sp.InstalmentText = QStringLiteral("CAIXA: ") + c.CashRegisterNumber + QStringLiteral(" - MATRIZ");
            if (!c.DeferredFlag.isEmpty()) sp.Deferred = c.DeferredFlag;
            for (const R::TInstalment& t :
                 R::Instalments(fig.Deferred, c.InstalmentValue, c.InstalmentCount, fig.PaymentRowPosted, c.FirstDue))
                sp.Instalments << MoneyRows::TSaleInstalment{t.Parcela, t.Vencimento, t.Valor};
        }
        // The writer's exceptions are translated here into the types this unit promises: a failed
        // step gets its label, while a refused voucher, a lock or insufficient credit becomes a
        // refusal with a message for the cashier.
        try {
            const MoneyRows::TSalePaymentRows written = MoneyRows::RecordSalePayment(db, sp);
            // Taken over before the paid lines are written below, so they point to the receipt of
            // the rows just recorded.
            c.ReceiptNumber = written.Receipt;
            out.Instalments = written.Instalments;
            if (redo) LogRedo(db, c, written);
        } catch (const MoneyRows::ESalePaymentFailed& e) {
            throw EStepFailed(Label(e.Step), e.Cause);
        } catch (const MoneyRows::EVoucherRefused&) {
            throw ERefused(kVoucherRefused); // spent by another station since it was checked
        } catch (const MoneyRows::ELocked& e) {
            throw ERefused(e.Message()); // a movement inside the cash or account lock: the lock's own message
        } catch (const MoneyRows::EShortCredit& e) {
            throw ERefused(e.Message());
        }
        // The payment-form summary and the final header.
        if (c.ChangePaymentMode)
            data::CachedExec(db, QStringLiteral("delete from cad_fechouvenda where fechouvenda_codigo=?"), {c.Sale});
        // Read after the money writer and in the same transaction, so the sums cover the new rows
        // together with those of earlier partial payments. A return skips this, leaving the
        // summary empty and NOTA_FORMAPGTO NULL.
        if (!c.ReturnMode) {
            const QVariantList s = data::CachedRow(
                db,
                QStringLiteral(
                    "select sum(vl_rec_dinheiro), sum(vl_rec_contravale), sum(vl_rec_outros), sum(vl_cartao_credito), "
                    "sum(vl_rec_banco), sum(vl_rec_cheque), sum(vl_rec_credcli), sum(vl_restante) from receber where "
                    "nota_fiscal=?"),
                {c.Sale});
            // sum() gives NULL when the sale has no receivable, as when nothing is charged; that
            // counts as zero.
            auto sum = [&s](int i) { return s.value(i).isNull() ? Currency() : Currency(s.value(i).toDouble()); };
            R::TSums sums{sum(0), sum(1), sum(2), sum(3), sum(4), sum(5), sum(6), sum(7)};
            out.Summary = R::PaymentSummary(sums, c.CardCoversRest);
        }
        if (!c.PartialPayment) {
            Step(24, [&] {
                const QString ident = c.Identification.trimmed();
                const QString digits = [&] {
                    QString d;
                    // Punctuation is dropped before storing, so "12.345-6" is kept as "123456"; a
                    // text without digits is stored as NULL.
                    for (QChar ch : c.CpfCnpj)
                        if (ch.isDigit()) d += ch;
                    return d;
                }();
                SaleDocumentSave::TKindSale shown;
                shown.Sale = c.Sale;
                shown.Header = {
                    {QStringLiteral("NOTA_FORMAPGTO"), out.Summary.isEmpty() ? QVariant() : QVariant(out.Summary)},
                    {QStringLiteral("NOTA_IDENTIFICACAO"),
                     ident.isEmpty() || ident == QLatin1String("*CONSUMIDOR") ? QVariant() : QVariant(ident)},
                    {QStringLiteral("NOTA_CPFCNPJ"), digits.isEmpty() ? QVariant() : QVariant(digits)}};
                SaleDocumentSave::StoreKindSale(db, shown);
                // The net stored earlier was worked out before the fee was spread over the lines,
                // so the interest joins it here, after the header's interest has been stored.
                SaleDocument::StoreTotals(db, c.Sale, SaleDocument::TTotalsWrite().AddInterestToNet());
            });
            // The company rules of the end of the sale.
            if (c.LineOfBusiness == QLatin1String("RESTAURANTE POPULAR") && c.Table > 0) {
                // The other sales of the table are marked.
                SaleDocumentSave::MarkTableSales(db, c.Table, c.Sale);
            }
            if (c.SellerFromLines) SaleDocumentSave::SellerFromLines(db, c.Sale);
        }
        // The paid lines of a partial payment.
        if (c.PartialPayment)
            for (const TPaidLine& l : c.PaidLines)
                SaleDocumentSave::AddPaidQuantity(db, c.Sale, l.Item, l.Quantity, Receipt(db, c));
        // Being inside the try, a failing commit also puts the receipt number back.
        guard.Commit();
    } catch (...) {
        // Nothing of this attempt was kept: the next attempt draws again what it needs.
        c.ReceiptNumber = receiptBefore;
        // The exception goes on with its type intact, which RecordWaiting needs to recognise a
        // lock conflict.
        throw;
    }
    out.ReceiptNumber = c.ReceiptNumber;
    return out;
}

// Uses a transaction of its own, so the notice stays even if the closing never succeeds. The
// delete comes first so that a register has at most one notice from here, for the sale it is
// trying to close now.
void AnnounceClosing(TDatabase& db, int sale, int cashRegister)
{
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA: aviso"));
    data::CachedExec(db, QStringLiteral("delete from cad_fechouvenda where fechouvenda_caixa=?"), {cashRegister});
    data::CachedExec(db,
                     QStringLiteral("insert into cad_fechouvenda (fechouvenda_codigo, fechouvenda_caixa) values (?,?)"),
                     {sale, cashRegister});
    guard.Commit();
}

// The wait and clock callbacks may be empty, in which case the thread sleeps and a local timer
// counts. On success c receives the attempt's results; on failure it is left as the caller passed
// it.
TResult RecordWaiting(TDatabase& db, TClosing& c, const TRetry& retry, const std::function<void(int)>& wait,
                      const std::function<qint64()>& clockMs)
{
    QElapsedTimer timer;
    timer.start();
    const auto now = [&] { return clockMs ? clockMs() : timer.elapsed(); };
    const qint64 start = now();
    // The longest an attempt waits for the held row before it fails.
    const qint64 attemptMs = qint64(db.LockTimeoutSeconds()) * 1000;
    bool announced = false;
    for (int attempt = 1;; ++attempt) {
        try {
            // Record changes its closing as it goes, so each attempt starts from the untouched
            // original and only a successful copy is handed back.
            TClosing copy = c;
            TResult r = Record(db, copy);
            c = copy;
            return r;
        } catch (const std::exception& e) {
            // Refusals and step errors would fail again in the same way, so only a lock conflict
            // is worth another attempt.
            if (!data::IsLockConflict(e)) throw;
            // Only table sales are announced, and once for all the attempts. The failed attempt is
            // over by now, so the notice can be committed separately.
            if (!announced && c.Table >= 1) {
                AnnounceClosing(db, c.Sale, c.CashRegisterNumber.toInt());
                announced = true;
            }
            // A new attempt starts only if its pause and a full lock wait still fit in the limit.
            // With a limit of 15000, a pause of 500 and a lock timeout of 5 seconds, 9500 ms
            // elapsed still allows one, while 9600 gives 15100 and ends as busy.
            if (attempt >= retry.Attempts || now() - start + retry.PauseMs + attemptMs > retry.LimitMs)
                throw ESaleBusy(retry.LimitMs);
            // A callback replaces the sleep entirely and has to do the waiting itself; without
            // one, a pause of 0 tries again at once.
            if (wait) wait(retry.PauseMs);
            else if (retry.PauseMs > 0) QThread::msleep(retry.PauseMs);
        }
    }
}

} // namespace cadFecharVendaGrava
