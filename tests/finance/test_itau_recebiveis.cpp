// An "ITAÚ" account end to end from the receivables console: "Gerar Bo&leto" writes the boleto
// and its PDF, whose bar code zbarimg reads; the "Remessa Boleto" page writes the bank's file; the
// bank's return paying that boleto, read on the same page, settles the instalment and credits the
// bank.

#include "BoletoContaFixture.h"
#include "tests/banking/Febraban.h"

namespace itau_recebiveis {

using boletoconta::Put;

class ItauRecebiveis : public boletoconta::TBoletoConta {
protected:
    void SetUp() override
    {
        Prepare(
            "INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')",
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_SEQUENCIA) VALUES (1, 1, 341, 'CC', '1234', '12345', '6', 1058, '1', '1', 'PADARIA SAO JOAO LTDA', "
            "'11222333000181', 'ITAÚ', '109', 100, 0)");
    }
};

// The bank's CNAB 400 return: the boleto `nosso` paid with 100,00 on 11/04/30, credited on 12/04/30.
QStringList Retorno(const QString& nosso)
{
    QString h = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    h = Put(h, 27, "123400123456");
    h = Put(h, 47, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "341BANCO ITAU SA");
    h = Put(h, 95, "110430");
    h = Put(h, 109, "00001110430");
    QString d = Put(QString(400, ' '), 1, "10211222333000181123400123456");
    d = Put(d, 63, nosso);
    d = Put(d, 83, "109");
    d = Put(d, 109, "061104305501      ");
    d = Put(d, 147, "100430" + QString("0000000010000") + "3410057 01");
    d = Put(d, 215, QString(39, '0') + "0000000010000" + QString(26, '0'));
    d = Put(d, 296, "120430");
    d = Put(d, 393, "AA");
    // The trailer with the value of the titles given in the file.
    QStringList out = {h, d, Put(Put(QString(400, ' '), 1, "9201341"), 221, "00000000010000")};
    for (int i = 0; i < out.size(); ++i) out[i] = Put(out[i], 395, QString::number(i + 1).rightJustified(6, '0'));
    return out;
}

TEST_F(ItauRecebiveis, BoletoRemittanceAndReturnOfAnItauAccount)
{
    // "Gerar Bo&leto": the boleto row, its number and a PDF whose bar code is the bank's.
    const QStringList codes = GerarBoleto();
    const int nosso = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt();
    EXPECT_EQ(nosso, 101);
    const QString nosso8 = QString::number(nosso).rightJustified(8, '0');
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    const QString code = codes.first();
    EXPECT_EQ(code.left(4), "3419");
    EXPECT_EQ(code.mid(9, 10), "0000010000");
    EXPECT_EQ(code.mid(19, 11), "109" + nosso8);
    EXPECT_EQ(code.mid(31), "1234123456000");
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));

    // "Remessa Boleto": the bank's CNAB 400 file with that boleto.
    cadRemessaBoletoU::TPagina& p = *cadRemessaBoletoU::PaginaDe(*console);
    p.Atualizar();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
    const QStringList linhas = GerarRemessa400();
    ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas[0].mid(76, 18), "341BANCO ITAU SA  ");
    EXPECT_EQ(linhas[1].mid(62, 8), nosso8);
    EXPECT_EQ(linhas[1].mid(83, 3), "109");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // The return paying it, read on the same page: the instalment settled, the bank credited.
    LerRetorno("it110401.ret", Retorno(nosso8));
    EXPECT_EQ(Parcela(), "S|100.00|2030-04-11");
    EXPECT_EQ(Creditos(), "100.00|1");
}

} // namespace itau_recebiveis
