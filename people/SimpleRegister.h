#pragma once
// The small registers of this folder (customer groups, kinship types): a description typed in
// the top fields, the list below, and the bottom bar "F2 - Cadastrar", "F4 - Alterar"/"F4 -
// Salvar", "F5 - Excluir"/"F5 - Cancelar". Keys come from the table's generator; a delete the
// database refuses keeps the row.

#include "platform/vcl/Forms.h"

#include <vector>

class TButton;
class TDBEdit;
class TDBGrid;
class TDataSource;
class TDatabase;
class TTable;

class TSimpleRegisterF : public TForm {
public:
    struct TTableInfo {
        QString Table, Key, Generator, Description;
    };
    // db: the database to edit; the main data module's when null.
    TSimpleRegisterF(QWidget* owner, TDatabase* db, TTableInfo info);
    ~TSimpleRegisterF() override;

    // Set before the show: a new row starts as soon as the screen is shown.
    bool InsertAtShow = false;

    TTable* tbCadastro;
    TDataSource* dsCadastro;
    TDBEdit* suiDBEdit1; // the description
    TDBGrid* suiDBGrid1; // the list
    TButton* suiButton1; // "F2 - Cadastrar"
    TButton* suiButton2; // "F4 - Alterar" / "F4 - Salvar"
    TButton* suiButton3; // "F5 - Excluir" / "F5 - Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);

    bool Editing() const;

protected:
    // Called by the derived constructor once its own controls exist.
    void FinishCreate();
    // Fields that are enabled only while a row is being typed.
    std::vector<TControl*> editFields_;
    TDatabase* db_;
    TTableInfo info_;
    int top_ = 0; // where the derived screen places its controls below the bottom bar

    virtual void NewRowDefaults() {}
    // The current row changed (scroll, save, open).
    virtual void CurrentRowChanged() {}
    // Buttons and fields follow the state.
    virtual void UpdateStates();

private:
    void ReopenAt(const QVariant& key);
};
