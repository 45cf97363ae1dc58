// Load files of the price-computing scales and the free weighed-item codes.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TDatabase;

namespace FuncoesU {

// What one export wrote. A record whose price or nutrient does not fit its fixed-width field
// is left out (a wider field would shift every following field of the record and the scale
// would read it corrupt); LeftOut names those products and nutrition tables.
struct TScaleExport {
    QStringList Items;     // ITENSMGV.txt or ITENSFILIZOLA.txt
    QStringList Sectors;   // SETORTXT.txt (Filizola only)
    QStringList Nutrition; // INFNUTRI.txt
    QStringList Folders;   // the scale folders written, in company order
    QStringList LeftOut;
    // "Produtos não enviados à balança (valor acima do limite do arquivo): " and the names;
    // empty when nothing was left out.
    QString Message() const;
};

// The digits of a value formatted "########0000.00" (12.5 -> "001250").
QString ScalePriceDigits(double value);

// Writes the item files of one scale family (MGV, or Filizola with its sector file), then
// "INFNUTRI.txt" and, last, the empty "ARQSOK.txt" into the existing scale folder
// (CAMINHOTOLEDO) of every company. The department comes from the company companyCode; the
// promotion in force today applies when it has no department or the station's one
// (departmentCode); of two in force the one registered last wins.
TScaleExport ExportScaleFiles(TDatabase& db, bool filizola, int companyCode, int departmentCode,
                              const QDate& today = QDate::currentDate());

// The last weighed-item code before the first gap among the 7-character codes beginning with
// "2" of products and price rows (any status or unit), the highest one without a gap, 0 when
// none is used. Codes with a non-digit are skipped. The new code is the result plus one.
qint64 FindFreeWeighedCode(TDatabase& db);

} // namespace FuncoesU
