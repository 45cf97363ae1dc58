#pragma once
// The municipality register: the municipalities by name with their state, one typed above the
// list, added, changed, or deleted while no other record names it.

#include "platform/vcl/Forms.h"

class TDBLookupComboBox;
class TTimer;

class TcadMunicipiosF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadMunicipiosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadMunicipiosF() override;

    TTable* tbMunicipios;
    TDataSource* dsMunicipios;
    TQuery* qryEstados;
    TDataSource* dsEstados;
    TDBEdit* suiDBEdit1;                  // "Nome do Município*"
    TDBLookupComboBox* DBLookupComboBox1; // "Estado*"
    TDBEdit* suiDBEdit2;                  // "Código IBGE*"
    TDBGrid* suiDBGrid1;                  // "Lista"
    TButton* suiButton1;                  // "F2 - Cadastrar"
    TButton* suiButton2;                  // "F3 - Alterar" / "F3 - Salvar"
    TButton* suiButton3;                  // "F4 - Excluir" / "F4 - Cancelar"
    TTimer* Timer1;                       // empties the grid's search text
    QString Busca;                        // what was typed in the grid

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void Timer1Timer(TObject* Sender);

private:
    void Estados();
    TDatabase* db_;
};
