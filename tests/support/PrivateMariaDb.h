#pragma once
// The private MariaDB server the tests start (scripts/mariadbserver): its files, and hand-written
// SQL run under one of its accounts.

#include "platform/data/MySql.h"

#include <QFile>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace privatemariadb {

// A file the server script left in its folder (port, ca.pem, <account>.password).
inline QString File(const QString& name) { return qEnvironmentVariable("MIRAV_TEST_MARIADB") + "/" + name; }

inline QString Text(const QString& name)
{
    QFile f(File(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

inline void Connect(TZConnection& c, const QString& database, const QString& account)
{
    c.HostName = "127.0.0.1";
    c.Port = Text("port").toInt();
    c.Database = database;
    c.User = account;
    c.Password = Text(account + ".password");
    c.CaFile = File("ca.pem");
    c.Connect();
}

// Parameters :p0, :p1, ...; the first column of the first row for a query (`rows`), the rows
// affected otherwise.
inline QVariant Sql(const QString& database, const QString& account, const QString& sql,
                    const QVariantList& params = {}, bool rows = true)
{
    TZConnection c;
    Connect(c, database, account);
    TZQuery q(&c);
    q.SQL << sql;
    for (int i = 0; i < params.size(); ++i) q.ParamByName(QString("p%1").arg(i)).SetValue(params[i]);
    if (!rows) {
        q.ExecSQL();
        return q.RowsAffected();
    }
    q.Open();
    return q.IsEmpty() ? QVariant() : q.FieldValue(q.FieldNames().first());
}

} // namespace privatemariadb
