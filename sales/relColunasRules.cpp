/*
 * Builds the text behind the column print from the values it is given: the SQL for the bar and
 * stirrup rows, the heading line and the payment text. SqlColunas returns one statement whose row
 * order the report's grouping depends on, while Cabecalho and Pagamento return finished strings.
 * The functions share no state and can be called in any order.
 */
#include "sales/relColunasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleBusinessFacts.h"

#include <QStringList>

#include <cmath>

namespace relColunasRules {

// Each CAD_COLUNAS record holds ten bar slots and ten stirrup slots side by side; twenty selects
// joined by union all turn each filled slot into a row. The slot number is padded, so slot 3 reads
// COLUNAS_CM03V. The selects must yield the same twelve columns in the same order and with
// matching types, hence the casts.
QString SqlColunas()
{
    QStringList parts;
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The first select gives the side and quantity columns their type.
        const QString none =
            i == 1 ? QStringLiteral("cast(null as double precision)") : QStringLiteral("cast(0 as double precision)");
        // A bar's metres are legs times centimetres over 100: 4 legs of 350 cm give 14.00. The tag
        // is cast to 11 characters, the length of 2ESTRIBO_01, so the shorter bar tags arrive
        // padded with blanks.
        parts << QStringLiteral("select cast('1VERG_%1' as char(11)) as COLUMN1,c.COLUNAS_VALOR,"
                                "c.COLUNAS_DESCRICAO as DESCRICAO,p.NOME_PRODUTO as PRODUTO,"
                                "c.COLUNAS_PERNAS%1V as PERNAS_DIST,c.COLUNAS_CM%1V as CM,"
                                "cast(round(cast(c.COLUNAS_PERNAS%1V*c.COLUNAS_CM%1V as double precision)/100,2) "
                                "as double precision) as M,"
                                "%2 as LADO1,%2 as LADO2,%2 as LADO3,%2 as LADO4,%2 as QUANTIDADE "
                                "from CAD_COLUNAS c left join PRODUTOS p on p.COD_PRODUTO=c.VERGALHAO%1 "
                                "where c.NOTA_FISCAL=:pNF and c.VERGALHAO%1 is not null")
                     .arg(n, none);
    }
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // A missing side counts as 0. Sides of 15, 30, 15 and 30 give 90, and the added 10 makes
        // 100 cm per stirrup; over 300 cm at a spacing of 16 the metres are 100*300/16/100 =
        // 18.75.
        const QString sides =
            QStringLiteral("cast(coalesce(c.COLUNAS_LADO%1_1,0)+coalesce(c.COLUNAS_LADO%1_2,0)+"
                           "coalesce(c.COLUNAS_LADO%1_3,0)+coalesce(c.COLUNAS_LADO%1_4,0)+10 as float)")
                .arg(n);
        // A spacing of 0 (or none) gives 0 stirrups rather than a failed division.
        const QString metres =
            QStringLiteral("case when coalesce(c.COLUNAS_DIST%1E,0)=0 then 0 else "
                           "round((%2*cast(c.COLUNAS_CM%1E as float)/cast(c.COLUNAS_DIST%1E as float))"
                           "/cast(100 as float),2) end")
                .arg(n, sides);
        // Rounded to whole stirrups here, while the metres use the unrounded quotient: 300/16 =
        // 18.75 counts as 19.
        const QString count = QStringLiteral("case when coalesce(c.COLUNAS_DIST%1E,0)=0 then 0 else "
                                             "round(cast(c.COLUNAS_CM%1E as double precision)/c.COLUNAS_DIST%1E,0) end")
                                  .arg(n);
        parts << QStringLiteral("select cast('2ESTRIBO_%1' as char(11)) as COLUMN1,c.COLUNAS_VALOR,"
                                "c.COLUNAS_DESCRICAO as DESCRICAO,p.NOME_PRODUTO as PRODUTO,"
                                "c.COLUNAS_DIST%1E as PERNAS_DIST,c.COLUNAS_CM%1E as CM,"
                                "cast(%2 as double precision) as M,"
                                "cast(c.COLUNAS_LADO%1_1 as double precision) as LADO1,"
                                "cast(c.COLUNAS_LADO%1_2 as double precision) as LADO2,"
                                "cast(c.COLUNAS_LADO%1_3 as double precision) as LADO3,"
                                "cast(c.COLUNAS_LADO%1_4 as double precision) as LADO4,"
                                "cast(%3 as double precision) as QUANTIDADE "
                                "from CAD_COLUNAS c left join PRODUTOS p on p.COD_PRODUTO=c.ESTRIBO%1 "
                                "where c.NOTA_FISCAL=:pNF and c.ESTRIBO%1 is not null")
                     .arg(n, metres, count);
    }
    // Sorted by position: 3 is DESCRICAO and 1 the tag, whose leading 1 or 2 puts bars before
    // stirrups and whose padded number puts 02 before 10.
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 3,1");
}

