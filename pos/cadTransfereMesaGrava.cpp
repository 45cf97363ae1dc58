/*
 * Moves lines, totals, delivery data and payments between two sales, each operation inside one
 * transaction. Save asks the rules module for a list of line writes, applies it in two passes,
 * then re-totals both sales and repoints the money of a side left empty. Merge is the simpler
 * path: it takes over everything of one bill and marks that bill excluded. In both, lines move
 * before totals are computed, because the totals are derived from the lines each sale holds at
 * that moment.
 */
#include "pos/cadTransfereMesaGrava.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentPos.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

namespace cadTransfereMesaGrava {

namespace TR = cadTransfereMesaRules;

namespace {

// The destination's sale for the table, with its own key and number, inside the caller's
// transaction; its NOTA_FISCAL.
int NewSale(TDatabase& db, const QList<std::pair<QString, QVariant>>& header, int table)
{
    // RDB$DATABASE holds a single row, so each select advances its generator exactly once.
    // Generators stand outside transaction control: a transfer that fails later leaves a gap in
    // the numbering.
    int key = db.QueryValue(QStringLiteral(
                                "SELECT FIRST 1 cast(GEN_ID(GEN_VENDA_ID,1) as integer) AS NOVOID FROM RDB$DATABASE"))
                  .toInt();
    // A null or unconvertible result also becomes 0 through toInt, and so ends as key 1.
    if (key == 0) key = 1;
    const int nf =
        db.QueryValue(
              QStringLiteral("select FIRST 1 CAST(gen_id(GEN_NF_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"))
            .toInt();
    QList<QPair<QString, QVariant>> row = {
        {QStringLiteral("NOTA_FISCAL"), key}, {QStringLiteral("NF"), nf}, {QStringLiteral("NOTA_MESA"), table}};
    // The header may bring its own values for these three columns; they are skipped so that the
    // fresh key, number and table set above stand and no column appears twice.
    for (const auto& [column, value] : header)
        if (column != QLatin1String("NOTA_FISCAL") && column != QLatin1String("NF") &&
            column != QLatin1String("NOTA_MESA"))
            row.append({column, value});
    SaleDocumentSave::StoreHeader(db, {SaleDocumentSave::HeaderEditFrom(true, {}, row)});
    return key;
}

} // namespace

// Returns the destination's key, which the caller cannot know beforehand when the sale is created
// here. An exception at any step leaves before Commit.
int Save(TDatabase& db, const TTransfer& t)
{
    TDatabase* Banco = &db;
    TTransactionGuard guard(Banco, QStringLiteral("Transferência de mesa"));
    int destination = t.DestinationSale;
    // -1 means that the table has no sale yet; a header is then required, and its absence raises
    // before anything is written.
    if (destination == -1) {
        if (!t.NewSaleHeader) throw rtl::Exception(QStringLiteral("Não foi possível criar a venda de destino."));
        destination = NewSale(db, *t.NewSaleHeader, t.Table);
    }
    const int o = t.OriginSale, d = destination;
    // The planner gets the stored amounts through this callback, which reads on the same database
    // and so inside the transaction.
    const QList<TR::TLineWrite> writes =
        TR::PlanLines(t.OriginRows, t.DestinationRows, o, d, [Banco](int sale, int item) {
            TQuery q(Banco);
            q.SQL.SetText(
                QStringLiteral("SELECT QTDE,VL_BRUTO,DESCONTO,QTDE_BAIXAR FROM VENDAITEM WHERE NOTA_FISCAL=:pNota AND "
                               "COD_VENDAITEM=:pItem"));
            q.ParamByName(QStringLiteral("pNota")).SetAsInteger(sale);
            q.ParamByName(QStringLiteral("pItem")).SetAsInteger(item);
            q.Open();
            TR::TDbLine line;
            // A line not found yields a default TDbLine instead of raising.
            if (q.IsEmpty()) return line;
            line.Qtde = q.FieldByName(QStringLiteral("QTDE"))->AsFloat();
            line.VlBruto = q.FieldByName(QStringLiteral("VL_BRUTO"))->AsCurrency();
            line.Desconto = q.FieldByName(QStringLiteral("DESCONTO"))->AsCurrency();
            TField* baixar = q.FieldByName(QStringLiteral("QTDE_BAIXAR"));
            // A null QTDE_BAIXAR counts as the full quantity: QTDE 3 with null gives 3, while a
            // stored 0 stays 0.
            line.QtdeBaixar = baixar->IsNull() ? line.Qtde : baixar->AsFloat();
            return line;
        });

    // The copies read their source lines before any of those lines is changed or moved.
    for (const TR::TLineWrite& w : writes) {
        if (w.Kind != TR::TLineWrite::Copy) continue;
        SaleLines::TLineCopy copy;
        copy.FromSale = w.FromSale;
        copy.Item = w.Item;
        copy.ToSale = w.ToSale;
        copy.Qtde = w.Qtde;
        copy.VlUnit = w.VlUnit;
        copy.VlVendido = w.VlVendido;
        // Without Proportional these three fields keep the defaults of TLineCopy.
        if (w.Proportional) {
            copy.QtdeBaixar = w.QtdeBaixar;
            copy.VlBruto = w.VlBruto;
            copy.Desconto = w.Desconto;
        }
        SaleLines::CopyLine(*Banco, copy);
    }
    for (const TR::TLineWrite& w : writes) {
        if (w.Kind == TR::TLineWrite::Copy) continue;
        SaleDocumentSave::TLineMove m;
        m.FromSale = w.FromSale;
        m.Item = w.Item;
        m.ToSale = w.ToSale;
        // A plain Move changes only the owning sale, so Amounts stays unset; every other kind left
        // in this pass also carries the new quantity and values.
        if (w.Kind != TR::TLineWrite::Move) {
            m.Amounts = true;
            m.Qtde = w.Qtde;
            m.VlVendido = w.VlVendido;
            m.Proportional = w.Proportional;
            m.VlBruto = w.VlBruto;
            m.Desconto = w.Desconto;
            m.QtdeBaixar = w.QtdeBaixar;
        }
        SaleDocumentSave::MoveLine(*Banco, m);
    }
    // Both sales re-totalled from their lines, the destination first.
    for (int sale : {d, o}) SaleDocumentSave::StoreTableTotals(*Banco, sale);
    // The delivery data are copied once from the sale that keeps them.
    if (t.Mode != TR::TDeliveryMode::None) {
        const bool keepOrigin = t.Mode == TR::TDeliveryMode::KeepOrigin;
        // The first sale is the source: with KeepOrigin the origin's data go to the destination,
        // otherwise the reverse.
        SaleDocumentSave::CopyDelivery(*Banco, keepOrigin ? o : d, keepOrigin ? d : o);
    }
    // An emptied side hands its payments to the other sale.
    auto repoint = [Banco](int from, int to, rtl::Currency paid) {
        // The one column set serves all three money tables, whose rows linked to the emptied sale
        // get the other key. The partial amount received is then set from the figure passed in,
        // not summed from those rows.
        MoneyRows::TColumns sale;
        sale.Set("NOTA_FISCAL", to);
        for (MoneyRows::TTable table :
             {MoneyRows::TTable::Receber, MoneyRows::TTable::Caixa, MoneyRows::TTable::CaixaBanco})
            MoneyRows::Change(*Banco, {table, MoneyRows::TLink::Sale, from}, sale);
        SaleDocument::StoreTotals(
            *Banco, to,
            SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::NotaTotRecParcial, paid).RemainderFollowsNet());
    };
    if (t.OriginEmpty) {
        repoint(o, d, t.DestinationPaid);
        SaleDocumentSave::SetIdentification(*Banco, o, {}, {}, true);
    }
    if (t.DestinationEmpty) repoint(d, o, t.OriginPaid);
    guard.Commit();
    return d;
}

