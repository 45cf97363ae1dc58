#pragma once

#include <QString>

namespace finance {

// A FROM clause (its table, then one join a line) with only the joins a statement reads: every
// LEFT JOIN whose alias neither `used` (the select list and the conditions) nor a join kept after
// it reads is left out; the other joins stay. Only for clauses whose every LEFT JOIN meets a unique
// key of its table, so that leaving one out never changes which rows or how many there are.
QString JoinsRead(const QString& from, const QString& used);

} // namespace finance
