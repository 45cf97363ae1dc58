// The manager's NF-e actions against the fake tax server: "F4 - Transmitir" authorises the row and
// makes the sale effective, a rejection and a denial are stored, an answer lost past the time-out
// is resumed by consulting the authority, and a duplicity naming another key marks nothing.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/StatusNFEU.h"
#include "fiscal/issuing/cadNFeNfeRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/win/WindowTitle.h"
#include "tests/fiscal_nfe/NFeDocs.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/HeldFile.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The tests drive the manager's transmission, validation, queue and receipt actions against a
// scripted tax server and check the row, the sale, the fiscal stock and the requests sent. SetUp
// leaves one unsigned document on disk with its sale and row, and Configura binds each service to
// a path and an action that select the answer. Transmite queues an expected dialog and clicks,
// then Row, Marcada, Venda and Pedidos read the outcome. Derived fixtures change the answers, the
// state, the document or the service file. Several tests transmit twice, because the mark left by
// the first attempt decides what the second does.
std::string S(const QString& s) { return s.toStdString(); }

// The authority's actions of each fixture: the authorisation and the consultation.
struct TAcoes {
    QString autorizacao, consulta;
};

// The virtual functions are read during SetUp, so a derived fixture describes its whole scenario
// by overriding them, before the body of a test starts.
class NfeManagerWs : public vcltest::TScreenTest {
protected:
    virtual TAcoes Acoes() const { return {"urn:mirav:nfe:aut100", "urn:mirav:nfe:sit100"}; }
    // The company's state as stored in EMPRESA, which decides how the batch goes: synchronously
    // for MS, asynchronously for SP. The service addresses stay those of the SP sections in both
    // cases.
    virtual QString Estado() const { return "MS"; }
    // An NFC-e row instead of the NF-e, its document completed by Prepara.
    virtual bool Nfce() const { return false; }
    // Called after the default key is set and before the XML is generated, so an override may
    // replace the date and the key. The file name keeps the default key all the same.
    virtual void Prepara(nfe::TNFe&) {}

    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        // Written before the module is created on the same folder. Configura sets the environment,
        // the state and the security code again on the component.
        st.WriteFile("nfe.ini", {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                                 "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=SP", "Ambiente=1",
                                 "[NFC-E]", "Token=CSCTESTE0123", "ID=1"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        issuing::dmNFEF = fiscal.get();
        st.Exec(
            "UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ, ESTADO, CRT) VALUES (1, 'MATRIZ "
            "LTDA', 'MATRIZ', '11.222.333/0001-81', ?, '3') MATCHING (COD_EMPRESA)",
            {Estado()});
        dadosF->CompanyCode = 1;
        dadosF->ServerHost = "SERVIDOR";
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('5.102','S','S')");
        // The fiscal stock starts at 50 and the sale has one line of 2, so an authorised document
        // leaves 48 and one that was not authorised leaves 50.
        st.Exec("insert into produtos (cod_produto,nome_produto,status,qt_estoque,qt_estoque_fiscal,custo,qt_und) "
                "values (1,'P','ATIVO',100,50,10,0)");
        // NFE_TRANSMITIDA and DT_TRANSMISSAO stay null here. Venda reads them as empty texts, so
        // an untouched sale shows as "|VENDA||50|".
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, NF_EMISSOR, BO_ORCAMENTO, STATUS, STATUS_NOTA) VALUES (9, "
                "9, 55, 1, "
                "'N', 'FECHADO', 'VENDA')");
        st.Exec("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop) values "
                "(1,9,1,2,2,'5.102')");

        // The row's unsigned document, as the builder leaves it.
        dfe::TRvdNFe& nfe = *fiscal->RvdNFe1;
        // Emptied before and after the document is built: the list then holds this document alone
        // while it is written, and a later transmission has to load it from the file.
        nfe.NotasFiscais().Clear();
        dfe::NotaFiscal& n = nfe.NotasFiscais().Add();
        const int modelo = Nfce() ? 65 : 55;
        if (Nfce()) nfetest::NFCe400(n.NFe());
        else nfetest::NFe400(n.NFe());
        n.NFe().Ide.tpAmb = dfe::taHomologacao;
        n.NFe().Ide.nNF = 1;
        n.NFe().infNFe.ID = "NFe" + nfetest::Chave(modelo, 1);
        Prepara(n.NFe());
        xml = "c:\\rivurudi\\mirav\\nfe\\" + nfetest::Chave(modelo, 1) + "-nfe.xml";
        QFile f(win::MapFileForWriting(xml));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n.GerarXML().toUtf8());
        f.close();
        nfe.NotasFiscais().Clear();
        // Validated but not transmitted, with no protocol: the state from which "F4 - Transmitir"
        // starts.
        st.Exec(
            "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NF_EMISSOR, NFE_DATA_EMI, NFE_VALIDADA, "
            "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, COD_EMPRESA) VALUES (5, 9, ?, '1', ?, 'SIM', "
            "'NÃO', 'NÃO', '', ?, 1)",
            {Nfce() ? "NFC-E" : "NF-E", QDateTime(QDate(2019, 3, 5), QTime(10, 20)), xml});
        // Ties number 1 of series 1 to row 5. ENVIO is left null, and the tests read a filled
        // ENVIO as a number that has been sent.
        st.Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL) "
                "VALUES (1, 55, 1, 1, 5, 9)");
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        // The program's preview: each DANFE shown there, as its pages' text.
        SetPreviewHook([this](TQRPrinter& printer) {
            // A report that fails or has no pages adds an empty text, so the size of the list
            // still counts each preview.
            previstos << (printer.Generate() && printer.PageCount() > 0 ? printer.Pages().pages[0].Text() : QString());
        });
        vcltest::ShowForm(manager.get());
        Configura(Acoes());
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    }
    // Each service on its own path of the fake server, answered by the action's scenario.
    void Configura(const TAcoes& a)
    {
        dfe::TRvdNFe& nfe = *fiscal->RvdNFe1;
        // The consultation and the authorisation follow the fixture. The receipt service has one
        // fixed action, as it is reached only when the batch goes asynchronously.
        const QMap<QString, QString> acoes{{"NfeAutorizacao", a.autorizacao},
                                           {"NfeRetAutorizacao", "urn:nfe:retasync"},
                                           {"NfeConsultaProtocolo", a.consulta}};
        QString ini;
        for (const char* secao :
             {"[NFe_SP_H]\n",
              "[NFCe_SP_H]\nURL-QRCode=https://sp.teste/qrcode\nURL-ConsultaNFCe=https://sp.teste/consulta\n"}) {
            ini += QString(secao) + "SoapAction=ACOES\n";
            // Writes the address under the service's name and version, such as
            // NfeAutorizacao_4.00. The ACOES section repeats the same keys with the actions as
            // values.
            for (auto it = acoes.begin(); it != acoes.end(); ++it)
                ini += it.key() + "_4.00=" + ssltest::Url(caminho + "/" + it.key()) + "\n";
        }
        ini += "[ACOES]\n";
        for (auto it = acoes.begin(); it != acoes.end(); ++it) ini += it.key() + "_4.00=" + it.value() + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        f.close();
        dfe::TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSchemas(ssltest::Schemas());
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().PathNFe = tmp.filePath("nfe");
        c.Arquivos().Salvar = true;
        c.Geral().Salvar = false;
        c.WebServices().SetUF("SP");
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        // Short enough for the slow scenario to exceed it, which is how an answer gets lost after
        // the batch was received.
        c.WebServices().SetTimeOut(1500);
        c.Geral().SetCSC("CSCTESTE0123");
        c.Geral().SetIdCSC("1");
        ssltest::ConfigurarOpenSSL(nfe.SSL());
        // The wait between receipt queries is replaced by nothing, so the three queries of the
        // asynchronous test follow each other without delay.
        nfe.WebServices().Retorno().Pausa = [](unsigned) {};
    }
    // The consultation's answer for the row's key, authorised with the digest given.
    void RespostaConsulta(const QString& digest)
    {
        QString arquivo;
        // The answer's file name comes from the service path: the first character is dropped, and
        // whatever is not a letter, a digit, a hyphen or a dot becomes an underscore. A caminho of
        // /t1 would give t1_NfeConsultaProtocolo.
        for (QChar ch : QString(caminho + "/NfeConsultaProtocolo").mid(1))
            arquivo += ch.isLetterOrNumber() || ch == '-' || ch == '.' ? ch : QChar('_');
        QDir().mkpath(ssltest::Fixture() + "/server/answers");
        // The key is fixed to model 55, number 1, so the answer suits rows holding that NF-e. The
        // digest is the one part a test varies, to make the authority's record match the local
        // document or differ from it.
        ssltest::GravarBytes(
            ssltest::Fixture() + "/server/answers/" + arquivo,
            QString(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
                "soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                "NFeConsultaProtocolo4\"><retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                "<tpAmb>2</tpAmb><verAplic>MS</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                "<cUF>50</cUF><dhRecbto>2026-12-17T10:40:00-04:00</dhRecbto><chNFe>" +
                nfetest::Chave(55, 1) +
                "</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>MS</verAplic><chNFe>" +
                nfetest::Chave(55, 1) +
                "</chNFe><dhRecbto>2026-12-17T10:31:02-04:00</dhRecbto><nProt>150260000000100</nProt><digVal>" +
                digest +
                "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                "</retConsSitNFe></nfeResultMsg></soap:Body></soap:Envelope>")
                .toUtf8());
    }
    // The digest of the row's document once signed, as the manager signs it.
    QString DigestDoDocumento()
    {
        // Signs in memory without writing the file. The tests rely on a later transmission of the
        // same file producing the same digest, so nothing in the document may change in between.
        dfe::TRvdNFe& nfe = *fiscal->RvdNFe1;
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromFile(win::MapPath(xml));
        nfe.NotasFiscais().GerarNFe();
        nfe.NotasFiscais().Assinar();
        // Copied before the list is emptied, since the document goes with it.
        const QString d = nfe.NotasFiscais().Items(0).NFe().signature.DigestValue;
        nfe.NotasFiscais().Clear();
        return d;
    }
    // Requests add up over the whole test, so a size of 1 after two transmissions proves that the
    // second sent nothing.
    QList<QJsonObject> Pedidos(const QString& servico) const { return ssltest::Requisicoes(caminho + "/" + servico); }
    // The column's name is put into the statement as text, because SQL parameters can stand for
    // values but not for names.
    QString Row(const char* col)
    {
        return st.Value(QString("SELECT %1 FROM CAD_NFE WHERE NFE_CODIGO = 5").arg(col)).toString();
    }
    // A filled NFE_ENVIO means that the document was sent and its outcome is not yet stored.
    bool Marcada() { return !st.Value("SELECT NFE_ENVIO FROM CAD_NFE WHERE NFE_CODIGO = 5").isNull(); }
    QString Venda()
    {
        // The order is transmitted flag, note status, transmission date, fiscal stock and stock
        // history. After an authorisation it reads "S|EMITIDA|2019-03-05|48|NF-E 1".
        return st.Value("SELECT COALESCE(NFE_TRANSMITIDA, '') || '|' || STATUS_NOTA || '|' || "
                        "COALESCE(CAST(CAST(DT_TRANSMISSAO "
                        "AS DATE) AS VARCHAR(10)), '') FROM VENDA WHERE NOTA_FISCAL = 9")
                   .toString() +
               "|" +
               st.Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) || '|' || COALESCE(PROD_TIPOLOG, '') FROM PRODUTOS")
                   .toString();
    }
    void Transmite(const QString& aviso = QString())
    {
        // An empty text queues nothing, so the call then states that no such dialog is expected.
        if (!aviso.isEmpty()) vcltest::ExpectDialog(aviso);
        // The row is located again each time, as an earlier action may have moved the cursor.
        // ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
        manager->btnTransmitir->Click();
    }
    // Cancels the e-mail question, so no message is sent. It must be queued before the
    // transmission that raises it.
    void ExpectPrintOffer() { vcltest::ExpectInput("Email de destino", QString(), mrCancel); }
    void ExpectAuthorised(const char* protocolo = "150260000000100")
    {
        EXPECT_EQ(S(Row("NFE_ERRO")), "TRANSMITIDA COM SUCESSO");
        EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "SIM");
        EXPECT_EQ(S(Row("NFE_PROTOCOLO")), protocolo);
        // NFE_RECIBO is checked for its form and not its value: it holds the moment of the
        // authorisation as day/month/year and time.
        EXPECT_TRUE(QDateTime::fromString(Row("NFE_RECIBO"), "dd/MM/yyyy HH:mm:ss").isValid()) << S(Row("NFE_RECIBO"));
        // The mark has to be gone once the result is stored, or the other actions would go on
        // refusing the row.
        EXPECT_FALSE(Marcada());
        // The sale's 2 units have left the fiscal stock: 50 - 2 = 48.
        EXPECT_EQ(S(Venda()), "S|EMITIDA|2019-03-05|48|NF-E 1");
    }

    // The hook refers to this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { SetPreviewHook({}); }

    // Destroyed in reverse order: the form first, then the fiscal module, then the station with
    // the database the form uses.
    QTemporaryDir tmp;
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    std::unique_ptr<TcadNFeF> manager;
    QString caminho = ssltest::NovoCaminho();
    QString xml;
    QStringList previstos;
};

