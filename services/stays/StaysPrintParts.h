#pragma once
// Pieces the rental prints share: a text of a band and the company's logo file.

#include <QString>
#include <QVariant>

class TQRBand;
class TQRImage;
class TQRLabel;

namespace StaysPrintParts {

// A fixed text of the band at the place given, in points.
TQRLabel* Label(TQRBand* band, double left, double top, double width, const QString& text, bool bold = false,
                double size = 8);
// The logo from the file the company names (text or bytes), when it exists; else none.
void LoadLogo(TQRImage* image, const QVariant& file);

} // namespace StaysPrintParts
