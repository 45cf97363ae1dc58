#pragma once
// The payment booklet: one coupon with its stub per instalment, four to an A4 page, from rows
// computed by CarneRules before the pages are drawn.

#include "finance/receivables/CarneRules.h"
#include "platform/report/QuickRpt.h"

#include <QList>

class TDatabase;
namespace SaleDocument {
struct TSaleDocument;
}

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
// The rows of the sale `sale`: its instalments with the sale's customer; none for no sale.
QList<CarneRules::TParcela> DaVenda(TDatabase& db, int sale);
// The same of a sale as read (its customer's register read from the database).
QList<CarneRules::TParcela> DoDocumento(TDatabase& db, const SaleDocument::TSaleDocument& sale);
// The sale screen's booklet ("TrelCarneF") and promissory note ("TrelPromissoria2F").
void RegisterScreens();
} // namespace relCarneU
