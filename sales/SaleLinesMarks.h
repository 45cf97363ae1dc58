#pragma once
// One column set on every stored line of a sale at once, or only on the lines where that column is
// empty or holds a given value: a mark a station leaves on a whole sale without overwriting
// another station's. One statement, inside the caller's transaction: of two stations marking at
// once the second waits on the first's rows and then finds them taken.

#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleLines {

enum class TMarkWhere {
    Every,   // every line of the sale
    Empty,   // the lines where the column is null
    Holding, // the lines where the column holds `Held`
};

struct TLinesMark {
    int Sale = 0;   // NOTA_FISCAL
    QString Column; // ASCII letters, digits and '_'
    QVariant Value; // the value set; a null clears the column
    TMarkWhere Where = TMarkWhere::Every;
    QVariant Held; // Holding: the value the column must hold (a null chooses no line)
};

// Returns the lines written. A column name that is not plain raises EDatabaseError, writing nothing.
int MarkLines(TDatabase& db, const TLinesMark& m);

} // namespace SaleLines
