// The manager's MDF-e actions against the fake tax server: "F4 - Transmitir" authorises the row and
// writes the registry, the MDF-e row and the sale; the transmitted manifest's captions; the closing,
// the driver and document inclusions and the cancellation registered and counted, a refusal
// changing nothing; the query of open manifests.

#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "fiscal/cte_mdfe/RvdMDFe.h"
#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/prints/RvdMDFeDAMDFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "tests/fiscal_cte_mdfe/CteDocs.h"
#include "tests/fiscal_issuing/cte_ws/SaleScreenWs.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/Station.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>


namespace {

// A print component of the tests: notes the marks it was given and writes a small PDF.
class TDamdfeTeste : public dfe::TRvdMDFeDAMDFeClass {
public:
    // Notes the state flags as two characters: "--" for an open manifest, "-E" once closed, "C-"
    // once cancelled. It then writes the PDF of the component's first manifest and ignores its own
    // argument, so a test reads the order of prints from Marcas.
    void ImprimirDAMDFe(CteMdfe::TMDFe*) override
    {
        Marcas << QString("%1%2").arg(Cancelada ? "C" : "-", Encerrado ? "E" : "-");
        ImprimirDAMDFePDF(&RvdMDFe()->Manifestos().ItemAt(0).MDFe());
    }
    // The name is built from the manifest's Id, as <key>-mdfe.pdf. When the file cannot be opened
    // nothing is written and no error is raised.
    void ImprimirDAMDFePDF(CteMdfe::TMDFe* m) override
    {
        QFile f(PathPDF() + CteMdfe::ChaveDoId(m->Id) + "-mdfe.pdf");
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4 teste");
    }
    // Direct prints and PDF prints are counted apart, so a test can tell which of the two routes
    // an event took.
    void ImprimirEVENTO(CteMdfe::TMDFe*) override { ++EventosImpressos; }
    void ImprimirEVENTOPDF(CteMdfe::TMDFe*) override { ++Eventos; }
    QStringList Marcas;
    int Eventos = 0, EventosImpressos = 0;
};

class MdfeManagerWs : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The configuration and nfe.ini are written before the fiscal module is built, and the
        // database rows before the manager form is shown. Keep new set-up steps on the same side
        // of those two points.
        st.WriteConfig();
        st.Open();
        st.WriteFile("nfe.ini",
                     {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                      "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=MS", "Ambiente=1"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        // The global only borrows the module; the fixture's unique_ptr keeps ownership.
        issuing::dmNFEF = fiscal.get();
        // UPDATE OR INSERT with MATCHING works whether or not company 1 is already in the
        // database.
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ) VALUES (1, 'MATRIZ LTDA', "
                "'MATRIZ', '11.222.333/0001-81') MATCHING (COD_EMPRESA)");
        dadosF->CompanyCode = 1;
        dadosF->ServerHost = "SERVIDOR";
        // Closing the query drops a result read before the row above was written; the positioning
        // that follows then works on the current data.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // Sale 9 ties the three records together: VENDA by NOTA_FISCAL, CAD_MDFE by NOTA_FISCAL
        // and CAD_NFE row 5 by VENDA_NOTAFISCAL. Transmission has to update all three, so each
        // starts in its untransmitted state.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, BO_ORCAMENTO, STATUS) VALUES (9, 9, 58, 'N', 'FECHADO')");
        st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_STATUS) VALUES (1, 9, 'PENDENTE')");
        doc = ctetest::Mdfe(3);
        chave = CteMdfe::ChaveDoId(doc.Id);
        // The row stores this Windows path as it is, while the file itself is written where
        // MapFileForWriting places it. Both must come from the same string, or the row would point
        // to a manifest that is not there.
        xml = "c:\\rivurudi\\mirav\\nfe\\" + chave + "-mdfe.xml";
        CteMdfe::SalvarXml(doc, win::MapFileForWriting(xml));
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, "
                "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, COD_EMPRESA) VALUES (5, 9, 'MDF-E', ?, 'NÃO', "
                "'NÃO', 'NÃO', '', ?, 1)",
                {QDateTime(QDate(2026, 12, 17), QTime(10, 30)), xml});
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        vcltest::ShowForm(manager.get());
        // Runs after the form is shown and after the module is built, so its services, folders and
        // certificate are the last ones set before a test clicks anything.
        Configura(trocas);
        damdfe.SetRvdMDFe(fiscal->RvdMDFe1);
        damdfe.SetPathPDF(tmp.filePath("pdf"));
        Autoriza(chave);
        // The buttons act on the current row, so the cursor must stand on row 5 before the test
        // body. GoogleTest skips the body when this fatal check fails in SetUp.
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    }
    // The authorisation the fake server gives to the batch's receipt.
    void Autoriza(const QString& chaveAutorizada)
    {
        // Overwrites the file the fake server answers with, so a later call replaces an earlier
        // one. The key must be that of the manifest being sent. Two results are nested here: 104
        // for the batch and 100 for the manifest, and nProt 950260000000123 is the protocol the
        // tests later look for in NFE_PROTOCOLO.
        ssltest::GravarBytes(
            Resposta("MDFeMDFeRetRecepcao"),
            QString(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><resultado><retConsReciMDFe "
                "versao=\"3.00\" "
                "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                "<nRec>501000000012345</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>50</cUF>"
                "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chMDFe>" +
                chaveAutorizada +
                "</chMDFe><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>950260000000123</nProt><digVal>"
                "AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
                "</infProt></protMDFe></retConsReciMDFe></resultado></soap:Body></soap:Envelope>")
                .toUtf8());
    }
    // The MDF-e services on paths of this test; the actions given go over the usual ones.
    void Configura(const QMap<QString, QString>& acoes)
    {
        dfe::TRvdMDFe& mdfe = *fiscal->RvdMDFe1;
        // Service names with their usual SOAP actions. The action picks the fake server's
        // scenario, while the address stays the same for a given service.
        const QMap<QString, QString> padrao{{"MDFeRecepcao", "urn:mirav:mdfe:recepcao"},
                                            {"MDFeRetRecepcao", "urn:mirav:mdfe:retrecepcao"},
                                            {"RecepcaoEvento", "urn:mirav:mdfe:evento"},
                                            {"MDFeConsulta", "urn:mirav:mdfe:consulta"},
                                            {"MDFeConsNaoEnc", "urn:mirav:mdfe:naoenc"}};
        QString ini = "[MDFe_MS_H]\nSoapAction=ACOES_MDFE\n";
        // The address gets "/MDFe" before a key that may itself start with MDFe, so MDFeConsulta
        // becomes /MDFeMDFeConsulta. That is why the answer and request files carry the doubled
        // prefix, while the events' address ends in /MDFeRecepcaoEvento.
        for (auto it = padrao.begin(); it != padrao.end(); ++it)
            ini += it.key() + "_3.00=" + ssltest::Url(caminho + "/MDFe" + it.key()) + "\n";
        ini += "[ACOES_MDFE]\n";
        // An action in acoes replaces the usual one of the same key and the others keep their
        // default. A key that is not in padrao is ignored, so a misspelt scenario would silently
        // run the normal one.
        for (auto it = padrao.begin(); it != padrao.end(); ++it)
            ini += it.key() + "_3.00=" + acoes.value(it.key(), it.value()) + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        // Closed before the component is pointed at it, so that buffered text is on disk when the
        // file is read.
        f.close();
        dfe::TConfiguracoes& c = mdfe.Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().SetPathSchemas(ctetest::SchemaDir("MDFe") + "/");
        c.Geral().Salvar = false;
        c.WebServices().SetUF("MS");
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        mdfe.PathEvento = tmp.filePath("eventos");
        mdfe.PathMDFe = tmp.filePath("mdfe");
        c.Certificados().SetArquivoPFX(ssltest::Cert("empresa.pfx"));
        c.Certificados().SetSenha(ssltest::kSenha);
        ssltest::ConfigurarOpenSSL(mdfe.SSL());
    }
    QString Resposta(const QString& servico) const { return ssltest::ArquivoResposta(caminho + "/" + servico); }
    // Reads the database and not the form's dataset, so it shows what was really stored. A null
    // column comes back as empty text, not as "0". The column name is spliced into the SQL, so
    // pass only literals.
    QString Row(const char* col)
    {
        return st.Value(QString("SELECT %1 FROM CAD_NFE WHERE NFE_CODIGO = 5").arg(col)).toString();
    }
    QString Status() { return st.Value("SELECT MDFE_STATUS FROM CAD_MDFE WHERE MDFE_CODIGO = 1").toString(); }
    // The first event in the component's current batch. It is meaningful only after an event
    // action has filled the list, and the reference should be read before the next action replaces
    // it.
    CteMdfe::TInfEventoMDFe& Evento() { return fiscal->RvdMDFe1->EventoMDFe().Evento.ItemAt(0).infEvento; }
    // The signed XML of that same event, used to check the signature and the text that was sent
    // and not just the fields in memory.
    QString Pedido() { return fiscal->RvdMDFe1->EventoMDFe().Evento.ItemAt(0).XmlAssinado; }
    void Transmite()
    {
        // The e-mail prompt comes up inside the click, so its answer has to be queued first.
        // Cancelling it leaves the transmission itself unaffected.
        vcltest::ExpectInput("Email de destino", "", mrCancel);
        manager->btnTransmitir->Click();
        // Compared as std::string so that a failure prints readable text. A fatal failure here
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Row("NFE_ERRO").toStdString(), "TRANSMITIDA COM SUCESSO");
        // The cursor is set again because the next button of the test must act on row 5, wherever
        // the action left the dataset.
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    }

    // Scenarios in place of the usual ones, set before SetUp (the services file is read once).
    QMap<QString, QString> trocas;
    // Members are destroyed in reverse order: the manager first, then the print component, the
    // fiscal module, the station with its database, and the temporary folder after them. Moving a
    // declaration could leave a user of the database or the module alive after it.
    QTemporaryDir tmp;
    // Each fixture object takes its own path on the fake server, so answers and request counts are
    // not mixed between tests.
    QString caminho = ssltest::NovoCaminho();
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    TDamdfeTeste damdfe;
    std::unique_ptr<TcadNFeF> manager;
    CteMdfe::TMDFe doc;
    QString chave, xml;
};

