#pragma once
// The base form of the DACTE layouts: never shown, it holds the report, the PDF settings and the
// in-memory table of the CT-e's originating documents, two to a row; its class operations print a
// chain of layouts (one per CT-e, page numbers restarting for each) or write one layout to PDF.

#include "fiscal/cte_mdfe/CteMdfeModel.h"
#include "fiscal/prints/DACTeLayout.h"
#include "platform/report/QuickRpt.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace dfe {

class TRvdCTeDACTeRL;
class TRvdDFeReport;

// The PDF export settings of a layout: the file and the document information.
struct TDACTePDFFilter {
    QString DisplayName = QStringLiteral("Documento PDF");
    QString FileName;
    QString Title;
    QString Keywords;
};

class TfrmDACTeRL {
public:
    TfrmDACTeRL();
    virtual ~TfrmDACTeRL();
    TfrmDACTeRL(const TfrmDACTeRL&) = delete;
    TfrmDACTeRL& operator=(const TfrmDACTeRL&) = delete;

    using TLayout = TLayoutDACTe;

    TQuickRep RLCTe;
    TDACTePDFFilter RLPDFFilter1;
    // Every report of a chain numbers its pages from 1.
    bool RestartPageNumbers = false;

    // The six text columns TIPO_1 (15), CNPJCPF_1 (70), DOCUMENTO_1 (33) and the same with _2;
    // the layouts fill it and list it.
    TQRMemoryRows& DocumentPairs() { return *FDocumentPairs; }
    static const QStringList& DocumentColumns();
    // Empties the table (made when there is none) and binds the report to it.
    void BuildDocumentsTable();

    CteMdfe::TCTe* CTe() const { return FCTe; }
    TRvdCTeDACTeRL* DACTe() const { return FDACTe; }
    // The CT-e and the print component, before anything is printed; then the layout builds its
    // bands (Preparar).
    void Receber(CteMdfe::TCTe* cte, TRvdCTeDACTeRL* dacte);

    // One report per CT-e, in list order, as one job: previewed or printed. Raises "Nenhum
    // relatorio foi inicializado." for an empty list; the forms are freed also on error.
    static void PrintDocuments(const TLayout& layout, TRvdCTeDACTeRL& dacte, const std::vector<CteMdfe::TCTe*>& lista);
    // One CT-e's DACTE into the file, with the document information of the CT-e.
    static void SavePdf(const TLayout& layout, TRvdCTeDACTeRL& dacte, CteMdfe::TCTe& cte, const QString& arquivo);

    // The controls of the layout's bands by name.
    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const;
    TQRMemo* MemoOf(const QString& name) const;
    TQRBand* Band(const QString& name) const { return RLCTe.FindBand(name); }

    // The receipt stub's summary line: issuer, issue date, service taker and amount to receive.
    QString StubSummaryText() const;

    // The print settings and margins of the component on a report.
    static void ApplyMargins(TQuickRep& report, const TRvdDFeReport& dacte);
    // Checks the file name and makes its folder: "Erro ao gerar PDF. Arquivo não informado",
    // "Erro ao gerar PDF. Diretório: <folder> não pode ser criado".
    static void PrepararPDF(TDACTePDFFilter& filtro, const QString& arquivo);

protected:
    // The layout adds its bands to RLCTe for CTe(); the base adds none.
    virtual void Preparar() {}

    // Building blocks of the layouts' bands; every control is registered by its name.
    TQRBand* AddBand(const QString& name, double height);
    TQRLabel* Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w, double h,
                  double size = 6, bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* Memo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size = 7);
    TQRShape* Box(TQRBand* band, const QString& name, double l, double t, double w, double h,
                  TQRShapeType shape = qrsRectangle);
    void Set(const QString& name, const QString& text);
    void SetLines(const QString& name, const QStringList& lines);
    // A band that keeps its room but draws nothing.
    static void Blank(TQRBand* band, bool blank);

    std::map<QString, TQRPrintable*> byName_;

private:
    std::unique_ptr<TQRMemoryRows> FDocumentPairs;
    CteMdfe::TCTe* FCTe = nullptr;
    TRvdCTeDACTeRL* FDACTe = nullptr;
};

} // namespace dfe
