#pragma once
// A fixture trigger that raises at the n-th CAIXA or CAIXA_BANCO row a transaction inserts.

#include "FinanceStation.h"

inline void FailAtPosting(TFinanceStation& st, int n)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_LANCAMENTO 'lançamento recusado'");
    for (const char* table : {"CAIXA", "CAIXA_BANCO"})
        st.Db().ExecDirect(
            QStringLiteral("CREATE TRIGGER T_TESTE_%1 FOR %1 BEFORE INSERT AS "
                           "DECLARE N INTEGER; BEGIN "
                           "N = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'N') AS INTEGER), 0) + 1; "
                           "RDB$SET_CONTEXT('USER_TRANSACTION', 'N', N); "
                           "IF (N = %2) THEN EXCEPTION E_TESTE_LANCAMENTO; END")
                .arg(QLatin1String(table))
                .arg(n));
}
