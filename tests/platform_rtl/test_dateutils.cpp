/*
 * Pins dates held as a double, with whole days counted from 30/12/1899 and the time of day in the
 * fraction. The tests cover encoding, calendar arithmetic, format masks, parsing and the Qt
 * conversions, comparing either the number itself or its day-first text. The window for two-digit
 * years is a setting that outlives a call, so the test that changes it runs in a fixture that
 * restores it.
 */
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

// Adding the two parts holds only from day 0 on. For 29/12/1899 06:00 it would give -1 + 0.25 =
// -0.75, which reads as 18:00 on day 0, while the right value is -1.25. Callers here stay in 2024.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

TEST(TDateTime, DaysSince18991230)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 1, 1), 45292.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351.0);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
    EXPECT_EQ(QDateToDateTime(QDate(1899, 12, 30)), 0.0);

    // Before day 0 the fraction is still a positive time of day: -1.25 is 29/12/1899 06:00.
    int y, m, d, h, mi, s, ms;
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, mi, s, ms);
    EXPECT_EQ(QDate(y, m, d), QDate(1899, 12, 29));
    EXPECT_EQ(h, 6);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
    // Crossing day 0 can't be done by adding to the number: -1.25 + 0.75 is -0.5, which reads as
    // noon on 30/12/1899 and not as midnight.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", IncHour(-1.25, 18)), "30/12/1899 00:00");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", IncHour(0.25, -12)), "29/12/1899 18:00");

    DecodeTime(At(2024, 3, 5, 14, 7, 9, 45), h, mi, s, ms);
    EXPECT_EQ(QTime(h, mi, s, ms), QTime(14, 7, 9, 45));
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3); // Tuesday; Sunday is 1
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);
}

TEST(TDateTime, InvalidPartsRaise)
{
    try {
        EncodeDate(2024, 2, 30);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'30/02/2024' não é uma data válida"));
    }
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    // Preset to 7 to show that a failed attempt leaves the output untouched.
    TDateTime out = 7;
    EXPECT_FALSE(TryEncodeDate(2024, 4, 31, out));
    EXPECT_EQ(out, 7);
    int y, m, d;
    EXPECT_THROW(DecodeDate(std::nan(""), y, m, d), EConvertError);
    EXPECT_THROW(DateToStr(1e300), EConvertError);
    // Day 2958465 is 31/12/9999, the last one accepted. A fraction on that day is still in range,
    // but the next whole day raises.
    EXPECT_THROW(DateToStr(2958466), EConvertError);
    EXPECT_EQ(DateToStr(2958465.5), "31/12/9999");
    EXPECT_EQ(DateToStr(-693593), "01/01/0001");
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
}

TEST(TDateTime, Arithmetic)
{
    EXPECT_EQ(IncDay(EncodeDate(2024, 3, 1), -1), EncodeDate(2024, 2, 29));
    // IncMonth clamps the day to the month's end and keeps the time.
    EXPECT_EQ(DateTimeToStr(IncMonth(At(2024, 1, 31, 12), 1)), "29/02/2024 12:00:00");
    EXPECT_EQ(DateToStr(IncMonth(EncodeDate(2024, 3, 31), -1)), "29/02/2024");
    EXPECT_EQ(DateToStr(IncMonth(EncodeDate(2023, 12, 15), 1)), "15/01/2024");
    // Going back 13 months crosses two year ends, from January 2024 to December 2022.
    EXPECT_EQ(DateToStr(IncMonth(EncodeDate(2024, 1, 15), -13)), "15/12/2022");
    EXPECT_EQ(DateToStr(IncYear(EncodeDate(2024, 2, 29), 1)), "28/02/2025");

    // Whole days only, in either order.
    EXPECT_EQ(DaysBetween(At(2024, 1, 1, 23, 59), At(2024, 1, 2, 23, 58)), 0);
    EXPECT_EQ(DaysBetween(At(2024, 1, 2, 23, 58), At(2024, 1, 1, 23, 59)), 0);
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 1)), 29);
    EXPECT_EQ(DaysBetween(At(2024, 1, 1, 10), At(2024, 1, 3, 10)), 2);
    EXPECT_EQ(MinutesBetween(At(2024, 1, 1, 10), At(2024, 1, 1, 11, 30)), 90);
    // Times such as 10:00 have no exact binary fraction, so simply truncating the difference could
    // lose a unit and give 3600.
    EXPECT_EQ(SecondsBetween(At(2024, 1, 1, 10), IncSecond(At(2024, 1, 1, 10), 3601)), 3601);

    EXPECT_EQ(DateToStr(StartOfTheMonth(At(2024, 2, 10, 8))), "01/02/2024");
    // The end of a month is its last millisecond, not the midnight that starts its last day.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", EndOfTheMonth(EncodeDate(2024, 2, 10))),
              "29/02/2024 23:59:59.999");
    EXPECT_EQ(DateOf(At(2024, 2, 10, 8)), EncodeDate(2024, 2, 10));
    EXPECT_EQ(TimeToStr(TimeOf(At(2024, 2, 10, 8, 5))), "08:05:00");
}

