/*
 * Builds and prints a landscape A4 list of the clients marked as selected. The constructor lays
 * out three possible printed lines, each with captions in the page header and values in the detail
 * band, and OpenRows later runs the query and calls Arrange to enable the lines of the chosen
 * Layout. Layout, LastColumn, GroupByCity and SubOrderTradeName therefore have to be set before
 * OpenRows, which comes before Prepare or ShowPreview. The title, the names and the footer are
 * worked out in OnPrint handlers, so Role, Union and UserName are read only while printing.
 */
#include "people/relClientesU.h"

#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

#include <vector>

namespace R = pesqClienteRules;

namespace {

constexpr double kCaptionTop = 70; // the captions' first line in the page header
constexpr double kLine = 16;

// One printed line: its captions in the page header and its values in the detail band.
struct TListLine {
    // The two lists run in parallel: captions[k] is the heading of values[k], and Arrange walks
    // them with one index.
    std::vector<TQRCustomLabel*> captions, values;
};

} // namespace

struct TrelClientesF::TLines {
    TListLine line[3];
};

// PrintedAt is taken once here, so each page shows the same time however long the printing lasts.
TrelClientesF::TrelClientesF(TDatabase* db)
    : PrintedAt(rtl::Now()), db_(PeopleCommon::DatabaseOr(db)), lines_(new TLines)
{
    qryClientes = new TQuery(db_);
    QuickRep1 = new TQuickRep(QStringLiteral("relClientesF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Clientes");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poLandscape;
    QuickRep1->SetDataSet(qryClientes);

    // Reads the current row of the query when called, so the handlers that hold it print the
    // values of the row being printed.
    auto text = [this](const char* field) { return qryClientes->FieldByName(QLatin1String(field))->AsString(); };
    auto caption = [](TQRBand* band, const QString& t, double left, double top, double width, bool bold = true,
                      double size = 8) {
        auto* l = band->Add<TQRLabel>(QString(), t);
        l->SetBounds(left, top, width, kLine);
        l->Font.Bold = bold;
        l->Font.Size = size;
        return l;
    };

    PageHeaderBand1 = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    // Room for two lines of captions, 70 + 32 + 4 = 106, until Arrange sets the height for the
    // layout in use.
    PageHeaderBand1->Height = kCaptionTop + 2 * kLine + 4;
    PageHeaderBand1->Frame.DrawBottom = true;
    QRImage1 = PageHeaderBand1->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(930, 0, 110, 44);
    QRImage1->Stretch = true;
    auto* when = caption(PageHeaderBand1, QString(), 0, 0, 600, false, 9);
    // The page number is asked for at printing time, as it changes from page to page. In the time
    // format nn stands for minutes; mm in the date is the month.
    when->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt) +
            QStringLiteral("   Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt) +
            QStringLiteral("   Página:") + QString::number(QuickRep1->PageNumber());
    };
    lblTitulo = caption(PageHeaderBand1, QString(), 0, 22, 920, true, 12);
    lblTitulo->Alignment = taCenter;
    lblTitulo->WordWrap = true;
    lblTitulo->OnPrint = [this](QString& v) {
        v = R::ListTitle(Role, Union);
        // The two-role title takes two lines of the header.
        if (Role == R::TRole::Both) v.replace(QStringLiteral(" E "), QStringLiteral("\nE "));
    };
    // Replaces the single-line height that the caption helper gave, to hold the two-line title.
    lblTitulo->Height = 2 * kLine + 8;

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 2 * kLine + 2;

    struct TCell {
        const char* caption;
        double left, width;
        std::function<QString()> value;
    };
    // Shared by the handlers as a copy. SubOrderTradeName is read through this at each row, so it
    // can be set after construction.
    const auto name = [this, text] {
        return R::ListName(SubOrderTradeName, text("TIPO_CLIENTE"), text("NOME_RAZAO"), text("FANTASIA"));
    };
    const auto address = [text] {
        return R::ListAddress(text("ENDERECO_RESIDENCIAL"), text("NR_RESIDENCIAL"), text("BAIRRO_NOME"),
                              text("BAIRRO_RESIDENCIAL"));
    };
    // One list for each printed line, in the order that Arrange relies on. Within a line the cells
    // are 4 units apart and the last one ends at 1040, the right edge of the logo: 906 + 134, 868
    // + 172 and 1004 + 36. A wider cell has to take its room from its neighbours.
    const std::vector<TCell> cells[3] = {
        {{"Nome/Razão", 0, 250, name},
         {"Fantasia/Apelido", 254, 200, [text] { return text("FANTASIA"); }},
         {"OBS", 458, 300, [text] { return text("OBSERVACAO").simplified(); }},
         {"CNPJ/CPF", 762, 140, [text] { return R::ListDocument(text("TIPO_CLIENTE"), text("CPF_CNPJ")); }},
         {"IE/RG", 906, 134, [text] { return text("RG_IE"); }}},
        {{"Endereço", 0, 300, address},
         {"Cidade", 304, 130, [text] { return text("NOME_MUNICIPIO"); }},
         {"CEP", 438, 70, [text] { return text("CEP_RESIDENCIAL"); }},
         {"Estado", 512, 40, [text] { return text("UF"); }},
         {"Telefone 1", 556, 95, [text] { return text("CELULAR"); }},
         {"Telefone 2", 655, 95, [text] { return text("TELEFONE_RESIDENCIAL"); }},
         {"Contato", 754, 110, [text] { return text("CLI_CONTATO"); }},
         {"E-mail", 868, 172, [text] { return text("EMAIL"); }}},
        {{"Fantasia", 0, 200, [text] { return text("FANTASIA"); }},
         {"Telefone 1", 204, 95, [text] { return text("CELULAR"); }},
         {"Telefone 2", 303, 95, [text] { return text("TELEFONE_RESIDENCIAL"); }},
         {"Contato", 402, 110, [text] { return text("CLI_CONTATO"); }},
         {"Endereço", 516, 320, address},
         {"Cidade", 840, 160, [text] { return text("NOME_MUNICIPIO"); }},
         {"UF", 1004, 36, [text] { return text("UF"); }}},
    };
    for (int i = 0; i < 3; ++i) {
        for (const TCell& c : cells[i]) {
            auto* cap =
                caption(PageHeaderBand1, QString::fromUtf8(c.caption), c.left, kCaptionTop + i * kLine, c.width);
            auto* val = DetailBand1->Add<TQRLabel>(QString());
            val->SetBounds(c.left, 1 + i * kLine, c.width, kLine);
            val->Font.Size = 8;
            // The function is copied into the handler because the cells table is gone when the
            // constructor returns, long before printing.
            val->OnPrint = [v = c.value](QString& out) { out = v(); };
            lines_->line[i].captions.push_back(cap);
            lines_->line[i].values.push_back(val);
        }
    }
    // The name's caption follows the sub-ordering.
    lines_->line[0].captions[0]->OnPrint = [this](QString& v) {
        v = SubOrderTradeName ? QStringLiteral("Fantasia/Nome") : QStringLiteral("Nome/Razão");
    };

    // Starting at true makes the first row white, as the detail handler flips the flag before
    // using it: rows go white, grey, white. Setting it at the start of each run gives a preview
    // and a later print the same stripes.
    QuickRep1->BeforePrint = [this](bool&) { grey_ = true; };
    DetailBand1->BeforePrint = [this](bool&) {
        grey_ = !grey_;
        DetailBand1->Color = grey_ ? QColor(211, 211, 211) : QColor(Qt::white);
    };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 24;
    auto* total = caption(summary, QString(), 0, 4, 300, true, 9);
    total->OnPrint = [this](QString& v) {
        // The format pads to three digits: 7 prints as 007 and 1234 in full.
        v = QStringLiteral("Total de Clientes: ") + rtl::FormatFloat(QStringLiteral("000"), qryClientes->RecordCount());
    };
    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    footer->Frame.DrawTop = true;
    auto* user = caption(footer, QString(), 0, 2, 600, false, 8);
    user->OnPrint = [this](QString& v) { v = QStringLiteral("Relatório Impresso por: ") + UserName; };
}

