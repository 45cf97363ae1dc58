#pragma once
// The two users the master-password tests type the password of: the cashier CAIXA ("CAIXA1"), who
// may move cash but not exclude receivables, and the manager GERENTE ("GERENTE1"), who may both.

#include "db/Security.h"
#include "platform/data/DBTables.h"

namespace testsupport {

inline void AddPasswordUsers(TDatabase& db)
{
    const struct {
        int Code;
        const char *Login, *Password, *ExcludeReceivables;
    } users[] = {{20, "CAIXA", "CAIXA1", "N"}, {21, "GERENTE", "GERENTE1", "S"}};
    for (const auto& u : users)
        db.ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, MOV_CAIXA, EXCLUIR_RECEBER) VALUES (?, ?, ?, "
                   "'ATIVO', 'S', ?)",
                   {u.Code, u.Login, dbsecurity::HashPassword(u.Password), u.ExcludeReceivables});
}

} // namespace testsupport
