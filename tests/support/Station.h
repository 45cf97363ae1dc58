#pragma once
// A station for the tests: a private data root and working folder, a fresh test database with
// the schema tool's seed rows, a CONFIG.INI that points at it, users, and the data modules built
// from it as the start-up builds them.

#include "core/DadosU.h"
#include "core/LoginU.h"
#include "core/dmNFEU.h"
#include "db/Security.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

constexpr const char* kAdminPassword = "Segredo-DB-7731"; // the PASSWORD line of CONFIG.INI

// The CONFIG.INI lines of a station whose database is the file at databasePath.
inline QStringList StationConfigLines(const QString& databasePath, const QStringList& options = {})
{
    QStringList lines = {"[BDE]", "BLOB SIZE=5000", "USER NAME=SYSDBA", QStringLiteral("PASSWORD=") + kAdminPassword,
                         "SERVER NAME=" + databasePath};
    return lines << options;
}

// Writes a station's CONFIG.INI into its working folder (for fixtures that keep a database of their own).
inline void WriteStationConfig(const QString& workFolder, const QString& databasePath,
                               const QStringList& options = {"NR_CAIXA=01"})
{
    QFile f(workFolder + "/CONFIG.INI");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write((StationConfigLines(databasePath, options).join("\r\n") + "\r\n").toUtf8());
}

class TStation {
public:
    TStation()
    {
        home = dir.path() + "/home";
        work = dir.path() + "/work";
        QDir().mkpath(home);
        QDir().mkpath(work);
        qputenv("MIRAV_HOME", home.toUtf8());
        db = TestDatabase::Create();
    }
    ~TStation()
    {
        LoginF = nullptr;
        dmNFEF = nullptr;
        dadosF = nullptr;
    }

    QStringList ConfigLines(const QStringList& options = {}) const { return StationConfigLines(db->Path(), options); }
    void WriteFile(const QString& name, const QStringList& lines) const
    {
        QFile f(work + "/" + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
    }
    void WriteConfig(const QStringList& options = {"NR_CAIXA=01"}) const
    {
        WriteFile("CONFIG.INI", ConfigLines(options));
    }

    // Builds the data modules as the start-up does.
    void Open()
    {
        dados = std::make_unique<TdadosF>(work);
        dadosF = dados.get();
        fiscal = std::make_unique<TdmNFEFSettings>();
        dmNFEF = fiscal.get();
    }

    int Exec(const QString& sql, const QVariantList& params = {}) { return db->Database()->ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        return db->Database()->QueryValue(sql, params);
    }

    void AddUser(int code, const QString& login, const QString& password, const QString& status = "ATIVO",
                 const QString& supervisor = "N", const QVariantList& extra = {"N", 0.0, 0, 0})
    {
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, CUSTO_PRODUTO, DESCONTO_MAXIMO, "
             "COD_FUNCIONARIO, CODIGO_PERMISSOES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{code, login, dbsecurity::HashPassword(password), status, supervisor} + extra);
    }

    QTemporaryDir dir;
    QString home, work;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TdadosF> dados;
    std::unique_ptr<TdmNFEFSettings> fiscal;
};
