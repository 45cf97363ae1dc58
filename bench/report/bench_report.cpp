// A grouped report of 5,000 rows written as PDF; reports pages per second.

#include "platform/report/QuickRpt.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Exports one report to PDF repeatedly, built once from 5,000 generated rows outside the timing.
// The rows come already ordered by group, 250 to each from GRUPO 00 to GRUPO 19, so row 250 opens
// GRUPO 01.
std::vector<QVariantList> Rows()
{
    std::vector<QVariantList> rows;
    rows.reserve(5000);
    for (int i = 0; i < 5000; ++i)
        rows.push_back({QStringLiteral("GRUPO %1").arg(i / 250, 2, 10, QChar(u'0')),
                        QStringLiteral("Produto de teste número %1").arg(i), double(i % 97) + 0.35});
    return rows;
}

void BM_GroupedReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    // The report is given a pointer to these rows, so they are declared before it and destroyed
    // after it.
    TQRMemoryRows rows({"GRUPO", "PRODUTO", "VALOR"}, Rows());
    TQuickRep rep;
    rep.ReportTitle = "Benchmark";
    rep.SetRowSource(&rows);
    auto* header = rep.AddBand(rbPageHeader);
    header->Height = 24;
    header->Add<TQRLabel>("t", "RELATÓRIO DE TESTE");
    header->Add<TQRExpr>("p", "'Página ' + PAGENUMBER + ' de ' + PAGECOUNT")->SetBounds(560, 0, 150, 17);
    TQRGroup* group = rep.AddGroup("g", "GRUPO");
    group->Height = 22;
    group->Add<TQRDBText>("gn")->DataField = "GRUPO";
    auto* detail = rep.AddBand(rbDetail);
    detail->Height = 16;
    detail->Add<TQRDBText>("pr")->DataField = "PRODUTO";
    auto* v = detail->Add<TQRDBText>("v");
    v->DataField = "VALOR";
    v->Mask = "###,###,##0.00";
    v->SetBounds(560, 0, 100, 16);
    v->Alignment = taRightJustify;
    auto* footer = rep.AddBand(rbGroupFooter);
    footer->Height = 22;
    group->FooterBand = footer;
    auto* sum = footer->Add<TQRExpr>("s", "SUM(VALOR)");
    sum->Mask = "###,###,##0.00";
    // Restarts the sum after each footer, giving a subtotal per group, 10939.50 for the first; the
    // summary's sum leaves this unset and runs on.
    sum->ResetAfterPrint = true;
    sum->SetBounds(560, 0, 100, 17);
    auto* total = rep.AddBand(rbSummary)->Add<TQRExpr>("tt", "SUM(VALOR)");
    total->Mask = "###,###,##0.00";

    int pages = 0;
    for (auto _ : state) {
        if (!rep.ExportToPDF(dir.filePath("bench.pdf"))) {
            state.SkipWithError(rep.ErrorText().toStdString().c_str());
            break;
        }
        // Pages add up over all exports for the rate, while the second counter shows the last
        // export's count.
        pages += rep.PageCount();
    }
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["pages"] = rep.PageCount();
}
BENCHMARK(BM_GroupedReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
