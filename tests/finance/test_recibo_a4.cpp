// The receipt generator's fields of the console's A4 receipt, read by key from a real database:
// the customer and address, the document's instalment count, the amount with and without the
// interest, the payment section, the cheque lines and the "CAÇAMBAS" notice.

#include "FinanceStation.h"
#include "finance/receivables/ReciboA4Rules.h"

#include <gtest/gtest.h>

namespace recibo_a4 {

namespace A4 = ReciboA4Rules;

class ReciboA4 : public ::testing::Test {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, RG_IE, EMAIL, "
            "ENDERECO_RESIDENCIAL, "
            "NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, COD_ESTADO) VALUES (8, 'MARIA DA SILVA', 'ATIVO', 'FÍSICA', "
            "'39053344705', '1234', 'maria@x.test', 'RUA DAS FLORES', '', 'CENTRO', '5103403', '51')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ) VALUES (9, 'LOJA X "
                "LTDA', 'ATIVO', "
                "'JURÍDICA', '12345678000195')");
        // Document 123: instalments 1 to 3 settled in cash on one settlement, a remainder row and an
        // excluded row that the restricted count leaves out.
        for (int p = 1; p <= 3; ++p)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                    "DT_VENCIMENTO, VL_REC_DINHEIRO, "
                    "VL_TROCO_DINHEIRO, RECTO_CODIGO, DESCRICAO) VALUES (?, 8, '123', ?, 100, 'S', '2024-03-05', 110, "
                    "10, 40, 'VENDA')",
                    {p, p});
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                "REC_CODIGO_RESTANTE) VALUES "
                "(4, 8, '123', 7, 10, 'N', 3)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, USUARIO_EXCLUIU) "
                "VALUES "
                "(5, 8, '123', 9, 10, 'N', 1)");
        // An open instalment, overdue since 01/03/2024, of 3% a month simple interest.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, "
                "DESCRICAO) VALUES "
                "(6, 9, '200', 1, 300, 'N', '2024-03-01', 'CONSERTO')");
        st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, "
                "3, 'S', 0, 0)");
    }
    A4::TOpcoes Opcoes(int cursor)
    {
        A4::TOpcoes o;
        o.Data = rtl::EncodeDate(2024, 3, 20);
        o.Hoje = rtl::EncodeDate(2024, 3, 31);
        o.Numero = 12;
        o.Cursor = cursor;
        o.Cidade = "CUIABÁ";
        o.Empresa = "PADARIA LTDA";
        return o;
    }
};

