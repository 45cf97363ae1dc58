// "Gerar Bo&leto" from the receivables console with scripted dialogs: one PDF per customer group,
// the e-mail questions once per customer, the PDF mailed to an SMTP sink, and a failed send
// shown framed with the boletos kept.

#include "FinanceStation.h"
#include "PlainSmtp.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "finance/receivables/BoletoRules.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Registry.h"
#include "tests/support/SmtpSink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace boleto_console {

// Each test queues its answers before the menu click, because the dialogs open and close inside
// that click. The usual order is Account when mail is sent, Listar, Confirmar, the expected
// questions, the click and then Verify.
class BoletoConsole : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
    TPlainSmtp plain;

    void SetUp() override
    {
        // dadosF only borrows the data module; st keeps ownership and must outlive the console
        // that works with it.
        dadosF = st.dados.get();
        cadBoletoU::RegisterScreen();
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_DIASVENC) VALUES (1, 1, 237, 'CC', '1234', '12345', '6', 1058, '1', '1', 'PADARIA LTDA', "
            "'11222333000181', 'BANCO BRADESCO', '09', 100, 5)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, EMAIL, CLI_STATUS) VALUES "
                "(1, 'MARIA', '52998224725', 'maria@loja.com.br', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, EMAIL, CLI_STATUS) VALUES "
                "(2, 'JOAO', '11222333000181', 'joao@loja.com.br', 'ATIVO')");
        // The same number serves as instalment and customer, so instalment 1 belongs to MARIA and
        // 2 to JOAO, with NF 11 and 12. Selecting both therefore gives two groups.
        for (int rec : {1, 2})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, "
                    "NF) VALUES (?, ?, 1, 100, 100, 'N', '2030-04-10', ?)",
                    {rec, rec, QString::number(10 + rec)});
    }
    void TearDown() override
    {
        // The console goes first, while the database and the screen registry it may use still
        // exist.
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Stores the mail settings for a local sink. The sink must be created before this call, since
    // its port is read from it, and the password is a parameter so that a test can also give one
    // the sink does not accept.
    void Account(quint16 port, const QString& password)
    {
        FuncoesU::TIniFiscal s;
        s.EmailHost = "127.0.0.1", s.EmailPort = QString::number(port), s.EmailUser = "loja@mirav.test";
        s.EmailPass = password, s.EmailSSL = false;
        FuncoesU::GravaIniFiscal(dadosF->WorkingFolder(), 0, s);
    }
    // Opens the console and marks the given instalments in the grid. The list must not be empty,
    // because its first entry becomes the current record.
    void Listar(const QList<int>& selecionadas)
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        // Both flags are set before ShowForm, since the filter is applied as the form opens.
        console->FiltrarAoAbrir = true;
        console->SemRecebidas = true;
        vcltest::ShowForm(console.get());
        TQuery* q = console->qryReceber;
        int i = 0;
        // i follows the query record by record, so it is the grid row of the current record even
        // when the selected codes are not adjacent.
        for (q->First(); !q->Eof(); q->Next(), ++i)
            if (selecionadas.contains(q->FieldByName("REC_CODIGO")->AsInteger()))
                console->suiDBGrid1->SelectRow(i, true);
        q->Locate("REC_CODIGO", selecionadas.first());
    }
    // Confirms "Boleto" with its defaults, not opening the PDFs.
    static void Confirmar()
    {
        // This only queues the handler, which runs when the dialog opens. The boxes are cleared
        // before btnGerar is clicked so that the click sees them off.
        vcltest::ExpectModal<TcadBoletoF>([](TcadBoletoF& d) {
            d.cbJuntar->SetChecked(false);
            d.cbImprimir->SetChecked(false);
            d.btnGerar->Click();
        });
    }
};

