#pragma once
// "Cálculo de Antecipação": what the business keeps of a card payment under each way of paying,
// before and after the administrator pays the instalments in advance. Changes no data.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

class TFlatEdit;

class TcadAntecipacaoF : public TForm {
public:
    explicit TcadAntecipacaoF(QWidget* owner, TDatabase* db = nullptr);

    // Set by the caller before the show.
    rtl::Currency GrossTotal;
    rtl::Currency TotalCost;

    TComboBox* FlatComboBox1;   // "Administrador de cartão:"
    QStringList Administrators; // COD_CLIENTE at the list's positions
    TLabel* lblTotalBruto;
    TLabel* lblTotalCusto;
    TFlatEdit* FlatEdit1;     // "Vlr. Entrada em dinheiro:"
    TStringGrid* StringGrid1; // 13 rows under the column heads

    void FormShow(TObject* Sender);
    void FlatComboBox1Change(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);
    void Calcula();

private:
    TDatabase* db_;
};
