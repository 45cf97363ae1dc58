#pragma once
// The pick lists of the tax-table columns, compiled into the program. Every list but the fiscal
// printer rates begins with an empty item, which clears the value.

#include <QStringList>

namespace catalog {

QStringList OriginList();          // ORIGEM
QStringList CsosnList();           // CSOSN
QStringList IcmsOutgoingList();    // CST
QStringList IcmsIncomingList();    // CST_ENTRADA
QStringList IpiOutgoingList();     // CST_IPI
QStringList IpiIncomingList();     // CST_IPI_ENTRADA
QStringList BaseModeList();        // IMPOSTOS_MODBC
QStringList StBaseModeList();      // IMPOSTOS_MODBCST
QStringList ReceiptRateList();     // ALIQ_CUPOM

}  // namespace catalog
