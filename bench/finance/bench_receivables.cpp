// The receivables console's default listing over 200,000 instalments with their customers and
// sales: the first page the grid shows against the raw statement limited to that page, and the
// totals against their two sum statements run raw (target: the first page within 2 times the raw
// page, with only about a page fetched).

#include "finance/receivables/cadConsultaReceberRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kInstalments = 200000, kCustomers = 2000, kSales = 50000;
std::unique_ptr<TestDatabase> gDb;
int gPage = 0;

void CreateRows(TDatabase& db)
{
    db.ExecDirect(QStringLiteral("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, 3, 'S', 0, 2)"));
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (:I, 'CLIENTE ' || :I, 'C' || :I, 'ATIVO'); "
                                 "I = I + 1; END END")
                      .arg(kCustomers));
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, BO_ORCAMENTO) VALUES (:I, :I, MOD(:I, %2) + 1, 'N'); "
                                 "I = I + 1; END END")
                      .arg(kSales)
                      .arg(kCustomers));
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA, PARCELA, VL_PARCELA, DT_VENCIMENTO, DESCRICAO) "
                                 "VALUES (:I, MOD(:I, %2) + 1, MOD(MOD(:I, %2), %3) + 1, IIF(MOD(:I, 3) = 0, 'S', 'N'), MOD(:I, 12) + 1, "
                                 "50 + MOD(:I, 300), DATEADD(MOD(:I, 720) DAY TO DATE '2023-01-01'), 'PARCELA ' || :I); "
                                 "I = I + 1; END END")
                      .arg(kInstalments)
                      .arg(kSales)
                      .arg(kCustomers));
}

ConsultaReceberRules::TFiltro DefaultFilter()
{
    ConsultaReceberRules::TFiltro f;
    f.Hoje = rtl::EncodeDate(2024, 3, 15);
    return f;
}

void BM_ConsoleFirstPage(benchmark::State& state)
{
    const ConsultaReceberRules::TStatement st = ConsultaReceberRules::BuildListing(DefaultFilter());
    int fetched = 0;
    for (auto _ : state) {
        TQuery q(gDb->Database());
        ConsultaReceberRules::Apply(st, q);
        q.Open();
        fetched = q.FetchedCount();
        benchmark::DoNotOptimize(fetched);
    }
    gPage = fetched;
    state.counters["linhas_lidas"] = fetched;
}

void BM_RawPage(benchmark::State& state)
{
    ConsultaReceberRules::TStatement st = ConsultaReceberRules::BuildListing(DefaultFilter());
    st.Sql += QStringLiteral("\nROWS 1 TO %1").arg(gPage > 0 ? gPage : 100);
    int fetched = 0;
    for (auto _ : state) {
        TQuery q(gDb->Database());
        ConsultaReceberRules::Apply(st, q);
        q.Open();
        q.FetchAll();
        fetched = q.FetchedCount();
        benchmark::DoNotOptimize(fetched);
    }
    state.counters["linhas_lidas"] = fetched;
}

void BM_ConsoleTotals(benchmark::State& state)
{
    const ConsultaReceberRules::TFiltro f = DefaultFilter();
    for (auto _ : state) benchmark::DoNotOptimize(ConsultaReceberRules::RunTotals(*gDb->Database(), f));
}

void BM_RawSums(benchmark::State& state)
{
    const ConsultaReceberRules::TFiltro f = DefaultFilter();
    const ConsultaReceberRules::TStatement all = ConsultaReceberRules::BuildSums(f, false), open = ConsultaReceberRules::BuildSums(f, true);
    for (auto _ : state) {
        for (const auto* st : {&all, &open}) {
            TQuery q(gDb->Database());
            ConsultaReceberRules::Apply(*st, q);
            q.Open();
            benchmark::DoNotOptimize(q.Fields(0)->AsInteger());
        }
    }
}

BENCHMARK(BM_ConsoleFirstPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ConsoleTotals)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawSums)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    gDb = TestDatabase::Create();
    CreateRows(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gDb.reset();
    return 0;
}
