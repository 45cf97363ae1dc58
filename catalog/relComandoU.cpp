/*
 * Builds the exit-command sheet, a landscape A4 report with a title band and, for each product, a
 * heading over a grid of empty boxes to be filled in by hand, six across. The constructor lays out
 * every band while the query is still closed; Open then gives that query its text and rows, and
 * Prepare or ShowPreview prints the bands over them. The picture and the group caption are set
 * between construction and printing, in either order. Both report and query belong to the sheet.
 */
#include "catalog/relComandoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

namespace {

// The height is 1.6 times the font size: 14-point text gets 22.4 units, which fits the 24-unit
// spacing of the three lines inside a box.
TQRLabel* AddSheetText(TQRBand* band, const QString& text, double left, double top, double width, double size,
                       bool bold = false)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, size * 1.6);
    l->Font.Size = size;
    l->Font.Bold = bold;
    return l;
}

} // namespace

TrelComandoSheet::TrelComandoSheet(TDatabase* db, int boxRows, bool withGroups)
{
    // A null db falls back to the main data module's database, and stays null when that module
    // does not exist either.
    qryProdutos = new TQuery(db ? db : (dadosF ? dadosF->Dados : nullptr));
    qryProdutos->Name = QStringLiteral("qryProdutos");
    QuickRep1 =
        new TQuickRep(withGroups ? QStringLiteral("relComandoHorizontalF") : QStringLiteral("relComandoAvulsoF"));
    QuickRep1->ReportTitle = QStringLiteral("COMANDO DE SAÍDAS");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poLandscape;
    QuickRep1->SetDataSet(qryProdutos);
    // Read after paper size and orientation, since both decide how wide the printable area is.
    const double width = QuickRep1->PrintableWidth();

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 130;
    QRImage1 = title->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 275, 122);
    QRImage1->Stretch = true;
    AddSheetText(title, QStringLiteral("COMANDO DE SAÍDAS"), 290, 10, 400, 16, true);
    AddSheetText(title, QStringLiteral("DATA: ____/_____/______"), 290, 50, 400, 16);
    lblGrupos = nullptr;
    if (withGroups) {
        AddSheetText(title, QStringLiteral("GRUPO(S):"), 290, 90, 90, 12, true);
        // The label ends at width - 190, 10 units short of the frame at the right, so longer group
        // lists wrap instead of running into it.
        lblGrupos = AddSheetText(title, QStringLiteral("NOME DO GRUPO"), 384, 90, width - 384 - 190, 12, true);
        lblGrupos->WordWrap = true;
    }
    auto* box = title->Add<TQRShape>(QString());
    box->SetBounds(width - 180, 0, 180, 122);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    const double boxWidth = width / 6, boxHeight = 76, headHeight = 28;
    // Two box rows give 28 + 2 * 76 + 6 = 186, seven give 566.
    detail->Height = headHeight + boxRows * boxHeight + 6;
    auto* head = detail->Add<TQRLabel>(QStringLiteral("lblProduto"));
    head->SetBounds(0, 0, width, headHeight);
    head->Font.Size = 14;
    head->Font.Bold = true;
    head->Frame.SetAll(true);
    // Evaluated as each row prints, not during layout. Code 42 becomes "0042 - " and the name; an
    // absent column prints as 0000 or as nothing.
    head->OnPrint = [this](QString& v) {
        const TField* code = qryProdutos->FindField(QStringLiteral("COD_PRODUTO"));
        const TField* name = qryProdutos->FindField(QStringLiteral("NOME_PRODUTO"));
        v = rtl::FormatFloat(QStringLiteral("0000"), code ? code->AsFloat() : 0) + QStringLiteral(" - ") +
            (name ? name->AsString() : QString());
    };
    for (int row = 0; row < boxRows; ++row)
        for (int col = 0; col < 6; ++col) {
            const double left = col * boxWidth, top = headHeight + row * boxHeight;
            auto* frame = detail->Add<TQRShape>(QString());
            frame->SetBounds(left, top, boxWidth, boxHeight);
            AddSheetText(detail, QStringLiteral("Data ___/___/___"), left + 4, top + 2, boxWidth - 8, 14);
            AddSheetText(detail, QStringLiteral("Ass: __________"), left + 4, top + 26, boxWidth - 8, 14);
            AddSheetText(detail, QStringLiteral("Qtde: _________"), left + 4, top + 50, boxWidth - 8, 14);
        }
}

TrelComandoSheet::~TrelComandoSheet()
{
    // The report goes first because it still refers to the query as its data set.
    delete QuickRep1;
    delete qryProdutos;
}

void TrelComandoSheet::LoadTitlePicture(const QString& fileName)
{
    if (!QRImage1->LoadFromFile(win::MapPath(fileName.trimmed()))) throw rtl::Exception(QRImage1->ErrorText());
}

void TrelComandoSheet::SetGroupCaption(const QString& caption)
{
    // Without groups there is no such label, and the call does nothing.
    if (lblGrupos) lblGrupos->Caption = caption;
}

void TrelComandoSheet::Open(const relProdutosRules::TQueryText& query)
{
    query.ApplyTo(*qryProdutos);
    qryProdutos->Open();
}

bool TrelComandoSheet::Prepare() { return QuickRep1->Prepare(); }

bool TrelComandoSheet::ShowPreview() { return QuickRep1->Preview(); }

QString TrelComandoSheet::ErrorText() const { return QuickRep1->ErrorText(); }

namespace relComando {

// The sheet is local and is destroyed when the preview call returns. A picture that fails to load
// raises before anything is shown, and a failed preview is turned into an exception carrying the
// report's error text.
void PrintSingle(TDatabase* db, int product, const QString& titlePicture)
{
    TrelComandoAvulsoF sheet(db);
    sheet.Open(relProdutosRules::SingleCommandQuery(product));
    sheet.LoadTitlePicture(titlePicture);
    if (!sheet.ShowPreview()) throw rtl::Exception(sheet.ErrorText());
}

} // namespace relComando
