// The manager's NF-e events against the fake tax server: "F5 - Cancelar" and the late
// cancellation write the row, the sale and the fiscal stock only on an accepted answer, and
// "F7 - Carta de Correção" renumbers on a duplicity and prints only a registered letter.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/cadNFeNfeEventos.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "tests/fiscal_nfe/NFeDocs.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/Station.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

#include <vector>

namespace {

// The tests press the manager form's cancel, late cancellation and correction actions and compare
// what the fake server received and what the database holds with what should follow. SetUp builds
// one transmitted document, its sale, two sale lines and a product, then points the fiscal
// component at server paths of this test alone. A test queues the inputs and dialogs it expects,
// clicks, reads the requests back through Eventos and compares Estado with the snapshot in antes.
// Derived fixtures pick the scripted answer through Acao and the document model through Nfce, and
// SetUp reads both, so they must be right before it runs.
std::string S(const QString& s) { return s.toStdString(); }

// The signed element as namespace, colon and local name. XmlsecErros gets it with each request, to
// resolve the reference that the signature makes to the event.
const QString kIdEvento = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infEvento");
// Typed day first, as an operator does; the request must carry the same moment as
// 2026-12-17T11:00:00-03:00.
const QString kMomento = QStringLiteral("17/12/2026 11:00:00");
const QString kJustificativa = QStringLiteral("Desistencia do comprador na entrega");

// The element's text in the first place it appears.
QString Elemento(const QString& xml, const QString& nome)
{
    // The bare opening tag is matched, so an element written with attributes is not found. An
    // absent element gives an empty text, which then fails the caller's comparison.
    const qsizetype i = xml.indexOf("<" + nome + ">");
    if (i < 0) return QString();
    // Steps over the tag itself: for xJust, five letters and two brackets, so the text starts
    // seven characters after i.
    const qsizetype j = i + nome.size() + 2;
    return xml.mid(j, xml.indexOf("</" + nome + ">", j) - j);
}

// The virtual functions are called from SetUp and not from a constructor, which is what lets the
// derived fixtures' overrides take effect.
class NfeEventsWs : public vcltest::TScreenTest {
protected:
    // The event service's scenario.
    virtual QString Acao() const { return "urn:mirav:nfe:evcanc135"; }
    // An NFC-e row instead of the NF-e.
    virtual bool Nfce() const { return false; }
    // The sale, the access key and the document's file all take the model from here, so they stay
    // consistent for either kind of row.
    int Modelo() const { return Nfce() ? 65 : 55; }

    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        // Written before the module is created on the same folder. The state and the environment
        // are set again on the component by Configura.
        st.WriteFile("nfe.ini",
                     {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                      "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=SP", "Ambiente=1"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        // The global is a plain pointer to the object the fixture owns, valid while fiscal lives.
        issuing::dmNFEF = fiscal.get();
        st.Exec(
            "UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ, ESTADO, CRT) VALUES (1, 'MATRIZ "
            "LTDA', 'MATRIZ', '11.222.333/0001-81', 'SP', '3') MATCHING (COD_EMPRESA)");
        dadosF->CompanyCode = 1;
        dadosF->ServerHost = "SERVIDOR";
        // Closed first so that positioning reads the company row just written instead of a result
        // opened earlier.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('5.102','S','S')");
        // The fiscal stock starts at 47 and the two lines below hold 1 and 2 units: a cancellation
        // that returns them gives 50, one that takes them out gives 44.
        st.Exec("insert into produtos (cod_produto,nome_produto,status,qt_estoque,qt_estoque_fiscal,custo,qt_und) "
                "values (1,'P','ATIVO',100,47,10,0)");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, NF_EMISSOR, BO_ORCAMENTO, STATUS, STATUS_NOTA, "
                "NFE_TRANSMITIDA, "
                "NOTA_CHAVE_NFE) VALUES (9, 9, ?, 1, 'N', 'FECHADO', 'EMITIDA', 'S', ?)",
                {Modelo(), nfetest::Chave(Modelo(), 1)});
        // The same i is the line's code, its quantity and its fiscal quantity, so the sale totals
        // 3 fiscal units.
        for (int i : {1, 2})
            st.Exec("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop) values "
                    "(?,9,1,?,?,'5.102')",
                    {i, i, i});
        // The file has to exist before the row, because the row stores its name in NFE_CAMINHO.
        xml = Autorizada(1);
        st.Exec(
            "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NF_EMISSOR, NFE_DATA_EMI, NFE_VALIDADA, "
            "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, NFE_PROTOCOLO, COD_EMPRESA) VALUES (5, 9, ?, "
            "'1', ?, 'SIM', 'SIM', 'NÃO', 'TRANSMITIDA COM SUCESSO', ?, '135190000000001', 1)",
            {Nfce() ? "NFC-E" : "NF-E", QDateTime(QDate(2019, 3, 5), QTime(10, 20)), xml});
        // The form is created on a database that already holds the row. Configura follows the
        // showing of the form, so the test's settings are the last ones applied before a button is
        // pressed.
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        vcltest::ShowForm(manager.get());
        Configura();
        // The buttons act on the query's current row, so the cursor must stand on row 5.
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
        // Taken last, once all the data is in place; tests where nothing may change compare with
        // it.
        antes = Estado();
    }
    // An authorised NF-e of the number as its processed file; returns its name.
    QString Autorizada(int numero)
    {
        nfe::TNFe n;
        if (Nfce()) nfetest::NFCe400(n);
        else nfetest::NFe400(n);
        n.Ide.tpAmb = dfe::taHomologacao;
        n.Ide.nNF = numero;
        // The document's ID, the protocol's chNFe and the file name are built from one key, so
        // document, protocol and file agree.
        n.infNFe.ID = "NFe" + nfetest::Chave(Modelo(), numero);
        // With numero 1 this gives 135190000000001, the protocol also stored in the row. A
        // one-digit number keeps it at 15 digits.
        n.procNFe.nProt = QString("13519000000000%1").arg(numero);
        n.procNFe.cStat = 100;
        n.procNFe.xMotivo = "Autorizado o uso da NF-e";
        n.procNFe.dhRecbto = nfetest::kEmissao;
        n.procNFe.chNFe = nfetest::Chave(Modelo(), numero);
        // The Windows name is what the row stores and what is returned. The file is written under
        // its mapped name, and readers must map it with MapPath as well.
        const QString nome = "c:\\rivurudi\\mirav\\nfe\\" + nfetest::Chave(Modelo(), numero) + "-nfe.xml";
        QFile f(win::MapFileForWriting(nome));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nfetest::Escrever(n).toUtf8());
        return nome;
    }
    // The event and consultation services on their own paths of the fake server.
    void Configura()
    {
        // Both sections get the same addresses, so one configuration serves NF-e and NFC-e rows.
        // SoapAction names the ACOES section, where the action of each service selects the
        // server's scenario.
        QString ini;
        for (const char* secao :
             {"[NFe_SP_H]\n",
              "[NFCe_SP_H]\nURL-QRCode=https://sp.teste/qrcode\nURL-ConsultaNFCe=https://sp.teste/consulta\n"})
            ini += QString(secao) +
                   "SoapAction=ACOES\nRecepcaoEvento_1.00=" + ssltest::Url(caminho + "/RecepcaoEvento") +
                   "\nNfeConsultaProtocolo_4.00=" + ssltest::Url(caminho + "/NfeConsultaProtocolo") + "\n";
        ini += "[ACOES]\nRecepcaoEvento_1.00=" + Acao() + "\nNfeConsultaProtocolo_4.00=urn:nfe:sit101evento\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        // Closed before the component is given the name, so the whole text is on disk by then.
        f.close();
        dfe::TConfiguracoesNFe& c = fiscal->RvdNFe1->Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSchemas(ssltest::Schemas());
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().PathNFe = tmp.filePath("nfe");
        c.Arquivos().PathEvento = tmp.filePath("eventos");
        c.Arquivos().Salvar = false;
        c.Geral().Salvar = false;
        c.WebServices().SetUF("SP");
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        c.WebServices().SetTimeOut(1500);
        ssltest::ConfigurarOpenSSL(fiscal->RvdNFe1->SSL());
    }
    // The envEvento of each request the event service received.
    QStringList Eventos() const
    {
        // The server's record grows with each click of a test, so counts are totals since SetUp.
        // The SOAP envelope is taken off, leaving the XML that the schema check expects.
        QStringList r;
        for (const QJsonObject& o : ssltest::Requisicoes(caminho + "/RecepcaoEvento"))
            r << dfe::NFeConteudoElemento(o.value("body").toString(), "nfeDadosMsg");
        return r;
    }
    // The row, the sale, its lines and the fiscal stock with its last history, as one text.
    QString Estado()
    {
        // The order is row text, cancelled flag, sale status, one letter per line, fiscal stock
        // and stock history. A line whose CANCELADO is null shows as a dash, so LIST does not skip
        // it.
        return st.Value("SELECT NFE_ERRO || '|' || NFE_CANCELADA FROM CAD_NFE WHERE NFE_CODIGO = 5").toString() + "|" +
               st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 9").toString() + "|" +
               st.Value("SELECT LIST(COALESCE(CANCELADO, '-'), '') FROM (SELECT CANCELADO FROM VENDAITEM ORDER BY "
                        "COD_VENDAITEM)")
                   .toString() +
               "|" +
               st.Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) || '|' || COALESCE(PROD_TIPOLOG, '') FROM PRODUTOS")
                   .toString();
    }
    // The answers are queued in the order the form asks for them, before the click, because the
    // dialogs run inside Click.
    void Cancela(const QString& aviso)
    {
        vcltest::ExpectInput("Data/Hora do cancelamento", kMomento);
        vcltest::ExpectInput("Justificativa", kJustificativa);
        vcltest::ExpectDialog(aviso);
        manager->btnCancelar->Click();
    }
    // A cancellation request as sent: its schema, its signature, the typed text and moment.
    void ExpectCancellationRequest(const QString& envEvento, const QString& protocolo)
    {
        // Both checkers return their error text, so an empty result means that the request passed.
        EXPECT_EQ(S(nfetest::SchemaErrors(envEvento, "envEventoCancNFe_v1.00.xsd")), "");
        EXPECT_EQ(S(ssltest::XmlsecErros(envEvento, {kIdEvento})), "");
        EXPECT_EQ(S(Elemento(envEvento, "xJust")), S(kJustificativa));
        EXPECT_EQ(S(Elemento(envEvento, "dhEvento")), "2026-12-17T11:00:00-03:00");
        EXPECT_EQ(S(Elemento(envEvento, "nProt")), S(protocolo));
        EXPECT_EQ(S(Elemento(envEvento, "chNFe")), S(nfetest::Chave(Modelo(), 1)));
    }

    // Members are destroyed in reverse order: the form goes before the fiscal module, and both go
    // before the station whose database the form uses.
    QTemporaryDir tmp;
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    std::unique_ptr<TcadNFeF> manager;
    // A path of its own for each test keeps its requests apart from those of other tests on the
    // same server.
    QString caminho = ssltest::NovoCaminho();
    QString xml;
    QString antes;
};

