// "Compras / Vendas": a month's "Por Grupo" report with lines over 200,000 sale lines (the
// statement built, the query opened and read through the data layer, the preparation pass, every
// page rendered twice, for the page count and to a PDF file), against a floor measured on the
// same database: the same statement with the same parameters prepared once on the client
// interface and read to its last row, plus the engine's own rendering of the same layout from
// rows already formatted in memory, as many times.

#include "bench/RawSqlda.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "sales/reports/relVendaPorGrupoU.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kSales = 40000, kLinesPerSale = 5; // 200,000 lines
std::unique_ptr<TestDatabase> gDb;
std::unique_ptr<QTemporaryDir> gOut;

void CreateRows(TDatabase& db)
{
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
                       "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (:I, 'GRUPO ' || :I); I = I + 1; END END"));
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                       "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (:I, 'CLIENTE ' || :I); "
                       "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CUSTO, CODIGO_GRUPO, UNIDADE) "
                       "VALUES (:I, :I, 'PRODUTO ' || :I, 'ATIVO', 2, MOD(:I, 20) + 1, 'UN'); I = I + 1; END END"));
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, VENDA_ENTREGAR) "
            "VALUES (:I, :I, MOD(:I, 1000) + 1, DATEADD(MOD(:I * 7919, 44640) MINUTE TO TIMESTAMP '2026-11-01 "
            "00:00:00'), 'SAÍDA', 'N', 'N'); J = 1; "
            "WHILE (J <= %2) DO BEGIN INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, "
            "VL_UNIT, VL_VENDIDO, VL_CUSTO, TIPOVENDAITEM) VALUES (:I, :J, MOD(:I * 7 + :J, 1000) + 1, 'PRODUTO ' || "
            "(MOD(:I * 7 + :J, 1000) + 1), IIF(MOD(:J, 3) = 0, 1.5, 1), 10.5, 10.5, 2, 'PRODUTO'); "
            "J = J + 1; END I = I + 1; END END")
            .arg(kSales)
            .arg(kLinesPerSale));
}

RelVendaPorGrupo::TOpcoes November()
{
    RelVendaPorGrupo::TOpcoes o;
    o.Agrupamento = VendaGrupoRules::TAgrupamento::PorGrupo;
    o.AgruparProdutos = false;
    o.Data1 = QDate(2026, 11, 1);
    o.Data2 = QDate(2026, 11, 30);
    o.Hora1 = o.Hora2 = QStringLiteral("00:00");
    return o;
}

RelVendaPorGrupo::TTextos Textos()
{
    RelVendaPorGrupo::TTextos t;
    t.Data1 = QStringLiteral("01/11/26");
    t.Data2 = QStringLiteral("30/11/26");
    return t;
}

int gPages = 0, gLines = 0;

void Render(TrelVendaPorGrupoF& r)
{
    if (!r.Gera() || !r.ExportToPDF(gOut->filePath(QStringLiteral("relatorio.pdf"))))
        throw std::runtime_error("render");
    gPages = r.TotalPaginas;
}

void BM_Relatorio(benchmark::State& state)
{
    const RelVendaPorGrupo::TOpcoes o = November();
    for (auto _ : state) {
        const VendaGrupoRules::TConsulta c = VendaGrupoRules::Monta(o);
        TrelVendaPorGrupoF r(o, RelVendaPorGrupoU::Consulta(*gDb->Database(), o, c, Textos(), false));
        gLines = int(r.Modelo().Linhas.size());
        Render(r);
    }
    state.counters["linhas"] = gLines;
    state.counters["paginas"] = gPages;
}

// ---- the floor: the client interface and the engine over formatted rows ----------------------

void BM_Leitura(benchmark::State& state)
{
    benchraw::TReadConnection c(gDb->Path().toUtf8());
    const VendaGrupoRules::TConsulta q = VendaGrupoRules::Monta(November());
    std::vector<ISC_TIMESTAMP> params;
    const QByteArray sql = benchraw::WithTimestamps(q.Sql(), q.Parametros, params);
    benchraw::TSelect<ISC_TIMESTAMP> raw(&c.db, &c.tr, sql, std::move(params), SQL_TIMESTAMP, 120);
    int n = 0;
    for (auto _ : state)
        n = raw.FetchAll(&c.tr, [](const XSQLDA& row) { benchmark::DoNotOptimize(row.sqlvar[0].sqldata); });
    state.counters["linhas"] = n;
}

void BM_Desenho(benchmark::State& state)
{
    const RelVendaPorGrupo::TOpcoes o = November();
    // The same layout over the rows already formatted in memory.
    TrelVendaPorGrupoF r(o,
                         RelVendaPorGrupoU::Consulta(*gDb->Database(), o, VendaGrupoRules::Monta(o), Textos(), false));
    for (auto _ : state) Render(r);
    state.counters["paginas"] = gPages;
}

BENCHMARK(BM_Relatorio)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Leitura)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Desenho)->Unit(benchmark::kMillisecond)->MinTime(3.0);

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.benchmark_name().find("BM_Relatorio") == 0) report_ = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("BM_Leitura") == 0) raw_ = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("BM_Desenho") == 0) render_ = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (raw_ + render_ > 0)
            std::printf(
                "Relatório: %.2f ms; leitura direta %.2f ms + desenho %.2f ms = %.2f ms; razão %.2f (alvo: até 1,5)\n",
                report_, raw_, render_, raw_ + render_, report_ / (raw_ + render_));
    }

private:
    double report_ = 0, raw_ = 0, render_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    gOut = std::make_unique<QTemporaryDir>();
    gDb = TestDatabase::Create();
    CreateRows(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
