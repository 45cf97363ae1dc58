// The check-in's customer search as the user types, over 200,000 customers: the statement built,
// opened and its first page in the grid's model, against the same statement with the same
// parameters prepared once on the client interface and its first page fetched (target: within 1.3
// times BM_CheckinCustomerSearchPlain, same run, same database).

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadCheckinU.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kCustomers = 200000;
const QString kTyped = QStringLiteral("MARIA SOUZA 1");
std::unique_ptr<TestDatabase> gDb;
int gFirstPage = 0;

void CreateCustomers(TDatabase& db)
{
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "BEGIN\n"
            "  WHILE (I <= %1) DO\n"
            "  BEGIN\n"
            "    INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CPF_CNPJ, CLI_STATUS, CLI_CLI_SN,\n"
            "                          ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, CELULAR, CLI_CREDITO)\n"
            "    VALUES (:I,\n"
            "            DECODE(MOD(:I, 8), 0, 'JOSÉ', 1, 'MARIA', 2, 'JOÃO', 3, 'ANA', 4, 'PEDRO', 5, 'LÚCIA', "
            "6, 'CARLOS', 'BEATRIZ') || ' ' ||\n"
            "            DECODE(MOD(:I / 8, 6), 0, 'SILVA', 1, 'SOUZA', 2, 'OLIVEIRA', 3, 'PEREIRA', 4, 'COSTA', "
            "'ALMEIDA') || ' ' || :I,\n"
            "            'OBRAS ' || MOD(:I, 500), LPAD(:I, 11, '0'), IIF(MOD(:I, 50) = 0, 'INATIVO', 'ATIVO'), 'S',\n"
            "            'RUA ' || MOD(:I, 900), MOD(:I, 2000), '43' || LPAD(:I, 9, '9'), MOD(:I, 7));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(kCustomers));
}

void BM_CheckinCustomerSearch(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    TcadCheckinF f(nullptr, &db);
    f.LineOfBusiness = QStringLiteral("CAÇAMBAS");
    f.UserCode = 1;
    vcltest::ShowForm(&f);
    f.SuppressSearch = true;
    f.edtCliente->SetText(kTyped);
    int rows = 0;
    for (auto _ : state) {
        f.CustomerCode = -1;
        f.tmBuscaTimer();
        rows = f.qryClientes->FetchedCount();
        benchmark::DoNotOptimize(rows);
    }
    gFirstPage = rows;
    state.counters["linhas"] = rows;
    f.Close();
}
BENCHMARK(BM_CheckinCustomerSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CheckinCustomerSearchPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    namespace R = cadCheckinRules;
    QString sql = R::CustomerSearchLines(kTyped).join(QLatin1Char('\n'));
    const QList<QPair<QString, QVariant>> params = R::CustomerSearchParams(kTyped, true);
    // The named parameters in the order they stand in the text, as positional ones.
    QVariantList values;
    for (;;) {
        int at = -1;
        QPair<QString, QVariant> which;
        for (const auto& p : params) {
            const int i = int(sql.indexOf(QLatin1Char(':') + p.first));
            if (i >= 0 && (at < 0 || i < at)) at = i, which = p;
        }
        if (at < 0) break;
        sql.replace(at, which.first.size() + 1, QStringLiteral("?"));
        values << which.second;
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
BENCHMARK(BM_CheckinCustomerSearchPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class TRatioReporter : public benchmark::ConsoleReporter {
public:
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
        const char* name = "BM_CheckinCustomerSearch";
        const double plain = times_[std::string(name) + "Plain"], measured = times_[name];
        if (plain > 0) std::printf("%s / %sPlain = %.2f (alvo: até 1,30)\n", name, name, measured / plain);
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
    CreateCustomers(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
