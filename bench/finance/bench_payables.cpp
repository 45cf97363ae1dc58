// The payables console's "&Filtrar" over 200,000 instalments, from the click to the first screen
// of rows with the totals panel filled, against the engine floor of the same statements: the
// listing's first 100 rows and the two totals statements, each prepared once on the client
// interface and run in one read transaction (target: within 1.3 times the floor).

#include "bench/BenchFloor.h"
#include "db/testing/TestDatabase.h"
#include "finance/payables/cadConsultaPagarRules.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kInstalments = 200000, kSuppliers = 2000, kGroups = 40;
constexpr int kFloorRows = 100;
std::unique_ptr<TestDatabase> gDb;
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);

void CreateRows(TDatabase& db)
{
    db.ExecDirect(
        QStringLiteral("INSERT INTO CAD_MOEDA (MOEDA_ID, MOEDA_DESCRICAO, MOEDA_REAL) VALUES (2, 'U$ - DOLAR', 5)"));
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (:I, 'FORNECEDOR ' || :I, 'ATIVO'); "
            "I = I + 1; END END")
            .arg(kSuppliers));
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (:I, 'GRUPO ' || :I); I = I + 1; END END")
            .arg(kGroups));
    // A third settled, one in fifty deleted, one in twenty in dollars.
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, COD_CLIENTE, COD_SETOR, "
            "BO_RECEBIDA, "
            "VLR_PARCELA, MOEDA_ID, DT_VENCIMENTO, DT_CONTAPAGAR, DESCRICAO, VL_REC_DINHEIRO, USUARIO_EXCLUIU) "
            "VALUES (:I, MOD(:I, 6) + 1, 6, MOD(:I, %2) + 1, MOD(:I, %3) + 1, IIF(MOD(:I, 3) = 0, 'S', 'N'), "
            "50 + MOD(:I, 300), IIF(MOD(:I, 20) = 0, 2, 1), DATEADD(MOD(:I, 720) DAY TO DATE '2023-01-01'), "
            "DATE '2023-01-01', 'CONTA ' || :I, IIF(MOD(:I, 3) = 0, 50, 0), IIF(MOD(:I, 50) = 0, 1, NULL)); "
            "I = I + 1; END END")
            .arg(kInstalments)
            .arg(kSuppliers)
            .arg(kGroups));
}

// The console's default search: open instalments, not deleted, by due date.
ConsultaPagarRules::TFiltro DefaultFilter()
{
    ConsultaPagarRules::TFiltro f;
    f.APagar = f.Vencidas = f.AVencer = true;
    f.Cheques = true;
    f.Hoje = kHoje;
    return f;
}

void BM_PayablesFilter(benchmark::State& state)
{
    QTemporaryDir folder;
    TcadConsultaPagarF f(nullptr, gDb->Database());
    f.Hoje = kHoje;
    f.ProgramFolder = folder.path();
    vcltest::ShowForm(&f);
    int rows = 0;
    for (auto _ : state) {
        f.suiButton13->Click();
        rows = f.qryReceber->FetchedCount();
        benchmark::DoNotOptimize(f.lblAPagar->Caption());
    }
    state.counters["linhas"] = rows;
    f.Close();
}
BENCHMARK(BM_PayablesFilter)->Unit(benchmark::kMillisecond)->MinTime(3.0);

bench::TPlain Positional(const ConsultaPagarRules::TStatement& st) { return bench::Positional(st.Sql, st.Params); }

void BM_PayablesListingPlain(benchmark::State& state)
{
    const ConsultaPagarRules::TBusca b = ConsultaPagarRules::Build(DefaultFilter());
    const bench::TPlain listing = Positional(b.Listagem), totals = Positional(b.Totais),
                        open = Positional(ConsultaPagarRules::OpenOnly(b.Totais));
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    {
        fb::Statement qListing(attachment, &tr, listing.Sql), qTotals(attachment, &tr, totals.Sql),
            qOpen(attachment, &tr, open.Sql);
        std::vector<QVariant> row;
        int rows = 0;
        for (auto _ : state) {
            qListing.Execute(&tr, listing.Values);
            rows = 0;
            while (rows < kFloorRows && qListing.Fetch(&tr, row)) ++rows;
            qListing.CloseCursor();
            for (auto [q, p] : {std::pair{&qTotals, &totals}, std::pair{&qOpen, &open}}) {
                q->ExecuteSingleton(&tr, p->Values, row);
                benchmark::DoNotOptimize(row);
            }
        }
        state.counters["linhas"] = rows;
    }
    fb::Commit(&tr);
}
BENCHMARK(BM_PayablesListingPlain)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    TQtApplication app(argc, argv);
    vcltest::Install();
    gDb = TestDatabase::Create();
    CreateRows(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter({{"BM_PayablesFilter", "BM_PayablesListingPlain", 1.30}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