TEST_F(NfeManagerWs, OutsideSaoPauloTheBatchGoesSynchronouslyAndTheSaleBecomesEffective)
{
    // A picture of the manager while the batch is with the authority: the grid disabled, the
    // status panel shown.
    dfe::TRvdNFe& nfe = *fiscal->RvdNFe1;
    // The handler already installed is kept and called first, so the grid and the panel have
    // reacted by the time they are checked. It is put back after the transmission because the new
    // one refers to local variables.
    const std::function<void()> antes = nfe.OnStatusChange;
    bool visto = false;
    nfe.OnStatusChange = [&] {
        if (antes) antes();
        // The status changes several times during a transmission. The checks run once, at the
        // first change to the receiving status.
        if (nfe.Status() != dfe::stNFeRecepcao || visto) return;
        visto = true;
        EXPECT_FALSE(manager->DBGrid1->Enabled());
        ASSERT_TRUE(fiscal->StatusPanel());
        EXPECT_TRUE(fiscal->StatusPanel()->isVisible());
        vcltest::SavePng(manager.get(), "gerenciador-nfe-transmitindo");
        vcltest::SavePng(fiscal->StatusPanel(), "gerenciador-nfe-transmitindo-status");
    };
    ExpectPrintOffer(); // the authorised NF-e prints its DANFE and offers the e-mail
    Transmite();
    nfe.OnStatusChange = antes;
    // Without this, a status that is not reached would let the checks inside the handler be
    // skipped unnoticed.
    EXPECT_TRUE(visto);
    ExpectAuthorised();
    // A synchronous batch brings its result in the first answer, so the receipt service must stay
    // unused.
    EXPECT_TRUE(Pedidos("NfeRetAutorizacao").isEmpty());
    const QList<QJsonObject> envios = Pedidos("NfeAutorizacao");
    ASSERT_EQ(envios.size(), 1);
    const QString envi = dfe::NFeConteudoElemento(envios[0].value("body").toString(), "nfeDadosMsg");
    EXPECT_TRUE(envi.contains("<indSinc>1</indSinc>")) << S(envi.left(300));
    EXPECT_EQ(S(nfetest::SchemaErrors(envi, "enviNFe_v4.00.xsd")), "");
    EXPECT_EQ(S(ssltest::XmlsecErros(envi, {ssltest::kIdNFe})), "");
    // The processed document kept for the row: the signed NF-e with its protocol.
    const QString proc = nfetest::LerArquivo(win::MapPath(Row("NFE_CAMINHO")));
    EXPECT_TRUE(proc.contains("<nfeProc")) << S(Row("NFE_CAMINHO"));
    EXPECT_EQ(S(nfetest::SchemaErrors(proc, "procNFe_v4.00.xsd")), "");
    vcltest::SavePng(manager.get(), "gerenciador-nfe-transmitida");
}

