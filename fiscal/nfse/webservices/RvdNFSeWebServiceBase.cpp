#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"

#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"

#include <QFile>
#include <QRandomGenerator>

namespace nfse {

TNFSeWebService::TNFSeWebService(TRvdNFSeBase* AOwner)
    : dfe::TDFeWebService(AOwner), ConfiguracoesNFSe(AOwner->Configuracoes()),
      Random31([] { return QRandomGenerator::global()->bounded(2147483647u); })
{
}

void TNFSeWebService::LoadTexts()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNFSeServiceText& t = Textos;
    t.Provedor = g.Provedor();
    t.xProvedor = g.xProvedor();
    t.ServicoNFSe = ServicoNFSe;
    t.Homologacao = ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao;
    t.CodigoMunicipio = g.CodigoMunicipio();
    t.xNomeURL_H = g.xNomeURL_H();
    t.xNomeURL_P = g.xNomeURL_P();
    t.Banco_H = g.Banco_H();
    t.Banco_P = g.Banco_P();
    t.XML_NameSpace = g.XML_NameSpace;
    t.VersaoXML = g.VersaoXML;
    t.VersaoDados = g.VersaoDados;
    t.VersaoAtrib = g.VersaoAtrib;
    t.DefTipos = g.DefTipos;
    t.Schemas_Cabecalho = g.Schemas_Cabecalho;
    t.Prefixo2Conf = g.Prefixo2;
    t.Prefixo3Conf = g.Prefixo3;
    t.Prefixo4Conf = g.Prefixo4;
    t.Identificador = g.Identificador;
    t.CabecalhoMsg = g.ConfigEnvelope.CabecalhoMsg;
    t.DadosSenha = g.DadosSenha;
    t.NameSpace_Producao = g.NameSpace_Producao;
    t.NameSpace_Homologacao = g.NameSpace_Homologacao;
    t.SchemaServico = SchemaServico;
    t.CNPJPrefeitura = g.CNPJPrefeitura;
    t.EmitCNPJ = g.Emitente.CNPJ;
    t.EmitInscMun = g.Emitente.InscMun;
    t.EmitRazSocial = g.Emitente.RazSocial;
    t.EmitWebUser = g.Emitente.WebUser;
    t.EmitWebSenha = g.Emitente.WebSenha;
    t.EmitWebFraseSecr = g.Emitente.WebFraseSecr;
    t.EmitWebChaveAcesso = g.Emitente.WebChaveAcesso;
    t.GeralUserWeb = g.UserWeb;
    t.GeralSenhaWeb = g.SenhaWeb;
    t.DadosSenhaParams.clear();
    for (int i = 0; i < g.Emitente.DadosSenhaParams.Count(); ++i)
        t.DadosSenhaParams.append(
            {g.Emitente.DadosSenhaParams.Items(i).Param, g.Emitente.DadosSenhaParams.Items(i).Conteudo});
    t.CabecalhoStr = CabecalhoStr;
    t.DadosStr = DadosStr;
}

void TNFSeWebService::InitService()
{
    Provedor = ConfiguracoesNFSe.Geral().Provedor();
    dfe::TDFeWebService::InitService();
    MimeType = TNFSeServiceText::MimeTypeForSoap(ConfiguracoesNFSe.Geral().VersaoSoap);
    NFSe().SSL().UseCertificateHTTP = ConfiguracoesNFSe.Geral().UseCertificado;
    NFSe().SSL().LimiteResposta = kLimiteResposta;
    // These two providers answer in the single-byte code page: their text is taken as it is.
    NFSe().SSL().RespostaUmByte = Provedor == TnfseProvedor::proNFSeBrasil || Provedor == TnfseProvedor::proIPM;
    NFSe().SetStatus(Status);
}

void TNFSeWebService::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    URL = NFSe().ServiceURL(ServicoNFSe, versao);
    // The address carries no version; the lookup of the services file is never needed.
    VersaoServico = QStringLiteral("0.00");
    // Some municipal services have no TLS; the provider file decides, and the log says so.
    if (URL.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        LogMessage(QStringLiteral("Endereço sem HTTPS: ") + URL, false);
}

void TNFSeWebService::DefinirServicoEAction()
{
    LoadTexts();
    SoapAction = Textos.RewriteSoapAction(SoapAction);
}

void TNFSeWebService::PrepareNamespaces(bool IncluiEncodingCab)
{
    LoadTexts();
    ConfiguracoesNFSe.WebServices().QuebradeLinha = ConfiguracoesNFSe.Geral().QuebradeLinha;
    try {
        Textos.PrepareNamespaces(IncluiEncodingCab);
    } catch (const ERvdNFSeException& e) {
        RaiseError(e.Message());
    }
    CabMsg = Textos.CabMsg;
    NFSe().SSL().NameSpaceURI = Textos.SignerNameSpaceURI;
    Corpo = TNFSeRequestBody();
    SyncBody();
}

void TNFSeWebService::UseEnvelope(const TParamEnvelope& p, const QString& schema)
{
    CabecalhoStr = p.CabecalhoStr;
    DadosStr = p.DadosStr;
    TagGrupo = p.TagGrupo;
    TagElemento = p.TagElemento;
    DocElemento = p.DocElemento;
    InfElemento = p.InfElemento;
    SchemaServico = schema;
    PrepareNamespaces(p.IncluiEncodingCab);
}

