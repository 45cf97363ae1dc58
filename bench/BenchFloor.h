#pragma once
// What the benchmarks measure against: a statement's named parameters as the positional ones the
// client interface takes, routines registered turn about with their floors, and a reporter printing
// each measured routine's median over its floor's.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct TPlain {
    QString Sql;
    QVariantList Values;
};

// The named parameters in the order they stand in the text, each replaced by "?".
inline TPlain Positional(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    TPlain p{sql, {}};
    for (;;) {
        int at = -1, which = -1;
        for (int i = 0; i < params.size(); ++i) {
            const int pos = int(p.Sql.indexOf(QLatin1Char(':') + params[i].first));
            // Of two names at one place (":pData" and ":pData2") the longer is the one written.
            if (pos >= 0 && (at < 0 || pos < at || (pos == at && params[i].first.size() > params[which].first.size())))
                at = pos, which = i;
        }
        if (which < 0) break;
        p.Sql.replace(at, params[which].first.size() + 1, QStringLiteral("?"));
        p.Values << params[which].second;
    }
    return p;
}

struct TRatio {
    std::string Measured, Floor;
    double Target;
    double FloorTimes = 1; // the floor counted this many times (the measured run does that much more work)
};

// The name a routine's figures are gathered under: its turn ("/rodada:N") and its arguments left out.
inline std::string RoutineName(const benchmark::BenchmarkReporter::Run& r)
{
    const std::string& name = r.run_name.function_name;
    return name.substr(0, name.find('/'));
}

// The middle of the figures (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Registers each routine once per turn, the routines of a turn one after the other: a warm-up turn
// left out of the figures ("/aquecimento"), then `rounds` turns ("/rodada:1"...). The load of a
// shared machine and the engine's warm caches then fall on a routine and its floor alike.
struct TRoutine {
    std::string Name;
    std::function<void(benchmark::State&)> Run;
    bool ManualTime = false; // the routine times its iterations itself (State::SetIterationTime)
};
inline void RegisterTurns(const std::vector<TRoutine>& routines, int rounds = 5, double minTime = 0.5)
{
    for (int turn = 0; turn <= rounds; ++turn)
        for (const TRoutine& r : routines) {
            const std::string name =
                r.Name + (turn == 0 ? std::string("/aquecimento") : "/rodada:" + std::to_string(turn));
            benchmark::internal::Benchmark* b =
                benchmark::RegisterBenchmark(name.c_str(), r.Run)->Unit(benchmark::kMillisecond)->MinTime(minTime);
            if (r.ManualTime) b->UseManualTime();
        }
}

// Prints each measured routine over its floor: the median of its figures, one per turn and per
// repetition (--benchmark_repetitions), the aggregates Google Benchmark adds and the warm-up left out.
// With `cpuToo`, the same over the processor time of the measuring thread as well: the figure a
// loaded machine leaves alone, fair where the work runs in that thread (an embedded engine's does).
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(std::vector<TRatio> ratios, bool cpuToo = false)
        : ratios_(std::move(ratios)), cpuToo_(cpuToo)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred &&
                r.run_name.function_name.find("/aquecimento") == std::string::npos) {
                times_[RoutineName(r)].push_back(r.GetAdjustedRealTime());
                cpu_[RoutineName(r)].push_back(r.GetAdjustedCPUTime());
                for (const auto& [name, counter] : r.counters)
                    counters_[RoutineName(r) + "#" + name].push_back(counter);
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const TRatio& r : ratios_) {
            const double measured = Median(times_[r.Measured]), floor = Median(times_[r.Floor]) * r.FloorTimes;
            if (measured <= 0 || floor <= 0) continue;
            if (r.FloorTimes == 1)
                std::printf("%s / %s = %.2f (mediana de %zu / %zu; alvo: até %.2f)\n", r.Measured.c_str(),
                            r.Floor.c_str(), measured / floor, times_[r.Measured].size(), times_[r.Floor].size(),
                            r.Target);
            else
                std::printf("%s / (%g x %s) = %.2f (mediana de %zu / %zu; alvo: até %.2f)\n", r.Measured.c_str(),
                            r.FloorTimes, r.Floor.c_str(), measured / floor, times_[r.Measured].size(),
                            times_[r.Floor].size(), r.Target);
            const double measuredCpu = Median(cpu_[r.Measured]), floorCpu = Median(cpu_[r.Floor]) * r.FloorTimes;
            if (cpuToo_ && measuredCpu > 0 && floorCpu > 0)
                std::printf("%s / %s em tempo de processador = %.2f (mediana de %zu / %zu)\n", r.Measured.c_str(),
                            r.Floor.c_str(), measuredCpu / floorCpu, cpu_[r.Measured].size(), cpu_[r.Floor].size());
        }
    }
    // The median of a routine's figures, in its time unit.
    double MedianOf(const std::string& routine) { return Median(times_[routine]); }
    // The median of one of a routine's counters, as its benchmark reported it.
    double MedianOf(const std::string& routine, const std::string& counter)
    {
        return Median(counters_[routine + "#" + counter]);
    }

private:
    std::vector<TRatio> ratios_;
    bool cpuToo_;
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::vector<double>> cpu_;
    std::map<std::string, std::vector<double>> counters_;
};

} // namespace bench
