/*
 * Turns the staged items of a supplier's note into prepared lines of a purchase. StagedItems reads
 * the rows into TNoteItem values, NoteLines takes them one by one in that order, and
 * NoteLineRequest shapes each as the request that Prepare works on. The lines come back in memory
 * and no sale's line is stored here; the one write is the update of a product's NCM. The first
 * refused item ends the run, with its message in Refusal and the lines before it kept in Lines.
 */
#include "sales/SaleLinesImport.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaEntregasRules.h"

namespace SaleLines {

namespace ER = CadVendaEntregasRules;

// Needs an item whose Product is set, since a null one would become product 0; NoteLines checks
// that before it calls. The product row is built from what the item already holds, so this makes
// no query.
TLineRequest NoteLineRequest(const TNoteItem& item)
{
    TLineRequest r;
    r.NoteLine = true;
    r.Product = item.Product.toInt();
    TProductRow row;
    row.Key = r.Product;
    row.Nome = item.ProductName.toString();
    row.TipoItem = item.ProductKind;
    row.Unidade = item.Unidade.toString(); // the note's, an empty one kept empty
    r.Row = row;
    r.Quantity = item.Qtde;
    r.QuantityAsShown = true;
    r.OwnStockRule = true;
    // The amounts are worked out once: the request's unit price and the Priced block both come
    // from v, so they cannot disagree. The discount goes in as the note has it and is also kept as
    // is in Priced.
    const ER::TImportLine v = ER::ImportLine(item.Qtde, item.TotalCompra, item.BrutoCompra, item.Desconto);
    r.UnitPrice = v.VlUnit; // (no price of the product's read)
    TLineRequest::TPriced p;
    p.UnitPrice = v.VlUnit.ToDouble();
    p.Gross = v.VlBruto;
    p.Discount = rtl::Currency(item.Desconto);
    p.Sold = v.VlVendido;
    p.Cost = v.VlCusto.ToDouble();
    p.Cfop = item.Cfop;
    p.Unit = item.Unidade.toString();
    r.Priced = p;
    r.Columns = {{QStringLiteral("CST"), item.Cst}};
    return r;
}

TNoteLines NoteLines(TDatabase& db, const std::vector<TNoteItem>& items)
{
    // Count is set before any check, so with 5 items and the third refused it is 5 while Lines
    // holds 2.
    TNoteLines out;
    out.Count = int(items.size());
    // (the lines are the screen's until its save: no stored sale of their own)
    const SaleDocument::TSaleDocument document;
    // A note's line is priced as given: no setting, station or product read of its own.
    const TSaleSettings settings{};
    const TStationContext station{};
    for (const TNoteItem& item : items) {
        if (item.Fuel && !item.Tank.isNull() &&
            !db.QueryValue(QStringLiteral(
                               "select cad_tanques.tanques_codigo from cad_tanques where cad_tanques.tanques_codigo=?"),
                           {item.Tank})
                 .isValid()) {
            out.Refusal = QStringLiteral("Favor informar um tanque existente");
            return out;
        }
        // This must come before the update and the request below: both use the product's code.
        // HideProgress is set for this refusal and not for the other two.
        if (item.Product.isNull()) {
            out.Refusal = QStringLiteral("Favor referenciar: ") + item.Description;
            out.HideProgress = true;
            return out;
        }
        // An empty result means that the product keeps its NCM. The update runs before Prepare, so
        // it has been made even if this item, or a later one, is then refused; undoing it is up to
        // the caller's transaction.
        const QString ncm = ER::NcmRepair(item.ProductNcm, item.Ncm);
        if (!ncm.isEmpty())
            db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PRODUTOS.NCM=? WHERE PRODUTOS.COD_PRODUTO=?"),
                       {ncm, item.Product});
        const TLinePlan plan = Prepare(db, document, NoteLineRequest(item), settings, station);
        if (plan.Refused()) {
            out.Refusal = plan.Message;
            return out;
        }
        TNoteLine l;
        l.Line = plan.Line;
        l.QtdeCompra = item.QtdeCompra;
        l.UnidadeCompra = item.UnidadeCompra;
        l.Seguro = item.Seguro;
        l.Outros = item.Outros;
        l.Frete = item.Frete;
        l.PcIcmsSt = item.PcIcmsSt;
        l.BcIcmsSt = item.BcIcmsSt;
        l.VlIcmsSt = item.VlIcmsSt;
        l.PcIcms = item.PcIcms;
        l.BcIcms = item.BcIcms;
        l.VlIcms = item.VlIcms;
        l.VlIpi = item.VlIpi;
        out.Lines.push_back(std::move(l));
    }
    return out;
}

