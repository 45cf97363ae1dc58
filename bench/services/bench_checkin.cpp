// The check-in's customer search as the user types, over 200,000 customers: the statement built,
// opened and its first page in the grid's model, against the same statement with the same
// parameters prepared once on the client interface and its first page fetched; and the write of
// an order of three combined containers and two extra services (sales, lines, pair codes, the
// form-number mark) against the statements one run of it sent, each prepared once on the client
// interface and sent again with one commit (targets: within 1.3 times the plain ones, same run,
// same database).

#include "bench/BenchFloor.h"
#include "bench/BenchReplay.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "sales/CadVendaRules.h"
#include "services/stays/StayModel.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadCheckinSave.h"
#include "services/stays/cadCheckinU.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCustomers = 200000;
const QString kTyped = QStringLiteral("MARIA SOUZA 1");
std::unique_ptr<TestDatabase> gDb;
int gFirstPage = 0; // the rows of the grid's first page, searched once before any timing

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

// The screen with the name typed, the search's own timer held back.
struct TSearch {
    explicit TSearch(TDatabase& db) : f(nullptr, &db)
    {
        f.LineOfBusiness = QStringLiteral("CAÇAMBAS");
        f.UserCode = 1;
        vcltest::ShowForm(&f);
        f.SuppressSearch = true;
        f.edtCliente->SetText(kTyped);
    }
    ~TSearch() { f.Close(); }
    int Run()
    {
        f.CustomerCode = -1;
        f.tmBuscaTimer();
        return f.qryClientes->FetchedCount();
    }
    TcadCheckinF f;
};

void BM_CheckinCustomerSearch(benchmark::State& state)
{
    TSearch search(*gDb->Database());
    int rows = 0;
    for (auto _ : state) benchmark::DoNotOptimize(rows = search.Run());
    state.counters["linhas"] = rows;
}
BENCHMARK(BM_CheckinCustomerSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CheckinCustomerSearchPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    namespace R = cadCheckinRules;
    const bench::TPlain plain = bench::Positional(R::CustomerSearchLines(kTyped).join(QLatin1Char('\n')),
                                                  R::CustomerSearchParams(kTyped, true));
    const QString& sql = plain.Sql;
    const QVariantList& values = plain.Values;
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    fb::Statement q(attachment, &tr, sql);
    std::vector<QVariant> row;
    const int page = gFirstPage;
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

constexpr int kUser = 7;

cadCheckinRules::TRentalOrder Order()
{
    cadCheckinRules::TRentalOrder o;
    o.Customer = 1;
    o.User = kUser;
    o.UserName = QStringLiteral("ANA");
    o.Containers = 3;
    o.Rental = o.Combined = true;
    o.Size = o.Size2 = QStringLiteral("M");
    o.Value = rtl::Currency(160);
    o.Value2 = rtl::Currency(150);
    o.Days = 5;
    o.PriceCode = 4;
    o.FormNumber = QStringLiteral("37");
    o.Letter = QStringLiteral("B");
    o.FormNumberControl = true;
    o.Entry = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
    o.PlannedExit = QDateTime(QDate(2026, 12, 26), QTime(7, 0));
    o.Address = QStringLiteral("RUA DA OBRA, 5");
    o.Now = QDateTime::currentDateTime();
    return o;
}

void PrepareOrder(TDatabase& db)
{
    db.ExecSQL(QStringLiteral("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, CUSTO, STATUS) "
                              "VALUES (900001, 'LIMPEZA', 'SV', 120, 40, 'ATIVO')"));
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_CONTROLEOS (CONTROLEOS_CODIGO, CONTROLEOS_OSINI, CONTROLEOS_OSFIM, "
                              "CONTROLEOS_LETRA) VALUES (1, 30, 40, 'B')"));
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_CONTROLEOSITEM (CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, "
                              "CONTROLEOSITEM_OS, CONTROLEOSITEM_LETRA) VALUES (1, 37, 37, 'B')"));
    for (int i = 0; i < 2; ++i)
        StayModel::AddEntry(db, kUser, {0, 900001, 1, rtl::Currency(120), rtl::Currency(120), QStringLiteral("SV")});
}

// The rows of one order gone again, outside the time measured: every run writes into tables of
// the same size. The deleted versions are read once after the delete is committed, which has the
// engine collect them: otherwise each run would scan the garbage of all the runs before it (the
// highest quote number reads the whole table), and the later benchmark would pay for the earlier.
void Clear(TDatabase& db)
{
    db.ExecSQL(QStringLiteral("delete from vendaitem"));
    db.ExecSQL(QStringLiteral("delete from venda"));
    db.EndReadTransaction();
    for (const char* table : {"vendaitem", "venda"})
        db.QueryValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
}

void Undo(benchmark::State& state, TDatabase& db)
{
    state.PauseTiming();
    Clear(db);
    state.ResumeTiming();
}

void BM_CheckinSave(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const cadCheckinRules::TRentalOrder o = Order();
    int sales = 0;
    uint64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = data::EngineCalls();
        sales = int(cadCheckinRules::WriteRentals(db, o).Sales.size());
        calls = data::EngineCalls() - before;
        benchmark::DoNotOptimize(sales);
        Undo(state, db);
    }
    state.counters["vendas"] = sales;
    state.counters["chamadas"] = double(calls);
}

// The routine's own statements, those one run of it sent, each prepared once on the client
// interface and sent again with the same values in one transaction with one commit (every run's
// rows are deleted after it, so its keys and numbers are free again).
void BM_CheckinSavePlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const cadCheckinRules::TRentalOrder o = Order();
    const std::vector<bench::TRecorded> recorded = bench::Record([&] { cadCheckinRules::WriteRentals(db, o); });
    Clear(db);
    bench::TReplay replay(static_cast<fb::DbHandle*>(db.AttachmentHandle()), recorded);
    for (auto _ : state) {
        replay.Run([](QVariant&) {});
        Undo(state, db);
    }
    state.counters["comandos"] = double(replay.Size());
}
BENCHMARK(BM_CheckinSavePlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CheckinSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    PrepareOrder(*gDb->Database());
    gFirstPage = TSearch(*gDb->Database()).Run();
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter({{"BM_CheckinCustomerSearch", "BM_CheckinCustomerSearchPlain", 1.3},
                                    {"BM_CheckinSave", "BM_CheckinSavePlain", 1.3}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
