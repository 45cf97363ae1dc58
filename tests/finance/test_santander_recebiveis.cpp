// A "BANCO SANTANDER" account from the receivables console: "Gerar Bo&leto" writes the boleto and
// its PDF, whose bar code zbarimg reads; the "Remessa Boleto" page writes the bank's CNAB 400 file,
// and reads the bank's return that settles the instalment.

#include "BoletoContaFixture.h"
#include "tests/banking/Febraban.h"

namespace santander_recebiveis {

using boletoconta::Put;

// The bank's CNAB 400 return: the boleto `nosso` paid with 100,00 on 11/04/30, credited on 12/04/30,
// on branch 1234 and account 12345-6 (its last digit apart, as the bank writes it).
QStringList Retorno(const QString& nosso)
{
    QString h = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    h = Put(h, 47, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "033SANTANDER");
    h = Put(h, 95, "110430");
    QString d = Put(QString(400, ' '), 1, "10211222333000181123400001234");
    d = Put(d, 63, nosso);
    d = Put(d, 108, "506110430" + QString("55").leftJustified(10));
    d = Put(d, 147,
            "100430" + QString("0000000010000") + "0330000 01" + QString(13 * 6, '0') + "0000000010000" +
                QString(26, '0') + " N 120430");
    d = Put(d, 384, "56");
    QStringList out = {h, d, Put(QString(400, ' '), 1, "9201033")};
    for (int i = 0; i < out.size(); ++i) out[i] = Put(out[i], 395, QString::number(i + 1).rightJustified(6, '0'));
    return out;
}

class SantanderRecebiveis : public boletoconta::TBoletoConta {
protected:
    void SetUp() override
    {
        Prepare("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (33, 'SANTANDER')",
                "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, "
                "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
                "BOLETO_SEQUENCIA, BOLETO_CODCEDENTE, BOLETO_MODALIDADE, BOLETO_CODTRANSMISSAO) VALUES (1, 1, 33, "
                "'CC', '1234', '5', "
                "'12345', '6', 1058, '1', '1', 'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO SANTANDER', '101', "
                "100, 0, "
                "'4567890', '101', '123400001234567')");
    }
};

TEST_F(SantanderRecebiveis, BoletoAndRemittanceOfASantanderAccount)
{
    const QStringList codes = GerarBoleto();
    const int nosso = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt();
    EXPECT_EQ(nosso, 101);
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    const QString code = codes.first();
    EXPECT_EQ(code.left(4), "0339");
    EXPECT_EQ(code.mid(9, 10), "0000010000");
    // 101: 1x2 + 0x3 + 1x4 = 6, digit 5.
    EXPECT_EQ(code.mid(19), "9456789000000000010150101");
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));

    // "Remessa Boleto": the bank's CNAB 400 file with that boleto.
    cadRemessaBoletoU::TPagina& p = *cadRemessaBoletoU::PaginaDe(*console);
    p.Atualizar();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
    const QStringList linhas = GerarRemessa400();
    ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas[0].mid(76, 18), "033SANTANDER      ");
    EXPECT_EQ(linhas[1].mid(17, 20), "00000123400001234567");
    EXPECT_EQ(linhas[1].mid(62, 8), "00001015");
    EXPECT_EQ(linhas[1].mid(107, 1), "5");
    EXPECT_EQ(linhas[1].mid(142, 5), "12345");
    EXPECT_EQ(linhas[2].mid(7, 13), "0000000010000");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // The return paying it, read on the same page: the instalment settled, the bank credited.
    LerRetorno("st110401.ret", Retorno("0000101"));
    EXPECT_EQ(Parcela(), "S|100.00|2030-04-11");
    EXPECT_EQ(Creditos(), "100.00|1");
}

} // namespace santander_recebiveis
