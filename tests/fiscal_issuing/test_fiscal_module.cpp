// The fiscal data module: nfe.ini applied to the three components at start-up (environment, CSC
// identifier, section case, missing file, fixed folders), a company's file chosen and applied by
// the manager, secrets handed over plain and never logged, and the shared status panel.

#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/cte_mdfe/RvdMDFe.h"
#include "fiscal/issuing/StatusNFEU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Writes small ini files into a temporary folder, builds the fiscal module on that folder and
// reads back what reached the NF-e, CT-e and MDF-e components. The module reads nfe.ini while it
// is constructed, so a file must be written before the module is made, or be applied later through
// CriaRVD or ApplyCompanySettings. The company test also collects log output to search it for the
// secrets. The StatusPanel tests raise component statuses and check the one panel the module
// shares among the three, including a status raised from another thread.
class FiscalModule : public ::testing::Test {
protected:
    void SetUp() override { qputenv("MIRAV_HOME", QByteArray(home.path().toUtf8())); }
    // Truncates, so each call replaces the whole file and no key of an earlier case survives into
    // the next one.
    void Write(const QString& name, const QStringList& lines)
    {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
    }
    // The module gets dir as its settings folder, while home serves as MIRAV_HOME; keeping them
    // apart means files found in one cannot pass for the other's.
    QTemporaryDir dir, home;
};

