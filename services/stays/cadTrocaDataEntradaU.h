#pragma once
// "Data da Entrada": the check-in date and time and the planned departure of a stay. The opener
// pre-fills StaysScreens::EntryDates; "F4 - OK" hands the two moments back and sets Confirmed.
// With a reservation in use the moments also go to the main window for the sale screen.

#include "platform/vcl/Forms.h"

#include <QDateTime>

#include <functional>

namespace cadTrocaDataEntradaRules {
// "DD/MM/YY" and "HH:MM" as one moment (seconds ":00"); EConvertError when it does not convert.
QDateTime Moment(const QString& date, const QString& time);
} // namespace cadTrocaDataEntradaRules

class TcadTrocaDataEntradaF : public TForm {
public:
    explicit TcadTrocaDataEntradaF(QWidget* owner);

    TMaskEdit* edtDataEntrada; // "Data Entrada*:"
    TMaskEdit* edtHoraEntrada;
    TMaskEdit* edtDataSaida; // "Previsão Saída:"
    TMaskEdit* edtHoraSaida;
    TButton* btnOK; // "F4 - OK"
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    void btnOKClick(TObject* Sender);

private:
    void FormShow(TObject* Sender);
};
