// A Caixa account end to end from the receivables console: "Gerar Bo&leto" writes the boleto rows
// and a PDF whose bar code zbarimg reads, the "Remessa Boleto" page writes the bank's CNAB 400
// file, and a return built by hand paying that boleto settles its instalment with its bank credit.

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
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace caixa_boleto_tela {

namespace P = cadRemessaBoletoU;

// Overwrites text in a fixed-width record at a column counted from 1, as bank layouts count. As
// many characters are replaced as are written, so a 400 column line keeps its length: column 27
// with ten characters fills 27 to 36.
QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

// Holds one Caixa account, one customer and one open instalment of 100, and drives them through
// the receivables console. Each stage of the test uses what the former stored: the boleto's number
// goes into the remittance and comes back in the return.
class CaixaBoletoTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
    // Collects the folders that the remittance page would open, which is also how the test finds
    // the written file.
    QStringList abertos;
    QTemporaryDir pasta;

    void SetUp() override
    {
        dadosF = st.dados.get();
        // The console opens the boleto dialog and finds the remittance page through these
        // registrations.
        cadBoletoU::RegisterScreen();
        P::RegisterScreen();
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (104, 'CAIXA')");
        // The numbers here are counters: 100 is the last boleto number, so the next one is 101,
        // and sequence 14 makes the next remittance 15.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_CODCEDENTE, BOLETO_CONVENIO, BOLETO_SEQUENCIA, BOLETO_DIASVENC) VALUES (1, 1, 104, 'CC', '1234', "
            "'12345', '6', 1058, '1', '1', 'PADARIA SAO JOAO LTDA', '11222333000181', ?, 'RG', 100, '123456', '', 14, "
            "5)",
            {QString::fromUtf8("CAIXA ECONÔNICA")});
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL, "
                "CLI_STATUS) "
                "VALUES (1, 'MARIA', '52998224725', 'RUA A', '86020123', 'ATIVO')");
        // Due on 10/04/2030 with invoice 55; the return built below repeats the date, the amount
        // and the invoice.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, "
                "NF) VALUES (1, 1, 1, 100, 100, 'N', '2030-04-10', '55')");
    }
    void TearDown() override
    {
        // The console goes before the screen registry is cleared and before the station it reads
        // from is destroyed.
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void Abrir()
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        // Both flags are set before the form is shown, as they steer what it loads on opening.
        console->FiltrarAoAbrir = true;
        console->SemRecebidas = true;
        vcltest::ShowForm(console.get());
        // Replaces the step that opens the folder, so no file manager starts during the test.
        P::PaginaDe(*console)->Abrir = [this](const QString& f, int) { abertos << f; };
    }
    QStringList Barcodes(const QString& pdf)
    {
        QStringList out;
        // Renders the pages at 300 dots per inch for the reader. A failed conversion returns a
        // marker text, which then shows in the failed comparison and isn't mistaken for a page
        // without codes.
        if (!testsupport::PdfToPng({"-r", "300", "-gray"}, pdf, pasta.path() + "/p")) return {"<pdftoppm failed>"};
        for (const QString& png : QDir(pasta.path()).entryList({"p*.png"}, QDir::Files, QDir::Name)) {
            QProcess zbar;
            // Switches every kind of code off and then interleaved 2 of 5 back on, so nothing else
            // on the page can be reported.
            zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Si25.enable", pasta.path() + "/" + png});
            zbar.waitForFinished(60000);
            for (const QString& l : QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
                out << l.trimmed();
        }
        return out;
    }
};

