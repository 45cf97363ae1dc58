#pragma once
// Departments: a name and a colour that paints the department's rows in lists.

#include "platform/vcl/Forms.h"

class TcadDepartamentosF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadDepartamentosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadDepartamentosF() override;

    TTable* tbDepartamentos;
    TDataSource* dsDepartamentos;
    TDBEdit* suiDBEdit3;     // "Nome do Departamento*"
    TColorBox* suiColorBox1; // "Cor"
    TDBGrid* suiDBGrid1;     // "Lista"
    TButton* suiButton3;     // "F2 - Cadastrar"
    TButton* suiButton2;     // "F3 - Salvar" / "F3 - Alterar"
    TButton* suiButton4;     // "F4 - Excluir" / "F4 - Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void suiDBGrid1DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, int State);

private:
    void dsDepartamentosDataChange();
    TDatabase* db_;
};
