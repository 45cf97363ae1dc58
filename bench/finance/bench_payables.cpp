// The payables console's "&Filtrar" over 200,000 instalments, from the click to the first screen
// of rows with the totals panel filled, and its two halves: the first page read by the grid's
// query and the totals panel. Each against the engine floor of the same statements, prepared once
// on the client interface and run in one read transaction: the due dates' statement and the
// first page bounded by them (64 rows), and the two totals statements (targets: the click within
// 1.3 times both floors, the page within 2 times its own, the totals within 1.2 times theirs).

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
constexpr int kPageRows = 64;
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

// The grid's query as the click fills it, up to its first page, without the totals.
void BM_PayablesPage(benchmark::State& state)
{
    const ConsultaPagarRules::TBusca b = ConsultaPagarRules::Build(DefaultFilter());
    TQuery q(gDb->Database());
    int rows = 0;
    for (auto _ : state) {
        q.Close();
        ConsultaPagarRules::ApplyListing(b, q);
        q.Open();
        rows = q.FetchedCount();
    }
    state.counters["linhas"] = rows;
}
BENCHMARK(BM_PayablesPage)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PayablesTotals(benchmark::State& state)
{
    const ConsultaPagarRules::TBusca b = ConsultaPagarRules::Build(DefaultFilter());
    for (auto _ : state) benchmark::DoNotOptimize(ConsultaPagarRules::RunTotals(*gDb->Database(), b));
}
BENCHMARK(BM_PayablesTotals)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same statements on the client interface: the first page's due dates, the page they bound
// (the rows up to the last of them, in the listing's order), and the two totals.
struct TFloor {
    explicit TFloor(const ConsultaPagarRules::TBusca& b)
        : keys(Positional(ConsultaPagarRules::TStatement{QString(b.Chaves.Sql).replace(TQuery::kPageRange, QString()),
                                                         b.Chaves.Params})),
          page(Positional(ConsultaPagarRules::TStatement{
              QString(b.Pagina.Sql)
                  .replace(TQuery::kPageRange, QStringLiteral(" AND parcelas_pagar.DT_VENCIMENTO <= :pAte")),
              b.Pagina.Params + QList<QPair<QString, QVariant>>{{QStringLiteral("pAte"), QVariant()}}})),
          totals(Positional(b.Totais)), open(Positional(ConsultaPagarRules::OpenOnly(b.Totais)))
    {
    }
    bench::TPlain keys, page, totals, open;
};

int PlainPage(fb::Statement& keys, fb::Statement& page, fb::TrHandle* tr, TFloor& f)
{
    std::vector<QVariant> row;
    QVariant upTo;
    keys.Execute(tr, f.keys.Values);
    for (int n = 0; n < kPageRows && keys.Fetch(tr, row); ++n) upTo = row.at(0);
    keys.CloseCursor();
    f.page.Values.last() = upTo;
    page.Execute(tr, f.page.Values);
    int rows = 0;
    while (rows < kPageRows && page.Fetch(tr, row)) ++rows;
    page.CloseCursor();
    return rows;
}

void PlainTotals(fb::Statement& totals, fb::Statement& open, fb::TrHandle* tr, const TFloor& f)
{
    std::vector<QVariant> row;
    for (auto [q, p] : {std::pair{&totals, &f.totals}, std::pair{&open, &f.open}}) {
        q->ExecuteSingleton(tr, p->Values, row);
        benchmark::DoNotOptimize(row);
    }
}

// Which of the floor's parts a run measures.
enum TParts { kPage = 1, kTotals = 2 };

void Plain(benchmark::State& state, int parts)
{
    const ConsultaPagarRules::TBusca b = ConsultaPagarRules::Build(DefaultFilter());
    if (b.Chaves.Sql.isEmpty()) {
        state.SkipWithError("the default search is not read in pages");
        return;
    }
    TFloor f(b);
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    {
        fb::Statement keys(attachment, &tr, f.keys.Sql), page(attachment, &tr, f.page.Sql),
            totals(attachment, &tr, f.totals.Sql), open(attachment, &tr, f.open.Sql);
        int rows = 0;
        for (auto _ : state) {
            if (parts & kPage) rows = PlainPage(keys, page, &tr, f);
            if (parts & kTotals) PlainTotals(totals, open, &tr, f);
        }
        state.counters["linhas"] = rows;
    }
    fb::Commit(&tr);
}

void BM_PayablesListingPlain(benchmark::State& state) { Plain(state, kPage | kTotals); }
void BM_PayablesPagePlain(benchmark::State& state) { Plain(state, kPage); }
void BM_PayablesTotalsPlain(benchmark::State& state) { Plain(state, kTotals); }
BENCHMARK(BM_PayablesListingPlain)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PayablesPagePlain)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PayablesTotalsPlain)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
    bench::TRatioReporter reporter({{"BM_PayablesFilter", "BM_PayablesListingPlain", 1.30},
                                    {"BM_PayablesPage", "BM_PayablesPagePlain", 2.0},
                                    {"BM_PayablesTotals", "BM_PayablesTotalsPlain", 1.2}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
