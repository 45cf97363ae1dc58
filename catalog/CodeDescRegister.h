#pragma once
// The small registers of a code and a description (pizza flavours, laundry materials, colours):
// the proposed code is the largest plus one and may be typed over; the two fields are copied
// into a row only by "F4 - Salvar", and a row is never stored without a description.

#include "platform/vcl/Forms.h"

class TFlatEdit;

class TCodeDescRegisterF : public TForm {
public:
    struct TTableInfo {
        QString Table, Key, Description, Status; // Status empty: the table has none
        int DescriptionWidth = 60;
        bool EscapeInListToDescription = false;
    };
    // db: the database to edit; the main data module's when null.
    TCodeDescRegisterF(QWidget* owner, TDatabase* db, TTableInfo info);
    ~TCodeDescRegisterF() override;

    TLabel* lblDescricao;
    TFlatEdit* FlatEdit1;  // "Código*"
    TFlatEdit* suiDBEdit3; // the description
    TDBGrid* suiDBGrid1;   // "Tabela"
    TButton* suiButton3;   // "F2 - Cadastrar"
    TButton* suiButton2;   // "F4 - Salvar"
    TButton* suiButton4;   // "F5 - Excluir" / "F5 - Cancelar"
    TQuery* tbCadastro;    // the list, in description order
    TDataSource* dsGrupos;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void dsGruposDataChange();
    void tbCadastroAfterScroll();
    void suiDBEdit3KeyPress(TObject* Sender, QChar& Key);
    void suiDBEdit3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // What is pending: nothing, a new row, or a change of the row with EditedCode.
    enum TPending { pNone, pInsert, pEdit };
    TPending Pending() const { return pending_; }

protected:
    // The code just saved, for the registers that report it.
    virtual void Saved(int /*code*/) {}
    TTableInfo info_;

private:
    void ReopenList(const QVariant& locate);
    void DropPending();
    int NextCode();
    TDatabase* db_;
    TPending pending_ = pNone;
    int editedCode_ = 0;
    bool typed_ = false; // a field was typed into since the row was loaded
    bool loading_ = false;
};
