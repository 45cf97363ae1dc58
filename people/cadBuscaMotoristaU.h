#pragma once
// The driver, seller and employee lookup: active employees by name, nickname or CPF; by default
// only those marked as carriers.

#include "core/LookupForm.h"
#include "platform/rtl/Currency.h"

class TcadBuscaMotoristaF : public lookup::TSuiLookupForm {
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

    TButton* suiButton1; // "F2 - NOVO"
    TLabel* lblInfo;
    TQuery* qryMotorista;
    TDataSource* dsMotorista;

    // The show, the close and the keys of the box and the list are the lookup's.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift); // F2: "NOVO"
    void suiButton1Click(TObject* Sender);

private:
    void Opening() override;
    void Search() override;
    void TakeCurrentRow() override;
    void Cancelled() override;
    void ShowDriverInfo();
};
