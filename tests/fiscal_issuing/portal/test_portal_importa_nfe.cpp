// "Importar CHAVE NFE" against the fixture portal: the check page gets the key, the result page
// is captured, decided and converted, the user confirms what was read and the import screen
// loads the written file as a document not verified; refused pages close the screen; the
// private profile leaves nothing on disk.

#include "fiscal/issuing/PortalBrowser.h"
#include "fiscal/issuing/cadImportaNFERules.h"
#include "fiscal/issuing/cadImportaNFEU.h"
#include "fiscal/issuing/cadImportaXMLU.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/ImportaItensU.h"
#include "tests/fiscal_issuing/PortalPageFixture.h"
#include "tests/fiscal_issuing/portal/PortalServer.h"
#include "tests/fiscal_issuing/portal/PortalTesting.h"
#include "tests/sales/SalesFixture.h"

#include <QDirIterator>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace portal_importa_nfe_test {

namespace R = ImportaNFERules;
using namespace portaltest;
using namespace portal_page_fixture;

QVariant Js(TWebBrowser* b, const QString& script)
{
    auto out = std::make_shared<std::pair<bool, QVariant>>();
    b->page()->runJavaScript(script, [out](const QVariant& v) { *out = {true, v}; });
    WaitFor([out] { return out->first; }, 10000);
    return out->second;
}

// Files the engine left under its home, besides the certificate database (and the font cache
// that fontconfig keeps there for every program).
QStringList EngineFiles()
{
    QStringList out;
    QDirIterator it(BrowserHome(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.contains(QStringLiteral("/.pki/")) && !f.contains(QStringLiteral("/.cache/fontconfig/"))) out << f;
    }
    return out;
}

const QString kCheckPage = QStringLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Consulta</title></head><body>"
    "<form method=\"post\" action=\"/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=\">"
    "<p>Chave de Acesso <input type=\"text\" name=\"ctl00$ContentPlaceHolder1$txtChaveAcessoCompleta\"></p>"
    "<p>Verificação <input type=\"text\" name=\"verificacao\" value=\"resolvida\"></p>"
    "<input type=\"submit\" name=\"ctl00$ContentPlaceHolder1$btnConsultar\" value=\"Continuar\"></form></body></html>");

class ImportaNFeChaveTela : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        ASSERT_TRUE(server.Start(CertFolder()));
        st.Exec("UPDATE EMPRESA SET CNPJ = '11.444.777/0001-61', EMPRESA_CAMINHO_XML = ?", {kPasta});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS, CLI_FOR_SN) VALUES (7, 'SUL', ?, "
                "'ATIVO', 'S')",
                {kEmitente});
        QDir(win::MapFolder(kPasta)).removeRecursively();
        QDir().mkpath(win::MapFolder(kPasta));
        server.Handler = [this](const TRequest& r) {
            if (r.Path() == "/portal/consultaCompleta.aspx" && r.Method == "GET")
                return TResponse::Redirect(R::kCheckPath);
            if (r.Path() == "/portal/consultaRecaptcha.aspx") return TResponse::Html(kCheckPage);
            if (r.Path() == "/portal/consultaCompleta.aspx") return TResponse::Html(TextPage(page));
            return TResponse{404, "text/plain", "nada", {}};
        };
        ImportaItens::Request() = {};
        import = std::make_unique<TcadImportaXMLF>(nullptr, st.db->Database());
        vcltest::ShowForm(import.get());
    }
    void TearDown() override
    {
        key.reset();
        import.reset();
        ImportaItens::Request() = {};
        SalesScreenTest::TearDown();
    }
    TcadImportaNFEF& Key(const QString& host)
    {
        key = std::make_unique<TcadImportaNFEF>(nullptr, st.db->Database(), import.get());
        rtl::TIniFile ini(key->ConfigFile);
        ini.WriteString("PORTAL", "NFE_NACIONAL", host);
        ini.UpdateFile();
        return *key;
    }
    // Shown, the first query started and the portal's check page loaded.
    void AtTheCheckPage(TcadImportaNFEF& k)
    {
        vcltest::ShowForm(&k);
        vcltest::FireTimer(k.Timer1);
        EXPECT_EQ(k.Timer1->Interval(), 1000);
        ASSERT_TRUE(WaitFor(
            [&] { return k.WebBrowser1->LocationURL().contains("consultaRecaptcha") && k.suiButton1->Enabled(); }));
    }
    QString KeyField(TcadImportaNFEF& k)
    {
        return Js(k.WebBrowser1,
                  "document.getElementsByName('ctl00$ContentPlaceHolder1$txtChaveAcessoCompleta')[0].value")
            .toString();
    }
    const QString kPasta = QStringLiteral("c:\\rivurudi\\chave_nfe");
    TPortalServer server;
    QString page;
    std::unique_ptr<TcadImportaXMLF> import;
    std::unique_ptr<TcadImportaNFEF> key;
};

