#pragma once
// The A4 portrait DANFE: receipt stub, issuer and key box, recipient, withdrawal and delivery
// places, invoice and duplicates, tax totals, transport, the item grid over as many pages as it
// takes, ISSQN and additional data with its continuation.

#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/DANFeRLRetratoRules.h"

#include <map>

namespace dfe {

class TfrlDANFeRLRetrato : public TfrlDANFeRL {
public:
    TfrlDANFeRLRetrato();
    ~TfrlDANFeRLRetrato() override;

    static TLayoutClass Layout();

    // The element of that name, or nullptr.
    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const;
    TQRBand* Band(const QString& name) const { return RLNFe.FindBand(name); }
    // The role tag of an element (0 when it has none).
    int Tag(const TQRPrintable* element) const;

    int CurrentItem = 0;
    QString ReceiptTextTemplate;
    // The item row's least height (landscape rows follow the font family).
    double ItemRowMinHeight = 12;
    // The height of the additional-data memos in the first page's footer.
    double AdditionalMemoHeight = 120;

protected:
    virtual void RLNFeBeforePrint(bool& print);
    virtual void InitializeLayout();
    virtual void BuildBands();
    virtual void ApplyFonts();
    virtual void FillKeyBox();
    virtual void FillIssuer();
    void FillRecipient();
    void FillPlace(const QString& prefix, const nfe::TLocal& place);
    virtual void FillInvoice();
    virtual void FillDuplicates();
    void FillTaxTotals();
    void FillTransport();
    void FillIssqn();
    virtual void SetupItems();
    void SplitAdditional();
    void LayoutReceiptStub();
    virtual void FillItemRow();

    TQRLabel* Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w, double h,
                  double size, int tag, bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* Memo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size, int tag);
    TQRShape* Line(TQRBand* band, const QString& name, TQRShapeType shape, double l, double t, double w, double h);
    TQRShape* Box(TQRBand* band, const QString& name, double l, double t, double w, double h);
    void SetValue(const QString& name, const QString& text);

    // A boxed grid of rows of height L below top: each cell a caption and a value field.
    struct TCell {
        QString Caption;
        QString Value; // value field name
        int Width;
        TQRAlignment Align = taLeftJustify;
    };
    double Grid(TQRBand* band, const QString& prefix, double top, const std::vector<std::vector<TCell>>& rows);

    std::map<const TQRPrintable*, int> tags_;
    std::map<QString, TQRPrintable*> byName_;
    danfe::TStatusTexts status_;
    bool initialized_ = false;
    int pagesSeen_ = 0;
    int lastPage_ = 0;
    int nextItem_ = 0;
    bool issqnVisible_ = false;
    std::vector<TQRShape*> rowLines_;
    QStringList footerSplit_;
};

} // namespace dfe
