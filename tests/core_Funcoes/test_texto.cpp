#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace FuncoesU;
using rtl::EncodeDate;
using rtl::EncodeTime;

TEST(FuncoesTexto, CharacterFilters)
{
    EXPECT_EQ(OnlyDigits(QStringLiteral("12.345-6a/7")), QStringLiteral("1234567"));
    EXPECT_EQ(OnlyDigits(QString()), QString());
    // Empty input still gives an empty, non-null text (a null one would reach SQL as NULL).
    EXPECT_FALSE(OnlyDigits(QString()).isNull());
    EXPECT_EQ(OnlyDigits(QStringLiteral("0012345")), QStringLiteral("0012345"));
    EXPECT_EQ(OnlyDigits(QStringLiteral("1234x")), QStringLiteral("1234"));
    EXPECT_EQ(StripDigits(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(StripDigits(QStringLiteral("Rua 15 de Novembro, 9")), QStringLiteral("Rua  de Novembro, "));
    EXPECT_EQ(NumericChars(QStringLiteral("R$ -1.234,56")), QStringLiteral("-1234,56"));
    EXPECT_EQ(StripHyphens(QStringLiteral("12-34-5")), QStringLiteral("12345"));
    EXPECT_EQ(StripQuotes(QStringLiteral("\"a\"b'")), QStringLiteral("ab'"));
}

TEST(FuncoesTexto, ZerosAndPadding)
{
    struct Case {
        const char* in;
        const char* leading;
        const char* trailing;
    };
    for (const Case& c : {Case{"000", "", ""}, Case{"00102", "102", "00102"}, Case{"1200", "1200", "12"},
                          Case{"", "", ""}, Case{"0a0", "a0", "0a"}}) {
        EXPECT_EQ(StripLeadingZeros(QString::fromUtf8(c.in)), QString::fromUtf8(c.leading)) << c.in;
        EXPECT_EQ(StripTrailingZeros(QString::fromUtf8(c.in)), QString::fromUtf8(c.trailing)) << c.in;
    }
    EXPECT_EQ(PadRight(QStringLiteral("ABC"), 5), QStringLiteral("ABC   ")); // n + 1
    EXPECT_EQ(PadRight(QStringLiteral("ABCDE"), 5), QStringLiteral("ABCDE "));
    EXPECT_EQ(PadRight(QStringLiteral("ABCDEFG"), 5), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(PadRight(QString(), 0), QStringLiteral(" "));
    EXPECT_EQ(PadRight(QStringLiteral("AB"), -3), QStringLiteral("AB"));
}

TEST(FuncoesTexto, FieldsAndPositions)
{
    const QString t = QStringLiteral("A;B;;D");
    EXPECT_EQ(NthField(t, QLatin1Char(';'), 1), QStringLiteral("A"));
    EXPECT_EQ(NthField(t, QLatin1Char(';'), 3), QString());
    EXPECT_EQ(NthField(t, QLatin1Char(';'), 4), QStringLiteral("D"));
    EXPECT_EQ(NthField(t, QLatin1Char(';'), 5), QString());
    EXPECT_EQ(NthField(t, QLatin1Char(';'), 0), QString());
    EXPECT_EQ(NthField(t, QLatin1Char(';'), -1), QString());
    EXPECT_EQ(NthField(QStringLiteral(";X"), QStringLiteral(";"), 1), QString());
    EXPECT_EQ(NthField(QStringLiteral(";X"), QStringLiteral(";"), 2), QStringLiteral("X"));
    EXPECT_THROW(NthField(t, QStringLiteral(";;"), 1), rtl::Exception);

    struct Case {
        const char* text;
        int n;
        int pos;
    };
    for (const Case& c : {Case{"a,b,c", 1, 2}, Case{"a,b,c", 2, 4}, Case{"a,b,c", 3, 0}, Case{"a,b,c", 0, 1},
                          Case{",b", 0, 0}, Case{"", 0, 0}, Case{"a,b", -1, 0}, Case{",,", 2, 2}}) {
        EXPECT_EQ(NthCharPos(QString::fromUtf8(c.text), QLatin1Char(','), c.n), c.pos) << c.text << " n=" << c.n;
    }
    EXPECT_EQ(ReplaceFirst(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("--")),
              QStringLiteral("a--bXc"));
    EXPECT_EQ(ReplaceFirst(QStringLiteral("abc"), QStringLiteral("B"), QStringLiteral("z")), QStringLiteral("abc"));
}

TEST(FuncoesTexto, ProperCase)
{
    EXPECT_EQ(ProperCase(QStringLiteral("  JOSÉ DA SILVA E SOUZA ")), QStringLiteral("José da Silva e Souza"));
    EXPECT_EQ(ProperCase(QStringLiteral("MARIA DA DA SILVA")), QStringLiteral("Maria da Da Silva"));
    EXPECT_EQ(ProperCase(QStringLiteral("ÂNGELA DOS ANJOS ATÉ O FIM")), QStringLiteral("Ângela dos Anjos até o Fim"));
    EXPECT_EQ(ProperCase(QStringLiteral("ELA")), QStringLiteral("Ela"));
    EXPECT_EQ(ProperCase(QString()), QString());
}

TEST(FuncoesTexto, VisibleBytesAndDateText)
{
    EXPECT_EQ(VisibleBytes(QByteArray("A\r")), QStringLiteral("A #13 "));
    EXPECT_EQ(VisibleBytes(QByteArray("\"'`\x7f\xe7z")), QStringLiteral("#34 #39 #96 #127 #231 z "));
    EXPECT_EQ(VisibleBytes(QStringLiteral("ç€")), QStringLiteral("#231 #128 "));
    EXPECT_EQ(VisibleBytes(QString()), QString());

    EXPECT_TRUE(IsDateTimeText(QStringLiteral("15/08/2020 10:30:00")));
    EXPECT_TRUE(IsDateTimeText(QStringLiteral("15/08/2020")));
    EXPECT_FALSE(IsDateTimeText(QStringLiteral("1/8/20")));     // 4 digits only
    EXPECT_FALSE(IsDateTimeText(QStringLiteral("31/02/2021"))); // no such day
    EXPECT_FALSE(IsDateTimeText(QStringLiteral("123456")));
    EXPECT_FALSE(IsDateTimeText(QString()));
}

TEST(FuncoesNumeros, MoneyAndHalfCent)
{
    EXPECT_EQ(FormatMoneyOrBlank(rtl::Currency(0)), QString());
    EXPECT_EQ(FormatMoneyOrBlank(rtl::Currency(1234.5)), QStringLiteral("1234,50"));
    EXPECT_EQ(FormatMoneyOrBlank(rtl::Currency(0.01)), QStringLiteral("0,01"));

    EXPECT_DOUBLE_EQ(AdjustHalfCentDown(2, 10.125), 10.125 - 0.005);
    EXPECT_DOUBLE_EQ(AdjustHalfCentDown(2, 10.124), 10.124);
    EXPECT_DOUBLE_EQ(AdjustHalfCentDown(2, 7.0), 7.0);
    // The sign shifts the position: the test then reads the second decimal.
    EXPECT_DOUBLE_EQ(AdjustHalfCentDown(2, -10.125), -10.125);
    EXPECT_DOUBLE_EQ(AdjustHalfCentDown(2, -10.152), -10.152 - 0.005);
    EXPECT_DOUBLE_EQ(AdjustHalfCentDown(40, 10.125), 10.125);
}

TEST(FuncoesNumeros, SplitInstalments)
{
    struct Case {
        int count;
        double total;
        std::vector<double> parts;
    };
    for (const Case& c : {Case{3, 100, {33.33, 33.33, 33.34}}, Case{1, 10.5, {10.5}}, Case{2, 0.60, {0.30, 0.30}},
                          Case{4, 0.03, {0, 0, 0, 0.03}}, Case{3, -100, {-33.33, -33.33, -33.34}},
                          Case{6, 1000, {166.66, 166.66, 166.66, 166.66, 166.66, 166.70}}}) {
        const std::vector<rtl::Currency> got = SplitInstalments(c.count, rtl::Currency(c.total));
        ASSERT_EQ(got.size(), c.parts.size()) << c.total;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], rtl::Currency(c.parts[i])) << c.count << " x " << c.total << " #" << i;
    }
    EXPECT_THROW(SplitInstalments(0, rtl::Currency(100)), rtl::Exception);
    EXPECT_THROW(SplitInstalments(-2, rtl::Currency(100)), rtl::Exception);
}

TEST(FuncoesNumeros, PriceTableInstalment)
{
    // A calculator's PMT = PV x i / (1 - (1 + i)^-n), to four decimals:
    // 1000 at 2% in 3 is 346,7547 (1000 x 0,02 / 0,0576776...); 1200 at 1% in 12 is 106,6185;
    // 5000 at 3,5% in 24 is 311,3642; one instalment is the value plus one period's interest.
    struct Case {
        int n;
        double value, rate;
        int64_t raw;
    };
    for (const Case& c : {Case{3, 1000, 2, 3467547}, Case{12, 1200, 1, 1066185}, Case{24, 5000, 3.5, 3113642},
                          Case{1, 100, 10, 1100000}}) {
        const rtl::Currency got = PriceTableInstalment(c.n, rtl::Currency(c.value), rtl::Currency(c.rate));
        EXPECT_EQ(got.Raw(), c.raw) << c.n << " x " << c.value << " at " << c.rate;
    }
    // Rounded to the cent by the caller, n instalments of 346,75.
    EXPECT_EQ(rtl::RoundCents(PriceTableInstalment(3, rtl::Currency(1000), rtl::Currency(2))), rtl::Currency(346.75));
    EXPECT_THROW(PriceTableInstalment(3, rtl::Currency(1000), rtl::Currency(0)), rtl::EInvalidOp);
    EXPECT_THROW(PriceTableInstalment(0, rtl::Currency(1000), rtl::Currency(2)), rtl::EInvalidOp);
}

TEST(FuncoesDatas, NamesAndMonthEdges)
{
    EXPECT_EQ(WeekdayName(EncodeDate(2021, 10, 31)), QStringLiteral("Domingo"));
    EXPECT_EQ(WeekdayName(EncodeDate(2021, 10, 26)), QStringLiteral("Terça"));
    EXPECT_EQ(WeekdayName(EncodeDate(2021, 7, 31)), QStringLiteral("Sábado"));
    EXPECT_EQ(WeekdayNameByNumber(1), QStringLiteral("Domingo"));
    EXPECT_EQ(WeekdayNameByNumber(6), QStringLiteral("Sexta"));
    EXPECT_EQ(WeekdayNameByNumber(0), QStringLiteral("Sábado"));
    EXPECT_EQ(WeekdayNameByNumber(9), QStringLiteral("Sábado"));
    EXPECT_EQ(MonthName(3), QStringLiteral("Março"));
    EXPECT_EQ(MonthName(11), QStringLiteral("Novembro"));
    EXPECT_EQ(MonthName(12), QStringLiteral("Dezembro"));
    EXPECT_EQ(MonthName(13), QStringLiteral("Dezembro"));
    EXPECT_EQ(MonthName(0), QStringLiteral("Dezembro"));

    const double time = EncodeTime(14, 30, 0, 0);
    EXPECT_DOUBLE_EQ(FirstDayOfMonth(EncodeDate(2024, 2, 17) + time), EncodeDate(2024, 2, 1));
    struct Case {
        int y, m, d;
        int lastDay;
    };
    for (const Case& c : {Case{2024, 2, 17, 29}, Case{2023, 2, 1, 28}, Case{2021, 12, 31, 31}, Case{2021, 1, 31, 31},
                          Case{2021, 4, 30, 30}}) {
        EXPECT_DOUBLE_EQ(LastDayOfMonth(EncodeDate(c.y, c.m, c.d) + time), EncodeDate(c.y, c.m, c.lastDay) + time)
            << c.y << "-" << c.m;
    }
}

TEST(FuncoesDatas, LastWorkingDayOfMonth)
{
    // 2021: May 31 is a Monday, October 31 a Sunday, July 31 a Saturday.
    struct Case {
        int month;
        int moved;
    };
    for (const Case& c : {Case{5, 31}, Case{10, 29}, Case{7, 30}}) {
        for (int day : {1, 15, 31}) {
            const double date = EncodeDate(2021, c.month, day) + 0.75;
            EXPECT_DOUBLE_EQ(LastWorkingDayOfMonth(true, date), EncodeDate(2021, c.month, c.moved));
            EXPECT_DOUBLE_EQ(LastWorkingDayOfMonth(false, date), EncodeDate(2021, c.month, 31));
        }
    }
    EXPECT_DOUBLE_EQ(LastWorkingDayOfMonth(true, EncodeDate(2022, 12, 5)), EncodeDate(2022, 12, 30));
}

TEST(FuncoesDatas, AgeAndDayCounts)
{
    const double birth = EncodeDate(2000, 8, 15);
    EXPECT_EQ(AgeInYears(birth, EncodeDate(2020, 8, 14)), 19);
    EXPECT_EQ(AgeInYears(birth, EncodeDate(2020, 8, 15)), 20);
    EXPECT_EQ(AgeInYears(birth, EncodeDate(2020, 7, 31)), 19);
    EXPECT_EQ(AgeInYears(birth, EncodeDate(1999, 1, 1)), 0);
    EXPECT_EQ(AgeInYears(birth, birth), 0);

    const double start = EncodeDate(2021, 3, 1);
    EXPECT_EQ(DaysBetweenText(start, start + 10), QStringLiteral("10"));
    EXPECT_EQ(DaysBetweenText(start, start + 1.5), QStringLiteral("1,5"));
    EXPECT_EQ(DaysBetweenText(start, start - 1), QStringLiteral("0"));
    EXPECT_EQ(WholeDaysBetweenText(start, start + 2.5), QStringLiteral("2")); // half to even
    EXPECT_EQ(WholeDaysBetweenText(start, start + 3.5), QStringLiteral("4"));
    EXPECT_EQ(WholeDaysBetweenText(start, start - 3), QStringLiteral("0"));
}

TEST(FuncoesTela, ButtonColorsAndVariants)
{
    const TFlatButtonColors allowed = FlatButtonStateColors(false, true);
    EXPECT_EQ(allowed.Color, 16757606);
    EXPECT_EQ(allowed.Color, FlatButtonAllowedColor);
    EXPECT_EQ(allowed.ColorFocused, 0xEA7500);
    EXPECT_EQ(allowed.ColorShadow, 0xEA7500);
    EXPECT_EQ(allowed.ColorDown, 16770250);
    EXPECT_EQ(allowed.ColorBorder, allowed.Color);
    TFlatButtonColors refused;
    PaintFlatButtonState(refused, true, false);
    EXPECT_EQ(refused.Color, 10921727);
    EXPECT_EQ(refused.ColorHighLight, 0x0000FF);
    EXPECT_EQ(refused.ColorDown, 14540287);
    EXPECT_EQ(refused.ColorBorder, 0);

    EXPECT_EQ(ChooseVariant(true, 1, QStringLiteral("b")), QVariant(1));
    EXPECT_EQ(ChooseVariant(false, 1, QStringLiteral("b")), QVariant(QStringLiteral("b")));
    EXPECT_FALSE(IsKeyDown(0x10)); // nothing is pressed offscreen
}
