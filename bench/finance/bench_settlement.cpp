// Settling an instalment from the receivables console on the embedded database: interest and a
// discount on an instalment of a 10-line sale, paid in cash with change, through the posting
// routine, against its floor: the statements one run of the routine sent, each prepared once on
// the client interface and run again in one transaction with one commit, with the keys of a new
// instalment (target: within 1.3 times). The instalment is made outside the timed part.

#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "bench/BenchReplay.h"
#include "db/testing/TestDatabase.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace G = BaixaReceberGrava;
using rtl::Currency;

namespace {

constexpr int kLines = 10;
std::unique_ptr<TestDatabase> gDb;
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

// The keys of one instalment and of what its settlement draws, far apart from each other and from
// every other number the statements carry, so that one replaced by another cannot be mistaken.
struct TKeys {
    qint64 Sale = 0, FirstLine = 0, Instalment = 0, Receipt = 0, Cash = 0;
};
qint64 gNext = 0;

TKeys MakeInstalment(TDatabase& db)
{
    ++gNext;
    TKeys k{1'000'000 + gNext, 2'000'000 + gNext * kLines, 3'000'000 + gNext, 0, 0};
    TTransactionGuard guard(&db, QStringLiteral("parcela"));
    // Through the statement cache: text run as it stands would empty the cache the routine keeps.
    data::CachedExec(db,
                     "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, TOTAL_LIQUIDO, TOTAL_DESCONTO, "
                     "NOTA_TOT_REC_PARCIAL, DT_VENDA) "
                     "VALUES (?, ?, 1, ?, 0, 0, '2024-03-01 10:00:00')",
                     {k.Sale, k.Sale, kLines * 10.0});
    for (int i = 0; i < kLines; ++i)
        data::CachedExec(db,
                         "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_BRUTO, DESCONTO, VL_VENDIDO) "
                         "VALUES (?, ?, 1, 10, 0, 10)",
                         {k.Sale, k.FirstLine + i});
    data::CachedExec(db,
                     "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, "
                     "VL_PARCELA, VL_RECEBER, "
                     "BO_RECEBIDA, DT_VENCIMENTO, NF, DESCRICAO, COD_DEPARTAMENTO) "
                     "VALUES (?, ?, 1, 1, 1, ?, ?, 'N', '2024-03-10', ?, 'VENDA', 0)",
                     {k.Instalment, k.Sale, kLines * 10.0, kLines * 10.0, QString::number(k.Sale)});
    guard.Commit();
    return k;
}

G::TBaixa Settlement(const TKeys& k)
{
    G::TBaixa b;
    b.Origem = G::Origem::Console;
    b.RecCodigo = int(k.Instalment);
    b.Selecionadas.append({int(k.Instalment), Currency(5), Currency(2)});
    b.Juros = Currency(5);
    b.Desconto = Currency(2);
    b.Dinheiro = Currency(110);
    b.TrocoDinheiro = Currency(7);
    b.DtPgto = kAgora;
    b.UsuarioRecebeu = 5;
    return b;
}

G::TAmbiente Station()
{
    G::TAmbiente a;
    a.Usuario = 5;
    a.Ecf = 1;
    a.Agora = kAgora;
    return a;
}

void BM_Settlement(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const G::TAmbiente a = Station();
    uint64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const G::TBaixa b = Settlement(MakeInstalment(db));
        state.ResumeTiming();
        const uint64_t before = data::EngineCalls();
        G::Post(db, b, a);
        calls = data::EngineCalls() - before;
    }
    state.counters["chamadas"] = double(calls);
}

void BM_Floor(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const G::TAmbiente a = Station();
    // Prepared and warm first, then one run recorded.
    G::Post(db, Settlement(MakeInstalment(db)), a);
    TKeys old = MakeInstalment(db);
    G::TResultado r;
    const std::vector<bench::TRecorded> recorded = bench::Record([&] { r = G::Post(db, Settlement(old), a); });
    old.Receipt = r.RectoCodigo;
    old.Cash = db.QueryValue("SELECT MIN(COD_CAIXA) FROM CAIXA WHERE RECTO_CODIGO = ?", {r.RectoCodigo}).toLongLong();
    const int cashRows = db.QueryValue("SELECT COUNT(*) FROM CAIXA WHERE RECTO_CODIGO = ?", {r.RectoCodigo}).toInt();
    if (recorded.empty() || old.Receipt == 0 || cashRows == 0) {
        state.SkipWithError("the routine's statements were not recorded");
        return;
    }
    if (qEnvironmentVariableIsSet("BENCH_SETTLEMENT_STATEMENTS"))
        for (const bench::TRecorded& s : recorded) std::fprintf(stderr, "%s\n", qPrintable(s.Sql.left(150)));

    bench::TReplay replay(static_cast<fb::DbHandle*>(db.AttachmentHandle()), recorded);
    for (auto _ : state) {
        state.PauseTiming();
        TKeys k = MakeInstalment(db);
        k.Receipt = db.GenId(QStringLiteral("GEN_RECTO_CODIGO_ID"));
        k.Cash = db.GenId(QStringLiteral("GEN_CAIXA_ID"));
        for (int i = 1; i < cashRows; ++i) db.GenId(QStringLiteral("GEN_CAIXA_ID"));
        std::map<qint64, qint64> keys{{old.Sale, k.Sale}, {old.Instalment, k.Instalment}, {old.Receipt, k.Receipt}};
        for (int i = 0; i < kLines; ++i) keys[old.FirstLine + i] = k.FirstLine + i;
        for (int i = 0; i < cashRows; ++i) keys[old.Cash + i] = k.Cash + i;
        const QString oldSale = QString::number(old.Sale), newSale = QString::number(k.Sale);
        state.ResumeTiming();
        replay.Run([&](QVariant& v) {
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                if (const auto it = keys.find(v.toLongLong()); it != keys.end()) v = it->second;
            } else if (v.typeId() == QMetaType::QString && v.toString().contains(oldSale)) {
                v = v.toString().replace(oldSale, newSale);
            }
        });
    }
    state.counters["instruções"] = double(replay.Size());
}

BENCHMARK(BM_Settlement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    const auto fill = [](TDatabase& db) {
        db.ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        db.ExecSQL(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (1, 'MARIA', 'ATIVO', 0)");
        // The routine's own keys far from the instalments' and from each other.
        db.ExecDirect("ALTER SEQUENCE GEN_RECTO_CODIGO_ID RESTART WITH 4000000");
        db.ExecDirect("ALTER SEQUENCE GEN_CAIXA_ID RESTART WITH 5000000");
    };
    return bench::RunMain(argc, argv, gDb, {.Fill = fill, .Ratios = {{"BM_Settlement", "BM_Floor", 1.3}}});
}