// The state after a full cancellation: both lines marked S, and the stock at 47 + 1 + 2 = 50.
const char* const kCancelada = "CANCELADA|SIM|CANCELADO|SS|50|CANCELAMENTO NF-E 9";

// ---- "F5 - Cancelar" ----------------------------------------------------------------------------

struct TCasoCancelamento {
    const char* acao;
    const char* aviso;
    // Decides both the expected state and whether a consultation must follow the event.
    bool aceita;
};

// GoogleTest sets the parameter before SetUp runs, so Acao can already read it while the services
// are being configured.
class NfeCancellationWs : public NfeEventsWs, public ::testing::WithParamInterface<TCasoCancelamento> {
protected:
    QString Acao() const override { return GetParam().acao; }
};

TEST_P(NfeCancellationWs, OnlyAnAcceptedAnswerCancelsTheRowTheSaleAndTheStock)
{
    Cancela(GetParam().aviso);
    const QStringList eventos = Eventos();
    ASSERT_EQ(eventos.size(), 1);
    // The protocol the component took from the loaded document.
    ExpectCancellationRequest(eventos[0], "135190000000001");
    EXPECT_EQ(S(Estado()), GetParam().aceita ? kCancelada : S(antes));
    // An accepted event is followed by one consultation; a refused one ends without it.
    EXPECT_EQ(ssltest::Requisicoes(caminho + "/NfeConsultaProtocolo").size(), GetParam().aceita ? 1 : 0);
}

