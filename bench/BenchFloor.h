#pragma once
// What the benchmarks measure against: a statement's named parameters as the positional ones the
// client interface takes, and a reporter printing each measured routine over its floor (the single
// run, or the median of --benchmark_repetitions).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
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

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(std::vector<TRatio> ratios) : ratios_(std::move(ratios)) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const TRatio& r : ratios_) {
            const double measured = times_[r.Measured], floor = times_[r.Floor] * r.FloorTimes;
            if (measured <= 0 || floor <= 0) continue;
            if (r.FloorTimes == 1)
                std::printf("%s / %s = %.2f (alvo: até %.2f)\n", r.Measured.c_str(), r.Floor.c_str(), measured / floor,
                            r.Target);
            else
                std::printf("%s / (%g x %s) = %.2f (alvo: até %.2f)\n", r.Measured.c_str(), r.FloorTimes,
                            r.Floor.c_str(), measured / floor, r.Target);
        }
    }

private:
    std::vector<TRatio> ratios_;
    std::map<std::string, double> times_;
};

} // namespace bench
