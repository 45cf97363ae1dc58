/*
 * Chooses rental lines with a condition and writes the same columns to each through the sale
 * document, one edit per line. Set joins the two steps; callers that need the rows themselves call
 * Choose and Write.
 */
#include "services/stays/RentalLineEdits.h"

#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"

namespace RentalLineEdits {

QList<TChosen> Choose(TDatabase& db, const QString& where, const QVariantList& params, const QString& columns)
{
    QString sql = QStringLiteral("SELECT NOTA_FISCAL, COD_VENDAITEM");
    if (!columns.isEmpty()) sql += QStringLiteral(", ") + columns;
    // The condition is placed as text, so it cannot be empty and its marks must match params in
    // number and order. The fixed sort makes the first row predictable.
    sql += QStringLiteral(" FROM VENDAITEM WHERE ") + where + QStringLiteral(" ORDER BY NOTA_FISCAL, COD_VENDAITEM");
    QList<TChosen> out;
    for (const QVariantList& r : data::CachedRows(db, sql, params)) {
        TChosen c;
        c.Sale = r.value(0).toInt();
        c.Item = r.value(1).toInt();
        // Extra columns start at index 0, in the order asked for.
        c.Values = r.mid(2);
        out << c;
    }
    return out;
}

void Write(TDatabase& db, const TChosen& line, SaleLines::TLineEdit change)
{
    const SaleLines::TLineEdit key = SaleDocumentSave::LineByKey(line.Sale, line.Item);
    // The line's own key replaces any Item and Read in the change.
    change.Item = key.Item;
    change.Read = key.Read;
    SaleLines::WriteLineEdit(db, change);
}

int Write(TDatabase& db, const QList<TChosen>& lines, const SaleLines::TLineEdit& change)
{
    for (const TChosen& l : lines) Write(db, l, change);
    return int(lines.size());
}

int Set(TDatabase& db, const QString& where, const QVariantList& params, const SaleLines::TColumns& columns)
{
    SaleLines::TLineEdit change;
    change.Columns = columns;
    return Write(db, Choose(db, where, params), change);
}

QString OneLine() { return QStringLiteral("(NOTA_FISCAL = ? AND COD_VENDAITEM = ?)"); }

QString LineAndCombination()
{
    // The outer brackets keep the OR together if a caller adds an AND.
    return QStringLiteral("((NOTA_FISCAL = ? AND COD_VENDAITEM = ?) OR VENDAITEM_CODCOMBINADA = ?)");
}

} // namespace RentalLineEdits
