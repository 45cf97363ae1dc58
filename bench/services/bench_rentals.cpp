// One line save of a saved machine rental on the embedded database (the line changed in place,
// the total, the header and the receivable brought up to date) through the rental's save
// routine, against its floor: the statements one run of the routine sent, each prepared once on
// the client interface and run again in one transaction with one commit (target: within 1.3
// times BM_RentalLineSavePlain, same run, same database).

#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "bench/BenchReplay.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"
#include "services/stays/cadLocacaoRules.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace R = cadLocacaoRules;
using rtl::Currency;

namespace {

std::unique_ptr<TestDatabase> gDb;
R::THeaderEntry gHeader;

R::TLineSave Change()
{
    R::TLineSave s;
    s.Header = gHeader;
    s.Line.Rental = gHeader.Rental;
    s.Line.Code = 1;
    s.Line.Kind = LocacaoRules::TKind::Hora;
    s.Line.EntradaHora = QTime(8, 0);
    s.Line.SaidaHora = QTime(12, 0);
    s.Line.VlUnitario = Currency(100);
    s.Line.VlTotal = Currency(400);
    s.DataItem = QStringLiteral("02/03/24");
    s.Station = 1;
    s.User = 5;
    return s;
}

void Save(TDatabase& db)
{
    R::TLineSave s = Change();
    if (R::SaveLine(db, s)) throw rtl::Exception(QStringLiteral("save refused"));
}

void BM_RentalLineSave(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    uint64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = data::EngineCalls();
        Save(db);
        calls = data::EngineCalls() - before;
    }
    state.counters["chamadas"] = double(calls);
}

void BM_RentalLineSavePlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    Save(db); // prepared and warm first
    const std::vector<bench::TRecorded> recorded = bench::Record([&] { Save(db); });
    if (recorded.empty()) {
        state.SkipWithError("the routine's statements were not recorded");
        return;
    }
    bench::TReplay replay(static_cast<fb::DbHandle*>(db.AttachmentHandle()), recorded);
    for (auto _ : state) replay.Run([](QVariant&) {});
    state.counters["instruções"] = double(replay.Size());
}

BENCHMARK(BM_RentalLineSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RentalLineSavePlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // A saved rental with its first line and its open receivable.
    const auto fill = [](TDatabase& db) {
        db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'MARIA', 'ATIVO')");
        gHeader.Os = QStringLiteral("1234");
        gHeader.Letra = QStringLiteral("P");
        gHeader.Data = QStringLiteral("02/03/24");
        gHeader.Vencimento = QStringLiteral("10/03/24");
        gHeader.Customer = 1;
        R::TLineSave first = Change();
        first.Line.Code = 0;
        if (R::SaveLine(db, first)) throw std::runtime_error("the rental's first line was not saved");
        gHeader = first.Header;
    };
    return bench::RunMain(argc, argv, gDb,
                          {.Fill = fill, .Ratios = {{"BM_RentalLineSave", "BM_RentalLineSavePlain", 1.3}}});
}
