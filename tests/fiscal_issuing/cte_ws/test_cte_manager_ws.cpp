// The manager's CT-e actions against the fake tax server: "F4 - Transmitir" authorises the row and
// writes the registry, the CT-e row and the sale; the cancellation and the correction letters are
// registered and counted.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/rvd/RvdCompress.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "tests/fiscal_cte_mdfe/CteDocs.h"
#include "tests/fiscal_issuing/cte_ws/SaleScreenWs.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/Station.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QUrl>


namespace {

// Joins a real manager screen, data module and test database to a path of the fake server that
// belongs to this test. Each test starts with one pending CT-e spread over three rows: sale 9,
// CAD_CTE 1 and CAD_NFE 5. Derived fixtures pick another server scenario by changing an acao
// string before they call this SetUp, because the services file is written from those strings here
// and a later change would not reach it.
class CteManagerWs : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        // The company's settings file, which the manager applies on every row: the company's certificate.
        st.WriteFile("nfe.ini",
                     {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                      "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=MS", "Ambiente=1"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        // The global only points at the data module; fiscal keeps the ownership.
        issuing::dmNFEF = fiscal.get();
        // MATCHING makes this work whether or not company 1 already exists in the test database.
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ) VALUES (1, 'MATRIZ LTDA', "
                "'MATRIZ', '11.222.333/0001-81') MATCHING (COD_EMPRESA)");
        dadosF->CompanyCode = 1;
        dadosF->ServerHost = "SERVIDOR";
        QDir().mkpath(win::MapPath("\\\\SERVIDOR\\rivurudi\\mirav\\nfe"));
        // The company row was changed by direct SQL, so the dataset is closed and positioned again
        // to read the new values.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, BO_ORCAMENTO, STATUS) VALUES (9, 9, 57, 'N', 'FECHADO')");
        st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS) VALUES (1, 9, 'PENDENTE')");
        // The file is named after the key in the document's Id. The registry row stores the
        // Windows path, while the file itself is written where MapFileForWriting puts that path.
        doc = ctetest::Cte(7);
        xml = "c:\\rivurudi\\mirav\\nfe\\" + CteMdfe::ChaveDoId(doc.Id) + "-cte.xml";
        CteMdfe::SalvarXml(doc, win::MapFileForWriting(xml));
        // The row starts unvalidated, untransmitted and uncancelled, with an empty error text, so
        // each "SIM" or message found later was written by the action under test.
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, "
                "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, COD_EMPRESA) VALUES (5, 9, 'CT-E', ?, 'NÃO', "
                "'NÃO', 'NÃO', '', ?, 1)",
                {QDateTime(QDate(2026, 12, 17), QTime(10, 30)), xml});
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        vcltest::ShowForm(manager.get());
        // The manager applied the company's settings file as it opened: the tests' ones go over them.
        dfe::TRvdCTe& cte = *fiscal->RvdCTe1;
        // SoapAction names the section, ACOES_CTE, in which the action of each service is listed;
        // the state section itself holds the addresses.
        QString ini = "[CTe_MS_H]\nSoapAction=ACOES_CTE\n";
        const QStringList servicos{"CTeStatusServico_4.00", "CTeRecepcaoSinc_4.00", "CTeConsulta_4.00",
                                   "RecepcaoEvento_4.00"};
        // Parallel to servicos: the loop below pairs them by index, so both lists need the same
        // order and length.
        const QStringList acoes{"urn:mirav:cte:status", acaoRecepcao, acaoConsulta, acaoEvento};
        // The address drops the version and puts "CTe" before the name: "CTeConsulta_4.00" becomes
        // "/CTeCTeConsulta" and "RecepcaoEvento_4.00" becomes "/CTeRecepcaoEvento". Resposta() and
        // Requisicoes() have to be given these same names, hence the doubled prefix in some of
        // them.
        for (const QString& s : servicos) ini += s + "=" + ssltest::Url(caminho + "/CTe" + s.section('_', 0, 0)) + "\n";
        ini += "[ACOES_CTE]\n";
        for (int i = 0; i < servicos.size(); ++i) ini += servicos[i] + "=" + acoes[i] + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        // A fatal failure in SetUp keeps the test body from running, so no button is clicked with
        // half a configuration.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        f.close();
        dfe::TConfiguracoes& c = cte.Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().SetPathSchemas(ctetest::SchemaDir("CTe") + "/");
        c.Geral().Salvar = false;
        // State and environment are set again here because nfe.ini has already been applied, with
        // an Ambiente other than the one the tests use.
        c.WebServices().SetUF("MS");
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        // Short on purpose for the delayed reception tests, which need the client to stop waiting
        // before the server answers.
        c.WebServices().SetTimeOut(1500);
        cte.PathEvento = tmp.filePath("eventos");
        cte.PathCTe = tmp.filePath("cte");
        c.Certificados().SetArquivoPFX(ssltest::Cert("empresa.pfx"));
        c.Certificados().SetSenha(ssltest::kSenha);
        ssltest::ConfigurarOpenSSL(cte.SSL());
        // The reception needs an answer for this document's key before the first transmission. A
        // test that builds another CT-e calls Autoriza again with its own key.
        Autoriza(CteMdfe::ChaveDoId(doc.Id));
        // The print shows a preview (none in the tests) and writes its PDF here.
        dacte.SetRvdCTE(&cte);
        dacte.MostraPreview = true;
        dacte.SetPathPDF(tmp.filePath("pdf"));
        // The empty hook stands in for the preview window, so printing runs through without
        // waiting for a user. One test swaps it for a hook that throws.
        SetPreviewHook([](TQRPrinter&) {});

        // The manager's buttons act on the current row, so the fixture leaves the cursor on row 5.
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    }
    // The authorisation the fake server gives to the transmission of the CT-e of that key.
    void Autoriza(const QString& chave)
    {
        // The protocol ending in 123 marks an authorisation given by the reception. The
        // consultation answer of the delayed tests ends in 777, so NFE_PROTOCOLO tells which of
        // the two settled a row.
        ssltest::GravarBytes(
            Resposta("CTeCTeRecepcaoSinc"),
            QString(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><resultado><retCTe versao=\"4.00\" "
                "xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><cUF>50</cUF><verAplic>SVRS</verAplic>"
                "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo><protCTe versao=\"4.00\"><infProt>"
                "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chCTe>" +
                chave +
                "</chCTe><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>150260000000123</nProt><digVal>"
                "AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso</xMotivo>"
                "</infProt></protCTe></retCTe></resultado></soap:Body></soap:Envelope>")
                .toUtf8());
    }
    // The file the fake server answers a from_test step of the service with.
    QString Resposta(const QString& servico) const { return ssltest::ArquivoResposta(caminho + "/" + servico); }
    void TearDown() override
    {
        // The hook is set for the whole process and would outlive the fixture, so a throwing one
        // would otherwise reach the next test's print.
        SetPreviewHook({});
        vcltest::TScreenTest::TearDown();
    }
    // The server copy of the processed document.
    QString Copia() const
    {
        // The month folder matches the December 2026 dates of the row and of the authorisation;
        // change them together.
        return win::MapPath("\\\\SERVIDOR\\rivurudi\\mirav\\nfe\\202612\\" + CteMdfe::ChaveDoId(doc.Id) + "-cte.xml");
    }
    // Reads the database rather than the manager's dataset, so it sees what was really written.
    // NULL comes back as an empty text; a test that has to tell the two apart asks st.Value() for
    // isNull(). The column name goes straight into the SQL text.
    QString Row(const char* col)
    {
        return st.Value(QString("SELECT %1 FROM CAD_NFE WHERE NFE_CODIGO = 5").arg(col)).toString();
    }
    // Only for a transmission that is expected to succeed: printing follows it and asks for an
    // e-mail address, which is cancelled here. The expectation has to be queued first, because the
    // box opens inside Click().
    void Transmite()
    {
        vcltest::ExpectInput("Email de destino", "", mrCancel);
        manager->btnTransmitir->Click();
    }

    // The SOAP action chooses how the fake server behaves. These are the ordinary scenarios:
    // authorise, consult and register the event.
    QString acaoRecepcao = "urn:mirav:cte:recepcao";
    QString acaoConsulta = "urn:mirav:cte:consulta";
    QString acaoEvento = "urn:mirav:cte:evento";
    // Answers and recorded requests are looked up under this path, so request counts cover this
    // test alone.
    QString caminho = ssltest::NovoCaminho();
    QTemporaryDir tmp;
    // Members are destroyed in reverse order. The manager uses the database in st and dacte points
    // at the component inside fiscal, so both have to stay declared after them.
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    dfe::TRvdCTeDACTeRL dacte;
    std::unique_ptr<TcadNFeF> manager;
    CteMdfe::TCTe doc;
    QString xml;
};

