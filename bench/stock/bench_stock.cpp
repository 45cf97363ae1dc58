// The stock journal as a checkout waits for it: the rows of a closed 50-line sale written and
// replayed on the embedded database, with a few rows of other documents still pending, over a
// register of 5,000 products. Each run applies the sale and, on the next run, undoes it, so the
// stock stays where it was.

#include "core/DadosEstoque.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 5000;
constexpr int kLines = 50;
constexpr int kPending = 3;

std::unique_ptr<TestDatabase> gDb;

void CreateData(TDatabase& db)
{
    db.ExecSQL("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('5.102','S','S')");
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO PRODUTOS "
                                 "(COD_PRODUTO,NOME_PRODUTO,STATUS,QT_ESTOQUE,QT_ESTOQUE_FISCAL,CUSTO,QT_UND) "
                                 "VALUES (:I, 'PRODUTO ' || :I, 'ATIVO', 1000, 1000, 10, 1); I = I + 1; END END")
                      .arg(kProducts));
    for (int doc : {1, 2})
        db.ExecSQL("insert into venda (nota_fiscal,bo_orcamento,status) values (?,'N','FECHADO')", {doc});
    for (int i = 0; i < kLines; ++i)
        db.ExecSQL("insert into vendaitem "
                   "(cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop,vl_vendido) "
                   "values (?,1,?,1,1,'5.102',5)",
                   {i + 1, 1 + i * (kProducts / kLines)});
    db.ExecSQL("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop,vl_vendido) "
               "values (1000,2,7,1,1,'5.102',5)");
}

void BM_EstoqueSaleOf50Lines(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    DadosEstoque::TStockRequest sale;
    sale.Document = 1;
    sale.Mode = QStringLiteral("S");
    sale.LogText = QStringLiteral("VENDA");
    sale.UserCode = 1;
    DadosEstoque::TStockRequest other = sale;
    other.Document = 2;
    bool reverse = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kPending; ++i) {
            other.Reverse = i % 2 == 1;
            DadosEstoque::Record(db, other);
        }
        state.ResumeTiming();
        sale.Reverse = reverse;
        DadosEstoque::Record(db, sale);
        const auto result = DadosEstoque::Replay(db);
        if (!result.Errors.isEmpty()) state.SkipWithError(result.Errors.first().toUtf8().constData());
        reverse = !reverse;
    }
}
BENCHMARK(BM_EstoqueSaleOf50Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gDb = TestDatabase::Create();
    CreateData(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDb.reset();
    return 0;
}
