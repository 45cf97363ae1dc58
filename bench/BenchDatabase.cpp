#include "bench/BenchDatabase.h"

#include "db/Schema.h"
#include "platform/data/DBTables.h"

#include <QFile>

#include <stdexcept>

namespace bench {

std::unique_ptr<TestDatabase> CreateBenchDatabase()
{
    QFile script(QStringLiteral(MIRAV_BENCH_DATABASE_SCRIPT));
    if (!script.open(QIODevice::ReadOnly)) throw std::runtime_error("bench_database.sql not found");
    auto db = TestDatabase::Create();
    for (const dbschema::Statement& s : dbschema::SplitScript(QString::fromUtf8(script.readAll()), script.fileName()))
        db->Database()->ExecDirect(s.text);
    // The rows went in after the indexes were made: their selectivity computed again, as after any
    // bulk load, so the plans are those of a shop's grown database.
    dbschema::RefreshIndexStatistics(*db->Database());
    return db;
}

} // namespace bench
