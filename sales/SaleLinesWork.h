#pragma once
// The work done on stored lines, as a production board marks it: the employee who started or
// finished a line's work and when, or the mark taken back.

#include "sales/SaleLinesKey.h"

#include <QDateTime>

#include <vector>

class TDatabase;

namespace SaleLines {

enum class TWorkStep {
    Started, // USUARIO_INICIOU, USUARIO_INICIOU_HORA
    Finished // USUARIO_CONCLUIU, USUARIO_CONCLUIU_HORA
};

// Each line of the list marked with the step done by the employee at the time given; a line gone
// is left alone. In one transaction: every line is marked or none.
void MarkWork(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step, int employee, const QDateTime& at);
// The step's mark of each line taken back (employee and time cleared), in one transaction.
void UndoWork(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step);

} // namespace SaleLines