TEST_F(ReciboA4, CustomerDocumentAndPayments)
{
    EXPECT_EQ(A4::MaiorParcela(st.Db(), 1, true), 3);
    EXPECT_EQ(A4::MaiorParcela(st.Db(), 1, false), 9);
    const ReciboGerador::TCampos c = A4::Campos(st.Db(), {1, 2, 3}, Opcoes(1));
    EXPECT_EQ(c.Cliente, "MARIA DA SILVA");
    EXPECT_EQ(c.CodCliente, 8);
    EXPECT_EQ(c.RotuloDocumento, "CPF:");
    EXPECT_EQ(c.Documento, "390.533.447-05");
    EXPECT_EQ(c.RotuloRegistro, "R.G.:");
    EXPECT_EQ(c.Registro, "1234");
    EXPECT_EQ(c.EmailPara, "maria@x.test");
    EXPECT_EQ(c.Endereco, QString::fromUtf8("Rua das Flores, S/N - Centro - Cuiabá/MT"));
    EXPECT_EQ(c.Localidade, QString::fromUtf8("Cuiabá, 20 de Março de 2024"));
    EXPECT_EQ(c.Empresa, "PADARIA LTDA");
    EXPECT_EQ(c.NumeroProposto, 12);
    EXPECT_EQ(c.NumeroImpresso, 12);
    EXPECT_EQ(c.Valor, "300,00"); // what was paid less the change
    // Each description keeps its leading blank, so the last joint reads " E  ".
    EXPECT_EQ(c.Referente.toStdString(),
              QString::fromUtf8(" PAGAMENTO DA PARC.1/3 DO DOC 123, PAGAMENTO DA PARC.2/3 DO DOC 123 E  PAGAMENTO DA "
                                "PARC.3/3 DO DOC 123.\r\rFORMA DE PAGAMENTO:\rTOTAL PARCELAS: 300,00\rPAGO EM "
                                "DINHEIRO: 330,00\rTROCO EM DINHEIRO: 30,00")
                  .toStdString());
    // A fixed description stands for every row's.
    A4::TOpcoes fixa = Opcoes(1);
    fixa.Fixa = "ENCOMENDA DE BOLOS";
    EXPECT_TRUE(A4::Campos(st.Db(), {1}, fixa).Referente.startsWith("ENCOMENDA DE BOLOS.\r\rFORMA DE PAGAMENTO:"));
    // The fiscal receipt: no "TOTAL PARCELAS", the declared value printed.
    A4::TOpcoes fiscal = Opcoes(1);
    fiscal.Fiscal = true;
    fiscal.ValorFiscal = rtl::Currency(250);
    const ReciboGerador::TCampos f = A4::Campos(st.Db(), {1, 2, 3}, fiscal);
    EXPECT_EQ(f.Valor, "250,00");
    EXPECT_TRUE(f.Fiscal);
    EXPECT_FALSE(f.Referente.contains("TOTAL PARCELAS"));
}

TEST_F(ReciboA4, InterestChequesAndTheOfficeNotice)
{
    // 300,00 overdue 30 days at 3% a month: 9,00 only when charged.
    struct Case {
        bool cobrar, umAUm;
        const char* valor;
    } cases[] = {{false, false, "300,00"}, {true, false, "309,00"}, {true, true, "309,00"}};
    for (const Case& k : cases) {
        A4::TOpcoes o = Opcoes(6);
        o.CobrarJuros = k.cobrar;
        o.UmAUm = k.umAUm;
        const ReciboGerador::TCampos c = A4::Campos(st.Db(), {6}, o);
        EXPECT_EQ(c.Valor, k.valor) << k.cobrar << k.umAUm;
        EXPECT_EQ(c.RotuloDocumento, "CNPJ:");
        EXPECT_EQ(c.Documento, "12.345.678/0001-95");
        EXPECT_TRUE(c.Cheques.isEmpty());
    }

    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    for (int n = 1; n <= 2; ++n)
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, TITULAR, CHEQ_AGENCIA, "
                "CHEQ_CONTA, "
                "CHEQUE_TROCO, RECTO_CODIGO) VALUES (?, ?, 1, 1500.5, '2024-04-10', 'JOSE', ?, '9876', 'N', 40)",
                {n, 100 + n, n == 1 ? QVariant("0123") : QVariant()});
    const QStringList cheques = A4::Campos(st.Db(), {1}, Opcoes(1)).Cheques;
    ASSERT_EQ(cheques.size(), 4);
    EXPECT_EQ(cheques[0],
              QString::fromUtf8("Ag.:0123 - C.C.:9876 - CHEQUE Nº 101 DT.PRÉ. 10/04/2024 VLR. 1.500,50 BANCO BANCO DO "
                                "BRASIL TITULAR JOSE"));
    EXPECT_TRUE(cheques[1].startsWith(QString::fromUtf8("C.C.:9876 - CHEQUE Nº 102")));
    EXPECT_TRUE(cheques[3].isEmpty());

    A4::TOpcoes o = Opcoes(1);
    o.Fiscal = true;
    o.Ramo = QString::fromUtf8("CAÇAMBAS");
    o.Orgao = "SECRETARIA DA FAZENDA";
    EXPECT_FALSE(A4::Campos(st.Db(), {1}, o).Referente.contains("SECRETARIA")); // no notice set
    o.Aviso = "LOCACAO DE BENS MOVEIS: ITEM 301 POR RECIBO.";
    EXPECT_TRUE(A4::Campos(st.Db(), {1}, o)
                    .Referente.endsWith("\r\rSECRETARIA DA FAZENDA\rLOCACAO DE BENS MOVEIS: ITEM 301 POR RECIBO."));
    o.Fiscal = false;
    EXPECT_FALSE(A4::Campos(st.Db(), {1}, o).Referente.contains("SECRETARIA"));
}

