#pragma once
// "Informe o valor": the one amount the card table asks for, in four uses told apart by the mode
// fields the caller sets before showing it: the buy-in of a new match, a seat's debit, and the
// amounts paid out and left as credit at the end of a game (the last two under a ceiling).

#include "leisure/pontinho/cadPontinhoRules.h"
#include "platform/vcl/Forms.h"

class TFlatEdit;
class TLabel;
class TButton;

class TcadValorBuyinF : public TForm {
public:
    // board: the table's board, which "OK" changes in the buy-in and debit modes.
    TcadValorBuyinF(QWidget* owner, cadPontinhoRules::TBoard* board);
    ~TcadValorBuyinF() override;

    bool ModoDebito = false;
    bool ModoPago = false;
    bool ModoDeixado = false;
    int Posicao = 0;
    rtl::Currency Limite;
    bool Confirmado = false;

    TLabel* Label1;
    TFlatEdit* FlatEdit1;
    TButton* FlatButton2; // "Marcar"
    TButton* FlatButton3; // "OK"

    void FormShow(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);

private:
    cadPontinhoRules::TBoard* board_;
};
