// The checkout's operation of the money writer: the rows of a sale's payment written in a
// savepoint of the checkout's transaction, so that a refusal or a fault at any row leaves none.

#include "money/MoneyRows.h"
#include "money/MoneyRowsWhere.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"

#include <QMap>
#include <QVariant>

namespace MoneyRows {

// The cause serves twice, as the exception's own message and as the Cause field beside the step,
// so a handler can tell where the payment stopped without parsing text.
ESalePaymentFailed::ESalePaymentFailed(int step, const QString& cause) : rtl::Exception(cause), Step(step), Cause(cause)
{
}

namespace {

// A moment of 0 means no date and becomes a null column instead of the calendar's day zero.
QVariant Stamp(rtl::TDateTime d) { return d == 0 ? QVariant() : QVariant(rtl::DateTimeToQDateTime(d)); }
// Only a missing value becomes null; a present 0 is written as 0.
QVariant OrNull(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant OrNull(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }

// Receipt numbers are drawn here too, and RecordSalePayment reads a receipt of 0 as not drawn yet,
// so a 0 let through would make it draw again at the next use.
int DrawKey(TDatabase& db, const char* generator)
{
    const int v = int(db.GenId(QLatin1String(generator)));
    return v == 0 ? 1 : v; // a generator that answers 0 gives 1
}

// Runs the writes of one step; a failure carries the step. Refusals and lock conflicts pass.
template <class F> void InStep(int step, F&& body)
{
    // Handlers are tried from the top, so the named types must stand before std::exception, which
    // would otherwise wrap those derived from it. ESalePaymentFailed passes unchanged, so a step
    // run inside another keeps its own number.
    try {
        body();
    } catch (const ELocked&) {
        throw;
    } catch (const EShortCredit&) {
        throw;
    } catch (const ESalePaymentFailed&) {
        throw;
    } catch (const std::exception& e) {
        // A lock conflict is thrown on with its own type, so a caller can still recognise it;
        // wrapped, it would keep only its text.
        if (data::IsLockConflict(e)) throw;
        throw ESalePaymentFailed(step, QString::fromUtf8(e.what()));
    }
}

// Overwrites columns of the same name already in the row, so the tender's figures win over those
// in Columns. The listed amounts are written even when zero; Solidario is optional and is left to
// RecordSalePayment.
void PutTender(QMap<QString, QVariant>& row, const TSaleTender& t)
{
    const QPair<const char*, rtl::Currency> amounts[] = {{"VL_PARCELA", t.Parcela},
                                                         {"VL_RECEBER", t.Receber},
                                                         {"VL_RESTANTE", t.Restante},
                                                         {"VL_JUROS", t.Juros},
                                                         {"VL_DESCONTO", t.Desconto},
                                                         {"VL_REC_DINHEIRO", t.Dinheiro},
                                                         {"VL_REC_BANCO", t.Banco},
                                                         {"VL_CARTAO_CREDITO", t.CartaoCredito},
                                                         {"VL_REC_CHEQUE", t.Cheque},
                                                         {"VL_REC_CONTRAVALE", t.ContraVale},
                                                         {"VL_REC_OUTROS", t.Outros},
                                                         {"VL_REC_CREDCLI", t.CredCli},
                                                         {"VL_TROCO_DINHEIRO", t.TrocoDinheiro},
                                                         {"VL_TROCO_CONTRAVALE", t.TrocoContraVale},
                                                         {"VL_TROCO_CREDITO", t.TrocoCredito}};
    for (const auto& [column, value] : amounts) row[QLatin1String(column)] = Money(value);
}

// Nothing is written when a movement lies inside a locked period.
void CheckSaleLocks(TDatabase& db, const TSalePayment& p)
{
    // Movements are tested at the payment's moment, the date they are posted with. A bank movement
    // whose account is missing, 0 or negative has no account to ask about and passes; one on
    // account 3 is refused when account 3 is locked.
    for (const TSaleMovement& m : p.Movements) {
        const QString lock = m.Banco ? (m.Conta && *m.Conta > 0 ? AccountLock(db, *m.Conta, p.Moment) : QString())
                                     : CashLock(db, p.Moment);
        if (!lock.isEmpty()) throw ELocked(lock);
    }
}

// One map serves both books: the shared columns are filled first, then Banco picks the table, its
// key generator and that table's names for the date and the payment form.
void WriteSaleMovement(TDatabase& db, const TSalePayment& p, int receipt, const TSaleMovement& m)
{
    QMap<QString, QVariant> row;
    row[QStringLiteral("USUARIO_CODIGO")] = p.Usuario;
    row[QStringLiteral("ECF_CODIGO")] = m.Ecf;
    row[QStringLiteral("PARCELA")] = OrNull(p.Parcela);
    row[QStringLiteral("SUBPARCELA")] = OrNull(p.Subparcela);
    row[QStringLiteral("COD_SETOR")] = p.Setor;
    row[QStringLiteral("COD_DEPARTAMENTO")] = p.Departamento;
    row[QStringLiteral("NOTA_FISCAL")] = p.Sale;
    row[QStringLiteral("PDV")] = p.Pdv;
    row[QStringLiteral("COD_CLIENTE")] = p.Cliente;
    // Without WithNf the column is left out of the row altogether, rather than set to null.
    if (m.WithNf) row[QStringLiteral("NF")] = p.Nf;
    row[QStringLiteral("RECTO_CODIGO")] = receipt;
    row[QStringLiteral("DESCRICAO")] = m.Descricao;
    row[QStringLiteral("DEBITO")] = Money(m.Debito);
    row[QStringLiteral("CREDITO")] = Money(m.Credito);
    if (m.Banco) {
        row[QStringLiteral("COD_CAIXA_BANCO")] = DrawKey(db, "GEN_CAIXA_BANCO_ID");
        row[QStringLiteral("DT_CAIXA_BANCO")] = Stamp(p.Moment);
        row[QStringLiteral("FORMA_DEPOSITO")] = m.Forma;
        row[QStringLiteral("COD_CONTAS_EMPRESA")] = OrNull(m.Conta);
        AddRow(db, TTable::CaixaBanco, row);
    } else {
        row[QStringLiteral("COD_CAIXA")] = DrawKey(db, "GEN_CAIXA_ID");
        row[QStringLiteral("DT_CAIXA")] = Stamp(p.Moment);
        row[QStringLiteral("FORMAPGTO")] = m.Forma;
        AddRow(db, TTable::Caixa, row);
    }
}

// Client and group come from the cheque itself, while department, sale and receipt come from the
// payment.
void WriteSaleCheque(TDatabase& db, const TSalePayment& p, int receipt, const TSaleCheque& q)
{
    QMap<QString, QVariant> r;
    r[QStringLiteral("NR_SEQ")] = DrawKey(db, "GEN_CHEQUES_ID");
    r[QStringLiteral("NR_CHEQUE")] = q.NrCheque;
    r[QStringLiteral("COD_BANCO")] = OrNull(q.Banco);
    r[QStringLiteral("VL_CHEQUE")] = Money(q.Valor);
    r[QStringLiteral("DT_EMISSAO")] = Stamp(q.Emissao);
    r[QStringLiteral("DT_PREDATADO")] = Stamp(q.Predatado);
    r[QStringLiteral("CIDADE")] = q.Cidade;
    r[QStringLiteral("TITULAR")] = q.Titular;
    // An empty document number is stored as null; the other texts go in as they are, empty or not.
    r[QStringLiteral("CHEQ_CPF_CNPJ")] = q.CpfCnpj.isEmpty() ? QVariant() : QVariant(q.CpfCnpj);
    r[QStringLiteral("CHEQ_AGENCIA")] = q.Agencia;
    r[QStringLiteral("CHEQ_DIGITO_A")] = q.DigitoA;
    r[QStringLiteral("CHEQ_CONTA")] = q.Conta;
    r[QStringLiteral("CHEQ_DIGITO_C")] = q.DigitoC;
    r[QStringLiteral("COD_CLIENTE")] = q.Cliente;
    r[QStringLiteral("COD_DEPARTAMENTO")] = p.Departamento;
    r[QStringLiteral("COD_SETOR")] = q.Setor;
    r[QStringLiteral("SN_EMPRESA")] = QStringLiteral("N");
    r[QStringLiteral("SN_COMPENSADO")] = QStringLiteral("N");
    r[QStringLiteral("CHEQUE_TROCO")] = QStringLiteral("N");
    r[QStringLiteral("VOLTOU")] = 0;
    r[QStringLiteral("RECTO_CODIGO")] = receipt;
    r[QStringLiteral("NOTAFISCAL")] = p.Sale;
    AddRow(db, TTable::Cheques, r);
}

// The day the store card's instalments fall due: the last one charged to the card, else the
// card's own day (0: none).
rtl::TDateTime StoreCardDue(TDatabase& db, int cliente)
{
    // The max over no rows is null, and only then does coalesce fall back to the card's own day.
    // With card instalments due on the 5th and the 10th and a card day of the 20th, the answer is
    // the 10th. The client is passed twice, once for each inner select.
    const QVariant d = data::CachedValue(
        db,
        QStringLiteral("select cast(coalesce((select max(dt_vencimento) from receber where cod_cliente=? "
                       "and nr_cartao>0), (select venc_cartao from clientes where cod_cliente=?)) "
                       "as timestamp) from rdb$database"),
        {cliente, cliente});
    if (!d.isValid() || d.isNull()) return 0;
    // A timestamp comes back as the moment's number (days) or as a date and time.
    return d.typeId() == QMetaType::QDateTime || d.typeId() == QMetaType::QDate
               ? rtl::QDateTimeToDateTime(d.toDateTime())
               : d.toDouble();
}

void WriteSaleInstalment(TDatabase& db, const TSalePayment& p, int receipt, rtl::TDateTime cardDue,
                         const TSaleInstalment& t)
{
    QMap<QString, QVariant> r;
    r[QStringLiteral("REC_CODIGO")] = DrawKey(db, "GEN_RECEBER_ID");
    r[QStringLiteral("ECF_CODIGO")] = p.Ecf;
    r[QStringLiteral("NOTA_FISCAL")] = p.Sale;
    r[QStringLiteral("NF")] = p.Nf;
    r[QStringLiteral("BO_RECEBIDA")] = QStringLiteral("N");
    r[QStringLiteral("COD_DEPARTAMENTO")] = 0;
    r[QStringLiteral("VL_TROCO_SOLIDARIO")] = 0;
    r[QStringLiteral("COD_CLIENTE")] = p.Cliente;
    // The card's day replaces the instalment's own date only when the sale is on a store card and
    // that day is known; a cardDue of 0 falls back to t.Vencimento.
    const rtl::TDateTime due = p.StoreCard && cardDue != 0 ? cardDue : t.Vencimento;
    r[QStringLiteral("DT_VENCIMENTO")] = Stamp(due);
    r[QStringLiteral("DT_PROGRAMACAO")] = Stamp(due);
    if (p.StoreCard) r[QStringLiteral("NR_CARTAO")] = *p.StoreCard;
    r[QStringLiteral("COD_SETOR")] = p.Setor;
    r[QStringLiteral("USUARIO_CODIGO")] = p.Usuario;
    r[QStringLiteral("DESCRICAO")] = p.InstalmentText;
    r[QStringLiteral("DT_VENDA")] = rtl::DateTimeToQDateTime(p.Moment);
    r[QStringLiteral("PARCELA")] = t.Parcela;
    r[QStringLiteral("USUARIO_CADASTROU")] = p.UsuarioNome;
    r[QStringLiteral("PDV")] = p.Pdv;
    r[QStringLiteral("VL_PARCELA")] = Money(t.Valor);
    // The instalment starts wholly open: one of 80 has 80 in both VL_PARCELA and VL_RECEBER, with
    // nothing yet received.
    r[QStringLiteral("VL_RECEBER")] = Money(t.Valor);
    // Written as 0 rather than left null, since in SQL a sum with one null term is itself null.
    for (const char* z : {"VL_DESCONTO", "VL_JUROS", "VL_REC_BANCO", "VL_CARTAO_CREDITO", "VL_RESTANTE",
                          "VL_REC_CHEQUE", "VL_REC_DINHEIRO", "VL_TROCO_BANCO", "VL_TROCO_CHEQUE", "VL_TROCO_DINHEIRO",
                          "VL_REC_CONTRAVALE", "VL_REC_OUTROS", "VL_REC_CREDCLI"})
        r[QString::fromLatin1(z)] = 0;
    r[QStringLiteral("RECEBER_APRAZO")] = OrNull(p.Deferred);
    r[QStringLiteral("RECTO_CODIGO")] = receipt;
    if (p.Payer) r[QStringLiteral("QUEMPAGOU")] = *p.Payer;
    AddRow(db, TTable::Receber, r);
}

} // namespace

// The order matters: voucher and locks first, then the old rows go, then the new ones are written,
// with Commit last. A throw on the way leaves before Commit is reached.
TSalePaymentRows RecordSalePayment(TDatabase& db, const TSalePayment& p)
{
    TTransactionGuard guard(&db, QStringLiteral("pagamento da venda"));
    // The voucher first, as the cashier is told of it before a locked period.
    if (p.Voucher && !SpendVoucher(db, p.Voucher->Number, p.Voucher->Amount))
        throw EVoucherRefused(QStringLiteral("Contra vale não encontrado ou já utilizado!"));
    CheckSaleLocks(db, p);
    TSalePaymentRows out;
    out.Receipt = p.Receipt;
    // A redo clears the earlier payment's rows before new ones are written for the same sale. Run
    // later, deletes by receipt and sale could take the new rows too when the receipt number is
    // kept.
    if (p.Redo) {
        for (int receipt : p.Redo->Receipts) {
            InStep(kSaleRedoCashStep,
                   [&] { out.RedoneCash += DeleteCheckoutMovements(db, TTable::Caixa, receipt, p.Sale); });
            InStep(kSaleRedoBankStep,
                   [&] { out.RedoneBank += DeleteCheckoutMovements(db, TTable::CaixaBanco, receipt, p.Sale); });
        }
        InStep(kSaleRedoRowsStep, [&] {
            for (int row : p.Redo->Rows) out.RedoneReceivables += DeleteDroppedInstalment(db, TTable::Receber, row);
            for (int receipt : p.Redo->Receipts) out.RedoneCheques += DeleteCheckoutCheques(db, receipt, p.Sale);
        });
        if (p.Redo->CreditBack != rtl::Currency())
            InStep(kSaleRedoCreditStep, [&] { GiveCredit(db, p.Cliente, p.Redo->CreditBack); });
    }
    // Draws the number at first use and then repeats it. With p.Receipt 0, a first call that draws
    // 512 puts 512 on the later rows as well; with p.Receipt 40 nothing is drawn.
    auto receipt = [&] {
        if (out.Receipt == 0) out.Receipt = DrawKey(db, "GEN_RECTO_CODIGO_ID");
        return out.Receipt;
    };
    // Must come before the donation: the delete goes by sale number, and the payable written next
    // carries that same number.
    if (p.ReplacePayables) DeleteCheckoutPayables(db, p.Sale);
    if (p.Donation) {
        TPayable d;
        d.Parcela = 1;
        d.Recebida = QStringLiteral("N");
        d.Setor = -20;
        // DateOf drops the time, so the payable falls due on the day of the sale, while
        // DT_CONTAPAGAR below keeps the full moment.
        d.Vencimento = rtl::DateOf(p.Moment);
        d.Descricao = QStringLiteral("TROCO SOLIDÁRIO");
        d.Valor = p.Donation->Valor;
        d.Cliente = p.Donation->Cliente;
        d.Departamento = p.Departamento;
        d.NotaFiscal = p.Sale;
        d.More.Set("VLR_JUROS", 0).Set("VLR_DESCONTO", 0).Set("DS_USUARIO_C", p.UsuarioNome.left(30));
        d.More.Set("DT_CONTAPAGAR", Stamp(p.Moment));
        if (p.Donation->Nf) d.More.Set("NF", *p.Donation->Nf);
        d.More.Set("USUARIO_CODIGO", p.Usuario).Set("ECF_CODIGO", p.Ecf).Set("TOT_PARCELAS", 1);
        AddPayable(db, d);
    }
    // These changes run outside InStep, as the donation does, so a failure reaches the caller as
    // it was thrown, without a step number.
    for (const TSalePayment::TCreditChange& k : p.CreditChanges) {
        if (k.Spent > rtl::Currency()) ChangeCoveredCredit(db, p.Cliente, k.Delta, k.Spent, TCreditBalance::Receber);
        else GiveCredit(db, p.Cliente, k.Delta);
    }
    if (p.Payment) {
        InStep(kSalePaymentRowStep, [&] {
            const TSalePaymentRow& pay = *p.Payment;
            QMap<QString, QVariant> row = pay.Columns;
            PutTender(row, pay.Tender);
            row[QStringLiteral("RECTO_CODIGO")] = receipt();
            if (pay.Payer) row[QStringLiteral("QUEMPAGOU")] = *pay.Payer;
            if (pay.Tender.Solidario) row[QStringLiteral("VL_TROCO_SOLIDARIO")] = Money(*pay.Tender.Solidario);
            row[QStringLiteral("PDV")] = p.Pdv;
            // Below one cent no row is added: 0.01 is written, 0 is not. The return leaves only
            // the lambda, so movements and cheques still follow, under the receipt already drawn
            // above.
            if (pay.Tender.Parcela < rtl::Currency(0.01)) return;
            AddRow(db, TTable::Receber, row);
        });
    }
    // The loop reads out.Receipt directly, so the number must be drawn before it starts; otherwise
    // a sale without a payment row could post its movements under receipt 0.
    if (!p.Movements.isEmpty()) receipt();
    for (const TSaleMovement& m : p.Movements) InStep(m.Step, [&] { WriteSaleMovement(db, p, out.Receipt, m); });
    if (!p.Cheques.isEmpty())
        InStep(kSaleChequesStep, [&] {
            const int r = receipt();
            for (const TSaleCheque& q : p.Cheques) WriteSaleCheque(db, p, r, q);
        });
    if (!p.Instalments.isEmpty())
        InStep(kSaleInstalmentsStep, [&] {
            // Read once, before the first insert. For a client with no card day yet, a read after
            // that insert could find the new instalment's own date and impose it on the rest.
            const rtl::TDateTime cardDue = p.StoreCard ? StoreCardDue(db, p.Cliente) : 0;
            for (const TSaleInstalment& t : p.Instalments) {
                WriteSaleInstalment(db, p, receipt(), cardDue, t);
                ++out.Instalments;
            }
        });
    guard.Commit();
    return out;
}

} // namespace MoneyRows
