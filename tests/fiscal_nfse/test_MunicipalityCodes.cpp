/*
 * Tests the two conversions between IBGE municipality codes and the four-digit TOM/SIAFI codes.
 * Hand-written tables pin how odd input text, out-of-range numbers and unknown codes come out. The
 * last test loads the public CSV and compares it with the conversions in both directions, then
 * sweeps the key ranges so that surplus entries show up as well as missing ones. A failed text
 * conversion is an exception with a fixed message, while a well-formed but unknown code is the
 * text "-1" one way and an empty text the other.
 */
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfse/MunicipalityCodes.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <map>

using nfse::IbgeCodeToSiafiCode;
using nfse::SiafiCodeToIbgeCode;

namespace {

// The municipalities installed after the edition the tables keep.
const QSet<int> kLeftOut = {1504752, 2206720, 4212650, 4220000, 4314548, 5101837};

// IBGE code -> TOM text, read from the public table itself rather than the generated arrays.
std::map<int, QString> ShippedRows()
{
    QFile f(QStringLiteral(MIRAV_MUNICIPIOS_CSV));
    // An unreadable file gives an empty map, which the row count asserted by the caller then turns
    // into a failure.
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::map<int, QString> rows;
    f.readLine(); // header
    while (!f.atEnd()) {
        const QStringList cols = QString::fromUtf8(f.readLine()).trimmed().split(u';');
        // Column 4 is read below, so a row needs at least five columns; shorter ones, such as a
        // blank last line, are skipped.
        if (cols.size() < 5) continue;
        const int ibge = cols[0].toInt();
        // The TOM code stays text because its leading zeros count: "0033" is compared as four
        // characters. A repeated IBGE code would overwrite its earlier row and leave the map short
        // of the expected size.
        if (!kLeftOut.contains(ibge)) rows[ibge] = cols[4];
    }
    return rows;
}

enum class Outcome { Value, ConvertError, RangeError };

// One input text with the result it must lead to. The value is null in the rows that must throw.
struct ReverseCase {
    const char* text;
    Outcome outcome;
    const char* value;
};

} // namespace

TEST(MunicipalityCodes, EdgeCasesOfBothConversions)
{
    // The same number may come in several notations: "0x21", "X21" and "$21" are all 2 * 16 + 1 =
    // 33. Leading spaces are accepted, but a trailing space, a tab or a space after the sign is
    // not. Sixteen F digits fill 64 bits and so mean -1, which fits an int, whereas "$80000000" is
    // 2147483648, one above the int maximum, and must raise the range error.
    const ReverseCase reverse[] = {
        {"33", Outcome::Value, "1100015"},
        {"0033", Outcome::Value, "1100015"},
        {" 33", Outcome::Value, "1100015"},
        {"+33", Outcome::Value, "1100015"},
        {"0x21", Outcome::Value, "1100015"},
        {"X21", Outcome::Value, "1100015"},
        {"x21", Outcome::Value, "1100015"},
        {"$21", Outcome::Value, "1100015"},
        {"1", Outcome::Value, "1100106"},
        {"7", Outcome::Value, "1100023"},
        {"0", Outcome::Value, "-1"},
        {"0000", Outcome::Value, "-1"},
        {"-0", Outcome::Value, "-1"},
        {"9998", Outcome::Value, "-1"},
        {"9999", Outcome::Value, "-1"},
        {"10000", Outcome::Value, "-1"},
        {"-1", Outcome::Value, "-1"},
        {"-33", Outcome::Value, "-1"},
        {"-5", Outcome::Value, "-1"},
        {"-0x21", Outcome::Value, "-1"},
        {"2147483647", Outcome::Value, "-1"},
        {"$FFFFFFFFFFFFFFFF", Outcome::Value, "-1"},
        {"", Outcome::ConvertError, nullptr},
        {"   ", Outcome::ConvertError, nullptr},
        {"33 ", Outcome::ConvertError, nullptr},
        {"- 33", Outcome::ConvertError, nullptr},
        {"3 3", Outcome::ConvertError, nullptr},
        {"abc", Outcome::ConvertError, nullptr},
        {"$", Outcome::ConvertError, nullptr},
        {"0x", Outcome::ConvertError, nullptr},
        {"\t33", Outcome::ConvertError, nullptr},
        {"1,0", Outcome::ConvertError, nullptr},
        {"9223372036854775808", Outcome::ConvertError, nullptr},
        {"2147483648", Outcome::RangeError, nullptr},
        {"4294967295", Outcome::RangeError, nullptr},
        {"$80000000", Outcome::RangeError, nullptr},
        {"-2147483649", Outcome::RangeError, nullptr},
        {"-9223372036854775808", Outcome::RangeError, nullptr},
    };
    for (const ReverseCase& c : reverse) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        try {
            const QString got = SiafiCodeToIbgeCode(text);
            EXPECT_EQ(c.outcome, Outcome::Value);
            // The null check keeps a row that should have thrown from being compared with a null
            // text; its outcome has already failed above.
            if (c.value) { EXPECT_EQ(got, QString::fromUtf8(c.value)); }
        } catch (const rtl::ERangeError& e) {
            EXPECT_EQ(c.outcome, Outcome::RangeError);
            EXPECT_EQ(e.Message(), QStringLiteral("Range check error"));
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(c.outcome, Outcome::ConvertError);
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
        }
    }

    // Numbers up to 9999, negatives included, come back as plain decimal text without padding, so
    // 33 gives "33" and not "0033". From 10000 on the number has to be a known IBGE code, or the
    // answer is empty.
    const std::pair<int, const char*> forward[] = {
        {0, "0"},      {33, "33"},    {9999, "9999"},    {-1, "-1"},    {INT_MIN, "-2147483648"},
        {10000, ""},   {1100014, ""}, {1100016, ""},     {1101808, ""}, {9999999, ""},
        {INT_MAX, ""}, {4314548, ""}, {5300108, "9701"},
    };
    for (const auto& [code, text] : forward) EXPECT_EQ(IbgeCodeToSiafiCode(code), QString::fromLatin1(text)) << code;
}

