#include "core/EmpresaRps.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

namespace EmpresaRps {

int RpsProposto(TDatabase& db, int codEmpresa)
{
    return db.QueryValue(QStringLiteral("select empresa.nfse_rps from empresa where empresa.cod_empresa=?"),
                         {codEmpresa})
               .toInt() +
           1;
}

int AvancaRps(TDatabase& db, int codEmpresa)
{
    int rps = 0;
    // The update locks the company's row: a second station waits for this one's number and, once
    // it is committed, runs again on the new value.
    data::RunWithLockRetry(db, QStringLiteral("RPS number"), data::BusyMessage(QStringLiteral("O número do RPS")), [&] {
        db.ExecSQL(
            QStringLiteral(
                "update empresa set empresa.nfse_rps=coalesce(empresa.nfse_rps,0)+1 where empresa.cod_empresa=?"),
            {codEmpresa});
        rps = db.QueryValue(QStringLiteral("select empresa.nfse_rps from empresa where empresa.cod_empresa=?"),
                            {codEmpresa})
                  .toInt();
    });
    return rps;
}

} // namespace EmpresaRps
