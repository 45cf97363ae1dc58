// The items screen's incremental product search over 100,000 products: from the key to the
// statement built, opened and its first page in the grid's model, against the same statement
// with the same parameters prepared once on the client interface and its first page fetched
// (target: within 1.3 times BM_ItemProductSearchPlain, same run, same database).

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/CadItensOSRules.h"
#include "services/orders/CadItensOSU.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kProducts = 100000;
const QString kTyped = QStringLiteral("SUCO UVA 2L 1");
std::unique_ptr<TestDatabase> gDb;
int gFirstPage = 0;

void CreateProducts(TDatabase& db)
{
    db.ExecDirect(QStringLiteral(
                      "EXECUTE BLOCK AS\n"
                      "DECLARE I INTEGER = 1;\n"
                      "BEGIN\n"
                      "  WHILE (I <= %1) DO\n"
                      "  BEGIN\n"
                      "    INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, UNIDADE, VALOR_FIXO, VL_VENDA, CUSTO,\n"
                      "                          QT_ESTOQUE, FABRICANTE, NOME_VULGAR)\n"
                      "    VALUES (:I, :I,\n"
                      "            DECODE(MOD(:I, 6), 0, 'REFRIGERANTE', 1, 'SUCO', 2, 'ÁGUA', 3, 'CERVEJA', 4, 'BISCOITO', 'CAFÉ') || ' ' ||\n"
                      "            DECODE(MOD(:I / 6, 5), 0, 'COLA', 1, 'LARANJA', 2, 'UVA', 3, 'LIMÃO', 'MORANGO') || ' ' ||\n"
                      "            DECODE(MOD(:I / 30, 4), 0, '2L', 1, '350ML', 2, '600ML', '1L') || ' ' || :I,\n"
                      "            '789' || LPAD(:I, 10, '0'), 'ATIVO', 'UN', 'S', MOD(:I, 100) + 0.99, MOD(:I, 50), MOD(:I, 40),\n"
                      "            'FABRICANTE ' || MOD(:I, 200), 'MODELO ' || MOD(:I, 300));\n"
                      "    I = I + 1;\n"
                      "  END\n"
                      "END")
                      .arg(kProducts));
    db.ExecDirect(QStringLiteral("INSERT INTO OS (NR_OS, DT_ENTRADA) VALUES (1, CURRENT_DATE)"));
}

void BM_ItemProductSearch(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    TQuery items(&db);
    items.SQL.SetText(QStringLiteral("select * from ositem where nr_os = 1"));
    items.RequestLive = true;
    items.SetCachedUpdates(true);
    items.Open();
    items.Append();
    items.FieldByName(QStringLiteral("NR_OS"))->SetAsInteger(1);
    items.FieldByName(QStringLiteral("NR_OSITEM"))->SetAsInteger(1);
    TDataSource ds(&items);
    TCadItensOSF f(nullptr, &ds, &db);
    f.NewItem = true;
    vcltest::ShowForm(&f);
    f.rgTipo->SetItemIndex(3);
    f.rbIniciaCom->SetChecked(true);
    f.edtBusca->SetText(kTyped);
    int rows = 0;
    for (auto _ : state) {
        f.RunSearch();
        rows = f.qryProdutos->FetchedCount();
        benchmark::DoNotOptimize(rows);
    }
    gFirstPage = rows;
    state.counters["linhas"] = rows;
    f.Close();
}
BENCHMARK(BM_ItemProductSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ItemProductSearchPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const CadItensOSRules::TProductSearch s = CadItensOSRules::ProductSearch(false, kTyped);
    QString sql = s.Sql;
    QVariantList values;
    // The named parameters in the order they stand in the text, as positional ones.
    for (;;) {
        int at = -1, which = -1;
        for (int i = 0; i < s.Names.size(); ++i) {
            const int p = int(sql.indexOf(QLatin1Char(':') + s.Names[i]));
            if (p >= 0 && (at < 0 || p < at)) at = p, which = i;
        }
        if (which < 0) break;
        sql.replace(at, s.Names[which].size() + 1, QStringLiteral("?"));
        values << s.Values[which];
    }
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    fb::Statement q(attachment, &tr, sql);
    std::vector<QVariant> row;
    const int page = gFirstPage > 0 ? gFirstPage : 100;
    int rows = 0;
    for (auto _ : state) {
        q.Execute(&tr, values);
        rows = 0;
        while (rows < page && q.Fetch(&tr, row)) ++rows;
        q.CloseCursor();
        benchmark::DoNotOptimize(rows);
    }
    fb::Commit(&tr);
    state.counters["linhas"] = rows;
}
BENCHMARK(BM_ItemProductSearchPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The single run, or the median of --benchmark_repetitions (reported after the runs).
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double plain = times_["BM_ItemProductSearchPlain"], screen = times_["BM_ItemProductSearch"];
        if (plain > 0) std::printf("BM_ItemProductSearch / BM_ItemProductSearchPlain = %.2f (alvo: até 1,30)\n", screen / plain);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    TQtApplication app(argc, argv);
    vcltest::Install();
    gDb = TestDatabase::Create();
    CreateProducts(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
