// The console's "Gerar NFS-e" and "Imprimir NFS-e" on a real database: the city service stood in
// by a double that saves a processed NFS-e, the real DANFSE print and its PDF, the e-mail step,
// and the progress panel shown over the console during the long runs.

#include "FinanceStation.h"
#include "PlainSmtp.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "finance/receivables/ReceberNfseImpressao.h"
#include "finance/receivables/ReceberNfseRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "fiscal/issuing/StatusNFEU.h"
#include "platform/report/QRPrinter.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/SalesScreens.h"
#include "tests/support/SmtpSink.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace receber_nfse_console {

// What the city service saves after a processed batch.
const char* kProcessada = R"(<?xml version="1.0" encoding="UTF-8"?>
<CompNfse xmlns="http://www.abrasf.org.br/nfse.xsd"><Nfse><InfNfse><Numero>123</Numero><CodigoVerificacao>AB12-CD</CodigoVerificacao>
<DataEmissao>2024-03-15T10:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>
<Rps><IdentificacaoRps><Numero>42</Numero><Serie>30</Serie></IdentificacaoRps></Rps>
<Servico><Valores><ValorServicos>1000.00</ValorServicos></Valores><Discriminacao>MANUTENÇÃO PREVENTIVA</Discriminacao></Servico>
<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>
<Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>A&amp;B LTDA</RazaoSocial></Tomador>
</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>)";

// A copy of the panel's state at one moment. The panel is hidden again once a run ends, so it has
// to be sampled while the run is going on.
struct TPainel {
    bool visivel = false;
    QString texto;
};
// With no panel created yet the pointer is null, which reads as hidden with an empty text.
TPainel Painel()
{
    TfrmStatus* p = SharedStatusPanel(false);
    return p ? TPainel{p->isVisible(), p->lblStatus->Caption()} : TPainel{};
}

// Drives the real console form with the city service and the mail step replaced by handlers that
// record. Each handler samples the panel first, and the tests compare the samples after the click
// has returned.
class ReceberNfseConsole : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    // When set, Envia raises it instead of saving the file.
    QString failure;
    TPainel duranteEnvio, duranteEmail;
    QStringList emails; // file|address
    // Text of the generated pages, one entry per page, so the size counts pages and not print
    // runs.
    QStringList previews;

    void SetUp() override
    {
        // The console works through the global dadosF. The station still owns the object; only the
        // pointer is lent.
        dadosF = st.dados.get();
        dadosF->CompanyCode = st.Value("SELECT MIN(COD_EMPRESA) FROM EMPRESA").toInt();
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        // With the counter at 41 the invoice takes RPS 42, the number that the saved XML carries.
        st.Exec(
            "UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, EMPRESA_CONT_COD_IBGE = '5103403', NFSE_ALIQUOTA = '2,5', "
            "NFSE_RPS = 41, CRT = '3', NFSE_CODSERVICO1 = '7.02', CNPJ = '11222333000181', ESTADO = 'MT', NFSE_SENHA = "
            "?",
            {rvd::EncryptSecret("s3nha-web")});
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL, EMAIL) VALUES (4, 'A&B LTDA', 'ATIVO', '12345678000195', "
                "'JURÍDICA', '78000-100', 'AV GETULIO', 'CENTRO', 'Contato@AB.com')");
        // An open instalment, the one row that the console will list.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, "
                "VL_RECEBER, DESCRICAO) "
                "VALUES (1, 4, 'N', '2024-03-05', 1, 1000, 1000, 'MANUTENÇÃO PREVENTIVA')");
        // Runs before the handlers below are assigned, so the test's own versions are the ones
        // left in place.
        ReceberNfseImpressao::Register();
        SalesScreens::TNfseService& s = SalesScreens::NfseService();
        s.Descricao = [](SalesScreens::TNfseDescricao& d) { d.Confirmado = true; };
        s.Envia = [this](const CadVendaNfse::TNfse&, const CadVendaNfse::TConfigNfse& c) {
            // Sampled ahead of the failure, so a refused send also shows whether the panel was up.
            duranteEnvio = Painel();
            if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
            // The folder may not exist yet, and opening a file for writing does not create it.
            QDir().mkpath(c.CaminhoNfse);
            // Characters 7 to 15 of this name are 000000123, from which the row gets its number
            // 123.
            const QString arquivo = QDir(c.CaminhoNfse).filePath("NFSe-0000000123-nfse.xml");
            QFile f(arquivo);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The file object is destroyed when the handler returns, which flushes and closes it
            // before the caller goes on to read the XML for the print.
            f.write(kProcessada);
            return SalesScreens::TNfseEnviada{"PROT-9", arquivo, QString()};
        };
        s.EnviaEmail = [this](const QString& arquivo, const QString& to, const QString&, const QStringList&) {
            duranteEmail = Painel();
            emails << arquivo + "|" + to;
        };
        // Takes the place of the preview window. The pages exist only after Generate(), so their
        // text is collected behind that check.
        SetPreviewHook([this](TQRPrinter& printer) {
            if (printer.Generate())
                for (const auto& pg : printer.Pages().pages) previews << pg.Text();
        });
    }
    void TearDown() override
    {
        // The hook and the service handlers capture this fixture and live outside it, so both are
        // cleared before it is destroyed.
        SetPreviewHook(nullptr);
        SalesScreens::NfseService() = {};
        PrincipalScreens::Reset();
        // The panel is shared between tests; one left visible by a failed test would spoil the
        // next one's checks.
        if (TfrmStatus* p = SharedStatusPanel(false)) p->Hide();
        vcltest::TScreenTest::TearDown();
    }
    // The file path is left out because it depends on the station's folder. An untouched row reads
    // as two bare bars.
    QString Row()
    {
        return st
            .Value("SELECT COALESCE(NFSE_NR, '') || '|' || COALESCE(NFSE_PROTOCOLO, '') || '|' || "
                   "COALESCE(NFSE_TRANSMITIDA, '') "
                   "FROM RECEBER WHERE REC_CODIGO = 1")
            .toString();
    }
};

