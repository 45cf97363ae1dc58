// A "BANCO BANRISUL" account from the receivables console: "Gerar Bo&leto" writes the boleto rows
// and its PDF, whose bar code zbarimg reads; the "Remessa Boleto" page writes the bank's CNAB 400
// file and reads the bank's return paying that boleto, which settles the instalment with its bank
// credit.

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

namespace banrisul_recebiveis {

namespace Pagina = cadRemessaBoletoU;

// Overwrites text at a column counted from 1, as bank layouts count, so column 27 is index 26. The
// line keeps its length as long as the text ends within it; the copy taken by value leaves the
// caller's string alone.
QString At(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

// The bank's CNAB 400 return on branch 0876 and issuer code 305281946: the boleto `nosso` paid
// with 100,00 on 11/04/30 and credited on 12/04/30.
QStringList RetornoBanrisul(const QString& nosso)
{
    QString header = At(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    // Branch 0876 followed by issuer code 305281946, the same pair stored on the account in SetUp.
    header = At(header, 27, "0876305281946");
    header = At(header, 47, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "041BANRISUL");
    header = At(header, 95, "110430");
    QString titulo = At(QString(400, ' '), 1, "1");
    titulo = At(titulo, 63, nosso);
    // The payment date 11/04/30 fills columns 111 to 116, and the document number 55, padded to
    // ten, follows from 117. It is the NF of the instalment.
    titulo = At(titulo, 109, "06110430" + QString("55").leftJustified(10));
    // Due date 10/04/30 and then the amount in cents over 13 digits: 0000000010000 is 100,00.
    titulo = At(titulo, 147, "100430" + QString("0000000010000"));
    titulo = At(titulo, 254, "0000000010000");
    // The credit date is one day after the payment, so the test can tell which of the two dates
    // the settlement takes.
    titulo = At(titulo, 296, "120430");
    QStringList out = {header, titulo, At(QString(400, ' '), 1, "9")};
    // The last six columns, 395 to 400, carry the record's number in the file: 000001, 000002,
    // 000003.
    for (int i = 0; i < out.size(); ++i) out[i] = At(out[i], 395, QString::number(i + 1).rightJustified(6, '0'));
    return out;
}

// Keeps the console and a temporary folder for one account, one customer and one open instalment.
// The console is declared after the station, so it would also be destroyed first if TearDown did
// not do so already.
class BanrisulRecebiveis : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
    // Folders the remittance page asks to open, recorded here in place of opening them.
    QStringList pastas;
    QTemporaryDir pasta;

    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so nothing runs without
        // a folder to write in.
        ASSERT_TRUE(pasta.isValid());
        dadosF = st.dados.get();
        cadBoletoU::RegisterScreen();
        Pagina::RegisterScreen();
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (41, 'BANRISUL')");
        // The account starts at number 100, which makes 101 the first boleto.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_SEQUENCIA, BOLETO_CODCEDENTE) VALUES (1, 1, 41, 'CC', '0876', '', '12345', '6', 1058, '1', '1', "
            "'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO BANRISUL', '1', 100, 0, '305281946')");
        // The customer's document has valid check digits; generation refuses a payer without them.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL, "
                "CLI_STATUS) "
                "VALUES (1, 'MARIA', '52998224725', 'RUA A', '90010000', 'ATIVO')");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, NF) "
                "VALUES (1, 1, 1, 100, 100, 'N', '2030-04-10', '55')");
    }
    void TearDown() override
    {
        // The console is released before the screen registrations are reset and the base fixture
        // is torn down.
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
};

