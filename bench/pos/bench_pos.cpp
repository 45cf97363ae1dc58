// The point of sale as a cashier feels it, on the embedded database: one item rung up through
// AdicionaProduto (lookup, insert, running totals, stock movement, commit; once more with the
// screen's posted events processed, its painting among them) and through the line routine
// without a screen, against a raw parameterised insert and commit of the same line with its
// statement prepared once (through the data layer, and on the client interface alone), and the
// engine's own cost of the line routine's statements on the client interface alone; and on a
// 500-line table bill, appending one more line, a full repaint of the list and the full reload
// of the sale; and the customer receipt of a 20-line sale. Each reports the engine calls per item.

#include "core/DadosU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleDocument.h"
#include "sales/SaleLines.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

std::unique_ptr<TestDatabase> gDb;
std::unique_ptr<TdadosF> gDados;
QTemporaryDir* gDir = nullptr;

void CreateStation()
{
    const QString work = gDir->path() + "/work";
    QDir().mkpath(work);
    qputenv("MIRAV_HOME", (gDir->path() + "/home").toUtf8());
    QFile config(work + "/CONFIG.INI");
    config.open(QIODevice::WriteOnly);
    config.write(("[BDE]\r\nUSER NAME=SYSDBA\r\nSERVER NAME=" + gDb->Path() + "\r\nNR_CAIXA=1\r\n").toUtf8());
    config.close();
    TDatabase& db = *gDb->Database();
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
    db.ExecSQL("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, COD_CFOP = '5.102', EMPRESA_RAMOATIVIDADE = 'MERCADO', "
               "EMPRESA_CAIXAZERAAUTOMATICO = 'N'");
    db.ExecSQL(
        "INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, PRODUTOS) VALUES (50, 'CAIXA', 'ATIVO', 'N', 'S')");
    db.ExecDirect(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, "
        "VALOR_FIXO, "
        "UNIDADE, QT_UND) VALUES (:I, :I, '7890000' || :I, 'PRODUTO ' || :I, 10, 1000000, 'ATIVO', 'S', 'UN', 1); "
        "I = I + 1; END END");
    gDados = std::make_unique<TdadosF>(work);
    dadosF = gDados.get();
    dadosF->RegisterNumber = "1";
    dadosF->ReopenECF();
    dadosF->UserCode = 50;
    dadosF->UserLogin = "CAIXA";
    dadosF->OpenUsuarios("CAIXA");
}

std::unique_ptr<TcadVendaMercadoF> OpenScreen()
{
    vcltest::ExpectDialog("Seu caixa esta fechado!", mrYes);
    auto f = std::make_unique<TcadVendaMercadoF>(nullptr);
    f->FormPaint(f.get());
    vcltest::ShowForm(f.get());
    vcltest::Reset();
    return f;
}

// A scanned barcode.
void Ring(TcadVendaMercadoF& f, int product)
{
    f.suiEdit1->SetText(QStringLiteral("7890000") + QString::number(product));
    f.AdicionaProduto();
}

// Engine calls per iteration, as a counter of the benchmark.
struct TCallCount {
    uint64_t start = data::EngineCalls();
    void Report(benchmark::State& state) const
    {
        if (state.iterations() > 0)
            state.counters["calls/item"] = double(data::EngineCalls() - start) / double(state.iterations());
    }
};

