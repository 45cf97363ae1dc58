/*
 * Builds and configures the NF-e, CT-e and MDF-e components, attaches the DANFE and DAMDFE
 * reports, and shows the components' progress on a small panel. Construction sets fixed design
 * values first, then CriaRVD lays settings file 0 over them; ApplyCompanySettings can later switch
 * to another company's file. The settings getters and setters copy between the live components and
 * plain structures, so the components hold the state, apart from TokenCSC and the DACTE logo kept
 * in the module. Status changes become text and go to the main thread, where ShowStatus updates
 * the panel.
 */
#include "fiscal/issuing/dmNFEU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/cte_mdfe/RvdMDFe.h"
#include "fiscal/issuing/StatusNFEU.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdMDFeDAMDFeRL.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

namespace issuing {

// Shared pointer to the current module. It does not own the object; the destructor clears it when
// the instance being destroyed is the one it points to.
TdmNFEF* dmNFEF = nullptr;

namespace {

const QString kFormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
const QString kPastaNFe = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");
const QString kPastaInu = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\inutilizacao\\");
const QString kServicos = QStringLiteral("C:\\RIVURUDI\\mirav\\RvdNFeServicos.ini");

// The back-ends the components were designed with; the facade runs them over OpenSSL and libxml2.
void DesignBackEnds(dfe::TConfiguracoes& c)
{
    c.Geral().SetSSLLib(dfe::libCapicom);
    c.Geral().SetSSLCryptLib(dfe::cryCapicom);
    c.Geral().SetSSLHttpLib(dfe::httpWinINet);
    c.Geral().SetSSLXmlSignLib(dfe::xsMsXmlCapicom);
    c.Geral().SetFormatoAlerta(kFormatoAlerta);
    c.Arquivos().OrdenacaoPathClear();
    c.WebServices().QuebradeLinha = QStringLiteral("|");
    c.RespTec().IdCSRT = 0;
}

// Starting values for the NF-e component. The state, the environment and the two folders are set
// again by CriaRVD, while the schemas, the retry values, the timeout and the TLS choice stay as
// given here.
void DesignNFe(dfe::TRvdNFe& n)
{
    dfe::TConfiguracoesNFe& c = n.Configuracoes();
    DesignBackEnds(c);
    c.Geral().AtualizarXMLCancelado = true;
    c.Geral().VersaoQRCode = dfe::veqr200;
    c.Arquivos().SetPathSalvar(kPastaNFe);
    c.Arquivos().SetPathSchemas(QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\NFe\\"));
    // The address table the first start puts beside the schemas (the built-in one when it is
    // missing), unless the setting IniServicos names another file.
    c.Arquivos().SetIniServicos(FuncoesU::MiravSetting(QStringLiteral("IniServicos"), kServicos));
    c.Arquivos().SetSepararPorMes(true);
    c.Arquivos().EmissaoPathNFe = true;
    c.Arquivos().SalvarApenasNFeProcessadas = true;
    c.Arquivos().PathNFe = kPastaNFe;
    c.Arquivos().PathInu = kPastaInu;
    dfe::TWebServicesConf& ws = c.WebServices();
    ws.Visualizar = true;
    ws.SetUF(QStringLiteral("MT"));
    ws.SetAmbiente(dfe::taProducao);
    ws.AguardarConsultaRet = 30000;
    ws.SetTentativas(30);
    ws.SetIntervaloTentativas(10000);
    ws.AjustaAguardaConsultaRet = true;
    ws.Salvar = true;
    ws.SetTimeOut(20000);
    ws.SetSSLType(dfe::LT_TLSv1_2);
}

// The state is a starting value that CriaRVD replaces from the settings file, as it does PathCTe
// and PathInu. PathEvento and the save and schema folders keep what is set here.
void DesignCTe(dfe::TRvdCTe& t)
{
    dfe::TConfiguracoes& c = t.Configuracoes();
    DesignBackEnds(c);
    c.Arquivos().SetPathSalvar(QStringLiteral("C:\\RIVURUDI\\mirav\\CTe\\"));
    c.Arquivos().SetPathSchemas(QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\CTe\\"));
    c.Arquivos().SetSepararPorMes(true);
    t.PathCTe = QStringLiteral("C:\\RIVURUDI\\mirav\\CTe\\");
    t.PathInu = QStringLiteral("c:\\rivurudi\\mirav\\Cte\\inutilizacao\\");
    t.PathEvento = QStringLiteral("C:\\RIVURUDI\\mirav\\CTe\\");
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().AguardarConsultaRet = 0;
    c.WebServices().Salvar = true;
}

void DesignMDFe(dfe::TRvdMDFe& m)
{
    dfe::TConfiguracoes& c = m.Configuracoes();
    DesignBackEnds(c);
    c.Arquivos().SetPathSalvar(QStringLiteral("C:\\RIVURUDI\\mirav\\MDFe\\"));
    c.Arquivos().SetPathSchemas(QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\MDFe\\"));
    c.Arquivos().SetSepararPorMes(true);
    m.PathMDFe = QStringLiteral("C:\\RIVURUDI\\mirav\\MDFe\\");
    m.PathEvento = QStringLiteral("C:\\RIVURUDI\\mirav\\MDFe\\");
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().AguardarConsultaRet = 0;
}

// Lays the settings file's web-service values over a component. With visualizar false the
// component keeps its own Visualizar: CriaRVD relies on this to leave the NF-e's designed value in
// place, while ApplyCompanySettings takes the file's.
void WebServices(dfe::TConfiguracoes& c, const FuncoesU::TIniFiscal& s, bool visualizar)
{
    dfe::TWebServicesConf& ws = c.WebServices();
    ws.SetUF(s.UF);
    // Documents state their time in the issuer state's zone, not the machine's (a server may run
    // on UTC).
    ws.TimeZoneConf.SetModoDeteccao(dfe::tzPCN);
    // The settings file counts environments from 0, so AmbienteCodigo translates first: a stored 1
    // becomes code 2, homologação, and a stored 0 becomes code 1, production.
    ws.SetAmbiente(AmbienteCodigo(s.Ambiente) == 2 ? dfe::taHomologacao : dfe::taProducao);
    if (visualizar) ws.Visualizar = s.Visualizar;
    ws.SetProxyHost(s.ProxyHost);
    ws.SetProxyPort(s.ProxyPorta);
    ws.SetProxyUser(s.ProxyUser);
    ws.SetProxyPass(s.ProxyPass);
}

// The id goes through IdCSCText, so "000001" in the settings reaches the component as "1"; the
// token is passed unchanged.
void Csc(dfe::TRvdNFe& n, const QString& token, const QString& id)
{
    n.Configuracoes().Geral().SetIdCSC(IdCSCText(id));
    n.Configuracoes().Geral().SetCSC(token);
}

// Converts a stored number to a DANFE format. The number must be known to the component's code
// table and also lie within 0 to 5; a 9 or a negative value gives tiSemGeracao instead of failing.
dfe::TdfeTipoImpressao TipoDANFE(int value)
{
    bool ok = false;
    const dfe::TdfeTipoImpressao t = dfe::CodeToDanfePrintFormat(ok, QString::number(value));
    return ok && value >= 0 && value <= 5 ? t : dfe::tiSemGeracao;
}

} // namespace

// Panel text for an NF-e status. The two kinds of "no text" differ: 0 gives an empty string and
// its handler hides the panel, while an unlisted status gives nullopt, which leaves the panel as
// it is. The state in cadastroUF is used by status 8 alone.
std::optional<QString> NFeStatusText(int status, const QString& cadastroUF)
{
    switch (status) {
    case 0: return QString();
    case 1: return QStringLiteral(" Verificando Status do servico...");
    case 2: return QStringLiteral(" Enviando dados da NFe...");
    case 3: return QStringLiteral(" Recebendo dados da SEFAZ...");
    case 4: return QStringLiteral(" Consultando NFe...");
    case 5: return QStringLiteral(" Enviando cancelamento de NFe...");
    case 6: return QStringLiteral(" Enviando pedido de Inutilização...");
    case 7: return QStringLiteral(" Consultando Recibo de Lote...");
    case 8: return QStringLiteral(" Consultando Cadastro em ") + cadastroUF + QStringLiteral(" ...");
    case 9: return QStringLiteral(" Enviando Email...");
    case 10: return QStringLiteral(" Enviando Carta de Correção...");
    case 11: return QStringLiteral(" Enviando Evento.. .");
    default: return std::nullopt;
    }
}

std::optional<QString> CTeStatusText(int status)
{
    switch (status) {
    case 0: return QString();
    case 1: return QStringLiteral("Verificando Status do servico...");
    case 2: return QStringLiteral("Enviando dados do CTe...");
    case 3: return QStringLiteral("Recebendo dados do CTe...");
    case 4: return QStringLiteral("Consultando CTe...");
    case 5: return QStringLiteral("Enviando cancelamento de CTe...");
    case 6: return QStringLiteral("Enviando pedido de Inutilização...");
    case 7: return QStringLiteral("Consultando Recibo de Lote...");
    case 8: return QStringLiteral("Consultando Cadastro...");
    case 9: return QStringLiteral("Enviando Email...");
    default: return std::nullopt;
    }
}

// The numbers are this component's own and must not be shared with the other two tables: 5 is the
// batch receipt query here but the cancellation in the NF-e and CT-e lists. 6 has no text, so it
// leaves the panel unchanged.
std::optional<QString> MDFeStatusText(int status)
{
    switch (status) {
    case 0: return QString();
    case 1: return QStringLiteral("Verificando Status do servico...");
    case 2: return QStringLiteral("Enviando dados do MDFe...");
    case 3: return QStringLiteral("Recebendo dados do MDFe...");
    case 4: return QStringLiteral("Consultando MDFe...");
    case 5: return QStringLiteral("Consultando Recibo de Lote...");
    case 7: return QStringLiteral("Enviando Evento de MDFe...");
    default: return std::nullopt;
    }
}

// Turns the zero-based environment of the settings into the code 1 or 2. Just a stored 1 gives 2;
// any other number, including a negative or unexpected one, falls back to 1, production.
int AmbienteCodigo(int ambiente) { return ambiente + 1 == 2 ? 2 : 1; }

// Trims the id and drops its leading zeros, keeping those inside: "000102" becomes "102". An empty
// id, or one made of zeros such as "000", would leave nothing and becomes "1".
QString IdCSCText(const QString& id)
{
    QString s = id.trimmed();
    while (s.startsWith(QLatin1Char('0'))) s.remove(0, 1);
    return s.isEmpty() ? QStringLiteral("1") : s;
}

// The raw pointers are aliases of the unique_ptr members, which own the objects, so callers must
// not delete them. The order matters: the DANFE is attached before CriaRVD, which sets its format
// and logo through the NF-e component, and the Design functions run before CriaRVD so that the
// settings file wins over the fixed values.
TdmNFEF::TdmNFEF(const QString& folder)
    : folder_(folder), nfe_(std::make_unique<dfe::TRvdNFe>()), cte_(std::make_unique<dfe::TRvdCTe>()),
      mdfe_(std::make_unique<dfe::TRvdMDFe>())
{
    RvdNFe1 = nfe_.get();
    danfe_ = std::make_unique<dfe::TRvdNFeDANFeRL>();
    RvdNFeDANFeRL1 = danfe_.get();
    RvdNFeDANFeRL1->Name = QStringLiteral("RvdNFeDANFeRL1");
    dfe::ApplyModuleDanfeSettings(*RvdNFeDANFeRL1);
    RvdNFe1->SetDANFE(RvdNFeDANFeRL1);
    RvdCTe1 = cte_.get();
    RvdMDFe1 = mdfe_.get();
    damdfe_ = std::make_unique<dfe::TRvdMDFeDAMDFeRL>();
    RvdMDFeDAMDFeRL1 = damdfe_.get();
    RvdMDFeDAMDFeRL1->Name = QStringLiteral("RvdMDFeDAMDFeRL1");
    RvdMDFeDAMDFeRL1->MargemInferior = RvdMDFeDAMDFeRL1->MargemSuperior = 8;
    RvdMDFeDAMDFeRL1->MargemEsquerda = 6;
    RvdMDFeDAMDFeRL1->MargemDireita = 5.1;
    RvdMDFeDAMDFeRL1->ExpandeLogoMarca = true;
    RvdMDFeDAMDFeRL1->SetRvdMDFe(RvdMDFe1);
    RvdNFe1->Name = QStringLiteral("RvdNFe1");
    RvdCTe1->Name = QStringLiteral("RvdCTe1");
    RvdMDFe1->Name = QStringLiteral("RvdMDFe1");
    DesignNFe(*RvdNFe1);
    DesignCTe(*RvdCTe1);
    DesignMDFe(*RvdMDFe1);
    // The handlers capture this, so they are valid just as long as the module lives.
    RvdNFe1->OnStatusChange = [this] { RvdNFe1StatusChange(); };
    RvdCTe1->OnStatusChange = [this] { RvdCTe1StatusChange(); };
    RvdMDFe1->OnStatusChange = [this] { RvdMDFe1StatusChange(); };
    CriaRVD();
}

TdmNFEF::~TdmNFEF()
{
    // Guarded so that destroying a second instance does not clear the pointer to the one still in
    // use.
    if (dmNFEF == this) dmNFEF = nullptr;
}

namespace {

// Copies a component's certificate serial and web-service values into the plain structure. tpAmb
// holds the code 1 or 2 here, unlike the zero-based value of the settings file.
void ReadWebServices(const dfe::TConfiguracoes& c, TDFeConfiguracoes& out)
{
    out.NumeroSerie = c.Certificados().NumeroSerie();
    const dfe::TWebServicesConf& ws = c.WebServices();
    out.UF = ws.UF();
    out.tpAmb = ws.Ambiente() == dfe::taHomologacao ? 2 : 1;
    out.Visualizar = ws.Visualizar;
    out.ProxyHost = ws.ProxyHost();
    out.ProxyPort = ws.ProxyPort();
    out.ProxyUser = ws.ProxyUser();
    out.ProxyPass = ws.ProxyPass();
}

// Counterpart of ReadWebServices. It also sets the time zone detection again, which the structure
// does not carry. A tpAmb other than 2 selects production.
void WriteWebServices(dfe::TConfiguracoes& c, const TDFeConfiguracoes& in)
{
    c.Certificados().SetNumeroSerie(in.NumeroSerie);
    dfe::TWebServicesConf& ws = c.WebServices();
    ws.SetUF(in.UF);
    ws.TimeZoneConf.SetModoDeteccao(dfe::tzPCN);
    ws.SetAmbiente(in.tpAmb == 2 ? dfe::taHomologacao : dfe::taProducao);
    ws.Visualizar = in.Visualizar;
    ws.SetProxyHost(in.ProxyHost);
    ws.SetProxyPort(in.ProxyPort);
    ws.SetProxyUser(in.ProxyUser);
    ws.SetProxyPass(in.ProxyPass);
}

} // namespace

// A snapshot of the live component, not of the settings file. DANFE stays empty when no report is
// attached, and a format code that is not a number is reported as 0.
TRvdNFeSettings TdmNFEF::NFeSettings() const
{
    TRvdNFeSettings s;
    ReadWebServices(RvdNFe1->Configuracoes(), s.Configuracoes);
    s.CSC = RvdNFe1->Configuracoes().Geral().CSC();
    s.IdCSC = RvdNFe1->Configuracoes().Geral().IdCSC();
    if (const dfe::TRvdDFeDANFeReport* danfe = RvdNFe1->DANFE()) {
        bool known = false;
        const int tipo = dfe::DanfePrintFormatToCode(danfe->TipoDANFE()).toInt(&known);
        s.DANFE = TRvdNFeSettings::TDanfe{known ? tipo : 0, danfe->Logo};
    }
    return s;
}

void TdmNFEF::SetNFeSettings(const TRvdNFeSettings& s)
{
    WriteWebServices(RvdNFe1->Configuracoes(), s.Configuracoes);
    // TokenCSC is the module's own copy of the token, so it has to change together with the
    // component's.
    TokenCSC = s.CSC;
    RvdNFe1->Configuracoes().Geral().SetCSC(s.CSC);
    RvdNFe1->Configuracoes().Geral().SetIdCSC(s.IdCSC);
    // Format and logo are written just when a report is attached and the caller supplied them;
    // otherwise the report keeps its present ones.
    if (dfe::TRvdDFeDANFeReport* danfe = RvdNFe1->DANFE(); danfe && s.DANFE) {
        danfe->SetTipoDANFE(TipoDANFE(s.DANFE->TipoDANFE));
        danfe->Logo = s.DANFE->Logo;
    }
}

TRvdCTeSettings TdmNFEF::CTeSettings() const
{
    TRvdCTeSettings s;
    ReadWebServices(RvdCTe1->Configuracoes(), s.Configuracoes);
    // No component holds the DACTE logo: the module keeps it itself, and SetCTeSettings is what
    // changes it.
    s.DacteLogo = dacteLogo_;
    return s;
}

void TdmNFEF::SetCTeSettings(const TRvdCTeSettings& s)
{
    WriteWebServices(RvdCTe1->Configuracoes(), s.Configuracoes);
    dacteLogo_ = s.DacteLogo;
}

QString TdmNFEF::PathNFe() const { return RvdNFe1->Configuracoes().Arquivos().PathNFe; }
QString TdmNFEF::PathInu() const { return RvdNFe1->Configuracoes().Arquivos().PathInu; }

// These folders last until CriaRVD runs again, since it puts the fixed ones back.
void TdmNFEF::SetPaths(const QString& pathNFe, const QString& pathInu)
{
    RvdNFe1->Configuracoes().Arquivos().PathNFe = pathNFe;
    RvdNFe1->Configuracoes().Arquivos().PathInu = pathInu;
}

QString TdmNFEF::CertificateCnpj() const
{
    // Asks for a CNPJ without forcing a certificate to load: with no SSL object, or none read yet,
    // the answer is empty. CertificateExpiry, by contrast, triggers the load.
    if (!RvdNFe1->HasSSL() || !RvdNFe1->SSL().CertificadoLido()) return QString();
    return RvdNFe1->SSL().CertCNPJ();
}

rtl::TDateTime TdmNFEF::CertificateExpiry()
{
    dfe::TDFeSSL& ssl = RvdNFe1->SSL();
    // Reading the date is what makes the component load the certificate, so the test of
    // CertificadoLido has to come after it; tested first, it would reject a certificate that
    // simply had not been used yet.
    const rtl::TDateTime expiry = ssl.CertDataVenc();
    // A serial the certificate folder does not hold loads nothing and leaves no date to show.
    if (!ssl.CertificadoLido())
        throw rtl::Exception(QStringLiteral("Certificado digital não encontrado: ") +
                             RvdNFe1->Configuracoes().Certificados().NumeroSerie());
    return expiry;
}

// Applies settings file 0 to the components. It runs at the end of construction and overwrites
// values changed since then if called again.
void TdmNFEF::CriaRVD()
{
    const FuncoesU::TIniFiscal s = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(folder_, 0));
    // The casts give the list one element type; three different pointer classes would not compile
    // in a braced range.
    for (dfe::TRvdDFe* c : {static_cast<dfe::TRvdDFe*>(RvdNFe1), static_cast<dfe::TRvdDFe*>(RvdCTe1),
                            static_cast<dfe::TRvdDFe*>(RvdMDFe1)})
        c->Configuracoes().Certificados().SetNumeroSerie(s.CertificadoNumSerie);
    WebServices(RvdNFe1->Configuracoes(), s, false);
    WebServices(RvdCTe1->Configuracoes(), s, true);
    WebServices(RvdMDFe1->Configuracoes(), s, true);
    TokenCSC = s.NfceToken;
    Csc(*RvdNFe1, TokenCSC, s.NfceID);
    // The main data module may be absent. Its array starts at the third logo: LogoMarca3 goes to
    // index 0 and LogoMarca8 to index 5.
    if (dadosF) {
        const QString logos[6] = {s.LogoMarca3, s.LogoMarca4, s.LogoMarca5, s.LogoMarca6, s.LogoMarca7, s.LogoMarca8};
        for (int i = 0; i < 6; ++i) dadosF->LogoMarca[i] = logos[i];
    }
    if (dfe::TRvdDFeDANFeReport* danfe = RvdNFe1->DANFE()) {
        danfe->SetTipoDANFE(TipoDANFE(s.DANFE));
        danfe->Logo = s.LogoMarca;
    }
    RvdNFe1->Configuracoes().Arquivos().PathInu = kPastaInu;
    RvdNFe1->Configuracoes().Arquivos().PathNFe = kPastaNFe;
    // CT-e and MDF-e documents go to the NF-e folder too, replacing the folders their Design
    // functions set; their event folders are left alone.
    RvdCTe1->PathInu = kPastaInu;
    RvdCTe1->PathCTe = kPastaNFe;
    RvdMDFe1->PathMDFe = kPastaNFe;
}

// Chooses the settings file for a company. The presence of file 2 decides whether the installation
// has one file per company: with it, company 3 reads file 3; without it, company 3 reads file 0.
// Codes below 2 read file 0 in both cases.
QString TdmNFEF::CompanySettingsFile(int companyCode) const
{
    const bool several = QFileInfo::exists(FuncoesU::IniFiscalPath(folder_, 2));
    return FuncoesU::IniFiscalPath(folder_, companyCode < 2 || !several ? 0 : companyCode);
}

void TdmNFEF::ApplyCompanySettings(int companyCode, bool managerShowing)
{
    const FuncoesU::TIniFiscal s = FuncoesU::ReadIniFiscal(CompanySettingsFile(companyCode));
    RvdNFe1->Configuracoes().Certificados().SetNumeroSerie(s.CertificadoNumSerie);
    // The CT-e and MDF-e components also receive the certificate's file path and password, the
    // latter as UTF-8 bytes; the NF-e component above is given the serial alone.
    for (dfe::TRvdDFe* c : {static_cast<dfe::TRvdDFe*>(RvdCTe1), static_cast<dfe::TRvdDFe*>(RvdMDFe1)}) {
        dfe::TCertificadosConf& cert = c->Configuracoes().Certificados();
        cert.SetArquivoPFX(s.CertificadoCaminho);
        cert.SetNumeroSerie(s.CertificadoNumSerie);
        cert.SetSenha(s.CertificadoSenha.toUtf8());
    }
    WebServices(RvdNFe1->Configuracoes(), s, true);
    WebServices(RvdCTe1->Configuracoes(), s, true);
    // Drops the certificate the CT-e component may have loaded for the previous company. HasSSL is
    // checked first so there is an SSL object to unload from.
    if (managerShowing && RvdCTe1->HasSSL()) RvdCTe1->SSL().DescarregarCertificado();
    TokenCSC = s.NfceToken;
    Csc(*RvdNFe1, TokenCSC, s.NfceID);
    if (dfe::TRvdDFeDANFeReport* danfe = RvdNFe1->DANFE()) {
        danfe->SetTipoDANFE(TipoDANFE(s.DANFE));
        // The company's DANFE uses LogoMarca3, whereas CriaRVD starts the report with LogoMarca.
        danfe->Logo = s.LogoMarca3;
    }
}

// Hiding takes precedence over text, and with neither the panel stays as it was. The panel is
// created at the first text, so hiding before that creates nothing. It must run on the main
// thread, as the status handlers arrange through OnMainThread.
void TdmNFEF::ShowStatus(const std::optional<QString>& text, bool hide)
{
    if (hide) {
        if (status_) status_->Hide();
    } else if (text) {
        if (!status_) status_ = std::make_unique<TfrmStatus>();
        status_->lblStatus->SetCaption(*text);
        status_->ShowWithoutFocus();
    }
    // Lets the panel repaint while a long web-service call occupies the main thread. Other pending
    // events are handled here too, so user code can run inside a status change.
    if (Application) Application->ProcessMessages();
}

namespace {

// The panel is a window of the main thread: a status raised by a web-service worker is shown there.
template <class F> void OnMainThread(F f)
{
    // On the main thread, or with no application object, f runs at once, so the panel changes
    // before the call goes on. From another thread it is queued and the worker does not wait,
    // which is why f must carry its values by copy.
    if (!qApp || QThread::currentThread() == qApp->thread()) f();
    else QMetaObject::invokeMethod(qApp, f, Qt::QueuedConnection);
}

} // namespace

void TdmNFEF::RvdNFe1StatusChange()
{
    // Status and text are read in the thread that raised the change and captured by value; by the
    // time a queued call runs, the component may already be in another status.
    const int status = RvdNFe1->Status();
    const auto text = NFeStatusText(status, RvdNFe1->WebServices().ConsultaCadastro().UF);
    OnMainThread([this, status, text] { ShowStatus(text, status == 0); });
}

void TdmNFEF::RvdCTe1StatusChange()
{
    const int status = RvdCTe1->Status();
    const auto text = CTeStatusText(status);
    OnMainThread([this, status, text] { ShowStatus(text, status == 0); });
}

void TdmNFEF::RvdMDFe1StatusChange()
{
    const int status = RvdMDFe1->Status();
    const auto text = MDFeStatusText(status);
    OnMainThread([this, status, text] { ShowStatus(text, status == 0); });
}

} // namespace issuing
