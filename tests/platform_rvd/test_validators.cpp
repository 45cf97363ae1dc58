#include "platform/rvd/RvdValidador.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace rvd;

namespace {

// Same number with its last digit changed: must fail the check digit.
QString BreakLastDigit(const QString& s)
{
    QString r = s;
    const int d = r.back().unicode() - '0';
    r.back() = QChar('0' + (d + 1) % 10);
    return r;
}

} // namespace

TEST(Validators, CpfCnpj)
{
    EXPECT_TRUE(IsValidCPF("111.444.777-35"));
    EXPECT_TRUE(IsValidCPF("11144477735"));
    EXPECT_FALSE(IsValidCPF("111.444.777-36"));
    EXPECT_FALSE(IsValidCPF("1114447773"));
    EXPECT_EQ(ValidarCPF("111.444.777-36"), QString::fromUtf8("CPF inválido"));
    EXPECT_TRUE(IsValidCNPJ("11.222.333/0001-81"));
    EXPECT_TRUE(IsValidCNPJ("11444777000161"));
    EXPECT_FALSE(IsValidCNPJ("11.222.333/0001-80"));
    EXPECT_EQ(ValidarCNPJ("11222333000180"), QString::fromUtf8("CNPJ inválido"));
    EXPECT_TRUE(IsValidCNPJouCPF("11222333000181"));
    EXPECT_TRUE(IsValidCNPJouCPF("11144477735"));
    EXPECT_FALSE(IsValidCNPJouCPF("111444777350"));
    EXPECT_EQ(ValidarCNPJouCPF(""), QString::fromUtf8("Documento não informado"));
    // Letters are not dropped silently: "111.444.777-35x" is not a CPF.
    EXPECT_FALSE(IsValidCPF("111.444.777-35x"));
}

TEST(Validators, RepeatedDigitsAreInvalid)
{
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_FALSE(IsValidCPF(QString(11, QChar(c)))) << c;
        EXPECT_FALSE(IsValidCNPJ(QString(14, QChar(c)))) << c;
        EXPECT_FALSE(IsValidGTIN(QString(13, QChar(c)))) << c; // 0000000000000 fits its digit
        EXPECT_FALSE(IsValidIE(QString(9, QChar(c)), "SC")) << c;
    }
}

TEST(Validators, Gtin)
{
    // 96385074 (GTIN-8), 036000291452 (UPC-A), 4006381333931 (EAN-13): published examples.
    // GTIN-14 10012345678902: 1001234567890 weighted 3,1 from the right sums 88 -> digit 2.
    for (const char* ok : {"96385074", "036000291452", "4006381333931", "7891000315507", "10012345678902"}) {
        EXPECT_TRUE(IsValidGTIN(ok)) << ok;
        EXPECT_FALSE(IsValidGTIN(BreakLastDigit(ok))) << ok;
    }
    EXPECT_FALSE(IsValidGTIN("400638133393"));     // 12 digits with a 13-digit code's digits
    EXPECT_FALSE(IsValidGTIN("4006381333931123")); // 16 digits
    EXPECT_FALSE(IsValidGTIN("40063813339A1"));
    EXPECT_FALSE(IsValidGTIN(""));
    EXPECT_EQ(ValidarGTIN("4006381333932"), QString::fromUtf8("GTIN inválido"));
}

struct IECase {
    const char* uf;
    const char* ie;
    const char* invalid = nullptr; // default: the number with its last digit changed
};