TEST_F(ImportaNFeChaveTela, KeyFlowConvertsConfirmsAndHandsTheDocumentOver)
{
    page = RawPage(Page());
    ImportaItens::Request().Chave = portal_page_fixture::Key();
    TcadImportaNFEF& k = Key(server.Host());
    AtTheCheckPage(k);
    EXPECT_EQ(k.edtChaveNFe->Text(), portal_page_fixture::Key());
    ASSERT_TRUE(WaitFor([&] { return KeyField(k) == portal_page_fixture::Key(); })) << KeyField(k).toStdString();

    // Typed with dots and blanks, the key goes as its 44 digits.
    k.edtChaveNFe->SetText(
        dfe::FormatAccessKey(portal_page_fixture::Key()).replace(QLatin1Char(' '), QStringLiteral(". ")));
    vcltest::ExpectDialog(QStringLiteral("Deseja importar esta nota?"), mrYes);
    k.suiButton1->Click();
    ASSERT_TRUE(WaitFor([&] { return !k.isVisible(); }));

    const auto posts = server.RequestsFor("/portal/consultaCompleta.aspx");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[1].Method, "POST");
    EXPECT_EQ(posts[1].Form().value(R::kKeyField), portal_page_fixture::Key());
    EXPECT_TRUE(posts[1].Form().contains(R::kQueryButton));
    EXPECT_TRUE(k.Captured);
    EXPECT_TRUE(k.Memo2->Text().contains("DISTRIBUIDORA SUL"));
    EXPECT_TRUE(k.WBXML->Text().contains("<infNFe")) << k.WBXML->Text().left(60).toStdString();

    // The summary the user confirmed before the import.
    const QString summary = vcltest::ShownTexts().join("\n");
    EXPECT_TRUE(summary.contains("Emitente: DISTRIBUIDORA SUL")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Número: 123"));
    EXPECT_TRUE(summary.contains("Itens: 3"));
    EXPECT_TRUE(summary.contains("sem assinatura"));

    // The import screen holds the document's pre-entry rows, marked not verified.
    EXPECT_EQ(import->KeyImportFileName, portal_page_fixture::Key() + "-NFe.xml");
    ASSERT_EQ(import->UltimaCarga().Estado, ImportaXMLRules::TCarga::Carregado)
        << import->UltimaCarga().Erro.toStdString();
    EXPECT_EQ(import->qryLista->RecordCount(), 3);
    EXPECT_TRUE(import->lblFornecedorXml->Caption().endsWith(R::kNaoVerificada))
        << import->lblFornecedorXml->Caption().toStdString();
    EXPECT_TRUE(QFile::exists(win::MapFolder(kPasta) + portal_page_fixture::Key() + "-NFe.xml"));

    // The private profile goes with the screen and leaves no cache or cookie file.
    key.reset();
    vcltest::ProcessEvents();
    EXPECT_TRUE(EngineFiles().isEmpty()) << EngineFiles().join(" ").toStdString();
}

// Refused pages close the screen with their message; a page of another version keeps its text
// for "Gerar XML" and writes no file; a wrong check digit sends nothing.
TEST_F(ImportaNFeChaveTela, RefusedPagesBadKeysAndVersions)
{
    const QString cancelled = RawPage(Page()).replace("VENDEDOR\nCarlos", "MOTIVO\nCancelamento pelo emitente");
    struct {
        QString page, message;
        bool closes;
    } cases[] = {
        {cancelled, R::kNotaCancelada, true},
        {"Consulta Completa\nNF-e INEXISTENTE na base nacional\n", R::kNotaInexistente, true},
        {RawPage(Page(false, "1.10")), "1,10", false},
    };
    for (const auto& c : cases) {
        page = c.page;
        import->CloseRequested = false;
        TcadImportaNFEF& k = Key(server.Host());
        AtTheCheckPage(k);
        k.edtChaveNFe->SetText(portal_page_fixture::Key());
        vcltest::ExpectDialog(c.message);
        k.suiButton1->Click();
        ASSERT_TRUE(WaitFor([&] { return k.Captured; }));
        vcltest::ProcessEvents();
        EXPECT_EQ(k.isVisible(), !c.closes) << c.message.toStdString();
        EXPECT_EQ(import->CloseRequested, c.closes) << c.message.toStdString();
        EXPECT_TRUE(import->KeyImportFileName.isEmpty());
        vcltest::Verify();
        if (!c.closes) {
            EXPECT_TRUE(k.btnGerarXML->Enabled());
            EXPECT_FALSE(k.Memo2->Text().isEmpty());
            EXPECT_TRUE(k.WBXML->Text().isEmpty());
            EXPECT_EQ(k.lblStatus->Caption(), "Importando dados:");
            EXPECT_FALSE(vcltest::SavePng(&k, "importar_chave_nfe").isEmpty());
            // Converted again from the text as mended in "Dados HTML".
            k.Memo2->SetText(RawPage(Page()));
            vcltest::ExpectDialog(QStringLiteral("Deseja importar esta nota?"), mrNo);
            k.btnGerarXML->Click();
            EXPECT_TRUE(k.WBXML->Text().contains("<infNFe"));
            EXPECT_TRUE(k.isVisible());
        }
        EXPECT_EQ(QDir(win::MapFolder(kPasta)).entryList(QDir::Files).size(), c.closes ? 0 : 1);
    }

    // A wrong check digit: the message, the key box focused, nothing sent.
    page = RawPage(Page());
    TcadImportaNFEF& k = Key(server.Host());
    AtTheCheckPage(k);
    const int before = int(server.RequestsFor("/portal/consultaCompleta.aspx").size());
    QString wrong = portal_page_fixture::Key();
    wrong[43] = QChar('0' + (wrong[43].digitValue() + 1) % 10);
    k.edtChaveNFe->SetText(wrong);
    vcltest::ExpectDialog(R::kChaveFalha);
    k.suiButton1->Click();
    EXPECT_TRUE(k.suiButton1->Enabled());
    EXPECT_TRUE(k.edtChaveNFe->Focused());
    for (int i = 0; i < 20; ++i) vcltest::ProcessEvents();
    EXPECT_EQ(server.RequestsFor("/portal/consultaCompleta.aspx").size(), before);
}

