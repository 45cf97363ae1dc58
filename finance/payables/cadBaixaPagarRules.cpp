/*
 * Computes what a payable settlement shows, accepts and posts, without reading a widget or the
 * database. Amounts live in a TValores owned by the caller: ApplyCredit, BankLeft, CashLeft and
 * TakeCashChange adjust it in place, and Calcula brings the dependent amounts back into line.
 * Check then judges the totals, Split divides a joint payment among its instalments, and the Plan
 * functions describe the ledger rows to be written. The console functions come earlier in that
 * path, turning selected rows into an opening request or a refusal. Nothing is kept between calls.
 */
#include "finance/payables/cadBaixaPagarRules.h"

#include "core/Funcoes/FuncoesU.h"

#include <algorithm>
#include <cmath>

using rtl::Currency;

namespace cadBaixaPagarRules {

namespace {
const Currency kZero;
void Floor0(Currency& c)
{
    if (c < kZero) c = kZero;
}
QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
// A value not above 0 shows "0,00".
QString Shown(Currency c) { return c > kZero ? Money(c) : QStringLiteral("0,00"); }
Currency Sum(const QList<Currency>& l)
{
    Currency s;
    for (Currency x : l) s += x;
    return s;
}
// Limits a description to its column's length; a shorter text is returned whole.
QString Cut(const QString& s, int n) { return s.left(n); }
} // namespace

// The order inside matters: the amount to pay first, then the paid amounts, then change and
// remainder, and last the change section. With base 100, interest 5 and discount 2 the amount to
// pay is 103; cash that stood equal to the old amount becomes 103 too, leaving no change and no
// remainder.
TCalculo Calcula(TValores& v, const TContexto& c)
{
    TCalculo r;
    // Read before Receber is recomputed: cash equal to the old amount to pay is taken as following
    // it, while any other cash value is kept as entered.
    const bool segue = v.Dinheiro == v.Receber;
    v.Receber = v.Juros + c.Base - v.Desconto;
    Floor0(v.Dinheiro);
    Floor0(v.Banco);
    r.LimparBanco = v.Banco == kZero;
    v.Cheque = Sum(c.ChequesPagos);
    Floor0(v.Cheque);
    // A cheque stops the cash from following, otherwise the cheque would be counted on top of a
    // full cash payment.
    if (segue && !(v.Cheque > kZero)) v.Dinheiro = v.Receber;
    v.TrocoCheque = Sum(c.ChequesTroco);
    r.Pago = v.Dinheiro + v.Cheque + v.Banco + v.CredCli;
    r.Troco = v.Receber > r.Pago ? kZero : r.Pago - v.Receber;
    // Receber may carry fractions of a cent after a currency conversion. Rounding it keeps 33.3333
    // paid with 33.33 from leaving a remainder. Overpayment gives a negative value here, which is
    // raised to 0.
    r.Restante = rtl::RoundCents(v.Receber) - r.Pago;
    Floor0(r.Restante);
    r.Troco = rtl::RoundCents(r.Troco);
    r.SecaoTroco = c.SecaoTrocoVisivel;
    // True if change is due now or if change amounts remain from an earlier state, so leftovers
    // also reach the branches below.
    const bool algum = v.TrocoCredito + v.TrocoDinheiro + v.TrocoCheque + v.TrocoBanco > kZero || r.Troco > kZero;
    // The cached cheque list belongs to the caller, so it is not emptied here; ApagarChequesTroco
    // asks the caller to do it.
    auto esconder = [&] {
        v.TrocoDinheiro = v.TrocoCredito = v.TrocoCheque = v.TrocoBanco = kZero;
        r.ApagarChequesTroco = !c.ChequesTroco.isEmpty();
        r.SecaoTroco = false;
    };
    if (algum) {
        // Cash change entered earlier cannot exceed the change now due: 20 entered with 15 due
        // becomes 15.
        if (v.TrocoDinheiro > r.Troco) v.TrocoDinheiro = r.Troco;
        if (!r.SecaoTroco) {
            // Shown now: the whole change proposed in cash.
            v.TrocoDinheiro = r.Troco;
            v.TrocoCredito = v.TrocoCheque = v.TrocoBanco = kZero;
            r.SecaoTroco = true;
        } else if (r.Troco == kZero) {
            // The section was visible but the overpayment is gone, so the distribution entered for
            // it is discarded too.
            esconder();
        }
    } else if (r.SecaoTroco) {
        esconder();
    }
    // Summed after the branches above, so it reflects amounts they cleared or proposed. Check
    // later compares it with Troco.
    r.TotalTroco = v.TrocoDinheiro + v.TrocoCheque + v.TrocoBanco + v.TrocoCredito;
    r.PagoTexto = Shown(r.Pago);
    r.TrocoTexto = Shown(r.Troco);
    r.RestanteTexto = Shown(r.Restante);
    r.TotalTrocoTexto = Shown(r.TotalTroco);
    return r;
}

// With 100 to pay, 100 in cash and a credit of 30, CredCli becomes 30 and cash 70. With a credit
// of 150, CredCli stops at 100 and cash would be -50, so it becomes 0. Without a positive credit
// the amounts are untouched and the result stays disabled.
TCredito ApplyCredit(TValores& v, Currency credito)
{
    TCredito r;
    if (!(credito > kZero)) return r;
    v.CredCli = std::min(credito, v.Receber);
    v.Dinheiro -= credito;
    Floor0(v.Dinheiro);
    r.Habilitado = true;
    r.Legenda = QStringLiteral("Crédito Disponível: ") + Money(credito);
    return r;
}

// A bank amount that covers everything due clears the cash: 100 in the bank for 100 due leaves
// cash 0, while 40 leaves it as it was. Without a bank amount both flags stay false, which hides
// the controls.
TBancoVisivel BankLeft(TValores& v, const QString& tipo, bool vazio)
{
    if (vazio) v.Banco = kZero;
    TBancoVisivel b;
    if (v.Banco > kZero) {
        if (!(v.Receber > v.Banco)) v.Dinheiro = kZero;
        b.Tipo = true;
        b.Conta = tipo != kContabil;
    }
    return b;
}

// Cash left at 0 with no cheque moves the whole amount to the bank. With a cheque the bank amount
// is kept, but the bank rule still runs. regraBanco lets the caller tell "rule not applied" from
// "applied, controls hidden", as both return false flags.
TBancoVisivel CashLeft(TValores& v, const QString& tipo, bool& regraBanco)
{
    regraBanco = false;
    if (v.Dinheiro == kZero && !(v.Cheque > kZero)) v.Banco = v.Receber;
    if (v.Dinheiro == kZero) {
        regraBanco = true;
        return BankLeft(v, tipo, false);
    }
    return {};
}

// The rules below compare these texts literally, accents included, so a changed entry must be
// changed there as well.
const QStringList& Kinds()
{
    static const QStringList k{
        QStringLiteral("BOLETO"),        QStringLiteral("DÉBITO AUTOMÁTICO"), QStringLiteral("DEPÓSITO"),     kContabil,
        QStringLiteral("CARTÃO DÉBITO"), QStringLiteral("CARTÃO CRÉDITO"),    QStringLiteral("TRANSFERÊNCIA")};
    return k;
}

// Kinds outside both branches leave Alterar false, telling the caller to keep the instalments
// label and box as they are. Of the listed kinds, just the credit card lets the number of
// instalments be edited.
TTipo KindRules(const QString& tipo)
{
    TTipo t;
    if (tipo == QStringLiteral("BOLETO") || tipo == QStringLiteral("DEPÓSITO") ||
        tipo == QStringLiteral("CARTÃO DÉBITO")) {
        t.Alterar = true;
        t.ParcelasLegenda = QStringLiteral("Parcelas");
        t.ParcelasAzul = true;
        t.ParcelasHabilitado = false;
    } else if (tipo == QStringLiteral("CARTÃO CRÉDITO")) {
        t.Alterar = true;
        t.ParcelasLegenda = QStringLiteral("Parcelas*");
        t.ParcelasHabilitado = true;
    }
    t.Conta = tipo != kContabil;
    return t;
}

// An open shift takes precedence over the general register, whose code counts when above 0.
QString DebitLine(bool turnoAberto, int caixaGeral, const QString& login)
{
    if (turnoAberto) return QStringLiteral("Pagamento será debitado no caixa do(a) ") + FuncoesU::ProperCase(login);
    if (caixaGeral > 0) return QStringLiteral("Pagamento será debitado no caixa retaguarda !");
    return QStringLiteral("Pagamento será debitado no caixa geral !");
}

// The first failing check decides message and focus, so the order is what the user sees. A partial
// payment is no failure: Ok() stays true and the caller has to put the question when
// PerguntarParcial is set.
TVeredito Check(const TChecagem& c)
{
    TVeredito r;
    auto parar = [&](const QString& m, TFoco f) {
        r.Mensagem = m;
        r.Foco = f;
        r.Parar = true;
        return r;
    };
    if (c.Usuario <= 0) return parar(kSemUsuario, TFoco::Usuario);
    // Paying nothing is refused just while something remains due. A discount of 50 on a base of 50
    // leaves 0 due and passes.
    if (c.Pago == kZero && c.Restante > kZero) return parar(kNadaPago, TFoco::Dinheiro);
    if (c.Tipo != kContabil && c.Banco > kZero) {
        if (c.Tipo.trimmed().isEmpty()) return parar(kSemBandeira, TFoco::Tipo);
        if (c.ContaTexto.trimmed().isEmpty()) return parar(kSemConta, TFoco::Conta);
    }
    // Compared as displayed, to two decimals and with negatives as "0,00", so differences the user
    // cannot see do not block the settlement.
    if (Shown(c.TotalTroco) != Shown(c.Troco)) return parar(kTrocoErrado, TFoco::TrocoDinheiro);
    if (c.Desconto > c.Base + c.Juros) return parar(kDescontoAlto, TFoco::Desconto);
    r.PerguntarParcial = c.Restante > kZero;
    return r;
}

QString YearQuestion(int ano)
{
    return QStringLiteral("Tem certeza que o pagamento foi em ") + QString::number(ano) + QLatin1Char('?');
}

// A rate that is zero, negative or not a number counts as no rate, and the value is returned
// unconverted. An instalment of 100 at a rate of 5.25 gives 525.
Currency ConvertedValue(Currency vlrParcela, double moedaReal)
{
    if (!(moedaReal > 0) || moedaReal == 1.0) return vlrParcela;
    return vlrParcela * Currency(moedaReal);
}

// Three equal values of 10 with base 30 and 100 in cash give 33.33, 33.33 and 33.34. The last
// share comes from subtraction, not from its own weight, so the rounding difference falls there
// and the shares add up to the total.
QList<TParte> Split(const QList<Currency>& convertidos, Currency base, const TParte& total)
{
    QList<TParte> out;
    if (convertidos.isEmpty()) return out;
    using M = Currency TParte::*;
    // The loop reaches just the amounts listed here; one added to TParte but not to this table
    // would stay 0 in each share.
    static constexpr M kCampos[] = {&TParte::Dinheiro,      &TParte::Banco,        &TParte::Cheque,
                                    &TParte::TrocoDinheiro, &TParte::TrocoCredito, &TParte::TrocoCheque,
                                    &TParte::Juros,         &TParte::Desconto};
    TParte soma;
    for (int i = 0; i < convertidos.size(); ++i) {
        TParte p;
        const bool ultima = i == convertidos.size() - 1;
        for (M m : kCampos) {
            if (ultima) {
                p.*m = total.*m - soma.*m;
            } else {
                // A zero base would divide by zero; the earlier shares become 0 and the last one
                // receives everything.
                p.*m = base == kZero ? kZero : rtl::RoundCents(convertidos[i] * (total.*m) / base);
                soma.*m += p.*m;
            }
        }
        out.append(p);
    }
    return out;
}

// Stops at the first unsuitable row, with a settled one reported before a different creditor. The
// request is then half filled, so Recusa must be looked at before any other field.
TPedidoConsole ConsoleSettlement(const QList<TLinhaConsole>& rows, int fornecedorAtual, double hoje)
{
    TPedidoConsole p;
    for (const TLinhaConsole& r : rows) {
        if (r.Fornecedor != fornecedorAtual || r.Paga) {
            p.Recusa = r.Paga ? kMultiplosPagas : kMultiplosCliente;
            return p;
        }
        p.Chaves << r.Chave;
        p.Convertidos << r.Convertido;
        p.Base += r.Convertido;
        // A row without a due date (0) does not take part in the search for the earliest.
        if (r.Vencimento > 0 && (p.Vencimento == 0 || r.Vencimento < p.Vencimento)) p.Vencimento = r.Vencimento;
    }
    // The days late of the due date the payment carries, the earliest one.
    const int atraso = p.Vencimento > 0 ? int(std::floor(hoje) - std::floor(p.Vencimento)) : 0;
    // Whole days are compared, ignoring the time: due on day 45000 and paid at 45003.7 is 3 days
    // late. A due date still ahead gives 0 instead of a negative count.
    p.DiasAtraso = std::max(atraso, 0);
    if (!rows.isEmpty()) p.Departamento = rows.last().Departamento;
    return p;
}

// Selecting 2 rows of a payment with 3 live instalments is refused. An empty selection passes the
// first loop unnoticed and is caught by the test after it, which also makes the later last() calls
// valid.
TPedidoConsole ConsoleResettlement(const QList<TLinhaConsole>& rows, int vivas)
{
    TPedidoConsole p;
    for (const TLinhaConsole& r : rows)
        if (r.PgtoCodigo <= 0) {
            p.Recusa = kSomentePagas;
            return p;
        }
    if (rows.isEmpty() || vivas != rows.size()) {
        p.Recusa = kTodasJuntas;
        return p;
    }
    for (const TLinhaConsole& r : rows) {
        p.Chaves << r.Chave;
        // Posted again with their shares of the payment, by value in reais as when first settled.
        p.Convertidos << r.Convertido;
        p.Base += r.Convertido;
        const TValores& v = r.Valores;
        TValores& t = p.Presets;
        t.Dinheiro += v.Dinheiro;
        t.Banco += v.Banco;
        t.Cheque += v.Cheque;
        t.TrocoDinheiro += v.TrocoDinheiro;
        t.TrocoCredito += v.TrocoCredito;
        t.TrocoCheque += v.TrocoCheque;
        t.Juros += v.Juros;
        t.Desconto += v.Desconto;
    }
    p.PgtoCodigo = rows.last().PgtoCodigo;
    p.Departamento = rows.last().Departamento;
    return p;
}

// The prefix is added again when a remainder is itself partly paid: "RESTANTE -ALUGUEL" becomes
// "RESTANTE -RESTANTE -ALUGUEL".
QString RemainderDescription(const QString& descricao, const QString& nf)
{
    if (!descricao.isEmpty()) return QStringLiteral("RESTANTE -") + descricao;
    if (!nf.isEmpty()) return QStringLiteral("RESTANTE DA NOTA FISCAL Nº ") + nf;
    return QStringLiteral("RESTANTE");
}

Currency TakeCashChange(TValores& v)
{
    const Currency x = v.TrocoDinheiro;
    v.TrocoDinheiro = kZero;
    return x;
}

// Credit rows come first because they are due even when nothing goes through the cash. They carry
// no debit or credit, as no money moves: the amount stands in their text and in CreditoDelta.
// Using 30 of credit and receiving 10 as new credit gives a delta of -20.
TPostagem PlanInstalment(const TInstalmentPost& p)
{
    TPostagem out;
    const TValores& v = p.Valores;
    auto caixa = [&](const QString& forma, const QString& descricao, Currency debito, Currency credito,
                     bool linhaCredito = false) {
        out.Linhas.append({TTabela::Caixa, forma, Cut(descricao, kCaixaDescricao), debito, credito, linhaCredito});
    };
    if (v.CredCli > kZero) {
        out.CreditoDelta -= v.CredCli;
        caixa(QStringLiteral("DÉBITO"),
              QStringLiteral("UTILZADO ") + Money(v.CredCli) + QStringLiteral(" DO CRÉDITO ANTERIOR - ") + p.Descricao,
              kZero, kZero, true);
    }
    if (v.TrocoCredito > kZero) {
        out.CreditoDelta += v.TrocoCredito;
        caixa(QStringLiteral("CRÉDITO"),
              QStringLiteral("ADICIONADO ") + Money(v.TrocoCredito) + QStringLiteral(" AO CRÉDITO ANTERIOR - ") +
                  p.Descricao,
              kZero, kZero, true);
    }
    // Leaves before the bank-ledger row too, so with the cash box unchecked just the credit rows
    // are planned.
    if (!p.Caixa) return out;
    const bool contabil = p.Tipo == kContabil;
    // Stands in for an empty description in the cash payment row, with the number padded to two
    // digits: instalment 3 gives "PARC.Nº 03".
    const QString descricao = p.Descricao.isEmpty() ? QStringLiteral("PARC.Nº ") +
                                                          QStringLiteral("%1").arg(p.NrParcela, 2, 10, QLatin1Char('0'))
                                                    : p.Descricao;
    // Posted net of the change: 120 in cash with 20 back is a debit of 100. Equal amounts produce
    // no row.
    if (!contabil && v.Dinheiro > v.TrocoDinheiro)
        caixa(p.Tipo == QStringLiteral("DEPÓSITO") ? p.Tipo : QStringLiteral("DINHEIRO"), descricao,
              v.Dinheiro - v.TrocoDinheiro, kZero);
    if (v.Banco > kZero && !contabil)
        out.Linhas.append({TTabela::CaixaBanco, p.Tipo, Cut(p.Descricao, kCaixaBancoDescricao), v.Banco, kZero, false});
    // Occurs for example when a cheque overpays: cash 0 and 20 of cash change give a credit of 20.
    // This goes before the "CONTÁBIL" case, so that kind is netted the same way.
    if (v.Dinheiro < v.TrocoDinheiro) {
        // Change received in cash beyond the cash paid comes into the cash, net.
        caixa(QStringLiteral("DINHEIRO"), QStringLiteral("TROCO - ") + p.Descricao, kZero,
              v.TrocoDinheiro - v.Dinheiro);
    } else if (contabil) {
        caixa(kContabil, p.Descricao, v.Dinheiro - v.TrocoDinheiro, kZero);
    }
    return out;
}

// trocoCheque just decides whether rows are made; each row takes its own cheque's value. A company
// cheque coming back is entered as a debit, a third party's cheque as a credit.
QList<TLancamento> PlanChangeCheques(const QList<TChequePlano>& cheques, Currency trocoCheque, const QString& descricao)
{
    QList<TLancamento> out;
    if (!(trocoCheque > kZero)) return out;
    for (const TChequePlano& c : cheques) {
        const QString d =
            (c.Empresa ? QStringLiteral("TROCO CHQ.EMPRESA Nº ") : QStringLiteral("TROCO CHQ.TERCEIRO Nº ")) +
            c.Numero + QStringLiteral(" - ") + descricao;
        out.append({TTabela::Caixa, QStringLiteral("CHEQUE"), Cut(d, kCaixaDescricao), c.Empresa ? c.Valor : kZero,
                    c.Empresa ? kZero : c.Valor, false});
    }
    return out;
}

// As with the change cheques, recCheque is just a gate. A customers' cheque is debited by its
// value, while an own cheque gets a row with zero amounts that merely records its number.
QList<TLancamento> PlanPaymentCheques(const QList<TChequePlano>& cheques, Currency recCheque, const QString& descricao)
{
    QList<TLancamento> out;
    if (!(recCheque > kZero)) return out;
    for (const TChequePlano& c : cheques) {
        // An own cheque leaves the bank, not the cash.
        const QString d = (c.Empresa ? QStringLiteral("CHEQUE DA EMPRESA Nº ") : QStringLiteral("CHEQUE Nº ")) +
                          c.Numero + QStringLiteral(" - ") + descricao;
        out.append({TTabela::Caixa, QStringLiteral("CHEQUE"), Cut(d, kCaixaDescricao), c.Empresa ? kZero : c.Valor,
                    kZero, false});
    }
    return out;
}

} // namespace cadBaixaPagarRules
