// The identification registers of the fiscal book: the layout version by the period's first day,
// 0000 with the company's document and state, 0005 and 0100 with their numbers as digits, and
// 0400 of the documents' CFOPs.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;
namespace R = cadSpedRules;

namespace {

// The cases sit close to both sides of a change, because the version does not follow the calendar
// year alone: 30 December 2015 still gives "009" and the next day "010", and in 2012 June gives
// "005" but mid-July "006".
TEST(SpedOpening, LayoutVersionByThePeriodsFirstDay)
{
    struct Case {
        int y, m, d;
        const char* version;
    } cases[] = {{2012, 6, 30, "005"},  {2012, 7, 15, "006"},  {2012, 12, 1, "006"}, {2013, 1, 1, "008"},
                 {2015, 12, 30, "009"}, {2015, 12, 31, "010"}, {2016, 6, 1, "010"},  {2017, 1, 1, "011"},
                 {2021, 12, 1, "015"},  {2022, 1, 1, "016"},   {2024, 1, 1, "018"},  {2025, 6, 1, "019"},
                 {2026, 12, 1, "020"}};
    for (const Case& c : cases)
        EXPECT_EQ(S(R::LayoutVersion(rtl::EncodeDate(c.y, c.m, c.d))), c.version) << c.y << "-" << c.m << "-" << c.d;
}

// One company row with punctuated numbers goes through all three field builders, then is altered
// and sent through again. What each builder strips, cuts or leaves empty therefore shows in the
// expected lines.
TEST(SpedOpening, CompanyAccountantAndOpeningFields)
{
    R::TCompanyRow c;
    c.RazaoSocial = "  MERCEARIA LTDA ";
    c.Cnpj = "12.345.678/0001-95";
    c.Ie = "13.123.456-7";
    c.Fantasia = "MERCEARIA";
    c.Cep = "78005-000";
    c.Telefone = "(65) 3333-4444";
    c.FaxSn = "S";
    c.ContNome = "CONTADOR";
    c.ContCpf = "123.456.789-09";
    c.ContCnpjEscr = "11.222.333/0001-81";
    c.ContCep = "78.005-100";
    c.ContTelefone = "(65) 3333-5555";
    c.ContFaxSn = "N";
    // The eight-digit code comes out in two lengths: 0000 carries it whole as 51034030, while 0100
    // keeps only the first seven digits, 5103403.
    c.ContCodIbge = "51034030";
    // The limit is the first day after the period, not its last day. Here 1 February is passed and
    // 0000 prints 31012024, so passing 31 January would end the period a day early.
    const rtl::TDateTime first = rtl::EncodeDate(2024, 1, 1), limit = rtl::EncodeDate(2024, 2, 1);
    EXPECT_EQ(S(R::Line("0000", R::OpeningFields(c, first, limit, false, "SP"))),
              "|0000|018|0|01012024|31012024|MERCEARIA LTDA|12345678000195||SP|131234567|51034030|||A|1|");
    // FaxSn "S" repeats the telephone in the fax field. With "N", as for the accountant below,
    // that field stays empty but keeps its separator.
    EXPECT_EQ(S(R::Line("0005", R::CompanyFields(c))), "|0005|MERCEARIA|78005000|||||6533334444|6533334444||");
    EXPECT_EQ(S(R::Line("0100", R::AccountantFields(c))),
              "|0100|CONTADOR|12345678909||11222333000181|78005100|||||6533335555|||5103403|");
    // A document number holding a valid CPF fills the CPF field; "Arquivo Substituto" gives 1.
    c.Cnpj = "123.456.789-09";
    c.FaxSn = "N";
    // The CNPJ field is left empty rather than dropped, so the CPF lands one field further on. The
    // state follows the last argument, which is why it changes from SP to MT although the row
    // holds no state.
    EXPECT_EQ(S(R::Line("0000", R::OpeningFields(c, first, limit, true, "MT"))),
              "|0000|018|1|01012024|31012024|MERCEARIA LTDA||12345678909|MT|131234567|51034030|||A|1|");
    // Index 7 is the fax. The list starts at zero and does not include the register name, which
    // Line adds.
    EXPECT_EQ(S(R::CompanyFields(c).at(7)), "");
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the database
// get a suite of their own.
class SpedOpeningDb : public SpedTest {};

TEST_F(SpedOpeningDb, CompanyStateAndTheNaturesOfTheDocuments)
{
    st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35X', 'São Paulo', 'SP')");
    // The lookup accepts the abbreviation or the full name in any case, including the accented
    // letter: "SÃO PAULO" finds the stored "São Paulo".
    EXPECT_EQ(S(cadSpedDocuments::CompanyState(*dadosF->Dados, "sp")), "SP");
    EXPECT_EQ(S(cadSpedDocuments::CompanyState(*dadosF->Dados, "SÃO PAULO")), "SP");
    EXPECT_EQ(S(cadSpedDocuments::CompanyState(*dadosF->Dados, "MT")), "MT");

    // MATCHING updates a code that already exists and inserts it otherwise, so the description is
    // known either way. Its blanks and small letters show that the register trims it and puts it
    // in capitals.
    for (const char* cfop : {"1.102", "2.102"})
        st.Exec("UPDATE OR INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES (?, ?) MATCHING (COD_CFOP)",
                {QString(cfop), QString(" compra para comercializacao ")});
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (1, 'P', 'ATIVO')");
    int key = 0;
    // The codes come out of order and 1.102 comes twice, yet the result is 1102 and then 2102,
    // once each. The document with 5.102 adds no line.
    for (const char* cfop : {"2.102", "1.102", "1.102", "5.102"}) {
        ++key;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, NOTA_DT_ENTRADA, DT_VENDA, NOTA_GERAR_SPED) VALUES "
                "(?, ?, 'ENTRADA', '2024-01-10', '2024-01-10', 'S')",
                {key, key});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO, COD_CFOP) VALUES "
                "(1, ?, 1, 1, 10, ?)",
                {key, QString(cfop)});
    }
    cadSpedDocuments::TRunOptions o;
    o.First = rtl::EncodeDate(2024, 1, 1);
    o.Limit = rtl::EncodeDate(2024, 2, 1);
    R::TSpedFrame frame;
    frame.Start();
    cadSpedDocuments::R0400(*dadosF->Dados, o, frame, {});
    // Start already puts two entries in Counts, which mid(2) skips, leaving only the count line
    // that R0400 added.
    EXPECT_EQ(S((frame.Lines + frame.Counts.mid(2)).join("\n")),
              "|0400|1102|COMPRA PARA COMERCIALIZACAO|\n|0400|2102|COMPRA PARA COMERCIALIZACAO|\n|9900|0400|2|");
}

