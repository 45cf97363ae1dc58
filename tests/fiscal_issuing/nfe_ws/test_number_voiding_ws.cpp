// The manager's number voiding against the fake tax server: every request is a signed inutNFe of
// the schema, one per entry of the list; accepted numbers are entered as voided and their record
// printed, a refusal is told once, connection-limit answers go to the report file.

#include "core/DadosU.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/NumberVoidingDialog.h"
#include "fiscal/issuing/NumberVoidingRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "tests/fiscal_nfe/NFeDocs.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/Station.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QKeyEvent>
#include <QUrl>

#include <vector>

namespace {

// Encodes as UTF-8 into a type that gtest prints as text, so a failed comparison shows the message
// itself.
std::string S(const QString& s) { return s.toStdString(); }

// Namespace and local name of the signed element, joined by a colon. It is handed to XmlsecErros
// with each request so the signature's reference can be resolved to that element.
const QString kIdInut = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infInut");
const QString kJustificativa = QStringLiteral("Sistema pulou numeração.");

// Plain text search, not XML parsing: it returns the content of the first `<nome>` and a null
// string when there is none. The closing bracket is part of the search, so "mod" does not match a
// longer tag name, but a tag carrying attributes is not found either. For "mod" the content starts
// 5 characters after the match: 3 for the name and 2 for the brackets.
QString Elemento(const QString& xml, const QString& nome)
{
    const qsizetype i = xml.indexOf("<" + nome + ">");
    if (i < 0) return QString();
    const qsizetype j = i + nome.size() + 2;
    return xml.mid(j, xml.indexOf("</" + nome + ">", j) - j);
}

// Holds a manager form on its own test station and a private path on the fake server. A test calls
// Configura first, then drives a button, then reads the requests, the database and the recorded
// prints.
class NumberVoidingWs : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.WriteFile("nfe.ini",
                     {"[Certificado]", "Caminho=" + ssltest::Cert("empresa.pfx"),
                      "Senha=" + QString::fromLatin1(ssltest::kSenha), "[WebService]", "UF=SP", "Ambiente=1"});
        // The fixture owns the module; the global dmNFEF is only a plain pointer to it, and is set
        // before the form is created.
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        issuing::dmNFEF = fiscal.get();
        // MATCHING on COD_EMPRESA updates company 1 if the row already exists and inserts it
        // otherwise.
        st.Exec(
            "UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ, ESTADO, CRT) VALUES (1, 'MATRIZ "
            "LTDA', 'MATRIZ', '11.222.333/0001-81', 'SP', '3') MATCHING (COD_EMPRESA)");
        dadosF->CompanyCode = 1;
        dadosF->ServerHost = "SERVIDOR";
        // Closed before repositioning, so that a result set opened earlier cannot hide the company
        // row just written.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        // Replaces the printing step with a record of the range, so tests can count prints without
        // a printer. A test that needs real printing sets this back to null.
        manager->ImprimeInutilizacao = [this](const nfe::TinutNFe& r) { impressos.emplace_back(r.nNFIni, r.nNFFin); };
        vcltest::ShowForm(manager.get());
    }
    void TearDown() override
    {
        // An opener installed by a test may capture that test's locals by reference, so it must
        // not outlive the test.
        win::SetDesktopOpener({});
        vcltest::TScreenTest::TearDown();
    }

    // The voiding service of both models on this test's path, answered by the action's steps.
    void Configura(const QString& acao)
    {
        QString ini;
        // Both sections point to the same address, so the requests of either model end up in one
        // list, in the order received.
        for (const char* secao : {"[NFe_SP_H]\n", "[NFCe_SP_H]\n"})
            ini += QString(secao) + "SoapAction=ACOES\nNfeInutilizacao_4.00=" + ssltest::Url(caminho) + "\n";
        ini += "[ACOES]\nNfeInutilizacao_4.00=" + acao + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        // A failed ASSERT here leaves only Configura, not the calling test, which would go on
        // without the service settings.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        // Closed so the content is on disk before the component is given the file's path.
        f.close();
        dfe::TConfiguracoesNFe& c = fiscal->RvdNFe1->Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSchemas(ssltest::Schemas());
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().PathInu = tmp.filePath("inu");
        c.Arquivos().Salvar = true;
        c.Geral().Salvar = false;
        c.WebServices().SetUF("SP");
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        c.WebServices().SetTimeOut(1500);
        ssltest::ConfigurarOpenSSL(fiscal->RvdNFe1->SSL());
    }
    // Each inutNFe the service received, checked against its schema and its signature.
    QStringList Pedidos()
    {
        // The checks are EXPECTs, so one bad request is reported and the rest are still examined
        // and returned. Each call reads and checks the whole list again.
        QStringList r;
        for (const QJsonObject& o : ssltest::Requisicoes(caminho)) {
            const QString inut = dfe::NFeConteudoElemento(o.value("body").toString(), "nfeDadosMsg");
            EXPECT_EQ(S(nfetest::SchemaErrors(inut, "inutNFe_v4.00.xsd")), "");
            EXPECT_EQ(S(ssltest::XmlsecErros(inut, {kIdInut})), "");
            r << inut;
        }
        return r;
    }
    // "mod serie ano nNFIni-nNFFin" of each request.
    QStringList Faixas()
    {
        // An entry 100-105 in series 3 of 2026 gives "65 3 26 100-105". Because it goes through
        // Pedidos, comparing the ranges also checks schema and signature.
        QStringList r;
        for (const QString& p : Pedidos())
            r << Elemento(p, "mod") + " " + Elemento(p, "serie") + " " + Elemento(p, "ano") + " " +
                     Elemento(p, "nNFIni") + "-" + Elemento(p, "nNFFin");
        return r;
    }
    int Inutilizados(int modelo, int serie)
    {
        // Counts numbers, not ranges: an accepted 7-9 adds three rows.
        return st
            .Value("SELECT COUNT(*) FROM NFE_NUMERO_USADO WHERE COD_EMPRESA = 1 AND MODELO = ? AND SERIE = ? AND "
                   "INUTILIZADA = 'S'",
                   {modelo, serie})
            .toInt();
    }
    // "F10 - Inutilizar NFCE" with the dialog filled in.
    void Nfce(const QString& notas, const QString& serie, const QString& ano, bool naoImprimir = false)
    {
        // The handler is registered before the click because the dialog is modal: it has to be
        // filled in while Click is still running.
        vcltest::ExpectModal<TcadInutilizaNFCeU>([=](TcadInutilizaNFCeU& d) {
            d.mmNotas->SetText(notas);
            d.edtSerie->SetText(serie);
            d.edtAno->SetText(ano);
            d.chkNaoImprimir->SetChecked(naoImprimir);
            d.FlatButton6->Click();
        });
        manager->btnInutNFCe->Click();
    }

    QTemporaryDir tmp;
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    // Members are destroyed in reverse order, so the form goes before the module, and both before
    // the station whose database they use. Keep this order when adding members.
    std::unique_ptr<TcadNFeF> manager;
    // A new path for each fixture, so a test sees only its own requests.
    QString caminho = ssltest::NovoCaminho();
    // First and last number of each record handed to the print hook, in order.
    std::vector<std::pair<int, int>> impressos;
};

