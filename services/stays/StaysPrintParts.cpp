/*
 * Creates text labels on report bands and loads a logo picture from a named file.
 */
#include "services/stays/StaysPrintParts.h"

#include "platform/report/QuickRpt.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace StaysPrintParts {

TQRLabel* Label(TQRBand* band, double left, double top, double width, const QString& text, bool bold, double size)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    // The height is fixed at 15 whatever the font size, so a much larger size needs its own
    // bounds.
    l->SetBounds(left, top, width, 15);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

void LoadLogo(TQRImage* image, const QVariant& file)
{
    image->Clear();
    const QString name =
        (file.typeId() == QMetaType::QByteArray ? QString::fromUtf8(file.toByteArray()) : file.toString()).trimmed();
    // The image is already cleared, so an empty name or a missing file leaves it blank.
    if (name.isEmpty()) return;
    const QString local = win::MapPath(name);
    if (QFileInfo::exists(local)) image->LoadFromFile(local);
}

} // namespace StaysPrintParts
