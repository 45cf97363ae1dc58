#pragma once
// The database schema of db/schema/: its statements, creation of a new database with the seed
// rows of a fresh installation, and the additive update of an existing one.

#include <QString>
#include <QStringList>
#include <vector>

class TDatabase;

namespace dbschema {

struct Statement {
    QString text;
    QString file;
    int line = 0;
};

// Folder of the schema files: $MIRAV_SCHEMA_DIR, else the one of the source tree.
QString SchemaDir();
// Splits SQL script text into statements; understands SET TERM, comments, quoted text and PSQL bodies.
std::vector<Statement> SplitScript(const QString& text, const QString& file = QString());
// Every statement of the *.sql files of `dir`, files in name order.
std::vector<Statement> LoadSchema(const QString& dir);

// Creates the database file `path` from the schema and writes the seed rows; the supervisor "ADM"
// gets `supervisorPassword` (hashed). Throws on any failure and removes the half-made file.
void CreateDatabase(const QString& path, const QString& supervisorPassword, const QString& dir = SchemaDir());
// Adds what the database lacks (tables, columns, indices, generators, PSQL objects changed or
// missing); never drops or rewrites data. Returns one line per change (empty: nothing to do).
QStringList UpdateDatabase(TDatabase& db, const QString& dir = SchemaDir());

}  // namespace dbschema