// The authorised NF-e's e-mail over verified TLS: the account of nfe.ini's [Email] (its message kept
// as hexadecimal digits), the company as sender, subject and body in UTF-8, the XML and the DANFE
// attached, and the account's password in no log.
TEST_F(NfeManagerWs, AuthorisedNfeIsMailedWithItsXmlAndDanfe)
{
    const QString senha = "Smtp-Senha-4471";
    smtpsink::SinkOptions tls{"loja@mirav.test", senha};
    tls.tlsCertificate = ssltest::Cert("servidor.pem");
    tls.tlsKey = ssltest::Cert("servidor.key");
    // Started before nfe.ini is written, because the port it listens on goes into the file.
    smtpsink::SmtpSink sink(tls);
    const QString mensagem = QString::fromUtf8("Olá, segue a sua nota.\r\nObrigado pela preferência.");
    // The certificate and service sections are given again along with [Email]. The message holds a
    // line break, which one line of an ini file cannot carry; in hexadecimal it stays on one line.
    st.WriteFile("nfe.ini", {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                             "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=SP", "Ambiente=1",
                             "[NFC-E]", "Token=CSCTESTE0123", "ID=1", "[Email]", "Host=127.0.0.1",
                             "Port=" + QString::number(sink.Port()), "User=loja@mirav.test", "Pass=" + senha, "SSL=1",
                             QString::fromUtf8("Assunto=Nota fiscal eletrônica – MATRIZ"),
                             "Mensagem=" + QString::fromLatin1(mensagem.toUtf8().toHex())});
    // The account's "SSL": implicit TLS, the server verified against the tests' authority.
    {
        // The block ends the registry object before the transmission starts. CABundle names the
        // certificate authority that signed the test server's certificate.
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("CABundle", ssltest::Cert("ca.pem"));
    }
    QStringList logged;
    // Qt takes a plain function as message handler, so the lambda cannot capture the list and
    // reaches it through a static pointer, set anew on each run.
    static QStringList* sink_ = nullptr;
    sink_ = &logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { *sink_ << m; });
    fiscal->RvdNFe1->OnGerarLog = [&logged](const QString& line, bool&) { logged << line; };
    fiscal->RvdNFeDANFeRL1->SetPathPDF(tmp.filePath("pdf"));
    vcltest::ExpectInput("Email de destino", "cliente@exemplo.test");
    Transmite();
    // Put back before the list goes out of scope, as the handler writes to it.
    qInstallMessageHandler(previous);
    ExpectAuthorised();
    EXPECT_TRUE(sink.Encrypted()) << S(sink.TlsError());
    ASSERT_TRUE(sink.Received());
    EXPECT_EQ(sink.Recipients(), QStringList{"<cliente@exemplo.test>"});
    const QByteArray msg = sink.Data();
    EXPECT_TRUE(smtpsink::DecodeWords(smtpsink::Header(msg, "From")).startsWith("MATRIZ <loja@mirav.test>"))
        << S(smtpsink::Header(msg, "From"));
    EXPECT_EQ(S(smtpsink::DecodeWords(smtpsink::Header(msg, "Subject"))), "Nota fiscal eletrônica – MATRIZ");
    QStringList anexos;
    QString corpo;
    // A part with a file name counts as an attachment; of the others, the text/plain one is
    // decoded from base64 as the body.
    for (const smtpsink::Part& p : smtpsink::Parts(msg)) {
        const QString disposicao = smtpsink::PartHeader(p, "Content-Disposition");
        const auto m = QRegularExpression("filename=\"([^\"]+)\"").match(disposicao);
        if (m.hasMatch()) anexos << m.captured(1);
        else if (smtpsink::PartHeader(p, "Content-Type").startsWith("text/plain"))
            corpo = QString::fromUtf8(QByteArray::fromBase64(p.body));
    }
    const QString chave = nfetest::Chave(55, 1);
    EXPECT_TRUE(anexos.contains(chave + "-nfe.xml")) << S(anexos.join(","));
    EXPECT_TRUE(anexos.contains(chave + "-nfe.pdf")) << S(anexos.join(","));
    // Trimmed because a line end may follow the message in the mail.
    EXPECT_EQ(S(corpo.trimmed()), S(mensagem));
    // The password is looked for in the lines logged through Qt and the component, then in the
    // files directly inside the station's home folder.
    for (const QString& l : logged) EXPECT_FALSE(l.contains(senha)) << S(l);
    for (const QString& f : QDir(st.home).entryList(QDir::Files))
        EXPECT_FALSE(nfetest::LerArquivo(st.home + "/" + f).contains(senha)) << S(f);
}