// The text typed in the dialog and the ranges it must become, each as "first-last"; a single
// number N is written N-N. The test reads the last range, so the list must not be empty.
struct TCasoLista {
    const char* notas;
    std::vector<const char*> faixas;
    bool naoImprimir;
};

class NumberVoidingListWs : public NumberVoidingWs, public ::testing::WithParamInterface<TCasoLista> {};

TEST_P(NumberVoidingListWs, OneSignedRequestPerEntryAndEveryAcceptedNumberVoided)
{
    Configura("urn:mirav:nfe:inu102");
    Nfce(GetParam().notas, "3", "2026", GetParam().naoImprimir);
    QStringList esperadas;
    int numeros = 0;
    for (const char* f : GetParam().faixas) {
        const QStringList ab = QString(f).split('-');
        esperadas << QString("65 3 26 ") + f;
        // Both ends count: 100-105 is 6 numbers, and with 110-110 the total is 7.
        numeros += ab[1].toInt() - ab[0].toInt() + 1;
    }
    EXPECT_EQ(Faixas(), esperadas) << S(vcltest::ShownTexts().join(" / "));
    EXPECT_EQ(Inutilizados(65, 3), numeros);
    // Asks the program's own rule about the last number of the last range, besides the direct
    // count in the table.
    EXPECT_TRUE(issuing::voiding::IsVoided(*st.db->Database(), 1, 65, 3,
                                           QString(GetParam().faixas.back()).split('-')[1].toInt()));
    // One print per entry, not per number: 100-105 prints once.
    EXPECT_EQ(impressos.size(), GetParam().naoImprimir ? 0u : GetParam().faixas.size());
    // Accepted answers show nothing.
    EXPECT_TRUE(vcltest::ShownTexts().isEmpty()) << S(vcltest::ShownTexts().join(" / "));
}