// Issue, record, print, PDF and e-mail from the menu entry, with the panel over the send and the mail.
TEST_F(ReceberNfseConsole, IssueRecordsPrintsAndMails)
{
    TcadConsultaReceberF f(nullptr);
    // Makes the console run its query on opening; without it the list would need a filter step
    // first.
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.qryReceber->RecordCount(), 1);
    // The entries are enabled from the current row, so the menu has to be prepared again after the
    // row changes, as is done before the reprint.
    f.PrepararMenu(false);
    TMenuItem* gerar = f.ItensMenu.value("Gerar NFS-e");
    ASSERT_TRUE(gerar->Enabled());
    EXPECT_FALSE(f.ItensMenu.value("Imprimir NFS-e")->Enabled()); // nothing issued yet

    // The answer is queued before the click because the input box opens and closes inside it.
    vcltest::ExpectInput("Email de destino", "contato@ab.com");
    gerar->Click();
    EXPECT_EQ(Row(), "123|PROT-9|SIM");
    EXPECT_TRUE(duranteEnvio.visivel);
    EXPECT_EQ(duranteEnvio.texto, "Enviando dados da NFSe...");
    EXPECT_TRUE(duranteEmail.visivel);
    EXPECT_EQ(duranteEmail.texto, "Enviando Email...");
    // By now the click has returned, so the panel must have been taken down after its last use,
    // the e-mail.
    EXPECT_FALSE(Painel().visivel);
    // The DANFSE of the saved file, and its PDF in the NFS-e folder.
    ASSERT_EQ(previews.size(), 1);
    // All four texts come from the saved XML; the name is printed with a plain ampersand although
    // the file holds it escaped.
    for (const char* t : {"123", "AB12-CD", "A&B LTDA", "MANUTENÇÃO PREVENTIVA"})
        EXPECT_TRUE(previews[0].contains(QString::fromUtf8(t))) << t;
    const QString pasta = f.NfseConfig.CaminhoNfse;
    EXPECT_EQ(QDir(pasta).entryList({"*-nfse.pdf"}, QDir::Files).size(), 1);
    ASSERT_EQ(emails.size(), 1);
    // The mail step is handed the path of the XML, not of the PDF.
    EXPECT_EQ(emails[0], QDir(pasta).filePath("NFSe-0000000123-nfse.xml") + "|contato@ab.com");
    // The print sets up the report's e-mail fields for its own use. Left filled, they would carry
    // over to the next report.
    EXPECT_TRUE(dadosF->ReportEmailTo.isEmpty());
    EXPECT_TRUE(dadosF->ReportEmailSubject.isEmpty());

    // The reprint from the row; the e-mail declined sends nothing.
    f.PrepararMenu(false);
    TMenuItem* imprimir = f.ItensMenu.value("Imprimir NFS-e");
    ASSERT_TRUE(imprimir->Enabled());
    vcltest::ExpectInput("Email de destino", "", mrCancel);
    imprimir->Click();
    // The second page is the reprint, while the e-mail count stays at one because the box was
    // cancelled.
    EXPECT_EQ(previews.size(), 2);
    EXPECT_EQ(emails.size(), 1);

    // A file gone from the folder: the print fails quietly into the log, the e-mail is still offered.
    QFile::remove(QDir(pasta).filePath("NFSe-0000000123-nfse.xml"));
    vcltest::ExpectInput("Email de destino", "", mrCancel);
    imprimir->Click();
    // Still two pages: without the XML there is nothing to print, and the queued cancel was used
    // by the offer that follows.
    EXPECT_EQ(previews.size(), 2);
}

