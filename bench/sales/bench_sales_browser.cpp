// The sales browser's general search over 200,000 sales: the first page the grid shows, through
// the statement builder and the data layer, against the same statement and parameters limited to
// that page ("ROWS 1 TO n"), prepared once on the client interface and fetched there, in the same
// run on the same database (target: within 2 times). The painted page adds the grid offscreen:
// the design columns with a saved layout, the mode's display formats and title colours, every
// visible cell drawn through the colour rules as the browser draws them, into one image as a
// window's backing store is painted over. Each repetition is a new search on the grid already
// shown (as every search after the form's first showing): its rows are replaced and painted; what
// the grid keeps between searches is only what stays the same (the headers' measured texts). The
// repaint alone is measured too, to show where the painted page's time goes. The painted page's
// floor is the page on the client interface plus a plain QTableView of the same size painting
// the same cells (the grid's texts, titles and widths) after its model's rows are replaced
// (target: within 1.3 times).
//
// Each figure is the median of 15 repetitions, the repetitions of the benchmarks interleaved in a
// random order so that a machine busy for a while weighs on all of them alike; each repetition is
// warmed up first. Another choice on the command line (--benchmark_repetitions=...) overrides it.

#include "bench/RawSqlda.h"
#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaPintura.h"
#include "consoles/browser/PesqVendaRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kSales = 200000, kCustomers = 5000;
std::unique_ptr<TestDatabase> gDb;
int gPage = 0;

void CreateRows(TDatabase& db)
{
    db.ExecDirect(QStringLiteral(
        "INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, USUARIOS_PROPRIAVENDA) VALUES (50, 'GERENTE', 'ATIVO', 'S')"));
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CPF_CNPJ) "
                       "VALUES (:I, 'CLIENTE ' || :I, 'C' || :I, 'ATIVO', LPAD(:I, 11, '0')); I = I + 1; END END")
            .arg(kCustomers));
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, "
                       "BO_ORCAMENTO, STATUS_NOTA, TOTAL_LIQUIDO, NOTA_FORMAPGTO) VALUES (:I, :I, MOD(:I, %2) + 1, "
                       "DATEADD(-MOD(:I * 7919, 1000000) MINUTE TO TIMESTAMP '2026-12-10 18:00:00'), 50, 'SAÍDA', "
                       "IIF(MOD(:I, 5) = 0, 'S', 'N'), DECODE(MOD(:I, 6), 0, 'VENDA', 1, 'ORÇAMENTO', 2, 'PDV', 3, "
                       "'EMITIDA', 4, 'PENDENTE', 'ORÇAMENTO PDV'), 10 + MOD(:I, 500), 'À VISTA'); I = I + 1; END END")
            .arg(kSales)
            .arg(kCustomers));
}

PesqVendaRules::TPesquisa Search()
{
    PesqVendaRules::TOpcoes o;
    o.Ramo = QStringLiteral("COMÉRCIO");
    o.RamoEmpresa = o.Ramo;
    o.Usuario = 50;
    o.VeTodasVendas = true;
    o.Hoje = QDate(2026, 12, 10);
    return PesqVendaRules::Monta(o);
}

// ---- the data layer ----------------------------------------------------------------------------

void BM_BrowserFirstPage(benchmark::State& state)
{
    // One qryLocaliza for the run, as the browser keeps it: a search of the same text keeps its prepare.
    TQuery q(gDb->Database());
    int fetched = 0;
    for (auto _ : state) {
        PesqVendaDados::Prepara(q, Search());
        q.Open();
        // The rows the grid shows, read as its model reads them.
        fetched = q.FetchedCount();
        qsizetype sink = 0;
        // (no step past the last row read: that would fetch the next packet, which no grid shows yet)
        for (int i = 0; i < fetched; ++i) {
            for (int c = 0; c < q.FieldCount(); ++c) sink += q.Fields(c)->AsString().size();
            if (i + 1 < fetched) q.Next();
        }
        benchmark::DoNotOptimize(sink);
    }
    gPage = fetched;
    state.counters["linhas"] = fetched;
}

