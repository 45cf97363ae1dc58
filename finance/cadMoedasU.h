#pragma once
// "Cadastro de Moedas": the currencies in which payable instalments are entered. The code shown
// at "F2 - Cadastrar" is only a forecast: the key is taken from GEN_MOEDA_ID as the row is saved.

#include "platform/vcl/Forms.h"

class TcadMoedasF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadMoedasF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadMoedasF() override;

    TTable* tbMoedas;
    TDataSource* dsMoedas;
    TDBEdit* suiDBEdit1; // "Código"
    TDBEdit* suiDBEdit2; // "Descrição"
    TDBEdit* suiDBEdit3; // "Valor em R$"
    TDBGrid* suiDBGrid1; // "Lista"
    TButton* suiButton1; // "F2 - Cadastrar"
    TButton* suiButton2; // "F3 - Excluir" / "F3 - Cancelar"
    TButton* suiButton3; // "F4 - Alterar" / "F4 - Salvar"

    void Cadastrar();
    void AlterarSalvar();
    void ExcluirCancelar();

private:
    TDatabase* db_;
    void StateChange();
    bool Editing() const;
};

namespace cadMoedasU {
// Registers the register with the main window ("TcadMoedasF").
void RegisterScreen();
}
