// The items screen's incremental product search over 100,000 products: from the key to the
// statement built, opened and its first page in the grid's model, against the same statement
// with the same parameters prepared once on the client interface and its first page fetched
// (target: within 1.3 times BM_ItemProductSearchPlain, same run, same database).
// The console's search over 100,000 orders ("&Abertas" and a "Contenha" text: the statement built,
// opened and its 500 rows in the grid's model) against the same statement prepared once on the
// client interface and its rows fetched; and the closing of an order of 10 items and 3
// instalments against the same statements (stock, order, instalments) each prepared once on the
// client interface with one commit (targets: within 1.3 times the plain ones).

#include "core/DadosEstoque.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/CadEncerraOSRules.h"
#include "services/orders/CadItensOSRules.h"
#include "services/orders/CadItensOSU.h"
#include "services/orders/pesqOSU.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kProducts = 100000;
// Generated names repeat their word mix every 120 codes, so "SUCO UVA 2L" falls on products 13,
// 133, 253 and so on. With the final 1, 93 of the names begin with this text, from "SUCO UVA 2L
// 13" to "SUCO UVA 2L 19933". Changing the DECODE lists or the divisors in CreateProducts changes
// that count.
const QString kTyped = QStringLiteral("SUCO UVA 2L 1");
std::unique_ptr<TestDatabase> gDb;
// Rows the screen had fetched after its last search. BM_ItemProductSearch stores it and
// BM_ItemProductSearchPlain reads it, so the screen benchmark has to be registered, and so run,
// first; 0 means it has not run.
int gFirstPage = 0;

// Fills the product register in one server-side block, so no row makes its own trip from the
// client. The integer divisions make the three name parts turn at different speeds: product 13
// becomes "SUCO UVA 2L 13", barcode 7890000000013, price 13.99, cost 13 and stock 13.
void CreateProducts(TDatabase& db)
{
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "BEGIN\n"
            "  WHILE (I <= %1) DO\n"
            "  BEGIN\n"
            "    INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, UNIDADE, VALOR_FIXO, "
            "VL_VENDA, CUSTO,\n"
            "                          QT_ESTOQUE, FABRICANTE, NOME_VULGAR)\n"
            "    VALUES (:I, :I,\n"
            "            DECODE(MOD(:I, 6), 0, 'REFRIGERANTE', 1, 'SUCO', 2, 'ÁGUA', 3, 'CERVEJA', 4, 'BISCOITO', "
            "'CAFÉ') || ' ' ||\n"
            "            DECODE(MOD(:I / 6, 5), 0, 'COLA', 1, 'LARANJA', 2, 'UVA', 3, 'LIMÃO', 'MORANGO') || ' ' ||\n"
            "            DECODE(MOD(:I / 30, 4), 0, '2L', 1, '350ML', 2, '600ML', '1L') || ' ' || :I,\n"
            "            '789' || LPAD(:I, 10, '0'), 'ATIVO', 'UN', 'S', MOD(:I, 100) + 0.99, MOD(:I, 50), MOD(:I, "
            "40),\n"
            "            'FABRICANTE ' || MOD(:I, 200), 'MODELO ' || MOD(:I, 300));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(kProducts));
    // Order 1 is created here with little more than its key. CreateOrders numbers its own orders
    // from 2, then attaches the parts to this one and completes it with an UPDATE, so this
    // function has to run before it.
    db.ExecDirect(QStringLiteral("INSERT INTO OS (NR_OS, DT_ENTRADA) VALUES (1, CURRENT_DATE)"));
}

constexpr int kOrders = 100000;
// Carried by the customers whose code is a multiple of 4, "JOSE DA SILVA": 250 of the 1,000. "ANA
// SILVEIRA" looks close but does not contain it.
const QString kCustomerText = QStringLiteral("SILVA");

