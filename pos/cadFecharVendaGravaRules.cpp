/*
 * Pure arithmetic on a payment: nothing here keeps state or writes anywhere, and PaymentFigures
 * alone changes its argument. It settles the TPagamento in place, and its Deferred and
 * PaymentRowPosted results have the meaning of the matching parameters of Instalments. Movements
 * reads the same kind of payment, so the split PaymentFigures leaves between cash change and
 * voucher change decides which rows come out. The summary, the donation and the shares stand alone
 * and work from the amounts passed in.
 */
#include "pos/cadFecharVendaGravaRules.h"

#include "platform/rtl/SysUtils.h"

using rtl::Currency;

namespace cadFecharVendaGravaRules {

TFigures PaymentFigures(TPagamento& p, const TFigureInput& in)
{
    TFigures f;
    if (p.TrocoDinheiro < Currency()) p.TrocoDinheiro = Currency();
    // A store-card charge is moved out of CredCli before PaidTotal is summed. Left there, the same
    // amount would count both as deferred and as paid.
    if (in.StoreCard) {
        f.Deferred = p.CredCli;
        f.CardCharge = p.CredCli;
        p.CredCli = Currency();
    } else {
        f.Deferred = p.Restante;
    }
    f.Interest = p.Juros;
    f.ExtraDiscount = p.Desconto - in.WaiterFee;
    // Fee 10,00 with discount 4,00 gives -6,00: interest 6,00 and no extra discount. Fee 10,00
    // with discount 15,00 leaves 5,00 for the lines and no interest. With no fee and no discount,
    // the Juros received stands.
    if (f.ExtraDiscount < Currency()) {
        p.Juros = in.WaiterFee - p.Desconto;
        f.ExtraDiscount = Currency();
        f.Interest = p.Juros;
    } else if (in.WaiterFee > Currency()) {
        // The discount covers the whole fee: nothing of it is charged.
        p.Juros = Currency();
        f.Interest = Currency();
    }
    f.PaidTotal = p.Dinheiro + p.Cheque + p.CartaoCredito + p.ContraVale + p.Outros + p.Banco + p.CredCli;
    if (f.PaidTotal > Currency()) {
        // Uses the cash change, so it has to precede the block below that may clear TrocoDinheiro.
        // Cash 100,00, discount 5,00 and change 15,00 give 90,00. When nothing was paid, Parcela
        // and Receber keep the values they came with.
        p.Parcela = p.Dinheiro + p.Cheque + p.Banco + p.ContraVale + p.Outros + p.CredCli + p.Desconto +
                    p.CartaoCredito - p.TrocoDinheiro;
        p.Receber = p.Parcela;
        if (in.VoucherCaption && p.TrocoDinheiro > Currency()) {
            p.TrocoContraVale = p.TrocoDinheiro;
            p.TrocoDinheiro = Currency();
            f.VoucherIssued = true;
        }
        f.PaymentRowPosted = true;
    }
    return f;
}

QList<TInstalment> Instalments(Currency deferred, Currency value, int count, bool paymentRowPosted,
                               rtl::TDateTime firstDue)
{
    QList<TInstalment> out;
    if (deferred <= Currency()) return out;
    if (count < 1) count = 1;
    // 100,00 in three gives 33,33 here; the last instalment below is 100,00 - 2 x 33,33 = 33,34,
    // so the sum stays exact.
    if (value <= Currency()) value = rtl::RoundCents(deferred / Currency(count));
    // Each due date counted in months from the first, not from the one before: a day that a month
    // lacks falls on its last day, and the months after it keep the customer's day (29/01, 28/02,
    // 29/03).
    const int first = paymentRowPosted ? 1 : 0;
    for (int i = 1; i <= count; ++i) {
        TInstalment t;
        t.Parcela = first + i;
        t.Valor = i < count ? value : deferred - Currency(count - 1) * value;
        t.Vencimento = rtl::IncMonth(firstDue, first + i - 1);
        out << t;
    }
    return out;
}

// "123" becomes "Nº 000123". Six digits is a minimum width, so longer numbers are not cut, and
// text that is not a number is shown trimmed as it is.
QString SaleNumberText(const QString& nf)
{
    bool ok = false;
    const qlonglong n = nf.trimmed().toLongLong(&ok);
    return QStringLiteral("Nº ") + (ok ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : nf.trimmed());
}

QString ShortDecimal(double v)
{
    // 2.5 goes through "2.5000" to "2,5". The loop stops once the point is gone; otherwise "10"
    // would lose its own zero.
    QString s = QString::number(rtl::RoundDecimals(v, 4), 'f', 4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

int MovementRegister(bool byDepartment, int department, int ecf)
{
    if (!byDepartment) return ecf;
    if (department == 0) return 1;
    if (department == 1) return 2;
    return ecf;
}

// CredCli and Restante produce no row. Each row carries a guard number, and 19 is shared by the
// debit card and the bank row of Outros.
QList<TMovement> Movements(const TPagamento& p, const TMovementInput& in)
{
    QList<TMovement> out;
    const QString number = SaleNumberText(in.Nf);
    auto add = [&out](bool banco, const QString& forma, const QString& descricao, Currency debito, Currency credito,
                      int guard) { out << TMovement{banco, forma, descricao, debito, credito, guard}; };
    // Cash enters net of the change handed back in cash: 100,00 tendered with 15,00 change is one
    // row of 85,00.
    const Currency cash = p.Dinheiro - p.TrocoDinheiro;
    if (cash > Currency()) {
        if (in.ReturnMode) {
            add(false, QStringLiteral("DINHEIRO"), QStringLiteral("DEVOLUÇÃO PDV ") + number, cash, Currency(), 15);
        } else {
            QString d = QStringLiteral("VENDA PDV ") + number;
            if (in.DescontoVenda > Currency())
                d += QStringLiteral(" C/ ") + ShortDecimal(in.PcDesconto) + QStringLiteral("% DESC.");
            add(false, QStringLiteral("DINHEIRO"), d, Currency(), cash, 15);
        }
    }
    const QString sale = QStringLiteral("VENDA PDV ") + number;
    if (p.ContraVale > Currency())
        add(false, QStringLiteral("CONTRA VALE"), QStringLiteral("RECEB.CONTRA VALE PDV ") + number, Currency(),
            p.ContraVale, 16);
    if (p.Outros > Currency()) add(false, QStringLiteral("MULTVALE"), sale, Currency(), p.Outros, 17);
    if (p.Cheque > Currency()) add(false, QStringLiteral("CHEQUE"), sale, Currency(), p.Cheque, 18);
    if (p.Banco > Currency()) add(true, QStringLiteral("CARTÃO DÉBITO"), sale, Currency(), p.Banco, 19);
    if (p.Outros > Currency()) add(true, QStringLiteral("MULTVALE"), sale, Currency(), p.Outros, 19);
    if (p.CartaoCredito > Currency())
        add(true, QStringLiteral("CARTÃO CRÉDITO"), sale, Currency(), p.CartaoCredito, 20);
    // Change beyond the cash tendered needs a debit of its own. A voucher of 50,00 on a sale of
    // 30,00 with no cash credits 50,00 above and debits 20,00 here.
    const Currency change = p.TrocoDinheiro + p.TrocoContraVale;
    if (p.Dinheiro - change < Currency()) {
        const Currency amount = change - p.Dinheiro;
        if (in.VoucherCaption) {
            if (p.TrocoContraVale < p.ContraVale)
                add(false, QStringLiteral("CONTRA VALE"), QStringLiteral("EMISSÃO CONTRA VALE PDV ") + number, amount,
                    Currency(), 21);
            else
                add(false, QStringLiteral("VALE TROCO"), QStringLiteral("EMISSÃO VALE TROCO PDV ") + number, amount,
                    Currency(), 21);
        } else {
            add(false, QStringLiteral("DINHEIRO"), QStringLiteral("TROCO PDV ") + number, amount, Currency(), 21);
        }
    }
    return out;
}

QString PaymentSummary(const TSums& s, bool cardCoversRest)
{
    QString t;
    const Currency zero;
    if (s.Dinheiro > zero) t += QStringLiteral("DIN+");
    if (s.ContraVale > zero) t += QStringLiteral("CONTRA VALE+");
    if (s.Outros > zero) t += QStringLiteral("MULTVALE+");
    if (s.CartaoCredito > zero) t += QStringLiteral("C.CREDITO+");
    if (s.Banco > zero) t += QStringLiteral("C.DEBITO+");
    if (s.Cheque > zero) t += QStringLiteral("CHEQUE+");
    if (s.CredCli > zero) t += QStringLiteral("PRÉ-PAGO+");
    if (s.Restante > zero && !cardCoversRest) t += QStringLiteral("APRAZO+");
    // Also reached when the only amount is a Restante covered by the card. It guarantees a
    // trailing plus sign for the chop below to remove.
    if (t.trimmed().isEmpty()) t += QStringLiteral("APRAZO+");
    t.chop(1);
    if (t == QLatin1String("DIN")) t = QStringLiteral("DINHEIRO");
    return t;
}

Currency DonationProposal(Currency change)
{
    // Raw holds four decimals, so the remainder by 10000 is the part below one unit: 12,35 gives
    // 0,35. A change of 12,00 leaves zero and proposes 1,00; a change of zero is capped back to
    // zero.
    const Currency cents = Currency::FromRaw(change.Raw() % 10000);
    const Currency proposal = cents > Currency() ? cents : Currency(1);
    return CapDonation(proposal, change);
}

Currency CapDonation(Currency value, Currency change) { return value > change ? change : value; }

QList<Currency> Shares(const QList<Currency>& weights, Currency total, Currency amount)
{
    QList<Currency> out;
    out.reserve(weights.size());
    // Also keeps a zero total away from the division below; each line then gets a zero share, so
    // the result still matches the weights one to one.
    if (weights.isEmpty() || amount <= Currency() || total == Currency()) {
        for (int i = 0; i < weights.size(); ++i) out << Currency();
        return out;
    }
    Currency allocated;
    for (const Currency& w : weights) {
        Currency share;
        if (allocated < amount) {
            share = rtl::RoundCents(w * amount / total);
            allocated += share;
        }
        out << share;
    }
    // The correction can go either way. Over three equal weights, 1,00 gives 0,33 each and the
    // last rises to 0,34; 0,05 gives 0,02 each and the last drops to 0,01.
    if (allocated != amount) out.last() += amount - allocated;
    return out;
}

} // namespace cadFecharVendaGravaRules
