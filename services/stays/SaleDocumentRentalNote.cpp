/*
 * Copies goods into a note-only quote, making one when the user has none that fits.
 * StoreRentalNote asks RentalNoteTarget for the quote, turns each TRentalNoteLine into a sale
 * line, and hands header and lines to StoreKindSale in one go. The totals come last, inside the
 * same transaction guard.
 */
#include "services/stays/SaleDocumentRentalNote.h"

#include "platform/data/DBTables.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleLines.h"

namespace SaleDocumentSave {

// A quote with no lines at all also fits, since the test only rules out rental items. The
// nota_fiscal>0 condition keeps 0 free to mean that no quote was found.
int RentalNoteTarget(TDatabase& db, int user)
{
    return db
        .QueryValue(QStringLiteral("select first 1 v.nota_fiscal from venda v where v.bo_orcamento='S' and "
                                   "v.status_nota='ORÇAMENTO' and v.usuario_codigo=? and coalesce(v.excluido,'')='' "
                                   "and v.nota_fiscal>0 and not exists (select 1 from vendaitem i where "
                                   "i.nota_fiscal=v.nota_fiscal and (i.vendaitem_tipo_retirada is not null or "
                                   "i.vendaitem_nr_cacamba is not null)) order by v.nota_fiscal desc"),
                    {user})
        .toInt();
}

TRentalNoteResult StoreRentalNote(TDatabase& db, const TRentalNote& n)
{
    TTransactionGuard guard(&db, QStringLiteral("nota da locação"));
    TRentalNoteResult r;
    r.Target = RentalNoteTarget(db, n.User);
    if (r.Target <= 0) {
        r.Target = NewNumberedDocument(db, n.Customer, n.Now, n.Department ? QVariant(n.Department) : QVariant(),
                                       n.User, true);
        r.New = true;
    }
    // Every write names the target: no other sale changes.
    TKindSale k;
    k.Sale = r.Target;
    // The target is chosen by user alone, so a reused quote may belong to another customer; it
    // takes this customer and date.
    k.Header = {{QStringLiteral("DT_VENDA"), n.Now},
                {QStringLiteral("NOTA_SONFE"), QStringLiteral("S")},
                {QStringLiteral("COD_CLIENTE"), n.Customer}};
    // A new quote ends with the CFOP of its last line.
    if (r.New && !n.Lines.isEmpty()) k.Header.append({QStringLiteral("COD_CFOP"), n.Lines.last().Cfop});
    // Lines are appended; what the quote already holds stays.
    for (const TRentalNoteLine& l : n.Lines) {
        SaleLines::TNewLine line;
        line.Product = l.Product;
        line.Qtde = l.Quantity;
        line.VlBruto = l.Value;
        line.VlVendido = l.Value;
        line.VlUnit = l.UnitPrice;
        line.VlCusto = l.Cost;
        line.Servico = l.Text;
        line.Cfop = l.Cfop;
        line.Tipovendaitem = QStringLiteral("PRODUTO");
        line.Inicio = n.Now;
        line.Cst = QStringLiteral("102");
        line.Unidade = l.Unit;
        line.Desconto = rtl::Currency();
        line.Columns = {{QStringLiteral("VENDAITEM_OS"), l.Order}, {QStringLiteral("VENDAITEM_LETRA"), l.Letter}};
        k.Lines << line;
    }
    StoreKindSale(db, k);
    // Needs the new lines already stored, so it follows StoreKindSale.
    StoreLineTotals(db, r.Target, false);
    guard.Commit();
    return r;
}

} // namespace SaleDocumentSave
