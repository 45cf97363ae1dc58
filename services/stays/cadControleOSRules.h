#pragma once
// What the form-number block screen decides without its widgets: the block list's statement from
// the search fields, the number grid's statement from its status boxes, the red justification
// cell, and the deletion of a block with its number rows in one transaction.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDatabase;

namespace cadControleOSRules {

struct TSearch {
    QString Driver, Number, First, Last, Letter, From, To; // as typed
};
struct TStatement {
    QStringList Lines;
    QList<QPair<QString, QVariant>> Params;
};
// The blocks with their driver's name and CPF, one condition per filled field (every value a
// parameter), by driver name, then by the first day, latest first.
TStatement BlockList(const TSearch& s);

struct TStatuses {
    bool Justified = true, Used = true, Available = true;
};
// The number rows of a block (:pPai) restricted to the statuses ticked, by number; a statement
// that lists nothing when no status is ticked.
QStringList NumberRows(const TStatuses& s);

// A number that will go unused unnoticed: a row of a block, no customer, no justification.
bool Unjustified(int number, const QVariant& customer, const QString& justification);

// The block and its number rows, in one transaction: a failure deletes nothing and raises. The
// rental data that carry its numbers keep them.
void DeleteBlock(TDatabase& db, int block);

} // namespace cadControleOSRules
