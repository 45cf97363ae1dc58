/*
 * Works out the amounts, captions and refusals of a settlement from plain values, with no widget
 * or database access. The entered amounts live in TValores, which the functions change in place.
 * Calcula is the centre: it refreshes the amount due and returns the totals, change and remainder.
 * BoxLeft, ApplyCredit and DiscountLeft only move amounts between boxes, so the totals are stale
 * until Calcula runs again. Check recalculates nothing and judges the figures handed to it in
 * TChecagem.
 */
#include "finance/receivables/BaixaReceberRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using rtl::Currency;

namespace BaixaReceberRules {

namespace {
const Currency kZero;
void Floor0(Currency& c)
{
    if (c < kZero) c = kZero;
}
QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
// Without thousands grouping, unlike Money.
QString Plain(Currency c) { return rtl::FormatCurr(QStringLiteral("########0.00"), c); }
} // namespace

// The later tests override the earlier ones: the manual tag beats the service order, which beats
// the sale. PARCIAL can only arrive through preset.
QString DeriveOrigin(const QString& preset, bool fromSale, bool fromServiceOrder, const QString& callerTag)
{
    if (!preset.isEmpty()) return preset;
    QString o = fromSale ? BaixaReceberGrava::Origem::Venda : BaixaReceberGrava::Origem::Console;
    if (fromServiceOrder) o = BaixaReceberGrava::Origem::OS;
    if (callerTag == BaixaReceberGrava::Origem::Manual) o = BaixaReceberGrava::Origem::Manual;
    return o;
}

TCalculo Calcula(TValores& v, const TContexto& c)
{
    TCalculo r;
    // Must be read before Receber is recomputed. Cash equal to the old amount due follows the new
    // one: with 100 due and 100 in cash, interest of 5 makes both 105. Any other cash amount stays
    // as typed.
    const bool segue = v.Dinheiro == v.Receber;
    v.Receber = (c.Origem == BaixaReceberGrava::Origem::Console ? c.ConsoleBase : v.Parcela) + v.Juros - v.Desconto;
    for (Currency* x : {&v.Aparelho, &v.Permuta, &v.Boleto, &v.Dinheiro, &v.Banco, &v.CredCli}) Floor0(*x);
    // The cheque total is rebuilt from the list on every call, so a value put straight into
    // v.Cheque is lost.
    v.Cheque = kZero;
    for (Currency x : c.ChequesRecebidos) v.Cheque += x;
    Floor0(v.Cheque);
    v.TrocoCheque = kZero;
    for (Currency x : c.ChequesTroco) v.TrocoCheque += x;
    // Only cheques are taken off here: 105 due with a 40 cheque leaves 65 in cash. Cheques above
    // the amount due make this negative, hence the second flooring below.
    if (segue) v.Dinheiro = v.Receber - v.Cheque;
    for (Currency* x : {&v.Dinheiro, &v.Aparelho, &v.Permuta, &v.Boleto}) Floor0(*x);
    r.TotalRecebido = v.Dinheiro + v.Cheque + v.Banco + v.CredCli + v.Aparelho + v.Permuta + v.Boleto;
    r.Troco = r.TotalRecebido > v.Receber ? rtl::RoundCents(r.TotalRecebido - v.Receber) : kZero;
    // With no change due, old cash change would otherwise keep the change section open through the
    // test below.
    if (r.Troco == kZero && v.TrocoDinheiro > kZero) v.TrocoDinheiro = kZero;
    r.Restante = rtl::RoundCents(v.Receber - r.TotalRecebido);
    Floor0(r.Restante);
    const bool algum = v.TrocoDinheiro > kZero || v.TrocoCredito > kZero || v.TrocoCheque > kZero ||
                       v.TrocoBanco > kZero || r.Troco > kZero;
    if (algum) {
        // The whole change goes to cash only while no other kind holds a part of it and the credit
        // box is not being edited; otherwise the typed split stands and Check compares its total
        // with the change.
        if (v.TrocoCheque == kZero && v.TrocoBanco == kZero && v.TrocoCredito == kZero && !c.TrocoCreditoComFoco) {
            v.TrocoDinheiro = r.Troco;
            v.TrocoCheque = v.TrocoBanco = v.TrocoCredito = kZero;
        }
        r.SecaoTroco = true;
    } else {
        v.TrocoDinheiro = v.TrocoCheque = v.TrocoBanco = v.TrocoCredito = kZero;
        r.ApagarChequesTroco = !c.ChequesTroco.isEmpty();
    }
    r.TotalTroco = v.TrocoDinheiro + v.TrocoCheque + v.TrocoCredito + v.TrocoBanco;
    r.Recebido = Money(r.TotalRecebido);
    r.TrocoTexto = Plain(r.Troco);
    r.RestanteTexto = Plain(r.Restante);
    r.TotalTrocoTexto = Money(r.TotalTroco);
    return r;
}

// A box that holds the whole amount due empties its rivals, so the sum is not counted twice.
// Cheques and customer credit are left untouched, and leaving the credit box tests the cash, not
// the credit.
void BoxLeft(TCaixa box, TValores& v)
{
    switch (box) {
    case TCaixa::Dinheiro:
    case TCaixa::Credito:
        if (v.Dinheiro == v.Receber) v.Boleto = v.Banco = v.Aparelho = v.Permuta = kZero;
        break;
    case TCaixa::Banco:
        if (v.Banco == v.Receber) v.Dinheiro = v.Aparelho = v.Boleto = v.Permuta = kZero;
        break;
    case TCaixa::Aparelho:
        if (v.Aparelho == v.Receber) v.Banco = v.Dinheiro = v.Permuta = v.Boleto = kZero;
        break;
    case TCaixa::Boleto:
        if (v.Boleto == v.Receber) v.Banco = v.Dinheiro = v.Permuta = v.Aparelho = kZero;
        break;
    case TCaixa::Permuta:
        if (v.Permuta == v.Receber) v.Banco = v.Dinheiro = v.Boleto = v.Aparelho = kZero;
        break;
    }
}

TCredito ApplyCredit(TValores& v, Currency credito, bool posterior, bool cartaoEmpresa)
{
    TCredito r;
    if (credito <= kZero || cartaoEmpresa) return r;
    // With posterior set, a credit of up to and including 10 is shown but not applied.
    const bool guardado = posterior && credito <= Currency(10);
    r.Visivel = true;
    r.Legenda = QStringLiteral("Crédito Disponível: ") + Money(credito);
    if (guardado) {
        r.Legenda += QStringLiteral(" (DISPONÍVEL PARA A PRÓXIMA LOCAÇÃO)");
        r.Vermelho = true;
        return r;
    }
    r.Habilitado = true;
    r.Aplicado = true;
    // Credit never exceeds the amount due: 30 of credit on 100 due turns 100 cash into 70, and 120
    // of credit is used up to 100. The cash is reduced rather than recomputed, so a second call on
    // the same values takes the credit off again.
    v.CredCli = std::min(credito, v.Receber);
    Floor0(v.CredCli);
    v.Dinheiro -= v.CredCli;
    for (Currency* x : {&v.Dinheiro, &v.Aparelho, &v.Permuta, &v.Boleto}) Floor0(*x);
    return r;
}

QString ApplyPaymentMode(const QString& mode, TValores& v, const TContexto& c)
{
    if (mode != QLatin1String("cartao") && mode != QLatin1String("cheque")) return {};
    v.Dinheiro = v.Aparelho = v.Permuta = v.Boleto = kZero;
    // The 2.5% goes into the interest, so it is added again on each call. With 100 due, the first
    // Calcula raises the amount to 102.50, and only then can Banco be filled with it.
    if (mode == QLatin1String("cartao")) v.Juros += rtl::RoundCents(v.Receber * Currency(0.025));
    Calcula(v, c);
    // Cheque mode also uses Banco, since Calcula would overwrite the cheque total; the returned
    // text names the kind.
    v.Banco = v.Receber;
    Calcula(v, c);
    BoxLeft(TCaixa::Banco, v);
    Calcula(v, c);
    return mode == QLatin1String("cartao") ? QStringLiteral("CARTÃO DÉBITO") : QStringLiteral("CHEQUE");
}

// The percentage applies to instalment plus interest: 10% of 100 + 5 gives 10.50. PercentOf is the
// inverse.
Currency DiscountOf(Currency parcela, Currency juros, double percentual)
{
    return rtl::RoundCents(Currency((parcela + juros).ToDouble() * percentual / 100.0));
}

double PercentOf(Currency parcela, Currency juros, Currency desconto)
{
    const double base = (parcela + juros).ToDouble();
    // A base of zero or less yields 0 instead of a division by zero.
    return base > 0 ? rtl::RoundCents(desconto.ToDouble() * 100.0 / base) : 0;
}

void DiscountLeft(TValores& v, Currency receberAntes)
{
    // Cash equal to the earlier amount due is not reduced here.
    if (v.Desconto > kZero && v.Dinheiro > receberAntes) v.Dinheiro -= v.Desconto;
}

QString LimitQuestion(double maximo)
{
    return QStringLiteral("O desconto máximo é de ") + rtl::FormatFloat(QStringLiteral("0.##"), maximo) +
           QStringLiteral("% Digite a senha master?");
}

// The small tolerance keeps floating-point noise from turning a percentage equal to the limit into
// an excess.
bool AboveLimit(double percentual, double maximo) { return percentual > maximo + 1e-9; }

const QStringList& Kinds()
{
    static const QStringList k = {QStringLiteral("DEPÓSITO"), QStringLiteral("CARTÃO DÉBITO"),
                                  QStringLiteral("CARTÃO CRÉDITO"), QStringLiteral("CHEQUE")};
    return k;
}

TTipo KindRules(const QString& tipo)
{
    TTipo t;
    t.ParcelasLegenda = QStringLiteral("Parcelas");
    // Accented names are compared as UTF-16 literals, because QLatin1String would misread their
    // UTF-8 bytes. BOLETO is accepted although Kinds does not offer it.
    if (tipo == QLatin1String("BOLETO") || tipo == QStringLiteral("DEPÓSITO")) {
        t.LimparAutorizacao = true;
    } else if (tipo == QStringLiteral("CARTÃO DÉBITO")) {
        t.AutorizacaoHabilitada = true;
    } else if (tipo == QStringLiteral("CARTÃO CRÉDITO")) {
        t.ParcelasLegenda = QStringLiteral("Parcelas*");
        t.ParcelasHabilitado = true;
        t.AutorizacaoHabilitada = true;
    } else {
        // CHEQUE, an empty text and any unknown kind end up here.
        t.Mostrar = false;
        t.Parcelas = 0;
    }
    return t;
}

QString ReceivingUserCaption(bool registerOpen, int closingRegister, const QString& login)
{
    if (registerOpen) return QStringLiteral("Recebimento será debitado no caixa do(a) ") + FuncoesU::ProperCase(login);
    return closingRegister > 0 ? QStringLiteral("Recebimento será debitado no caixa retaguarda !")
                               : QStringLiteral("Recebimento será debitado no caixa geral !");
}

// A percentage takes precedence over a fixed amount: 5% of 200 gives 10.00. A fixed 10 on 200 is
// reported as 5%, and the percentage is not computed when the net amount is not positive.
TComissao Commission(double pcCobranca, Currency vlCobranca, Currency liquido)
{
    TComissao c;
    if (pcCobranca > 0) {
        c.Valor = rtl::RoundCents(Currency(pcCobranca / 100.0 * liquido.ToDouble()));
        c.Percentual = pcCobranca;
        c.Legenda = QStringLiteral("Comissionado R$ ") + Money(c.Valor) + QStringLiteral(" (") +
                    rtl::FormatFloat(QStringLiteral("0.##"), pcCobranca) + QStringLiteral("%)");
    } else if (vlCobranca > kZero) {
        c.Valor = vlCobranca;
        if (liquido > kZero) c.Percentual = rtl::RoundCents(vlCobranca.ToDouble() * 100.0 / liquido.ToDouble());
        c.Legenda = QStringLiteral("Cobrador Comissionado R$ ") + Money(vlCobranca);
    } else {
        c.Legenda = QStringLiteral("Cobrador Comissionado R$ 0,00");
    }
    return c;
}

// The first failing test decides the message and the focus, so the order of the tests is the order
// in which the user is led through the fields.
TVeredito Check(const TChecagem& c)
{
    auto stop = [](const QString& m, TFoco f) {
        TVeredito v;
        v.Mensagem = m;
        v.Foco = f;
        v.Parar = true;
        return v;
    };
    if (c.Banco > kZero && c.Tipo.trimmed().isEmpty())
        return stop(QStringLiteral("Favor informar o tipo do recebimento!"), TFoco::Tipo);
    if (c.Banco > kZero && c.ParcelasVisivel && c.ParcelasVazio)
        return stop(QStringLiteral("Favor informar o número de parcelas!"), TFoco::Parcelas);
    if (c.Banco > kZero && c.ContaVisivel && c.Conta <= 0)
        return stop(QStringLiteral("Favor informar a conta bancária onde será creditado!"), TFoco::Conta);
    if (c.Boleto > kZero && c.ContaBoleto <= 0)
        return stop(QStringLiteral("Favor informar a conta bancária do boleto!"), TFoco::ContaBoleto);
    // Bank and boleto together may not exceed the amount due: 60 + 50 on 100 is refused, while
    // surplus cash becomes change.
    if (c.Banco + c.Boleto > c.Receber && c.Receber > kZero) return stop(kBancoAcimaDoValor, TFoco::Banco);
    if (c.Troco > c.TotalTroco)
        return stop(QStringLiteral("Favor preencher corretamente as informações do troco!"), TFoco::TrocoDinheiro);
    if (c.Usuario <= 0) return stop(QStringLiteral("Favor preencher o usuário que baixou!"), TFoco::Usuario);
    TVeredito v;
    // An underpayment has three outcomes: PARCIAL is refused, nothing received stops silently with
    // the focus on cash, and a part, such as 60 of 100, raises a question without setting Parar.
    if (c.Restante > kZero) {
        if (c.Origem == BaixaReceberGrava::Origem::Parcial)
            return stop(QStringLiteral("Valor não pode ser menor do que\n") +
                            rtl::FormatCurr(QStringLiteral("####0.00"), c.Receber) + QLatin1Char('!'),
                        TFoco::Dinheiro);
        if (c.Recebido <= kZero) {
            v.Parar = true;
            v.Foco = TFoco::Dinheiro;
            return v;
        }
        v.Perguntar = true;
        v.Mensagem = kMenorQueReceber;
        v.Foco = TFoco::Dinheiro;
    }
    return v;
}

} // namespace BaixaReceberRules