// Runs the whole path of one row, validation and then transmission, and checks that the registry,
// the CT-e row and the sale all reach their issued state.
TEST_F(CteManagerWs, TransmitAuthorisesAndWritesTheThreeTables)
{
    manager->btnValidar->Click();
    EXPECT_EQ(Row("NFE_VALIDADA"), "SIM");
    EXPECT_EQ(Row("NFE_ERRO"), "VALIDADA COM SUCESSO");
    // Sets the row explicitly, so the next click does not depend on where validation left the
    // cursor.
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    // Asks for the second copy on the server share. The next test leaves the flag clear and
    // expects no file there.
    manager->CopiaServidor = true;
    Transmite();
    EXPECT_TRUE(QFileInfo::exists(Copia())) << Copia().toStdString();
    ASSERT_EQ(Row("NFE_ERRO").toStdString(), "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_FALSE(Row("NFE_PROTOCOLO").isEmpty());
    EXPECT_TRUE(Row("NFE_CAMINHO").endsWith(CteMdfe::ChaveDoId(doc.Id) + "-cte.xml"));
    EXPECT_NE(Row("NFE_CAMINHO"), xml); // the processed document
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "EMITIDA");
    // The sale stores "S" where the registry stores "SIM"; joined with STATUS_NOTA "EMITIDA" this
    // reads "SEMITIDA".
    EXPECT_EQ(st.Value("SELECT NFE_TRANSMITIDA || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 9").toString(),
              "SEMITIDA");
    // F2 ran for the row: the e-mail was skipped and the PDF written.
    EXPECT_TRUE(QFileInfo::exists(dacte.PathPDF() + CteMdfe::ChaveDoId(doc.Id) + "-cte.pdf"));
    vcltest::SavePng(manager.get(), "gerenciador-cte-transmitido");
}

