// A "BANCO SANTANDER" account from the receivables console: "Gerar Bo&leto" writes the boleto and
// its PDF, whose bar code zbarimg reads; the "Remessa Boleto" page writes the bank's CNAB 400 file,
// and reads the bank's return that settles the instalment.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/banking/Febraban.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace santander_recebiveis {

namespace P = cadRemessaBoletoU;

QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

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
    d = Put(d, 147, "100430" + QString("0000000010000") + "0330000 01" + QString(13 * 6, '0') + "0000000010000" + QString(26, '0') + " N 120430");
    d = Put(d, 384, "56");
    QStringList out = {h, d, Put(QString(400, ' '), 1, "9201033")};
    for (int i = 0; i < out.size(); ++i)
        out[i] = Put(out[i], 395, QString::number(i + 1).rightJustified(6, '0'));
    return out;
}

class SantanderRecebiveis : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
    QStringList abertos;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        dadosF = st.dados.get();
        cadBoletoU::RegisterScreen();
        P::RegisterScreen();
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (33, 'SANTANDER')");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, DIGITO2, "
                "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
                "BOLETO_SEQUENCIA, BOLETO_CODCEDENTE, BOLETO_MODALIDADE, BOLETO_CODTRANSMISSAO) VALUES (1, 1, 33, 'CC', '1234', '5', "
                "'12345', '6', 1058, '1', '1', 'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO SANTANDER', '101', 100, 0, "
                "'4567890', '101', '123400001234567')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL, CLI_STATUS) "
                "VALUES (1, 'MARIA', '52998224725', 'RUA A', '86020123', 'ATIVO')");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, DT_VENCIMENTO, NF) "
                "VALUES (1, 1, 1, 100, 100, 'N', '2030-04-10', '55')");
    }
    void TearDown() override
    {
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
};

TEST_F(SantanderRecebiveis, BoletoAndRemittanceOfASantanderAccount)
{
    console = std::make_unique<TcadConsultaReceberF>(nullptr);
    console->FiltrarAoAbrir = true;
    console->SemRecebidas = true;
    vcltest::ShowForm(console.get());
    P::PaginaDe(*console)->Abrir = [this](const QString& f, int) { abertos << f; };
    console->qryReceber->Locate("REC_CODIGO", 1);
    vcltest::ExpectModal<TcadBoletoF>([](TcadBoletoF& d) {
        d.cbJuntar->SetChecked(false);
        d.cbImprimir->SetChecked(false);
        d.btnGerar->Click();
    });
    vcltest::ExpectInput("email", "", mrCancel);
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();
    const int nosso = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt();
    EXPECT_EQ(nosso, 101);
    const QString pdf = st.Value("SELECT BOLETO_CAMINHO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toString();
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QStringList codes = testsupport::ReadBarcodes(pdf, pasta.path());
    ASSERT_EQ(codes.size(), 1) << codes.join(",").toStdString();
    const QString code = codes.first();
    EXPECT_EQ(code.left(4), "0339");
    EXPECT_EQ(code.mid(9, 10), "0000010000");
    // 101: 1x2 + 0x3 + 1x4 = 6, digit 5.
    EXPECT_EQ(code.mid(19), "9456789000000000010150101");
    EXPECT_EQ(code.at(4), febraban::GeneralDigit(code.left(4) + code.mid(5)));

    // "Remessa Boleto": the bank's CNAB 400 file with that boleto.
    P::TPagina& p = *P::PaginaDe(*console);
    p.Atualizar();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
    p.rgLayout->SetItemIndex(1);
    vcltest::ExpectInput("Numero", "1");
    p.btnGerarRemessa->Click();
    vcltest::Verify();
    ASSERT_EQ(abertos.size(), 1);
    const QStringList arquivos = QDir(abertos.first()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    QFile remessa(QDir(abertos.first()).filePath(arquivos.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(remessa.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(76, 18), "033SANTANDER      ");
    EXPECT_EQ(linhas[1].mid(17, 20), "00000123400001234567");
    EXPECT_EQ(linhas[1].mid(62, 8), "00001015");
    EXPECT_EQ(linhas[1].mid(107, 1), "5");
    EXPECT_EQ(linhas[1].mid(142, 5), "12345");
    EXPECT_EQ(linhas[2].mid(7, 13), "0000000010000");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // The return paying it, read on the same page: the instalment settled, the bank credited.
    const QString arquivo = pasta.path() + "/st110401.ret";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((Retorno("0000101").join("\r\n") + "\r\n").toLatin1());
    }
    vcltest::ExpectOpenFile("", arquivo);
    p.btnRetorno->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA || '|' || CAST(VL_REC_BOLETO AS NUMERIC(12,2)) || '|' || CAST(CAST(DT_PGTO AS DATE) "
                       "AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1")
                  .toString(),
              "S|100.00|2030-04-11");
    EXPECT_EQ(st.Value("SELECT CAST(CREDITO AS NUMERIC(12,2)) || '|' || COD_CONTAS_EMPRESA FROM CAIXA_BANCO").toString(),
              "100.00|1");
}

} // namespace santander_recebiveis