TrelClientesF::~TrelClientesF()
{
    // The report goes before the query it reads from. TLines holds bare pointers, so deleting it
    // frees the lists and not the labels.
    delete QuickRep1;
    delete qryClientes;
    delete lines_;
}

void TrelClientesF::LoadLogo(const QString& fileName)
{
    // A blank name or a missing file leaves the logo area without a picture, and the report prints
    // all the same.
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

void TrelClientesF::Arrange()
{
    // TwoLines prints the first and second lines, OneLineModel2 the third alone, and any other
    // layout the first alone.
    const bool printed[3] = {Layout != R::TListLayout::OneLineModel2, Layout == R::TListLayout::TwoLines,
                             Layout == R::TListLayout::OneLineModel2};
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        TListLine& l = lines_->line[i];
        for (size_t k = 0; k < l.values.size(); ++k) {
            // Set both ways, so that a further OpenRows with another Layout brings back lines
            // hidden before.
            l.captions[k]->Enabled = printed[i];
            l.values[k]->Enabled = printed[i];
            if (!printed[i]) continue;
            // The model 2 line moves to the top of the band, its captions with it.
            l.captions[k]->Top = kCaptionTop + shown * kLine;
            // shown counts the lines already placed, not the index: for model 2 the third line has
            // i = 2 but shown = 0, so its values sit at 1 and its captions at 70.
            l.values[k]->Top = 1 + shown * kLine;
        }
        if (printed[i]) ++shown;
    }
    // One line gives a detail band of 18 and a header of 90, two lines give 34 and 106.
    DetailBand1->Height = shown * kLine + 2;
    PageHeaderBand1->Height = kCaptionTop + shown * kLine + 4;
}

