#pragma once
// "Atenção": a sale above the customer's credit limit, either put on the card in full or the
// difference received now.

#include "platform/vcl/Forms.h"

class TcadCobrarDiferencaF : public TForm {
public:
    explicit TcadCobrarDiferencaF(QWidget* owner);
    ~TcadCobrarDiferencaF() override;

    bool Confirmed = false; // "Lançar no Cartão"

    TLabel* Label2;        // "ATENÇÃO"
    TLabel* Label1;        // "Valor Excedido: R$ 50,00", set by the caller
    TButton* btnCartao;    // "Lançar no Cartão"
    TButton* btnDiferenca; // "Receber Diferença"

    void btnCartaoClick(TObject* Sender);
    void btnDiferencaClick(TObject* Sender);
};
