/*
 * Carries the settings of a print component over to the printer, the report and the PDF filter,
 * and supplies the logo loader and control builders that layouts use. For a PDF, ApplyPdfSettings
 * must run before TDFePdfFilter::Write, because it resolves the file name that Write exports to.
 * Printer choices go to the one object returned by Printer(), so they outlast the report they were
 * made for. Failures in producing a PDF surface as rtl::Exception, while a logo that cannot be
 * read is reported only by a false result.
 */
#include "fiscal/prints/DFeReportFortes.h"

#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dfe {

void TDFePdfFilter::Write(const TQRPages& pages) const
{
    QString error;
    // The document information goes into the file that the export has just produced, so it is
    // attempted only if the export succeeded. Both steps report through the same error text.
    if (!pages.ExportToPDF(FileName, &error, Info.Title, Info.Creator) || !WritePdfInfo(FileName, Info, &error))
        throw rtl::Exception(error);
}

void TDFeReportFortes::ApplyPrintSettings(TDFeReportSettings& report, const TRvdDFeReport& dfe)
{
    report.ShowProgress = dfe.MostraStatus;
    // The print dialog is suppressed when a preview is requested, even if the component asks for
    // setup.
    report.ShowPrintDialog = dfe.MostraSetup && !dfe.MostraPreview;
    TPrinter& printer = Printer();
    if (!dfe.Impressora.isEmpty() && printer.PrinterName() != dfe.Impressora) printer.SetPrinterByName(dfe.Impressora);
    printer.Duplex = false;
    // A count of zero or less leaves the number of copies already set on the shared printer
    // object.
    if (dfe.NumCopias() > 0 && printer.Copies != dfe.NumCopias()) printer.Copies = dfe.NumCopias();
}

void TDFeReportFortes::ApplyMargins(TQuickRep& report, const TRvdDFeReport& dfe)
{
    report.TopMargin = dfe.MargemSuperior;
    report.BottomMargin = dfe.MargemInferior;
    report.LeftMargin = dfe.MargemEsquerda;
    report.RightMargin = dfe.MargemDireita;
}

void TDFeReportFortes::ApplyPdfSettings(TDFePdfFilter& filter, const TRvdDFeReport& dfe, const QString& fileName)
{
    QString name = fileName.trimmed();
    if (name.isEmpty()) throw rtl::Exception(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    // Settings keep Windows names ("c:\\rivurudi\\..."): they go through the path mapping.
    if (win::IsWindowsPath(name)) name = win::MapPath(name);
    const QFileInfo info(name);
    // Tested after the path mapping. "nota.pdf" goes to the program's folder, while
    // "saida/nota.pdf" keeps its folder, relative to the current directory, and that folder is
    // created if needed.
    const bool hasFolder = name.contains(u'/') || name.contains(u'\\');
    if (!hasFolder) {
        name = QDir(QCoreApplication::applicationDirPath()).filePath(info.fileName());
    } else {
        const QString folder = info.path();
        if (!QDir().mkpath(folder))
            throw rtl::Exception(QStringLiteral("Erro ao gerar PDF. Diretório: ") + folder +
                                 QStringLiteral(" não pode ser criado"));
    }
    filter.ShowProgress = dfe.MostraStatus;
    filter.FileName = name;
}

bool TDFeReportFortes::LoadLogo(TQRImage& image, const QString& logo)
{
    image.Clear();
    const QString text = logo.trimmed();
    if (text.isEmpty()) return false;
    const QString file = win::IsWindowsPath(text) ? win::MapPath(text) : text;
    // An existing file settles the result: if it does not load as a picture, the text is not tried
    // as picture data.
    if (QFileInfo(file).isFile()) return image.LoadFromFile(file);
    QImage picture;
    // Takes the untrimmed text, since in picture data a leading or trailing byte that looks like a
    // blank still counts. Latin-1 turns each character up to 255 back into one byte. A path to a
    // file that does not exist also ends up here and normally fails to decode.
    if (!picture.loadFromData(logo.toLatin1())) {
        image.Clear();
        return false;
    }
    image.SetPicture(picture);
    return true;
}

TQRLabel* TDFeReportFortes::AddLabel(TQRBand* band, const QString& name, const QString& caption, double l, double t,
                                     double w, double h, double size, bool bold, TQRAlignment align)
{
    auto* label = band->Add<TQRLabel>(name, caption);
    label->SetBounds(l, t, w, h);
    label->Font.Name = QStringLiteral("Arial");
    label->Font.Size = size;
    label->Font.Bold = bold;
    label->Alignment = align;
    return label;
}

TQRMemo* TDFeReportFortes::AddMemo(TQRBand* band, const QString& name, double l, double t, double w, double h,
                                   double size)
{
    auto* memo = band->Add<TQRMemo>(name);
    memo->SetBounds(l, t, w, h);
    memo->Font.Name = QStringLiteral("Arial");
    memo->Font.Size = size;
    memo->WordWrap = true;
    memo->AutoStretch = true;
    return memo;
}

} // namespace dfe