// The browser's grid over `q` as the form makes it (its design size and options): the generic
// set-up, then the saved layout of the user (its first columns replaced), painted by the colour
// rules.
struct Grid {
    explicit Grid(TQuery& q) : source(&q), grid(&host)
    {
        host.resize(kLargura, kAltura);
        grid.SetBounds(0, 0, kLargura, kAltura);
        grid.SetReadOnly(true);
        grid.SetOptions((grid.Options() | dgRowSelect) & ~dgEditing);
        grid.SetDataSource(&source);
        auto colunas = PesqVendaRules::ColunasProjeto();
        PesqVendaRules::ConfiguraColunas(colunas, PesqVendaRules::TModo::Generico, {});
        const QHash<QString, QVariant> layout{{"COLUNA01_FIELD", "NOME_RAZAO"}, {"COLUNA01_TITULO", "Cliente"},
                                              {"COLUNA01_LARGURA", 200},        {"COLUNA01_VISIVEL", 1},
                                              {"COLUNA02_FIELD", "DT_VENDA"},   {"COLUNA02_TITULO", "Data"},
                                              {"COLUNA02_LARGURA", 110},        {"COLUNA02_VISIVEL", 1}};
        PesqVendaRules::AplicaLayout(colunas, [&](const QString& n) { return layout.value(n); });
        for (const auto& c : colunas) {
            TColumn* col = grid.AddColumn(c.Campo, c.Titulo, c.Largura);
            col->SetVisible(c.Visivel);
            col->SetTitleColor(TColor(c.Cor));
        }
        // The mode's display formats at every opening, as the browser sets them.
        q.AfterOpen = [](TDataSet* ds) { PesqVendaDados::Formata(*ds, PesqVendaRules::TModo::Generico); };
        PesqVendaPintura::Liga(grid, q, [&q] {
            PesqVendaRules::TPintura p;
            p.Ramo = QStringLiteral("COMÉRCIO");
            p.Vazio = !q.Active() || q.IsEmpty();
            p.Agora = QDateTime(QDate(2026, 12, 10), QTime(18, 0));
            p.Minutos = 30;
            return p;
        });
        host.show();
    }
    void Paint() { host.render(&screen); }
    static constexpr int kLargura = 800, kAltura = 470;
    TDataSource source;
    QWidget host;
    TDBGrid grid;
    QImage screen{kLargura, kAltura, QImage::Format_ARGB32_Premultiplied};
};

void BM_BrowserFirstPagePainted(benchmark::State& state)
{
    TQuery q(gDb->Database());
    Grid g(q);
    for (auto _ : state) {
        PesqVendaDados::Prepara(q, Search());
        q.Open();
        g.Paint();
    }
    state.counters["linhas"] = q.FetchedCount();
}

void BM_PageRepainted(benchmark::State& state)
{
    TQuery q(gDb->Database());
    Grid g(q);
    PesqVendaDados::Prepara(q, Search());
    q.Open();
    for (auto _ : state) g.Paint();
    state.counters["linhas"] = q.FetchedCount();
}

// ---- the plain view --------------------------------------------------------------------------

// The page's texts as the browser's grid shows them, in a model that only hands them out.
class PlainModel : public QAbstractTableModel {
public:
    void Replace(const std::vector<QString>& titles, const std::vector<std::vector<QString>>& rows)
    {
        beginResetModel();
        titles_ = titles;
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(titles_.size());
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        return rows_[size_t(i.row())][size_t(i.column())];
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
        return titles_[size_t(section)];
    }

private:
    std::vector<QString> titles_;
    std::vector<std::vector<QString>> rows_;
};

// The cells the browser's grid shows for the search: its visible columns' titles, widths and
// display texts, read once from the grid's own model.
struct PageTexts {
    std::vector<QString> titles;
    std::vector<int> widths;
    std::vector<std::vector<QString>> rows;
};

PageTexts ShownTexts()
{
    TQuery q(gDb->Database());
    Grid g(q);
    PesqVendaDados::Prepara(q, Search());
    q.Open();
    g.Paint();
    PageTexts t;
    QAbstractItemModel* m = g.grid.model();
    std::vector<int> columns;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (g.grid.isColumnHidden(c)) continue;
        columns.push_back(c);
        t.titles.push_back(m->headerData(c, Qt::Horizontal).toString());
        t.widths.push_back(g.grid.columnWidth(c));
    }
    for (int r = 0; r < m->rowCount(); ++r) {
        std::vector<QString> row;
        for (int c : columns) row.push_back(m->index(r, c).data().toString());
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The same cells in a plain QTableView of the same size, row height and widths: each repetition
// replaces the model's rows, as a new search does, and paints the view into one image.
void BM_PlainViewPainted(benchmark::State& state)
{
    const PageTexts texts = ShownTexts();
    PlainModel model;
    model.Replace(texts.titles, texts.rows);
    QWidget host;
    host.resize(Grid::kLargura, Grid::kAltura);
    QTableView view(&host);
    view.setGeometry(0, 0, Grid::kLargura, Grid::kAltura);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.verticalHeader()->setDefaultSectionSize(22);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setModel(&model);
    auto widths = [&] {
        for (size_t c = 0; c < texts.widths.size(); ++c) view.setColumnWidth(int(c), texts.widths[c]);
    };
    widths();
    host.show();
    QImage screen(Grid::kLargura, Grid::kAltura, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        model.Replace(texts.titles, texts.rows);
        widths();
        host.render(&screen);
    }
    state.counters["linhas"] = double(texts.rows.size());
}

// ---- the client interface ----------------------------------------------------------------------

// The search with its named parameters as '?' in order; integer parameters only (the default
// search binds none other).
QByteArray PageSql(const PesqVendaRules::TPesquisa& p, int page, std::vector<int32_t>& params)
{
    QString sql = p.Sql() + QStringLiteral("\nROWS 1 TO %1").arg(page);
    static const QRegularExpression name(QStringLiteral(":(p[A-Za-z0-9]+)"));
    for (auto m = name.match(sql); m.hasMatch(); m = name.match(sql, m.capturedStart())) {
        const auto it = std::find_if(p.Parametros.begin(), p.Parametros.end(),
                                     [&](const auto& pv) { return pv.first == m.captured(1); });
        params.push_back(it == p.Parametros.end() ? 0 : it->second.toInt());
        sql.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("?"));
    }
    return sql.toUtf8();
}