TEST(FormatDateTime, Masks)
{
    const TDateTime d = At(2024, 3, 5, 14, 7, 9, 45);
    // Letters in a mask work in either case, quoted text is copied as it is, and am/pm switches h
    // to the 12-hour clock, so 14 prints as 2.
    const std::pair<const char*, const char*> cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/mm/yy", "05/03/24"},
        {"hh:nn:ss", "14:07:09"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"hh:mm", "14:07"}, // mm right after h is minutes
        {"hh:mm dd/mm", "14:07 05/03"},
        {"d/m/yyyy", "5/3/2024"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"yyyymmdd", "20240305"},
        {"mmm", "mar"},
        {"mmmm", "março"},
        {"ddd", "ter"},
        {"dddd", "terça-feira"},
        {"dddd, d 'de' mmmm 'de' yyyy", "terça-feira, 5 de março de 2024"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:nn am/pm", "2:07 pm"},
        {"\"dia\" dd", "dia 05"},
        {"c", "05/03/2024 14:07:09"},
    };
    for (const auto& [mask, expected] : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(mask), d), QString::fromUtf8(expected)) << mask;
    // The c mask leaves the time out when it is midnight.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(DateToStr(0), "30/12/1899");
}

// Puts the window back after each test, even one that stops at a failed assertion, so that a
// changed value doesn't leak into later tests.
class TwoDigitYears : public ::testing::Test {
protected:
    void SetUp() override { saved_ = TwoDigitYearWindow(); }
    void TearDown() override { SetTwoDigitYearWindow(saved_); }
    int saved_ = 50;
};

TEST_F(TwoDigitYears, WindowDecidesTheCentury)
{
    // The window is the lowest two-digit year placed in the 1900s: with 80, year 80 is 1980 and 79
    // is 2079.
    SetTwoDigitYearWindow(80);
    EXPECT_EQ(YearOf(StrToDate("05/03/80")), 1980);
    EXPECT_EQ(YearOf(StrToDate("05/03/79")), 2079);
    EXPECT_EQ(StrToDate("05/03/80"), EncodeDate(1980, 3, 5));
    SetTwoDigitYearWindow(50);
    EXPECT_EQ(YearOf(StrToDate("05/03/49")), 2049);
    EXPECT_EQ(YearOf(StrToDate("05/03/50")), 1950);
    // Four digits are taken literally, so the window doesn't apply.
    EXPECT_EQ(YearOf(StrToDate("05/03/0050")), 50);
}

TEST(StrToDate, ParsesAndRejects)
{
    EXPECT_EQ(StrToDate("05/03/2024"), EncodeDate(2024, 3, 5));
    // Slash, hyphen and point all separate, but one date can't mix them: 05/03-2024 is among the
    // rejected texts below.
    EXPECT_EQ(StrToDate(" 5-3-2024 "), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("05.03.2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("29/02/2024"), EncodeDate(2024, 2, 29));

    for (const char* text : {"31/02/2024", "", "abc", "05/13/2024", "32/01/2024", "05/03/2024x", "05/03-2024",
                             "05/03/2024 10:00", "29/02/2023"}) {
        const QString s = QString::fromUtf8(text);
        try {
            StrToDate(s);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é uma data válida").arg(s));
        }
        // The same bad text must give back the default instead of raising.
        EXPECT_EQ(StrToDateDef(s, -3), -3);
    }
}

TEST(StrToDateTime, DateAndTime)
{
    EXPECT_EQ(DateTimeToStr(StrToDateTime("05/03/2024 14:07:09")), "05/03/2024 14:07:09");
    EXPECT_EQ(DateTimeToStr(StrToDateTime("05/03/2024 14:07")), "05/03/2024 14:07:00");
    EXPECT_EQ(StrToDateTime("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToTime("14:07:09"), EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(StrToTime("2:07 PM"), EncodeTime(14, 7, 0, 0));
    // The digits after the point are a fraction of a second, so .5 is 500 ms and not 5.
    EXPECT_EQ(StrToTime("14:07:09.5"), EncodeTime(14, 7, 9, 500));

    EXPECT_THROW(StrToTime("25:00"), EConvertError);
    EXPECT_THROW(StrToTime("10:60"), EConvertError);
    // An hour without minutes is not accepted as a time.
    EXPECT_THROW(StrToTime("10"), EConvertError);
    try {
        StrToDateTime("05/03/2024 99:00");
        FAIL();
    } catch (const EConvertError& e) {
        // Only the time is wrong, yet the message quotes the whole input.
        EXPECT_EQ(e.Message(), QStringLiteral("'05/03/2024 99:00' não é uma data e hora válida"));
    }
}

TEST(TDateTime, QtConversions)
{
    const TDateTime d = At(2024, 3, 5, 14, 7, 9, 45);
    EXPECT_EQ(DateTimeToQDateTime(d), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45)));
    // Compared exactly, so the conversion must arrive at the same double as EncodeDate plus
    // EncodeTime.
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45))), d);
    EXPECT_EQ(DateTimeToQDate(d), QDate(2024, 3, 5));
    // Invalid Qt values become 0.0, which is also the number of 30/12/1899, so the two can't be
    // told apart afterwards.
    EXPECT_EQ(QDateTimeToDateTime(QDateTime()), 0.0);
    EXPECT_EQ(QDateToDateTime(QDate()), 0.0);
}

} // namespace
