/*
 * Pins fixed-point money, held as a 64-bit count of ten-thousandths (Raw), and the RoundDecimals
 * overloads for doubles and for Currency. Tables of chosen cases are paired with random loops that
 * compare against a separate 128-bit calculation or against formatted text. Halves go away from
 * zero when a double is converted but to even in products and quotients, so expected values can't
 * be carried from one table to another. The generators have fixed seeds, so a failing case comes
 * back on the next run.
 */
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace rtl;

namespace {

TEST(Currency, SumsKeepTheCentsDoubleLoses)
{
    double d = 0;
    Currency c;
    for (int i = 0; i < 10; ++i) {
        // 0.1 has no exact binary form, so the error in d builds up. Currency(0.1) is 1000 raw
        // units, and ten of them make exactly 10000.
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
    // 100000 additions of 100 raw units give 10000000, with nothing lost on the way.
    EXPECT_EQ(exact.Raw(), 1000 * 10000);
    EXPECT_EQ(CurrToStr(exact), "1000");
}

TEST(Currency, FromDoubleRoundsHalfAwayFromZero)
{
    // The second member is the raw value: 1.23456 is 12345.6 ten-thousandths and becomes 12346.
    // The last case lies just under the upper limit of about 922337203685477.58.
    const std::pair<double, int64_t> cases[] = {
        {2.675, 26750},
        {0.00005, 1},
        {-0.00005, -1},
        {0.00004, 0},
        {1.23456, 12346},
        {-1.23455, -12346},
        {922337203685477.0, 9223372036854770000},
    };
    for (const auto& [v, raw] : cases) EXPECT_EQ(Currency(v).Raw(), raw) << v;
    // A value beyond 64 bits once scaled, or one that is not a number, has no raw form and must
    // raise rather than turn into an arbitrary amount.
    EXPECT_THROW(Currency(1e20), EInvalidOp);
    EXPECT_THROW(Currency(std::nan("")), EInvalidOp);
}

TEST(Currency, MultiplyAndDivideRoundToFourDecimals)
{
    EXPECT_EQ(Currency(1.5) * Currency(1.5), Currency(2.25));
    // 0.0001 * 0.5 and 0.0003 * 0.5 are exact halves of the last place: to even.
    EXPECT_EQ((Currency::FromRaw(1) * Currency(0.5)).Raw(), 0);
    // Raw 3 times raw 5000 is 15000, and over the scale of 10000 that is 1.5, which goes to the
    // even 2. Raw 1 gives 0.5 and goes to 0.
    EXPECT_EQ((Currency::FromRaw(3) * Currency(0.5)).Raw(), 2);
    EXPECT_EQ((Currency::FromRaw(-3) * Currency(0.5)).Raw(), -2);
    // The dividend is scaled before dividing, or the decimals would be lost: 100000 * 10000 /
    // 30000 is 33333.33, so raw 33333.
    EXPECT_EQ((Currency(10) / Currency(3)).Raw(), 33333);
    EXPECT_EQ((Currency(2) / Currency(3)).Raw(), 6667);
    EXPECT_EQ((Currency(-2) / Currency(3)).Raw(), -6667);
    EXPECT_THROW(Currency(1) / Currency(0), Exception);
    EXPECT_THROW(Currency::FromRaw(INT64_MAX) * Currency(2), EInvalidOp);
    EXPECT_LT(Currency(-1), Currency(0.0001));
    // Either side of 2^62, where the arithmetic changes width, and halves over a negative divisor.
    struct Case {
        char op;
        int64_t a, b, expected; // raw values
    };
    // The first two products are 2^62 - 2^31 and 2^62 + 2^31, one on each side of the limit. For
    // the negative divisor, 3 * 10000 / -20000 is -1.5 and goes to -2, while 5 gives -2.5 and also
    // goes to -2.
    const Case cases[] = {
        {'*', 2147483648, 2147483647, 461168601627990},
        {'*', 2147483648, 2147483649, 461168602057487},
        {'*', -2147483648, 2147483649, -461168602057487},
        {'*', 3037000499, 3037000499, 922337203092625},
        {'/', 3, -20000, -2},
        {'/', 5, -20000, -2},
        {'/', -5, -20000, 2},
        {'/', 281474976710657, -3, -938249922368856667},
        {'/', 461168601842739, 7, 658812288346770000},
    };
    for (const Case& c : cases) {
        const Currency a = Currency::FromRaw(c.a), b = Currency::FromRaw(c.b);
        EXPECT_EQ((c.op == '*' ? a * b : a / b).Raw(), c.expected) << c.a << c.op << c.b;
    }
}

// Products and quotients, of small and of huge values, are the exact result rounded half to even
// to four decimals (computed here on 128 bits).
TEST(Currency, MultiplyAndDivideMatchTheExactRounding)
{
    // Integer division truncates toward zero, so q and r are first moved to the floor, with 0 <= r
    // < den; one comparison of 2 * r with den then serves both signs. For -15000 over 10000, q =
    // -1 and r = -5000 become q = -2 and r = 5000: a tie, and the even -2 stays. The divisor must
    // not be zero.
    auto halfEven = [](__int128 num, __int128 den) {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        __int128 q = num / den, r = num % den;
        if (r < 0) {
            --q;
            r += den;
        }
        if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
        return q;
    };
    std::mt19937_64 rng(118);
    const int64_t edges[] = {0,
                             1,
                             -1,
                             5000,
                             -5000,
                             15000,
                             -15000,
                             10000,
                             INT64_MAX,
                             INT64_MIN,
                             INT64_MAX / 10000,
                             INT64_MIN / 10000,
                             3037000499LL,
                             -3037000499LL};
    for (int i = 0; i < 200000; ++i) {
        const int bits = int(rng() % 64);
        // The first 196 rounds pair every edge value with every other, i % 14 choosing a and i /
        // 14 choosing b, so the 14 must follow the length of edges. Later rounds shift a random
        // value right by 0 to 63 bits, which mixes tiny and huge magnitudes.
        const int64_t a = i < 14 * 14 ? edges[i % 14] : int64_t(rng()) >> bits;
        const int64_t b = i < 14 * 14 ? edges[i / 14] : int64_t(rng()) >> int(rng() % 64);
        const __int128 p = halfEven(__int128(a) * b, 10000);
        // The range is tested on the 128-bit result, before narrowing, because a result that
        // doesn't fit must raise and not wrap.
        if (p >= INT64_MIN && p <= INT64_MAX)
            ASSERT_EQ((Currency::FromRaw(a) * Currency::FromRaw(b)).Raw(), int64_t(p)) << a << " * " << b;
        else ASSERT_THROW(Currency::FromRaw(a) * Currency::FromRaw(b), EInvalidOp) << a << " * " << b;
        // Zero is among the edge values; its product has been checked above, but halfEven can't
        // divide by it.
        if (b == 0) continue;
        const __int128 q = halfEven(__int128(a) * 10000, b);
        if (q >= INT64_MIN && q <= INT64_MAX)
            ASSERT_EQ((Currency::FromRaw(a) / Currency::FromRaw(b)).Raw(), int64_t(q)) << a << " / " << b;
        else ASSERT_THROW(Currency::FromRaw(a) / Currency::FromRaw(b), EInvalidOp) << a << " / " << b;
    }
}

TEST(Currency, TextIsExact)
{
    // The text uses a decimal comma, no thousands separator and no trailing zeros.
    EXPECT_EQ(CurrToStr(Currency(1234.5)), "1234,5");
    EXPECT_EQ(CurrToStr(Currency(10)), "10");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(-1)), "-0,0001");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MAX)), "922337203685477,5807");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MIN)), "-922337203685477,5808");

    EXPECT_EQ(StrToCurr("1234,5678").Raw(), 12345678);
    // Half a raw unit read from text goes away from zero, as it does from a double, and outer
    // blanks are ignored.
    EXPECT_EQ(StrToCurr(" -0,00005 ").Raw(), -1);
    EXPECT_EQ(StrToCurr("922337203685477,5807").Raw(), INT64_MAX);
    EXPECT_EQ(StrToCurr("1,5e2").Raw(), 1500000);
    // Thousands separators are refused on input even though FormatCurr can write them. The fourth
    // text is one raw unit above INT64_MAX and raises EConvertError, not the EInvalidOp of
    // arithmetic.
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
    // The three mask sections serve positive, negative and zero values in that order.
    EXPECT_EQ(FormatCurr("0.00;(0.00);-", Currency(0)), "-");
    EXPECT_EQ(FormatCurr("", Currency(2.5)), "2,5");
}

} // namespace

