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

// A column renamed by the schema, declared beside the table's DDL by a comment line
//   -- renomear: TABELA.COLUNA_ANTIGA -> COLUNA_NOVA
// An update renames the column where the old name is still there and the new one is not.
struct Rename {
    QString table, from, to;
};

// A generator that feeds a table's key, declared by a comment line
//   -- chave: GERADOR -> TABELA.COLUNA
// An update moves the generator past the largest key the table already holds.
struct KeyGenerator {
    QString generator, table, column;
};

// A link table (a product kept in a depot), declared by a comment line
//   -- vínculo: TABELA (COLUNA_A, COLUNA_B) soma QUANTIDADE, OUTRA
// On `update --repair` a link whose column points to no row is removed, and links repeated over
// the columns become the one of the lowest key, with the listed quantities summed.
struct Link {
    QString table;
    QStringList columns, summed;
};

// Folder of the schema files: $MIRAV_SCHEMA_DIR, else the one of the source tree.
QString SchemaDir();
// Splits SQL script text into statements; understands SET TERM, comments, quoted text and PSQL bodies.
std::vector<Statement> SplitScript(const QString& text, const QString& file = QString());
// Every statement of the *.sql files of `dir`, in the order of SchemaFiles.
// The schema files of a folder in the order they run: by their leading number ("9_" before "10_"
// before "100_"), then by name.
QStringList SchemaFiles(const QString& dir);

std::vector<Statement> LoadSchema(const QString& dir);

// Creates the database file `path` from the schema and writes the seed rows; the supervisor "ADM"
// gets `supervisorPassword` (hashed). Throws on any failure and removes the half-made file; a
// local file is built under a hidden name beside `path` and renamed when complete.
// `extraParams` are further connection lines (USER NAME=, PASSWORD= of a server; FORCED WRITES=OFF
// for a scratch database).
void CreateDatabase(const QString& path, const QString& supervisorPassword, const QString& dir = SchemaDir(),
                    const QStringList& extraParams = {});
// The local file a CreateDatabase under way is writing (empty otherwise), for a signal handler
// that removes it when the tool is stopped.
const char* PartialDatabaseFile();
std::vector<Rename> LoadRenames(const QString& dir);
std::vector<KeyGenerator> LoadKeyGenerators(const QString& dir);
std::vector<Link> LoadLinks(const QString& dir);
// Brings an existing database to the structure a new one gets from the schema, keeping every row:
// declared renames, new tables and columns, types widened in place or converted through a new
// column, nullability and defaults, keys and constraints, indices, generators and PSQL objects;
// a redefined table that holds no row is made again. Every check that rows could fail (values
// that do not convert, keys repeated or pointing nowhere, nulls in a column made obligatory)
// runs first: any failure raises listing every row (table, key, column, value, why) before
// anything has changed. With `repair`, when every listed row has a repair (a text number keeps its
// digits, a text is cut to the new width, a reference to no row is emptied, an orphan link is
// removed, repeated links are merged), the repairs are made first in one transaction, each row
// logged with its old value in MIRAV_REPARO, and then the update runs.
// Returns one line per change (empty: nothing to do).
QStringList UpdateDatabase(TDatabase& db, const QString& dir = SchemaDir(), bool repair = false);
// Sets every generator that feeds a key (the schema's "chave:" marks) above the largest stored
// key; one line per generator moved. Run again after rows are loaded (the public tables).
QStringList AdjustKeyGenerators(TDatabase& db, const QString& dir = SchemaDir());
// Recomputes the selectivity the engine plans by for every index of the database's own tables.
// The engine computes it only when an index is made, so the indexes of a database that grew since
// then plan as if their tables were empty; the update runs this, and so should a bulk load.
void RefreshIndexStatistics(TDatabase& db);

} // namespace dbschema
