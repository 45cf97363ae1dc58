#pragma once
// The demo installation that scripts/run makes (mirav-db create --demo). Part of the program
// mirav-db, not of the schema libraries: it gives ADM the rights the users' screen defines.

#include <QString>

class TDatabase;

namespace dbseed {

// The demo shop on a new database: the company's state, municipality and tax regime, the group,
// subgroup and department "GERAL", the consumer customer, the default payment plans, and every
// right a supervisor has for ADM, whose keypad password becomes `keypadDigits` (1 to 8 digits,
// kept only as a hash). Needs the public tables.
void SeedDemo(TDatabase& db, const QString& keypadDigits);

} // namespace dbseed