// The settlement's A4 receipt: from the console ("PAGTO", the amount due as "TOTAL PARCELAS", the
// card brand, goods, "CHQ.Nº" with the account) and from elsewhere (the settled instalment alone,
// partial by "Restante:", today's date, "PROMISSÓRIA" without a brand, cheques without the account).
TEST_F(ReciboA4, TheSettlementsReceipt)
{
    st.Exec("UPDATE RECEBER SET VL_REC_BANCO = 20, VL_REC_APARELHO = 5 WHERE REC_CODIGO IN (1, 2)");
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, TITULAR, CHEQ_AGENCIA, "
            "CHEQ_CONTA, "
            "CHEQUE_TROCO, RECTO_CODIGO) VALUES (1, 101, 1, 50, '2024-04-10', 'JOSE', '0123', '9876', 'N', 40)");
    A4::TBaixa b;
    b.Linhas = {1, 2};
    b.Data = rtl::EncodeDate(2024, 3, 20);
    b.Hoje = rtl::EncodeDate(2024, 3, 31);
    b.Numero = 12;
    b.Recebido = rtl::Currency(250);
    b.Troco = rtl::Currency(20);
    b.Receber = rtl::Currency(200);
    b.Cidade = "CUIABÁ";

    b.DoConsole = true;
    st.Exec("UPDATE RECEBER SET BANDEIRA = 'VISA' WHERE REC_CODIGO = 1");
    ReciboGerador::TCampos c = A4::CamposBaixa(st.Db(), b);
    EXPECT_EQ(c.Valor, "230,00");
    EXPECT_EQ(c.NumeroImpresso, 12);
    EXPECT_EQ(c.Localidade, QString::fromUtf8("Cuiabá, 20 de Março de 2024"));
    // The document's count takes its remainder and excluded rows too.
    EXPECT_EQ(c.Referente.toStdString(),
              " PAGTO DA PARC.1/9 DO DOC 123 E  PAGTO DA PARC.2/9 DO DOC 123.\r\rFORMA DE PAGAMENTO:\rTOTAL "
              "PARCELAS: 200,00\rPAGO EM DINHEIRO: 220,00\rVISA: 40,00\rPAGO EM BENS: 10,00\rTROCO EM "
              "DINHEIRO: 20,00");
    ASSERT_EQ(c.Cheques.size(), 4);
    EXPECT_TRUE(c.Cheques[0].startsWith(QString::fromUtf8("Ag.:0123 - C.C.:9876 - CHQ.Nº 101 DT.PRÉ. 10/04/2024")))
        << c.Cheques[0].toStdString();
    b.Ramo = "ESTACIONAMENTO";
    EXPECT_TRUE(A4::CamposBaixa(st.Db(), b)
                    .Referente.startsWith(QString::fromUtf8(" DIÁRIAS DE VENDA E  DIÁRIAS DE VENDA\r\rFORMA DE")));

    b.DoConsole = false;
    b.Ramo.clear();
    b.Restante = rtl::Currency(15);
    b.ParcelasDocumento = 3;
    st.Exec("UPDATE RECEBER SET BANDEIRA = NULL");
    c = A4::CamposBaixa(st.Db(), b);
    EXPECT_EQ(c.Localidade, QString::fromUtf8("Cuiabá, 31 de Março de 2024"));
    EXPECT_EQ(c.Referente.toStdString(),
              QString::fromUtf8(" PAGAMENTO PARCIAL DA PARC.1/3 DO DOC 123.\r\rFORMA DE PAGAMENTO:\rPAGO EM "
                                "DINHEIRO: 110,00\rPROMISSÓRIA: 20,00\rPAGO EM BENS: 5,00\rTROCO EM DINHEIRO: 10,00")
                  .toStdString());
    ASSERT_EQ(c.Cheques.size(), 4);
    EXPECT_TRUE(c.Cheques[0].startsWith(QString::fromUtf8("CHEQUE Nº 101 DT.PRÉ."))) << c.Cheques[0].toStdString();

    // Without the document's count handed over: the sale's highest instalment, the excluded 9
    // among them; 1 for instalments of no sale.
    b.ParcelasDocumento = 0;
    EXPECT_TRUE(A4::CamposBaixa(st.Db(), b).Referente.startsWith(" PAGAMENTO PARCIAL DA PARC.1/1 DO DOC 123."));
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (123, 8)");
    st.Exec("UPDATE RECEBER SET NOTA_FISCAL = 123 WHERE NF = '123'");
    EXPECT_TRUE(A4::CamposBaixa(st.Db(), b).Referente.startsWith(" PAGAMENTO PARCIAL DA PARC.1/9 DO DOC 123."));
}

