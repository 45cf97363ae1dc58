#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "platform/rtl/DateUtils.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dfe;

namespace {
const QString kChave = "35190311222333000181550010000001231246813571";
}

TEST(AccessKeyTest, BuildCheckAndFormat)
{
    const QString chave =
        BuildAccessKey(35, rtl::EncodeDate(2019, 3, 10), "11.222.333/0001-81", 1, 123, 1, 24681357, 55);
    EXPECT_EQ(chave, kChave);
    int digito = -1;
    EXPECT_TRUE(AccessKeyCheckDigitCalc(kChave.left(43), digito));
    EXPECT_EQ(digito, 1);
    EXPECT_TRUE(IsValidDfeAccessKey(kChave));
    EXPECT_TRUE(IsValidDfeAccessKey("NFe" + kChave));
    EXPECT_EQ(FormatAccessKey(kChave), "3519 0311 2223 3300 0181 5500 1000 0001 2312 4681 3571");
    EXPECT_TRUE(IsValidDfeAccessKey(FormatAccessKey(kChave)));
}

TEST(AccessKeyTest, AnyChangedDigitFailsTheCheck)
{
    for (int i = 0; i < kChave.length(); ++i) {
        QString k = kChave;
        k[i] = QChar('0' + (k[i].digitValue() + 1) % 10);
        EXPECT_FALSE(IsValidDfeAccessKey(k)) << "position " << i + 1;
    }
}

TEST(AccessKeyTest, BadKeysNeverValid)
{
    EXPECT_FALSE(IsValidDfeAccessKey(kChave.left(43)));
    EXPECT_FALSE(IsValidDfeAccessKey(kChave + "0"));
    EXPECT_FALSE(IsValidDfeAccessKey(""));
    EXPECT_FALSE(IsValidDfeAccessKey("abc"));
    int digito = 0;
    EXPECT_FALSE(AccessKeyCheckDigitCalc("3519031122233300018155001000000123124681357a", digito));
    EXPECT_FALSE(AccessKeyCheckDigitCalc("", digito));
    // Right check digit but month 13.
    QString k = kChave.left(43);
    k[4] = QChar('1');
    ASSERT_TRUE(AccessKeyCheckDigitCalc(k, digito));
    EXPECT_FALSE(IsValidDfeAccessKey(k + QString::number(digito)));
    EXPECT_EQ(AccessKeyModel(kChave.left(43)), "");
}

TEST(AccessKeyTest, Parts)
{
    EXPECT_EQ(AccessKeyUFCode(kChave), 35);
    EXPECT_EQ(AccessKeyCnpj(kChave), "11222333000181");
    EXPECT_EQ(AccessKeyModel(kChave), "55");
    EXPECT_EQ(AccessKeySeries(kChave), 1);
    EXPECT_EQ(AccessKeyNumericCode(kChave), 24681357);
    EXPECT_EQ(AccessKeyEmissionType(kChave), 1);
    EXPECT_EQ(AccessKeyCheckDigit(kChave), 1);
    EXPECT_EQ(AccessKeyUFCode("xx"), 0);
}

TEST(AccessKeyTest, PersonIssuerSeriesChecksCpf)
{
    const QString chave = BuildAccessKey(35, rtl::EncodeDate(2019, 3, 1), "111.444.777-35", 920, 7, 1, 13579, 55);
    EXPECT_EQ(chave.mid(6, 3), "000");
    EXPECT_EQ(chave.mid(9, 11), "11144477735");
    EXPECT_TRUE(IsValidDfeAccessKey(chave));
    // The same digits under an ordinary series must pass the CNPJ check, and do not.
    const QString comum = BuildAccessKey(35, rtl::EncodeDate(2019, 3, 1), "111.444.777-35", 1, 7, 1, 13579, 55);
    EXPECT_FALSE(IsValidDfeAccessKey(comum));
}

TEST(AccessKeyTest, NumericCodeRules)
{
    EXPECT_EQ(BuildAccessKey(35, rtl::EncodeDate(2019, 3, 1), "11222333000181", 1, 5, 1, -1, 55).mid(35, 8),
              "00000000");
    EXPECT_EQ(BuildAccessKey(35, rtl::EncodeDate(2019, 3, 1), "11222333000181", 1, 5, 1, -7, 55).mid(35, 8),
              "00000000");
    for (int i = 0; i < 200; ++i) {
        const QString chave = BuildAccessKey(35, rtl::EncodeDate(2019, 3, 1), "11222333000181", 1, 5, 1, 0, 55);
        ASSERT_TRUE(IsValidDfeAccessKey(chave));
        const int codigo = AccessKeyNumericCode(chave);
        ASSERT_TRUE(IsValidNumericCode(codigo, 5)) << codigo;
    }
    EXPECT_FALSE(IsValidNumericCode(12345678, 1));
    EXPECT_FALSE(IsValidNumericCode(1234567, 1));
    EXPECT_FALSE(IsValidNumericCode(0, 1));
    EXPECT_FALSE(IsValidNumericCode(77, 77));
    EXPECT_TRUE(IsValidNumericCode(24681357, 123));
}

