#pragma once
// Sets the cost of every active finished product and product in process to the cost of its
// composition, listing the products updated and those that failed.

#include "platform/vcl/Forms.h"

class TcadRecalcularCustoF : public TForm {
public:
    explicit TcadRecalcularCustoF(QWidget* owner = nullptr, TDatabase* db = nullptr);

    TButton* FlatButton3; // "Iniciar"
    TProgressBar* suiProgressBar1;
    TMemo* Memo1; // "Produtos Atualizados"
    TMemo* Memo2; // "Produtos não Atualizados"

    void FlatButton3Click(TObject* Sender);

private:
    TDatabase* db_;
};
