#pragma once
// The numbering and the registration of a sale's CT-e or MDF-e: the proposed number, and the
// registry row, the sale's number columns, the number released from other sales and the row
// marked "PENDENTE", written together.

#include <QString>
#include <QVariant>

class TDatabase;

namespace CadVendaTransporte {

enum class TDocTransporte { Cte,
                            Mdfe };

// The next number of the company's series when the sale has none yet (its number column empty or
// 0), else the number already in the sale's row.
int NumeroProposto(TDatabase& db, TDocTransporte kind, int sale, const QVariant& saleNumber, int company, int series);

// Replaces the sale's registry row of the kind that was neither transmitted nor cancelled and,
// when no transmitted or cancelled one remains, inserts the new row, writes the sale's number
// and series, releases the number from other sales' rows still open and marks the sale's row
// "PENDENTE". One transaction: a failure leaves none of it. False when a transmitted or
// cancelled row remained (nothing inserted).
bool RegistraDocumento(TDatabase& db, TDocTransporte kind, int sale, int number, int series, int company, const QString& fileName);

// The XML file's name: digits of the number only.
QString NomeArquivo(TDocTransporte kind, int number);

} // namespace CadVendaTransporte
