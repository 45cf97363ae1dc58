// The card table's save on a history of 100,000 stored states: the rows after the shown one
// deleted and the board appended in one transaction (aim: within 1.3 times the same two
// statements, prepared once on the engine's client interface, with one commit).

#include "bench/BenchFloor.h"
#include "db/testing/TestDatabase.h"
#include "leisure/pontinho/cadPontinhoRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 100000;
std::unique_ptr<TestDatabase> gDb;

// PONTINHO_CODIGO is left to the database, as in the insert of BM_SavePontinhoPlain. The round
// runs from 1 to 30 and starts over: row 29 gets 30 and row 30 gets 1.
void CreateHistory(TDatabase& db)
{
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO\n"
                                 "  BEGIN\n"
                                 "    INSERT INTO CAD_PONTINHO (PONTINHO_PLAYERS, PONTINHO_RODADA, PONTINHO_BUYIN, "
                                 "PONTINHO_LISTA1, PONTINHO_LISTA2, PONTINHO_NOME1, PONTINHO_NOME2, PONTINHO_DEBITO1)\n"
                                 "    VALUES (2, MOD(:I, 30) + 1, 20, '00' || ASCII_CHAR(13) || ASCII_CHAR(10), "
                                 "'00' || ASCII_CHAR(13) || ASCII_CHAR(10), ' 01º- ANA', ' 02º- BRUNO', 20);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END")
                      .arg(kRows));
}

// A three-player board in the middle of a match.
cadPontinhoRules::TBoard Board()
{
    using namespace cadPontinhoRules;
    TBoard b;
    b.BuyIn = 20;
    for (int i = 1; i <= 3; ++i) SeatPlayer(b, i, QStringLiteral("JOGADOR %1").arg(i));
    StartMatch(b, 20);
    for (int r = 0; r < 6; ++r) {
        std::array<TPointsEntry, kSlots> e;
        // Seats count from 1 and the entries from 0. The three players type 11, 12 and 13 in each
        // of the six rounds.
        for (int i = 1; i <= 3; ++i) e[size_t(i - 1)] = {TPointsEntry::Playing, QStringLiteral("1%1").arg(i)};
        RecordRound(b, e);
    }
    return b;
}

void BM_SavePontinho(benchmark::State& state)
{
    cadPontinhoRules::THistory history(gDb->Database());
    cadPontinhoRules::TBoard board;
    // Last moves the history to its newest row, the place from which Save goes on; the board it
    // loads is replaced at once.
    history.Last(board);
    board = Board();
    for (auto _ : state) history.Save(board);
    // Each pass adds a row, so the count ends above the initial 100,000 and tells how far the
    // table grew.
    state.counters["linhas"] = gDb->Database()->QueryValue("SELECT COUNT(*) FROM CAD_PONTINHO").toDouble();
}
BENCHMARK(BM_SavePontinho)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SavePontinhoPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    cadPontinhoRules::THistory history(&db);
    cadPontinhoRules::TBoard board;
    history.Last(board);
    // Read after Last, which sets it: the code of the newest row, also counting those a benchmark
    // before this one has added.
    int current = history.Current();
    board = Board();
    const QVariantList row = cadPontinhoRules::ToRow(board);
    QStringList marks;
    // One placeholder for each column; ToRow's values are bound by position and must follow the
    // order of Columns().
    for (int i = 0; i < cadPontinhoRules::Columns().size(); ++i) marks << QStringLiteral("?");
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    // This transaction only serves to prepare the two statements and is committed before the
    // timing. They outlive it and are executed in the transaction each pass starts.
    fb::Start(&tr, attachment, 0);
    fb::Statement remove(attachment, &tr, QStringLiteral("DELETE FROM CAD_PONTINHO WHERE PONTINHO_CODIGO > ?"));
    fb::Statement insert(
        attachment, &tr,
        QStringLiteral("INSERT INTO CAD_PONTINHO (%1) VALUES (%2) RETURNING PONTINHO_CODIGO")
            .arg(cadPontinhoRules::Columns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    fb::Commit(&tr);
    for (auto _ : state) {
        fb::Start(&tr, attachment, 0);
        remove.Execute(&tr, {current});
        insert.Execute(&tr, row);
        // The new row becomes the shown one. From 100000, say, the insert returns 100001 and the
        // next delete looks for codes above that, so it finds none and the history keeps growing
        // as it does under Save.
        current = insert.Returned().front().toInt();
        fb::Commit(&tr);
    }
}
BENCHMARK(BM_SavePontinhoPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gDb = TestDatabase::Create();
    CreateHistory(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    // Compares the two benchmarks by name, so a renamed function must be renamed here as well.
    bench::TRatioReporter reporter({{"BM_SavePontinho", "BM_SavePontinhoPlain", 1.30}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Closes the database while the application object still exists; left to the global's own
    // destruction, it would close after `app` is gone.
    gDb.reset();
    return 0;
}
