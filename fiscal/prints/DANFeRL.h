#pragma once
// The base form of the DANFE layouts: the report and its PDF output, the document and the print
// component, and the two routines that print a list of documents as one job and write one
// document as PDF. A layout fills the whole page in its report's before-print handler.

#include "fiscal/prints/DFeReportFortes.h"

#include <QColor>

#include <functional>
#include <memory>
#include <vector>

namespace nfe {
class TNFe;
}

namespace dfe {

class TRvdNFeDANFeRL;

class TfrlDANFeRL {
public:
    TfrlDANFeRL();
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL&) = delete;
    TfrlDANFeRL& operator=(const TfrlDANFeRL&) = delete;

    TQuickRep RLNFe;
    TDFeReportSettings RLNFeSettings;
    TDFePdfFilter RLPDFFilter1;
    nfe::TNFe* Document = nullptr;
    TRvdNFeDANFeRL* Danfe = nullptr;
    QColor ItemHighlightColor;
    int PdfWidthCorrection = 0;
    int ItemCount = 0;

    // A layout form class: makes a new form of that layout.
    using TLayoutClass = std::function<std::unique_ptr<TfrlDANFeRL>()>;

    // One form per document, chained into one job in which each document numbers its own pages;
    // previewed or printed as the component says. The forms are freed also when printing fails.
    static void PrintDocuments(const TLayoutClass& layout, TRvdNFeDANFeRL& danfe,
                               const std::vector<nfe::TNFe*>& documents);
    static void SavePdf(const TLayoutClass& layout, TRvdNFeDANFeRL& danfe, nfe::TNFe& document,
                        const QString& fileName);

    // The NF-e number as "000.000.000".
    static QString MaskedNumber(int nNF);
    // The PDF's title and keywords for a document.
    static QString PdfTitle(const nfe::TNFe& document);
    static QString PdfKeywords(const nfe::TNFe& document);

protected:
    void FormCreate();
};

} // namespace dfe
