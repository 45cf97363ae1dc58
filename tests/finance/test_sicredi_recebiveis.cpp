// A "BANCO SICREDI" account from the receivables console: "Gerar Bo&leto" writes the boleto,
// whose bar code zbarimg reads from its PDF; the "Remessa Boleto" page writes the bank's CNAB 400
// file with it and reads the bank's CNAB 400 return that settles the instalment.

#include "BoletoContaFixture.h"
#include "tests/banking/Febraban.h"

namespace sicredi_recebiveis {

using boletoconta::Put;

// The cooperative's CNAB 400 return for issuer code 12345: the boleto `nosso` (its nine digits,
// carteira "1") paid with 100,00 on 11/04/30 and credited on 12/04/30.
QStringList RetornoSicredi(const QString& nosso)
{
    QString header = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    header = Put(header, 27, "1234511222333000181");
    header = Put(header, 77, "748SICREDI");
    header = Put(header, 95, "20300411");
    QString titulo = Put(QString(400, ' '), 1, "1");
    titulo = Put(titulo, 14, "1");
    titulo = Put(titulo, 48, nosso);
    titulo = Put(titulo, 109, "06110430" + QString("55").leftJustified(10));
    titulo = Put(titulo, 147, "100430" + QString("0000000010000") + QString(9, ' ') + "A" + QString(26, '0'));
    titulo = Put(titulo, 228, QString(26, '0') + "0000000010000" + QString(26, '0'));
    titulo = Put(titulo, 319, "00" + QString(8, ' ') + "20300412");
    QStringList linhas = {header, titulo, Put(QString(400, ' '), 1, "9")};
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i] = Put(linhas[i], 395, QString::number(i + 1).rightJustified(6, '0'));
    return linhas;
}

// The cooperative's CNAB 240 return of the same payment: segment T with the boleto `nosso` (its
// nine digits, as the remittance writes them), segment U with the amounts and dates.
QStringList Retorno240Sicredi(const QString& nosso)
{
    const auto registro = [](const QString& inicio) { return Put(QString(240, ' '), 1, inicio); };
    QString header = registro("74800000");
    header = Put(header, 18, "211222333000181" + QString("12345"));
    header = Put(header, 54, "07105000000012345");
    header = Put(header, 143, "211042030143015000001");
    QString t = registro("7480001300001T 06");
    t = Put(t, 38, nosso.leftJustified(20) + "1" + QString("55").leftJustified(15) + "10042030" + "000000000010000");
    t = Put(t, 133, "1000052998224725" + QString("MARIA").leftJustified(40));
    QString u = registro("7480001300002U 06");
    u = Put(u, 18,
            QString(60, '0') + "000000000010000" + "000000000010000" + QString(30, '0') + "11042030" + "12042030");
    return {header,
            registro("74800011R01"),
            t,
            u,
            Put(registro("74800015"), 18, "000004"),
            Put(registro("74899999"), 18, "000001000006")};
}

class SicrediRecebiveis : public boletoconta::TBoletoConta {
protected:
    // Cooperative 0710, service point 05, issuer code 12345, registered collection.
    void SetUp() override
    {
        Prepare(
            "INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (748, 'SICREDI')",
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_SEQUENCIA, BOLETO_CODCEDENTE, BOLETO_MODALIDADE) VALUES (1, 1, 748, 'CC', '0710', '05', '12345', "
            "'6', "
            "1058, '1', '1', 'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO SICREDI', '1', 100, 0, '12345', '')");
    }
};

TEST_F(SicrediRecebiveis, BoletoRemittanceAndReturnOfASicrediAccount)
{
    const QStringList codes = GerarBoleto();
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    const QString code = codes.first();
    EXPECT_EQ(code.left(4), "7489");
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));
    EXPECT_EQ(code.mid(9, 10), "0000010000");
    // The number stored without its digit (the year, generation code 2, the account's next
    // sequence); the bar code carries it with the digit, then the cooperative, point and code.
    const QString nosso = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toString();
    ASSERT_EQ(nosso.size(), 8) << nosso.toStdString();
    EXPECT_EQ(nosso.mid(2), "200101");
    EXPECT_EQ(code.mid(19, 2), "11");
    EXPECT_EQ(code.mid(21, 8), nosso);
    EXPECT_EQ(code.mid(30, 13), "0710051234510");

    // The bank's CNAB 400 file with that boleto, named by the issuer code.
    QString nome;
    const QStringList linhas = GerarRemessa400(&nome);
    EXPECT_TRUE(nome.startsWith("12345")) << nome.toStdString();
    ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas[0].mid(76, 18), "748SICREDI        ");
    EXPECT_EQ(linhas[1].mid(47, 9), code.mid(21, 9));
    EXPECT_EQ(linhas[2].left(10), "9174812345");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // The cooperative's return paying it: the instalment settled, the bank credited.
    LerRetorno("12345412.crt", RetornoSicredi(code.mid(21, 9)));
    EXPECT_EQ(Parcela(), "S|100.00|2030-04-11");
    EXPECT_EQ(Creditos(), "100.00|1");
}

// The CNAB 240 return settles as well: the reader keeps the number's digit, which the settlement
// drops before it looks the boleto up.
TEST_F(SicrediRecebiveis, Cnab240ReturnSettlesTheBoleto)
{
    const QStringList codes = GerarBoleto();
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    LerRetorno("12345412.ret", Retorno240Sicredi(codes.first().mid(21, 9)));
    EXPECT_EQ(Parcela(), "S|100.00|2030-04-11");
    EXPECT_EQ(Creditos(), "100.00|1");
}

} // namespace sicredi_recebiveis