// The first two answers must lead to the same result, a cancelled row. The third must leave
// everything as it was.
INSTANTIATE_TEST_SUITE_P(Answers, NfeCancellationWs,
                         ::testing::Values(TCasoCancelamento{"urn:mirav:nfe:evcanc135", "CANCELADO COM SUCESSO!", true},
                                           TCasoCancelamento{"urn:mirav:nfe:evcanc573", "CANCELADO COM SUCESSO!", true},
                                           TCasoCancelamento{"urn:mirav:nfe:evcancprazo", "Prazo de cancelamento",
                                                             false}));

TEST_F(NfeEventsWs, CancellingADeletedSalesDocumentTakesItsFiscalQuantitiesOut)
{
    // With the sale marked as deleted, the 3 units are taken out instead of returned: 47 - 3 = 44,
    // where the ordinary case gives 50.
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 9");
    Cancela("CANCELADO COM SUCESSO!");
    EXPECT_EQ(S(Estado()), "CANCELADA|SIM|CANCELADO|SS|44|CANCELAMENTO NF-E 9");
}

class NfceEventsWs : public NfeEventsWs {
protected:
    bool Nfce() const override { return true; }
    QString Acao() const override { return "urn:mirav:nfce:evcanc135"; }
};

TEST_F(NfceEventsWs, AnNfceCancellationGoesWithItsKeyAndItsHistory)
{
    Cancela("CANCELADO COM SUCESSO!");
    const QStringList eventos = Eventos();
    ASSERT_EQ(eventos.size(), 1);
    ExpectCancellationRequest(eventos[0], "135190000000001");
    EXPECT_EQ(S(Estado()), "CANCELADA|SIM|CANCELADO|SS|50|CANCELAMENTO NFC-E 9");
}