void TNFSeWebService::CheckBatchSize(int count, bool signedRps)
{
    try {
        TNFSeRequestBody::CheckBatchSize(Provedor, Textos.xProvedor, Textos.VersaoNFSe, signedRps, count);
    } catch (const ERvdNFSeException& e) {
        RaiseError(e.Message());
    }
}

void TNFSeWebService::SyncBody()
{
    Corpo.Provedor = Provedor;
    Corpo.ServicoNFSe = ServicoNFSe;
    Corpo.VersaoNFSe = Textos.VersaoNFSe;
    Corpo.Prefixo3 = Textos.Prefixo3;
    Corpo.Prefixo4 = Textos.Prefixo4;
    Corpo.NameSpace = Textos.NameSpace;
    Corpo.NameSpaceDad = Textos.NameSpaceDad;
    Corpo.TagGrupo = TagGrupo;
    Corpo.CodigoMunicipio = QString::number(ConfiguracoesNFSe.Geral().CodigoMunicipio());
    Corpo.CNPJPrefeitura = ConfiguracoesNFSe.Geral().CNPJPrefeitura;
    Corpo.AssinarRps = ConfiguracoesNFSe.Geral().Assinar_RPS;
    Corpo.AssinarRpsGerar = ConfiguracoesNFSe.Geral().Assinar_RpsGerar;
}

void TNFSeWebService::AppendSignedRps(const QString& xml)
{
    SyncBody();
    Corpo.AppendSignedRps(xml);
}

void TNFSeWebService::AppendRps(const QString& xml)
{
    SyncBody();
    Corpo.AppendRps(xml);
}

void TNFSeWebService::BuildGroupTags()
{
    SyncBody();
    Corpo.BuildGroupTags();
}

void TNFSeWebService::DefineSignatureNode(const QString& tag)
{
    SyncBody();
    try {
        Corpo.DefineSignatureNode(tag, DadosMsg);
    } catch (const ERvdNFSeException& e) {
        RaiseError(e.Message());
    }
}

void TNFSeWebService::FillGenerator(TNFSeG& gerador)
{
    try {
        Textos.FillGenerator(gerador);
    } catch (const ERvdNFSeException& e) {
        RaiseError(e.Message());
    }
}

void TNFSeWebService::ApplyDataEncoding(bool IncluiEncodingDados)
{
    DadosMsg = TNFSeServiceText::ApplyDataEncoding(DadosMsg, IncluiEncodingDados);
}

void TNFSeWebService::BuildSoapEnvelope()
{
    Textos.CabMsg = CabMsg;
    Textos.CabecalhoStr = CabecalhoStr;
    Textos.DadosStr = DadosStr;
    Textos.ServicoNFSe = ServicoNFSe;
    try {
        if (Provedor == TnfseProvedor::proIPM) {
            const auto form = Textos.BuildIpmMultipart(
                TextoEnvelope, DadosMsg, FilePrefix() + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), Random31);
            EnvelopeSoap = form.Body;
            MimeType = form.MimeType;
        } else {
            EnvelopeSoap = Textos.BuildSoapEnvelope(TextoEnvelope, DadosMsg);
        }
    } catch (const ERvdNFSeException& e) {
        RaiseError(e.Message());
    }
}

void TNFSeWebService::SaveRequestFiles()
{
    if (ArqEnv.isEmpty()) return;
    // The copies on disk hide the logins; the wire message stays as it is.
    const QList<QString> secrets = Textos.SecretValues(CallSecrets());
    const QString prefixo = FilePrefix();
    if (ConfiguracoesNFSe.Geral().Salvar)
        SaveMasked(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg, secrets);
    if (ConfiguracoesNFSe.WebServices().Salvar)
        SaveMasked(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral("-soap.xml"), EnvelopeSoap, secrets);
}

void TNFSeWebService::SaveResponseFilesMasked()
{
    if (ArqResp.isEmpty()) return;
    const QList<QString> secrets = Textos.SecretValues(CallSecrets());
    const QString prefixo = FilePrefix();
    if (ConfiguracoesNFSe.Geral().Salvar)
        SaveMasked(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS, secrets);
    if (ConfiguracoesNFSe.WebServices().Salvar)
        SaveMasked(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral("-soap.xml"), RetornoWS, secrets);
}

void TNFSeWebService::SaveMasked(const QString& nome, const QString& texto, const QList<QString>& secrets)
{
    const QString masked = TNFSeServiceText::MaskSecrets(texto, secrets);
    QString pasta = ConfiguracoesNFSe.Arquivos().PathSalvar();
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    if (FPDFeOwner->Gravar(nome, masked, QString(), dfe::XmlTemAssinatura(masked)))
        QFile::setPermissions(pasta + nome, QFile::ReadOwner | QFile::WriteOwner);
}

void TNFSeWebService::FinishService() { NFSe().SetStatus(TNFSeStatus::stIdle); }

QString TNFSeWebService::BuildLogText()
{
    return TNFSeServiceText::MaskSecrets(TextoLog, Textos.SecretValues(CallSecrets()));
}

QString TNFSeWebService::BuildSoapHeader() { return CabMsg; }

QString TNFSeWebService::GerarVersaoDadosSoap()
{
    if (VersaoServico.isEmpty()) VersaoServico = NFSe().ServiceVersionText(ServicoNFSe);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

} // namespace nfse
