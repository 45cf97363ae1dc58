#pragma once
// Helpers of the schema tool tests: running mirav-db, building a database from a folder of DDL
// files, and a dump of a database's structure read from its system tables for comparison.

#include "db/Schema.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

namespace dbtest {

struct ToolRun {
    int code;
    QString out;
};

inline ToolRun RunTool(const QStringList& args, const QString& password = QString(),
                       const QMap<QString, QString>& extraEnv = {})
{
    TestDatabase::PrepareEngine();
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    if (password.isEmpty()) env.remove("MIRAV_SUPERVISOR_PASSWORD");
    else env.insert("MIRAV_SUPERVISOR_PASSWORD", password);
    // The tool keeps the station's secret key in the data root: never the real one of this machine.
    static QTemporaryDir home(QDir::tempPath() + "/mirav-db-estacao-XXXXXX");
    if (!extraEnv.contains("MIRAV_HOME")) env.insert("MIRAV_HOME", home.path());
    // An update builds a scratch database of the schema it brings a database to; the tool keeps
    // it for the next run instead of building it again (CTest names a folder of the build).
    if (!env.contains("MIRAV_SCHEMA_CACHE"))
        env.insert("MIRAV_SCHEMA_CACHE", QDir::tempPath() + "/mirav-test-templates/esquemas");
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it) env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(MIRAV_DB_TOOL, args);
    // No time limit of its own: on a loaded machine a create can pass minutes, and a tool killed
    // while it holds the engine's shared locks fails the other connections of the test process.
    // CTest's time-out ends a tool that hangs.
    if (!p.waitForFinished(-1)) return {-1, QStringLiteral("mirav-db não terminou: ") + p.errorString()};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A database made by running every statement of `dir` as it stands (no seed rows).
inline void BuildFrom(const QString& path, const QString& dir)
{
    TestDatabase::PrepareEngine();
    TDatabase db;
    db.Params << "SERVER NAME=" + path << "FORCED WRITES=OFF";
    db.CreateDatabase();
    for (auto& st : dbschema::LoadSchema(dir)) db.ExecDirect(st.text);
    db.Close();
}

inline QStringList Lines(TDatabase& db, const QString& sql)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i)->Value().toString().simplified();
        out << cells.join(" | ");
    }
    return out;
}

