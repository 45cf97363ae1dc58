#pragma once
// The A4 portrait DACTE: the stubs, the header on every page, the parties, cargo, service value and
// taxes, the originating documents over as many pages as they take, the observations with their
// stamp, the modal data, the issuer's notes and the footer. Each page is one record of the report;
// the band handlers decide what prints on which page.

#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DACTeRLRetratoRules.h"

#include <map>

namespace dfe {

class TfrmDACTeRLRetrato : public TfrmDACTeRL {
public:
    TfrmDACTeRLRetrato();
    ~TfrmDACTeRLRetrato() override;

    static TLayout Layout();

    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const;
    TQRMemo* MemoOf(const QString& name) const;
    TQRBand* Band(const QString& name) const { return RLCTe.FindBand(name); }

    // Document lines printed on continuation pages since the last forced page break.
    int ContinuationLines = 0;
    // The page being laid out (one record per page).
    int CurrentPage() const { return page_; }

    void FillDocumentsTable();

protected:
    void Preparar() override;

private:
    void RLCTeBeforePrint(bool& print);
    void BuildBands();
    void FillHeader();
    void FillParties();
    void FillDocuments();
    void FillObservations();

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
    int page_ = 0;
    int pages_ = 1;
    int rows_ = 0;
    bool filled_ = false;
};

} // namespace dfe