TEST(MunicipalityCodes, NamedRows)
{
    // A real lookup pads to four digits. 0001 and 9997 are the lowest and highest TOM codes in
    // use, since 0, 9998 and 9999 convert to "-1".
    const std::pair<int, const char*> forward[] = {
        {1100015, "0033"},
        {1100106, "0001"},
        {5003157, "9997"},
        {4219853, "0950"},
    };
    for (const auto& [code, text] : forward) EXPECT_EQ(IbgeCodeToSiafiCode(code), QString::fromLatin1(text)) << code;

    const std::pair<const char*, const char*> reverse[] = {
        {"9701", "5300108"}, {"7107", "3550308"}, {"6001", "3304557"}, {"8801", "4314902"},
        {"9067", "5103403"}, {"0031", "5204557"}, {"0089", "5103379"}, {"0141", "5000252"},
        {"4829", "3141504"}, {"4827", "3141405"}, {"0950", "4219853"}, {"950", "4219853"},
    };
    for (const auto& [text, code] : reverse)
        EXPECT_EQ(SiafiCodeToIbgeCode(QString::fromLatin1(text)), QString::fromLatin1(code)) << text;

    // Rows where one copy of the table went astray (Porteirão given Portelândia's 9557), and the
    // newest municipalities of the edition: both directions agree on each.
    // The nine codes outside the check-digit rule convert as stored.
    const std::pair<const char*, int> bothWays[] = {
        {"1060", 5218052}, {"9557", 5218102}, {"1178", 5003900}, {"1184", 5104526},
        {"1186", 5104542}, {"1188", 2200954}, {"3001", 2605459}, {"2287", 2201919},
        {"0284", 2201988}, {"2247", 2202251}, {"2637", 2611533}, {"0590", 3117836},
        {"0692", 3152131}, {"6055", 4305871}, {"0063", 5203939}, {"0061", 5203962},
    };
    for (const auto& [tom, ibge] : bothWays) {
        EXPECT_EQ(SiafiCodeToIbgeCode(QString::fromLatin1(tom)), QString::number(ibge)) << tom;
        EXPECT_EQ(IbgeCodeToSiafiCode(ibge), QString::fromLatin1(tom)) << ibge;
    }
}

TEST(MunicipalityCodes, EveryShippedRowRoundTrips)
{
    const std::map<int, QString> rows = ShippedRows();
    // Without this count an empty or shortened CSV would let the loop below pass with little or
    // nothing checked.
    ASSERT_EQ(rows.size(), 5565u);
    for (const auto& [ibge, tom] : rows) {
        ASSERT_EQ(IbgeCodeToSiafiCode(ibge), tom) << ibge;
        ASSERT_EQ(SiafiCodeToIbgeCode(tom), QString::number(ibge)) << tom.toStdString();
        ASSERT_TRUE(dfe::IsValidMunicipalityCode(ibge)) << ibge;
    }
    // The reverse sweep finds keys that the CSV loop can't see: an entry filled by mistake would
    // raise the count above 5565. Keys go in unpadded and must come back padded, so 33 is looked
    // up as "33" and returns as "0033".
    int filled = 0;
    for (int key = 0; key <= 9999; ++key) {
        const QString ibge = SiafiCodeToIbgeCode(QString::number(key));
        if (ibge == QLatin1String("-1")) continue;
        ++filled;
        ASSERT_EQ(IbgeCodeToSiafiCode(ibge.toInt()), QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0'))) << key;
    }
    EXPECT_EQ(filled, 5565);

    // Every seven-digit code from 1000000 to 5999999: the shipped rows give four digits, all
    // others nothing.
    int found = 0;
    for (int code = 1000000; code <= 5999999; ++code) {
        const QString tom = IbgeCodeToSiafiCode(code);
        const auto it = rows.find(code);
        if (it == rows.end()) {
            // FAIL leaves the test at the first wrong code, so a damaged table doesn't flood the
            // output over five million steps.
            if (!tom.isEmpty()) FAIL() << code << " gives " << tom.toStdString();
        } else {
            if (tom != it->second) FAIL() << code;
            ++found;
        }
    }
    // Shows that the sweep met all the CSV rows; a row whose code lay outside the swept range
    // would otherwise go unnoticed.
    EXPECT_EQ(found, 5565);
}
