#pragma once
// The message to a person reviewed and put into the queue of the outside sender. The caller
// fills recipient, phone and message; "  Enviar SMS" queues it, unless the phone is blank.

#include "platform/vcl/Forms.h"

class TcadSMSF : public TForm {
public:
    // db: the database to write; the main data module's when null.
    explicit TcadSMSF(QWidget* owner, TDatabase* db = nullptr);

    TEdit* edtDestinatario; // "Destinatário"
    TEdit* edtTelefone;     // "Telefone"
    TMemo* memMensagem;     // "Mensagem "
    TLabel* lblContador;    // "(160)"
    TButton* btnEnviar;     // "  Enviar SMS"

    bool Queued = false;

    void memMensagemChange(TObject* Sender);
    void btnEnviarClick(TObject* Sender);

private:
    TDatabase* db_;
    bool upper_ = false;
};
