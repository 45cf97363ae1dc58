#pragma once
// "Rebuy": the price of a seat's next rebuy, shown for the operator to confirm with "Fazer
// Rebuy"; closed any other way, nothing is bought.

#include "platform/vcl/Forms.h"

class TFlatEdit;
class TLabel;
class TButton;

class TcadRebuyF : public TForm {
public:
    explicit TcadRebuyF(QWidget* owner);
    ~TcadRebuyF() override;

    bool Confirmado = false;

    TLabel* Label1;
    TFlatEdit* FlatEdit1; // the price, not typed into
    TButton* FlatButton3; // "Fazer Rebuy"

    void FlatButton3Click(TObject* Sender);
};
