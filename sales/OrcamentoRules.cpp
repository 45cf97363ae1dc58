/*
 * Computes the proposal's statement, colours, totals, prices and texts from the arguments alone,
 * with no stored state. ConsoleSql grows the text and its parameters side by side. The line
 * amounts share one TAmounts: FromPercentage sets the discount and calls FromGrossAmount, which
 * sets the net and calls FromNet, which settles unit and gross last.
 */
#include "sales/OrcamentoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"

namespace OrcamentoRules {

QStringList ConsoleSortFields()
{
    return {QStringLiteral("COD_ORCAMENTO"),      QStringLiteral("NOME_RAZAO"), QStringLiteral("DATA_ORCAMENTO"),
            QStringLiteral("VALIDADE_ORCAMENTO"), QStringLiteral("STATUS"),     QStringLiteral("TOTAL_LIQUIDO")};
}

TConsoleSql ConsoleSql(int number, const QString& name, const TStateBoxes& b, rtl::TDateTime today,
                       const QString& sortField)
{
    TConsoleSql s;
    s.Lines << QStringLiteral("select * from orcamento,clientes")
            << QStringLiteral("where orcamento.cod_cliente=clientes.cod_cliente");
    if (number > 0) {
        s.Lines << QStringLiteral("and orcamento.cod_orcamento=:pNumero");
        s.Params[QStringLiteral("pNumero")] = number;
    }
    // W: waiting and still valid; X: waiting and expired.
    const QString waiting = QStringLiteral("orcamento.status=:pAguardando");
    const QString valid = QStringLiteral("(") + waiting + QStringLiteral(" and orcamento.VALIDADE_ORCAMENTO>:pData)");
    const QString expired =
        QStringLiteral("(") + waiting + QStringLiteral(" and orcamento.VALIDADE_ORCAMENTO<=:pData)");
    const QString accepted = QStringLiteral("orcamento.status=:pAceito");
    const QString refused = QStringLiteral("orcamento.status=:pNaoAceito");
    QStringList any;
    // With both boxes ticked the date no longer matters, so the plain status test is used; it also
    // keeps quotes with a null validity, which neither comparison would match.
    if (b.Waiting && b.Expired) any << waiting;
    else if (b.Waiting) any << valid;
    else if (b.Expired) any << expired;
    if (b.Accepted) any << accepted;
    if (b.Refused) any << refused;
    // No box ticked must list nothing, so the status is compared with a text that is none of the
    // three states. With all four ticked no condition is added, and quotes of any status appear.
    if (any.isEmpty()) {
        s.Lines << QStringLiteral("and orcamento.status=:pNada");
        s.Params[QStringLiteral("pNada")] = QStringLiteral("NÃO EXIBIR");
    } else if (!(b.Waiting && b.Expired && b.Accepted && b.Refused)) {
        s.Lines << QStringLiteral("and (") + any.join(QStringLiteral(" or ")) + QStringLiteral(")");
        // Parameters are set only for placeholders present in the text. Waiting and Accepted give
        // pAguardando, pData and pAceito, but no pNaoAceito.
        const QString all = s.Lines.last();
        if (all.contains(QLatin1String(":pAguardando"))) s.Params[QStringLiteral("pAguardando")] = Aguardando;
        if (all.contains(QLatin1String(":pData"))) s.Params[QStringLiteral("pData")] = rtl::DateTimeToQDate(today);
        if (b.Accepted) s.Params[QStringLiteral("pAceito")] = Aceito;
        if (b.Refused) s.Params[QStringLiteral("pNaoAceito")] = NaoAceito;
    }
    s.Lines << QStringLiteral("and soundexptbr(clientes.nome_razao) like :pNome");
    s.Params[QStringLiteral("pNome")] = QStringLiteral("%") + FuncoesU::PhoneticKey(name) + QStringLiteral("%");
    // The column name goes into the text itself and cannot be a parameter, so only listed names
    // pass; anything else sorts by COD_ORCAMENTO.
    const QString sort = ConsoleSortFields().contains(sortField) ? sortField : QStringLiteral("COD_ORCAMENTO");
    s.Lines << QStringLiteral("ORDER BY ") +
                   (sort == QLatin1String("NOME_RAZAO") ? QStringLiteral("clientes.") : QStringLiteral("orcamento.")) +
                   sort;
    return s;
}

int ConsoleRowColor(const QString& status, rtl::TDateTime validity, rtl::TDateTime today)
{
    int color = 0xFFFFFF;
    if (status == Aguardando) color = 11665252;
    // Later tests override earlier ones: an expired waiting quote takes the expired colour, while
    // an accepted one keeps its own whatever its validity. Whole days are compared, without the
    // time.
    if (rtl::DateOf(validity) <= rtl::DateOf(today)) color = 5197823;
    if (status == Aceito) color = 16744448;
    if (status == NaoAceito) color = 16727197;
    return color;
}

TTotals Somatudo(const std::vector<TLine>& lines)
{
    TTotals t;
    for (const TLine& l : lines) {
        if (l.Kind == QLatin1String("OFERECIDA")) {
            t.Gross += l.Gross;
            t.Discount += l.Discount;
            t.Net += l.Net;
        } else if (l.Kind == QLatin1String("RECEBIDA") && l.State == QLatin1String("ACEITA")) {
            t.Received += l.Net;
        }
    }
    // Offered lines with a net of 100 and an accepted received line of 30 leave 70. Received lines
    // in another state add nothing.
    t.ToReceive = t.Net - t.Received;
    return t;
}

QString NextReceivedState(const QString& state)
{
    return state == QLatin1String("ACEITA") ? QStringLiteral("RECUSADA") : QStringLiteral("ACEITA");
}

QString ReceivedMenuCaption(const QString& state)
{
    return state == QLatin1String("ACEITA") ? QStringLiteral("&Recusar Proposta") : QStringLiteral("&Aceitar Proposta");
}

int LineColor(const QString& kind, const QString& state)
{
    if (kind != QLatin1String("RECEBIDA")) return 15574908;
    return state == QLatin1String("ACEITA") ? 15897008 : 8684799;
}

QString NewRemarks() { return QStringLiteral("FORMA DE PAGAMENTO\n"); }


rtl::Currency UnitPriceOf(const TProduct& p, const TBands& bands)
{
    // Only "N" prices from the cost: with bands, cost 50 and markup 30 give 65, and a missing band
    // markup counts as 0. Any other value takes SalePrice.
    if (p.FixedPrice == QLatin1String("N") && bands.Any) {
        const double markup = bands.Markup.value_or(0);
        return rtl::Currency(p.Cost + p.Cost * markup / 100.0);
    }
    if (p.FixedPrice == QLatin1String("N")) return rtl::Currency(rtl::RoundCents(p.Cost + p.Cost * p.Markup / 100.0));
    return rtl::Currency(p.SalePrice);
}

void FromGrossAmount(TAmounts& a, rtl::Currency grossAmount)
{
    a.Net = rtl::RoundCents(grossAmount - a.Discount);
    FromNet(a);
}

void FromNet(TAmounts& a)
{
    // The unit is rounded to the cent and the gross is rebuilt from it, while the net stays:
    // quantity 3, net 10 and no discount give unit 3.33 and gross 9.99. A quantity of 0 gives zero
    // for both instead of a division.
    a.Unit = a.Qty != 0 ? rtl::Currency(rtl::RoundCents((a.Net + a.Discount).ToDouble() / a.Qty)) : rtl::Currency();
    a.Gross = a.Unit.ToDouble() * a.Qty;
}

QString FromPercentage(TAmounts& a, rtl::Currency& grossAmount, double percent)
{
    // The percentage applies to the gross already in the line, not to grossAmount. The returned
    // text is worked out from the new gross: with quantity 1 and both amounts 200, 10 percent
    // gives discount 20, net 180 and "10,00".
    a.Discount = a.Gross.ToDouble() * percent / 100.0;
    FromGrossAmount(a, grossAmount);
    // A zero gross would be the divisor below.
    if (a.Gross == 0) return QStringLiteral("0,00");
    return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), a.Discount.ToDouble() * 100.0 / a.Gross.ToDouble());
}

double QuantityOf(const QString& text)
{
    double q = 0;
    if (!rtl::TryStrToFloat(FuncoesU::NumericChars(text), q) || q <= 0) return 1;
    return q;
}

QString CepText(const QString& cep)
{
    // The separators are added whatever the length: "1234" gives "12.34-".
    return cep.mid(0, 2) + QLatin1Char('.') + cep.mid(2, 3) + QLatin1Char('-') + cep.mid(5, 3);
}

QString DateInWords(rtl::TDateTime date)
{
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(date, y, m, d);
    return (QStringLiteral("%1 DE %2 DE %3").arg(d, 2, 10, QLatin1Char('0')).arg(FuncoesU::MonthName(m)).arg(y))
        .toUpper();
}

} // namespace OrcamentoRules
