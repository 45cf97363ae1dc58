#pragma once
// Two saved lines of a document exchange their places: their keys, with the rows that belong to
// them (complement, odontogram, clothes, deliveries), in one transaction.

#include <QVariant>

class TDatabase;

namespace SaleLines {

void ExchangeLines(TDatabase& db, const QVariant& document, const QVariant& a, const QVariant& b);

} // namespace SaleLines
