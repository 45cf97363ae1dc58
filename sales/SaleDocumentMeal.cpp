/*
 * Writes a turnstile meal as a complete sale, header and single line, and handles sales bought
 * ahead for a card. InsertMeal draws the keys first, inserts the header, adds its net total and
 * then stores the line under the same sale key. OpenCardSale and MarkCardSalesUsed share one test
 * for an open card sale, so a sale that was marked is no longer found. Both read the card through
 * MealCardNumber and do nothing with a card that is not a number.
 */
#include "sales/SaleDocumentMeal.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

namespace SaleDocumentSave {

namespace {

// A missing value is bound as a null of the column's type; isNull is true for an invalid QVariant
// as well.
QVariant MealOr(const QVariant& v, QMetaType::Type type) { return v.isNull() ? QVariant(QMetaType(type)) : v; }

// A card number the tables' integer column can hold; none otherwise.
std::optional<int> MealCardNumber(const QString& card)
{
    bool ok = false;
    // " 12 " gives 12, while an empty text, "12A" or a number beyond the int range such as
    // 3000000000 gives none.
    const int n = card.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

TMealNew InsertMeal(TDatabase& db, const TMealSale& m)
{
    TMealNew n;
    // The key is drawn before the insert because header, totals and line all need it. A Firebird
    // generator does not go back on rollback, so a failed meal leaves a gap in the numbers.
    n.Sale = data::CachedValue(db, QStringLiteral("SELECT CAST(GEN_ID(GEN_VENDA_ID, 1) AS INTEGER) FROM RDB$DATABASE"))
                 .toInt();
    n.Nf = CadVendaNumbers::DrawSaleNumber(db);
    const double price = m.Price.ToDouble();
    // The header's totals: the rule over the meal's one line, a product at its price.
    SaleDocument::TRuleLine meal;
    // Quantity 1 with gross and sold value both at the price, so the line carries no discount and
    // no interest into the rule.
    meal.Values.Qtde = rtl::Currency(1);
    meal.Values.VlBruto = m.Price;
    meal.Values.VlCusto = rtl::Currency(m.Cost);
    meal.VlVendido = m.Price;
    const SaleDocument::THeaderTotals t = SaleDocument::Rule({meal});
    // Twelve values are bound; the rest is fixed text in the statement, such as zero discounts and
    // interest and a single instalment. A column added to the list must keep its place among the
    // values.
    data::CachedExec(
        db,
        QStringLiteral(
            "INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, "
            "TOTAL_DESCONTO, TOTAL_JUROS, PC_DESCONTO, PC_JUROS, VL_ENTRADA, NR_PARCELAS, COD_DEPARTAMENTO, NF, FRETE, "
            "STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, USUARIO_CODIGO, NOTA_VL_OUTRAS_DESP, NOTA_VL_IPI, "
            "NOTA_TOT_REC_PARCIAL, NOTA_BC_ICMS, NOTA_VL_ICMS, NOTA_BC_ICMS_SUBST, NOTA_VL_ICMS_SUBST, NOTA_VL_FRETE, "
            "NOTA_VL_SEGURO, DESCONTO_PRODUTOS, DESCONTO_SERVICO, PCDESCONTO_SERVICO, FORMA_PAGAMENTO, COD_CFOP, "
            "NOTA_FORMAPGTO, ECF_CODIGO) VALUES (?, ?, ?, 'N', ?, ?, 0, 0, 0, 0, 0, 1, ?, ?, "
            "'1 - POR CONTA DO DESTINATÁRIO/REMETENTE', 'VENDA', 'SAÍDA', 'NORMAL', 'NORMAL', ?, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, 0, ?, ?, ?, ?)"),
        {n.Sale, MealOr(m.Customer, QMetaType::Int), m.At, t.TotItens.ToDouble(), t.TotalBruto.ToDouble(),
         MealOr(m.Department, QMetaType::Int), n.Nf, MealOr(m.User, QMetaType::Int), m.FormaPagamento,
         MealOr(m.Cfop, QMetaType::QString), m.NotaFormaPgto, MealOr(m.Ecf, QMetaType::Int)});
    // TOTAL_LIQUIDO is not in the insert above, so it is written here, when the header's row
    // already exists.
    SaleDocument::StoreTotals(db, n.Sale,
                              SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalLiquido, t.TotalLiquido));
    SaleLines::TNewLine line;
    line.Sale = n.Sale;
    line.Product = m.Product;
    line.Qtde = 1;
    line.VlBruto = m.Price;
    line.VlVendido = m.Price;
    line.VlUnit = price;
    line.VlCusto = m.Cost;
    line.Servico = m.Name;
    line.Tipovendaitem = QStringLiteral("PRODUTO");
    line.Inicio = m.At;
    line.Desconto = rtl::Currency{};
    // Only real values are copied: toString() on a null would put an empty text where the member
    // should stay unset.
    if (!m.Cfop.isNull()) line.Cfop = m.Cfop.toString();
    if (!m.Cst.isNull()) line.Cst = m.Cst.toString();
    if (!m.Unit.isNull()) line.Unidade = m.Unit.toString();
    SaleLines::StoreGivenLine(db, line);
    return n;
}

std::optional<TCardSale> OpenCardSale(TDatabase& db, const QString& card)
{
    const std::optional<int> n = MealCardNumber(card);
    if (!n) return std::nullopt;
    // FIRST 1 with the order by key picks the lowest sale number when a card has several open
    // sales. The left join keeps a sale whose customer is not found; its name then comes out
    // empty.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral(
            "SELECT FIRST 1 V.NOTA_FISCAL, V.COD_CLIENTE, C.NOME_RAZAO FROM VENDA V LEFT JOIN CLIENTES C ON "
            "C.COD_CLIENTE = V.COD_CLIENTE WHERE (V.EXCLUIDO IS NULL OR V.EXCLUIDO = '') AND V.NOTA_MESA = ? "
            "AND (V.VENDA_USOUCARTAO IS NULL OR V.VENDA_USOUCARTAO = '') ORDER BY V.NOTA_FISCAL"),
        {*n});
    if (r.isEmpty()) return std::nullopt;
    return TCardSale{r[0].toInt(), r[1], r[2].toString()};
}

void MarkCardSalesUsed(TDatabase& db, const QString& card)
{
    const std::optional<int> n = MealCardNumber(card);
    if (!n) return;
    // All open sales of the card are marked, not just the one OpenCardSale returns: with 100 and
    // 105 open, that one returns 100 and this marks both.
    data::CachedExec(db,
                     QStringLiteral("UPDATE VENDA SET VENDA_USOUCARTAO = 'S' WHERE (EXCLUIDO IS NULL OR EXCLUIDO = '') "
                                    "AND NOTA_MESA = ? AND (VENDA_USOUCARTAO IS NULL OR VENDA_USOUCARTAO = '')"),
                     {*n});
}

} // namespace SaleDocumentSave
