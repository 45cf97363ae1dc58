/*
 * Reads the structure of a Firebird database out of its RDB$ system tables into a DatabaseModel,
 * and turns the parts of that model back into DDL text or comparison keys. ReadModel runs one
 * query after another through QueryRows, and the later steps lean on what the earlier ones
 * gathered: columns need the tables, constraints need the index segments, and plain indices need
 * the set of indices owned by constraints. The Signature and TypeKey methods give strings in which
 * equal structure yields equal text, while TypeText, Definition and CreateStatement give text fit
 * for a statement. Nothing here changes the database.
 */
#include "db/SchemaModel.h"

#include "platform/data/DBTables.h"

namespace dbschema {

// Copies the whole result into memory, one list per row, with values in the order of the SELECT
// list. Callers pick them by position (r[0], r[1]), so adding or moving a selected column means
// renumbering its reader. No rows gives an empty vector.
std::vector<QVariantList> QueryRows(TDatabase& db, const QString& sql)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.Open();
    std::vector<QVariantList> out;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList row;
        for (int i = 0; i < q.FieldCount(); ++i) row << q.Fields(i)->Value();
        out.push_back(row);
    }
    return out;
}

namespace {


// System tables can pad names with trailing blanks; untrimmed, a name read by one query would miss
// the map key made by another. A null becomes an empty string, which is how the absent rules of a
// key that is not foreign arrive.
QString Text(const QVariant& v) { return v.toString().trimmed(); }

// The tool's own tables (the schema record and the repair log) are no part of the schema.
const char* const kUserTables = "COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL AND r.RDB$RELATION_NAME "
                                "NOT IN ('MIRAV_SCHEMA', 'MIRAV_REPARO')";

} // namespace

// Quotes keep a name exactly as the catalog holds it, so mixed case and reserved words survive in
// the DDL.
QString Quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString QuotedList(const QStringList& names)
{
    QStringList q;
    for (auto& n : names) q << Quoted(n);
    return q.join(QStringLiteral(", "));
}

// Builds a key that is equal for columns of the same type. NUMERIC(15,2) held in a BIGINT gives
// "16/1/-2/15", a plain INTEGER "8/0/0/0". Precision counts only for scaled or subtyped numbers,
// so whatever the catalog stores for a plain integer makes no difference. A blob's segment size is
// left out, so it alone does not make two types differ.
QString ColumnInfo::TypeKey() const
{
    const bool exact = (type == 7 || type == 8 || type == 16);
    if (exact)
        return QStringLiteral("%1/%2/%3/%4")
            .arg(type)
            .arg(scale < 0 || subType ? subType : 0)
            .arg(scale)
            .arg(scale < 0 || subType ? precision : 0);
    if (IsText()) return QStringLiteral("%1/%2/%3/%4").arg(type).arg(charLength).arg(charset).arg(collation);
    if (type == 261) return QStringLiteral("261/%1/%2").arg(subType).arg(subType == 1 ? charset : QString());
    return QString::number(type);
}

// Writes the type as DDL. The character set is spelled out only where it differs from
// databaseCharset, since a column declared without one takes the database's default.
QString ColumnInfo::TypeText(const QString& databaseCharset) const
{
    // A negative scale marks a decimal number even when the subtype is 0; such a column is written
    // as NUMERIC. The stored scale is the negated count of decimals: precision 15 and scale -2
    // become NUMERIC(15,2).
    const bool numeric = (scale < 0 || subType == 1 || subType == 2);
    QString cs =
        (!charset.isEmpty() && charset != databaseCharset) ? QStringLiteral(" CHARACTER SET ") + charset : QString();
    switch (type) {
    case 7:
    case 8:
    case 16:
        if (numeric)
            return QStringLiteral("%1(%2,%3)")
                .arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(precision)
                .arg(-scale);
        return type == 7   ? QStringLiteral("SMALLINT")
               : type == 8 ? QStringLiteral("INTEGER")
                           : QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 23: return QStringLiteral("BOOLEAN");
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength) + cs;
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength) + cs;
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(subType).arg(segment ? segment : 80) +
               (subType == 1 ? cs : QString());
    default: return QStringLiteral("BLOB");
    }
}

