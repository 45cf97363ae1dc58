#pragma once
// The driver, seller and employee lookup: active employees by name, nickname or CPF; by default
// only those marked as carriers.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TButton;
class TDBGrid;
class TDataSource;
class TDatabase;
class TEdit;
class TLabel;
class TQuery;
class TTimer;

class TcadBuscaMotoristaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaMotoristaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaMotoristaF() override;

    // Inputs (false on creation): every active employee instead of the carriers.
    bool SellersMode = false;   // caption "Vendedores"
    bool EmployeesMode = false; // caption "Funcionários"

    // Results.
    int EmployeeCode = -1;
    QString EmployeeName;
    QString EmployeeCpf;
    QString Rntrc;
    QString Nickname;
    rtl::Currency RentalCommissionPct;

    TEdit* suiEdit1;     // "Pesquisa:"
    TButton* suiButton1; // "F2 - NOVO"
    TDBGrid* suiDBGrid1;
    TLabel* lblInfo;
    TTimer* Timer1;
    TQuery* qryMotorista;
    TDataSource* dsMotorista;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit1Change(TObject* Sender);
    void suiEdit1Enter(TObject* Sender);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);

private:
    void RunDriverSearch();
    void ChooseDriver();
    void ShowDriverInfo();
};
