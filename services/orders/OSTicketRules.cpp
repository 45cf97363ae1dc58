#include "services/orders/OSTicketRules.h"

namespace OSTicketRules {

QString Margin(int margemEsq) { return margemEsq < 0 ? QString() : QString(margemEsq + 1, QLatin1Char(' ')); }

QString Centred(const QString& text)
{
    const QString t = text.left(kWidth).trimmed();
    const int gap = kWidth - int(t.size());
    // Half of an odd gap rounds to the even neighbour (banker's rounding).
    int indent = gap / 2;
    if (gap % 2 != 0 && indent % 2 != 0) ++indent;
    return QString(std::max(indent, 0), QLatin1Char(' ')) + t;
}

QString DashLine() { return QString(kWidth, QLatin1Char('-')); }

QString OrderNumber(int nrOs) { return QString::number(nrOs).rightJustified(4, QLatin1Char('0')); }

QStringList AddressLines(const QString& address)
{
    const QString a = address.trimmed();
    QStringList out{QStringLiteral("ENDEREÇO: ") + a.left(30)};
    const QString rest = a.mid(30, 30).trimmed();
    if (a.size() > 30 && rest.size() > 3) out << QString(10, QLatin1Char(' ')) + a.mid(30, 30);
    return out;
}

} // namespace OSTicketRules
