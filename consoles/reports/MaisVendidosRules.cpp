/*
 * Builds the text and parameters of one SELECT over sale lines and products, and works out the
 * dates its filter starts from. Monta picks one of two statement shapes, inserts the sale
 * conditions that VendaConta writes for the table alias in use, and binds the same two period
 * parameters to either. Both shapes return their columns in the same order, so the reader of the
 * rows needs no case per variant.
 */
#include "consoles/reports/MaisVendidosRules.h"

namespace MaisVendidosRules {

// Starts from day 1 so that month lengths don't matter: 31 March 2024 gives 1 March, then 1
// February, and the end is 1 March less a day, 29 February.
std::pair<QDate, QDate> MesAnterior(QDate hoje)
{
    const QDate primeiro = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    return {primeiro, primeiro.addMonths(1).addDays(-1)};
}

// 15 January gives 14 February. addMonths shortens to the month's last day, so 31 January in a
// common year gives 28 February less a day, the 27th.
QDate FimSeguinte(QDate inicio) { return inicio.isValid() ? inicio.addMonths(1).addDays(-1) : QDate(); }

namespace {
// A sale that counts: outgoing, not excluded, no quote, dated in the half-open period.
QStringList VendaConta(const QString& alias)
{
    return {QStringLiteral(
                "  AND %1.ENTRADA_SAIDA = 'SAÍDA' AND COALESCE(%1.EXCLUIDO, '') <> 'S' AND %1.BO_ORCAMENTO = 'N'")
                .arg(alias),
            QStringLiteral("  AND %1.DT_VENDA >= :pData1 AND %1.DT_VENDA < :pData2").arg(alias)};
}
} // namespace

TConsultaRelatorio Monta(TVariante v, QDate data1, QDate data2)
{
    TConsultaRelatorio c;
    if (v == TVariante::EstoqueSemVenda) {
        // Sold is a line dated in the period, whatever the sale's number.
        c.Linhas
            << QStringLiteral("SELECT PRODUTOS.NOME_PRODUTO, PRODUTOS.QT_ESTOQUE, PRODUTOS.UNIDADE,")
            << QStringLiteral(
                   "  CAST(0 AS DOUBLE PRECISION) AS TOTAL, PRODUTOS.CODIGO, PRODUTOS.COD_BARRAS, PRODUTOS.FABRICANTE")
            << QStringLiteral("FROM PRODUTOS")
            << QStringLiteral("WHERE PRODUTOS.STATUS = 'ATIVO' AND PRODUTOS.QT_ESTOQUE > 0")
            << QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM VENDAITEM ITEM")
            << QStringLiteral("    INNER JOIN VENDA V ON V.NOTA_FISCAL = ITEM.NOTA_FISCAL")
            << QStringLiteral("    WHERE ITEM.COD_PRODUTO = PRODUTOS.COD_PRODUTO AND ITEM.QTDECANCELADA IS NULL");
        c.Linhas << VendaConta(QStringLiteral("V"));
        // Closes the NOT EXISTS opened above. The bracket goes on the last line VendaConta
        // returned, so that list must not be empty.
        c.Linhas.last() += QLatin1Char(')');
        c.Linhas << QStringLiteral("ORDER BY PRODUTOS.QT_ESTOQUE DESC, PRODUTOS.NOME_PRODUTO");
    } else {
        c.Linhas << QStringLiteral("SELECT PRODUTOS.NOME_PRODUTO, PRODUTOS.QT_ESTOQUE, PRODUTOS.UNIDADE,")
                 << QStringLiteral(
                        "  SUM(VENDAITEM.QTDE) AS TOTAL, PRODUTOS.CODIGO, PRODUTOS.COD_BARRAS, PRODUTOS.FABRICANTE")
                 << QStringLiteral("FROM VENDA")
                 << QStringLiteral("INNER JOIN VENDAITEM ON VENDAITEM.NOTA_FISCAL = VENDA.NOTA_FISCAL")
                 << QStringLiteral("INNER JOIN PRODUTOS ON PRODUTOS.COD_PRODUTO = VENDAITEM.COD_PRODUTO")
                 << QStringLiteral("WHERE VENDAITEM.COD_PRODUTO > 0 AND VENDAITEM.QTDECANCELADA IS NULL");
        c.Linhas << VendaConta(QStringLiteral("VENDA"));
        if (v == TVariante::VendidosComEstoque) c.Linhas << QStringLiteral("  AND PRODUTOS.QT_ESTOQUE > 0");
        c.Linhas << QStringLiteral(
                        "GROUP BY PRODUTOS.NOME_PRODUTO, PRODUTOS.QT_ESTOQUE, PRODUTOS.UNIDADE, PRODUTOS.CODIGO,")
                 << QStringLiteral("  PRODUTOS.COD_BARRAS, PRODUTOS.FABRICANTE")
                 << QStringLiteral("ORDER BY 4 DESC, 1");
    }
    c.Parametros.emplace_back(QStringLiteral("pData1"), QDateTime(data1, QTime(0, 0)));
    // The day after data2 at midnight, compared with "<", keeps sales of any hour on data2.
    c.Parametros.emplace_back(QStringLiteral("pData2"), QDateTime(data2.addDays(1), QTime(0, 0)));
    return c;
}

QString Corta(const QString& texto) { return texto.left(10); }

} // namespace MaisVendidosRules
