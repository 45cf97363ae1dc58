#pragma once
// "Tabela de preço": the product's price for 1 to 20 units, in two columns.

#include "platform/vcl/Forms.h"

class TcadMultiplicaF : public TForm {
public:
    explicit TcadMultiplicaF(QWidget* owner);
    ~TcadMultiplicaF() override;

    TMemo* Memo1; // "01" to "10" until the caller fills it
    TMemo* Memo2;

    void MemoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};
