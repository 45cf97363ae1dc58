#pragma once
// "Valores Adm.Cartão": the period's credit-card and debit-card totals of one card administrator,
// proposed by the fiscal book's run and confirmed or corrected by the user before its 1600 line.

#include "platform/vcl/Forms.h"

class TButton;
class TFlatEdit;

class TcadValorCartaoF : public TForm {
public:
    explicit TcadValorCartaoF(QWidget* owner = nullptr);

    TLabel* Label1; // the administrator's trade name
    TLabel* Label6; // "Valor Débito"
    TFlatEdit* vDebito;
    TLabel* Label2; // "Valor Crédito"
    TFlatEdit* vCredito;
    TButton* FlatButton10; // "SALVAR"

    void FormShow(TObject* Sender);
    void FlatButton10Click(TObject* Sender);
};
