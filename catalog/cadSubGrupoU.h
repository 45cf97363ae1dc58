#pragma once
// Subgroups of the product groups.

#include "platform/vcl/Forms.h"

class TcadSubGrupoF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadSubGrupoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadSubGrupoF() override;

    int CurrentGroupCode = -1; // input and state; -1 = none
    bool StayOpenAfterSave = false;

    TTable* tbGrupos; // CAD_SUBGRUPO, the row being shown or typed
    TDataSource* dsGrupos;
    TQuery* qryGrupo; // the groups the lookup lists, by name
    TDataSource* dsGrupo;
    TQuery* qryGrid; // the subgroups of the current group, by name
    TDataSource* dsGrid;

    TDBLookupComboBox* suiDBLookupComboBox1; // "Grupo*"
    TDBEdit* suiDBEdit3;                     // "Nome do Sub Grupo"
    TDBGrid* suiDBGrid1;                     // "Lista"
    TButton* suiButton3;                     // "&Cadastrar"
    TButton* suiButton2;                     // "&Salvar" / "&Alterar"
    TButton* suiButton4;                     // "&Excluir" / "&Cancelar"
    TButton* btNovoGrupo;                    // "&Novo", no action

    void FormShow(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiDBLookupComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1Enter(TObject* Sender);
    void qryGridAfterScroll();

    bool Editing() const;
    // The group of the row; -1 for none.
    int RowGroup() const;

private:
    void dsGruposDataChange(TField* field);
    void tbGruposAfterInsert();
    void tbGruposBeforePost();
    void ReloadList();
    void Captions();
    TDatabase* db_;
    int lastChosenGroup_ = -1; // the group last picked in the lookup
    bool shown_ = false;
    bool loading_ = false;
    bool restarting_ = false;
};