// The signature refers to the event by its Id attribute, and xmlsec has to be told which element
// carries it before it can resolve that reference.
const QStringList kIdEvento{"http://www.portalfiscal.inf.br/mdfe:infEvento"};

TEST_F(MdfeManagerWs, TransmitThenCloseWithTheFirstUnloadingMunicipality)
{
    manager->btnValidar->Click();
    EXPECT_EQ(Row("NFE_VALIDADA"), "SIM");
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    Transmite();
    EXPECT_EQ(Row("NFE_TRANSMITIDA"), "SIM");
    EXPECT_EQ(Row("NFE_PROTOCOLO"), "950260000000123");
    EXPECT_EQ(Status(), "EMITIDA");
    // Two columns checked in one value: "S" from NFE_TRANSMITIDA followed by "EMITIDA" from
    // STATUS_NOTA. If either were null, the SQL concatenation would be null and the check would
    // fail.
    EXPECT_EQ(st.Value("SELECT NFE_TRANSMITIDA || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 9").toString(),
              "SEMITIDA");
    EXPECT_EQ(damdfe.Marcas, QStringList{"--"});
    // Once the row is authorised the same buttons take on other actions. From here a click on
    // btnTransmitir closes the manifest, btnValidar includes a driver and btnExcluir includes a
    // document.
    EXPECT_EQ(manager->btnTransmitir->Caption(), "F4 - Encerrar");
    EXPECT_EQ(manager->btnValidar->Caption(), "F3 - Incluir Condutor");
    EXPECT_EQ(manager->btnExcluir->Caption(), "F6 - Incluir Chave");
    EXPECT_TRUE(manager->btnCancelar->Enabled());
    vcltest::SavePng(manager.get(), "gerenciador-mdfe-transmitido");
    // No stand-in for the manifest's other buttons.
    vcltest::ExpectInput("Email de destino", "", mrCancel);
    manager->btnImpA4->Click();
    EXPECT_EQ(damdfe.Marcas.size(), 2);
    vcltest::ExpectDialog("O MDF-e não tem carta de correção.");
    manager->btnCorrecao->Click();

    // The dialogs are queued in the order they appear: the question, answered yes, and then the
    // result.
    vcltest::ExpectDialog("Tem certeza que deseja ENCERRAR?", mrYes);
    vcltest::ExpectDialog("ENCERRADA COM SUCESSO!");
    manager->btnTransmitir->Click();
    // The state is the first two digits of the municipality's code: 3550308 gives 35.
    EXPECT_EQ(Evento().detEvento.cUF, 35);
    EXPECT_EQ(Evento().detEvento.cMun, "3550308");
    EXPECT_EQ(Evento().chMDFe, chave);
    EXPECT_EQ(ssltest::XmlsecErros(Pedido(), kIdEvento), "");
    EXPECT_TRUE(Pedido().contains("<cMun>3550308</cMun>"));
    EXPECT_EQ(Row("NFE_ERRO"), "ENCERRADA COM SUCESSO");
    // Closing is recorded in NFE_ERRO only; the registry's status stays as transmission left it.
    // Code that needs to know whether a manifest is closed cannot rely on MDFE_STATUS.
    EXPECT_EQ(Status(), "EMITIDA");
    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    EXPECT_FALSE(manager->btnCancelar->Enabled());
    vcltest::ExpectInput("Email de destino", "", mrCancel);
    manager->btnImprimir->Click();
    EXPECT_EQ(damdfe.Marcas.last(), "-E");
}

