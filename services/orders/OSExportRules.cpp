/*
 * Turns a service order's items into sale lines in two steps: ProductLines reads the qualifying
 * items from the database, then Part maps one of them to a sale line with its tax codes. Part does
 * no database access; the caller supplies the tax defaults and the resale answer, which matters
 * only for kinds that Industrial accepts.
 */
#include "services/orders/OSExportRules.h"

#include "platform/data/DBTables.h"

namespace OSExportRules {

QList<TProductLine> ProductLines(TDatabase& db, int order)
{
    TQuery q(&db);
    // Despite the left join, an item whose product is missing or has a NULL kind is dropped:
    // comparing NULL gives unknown, NOT keeps it unknown, and WHERE accepts only true.
    q.SQL.SetText(QStringLiteral(
        "select ositem.cod_produto, ositem.quantidade, produtos.unidade, ositem.valor, ositem.desconto, "
        "produtos.prod_tipoitem, produtos.custo, produtos.nome_produto, produtos.prod_subst, produtos.prod_nomenota "
        "from ositem left join produtos on (ositem.cod_produto=produtos.cod_produto) "
        "where ositem.cod_produto>0 and ositem.valor>0 and ositem.quantidade>0 "
        "and not produtos.prod_tipoitem='SERVIÇO' and not produtos.prod_tipoitem='LOCAÇÃO' "
        "and not produtos.prod_tipoitem='APARTAMENTO' and ositem.nr_os=:pOS order by ositem.nr_ositem"));
    q.ParamByName(QStringLiteral("pOS")).SetAsInteger(order);
    q.Open();
    QList<TProductLine> out;
    for (; !q.Eof(); q.Next()) {
        auto text = [&](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
        TProductLine l;
        l.Product = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        l.Quantity = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        l.Value = q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        l.Discount = q.FieldByName(QStringLiteral("DESCONTO"))->AsCurrency();
        l.Cost = q.FieldByName(QStringLiteral("CUSTO"))->AsFloat();
        l.Unit = text("UNIDADE");
        // Trimmed because Industrial compares whole strings, so padding from the column would make
        // it miss.
        l.TipoItem = text("PROD_TIPOITEM").trimmed();
        l.Name = text("NOME_PRODUTO");
        l.NameOnInvoice = text("PROD_NOMENOTA");
        l.Substitution = text("PROD_SUBST").trimmed() == QLatin1String("S");
        out << l;
    }
    return out;
}

bool Industrial(const QString& tipoItem)
{
    return tipoItem == QStringLiteral("PRODUTO EM PROCESSO") || tipoItem == QStringLiteral("PRODUTO ACABADO") ||
           tipoItem == QStringLiteral("MATÉRIA-PRIMA");
}

SaleDocumentSave::TOrderPart Part(const TProductLine& line, const TTaxDefaults& tax, bool resale)
{
    SaleDocumentSave::TOrderPart p;
    p.Product = line.Product;
    p.Quantity = line.Quantity;
    p.Value = line.Value;
    p.Discount = line.Discount;
    p.Cost = line.Cost;
    p.Unit = line.Unit;
    p.Text = line.NameOnInvoice.trimmed().isEmpty() ? line.Name : line.NameOnInvoice;
    // The industrial test comes first, so a "PRODUTO ACABADO" flagged for substitution still gets
    // an industrial pair. CFOP and CST are set together in each branch and must stay from the same
    // pair.
    if (Industrial(line.TipoItem)) {
        p.Cfop = resale ? tax.CfopResale : tax.CfopIndustrial;
        p.Cst = resale ? tax.CstResale : tax.CstIndustrial;
    } else if (line.Substitution) {
        p.Cfop = tax.CfopSubst;
        p.Cst = tax.CstSubst;
    } else {
        p.Cfop = tax.Cfop;
        p.Cst = tax.Cst;
    }
    return p;
}

} // namespace OSExportRules
