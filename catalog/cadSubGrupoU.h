#pragma once
// Subgroups of the product groups.

#include "platform/vcl/Forms.h"

#include <QList>

class TButton;
class TComboBox;
class TDBGrid;
class TDataSource;
class TDatabase;
class TEdit;
class TQuery;

class TcadSubGrupoF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadSubGrupoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadSubGrupoF() override;

    int CurrentGroupCode = -1;      // input and state; -1 = none
    bool StayOpenAfterSave = false;

    TComboBox* suiDBLookupComboBox1;   // "Grupo*"
    TEdit* suiDBEdit3;                 // "Nome do Sub Grupo"
    TDBGrid* suiDBGrid1;               // "Lista"
    TButton* suiButton3;               // "&Cadastrar"
    TButton* suiButton2;               // "&Salvar" / "&Alterar"
    TButton* suiButton4;               // "&Excluir" / "&Cancelar"
    TButton* btNovoGrupo;              // "&Novo", no action
    TQuery* qryGrid;
    TDataSource* dsGrid;

    void FormShow(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiDBLookupComboBox1Change(TObject* Sender);
    void qryGridAfterScroll();

    bool Editing() const { return editingKey_ >= 0; }
    int RowGroup() const;

private:
    void ReloadList();
    void Captions();
    void SelectGroup(int code);
    TDatabase* db_;
    QList<int> groupCodes_;
    int editingKey_ = -1;   // -1 browsing, 0 new row, >0 the subgroup being changed
    bool shown_ = false;
    bool loading_ = false;
};
