#pragma once
// The order-ticket printers of a product group, as the ticket printers read them.

#include <QStringList>

class TDatabase;

namespace catalog {

inline const QString kNoPrinter = QStringLiteral("NENHUMA");

// The three printers of `group` (null or empty read as "NENHUMA"). With printers per station
// (EMPRESA_IMPGRUPOCAIXA = 'S') they come from the station's CAD_IMPGRUPO row, and a station
// without a row reads "NENHUMA" for all three; otherwise from the group row itself.
QStringList GroupPrinters(TDatabase& db, int group, int station);
// Whether a printer value names a printer.
bool IsPrinterName(const QString& value);

} // namespace catalog
