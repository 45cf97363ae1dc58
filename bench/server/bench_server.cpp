// The order importer as a restaurant feels it: a three-line order from a terminal imported into
// the open sale of its table (claim, lines through the sale's line routine, stock, totals, the
// tickets composed into a sink that prints nothing, one commit), against the very statements it
// ran, with the same values, each prepared once and run straight through the data layer in one
// transaction and one commit, and the same on the engine's client interface alone.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/Forms.h"
#include "programs/server/PrincipalRules.h"
#include "programs/ventrax/VendaMobile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TestDatabase> gDb;

struct TStatementRun {
    QString Sql;
    QVariantList Params;
};

// The statements of one import, recorded, and the order number they name.
std::vector<TStatementRun> gRecorded;
int gRecordedOrder = 0;

void CreateRestaurant()
{
    TDatabase& db = *gDb->Database();
    db.ExecSQL("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, COD_CFOP, CST_VENDA) VALUES (1, '5.102', '102') "
               "MATCHING (COD_EMPRESA)");
    db.ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2) VALUES (1, 'BEBIDAS', "
               "'BAR', 'NENHUMA')");
    db.ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2) VALUES (2, 'PRATOS', "
               "'NENHUMA', 'COZINHA')");
    for (int p = 1; p <= 3; ++p)
        db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, CUSTO, QT_ESTOQUE, STATUS, "
                   "UNIDADE, CODIGO_GRUPO, PROD_TIPOITEM) VALUES (?, ?, ?, 10, 5, 1000000, 'ATIVO', 'UN', ?, "
                   "'REVENDA')",
                   {p, p, QStringLiteral("PRODUTO %1").arg(p), p == 1 ? 1 : 2});
    db.ExecSQL("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_BONUS, PC_SERVICO, PC_PRODUTO) "
               "VALUES (1, 'ANA', 'N', 0, 5)");
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, BO_ORCAMENTO, NOTA_MESA, ECF_CODIGO, TOTAL_BRUTO, "
               "TOTAL_LIQUIDO, STATUS_NOTA, ENTRADA_SAIDA, STATUS) VALUES (1, CURRENT_TIMESTAMP, '', 12, 1, 0, 0, "
               "'ORÇAMENTO PDV', 'SAÍDA', 'NORMAL')");
    // Order numbers no other value of the statements equals.
    db.ExecDirect("ALTER SEQUENCE GEN_VENDAMOBILE_ID RESTART WITH 700000");
}

// Each order meets the table's sale as the first did: its earlier lines go first.
int WriteOrder()
{
    gDb->Database()->ExecSQL("DELETE FROM VENDAITEM WHERE NOTA_FISCAL=1");
    ventrax::TMobileOrder o;
    o.Mesa = 12;
    o.Lines = {{1, 2, rtl::Currency(10), rtl::Currency(20)},
               {2, 1, rtl::Currency(10), rtl::Currency(10)},
               {3, 3, rtl::Currency(10), rtl::Currency(30)}};
    const int order = ventrax::WriteMobileOrder(gDb->Database(), o);
    gDb->Database()->ExecSQL("UPDATE CAD_VENDAMOBILE SET COD_FUNCIONARIO=1 WHERE VENDAMOBILE_CODIGO=?", {order});
    return order;
}

// Kept between imports as the window keeps it: the sale settings are read at the first run.
PrincipalRules::TState gState;

PrincipalRules::TRunResult ImportOne()
{
    PrincipalRules::TSettings settings;
    settings.NrCaixa = QStringLiteral("1");
    PrincipalRules::TState& state = gState;
    state.QtEnvio = 1;
    PrincipalRules::THooks hooks;
    hooks.Print = [](const PrincipalRules::TTicketJob&) { return QString(); };
    return PrincipalRules::IncluiVenda(*gDb->Database(), settings, state, hooks);
}

