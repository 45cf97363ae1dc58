/*
 * Turns the values of a document's line, header and customer rows into figures, choices of rows
 * and lists of column values, which it hands back without writing them to a dataset. Where a rule
 * has two overloads, the one taking datasets reads the fields and passes plain values to the one
 * that decides. Nothing is kept here between calls, and the database is reached only through the
 * `db` the caller gives, for product figures and the deposit check.
 */
#include "sales/CadVendaLinhasRules.h"

#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaMoneyRows.h"

#include <algorithm>

namespace CadVendaLinhasRules {

SaleDocumentHeader::THeaderChange ResumoEstadia(const TDataSet& l, CadVendaItemDados::TProdutosLinhas& products,
                                                TDatabase& db)
{
    // Each entry holds its product by pointer, so what `products` returned for the first row must
    // still be valid when the summary runs after the last one.
    std::vector<TLinhaEstadia> lines;
    const auto field = [&l](const char* name) { return l.FieldByName(QLatin1String(name)); };
    // Rows are read by index rather than with First and Next, so the list is not stepped through
    // while it is summed.
    for (int r = 0, count = l.RecordCount(); r < count; ++r)
        lines.push_back({l.RecordValue(r, field("SERVICO")).toString(),
                         products.Produto(db, l.RecordValue(r, field("COD_PRODUTO"))),
                         l.RecordValue(r, field("QTDE")).toDouble(), l.RecordValue(r, field("VL_VENDIDO")).toDouble()});
    return ResumoEstadia(lines);
}

CadVendaItemDados::TIcmsEntrada IcmsEntrada(const TDataSet* line, const TDataSet* header, const TDataSet* customer,
                                            const CadVendaItemDados::TProduto* product, bool semIcmsSt, double mva)
{
    CadVendaItemDados::TIcmsEntrada in;
    // -1 marks an unknown product, whose item type then stays an empty string.
    in.CodImposto = product ? product->CodImposto : -1;
    in.Cfop = CampoTexto(line, "COD_CFOP");
    in.Cst = CampoTexto(line, "CST");
    in.ProdTipoItem = product ? product->ProdTipoItem : QString();
    in.Saida = CampoTexto(header, "ENTRADA_SAIDA") == R::Valor::Saida;
    in.SemIcmsSt = semIcmsSt;
    in.Substituto = customer && CampoTexto(customer, "CLI_SUBSTITUTO") == QLatin1String("S");
    // The value sold goes in twice, as a plain number and as money.
    in.Vendido = CampoNumero(line, "VL_VENDIDO");
    in.VlVendido = CampoMoeda(line, "VL_VENDIDO");
    in.VlFrete = CampoMoeda(line, "VL_FRETE");
    in.VlSeguro = CampoMoeda(line, "VL_SEGURO");
    in.VlOutrasDesp = CampoMoeda(line, "VL_OUTRAS_DESP");
    in.Mva = mva;
    if (customer) in.Cnae = CampoTexto(customer, "COD_CNAE");
    return in;
}

std::vector<int> Selecionadas(std::vector<int> selected, int current, bool single)
{
    // With `single`, a lone selected row gives way to the current one: {3} with current 5 gives
    // {5}, but without `single` {3, 5}. The current row is added at the end, so the result is not
    // sorted.
    if (single && selected.size() == 1) selected.clear();
    if (std::find(selected.begin(), selected.end(), current) == selected.end()) selected.push_back(current);
    return selected;
}

std::vector<int> Escolhidas(std::vector<int> selected)
{
    if (selected.size() < 2) return {};
    std::sort(selected.begin(), selected.end());
    return selected;
}

int LinhaDoCodigo(const QString& code, const QList<int>& products, const QList<QVariant>& barcodes,
                  const QList<QVariant>& productCodes)
{
    // Searching from the end makes the first match the last row. Only the row's barcode is
    // trimmed, so `code` must come without surrounding blanks.
    for (qsizetype r = barcodes.size() - 1; r >= 0; --r) {
        const QVariant p = productCodes.value(r);
        // The null test keeps a line without product from matching as product 0, which is what a
        // null converts to.
        if (barcodes.at(r).toString().trimmed() == code || (!p.isNull() && products.contains(p.toInt()))) return int(r);
    }
    return -1;
}

bool SoQuartos(const QList<QVariant>& servicos)
{
    // True for an empty list as well. The prefix is matched in capitals, after leading blanks are
    // dropped.
    return std::all_of(servicos.begin(), servicos.end(),
                       [](const QVariant& s) { return s.toString().trimmed().startsWith(QLatin1String("APTO")); });
}

TRemovidos Removidos(const QList<QVariant>& qtdes, const QList<QVariant>& vendidos)
{
    std::vector<double> quantities;
    for (const QVariant& q : qtdes) quantities.push_back(q.toDouble());
    rtl::Currency value;
    // Each value becomes Currency before it is added, so the sum does not gather floating-point
    // error; a null counts as 0.
    for (const QVariant& v : vendidos) value += rtl::Currency(v.toDouble());
    return {QString::number(CadVendaEntregasRules::TotalItens(quantities)),
            rtl::FormatFloat(QStringLiteral("###,###,##0.00"), value.ToDouble())};
}

TCampos NovaLinha(const TDataSet& h, bool commissions)
{
    // An employee code that is blank or not a number converts to 0 and so counts as none chosen.
    return NovaLinha(CampoTexto(&h, "ENTRADA_SAIDA") == R::Valor::Entrada,
                     commissions && CampoTexto(&h, "COD_FUNCIONARIO").toInt() > 0,
                     h.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Value(),
                     h.FieldByName(QStringLiteral("COD_CFOP"))->Value());
}

TCampos NovaLinha(bool purchase, bool commissions, const QVariant& employee, const QVariant& cfop)
{
    TCampos c{{"ORIGEM_CST", 0}};
    for (const char* column :
         {"DESCONTO", "COMISSAO", "PC_COMISSAO", "VL_COMISSAO_BONUS", "PC_COMISSAO_BONUS", "VL_ICMS_SUBST", "VL_IPI",
          "VL_FRETE", "VL_ICMS", "VL_SEGURO", "VL_OUTRAS_DESP", "BC_ICMS", "PC_ICMS", "PC_IPI"})
        c.emplace_back(column, 0);
    if (purchase) c.emplace_back("CST", QStringLiteral("090"));
    c.emplace_back("QTDE_PESSOAS", 1);
    c.emplace_back("TIPOVENDAITEM", QStringLiteral("PRODUTO"));
    // Without commissions the employee column is left out altogether, while COD_CFOP is listed
    // even when null.
    if (commissions) c.emplace_back("COD_FUNCIONARIO", employee);
    c.emplace_back("COD_CFOP", cfop);
    return c;
}

// Without a product the same columns come back holding nulls, so applying the list clears the
// figures of an earlier product.
TCampos Calculados(const CadVendaItemDados::TProduto* p)
{
    return {{"CODIGOPRODUTO", p ? QVariant(p->Codigo) : QVariant()},
            {"NCMINVALIDO", p ? QVariant(p->NcmInvalido) : QVariant()},
            {"GERA_LMC", p ? QVariant(p->GeraLmc) : QVariant()},
            {"VL_VENDA_MINIMO", p ? QVariant(p->VlVendaMinimo) : QVariant()},
            {"QT_ESTOQUE_PRODUTO", p ? QVariant(rtl::RoundCents(p->QtEstoque)) : QVariant()},
            {"QT_FISCAL_PRODUTO", p ? QVariant(rtl::RoundCents(p->QtEstoqueFiscal)) : QVariant()}};
}

SaleDocumentHeader::THeaderChange ResumoEstadia(const std::vector<TLinhaEstadia>& lines)
{
    // Indexed by the group StayGroup returns, which must be 0 to 3 or negative; a negative one
    // leaves the line out of the summary.
    rtl::Currency qty[4], total[4];
    for (const TLinhaEstadia& l : lines) {
        const int g = R::StayGroup(l.Servico, l.Produto != nullptr, l.Produto ? l.Produto->ProdApto : QVariant());
        if (g < 0) continue;
        qty[g] += rtl::Currency(l.Qtde);
        total[g] += rtl::Currency(l.Vendido);
    }
    using C = SaleDocumentHeader::THeaderChange;
    // The order must follow StayGroup's numbering: lines of group 0 with quantities 2 and 1, sold
    // at 200 and 90, give NotaQtHosp 3 and NotaTotHosp 290.
    const std::pair<SaleDocumentHeader::TSet<double> C::*, SaleDocumentHeader::TSet<rtl::Currency> C::*> columns[4] = {
        {&C::NotaQtHosp, &C::NotaTotHosp},
        {&C::NotaQtLav, &C::NotaTotLav},
        {&C::NotaQtLig, &C::NotaTotLig},
        {&C::NotaQtFrig, &C::NotaTotFrig}};
    C c;
    // All four groups are set, zeros included, so a group whose last line is gone drops back to 0
    // in the header.
    for (int g = 0; g < 4; ++g) {
        c.*columns[g].first = qty[g].ToDouble();
        c.*columns[g].second = total[g];
    }
    return c;
}

TCampos Caixa(const TDataSet* line, int boxQuantity, double factor)
{
    TCampos c;
    double qtde = CampoNumero(line, "QTDE");
    if (boxQuantity >= 1 && CampoTexto(line, "UNIDADE") == QLatin1String("CX")) {
        const R::TBoxLine b =
            R::BoxConversion(qtde, boxQuantity, CampoMoeda(line, "VL_VENDIDO"), CampoTexto(line, "SERVICO"));
        c = {{"SERVICO", b.Servico}, {"UNIDADE", b.Unidade}, {"QTDE", b.Qtde}, {"VL_UNIT", b.VlUnit}};
        // The stock quantity below must start from units, not boxes: if the conversion gives 24
        // units, a factor of 0.5 takes 12.
        qtde = b.Qtde;
    }
    if (factor > 0) c.emplace_back("QTDE_BAIXAR", qtde * factor);
    return c;
}

bool SemProduto(const TDataSet* line)
{
    // A missing product matters only for a PRODUTO line, whereas an empty description drops a line
    // of any type.
    const bool noProduct =
        CampoTexto(line, "TIPOVENDAITEM") == QLatin1String("PRODUTO") && CampoTexto(line, "COD_PRODUTO").isEmpty();
    return noProduct || CampoTexto(line, "SERVICO").isEmpty();
}

TCampos Deposito(TDatabase& db, const TDataSet* line, const QVariant& deposit)
{
    // The database is asked only once both a deposit and a product are present. An empty result
    // names no column, so the line's deposit is left as it is.
    if (deposit.isNull() || CampoTexto(line, "COD_PRODUTO").isEmpty() ||
        !CadVendaItemDados::DepositoTemProduto(db, line->FieldByName(QStringLiteral("COD_PRODUTO"))->Value(), deposit))
        return {};
    return {{"DEPESTOQUE_CODIGO", deposit}};
}

std::vector<TFormato> Formatos(const TDataSet* line, bool editing)
{
    // TFormato keeps the column as a bare pointer, so the names passed here must be string
    // literals, which outlive the returned list.
    auto mask = [](const char* column, int decimals) {
        return TFormato{column, R::DecimalsMask(decimals), R::DecimalsMask(decimals, false)};
    };
    std::vector<TFormato> f{mask("VL_UNIT", R::UnitPriceDecimals(CampoNumero(line, "VL_UNIT")))};
    if (!editing) f.push_back(mask("QTDE", 4));
    else
        for (const char* c : {"QTDE", "QTDE_COMPRA"}) f.push_back(mask(c, R::QuantityDecimals(CampoNumero(line, c))));
    return f;
}

} // namespace CadVendaLinhasRules