// Registers three letters and then the cancellation on the same authorised CT-e. The cancellation
// comes last because it ends the document's life.
TEST_F(CteManagerWs, CancellationAndCorrectionLettersAreRegistered)
{
    Transmite();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_FALSE(QFileInfo::exists(Copia())); // the flag is clear
    // The only positioning before four events: each letter has to leave the manager on this row
    // for the next click to reach it.
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    // Each pass checks that the stored counter and the event's sequence number advance together.
    // The number is padded to three digits in the file name, so the first letter's PDF ends in
    // "001-procEventoCTe.pdf".
    for (int n = 1; n <= 3; ++n) {
        vcltest::ExpectInput(QString::fromUtf8("Discriminação"), "Corrigir o peso para 1.300 kg");
        manager->btnCorrecao->Click();
        // The registered letter's print, opened for the user.
        EXPECT_TRUE(QFileInfo::exists(dacte.PathPDF() + "110110" + CteMdfe::ChaveDoId(doc.Id) +
                                      QString("%1-procEventoCTe.pdf").arg(n, 3, 10, QChar('0'))))
            << vcltest::ShownTexts().join(" / ").toStdString();
        EXPECT_EQ(Row("NFE_QTCORRECAO").toInt(), n);
        EXPECT_EQ(fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).infEvento.nSeqEvento, n);
        EXPECT_EQ(fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).infEvento.detEvento.infCorrecao.ItemAt(0).campoAlterado,
                  "xObs");
        // The request kept for the processed event: signed, with the correction group.
        const QString pedido = fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).XmlAssinado;
        // An empty result means the signature verifies. The second argument names the signed
        // element, which carries the Id the signature refers to.
        EXPECT_EQ(ssltest::XmlsecErros(pedido, {"http://www.portalfiscal.inf.br/cte:infEvento"}), "");
        // The typed text has to arrive as the new value of field xObs in group compl, which is how
        // a free-text correction is expressed here.
        for (const char* parte : {"<grupoAlterado>compl</grupoAlterado>", "<campoAlterado>xObs</campoAlterado>",
                                  "<valorAlterado>Corrigir o peso para 1.300 kg</valorAlterado>",
                                  "<nroItemAlterado>1</nroItemAlterado>", "<xCondUso>"})
            EXPECT_TRUE(pedido.contains(parte)) << parte;
    }
    // The cancellation asks for the time, then the reason, and then reports its result. All three
    // are queued before the click because they open while it runs.
    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Frete lançado em duplicidade");
    vcltest::ExpectDialog("CANCELADO COM SUCESSO!");
    manager->btnCancelar->Click();
    EXPECT_EQ(fiscal->RvdCTe1->EventoCTe().Evento.ItemAt(0).infEvento.detEvento.xJust, "Frete lançado em duplicidade");
    EXPECT_EQ(Row("NFE_ERRO"), "CANCELADA");
    EXPECT_EQ(Row("NFE_CANCELADA"), "SIM");
    EXPECT_EQ(st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 9").toString(), "CANCELADO");
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "CANCELADA");
}

