#pragma once
// Rental tariffs: the price of a container size for a number of days, a payment form and the
// combined flag.

#include "sales/CadastroPgtoBase.h"

class TcadFormasPgtoF : public TCadastroPgtoBaseF {
public:
    explicit TcadFormasPgtoF(QWidget* owner, TDatabase* db = nullptr);

    TDBEdit* suiDBEdit3;         // "Qtde.Dias"
    TDBComboBox* suiDBComboBox1; // size
    TDBComboBox* suiDBComboBox3; // payment form
    TDBCheckBox* suiDBCheckBox1; // "Comb."
    TDBEdit* suiDBEdit1;         // value
    TLabel* lblFormaPgto;
    TLabel* lblValor;
    TPanel* pnlCombinado;

    void FormShow(TObject* Sender);
    void suiDBComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBComboBox3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // The sizes a tariff may have.
    static QStringList Sizes();

protected:
    void NewRowDefaults() override;

private:
    void LoadPaymentForms();
};
