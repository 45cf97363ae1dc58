/*
 * Checks a table, key column and kind of change against a fixed list, then inserts one log row
 * through the data module's shared query. GravaReplica calls IsLogged before it looks at the
 * switch, so a combination outside the list raises even while replication is off.
 */
#include "core/DadosReplica.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace DadosReplica {

namespace {

struct TLogged {
    const char* Table;
    const char* Key;
    // One letter per accepted kind; "UD" for CAD_PROMOCAO means its inserts are refused.
    const char* Kinds;
};

constexpr TLogged kLogged[] = {
    {"USUARIOS", "CODIGO", "IUD"},
    {"PRODUTOS", "COD_PRODUTO", "IUD"},
    {"CLIENTES", "COD_CLIENTE", "IUD"},
    {"RECEBER", "REC_CODIGO", "IUD"},
    {"GRUPO", "CODIGO_GRUPO", "IUD"},
    {"CAD_PROMOCAO", "PROMOCAO_CODIGO", "UD"},
    {"CAD_DEPPROMOCAO", "DEPPROMOCAO_CODIGO", "ID"},
    {"CAD_PRECO", "PRECO_CODIGO", "IUD"},
};

} // namespace

bool IsLogged(const QString& table, const QString& keyColumn, const QString& kind)
{
    // The length test matters because contains() is true for an empty string and would also accept
    // "IU" as a substring of "IUD".
    if (kind.size() != 1) return false;
    for (const TLogged& l : kLogged)
        if (table == QLatin1String(l.Table) && keyColumn == QLatin1String(l.Key))
            return QString::fromLatin1(l.Kinds).contains(kind);
    return false;
}

bool GravaReplica(TdadosF& dados, const QString& table, const QString& kind, int id, const QString& keyColumn)
{
    if (!IsLogged(table, keyColumn, kind))
        throw rtl::Exception(QStringLiteral("Tabela sem réplica: %1.%2 (%3)").arg(table, keyColumn, kind));
    if (!dados.ReplicationOn) return false;
    const bool update = kind == QLatin1String("U");
    // The names come from the fixed list above, never from input.
    TQuery* q = dados.qryUpdate;
    // qryUpdate is shared, so whatever statement or result it held is gone after this call.
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("INSERT INTO CAD_REPLICA (REPLICA_CODIGO, REPLICA_TABELA, REPLICA_TIPO, REPLICA_ID, "
                              "REPLICA_DATA, REPLICA_CHAVE)"));
    q->SQL.Add(QStringLiteral("VALUES (NULL, '%1', '%2', :pID, %3, '%4')")
                   .arg(table, kind, update ? QStringLiteral(":pData") : QStringLiteral("NULL"), keyColumn));
    q->ParamByName(QStringLiteral("pID")).SetAsInteger(id);
    // The pData parameter exists in the text only for updates; inserts and deletes have a literal
    // NULL there.
    if (update) q->ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::Now());
    q->ExecSQL();
    return true;
}

} // namespace DadosReplica
