// The invoice's settings and mapping read the company's and the taker's rows as typed: documents,
// postal codes and amounts come with their punctuation.
#include "fiscal/nfse/NfseSettings.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

NfseSettings::TLeitor Row(const QMap<QString, QString>& row)
{
    return [row](const char* column) { return row.value(QLatin1String(column)); };
}

} // namespace

TEST(NfseSettings, TheTakersDocumentIsCheckedByItsCheckDigits)
{
    using F = NfseSettings::TFaltaCampo;
    const struct {
        const char* document;
        F field;
    } cases[] = {
        {"529.982.247-25", F::Cep},       // a CPF, punctuated
        {"52998224725", F::Cep},          // the same, bare
        {"529.982.247-52", F::Documento}, // check digits swapped
        {"11.222.333/0001-81", F::Cep},   // a CNPJ: its weights run 2 to 9 and over again
        {"11.222.333/0001-82", F::Documento},
        {"1122233300018", F::Documento}, // neither 11 nor 14 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const auto missing = NfseSettings::FaltaTomador(Row({{"TIPO_CLIENTE", "JURÍDICA"}, {"CPF_CNPJ", c.document}}));
        EXPECT_EQ(missing.Campo, c.field);
    }
}

TEST(NfseSettings, TypedPunctuationIsDroppedFromCodesAndAmounts)
{
    const QMap<QString, QString> company = {{"CEP", "88.015-200"}, {"EMPRESA_CONT_COD_IBGE", "4205407"}};
    const QMap<QString, QString> taker = {
        {"CEP_RESIDENCIAL", "01001-000"}, {"RG_IE", "12.345.678-9"}, {"TIPO_CLIENTE", "FÍSICA"}};
    const NfseSettings::TNfse n =
        NfseSettings::NfseDaDescricao(7, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), false, Row(company), Row(taker),
                                      {"a@b.com", "SERVIÇO", "R$ 1.234,50", false}, "2,00");
    EXPECT_EQ(n.PrestadorEndereco.Cep, "88015200");
    EXPECT_EQ(n.TomadorEndereco.Cep, "01001000");
    EXPECT_EQ(n.TomadorIe, "123456789");
    EXPECT_EQ(n.Valores.ValorServicos, rtl::Currency(1234.5));
    EXPECT_EQ(n.Valores.ValorIss, rtl::Currency(24.69));
    EXPECT_DOUBLE_EQ(n.Valores.Aliquota, 2);
}
