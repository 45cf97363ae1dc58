// The fiscal document manager's default list on the benchmark database (100,000 documents over
// two years): the newest thousand, from the open to the first page the grid shows and to every row,
// against the same statement on the client interface read up to that page and to the thousand
// (target: within 2 times). The manager builds its text at each search, so the floors prepare it
// each time too, in one read transaction as the manager reads in the connection's. Every path runs
// once before any timing, which also tells the page's size: the figures are the same whichever
// benchmark runs first.

#include "bench/BenchDatabase.h"
#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TestDatabase> gDb;
int gPage = 0; // the rows of the manager's first page

QString ListSql() { return cadNFeRules::BuildListQuery(cadNFeRules::TListFilter{}).Sql; }

// The open as the manager does it: the first page fetched, or every row when all is true.
int OpenList(bool all)
{
    TQuery q(gDb->Database());
    q.SQL.Add(ListSql());
    q.Open();
    if (all) q.FetchAll();
    return q.FetchedCount();
}

// The statement prepared and read on the client interface in `tr`, as the manager's open reads in
// the connection's one read transaction (none started for each open).
int OnClient(fb::TrHandle* tr, const QString& sql, int rows)
{
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    int fetched = 0;
    fb::Statement st(attachment, tr, sql);
    std::vector<QVariant> row;
    st.Execute(tr, {});
    while (fetched < rows && st.Fetch(tr, row)) ++fetched;
    return fetched;
}

// A floor's runs in one read transaction.
template <typename Body> void InReadTransaction(Body body)
{
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle()));
    body(&tr);
    fb::Commit(&tr);
}

void BM_ManagerFirstPage(benchmark::State& state)
{
    int fetched = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fetched = OpenList(false));
    state.counters["linhas_lidas"] = fetched;
}

void BM_RawPage(benchmark::State& state)
{
    const int page = gPage;
    // The manager's own statement, read up to its page.
    const QString sql = ListSql();
    int fetched = 0;
    InReadTransaction([&](fb::TrHandle* tr) {
        for (auto _ : state) benchmark::DoNotOptimize(fetched = OnClient(tr, sql, page));
    });
    state.counters["linhas_lidas"] = fetched;
}

void BM_ManagerAllRows(benchmark::State& state)
{
    int fetched = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fetched = OpenList(true));
    state.counters["linhas_lidas"] = fetched;
}

void BM_RawAllRows(benchmark::State& state)
{
    int fetched = 0;
    InReadTransaction([&](fb::TrHandle* tr) {
        for (auto _ : state) benchmark::DoNotOptimize(fetched = OnClient(tr, ListSql(), 1000));
    });
    state.counters["linhas_lidas"] = fetched;
}

BENCHMARK(BM_ManagerFirstPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ManagerAllRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawAllRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunMain(
        argc, argv, gDb,
        {.Create = bench::CreateBenchDatabase,
         .Fill = {},
         .Warm =
             [](TDatabase&) {
                 gPage = OpenList(false);
                 OpenList(true);
                 InReadTransaction([](fb::TrHandle* tr) { OnClient(tr, ListSql(), 1000); });
             },
         .Ratios = {{"BM_ManagerFirstPage", "BM_RawPage", 2.0}, {"BM_ManagerAllRows", "BM_RawAllRows", 2.0}}});
}