TEST_F(BoletoConsole, TwoCustomersGiveTwoFilesAndTwoMails)
{
    smtpsink::SinkOptions so{"loja@mirav.test", "senha-smtp"};
    // One connection for each of the two mails.
    so.connections = 2;
    smtpsink::SmtpSink sink(so);
    Account(sink.Port(), "senha-smtp");
    // Switched on before the click, so that the two changed instalments leave the rows counted in
    // CAD_REPLICA at the end.
    st.dados->ReplicationOn = true;
    Listar({1, 2});
    Confirmar();
    // The questions once per customer, each e-mail with its own PDF.
    vcltest::ExpectInput("email", "maria@loja.com.br");
    vcltest::ExpectInput("Assunto", "Seu boleto");
    // The blank at the end belongs to the expected text.
    vcltest::ExpectDialog("E-mail enviado com sucesso! ");
    // Two addresses in one answer make two recipients of a single message, which is why three
    // recipients and two mails are expected below.
    vcltest::ExpectInput("email", "joao@loja.com.br, outro@loja.com.br");
    vcltest::ExpectInput("Assunto", "Seu boleto");
    vcltest::ExpectDialog("E-mail enviado com sucesso! ");
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();
    QStringList pdfs;
    for (int rec : {1, 2}) {
        pdfs << st.Value("SELECT b.BOLETO_CAMINHO FROM CAD_BOLETO b WHERE b.REC_CODIGO = ?", {rec}).toString();
        // QFileInfo gives size 0 for a missing file, so this also proves that the PDF exists.
        EXPECT_GT(QFileInfo(pdfs.last()).size(), 1000) << pdfs.last().toStdString();
    }
    EXPECT_NE(pdfs[0], pdfs[1]);
    EXPECT_EQ(sink.Recipients(), QStringList({"<maria@loja.com.br>", "<joao@loja.com.br>", "<outro@loja.com.br>"}));
    const QList<QByteArray> mails = sink.Messages();
    ASSERT_EQ(mails.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(smtpsink::DecodeWords(smtpsink::Header(mails[i], "Subject")), "Seu boleto");
        EXPECT_TRUE(mails[i].contains("application/pdf"));
        // Mails and paths both run in customer order, so index i pairs each message with its own
        // PDF and a swapped attachment would fail.
        EXPECT_TRUE(mails[i].contains(QFileInfo(pdfs[i]).fileName().toUtf8())) << i;
    }
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_EMAILENVIADO = 1 AND BOLETO_EMAILDATA IS NOT NULL")
                  .toInt(),
              2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_REPLICA WHERE REPLICA_TABELA = 'RECEBER'").toInt(), 2);
}

TEST_F(BoletoConsole, AFailedSendIsShownFramedAndTheBoletosStay)
{
    // The sink expects another password than the one stored by Account, so the login fails after
    // both questions have been answered.
    smtpsink::SmtpSink sink("loja@mirav.test", "outra-senha");
    Account(sink.Port(), "senha-errada");
    Listar({1});
    Confirmar();
    vcltest::ExpectInput("email", "maria@loja.com.br");
    vcltest::ExpectInput("Assunto", "Boleto");
    vcltest::ExpectDialog(BoletoRules::FailedMessage({"maria@loja.com.br"}, true));
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();
    // An unsent boleto keeps NULL in the sent mark, and the next check shows that the instalment
    // still points to its boleto.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_EMAILENVIADO IS NULL").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGO IS NOT NULL").toInt(), 1);
}

TEST_F(BoletoConsole, AnInvalidDocumentIsToldAndNothingIsWritten)
{
    st.Exec("UPDATE CLIENTES SET CPF_CNPJ = '00000000000000' WHERE COD_CLIENTE = 1");
    Listar({1});
    // Confirmar is not called here: the refusal must come before the "Boleto" dialog opens.
    vcltest::ExpectDialog(QString::fromUtf8("CNPJ/CPF Inválido!"));
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 0);
}

TEST_F(BoletoConsole, WithoutRemittanceAsksAndMarks)
{
    Listar({1});
    Confirmar();
    // Cancelling the address question skips the mail but keeps the boleto, which the second half
    // of the test needs.
    vcltest::ExpectInput("email", "", mrCancel);
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    st.AddUser(5, "ANA", "SEGREDO");
    // The right is granted before OpenUsuarios, so the user record it opens already carries it.
    st.Exec("UPDATE USUARIOS SET EXCLUIR_RECEBER = 'S'");
    dadosF->OpenUsuarios("ANA");
    auto window = std::make_unique<TprincipalF>();
    // principalF is a plain pointer to a window owned by this test; it is cleared below before the
    // window is destroyed at the end of the scope.
    principalF = window.get();
    vcltest::ExpectDialog("Tem certeza que deseja continuar?");
    vcltest::ExpectDialog("Boletos marcados como sem remessa com sucesso!");
    console->ItensMenu.value(QString::fromUtf8("Não gerar remessa"))->Click();
    vcltest::Verify();
    principalF = nullptr;
    // One instalment was selected, so CAD_BOLETO has a single row and the query needs no filter.
    EXPECT_EQ(st.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO").toString(), "S");
}

} // namespace boleto_console
