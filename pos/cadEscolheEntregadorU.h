#pragma once
// "Entregadores": the active delivery staff, to name who takes a delivery out. "OK", Enter or a
// double click choose the current row; Esc closes without a choice; an empty list closes by
// itself with the flag set and no row. Created, shown modally and freed by the caller.

#include "platform/vcl/Forms.h"
#include "pos/cadVendaMercadoMesas.h"

class TcadEscolheEntregadorF : public TForm {
public:
    explicit TcadEscolheEntregadorF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadEscolheEntregadorF() override;

    TDatabase* Banco;
    TStringGrid* DBGrid1;
    TButton* FlatButton26; // "OK"

    QList<cadVendaMercadoMesas::TDeliveryPerson> Rows;
    bool Chosen = false; // "OK" was pressed
    // The current row's COD_FUNCIONARIO; 0 without a row.
    int Code() const;

    void FormPaint(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatButton26Click(TObject* Sender);

private:
    bool opened_ = false;
};
