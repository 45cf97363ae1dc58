#pragma once
// The account groups that classify payables, receivables and cash movements. Codes below 0 are the
// system's own groups, used by code by the postings: they are never listed here.

#include "platform/vcl/Forms.h"

class TcadSetoresF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadSetoresF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadSetoresF() override;

    TTable* tbSetores;
    TDataSource* dsSetores;
    TDBEdit* suiDBEdit1; // "Nome do Grupo"
    TDBGrid* suiDBGrid1; // "Lista"
    TButton* suiButton1; // "F2 - Cadastrar"
    TButton* suiButton2; // "F3 - Alterar" / "F3 - Salvar"
    TButton* suiButton3; // "F4 - Excluir" / "F4 - Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);

private:
    void dsSetoresStateChange();
    TDatabase* db_;
};