// A parking receipt adds the stay of the instalment's sale, read from its first line: entry and
// exit days, the whole days and the hours (whole days again, as the days are rounded); a sale
// without lines adds nothing.
TEST_F(ReciboA4, AParkingReceiptAddsTheStayOfItsSale)
{
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, "
            "VL_REC_DINHEIRO, NOTA_FISCAL, DESCRICAO) VALUES (20, 8, '70', 1, 45, 'S', '2024-03-05', 45, 70, "
            "'ESTADIA')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (70, 8)");
    const struct {
        const char *inicio, *fim, *stay;
    } cases[] = {
        {"2024-03-02 08:00:00", "2024-03-05 10:30:00",
         ".\r\rENTRADA: 02/03/2024 _______ TOTAL DIAS: 3\rSAIDA: 05/03/2024 __________ TOTAL HORAS: 72"},
        {"2024-03-02 08:00:00", "2024-03-02 23:00:00",
         ".\r\rENTRADA: 02/03/2024 _______ TOTAL DIAS: 1\rSAIDA: 02/03/2024 __________ TOTAL HORAS: 24"},
        {"2024-03-02 08:00:00", "2024-03-02 09:00:00",
         ".\r\rENTRADA: 02/03/2024 _______ TOTAL DIAS: 0\rSAIDA: 02/03/2024 __________ TOTAL HORAS: 0"},
        {nullptr, nullptr, ""},
    };
    A4::TBaixa b;
    b.Linhas = {20};
    b.Data = b.Hoje = rtl::EncodeDate(2024, 3, 5);
    b.Recebido = rtl::Currency(45);
    b.Cidade = "CUIABÁ";
    b.Ramo = "ESTACIONAMENTO";
    b.ParcelasDocumento = 1;
    for (const auto& c : cases) {
        st.Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 70");
        if (c.inicio) {
            // The second line's dates are not the stay's.
            st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, INICIO, FIM) VALUES (70, 1, ?, ?)",
                    {QString(c.inicio), QString(c.fim)});
            st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, INICIO, FIM) VALUES (70, 2, '2024-01-01', "
                    "'2024-01-09')");
        }
        const QString referente = A4::CamposBaixa(st.Db(), b).Referente;
        EXPECT_EQ(referente.toStdString(), (QString::fromUtf8(" DIÁRIAS DE ESTADIA") + QString::fromUtf8(c.stay) +
                                            ".\r\rFORMA DE PAGAMENTO:\rPAGO EM DINHEIRO: 45,00")
                                               .toStdString())
            << (c.inicio ? c.inicio : "no lines");
    }
}

} // namespace recibo_a4