// Matches the exact, case-sensitive name and returns null when there is none. The pointer leads
// into columns, so don't hold it across a change to that list.
const ColumnInfo* TableInfo::Find(const QString& column) const
{
    for (auto& c : columns)
        if (c.name == column) return &c;
    return nullptr;
}

ColumnInfo* TableInfo::Find(const QString& column)
{
    for (auto& c : columns)
        if (c.name == column) return &c;
    return nullptr;
}

// Two constraints with equal signatures are the same rule. A name counts only when it was
// declared: one made up by the engine can differ between two databases with identical structure.
// CHECK text is compared without regard to case.
QString ConstraintInfo::Signature() const
{
    QString s = kind + QLatin1Char('|') + table + QLatin1Char('|') + columns.join(QLatin1Char(','));
    if (kind == QLatin1String("FOREIGN KEY"))
        s += QLatin1Char('|') + refTable + QLatin1Char('|') + refColumns.join(QLatin1Char(',')) + QLatin1Char('|') +
             onUpdate + QLatin1Char('|') + onDelete;
    if (kind == QLatin1String("CHECK")) s += QLatin1Char('|') + check.toUpper();
    if (!SystemNamed()) s += QLatin1Char('|') + name;
    return s;
}

// Gives the clause that follows ADD or stands in a CREATE TABLE. A system-named constraint is
// written without a name, leaving the engine to choose one.
QString ConstraintInfo::Definition() const
{
    QString d = SystemNamed() ? QString() : QStringLiteral("CONSTRAINT %1 ").arg(Quoted(name));
    // The stored source already begins with the word CHECK, so neither the kind nor parentheses
    // are added.
    if (kind == QLatin1String("CHECK")) return d + check;
    d += kind + QStringLiteral(" (") + QuotedList(columns) + QLatin1Char(')');
    if (kind == QLatin1String("FOREIGN KEY")) {
        d += QStringLiteral(" REFERENCES %1 (%2)").arg(Quoted(refTable), QuotedList(refColumns));
        // RESTRICT is what the catalog holds when no rule was declared, and the engine's DDL has
        // no such action, so it is left out rather than written back.
        if (!onUpdate.isEmpty() && onUpdate != QLatin1String("RESTRICT")) d += QStringLiteral(" ON UPDATE ") + onUpdate;
        if (!onDelete.isEmpty() && onDelete != QLatin1String("RESTRICT")) d += QStringLiteral(" ON DELETE ") + onDelete;
    }
    return d;
}

QString ConstraintInfo::Label() const
{
    QString what = kind == QLatin1String("CHECK")
                       ? check
                       : kind + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (kind == QLatin1String("FOREIGN KEY")) what += QStringLiteral(" -> ") + refTable;
    return SystemNamed() ? what : name + QStringLiteral(" [") + what + QLatin1Char(']');
}

// The index name is left out on purpose, so the same index under another name compares equal. A
// descending, non-unique index on column B of table A gives "A|B|0|1|".
QString IndexInfo::Signature() const
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(table, columns.join(QLatin1Char(',')))
        .arg(unique)
        .arg(descending)
        .arg(expression.toUpper());
}

QString IndexInfo::CreateStatement() const
{
    // All five texts go into one arg call, which substitutes in a single pass; a percent sign
    // inside a name or expression is therefore not taken for a placeholder. The expression source
    // brings its own parentheses, unlike the column list.
    return QStringLiteral("CREATE %1%2INDEX %3 ON %4 %5")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), descending ? QStringLiteral("DESCENDING ") : QString(),
             Quoted(name), Quoted(table),
             expression.isEmpty() ? QStringLiteral("(") + QuotedList(columns) + QLatin1Char(')')
                                  : QStringLiteral("COMPUTED BY ") + expression);
}

