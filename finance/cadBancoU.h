#pragma once
// "Cadastro de Bancos": the bank names that the cheque and bank-account screens offer. New codes
// come from GEN_BANCOS_ID, so two stations adding a bank at once get two codes.

#include "platform/vcl/Forms.h"

class TcadBancoF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadBancoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBancoF() override;

    TTable* tbBancos;
    TDataSource* dsBancos;
    TDBGrid* suiDBGrid1; // "Bancos*", edited in place
    TEdit* suiEdit1;     // "Banco:"
    TButton* suiButton1; // "&Incluir"
    TButton* suiButton2; // "&Fechar"

    void Incluir();
    // The current bank, unless an account, a cheque or an instalment refers to it.
    void Excluir();

private:
    TDatabase* db_;
};

// The next bank code from GEN_BANCOS_ID, above every stored one.
int NextBankCode(TDatabase& db);

namespace cadBancoU {
// Registers the register with the main window ("TcadBancoF").
void RegisterScreen();
}
