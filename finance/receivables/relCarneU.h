#pragma once
// The payment booklet: one coupon with its stub per instalment, four to an A4 page, from rows
// computed by CarneRules before the pages are drawn.

#include "finance/receivables/CarneRules.h"
#include "platform/report/QuickRpt.h"

#include <QList>

class TcadVendaF;

class TrelCarneF : public TQuickRep {
public:
    TrelCarneF(const QList<CarneRules::TParcela>& parcelas, const QString& fantasia, double pcMes);

private:
    QList<CarneRules::TParcela> parcelas_;
    QString fantasia_;
    double pcMes_;
    int proxima_ = 0, atual_ = -1;
    const CarneRules::TParcela& Atual() const { return parcelas_[atual_]; }
};

namespace relCarneU {
// The rows of the open sale screen: its instalments with the customer of the document.
QList<CarneRules::TParcela> DaVenda(TcadVendaF& f);
// The sale screen's booklet ("TrelCarneF") and promissory note ("TrelPromissoria2F").
void RegisterScreens();
} // namespace relCarneU