// "F2" on a cancelled NF-e: its DANFE is written again with the cancelled mark, then the e-mail is
// offered.
TEST_F(NfeManagerWs, CancelledNfePrintsItsDanfeWithTheCancelledMark)
{
    ExpectPrintOffer();
    Transmite();
    ExpectAuthorised();
    const QString pdf = fiscal->RvdNFeDANFeRL1->PathPDF() + nfetest::Chave(55, 1) + "-nfe.pdf";
    // Runs pdftotext on each call, so it reads the file as it stands at that moment and can be
    // compared before and after the rewrite.
    auto texto = [&pdf] {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    // Shows that the mark is absent before the cancellation, so finding it later proves that the
    // PDF was written again.
    EXPECT_FALSE(texto().contains("NF-e CANCELADA"));

    st.Exec("UPDATE CAD_NFE SET NFE_CANCELADA = 'SIM' WHERE NFE_CODIGO = 5");
    // The row was changed behind the form's back, so the query is refreshed and the row located
    // before the key is pressed.
    manager->btnAtualizar->Click();
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    vcltest::ExpectInput("Email de destino", QString(), mrCancel);
    vcltest::PressKey(manager->DBGrid1, VK_F2);
    // Nothing left pending means that the e-mail question really appeared.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(texto().contains("NF-e CANCELADA")) << S(texto().left(400));
    QProcess png;
    // Leaves a picture of the first page in the output folder; nothing is compared with it.
    png.start("pdftoppm", {"-r", "100", "-png", "-singlefile", "-f", "1", "-l", "1", pdf,
                           vcltest::OutputFolder() + "/danfe-nfe-cancelada"});
    png.waitForFinished(60000);
}

// "F2" and "F8" while the DANFE's PDF is open in a viewer (held by another process): the PDF is
// not rewritten, yet the e-mail is offered and the DANFE is shown in the program's preview;
// nothing goes to a desktop viewer, which a station may not have.
TEST_F(NfeManagerWs, APdfHeldOpenStillOffersTheEmailAndShowsTheDanfeInThePreview)
{
    ExpectPrintOffer();
    Transmite();
    ExpectAuthorised();
    ASSERT_EQ(previstos.size(), 1) << "the authorised document's DANFE shown once";
    EXPECT_TRUE(previstos[0].contains("DANFE")) << S(previstos[0].left(400));
    const QString pdf = fiscal->RvdNFeDANFeRL1->PathPDF() + nfetest::Chave(55, 1) + "-nfe.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    {
        // The viewer's copy, told apart from any DANFE written again.
        QFile f(pdf);
        // The PDF is overwritten with a short marker text, so a rewrite by the program would
        // change the bytes compared later.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("%PDF-1.4 aberto no visualizador");
    }
    auto bytes = [&pdf] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = bytes();
    QList<QUrl> abertos;
    // Records what would have gone to a desktop viewer; the list must still be empty after both
    // keys.
    win::SetDesktopOpener([&abertos](const QUrl& u, int) {
        abertos.append(u);
        return true;
    });
    // Holds the file until the end of the test, so both keys meet it in use.
    testsupport::HeldFile visor(pdf, testsupport::HeldFile::TLock::RecordRead);
    ASSERT_TRUE(visor.Held());
    for (const Word tecla : {Word(VK_F2), Word(VK_F8)}) {
        SCOPED_TRACE(int(tecla));
        // Emptied for each key, so the size of 1 below counts that key's preview alone.
        previstos.clear();
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
        vcltest::ExpectInput("Email de destino", QString(), mrCancel);
        vcltest::PressKey(manager->DBGrid1, tecla);
        EXPECT_EQ(vcltest::PendingExpectations(), 0) << "the e-mail is offered, no error shown";
        ASSERT_EQ(previstos.size(), 1);
        EXPECT_TRUE(previstos[0].contains(nfetest::Chave(55, 1).left(4))) << S(previstos[0].left(400));
        EXPECT_TRUE(bytes() == antes) << "the held PDF is left as it was";
    }
    EXPECT_TRUE(abertos.isEmpty());
    win::SetDesktopOpener({});
}

class NfeManagerWsSaoPaulo : public NfeManagerWs {
protected:
    // Here the batch is only received at first; its result comes from the receipt service and the
    // protocol from the consultation.
    TAcoes Acoes() const override { return {"urn:nfe:autasync", "urn:mirav:nfe:sit100"}; }
    QString Estado() const override { return "SP"; }
};

TEST_F(NfeManagerWsSaoPaulo, InSaoPauloTheBatchGoesAsynchronously)
{
    ExpectPrintOffer(); // the authorised NF-e prints its DANFE and offers the e-mail
    Transmite();
    // The consultation after the batch's answer gives the stored protocol.
    ExpectAuthorised();
    const QList<QJsonObject> envios = Pedidos("NfeAutorizacao");
    ASSERT_EQ(envios.size(), 1);
    EXPECT_TRUE(
        dfe::NFeConteudoElemento(envios[0].value("body").toString(), "nfeDadosMsg").contains("<indSinc>0</indSinc>"));
    // 105, 105, then the batch's answer.
    EXPECT_EQ(Pedidos("NfeRetAutorizacao").size(), 3);
}