TEST_F(MdfeManagerWs, DriversAndDocumentsCountTheirOwnSequences)
{
    Transmite();
    // The event's sequence must equal the number of drivers already registered plus one: the first
    // pass sends 1 and stores 1, the second sends 2 and stores 2.
    for (int n = 1; n <= 2; ++n) {
        vcltest::ExpectInput("Nome", "maria souza");
        vcltest::ExpectInput("CPF", "123.456.789-09");
        vcltest::ExpectDialog("CONDUTOR INCLUÍDO COM SUCESSO!");
        manager->btnValidar->Click();
        EXPECT_EQ(Evento().nSeqEvento, n);
        // The typed CPF loses its punctuation and the name is put in capitals before they enter
        // the event.
        EXPECT_EQ(Evento().detEvento.CPF, "12345678909");
        EXPECT_EQ(Evento().detEvento.xNome, "MARIA SOUZA");
        EXPECT_EQ(Row("NFE_QTCONDUTOR").toInt(), n);
        EXPECT_EQ(ssltest::XmlsecErros(Pedido(), kIdEvento), "");
        // dadosF is shared beyond this form, so the flag must not stay set once the inputs are
        // over.
        EXPECT_FALSE(dadosF->KeepEnterKey);
    }
    // Letters only: nothing is sent.
    vcltest::ExpectInput("Nome", "x");
    vcltest::ExpectInput("CPF", "abc");
    // No result dialog is queued, because "abc" leaves no digits for a CPF. The counter must stay
    // at 2.
    manager->btnValidar->Click();
    EXPECT_EQ(Row("NFE_QTCONDUTOR").toInt(), 2);

    // The answers are taken in the order of the five prompts. The third arrives as cMunDescarga
    // and the last is the document's key. The event is still sent with cMunCarrega "0", as checked
    // below.
    const char* respostas[] = {"CAMPO GRANDE", "CAMPO GRANDE", "3550308", "SÃO PAULO",
                               "35261211222333000181550010000000011000000019"};
    for (const char* r : respostas) vcltest::ExpectInput("", QString::fromUtf8(r));
    vcltest::ExpectDialog("CHAVE INCLUÍDA COM SUCESSO!");
    manager->btnExcluir->Click();
    // Documents have a counter of their own, so this is sequence 1 even though two driver events
    // came before it.
    EXPECT_EQ(Evento().nSeqEvento, 1);
    EXPECT_EQ(Evento().detEvento.cMunCarrega, "0");
    EXPECT_EQ(Evento().detEvento.infDoc.ItemAt(0).cMunDescarga, "3550308");
    EXPECT_EQ(Row("NFE_QTDFE").toInt(), 1);
    EXPECT_EQ(ssltest::XmlsecErros(Pedido(), kIdEvento), "");
    // Two drivers and one document make three event PDFs; the attempt with letters only adds none.
    EXPECT_EQ(damdfe.Eventos, 3);
    EXPECT_EQ(damdfe.EventosImpressos, 0); // each went to the PDF that is opened

    manager->FlatButton3->Click();
    EXPECT_TRUE(manager->MemoResp->Text().contains("50261211222333000181580010000000021876543215"));

    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Viagem desfeita pelo cliente");
    vcltest::ExpectDialog("CANCELADO COM SUCESSO!");
    manager->btnCancelar->Click();
    EXPECT_EQ(Evento().detEvento.xJust, "Viagem desfeita pelo cliente");
    EXPECT_EQ(ssltest::XmlsecErros(Pedido(), kIdEvento), "");
    // Two columns in one comparison: "CANCELADA" from NFE_ERRO followed by "SIM" from
    // NFE_CANCELADA.
    EXPECT_EQ(Row("NFE_ERRO") + Row("NFE_CANCELADA"), "CANCELADASIM");
    EXPECT_EQ(Status(), "CANCELADA");
    // Cancelling also reaches the sale, which SetUp created as FECHADO.
    EXPECT_EQ(st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 9").toString(), "CANCELADO");
}

TEST_F(MdfeManagerWs, TheSaleScreenHandOverOpensTheManagerOnTheSalesManifest)
{
    // The hand-over is shared by the whole program. It is emptied first so that the check below
    // proves the registration filled it, and emptied again at the end so that later tests do not
    // inherit it.
    SalesScreens::TransportHandOver() = {};
    RegisterIssueDialog();
    const SalesScreens::TTransportHandOver& h = SalesScreens::TransportHandOver();
    ASSERT_TRUE(bool(h));
    // An older row of the same sale and model: the newest one is selected.
    st.Exec(
        "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, NFE_TRANSMITIDA, "
        "NFE_CANCELADA, NFE_ERRO, COD_EMPRESA) VALUES (4, 9, 'MDF-E', ?, 'NÃO', 'NÃO', 'SIM', 'CANCELADA', 1)",
        {QDateTime(QDate(2026, 12, 16), QTime(9, 0))});
    int linha = 0;
    QString tipo;
    // The lambda runs while the modal form is open. It only copies values out, because the checks
    // come after the form has closed.
    vcltest::ExpectModal<TcadNFeF>([&](TcadNFeF& m) {
        linha = m.qryNFE->FieldByName("NFE_CODIGO")->AsInteger();
        tipo = m.rgTipo->Items()[m.rgTipo->ItemIndex()];
    });
    h.Gerenciador(3, 9);
    // Row 4 is both older and lower in number, so this does not show which of the two decides the
    // choice.
    EXPECT_EQ(linha, 5);
    EXPECT_EQ(tipo, "MDF-e");
    SalesScreens::TransportHandOver() = {};
}

// With the module's own DAMDFE, the registered inclusion's print is the PDF the manager opens.
TEST_F(MdfeManagerWs, TheInclusionsEventPrintIsThePdfThatIsOpened)
{
    Transmite();
    // Connected only after the transmission, so the authorisation print still goes to the test's
    // component and the event print to the module's own.
    fiscal->RvdMDFeDAMDFeRL1->SetRvdMDFe(fiscal->RvdMDFe1);
    fiscal->RvdMDFeDAMDFeRL1->SetPathPDF(tmp.filePath("eventos-pdf"));
    QStringList abertos;
    // Replaces the desktop's opener, so nothing is launched and the paths are collected. The
    // lambda refers to a local list, so the opener must be reset before the test ends.
    win::SetDesktopOpener([&](const QUrl& url, int) {
        abertos << url.toLocalFile();
        return true;
    });
    const QString kept = QCoreApplication::applicationDirPath() + "/temp.xml";
    // A file left by an earlier run would satisfy the check below, so it is removed first.
    QFile::remove(kept);
    vcltest::ExpectInput("Nome", "maria souza");
    vcltest::ExpectInput("CPF", "123.456.789-09");
    vcltest::ExpectDialog("CONDUTOR INCLUÍDO COM SUCESSO!");
    manager->btnValidar->Click();
    win::SetDesktopOpener({});
    // The registered event's answer is kept beside the program for reading.
    QFile answer(kept);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    const QString resposta = QString::fromUtf8(answer.readAll());
    EXPECT_TRUE(resposta.contains("<retEventoMDFe") && resposta.contains("<cStat>135</cStat>"))
        << resposta.toStdString();
    // The name joins the event type 110114, the manifest's key and the sequence in three digits,
    // 001 for the first driver.
    const QString pdf = fiscal->RvdMDFeDAMDFeRL1->PathPDF() + "110114" + chave + "001-procEventoMDFe.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << abertos.join(" | ").toStdString();
    // Only the last opened path matters. With an empty list, value(-1) gives an empty string, so
    // the check fails without a crash.
    EXPECT_EQ(abertos.value(abertos.size() - 1), pdf);
    QProcess texto;
    // The "-" sends the text to standard output. If pdftotext cannot be started the text stays
    // empty and both checks below fail.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    texto.waitForFinished(60000);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* s : {"INCLUSÃO DE CONDUTOR", "MARIA SOUZA"}) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// The consultation answers the authorisation the test writes.
class MdfeManagerWsRetoma : public MdfeManagerWs {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which writes the services file from trocas. It inserts and
        // does not assign, so that an entry made by a derived fixture survives.
        trocas.insert("MDFeConsulta", "urn:mirav:mdfe:consultaautorizado");
        MdfeManagerWs::SetUp();
    }
    // After a first "F4" whose answer did not come: the row stays marked and the next "F4"
    // settles it by the key, with no second reception request.
    void SettledByTheKey()
    {
        // Expects exactly one earlier click on "F4". NFE_RECIBO holds "ENVIADO" as the mark that a
        // batch went out with no known result, and that mark makes the next click consult instead
        // of send.
        EXPECT_EQ(Row("NFE_TRANSMITIDA"), "NÃO");
        EXPECT_EQ(Row("NFE_RECIBO"), "ENVIADO");
        EXPECT_EQ(Status(), "PENDENTE");
        ASSERT_EQ(ssltest::Requisicoes(caminho + "/MDFeMDFeRecepcao").size(), 1);

        // The protocol here ends in 777, while the one written by Autoriza ends in 123. Finding
        // 777 in the row proves that it came from the consultation and not from the batch's
        // receipt.
        ssltest::GravarBytes(
            Resposta("MDFeMDFeConsulta"),
            QString("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                    "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><resultado><retConsSitMDFe "
                    "versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><verAplic>SVRS"
                    "</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo><cUF>50</cUF>"
                    "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chMDFe>" +
                    chave +
                    "</chMDFe><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>950260000000777</nProt>"
                    "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do "
                    "MDF-e</xMotivo></infProt></protMDFe></retConsSitMDFe></resultado></soap:Body></soap:Envelope>")
                .toUtf8());
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
        Transmite();
        EXPECT_EQ(Row("NFE_PROTOCOLO"), "950260000000777");
        // The mark is cleared once the result is known, so the row no longer counts as awaiting an
        // answer.
        EXPECT_EQ(Row("NFE_RECIBO"), "");
        EXPECT_EQ(Status(), "EMITIDA");
        EXPECT_EQ(ssltest::Requisicoes(caminho + "/MDFeMDFeRecepcao").size(), 1);
    }
};

TEST_F(MdfeManagerWsRetoma, ALostAnswerIsCompletedByKeyWithoutASecondSend)
{
    // The reception takes the batch but its result never comes.
    QFile::remove(Resposta("MDFeMDFeRetRecepcao"));
    // Clicked directly and not through Transmite, which expects success and the e-mail prompt;
    // neither comes here.
    manager->btnTransmitir->Click();
    SettledByTheKey();
}

// The reception answers after the client gave up waiting.
class MdfeManagerWsLenta : public MdfeManagerWsRetoma {
protected:
    void SetUp() override
    {
        // Both scenarios are active together: this slow reception and the authorised consultation
        // that the parent adds.
        trocas.insert("MDFeRecepcao", "urn:mirav:mdfe:recepcaolenta");
        MdfeManagerWsRetoma::SetUp();
        // Set after the parent's SetUp has configured the component. It must stay shorter than the
        // fake server's delay, or the answer would arrive in time and the test would prove
        // nothing.
        fiscal->RvdMDFe1->Configuracoes().WebServices().SetTimeOut(1500);
    }
};

TEST_F(MdfeManagerWsLenta, ADelayedAnswerIsCompletedByKeyWithoutASecondSend)
{
    manager->btnTransmitir->Click();
    SettledByTheKey();
}

// The authority refuses every event.
class MdfeManagerWsRecusa : public MdfeManagerWs {
protected:
    void SetUp() override
    {
        // Only the event service is replaced, so the transmission at the start of the test still
        // succeeds.
        trocas = {{"RecepcaoEvento", "urn:mirav:mdfe:eventorecusa"}};
        MdfeManagerWs::SetUp();
    }
};

TEST_F(MdfeManagerWsRecusa, RefusalsChangeNothingAndSayWhy)
{
    Transmite();
    vcltest::ExpectDialog("Tem certeza que deseja ENCERRAR?", mrYes);
    vcltest::ExpectDialog("MDF-e ja encerrado");
    manager->btnTransmitir->Click();
    // NFE_ERRO is where a closing is recorded, so the text left by the transmission shows that the
    // manifest still counts as open.
    EXPECT_EQ(Row("NFE_ERRO"), "TRANSMITIDA COM SUCESSO");
    EXPECT_TRUE(manager->btnTransmitir->Enabled());

    ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    vcltest::ExpectInput("Nome", "maria souza");
    vcltest::ExpectInput("CPF", "12345678909");
    vcltest::ExpectDialog("MDF-e ja encerrado");
    manager->btnValidar->Click();
    // The counter was never written, so it reads as empty text; a "0" would mean the refusal had
    // touched the row.
    EXPECT_EQ(Row("NFE_QTCONDUTOR"), "");

    // All five prompts get the same text, since the test is about the refusal and not about what
    // was typed.
    for (int i = 0; i < 5; ++i) vcltest::ExpectInput("", "3550308");
    vcltest::ExpectDialog("MDF-e ja encerrado");
    manager->btnExcluir->Click();
    EXPECT_EQ(Row("NFE_QTDFE"), "");

    vcltest::ExpectInput("Data/Hora do cancelamento", "17/12/2026 11:00:00");
    vcltest::ExpectInput("Justificativa", "Viagem desfeita pelo cliente");
    vcltest::ExpectDialog("MDF-e ja encerrado");
    manager->btnCancelar->Click();
    EXPECT_EQ(Row("NFE_CANCELADA"), "NÃO");
    EXPECT_EQ(Status(), "EMITIDA");
    EXPECT_EQ(st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 9").toString(), "FECHADO");
    // Event prints are made for registered events only, so four refusals leave the count at zero.
    EXPECT_EQ(damdfe.Eventos, 0);
}

// The reception and the open-manifests query fail.
class MdfeManagerWsFalha : public MdfeManagerWs {
protected:
    void SetUp() override
    {
        trocas = {{"MDFeRecepcao", "urn:mirav:cte:rejeicao"}, {"MDFeConsNaoEnc", "urn:mirav:mdfe:naoencrecusa"}};
        MdfeManagerWs::SetUp();
    }
};

TEST_F(MdfeManagerWsFalha, TransmissionFailureAndTheOpenManifestsQuery)
{
    manager->btnTransmitir->Click();
    EXPECT_EQ(Row("NFE_TRANSMITIDA"), "NÃO");
    EXPECT_FALSE(Row("NFE_ERRO").isEmpty());
    // The message must equal its own upper-case form, which checks the stored style without fixing
    // the wording.
    EXPECT_EQ(Row("NFE_ERRO"), Row("NFE_ERRO").toUpper());
    EXPECT_EQ(Status(), "PENDENTE");

    // The failure goes on to the application's handler, after the memo has the answer.
    vcltest::ExpectDialog("Falha no schema XML");
    manager->FlatButton3->Click();
    // The refusal is seen twice: its message in the dialog and its code in the memo.
    EXPECT_TRUE(manager->MemoResp->Text().contains("<cStat>215</cStat>"));
}

// From the sale screen: "CTR+M - MDF-e" through the issue dialog builds the sale's manifest and
// opens the manager on its new row, where it is validated, transmitted and closed.
class MdfeFromTheSaleWs : public MdfeManagerWs {
protected:
    void SetUp() override
    {
        MdfeManagerWs::SetUp();
        // The base fixture's form is destroyed here, so the manager the test works with is the one
        // opened from the sale screen.
        manager.reset();
        tela.Prepara(st);
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
        st.Exec(
            "INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_RENAVAM, VEIC_TARA_KG, "
            "VEIC_CAPACIDADE_KG, "
            "VEIC_CAPACIDADE_M3, VEIC_TP_CARROCERIA, VEIC_TP_RODADO, VEIC_UF_CODIGO) VALUES (7, 'CAMINHAO', 'ABC1234', "
            "'12345678901', 5000, 10000, 30, 'ABERTA', 'TOCO', '50')");
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, USUARIO_CODIGO, "
            "ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (10, 10, 1, CURRENT_TIMESTAMP, 1, '5.102', 50, 'SAÍDA', "
            "'N', "
            "'VENDA')");
        // Links the new sale 10 to vehicle 7 inserted above. The destination 3550308 is the
        // municipality the closing must later name, with state 35 taken from it.
        st.Exec(
            "INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_MODELO, MDFE_CNPJ_CPF_CONTRATANTE, COD_IBGE_ORIGEM, "
            "COD_MOTORISTA, "
            "MDFE_TOT_VCARGA, MDFE_TOT_QCARGA, MDFE_TOT_CUNID, VEIC_CODINTERNO_TRACAO, COD_IBGE_DESTINO_1, "
            "COD_CHAVE_DESTINO_1) VALUES (2, 10, 58, '22333444000155', '5002704', 5, 100, 10, '01 - KG', 7, '3550308', "
            "'35261211222333000181550010000000011000000019')");
    }
    void TearDown() override
    {
        // The sale screen is closed before the base tears down.
        tela.Fecha();
        MdfeManagerWs::TearDown();
    }
    ctews::TTelaDeVenda tela;
};

TEST_F(MdfeFromTheSaleWs, TheManifestIsIssuedTransmittedAndClosedFromTheSaleScreen)
{
    tela.Abre(10);
    int linha = 0;
    QString tipo, erro, status;
    QStringList legendas;
    // Starts as true so that, if a fatal check leaves the lambda early, the EXPECT_FALSE at the
    // end still fails.
    bool cancelar = true;
    // Queued before the click on btnMdfe because the manager opens inside that click. The whole
    // sequence therefore runs in the lambda, and an ASSERT there leaves only the lambda.
    vcltest::ExpectModal<TcadNFeF>([&](TcadNFeF& m) {
        linha = m.qryNFE->FieldByName("NFE_CODIGO")->AsInteger();
        tipo = m.rgTipo->Items()[m.rgTipo->ItemIndex()];
        m.btnValidar->Click();
        ASSERT_EQ(st.Value("SELECT NFE_VALIDADA FROM CAD_NFE WHERE NFE_CODIGO = ?", {linha}).toString(), "SIM");
        // The key exists only once the manifest has been built, so the authorisation is written
        // now. The one from SetUp names the other sale's manifest.
        Autoriza(CteMdfe::ChaveDoId(fiscal->RvdMDFe1->Manifestos().ItemAt(0).MDFe().Id));
        ASSERT_TRUE(m.qryNFE->Locate("NFE_CODIGO", linha));
        vcltest::ExpectInput("Email de destino", "", mrCancel);
        m.btnTransmitir->Click();
        erro = st.Value("SELECT NFE_ERRO FROM CAD_NFE WHERE NFE_CODIGO = ?", {linha}).toString();
        status = st.Value("SELECT MDFE_STATUS FROM CAD_MDFE WHERE NOTA_FISCAL = 10").toString();
        ASSERT_TRUE(m.qryNFE->Locate("NFE_CODIGO", linha));
        legendas << m.btnTransmitir->Caption() << m.btnValidar->Caption() << m.btnExcluir->Caption();
        vcltest::ExpectDialog("Tem certeza que deseja ENCERRAR?", mrYes);
        vcltest::ExpectDialog("ENCERRADA COM SUCESSO!");
        m.btnTransmitir->Click();
        ASSERT_TRUE(m.qryNFE->Locate("NFE_CODIGO", linha));
        cancelar = m.btnCancelar->Enabled();
        vcltest::ExpectInput("Email de destino", "", mrCancel);
        m.btnImprimir->Click();
    });
    tela.venda->btnMdfe->Click();
    EXPECT_NE(linha, 5); // the new row, not the other sale's
    EXPECT_EQ(st.Value("SELECT VENDA_NOTAFISCAL FROM CAD_NFE WHERE NFE_CODIGO = ?", {linha}).toInt(), 10);
    EXPECT_EQ(tipo, "MDF-e");
    EXPECT_EQ(erro.toStdString(), "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(status, "EMITIDA");
    EXPECT_EQ(legendas, (QStringList{"F4 - Encerrar", "F3 - Incluir Condutor", "F6 - Incluir Chave"}));
    // The event can still be read after the form has closed, because the component belongs to the
    // fiscal module and not to the manager.
    EXPECT_EQ(Evento().detEvento.cUF, 35);
    EXPECT_EQ(Evento().detEvento.cMun, "3550308");
    EXPECT_EQ(st.Value("SELECT NFE_ERRO FROM CAD_NFE WHERE NFE_CODIGO = ?", {linha}).toString(),
              "ENCERRADA COM SUCESSO");
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(damdfe.Marcas.value(damdfe.Marcas.size() - 1), "-E"); // printed as closed
}

} // namespace