// The user-defined structure, one line per item, sorted: tables and columns with their types,
// nullability, defaults and positions; keys and constraints by their columns and rules (names the
// engine gave unnamed ones left out); CHECKs by their condition; named indices (expression ones
// by their expression); generators; triggers, procedures and
// functions with their source.
inline QStringList StructureOf(TDatabase& db)
{
    const QString user =
        "COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$RELATION_NAME NOT IN ('MIRAV_SCHEMA', 'MIRAV_REPARO')";
    QStringList out;
    for (auto& l :
         Lines(db, "SELECT 'coluna', rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, rf.RDB$FIELD_POSITION, "
                   "f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, "
                   "f.RDB$FIELD_PRECISION, f.RDB$CHARACTER_LENGTH, f.RDB$CHARACTER_SET_ID, "
                   "COALESCE(rf.RDB$NULL_FLAG, 0), rf.RDB$DEFAULT_SOURCE "
                   "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                   "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE " +
                       user))
        out << l;
    QMap<QString, QString> segments;
    for (auto& l : Lines(db, "SELECT RDB$INDEX_NAME, RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS ORDER BY RDB$INDEX_NAME, "
                             "RDB$FIELD_POSITION")) {
        QString index = l.section(" | ", 0, 0), field = l.section(" | ", 1, 1);
        segments[index] += (segments[index].isEmpty() ? "" : ",") + field;
    }
    QMap<QString, QString> constraintColumns;
    for (auto& l : Lines(
             db,
             "SELECT rc.RDB$CONSTRAINT_NAME, rc.RDB$INDEX_NAME, rc.RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS rc "
             "WHERE rc.RDB$INDEX_NAME IS NOT NULL"))
        constraintColumns[l.section(" | ", 0, 0)] =
            l.section(" | ", 2, 2) + "(" + segments.value(l.section(" | ", 1, 1)) + ")";
    for (auto& l : Lines(
             db, "SELECT rc.RDB$CONSTRAINT_NAME, rc.RDB$CONSTRAINT_TYPE, rc.RDB$RELATION_NAME, "
                 "ref.RDB$CONST_NAME_UQ, ref.RDB$UPDATE_RULE, ref.RDB$DELETE_RULE "
                 "FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
                 "LEFT JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                 "WHERE rc.RDB$CONSTRAINT_TYPE <> 'NOT NULL' AND " +
                     user)) {
        QStringList c = l.split(" | ");
        QString name = c[0].startsWith("INTEG_") ? QString() : c[0];
        QString refers = c[3].isEmpty() ? QString() : " -> " + constraintColumns.value(c[3]) + " " + c[4] + " " + c[5];
        out << "restrição | " + c[1] + " " + name + " " + constraintColumns.value(c[0]) + refers;
    }
    out << Lines(
        db,
        "SELECT 'verificação', rc.RDB$RELATION_NAME, CASE WHEN rc.RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_' THEN '' "
        "ELSE rc.RDB$CONSTRAINT_NAME END, t.RDB$TRIGGER_SOURCE FROM RDB$RELATION_CONSTRAINTS rc "
        "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
        "JOIN RDB$CHECK_CONSTRAINTS cc ON cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
        "JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME AND t.RDB$TRIGGER_TYPE = 1 "
        "WHERE rc.RDB$CONSTRAINT_TYPE = 'CHECK' AND " +
            user);
    for (auto& l : Lines(db, "SELECT i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, COALESCE(i.RDB$UNIQUE_FLAG, 0), "
                             "COALESCE(i.RDB$INDEX_TYPE, 0), "
                             "COALESCE(i.RDB$INDEX_INACTIVE, 0), i.RDB$EXPRESSION_SOURCE FROM RDB$INDICES i JOIN "
                             "RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
                             "WHERE i.RDB$INDEX_NAME NOT STARTING WITH 'RDB$' AND " +
                                 user))
        out << "índice | " + l + " | " + segments.value(l.section(" | ", 0, 0));
    out << Lines(db, "SELECT 'gerador', RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    out << Lines(db, "SELECT 'gatilho', RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                     "COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE "
                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    out << Lines(db, "SELECT 'procedimento', RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE "
                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    out << Lines(db, "SELECT 'função', RDB$FUNCTION_NAME, RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS WHERE "
                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    out.sort();
    return out;
}

inline QStringList StructureOf(const QString& path)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    db.Open();
    QStringList s = StructureOf(db);
    db.Close();
    return s;
}

// The structure of a new database of today's schema, read once per process from a copy of the
// template (made by the same create as any new database).
inline const QStringList& NewDatabaseStructure()
{
    static const QStringList structure = [] {
        QTemporaryDir dir;
        const QString path = dir.path() + "/novo.fdb";
        TestDatabase::CopyTo(TestDatabase::TemplatePath(), path);
        return StructureOf(path);
    }();
    return structure;
}

// A database made by dbschema::CreateDatabase from the schema files of `dir`, as a copy of the
// one kept for them.
inline void CreateFrom(const QString& path, const QString& dir)
{
    TestDatabase::CopyTo(TestDatabase::TemplateOf(dir), path);
}

// The structure lines only one of the two structures has ("< " first, "> " second); empty when
// they are equal.
inline QString StructureDifference(const QStringList& a, const QStringList& b)
{
    QStringList onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    QString out;
    for (const QString& l : onlyA) out += "< " + l + "\n";
    for (const QString& l : onlyB) out += "> " + l + "\n";
    return out;
}

inline QString StructureDifference(const QString& path, const QStringList& wanted)
{
    return StructureDifference(StructureOf(path), wanted);
}

} // namespace dbtest