// Valid registrations of every state: the sample numbers the states publish with their rules,
// and, where marked, numbers whose digits were computed here by the published rule.
const IECase kValidIE[] = {
    {"AC", "01.004.823/001-12"},
    {"AL", "240000048"},
    {"AP", "030123459"},
    // AM: 04155737 weighted 9..2 sums 145; 145 mod 11 = 2 -> digit 9.
    {"AM", "04.155.737-9"},
    {"BA", "123456-63"},  // modulus 10
    {"BA", "612345-57"},  // modulus 11
    {"BA", "1000003-06"}, // nine digits
    {"CE", "06000001-5"},
    {"DF", "07.300001.001-09"},
    // ES: 08013151 weighted 9..2 sums 106; 106 mod 11 = 7 -> digit 4.
    {"ES", "080.131.51-4"},
    {"GO", "10.987.654-7"},
    {"MA", "12.000.038-5"},
    {"MT", "0013000001-9"},
    // MS: 28311594 weighted 9..2 sums 169; 169 mod 11 = 4 -> digit 7.
    {"MS", "28.311.594-7"},
    {"MG", "062.307.904/0081"},
    {"PA", "15-999999-5"},
    {"PB", "06000001-5"},
    {"PR", "123.45678-50"},
    {"PE", "0321418-40"},
    {"PE", "18.1.001.0000004-9"},
    {"PI", "01234567-9"},
    {"RJ", "99.999.99-3"},
    {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},
    {"RS", "224/3658792"},
    {"RO", "0000000062521-3"},
    {"RO", "101.62521-3"},
    {"RR", "24006628-1"},
    {"SC", "251.040.852"},
    {"SP", "110.042.490.114"},
    {"SP", "P-01100424.3/002", "P-01100424.4/002"}, // digit 9 checks, 002 is free
    {"SE", "27123456-3"},
    {"TO", "29.01.022783-6"},
    {"TO", "29.022.783-6"},
};

TEST(Validators, StateRegistrationOfEveryState)
{
    QStringList seen;
    for (const IECase& c : kValidIE) {
        EXPECT_TRUE(IsValidIE(c.ie, c.uf)) << c.uf << " " << c.ie << " " << ValidarIE(c.ie, c.uf).toStdString();
        const QString bad = c.invalid ? QString(c.invalid) : BreakLastDigit(c.ie);
        EXPECT_EQ(ValidarIE(bad, c.uf), QString::fromUtf8("Inscrição Estadual inválida")) << c.uf << " " << c.ie;
        if (!seen.contains(c.uf)) seen << c.uf;
    }
    EXPECT_EQ(seen.size(), 27);
}

TEST(Validators, StateRegistrationEdges)
{
    EXPECT_FALSE(IsValidIE("240000048", "RR")); // another state's number
    EXPECT_FALSE(IsValidIE("0100482300112", "DF"));
    EXPECT_FALSE(IsValidIE("25104085", "SC")); // short
    EXPECT_TRUE(IsValidIE("ISENTO", "SP"));
    EXPECT_TRUE(IsValidIE("isento", "mg"));
    EXPECT_EQ(ValidarIE("251040852", "XX"), QString::fromUtf8("UF inválida para a Inscrição Estadual"));
    EXPECT_FALSE(IsValidIE("251A40852", "SC"));
    EXPECT_FALSE(IsValidIE("", "SC"));
}

TEST(Validators, Component)
{
    TRvdValidador v;
    v.TipoDocto = TRvdValTipoDocto::docInscEst;
    v.Complemento = "PR";
    v.Documento = "123.45678-50";
    EXPECT_TRUE(v.Validar());
    EXPECT_TRUE(v.MsgErro().isEmpty());
    v.Documento = "123.45678-51";
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), QString::fromUtf8("Inscrição Estadual inválida"));

    v.TipoDocto = TRvdValTipoDocto::docCNPJ;
    v.Documento = "11222333000181";
    EXPECT_TRUE(v.Validar());
    EXPECT_EQ(v.Formatar(), "11.222.333/0001-81");
    v.Documento = "";
    EXPECT_FALSE(v.Validar());
    v.PermiteVazio = true;
    EXPECT_TRUE(v.Validar());
}

TEST(Validators, Modulo11)
{
    // The last digit of the access key 3519031122233300018155001000000123124681357-1.
    EXPECT_EQ(Modulo11("3519031122233300018155001000000123124681357"), 1);
    EXPECT_EQ(GtinCheckDigit("400638133393"), 1);
}
