/*
 * Builds the sales ranking and totals statements, reads their rows and formats the figures. Monta
 * picks columns, grouping and order by type, and LinhaDe must be given the same type to find the
 * columns again. Ranking then puts the read lines into their final order and cuts them to five;
 * the remaining functions turn a line into text.
 */
#include "consoles/reports/InformacoesVendasRules.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace InformacoesVendasRules {

using rtl::Currency;

namespace {
// The one set of lines: outgoing sales of the period, not excluded, no quote, lines neither
// cancelled nor with a cancelled quantity, of products with a group.
QStringList Linhas()
{
    return {
        QStringLiteral("FROM VENDAITEM"),
        QStringLiteral("INNER JOIN VENDA ON VENDA.NOTA_FISCAL = VENDAITEM.NOTA_FISCAL"),
        QStringLiteral("INNER JOIN PRODUTOS ON PRODUTOS.COD_PRODUTO = VENDAITEM.COD_PRODUTO"),
        QStringLiteral("INNER JOIN GRUPO ON GRUPO.CODIGO_GRUPO = PRODUTOS.CODIGO_GRUPO"),
        QStringLiteral("WHERE VENDA.DT_VENDA >= :pData1 AND VENDA.DT_VENDA < :pData2"),
        QStringLiteral(
            "  AND VENDA.ENTRADA_SAIDA = 'SAÍDA' AND COALESCE(VENDA.EXCLUIDO, '') <> 'S' AND VENDA.BO_ORCAMENTO = 'N'"),
        QStringLiteral("  AND VENDAITEM.CANCELADO IS NULL AND VENDAITEM.QTDECANCELADA IS NULL")};
}

// Each line's cost rounded to four places first, then summed in fixed point: the total is the sum
// of its parts.
const QString kMedidas = QStringLiteral(
    "  SUM(VENDAITEM.QTDE) AS QTDE, AVG(VENDAITEM.VL_CUSTO) AS CUSTO_MEDIO,\n"
    "  SUM(CAST(COALESCE(VENDAITEM.VL_CUSTO, 0) * COALESCE(VENDAITEM.QTDE, 0) AS NUMERIC(18, 4))) AS CUSTO,\n"
    "  SUM(CAST(COALESCE(VENDAITEM.VL_VENDIDO, 0) AS NUMERIC(18, 4))) AS VENDA");
// Repeats the VENDA and CUSTO expressions of kMedidas, so the order by profit uses the same
// rounding as the printed sums; change them together.
const QString kLucro =
    QStringLiteral("SUM(CAST(COALESCE(VENDAITEM.VL_VENDIDO, 0) AS NUMERIC(18, 4))) - "
                   "SUM(CAST(COALESCE(VENDAITEM.VL_CUSTO, 0) * COALESCE(VENDAITEM.QTDE, 0) AS NUMERIC(18, 4)))");
} // namespace

