// What the web booking synchronisation makes of the booking site's rows: the days, the room, the
// booker as a new customer and the guests' remark.

#include "services/stays/ReservasOnlineRules.h"

#include <gtest/gtest.h>

namespace {

namespace WebR = ReservasOnlineRules;

// The two notations treat a time differently: "2024-03-09 15:20:00" comes back as midnight of the
// 9th, while "07/03/2024 14:30" keeps its 14:30. Surrounding blanks are ignored, but a month or
// day without its leading zero, an impossible date such as 30 February and an empty text give no
// day.
TEST(WebBookingRules, BookingDaysReadAsYearMonthDayOrAsADateAndTime)
{
    struct TCase {
        const char* Text;
        QDateTime Expected; // invalid: not a day
    } cases[] = {
        {"2024-03-07", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"2024-03-09 15:20:00", QDateTime(QDate(2024, 3, 9), QTime(0, 0))},
        {" 2024-12-31 ", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"07/03/2024 14:30", QDateTime(QDate(2024, 3, 7), QTime(14, 30))},
        {"07/03/2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"2024-3-7", QDateTime()},
        {"2024-02-30", QDateTime()},
        {"amanhã", QDateTime()},
        {"", QDateTime()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<QDateTime> day = WebR::BookingDay(QString::fromUtf8(c.Text));
        EXPECT_EQ(day.has_value(), c.Expected.isValid());
        // The values are compared only when both sides have one, so a wrong refusal fails on the
        // line before instead of dereferencing an empty optional.
        if (day && c.Expected.isValid()) { EXPECT_EQ(*day, c.Expected); }
    }
    EXPECT_EQ(WebR::SiteDay(QDateTime(QDate(2024, 3, 7), QTime(14, 30))), "2024-03-07");
    EXPECT_EQ(WebR::SiteDay(QDateTime()), "");
}

TEST(WebBookingRules, ARoomIsChosenUnlessEmptyOrZero)
{
    EXPECT_TRUE(WebR::NoRoom(QVariant()));
    EXPECT_TRUE(WebR::NoRoom(QVariant(0)));
    EXPECT_TRUE(WebR::NoRoom(QVariant(QString(" "))));
    EXPECT_FALSE(WebR::NoRoom(QVariant(12)));
    EXPECT_FALSE(WebR::NoRoom(QVariant(QString("101"))));
}

TEST(WebBookingRules, TheBookerAsANewCustomer)
{
    WebR::TBooker b;
    b.Pessoa = "f";
    // The prefix is 12 characters long, so the name has 200 in total, well over the 60 that are
    // kept.
    b.NomeRazao = QString("o'brien; -- ") + QString(200 - 12, QChar('a'));
    b.ApelidoFantasia = "Bia";
    b.RgIe = "12.345.678-9";
    b.CpfCnpj = "123.456.789-09";
    b.Email = "Ana.Souza@Exemplo.COM";
    b.Telefone = "(11) 3333-4444";
    b.Celular = "(11) 99999-8888";
    b.Cidade = "São Paulo";
    b.Uf = "sp";
    b.Pais = "Brasil";
    const WebR::TNewCustomer c = WebR::NewCustomer(b);
    // Cut to the local column, the quote and the dashes kept as they read.
    EXPECT_EQ(c.NomeRazao.size(), 60);
    EXPECT_TRUE(c.NomeRazao.startsWith("O'BRIEN; -- AAA"));
    EXPECT_EQ(c.Fantasia, "BIA");
    EXPECT_EQ(c.TipoCliente, QStringLiteral("FÍSICA"));
    EXPECT_EQ(c.Observacao, QStringLiteral("SÃO PAULO - SP - BRASIL"));
    // The two document numbers lose their punctuation, while the telephone keeps its brackets and
    // dash.
    EXPECT_EQ(c.RgIe, "123456789");
    EXPECT_EQ(c.CpfCnpj, "12345678909");
    EXPECT_EQ(c.Email, "ana.souza@exemplo.com");
    EXPECT_EQ(c.Telefone, "(11) 3333-4444");
    // The code is trimmed and read in either case; an unknown one passes through in capitals and
    // an empty one stays empty.
    for (const auto& [pessoa, tipo] : {std::pair{"J", "JURÍDICA"}, {" j ", "JURÍDICA"}, {"x", "X"}, {"", ""}})
        EXPECT_EQ(WebR::PersonType(QString::fromUtf8(pessoa)), QString::fromUtf8(tipo)) << pessoa;
    EXPECT_EQ(WebR::GuestRemark("Ana Souza"), "ANA SOUZA");
    EXPECT_EQ(WebR::GuestRemark(""), "");
}

} // namespace