void BM_RingUpOneItem(benchmark::State& state)
{
    auto f = OpenScreen();
    int product = 1;
    Ring(*f, product++);
    TCallCount calls;
    for (auto _ : state) {
        Ring(*f, product);
        product = product % 4999 + 1;
    }
    calls.Report(state);
}
BENCHMARK(BM_RingUpOneItem)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same, with the events the screen posted processed after each item as a cashier's screen's
// event loop does (the list's and labels' painting, the scroll bar's queued update), which the
// figure above leaves out.
void BM_RingUpOneItemShown(benchmark::State& state)
{
    auto f = OpenScreen();
    int product = 1;
    Ring(*f, product++);
    QCoreApplication::processEvents();
    TCallCount calls;
    for (auto _ : state) {
        Ring(*f, product);
        QCoreApplication::processEvents();
        product = product % 4999 + 1;
    }
    calls.Report(state);
}
BENCHMARK(BM_RingUpOneItemShown)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same with the service numbers on: the sale's first paying line takes its number, the
// following lines run no statement for it.
void BM_RingUpOneItemWithServiceNumbers(benchmark::State& state)
{
    dadosF->ServiceNumberPanel = dadosF->ServiceNumberTicket = true;
    BM_RingUpOneItem(state);
    dadosF->ServiceNumberPanel = dadosF->ServiceNumberTicket = false;
}
BENCHMARK(BM_RingUpOneItemWithServiceNumbers)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same scanned item through the line routine, without a screen: lookup by barcode, line,
// running totals and stock in one commit.
void BM_RingUpThroughSaleLines(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL("UPDATE OR INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (999998, 999998, '', "
               "'SAÍDA') MATCHING (NOTA_FISCAL)");
    const SaleLines::TSaleSettings settings = SaleLines::TSaleSettings::Read(db, false);
    const SaleLines::TStationContext station{0, 50};
    SaleLines::TLineRequest r;
    r.Sale = 999998;
    int product = 1;
    auto ring = [&] {
        r.Code = QStringLiteral("7890000") + QString::number(product);
        if (!SaleLines::AddLine(db, r, settings, station).Stored()) state.SkipWithError("line refused");
        product = product % 4999 + 1;
    };
    ring();
    TCallCount calls;
    for (auto _ : state) ring();
    calls.Report(state);
}
BENCHMARK(BM_RingUpThroughSaleLines)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same scanned item in two phases, as every caller adds a line: Prepare (lookup and price,
// no write) on the loaded document, then Commit (line, running totals and stock in one commit).
void BM_RingUpPrepareCommit(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL("UPDATE OR INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (999997, 999997, '', "
               "'SAÍDA') MATCHING (NOTA_FISCAL)");
    const SaleLines::TSaleSettings settings = SaleLines::TSaleSettings::Read(db, false);
    const SaleLines::TStationContext station{0, 50};
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, 999997);
    SaleLines::TLineRequest r;
    int product = 1;
    auto ring = [&] {
        r.Code = QStringLiteral("7890000") + QString::number(product);
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db, *document, r, settings, station);
        if (!SaleLines::Commit(db, *document, plan, {}, settings, station).Stored())
            state.SkipWithError("line refused");
        product = product % 4999 + 1;
    };
    ring();
    TCallCount calls;
    for (auto _ : state) ring();
    calls.Report(state);
}
BENCHMARK(BM_RingUpPrepareCommit)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same line written by hand: one parameterised insert kept prepared, committed.
void BM_RawInsertAndCommit(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL("UPDATE OR INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (999999, 999999, '', "
               "'SAÍDA') MATCHING (NOTA_FISCAL)");
    int product = 1;
    auto insert = [&] {
        TTransactionGuard guard(&db, QStringLiteral("bench"));
        data::CachedExec(db,
                         "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
                         "VL_VENDIDO, INICIO) "
                         "VALUES (?, ?, ?, ?, 1, 10, 10, 10, CURRENT_TIMESTAMP)",
                         {999999, product, QString::number(product), QStringLiteral("PRODUTO %1").arg(product)});
        guard.Commit();
        product = product % 4999 + 1;
    };
    insert();
    TCallCount calls;
    for (auto _ : state) insert();
    calls.Report(state);
}
BENCHMARK(BM_RawInsertAndCommit)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same insert and commit on the engine's client interface alone: no schema look, no lock
// retry, the statement prepared once.
void BM_RawInsertPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    fb::Statement insert(
        attachment, &tr,
        QStringLiteral(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, "
            "INICIO) VALUES (?, ?, ?, ?, 1, 10, 10, 10, CURRENT_TIMESTAMP)"));
    fb::Commit(&tr);
    int product = 1;
    TCallCount calls;
    for (auto _ : state) {
        fb::Start(&tr, attachment, 0);
        insert.Execute(&tr, {999999, product, QString::number(product), QStringLiteral("PRODUTO %1").arg(product)});
        fb::Commit(&tr);
        product = product % 4999 + 1;
    }
    calls.Report(state);
}
BENCHMARK(BM_RawInsertPlain)->Unit(benchmark::kMillisecond)->MinTime(2);