// Covers single numbers, one range, a mix with printing switched off, and a trailing comma, which
// must not produce an empty extra entry.
INSTANTIATE_TEST_SUITE_P(Listas, NumberVoidingListWs,
                         ::testing::Values(TCasoLista{"100,102,105", {"100-100", "102-102", "105-105"}, false},
                                           TCasoLista{"100-105", {"100-105"}, false},
                                           TCasoLista{"100-105,110", {"100-105", "110-110"}, true},
                                           TCasoLista{"100,", {"100-100"}, false}));

TEST_F(NumberVoidingWs, TheRecordReadBackIsPrintedByTheDanfeComponent)
{
    Configura("urn:mirav:nfe:inu102");
    // Without the hook the record takes the real path through the DANFE component.
    manager->ImprimeInutilizacao = nullptr;
    auto* danfe = dynamic_cast<dfe::TRvdNFeDANFeRL*>(fiscal->RvdNFe1->DANFE());
    ASSERT_NE(danfe, nullptr);
    danfe->MostraPreview = false;
    danfe->Impressora = TPrinter::VirtualPrinterName;
    // The previous job's file is kept to tell a new print from an old one.
    const QString antes = Printer().LastJobFile();
    Nfce("100", "1", "26");
    const QString pdf = Printer().LastJobFile();
    ASSERT_NE(pdf, antes) << S(vcltest::ShownTexts().join(" / ")) << S(Printer().LastError());
    const QString texto = QString::fromUtf8(ssltest::Rodar("pdftotext", {"-layout", pdf, "-"}).saida);
    EXPECT_TRUE(texto.contains("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E")) << S(texto);
    EXPECT_TRUE(texto.contains("100 a 100")) << S(texto);
    // The component must not keep pointing at the record once printing is over.
    EXPECT_EQ(danfe->Inutilizacao, nullptr);
}

TEST_F(NumberVoidingWs, NfeVoidingGoesInTheSeriesAskedAndTheYearCutToTwo)
{
    Configura("urn:mirav:nfe:inu102");
    // The answers are registered before the click, since the prompts appear while it runs.
    for (const auto& [prompt, valor] :
         std::vector<std::pair<const char*, const char*>>{{"Ano", "2024"},
                                                          {"Série", "2"},
                                                          {"Número Inicial", "7"},
                                                          {"Número Final", "9"},
                                                          {"Justificativa", "Numeracao pulada pelo sistema"}})
        vcltest::ExpectInput(prompt, valor);
    manager->btnInutNFe->Click();
    EXPECT_EQ(Faixas(), QStringList{"55 2 24 7-9"}) << S(vcltest::ShownTexts().join(" / "));
    EXPECT_EQ(Inutilizados(55, 2), 3);
    // Series 1 stays empty, which shows that the series typed was used.
    EXPECT_EQ(Inutilizados(55, 1), 0);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0], std::make_pair(7, 9));
    // The five prompts and nothing else.
    EXPECT_EQ(vcltest::ShownTexts().size(), 5) << S(vcltest::ShownTexts().join(" / "));
}