// Returns null for an unknown table and adds no entry for it. The pointer leads into the map and
// lives no longer than the model.
const TableInfo* DatabaseModel::Table(const QString& name) const
{
    auto it = tables.constFind(name);
    return it == tables.constEnd() ? nullptr : &*it;
}

const ConstraintInfo* DatabaseModel::PrimaryKey(const QString& table) const
{
    for (auto& c : constraints)
        if (c.table == table && c.kind == QLatin1String("PRIMARY KEY")) return &c;
    return nullptr;
}

// Keep the order of the queries: the foreign key pass needs all keys loaded, and the index pass
// needs constraintIndices filled.
DatabaseModel ReadModel(TDatabase& db)
{
    DatabaseModel m;
    m.charset = Text(db.QueryValue(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")));
    // This condition refers to the alias r, so a query that splices it in must join RDB$RELATIONS
    // under that alias.
    const QString tables = QString::fromLatin1(kUserTables);

    for (auto& r :
         QueryRows(db, QStringLiteral("SELECT r.RDB$RELATION_NAME FROM RDB$RELATIONS r WHERE %1").arg(tables))) {
        TableInfo t;
        t.name = Text(r[0]);
        m.tables.insert(t.name, t);
    }
    // The column's own collation, null flag and default come first in each COALESCE, and the
    // underlying domain's apply where the column has none. Ordering by position puts the columns
    // in table order.
    for (auto& r : QueryRows(
             db,
             QStringLiteral(
                 "SELECT rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, rf.RDB$FIELD_POSITION, f.RDB$FIELD_TYPE, "
                 "COALESCE(f.RDB$FIELD_SUB_TYPE, 0), COALESCE(f.RDB$FIELD_SCALE, 0), COALESCE(f.RDB$FIELD_PRECISION, "
                 "0), "
                 "COALESCE(f.RDB$CHARACTER_LENGTH, 0), COALESCE(f.RDB$SEGMENT_LENGTH, 0), cs.RDB$CHARACTER_SET_NAME, "
                 "COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0), COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, "
                 "0), "
                 "COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) "
                 "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                 "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                 "LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
                 "WHERE %1 ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION")
                 .arg(tables))) {
        ColumnInfo c;
        c.name = Text(r[1]);
        c.position = r[2].toInt();
        c.type = r[3].toInt();
        c.subType = r[4].toInt();
        c.scale = r[5].toInt();
        c.precision = r[6].toInt();
        c.charLength = r[7].toInt();
        c.segment = r[8].toInt();
        // Other types keep an empty character set, which keeps TypeText from adding a CHARACTER
        // SET clause to them.
        if (c.IsText() || (c.type == 261 && c.subType == 1)) c.charset = Text(r[9]);
        c.collation = c.IsText() ? r[10].toInt() : 0;
        c.notNull = r[11].toInt() != 0;
        // Runs of whitespace collapse to one blank, so a default laid out differently over lines
        // still compares equal.
        c.defaultSource = r[12].toString().simplified();
        m.tables[Text(r[0])].columns.push_back(c);
    }

    QMap<QString, QStringList> segments; // index -> its columns
    for (auto& r :
         QueryRows(db, QStringLiteral(
                           "SELECT s.RDB$INDEX_NAME, s.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS s "
                           "JOIN RDB$INDICES i ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME "
                           "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY s.RDB$INDEX_NAME, s.RDB$FIELD_POSITION")))
        segments[Text(r[0])] << Text(r[1]);

    // Keys are collected by name first because a foreign key's row names only the constraint it
    // points to, which may come later in the result.
    QMap<QString, ConstraintInfo> byName;
    for (auto& r : QueryRows(
             db,
             QStringLiteral(
                 "SELECT rc.RDB$CONSTRAINT_NAME, rc.RDB$CONSTRAINT_TYPE, rc.RDB$RELATION_NAME, rc.RDB$INDEX_NAME, "
                 "ref.RDB$CONST_NAME_UQ, ref.RDB$UPDATE_RULE, ref.RDB$DELETE_RULE "
                 "FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
                 "LEFT JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                 "WHERE %1 AND rc.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
                 "ORDER BY rc.RDB$RELATION_NAME, rc.RDB$CONSTRAINT_NAME")
                 .arg(tables))) {
        ConstraintInfo c;
        c.name = Text(r[0]);
        c.kind = Text(r[1]);
        c.table = Text(r[2]);
        c.index = Text(r[3]);
        // Segments were read in field position order, so a compound key keeps its column order.
        c.columns = segments.value(c.index);
        c.refTable = Text(r[4]); // the referenced constraint for now
        c.onUpdate = Text(r[5]);
        c.onDelete = Text(r[6]);
        byName.insert(c.name, c);
    }
    QSet<QString> constraintIndices;
    for (auto& c : byName) {
        constraintIndices.insert(c.index);
        if (c.kind == QLatin1String("FOREIGN KEY")) {
            // Swaps the constraint name held in refTable for the real table and columns. The
            // target is a primary or unique key, whose own table and columns this loop leaves
            // alone, so the order of the pass does not matter.
            const ConstraintInfo referenced = byName.value(c.refTable);
            c.refTable = referenced.table;
            c.refColumns = referenced.columns;
        }
        m.constraints.push_back(c);
    }
    // A CHECK lives in the engine as a pair of triggers (before insert, before update) carrying
    // its source.
    for (auto& r : QueryRows(
             db,
             QStringLiteral(
                 "SELECT rc.RDB$CONSTRAINT_NAME, rc.RDB$RELATION_NAME, t.RDB$TRIGGER_SOURCE "
                 "FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
                 "JOIN RDB$CHECK_CONSTRAINTS cc ON cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                 "JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME AND t.RDB$TRIGGER_TYPE = 1 "
                 "WHERE %1 AND rc.RDB$CONSTRAINT_TYPE = 'CHECK' ORDER BY rc.RDB$RELATION_NAME, rc.RDB$CONSTRAINT_NAME")
                 .arg(tables))) {
        // The query takes only trigger type 1, before insert, so a CHECK yields one entry and not
        // one for each trigger of its pair.
        ConstraintInfo c;
        c.name = Text(r[0]);
        c.kind = QStringLiteral("CHECK");
        c.table = Text(r[1]);
        c.check = r[2].toString().simplified();
        m.constraints.push_back(c);
    }

    for (auto& r : QueryRows(
             db, QStringLiteral("SELECT i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, COALESCE(i.RDB$UNIQUE_FLAG, 0), "
                                "COALESCE(i.RDB$INDEX_TYPE, 0), "
                                "i.RDB$EXPRESSION_SOURCE "
                                "FROM RDB$INDICES i JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
                                "WHERE %1 AND COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0")
                     .arg(tables))) {
        IndexInfo i;
        i.name = Text(r[0]);
        // An index that backs a key is created and dropped with its constraint; listed here it
        // would be handled a second time as an index of its own.
        if (constraintIndices.contains(i.name)) continue;
        i.table = Text(r[1]);
        i.unique = r[2].toInt() != 0;
        i.descending = r[3].toInt() != 0;
        // An index on an expression has no segments, so its columns stay empty and CreateStatement
        // uses the expression instead.
        i.columns = segments.value(i.name);
        i.expression = r[4].toString().simplified();
        m.indices.insert(i.name, i);
    }
    for (auto& r : QueryRows(
             db,
             QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        m.sequences.insert(Text(r[0]));
    // A trigger tied to no table has a null relation name and is stored with an empty one.
    for (auto& r : QueryRows(db, QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME FROM RDB$TRIGGERS WHERE "
                                                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        m.triggerTable.insert(Text(r[0]), Text(r[1]));
    return m;
}

} // namespace dbschema
