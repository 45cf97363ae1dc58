// "Resumo de Vendas": "Consultar" in mode 1 (register and city trees, products without cost, the
// chart by "Caixa", models filled, the screen offscreen) for a month of a year of sales (200,000
// sales of three lines each), against the same statements with the same parameters prepared once
// on the client interface and read to their last row, the two measured in the same turns. Also
// "Aplicar custo atual" over a month and over the whole year (1 line in 97 without a cost).

#include "bench/BenchFloor.h"
#include "bench/RawSqlda.h"
#include "consoles/reports/ResumoVendasModelos.h"
#include "consoles/reports/relVendaPDVU.h"
#include "db/Schema.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kSales = 200000, kLinesPerSale = 3; // a year; November about 16,400 sales
std::unique_ptr<TestDatabase> gDb;

void CreateRows(TDatabase& db)
{
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 4) DO BEGIN "
                       "UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (:I, :I) MATCHING (ECF_CODIGO); "
                       "INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50 + :I, 'OPERADOR' || :I, 'ATIVO'); "
                       "I = I + 1; END END"));
    db.ExecDirect(QStringLiteral("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')"));
    db.ExecDirect(
        QStringLiteral("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('31', 'MINAS GERAIS', 'MG')"));
    db.ExecDirect(QStringLiteral(
        "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')"));
    db.ExecDirect(QStringLiteral(
        "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3509502', '35', 'CAMPINAS')"));
    db.ExecDirect(QStringLiteral(
        "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')"));
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                       "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_IBGE) VALUES (:I, 'CLIENTE ' || :I, "
                       "DECODE(MOD(:I, 4), 0, '3550308', 1, '3509502', 2, '3106200', NULL)); "
                       "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CUSTO) VALUES (:I, 'PRODUTO ' || :I, "
                       "'ATIVO', 2); I = I + 1; END END"));
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO VENDA (NOTA_FISCAL, ECF_CODIGO, USUARIO_CODIGO, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, "
            "BO_ORCAMENTO) "
            "VALUES (:I, MOD(:I, 4) + 1, 50 + MOD(:I / 4, 4) + 1, MOD(:I, 1000) + 1, "
            "DATEADD(MOD(:I * 7919, 525600) MINUTE TO TIMESTAMP '2026-01-01 00:00:00'), 'SAÍDA', 'N'); J = 1; "
            "WHILE (J <= %2) DO BEGIN INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, "
            "VL_VENDIDO, VL_CUSTO) VALUES (:I, :J, MOD(:I * 7 + :J, 1000) + 1, 1, 10.5, 10.5, IIF(MOD(:I + :J, 97) = "
            "0, 0, 2)); "
            "J = J + 1; END I = I + 1; END END")
            .arg(kSales)
            .arg(kLinesPerSale));
    dbschema::RefreshIndexStatistics(db);
}

ResumoVendasSql::TOpcoes November()
{
    ResumoVendasSql::TOpcoes o;
    o.Inicio = QDate(2026, 11, 1);
    o.Fim = QDate(2026, 11, 30);
    return o;
}

void BM_Consultar(benchmark::State& state)
{
    TrelVendaPDVF f(nullptr, gDb->Database());
    f.edtData1->setDate(QDate(2026, 11, 1));
    f.edtData2->setDate(QDate(2026, 11, 30));
    for (auto _ : state) {
        f.SetModo(1);
        f.FlatButtonConsultar->click();
    }
    state.counters["barras"] = double(f.UltimoGrafico.Barras.size());
}

// ---- the client interface ----------------------------------------------------------------------

// The four statements, or only the one of index `only`.
void RunRaw(benchmark::State& state, int only)
{
    benchraw::TReadConnection c(gDb->Path().toUtf8());
    const ResumoVendasSql::TOpcoes o = November();
    std::vector<std::unique_ptr<benchraw::TSelect<ISC_TIMESTAMP>>> statements;
    int i = 0;
    for (const auto& q : {ResumoVendasSql::Caixas(o), ResumoVendasSql::Cidades(o), ResumoVendasSql::SemCustoContagem(o),
                          ResumoVendasSql::Graficos(o)}) {
        if (only >= 0 && i++ != only) continue;
        std::vector<ISC_TIMESTAMP> params;
        const QByteArray sql = benchraw::WithTimestamps(q.Sql(), q.Parametros, params);
        statements.push_back(std::make_unique<benchraw::TSelect<ISC_TIMESTAMP>>(&c.db, &c.tr, sql, std::move(params),
                                                                                SQL_TIMESTAMP, 40));
    }
    for (auto _ : state)
        for (auto& s : statements)
            benchmark::DoNotOptimize(
                s->FetchAll(&c.tr, [](const XSQLDA& row) { benchmark::DoNotOptimize(row.sqlvar[0].sqldata); }));
}

void BM_RawStatements(benchmark::State& state) { RunRaw(state, -1); }

// Not a floor: each statement alone (0 the registers, 1 the cities, 2 the products without cost,
// 3 the chart), run before the turns.
void BM_RawStatement(benchmark::State& state) { RunRaw(state, int(state.range(0))); }
BENCHMARK(BM_RawStatement)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(0.1);

// Not a floor: the cost correction over `range(0)` months ending in December, the lines it fills
// given their 0 again before each turn, outside the time, and after the last.
void BM_AplicarCusto(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    ResumoVendasSql::TOpcoes o;
    o.Inicio = QDate(2026, 13 - int(state.range(0)), 1);
    o.Fim = QDate(2026, 12, 31);
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VL_CUSTO = 0 WHERE MOD(NOTA_FISCAL + COD_VENDAITEM, 97) = 0"));
        state.ResumeTiming();
        lines = ResumoVendasModelos::AplicaCusto(db, o, 0);
    }
    // The other benchmarks read the rows as they were made.
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VL_CUSTO = 0 WHERE MOD(NOTA_FISCAL + COD_VENDAITEM, 97) = 0"));
    state.counters["linhas"] = lines;
}
BENCHMARK(BM_AplicarCusto)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    bench::RegisterTurns({{"BM_Consultar", BM_Consultar}, {"BM_RawStatements", BM_RawStatements}}, 5, 0.5);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    gDb = TestDatabase::Create();
    CreateRows(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter({{"BM_Consultar", "BM_RawStatements", 2.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
