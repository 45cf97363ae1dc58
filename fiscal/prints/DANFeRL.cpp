/*
 * Runs the DANFE forms: it makes one form per document from a layout's maker, sets document and
 * component on it and then prints, previews or writes a PDF. The fields must be set before the
 * report is prepared, because a layout fills its page from them in the before-print handler.
 * Failures of printing, preview and preparation are raised as exceptions with the report's error
 * text.
 */
#include "fiscal/prints/DANFeRL.h"

#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

TfrlDANFeRL::TfrlDANFeRL() : RLNFe(QStringLiteral("RLNFe"))
{
    // These are the defaults for every layout; a derived form changes them in its own constructor,
    // which runs later.
    RLNFe.PaperSize = A4;
    RLNFe.Orientation = poPortrait;
    RLNFe.Units = upPixels;
    RLNFe.Font.Name = QStringLiteral("Arial");
    FormCreate();
}

TfrlDANFeRL::~TfrlDANFeRL() = default;

void TfrlDANFeRL::FormCreate() { ItemHighlightColor = QColor(0xE5, 0xE5, 0xE5); }

// Pads to nine digits and groups them: 1234 becomes 000001234 and then 000.001.234. A ten-digit
// value is not cut, its last group just gets four digits.
QString TfrlDANFeRL::MaskedNumber(int nNF)
{
    const QString digits = QString::number(nNF).rightJustified(9, u'0');
    return digits.left(3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6);
}

QString TfrlDANFeRL::PdfTitle(const nfe::TNFe& document)
{
    return QStringLiteral("DANFE - Nota fiscal nº ") + MaskedNumber(document.Ide.nNF);
}

QString TfrlDANFeRL::PdfKeywords(const nfe::TNFe& document)
{
    return QStringLiteral("Número:") + MaskedNumber(document.Ide.nNF) + QStringLiteral("; Data de emissão: ") +
           rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), document.Ide.dEmi) + QStringLiteral("; Destinatário: ") +
           document.Dest.xNome + QStringLiteral("; CNPJ: ") + document.Dest.CNPJCPF +
           QStringLiteral("; Valor total: ") + rvd::FormatFloatBr(document.Total.ICMSTot.vNF.ToDouble());
}

void TfrlDANFeRL::PrintDocuments(const TLayoutClass& layout, TRvdNFeDANFeRL& danfe,
                                 const std::vector<nfe::TNFe*>& documents)
{
    if (documents.empty()) return;
    // The chain keeps plain pointers to the reports inside these forms. Declared before it, the
    // forms are destroyed after it.
    std::vector<std::unique_ptr<TfrlDANFeRL>> forms;
    TQRCompositeReport chain;
    for (nfe::TNFe* document : documents) {
        auto form = layout();
        form->Document = document;
        form->Danfe = &danfe;
        form->PdfWidthCorrection = 0;
        // Each report of the chain prepares on its own, so each DANFE counts its own pages.
        chain.Reports.push_back(&form->RLNFe);
        // Moving the pointer does not move the form, so the report address given to the chain
        // stays valid.
        forms.push_back(std::move(form));
    }
    TDFeReportFortes::ApplyPrintSettings(forms.front()->RLNFeSettings, danfe);
    chain.ReportTitle = rvd::OnlyNumber(documents.front()->infNFe.ID);
    if (!danfe.MostraPreview) {
        if (!chain.Print()) throw rtl::Exception(chain.ErrorText());
        return;
    }
    // The preview saves PDFs through the last form's filter, with its document's title and keywords.
    TfrlDANFeRL& last = *forms.back();
    last.RLPDFFilter1.Info.Title = PdfTitle(*documents.back());
    last.RLPDFFilter1.Info.Keywords = PdfKeywords(*documents.back());
    TQRPrinter printer(&chain);
    printer.PdfSaveFilter = [filter = last.RLPDFFilter1](const TQRPages& pages, const QString& path, QString* error) {
        // The captured filter is constant inside the lambda, so each save works on a copy with its
        // own file name.
        TDFePdfFilter f = filter;
        f.FileName = path;
        try {
            f.Write(pages);
        } catch (const rtl::Exception& e) {
            // The preview learns of a failure by the return value and the message, so the
            // exception ends here.
            if (error) *error = e.Message();
            return false;
        }
        return true;
    };
    QString error;
    if (!PreviewPrinter(printer, &error)) throw rtl::Exception(error);
}

void TfrlDANFeRL::SavePdf(const TLayoutClass& layout, TRvdNFeDANFeRL& danfe, nfe::TNFe& document,
                          const QString& fileName)
{
    auto form = layout();
    form->Document = &document;
    form->Danfe = &danfe;
    TDFeReportFortes::ApplyPrintSettings(form->RLNFeSettings, danfe);
    TDFeReportFortes::ApplyPdfSettings(form->RLPDFFilter1, danfe, fileName);
    form->RLPDFFilter1.Info.Title = PdfTitle(document);
    form->RLPDFFilter1.Info.Keywords = PdfKeywords(document);
    // Has to be set before Prepare, since the layout reads it while it measures the value fields.
    // Printing uses 0.
    form->PdfWidthCorrection = 10;
    if (!form->RLNFe.Prepare()) throw rtl::Exception(form->RLNFe.ErrorText());
    form->RLPDFFilter1.Write(form->RLNFe.Pages());
}

} // namespace dfe
