#pragma once
// The one writer of the replication log CAD_REPLICA. Screens call it right after they insert,
// change or delete a row of a logged table; it writes only while TdadosF::ReplicationOn is set.

#include <QString>

class TdadosF;

namespace DadosReplica {

// Appends one row through the data module's scratch query: kind "I", "U" (with the current time)
// or "D" for the row `id` of `table`, whose key column is `keyColumn`. Returns false, writing
// nothing, while the switch is off. A table, key or kind outside the logged list raises
// rtl::Exception without a query.
bool GravaReplica(TdadosF& dados, const QString& table, const QString& kind, int id, const QString& keyColumn);

// The logged tables and their key columns.
bool IsLogged(const QString& table, const QString& keyColumn, const QString& kind);

} // namespace DadosReplica
