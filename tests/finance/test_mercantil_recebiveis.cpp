// A "BANCO MERCANTIL" account from the receivables console: "Gerar Bo&leto" writes the boleto,
// whose bar code zbarimg reads from its PDF, and the "Remessa Boleto" page writes the bank's CNAB
// 400 file; the bank has no return reader, so a return file is refused and settles nothing.

#include "BoletoContaFixture.h"
#include "tests/banking/Febraban.h"

namespace mercantil_recebiveis {

using boletoconta::Put;

class MercantilRecebiveis : public boletoconta::TBoletoConta {
protected:
    void SetUp() override
    {
        Prepare(
            "INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (389, 'MERCANTIL')",
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_SEQUENCIA, BOLETO_CODCEDENTE) VALUES (1, 1, 389, 'CC', '1234', '5', '12345', '6', 1058, '1', '1', "
            "'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO MERCANTIL', '06', 100, 0, '4567890')");
    }
};

TEST_F(MercantilRecebiveis, BoletoAndRemittanceOfAMercantilAccountAndItsRefusedReturn)
{
    // "Gerar Bo&leto": branch 1234, modality "22", carteira 06, number 000101 and its digit 7
    // (1x2 + 1x4 + 6x8 + 2x2 + 2x3 + 4x4 + 3x5 + 2x6 + 1x7 = 114, remainder 4), issuer code.
    const QStringList codes = GerarBoleto();
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt(), 101);
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    const QString code = codes.first();
    EXPECT_EQ(code.left(4), "3899");
    EXPECT_EQ(code.mid(9, 10), "0000010000");
    EXPECT_EQ(code.mid(19), "1234220600010174567890000");
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));

    // "Remessa Boleto": the bank's CNAB 400 file with that boleto.
    const QStringList linhas = GerarRemessa400();
    ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas[0].mid(76, 18), "389BANCO MERCANTIL");
    EXPECT_EQ(linhas[1].mid(62, 15), "123422060001017");
    EXPECT_EQ(linhas[1].mid(97, 10), "0000010000");
    EXPECT_EQ(linhas[2].right(6), "000003");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // A return file of the bank: the engine's refusal, the instalment open, no credit.
    QString h = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    h = Put(h, 77, "389BANCO MERCANTIL");
    h = Put(h, 395, "000001");
    QString d = Put(QString(400, ' '), 1, "1");
    d = Put(d, 63, "123422060001017");
    d = Put(d, 109, "06110430");
    d = Put(d, 395, "000002");
    const QString arquivo = pasta.path() + "/me110401.ret";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            (QStringList{h, d, Put(Put(QString(400, ' '), 1, "9"), 395, "000003")}.join("\r\n") + "\r\n").toLatin1());
    }
    vcltest::ExpectOpenFile("", arquivo);
    vcltest::ExpectDialog(QString::fromUtf8("Função LerRetorno400 não implementada  para o banco Banco Mercantil"));
    cadRemessaBoletoU::PaginaDe(*console)->btnRetorno->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString(), "N");
    EXPECT_EQ(Creditos(), "");
}

} // namespace mercantil_recebiveis
