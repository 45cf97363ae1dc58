/*
 * Prints a table of products whose header and detail bands are both laid out from one column list.
 * Abre fills rows_ with the statement of the chosen variant, and the detail callbacks then read
 * the current row by field name. Contador runs along with the printed rows to alternate their
 * background. Prepara also stores the page count, which the page header reaches through a pointer.
 */
#include "consoles/reports/relMaisVendidosU.h"

#include "consoles/reports/RelatoriosDados.h"
#include "consoles/reports/RelatoriosLayout.h"
#include "core/DadosU.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QPalette>

using namespace RelatoriosLayout;

// These names pair by position with the columns of the statements built by
// MaisVendidosRules::Monta, so each variant has to select them in this order.
struct TrelMaisVendidosF::TRows : TQRMemoryRows {
    TRows()
        : TQRMemoryRows({QStringLiteral("NOME_PRODUTO"), QStringLiteral("QT_ESTOQUE"), QStringLiteral("UNIDADE"),
                         QStringLiteral("TOTAL"), QStringLiteral("CODIGO"), QStringLiteral("COD_BARRAS"),
                         QStringLiteral("FABRICANTE")},
                        {})
    {
    }
};

namespace {
// A quantity as its plain number text ("12,5").
QString Numero(const QVariant& v) { return v.isNull() ? QString() : rtl::FloatToStr(v.toDouble()); }
} // namespace

TrelMaisVendidosF::TrelMaisVendidosF(TDatabase* db)
    : PrintedAt(rtl::Now()), db_(db ? db : dadosF->Dados), rows_(std::make_unique<TRows>())
{
    Site = RelatoriosLayout::Site();
    Logo = RelatoriosDados::Logo(*db_);
    rep_ = std::make_unique<TQuickRep>(QStringLiteral("relMaisVendidosF"));
    TQuickRep* rep = rep_.get();
    rep->ReportTitle = QStringLiteral("Produtos mais vendidos");
    Pagina(rep);
    rep->SetRowSource(rows_.get());
    // Restarts the colours with each run, so that the first row is grey again when the same report
    // is prepared more than once.
    rep->BeforePrint = [this](bool&) { Contador = 0; };
    const double w = rep->PrintableWidth();

    TQRBand* header = rep->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    // PrintedAt, Site and TotalPaginas go in by address, so values assigned after the constructor
    // can still reach the header.
    double top = Cabecalho(header, {&PrintedAt, &Site, Logo, &TotalPaginas});
    Texto(header, QStringLiteral("PRODUTOS MAIS VENDIDOS"), 0, top, w, true, 11, taCenter);
    top += 7;
    // Caption and value of a column share left, width and alignment. Neighbours are 1 apart:
    // Produto starts at 46, is 62 wide and ends at 108, and the next column starts at 109.
    struct {
        const char *caption, *field;
        double left, width;
        bool right;
    } cols[] = {{"Cod.Barras", "COD_BARRAS", 0, 27, false}, {"Cod.Interno", "CODIGO", 28, 17, false},
                {"Produto", "NOME_PRODUTO", 46, 62, false}, {"Fornecedor/Fabricante", "FABRICANTE", 109, 36, false},
                {"Und", "UNIDADE", 146, 10, true},          {"Qt.Estoque", "QT_ESTOQUE", 157, 16, true},
                {"Qt.Vendido", "TOTAL", 174, w - 174, true}};
    for (const auto& c : cols)
        Texto(header, QString::fromUtf8(c.caption), c.left, top, c.width, true, 7,
              c.right ? taRightJustify : taLeftJustify);
    header->Height = top + 5;
    header->Frame.DrawBottom = true;

    TQRBand* detail = rep->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 4.5;
    for (const auto& c : cols) {
        auto* t = Texto(detail, QString(), c.left, 0.3, c.width, false, 7, c.right ? taRightJustify : taLeftJustify);
        const QString field = QLatin1String(c.field);
        const bool numero = field == QLatin1String("QT_ESTOQUE") || field == QLatin1String("TOTAL");
        // Right-aligned columns pass through Corta after formatting. That includes UNIDADE, which
        // is text and not a number.
        const bool cortado = c.right;
        // Field and flags are captured by value because cols does not outlive the constructor.
        t->OnPrint = [this, field, numero, cortado](QString& v) {
            const QVariant value = rows_->Value(field);
            v = numero ? Numero(value) : value.toString();
            if (cortado) v = MaisVendidosRules::Corta(v);
        };
    }
    // The grey is the button colour of the application palette, read once here, so a later palette
    // change does not affect this object.
    const QColor cinza = QApplication::palette().color(QPalette::Button);
    detail->BeforePrint = [this, detail, cinza](bool&) {
        // Even counts are grey: row 0 grey, row 1 white, row 2 grey. The counter moves after the
        // choice and runs on across pages.
        detail->Color = Contador % 2 == 0 ? cinza : QColor(Qt::white);
        ++Contador;
    };
}

TrelMaisVendidosF::~TrelMaisVendidosF() = default;

void TrelMaisVendidosF::Abre(MaisVendidosRules::TVariante variante, QDate data1, QDate data2)
{
    Contador = 0;
    // A reference, so the assignment refills the row list that the report already uses.
    auto& rows = rows_->Rows();
    rows = RelatoriosDados::Linhas(*db_, MaisVendidosRules::Monta(variante, data1, data2));
}

int TrelMaisVendidosF::Linhas() const { return rows_->RecordCount(); }

bool TrelMaisVendidosF::Prepara()
{
    if (!rep_->Prepare()) return false;
    // The page count is known only after a successful layout. On failure the previous value stays
    // and the caller gets false.
    TotalPaginas = rep_->PageCount();
    return true;
}

bool TrelMaisVendidosF::Preview() { return rep_->Preview(); }
