#pragma once
// The simplified DANFE: one 90 mm column on a roll that grows as long as the document needs,
// with the key and its barcode, the issuer, number and date, the recipient and its status line,
// a two-line entry per item, the totals, the invoice, up to fifteen duplicates and the taxes.

#include "fiscal/prints/DANFeRL.h"

#include <map>

namespace nfe {
class TEndereco;
}

namespace dfe {

class TfrlDANFeRLSimplificado : public TfrlDANFeRL {
public:
    TfrlDANFeRLSimplificado();

    static TLayoutClass Layout();

    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }
    TQRBand* Band(const QString& name) const { return RLNFe.FindBand(name); }

    int CurrentItem = 0;

private:
    void BuildBands();
    void FillKey();
    void FillIssuer();
    void FillGeneral();
    void FillRecipient();
    void FillItem();
    void FillBilling();
    void FillInvoice();
    void FillDuplicates();
    int FillDuplicateSlots();

    TQRLabel* Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w, double size,
                  bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* Memo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size);
    TQRShape* Rule(TQRBand* band, const QString& name, double top);

    std::map<QString, TQRPrintable*> byName_;
    bool built_ = false;
    int nextItem_ = 0;
};

} // namespace dfe