TEST_F(ImportaNFeChaveTela, NoPortalAddressLeavesTheScreenIdle)
{
    TcadImportaNFEF& k = Key(QString());
    vcltest::ExpectDialog(R::kHostNotSet);
    vcltest::ShowForm(&k);
    EXPECT_FALSE(k.Timer1->Enabled());
    EXPECT_TRUE(k.WebBrowser1->LocationURL().isEmpty());
    EXPECT_FALSE(k.WebBrowser1->Navigate("http://127.0.0.1/portal"));
    EXPECT_TRUE(server.Requests.isEmpty());

    // Leaving the key box with a key that is not 44 digits with its check digit.
    k.edtChaveNFe->SetText("3527 0311");
    vcltest::ExpectDialog(R::kChaveInvalida);
    k.edtChaveNFe->OnExit(k.edtChaveNFe);
}

// The portal's complete view is followed by its printable view, at the portal set.
TEST_F(ImportaNFeChaveTela, CompleteViewLeadsToThePrintableView)
{
    TcadImportaNFEF& k = Key(server.Host());
    vcltest::ShowForm(&k);
    ASSERT_TRUE(k.WebBrowser1->Navigate("https://" + server.Host() + R::kViewPath));
    ASSERT_TRUE(
        WaitFor([&] { return !server.RequestsFor("/PORTAL/visualizacaoNFe/completa/impressao.aspx").isEmpty(); }));
    EXPECT_EQ(server.RequestsFor(R::kViewPath).size(), 1);
}

// As the import screen opens it through the registry: a key handed in by the purchase screen
// opens the key screen at once, modally, with the key; a refused page closes it, and the import
// screen closes itself 100 ms later.
TEST_F(ImportaNFeChaveTela, KeyHandedInOpensTheScreenThroughTheRegistry)
{
    RegisterImportaNFE();
    rtl::TIniFile ini(PortalBrowser::StationConfigFile(dadosF->WorkingFolder()));
    ini.WriteString("PORTAL", "NFE_NACIONAL", server.Host());
    ini.UpdateFile();
    page = "Consulta Completa\nSituação Atual: CANCELADA\nCancelamento pelo emitente\n";
    import.reset();
    ImportaItens::Request().Chave = portal_page_fixture::Key();
    bool shown = false;
    vcltest::ExpectModal<TcadImportaNFEF>([&](TcadImportaNFEF& k) {
        shown = true;
        EXPECT_EQ(k.edtChaveNFe->Text(), portal_page_fixture::Key());
        AtTheCheckPage(k);
        vcltest::ExpectDialog(R::kNotaCancelada);
        k.suiButton1->Click();
        EXPECT_TRUE(WaitFor([&] { return k.Captured; }));
    });
    import = std::make_unique<TcadImportaXMLF>(nullptr, st.db->Database());
    vcltest::ShowForm(import.get());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(import->CloseRequested);
    EXPECT_EQ(import->tmrFechar->Interval(), 100);
    ASSERT_TRUE(import->tmrFechar->Enabled());
    vcltest::FireTimer(import->tmrFechar);
    EXPECT_FALSE(import->isVisible());
}

} // namespace portal_importa_nfe_test
