// The line rules of the receipt-printer tickets.

#include "services/orders/OSTicketRules.h"

#include <gtest/gtest.h>

namespace {

namespace T = OSTicketRules;

TEST(TicketRules, CentringCutsAndRoundsHalvesToEven)
{
    const struct {
        int length;
        int indent, printed;
    } cases[] = {{50, 0, 40}, {40, 0, 40}, {39, 0, 39}, {38, 1, 38}, {37, 2, 37}, {35, 2, 35}, {33, 4, 33}, {0, 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString line = T::Centred(QString(c.length, QLatin1Char('A')));
        EXPECT_EQ(line.size() - line.trimmed().size(), c.indent);
        EXPECT_EQ(line.trimmed().size(), c.printed);
    }
    EXPECT_EQ(T::Centred("  OFICINA  "), QString(16, ' ') + "OFICINA");
}

TEST(TicketRules, MarginNumberDashesAndAddress)
{
    EXPECT_EQ(T::Margin(-1), "");
    EXPECT_EQ(T::Margin(0), " ");
    EXPECT_EQ(T::Margin(2), "   ");
    EXPECT_EQ(T::OrderNumber(7), "0007");
    EXPECT_EQ(T::OrderNumber(12345), "12345");
    EXPECT_EQ(T::DashLine(), QString(40, '-'));
    const QString street = "RUA DOUTOR JOAO PESSOA DA SILVA"; // 31 characters
    ASSERT_EQ(street.size(), 31);
    const struct {
        QString address;
        QStringList lines;
    } cases[] = {
        {street.left(30), {"ENDEREÇO: " + street.left(30)}},
        {street, {"ENDEREÇO: " + street.left(30)}},
        {street + "XY", {"ENDEREÇO: " + street.left(30)}},
        {street + "XYZ", {"ENDEREÇO: " + street.left(30), QString(10, ' ') + "AXYZ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(T::AddressLines(c.address), c.lines) << c.address.toStdString();
}

} // namespace
