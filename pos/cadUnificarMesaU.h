#pragma once
// "Unificar (cadUnificarMesaF)": asks how other bills are to be merged into the sale on the
// point-of-sale screen (by comanda, by name or by fingerprint). It only records the choice in the
// screen's flags; the merge key command does the merge.

#include "platform/vcl/Forms.h"

struct TcadVendaMercadoState;

class TcadUnificarMesaF : public TForm {
public:
    explicit TcadUnificarMesaF(TcadVendaMercadoState& flags, QWidget* owner = nullptr);
    ~TcadUnificarMesaF() override;

    TLabel* Label1;      // "Unifica por:"
    TButton* suiButton1; // "&Comanda"
    TButton* suiButton2; // "&Nome"
    TButton* suiButton3; // "&Digital"

    void FormShow(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);

private:
    TcadVendaMercadoState& flags_;
};
