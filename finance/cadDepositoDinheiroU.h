#pragma once
// "Deposito em Conta": cash (or a cheque) of the cash book deposited into a company account; the
// pair is written by MovBancoRules::Deposit.

#include "finance/cash/MovBancoRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>
#include <optional>

class TcadDepositoDinheiroF : public TForm {
public:
    explicit TcadDepositoDinheiroF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener (the console) ---------------------------------------------------
    rtl::TDateTime ConsoleDay = 0;             // the cash tab's calendar day
    std::optional<int> PanelUser;              // the top panel's "Usuários:"; none: "TODOS"
    std::optional<int> PanelRegister;          // the top panel's "Caixa:"; none: "TODOS"
    MovBancoRules::TEstacao Station;           // the station's registers
    std::function<rtl::TDateTime()> Clock;     // tests set it
    std::function<void()> OpenCompanySettings; // "&Nova": the company settings on the bank accounts
    std::function<void()> OpenDepartments;     // "N&ovo": the departments' register

    TMaskEdit* edtData;        // "Data*"
    TComboBox* cbConta;        // "Conta Bancária*"
    TEdit* edtValor;           // "Valor*"
    TComboBox* cbForma;        // "Forma de Deposito*"
    TComboBox* cbGrupo;        // "Grupo*", fixed
    TComboBox* cbDepartamento; // "Departamento*"
    TButton *btnSalvar, *btnNova, *btnNovoDepartamento;
    QString LastRefusal;

    void FormShow(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void LoadAccounts();
    void LoadDepartments();

private:
    void Build();
    rtl::TDateTime Now() const;

    TDatabase* db_;
    QList<int> accountCodes_, departmentCodes_;
};
