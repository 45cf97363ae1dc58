#pragma once
// The rentals' changes of several lines at once (a line and its combined partners, every line of a
// sale, the lines of a pair): the lines are chosen here by a fixed condition of the calling unit,
// and each is then written by its key through the sale's one write of a stored line, inside the
// caller's transaction. A line that goes between its choice and its write (another station's
// commit) raises the write's EUpdateConflict.

#include "sales/SaleLines.h"

#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

namespace RentalLineEdits {

struct TChosen {
    int Sale = 0, Item = 0; // NOTA_FISCAL, COD_VENDAITEM
    QVariantList Values;    // the columns asked for, in their order
};

// The lines `where` chooses, in key order, each with `columns` (a list of column names, or
// empty). Both are fixed texts of the calling unit; every value goes in `params`.
QList<TChosen> Choose(TDatabase& db, const QString& where, const QVariantList& params,
                      const QString& columns = QString());

// The change written on one line by its key.
void Write(TDatabase& db, const TChosen& line, SaleLines::TLineEdit change);
// The change written on every line chosen; returns how many.
int Write(TDatabase& db, const QList<TChosen>& lines, const SaleLines::TLineEdit& change);
// The change of columns written on the lines `where` chooses; returns how many.
int Set(TDatabase& db, const QString& where, const QVariantList& params, const SaleLines::TColumns& columns);

// The condition of one line by its key, and of a line with every line of its combination code.
QString OneLine();
QString LineAndCombination();

} // namespace RentalLineEdits