// Transmits with a real address typed in the box, so the print that follows also sends mail, and
// then inspects what the local mail server received.
TEST_F(CteManagerWs, PrintSendsTheXmlAndThePdfByEmail)
{
    // User and password have to equal the ones written to the [Email] section below, or the login
    // fails.
    smtpsink::SinkOptions tls{"loja@mirav.test", "senha-smtp"};
    tls.tlsCertificate = ssltest::Cert("servidor.pem");
    tls.tlsKey = ssltest::Cert("servidor.key");
    smtpsink::SmtpSink sink(tls);
    // The port is known only once the sink is running, so the sink is built before this file is
    // written.
    st.WriteFile("nfe.ini",
                 {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                  "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=MS", "Ambiente=1", "[Email]",
                  "Host=127.0.0.1", "Port=" + QString::number(sink.Port()), "User=loja@mirav.test", "Pass=senha-smtp",
                  "SSL=1", QString::fromUtf8("Assunto=Seu CT-e – conhecimento nº 1")});
    // Implicit TLS, the server verified against the tests' authority.
    {
        // The tests' certificate authority is not one the system knows, so the client is told
        // where to find it. The block ends the registry object before the mail is sent.
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("CABundle", ssltest::Cert("ca.pem"));
    }
    vcltest::ExpectInput("Email de destino", "cliente@exemplo.test");
    manager->btnTransmitir->Click();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_TRUE(sink.Encrypted()) << sink.TlsError().toStdString();
    EXPECT_EQ(sink.Recipients(), QStringList{"<cliente@exemplo.test>"});
    const QByteArray dados = sink.Data();
    // Both attachment names are plain ASCII, so they can be searched for in the raw message.
    EXPECT_TRUE(dados.contains((CteMdfe::ChaveDoId(doc.Id) + "-cte.xml").toLatin1()));
    EXPECT_TRUE(dados.contains((CteMdfe::ChaveDoId(doc.Id) + "-cte.pdf").toLatin1()));
    // Dashes and accents arrive as typed (the data module's mail account writes Latin-1).
    EXPECT_EQ(smtpsink::DecodeWords(smtpsink::Header(dados, "Subject")).toStdString(), "Seu CT-e – conhecimento nº 1");
}

// Only a PDF held by another program gets the "already open" text; any other print failure says
// its own, and the print stops there (no e-mail box).
TEST_F(CteManagerWs, APrintFailureSaysWhetherThePdfIsHeld)
{
    // The hook throws in both cases; only the state of the PDF's path decides which text the user
    // gets.
    SetPreviewHook([](TQRPrinter&) { throw rtl::Exception("Impressora desligada"); });
    const QString pdf = dacte.PathPDF() + CteMdfe::ChaveDoId(doc.Id) + "-cte.pdf";
    // The order matters: the first case creates a folder with the PDF's name and the second
    // removes it.
    const struct {
        bool preso;
        const char* texto;
    } casos[] = {{true, "Essa nota já esta aberta! Favor fechar."}, {false, "Impressora desligada"}};
    for (const auto& caso : casos) {
        // Held: a name that cannot be opened for writing, whoever runs the tests (root ignores file modes).
        if (caso.preso) ASSERT_TRUE(QDir().mkpath(pdf));
        else ASSERT_TRUE(QDir().rmdir(pdf));
        // No e-mail expectation is queued beside the dialog, since a failed print must not go on
        // to the mail step.
        vcltest::ExpectDialog(QString::fromUtf8(caso.texto));
        manager->btnImprimir->Click();
    }
}

// The authority refuses every event.
class CteManagerWsRecusa : public CteManagerWs {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which copies it into the services file. Reception keeps its
        // ordinary action, so the CT-e can still be authorised first.
        acaoEvento = "urn:mirav:cte:eventorecusa";
        CteManagerWs::SetUp();
    }
};

// Tries a cancellation and then a correction letter on an authorised CT-e. Both are refused, and
// the rows must stay as the transmission left them.
TEST_F(CteManagerWsRecusa, ARefusedEventChangesNothing)
{
    Transmite();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Frete lançado em duplicidade");
    vcltest::ExpectDialog("Rejeicao");
    manager->btnCancelar->Click();
    EXPECT_EQ(Row("NFE_ERRO"), "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Row("NFE_CANCELADA"), "NÃO");
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "EMITIDA");

    vcltest::ExpectInput(QString::fromUtf8("Discriminação"), "Corrigir o peso");
    vcltest::ExpectDialog("Rejeicao");
    manager->btnCorrecao->Click();
    // The counter is still NULL, not zero: it is written with the first registered letter. Row()
    // would hide the difference between NULL and an empty text.
    EXPECT_TRUE(st.Value("SELECT NFE_QTCORRECAO FROM CAD_NFE WHERE NFE_CODIGO = 5").isNull());
    EXPECT_FALSE(QFileInfo::exists(dacte.PathPDF() + "110110" + CteMdfe::ChaveDoId(doc.Id) + "01-procEventoCTe.pdf"));
}