// The statements the line routine runs for one scanned item (the barcode, the product's row as
// the routine reads it, the sale's row, the line, the sale's totals, the stock with its log),
// each prepared once on the
// client interface alone, in one transaction and one commit: what the engine itself costs for a
// line, with nothing of the program around it.
void BM_RingUpStatementsPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL("UPDATE OR INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (999997, 999997, '', "
               "'SAÍDA') MATCHING (NOTA_FISCAL)");
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    auto prepare = [&](const char* sql) {
        return std::make_unique<fb::Statement>(attachment, &tr, QString::fromUtf8(sql));
    };
    auto barcode = prepare("select first 1 cod_produto from produtos where cod_barras=?");
    // (the line routine's own product read, its text as the routine runs it)
    auto product = std::make_unique<fb::Statement>(attachment, &tr, SaleLines::LineProductStatement(false));
    auto sale = prepare("select TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_TOTALCANCELADO, NF, "
                        "STATUS, COD_CFOP from VENDA "
                        "where NOTA_FISCAL=?");
    auto line = prepare(
        "insert into VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, UNIDADE, PROD_TIPOITEM, RESTRITO, "
        "INFADICIONAL, QTDE, "
        "QTDE_BAIXAR, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO, VL_CUSTO, INICIO, DEPESTOQUE_CODIGO, COD_CFOP, "
        "VENDAITEM_IMPRIMIU, CST) values (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning "
        "COD_VENDAITEM");
    auto totals = prepare(
        "update VENDA set TOTAL_BRUTO=?, TOT_ITENS=?, DESCONTO_PRODUTOS=?, TOTAL_LIQUIDO=?, NOTA_TOT_RESTANTE=?, "
        "NOTA_TOTALCANCELADO=? where NOTA_FISCAL=?");
    auto stock = prepare(
        "update produtos set produtos.qt_estoque=coalesce(produtos.qt_estoque,0)+cast(? as double precision),"
        "produtos.usuario_log=?,produtos.prod_tipolog=?,produtos.prod_motivocanc=? where produtos.cod_produto=?");
    fb::Commit(&tr);
    int code = 1;
    double items = 0;
    const QDate today = QDate::currentDate();
    std::vector<QVariant> row;
    TCallCount calls;
    for (auto _ : state) {
        fb::Start(&tr, attachment, 0);
        barcode->ExecuteSingleton(&tr, {QStringLiteral("7890000") + QString::number(code)}, row);
        const int key = row.at(0).toInt();
        product->ExecuteSingleton(&tr, {today, today, key}, row);
        const QVariant codigo = row.at(0), nome = row.at(1), unidade = row.at(2);
        sale->ExecuteSingleton(&tr, {999997}, row);
        line->Execute(&tr,
                      {999997, key, codigo, nome, unidade, QString(), QString(), 1.0, QVariant(), 10.0, 10.0, 0.0, 10.0,
                       0.0, QDateTime::currentDateTime(), QVariant(), QStringLiteral("5.102"), QVariant(), QString()});
        items += 1;
        totals->Execute(&tr, {items * 10, items, 0.0, items * 10, items * 10, 0.0, 999997});
        stock->Execute(&tr, {-1.0, 50, QStringLiteral("VENDA PDV 999997"), QVariant(), key});
        fb::Commit(&tr);
        code = code % 4999 + 1;
    }
    calls.Report(state);
}
BENCHMARK(BM_RingUpStatementsPlain)->Unit(benchmark::kMillisecond)->MinTime(2);

// A fresh sale of 500 lines on the screen: the station's earlier sales are closed first.
std::unique_ptr<TcadVendaMercadoF> LargeSale()
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL("UPDATE VENDA SET FORMA_PAGAMENTO = 'DINHEIRO', BO_ORCAMENTO = 'N' WHERE FORMA_PAGAMENTO IS NULL");
    auto f = OpenScreen();
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, "
            "INICIO) VALUES (%1, :I, :I, 'PRODUTO ' || :I, 1, 10, 10, 10, CURRENT_TIMESTAMP); I = I + 1; END END")
            .arg(f->CurrentSale()));
    db.ExecSQL("UPDATE VENDA SET TOTAL_BRUTO = 5000, TOTAL_LIQUIDO = 5000, TOT_ITENS = 500 WHERE NOTA_FISCAL = ?",
               {f->CurrentSale()});
    f->barra();
    return f;
}