// The one rounding routine, against cases worked by hand: a double is rounded on the digits a
// person reads (2.675 is stored as 2.67499999... and still goes up), a Currency exactly.
TEST(RoundDecimals, DoubleTable)
{
    const double nan = std::nan("");
    struct Case {
        double v;
        int decimals;
        Half half;
        double expected;
    };
    // Negative decimals round to the left of the point, so -3 takes 1234567 to 1235000.
    // Half::ToEven matters only on a tie: 1.245 stays at 1.24, but 1.2351 is past the half and
    // goes up.
    const Case cases[] = {
        {2.675, 2, Half::AwayFromZero, 2.68},
        {-2.675, 2, Half::AwayFromZero, -2.68},
        {1.005, 2, Half::AwayFromZero, 1.01},
        {0.125, 2, Half::AwayFromZero, 0.13},
        {0.5, 0, Half::AwayFromZero, 1},
        {-0.5, 0, Half::AwayFromZero, -1},
        {2.5, 0, Half::AwayFromZero, 3},
        {0.1 + 0.2, 2, Half::AwayFromZero, 0.3},
        {0.004999, 2, Half::AwayFromZero, 0},
        {1234567, -3, Half::AwayFromZero, 1235000},
        // unit prices to 7 decimals, quantities to 3
        {1.23456785, 7, Half::AwayFromZero, 1.2345679},
        {1.23456784, 7, Half::AwayFromZero, 1.2345678},
        {10.0 / 3.0, 7, Half::AwayFromZero, 3.3333333},
        {3.0005, 3, Half::AwayFromZero, 3.001},
        {2.9994, 3, Half::AwayFromZero, 2.999},
        {-0.0005, 3, Half::AwayFromZero, -0.001},
        // near the limits: 15 significant digits, huge and tiny values
        {99999999999.995, 2, Half::AwayFromZero, 100000000000.0},
        {1e300, 2, Half::AwayFromZero, 1e300},
        {1e-300, 2, Half::AwayFromZero, 0},
        // half to even where a rule asks for it
        {1.235, 2, Half::ToEven, 1.24},
        {1.245, 2, Half::ToEven, 1.24},
        {-1.245, 2, Half::ToEven, -1.24},
        {2.5, 0, Half::ToEven, 2},
        {3.5, 0, Half::ToEven, 4},
        {0.125, 2, Half::ToEven, 0.12},
        {1.2351, 2, Half::ToEven, 1.24},
        {1234567, -3, Half::ToEven, 1235000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundDecimals(c.v, c.decimals, c.half), c.expected) << c.v << " to " << c.decimals;
    // The sign bit is tested because -0.0 compares equal to 0.0.
    EXPECT_FALSE(std::signbit(RoundDecimals(-0.004, 2))); // no "-0,00"
    // NaN and infinity pass through here, whereas converting NaN to Currency raises.
    EXPECT_TRUE(std::isnan(RoundDecimals(nan, 2)));
    EXPECT_TRUE(std::isinf(RoundDecimals(HUGE_VAL, 2)));
    EXPECT_DOUBLE_EQ(RoundCents(2.345), 2.35);
}

TEST(RoundDecimals, CurrencyTable)
{
    struct Case {
        int64_t raw;
        int decimals;
        Half half;
        int64_t expected;
    };
    // Both numbers are raw, so 26750 is 2.6750 and rounds to 26800. Four or more decimals leave
    // the value alone. INT64_MAX ends in 5807 and drops to 5800, hence the 7; INT64_MIN ends in
    // 5808 and moves 8 toward zero.
    const Case cases[] = {
        {26750, 2, Half::AwayFromZero, 26800},
        {-26750, 2, Half::AwayFromZero, -26800},
        {26650, 2, Half::ToEven, 26600},
        {26750, 2, Half::ToEven, 26800},
        {-26650, 2, Half::ToEven, -26600},
        {50, 2, Half::AwayFromZero, 100},
        {49, 2, Half::AwayFromZero, 0},
        {-50, 2, Half::AwayFromZero, -100},
        {12345000, 0, Half::AwayFromZero, 12350000},
        {12345000, 0, Half::ToEven, 12340000},
        {12500000, -2, Half::AwayFromZero, 13000000},
        {12345678, 4, Half::AwayFromZero, 12345678},
        {12345678, 7, Half::AwayFromZero, 12345678},
        {12345, 3, Half::AwayFromZero, 12350},
        {INT64_MAX, 2, Half::AwayFromZero, INT64_MAX - 7},
        {INT64_MIN, 2, Half::AwayFromZero, INT64_MIN + 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundDecimals(Currency::FromRaw(c.raw), c.decimals, c.half).Raw(), c.expected)
            << c.raw << " to " << c.decimals;
    // Rounding up past the largest value leaves the range.
    EXPECT_THROW(RoundDecimals(Currency::FromRaw(INT64_MAX), 0), EInvalidOp);
    EXPECT_EQ(RoundCents(Currency(2.345)), Currency(2.35));
}

// The routine is what its name says: formatting with the mask of N decimals and reading the text
// back gives the same value, for values of every size, near halves and far from them.
TEST(RoundDecimals, SameAsFormattingAndReadingBack)
{
    std::mt19937_64 rng(82);
    std::uniform_int_distribution<int64_t> units(-999999999999LL, 999999999999LL);
    std::uniform_int_distribution<int> scale(0, 12), decimals(0, 7), nudge(-3, 3);
    // Indexed by the number of decimals, so it needs one mask for each value from 0 to 7 that the
    // distribution can draw.
    const QString masks[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"};
    for (int i = 0; i < 200000; ++i) {
        // A whole number of tenths of a unit at some scale: exact halves and their neighbours.
        const int d = decimals(rng);
        double v = double(units(rng)) / std::pow(10.0, scale(rng));
        // Every third value is cut to d + 1 decimals and moved 5 units of that place away from
        // zero: with d = 2, 1.2304 becomes 1230 + 5 over 1000, or 1.235.
        if (i % 3 == 0) v = (std::trunc(v * std::pow(10.0, d + 1)) + 5 * (v < 0 ? -1 : 1)) / std::pow(10.0, d + 1);
        // Every fifth value moves to the adjacent double, up or down, to try values a single step
        // away from the decimal one.
        if (i % 5 == 0) v = std::nextafter(v, nudge(rng) > 0 ? HUGE_VAL : -HUGE_VAL);
        const double expected = StrToFloat(FormatFloat(masks[d], v));
        ASSERT_EQ(RoundDecimals(v, d), expected == 0 ? 0.0 : expected) << v << " to " << d;
        // Mask 4 has the four decimals that Currency stores, so converting directly and going
        // through text must agree; the bound keeps v inside its range.
        if (std::fabs(v) < 9e14) { ASSERT_EQ(Currency(v), StrToCurr(FormatFloat(masks[4], v))) << v; }
    }
}
