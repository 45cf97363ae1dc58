#pragma once
// The user-defined structure of a database as its system tables hold it: tables and columns with
// their types, keys and constraints, indices, generators and triggers. The schema tool compares a
// database with one freshly built from db/schema/ through this model.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class TDatabase;

namespace dbschema {

struct ColumnInfo {
    QString name;
    int position = 0;
    int type = 0, subType = 0, scale = 0, precision = 0, charLength = 0, segment = 0;
    QString charset; // empty for non-text types
    int collation = 0;
    bool notNull = false;
    QString defaultSource; // "DEFAULT ..." as written, simplified; empty: none

    // What makes two columns hold the same values (the type without nullability or default).
    QString TypeKey() const;
    // The type as DDL writes it; the character set only when it is not the database's.
    QString TypeText(const QString& databaseCharset) const;
    bool IsText() const { return type == 14 || type == 37; }
};

struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns; // in position order
    const ColumnInfo* Find(const QString& column) const;
    ColumnInfo* Find(const QString& column);
};

struct ConstraintInfo {
    QString name;
    QString kind; // PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK
    QString table;
    QStringList columns;
    QString refTable; // foreign keys
    QStringList refColumns;
    QString onUpdate, onDelete;
    QString index;
    QString check; // CHECK: its condition as written ("CHECK (...)"), simplified

    bool SystemNamed() const { return name.startsWith(QLatin1String("INTEG_")); }
    // Equal for the same rule, whatever name the engine gave an unnamed one.
    QString Signature() const;
    // The clause of ALTER TABLE ... ADD that makes it.
    QString Definition() const;
    // How a message names it.
    QString Label() const;
};

struct IndexInfo {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    bool descending = false;
    QString expression; // an expression index: what COMPUTED BY takes, simplified
    QString Signature() const;
    QString CreateStatement() const;
};

struct DatabaseModel {
    QString charset;
    QMap<QString, TableInfo> tables;
    std::vector<ConstraintInfo> constraints;
    QMap<QString, IndexInfo> indices; // those that no constraint owns, expression indices too
    QSet<QString> sequences;
    QMap<QString, QString> triggerTable; // trigger -> its table (empty for database triggers)

    const TableInfo* Table(const QString& name) const;
    const ConstraintInfo* PrimaryKey(const QString& table) const;
};

DatabaseModel ReadModel(TDatabase& db);

// Every row of a query, each as its list of values.
std::vector<QVariantList> QueryRows(TDatabase& db, const QString& sql);
// "A" or "A, B" quoted for DDL.
QString QuotedList(const QStringList& names);
QString Quoted(const QString& name);

} // namespace dbschema
