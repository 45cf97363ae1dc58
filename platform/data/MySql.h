#pragma once
// Remote MySQL/MariaDB databases (the loyalty points, the support tickets) over MariaDB
// Connector/C: a connection made per operation and a query with named parameters bound to a
// prepared statement, whose rows are read whole.
//
// The connection is always TCP with TLS 1.2 or later, the server's certificate checked against
// CaFile (the system's authorities when empty) and its name against HostName; connecting, reading
// and writing each give up after TimeoutSeconds. Nothing is built in: an empty host or user
// refuses to connect. Errors raise EDatabaseError with the server's text, never the password.

#include "platform/data/DBTables.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TZConnection {
public:
    TZConnection();
    ~TZConnection();
    TZConnection(const TZConnection&) = delete;
    TZConnection& operator=(const TZConnection&) = delete;

    QString Protocol = QStringLiteral("mysql-4.1"); // informative: the client protocol 4.1 is the one spoken
    QString HostName;
    int Port = 3306;
    QString Database;
    QString User;
    QString Password;
    QString CaFile;
    int TimeoutSeconds = 5;
    // The character set texts travel in: "utf8mb4" (the default) or "latin1", for peers that speak
    // the workstation's code page: the server's latin1 is ISO-8859-1 with the printable
    // characters of Windows-1252 in 0x80-0x9F ("€"), and a character outside it goes as "?". Read
    // at Connect; anything else refuses to connect.
    QString CharSet = QStringLiteral("utf8mb4");

    void Connect();
    void Disconnect();
    bool Connected() const;

    // Layer internals: the MYSQL handle while connected, and texts to and from the wire in the
    // character set of the connection.
    void* Handle() const;
    QByteArray Encode(const QString& text) const;
    QString Decode(const QByteArray& bytes) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Connects in its constructor unless already connected, and disconnects what it connected.
class TZSession {
public:
    explicit TZSession(TZConnection& connection);
    ~TZSession();
    TZSession(const TZSession&) = delete;
    TZSession& operator=(const TZSession&) = delete;

private:
    TZConnection& connection_;
    bool owner_ = false;
};

class TZQuery {
public:
    explicit TZQuery(TZConnection* connection = nullptr);
    ~TZQuery();
    TZQuery(const TZQuery&) = delete;
    TZQuery& operator=(const TZQuery&) = delete;

    TZConnection* Connection = nullptr;
    QStringList SQL; // one fragment per line; ":pName" parameters outside quotes and comments

    // Parameters of the current text, found anew when the text changes.
    TParam& ParamByName(const QString& name);
    int ParamCount();

    // Runs a statement that returns rows and reads them all; needs a connected connection.
    void Open();
    void Close();
    bool Active() const { return active_; }
    // Runs a statement without rows.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    // The AUTO_INCREMENT value the last insert gave.
    qint64 LastInsertId() const { return lastInsertId_; }

    // Rows read by Open.
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    bool Eof() const { return cur_ >= int(rows_.size()); }
    void First() { cur_ = 0; }
    void Next()
    {
        if (!Eof()) ++cur_;
    }
    QStringList FieldNames() const { return columns_; }
    // Value of a column of the current row (invalid past the end); EDatabaseError for an unknown name.
    QVariant FieldValue(const QString& name) const;
    QString AsString(const QString& name) const { return FieldValue(name).toString(); }
    int AsInteger(const QString& name) const { return FieldValue(name).toInt(); }
    double AsFloat(const QString& name) const { return FieldValue(name).toDouble(); }
    bool IsNull(const QString& name) const { return FieldValue(name).isNull(); }

private:
    void Run(bool wantRows);
    void Parse();
    QString parsedText_;
    QString positional_;
    QStringList order_;
    TParams params_;
    bool active_ = false;
    int rowsAffected_ = -1;
    qint64 lastInsertId_ = 0;
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    int cur_ = 0;
};

namespace data {
// ":name" parameters of MySQL text turned into "?" (outside '', "", `` quotes and -- # /* */
// comments); `order` gets each name in the order of its markers. "::" stays as it is.
void ParseMySqlParams(const QString& sql, QString& positional, QStringList& order);
} // namespace data