// 100,000 orders of 1,000 customers in 10 cities and 5 departments, one in three closed; order
// 1 stays open with 10 parts for the closing.
void CreateOrders(TDatabase& db)
{
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "BEGIN\n"
            "  WHILE (I <= 10) DO BEGIN INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES (:I, 'CIDADE ' || "
            ":I); I = I + 1; END\n"
            "  I = 1;\n"
            "  WHILE (I <= 5) DO BEGIN INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (:I, 'DEPTO ' "
            "|| :I); I = I + 1; END\n"
            "  I = 1;\n"
            "  WHILE (I <= 1000) DO BEGIN\n"
            "    INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE)\n"
            "    VALUES (:I, DECODE(MOD(:I, 4), 0, 'JOSE DA SILVA ', 1, 'MARIA SOUZA ', 2, 'ANA SILVEIRA ', 'PEDRO "
            "LIMA ') || :I, 'ATIVO',\n"
            "            MOD(:I, 10) + 1);\n"
            "    I = I + 1;\n"
            "  END\n"
            "  I = 2;\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, MODELO, TOTAL, DT_SAIDA, "
            "OS_CANCELADA_SN)\n"
            "    VALUES (:I, DATEADD(-MOD(:I, 700) DAY TO CURRENT_DATE), MOD(:I, 1000) + 1, MOD(:I, 5) + 1, 'APARELHO "
            "' || MOD(:I, 50),\n"
            "            'MODELO ' || MOD(:I, 30), MOD(:I, 900) + 10, IIF(MOD(:I, 3) = 0, CURRENT_DATE, NULL), "
            "IIF(MOD(:I, 3) = 0, 'N', NULL));\n"
            "    I = I + 1;\n"
            "  END\n"
            "  I = 1;\n"
            "  WHILE (I <= 10) DO BEGIN\n"
            "    INSERT INTO OSITEM (NR_OS, NR_OSITEM, TIPO_SERVICO, DESCRICAO, VALOR, QUANTIDADE, COD_PRODUTO)\n"
            "    VALUES (1, :I, 'PRODUTO', 'PEÇA ' || :I, 10, 1, :I);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(kOrders));
    // The total equals the ten parts of one unit at 10 each; customer 2 and department 1 are the
    // ones TenPartsThreeInstalments puts in the closing.
    db.ExecDirect(QStringLiteral("UPDATE OS SET TOTAL = 100, COD_CLIENTE = 2, COD_DEPARTAMENTO = 1 WHERE NR_OS = 1"));
}

// The search of the plain benchmark. BM_ConsoleSearch sets just the text on its form and takes the
// other choices as the form opens with them, so these flags must equal the form's starting state,
// or the two benchmarks time different statements.
pesqOSRules::TFilter ConsoleFilter()
{
    pesqOSRules::TFilter f;
    f.Abertas = true;
    f.Contains = true;
    f.Text = kCustomerText;
    return f;
}