void TrelClientesF::OpenRows()
{
    qryClientes->Close();
    qryClientes->SQL.Clear();
    qryClientes->SQL.Add(QStringLiteral(
        "SELECT C.COD_CLIENTE, C.NOME_RAZAO, C.FANTASIA, C.TIPO_CLIENTE, C.OBSERVACAO, C.CPF_CNPJ, C.RG_IE,"));
    qryClientes->SQL.Add(QStringLiteral(
        "  C.ENDERECO_RESIDENCIAL, C.NR_RESIDENCIAL, B.BAIRRO_NOME, C.BAIRRO_RESIDENCIAL, M.NOME_MUNICIPIO,"));
    qryClientes->SQL.Add(
        QStringLiteral("  C.CEP_RESIDENCIAL, E.UF, C.CELULAR, C.TELEFONE_RESIDENCIAL, C.CLI_CONTATO, C.EMAIL"));
    qryClientes->SQL.Add(QStringLiteral("FROM CLIENTES C"));
    // The left joins keep clients whose district, city or state is not found; those cells print
    // empty. BAIRRO_RESIDENCIAL is fetched beside BAIRRO_NOME because ListAddress takes both.
    qryClientes->SQL.Add(QStringLiteral("LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = C.BAIRRO_CODIGO"));
    qryClientes->SQL.Add(QStringLiteral("LEFT JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE"));
    qryClientes->SQL.Add(QStringLiteral("LEFT JOIN ESTADOS E ON E.COD_ESTADO = C.COD_ESTADO"));
    // The list depends on marks stored in CLIENTES, so they must be in the table before this runs.
    qryClientes->SQL.Add(QStringLiteral("WHERE C.BO_SELECIONADO = 'S'"));
    // The order is fixed when the rows are opened; a later change of these three settings needs
    // another OpenRows.
    qryClientes->SQL.Add(QStringLiteral("ORDER BY ") + R::ListOrderBy(LastColumn, GroupByCity, SubOrderTradeName));
    qryClientes->Open();
    Arrange();
}

bool TrelClientesF::Prepare() { return QuickRep1->Prepare(); }

bool TrelClientesF::ShowPreview() { return QuickRep1->Preview(); }

QString TrelClientesF::ErrorText() const { return QuickRep1->ErrorText(); }