TEST_F(NumberVoidingWs, ARefusalIsToldOnceAndNothingIsPrintedOrVoided)
{
    Configura("urn:mirav:nfe:inu241");
    // Expected twice because the list has two entries and each is refused separately; the first
    // refusal does not stop the second request.
    vcltest::ExpectDialog("Um numero da faixa ja foi utilizado");
    vcltest::ExpectDialog("Um numero da faixa ja foi utilizado");
    Nfce("100,101", "1", "26");
    EXPECT_EQ(Faixas().size(), 2);
    // One dialog per refused entry, and no second error about a missing record file.
    const QStringList textos = vcltest::ShownTexts();
    ASSERT_EQ(textos.size(), 2) << S(textos.join(" / "));
    for (const QString& t : textos) EXPECT_TRUE(t.contains("Um numero da faixa ja foi utilizado")) << S(t);
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(Inutilizados(65, 1), 0);

    // Starts the second half afresh, so the texts counted below come from the NF-e button alone.
    vcltest::Reset();
    for (const auto& [prompt, valor] :
         std::vector<std::pair<const char*, const char*>>{{"Ano", "26"},
                                                          {"Série", "1"},
                                                          {"Número Inicial", "5"},
                                                          {"Número Final", "5"},
                                                          {"Justificativa", "Numeracao pulada pelo sistema"}})
        vcltest::ExpectInput(prompt, valor);
    vcltest::ExpectDialog("Um numero da faixa ja foi utilizado");
    manager->btnInutNFe->Click();
    // Filtered, because the shown texts also include the five prompts.
    EXPECT_EQ(vcltest::ShownTexts().filter("Um numero da faixa").size(), 1) << S(vcltest::ShownTexts().join(" / "));
    EXPECT_TRUE(vcltest::ShownTexts().filter("inutilização").isEmpty()) << S(vcltest::ShownTexts().join(" / "));
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(Inutilizados(55, 1), 0);
}

TEST_F(NumberVoidingWs, ConnectionLimitAnswersGoToTheReportOpenedMinimised)
{
    Configura("urn:mirav:nfe:inu656limite");
    std::vector<std::pair<QUrl, int>> abertos;
    win::SetDesktopOpener([&](const QUrl& u, int show) {
        abertos.emplace_back(u, show);
        return true;
    });
    Nfce("100,103-104", "1", "26");
    // The limit answer to the first entry does not end the list: the second is still sent.
    EXPECT_EQ(Faixas().size(), 2);
    EXPECT_TRUE(vcltest::ShownTexts().isEmpty()) << S(vcltest::ShownTexts().join(" / "));
    const QString relatorio = win::MapPath("C:\\RIVURUDI\\INUTILIZACAO.TXT");
    // The whole file is compared, including CRLF line ends; the single number 100 is written as a
    // range from 100 to 100.
    EXPECT_EQ(S(nfetest::LerArquivo(relatorio)),
              "NOTAS NÃO INUTILIZADAS POR ERRO DE CONEXÃO\r\nINICIAL:100 FINAL:100\r\nINICIAL:103 FINAL:104\r\n");
    // Opened once for the whole list, although two entries failed.
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].first, QUrl::fromLocalFile(relatorio));
    EXPECT_EQ(abertos[0].second, win::SW_SHOWMINIMIZED);
    EXPECT_EQ(Inutilizados(65, 1), 0);
}

TEST_F(NumberVoidingWs, EscDuringTheListStopsBeforeTheNextRequest)
{
    Configura("urn:mirav:nfe:inu102");
    manager->ImprimeInutilizacao = [this](const nfe::TinutNFe& r) {
        impressos.emplace_back(r.nNFIni, r.nNFFin);
        // Posted, not sent: the key waits in the queue until events are processed, so the current
        // entry finishes first. The queue takes ownership of the event.
        QCoreApplication::postEvent(manager.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    Nfce("100,101,102", "1", "26");
    // 100 is sent, voided and counted; 101 and 102 never reach the service.
    EXPECT_EQ(Faixas(), QStringList{"65 1 26 100-100"});
    EXPECT_EQ(Inutilizados(65, 1), 1);
}

TEST_F(NumberVoidingWs, ADialogClosedWithoutConfirmingVoidsNothing)
{
    Configura("urn:mirav:nfe:inu102");
    // The number is typed but the dialog ends with mrCancel. The service would accept a request,
    // so an empty list shows that none was sent.
    vcltest::ExpectModal<TcadInutilizaNFCeU>([](TcadInutilizaNFCeU& d) { d.mmNotas->SetText("100"); }, mrCancel);
    vcltest::ExpectDialog("Nenhuma nota inutilizada!");
    manager->btnInutNFCe->Click();
    EXPECT_TRUE(Faixas().isEmpty());
}

} // namespace
