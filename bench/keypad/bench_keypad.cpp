// The supervisor keypad's check: the typed text against each qualifying user's password hash,
// and the digit strings of the pressed keys against each one's digit hash. Worst case: 8 presses
// (256 digit strings) against 10 qualifying users, none matching; common case: 4 presses against
// 3 users.

#include "core/SenhaTecladoRules.h"
#include "db/Security.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const QStringList kCaptions = {"7 - 3", "0 - 9", "5 - 1", "2 - 8", "4 - 6"};

std::vector<SenhaTecladoRules::TCandidate> Users(int count, int digits)
{
    std::vector<SenhaTecladoRules::TCandidate> rows;
    for (int i = 0; i < count; ++i) {
        // Passwords that no sequence of the keys above spells (a digit absent from the keys).
        const QString password = QString(digits, QLatin1Char('1' + char(i % 2)));
        rows.push_back({100 + i, dbsecurity::HashPassword(password + QStringLiteral("x")),
                        dbsecurity::HashKeypadPassword(QString(digits - 1, QLatin1Char('9')) + QLatin1Char('5'))});
    }
    return rows;
}

void Check(benchmark::State& state, int users, const QString& presses)
{
    const auto rows = Users(users, int(presses.size()));
    const QStringList expansions = SenhaTecladoRules::ExpandKeys(presses, kCaptions);
    for (auto _ : state) {
        const int granted = SenhaTecladoRules::FirstMatch(rows, presses, expansions);
        benchmark::DoNotOptimize(granted);
        if (granted != -1) state.SkipWithError("unexpected match");
    }
    state.counters["hash_checks"] = double(users) * double(expansions.size() + 1);
}

void BM_KeypadWorstCase(benchmark::State& state) { Check(state, 10, QStringLiteral("12345123")); }
void BM_KeypadCommonCase(benchmark::State& state) { Check(state, 3, QStringLiteral("1243")); }
void BM_LoginHashVerify(benchmark::State& state)
{
    const QString hash = dbsecurity::HashPassword(QStringLiteral("12345678"));
    for (auto _ : state) benchmark::DoNotOptimize(dbsecurity::VerifyPassword(QStringLiteral("87654321"), hash));
}
void BM_KeypadHashVerify(benchmark::State& state)
{
    const QString hash = dbsecurity::HashKeypadPassword(QStringLiteral("12345678"));
    for (auto _ : state) benchmark::DoNotOptimize(dbsecurity::VerifyKeypadPassword(QStringLiteral("87654321"), hash));
}

} // namespace

BENCHMARK(BM_KeypadWorstCase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeypadCommonCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginHashVerify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeypadHashVerify)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
