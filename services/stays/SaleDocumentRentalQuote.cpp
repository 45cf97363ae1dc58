/*
 * Copies a rental's parts into the user's open quote for the same customer, or into a new one.
 * StoreRentalQuote finds the quote through OpenRentalQuote, gathers removals and new lines in one
 * TKindSale, and stores it before taking the totals, all under one transaction guard.
 */
#include "services/stays/SaleDocumentRentalQuote.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"

namespace SaleDocumentSave {

int OpenRentalQuote(TDatabase& db, int user, int customer)
{
    // max() over no rows gives null, which toInt turns into 0, so the caller tests for <= 0.
    return db
        .QueryValue(QStringLiteral("select max(v.nota_fiscal) from venda v where v.bo_orcamento='S' and "
                                   "v.status_nota='ORÇAMENTO' and v.usuario_codigo=? and v.excluido is null and "
                                   "v.cod_cliente=?"),
                    {user, customer})
        .toInt();
}

int StoreRentalQuote(TDatabase& db, const TRentalQuote& q)
{
    // Leaving here keeps an empty quote from being made, and Parts.last() below needs at least one
    // part.
    if (q.Parts.isEmpty()) return 0;
    const QString letter = q.Letter.trimmed();
    // A blank letter becomes null, and "is not distinct from" lets null match null; a plain "="
    // would miss those lines on a second export.
    const QVariant letterValue = letter.isEmpty() ? QVariant() : QVariant(letter);
    TTransactionGuard guard(&db, QStringLiteral("produtos da locação %1%2 no orçamento").arg(q.FormNumber).arg(letter));
    int quote = OpenRentalQuote(db, q.User, q.Customer);
    if (quote <= 0) quote = NewNumberedDocument(db, q.Customer, q.Now, q.Department, q.User, true);
    TKindSale k;
    k.Sale = quote;
    // The quote ends with the CFOP of its last line and is marked for its NF-e only.
    k.Header = {{QStringLiteral("DT_VENDA"), q.Now},
                {QStringLiteral("NOTA_SONFE"), QStringLiteral("S")},
                {QStringLiteral("COD_CLIENTE"), q.Customer},
                {QStringLiteral("USUARIO_CODIGO"), q.User},
                {QStringLiteral("COD_CFOP"), q.Parts.last().Cfop}};
    // A second export replaces this rental's lines instead of adding them again.
    for (const QVariantList& r :
         data::CachedRows(db,
                          QStringLiteral("select cod_vendaitem from vendaitem where nota_fiscal=? and "
                                         "vendaitem_os=? and vendaitem_letra is not distinct from ? order by 1"),
                          {quote, q.FormNumber, letterValue})) {
        // Example: exporting form 812 letter A again removes the 812 A lines and leaves those of
        // 812 B.
        SaleLines::TLineEdit gone = LineByKey(quote, r.value(0).toInt());
        gone.Removed = true;
        k.LineEdits << gone;
    }
    k.Lines = PartLines(q.Parts, q.Now, q.FormNumber, letterValue);
    StoreKindSale(db, k);
    StoreLineTotals(db, quote, false);
    guard.Commit();
    return quote;
}

} // namespace SaleDocumentSave