// The consultation answers what the test writes.
class CteManagerWsConsulta : public CteManagerWs {
protected:
    void SetUp() override
    {
        // This scenario answers with the file the test writes, so the test can decide between two
        // clicks what the authority says about the key.
        acaoConsulta = "urn:mirav:cte:consultateste";
        CteManagerWs::SetUp();
    }
};

// The authority registers the cancellation but the rows' write fails: nothing is half-written, and
// the next "F5 - Cancelar" finds the CT-e cancelled by its key and writes the rows without a second
// event.
TEST_F(CteManagerWsConsulta, AFaultAfterTheCancellationIsSettledByTheNextCancel)
{
    Transmite();
    ASSERT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    // Joins the state held in the three tables into one text, so a write that reached only some of
    // them shows up in a single comparison.
    const auto estado = [this] {
        return Row("NFE_ERRO") + "|" + Row("NFE_CANCELADA") + "|" +
               st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 9").toString() + "|" +
               st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString();
    };
    const QString antes = estado();
    st.Exec("CREATE EXCEPTION E_VENDA 'falha forçada'");
    // Fails only the update that would cancel the sale. By then the authority has registered the
    // event, so the fault falls between the remote and the local half of the cancellation.
    st.Exec("CREATE TRIGGER VENDA_FALHA FOR VENDA BEFORE UPDATE AS BEGIN IF (NEW.STATUS = 'CANCELADO') THEN EXCEPTION "
            "E_VENDA; END");
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Frete lançado em duplicidade");
    vcltest::ExpectDialog("E_VENDA");
    manager->btnCancelar->Click();
    // Whatever was written before the failing update has to be rolled back with it, or this text
    // would differ.
    EXPECT_EQ(estado(), antes);
    // Exactly one event reached the server; the same count is expected again after the second
    // attempt.
    ASSERT_EQ(ssltest::Requisicoes(caminho + "/CTeRecepcaoEvento").size(), 1);

    // Dropped before the retry, which has to be able to write the sale.
    st.Exec("DROP TRIGGER VENDA_FALHA");
    ssltest::GravarBytes(
        Resposta("CTeCTeConsulta"),
        QString("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><retConsSitCTe versao=\"4.00\" "
                "xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>101"
                "</cStat><xMotivo>Cancelamento de CT-e homologado</xMotivo><cUF>50</cUF></retConsSitCTe>"
                "</soap:Body></soap:Envelope>")
            .toUtf8());
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    // No time or reason is expected this time: the consultation reports the CT-e as already
    // cancelled, so only the rows are left to write.
    vcltest::ExpectDialog("CANCELADO COM SUCESSO!");
    manager->btnCancelar->Click();
    EXPECT_EQ(estado(), QString::fromUtf8("CANCELADA|SIM|CANCELADO|CANCELADA"));
    EXPECT_EQ(ssltest::Requisicoes(caminho + "/CTeRecepcaoEvento").size(), 1);
}

// The reception answers only after the client gave up waiting; the consultation of the next
// "F4 - Transmitir" answers as each case says.
struct TRetomada {
    // Also the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* nome;
    const char* consulta;    // its scenario
    const char* digest;      // of the authorisation it gives: nullptr for the sent document's own
    int envios;              // reception requests in all
    const char* transmitida; // NFE_TRANSMITIDA at the end
    // Empty when the row ends unauthorised.
    const char* protocolo;
};

// CteManagerWs is not parameterised, so the parameter interface is added beside it. GetParam()
// already works in SetUp, where the case's consultation scenario is needed.
class CteManagerWsRetoma : public CteManagerWs, public ::testing::WithParamInterface<TRetomada> {
protected:
    void SetUp() override
    {
        acaoRecepcao = "urn:mirav:cte:recepcaolenta";
        acaoConsulta = GetParam().consulta;
        CteManagerWs::SetUp();
    }
    QList<QJsonObject> Envios() { return ssltest::Requisicoes(caminho + "/CTeCTeRecepcaoSinc"); }
    // The CT-e that the n-th reception request carried.
    QByteArray Enviado(int n)
    {
        // value(n) gives an empty object when there is no such request, so a wrong index yields
        // empty data instead of a crash.
        const QString body = Envios().value(n).value("body").toString();
        // Takes the text between the end of the opening tag, whatever its attributes, and the
        // closing tag. That text is base64 of the gzipped XML, undone in that order.
        const int inicio = body.indexOf('>', body.indexOf("<cteDadosMsg")) + 1;
        return rvd::GZipDecompress(
            QByteArray::fromBase64(body.mid(inicio, body.indexOf("</cteDadosMsg>") - inicio).toLatin1()));
    }
    // NFE_ENVIO is set while a sent document still awaits its answer, and is NULL again once the
    // row is settled.
    bool Marcada() { return !st.Value("SELECT NFE_ENVIO FROM CAD_NFE WHERE NFE_CODIGO = 5").isNull(); }
};

