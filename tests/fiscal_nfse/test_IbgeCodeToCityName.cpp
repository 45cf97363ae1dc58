/*
 * Checks the lookup from a municipality code to its "name/state" text at the ends of the table,
 * just beside known codes, and over all the table's rows. One small helper turns the answer into a
 * std::string so that it compares by content with plain literals. A code without a row must give
 * an empty text, not an error.
 */
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfse/model/nfsConversao.h"

#include <gtest/gtest.h>

using nfse::IbgeCodeToCityName;

namespace {

std::string CityName(int code) { return IbgeCodeToCityName(code).toStdString(); }

} // namespace

TEST(IbgeCodeToCityName, EdgesOfTheTable)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {-1, ""},
        {1100014, ""},
        {1100015, "Alta Floresta D Oeste/RO"},
        {1101807, "Vale Do Paraiso/RO"},
        {1101808, ""},
        {5300108, "Brasilia/DF"},
        {530020, "Brazlandia/DF"},
        {5222302, "Vila Propicio/GO"},
        {5222303, ""},
        {25300, "Goiânia/GO"},
        {5208707, "Goiania/GO"},
        {28800, "Trindade/GO"},
        {5221403, "Trindade/GO"},
        {2201919, "Bom Principio Do Piaui/PI"},
        {4314548, "Pinto Bandeira/RS"},
        {4220000, ""},
        {2206720, ""},
        {4317103, "Sant  Ana Do Livramento/RS"},
        {1100130, "Machadinho Doeste/RO"},
        {1100346, "Alvorada D Oeste/RO"},
        {4312658, "Nao-Me-Toque/RS"},
        {3550308, "Sao Paulo/SP"},
        {2147483647, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CityName(c.code), c.text) << c.code;
    EXPECT_EQ(IbgeCodeToCityName(33800).section(QLatin1Char('/'), 0, 0).toStdString(), "Aparecida de Goiânia");
    EXPECT_EQ(IbgeCodeToCityName(1101808).section(QLatin1Char('/'), 0, 0).toStdString(), "");
}

TEST(IbgeCodeToCityName, EveryEntryEndsInItsStateAndIsSorted)
{
    using nfse::detail::kIbgeNames;
    // Strictly rising codes also rule out duplicates. The loop starts at 1 because each row is
    // compared with the one before it, and the assertion stops at the first pair out of order.
    for (size_t i = 1; i < std::size(kIbgeNames); ++i) ASSERT_LT(kIbgeNames[i - 1].ibge, kIbgeNames[i].ibge) << i;
    for (const auto& e : kIbgeNames) {
        const QString t = QString::fromUtf8(e.name);
        // Exactly one slash lets a caller cut the text with section('/', 0, 0) and get the whole
        // name.
        EXPECT_EQ(t.count(QLatin1Char('/')), 1) << e.ibge;
        EXPECT_EQ(CityName(e.ibge), e.name);
    }
}

// The nine codes that fail the check digit are municipalities all the same, for the core too.
TEST(IbgeCodeToCityName, CheckDigitExceptionsPassTheCoreCheck)
{
    for (int code : {2201919, 2201988, 2202251, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962}) {
        EXPECT_FALSE(IbgeCodeToCityName(code).isEmpty()) << code;
        EXPECT_TRUE(dfe::IsValidMunicipalityCode(code)) << code;
    }
}