TEST_F(NfeManagerWs, ValidationSignsAndStoresItsOutcome)
{
    // Called directly, without a button. The document is valid as built, so no dialog is queued.
    manager->ValidaNfe();
    EXPECT_EQ(S(Row("NFE_VALIDADA") + "|" + Row("NFE_ERRO")), "SIM|VALIDADA COM SUCESSO");
    // No queue program runs at this station: no job.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0);

    // A schema error: the whole message is kept, in capitals.
    QString texto = nfetest::LerArquivo(win::MapPath(xml));
    // A product name longer than the layout's 120 characters.
    const qsizetype i = texto.indexOf("<xProd>") + 7;
    // Without the tag the search gives -1 and i becomes 6, so the test stops before changing the
    // wrong place.
    ASSERT_GT(i, 7);
    texto.replace(i, texto.indexOf("</xProd>") - i, QString(130, QChar('A')));
    QFile f(win::MapFileForWriting(xml));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    f.close();
    // An empty text is queued because the wording belongs to the schema check; the exact text is
    // compared below with the one shown.
    vcltest::ExpectDialog("");
    manager->ValidaNfe();
    ASSERT_EQ(S(Row("NFE_VALIDADA")), "NÃO");
    ASSERT_FALSE(vcltest::ShownTexts().isEmpty());
    EXPECT_FALSE(Row("NFE_ERRO").isEmpty());
    EXPECT_EQ(S(Row("NFE_ERRO")), S(Row("NFE_ERRO").toUpper()));
    // The row keeps the dialog's text in capitals, cut to kErroMax characters.
    EXPECT_EQ(S(Row("NFE_ERRO")), S(vcltest::ShownTexts().last().toUpper().left(cadNFeNfe::kErroMax)));
}

TEST_F(NfeManagerWs, ValidatingAnNfeEndsOnlyThisStationsRunningQueueProgram)
{
    // Two different numbers, so the job shows which of them was used.
    dadosF->RegisterNumber = "3";
    dadosF->PrinterRegisterNumber = "7";
    {
        // A window with this title makes the queue program appear to be running. It goes at the
        // end of the block, so the second validation finds none.
        win::TWindowTitle fila("Fila Mirav");
        manager->ValidaNfe();
    }
    manager->ValidaNfe();
    // One job from two validations: type # followed by register 3, and not the printer's register
    // 7.
    EXPECT_EQ(S(st.Value("SELECT LIST(FILA_TIPO || ECF_NRCAIXA) FROM CAD_FILA").toString()), "#3");
}

TEST_F(NfeManagerWs, QueueJobsOfARowWithoutDocumentAndOfThePendingOnes)
{
    dadosF->RegisterNumber = "3";
    // With no file name there is nothing to send, so the transmission can only leave a job for the
    // queue.
    st.Exec("UPDATE CAD_NFE SET NFE_MODELO = 'NFC-E', NFE_CAMINHO = NULL");
    manager->btnAtualizarClick(manager->btnAtualizar);
    const QString antes = st.Value("SELECT NFE_ERRO || NFE_TRANSMITIDA || NFE_VALIDADA FROM CAD_NFE").toString();
    Transmite();
    // Type Ë, register 3, sale 9, written together. The row's own columns stay as they were and no
    // request leaves.
    EXPECT_EQ(S(st.Value("SELECT LIST(FILA_TIPO || ECF_NRCAIXA || FILA_NOTAFISCAL) FROM CAD_FILA").toString()), "Ë39");
    EXPECT_EQ(S(st.Value("SELECT NFE_ERRO || NFE_TRANSMITIDA || NFE_VALIDADA FROM CAD_NFE").toString()), S(antes));
    EXPECT_TRUE(Pedidos("NfeAutorizacao").isEmpty());

    // Clears the first job, so the counts below concern the pending ones alone.
    st.Exec("DELETE FROM CAD_FILA");
    // Two more untransmitted rows, also without a file; with row 5 they make the three that the
    // dialog reports.
    for (int v : {10, 11}) {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS) VALUES (?, 'N', 'FECHADO')", {v});
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_TRANSMITIDA, "
                "NFE_CANCELADA, "
                "COD_EMPRESA) VALUES (?, ?, 'NFC-E', ?, 'NÃO', 'NÃO', 1)",
                {v, v, QDateTime(QDate(2019, 3, 5), QTime(10, 20))});
    }
    manager->btnAtualizarClick(manager->btnAtualizar);
    ASSERT_EQ(manager->qryNFE->RecordCount(), 3);
    // No answer is given here, and the test counts this as a No: the total is shown but nothing is
    // queued. With mrYes below, each of the three sales gets a job.
    vcltest::ExpectDialog("Encontrado 3 Notas.");
    manager->TransmitePendentes();
    EXPECT_TRUE(vcltest::ShownTexts().last().contains("Valor Total: ")) << S(vcltest::ShownTexts().last());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_TIPO = 'Ë'").toInt(), 0) << "answered No";
    vcltest::ExpectDialog("Encontrado 3 Notas.", mrYes);
    manager->TransmitePendentes();
    EXPECT_EQ(
        S(st.Value("SELECT LIST(FILA_NOTAFISCAL) FROM (SELECT FILA_NOTAFISCAL FROM CAD_FILA ORDER BY 1)").toString()),
        "9,10,11");
}

TEST_F(NfeManagerWs, GeneratingAnExistingDocumentDoesNotCallTheBuilder)
{
    // Sale 9 already has row 5, so the manager must move to that row instead of building a second
    // one.
    manager->NotaGerar = 9;
    manager->TipoNotaGerar = 0;
    manager->GeraNfe();
    // The request is consumed: -1 is left, so the same sale is not asked for again.
    EXPECT_EQ(manager->NotaGerar, -1);
    EXPECT_TRUE(manager->IssueDialogConfirmed);
    EXPECT_EQ(manager->qryNFE->FieldByName("NFE_CODIGO")->AsInteger(), 5);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 1);
}

// Runs the common SetUp and then replaces the service file, so everything but the addresses is as
// in the other tests.
class NfeManagerWsSemServidor : public NfeManagerWs {
protected:
    void SetUp() override
    {
        NfeManagerWs::SetUp();
        QString ini = "[NFe_SP_H]\nSoapAction=ACOES\nNfeAutorizacao_4.00=" + url +
                      "\nNfeConsultaProtocolo_4.00=" + url + "\n[ACOES]\nNfeAutorizacao_4.00=urn:x\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini.toUtf8());
        f.close();
        // The name is the same as before; it is set again after the file has been rewritten.
        fiscal->RvdNFe1->Configuracoes().Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
    }
    // A port where no server of the tests listens, so the connection is refused at once. A derived
    // fixture may change the value before this SetUp uses it.
    QString url = "https://127.0.0.1:1/ws";
};

// Nothing reached the authority: the row is as it was before "F4 - Transmitir" (it can be built,
// signed or deleted again), with the reason in the manager and no word of waiting for an answer.
TEST_F(NfeManagerWsSemServidor, AStoppedServerGivesItsFixedTextAndMarksNothing)
{
    vcltest::ExpectDialog(cadNFeNfe::kSemConexao);
    Transmite();
    EXPECT_TRUE(vcltest::ShownTexts().last().startsWith(cadNFeNfe::kSemConexao)) << S(vcltest::ShownTexts().last());
    EXPECT_FALSE(vcltest::ShownTexts().last().contains(cadNFeNfe::kAguardando)) << S(vcltest::ShownTexts().last());
    EXPECT_FALSE(Marcada());
    // Neither the row nor its number counts as sent, so both stay available.
    EXPECT_TRUE(st.Value("SELECT ENVIO FROM NFE_NUMERO_USADO WHERE NFE_CODIGO = 5").isNull());
    EXPECT_TRUE(Row("NFE_ERRO").startsWith(cadNFeNfe::kSemConexao)) << S(Row("NFE_ERRO"));
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    // The program's own rule must agree with the column that Marcada reads.
    EXPECT_FALSE(cadNFeNfe::MarkedSent(st.db->Database(), 5));
}