// The first click times out and leaves the row marked as sent. The second consults by key and then
// accepts the authorisation, sends the same document again or refuses the answer, as the case
// says.
TEST_P(CteManagerWsRetoma, ADelayedAnswerIsSettledByTheKeyOnTheNextTransmit)
{
    const TRetomada& caso = GetParam();
    // Clicked directly, not through Transmite(): without an authorisation nothing is printed, so
    // no e-mail box opens.
    manager->btnTransmitir->Click();
    EXPECT_TRUE(vcltest::ShownDialogs().empty());
    EXPECT_EQ(Row("NFE_TRANSMITIDA"), "NÃO");
    EXPECT_TRUE(Row("NFE_ERRO").startsWith("ENVIADA: AGUARDANDO A RESPOSTA DA SEFAZ")) << Row("NFE_ERRO").toStdString();
    ASSERT_TRUE(Marcada());
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "PENDENTE");
    ASSERT_EQ(Envios().size(), 1);
    // While marked, the row is neither signed again nor deleted.
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    // The refusal points the user back to the transmit command, the only way to settle a marked
    // row.
    vcltest::ExpectDialog("F4 - Transmitir");
    manager->btnValidar->Click();
    vcltest::ExpectDialog("F4 - Transmitir");
    manager->btnExcluir->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 1);

    // Read before the second transmission, from the signed document the component still holds. A
    // null digest in the case means that the authority holds this very document.
    const QString digest = caso.digest
                               ? QString(caso.digest)
                               : cadNFeCte::SignedDigest(fiscal->RvdCTe1->Conhecimentos().ItemAt(0).XMLAssinado());
    // An empty digest would turn the same-document case into a different-document one.
    ASSERT_FALSE(digest.isEmpty());
    ssltest::GravarBytes(
        Resposta("CTeCTeConsulta"),
        QString(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
            "<soap:Body><retConsSitCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb>"
            "<verAplic>SVRS</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo><cUF>50</cUF>"
            "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chCTe>" +
            CteMdfe::ChaveDoId(doc.Id) +
            "</chCTe><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>150260000000777</nProt><digVal>" + digest +
            "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></retConsSitCTe>"
            "</soap:Body></soap:Envelope>")
            .toUtf8());
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    // The e-mail box follows only a transmission that ends authorised; in the other case an
    // expectation would be left waiting.
    if (QString(caso.transmitida) == "SIM") vcltest::ExpectInput("Email de destino", "", mrCancel);
    manager->btnTransmitir->Click();
    EXPECT_EQ(Row("NFE_TRANSMITIDA").toStdString(), caso.transmitida) << Row("NFE_ERRO").toStdString();
    EXPECT_EQ(Row("NFE_PROTOCOLO").toStdString(), caso.protocolo);
    EXPECT_FALSE(Marcada());
    // One request means that the consultation alone settled the row; two mean that the document
    // was sent again.
    ASSERT_EQ(Envios().size(), caso.envios);
    if (caso.envios == 2) {
        EXPECT_EQ(Enviado(1), Enviado(0)); // the same document, key and number
    }
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(),
              QString(caso.transmitida) == "SIM" ? "EMITIDA" : "PENDENTE");
}

// With the document's own digest the consulted authorisation is taken, protocol 777. When the key
// is unknown to the authority the document is sent a second time and gets protocol 123. With
// another digest the authorisation belongs to a different document, so the row stays untransmitted
// and without a protocol.
INSTANTIATE_TEST_SUITE_P(
    Consulta, CteManagerWsRetoma,
    ::testing::Values(TRetomada{"MesmoDigest", "urn:mirav:cte:consultateste", nullptr, 1, "SIM", "150260000000777"},
                      TRetomada{"NaoConsta", "urn:mirav:cte:consulta217", nullptr, 2, "SIM", "150260000000123"},
                      TRetomada{"OutroDigest", "urn:mirav:cte:consultateste", "AAAAAAAAAAAAAAAAAAAAAAAAAAA=", 1, "NÃO",
                                ""}),
    [](const ::testing::TestParamInfo<TRetomada>& i) { return std::string(i.param.nome); });