// The e-mail through the station's account: the DANFSE's PDF and the XML under the NFS-e's key.
TEST_F(ReceberNfseConsole, TheMailCarriesThePdfAndTheXml)
{
    TPlainSmtp plain;
    // A local mail server that accepts this one account, so nothing leaves the machine.
    smtpsink::SmtpSink sink("loja@mirav.test", "senha-smtp");
    FuncoesU::TIniFiscal conta;
    // The sink picks its own port, so the account has to be written after the sink exists.
    conta.EmailHost = "127.0.0.1", conta.EmailPort = QString::number(sink.Port()), conta.EmailUser = "loja@mirav.test";
    conta.EmailPass = "senha-smtp", conta.EmailSSL = false, conta.EmailAssunto = "Sua NFS-e";
    conta.EmailMensagem = QStringList{"Segue a nota."};
    // Stored in the station's working folder before the click, since the real mail step takes its
    // account from there.
    FuncoesU::GravaIniFiscal(dadosF->WorkingFolder(), 0, conta);
    // Replaces the recording handler from SetUp with the real mail step; the send itself remains
    // the double.
    SalesScreens::NfseService().EnviaEmail = &ReceberNfseImpressao::EnviaEmail;
    TcadConsultaReceberF f(nullptr);
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    vcltest::ExpectInput("Email de destino", "contato@ab.com");
    f.GerarNFSe1Click();
    EXPECT_EQ(Row(), "123|PROT-9|SIM");
    const QList<QByteArray> mails = sink.Messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(sink.Recipients(), QStringList{"<contato@ab.com>"});
    EXPECT_EQ(smtpsink::DecodeWords(smtpsink::Header(mails[0], "Subject")), "Sua NFS-e");
    const QList<smtpsink::Part> partes = smtpsink::Parts(mails[0]);
    // The message text, the PDF and the XML.
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(QByteArray::fromBase64(partes[0].body).trimmed(), "Segue a nota.");
    EXPECT_TRUE(mails[0].contains("application/pdf"));
    // The attachments do not keep the saved file's name. 12330 matches the invoice number 123
    // followed by the series 30 in the XML.
    EXPECT_TRUE(mails[0].contains("12330-nfse.pdf"));
    EXPECT_TRUE(mails[0].contains("12330-nfse.xml"));
    EXPECT_FALSE(Painel().visivel);
}