// No address for the state and environment: the call never starts, nothing is marked.
class NfeManagerWsSemEndereco : public NfeManagerWsSemServidor {
protected:
    void SetUp() override
    {
        NfeManagerWsSemServidor::SetUp();
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The key is there with an empty value, which leaves the authorisation without an address.
        f.write("[NFe_SP_H]\nNfeAutorizacao_4.00=\n");
        f.close();
        // Emptied as well, so that an address taken from the earlier service file cannot be used
        // in its place.
        fiscal->RvdNFe1->Configuracoes().WebServices().Params.clear();
    }
};

TEST_F(NfeManagerWsSemEndereco, NoAddressMarksNothing)
{
    Transmite("NÃO CONFIGURADO");
    EXPECT_FALSE(vcltest::ShownTexts().isEmpty());
    EXPECT_FALSE(vcltest::ShownTexts().last().contains(cadNFeNfe::kAguardando)) << S(vcltest::ShownTexts().last());
    EXPECT_FALSE(Marcada());
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    EXPECT_FALSE(Row("NFE_ERRO").isEmpty());
    // The stored reason must not claim that an answer is awaited, since no call was made.
    EXPECT_NE(S(Row("NFE_ERRO")), S(cadNFeNfe::kAguardando));
}

// The authority's server answers an HTTP error: it took nothing, so nothing is marked.
class NfeManagerWsErroHttp : public NfeManagerWs {
protected:
    TAcoes Acoes() const override { return {"urn:mirav:teste:falha500", "urn:mirav:nfe:sit100"}; }
};

TEST_F(NfeManagerWsErroHttp, AnHttpErrorAnswerMarksNothing)
{
    // Any text is accepted here; the checks below only rule out the wording about waiting.
    vcltest::ExpectDialog(QString());
    Transmite();
    EXPECT_FALSE(vcltest::ShownTexts().isEmpty());
    EXPECT_FALSE(vcltest::ShownTexts().last().contains(cadNFeNfe::kAguardando)) << S(vcltest::ShownTexts().last());
    EXPECT_FALSE(Marcada());
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    // The request did arrive, which sets this case apart from the stopped server: the answer, not
    // the connection, reported the failure.
    EXPECT_FALSE(Pedidos("NfeAutorizacao").isEmpty());
}

class NfeManagerWsSemNome : public NfeManagerWsSemServidor {
protected:
    void SetUp() override
    {
        // Set before the inherited SetUp writes the addresses. Names under .invalid are reserved
        // and do not resolve, so the failure is in the name lookup and not in the connection.
        url = "https://sefaz.host-inexistente.invalid/ws";
        NfeManagerWsSemServidor::SetUp();
    }
};

TEST_F(NfeManagerWsSemNome, AnUnresolvableHostGivesItsFixedText)
{
    vcltest::ExpectDialog(cadNFeNfe::kSemInternet);
    Transmite();
    EXPECT_TRUE(vcltest::ShownTexts().last().startsWith(cadNFeNfe::kSemInternet)) << S(vcltest::ShownTexts().last());
}

class NfeManagerWsRejeicao : public NfeManagerWs {
protected:
    TAcoes Acoes() const override { return {"urn:mirav:nfe:autrej", "urn:mirav:nfe:sit217"}; }
};

TEST_F(NfeManagerWsRejeicao, ARejectionLeavesTheRowNotTransmittedWithItsText)
{
    Transmite("REJEICAO: FALHA NO SCHEMA XML");
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    EXPECT_TRUE(Row("NFE_ERRO").contains("REJEICAO: FALHA NO SCHEMA XML")) << S(Row("NFE_ERRO"));
    // A rejection is a final answer: the mark is removed and the number is free again, so the
    // document can be corrected and sent once more.
    EXPECT_FALSE(Marcada());
    // Trimmed because Firebird may pad the shorter literal to the length of the longer one.
    EXPECT_EQ(S(st.Value("SELECT IIF(ENVIO IS NULL, 'livre', 'enviado') FROM NFE_NUMERO_USADO").toString().trimmed()),
              "livre");
    // The sale keeps its starting values and the stock its 50 units.
    EXPECT_EQ(S(Venda()), "|VENDA||50|");
}

class NfeManagerWsDenegada : public NfeManagerWs {
protected:
    TAcoes Acoes() const override { return {"urn:mirav:nfe:autden", "urn:mirav:nfe:sit217"}; }
};

TEST_F(NfeManagerWsDenegada, ADenialKeepsTheNumberTaken)
{
    Transmite("USO DENEGADO");
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    // The row no longer waits for an answer, yet its number stays recorded as sent: a denied
    // number cannot be used for another document.
    EXPECT_FALSE(Marcada());
    EXPECT_EQ(S(st.Value("SELECT IIF(ENVIO IS NULL, 'livre', 'enviado') FROM NFE_NUMERO_USADO").toString().trimmed()),
              "enviado");
}

class NfeManagerWsRetomada : public NfeManagerWs {
protected:
    // The batch is answered too late, and the consultation first does not know the key and later
    // reports it as authorised.
    TAcoes Acoes() const override { return {"urn:mirav:nfe:autlenta", "urn:mirav:nfe:sit217e100"}; }
};

TEST_F(NfeManagerWsRetomada, AnAnswerPastTheTimeOutIsResumedWithTheSameKeyAndNumber)
{
    Transmite("AGUARDANDO A RESPOSTA DA SEFAZ");
    // The batch left but its answer was not received, so the outcome is unknown and the mark must
    // remain.
    ASSERT_TRUE(Marcada()) << S(Row("NFE_ERRO"));
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    EXPECT_EQ(S(Venda()), "|VENDA||50|");
    // Marked: the other actions refuse the row.
    vcltest::ExpectDialog("F4 - Transmitir");
    manager->ValidaNfe();
    vcltest::ExpectDialog("F4 - Transmitir");
    manager->ExcluiNfe();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 1);
    // Asks for the sale's document again as the point of sale would; the count shows that no
    // second row was made.
    manager->NotaGerar = 9;
    manager->TipoNotaGerar = 0;
    vcltest::ExpectDialog("F4 - Transmitir");
    manager->GeraNfe();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 1);

    // 217: the same document goes again.
    ExpectPrintOffer(); // the authorised NF-e prints its DANFE and offers the e-mail
    Transmite();
    ExpectAuthorised();
    const QList<QJsonObject> envios = Pedidos("NfeAutorizacao");
    // One batch from the attempt that timed out and one from the resumption.
    ASSERT_EQ(envios.size(), 2);
    const QString primeiro = dfe::NFeConteudoElemento(envios[0].value("body").toString(), "nfeDadosMsg");
    const QString segundo = dfe::NFeConteudoElemento(envios[1].value("body").toString(), "nfeDadosMsg");
    // The whole batch is equal, not just the key: signing again or taking a new number would show
    // here.
    EXPECT_EQ(S(segundo), S(primeiro));
}

