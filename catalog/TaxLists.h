#pragma once
// The pick lists of the tax-table columns, read from the list file compiled into the program.
// Every list but the fiscal printer rates begins with an empty item, which clears the value.

#include <QStringList>

namespace catalog {

// The list of a column of IMPOSTOS by its name ("ORIGEM", "CFOP_SAIDA_DENTRO", ...); empty for
// a column without a list.
QStringList TaxList(const QString& column);

QStringList OriginList();       // ORIGEM
QStringList CsosnList();        // CSOSN
QStringList IcmsOutgoingList(); // CST
QStringList IcmsIncomingList(); // CST_ENTRADA
QStringList IpiOutgoingList();  // CST_IPI
QStringList IpiIncomingList();  // CST_IPI_ENTRADA
QStringList BaseModeList();     // IMPOSTOS_MODBC
QStringList StBaseModeList();   // IMPOSTOS_MODBCST
QStringList ReceiptRateList();  // ALIQ_CUPOM

// The six CFOP columns, sales in the state, to other states and abroad, then purchases.
inline const QStringList kCfopColumns{QStringLiteral("CFOP_SAIDA_DENTRO"), QStringLiteral("CFOP_SAIDA_FORA"),
                                      QStringLiteral("CFOP_SAIDA_PAIS"),   QStringLiteral("CFOP_ENTRADA_DENTRO"),
                                      QStringLiteral("CFOP_ENTRADA_FORA"), QStringLiteral("CFOP_ENTRADA_PAIS")};

} // namespace catalog
