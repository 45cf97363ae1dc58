// The cash book console's opening of a day on the benchmark database (200,000 cash-book rows and
// 200,000 instalments over two years): its balances, the opening ones included, and its listing,
// against the raw listing of the same statement on the client interface (target: within 2 times).
// The opening balances are measured apart as well: they add up the balances kept for every
// earlier day.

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

void BM_RawListing(benchmark::State& state)
{
    const C::TStatement st = C::ListSql(DayFilter());
    const bench::TPlain plain = bench::Positional(st.Text(), st.Params);
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    int rows = 0;
    for (auto _ : state) {
        fb::Statement q(attachment, &tr, plain.Sql);
        std::vector<QVariant> row;
        q.Execute(&tr, plain.Values);
        for (rows = 0; q.Fetch(&tr, row);) ++rows;
    }
    fb::Commit(&tr);
    state.counters["linhas"] = rows;
}

BENCHMARK(BM_ConsoleOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpeningBalances)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunMain(argc, argv, gDb,
                          {.Create = bench::CreateBenchDatabase, .Ratios = {{"BM_ConsoleOpen", "BM_RawListing", 2.0}}});
}