class NfeManagerWsConsulta : public NfeManagerWs {
protected:
    TAcoes Acoes() const override { return {"urn:mirav:nfe:autlenta", "urn:mirav:nfe:sitteste"}; }
};

TEST_F(NfeManagerWsConsulta, AResumedAuthorisationWithTheSameDigestIsStoredWithoutSendingAgain)
{
    Transmite("AGUARDANDO A RESPOSTA DA SEFAZ");
    ASSERT_TRUE(Marcada()) << S(Row("NFE_ERRO"));
    // The authority's record of the document as sent: its digest.
    const QString enviado =
        dfe::NFeConteudoElemento(Pedidos("NfeAutorizacao")[0].value("body").toString(), "nfeDadosMsg");
    // Thirteen is the length of the opening tag, so i stands on the digest's first character.
    const int i = enviado.indexOf("<DigestValue>") + 13;
    const QString digest = enviado.mid(i, enviado.indexOf("</DigestValue>") - i);
    ASSERT_FALSE(digest.isEmpty());
    // Placed between the two transmissions, because the digest is read from the document actually
    // sent.
    RespostaConsulta(digest);
    Transmite();
    ExpectAuthorised();
    EXPECT_EQ(Pedidos("NfeAutorizacao").size(), 1) << "no second enviNFe";
}

// The direct receipt of a row without protocol: the authority's answer is stored and printed.
TEST_F(NfeManagerWsConsulta, ReceiptOfARowWithoutProtocolPrintsTheConsultedOne)
{
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        // Names the same printer that the register is given in CAD_ECF below, so the receipt can
        // go to a virtual printer and leave a job file.
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
    }
    st.Exec(
        "UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE) VALUES "
        "(1, '1', 'EPSON', 'TERMICA') MATCHING (ECF_CODIGO)");
    dadosF->RegisterNumber = "01";
    // The register's record is read again, as it was written after the station was opened.
    dadosF->ReopenECF();
    st.Exec("UPDATE VENDA SET NOTA_CHAVE_NFE = ? WHERE NOTA_FISCAL = 9", {nfetest::Chave(55, 1)});
    // Marked as transmitted while the protocol is still null, the state that makes the receipt
    // consult the authority.
    st.Exec(
        "UPDATE CAD_NFE SET NFE_QRCODE = 'https://exemplo.test/qr?p=9', NFE_TRANSMITIDA = 'SIM' WHERE NFE_CODIGO = 5");
    // The row's file holds the signed document, whose digest the authority answers with.
    {
        dfe::TRvdNFe& nfe = *fiscal->RvdNFe1;
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromFile(win::MapPath(xml));
        nfe.NotasFiscais().GerarNFe();
        nfe.NotasFiscais().Assinar();
        QFile f(win::MapPath(xml));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Replaces the unsigned text: the consulted digest can then be compared with a signature
        // that the file really holds.
        f.write(nfe.NotasFiscais().Items(0).XMLAssinado().toUtf8());
        f.close();
        // Must come before the list is emptied, because the digest is read from its first
        // document.
        RespostaConsulta(nfe.NotasFiscais().Items(0).NFe().signature.DigestValue);
        nfe.NotasFiscais().Clear();
    }
    manager->btnAtualizar->Click();
    Configura(Acoes()); // the row's company settings were applied again
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    ASSERT_EQ(S(Row("NFE_PROTOCOLO")), "");
    // Remembered so that a new job can be told from one printed earlier.
    const QString antes = Printer().LastJobFile();
    manager->Button1Click(manager->Button1);
    EXPECT_EQ(S(Row("NFE_PROTOCOLO")), "150260000000100");
    EXPECT_TRUE(QDateTime::fromString(Row("NFE_RECIBO"), "dd/MM/yyyy HH:mm:ss").isValid()) << S(Row("NFE_RECIBO"));
    const QString pdf = Printer().LastJobFile();
    ASSERT_NE(pdf, antes);
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    texto.waitForFinished(30000);
    const QString impresso = QString::fromUtf8(texto.readAllStandardOutput());
    // The receipt must show the protocol just stored, and below the same moment as NFE_RECIBO,
    // which proves it was printed after the answer was saved.
    EXPECT_TRUE(impresso.contains("PROTOCOLO DE AUTORIZACAO:150260000000100")) << S(impresso);
    EXPECT_TRUE(impresso.contains("DATA/HORA EMISSAO:" + Row("NFE_RECIBO"))) << S(impresso);
}

class NfeManagerWsDuplicidade : public NfeManagerWs {
protected:
    TAcoes Acoes() const override { return {"urn:mirav:nfe:dupoutra", "urn:mirav:nfe:sit100"}; }
};

TEST_F(NfeManagerWsDuplicidade, ADuplicityNamingAnotherKeyMarksNothingAndShowsBothKeys)
{
    // The key that the scripted answer names; the dialog has to show it.
    const QString outra = "35190311222333000181550010000000019999999991";
    vcltest::ExpectDialog(outra);
    Transmite();
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    EXPECT_TRUE(Row("NFE_ERRO").contains("DUPLICIDADE")) << S(Row("NFE_ERRO"));
    // A duplicate under another key says nothing about this document, so neither the sale nor the
    // stock may move.
    EXPECT_EQ(S(Venda()), "|VENDA||50|");
}

class NfeManagerWsDuplicidadePropria : public NfeManagerWs {
protected:
    // The batch is refused as a duplicate of the row's own key, so the consultation decides: an
    // equal digest means that the authority holds this very document.
    TAcoes Acoes() const override { return {"urn:mirav:nfe:dupmesma", "urn:mirav:nfe:sitteste"}; }
};

