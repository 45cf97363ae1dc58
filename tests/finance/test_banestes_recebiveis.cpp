// A "BANCO BANESTES" account from the receivables console: "Gerar Bo&leto" writes the boleto,
// whose bar code zbarimg reads from its PDF; the "Remessa Boleto" page writes the bank's CNAB 400
// file with it and reads the bank's CNAB 400 return that settles the instalment and credits the
// bank.

#include "BoletoContaFixture.h"
#include "tests/banking/Febraban.h"

namespace banestes_recebiveis {

using boletoconta::Put;

class BanestesRecebiveis : public boletoconta::TBoletoConta {
protected:
    void SetUp() override
    {
        Prepare(
            "INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (21, 'BANESTES')",
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_SEQUENCIA) VALUES (1, 1, 21, 'CC', '123', '12345', '6', 1058, '1', '1', 'PADARIA SAO JOAO LTDA', "
            "'11222333000181', 'BANCO BANESTES', '1', 100, 0)");
    }
};

// The bank's CNAB 400 return for account 00000012345: the boleto `nosso` paid with 100,00 on
// 11/04/30.
QStringList Retorno(const QString& nosso)
{
    QString h = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    h = Put(h, 27, "00000012345");
    h = Put(h, 47, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "021BANESTES");
    h = Put(h, 95, "110430");
    QString d = Put(QString(400, ' '), 1, "10211222333000181");
    d = Put(d, 63, nosso);
    d = Put(d, 108, "106110430" + QString("55").leftJustified(10));
    d = Put(d, 147, "100430" + QString("   ") + "0000010000");
    d = Put(d, 215, QString(39, '0') + "0000000010000" + QString(26, '0'));
    QStringList out = {h, d, Put(QString(400, ' '), 1, "9")};
    for (int i = 0; i < out.size(); ++i) out[i] = Put(out[i], 395, QString::number(i + 1).rightJustified(6, '0'));
    return out;
}

TEST_F(BanestesRecebiveis, BoletoRemittanceAndReturnOfABanestesAccount)
{
    // "Gerar Bo&leto": number 00000101, account 00000012345, modality "4", "021" and the free
    // field's digits 5 and 3.
    const QStringList codes = GerarBoleto();
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt(), 101);
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    const QString code = codes.first();
    EXPECT_EQ(code.left(4), "0219");
    EXPECT_EQ(code.mid(9, 10), "0000010000");
    EXPECT_EQ(code.mid(19), "0000010100000012345402153");
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));

    // "Remessa Boleto": the bank's CNAB 400 file with that boleto and its digits 54.
    const QStringList linhas = GerarRemessa400();
    ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas[0].mid(26, 11), "00000123456");
    EXPECT_EQ(linhas[0].mid(76, 11), "021BANESTES");
    EXPECT_EQ(linhas[1].mid(62, 10), "0000010154");
    EXPECT_EQ(linhas[1].mid(129, 10), "0000010000");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // The return paying it, read on the same page: the instalment settled, the bank credited.
    LerRetorno("bn110401.ret", Retorno("00000101"));
    EXPECT_EQ(Parcela(), "S|100.00|2030-04-11");
    EXPECT_EQ(Creditos(), "100.00|1");
}

} // namespace banestes_recebiveis