TConsultaRelatorio Monta(TConsultaTipo tipo, QDate data1, QDate data2)
{
    TConsultaRelatorio c;
    switch (tipo) {
    case TConsultaTipo::ProdutosPorQuantidade:
    case TConsultaTipo::ProdutosPorLucro:
        // ORDER BY 4 is QTDE, after code, name and group. Grouping by the code as well keeps two
        // products of the same name apart. The order is ascending, and Ranking turns it round.
        c.Linhas
            << QStringLiteral(
                   "SELECT VENDAITEM.COD_PRODUTO, CAST(udf_CollateBr(PRODUTOS.NOME_PRODUTO) AS VARCHAR(150)) AS NOME,")
            << QStringLiteral("  GRUPO.GRUPO AS GRUPO,") << kMedidas << Linhas() << QStringLiteral("GROUP BY 2, 1, 3")
            << (tipo == TConsultaTipo::ProdutosPorQuantidade ? QStringLiteral("ORDER BY 4, 2")
                                                             : QStringLiteral("ORDER BY %1, 2").arg(kLucro));
        break;
    case TConsultaTipo::GruposPorQuantidade:
    case TConsultaTipo::GruposPorLucro:
        // There is no code column here, so QTDE moves to position 3 and the name to 1.
        c.Linhas << QStringLiteral("SELECT GRUPO.GRUPO AS NOME, GRUPO.GRUPO AS GRUPO,") << kMedidas << Linhas()
                 << QStringLiteral("GROUP BY GRUPO.GRUPO")
                 << (tipo == TConsultaTipo::GruposPorQuantidade ? QStringLiteral("ORDER BY 3, 1")
                                                                : QStringLiteral("ORDER BY %1, 1").arg(kLucro));
        break;
    case TConsultaTipo::Totais:
        // The two blank columns keep the layout of the group statements, so LinhaDe reads both
        // alike. Without GROUP BY one row comes back even when nothing was sold, with null sums.
        c.Linhas << QStringLiteral("SELECT CAST('' AS VARCHAR(1)) AS NOME, CAST('' AS VARCHAR(1)) AS GRUPO,")
                 << kMedidas << Linhas();
        break;
    }
    c.Parametros.emplace_back(QStringLiteral("pData1"), QDateTime(data1, QTime(0, 0)));
    // Midnight after the last day, exclusive, takes in sales at any hour of data2.
    c.Parametros.emplace_back(QStringLiteral("pData2"), QDateTime(data2.addDays(1), QTime(0, 0)));
    return c;
}

TLinha LinhaDe(TConsultaTipo tipo, const QVariantList& r)
{
    // The product statements start with the code, which shifts the rest by one: quantity is column
    // 3 there and 2 otherwise. Column o + 2 + 1, the average cost, is skipped.
    const int o = tipo == TConsultaTipo::ProdutosPorQuantidade || tipo == TConsultaTipo::ProdutosPorLucro ? 1 : 0;
    TLinha l;
    l.Nome = r.value(o).toString();
    l.Grupo = r.value(o + 1).toString();
    // A null sum would read as 0, so its absence is kept apart in a flag.
    l.TemQuantidade = !r.value(o + 2).isNull();
    l.Quantidade = r.value(o + 2).toDouble();
    l.Custo = Currency(r.value(o + 4).toDouble());
    l.Venda = Currency(r.value(o + 5).toDouble());
    return l;
}

std::vector<TLinha> Ranking(std::vector<TLinha> linhas, bool porLucro)
{
    // Largest first, with equal figures ordered by name from Z to A: quantities A 3, B 7 and C 7
    // come out as C, B, A. The comparison must stay strict, as std::stable_sort requires.
    std::stable_sort(linhas.begin(), linhas.end(), [porLucro](const TLinha& a, const TLinha& b) {
        if (porLucro ? a.Lucro() != b.Lucro() : a.Quantidade != b.Quantidade)
            return porLucro ? a.Lucro() > b.Lucro() : a.Quantidade > b.Quantidade;
        return a.Nome > b.Nome;
    });
    // The cut follows the sort, so the five kept are the highest; a shorter list stays whole.
    if (linhas.size() > 5) linhas.resize(5);
    return linhas;
}

QString Formata(Currency v) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.ToDouble()); }

QString Nome(const TLinha& l, bool produto) { return produto ? l.Nome + QStringLiteral(" - ") + l.Grupo : l.Nome; }

QString Quantidade(const TLinha& l)
{
    return l.TemQuantidade ? rtl::FormatFloat(QStringLiteral("###,###,##0.00"), l.Quantidade) : QStringLiteral("0,00");
}

QString Valores(const TLinha& l)
{
    // Padding to 11 characters lines up the three amounts in a fixed-width font: "0,00" gets seven
    // spaces in front. A longer amount is not cut but pushes the rest to the right.
    return Formata(l.Custo).rightJustified(11) + Formata(l.Venda).rightJustified(11) +
           Formata(l.Lucro()).rightJustified(11);
}

} // namespace InformacoesVendasRules
