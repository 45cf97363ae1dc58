#pragma once
// The promissory note: one note per instalment, four to an A4 page, from rows computed by
// CarneRules before the pages are drawn.

#include "finance/receivables/CarneRules.h"
#include "platform/report/QuickRpt.h"

#include <QList>

class TrelPromissoria2F : public TQuickRep {
public:
    TrelPromissoria2F(const QList<CarneRules::TParcela>& parcelas, const CarneRules::TEmpresa& empresa, double pcMes);
    TQRImage* imgPromissoria; // "promissoria.bmp", when it exists

private:
    QList<CarneRules::TParcela> parcelas_;
    CarneRules::TEmpresa empresa_;
    double pcMes_;
    int proxima_ = 0, atual_ = -1;
    const CarneRules::TParcela& Atual() const { return parcelas_[atual_]; }
};