void BM_RawPage(benchmark::State& state)
{
    benchraw::TReadConnection c(gDb->Path().toUtf8());
    std::vector<int32_t> params;
    const QByteArray sql = PageSql(Search(), gPage > 0 ? gPage : 100, params);
    benchraw::TSelect<int32_t> raw(&c.db, &c.tr, sql, std::move(params), SQL_LONG, PesqVendaRules::QtdeColunas);
    // Each row's texts decoded, as the data layer does.
    qsizetype sink = 0;
    auto decode = [&sink](const XSQLDA& row) {
        for (int i = 0; i < row.sqld; ++i) {
            const XSQLVAR& v = row.sqlvar[i];
            if (*v.sqlind < 0) continue;
            if ((v.sqltype & ~1) == SQL_VARYING) {
                short len;
                memcpy(&len, v.sqldata, 2);
                sink += QString::fromUtf8(v.sqldata + 2, len).size();
            } else {
                sink += v.sqllen;
            }
        }
    };
    int n = 0;
    for (auto _ : state) n = raw.FetchAll(&c.tr, decode);
    benchmark::DoNotOptimize(sink);
    state.counters["linhas"] = n;
}

BENCHMARK(BM_BrowserFirstPage)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MinWarmUpTime(0.1);
BENCHMARK(BM_RawPage)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MinWarmUpTime(0.1);
BENCHMARK(BM_BrowserFirstPagePainted)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MinWarmUpTime(0.1);
BENCHMARK(BM_PageRepainted)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MinWarmUpTime(0.1);
BENCHMARK(BM_PlainViewPainted)->Unit(benchmark::kMillisecond)->MinTime(0.3)->MinWarmUpTime(0.1);

// Collects the medians to print the ratios after the run (the plain figures when the run was
// asked for without repetitions).
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const double ms = r.GetAdjustedRealTime();
            const std::string& name = r.run_name.function_name;
            if (name == "BM_BrowserFirstPagePainted") painted_ = ms;
            else if (name == "BM_BrowserFirstPage") layer_ = ms;
            else if (name == "BM_PageRepainted") repaint_ = ms;
            else if (name == "BM_RawPage") raw_ = ms;
            else if (name == "BM_PlainViewPainted") plain_ = ms;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (raw_ > 0)
            std::printf("primeira página: %.2f ms pela camada, %.2f ms direto; razão %.2f (alvo: até 2)\n", layer_,
                        raw_, layer_ / raw_);
        if (raw_ > 0 && painted_ > 0)
            std::printf("primeira página pintada: %.2f ms (a pintura sozinha: %.2f ms); razão %.2f (alvo: até 2)\n",
                        painted_, repaint_, painted_ / raw_);
        if (raw_ > 0 && plain_ > 0 && painted_ > 0)
            std::printf("primeira página pintada / (página direta + QTableView simples: %.2f ms) = %.2f (alvo: até "
                        "1.3)\n",
                        plain_, painted_ / (raw_ + plain_));
    }

private:
    double layer_ = 0, raw_ = 0, painted_ = 0, repaint_ = 0, plain_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    gDb = TestDatabase::Create();
    CreateRows(*gDb->Database());
    // Medians of interleaved repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=15";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    const bool asked = std::any_of(args.begin() + 1, args.end(),
                                   [](const char* a) { return std::strstr(a, "--benchmark_repetitions") == a; });
    if (!asked) args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
