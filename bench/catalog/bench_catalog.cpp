// The product search over 50,000 products: two words typed and a scanned barcode, each from
// building the statement to the first rows the list shows (target: under 150 ms each).

#include "bench/BenchMain.h"
#include "catalog/ConsultaPrecoRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the price search on a generated stock of 50,000 products, once by two words and once by
// barcode. The shared runner makes the schema's database, stores it in gDb and passes it to
// CreateProducts before a benchmark starts, so RunSearch uses gDb without a test. The two
// benchmarks differ only in the text they hand to RunSearch. With no ratios given, Google
// Benchmark's own reporter prints the times.
constexpr int kProducts = 50000;
std::unique_ptr<TestDatabase> gDb;

// Names follow from the number, so the hits are known: 13 gives SUCO UVA 2L 13, and so does each
// 30th number after it with another size, 1667 in all. Number 31415 gets the barcode 7890000031415
// of the other search. Changing the formulas or the padding changes what both searches find.
void CreateProducts(TDatabase& db)
{
    db.ExecDirect(QStringLiteral("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')"));
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "BEGIN\n"
            "  WHILE (I <= %1) DO\n"
            "  BEGIN\n"
            "    INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, PROD_TIPOITEM, STATUS, "
            "CODIGO_GRUPO, UNIDADE,\n"
            "                          VALOR_FIXO, VL_VENDA, CUSTO, QT_ESTOQUE, QT_UND, FABRICANTE, NOME_VULGAR)\n"
            "    VALUES (:I, :I,\n"
            "            DECODE(MOD(:I, 6), 0, 'REFRIGERANTE', 1, 'SUCO', 2, 'ÁGUA', 3, 'CERVEJA', 4, 'BISCOITO', "
            "'CAFÉ') || ' ' ||\n"
            "            DECODE(MOD(:I / 6, 5), 0, 'COLA', 1, 'LARANJA', 2, 'UVA', 3, 'LIMÃO', 'MORANGO') || ' ' ||\n"
            "            DECODE(MOD(:I / 30, 4), 0, '2L', 1, '350ML', 2, '600ML', '1L') || ' ' || :I,\n"
            "            '789' || LPAD(:I, 10, '0'), IIF(MOD(:I, 10) = 0, 'PRODUTO ACABADO', 'MERCADORIA PARA "
            "REVENDA'),\n"
            "            IIF(MOD(:I, 25) = 0, 'INATIVO', 'ATIVO'), 1, 'UN', 'S', MOD(:I, 100) + 0.99, MOD(:I, 50), "
            "MOD(:I, 40), 1,\n"
            "            'FABRICANTE ' || MOD(:I, 200), 'MODELO ' || MOD(:I, 300));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(kProducts));
}

void RunSearch(benchmark::State& state, const QString& text)
{
    // One query object serves all iterations, so its construction stays out of the figures.
    TQuery q(gDb->Database());
    int rows = 0;
    for (auto _ : state) {
        ConsultaPrecoRules::TSearchInput in;
        in.Text = text;
        in.BrowseMode = true;
        in.LineOfBusiness = QStringLiteral("MERCADO");
        ConsultaPrecoRules::Atualiza(*gDb->Database(), q, in, {});
        rows = q.FetchedCount();
        benchmark::DoNotOptimize(rows);
    }
    // The count left by the last iteration, not a sum.
    state.counters["primeiras_linhas"] = rows;
}

void BM_TwoWordSearch(benchmark::State& state) { RunSearch(state, QStringLiteral("SUCO UVA")); }
void BM_BarcodeSearch(benchmark::State& state) { RunSearch(state, QStringLiteral("7890000031415")); }

BENCHMARK(BM_TwoWordSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BarcodeSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return bench::RunMain(argc, argv, gDb, {.Fill = CreateProducts}); }
