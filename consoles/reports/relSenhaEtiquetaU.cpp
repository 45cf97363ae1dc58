#include "consoles/reports/relSenhaEtiquetaU.h"

#include "platform/devices/RvdETQ.h"
#include "platform/report/QuickRpt.h"

namespace {

// The layout's pixels at full scale, in millimetres.
double Px(double pixels) { return pixels * 25.4 / 96.0; }

} // namespace

TrelSenhaEtiquetaF::TrelSenhaEtiquetaF()
{
    QuickRep1 = new TQuickRep(QStringLiteral("relSenhaEtiquetaF"));
    QuickRep1->ReportTitle = QStringLiteral("Senha");
    QuickRep1->Units = upMM;
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->LeftMargin = QuickRep1->RightMargin = QuickRep1->TopMargin = QuickRep1->BottomMargin = 10;
    QuickRep1->PreviewMaximized = false;
    QuickRep1->PreviewWholePage = true;
    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = Px(123);
    const double width = QuickRep1->PrintableWidth();
    // The two overlapping lines of the barcode font made one bar line of twice the height: the
    // bars are drawn once at that height.
    QRBarras = title->Add<TQRBarcode>(QStringLiteral("QRBarras"));
    QRBarras->Kind = TBarcodeKind::Code39;
    QRBarras->SetBounds((width - Px(248)) / 2, 0, Px(248), Px(29 + 54));
    QRLabel3 = title->Add<TQRLabel>(QStringLiteral("QRLabel3"), QStringLiteral("USUÁRIO"));
    QRLabel3->SetBounds((width - Px(250)) / 2, Px(29 + 58), Px(250), Px(24));
    QRLabel3->Alignment = taCenter;
    QRLabel3->Font.Name = QStringLiteral("Tahoma");
    QRLabel3->Font.Bold = true;
}

TrelSenhaEtiquetaF::~TrelSenhaEtiquetaF() { delete QuickRep1; }

void TrelSenhaEtiquetaF::SetBadge(const QString& code, const QString& name)
{
    // Code 39 frames its symbol with "*" itself.
    QRBarras->Text = code;
    QRLabel3->Caption = name;
}

bool TrelSenhaEtiquetaF::ShowPreview() { return QuickRep1->Preview(); }
bool TrelSenhaEtiquetaF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelSenhaEtiquetaF::ErrorText() const { return QuickRep1->ErrorText(); }

namespace SenhaEtiqueta {

bool IsLabelModel(const QString& model)
{
    const QString m = model.trimmed().toUpper();
    return m == QLatin1String("ARGOX") || m == QLatin1String("ARGOX ETQ PEQUENA") ||
           m == QLatin1String("ARGOX COM DATA");
}

void PrintLabel(devices::TRvdETQ& etq, const QString& model, const QString& code, const QString& name,
                rtl::TDateTime issued)
{
    // PPLA: barcode type "A" is Code 39; positions in dots from the label's bottom left.
    etq.ImprimirBarras(0, QStringLiteral("A"), 3, 1, 60, 20, code, 80, 2);
    etq.ImprimirTexto(0, 2, 1, 1, 30, 20, name.left(40));
    if (model.trimmed().toUpper() == QLatin1String("ARGOX COM DATA"))
        etq.ImprimirTexto(0, 2, 1, 1, 5, 20, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), issued));
    etq.Imprimir(1);
}

} // namespace SenhaEtiqueta
