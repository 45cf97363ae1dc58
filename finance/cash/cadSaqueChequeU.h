#pragma once
// "Cheque Compensado": the cheque cleared at the bank, cashed, or placed in custody at a bank with
// its fee. The account list serves the custody and the bank clearing of a customers' cheque held
// in the cash, whose money goes to the chosen account.

#include "finance/cash/ChequeStatusDialogs.h"

#include <QList>

class TcadSaqueChequeF : public TChequeStatusForm {
public:
    explicit TcadSaqueChequeF(QWidget* owner, TDatabase* db = nullptr);

    std::function<void()> OpenCompanyAccounts; // "&Nova"

    TRadioButton *rbBanco, *rbDinheiro, *rbCustodia; // "Compensar no banco", "Sacar em dinheiro", "Custodiar no banco"
    TLabel *lblBanco, *lblTaxa, *lblSaque;
    TComboBox* cbBanco; // "Banco:"
    TButton* btnNova;
    TEdit *edtTaxa, *edtSaque; // "Vlr.Taxa:", "Vlr.Saque:"

    void LoadAccounts();
    ChequeStatusRules::TChoice Choice() const;

protected:
    void Save() override;

private:
    void ChoiceChanged();
    QList<int> accountCodes_;
};
