/*
 * Pins down the Delphi-style routines for numbers, strings, integers, formatting, rounding and
 * paths. Many tests are tables with one input and its expected result per row, run in a loop that
 * prints the row on failure. Number text is Brazilian, with a decimal comma and dots between
 * thousands. The strict conversions throw EConvertError with a Portuguese message that is compared
 * word for word, while the Def variants must return the default for the same texts.
 */
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace rtl;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// Rounding starts from the 15-digit text. 2.675 is held in binary as about 2.6749999999999998, but
// its text is 2.675, so two decimals give 2,68 where the binary value would give 2,67. The sign is
// settled after rounding: -0.001 shows as 0,00 and uses the zero section if the mask has one.
TEST(FormatFloat, DelphiMasksWithBrazilianSeparators)
{
    // In a mask the comma asks for thousands groups and the dot marks the decimals; the result has
    // the two signs the other way round. A 0 shows a digit in any case, a # just a significant
    // one: on 0.5, "#.##" gives ",5", and on 0, "#" gives nothing. Integer digits beyond the
    // placeholders are kept, so "000000" on 1234567 shows all seven.
    const MaskCase cases[] = {
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0", 999.5, "1.000"},
        // Half away from zero on the 15-digit decimal text, not on the binary value.
        {"0.000", -0.0005, "-0,001"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 0.125, "0,13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"000000", 42, "000042"},
        {"000000", 1234567, "1234567"},
        {"00-000", 12345, "12-345"},
        {"0.##", 1, "1"},
        {"0.0#", 1.2, "1,2"},
        {"0.0#", 1.25, "1,25"},
        {"#.##", 0.5, ",5"},
        {"#", 0, ""},
        {"0.00", 1e15, "1000000000000000,00"},
        {"'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
        {"\"Total: \"0", 7, "Total: 7"},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.0E-0", 1234, "1,2E3"},
        {"", 1.5, "1,5"},
        // Sections: positive;negative;zero, the negative one without the minus sign.
        {"#,##0.00;(#,##0.00);zero", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);zero", 5, "5,00"},
        {"#,##0.00;(#,##0.00);zero", 0, "zero"},
        {"0.00;;zero", -3, "-3,00"},
        // A value that shows as zero shows as zero: no minus, the zero section when present.
        {"0.00", -0.001, "0,00"},
        {"0.00;(0.00);zero", -0.001, "zero"},
        // Masks of '#'s, '0's and zero decimals only, as the fiscal writers use them.
        {"#############0.00", 0, "0,00"},
        {"#############0.00", -0.004, "0,00"},
        {"#############0.00", -1234.565, "-1234,57"},
        {"###############0.0000", 2.00005, "2,0001"},
        {"#####################0.0000000000", 10.123456789012345, "10,1234567890"},
        {"00.00", -1.234, "-01,23"},
        {"#.00", 0, ",00"},
        {"#.00", 0.5, ",50"},
        {"##", 0.4, ""},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

TEST(FormatFloat, NonFiniteValuesDoNotCrash)
{
    // There are no digits to put into the mask, so a fixed word comes back, with the minus sign
    // kept for negative infinity.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FloatToStr, FifteenDigitsDecimalComma)
{
    // 0.1 + 0.2 is 0.30000000000000004 at 17 digits; at 15 the tail is gone and 0,3 is left.
    // Negative zero loses its sign. 0.00001 is still written out, while 1.5e-6 and 1e20 take the
    // exponent form.
    const std::pair<double, const char*> cases[] = {
        {1234.56, "1234,56"}, {0.1 + 0.2, "0,3"}, {100, "100"},         {-0.0, "0"},
        {1e20, "1E20"},       {1.5e-6, "1,5E-6"}, {0.00001, "0,00001"}, {123456789012345678.0, "1,23456789012346E17"},
        {-2.5, "-2,5"},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(FloatToStr(v), QString::fromUtf8(expected)) << v;
}

// A double's decimal digits rounded to a number of significant digits: whichever way they are
// found, they are the exact binary value rounded, as the formatting with that precision gives them.
TEST(DecimalFromDouble, DigitsAreTheExactValueRounded)
{
    // The reference result, brought to the form of DecimalNumber: sign, digits without point or
    // outer zeros, and the number of digits before the point. For 1234.56 at 7 digits the text is
    // 1.234560e+03, the digits end as 123456 and the exponent is 3 + 1 = 4.
    auto exact = [](double v, int significant) {
        char buf[64];
        // The precision counts the digits after the point, hence significant - 1. to_chars writes
        // no terminator, so one byte of buf is held back for the zero that atoi needs.
        const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, significant - 1);
        *r.ptr = 0;
        const char* e = std::find(buf, r.ptr, 'e');
        std::string digits;
        for (const char* p = buf; p < e; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        int exponent = std::atoi(e + 1) + 1;
        const size_t lead = digits.find_first_not_of('0');
        exponent -= int(lead);
        digits.erase(0, lead);
        digits.erase(digits.find_last_not_of('0') + 1);
        return std::make_tuple(v < 0, digits, exponent);
    };
    // Values where rounding is easy to get wrong. 0.1234567890123455 has a 5 as its 16th digit, so
    // at 15 digits the exact binary value decides the direction. 999999999999999.9 at 15 digits
    // carries all the way: the digits become "1" and the exponent goes from 15 to 16.
    std::vector<double> values = {0.1,
                                  0.1 + 0.2,
                                  1234.56,
                                  -2.5,
                                  1e23,
                                  9.999999999999999e22,
                                  0.1234567890123455,
                                  1.0000000000000002,
                                  999999999999999.9,
                                  123456789012345678.0,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  4.9406564584124654e-320,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::epsilon()};
    // With a fixed seed the sequence is the same on each run, so a failing value can be
    // reproduced.
    std::mt19937_64 random(118);
    for (int i = 0; i < 20000; ++i) {
        // Random bits read as a double can land on any exponent, subnormals included, not just on
        // everyday sizes. NaN and infinity have no digits and are left out.
        const std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
        // Money and quantities: a few decimals, in the range where values are written.
        values.push_back(double(std::int64_t(random() % 100000000000)) / double(std::uint64_t(1) << (random() % 8)) /
                         std::pow(10.0, double(random() % 11)));
    }
    // Around 40,000 values at eight precisions each. The ASSERT below ends the test at the first
    // mismatch instead of printing thousands.
    for (const double v : values)
        for (const int significant : {1, 2, 7, 10, 14, 15, 16, 17}) {
            const rtl::detail::DecimalNumber d = rtl::detail::DecimalFromDouble(v, significant);
            ASSERT_EQ(std::make_tuple(d.negative, d.digits, d.exponent), exact(v, significant))
                << v << " to " << significant;
        }
}

TEST(StrToFloat, AcceptsOnlyTheDecimalComma)
{
    // Blanks at the ends are allowed, and the digits may be missing on one side of the comma.
    // 1e-400 is too small for a double and becomes 0, but the too large 1e999 is refused below.
    const std::pair<const char*, double> good[] = {
        {"1234,56", 1234.56}, {" -1,5 ", -1.5},  {"+3", 3},     {",5", 0.5}, {"5,", 5},
        {"1e3", 1000},        {"1,5E-2", 0.015}, {"1e-400", 0},
    };
    for (const auto& [text, v] : good) EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(text)), v) << text;

    // The dot is refused for thousands as well as for decimals, so the grouped output of
    // FormatFloat cannot be read back. The last text is an Arabic-Indic digit: just ASCII digits
    // count.
    const char* bad[] = {"1.234,56", "1234.56", "abc", "", " ", "1,2,3", "1e", "--1", "1 2", "1e999", "٣"};
    for (const char* text : bad) {
        const QString s = QString::fromUtf8(text);
        // A try block rather than EXPECT_THROW, because the message is checked too. It quotes the
        // text as it was given, blanks included.
        try {
            StrToFloat(s);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é um valor numérico válido").arg(s));
        }
        EXPECT_EQ(StrToFloatDef(s, -7), -7) << text;
    }
}

TEST(Exception, MessageAndWhatInUtf8)
{
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const std::exception& e) {
        // Caught as std::exception, the error must still carry its full message, as UTF-8 bytes.
        EXPECT_STREQ(e.what(), "'abc' não é um valor numérico válido");
    }
    EXPECT_THROW(Abort(), EAbort);
}

TEST(Strings, OneBasedRoutines)
{
    EXPECT_EQ(Copy(QStringLiteral("Ação"), 2, 2), QStringLiteral("çã"));
    // An index below 1 counts as 1 and the count stays whole, so -5 with 2 still gives "ab". In
    // the last row index plus count would overflow an int.
    const std::tuple<int, int, const char*> copies[] = {
        {0, 2, "ab"}, {-5, 2, "ab"}, {4, 1, ""}, {2, 100, "bc"}, {2, 0, ""}, {2, -1, ""}, {1, 0x7fffffff, "abc"},
    };
    for (const auto& [index, count, expected] : copies)
        EXPECT_EQ(Copy("abc", index, count), QString::fromUtf8(expected)) << index << "," << count;
    EXPECT_EQ(Copy("abc", 2), "bc");

    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos(QStringLiteral("ção"), QStringLiteral("Ação")), 2);
    // The search begins at the third character, but the result counts from the start of the text.
    // An offset past the end finds nothing.
    EXPECT_EQ(Pos("a", "banana", 3), 4);
    EXPECT_EQ(Pos("a", "banana", 7), 0);

    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    // Trimming drops control characters such as \x01 as well as blanks.
    EXPECT_EQ(TrimRight("  a \x01"), "  a");

    QString s = "abcdef";
    Delete(s, 2, 3);
    EXPECT_EQ(s, "aef");
    // Unlike Copy, Delete does not move a position of 0 to 1: outside the text it does nothing. A
    // count that is too large stops at the end.
    Delete(s, 0, 1);
    Delete(s, 9, 1);
    EXPECT_EQ(s, "aef");
    Delete(s, 2, 100);
    EXPECT_EQ(s, "a");
    // Insert moves the position into range: 10 appends to the one-letter text, and 0 puts the new
    // text in front.
    Insert("XY", s, 10);
    EXPECT_EQ(s, "aXY");
    Insert("-", s, 0);
    EXPECT_EQ(s, "-aXY");

    EXPECT_EQ(LeftStr("abc", 5), "abc");
    EXPECT_EQ(RightStr("abc", 2), "bc");
    EXPECT_EQ(RightStr("abc", -1), "");
    EXPECT_EQ(StringOfChar('0', 3), "000");
    EXPECT_EQ(StringOfChar('0', -3), "");
    EXPECT_EQ(DupeString("ab", 3), "ababab");
    EXPECT_EQ(QuotedStr("d'água"), "'d''água'");
}

TEST(Strings, CaseAndReplace)
{
    // Delphi's UpperCase touches ASCII letters only; AnsiUpperCase every letter.
    EXPECT_EQ(UpperCase(QStringLiteral("ação")), QStringLiteral("AçãO"));
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("ação")), QStringLiteral("AÇÃO"));
    EXPECT_TRUE(SameText("Abc", "aBC"));
    // SameText folds ASCII letters alone, so Ç and ç differ for it.
    EXPECT_FALSE(SameText(QStringLiteral("AÇÃO"), QStringLiteral("ação")));
    EXPECT_TRUE(AnsiSameText(QStringLiteral("AÇÃO"), QStringLiteral("ação")));
    // By plain character codes "a" comes after "A" and the result would be positive. With case
    // folded, c against D decides.
    EXPECT_LT(CompareText("abc", "ABD"), 0);

    EXPECT_EQ(StringReplace("aAa", "a", "x"), "xAa");
    EXPECT_EQ(StringReplace("aAa", "a", "x", rfReplaceAll), "xAx");
    EXPECT_EQ(StringReplace("aAa", "a", "x", rfReplaceAll | rfIgnoreCase), "xxx");
    // The search goes on behind the inserted text. Looking into it again would find a new match
    // each time and not end.
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST(Integers, ParseAsDelphiVal)
{
    // Eight hex digits fill all 32 bits, so $FFFFFFFF is -1 and not an overflow. Leading blanks
    // are skipped.
    const std::pair<const char*, int> good[] = {
        {"12", 12},
        {" 12", 12},
        {"-7", -7},
        {"+7", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"$FFFFFFFF", -1},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483647", std::numeric_limits<int>::max()},
    };
    for (const auto& [text, v] : good) EXPECT_EQ(StrToInt(text), v) << text;

    // A blank behind the number, a tab before it and full-width digits are refused. 2147483648 is
    // one more than an int holds.
    for (const char* text : {"2147483648", "12 ", "1,0", "", "abc", "-", "$", "1e3", "１２", "\t12"}) {
        const QString s = QString::fromUtf8(text);
        try {
            StrToInt(s);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é um valor inteiro válido").arg(s));
        }
        EXPECT_EQ(StrToIntDef(s, 5), 5);
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The width is a minimum: -1 takes eight hex digits though two are asked for.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
}

TEST(Format, DelphiSubset)
{
    EXPECT_EQ(Format(QStringLiteral("%d itens de %s"), {3, QStringLiteral("Ação")}), QStringLiteral("3 itens de Ação"));
    EXPECT_EQ(Format("%.2f", {1234.565}), "1234,57");
    // Without a precision %f shows two decimals.
    EXPECT_EQ(Format("%f", {-0.5}), "-0,50");
    EXPECT_EQ(Format("%n", {1234567.891}), "1.234.567,89");
    EXPECT_EQ(Format("%.0n", {1234567.5}), "1.234.568");
    EXPECT_EQ(Format("%m", {-1234.5}), "-R$ 1.234,50");
    EXPECT_EQ(Format("[%5d]", {42}), "[   42]");
    EXPECT_EQ(Format("[%-5s]", {"ab"}), "[ab   ]");
    // For an integer the precision is the least number of digits, filled with zeros, and the sign
    // does not count.
    EXPECT_EQ(Format("%.4d", {-7}), "-0007");
    EXPECT_EQ(Format("%x", {255}), "FF");
    // Here the precision counts all the digits, not the decimals: 3 gives 1,23.
    EXPECT_EQ(Format("%.3e", {1234.5}), "1,23E+003");
    EXPECT_EQ(Format("%g", {0.5}), "0,5");
    EXPECT_EQ(Format("100%%", {}), "100%");
    // The number before the colon picks the argument, counted from 0.
    EXPECT_EQ(Format("%1:s %0:s", {"a", "b"}), "b a");
    // The star takes the width from the arguments, so 4 is the width and 7 the value.
    EXPECT_EQ(Format("%*d", {4, 7}), "   7");

    EXPECT_THROW(Format("%d", {"abc"}), EConvertError);
    EXPECT_THROW(Format("%s %s", {"a"}), EConvertError);
    EXPECT_THROW(Format("%q", {1}), EConvertError);
    EXPECT_THROW(Format("%", {1}), EConvertError);
}

TEST(Rounding, BankersAndTruncation)
{
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. FormatFloat differs, as its
    // mask "0" shows 2.5 as 3.
    const std::pair<double, int64_t> rounds[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.6, 3}, {-0.5, 0}, {-2.6, -3},
    };
    for (const auto& [v, expected] : rounds) EXPECT_EQ(Round(v), expected) << v;
    // An int64 ends near 9.22e18, so neither 1e300 nor -1e19 has a result to return, and NaN has
    // none either.
    EXPECT_THROW(Round(1e300), EInvalidOp);
    EXPECT_THROW(Round(std::nan("")), EInvalidOp);
    EXPECT_THROW(Trunc(-1e19), EInvalidOp);

    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
    // Frac and Int both keep the sign, so the parts add up to the value: -0.75 and -2 make -2.75.
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2.0);
    EXPECT_EQ(Ceil(-2.5), -2);
    EXPECT_EQ(Floor(-2.5), -3);
}

TEST(Rounding, SameValueAndIsZero)
{
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameValue(1.0, 1.0001));
    // The third argument replaces the default tolerance, and 0.001 covers the difference of
    // 0.0001.
    EXPECT_TRUE(SameValue(1.0, 1.0001, 0.001));
    EXPECT_TRUE(IsZero(1e-13));
    EXPECT_FALSE(IsZero(1e-6));
}

TEST(Files, PathHelpers)
{
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(ExtractFileName("c:\\x\\nota.xml"), "nota.xml");
    // A dot in a folder name starts no extension. For the same reason ChangeFileExt appends to
    // /a.b/c instead of cutting at the dot.
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/c.tar.gz"), ".gz");
    EXPECT_EQ(ChangeFileExt("/a/c.txt", ".xml"), "/a/c.xml");
    EXPECT_EQ(ChangeFileExt("/a.b/c", ".xml"), "/a.b/c.xml");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

} // namespace