TEST_F(NfeEventsWs, ADateThatDoesNotConvertSendsNothing)
{
    // Neither the day nor the hour exists. No justification is queued, as the form must stop
    // before asking for it.
    vcltest::ExpectInput("Data/Hora do cancelamento", "31/02/2026 25:00");
    vcltest::ExpectDialog("inválida");
    manager->btnCancelar->Click();
    EXPECT_TRUE(Eventos().isEmpty());
    EXPECT_EQ(S(Estado()), S(antes));
}

TEST_F(NfeEventsWs, AFaultAfterTheAcceptedAnswerMarksTheRowAndTheNextCancellationCompletesIt)
{
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // Raises only when the fiscal quantity changes, so the failure comes while the accepted
    // cancellation is being written. The exception it names has to be created first.
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.QT_ESTOQUE_FISCAL <> "
        "OLD.QT_ESTOQUE_FISCAL) THEN EXCEPTION E_TESTE; END");
    Cancela(cadNFeNfe::kCancelamentoRegistrado);
    // Nothing of the cancellation is written: the row only says where it stands.
    EXPECT_EQ(S(Estado()), S(QString(antes).replace("TRANSMITIDA COM SUCESSO", cadNFeNfe::kCancelamentoRegistrado)));
    EXPECT_FALSE(vcltest::ShownTexts().contains("CANCELADO COM SUCESSO!"));
    // With the trigger gone, the second click can write what the first could not.
    st.db->Database()->ExecDirect("DROP TRIGGER T_TESTE");
    // The consultation says the document is cancelled: no second event, nothing asked.
    vcltest::ExpectDialog("CANCELADO COM SUCESSO!");
    manager->btnCancelar->Click();
    EXPECT_EQ(S(Estado()), kCancelada);
    EXPECT_EQ(Eventos().size(), 1);
    // One consultation followed the accepted event of the first click, the other came with the
    // second click, which sent no event.
    EXPECT_EQ(ssltest::Requisicoes(caminho + "/NfeConsultaProtocolo").size(), 2);
}

// ---- Late cancellation --------------------------------------------------------------------------

