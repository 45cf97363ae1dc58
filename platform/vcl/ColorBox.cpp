/*
 * One table of 16 names and colours serves the lookups both ways and fills the combo box. The box
 * stores no colour of its own: the selection is the text of the current row, turned back through
 * the table.
 */
#include "platform/vcl/ColorBox.h"

#include <QPixmap>

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

const NamedColor kStandardColors[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon},   {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple},   {"clTeal", clTeal},   {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},         {"clLime", clLime},   {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite},
};

} // namespace

QString ColorToIdent(TColor color)
{
    for (auto& c : kStandardColors)
        if (c.color == color) return QString::fromLatin1(c.name);
    return QString();
}

bool IdentToColor(const QString& ident, TColor& color)
{
    // Surrounding spaces and case are ignored, so " CLRED " finds clRed.
    for (auto& c : kStandardColors)
        if (ident.trimmed().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.color;
            return true;
        }
    return false;
}

TColorBox::TColorBox(QWidget* parent) : TComboBox(parent)
{
    SetStyle(csDropDownList);
    for (auto& c : kStandardColors) {
        QPixmap swatch(14, 14);
        swatch.fill(ColorToQColor(c.color));
        Items().Add(QString::fromLatin1(c.name));
        // The icon goes on the row just appended, so Add has to come first.
        setItemIcon(count() - 1, QIcon(swatch));
    }
    SetSelected(clWhite);
}

TColor TColorBox::Selected() const
{
    // IdentToColor leaves c alone when the text is no known name, so white is the answer then.
    TColor c = clWhite;
    IdentToColor(Text(), c);
    return c;
}

void TColorBox::SetSelected(TColor color)
{
    QString name = ColorToIdent(color);
    if (name.isEmpty()) name = QStringLiteral("clWhite");
    SetItemIndex(findText(name));
}
