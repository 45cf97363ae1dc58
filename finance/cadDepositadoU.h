#pragma once
// "Cheque Depositado em Conta": a cheque of the cheque console deposited into an account
// (MovBancoRules::DepositCheque) or, with TransferMode, money moved from the console's bank tab
// account into another (MovBancoRules::Transfer). Closing without "&OK" writes nothing.

#include "finance/cash/MovBancoRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>
#include <optional>

class TcadDepositadoF : public TForm {
public:
    explicit TcadDepositadoF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener -------------------------------------------------------------------
    bool TransferMode = false;
    std::optional<int> Conta;            // transfer: the bank tab's account; none: "TODOS"
    int NrSeq = 0;                       // cheque: the console's current cheque
    std::optional<QString> ListedStatus; // cheque: its STATUS as the console listed it
    std::function<rtl::TDateTime()> Clock;
    std::function<void()> OpenCompanySettings; // "&Nova": the company settings on the bank accounts
    // ---- Results -------------------------------------------------------------------------------
    bool Saved = false;
    QString LastRefusal;

    TLabel* lblData;        // "Data Deposito" / "Data Transf."
    TMaskEdit* edtData;     // the cheque's DT_MOVIMENTO
    TMaskEdit* edtDataHora; // transfer: "DD/MM/YY HH:MM"
    TComboBox* cbConta;     // "Conta Bancária*"
    TLabel* lblValor;       // "Valor Transferido:"
    TEdit* edtValor;
    TButton *btnOK, *btnCancelar, *btnNova;

    void FormShow(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void LoadAccounts();

private:
    void Build();
    rtl::TDateTime Now() const;
    std::optional<int> ChosenAccount() const;

    TDatabase* db_;
    QList<int> accountCodes_;
};
