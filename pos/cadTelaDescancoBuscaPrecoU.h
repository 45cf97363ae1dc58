#pragma once
// The price checker's idle screen ("CONSULTE O PREÇO AQUI"): the reader's input goes to an edit
// outside the visible area; Enter closes it with Scanned set, Escape without.

#include "platform/vcl/Forms.h"

class TcadTelaDescancoBuscaPrecoF : public TForm {
public:
    explicit TcadTelaDescancoBuscaPrecoF(QWidget* owner = nullptr);

    bool Scanned = false;

    TImage* Image1;
    TLabel *Label1, *Label2, *Label3; // "CONSULTE", "O PREÇO", "AQUI   >>>>>"
    TEdit* Edit1;                     // the reader's input, off screen

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};