void BM_AppendLineTo500(benchmark::State& state)
{
    auto f = LargeSale();
    int product = 1;
    for (auto _ : state) {
        Ring(*f, product);
        product = product % 4999 + 1;
    }
    state.counters["lines"] = f->RichEdit1->LineCount();
}
BENCHMARK(BM_AppendLineTo500)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_RepaintListOf500(benchmark::State& state)
{
    auto f = LargeSale();
    for (auto _ : state) f->RichEdit1->viewport()->repaint();
    state.counters["lines"] = f->RichEdit1->LineCount();
}
BENCHMARK(BM_RepaintListOf500)->Unit(benchmark::kMillisecond);

void BM_CarregaItens500(benchmark::State& state)
{
    auto f = LargeSale();
    for (auto _ : state) f->CarregaItens();
    state.counters["lines"] = f->RichEdit1->LineCount();
}
BENCHMARK(BM_CarregaItens500)->Unit(benchmark::kMillisecond);

// The customer receipt of a 20-line sale read from the database and composed, one product's lines
// summed as the company's default has them (the print itself left out).
void BM_ReceiptOf20Lines(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL(
        "UPDATE OR INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (900, 'ISENTO') MATCHING (COD_IMPOSTOS)");
    db.ExecSQL("UPDATE OR INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (900, 'MERCEARIA', 900) "
               "MATCHING (CODIGO_GRUPO)");
    db.ExecSQL("UPDATE PRODUTOS SET CODIGO_GRUPO = 900 WHERE COD_PRODUTO <= 10");
    auto f = OpenScreen();
    for (int i = 0; i < 20; ++i) Ring(*f, i % 10 + 1);
    const QHash<QString, QString> company{{"EMPRESA_F7DETALHADO", "N"}, {"FANTASIA", "MERCADO"}};
    cadVendaMercadoPlanos::TReceiptPassIn in;
    in.Sale = f->CurrentSale();
    in.User = "CAIXA";
    const auto setting = [&company](const QString& c) { return company.value(c); };
    TCallCount calls;
    for (auto _ : state) {
        cadVendaMercadoPlanos::TReceiptPass pass = cadVendaMercadoPlanos::ReceiptPass(db, in, setting, setting);
        pass.In.Now = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
        benchmark::DoNotOptimize(cadVendaMercadoCupom::Compose(pass.In).Text());
    }
    calls.Report(state);
}
BENCHMARK(BM_ReceiptOf20Lines)->Unit(benchmark::kMillisecond)->MinTime(2);

// The console's report, then the ring-ups' ratio to the engine's cost of the same line's statements
// in the same run.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            // The single run, or the median of --benchmark_repetitions (reported after the runs).
            if (r.iterations > 0 && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The floor of a line is its own statements prepared once, not a lone insert.
        const auto floor = times_.find("BM_RingUpStatementsPlain");
        if (floor == times_.end() || floor->second <= 0) return;
        for (const char* name : {"BM_RingUpOneItem", "BM_RingUpOneItemShown", "BM_RingUpThroughSaleLines"}) {
            const auto it = times_.find(name);
            if (it != times_.end())
                std::printf("%s / BM_RingUpStatementsPlain = %.2f (aim: through the line routine within 3, through "
                            "the screen within 4)\n",
                            name, it->second / floor->second);
        }
        const auto routine = times_.find("BM_RingUpPrepareCommit");
        if (routine != times_.end())
            std::printf("BM_RingUpPrepareCommit / BM_RingUpStatementsPlain = %.2f (aim: within 1.3)\n",
                        routine->second / floor->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TQtApplication app(argc, argv);
    vcltest::Install();
    vcltest::SetFailureHandler([](const QString& m) { std::fprintf(stderr, "%s\n", m.toUtf8().constData()); });
    QTemporaryDir dir;
    gDir = &dir;
    gDb = TestDatabase::Create();
    CreateStation();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gDados.reset();
    dadosF = nullptr;
    gDb.reset();
    return 0;
}
