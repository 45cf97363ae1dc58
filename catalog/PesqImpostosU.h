#pragma once
// The tax-table lookup: tax tables whose description contains the typed text.

#include "platform/vcl/Forms.h"

class TPesqImpostosF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TPesqImpostosF(QWidget* owner, TDatabase* db = nullptr);
    ~TPesqImpostosF() override;

    // COD_IMPOSTOS of the chosen row; 0 when the lookup closed without one. The tax-table screen
    // positions itself on it.
    int ChosenTaxTable = 0;

    TMaskEdit* suiMaskEdit1; // "Descrição"
    TDBGrid* suiDBGrid1;
    TQuery* qryImpostos;
    TDataSource* dsImpostos;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormCanResize(TObject* Sender);
    void suiMaskEdit1Change(TObject* Sender);
    void suiMaskEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiMaskEdit1Enter(TObject* Sender);
    void suiMaskEdit1Exit(TObject* Sender);
    void suiDBGrid1DblClick(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void RunTaxSearch();
    void ChooseCurrentTaxTable();
};
