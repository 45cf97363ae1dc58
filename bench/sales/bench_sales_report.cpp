// "Compras / Vendas": a month's "Por Grupo" report with lines on a year of sales (200,000 sales
// of three lines each; the statement built, the query opened and read through the data layer, the
// report laid out and written to a PDF file), against a floor measured on the same database in the
// same turns: the same statement with the same parameters prepared once on the client interface
// and read to its last row, plus plain Qt painting the report's own pages (every text at its place
// in its font) into a PDF file, once.

#include "bench/BenchFloor.h"
#include "bench/RawSqlda.h"
#include "consoles/reports/relVendaPorGrupoU.h"
#include "db/Schema.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kSales = 200000, kLinesPerSale = 3; // a year; November about 16,400 sales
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
            "VALUES (:I, :I, MOD(:I, 1000) + 1, DATEADD(MOD(:I * 7919, 525600) MINUTE TO TIMESTAMP '2026-01-01 "
            "00:00:00'), 'SAÍDA', 'N', 'N'); J = 1; "
            "WHILE (J <= %2) DO BEGIN INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, "
            "VL_UNIT, VL_VENDIDO, VL_CUSTO, TIPOVENDAITEM) VALUES (:I, :J, MOD(:I * 7 + :J, 1000) + 1, 'PRODUTO ' || "
            "(MOD(:I * 7 + :J, 1000) + 1), IIF(MOD(:J, 3) = 0, 1.5, 1), 10.5, 10.5, 2, 'PRODUTO'); "
            "J = J + 1; END I = I + 1; END END")
            .arg(kSales)
            .arg(kLinesPerSale));
    dbschema::RefreshIndexStatistics(db);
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

// ---- the floor: the client interface and plain Qt painting the same pages -------------------

// Every text of the pages drawn where the report put it, in its font, one page after the other.
void PaintPlain(const TQRPages& pages, const QString& path)
{
    QPdfWriter writer(path);
    constexpr int kDpi = 600;
    writer.setResolution(kDpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(pages.pages.front().sizeMM, QPageSize::Millimeter));
    QPainter p(&writer);
    const double s = kDpi / pages.UnitsPerInch();
    const double fontScale = double(kDpi) / writer.logicalDpiY();
    auto map = [s](const QRectF& r) { return QRectF(r.left() * s, r.top() * s, r.width() * s, r.height() * s); };
    // Each font made once and set only when the next text takes another.
    std::vector<std::pair<TQRFont, QFont>> fonts;
    size_t current = SIZE_MAX;
    auto same = [](const TQRFont& a, const TQRFont& b) {
        return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
               a.Underline == b.Underline && a.StrikeOut == b.StrikeOut;
    };
    auto setFont = [&](const TQRFont& font) {
        if (current < fonts.size() && same(fonts[current].first, font)) return;
        auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return same(f.first, font); });
        if (it == fonts.end()) {
            QFont f = font.ToQFont();
            f.setPointSizeF(f.pointSizeF() * fontScale);
            it = fonts.insert(fonts.end(), {font, f});
        }
        p.setFont(it->second);
        current = size_t(it - fonts.begin());
    };
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        if (i > 0) writer.newPage();
        for (const TQRPageItem& item : pages.pages[i].items) {
            const QRectF r = map(item.rect);
            setFont(item.font);
            if (item.kind == TQRPageItem::Text) {
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, item.text);
            } else if (item.kind == TQRPageItem::Lines || item.kind == TQRPageItem::JustifiedLines) {
                double y = r.top();
                for (const QString& line : item.lines) {
                    p.drawText(QRectF(r.left(), y, r.width(), item.lineHeight * s),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, line);
                    y += item.lineHeight * s;
                }
            } else if (item.kind == TQRPageItem::Shape || item.frame.Any()) {
                p.drawRect(r);
            }
        }
    }
}

void BM_Piso(benchmark::State& state)
{
    const RelVendaPorGrupo::TOpcoes o = November();
    // The report's own pages, laid out once before the turns.
    static TQRPages pages;
    if (pages.pages.empty()) {
        TrelVendaPorGrupoF r(
            o, RelVendaPorGrupoU::Consulta(*gDb->Database(), o, VendaGrupoRules::Monta(o), Textos(), false));
        Render(r);
        pages = r.QuickRep1->Pages();
    }
    benchraw::TReadConnection c(gDb->Path().toUtf8());
    const VendaGrupoRules::TConsulta q = VendaGrupoRules::Monta(o);
    std::vector<ISC_TIMESTAMP> params;
    const QByteArray sql = benchraw::WithTimestamps(q.Sql(), q.Parametros, params);
    benchraw::TSelect<ISC_TIMESTAMP> raw(&c.db, &c.tr, sql, std::move(params), SQL_TIMESTAMP, 120);
    int n = 0;
    for (auto _ : state) {
        n = raw.FetchAll(&c.tr, [](const XSQLDA& row) { benchmark::DoNotOptimize(row.sqlvar[0].sqldata); });
        PaintPlain(pages, gOut->filePath(QStringLiteral("piso.pdf")));
    }
    state.counters["linhas"] = n;
    state.counters["paginas"] = pages.Count();
}

} // namespace

int main(int argc, char** argv)
{
    bench::RegisterTurns({{"BM_Relatorio", BM_Relatorio}, {"BM_Piso", BM_Piso}}, 5, 0.1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    gOut = std::make_unique<QTemporaryDir>();
    gDb = TestDatabase::Create();
    CreateRows(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter({{"BM_Relatorio", "BM_Piso", 2.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gDb.reset();
    return 0;
}
