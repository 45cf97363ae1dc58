#pragma once
// The write of the table transfer and merge: the lines copied, moved or reduced between the two
// sales, both sales re-totalled, the delivery data and, for an emptied side, its payments handed
// to the other, in one transaction. It reads nothing of the screen: the grids' rows and the
// destination table come in, read before.

#include "platform/rtl/Currency.h"
#include "pos/cadTransfereMesaRules.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class TDatabase;

namespace cadTransfereMesaGrava {

struct TTransfer {
    int OriginSale = 0;
    int DestinationSale = -1; // -1: a new sale for Table
    int Table = 0;            // the destination table typed
    // The new sale's columns (DestinationSale -1), read before: its keys and NOTA_MESA are the save's.
    std::optional<QList<std::pair<QString, QVariant>>> NewSaleHeader;
    QList<QStringList> OriginRows, DestinationRows; // the grids' rows (cadTransfereMesaRules' columns)
    bool OriginEmpty = false, DestinationEmpty = false;
    rtl::Currency OriginPaid{}, DestinationPaid{};
    cadTransfereMesaRules::TDeliveryMode Mode = cadTransfereMesaRules::TDeliveryMode::None;
};

// Writes the transfer; the destination sale's key. Throws on failure, having written nothing.
int Save(TDatabase& db, const TTransfer& transfer);

// Merges the other open bill into the current one, in one transaction: its lines, instalments
// and cash and bank rows become the current sale's, whose totals and partial payment then
// count both; the other sale is excluded. Throws on failure, having written nothing.
void Merge(TDatabase& db, int current, int merged);

} // namespace cadTransfereMesaGrava
