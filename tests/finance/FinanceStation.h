#pragma once
// A test database with the main data module connected to it (for the writers that log their
// changes through it).

#include "core/DadosU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

class TFinanceStation {
public:
    TFinanceStation()
    {
        const QString home = dir.path() + "/home", work = dir.path() + "/work";
        QDir().mkpath(home);
        QDir().mkpath(work);
        qputenv("MIRAV_HOME", home.toUtf8());
        db = TestDatabase::Create();
        QFile f(work + "/CONFIG.INI");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringList{"[BDE]", "USER NAME=SYSDBA", "PASSWORD=Segredo-DB-7731", "SERVER NAME=" + db->Path(), "NR_CAIXA=01"}
                    .join("\r\n")
                    .toUtf8());
        f.close();
        dados = std::make_unique<TdadosF>(work);
    }
    ~TFinanceStation() { dadosF = nullptr; }

    TDatabase& Db() { return *dados->Dados; }
    int Exec(const QString& sql, const QVariantList& params = {}) { return Db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return Db().QueryValue(sql, params); }

    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TdadosF> dados;
};