// The two keys must differ: with equal ones the partial amount would be doubled and the surviving
// bill itself marked excluded.
void Merge(TDatabase& db, int current, int merged)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: unificação de contas"));
    SaleDocumentSave::MoveAllLines(db, merged, current);
    MoneyRows::TColumns sale;
    sale.Set("NOTA_FISCAL", current);
    for (MoneyRows::TTable table :
         {MoneyRows::TTable::Receber, MoneyRows::TTable::Caixa, MoneyRows::TTable::CaixaBanco})
        MoneyRows::Change(db, {table, MoneyRows::TLink::Sale, merged}, sale);
    // A null partial counts as 0, so 30.00 on one bill and null on the other give 30.00, and 30.00
    // with 12.50 gives 42.50.
    auto partial = [&db](int s) {
        return rtl::Currency(
            db.QueryValue(QStringLiteral("select coalesce(NOTA_TOT_REC_PARCIAL,0) from VENDA where NOTA_FISCAL=?"), {s})
                .toDouble());
    };
    // What both bills received is the bill's now; its totals are the header totals' rule over every
    // line it holds, the other's among them.
    SaleDocument::StoreTotals(
        db, current,
        SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::NotaTotRecParcial, partial(current) + partial(merged)));
    SaleDocument::StoreBillTotals(db, current);
    SaleDocumentSave::MarkExcluded(db, merged);
    guard.Commit();
}

} // namespace cadTransfereMesaGrava