std::vector<TNoteItem> StagedItems(TDatabase& db, const QString& key)
{
    // COD_PRODUTO is the staged row's own, not the joined table's. A staged code without a product
    // row therefore gives a Product that is set and a ProductName that is null.
    TQuery staged(&db);
    staged.SQL.SetText(QStringLiteral(
        "SELECT CAD_PRECOMPRA.*, PRODUTOS.NOME_PRODUTO AS PRODUTO_SISTEMA, PRODUTOS.NCM, PRODUTOS.GERA_LMC, "
        "PRODUTOS.PROD_TIPOITEM FROM "
        "CAD_PRECOMPRA "
        "LEFT JOIN PRODUTOS ON (PRODUTOS.COD_PRODUTO=CAD_PRECOMPRA.COD_PRODUTO) WHERE PRECOMPRA_CHAVE=:pChave "
        "ORDER BY CAD_PRECOMPRA.PRECOMPRA_CODIGO"));
    staged.ParamByName(QStringLiteral("pChave")).SetAsString(key);
    staged.Open();
    std::vector<TNoteItem> out;
    for (staged.First(); !staged.Eof(); staged.Next()) {
        // Fields read through Value() can still be told apart as null, which NoteLines needs for
        // Product and Tank. Texts are trimmed so that padding does not spoil a comparison: "S " in
        // GERA_LMC still counts as "S".
        auto field = [&staged](const char* c) { return staged.FieldByName(QLatin1String(c)); };
        auto text = [&field](const char* c) { return field(c)->AsString().trimmed(); };
        auto number = [&field](const char* c) { return field(c)->AsFloat(); };
        auto money = [&field](const char* c) { return rtl::Currency(field(c)->AsFloat()); };
        TNoteItem i;
        i.Product = field("COD_PRODUTO")->Value();
        i.Description = field("PRECOMPRA_PRODUTO")->Value().toString();
        i.ProductName = field("PRODUTO_SISTEMA")->Value();
        i.ProductKind = text("PROD_TIPOITEM");
        i.ProductNcm = text("NCM");
        i.Ncm = text("PRECOMPRA_NCM");
        i.Fuel = text("GERA_LMC") == QLatin1String("S");
        i.Tank = field("TANQUES_CODIGO")->Value();
        i.Cst = field("PRECOMPRA_CST")->Value();
        i.Cfop = field("PRECOMPRA_CFOP")->Value();
        i.UnidadeCompra = field("PRECOMPRA_UNIDADE_COMPRA")->Value();
        i.Unidade = field("PRECOMPRA_UNIDADE_VENDA")->Value();
        i.Qtde = number("PRECOMPRA_QTDEVENDA");
        i.QtdeCompra = number("PRECOMPRA_QTDECOMPRADA");
        i.TotalCompra = number("PRECOMPRA_TOTALCOMPRA");
        i.BrutoCompra = number("PRECOMPRA_UNITARIOCOMPRA_BRUTO");
        i.Desconto = number("PRECOMPRA_DESCONTO");
        i.Seguro = money("PRECOMPRA_SEGURO");
        i.Outros = money("PRECOMPRA_OUTROS");
        i.Frete = money("PRECOMPRA_FRETE");
        i.PcIcmsSt = number("PRECOMPRA_PCICMS_ST");
        i.BcIcmsSt = money("PRECOMPRA_BCICMS_ST");
        i.VlIcmsSt = money("PRECOMPRA_VLICMS_ST");
        i.PcIcms = number("PRECOMPRA_PCICMS");
        i.BcIcms = money("PRECOMPRA_BCICMS");
        i.VlIcms = money("PRECOMPRA_VLICMS");
        i.VlIpi = money("PRECOMPRA_VLIPI");
        out.push_back(std::move(i));
    }
    return out;
}

} // namespace SaleLines