struct TCallCount {
    uint64_t start = data::EngineCalls();
    void Report(benchmark::State& state) const
    {
        if (state.iterations() > 0)
            state.counters["calls/order"] = double(data::EngineCalls() - start) / double(state.iterations());
    }
};

void Orders(benchmark::State& state)
{
    state.counters["orders/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ImportOrder(benchmark::State& state)
{
    TCallCount calls;
    for (auto _ : state) {
        state.PauseTiming();
        WriteOrder();
        state.ResumeTiming();
        const auto r = ImportOne();
        if (r.Orders != 1) state.SkipWithError("the order was not imported");
    }
    calls.Report(state);
    Orders(state);
}
BENCHMARK(BM_ImportOrder)->Unit(benchmark::kMillisecond)->MinTime(2);

// A recorded statement with this order's number in place of the recorded one.
QVariantList For(const QVariantList& params, int order)
{
    QVariantList out = params;
    for (QVariant& v : out)
        if (v.typeId() == QMetaType::Int && v.toInt() == gRecordedOrder) v = order;
    return out;
}

bool IsSelect(const QString& sql) { return sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive); }

void BM_ImportOrderPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    TCallCount calls;
    for (auto _ : state) {
        state.PauseTiming();
        const int order = WriteOrder();
        state.ResumeTiming();
        TTransactionGuard guard(&db, QStringLiteral("bench"));
        for (const TStatementRun& s : gRecorded) {
            if (IsSelect(s.Sql)) data::CachedRows(db, s.Sql, For(s.Params, order));
            else data::CachedExec(db, s.Sql, For(s.Params, order));
        }
        guard.Commit();
    }
    calls.Report(state);
    Orders(state);
}
BENCHMARK(BM_ImportOrderPlain)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same statements on the client interface alone, prepared once.
void BM_ImportOrderRaw(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    std::vector<std::unique_ptr<fb::Statement>> prepared;
    for (const TStatementRun& s : gRecorded)
        prepared.push_back(std::make_unique<fb::Statement>(attachment, &tr, s.Sql));
    fb::Commit(&tr);
    std::vector<QVariant> row;
    TCallCount calls;
    for (auto _ : state) {
        state.PauseTiming();
        const int order = WriteOrder();
        state.ResumeTiming();
        fb::Start(&tr, attachment, 0);
        for (size_t i = 0; i < gRecorded.size(); ++i) {
            fb::Statement& st = *prepared[i];
            st.Execute(&tr, For(gRecorded[i].Params, order));
            if (st.IsSelect())
                while (st.Fetch(&tr, row)) {}
        }
        fb::Commit(&tr);
    }
    calls.Report(state);
    Orders(state);
}
BENCHMARK(BM_ImportOrderRaw)->Unit(benchmark::kMillisecond)->MinTime(2);

class TReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0 && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double routine = times_["BM_ImportOrder"], plain = times_["BM_ImportOrderPlain"],
                     raw = times_["BM_ImportOrderRaw"];
        if (routine > 0 && plain > 0)
            std::printf("BM_ImportOrder / BM_ImportOrderPlain = %.2f (aim: within 1.3)\n", routine / plain);
        if (routine > 0 && raw > 0) std::printf("BM_ImportOrder / BM_ImportOrderRaw = %.2f\n", routine / raw);
        std::printf("statements of one import: %d\n", int(gRecorded.size()));
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tickets are wrapped in the program's own fonts.
    TQtApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("MIRAV_HOME", (dir.path() + "/home").toUtf8());
    gDb = TestDatabase::Create();
    CreateRestaurant();
    // One import recorded (after a first that prepares everything): its statements and values.
    WriteOrder();
    ImportOne();
    gRecordedOrder = WriteOrder();
    // (The savepoints of the routine's nested steps go to the engine directly and are not among them.)
    fb::SetStatementRecorder([](const QString& sql, const QVariantList& params) {
        gRecorded.push_back({sql, params});
    });
    ImportOne();
    fb::SetStatementRecorder(nullptr);
    benchmark::Initialize(&argc, argv);
    TReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