TEST_F(FiscalModule, StartUpSettingsTable)
{
    // Ambiente is a single expected value because the three components must agree on it; the CSC
    // pair is checked on the NF-e component and the token also on the module itself.
    struct TCase {
        const char* Name;
        QStringList Lines;
        dfe::TdfeTipoAmbiente Ambiente;
        const char* IdCSC;
        const char* Token;
    };
    // Ambiente=1 selects homologation, while 7, -1 and an absent key all give production. The
    // identifier is brought to six digits whatever zeros were typed: "0007" and "7" both become
    // "000007", "0012" becomes "000012". An absent identifier or one made of zeros becomes
    // "000001".
    const TCase cases[] = {
        {"homologation",
         {"[WebService]", "Ambiente=1", "[NFC-E]", "Token=ABC", "ID=0007"},
         dfe::taHomologacao,
         "000007",
         "ABC"},
        {"another value",
         {"[WebService]", "Ambiente=7", "[NFC-E]", "Token=ABC", "ID=7"},
         dfe::taProducao,
         "000007",
         "ABC"},
        {"no choice", {"[WebService]", "Ambiente=-1", "[NFC-E]", "Token=ABC"}, dfe::taProducao, "000001", "ABC"},
        {"section in lower case", {"[nfc-e]", "token=XYZ", "id=0012"}, dfe::taProducao, "000012", "XYZ"},
        {"only zeros", {"[NFC-E]", "ID=000"}, dfe::taProducao, "000001", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("nfe.ini", c.Lines);
        // A new module for each case, so a setting can't be left over from the case before.
        issuing::TdmNFEF m(dir.path());
        EXPECT_EQ(m.RvdNFe1->Configuracoes().WebServices().Ambiente(), c.Ambiente);
        EXPECT_EQ(m.RvdCTe1->Configuracoes().WebServices().Ambiente(), c.Ambiente);
        EXPECT_EQ(m.RvdMDFe1->Configuracoes().WebServices().Ambiente(), c.Ambiente);
        EXPECT_EQ(m.RvdNFe1->Configuracoes().Geral().IdCSC(), c.IdCSC);
        EXPECT_EQ(m.RvdNFe1->Configuracoes().Geral().CSC(), c.Token);
        EXPECT_EQ(m.TokenCSC, c.Token);
    }
}

TEST_F(FiscalModule, NoFileAndFixedFolders)
{
    // Nothing was written to the folder, so what follows are the values in force without any
    // nfe.ini.
    issuing::TdmNFEF m(dir.path());
    // The casts bring three component types to their common base, which lets one loop check them.
    for (dfe::TRvdDFe* c : {static_cast<dfe::TRvdDFe*>(m.RvdNFe1), static_cast<dfe::TRvdDFe*>(m.RvdCTe1),
                            static_cast<dfe::TRvdDFe*>(m.RvdMDFe1)}) {
        EXPECT_EQ(c->Configuracoes().Certificados().NumeroSerie(), "");
        EXPECT_EQ(c->Configuracoes().WebServices().ProxyHost(), "");
        EXPECT_EQ(c->Configuracoes().WebServices().ProxyPass(), "");
        EXPECT_EQ(c->Configuracoes().WebServices().Ambiente(), dfe::taProducao);
    }
    EXPECT_EQ(m.RvdNFe1->Configuracoes().Geral().IdCSC(), "000001");
    // An empty state keeps the design's.
    EXPECT_EQ(m.RvdNFe1->Configuracoes().WebServices().UF(), "MT");
    // The components start from different states, MT and SP, so a loading step that wrote one
    // common default would fail here.
    EXPECT_EQ(m.RvdCTe1->Configuracoes().WebServices().UF(), "SP");
    const QString nfe = "c:\\rivurudi\\mirav\\nfe\\";
    EXPECT_EQ(m.RvdCTe1->PathCTe, nfe);
    EXPECT_EQ(m.RvdMDFe1->PathMDFe, nfe);
    EXPECT_EQ(m.RvdCTe1->PathInu, nfe + "inutilizacao\\");
    EXPECT_EQ(m.RvdNFe1->Configuracoes().Arquivos().PathNFe, nfe);
    EXPECT_EQ(m.RvdCTe1->PathEvento, "C:\\RIVURUDI\\mirav\\CTe\\"); // not one of the fixed folders

    // The module's own DANFE print is linked to the NF-e component with the module's settings; its
    // kind follows "DANFE", anything outside 0 to 5 none.
    ASSERT_NE(m.RvdNFeDANFeRL1, nullptr);
    EXPECT_EQ(m.RvdNFe1->DANFE(), m.RvdNFeDANFeRL1);
    EXPECT_TRUE(m.RvdNFeDANFeRL1->ExpandeLogoMarca);
    EXPECT_EQ(m.RvdNFeDANFeRL1->MargemSuperior, 7);
    // Taken once and used after each CriaRVD call, which therefore has to apply the settings to
    // this same print object and not replace it.
    dfe::TRvdNFeDANFeRL& danfe = *m.RvdNFeDANFeRL1;
    // "2" gives landscape, "5" the last valid kind, and "9" lies outside the range and gives none.
    for (auto [value, kind] :
         {std::pair{"2", dfe::tiPaisagem}, {"5", dfe::tiMsgEletronica}, {"9", dfe::tiSemGeracao}}) {
        Write("nfe.ini", {"[Geral]", QStringLiteral("DANFE=") + value, "LogoMarca=c:\\logo.bmp"});
        // Rereads the file on a living module, the path a settings change takes without a restart.
        m.CriaRVD();
        EXPECT_EQ(danfe.TipoDANFE(), kind) << value;
        EXPECT_EQ(danfe.Logo, "c:\\logo.bmp");
    }
    QFile::remove(dir.path() + "/nfe.ini");
    m.CriaRVD();
    EXPECT_EQ(danfe.TipoDANFE(), dfe::tiSemGeracao);
}

TEST_F(FiscalModule, CompanyFileAndSecrets)
{
    // Both texts are distinctive, so finding one in a log line can't be a coincidence.
    const QString secret = "Px-s3nh@!";
    const QString certPass = "cert-pw-991";
    Write("nfe.ini", {"[WebService]", "UF=MT", "[Certificado]", "NumSerie=AAA"});
    // The passwords are stored encrypted, while the components are expected to hold them in plain
    // form; the test therefore covers the decryption as well as the choice of file.
    Write("nfe3.ini", {"[WebService]", "UF=PR", "Ambiente=1", "Visualizar=1", "[Certificado]", "NumSerie=CCC",
                       "Caminho=c:\\certs\\sul.pfx", "Senha=" + rvd::EncryptSecret(certPass), "[Proxy]",
                       "Host=proxy.local", "Porta=3128", "User=ana", "Pass=" + rvd::EncryptSecret(secret)});
    QStringList logged;
    // Qt's message handler is a plain function pointer, so the lambda can't capture the list and
    // reaches it through a static pointer.
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { *sink << m; });
    {
        // The module lives in an inner block, so messages written during its destruction are still
        // collected before the old handler returns.
        issuing::TdmNFEF m(dir.path());
        for (dfe::TRvdDFe* c : {static_cast<dfe::TRvdDFe*>(m.RvdNFe1), static_cast<dfe::TRvdDFe*>(m.RvdCTe1)})
            c->OnGerarLog = [&logged](const QString& line, bool&) { logged << line; };
        // Without nfe2.ini every company reads nfe.ini.
        EXPECT_EQ(m.CompanySettingsFile(3), dir.path() + "/nfe.ini");
        m.ApplyCompanySettings(3, true);
        EXPECT_EQ(m.RvdNFe1->Configuracoes().WebServices().UF(), "MT");

        // The existence of nfe2.ini switches to one file per company: company 3 moves from nfe.ini
        // to nfe3.ini, while company 1 stays on nfe.ini. Its own UF=GO must not appear in company
        // 3's settings.
        Write("nfe2.ini", {"[WebService]", "UF=GO"});
        EXPECT_EQ(m.CompanySettingsFile(3), dir.path() + "/nfe3.ini");
        EXPECT_EQ(m.CompanySettingsFile(1), dir.path() + "/nfe.ini");
        m.ApplyCompanySettings(3, true);
        // The NF-e and CT-e components take the company's state, environment, proxy and
        // certificate.
        for (dfe::TRvdDFe* c : {static_cast<dfe::TRvdDFe*>(m.RvdNFe1), static_cast<dfe::TRvdDFe*>(m.RvdCTe1)}) {
            const dfe::TWebServicesConf& ws = c->Configuracoes().WebServices();
            EXPECT_EQ(ws.UF(), "PR");
            EXPECT_EQ(ws.Ambiente(), dfe::taHomologacao);
            EXPECT_TRUE(ws.Visualizar);
            EXPECT_EQ(ws.ProxyHost(), "proxy.local");
            EXPECT_EQ(ws.ProxyPass(), secret); // plain for the component
            EXPECT_EQ(c->Configuracoes().Certificados().NumeroSerie(), "CCC");
        }
        EXPECT_EQ(m.RvdCTe1->Configuracoes().Certificados().Senha(), certPass.toUtf8());
        // From the company file the MDF-e component takes the certificate, as shown here, but not
        // the web service settings checked below.
        EXPECT_EQ(m.RvdMDFe1->Configuracoes().Certificados().Senha(), certPass.toUtf8());
        EXPECT_EQ(m.RvdMDFe1->Configuracoes().Certificados().ArquivoPFX(), "c:\\certs\\sul.pfx");
        // The MDF-e keeps the state, environment and proxy of the start-up.
        EXPECT_EQ(m.RvdMDFe1->Configuracoes().WebServices().UF(), "MT");
        EXPECT_EQ(m.RvdMDFe1->Configuracoes().WebServices().ProxyHost(), "");
        EXPECT_EQ(m.RvdMDFe1->Configuracoes().WebServices().Ambiente(), dfe::taProducao);
    }
    // Must come before the test ends: the handler writes through sink into a local list that is
    // gone afterwards.
    qInstallMessageHandler(previous);
    // The list holds both Qt messages and the components' own log lines, so one pass covers the
    // two channels.
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        EXPECT_FALSE(line.contains(certPass)) << line.toStdString();
    }
}

