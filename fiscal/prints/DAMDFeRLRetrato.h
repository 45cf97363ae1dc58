#pragma once
// The A4 portrait DAMDFE: the manifest's header on every page, the modal, cargo, key and protocol
// and the road band on page 1, the waterway band on every page, the documents' titles, one record
// per unloading municipality with its documents over two columns, and the observations and notices
// on the last page.

#include "fiscal/prints/RvdMDFeDAMDFeRL.h"

#include <map>

namespace dfe {

class TfrlDAMDFeRLRetrato : public TfrlDAMDFeRL {
public:
    TfrlDAMDFeRLRetrato();
    ~TfrlDAMDFeRLRetrato() override;

    static TLayout Layout();

    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const;
    TQRMemo* MemoOf(const QString& name) const;
    TQRBand* Band(const QString& name) const { return RLMDFe.FindBand(name); }

protected:
    void Preparar() override;

private:
    void BuildBands();
    void Fill();
    TQRLabel* Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w, double h,
                  double size = 7, bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* Memo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size = 7);

    std::map<QString, TQRPrintable*> byName_;
    int municipio_ = -1;
    bool fim_ = false;
};

} // namespace dfe