void BM_ConsoleSearch(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    TpesqOSF f(nullptr, &db);
    f.Rights = {true, true, true, true};
    vcltest::ShowForm(&f);
    f.suiEdit1->SetText(kCustomerText);
    int rows = 0;
    // The form is built, shown and given its text before the loop, so the time covers the search
    // and the row count of the grid's model. The "linhas" counter should agree with that of
    // BM_ConsoleSearchPlain; a difference means the ratio compares unequal work.
    for (auto _ : state) {
        f.Pesquisa();
        rows = f.suiDBGrid1->Model()->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["linhas"] = rows;
    f.Close();
}
BENCHMARK(BM_ConsoleSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The named parameters of a statement in the order they stand, as positional ones.
QString Positional(const pesqOSRules::TStatement& s, QVariantList& values)
{
    QString sql = s.Lines.join(QLatin1Char('\n'));
    // Each pass replaces the leftmost name still in the text and appends its value, so the values
    // end up in the order of the question marks. A name used twice gives its value twice: "A = :X
    // OR B = :Y OR C = :X" yields the values of X, Y, X. The loop ends when no listed name is
    // left.
    for (;;) {
        int at = -1;
        QVariant value;
        QString name;
        // The match does not look at where the name ends in the text, so no parameter name may be
        // the beginning of another one.
        for (const auto& [n, v] : s.Params) {
            const int p = int(sql.indexOf(QLatin1Char(':') + n));
            if (p >= 0 && (at < 0 || p < at)) at = p, value = v, name = n;
        }
        if (at < 0) break;
        sql.replace(at, name.size() + 1, QStringLiteral("?"));
        values << value;
    }
    return sql;
}

void BM_ConsoleSearchPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    QVariantList values;
    const QString sql = Positional(pesqOSRules::SearchStatement(ConsoleFilter()), values);
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    // The transaction and the statement are set up once, ahead of the loop, so the time holds
    // execution and fetching but no preparation.
    fb::Start(&tr, attachment, 0);
    fb::Statement q(attachment, &tr, sql);
    std::vector<QVariant> row;
    int rows = 0;
    for (auto _ : state) {
        q.Execute(&tr, values);
        rows = 0;
        while (q.Fetch(&tr, row)) ++rows;
        // The cursor has to be closed before the same statement can be executed again in the next
        // iteration.
        q.CloseCursor();
        benchmark::DoNotOptimize(rows);
    }
    fb::Commit(&tr);
    state.counters["linhas"] = rows;
}
BENCHMARK(BM_ConsoleSearchPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The closing both order benchmarks share, so they write the same values. It mirrors order 1 as
// CreateOrders leaves it: ten parts of one unit, total 100. The first due date is midnight thirty
// days ahead, since floor drops the time of day from the day count.
CadEncerraOSRules::TClosing TenPartsThreeInstalments()
{
    CadEncerraOSRules::TClosing c;
    c.NrOs = 1;
    c.NotaFiscal = 900000;
    c.User = 1;
    c.Customer = 2;
    c.Department = 1;
    c.Saida = rtl::Now();
    c.Pronto = c.Saida;
    c.Forma = CadEncerraOSRules::kOutro;
    c.NrParcelas = 3;
    c.PrimeiroVencimento = std::floor(c.Saida) + 30;
    c.Description = QStringLiteral("PEÇA 1");
    for (int i = 1; i <= 10; ++i) c.Items << CadEncerraOSRules::TPart{i, 1};
    c.Instalments = CadEncerraOSRules::Split(rtl::Currency(100), rtl::Currency(), 3, c.PrimeiroVencimento);
    return c;
}

void BM_CloseOrder(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const CadEncerraOSRules::TClosing c = TenPartsThreeInstalments();
    // Nothing reopens the order between iterations, so from the second one on an already closed
    // order is closed again with the same note number. BM_CloseOrderPlain repeats its writes in
    // the same way, which keeps the two comparable.
    for (auto _ : state) {
        const CadEncerraOSRules::TClosed done = CadEncerraOSRules::Close(db, c);
        benchmark::DoNotOptimize(done.Nf);
    }
}
BENCHMARK(BM_CloseOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CloseOrderPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const CadEncerraOSRules::TClosing c = TenPartsThreeInstalments();
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    // The move is described once, for product 1, to obtain the statement's text and parameter
    // list; the loop then reuses both and changes the product alone. One iteration makes 18
    // executions: ten stock moves, the NF number, the order, and a key plus a row for each of
    // three instalments.
    DadosEstoque::TProductMove m;
    m.Product = 1;
    m.Quantity = -1;
    m.LogText = CadEncerraOSRules::StockLogText(1);
    m.UserCode = 1;
    const DadosEstoque::TStatement stock = DadosEstoque::MoveStatement(m);
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    fb::Statement move(attachment, &tr, stock.Sql);
    fb::Statement nf(attachment, &tr, QStringLiteral("select CAST(gen_id(GEN_NF_ID,1) AS INTEGER) from RDB$DATABASE"));
    fb::Statement order(
        attachment, &tr,
        QStringLiteral(
            "update os set dt_saida=?, dt_pronto=?, vl_entrada=?, os_cancelada_sn=?, forma_pagamento=?, "
            "nr_parcelas=?, dt_1vencimento=?, nota_fiscal=?, nf=?, motivo_semcobranca_tipo=?, "
            "motivo_semcobranca_desc=?, laudo_final=?, boleto=?, boleto_entrada=?, frota_codigo=? where nr_os=?"));
    fb::Statement key(attachment, &tr, QStringLiteral("select gen_id(GEN_RECEBER_ID, 1) from RDB$DATABASE"));
    fb::Statement receivable(
        attachment, &tr,
        QStringLiteral("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, COD_DEPARTAMENTO, "
                       "VL_PARCELA, DT_VENDA, DT_VENCIMENTO, DESCRICAO, BO_RECEBIDA, NF, NR_OS, STATUS) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Ends the transaction used for preparing. The prepared statements outlive it, and each
    // iteration starts a new transaction in the same handle, whose address they were given.
    fb::Commit(&tr);
    std::vector<QVariant> row;
    const QDateTime saida = rtl::DateTimeToQDateTime(c.Saida);
    const QVariant none(QMetaType(QMetaType::QString));
    for (auto _ : state) {
        fb::Start(&tr, attachment, 0);
        for (const CadEncerraOSRules::TPart& p : c.Items) {
            QVariantList params = stock.Params;
            params.last() = p.Product; // the product is the statement's last parameter
            move.Execute(&tr, params);
        }
        nf.ExecuteSingleton(&tr, {}, row);
        // Copied out at once because the instalment loop reuses row for its keys. The same number
        // goes into the order and into its three receivables.
        const int number = row[0].toInt();
        // The sixteen values follow the question marks of the UPDATE one by one, with the order
        // number last for the WHERE. The empty columns get nulls that still carry a type, text or
        // integer.
        order.Execute(&tr, {saida, saida, 0.0, QStringLiteral("N"), c.Forma, c.NrParcelas,
                            rtl::DateTimeToQDateTime(c.PrimeiroVencimento), c.NotaFiscal, number, none, none, none,
                            QStringLiteral("N"), QStringLiteral("N"), QVariant(QMetaType(QMetaType::Int)), c.NrOs});
        for (const CadEncerraOSRules::TInstalment& p : c.Instalments) {
            key.ExecuteSingleton(&tr, {}, row);
            receivable.Execute(&tr, {row[0], c.NotaFiscal, c.Customer, p.Parcela, c.Department, p.Valor.ToDouble(),
                                     saida, rtl::DateTimeToQDateTime(p.Vencimento), c.Description, QStringLiteral("N"),
                                     number, c.NrOs, QStringLiteral("OS")});
        }
        // The commit is inside the timed loop on purpose of comparison: one per closing, covering
        // stock, order and instalments together.
        fb::Commit(&tr);
    }
}
BENCHMARK(BM_CloseOrderPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ItemProductSearch(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    TQuery items(&db);
    items.SQL.SetText(QStringLiteral("select * from ositem where nr_os = 1"));
    items.RequestLive = true;
    // With cached updates on and none applied here, the item appended below does not reach the
    // table. That matters because CreateOrders has already stored an item 1 for order 1.
    items.SetCachedUpdates(true);
    items.Open();
    items.Append();
    items.FieldByName(QStringLiteral("NR_OS"))->SetAsInteger(1);
    items.FieldByName(QStringLiteral("NR_OSITEM"))->SetAsInteger(1);
    TDataSource ds(&items);
    TCadItensOSF f(nullptr, &ds, &db);
    f.NewItem = true;
    vcltest::ShowForm(&f);
    f.rgTipo->SetItemIndex(3);
    f.rbIniciaCom->SetChecked(true);
    f.edtBusca->SetText(kTyped);
    int rows = 0;
    for (auto _ : state) {
        f.RunSearch();
        // Counts the rows fetched so far, not the whole result, so it gives the size of the page
        // the screen loads.
        rows = f.qryProdutos->FetchedCount();
        benchmark::DoNotOptimize(rows);
    }
    gFirstPage = rows;
    state.counters["linhas"] = rows;
    f.Close();
}
BENCHMARK(BM_ItemProductSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ItemProductSearchPlain(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    // These arguments must describe the same search that BM_ItemProductSearch sets on its form;
    // the typed text is shared through kTyped.
    const CadItensOSRules::TProductSearch s = CadItensOSRules::ProductSearch(false, kTyped);
    QString sql = s.Sql;
    QVariantList values;
    // The named parameters in the order they stand in the text, as positional ones.
    for (;;) {
        // The same leftmost-first replacement as in Positional, but names and values come in two
        // parallel lists, so the index of the match is kept to pick its value.
        int at = -1, which = -1;
        for (int i = 0; i < s.Names.size(); ++i) {
            const int p = int(sql.indexOf(QLatin1Char(':') + s.Names[i]));
            if (p >= 0 && (at < 0 || p < at)) at = p, which = i;
        }
        if (which < 0) break;
        sql.replace(at, s.Names[which].size() + 1, QStringLiteral("?"));
        values << s.Values[which];
    }
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::Start(&tr, attachment, 0);
    fb::Statement q(attachment, &tr, sql);
    std::vector<QVariant> row;
    // Stops after as many rows as the screen fetched. When a filter leaves the screen benchmark
    // out, the page falls back to 100 rows.
    const int page = gFirstPage > 0 ? gFirstPage : 100;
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
BENCHMARK(BM_ItemProductSearchPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual console report and collects one real time per benchmark along the way, then
// divides the pairs at the end. It reports the ratios without failing the run when one is above
// the target.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The single run, or the median of --benchmark_repetitions (reported after the runs).
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A pair whose plain half did not run reads as 0 from the map and is skipped, which also
        // avoids dividing by zero. With 13 ms measured against 10 ms plain the line shows 1.30.
        for (const char* name : {"BM_ItemProductSearch", "BM_ConsoleSearch", "BM_CloseOrder"}) {
            const double plain = times_[std::string(name) + "Plain"], measured = times_[name];
            if (plain > 0) std::printf("%s / %sPlain = %.2f (alvo: até 1,30)\n", name, name, measured / plain);
        }
    }

private:
    // Keyed by the bare function name, without suffixes such as the minimum time, so that adding
    // "Plain" finds the partner. Both halves of a pair report in milliseconds, so their quotient
    // needs no conversion.
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when the application object is constructed, so this has to be
    // set before it; offscreen lets the forms be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    TQtApplication app(argc, argv);
    vcltest::Install();
    gDb = TestDatabase::Create();
    CreateProducts(*gDb->Database());
    CreateOrders(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Released here, while the application object and the temporary directory still exist; left to
    // static destruction, the database would go after both.
    gDb.reset();
    return 0;
}