namespace {
// 37 becomes 0037, 12345 keeps its five digits, and text that is not a number, the empty string
// included, comes back unchanged.
QString Quatro(const QString& n)
{
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? rtl::FormatFloat(QStringLiteral("0000"), v) : n;
}
} // namespace

QString Cabecalho(const TCabecalho& c)
{
    QString h;
    const QString sep = QStringLiteral("  -  ");
    // The order of the tests decides: a BoOrcamento of N is settled first, then the trade, and
    // only then the quote number and the table; with none of them the date stands alone.
    if (c.BoOrcamento == QLatin1String("N") && c.EntradaSaida == QStringLiteral("SAÍDA"))
        h = QStringLiteral("VENDA Nº ") + Quatro(c.Nf) + sep + QStringLiteral("DATA DA VENDA: ") + c.DtVenda;
    else if (c.BoOrcamento == QLatin1String("N"))
        h = QStringLiteral("ENTRADA Nº ") + Quatro(c.NfEntrada) + sep + QStringLiteral("DATA DA ENTRADA: ") + c.DtVenda;
    else if (SaleBusiness::FatosDoRamo(c.Ramo).OpenTakesStock)
        h = QStringLiteral("CONDIC. Nº ") + Quatro(c.NrOrcamento) + sep + QStringLiteral("DATA CONDIC.: ") + c.DtVenda +
            sep + QStringLiteral("VALIDADE CONDIC.: ") + c.ValidadeOrc;
    else if (!c.NrOrcamento.isEmpty())
        h = QStringLiteral("ORÇ. Nº ") + Quatro(c.NrOrcamento) + sep + QStringLiteral("DATA ORÇ.: ") + c.DtVenda + sep +
            QStringLiteral("VALIDADE ORÇ.: ") + c.ValidadeOrc;
    else if (!c.Mesa.isEmpty())
        h = (c.EmpresaMesa == QLatin1String("V") ? QStringLiteral("ORÇAMENTO Nº ") : QStringLiteral("COMANDA Nº ")) +
            Quatro(c.Mesa) + sep + QStringLiteral("DATA: ") + c.DtVenda;
    else h = QStringLiteral("DATA: ") + c.DtVenda;
    // For a trade with stays this replaces whatever heading was chosen above. Without a separate
    // entry date, a document with BoOrcamento N prints DtVenda as both entry and exit.
    if (SaleBusiness::FatosDoRamo(c.Ramo).ShowsStay) {
        if (!c.NotaDtEntrada.isEmpty())
            h = QStringLiteral("CHECK-OUT Nº ") + Quatro(c.Nf) + sep + QStringLiteral("ENTRADA: ") + c.NotaDtEntrada +
                sep + QStringLiteral("SAÍDA: ") + c.DtVenda;
        else if (c.BoOrcamento == QLatin1String("N"))
            h = QStringLiteral("CHECK-OUT Nº ") + Quatro(c.Nf) + sep + QStringLiteral("ENTRADA: ") + c.DtVenda + sep +
                QStringLiteral("SAÍDA: ") + c.DtVenda;
        else h = QStringLiteral("CHECK-IN Nº ") + Quatro(c.NrOrcamento) + sep + QStringLiteral("ENTRADA: ") + c.DtVenda;
    }
    return h;
}

QString Pagamento(double jurosMes, bool jurosImpressao, const std::vector<TParcela>& parcelas,
                  rtl::Currency totalLiquido)
{
    QString text;
    // The monthly rate is spread over 30 days, so 3 a month comes to 0.1 a day once the trailing
    // zeros are cut.
    if (jurosMes > 0 && jurosImpressao)
        text = QStringLiteral("APÓS O VENCIMENTO, SERÁ COBRADO JUROS ") +
               FuncoesU::StripTrailingZeros(rtl::FormatFloat(QStringLiteral("###,###,###0.000"), jurosMes / 30)) +
               QStringLiteral("% AO DIA.\n");
    if (parcelas.size() == 1 && rtl::CentsOf(parcelas[0].Cheque) == rtl::CentsOf(totalLiquido))
        return QStringLiteral("CHEQUE-----");
    QStringList lines, line;
    for (size_t i = 0; i < parcelas.size(); ++i) {
        const auto& p = parcelas[i];
        line << QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("ºVenc.:") + p.Vencimento +
                    QStringLiteral(" Valor:") + rtl::FormatCurr(QStringLiteral("###,###,##0.00"), p.Valor) +
                    (p.Aberta ? QString() : QStringLiteral("(PAGO)"));
        // Seven instalments give lines of three, three and one; the short last line is added after
        // the loop.
        if (line.size() == 3) {
            lines << line.join(QStringLiteral(" - "));
            line.clear();
        }
    }
    if (!line.isEmpty()) lines << line.join(QStringLiteral(" - "));
    // Every entry but the last is followed by " - ": a line that is not the last ends with it.
    for (int i = 0; i + 1 < lines.size(); ++i) lines[i] += QStringLiteral(" - ");
    // With no interest and no instalments the result is empty, and the report then leaves its
    // payment band out.
    return text + lines.join(QLatin1Char('\n'));
}

} // namespace relColunasRules