// The participants: a firm's IE as digits and its number without punctuation, a card
// administrator who is also a document's customer listed once, a customer of a document of the
// next month left out, and the count line also for none.
TEST_F(SpedOpeningDb, ParticipantsOnceEachWithTheirNumbersAsDigits)
{
    cadSpedDocuments::TRunOptions o;
    o.First = rtl::EncodeDate(2024, 1, 1);
    o.Limit = rtl::EncodeDate(2024, 2, 1);
    // Each call builds a new frame, so the second result carries nothing over from the first,
    // while the options are shared by reference.
    const auto lines = [&] {
        R::TSpedFrame frame;
        frame.Start();
        cadSpedDocuments::Participantes(*dadosF->Dados, o, frame, {});
        return S((frame.Lines + frame.Counts.mid(2)).join("\n"));
    };
    EXPECT_EQ(lines(), "|9900|0150|0|");
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (1, ' PORTO ')");
    // This customer has both a district code and a district text. The name found by the code wins,
    // so the line shows PORTO and not CENTRO; customer 6 has no code and falls back on its own
    // text, VILA.
    st.Exec(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, COD_PAIS, CPF_CNPJ, RG_IE, COD_IBGE, "
        "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, BAIRRO_CODIGO, CLI_ADMCARTAO, CLI_STATUS) VALUES "
        "(5, ' CARTOES SA ', 'JURÍDICA', 1058, '11.222.333/0001-81', '13.123.456-7', '51034030', ' RUA X ', '9', "
        "'CENTRO', 1, 'S', 'ATIVO')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, COD_PAIS, CPF_CNPJ, BAIRRO_RESIDENCIAL) "
            "VALUES (6, 'JOSE', 'FÍSICA', 1058, '123.456.789-09', ' VILA ')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (8, 'DEPOIS')");
    int key = 0;
    // The days test the exclusive limit: 31 January is in and 1 February, equal to Limit, is out.
    // Only the first element names std::pair, which fixes the element type for the plain braces
    // after it.
    for (const auto& [client, day] : {std::pair{5, "2024-01-10"}, {6, "2024-01-31"}, {8, "2024-02-01"}}) {
        ++key;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, COD_CLIENTE, NOTA_DT_ENTRADA, BO_ORCAMENTO, "
                "NOTA_GERAR_SPED) VALUES (?, 'ENTRADA', ?, ?, 'N', 'S')",
                {key, client, QString(day)});
    }
    EXPECT_EQ(lines(), "|0150|5|CARTOES SA|1058|11222333000181||131234567|5103403||RUA X|9||PORTO|\n"
                       "|0150|6|JOSE|1058||12345678909|||||||VILA|\n|9900|0150|2|");
}

} // namespace
