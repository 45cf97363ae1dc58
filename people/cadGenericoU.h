#pragma once
// The code-and-description registers of the animals' classifications: one register for the
// breed, size, behaviour, coat and coat-colour tables (the caller names which), and the species
// register built on it.

#include "platform/vcl/Forms.h"

// The tables the generic register may edit, with their columns and key generators.
struct TGenericTable {
    QString Table, Key, Description, Generator;
};
// rtl::Exception for any table outside the list.
TGenericTable GenericTableOf(const QString& table);

class TcadGenericoF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadGenericoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadGenericoF() override;

    // Inputs, set before the show.
    QString TargetTable;
    QString FormCaption;
    QString FieldLabel;
    bool InsertMode = false; // a new row at the show and after each save

    TTable* tbCadastro;
    TDataSource* dsCadastro;
    TLabel* lblDescricao;
    TDBEdit* edtDescricao; // "Descrição*"
    TDBGrid* dbgLista;     // "Lista"
    TButton* suiButton1;   // "F2 - Cadastrar"
    TButton* suiButton2;   // "F4 - Alterar" / "F4 - Salvar"
    TButton* suiButton3;   // "F3 - Excluir" / "F3 - Cancelar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void edtDescricaoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void dbgListaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void dbgListaKeyPress(TObject* Sender, QChar& Key);

    bool Editing() const;

protected:
    // The species register: its own table, captions and Enter handling.
    bool speciesMode_ = false;

private:
    void UpdateStates();
    void OpenTable(const TGenericTable& t);
    void KeepEnter(bool on);
    TDatabase* db_;
    TGenericTable table_;
};

class TcadEspecieF : public TcadGenericoF {
public:
    explicit TcadEspecieF(QWidget* owner, TDatabase* db = nullptr);
};