TEST_F(BanrisulRecebiveis, BoletoRemittanceAndReturnOfABanrisulAccount)
{
    console = std::make_unique<TcadConsultaReceberF>(nullptr);
    console->FiltrarAoAbrir = true;
    console->SemRecebidas = true;
    vcltest::ShowForm(console.get());
    // Replaces the page's action of opening a folder, so the remittance's location can be read
    // afterwards.
    Pagina::PaginaDe(*console)->Abrir = [this](const QString& f, int) { pastas << f; };
    // The boleto is made for the current row, so the cursor is placed on the instalment before the
    // menu item is clicked.
    console->qryReceber->Locate("REC_CODIGO", 1);
    // Joining and printing are switched off, leaving plain generation of the PDF. The answer is
    // queued before the click because the dialog opens inside it.
    vcltest::ExpectModal<TcadBoletoF>([](TcadBoletoF& d) {
        d.cbJuntar->SetChecked(false);
        d.cbImprimir->SetChecked(false);
        d.btnGerar->Click();
    });
    // The offer to mail the boleto is cancelled, so nothing is sent.
    vcltest::ExpectInput("email", "", mrCancel);
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt(), 101);
    const QString pdf = st.Value("SELECT BOLETO_CAMINHO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toString();
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QStringList lidos = testsupport::ReadBarcodes(pdf, pasta.path());
    ASSERT_EQ(lidos.size(), 1) << lidos.join(",").toStdString();
    const QString barras = lidos.first();
    EXPECT_EQ(barras.left(4), "0419");
    // Ten digits of value in cents: 0000010000 is 100,00.
    EXPECT_EQ(barras.mid(9, 10), "0000010000");
    // 00000101: d1 6 (2 + 2 = 4), then 6x2 + 1x3 + 1x5 = 20, remainder 9: d2 2.
    EXPECT_EQ(barras.mid(19), "2108763052819000001014024");
    // The fifth digit checks the other 43, so it is recomputed from the code with that position
    // left out.
    EXPECT_EQ(barras.at(4), febraban::GeneralDigit(barras.left(4) + barras.mid(5)));

    // "Remessa Boleto": the bank's CNAB 400 file with that boleto.
    Pagina::TPagina& p = *Pagina::PaginaDe(*console);
    // The page loads its list again so that it counts the boleto generated after the console was
    // shown.
    p.Atualizar();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
    p.rgLayout->SetItemIndex(1);
    vcltest::ExpectInput("Numero", "1");
    p.btnGerarRemessa->Click();
    vcltest::Verify();
    ASSERT_EQ(pastas.size(), 1);
    const QStringList nomes = QDir(pastas.first()).entryList(QDir::Files);
    ASSERT_EQ(nomes.size(), 1);
    QFile remessa(QDir(pastas.first()).filePath(nomes.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    // The file ends its records with CR LF; skipping empty parts drops the piece after the last
    // one and leaves header, title and trailer.
    const QStringList registros = QString::fromLatin1(remessa.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(registros.size(), 3);
    EXPECT_EQ(registros[0].mid(26, 13), "0876305281946");
    EXPECT_EQ(registros[0].mid(76, 11), "041BANRISUL");
    // The number 00000101 followed by its two check digits, 6 and 2, the ones worked out above for
    // the bar code.
    EXPECT_EQ(registros[1].mid(62, 10), "0000010162");
    EXPECT_EQ(registros[2].mid(27, 13), "0000000010000");
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");

    // The return paying it, read on the same page.
    const QString retorno = pasta.path() + "/br110401.ret";
    {
        // The inner block closes the file, and so flushes it, before the import opens it by name.
        QFile f(retorno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((RetornoBanrisul("00000101").join("\r\n") + "\r\n").toLatin1());
    }
    vcltest::ExpectOpenFile("", retorno);
    // The message names the file in capitals and without its extension: br110401.ret becomes
    // BR110401.
    vcltest::ExpectDialog("Retorno BR110401 importado: ");
    p.btnRetorno->Click();
    vcltest::Verify();
    // The settlement is dated 11/04, the payment date in the return, and not 12/04, when the bank
    // credits it.
    EXPECT_EQ(
        st.Value(
              "SELECT BO_RECEBIDA || '|' || CAST(VL_REC_BOLETO AS NUMERIC(12,2)) || '|' || CAST(CAST(DT_PGTO AS DATE) "
              "AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1")
            .toString(),
        "S|100.00|2030-04-11");
    EXPECT_EQ(
        st.Value("SELECT CAST(CREDITO AS NUMERIC(12,2)) || '|' || COD_CONTAS_EMPRESA FROM CAIXA_BANCO").toString(),
        "100.00|1");
}

} // namespace banrisul_recebiveis