TEST_F(NfeEventsWs, ALateCancellationSendsTheFilesProtocolAndTheEnteredMoment)
{
    // Either item of the menu: the two differ in the model and the stock history only.
    for (const bool nfce : {false, true}) {
        SCOPED_TRACE(nfce ? "NFC-e" : "NF-e");
        // Only the row is put back. The sale and its lines stay cancelled from the first pass, so
        // the state is compared by its start and its end, without the stock figure.
        st.Exec("UPDATE CAD_NFE SET NFE_ERRO = 'TRANSMITIDA COM SUCESSO', NFE_CANCELADA = 'NÃO' WHERE NFE_CODIGO = 5");
        manager->qryNFE->Refresh();
        vcltest::ExpectOpenFile("Selecione a NFe", win::MapPath(xml));
        vcltest::ExpectInput("Data/Hora do cancelamento", kMomento);
        vcltest::ExpectInput("Justificativa", kJustificativa);
        vcltest::ExpectDialog("Cancelada com sucesso!");
        (nfce ? manager->mnuCancExtNFCe : manager->mnuCancExtNFe)->Click();
        const QStringList eventos = Eventos();
        // The server still holds the first pass's request, hence 1 and then 2, with the newest at
        // the back.
        ASSERT_EQ(eventos.size(), nfce ? 2 : 1);
        ExpectCancellationRequest(eventos.back(), "135190000000001");
        EXPECT_TRUE(Estado().startsWith("CANCELADA|SIM|CANCELADO|SS|")) << S(Estado());
        EXPECT_TRUE(Estado().endsWith(nfce ? "|CANCELAMENTO NFC-E 9" : "|CANCELAMENTO NF-E 9")) << S(Estado());
        EXPECT_EQ(vcltest::ShownTexts().count("Cancelada com sucesso!"), nfce ? 2 : 1);
    }
}

TEST_F(NfeEventsWs, ALateCancellationOfAnotherDocumentsFileSendsNothing)
{
    // Document 2 has another key than the row. Neither moment nor justification is queued: the
    // file is refused before they are asked.
    vcltest::ExpectOpenFile("Selecione a NFe", win::MapPath(Autorizada(2)));
    vcltest::ExpectDialog(cadNFeNfe::kOutroDocumento);
    manager->mnuCancExtNFe->Click();
    EXPECT_TRUE(Eventos().isEmpty());
    EXPECT_EQ(S(Estado()), S(antes));
    // Cancelled, the dialog leaves the earlier choice: the same file, refused again.
    vcltest::ExpectOpenFile("Selecione a NFe", QString(), mrCancel);
    vcltest::ExpectDialog(cadNFeNfe::kOutroDocumento);
    manager->mnuCancExtNFe->Click();
    EXPECT_TRUE(Eventos().isEmpty());
}

class NfeEventsWsPrazo : public NfeEventsWs {
protected:
    QString Acao() const override { return "urn:mirav:nfe:evcancprazo"; }
};

TEST_F(NfeEventsWsPrazo, ALateCancellationRefusedForTheDeadlineChangesNothing)
{
    vcltest::ExpectOpenFile("Selecione a NFe", win::MapPath(xml));
    vcltest::ExpectInput("Data/Hora do cancelamento", kMomento);
    vcltest::ExpectInput("Justificativa", kJustificativa);
    vcltest::ExpectDialog("Prazo de cancelamento superior");
    manager->mnuCancExtNFe->Click();
    // Unlike the wrong file, this request does reach the authority; it is the refusal that leaves
    // the state untouched.
    EXPECT_EQ(Eventos().size(), 1);
    EXPECT_EQ(S(Estado()), S(antes));
    EXPECT_FALSE(vcltest::ShownTexts().contains("Cancelada com sucesso!"));
}

// ---- "F7 - Carta de Correção" -------------------------------------------------------------------

const QString kCorrecao15 = QStringLiteral("Corrigir o CFOP"); // 15 characters, the schema's least

