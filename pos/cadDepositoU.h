#pragma once
// "Depósito de Materiais": the material depots (CAD_DEPOSITO), keys from the database; a depot
// that neighbourhoods name cannot be deleted.

#include "platform/vcl/Forms.h"

#include <QString>

class QVariant;

class TcadDepositoF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadDepositoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadDepositoF() override;

    TTable* tbDeposito; // CAD_DEPOSITO, by name
    TDataSource* dsDeposito;
    TDBEdit* suiDBEdit3; // "Nome do Depósito"
    TDBGrid* suiDBGrid1; // "Código", "Depósito"
    TButton* suiButton3; // "F2 - Novo"
    TButton* suiButton1; // "F3 - Alterar"
    TButton* suiButton2; // "F4 - Salvar"
    TButton* suiButton4; // "F5 - Excluir" / "F5 - Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void dsDepositoStateChange();
    void suiButton3Click(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);

    bool Editing() const;

private:
    TDatabase* db_;
};
