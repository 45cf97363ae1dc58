// The cash book console's opening of a day on the benchmark database (200,000 cash-book rows and
// 200,000 instalments over two years): its balances, the opening ones included, and its listing,
// against the raw listing of the same statement on the client interface (target: within 2 times);
// and the listing alone, its instalments found by the sale's date index, against that statement
// prepared once and run in one read transaction (target: within 1.5 times). The opening balances
// are measured apart as well: they add up the balances kept for every earlier day. Every routine
// runs turn about with the others, after one warm-up turn.

#include "bench/BenchDatabase.h"
#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "finance/cash/CaixaConsoleRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/rtl/DateUtils.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace C = CaixaConsoleRules;

namespace {

std::unique_ptr<TestDatabase> gDb;

C::TFiltro DayFilter()
{
    C::TFiltro f;
    f.De = f.Ate = rtl::EncodeDate(2024, 12, 16);
    f.ClosingRegister = C::ClosingRegister(*gDb->Database());
    return f;
}

void BM_ConsoleOpen(benchmark::State& state)
{
    const C::TFiltro f = DayFilter();
    qsizetype rows = 0;
    for (auto _ : state) {
        const C::TSaldos s = C::ComputeSaldos(*gDb->Database(), f);
        rows = C::ReadListing(*gDb->Database(), f, s.AberturaDinheiro, true).size();
    }
    state.counters["linhas"] = double(rows);
}

void BM_OpeningBalances(benchmark::State& state)
{
    C::TFiltro f = DayFilter();
    // Only the opening: the day's own boxes cleared.
    f.Boxes = C::TBoxes{};
    f.Boxes.Dinheiro = f.Boxes.Cheque = f.Boxes.Banco = f.Boxes.APrazo = f.Boxes.ContVale = f.Boxes.Outros = false;
    for (auto _ : state) benchmark::DoNotOptimize(C::ComputeSaldos(*gDb->Database(), f));
}

// The listing as the console reads it again, its statement kept prepared: the rows made into its
// lines.
void BM_Listing(benchmark::State& state)
{
    const C::TFiltro f = DayFilter();
    const rtl::Currency opening = C::ComputeSaldos(*gDb->Database(), f).AberturaDinheiro;
    C::TListingReader listing(*gDb->Database());
    qsizetype rows = 0;
    for (auto _ : state) rows = listing.Read(f, opening, true).size();
    state.counters["linhas"] = double(rows);
}

// The floor: the listing's statement prepared once on the client interface and run again in one
// read transaction, every row fetched.
void BM_RawListing(benchmark::State& state)
{
    const C::TStatement st = C::ListSql(DayFilter());
    const bench::TPlain plain = bench::Positional(st.Text(), st.Params);
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    int rows = 0;
    {
        fb::Statement q(attachment, &tr, plain.Sql);
        std::vector<QVariant> row;
        for (auto _ : state) {
            q.Execute(&tr, plain.Values);
            for (rows = 0; q.Fetch(&tr, row);) ++rows;
        }
    }
    fb::Commit(&tr);
    state.counters["linhas"] = rows;
}

} // namespace

int main(int argc, char** argv)
{
    bench::RegisterTurns({{"BM_ConsoleOpen", BM_ConsoleOpen},
                          {"BM_OpeningBalances", BM_OpeningBalances},
                          {"BM_Listing", BM_Listing},
                          {"BM_RawListing", BM_RawListing}},
                         5, 1.0);
    return bench::RunMain(argc, argv, gDb,
                          {.Create = bench::CreateBenchDatabase,
                           .Fill = {},
                           .Warm =
                               [](TDatabase& db) {
                                   const C::TFiltro f = DayFilter();
                                   C::ReadListing(db, f, C::ComputeSaldos(db, f).AberturaDinheiro, true);
                               },
                           .Ratios = {{"BM_ConsoleOpen", "BM_RawListing", 2.0}, {"BM_Listing", "BM_RawListing", 1.5}},
                           .CpuRatios = true});
}
