// The receivables console's default listing on the benchmark database (200,000 instalments with
// their customers and sales over two years): the first page the grid shows against the raw
// statement limited to that page, and the totals against their two lean sum statements, each
// floor prepared once on the client interface and run in one read transaction; the console and
// its floors measured turn about. The console's page and totals run once before any timing, which
// also tells the page's size: the figures are the same whichever benchmark runs first.

#include "bench/BenchDatabase.h"
#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "finance/receivables/ReceberRules.h"
#include "finance/receivables/cadConsultaReceberRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/rtl/DateUtils.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<TestDatabase> gDb;
int gPage = 0; // the rows of the console's first page

ConsultaReceberRules::TFiltro DefaultFilter()
{
    ConsultaReceberRules::TFiltro f;
    f.Hoje = rtl::EncodeDate(2024, 3, 15);
    return f;
}

// A floor: the statements prepared on the client interface and run in one read transaction.
template <typename Body> void OnClient(benchmark::State& state, const std::vector<bench::TPlain>& statements, Body body)
{
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    {
        std::vector<std::unique_ptr<fb::Statement>> prepared;
        for (const bench::TPlain& p : statements)
            prepared.push_back(std::make_unique<fb::Statement>(attachment, &tr, p.Sql));
        for (auto _ : state) body(prepared, &tr);
    }
    fb::Commit(&tr);
}

int OpenFirstPage(const ConsultaReceberRules::TStatement& st)
{
    TQuery q(gDb->Database());
    ConsultaReceberRules::Apply(st, q);
    q.Open();
    return q.FetchedCount();
}

void BM_ConsoleFirstPage(benchmark::State& state)
{
    const ConsultaReceberRules::TStatement st = ConsultaReceberRules::BuildListing(DefaultFilter());
    int fetched = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fetched = OpenFirstPage(st));
    state.counters["linhas_lidas"] = fetched;
}

void BM_RawPage(benchmark::State& state)
{
    const ConsultaReceberRules::TStatement st = ConsultaReceberRules::BuildListing(DefaultFilter());
    const bench::TPlain page = bench::Positional(st.Sql + QStringLiteral("\nROWS 1 TO %1").arg(gPage), st.Params);
    int fetched = 0;
    OnClient(state, {page}, [&](auto& q, fb::TrHandle* tr) {
        std::vector<QVariant> row;
        q[0]->Execute(tr, page.Values);
        for (fetched = 0; q[0]->Fetch(tr, row);) ++fetched;
    });
    state.counters["linhas_lidas"] = fetched;
}

void BM_ConsoleTotals(benchmark::State& state)
{
    const ConsultaReceberRules::TFiltro f = DefaultFilter();
    for (auto _ : state) benchmark::DoNotOptimize(ConsultaReceberRules::RunTotals(*gDb->Database(), f));
}

void BM_RawSums(benchmark::State& state)
{
    const ConsultaReceberRules::TFiltro f = DefaultFilter();
    const ConsultaReceberRules::TStatement all = ConsultaReceberRules::BuildSums(f, false),
                                           open = ConsultaReceberRules::BuildSums(f, true);
    const std::vector<bench::TPlain> sums{bench::Positional(all.Sql, all.Params),
                                          bench::Positional(open.Sql, open.Params)};
    OnClient(state, sums, [&](auto& q, fb::TrHandle* tr) {
        std::vector<QVariant> row;
        for (size_t i = 0; i < q.size(); ++i) {
            q[i]->ExecuteSingleton(tr, sums[i].Values, row);
            benchmark::DoNotOptimize(row);
        }
    });
}

// Not a floor: the same lean sums with the interest of every open instalment left out, to show
// what share of the totals' time that interest is.
void BM_RawSumsWithoutInterest(benchmark::State& state)
{
    const ConsultaReceberRules::TFiltro f = DefaultFilter();
    const QString interest =
        QStringLiteral("SUM(ROUND(CAST(%1 AS NUMERIC(18,4)), 2))").arg(ReceberRules::InterestSql());
    std::vector<bench::TPlain> sums;
    for (const bool open : {false, true}) {
        ConsultaReceberRules::TStatement st = ConsultaReceberRules::BuildSums(f, open);
        if (!st.Sql.contains(interest)) throw std::runtime_error("interest");
        st.Sql.replace(interest, QStringLiteral("0"));
        sums.push_back(bench::Positional(st.Sql, st.Params));
    }
    OnClient(state, sums, [&](auto& q, fb::TrHandle* tr) {
        std::vector<QVariant> row;
        for (size_t i = 0; i < q.size(); ++i) {
            q[i]->ExecuteSingleton(tr, sums[i].Values, row);
            benchmark::DoNotOptimize(row);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    bench::RegisterTurns({{"BM_ConsoleFirstPage", BM_ConsoleFirstPage},
                          {"BM_RawPage", BM_RawPage},
                          {"BM_ConsoleTotals", BM_ConsoleTotals},
                          {"BM_RawSums", BM_RawSums},
                          {"BM_RawSumsWithoutInterest", BM_RawSumsWithoutInterest}},
                         5, 0.5);
    return bench::RunMain(argc, argv, gDb,
                          {.Create = bench::CreateBenchDatabase,
                           .Fill = {},
                           .Warm =
                               [](TDatabase& db) {
                                   gPage = OpenFirstPage(ConsultaReceberRules::BuildListing(DefaultFilter()));
                                   ConsultaReceberRules::RunTotals(db, DefaultFilter());
                               },
                           .Ratios = {{"BM_ConsoleFirstPage", "BM_RawPage", 2.0},
                                      {"BM_ConsoleTotals", "BM_RawSums", 1.2},
                                      {"BM_RawSumsWithoutInterest", "BM_RawSums", 1.0}}});
}
