#pragma once
// The bands the printed sheets of an order share: the customer block, the equipment block, a
// heading with its text, the ruled table for handwriting, the signatures. Each reads the sheet's
// data when it prints, so one layout serves every order it is loaded with.

#include "platform/rtl/DateUtils.h"
#include "services/orders/relOSRules.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class TDataSet;
class TDatabase;
class TQRBand;
class TQRImage;
class TQRLabel;
class TQuickRep;

namespace relOSBands {

struct TSheetData {
    QVariantMap Row;     // the order with its customer, employee and fleet vehicle
    QVariantMap Company; // the company row
    rtl::TDateTime Now = 0;
    QString LineOfBusiness() const
    {
        return Company.value(QStringLiteral("EMPRESA_RAMOATIVIDADE")).toString().trimmed();
    }
    QString Row_(const char* c) const { return relOSRules::Text(Row, c); }
    QString Company_(const char* c) const { return relOSRules::Text(Company, c); }
};

TQRLabel* Text(TQRBand* band, double left, double top, double width, const QString& caption, bool bold = false,
               double size = 9);
TQRLabel* Value(TQRBand* band, double left, double top, double width, std::function<QString()> text, bool bold = false,
                double size = 9);
TQRBand* Next(TQRBand* band, double height); // a child band printed after `band`

// Each adds its band after `after` and returns it.
// `masked`: the document under its mask (the closing document), else as stored.
TQRBand* Customer(TQRBand* after, const TSheetData* d, bool withEmail, bool halfPage, bool masked = false);
TQRBand* EquipmentBlock(TQRBand* after, const TSheetData* d, relOSRules::TSheet sheet);
TQRBand* Heading(TQRBand* after, std::function<QString()> heading, std::function<QString()> text, double left = 0,
                 double width = 718);
std::function<QString()> Fixed(const QString& text);
// A word-wrapped text without a heading, growing with its lines.
TQRBand* Paragraph(TQRBand* after, std::function<QString()> text);
// The accessories heading of the sheet by line of business.
std::function<QString()> AccessoriesHeading(const TSheetData* d, relOSRules::TSheet sheet);
TQRBand* RuledTable(TQRBand* after, int rows);
TQRBand* PlaceAndDate(TQRBand* after, const TSheetData* d);
TQRBand* Signatures(TQRBand* after, std::function<QString()> left, std::function<QString()> right,
                    std::function<QString()> rightBelow = {});

// The page header of the full-page sheets: "Sistema Mirav", the date and time, the logo.
TQRImage* PageHeader(TQuickRep* report, const TSheetData* d);
// The items grouped by TIPO_SERVICO (one row each; an order without items has one empty row): the
// heading, a line per item whose VL_BRUTO adds to *groupSum, and the group footer, returned for
// the caller's texts; the footer sets *groupSum back to 0 after it prints.
TQRBand* ItemGroups(TQuickRep* report, TDataSet* items, double* groupSum);
// The instalments of a RECEBER dataset, from its current row on, in its order.
QList<relOSRules::TInstalmentLine> InstalmentLines(TDataSet& receber);

// The order row of the opening sheets (:pOS) as column -> value; empty when there is no such order.
QVariantMap OpeningRow(TDatabase& db, int nrOs);
// The company row of the main data module (empty without one).
QVariantMap SessionCompany();
// The company logo (EMPRESA.IMAGEM names a file) into the picture, when the file exists.
void LoadLogo(TQRImage* image, const QVariantMap& company);

} // namespace relOSBands
