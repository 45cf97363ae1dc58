#pragma once
// "Altera Itens da venda": quantity, unit price, discount and waiter of one point-of-sale line,
// stored on the line alone (the sale's totals are left to their own routines).

#include "platform/vcl/Forms.h"
#include "sales/SaleLines.h"

#include <QVariant>

class TFlatEdit;

namespace cadAlteraItem {
// What "F4 - Alterar" stores on the line, through SaleLines::ChangeLine.
using TChange = SaleLines::TLineChange;
} // namespace cadAlteraItem

class TcadAlteraItemF : public TForm {
public:
    // items: the item screen's list, standing on the chosen line; reopened after the change.
    TcadAlteraItemF(QWidget* owner, TDataSet* items, TDatabase* db = nullptr);
    ~TcadAlteraItemF() override;

    TLabel* Label1; // "Qtde"
    TFlatEdit* edtQtde;
    TLabel* Label2; // "Valor Unitário"
    TFlatEdit* edtUnitario;
    TLabel* Label3;      // "Total Bruto"
    TFlatEdit* edtBruto; // read only
    TLabel* Label4;      // "Desconto"
    TFlatEdit* edtDesconto;
    TLabel* Label5;        // "Total Líquido"
    TFlatEdit* edtLiquido; // read only
    TLabel* Label6;        // "Entregador/Garçon"
    TComboBox* cbGarcom;   // names, the first entry empty
    TComboBox* cbCodigos;  // hidden: the codes in the same order
    TButton* btnAlterar;   // "F4 - Alterar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Calcula();
    void cbGarcomKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnAlterarClick(TObject* Sender);

private:
    TDataSet* items_;
    TDatabase* db_;
    bool keepEnterKey_ = false;
};
