// The scale's reading handler of the data module: the answer becomes the sale item's quantity.

#include "core/DadosU.h"
#include "platform/data/DB.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Control characters, quotes, backquote, DEL and bytes above 127 as "#code ".
QString BalancaPrintable(const QString& answer)
{
    QString out;
    for (const QChar c : answer) {
        const ushort u = c.unicode();
        if (u < 32 || u == '"' || u == '\'' || u == '`' || u == 127 || u > 127) out += QStringLiteral("#%1 ").arg(u);
        else out += c;
    }
    return out;
}

QString BalancaDigits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

} // namespace

void TdadosF::RvdBAL1LePeso(double weight, const QString& answer)
{
    LastScaleWeight = weight;
    // The point-of-sale screen's weight edit is served by that screen's own handler.
    if (!WeighForSaleItem) {
        if (PosScaleReading) PosScaleReading(weight);
        return;
    }
    if (!ScaleQuantityField) return;
    const bool toledo = ScaleModelName.trimmed().left(6).toUpper() == QLatin1String("TOLEDO");
    double quantity = 0;
    if (toledo) {
        const QString d = BalancaDigits(BalancaPrintable(answer));
        double v = 0;
        quantity = rtl::TryStrToFloat(d.mid(1, 2) + QLatin1Char(',') + d.mid(3, 3), v) ? 10 * v : 0;
    }
    ScaleQuantityField->SetAsFloat(quantity);
    if (ScaleQuantityField->AsFloat() == 0) {
        const int stx = answer.indexOf(QChar(2));
        const QString cut = answer.mid(stx + 2, 5);
        double v = 0;
        if (rtl::TryStrToFloat(cut.mid(1, 2) + QLatin1Char(',') + cut.mid(3, 3), v))
            ScaleQuantityField->SetAsFloat(v / 100);
    }
}
