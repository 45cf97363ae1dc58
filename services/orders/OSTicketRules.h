#pragma once
// The 40-column line rules of an order's receipt-printer tickets: the margin, centred texts,
// the dash line, the order number and the customer's address over two lines.

#include <QString>
#include <QStringList>

namespace OSTicketRules {

inline constexpr int kWidth = 40;
// ECF_MARGEM_ESQ + 1 blanks; none when the setting is negative.
QString Margin(int margemEsq);
// Cut to 40 characters, trimmed, and indented by round((40 - length) / 2), ties to even.
QString Centred(const QString& text);
QString DashLine();
// NR_OS padded with zeros to four characters ("0007"; longer numbers as they are).
QString OrderNumber(int nrOs);
// "ENDEREÇO: " + the first 30 characters; characters 31 to 60 go on a second line, indented by
// ten blanks, only when they are more than three once trimmed.
QStringList AddressLines(const QString& address);

} // namespace OSTicketRules
