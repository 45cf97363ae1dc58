#pragma once
// The test station with its data modules built, its statements run through the main data
// module's connection (the one the writers log their changes through).

#include "tests/support/Station.h"

class TFinanceStation : public TStation {
public:
    TFinanceStation()
    {
        WriteConfig();
        Open();
    }

    TDatabase& Db() { return *dados->Dados; }
    int Exec(const QString& sql, const QVariantList& params = {}) { return Db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return Db().QueryValue(sql, params); }
};
