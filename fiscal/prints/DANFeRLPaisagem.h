#pragma once
// The A4 landscape DANFE: the portrait blocks spread over the landscape width, the receipt stub
// and its cutting line standing upright at the page's edge on the first page only, the number in
// groups of three, two consultation notices, fifteen duplicate slots, two-row withdrawal and
// delivery blocks and the item grid in two panels.

#include "fiscal/prints/DANFeRLRetrato.h"

#include <set>
#include <vector>

namespace dfe {

class TfrlDANFeRLPaisagem : public TfrlDANFeRLRetrato {
public:
    TfrlDANFeRLPaisagem();

    static TLayoutClass Layout();

    // The width of the item information row's bottom line while the stub is on the page; once
    // it is gone the row is the stub's width wider.
    double SavedInfoLineWidth = 0;

protected:
    void RLNFeBeforePrint(bool& print) override;
    void InitializeLayout() override;
    void BuildBands() override;
    void SetupItems() override;
    void ApplyFonts() override;
    void FillItemRow() override;
    void FillKeyBox() override;
    void FillIssuer() override;
    void FillInvoice() override;

private:
    // Elements placed together as one block (the report engine has no panels): each member
    // keeps its place inside the panel from its left, from its right, or across its width.
    struct TPanel {
        enum TAnchor { Fixed, FromRight, Stretch };
        struct TMember {
            TQRPrintable* Element;
            TAnchor Anchor;
            double Left, Right; // from the panel's left, and the gap left to its right edge
        };
        double Left = 0, Width = 0;
        std::vector<TMember> Members;
        void Add(TQRPrintable* element, TAnchor anchor = Fixed);
        void Place();
        bool Holds(const TQRPrintable* element) const;
    };

    void BuildPlaces();
    void CopyPlaceFonts();
    void Spread();
    void LayoutTaxTotals();
    void LayoutDuplicates();
    void BuildStub();
    // The right header panel one unit right of the left one; the row panels under them.
    void PlacePanels();
    bool InPanel(const TQRPrintable* element) const;
    // From page 2 on the stub's width goes to the page content; every pass starts with it back.
    void MoveStubOut(bool out);
    void WidenInfoLine();

    std::vector<TQRPrintable*> stub_;
    bool stubOut_ = false;
    TPanel cabecalho_, cabecalho1_, itens_, itens1_;
    // Built in landscape units: the portrait's spread passes them by.
    std::set<const TQRPrintable*> native_;
};

} // namespace dfe
