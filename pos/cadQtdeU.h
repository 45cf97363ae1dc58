#pragma once
// The quantity keypad: a whole quantity from 1 to the caller's bound, typed or stepped with
// "+1" and "-1".

#include "platform/vcl/Forms.h"

namespace cadQtdeRules {
// An empty field counts as 1.
int Value(const QString& text);
// "+1": the value plus one while that stays within the bound, else the value as it is.
int Plus(const QString& text, int maxQuantity);
// "-1": the value minus one while that stays above 0.
int Minus(const QString& text);
} // namespace cadQtdeRules

class TcadQtdeF : public TForm {
public:
    explicit TcadQtdeF(QWidget* owner);
    ~TcadQtdeF() override;

    // Inputs: Label9's caption, FlatEdit3's start value and the bound.
    int MaxQuantity = 1;
    // Result: "OK" with a value within the bound; the value is FlatEdit3's.
    bool Confirmed = false;
    int Quantity() const;

    TLabel* Label9;     // "Qtde. Transferida"
    TEdit* FlatEdit3;   // the quantity, start 1
    TButton* btnMais;   // "+1"
    TButton* btnMenos;  // "-1"
    TButton* btnOK;     // "OK"
    TButton* btnFechar; // "X"

    void btnMaisClick(TObject* Sender);
    void btnMenosClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void FlatEdit3KeyPress(TObject* Sender, QChar& Key);
};

namespace cadQtde {
// "TcadQtdeF" in the main window's registry: answers the table transfer's request.
void RegisterScreens();
} // namespace cadQtde
