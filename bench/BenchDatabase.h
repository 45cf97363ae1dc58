#pragma once
// The benchmark database: a copy of the schema's template filled by bench/bench_database.sql with
// two years of a busy shop (the row counts are in the script), its indexes' statistics computed
// for those rows. Made afresh in each run.

#include "db/testing/TestDatabase.h"

#include <memory>

namespace bench {

std::unique_ptr<TestDatabase> CreateBenchDatabase();

} // namespace bench
