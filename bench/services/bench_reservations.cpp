// The reservations screen's list of rooms free in a period (with the date each stays free until)
// on 300 rooms, 50 000 reservations and 200 000 sales of those rooms, through the rules routine,
// against its floor: the same statement with the same values, prepared once on the client
// interface and its rows fetched (target: within 1.3 times BM_AvailabilityPlain, same run, same
// database). --benchmark_repetitions=N compares the medians.

#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "bench/BenchReplay.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "services/stays/cadReservasRules.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRooms = 300, kReservations = 50000, kSales = 200000;
std::unique_ptr<TestDatabase> gDb;
const QDateTime kFrom(QDate(2026, 9, 15), QTime(14, 0)), kTo(QDate(2026, 9, 17), QTime(12, 0));

void CreateRows(TDatabase& db)
{
    db.ExecDirect(QStringLiteral("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (1, "
                                 "'HOSPEDE', 'ATIVO', 'S')"));
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TIPOITEM, VL_VENDA, "
                                 "STATUS, PROD_APTO_OCUPADO) VALUES (:I, 'APTO ' || LPAD(:I, 3, '0'), :I, "
                                 "'APARTAMENTO', 100, 'ATIVO', 'N'); I = I + 1; END END")
                      .arg(kRooms));
    // Three-night bookings a week apart in each room, over about three years.
    db.ExecDirect(QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                      "INSERT INTO CAD_RESERVA (RESERVA_CODIGO, COD_CLIENTE, COD_PRODUTO, RESERVA_DIAS, RESERVA_DATA, "
                      "RESERVA_ENTRADA, RESERVA_SAIDA, RESERVA_VALOR, RESERVA_PESSOAS) VALUES (:I, 1, MOD(:I, %2) + 1, "
                      "1, TIMESTAMP '2025-12-01 10:00:00', DATEADD((7 * (:I / %2) + MOD(:I, 7)) DAY TO TIMESTAMP "
                      "'2026-01-01 14:00:00'), DATEADD((7 * (:I / %2) + MOD(:I, 7) + 3) DAY TO TIMESTAMP "
                      "'2026-01-01 12:00:00'), 180, 2); I = I + 1; END END")
                      .arg(kReservations)
                      .arg(kRooms));
    // Past stays, closed, and the last hundred still open.
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, NOTA_DT_ENTRADA, BO_ORCAMENTO, "
            "STATUS_NOTA) VALUES (:I, :I, 1, DATEADD(-(%1 - :I) / 200 DAY TO TIMESTAMP '2026-09-14 "
            "14:00:00'), DATEADD(-(%1 - :I) / 200 + 3 DAY TO TIMESTAMP '2026-09-14 12:00:00'), IIF(:I > %1 "
            "- 100, 'S', 'N'), IIF(:I > %1 - 100, 'ORÇAMENTO', 'VENDA')); "
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, "
            "VL_VENDIDO, INICIO, FIM) VALUES (:I, 1, MOD(:I, %2) + 1, 'APTO', 1, 100, 100, DATEADD(-(%1 - :I) "
            "/ 200 DAY TO TIMESTAMP '2026-09-14 14:00:00'), IIF(:I > %1 - 100, NULL, DATEADD(-(%1 - :I) / "
            "200 + 3 DAY TO TIMESTAMP '2026-09-14 12:00:00'))); I = I + 1; END END")
            .arg(kSales)
            .arg(kRooms));
}

size_t List(TDatabase& db) { return cadReservasRules::Disponibilidade(db, kFrom, kTo).size(); }

void BM_Availability(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    size_t rooms = 0;
    for (auto _ : state) rooms = List(db);
    state.counters["apartamentos"] = double(rooms);
}

void BM_AvailabilityPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    List(db); // prepared and warm first
    const std::vector<bench::TRecorded> recorded = bench::Record([&] { List(db); });
    if (recorded.size() != 1) {
        state.SkipWithError("the routine is expected to send its one statement");
        return;
    }
    bench::TReplay replay(static_cast<fb::DbHandle*>(db.AttachmentHandle()), recorded);
    for (auto _ : state) replay.Run([](QVariant&) {}, {}, false);
    state.counters["instruções"] = double(replay.Size());
}

BENCHMARK(BM_Availability)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AvailabilityPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunMain(argc, argv, gDb,
                          {.Fill = CreateRows, .Ratios = {{"BM_Availability", "BM_AvailabilityPlain", 1.3}}});
}
