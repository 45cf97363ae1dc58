#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(Currency, SumsKeepTheCentsDoubleLoses)
{
    double d = 0;
    Currency c;
    for (int i = 0; i < 10; ++i) {
        d += 0.1;
        c += Currency(0.1);
    }
    EXPECT_NE(d, 1.0);
    EXPECT_EQ(c, Currency(1));

    double cents = 0;
    Currency exact;
    for (int i = 0; i < 100000; ++i) {
        cents += 0.01;
        exact += Currency(0.01);
    }
    EXPECT_NE(cents, 1000.0);
    EXPECT_EQ(exact.Raw(), 1000 * 10000);
    EXPECT_EQ(CurrToStr(exact), "1000");
}

TEST(Currency, FromDoubleRoundsHalfAwayFromZero)
{
    const std::pair<double, int64_t> cases[] = {
        {2.675, 26750}, {0.00005, 1}, {-0.00005, -1}, {0.00004, 0}, {1.23456, 12346}, {-1.23455, -12346},
        {922337203685477.0, 9223372036854770000},
    };
    for (const auto& [v, raw] : cases)
        EXPECT_EQ(Currency(v).Raw(), raw) << v;
    EXPECT_THROW(Currency(1e20), EInvalidOp);
    EXPECT_THROW(Currency(std::nan("")), EInvalidOp);
}

TEST(Currency, MultiplyAndDivideRoundToFourDecimals)
{
    EXPECT_EQ(Currency(1.5) * Currency(1.5), Currency(2.25));
    // 0.0001 * 0.5 and 0.0003 * 0.5 are exact halves of the last place: to even.
    EXPECT_EQ((Currency::FromRaw(1) * Currency(0.5)).Raw(), 0);
    EXPECT_EQ((Currency::FromRaw(3) * Currency(0.5)).Raw(), 2);
    EXPECT_EQ((Currency::FromRaw(-3) * Currency(0.5)).Raw(), -2);
    EXPECT_EQ((Currency(10) / Currency(3)).Raw(), 33333);
    EXPECT_EQ((Currency(2) / Currency(3)).Raw(), 6667);
    EXPECT_EQ((Currency(-2) / Currency(3)).Raw(), -6667);
    EXPECT_THROW(Currency(1) / Currency(0), Exception);
    EXPECT_THROW(Currency::FromRaw(INT64_MAX) * Currency(2), EInvalidOp);
    EXPECT_LT(Currency(-1), Currency(0.0001));
}

TEST(Currency, TextIsExact)
{
    EXPECT_EQ(CurrToStr(Currency(1234.5)), "1234,5");
    EXPECT_EQ(CurrToStr(Currency(10)), "10");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(-1)), "-0,0001");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MAX)), "922337203685477,5807");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MIN)), "-922337203685477,5808");

    EXPECT_EQ(StrToCurr("1234,5678").Raw(), 12345678);
    EXPECT_EQ(StrToCurr(" -0,00005 ").Raw(), -1);
    EXPECT_EQ(StrToCurr("922337203685477,5807").Raw(), INT64_MAX);
    EXPECT_EQ(StrToCurr("1,5e2").Raw(), 1500000);
    for (const char* text : {"1.234,56", "abc", "", "922337203685477,5808", "1,2,3"})
        EXPECT_THROW(StrToCurr(text), EConvertError) << text;
    EXPECT_EQ(StrToCurrDef("x", Currency(7)), Currency(7));
    try {
        StrToCurr("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' não é um valor numérico válido"));
    }

    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(12345675)), "1.234,57");
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(-12345675)), "-1.234,57");
    EXPECT_EQ(FormatCurr("#,##0.0000", Currency::FromRaw(INT64_MAX)), "922.337.203.685.477,5807");
    EXPECT_EQ(FormatCurr("0.00;(0.00);-", Currency(0)), "-");
    EXPECT_EQ(FormatCurr("", Currency(2.5)), "2,5");
}

}  // namespace
