#pragma once
// The main of a benchmark over a database of its own: a console application with a home folder of
// its own, the database made and given its starting rows, the benchmarks run with each measured
// routine's ratio over its floor printed, and the database closed before the application.

#include "bench/BenchFloor.h"
#include "db/testing/TestDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

struct TMain {
    // The schema's empty database, or another (the busy shop's).
    std::function<std::unique_ptr<TestDatabase>()> Create = [] { return TestDatabase::Create(); };
    // The rows the benchmarks start from; one that throws ends the run with exit code 1.
    std::function<void(TDatabase&)> Fill{};
    // Run once after Fill, before any benchmark: the first reads of rows just loaded cost more,
    // and no benchmark's figure may depend on which one ran first.
    std::function<void(TDatabase&)> Warm{};
    // None: Google Benchmark's own reporter.
    std::vector<TRatio> Ratios{};
    // Each ratio over the measuring thread's processor time too (TRatioReporter).
    bool CpuRatios = false;
};

// `db` is the benchmarks' handle on the database, set before they run.
inline int RunMain(int argc, char** argv, std::unique_ptr<TestDatabase>& db, const TMain& m)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    db = m.Create();
    try {
        if (m.Fill) m.Fill(*db->Database());
        if (m.Warm) m.Warm(*db->Database());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        db.reset();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (m.Ratios.empty()) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        TRatioReporter reporter(m.Ratios, m.CpuRatios);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    db.reset();
    return 0;
}

} // namespace bench
