#pragma once
// "Troca de Usuário": the sale's user chosen among the active users and saved with its
// receivables and cash movements (PesqVendaRules::TrocaUsuario). The browser sets the user to
// preselect and the sale, and reads whether a change was written.

#include "platform/vcl/Forms.h"

class TcadSelecionaUsuarioF : public TForm {
public:
    // db: the database to write; the main data module's when null.
    explicit TcadSelecionaUsuarioF(QWidget* owner = nullptr, TDatabase* db = nullptr);

    int UsuarioAtual = 0; // the user to preselect
    int VendaAlvo = 0;    // the sale whose user changes
    int Autorizou = 0;    // who authorised the change (the keypad's user)
    bool Salvou = false;  // a change was written

    TLabel* Label1;       // "Usuário"
    TComboBox* cbUsuario; // the active users' logins
    TComboBox* cbCodigos; // hidden: their codes, in the same order
    TButton* btnSalvar;   // "F4 - SALVAR"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnSalvarClick(TObject* Sender);

private:
    TDatabase* db_;
};

extern TcadSelecionaUsuarioF* cadSelecionaUsuarioF;
