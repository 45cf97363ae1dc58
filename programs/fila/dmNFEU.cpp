/*
 * Sets up the NF-e component of the queue program in layers, each written over the one before.
 * Design puts in the fixed settings, CriaRVD then lays the values of nfe.ini over them, and
 * ApplyFolders can later replace the folders with the company's own. The constructor runs the
 * first two in that order, so a value missing from the file can fall back on the fixed one.
 * Certificate reads through the same component and therefore depends on the serial number CriaRVD
 * gave it.
 */
#include "programs/fila/dmNFEU.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/nfe/component/RvdNFe.h"

#include <QCoreApplication>
#include <QDir>

namespace fila {

namespace {

const QString kPastaNFe = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");
const QString kPastaInu = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\inutilizacao\\");

// The NF-e schemas beside the program, where the build puts them; the installed folder otherwise.
QString SchemasFolder()
{
    // applicationDirPath needs an application object, so without one the installed folder is used
    // straight away.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas"));
        if (QDir(beside).exists()) return beside + QLatin1Char('/');
    }
    return QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\NFe\\");
}

// The settings built into the component. The Windows back-ends the names give run over the
// certificate folder, OpenSSL, libxml2 and libcurl; the digest of a signed answer is checked.
void Design(dfe::TRvdNFe& n)
{
    dfe::TConfiguracoesNFe& c = n.Configuracoes();
    c.Geral().SetSSLLib(dfe::libCapicom);
    c.Geral().SetSSLCryptLib(dfe::cryCapicom);
    c.Geral().SetSSLHttpLib(dfe::httpWinINet);
    c.Geral().SetSSLXmlSignLib(dfe::xsMsXmlCapicom);
    c.Geral().SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    c.Geral().ValidarDigest = true;
    c.Geral().AtualizarXMLCancelado = true;
    c.Geral().VersaoQRCode = dfe::veqr200;
    c.Arquivos().SetPathSalvar(kPastaNFe);
    c.Arquivos().SetPathSchemas(SchemasFolder());
    c.Arquivos().SetSepararPorMes(true);
    c.Arquivos().EmissaoPathNFe = true;
    c.Arquivos().PathNFe = kPastaNFe;
    c.Arquivos().PathInu = kPastaInu;
    dfe::TWebServicesConf& ws = c.WebServices();
    // Only a starting value: CriaRVD replaces it when nfe.ini names a state.
    ws.SetUF(QStringLiteral("MT"));
    ws.AguardarConsultaRet = 30000;
    ws.SetTentativas(15);
    ws.SetIntervaloTentativas(10000);
    ws.AjustaAguardaConsultaRet = true;
    ws.SetTimeOut(10000);
    ws.QuebradeLinha = QStringLiteral("|");
    c.RespTec().IdCSRT = 0;
}

} // namespace

// An empty folder means the current directory, resolved once here; a later change of directory
// does not move where nfe.ini is read from.
TdmNFEF::TdmNFEF(const QString& folder)
    : folder_(folder.isEmpty() ? QDir::currentPath() : folder), nfe_(std::make_unique<dfe::TRvdNFe>())
{
    RvdNFe1 = nfe_.get();
    RvdNFe1->Name = QStringLiteral("RvdNFe1");
    Design(*RvdNFe1);
    ResetStatusHandler();
    CriaRVD();
}

// Defined here, where the component's type is complete: the header only declares it, and
// unique_ptr needs the full type to delete it.
TdmNFEF::~TdmNFEF() = default;

void TdmNFEF::ResetStatusHandler()
{
    RvdNFe1->OnStatusChange = [this] { RvdNFe1StatusChange(); };
}

void TdmNFEF::CriaRVD()
{
    Ini = ReadNfeIni(NfeIniPath(folder_));
    dfe::TConfiguracoesNFe& c = RvdNFe1->Configuracoes();
    c.Certificados().SetNumeroSerie(Ini.NumSerie);
    // A state the file does not name correctly leaves the one set before.
    if (!Ini.UF.isEmpty()) c.WebServices().SetUF(Ini.UF);
    // Only an Ambiente that TpAmb turns into 2 selects homologation; every other result selects
    // production.
    c.WebServices().SetAmbiente(TpAmb(Ini.Ambiente) == 2 ? dfe::taHomologacao : dfe::taProducao);
    c.WebServices().Visualizar = Ini.Visualizar;
    c.WebServices().SetProxyHost(Ini.ProxyHost);
    c.WebServices().SetProxyPort(Ini.ProxyPorta);
    c.WebServices().SetProxyUser(Ini.ProxyUser);
    c.WebServices().SetProxyPass(Ini.ProxyPass);
    Token = Ini.Token;
    c.Geral().SetCSC(Token);
    c.Geral().SetIdCSC(Ini.IdCSC);
    // Design set the same two folders, but this method is public: a later call also undoes what
    // ApplyFolders put in them.
    c.Arquivos().PathInu = kPastaInu;
    c.Arquivos().PathNFe = kPastaNFe;
    // The services file beside the program, unless the setting IniServicos names another.
    const QString servicos = FuncoesU::MiravSetting(QStringLiteral("IniServicos"));
    if (!servicos.isEmpty()) c.Arquivos().SetIniServicos(servicos);
}

void TdmNFEF::ApplyFolders(bool separarPorCnpj, const QString& pathSalvar, const QString& pathInu,
                           const QString& pathNFe)
{
    dfe::TArquivosConfNFe& a = RvdNFe1->Configuracoes().Arquivos();
    a.SepararPorCNPJ = separarPorCnpj;
    a.SepararPorModelo = separarPorCnpj;
    a.SetPathSalvar(pathSalvar);
    a.PathInu = pathInu;
    a.PathNFe = pathNFe;
}

// A certificate given through SetCertificate wins over the configured one. Without it, a blank
// serial number returns empty and the component is not asked. Otherwise the component is read at
// each call, because nothing is kept here, and a standard exception while loading counts as no
// certificate.
std::optional<TCertificate> TdmNFEF::Certificate() const
{
    if (certificate_ || Ini.NumSerie.trimmed().isEmpty()) return certificate_;
    try {
        TCertificate c;
        c.Cnpj = RvdNFe1->SSL().CertCNPJ();
        c.Expiry = RvdNFe1->SSL().CertDataVenc();
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace fila
