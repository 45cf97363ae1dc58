#pragma once
// "CFOP": the codes of the CFOP table by the start of the code or by the nature text. The caller
// sets one mode flag (and the dataset or register it names) before showing the search; Enter or
// a double click in the list writes the current row's code there and closes the search. With no
// flag set the list only shows the codes.

#include "fiscal/issuing/cadCFOPRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TPesqCfopF : public TForm, public cadCFOP::TModeFlags {
public:
    // db: the database to read; the main data module's when null.
    explicit TPesqCfopF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TPesqCfopF() override;

    // Where the flags write: the sale's header row (SaleMode), the current sale item
    // (SaleItemMode), the company row (CompanyMode and the company's other seven flags) and the
    // register that opened the search, which shows only the chosen code (RegisterMode). A dataset
    // is written only while it is being edited.
    TDataSet* SaleRow = nullptr;
    TDataSet* SaleItemRow = nullptr;
    TDataSet* CompanyRow = nullptr;
    std::function<void(const QString& code)> ShowInRegister;
    // The code written by the last choice; empty while none was.
    QString ChosenCode;

    TMaskEdit* suiMaskEdit1; // "CFOP"
    TEdit* FlatEdit2;        // "Natureza CFOP"
    TDBGrid* suiDBGrid1;
    TLabel* lblObs;
    TQuery* qryCFOP;
    TDataSource* dsCFOP;

    // The search again, by the field that has the focus.
    void RunSearch();
    // The current row's code into the caller's field by the mode flags; false with no flag.
    bool Choose();
    // The code of the list's current row; empty without rows.
    QString CurrentCode() const;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    void suiMaskEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    cadCFOP::SearchFocus FocusedField() const;
    bool CodeFieldEmpty() const;
    void layoutControls();
    TDatabase* db_;
};