// A refused send: the panel goes away, the message is shown without the password, the row stays.
TEST_F(ReceberNfseConsole, ARefusedSendHidesThePanel)
{
    TcadConsultaReceberF f(nullptr);
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    // The provider's text repeats the web password, as a login error may do.
    failure = "L999 - Senha s3nha-web recusada";
    // Queued with the password already masked; an unmasked message would not match.
    vcltest::ExpectDialog("L999 - Senha **** recusada");
    f.GerarNFSe1Click();
    EXPECT_TRUE(duranteEnvio.visivel);
    EXPECT_FALSE(Painel().visivel);
    // The row keeps no number, protocol or mark, so it can be issued again.
    EXPECT_EQ(Row(), "||");
    EXPECT_TRUE(previews.isEmpty());
    // Looks at all the texts shown during the test, so the password cannot slip out through
    // another window than the expected dialog.
    for (const QString& t : vcltest::ShownTexts()) EXPECT_FALSE(t.contains("s3nha-web")) << t.toStdString();
}

// The panel over a screen in use: the keyboard stays with the screen; each state has its line.
TEST_F(ReceberNfseConsole, TheProgressPanel)
{
    TcadConsultaReceberF f(nullptr);
    vcltest::ShowForm(&f);
    TEdit* edit = f.findChild<TEdit*>();
    ASSERT_TRUE(edit);
    edit->SetFocus();
    // Focus changes arrive as events; without handling them here the widget read next might not be
    // the edit yet.
    vcltest::ProcessEvents();
    QWidget* focused = QApplication::focusWidget();
    using S = ReceberNfse::TStatusNfse;
    const struct {
        S status;
        const char* text;
    } states[] = {{S::Enviando, "Enviando dados da NFSe..."},
                  {S::Consultando, "Consultando..."},
                  {S::Cancelando, "Enviando cancelamento de NFSe..."},
                  {S::Email, "Enviando Email..."}};
    // The panel goes from one state to the next without being hidden, and the focus is compared
    // each time, since showing a window could take the keyboard away.
    for (const auto& s : states) {
        f.RvdNFSe1StatusChange(s.status);
        EXPECT_TRUE(Painel().visivel) << s.text;
        EXPECT_EQ(Painel().texto, s.text);
        EXPECT_EQ(QApplication::focusWidget(), focused) << s.text;
    }
    TfrmStatus* panel = SharedStatusPanel(false);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(vcltest::SavePng(panel, "status_nfse").isEmpty());
    f.RvdNFSe1StatusChange(S::Ocioso);
    EXPECT_FALSE(Painel().visivel);
    // The same pointer as before the hide: going idle hides the panel and does not destroy it.
    EXPECT_EQ(SharedStatusPanel(false), panel); // one panel, reused

    // The provider's cancellation runs under its own line.
    st.Exec("UPDATE RECEBER SET NFSE_NR = 5, NFSE_TRANSMITIDA = 'SIM', NFSE_CAMINHO = '/n.xml' WHERE REC_CODIGO = 1");
    TPainel duranteCancelamento;
    // Captures a local by reference, so the handler may run only while this test does; TearDown
    // clears it afterwards.
    SalesScreens::NfseService().Cancela = [&](const QString&, const CadVendaNfse::TConfigNfse&) {
        duranteCancelamento = Painel();
    };
    // The row was changed directly in the database, so the console has to read it again before it
    // sees an invoice to undo.
    f.Filtrar();
    // Both dialogs are queued in the order they appear. After a provider cancellation the closing
    // text no longer asks for a manual one at the city's site.
    vcltest::ExpectDialog("Deseja cancelar a NFS-e na prefeitura?", mrYes);
    vcltest::ExpectDialog("Desfeita com sucesso.");
    f.DesfazerNFSe2Click();
    EXPECT_EQ(duranteCancelamento.texto, "Enviando cancelamento de NFSe...");
    EXPECT_TRUE(duranteCancelamento.visivel);
    EXPECT_FALSE(Painel().visivel);
}

} // namespace receber_nfse_console