TEST_F(NfeManagerWsDuplicidadePropria, TheRowsOwnKeyWithTheSameDigestIsStoredAsAuthorised)
{
    // Signed here in advance to learn the digest. The file stays unsigned, and the transmission
    // signs it again with the same result.
    RespostaConsulta(DigestDoDocumento());
    Transmite();
    ExpectAuthorised();
    // The kept document is the one sent, with the authority's protocol.
    const QString enviado =
        dfe::NFeConteudoElemento(Pedidos("NfeAutorizacao")[0].value("body").toString(), "nfeDadosMsg");
    // The space in the search keeps to the element that carries attributes; the 6 added below is
    // the length of the closing tag, so the slice holds the whole element.
    const qsizetype i = enviado.indexOf("<NFe ");
    const QString nfe = enviado.mid(i, enviado.indexOf("</NFe>") + 6 - i);
    const QString proc = nfetest::LerArquivo(win::MapPath(Row("NFE_CAMINHO")));
    // The signed element must be kept character for character, or its signature would no longer
    // match.
    EXPECT_TRUE(proc.contains(nfe)) << S(proc.left(300));
    EXPECT_TRUE(proc.contains("<nProt>150260000000100</nProt>"));
}

TEST_F(NfeManagerWsDuplicidadePropria, TheRowsOwnKeyWithAnotherDigestMarksNothing)
{
    // A digest other than the document's own: the key is the same, but the authority holds
    // different content.
    RespostaConsulta("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    vcltest::ExpectDialog(nfetest::Chave(55, 1));
    Transmite();
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    EXPECT_EQ(S(Venda()), "|VENDA||50|");
    // The authority's digest must not have been written into the local file. The two words make a
    // failure readable.
    EXPECT_EQ(
        S(nfetest::LerArquivo(win::MapPath(xml)).contains("AAAAAAAAAAAAAAAAAAAAAAAAAAA=") ? "reescrito" : "intacto"),
        "intacto");
}

class NfeManagerWsFalhaAposResposta : public NfeManagerWs {
protected:
    TAcoes Acoes() const override { return {"urn:mirav:nfe:aut100", "urn:mirav:nfe:sitteste"}; }
};

TEST_F(NfeManagerWsFalhaAposResposta, AFaultBetweenTheAnswerAndTheCommitIsCompletedByTheNextTransmission)
{
    // Prepared before the first transmission, so whichever attempt consults the authority finds
    // the document authorised.
    RespostaConsulta(DigestDoDocumento());
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // Raises when the sale is about to become EMITIDA, after the authority has authorised the
    // document but before the result is committed.
    st.db->Database()->ExecDirect("CREATE TRIGGER T_TESTE FOR VENDA BEFORE UPDATE AS BEGIN IF (NEW.STATUS_NOTA = "
                                  "'EMITIDA') THEN EXCEPTION E_TESTE; END");
    Transmite("AGUARDANDO A RESPOSTA DA SEFAZ");
    // The mark survives the failed write, and it is what makes the next transmission consult
    // before sending.
    EXPECT_TRUE(Marcada());
    EXPECT_EQ(S(Row("NFE_TRANSMITIDA")), "NÃO");
    EXPECT_EQ(S(Venda()), "|VENDA||50|");
    st.db->Database()->ExecDirect("DROP TRIGGER T_TESTE");
    Transmite();
    ExpectAuthorised();
    // The second transmission took the result from the consultation, so the document was sent a
    // single time.
    EXPECT_EQ(Pedidos("NfeAutorizacao").size(), 1) << "no second enviNFe";
}

// The issue moment an NFC-e is sent with.
QString EmissaoEnviada(const QList<QJsonObject>& envios)
{
    // Looks at the first request alone, and gives an empty text when nothing was sent.
    if (envios.isEmpty()) return QString();
    const QString envi = dfe::NFeConteudoElemento(envios[0].value("body").toString(), "nfeDadosMsg");
    const qsizetype i = envi.indexOf("<dhEmi>") + 7;
    // The tag is seven characters long; when it is not found, -1 + 7 leaves 6, which is below 7
    // and gives an empty text.
    return i < 7 ? QString() : envi.mid(i, envi.indexOf("</dhEmi>") - i);
}

class NfeManagerWsNfce : public NfeManagerWs {
protected:
    bool Nfce() const override { return true; }
    // Built two minutes ago, its key of this month.
    void Prepara(nfe::TNFe& n) override
    {
        // A TDateTime counts days, so 2 / 1440 of a day is two minutes, enough for the moment of
        // transmission to differ in the compared text.
        n.Ide.dEmi = rtl::Now() - 2.0 / (24 * 60);
        // The access key contains the year and month of issue, so it is built again from the new
        // date.
        n.infNFe.ID = "NFe" + dfe::BuildAccessKey(35, n.Ide.dEmi, "11222333000181", 1, 1, 1, 24681357, 65);
        // Kept without the zone offset, hence the comparisons by the start of the sent value.
        emitida = rtl::DateTimeToQDateTime(n.Ide.dEmi).toString("yyyy-MM-ddTHH:mm:ss");
    }
    QString emitida;
};

TEST_F(NfeManagerWsNfce, ANormalNfceSentForTheFirstTimeTakesTheMomentOfTransmission)
{
    Transmite();
    const QString enviada = EmissaoEnviada(Pedidos("NfeAutorizacao"));
    ASSERT_FALSE(enviada.isEmpty()) << S(vcltest::ShownTexts().join(" / "));
    EXPECT_FALSE(enviada.startsWith(emitida)) << S(enviada);
    // The first seven characters are the year and month: the moment changes, but it stays in the
    // month that the key carries.
    EXPECT_TRUE(enviada.startsWith(emitida.left(7))) << S(enviada);
}

class NfeManagerWsNfceContingencia : public NfeManagerWsNfce {
protected:
    void Prepara(nfe::TNFe& n) override
    {
        // Goes first, because it sets the issue date used in the key below and the text the test
        // compares with.
        NfeManagerWsNfce::Prepara(n);
        n.Ide.tpEmis = dfe::teOffLine;
        // The emission type is part of the key, 9 here in place of 1, so the key is built once
        // more.
        n.infNFe.ID = "NFe" + dfe::BuildAccessKey(35, n.Ide.dEmi, "11222333000181", 1, 1, 9, 24681357, 65);
        n.Ide.dhCont = nfetest::kEmissao;
        n.Ide.xJust = "Sem conexao com a internet no momento da venda";
    }
};

TEST_F(NfeManagerWsNfceContingencia, AContingencyNfceKeepsTheMomentItWasSignedWith)
{
    Transmite();
    // An offline receipt was already issued with its moment, so the time of transmission must not
    // replace it; the value sent equals the one set two minutes back.
    EXPECT_TRUE(EmissaoEnviada(Pedidos("NfeAutorizacao")).startsWith(emitida))
        << S(EmissaoEnviada(Pedidos("NfeAutorizacao")) + " / " + vcltest::ShownTexts().join(" / "));
}

} // namespace
