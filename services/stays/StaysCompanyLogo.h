#pragma once
// The company row and logo the printed sheets of stays and rentals carry.

#include <QVariantMap>

class TQRImage;

namespace StaysCompanyLogo {

// `given` when not empty, else the data module's company row (column names upper case).
QVariantMap CompanyRow(const QVariantMap& given);
// The picture file named by the row's IMAGEM into `image` (cleared first; nothing when missing).
void LoadLogo(TQRImage* image, const QVariantMap& company);

} // namespace StaysCompanyLogo
