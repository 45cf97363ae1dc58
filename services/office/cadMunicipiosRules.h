#pragma once
// The municipalities without the register's widgets: the delete that refuses a municipality
// still named elsewhere.

#include <QString>
#include <QStringList>

class TDatabase;

namespace cadMunicipiosRules {

// The columns that keep a municipality's IBGE code, as "TABLE.COLUMN": every column of a user
// table named with IBGE (customers, the company's accountant, cheques, fleets, documents, the
// configuration) and the trip reservations' origin and destination when their table exists.
QStringList ReferringColumns(TDatabase& db);

enum class TDeleteResult { Deleted, Referred };
// Deletes the municipality in one transaction, after checking in it that no referring column
// holds its code (as text or as a number): no foreign key points at the table. A refusal of the
// database is Referred too; nothing is deleted then.
TDeleteResult Delete(TDatabase& db, const QString& ibgeCode);

} // namespace cadMunicipiosRules
