#include "fiscal/nfse/webservices/RvdNFSeServiceText.h"

#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeRequestBody.h"

#include <QCryptographicHash>

#include <algorithm>
#include <initializer_list>

namespace nfse {

using enum TnfseProvedor;
using enum TnfseServico;

namespace {

QString Latin(const char* s) { return QString::fromLatin1(s); }

bool IsAnyOf(TnfseProvedor p, std::initializer_list<TnfseProvedor> list)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

QString Decl(const QString& name, const QString& value) { return name + QStringLiteral("=\"") + value + u'"'; }

// "xmlns:" + the prefix without its colon + "=" and a quote; "xmlns=" and a quote for no prefix.
QString Head(const QString& prefix)
{
    if (prefix.isEmpty()) return QStringLiteral("xmlns=\"");
    QString p = prefix;
    p.remove(p.indexOf(u':'), p.contains(u':') ? 1 : 0);
    return QStringLiteral("xmlns:") + p + QStringLiteral("=\"");
}

QString EscapeMarkup(QString s)
{
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    return s;
}

QString EscapeXmlText(QString s)
{
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    s.replace(u'\'', QStringLiteral("&#39;"));
    return s;
}

QString Sha1Base64(const QString& s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

const QString kXsiDecl = Decl(QStringLiteral("xmlns:xsi"), Latin(body_ns::kXsi));
const QString kXsdDecl = Decl(QStringLiteral("xmlns:xsd"), Latin(body_ns::kXsd));

} // namespace

QString TNFSeServiceText::MimeTypeForSoap(const QString& versaoSoap)
{
    if (versaoSoap.isEmpty()) return QStringLiteral("application/xml");
    if (versaoSoap == QStringLiteral("1.2")) return QStringLiteral("application/soap+xml");
    return QStringLiteral("text/xml");
}

QString TNFSeServiceText::RewriteSoapAction(const QString& action) const
{
    QString a = action;
    a.replace(QStringLiteral("%NomeURL_HP%"), Homologacao ? xNomeURL_H : xNomeURL_P);
    if (Provedor == proActcon) {
        a.replace(QStringLiteral("%Ambiente%"),
                  Homologacao ? QStringLiteral("homologacao") : QStringLiteral("nfseserv"));
    } else if (Provedor == proActconv202) {
        const QString producao = CodigoMunicipio == 3167202 ? QStringLiteral("nfse") : QStringLiteral("nfseserv");
        a.replace(QStringLiteral("%Ambiente%"), Homologacao ? QStringLiteral("homologacao") : producao);
    } else if (Provedor == proTinus) {
        if (Homologacao) a.replace(Latin(action_hosts::kTinusProducao), Latin(action_hosts::kTinusHomologacao));
        else if (CodigoMunicipio == action_hosts::kTinusMacaiba)
            a.replace(Latin(action_hosts::kTinusProducao), Latin(action_hosts::kTinusMacaibaDominio));
    } else if (Provedor == proEReceita && Homologacao) {
        a.replace(Latin(action_hosts::kEReceitaProducao), Latin(action_hosts::kEReceitaHomologacao));
    }
    return a;
}

QString TNFSeServiceText::User() const
{
    const QString u = EmitWebUser.trimmed();
    return u.isEmpty() ? GeralUserWeb.trimmed() : u;
}

QString TNFSeServiceText::Password() const
{
    const QString s = EmitWebSenha.trimmed();
    return s.isEmpty() ? GeralSenhaWeb.trimmed() : s;
}

QString TNFSeServiceText::MissingLogin(const char* property) const
{
    return QStringLiteral("O provedor ") + xProvedor +
           QStringLiteral(" necessita que a propriedade: Configuracoes.Geral.Emitente.") + Latin(property) +
           QStringLiteral(" seja informada.");
}

void TNFSeServiceText::PrepareNamespaces(bool incluiEncodingCab)
{
    IdCanc.clear();
    NameSpace = XML_NameSpace;
    if (Provedor == proActcon)
        NameSpace.replace(QStringLiteral("%Ambiente%"),
                          Homologacao ? QStringLiteral("homologacao") : QStringLiteral("nfseserv"));
    if (NameSpace.contains(QStringLiteral("%NomeURL_HP%"))) {
        if (Homologacao) {
            NameSpace.replace(QStringLiteral("%NomeURL_HP%"), xNomeURL_H);
            if (IsAnyOf(Provedor, {proActcon, proActconv202})) {
                if (CodigoMunicipio == 3167202)
                    NameSpace.replace(QStringLiteral("//nfse"), QStringLiteral("//homologacao"));
                else NameSpace.replace(QStringLiteral("/nfseserv/"), QStringLiteral("/homologacao/"));
            }
        } else {
            NameSpace.replace(QStringLiteral("%NomeURL_HP%"), xNomeURL_P);
        }
    }
    bool ok = false;
    VersaoNFSe = TextToVersaoNFSe(ok, VersaoXML);
    Prefixo2 = Prefixo2Conf;
    Prefixo3 = Prefixo3Conf;
    Prefixo4 = Prefixo4Conf;
    CabMsg = CabecalhoMsg;
    const QString head2 = Head(Prefixo2), head3 = Head(Prefixo3), head4 = Head(Prefixo4);
    if (incluiEncodingCab) CabMsg = Latin(service_ns::kXmlDeclaration) + CabMsg;
    Separador = NameSpace.endsWith(u'/') ? QString() : QStringLiteral("/");
    NameSpaceCab = Schemas_Cabecalho.isEmpty()
                       ? QStringLiteral(">")
                       : u' ' + head2 + NameSpace + Separador + Schemas_Cabecalho + QStringLiteral("\">");
    SignerNameSpaceURI = NameSpace;

    NameSpaceDad.clear();
    if (!SchemaServico.isEmpty()) {
        const QString q = QStringLiteral("\"");
        if (IsAnyOf(Provedor, {proWebISS, proWebISSv2, proInfisc, proInfiscv11, proSMARAPD, proGiap})) {
            NameSpaceDad = head3 + NameSpace + q;
        } else if (Provedor == proIssDSF) {
            const QString base = Latin(body_ns::kCtaBase);
            NameSpaceDad = head3 + NameSpace + q + u' ' +
                           Decl(QStringLiteral("xmlns:tipos"), base + QStringLiteral("/tp")) + u' ' + kXsiDecl + u' ' +
                           Decl(QStringLiteral("xsi:schemaLocation"),
                                base + QStringLiteral("/lote ") + base + QStringLiteral("/xsd/") + SchemaServico);
        } else if (Provedor == proGovBR) {
            NameSpaceDad = Decl(QStringLiteral("xmlns:ns2"), Latin(service_ns::kXmlDsig)) + u' ' +
                           Decl(QStringLiteral("xmlns:ns3"), Latin(service_ns::kAbrasfV1));
        } else if (Provedor == proEL) {
            NameSpaceDad = QStringLiteral("xmlns=\"") + NameSpace + Separador + SchemaServico + QStringLiteral("\" ") +
                           kXsiDecl + u' ' + kXsdDecl + u' ' + QStringLiteral("xsi:schemaLocation=\"") + NameSpace +
                           Separador + SchemaServico + u' ' + SchemaServico + QStringLiteral(" \"");
        } else if (Provedor == proNFSeBrasil) {
            NameSpaceDad = u' ' + Decl(QStringLiteral("xmlns:xs"), Latin(service_ns::kNFSeBrasilRps)) + u' ' + kXsiDecl;
        } else if (Provedor == proSigep) {
            NameSpaceDad = Decl(QStringLiteral("xsi:schemaLocation"),
                                Latin(service_ns::kAbrasfV2) + QStringLiteral(" nfse-v2.xsd")) +
                           u' ' + kXsiDecl + u' ' + head3 + NameSpace + q + u' ' +
                           Decl(QStringLiteral("xmlns:ds"), Latin(service_ns::kXmlDsig));
        } else if (Provedor == proTiplanv2) {
            NameSpaceDad = head3 + NameSpace + q + u' ' + kXsdDecl + u' ' + kXsiDecl;
        } else if (Provedor == proWebFisco) {
            NameSpaceDad =
                head3 + NameSpace + q + u' ' + Decl(QStringLiteral("xmlns:enc"), Latin(service_ns::kSoapEncoding));
        } else {
            if (!Separador.isEmpty()) {
                NameSpaceDad = head3 + NameSpace + q;
            } else {
                NameSpaceDad = head3 + NameSpace + SchemaServico + q;
                SignerNameSpaceURI = NameSpace + SchemaServico;
            }
            if (CodigoMunicipio == 1302603) SignerNameSpaceURI.clear();
        }
    }
    if (!DefTipos.isEmpty()) NameSpaceDad += u' ' + head4 + NameSpace + Separador + DefTipos + u'"';
    if (!NameSpaceDad.isEmpty()) NameSpaceDad = u' ' + NameSpaceDad;
    SenhaMsg = BuildSenhaMsg(DadosSenha);
}

QString TNFSeServiceText::BuildSenhaMsg(const QString& templateText) const
{
    QString t = templateText;
    const QString user = User();
    const QString senha = Password();
    if (user.isEmpty() && IsAnyOf(Provedor, {proSimplISS, proSaatri, proFiorilli, proEL, proNFSeBrasil, proCONAM,
                                             proSMARAPD, proSafeWeb, proIPM}))
        throw ERvdNFSeException(MissingLogin("WebUser"));
    t.replace(QStringLiteral("%Usuario%"), user);
    if (senha.isEmpty() &&
        IsAnyOf(Provedor, {proSimplISS, proSaatri, proFiorilli, proEL, proNFSeBrasil, proCONAM, proSMARAPD, proIPM}))
        throw ERvdNFSeException(MissingLogin("WebSenha"));
    QString senhaMsg = senha;
    if (IsAnyOf(Provedor, {proSimplISS, proIPM})) senhaMsg = EscapeXmlText(senha);
    else if (Provedor == proSMARAPD) senhaMsg = Sha1Base64(senha);
    t.replace(QStringLiteral("%Senha%"), senhaMsg);
    t.replace(QStringLiteral("%Municipio%"),
              Provedor == proDataSmart ? (Homologacao ? Banco_H : Banco_P) : QString::number(CodigoMunicipio));
    t.replace(QStringLiteral("%WebChaveAcesso%"), EmitWebChaveAcesso);
    for (const auto& p : DadosSenhaParams) t.replace(u'%' + p.Param + u'%', p.Conteudo);
    return t;
}

void TNFSeServiceText::FillGenerator(TNFSeG& g) const
{
    g.Provedor = Provedor;
    g.VersaoNFSe = VersaoNFSe;
    g.Prefixo3 = Prefixo3;
    g.Prefixo4 = Prefixo4;
    g.NameSpaceDad = NameSpaceDad;
    g.VersaoXML = VersaoXML;
    g.CodMunicipio = CodigoMunicipio;
    g.Identificador = Identificador;
    g.VersaoDados = VersaoDados;
    g.IdCanc = IdCanc;
    g.SetCNPJPrefeitura(CNPJPrefeitura); // keeps the digits
    g.SetCNPJ(EmitCNPJ);
    if (g.CNPJ().isEmpty())
        throw ERvdNFSeException(QStringLiteral("O CNPJ não informado em: Configuracoes.Geral.Emitente.CNPJ"));
    g.IM = EmitInscMun;
    if (g.IM.isEmpty() && !IsAnyOf(Provedor, {proBetha, proBethav2}))
        throw ERvdNFSeException(QStringLiteral("A I.M. não informada em: Configuracoes.Geral.Emitente.InscMun"));
    g.RazaoSocial = EmitRazSocial;
    if (g.RazaoSocial.isEmpty())
        throw ERvdNFSeException(
            QStringLiteral("A Razão Social não informada em: Configuracoes.Geral.Emitente.RazSocial"));
    g.UserWeb = User();
    if (g.UserWeb.isEmpty() && Provedor == proCONAM) throw ERvdNFSeException(MissingLogin("WebUser"));
    g.SenhaWeb = Password();
    if (g.SenhaWeb.isEmpty() && IsAnyOf(Provedor, {proISSDigital, proEL, proCONAM}))
        throw ERvdNFSeException(MissingLogin("WebSenha"));
    g.FraseSecreta = EmitWebFraseSecr.trimmed();
    if (g.FraseSecreta.isEmpty() && Provedor == proISSDigital) throw ERvdNFSeException(MissingLogin("WebFraseSecr"));
    g.ChaveAcessoPrefeitura = EmitWebChaveAcesso;
    if (g.ChaveAcessoPrefeitura.isEmpty() &&
        IsAnyOf(Provedor, {proAgili, proEgoverneISS, proGoverna, proAgiliv2, proCTA, proGiap, proiiBrasilv2}))
        throw ERvdNFSeException(MissingLogin("WebChaveAcesso"));
}

QString TNFSeServiceText::ApplyDataEncoding(const QString& dadosMsg, bool incluiEncodingDados)
{
    QString t = dadosMsg;
    t.remove(Latin(service_ns::kXmlDeclaration));
    return incluiEncodingDados ? Latin(service_ns::kXmlDeclaration) + t : t;
}

QString TNFSeServiceText::BuildSoapEnvelope(const QString& textoEnvelope, const QString& dadosMsg) const
{
    const QString ns = Homologacao ? NameSpace_Homologacao : NameSpace_Producao;
    QString cabBase = CabMsg;
    if (IsAnyOf(Provedor, {proSafeWeb, proTcheInfov2})) cabBase.replace(QStringLiteral("%SenhaMsg%"), SenhaMsg);
    QString cab = CabecalhoStr ? EscapeMarkup(cabBase) : cabBase;
    cab.replace(QStringLiteral("%NameSpace%"), ns);
    cab.replace(QStringLiteral("%NameSpaceXML%"), NameSpace);
    cab.replace(QStringLiteral("%VersaoAtrib%"), VersaoAtrib);
    cab.replace(QStringLiteral("%VersaoDados%"), VersaoDados);

    QString dados = DadosStr ? EscapeMarkup(dadosMsg) : dadosMsg;
    if (Provedor == proGINFES && ServicoNFSe == nsCancelaNfse) dados = EscapeMarkup(dados);
    else if (Provedor == proPronim) dados.remove(QStringLiteral(" xmlns=\"") + Latin(service_ns::kAbrasfV1) + u'"');
    else if (Provedor == proPronimv2) dados.remove(QStringLiteral(" xmlns=\"") + Latin(service_ns::kAbrasfV2) + u'"');

    QString e = textoEnvelope;
    e.replace(QStringLiteral("%SenhaMsg%"), SenhaMsg);
    e.replace(QStringLiteral("%NameSpace%"), ns);
    e.replace(QStringLiteral("%CabMsg%"), cab);
    e.replace(QStringLiteral("%DadosMsg%"), dados);
    e.replace(QStringLiteral("%inscricaoMunicipal%"), EmitInscMun);
    return e;
}

TNFSeServiceText::TMultipart TNFSeServiceText::BuildIpmMultipart(const QString& textoEnvelope, const QString& dadosMsg,
                                                                 const QString& fileName,
                                                                 const std::function<std::uint32_t()>& random31) const
{
    const QString boundary = QStringLiteral("%1").arg(random31() % 2147483647u, 8, 16, QLatin1Char('0')).toUpper() +
                             QStringLiteral("_Synapse_boundary");
    const QString user = User();
    const QString senha = Password();
    if (user.isEmpty())
        throw ERvdNFSeException(QStringLiteral(
            "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada."));
    if (senha.isEmpty())
        throw ERvdNFSeException(QStringLiteral(
            "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha seja informada."));
    const QString crlf = QStringLiteral("\r\n");
    const QString sep = QStringLiteral("--") + boundary + crlf;
    const auto disposition = [&](const char* name) {
        return QStringLiteral("Content-Disposition: form-data; name=\"") + Latin(name) + u'"';
    };
    TMultipart m;
    m.Body = textoEnvelope + sep + disposition("login") + crlf + crlf + user + crlf + sep + disposition("senha") +
             crlf + crlf + senha + crlf + sep + disposition("f1") + QStringLiteral("; filename=\"") + fileName + u'"' +
             crlf + QStringLiteral("Content-Type: text/xml") + crlf + crlf + dadosMsg + crlf + QStringLiteral("--") +
             boundary + QStringLiteral("--") + crlf;
    m.MimeType = QStringLiteral("multipart/form-data; boundary=\"") + boundary + u'"';
    return m;
}

QList<QString> TNFSeServiceText::SecretValues(const QList<QString>& extra) const
{
    QList<QString> all;
    const auto add = [&](const QString& s) {
        if (!s.isEmpty() && !all.contains(s)) all << s;
    };
    for (const QString& s : {Password(), EmitWebSenha, GeralSenhaWeb}) {
        add(s);
        add(EscapeXmlText(s));
        if (!s.isEmpty()) add(Sha1Base64(s));
    }
    add(EmitWebFraseSecr.trimmed());
    add(EmitWebChaveAcesso);
    for (const QString& s : extra) add(s);
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return all;
}

QString TNFSeServiceText::MaskSecrets(QString text, const QList<QString>& secrets)
{
    for (const QString& s : secrets)
        if (!s.isEmpty()) text.replace(s, QStringLiteral("***"));
    return text;
}

} // namespace nfse