TEST_F(CaixaBoletoTela, BoletoRemittanceAndReturnOfACaixaAccount)
{
    Abrir();
    console->qryReceber->Locate("REC_CODIGO", 1);
    // The dialog, then the e-mail question, both announced before the menu click that brings them
    // up. Printing is unticked so that no printer is needed, and the e-mail is cancelled.
    vcltest::ExpectModal<TcadBoletoF>([](TcadBoletoF& d) {
        d.cbImprimir->SetChecked(false);
        d.btnGerar->Click();
    });
    vcltest::ExpectInput("email", "", mrCancel);
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();

    // The boleto rows, and the PDF's bar code: the bank, the title's value and its free field.
    const qint64 nosso = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toLongLong();
    // The account's last number 100 plus one.
    EXPECT_EQ(nosso, 101);
    EXPECT_EQ(st.Value("SELECT REC_COBRANCA FROM RECEBER WHERE REC_CODIGO = 1").toString(),
              QString::fromUtf8("BOL.CAIXA ECONÔNICA"));
    const QString pdf = st.Value("SELECT BOLETO_CAMINHO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toString();
    const QString linha = st.Value("SELECT BOLETO_LINHADIGITAVEL FROM CAD_BOLETO WHERE REC_CODIGO = 1").toString();
    const QStringList codigos = Barcodes(pdf);
    // Stops here when no code or several were read, since the first one is indexed next.
    ASSERT_EQ(codigos.size(), 1) << codigos.join(',').toStdString();
    const QString codigo = codigos[0];
    // The bar code starts with bank 104 and the currency digit 9.
    EXPECT_EQ(codigo.left(4), "1049");
    // The value in cents over ten digits: 100,00 is 0000010000. The free field follows it; its
    // first 24 digits are checked below.
    EXPECT_EQ(codigo.mid(9, 10), "0000010000");
    // Issuer 123456 with its digit 0, then the number 14 000000000000101 spread over the field.
    EXPECT_EQ(codigo.mid(19, 24), "123456000010004000000101");
    EXPECT_EQ(linha.left(4), "1049");

    // The remittance: one Caixa CNAB 400 detail for the boleto, marked as sent.
    P::TPagina& p = *P::PaginaDe(*console);
    // Index 1 selects the CNAB 400 layout.
    p.rgLayout->SetItemIndex(1);
    // The page proposes the account's sequence plus one, 14 + 1.
    vcltest::ExpectInput("Numero", "15");
    p.btnGerarRemessa->Click();
    vcltest::Verify();
    ASSERT_EQ(abertos.size(), 1);
    const QStringList arquivos = QDir(abertos.first()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    QFile rem(QDir(abertos.first()).filePath(arquivos.first()));
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves a carriage return, if there is one, at the end of a
    // record, where it doesn't disturb columns counted from the left.
    const QList<QByteArray> registros = rem.readAll().split('\n');
    // Header, at least one detail and the trailer.
    ASSERT_GE(registros.size(), 3);
    EXPECT_TRUE(registros[0].startsWith("01REMESSA01COBRANCA")) << registros[0].toStdString();
    EXPECT_EQ(registros[0].mid(76, 3), "104");
    // Columns 57 to 73 hold 14 and then the boleto's number padded to 15 digits, here 101.
    EXPECT_EQ(registros[1].mid(56, 17), "14000000000000101");
    // The sent mark S joined to remittance number 15.
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA || BOLETO_NR_REMESSA FROM CAD_BOLETO").toString(), "S15");

    // The bank's return paying the boleto, read on the same page.
    QString h = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    // Agency 1234 and issuer 123456, the values stored on the account.
    h = Put(h, 27, "1234123456");
    // The name is padded to 30 columns, so the bank's code starts at column 77.
    h = Put(h, 47, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "104C ECON FEDERAL");
    h = Put(h, 95, "110330");
    // The eleven characters fill the record up to column 400; the last six are the record's
    // sequence, continued in the lines below.
    h = Put(h, 390, "00042000001");
    QString d = Put(QString(400, ' '), 1, "10211222333000181");
    // The same 17 digits in the same columns as in the remittance. This number leads the return to
    // the boleto.
    d = Put(d, 57, "14" + QString::number(nosso).rightJustified(15, '0'));
    // Occurrence 21 on 11/03/30, followed by the invoice number in ten columns.
    d = Put(d, 109, "21110330" + QString("55").leftJustified(10));
    // The due date 10/04/30 and the title's value in cents over 13 digits, written as two literals
    // for two adjoining fields.
    d = Put(d, 147,
            "100430"
            "0000000010000");
    // The amount paid, equal to the title's value, so the instalment is settled in full.
    d = Put(d, 254, "0000000010000");
    // The credit date is a day after the payment. The two differ so that the check further down
    // can tell which one was stored.
    d = Put(d, 294, "120330");
    d = Put(d, 395, "000002");
    const QString t = Put(Put(QString(400, ' '), 1, "9"), 395, "000003");
    QTemporaryDir retorno;
    const QString arquivo = retorno.path() + "/ret0001.ret";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Latin-1 writes one byte for each character, which keeps the columns in place.
    f.write((h + "\r\n" + d + "\r\n" + t + "\r\n").toLatin1());
    // Closing flushes the records to disk before the page opens the file.
    f.close();
    vcltest::ExpectOpenFile("", arquivo);
    // The message names the file in capitals and without its extension.
    vcltest::ExpectDialog("Retorno RET0001 importado: ");
    p.btnRetorno->Click();
    vcltest::Verify();
    // Settled, with 100.00 received, on 11/03: the payment date was taken and not the credit date
    // of 12/03.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA || '|' || CAST(VL_REC_BOLETO AS NUMERIC(12,2)) || '|' || "
                       "CAST(CAST(DT_PGTO AS DATE) AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1")
                  .toString(),
              "S|100.00|2030-03-11");
    // Exactly one bank credit for the one boleto; importing it twice would give a count of 2.
    EXPECT_EQ(st.Value("SELECT COUNT(*) || '|' || CAST(SUM(CREDITO) AS NUMERIC(12,2)) FROM CAIXA_BANCO WHERE "
                       "FORMA_DEPOSITO = 'BOLETO'")
                  .toString(),
              "1|100.00");
    // After the import a .bak of the return stands in the same folder.
    EXPECT_TRUE(QFile::exists(retorno.path() + "/ret0001.bak"));
}

} // namespace caixa_boleto_tela