class NfeCorrectionWs : public NfeEventsWs {
protected:
    // In this scenario two letters are answered as duplicates and the third is registered.
    QString Acao() const override { return "urn:mirav:nfe:evcce2dup"; }
    QString Pdf(const QString& eventId) const
    {
        return fiscal->RvdNFeDANFeRL1->PathPDF() + cadNFeNfe::EventPdfName(eventId);
    }
    // Every letter sent: schema, signature, the typed text and the sequences in order.
    void ExpectLetters(const QStringList& eventos, const QString& texto)
    {
        for (int i = 0; i < eventos.size(); ++i) {
            EXPECT_EQ(S(nfetest::SchemaErrors(eventos[i], "envCCe_v1.00.xsd")), "") << i;
            EXPECT_EQ(S(ssltest::XmlsecErros(eventos[i], {kIdEvento})), "") << i;
            // The index starts at 0 and the sequence at 1, so each resend must raise the number by
            // exactly one.
            EXPECT_EQ(S(Elemento(eventos[i], "nSeqEvento")), std::to_string(i + 1));
            EXPECT_EQ(S(Elemento(eventos[i], "xCorrecao")), S(texto));
            EXPECT_EQ(S(Elemento(eventos[i], "cOrgao")), "35");
        }
    }
};

TEST_F(NfeCorrectionWs, FourteenCharactersAreRefusedFifteenGoAndTheThirdLetterTakesSequenceThree)
{
    // One character under the limit: the dialog appears and no request leaves.
    vcltest::ExpectInput("Discriminação", kCorrecao15.left(14));
    vcltest::ExpectDialog("Deve conter mais que 15 letras!");
    manager->btnCorrecao->Click();
    EXPECT_TRUE(Eventos().isEmpty());

    std::vector<std::pair<QUrl, int>> abertos;
    // Takes the place of the desktop viewer, recording the address and the show mode. Returning
    // true reports the file as opened.
    win::SetDesktopOpener([&](const QUrl& u, int show) {
        abertos.emplace_back(u, show);
        return true;
    });
    vcltest::ExpectInput("Discriminação", kCorrecao15);
    manager->btnCorrecao->Click();
    // Removed at once, because the function refers to a local variable of this test.
    win::SetDesktopOpener({});
    const QStringList eventos = Eventos();
    ASSERT_EQ(eventos.size(), 3) << S(vcltest::ShownTexts().join(" / "));
    ExpectLetters(eventos, kCorrecao15);
    const QString id = fiscal->RvdNFe1->EventoNFe().Evento.front()->InfEvento.id;
    // The component's event is left as last sent: the event type, the key, and the sequence in two
    // digits, here 03.
    EXPECT_EQ(S(id), S("ID110110" + nfetest::Chave(55, 1) + "03"));
    EXPECT_TRUE(QFileInfo::exists(Pdf(id))) << S(Pdf(id)) << S(vcltest::ShownTexts().join(" / "));
    // The registered letter's PDF is opened, maximised.
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].first, QUrl::fromLocalFile(win::MapPath(Pdf(id))));
    EXPECT_EQ(abertos[0].second, win::SW_SHOWMAXIMIZED);
    // The answer kept for reading, and nothing of the row or the sale changed.
    EXPECT_TRUE(nfetest::LerArquivo(QCoreApplication::applicationDirPath() + "/temp.xml")
                    .contains("<nProt>135260000000903</nProt>"));
    EXPECT_EQ(S(Estado()), S(antes));
}

class NfeCorrectionWsCincoDuplicidades : public NfeCorrectionWs {
protected:
    QString Acao() const override { return "urn:mirav:nfe:evcce5dup"; }
};

TEST_F(NfeCorrectionWsCincoDuplicidades, FiveDuplicitiesGiveTheReasonAndNoPdf)
{
    int abertos = 0;
    // Counts the call and returns true in one expression, since the count is above zero after the
    // increment.
    win::SetDesktopOpener([&](const QUrl&, int) { return ++abertos > 0; });
    vcltest::ExpectInput("Discriminação", "Corrigir o endereco de entrega");
    vcltest::ExpectDialog("Duplicidade de Evento");
    manager->btnCorrecao->Click();
    win::SetDesktopOpener({});
    EXPECT_EQ(abertos, 0);
    const QStringList eventos = Eventos();
    // The renumbering stops after five attempts, and the authority's reason is shown instead of a
    // sixth letter.
    ASSERT_EQ(eventos.size(), 5);
    ExpectLetters(eventos, "Corrigir o endereco de entrega");
    EXPECT_FALSE(QFileInfo::exists(Pdf(fiscal->RvdNFe1->EventoNFe().Evento.front()->InfEvento.id)));
}

} // namespace
