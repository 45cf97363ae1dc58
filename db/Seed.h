#pragma once
// The rows a database gets besides its structure: the public tables every installation needs
// (states, municipalities, banks, activity codes, NCM, CFOP), loaded from the files of db/seed/.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace dbseed {

// Brazil in the country columns of the public tables (the central bank's country code).
constexpr int kBrasil = 1058;

// Folder of the seed files: $MIRAV_SEED_DIR, else the one of the source tree.
QString SeedDir();

// Tells what is being loaded ("Carregando municípios..."), for the first start's progress.
using TProgress = std::function<void(const QString&)>;

// Adds the rows of the public tables that the database lacks (by each table's key) and changes
// none that is there, all in one transaction. Returns one line per table that got rows.
QStringList SeedPublicTables(TDatabase& db, const QString& dir = SeedDir(), const TProgress& progress = {});

// The number of rows each table gets from the seed files of `dir`, by table name.
QMap<QString, int> SeedRowCounts(const QString& dir = SeedDir());

// One row of a semicolon-separated seed file, fields as text (RFC 4180 quotes resolved).
// Lines starting with '#' before the header are the file's notes; the header names the fields.
QList<QMap<QString, QString>> ReadSeedFile(const QString& path);

} // namespace dbseed