class StatusPanel : public vcltest::TScreenTest {};

TEST_F(StatusPanel, SharedPanelTexts)
{
    QTemporaryDir d;
    issuing::TdmNFEF m(d.path());
    // The panel is created by the first status, not with the module, so callers of StatusPanel
    // have to allow for null.
    EXPECT_EQ(m.StatusPanel(), nullptr);
    m.RvdNFe1->SetStatus(dfe::stNFeStatusServico);
    TfrmStatus* panel = m.StatusPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->lblStatus->Caption(), " Verificando Status do servico...");
    EXPECT_EQ(panel->frmStatus->Caption(), " Status NF-e");
    EXPECT_EQ(panel->width(), 481);
    EXPECT_EQ(panel->height(), 45);
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    vcltest::SavePng(panel, "status-nfe");

    // One status change and the caption it must leave; a null text means that the panel must be
    // hidden.
    struct TStep {
        std::function<void()> Raise;
        const char* Text; // nullptr: hidden
    };
    // Keep the order. Several rows, such as stConsNFeDest, stCTeEvento and stMDFeEmail, expect the
    // same caption as the row before them, and the rows after an idle status also show that the
    // panel comes back.
    const TStep steps[] = {
        {[&] { m.RvdNFe1->SetStatus(dfe::stNFeRecepcao); }, " Enviando dados da NFe..."},
        {[&] { m.RvdNFe1->SetStatus(dfe::stConsNFeDest); }, " Enviando dados da NFe..."},
        {[&] { m.RvdNFe1->SetStatus(dfe::stDistDFeInt); }, " Enviando dados da NFe..."},
        {[&] {
             // The caption includes this state, so it must be set before the status is raised.
             m.RvdNFe1->WebServices().ConsultaCadastro().UF = "GO";
             m.RvdNFe1->SetStatus(dfe::stNFeCadastro);
         },
         " Consultando Cadastro em GO ..."},
        {[&] { m.RvdNFe1->SetStatus(dfe::stNFeEvento); }, " Enviando Evento.. ."},
        {[&] { m.RvdNFe1->SetStatus(dfe::stIdle); }, nullptr},
        {[&] { m.RvdCTe1->SetStatus(dfe::stCTeCancelamento); }, "Enviando cancelamento de CTe..."},
        {[&] { m.RvdCTe1->SetStatus(dfe::stCTeEvento); }, "Enviando cancelamento de CTe..."},
        {[&] { m.RvdMDFe1->SetStatus(dfe::stMDFeEvento); }, "Enviando Evento de MDFe..."},
        {[&] { m.RvdMDFe1->SetStatus(dfe::stMDFeEmail); }, "Enviando Evento de MDFe..."},
        {[&] { m.RvdMDFe1->SetStatus(dfe::stMDFeRecibo); }, "Consultando Recibo de Lote..."},
        {[&] { m.RvdCTe1->SetStatus(dfe::stCTeIdle); }, nullptr},
    };
    int i = 0;
    for (const TStep& s : steps) {
        SCOPED_TRACE(i++);
        s.Raise();
        EXPECT_EQ(m.StatusPanel(), panel); // one panel for the three components
        EXPECT_EQ(panel->isVisible(), s.Text != nullptr);
        // The caption is compared while the panel is shown; what a hidden panel still holds is
        // left open.
        if (s.Text) { EXPECT_EQ(panel->lblStatus->Caption(), QString::fromUtf8(s.Text)); }
    }
}

TEST_F(StatusPanel, WorkerThreadStatusPaintsOnTheMainThread)
{
    QTemporaryDir d;
    issuing::TdmNFEF m(d.path());
    // Raised on the main thread first, so that the panel exists and has a known caption before the
    // worker starts.
    m.RvdCTe1->SetStatus(dfe::stCTeConsulta);
    TfrmStatus* panel = m.StatusPanel();
    ASSERT_NE(panel, nullptr);
    std::thread worker([&] { m.RvdCTe1->SetStatus(dfe::stCTeRecepcao); });
    // The main thread handles no events while it waits here, so a SetStatus that waited for the
    // main thread to paint would hang the test.
    worker.join();
    EXPECT_EQ(panel->lblStatus->Caption(), "Consultando CTe..."); // not touched by the worker
    // Runs the update the worker left queued; the caption changes at this point and not before.
    vcltest::ProcessEvents();
    EXPECT_EQ(panel->lblStatus->Caption(), "Enviando dados do CTe...");
    EXPECT_EQ(m.StatusPanel(), panel);
}

} // namespace
