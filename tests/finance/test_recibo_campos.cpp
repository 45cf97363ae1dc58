// The texts of the console's A4 receipt: descriptions and their joining, the row's amount with
// or without interest, the address, the place line, the payment lines and the cheque list.

#include "finance/receivables/ReciboCamposRules.h"

#include <gtest/gtest.h>

namespace recibo_campos {

namespace RC = ReciboCamposRules;
using rtl::Currency;

TEST(ReciboCampos, DescriptionsAndTheirJoining)
{
    // Parcela stays unset here, which is why the one-by-one text reads "PARCELA 0"; the other text
    // takes its month and year from the due date, 10/03/2024.
    RC::TParcela mens;
    mens.Descricao = "MENS. ACADEMIA";
    mens.DtVencimento = rtl::EncodeDate(2024, 3, 10);
    RC::TParcela resto;
    resto.Descricao = "RESTANTE PARC.2";
    resto.Nf = "123";
    resto.Parcela = 2;
    // Nf and NotaFiscal differ so that the expected texts show which is printed: 900 both times,
    // with only the label changing between DOC and NF.
    RC::TParcela os;
    os.Descricao = "OS 55";
    os.Status = "OS";
    os.NrOs = 55;
    os.Nf = "900";
    os.NotaFiscal = 901;
    os.Parcela = 1;
    // With no Nf there is no document to cite, so the text falls back on the instalment number and
    // its own description.
    RC::TParcela avulsa;
    avulsa.Descricao = "CONSERTO";
    avulsa.Parcela = 1;
    struct Case {
        RC::TParcela p;
        bool umAUm;
        QString ramo, texto;
    } cases[] = {
        {mens, false, "", QString::fromUtf8(" MENSALIDADE DE MARÇO DE 2024")},
        {mens, true, "", " PARCELA 0 - MENS. ACADEMIA"},
        {resto, false, "", " PAGAMENTO PARCIAL DA PARC.2/3 DO DOC 123"},
        {os, false, "", " PAGAMENTO DA PARC.1/3 DA OS 55 / DOC:900"},
        {os, true, "", " PAGAMENTO DA PARC.1/3 DA OS 55 / NF:900"},
        {avulsa, false, "", " PARCELA 1 - CONSERTO"},
        {avulsa, false, "ESTACIONAMENTO", QString::fromUtf8(" DIÁRIAS DE CONSERTO")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RC::Descricao(k.p, 3, k.umAUm, k.ramo), k.texto) << k.p.Descricao.toStdString();
    // The comma joint adds no blank of its own: the one before B comes from " B", just as real
    // descriptions start with one. The last joint is " E ".
    EXPECT_EQ(RC::Referente({"A", " B", "C"}), "A, B E C");
    EXPECT_EQ(RC::Referente({"A", "B"}), "A E B");
    EXPECT_EQ(RC::Referente({"A"}), "A");
}

// An overdue open instalment adds its interest only when it is charged; a settled one what was
// paid less the change; a fiscal value replaces both.
TEST(ReciboCampos, TheRowsAmount)
{
    // One instalment is altered step by step below, so each expectation depends on the assignments
    // before it.
    const rtl::TDateTime hoje = rtl::EncodeDate(2024, 3, 15);
    RC::TParcela p;
    p.Aberta = true;
    p.VlParcela = Currency(100);
    p.VlJuros = Currency(2.5);
    p.DtVencimento = rtl::EncodeDate(2024, 3, 1);
    EXPECT_EQ(RC::Valor(p, false, hoje), Currency(100));
    EXPECT_EQ(RC::Valor(p, true, hoje), Currency(102.5));
    // Due today is the boundary: interest starts only after the due date, so 100 stays 100
    // although charging is asked for.
    p.DtVencimento = hoje;
    EXPECT_EQ(RC::Valor(p, true, hoje), Currency(100)); // not overdue
    // Once settled, the amount comes from the payments: 80 + 30 - 10 = 100.
    p.Aberta = false;
    p.Dinheiro = Currency(80);
    p.Cheque = Currency(30);
    p.TrocoDinheiro = Currency(10);
    EXPECT_EQ(RC::Valor(p, true, hoje), Currency(100));
    p.VlFiscal = Currency(60);
    EXPECT_EQ(RC::Valor(p, true, hoje), Currency(60));
}

TEST(ReciboCampos, AddressPlacePaymentsAndCheques)
{
    EXPECT_EQ(RC::Endereco({"RUA DAS FLORES", "", "", "", "CENTRO", "CAMPINAS", "SP"}).toStdString(),
              "Rua das Flores, S/N - Centro - Campinas/SP");
    // The fourth value displaces the fifth, so JARDIM prints and CENTRO does not; an empty city
    // and state leave no trailing separator.
    EXPECT_EQ(RC::Endereco({"RUA A", "10", "FUNDOS", "JARDIM", "CENTRO", "", ""}), "Rua A, 10 - Fundos - Jardim");
    EXPECT_EQ(RC::Localidade("SÃO PAULO", rtl::EncodeDate(2024, 3, 5)),
              QString::fromUtf8("São Paulo, 5 de Março de 2024"));

    RC::TPagamentos pg;
    // With nothing paid the result is empty, without even the heading.
    EXPECT_EQ(RC::Pagamentos(pg, true, ""), "");
    pg.Dinheiro = Currency(50);
    pg.TrocoDinheiro = Currency(5);
    pg.TotalParcelas = Currency(45);
    EXPECT_EQ(RC::Pagamentos(pg, true, ""),
              ".\r\rFORMA DE PAGAMENTO:\rTOTAL PARCELAS: 45,00\rPAGO EM DINHEIRO: 50,00\rTROCO EM DINHEIRO: 5,00");
    // Two effects in one call: false drops the TOTAL PARCELAS line, and this trade drops the
    // leading full stop.
    EXPECT_EQ(RC::Pagamentos(pg, false, "ESTACIONAMENTO"),
              "\r\rFORMA DE PAGAMENTO:\rPAGO EM DINHEIRO: 50,00\rTROCO EM DINHEIRO: 5,00");

    RC::TCheque c;
    c.Agencia = "1234";
    c.Conta = "5678";
    c.Numero = "000101";
    c.Predatado = rtl::EncodeDate(2024, 4, 1);
    c.Valor = Currency(1250);
    c.Banco = "001";
    c.Titular = "MARIA";
    // Two cheques still give four entries, the unused ones being empty strings.
    const QStringList dois = RC::Cheques({c, c});
    ASSERT_EQ(dois.size(), 4);
    EXPECT_EQ(dois[0],
              QString::fromUtf8(
                  "Ag.:1234 - C.C.:5678 - CHEQUE Nº 000101 DT.PRÉ. 01/04/2024 VLR. 1.250,00 BANCO 001 TITULAR MARIA"));
    EXPECT_EQ(dois.mid(2), (QStringList{"", ""}));
}

} // namespace recibo_campos
