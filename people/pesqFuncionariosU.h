#pragma once
// The employee search: employees by name, nickname or department, active or inactive, that
// positions the employee registration screen's table on the chosen one.

#include "platform/vcl/Forms.h"

class TpesqFuncionariosF : public TForm {
public:
    // employees: the registration screen's employee table (over FUNCIONARIO), which the search
    // moves and orders while it is open; db: the database to read, the table's when null.
    TpesqFuncionariosF(QWidget* owner, TTable* employees, TDatabase* db = nullptr);
    ~TpesqFuncionariosF() override;

    TEdit* suiEdit1;         // "PESQUISAR:"
    TCheckBox* suiCheckBox1; // " Funcionários Inativos"
    TButton* suiButton1;     // "OK"
    TDBGrid* suiDBGrid1;
    TTimer* Timer1; // empties the type-ahead buffer
    TQuery* qryFuncionarios;
    TDataSource* dsFuncionarios;

    // The column that orders the registration screen's table and guides the type-ahead.
    QString SortColumn = QStringLiteral("NM_FUNCIONARIO");
    QString TypeAhead;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit1Change(TObject* Sender);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiCheckBox1Click(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void suiDBGrid1TitleClick(TColumn* Column);
    void Timer1Timer(TObject* Sender);

    // Background of rows of inactive employees, RGB(255, 113, 113).
    static constexpr int kInactiveColor = 0x7171FF;

private:
    void RunEmployeeSearch();
    void ChooseEmployee();
    TTable* employees_;
};
