#pragma once
// The A4 landscape DANFE: the portrait blocks spread over the landscape width, the receipt stub
// and its cutting line standing upright at the page's edge on the first page only, the number in
// groups of three, two consultation notices and fifteen duplicate slots.

#include "fiscal/prints/DANFeRLRetrato.h"

#include <vector>

namespace dfe {

class TfrlDANFeRLPaisagem : public TfrlDANFeRLRetrato {
public:
    TfrlDANFeRLPaisagem();

    static TLayoutClass Layout();

protected:
    void RLNFeBeforePrint(bool& print) override;
    void InitializeLayout() override;
    void FillKeyBox() override;
    void FillIssuer() override;
    void FillInvoice() override;

private:
    void Spread();
    void LayoutTaxTotals();
    void LayoutDuplicates();
    void AddEanColumn();
    void BuildStub();
    // From page 2 on the stub's width goes to the page content; every pass starts with it back.
    void MoveStubOut(bool out);

    std::vector<TQRPrintable*> stub_;
    bool stubOut_ = false;
};

} // namespace dfe