// From the sale screen: "CRL+T - CT-e" through the issue dialog builds the sale's CT-e and opens the
// manager on its new row, where it is validated, signed, transmitted and printed.
class CteFromTheSaleWs : public CteManagerWs {
protected:
    void SetUp() override
    {
        CteManagerWs::SetUp();
        // The sale screen opens its own manager, so the one the base fixture opened is closed
        // first.
        manager.reset();
        // Needs the open database and the data module of the base SetUp. It also adds the states,
        // municipalities, user and driver that the rows below refer to.
        tela.Prepara(st);
        st.Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP, CFOP_NATUREZA) VALUES ('6.353', 'PRESTACAO DE SERVICO DE "
                "TRANSPORTE', "
                "'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE')");
        // The recipient in São Paulo and the sender in Campo Grande.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, RG_IE, ENDERECO_RESIDENCIAL, "
                "NR_RESIDENCIAL, "
                "BAIRRO_RESIDENCIAL, COD_IBGE, CEP_RESIDENCIAL, TELEFONE_RESIDENCIAL) VALUES (1, 'COMPRADOR LTDA', "
                "'ATIVO', "
                "'22333444000181', 'ISENTO', 'AVENIDA PAULISTA', '1000', 'BELA VISTA', '3550308', '01310100', "
                "'1133334444')");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, RG_IE, ENDERECO_RESIDENCIAL, "
            "NR_RESIDENCIAL, "
            "BAIRRO_RESIDENCIAL, COD_IBGE, CEP_RESIDENCIAL) VALUES (2, 'REMETENTE LTDA', 'ATIVO', '33444555000181', "
            "'283306118', 'RUA B', '20', 'CENTRO', '5002704', '79000100')");
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, USUARIO_CODIGO, "
            "ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (10, 10, 1, CURRENT_TIMESTAMP, 1, '6.102', 50, 'SAÍDA', "
            "'N', "
            "'VENDA')");
        // Ties the trip together: sender 2, driver 5, from Campo Grande to São Paulo for sale 10.
        // The referenced key contains the sender's CNPJ, 33444555000181, so the two have to change
        // together.
        st.Exec(
            "INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_MODELO, COD_CFOP, CTE_TPSERV, CTE_FORPAG, CTE_RETIRA, "
            "CTE_MODTRANSP, CTE_TPCTE, CTE_TOMA03, CTE_VPREST, CTE_VREC, CTE_VCARGA, CTE_CUNID, CTE_TPMED, CTE_QCARGA, "
            "CTE_PROD_PREDOMINANTE, COD_REMETENTE, COD_MOTORISTA, COD_IBGE_ORIGEM, COD_IBGE_DESTINO, CTE_CHAVE_REF1) "
            "VALUES "
            "(2, 10, 57, '6.353', '0 - NORMAL', '0 - PAGO', 'SIM', '01 - RODOVIÁRIO', '0 - CT-E NORMAL', "
            "'3-DESTINATÁRIO', "
            "150, 150, 1000, '01-KG', 'PESO BRUTO', 500, 'AREIA', 2, 5, '5002704', '3550308', "
            "'50261233444555000181550010000000011000000014')");
    }
    void TearDown() override
    {
        // The screens go before the database and data module, which the base fixture still owns at
        // this point.
        tela.Fecha();
        CteManagerWs::TearDown();
    }
    ctews::TTelaDeVenda tela;
};

