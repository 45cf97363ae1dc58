#pragma once
// "Descrição": the service description and value of a service invoice, asked by the receivables
// console and the sale screen alike through the NFS-e hand-over (SalesScreens::NfseService()).

#include "platform/vcl/Forms.h"

class TcadDescNFSeF : public TForm {
public:
    explicit TcadDescNFSeF(QWidget* owner);

    // Set by the caller.
    QString TipoCliente, CpfCnpj;
    TMemo* suiMemo1;     // "Serviço prestado": typed letters in capitals
    TEdit* edtValor;     // "Valor do Serviço:"
    TEdit* edtEmail;     // hidden; lower case
    TButton* suiButton1; // "&Confirmar"
    // Read by the caller.
    bool IssRetido = false;
    bool Confirmado = false;

    void suiButton1Click();
};

namespace cadDescNFSeU {
// Sets the hand-over's description dialog.
void RegisterScreen();
} // namespace cadDescNFSeU