TEST(ValidatorsTest, Codes)
{
    EXPECT_EQ(FormatDocumentNumber("123"), "000.000.123");
    EXPECT_EQ(IsValidCountryCode(1058), 1);
    EXPECT_EQ(IsValidCountryCode(132), 1);
    EXPECT_EQ(IsValidCountryCode(19), 0); // 0,0,1 -> r = 2, digit 9
    EXPECT_EQ(IsValidCountryCode(10), -1);
    EXPECT_TRUE(IsValidMunicipalityCode(9999999));
    EXPECT_TRUE(IsValidMunicipalityCode(2201919));
    EXPECT_FALSE(IsValidMunicipalityCode(2201910));
    EXPECT_TRUE(IsValidMunicipalityCode(3550308));
    EXPECT_FALSE(IsValidMunicipalityCode(3550307));
    EXPECT_FALSE(IsValidMunicipalityCode(355030));
    EXPECT_FALSE(IsValidMunicipalityCode(3500000));
    EXPECT_TRUE(IsValidServiceListItem(1401));
    EXPECT_FALSE(IsValidServiceListItem(1707));
    EXPECT_TRUE(IsValidYearMonth("1903"));
    EXPECT_FALSE(IsValidYearMonth("1913"));
    EXPECT_FALSE(IsValidYearMonth("19a3"));
    EXPECT_TRUE(IsValidNveCode("AB1234"));
    EXPECT_FALSE(IsValidNveCode("A11234"));
    EXPECT_TRUE(IsValidRefInvoiceModel(2, 4.0));
    EXPECT_FALSE(IsValidRefInvoiceModel(2, 3.1));
    EXPECT_TRUE(IsValidCpfOrCnpj("11222333000181"));
    EXPECT_FALSE(IsValidCnpj("11222333000182"));
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0');
    EXPECT_TRUE(IsValidExportRegistration(yy + "0000000001"));
    EXPECT_FALSE(IsValidExportRegistration(yy + "0000000000"));
    EXPECT_FALSE(IsValidImportDocNumber12("12345678901a"));
}

TEST(MunicipalityFileTest, LookupsByCodeAndName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("MunIBGE-UF35.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("3550308 São Paulo\r\n3500001 Santa Rita do Sul\r\n3500002 Santa Rita\r\n").toUtf8());
    f.close();
    EXPECT_EQ(MunicipalityNameFromFile("SP", 3550308, dir.path()), "São Paulo");
    EXPECT_EQ(MunicipalityNameFromFile("SP", 1234567, dir.path()), "");
    EXPECT_EQ(MunicipalityCodeFromFile("SAO PAULO", "SP", dir.path()), 3550308);
    EXPECT_EQ(MunicipalityCodeFromFile("são paulo", "SP", dir.path()), 3550308);
    EXPECT_EQ(MunicipalityCodeFromFile("Santa Rita", "SP", dir.path()), 3500002);
    EXPECT_EQ(MunicipalityCodeFromFile("Santa Rita do", "SP", dir.path()), 3500001);
    EXPECT_EQ(MunicipalityCodeFromFile("Paulo", "SP", dir.path()), 0);
    EXPECT_EQ(MunicipalityCodeFromFile("São Paulo", "RJ", dir.path()), 0);
    EXPECT_EQ(MunicipalityNameFromFile("../x", 3550308, dir.path()), "");
    EXPECT_TRUE(MunicipalityFileName("../..", dir.path()).endsWith("/MunIBGE-UF0.txt"));
}

TEST(CsrtTest, HashIsBase64OfSha1) { EXPECT_EQ(CsrtHash("a", "bc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0="); }

TEST(ExceptionTest, CarriesMessage)
{
    try {
        throw ERvdDFeException("Falha ao assinar");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Falha ao assinar");
    }
    EXPECT_EQ(ERvdDFeException::CreateDef("x").Message(), "x");
}