// Starts at the sale, not at a prepared registry row, so it also covers the building of the CT-e,
// its number and the hand-over to the manager.
TEST_F(CteFromTheSaleWs, TheCteIsIssuedValidatedTransmittedAndPrintedFromTheSaleScreen)
{
    tela.Abre(10);
    int linha = 0;
    QString tipo, validada, chave;
    // Runs inside the btnCte click further down, while the manager is modal. Results leave through
    // captured variables, and an ASSERT in here ends only the lambda, so the test checks those
    // variables again afterwards.
    vcltest::ExpectModal<TcadNFeF>([&](TcadNFeF& m) {
        linha = m.qryNFE->FieldByName("NFE_CODIGO")->AsInteger();
        tipo = m.rgTipo->Items()[m.rgTipo->ItemIndex()];
        m.btnValidar->Click();
        validada =
            st.Value("SELECT NFE_VALIDADA || ' ' || NFE_ERRO FROM CAD_NFE WHERE NFE_CODIGO = ?", {linha}).toString();
        ASSERT_EQ(validada.toStdString(), "SIM VALIDADA COM SUCESSO")
            << vcltest::ShownTexts().join(" / ").toStdString();
        // The key exists only once the sale's CT-e has been built, so the authorisation is written
        // here, between validation and transmission.
        chave = CteMdfe::ChaveDoId(fiscal->RvdCTe1->Conhecimentos().ItemAt(0).CTe().Id);
        ASSERT_EQ(chave.size(), 44);
        // The signed document meets its schema and its signature verifies.
        EXPECT_EQ(ssltest::XmlsecErros(fiscal->RvdCTe1->Conhecimentos().ItemAt(0).XMLAssinado(),
                                       {"http://www.portalfiscal.inf.br/cte:infCte"}),
                  "");
        Autoriza(chave);
        ASSERT_TRUE(m.qryNFE->Locate("NFE_CODIGO", linha));
        vcltest::ExpectInput("Email de destino", "", mrCancel);
        m.btnTransmitir->Click();
    });
    QStringList abertos;
    // Records the file the print would open instead of starting a viewer, and reports success. It
    // is removed right after the click because it refers to a local list.
    win::SetDesktopOpener([&](const QUrl& url, int) {
        abertos << url.toLocalFile();
        return true;
    });
    tela.venda->btnCte->Click();
    win::SetDesktopOpener({});
    // Still zero if the manager never opened, in which case the checks below would have no row to
    // look at.
    ASSERT_NE(linha, 0);
    EXPECT_NE(linha, 5); // the new row, not the other sale's
    EXPECT_EQ(tipo, "CT-e");
    const auto row = [&](const char* col) {
        return st.Value(QString("SELECT %1 FROM CAD_NFE WHERE NFE_CODIGO = ?").arg(col), {linha}).toString();
    };
    EXPECT_EQ(row("VENDA_NOTAFISCAL"), "10");
    EXPECT_EQ(row("NFE_NUMERO"), "1");
    EXPECT_EQ(row("NFE_ERRO").toStdString(), "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_EQ(row("NFE_PROTOCOLO"), "150260000000123");
    EXPECT_TRUE(row("NFE_CAMINHO").endsWith(chave + "-cte.xml")) << row("NFE_CAMINHO").toStdString();
    // The stored document is the processed one, with the authority's protocol.
    QFile processado(win::MapPath(row("NFE_CAMINHO")));
    ASSERT_TRUE(processado.open(QIODevice::ReadOnly)) << processado.fileName().toStdString();
    const QString proc = QString::fromUtf8(processado.readAll());
    EXPECT_TRUE(proc.contains("<cteProc")) << proc.left(200).toStdString();
    EXPECT_TRUE(proc.contains("<nProt>150260000000123</nProt>"));
    EXPECT_EQ(st.Value("SELECT CTE_STATUS || ' ' || CTE_NUMERO FROM CAD_CTE WHERE NOTA_FISCAL = 10").toString(),
              "EMITIDA 1");
    // "S", "EMITIDA", a space and CTE_NF 1 read "SEMITIDA 1".
    EXPECT_EQ(
        st.Value("SELECT NFE_TRANSMITIDA || STATUS_NOTA || ' ' || CTE_NF FROM VENDA WHERE NOTA_FISCAL = 10").toString(),
        "SEMITIDA 1");
    // The print after the transmission: the DACTE of the authorised CT-e.
    const QString pdf = dacte.PathPDF() + chave + "-cte.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    EXPECT_EQ(abertos, QStringList{pdf});
    QProcess texto;
    // The final "-" sends the extracted text to standard output, where it is read without a second
    // file.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    texto.waitForFinished(60000);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    // The DACTE prints the key in its formatted form, so the search uses that form and not the
    // bare 44 digits.
    for (const QString& s : {QString("150260000000123"), QString("REMETENTE LTDA"), QString("COMPRADOR LTDA"),
                             QString("AREIA"), dfe::FormatAccessKey(chave)})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();

    // Transmitted: the command only opens the manager on it again, with no second issue.
    int reaberta = 0;
    // Only the manager is expected here. An issue dialog would be unexpected, and a second issue
    // would raise the row count checked below.
    vcltest::ExpectModal<TcadNFeF>([&](TcadNFeF& m) { reaberta = m.qryNFE->FieldByName("NFE_CODIGO")->AsInteger(); });
    tela.venda->btnCte->Click();
    EXPECT_EQ(reaberta, linha);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10").toInt(), 1);
}

} // namespace
