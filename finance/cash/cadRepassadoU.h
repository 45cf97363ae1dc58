#pragma once
// "Cheque Repassado": the cheque (or every cheque selected in the console) passed on to a customer
// or supplier, optionally exchanged for money at a monthly discount rate.

#include "finance/cash/ChequeStatusDialogs.h"

#include <QPair>

class TcadRepassadoF : public TChequeStatusForm {
public:
    explicit TcadRepassadoF(QWidget* owner, TDatabase* db = nullptr);

    int RecipientCustomer = -1;       // the customer chosen in "Repassado para*"
    bool FromPayablesConsole = false; // set by the payables console
    // The customer lookup on the typed text: the code (-1: none) and the name.
    std::function<QPair<int, QString>(const QString& typed)> LookupCustomer;

    TLabel* lblDias;
    TEdit* edtDias;        // "Dias"
    TEdit* edtRepassado;   // "Repassado para*"
    TCheckBox* chkTrocado; // "C&heque trocado por dinheiro"
    TEdit *edtValor, *edtTaxa, *edtDescontado, *edtRecebido;

    void DateExit();
    void DaysExit();
    void Recalculate();

protected:
    void Save() override;

private:
    void Exchanged();
    void RecipientChanged();
    bool settingText_ = false;
};
