#pragma once
// The texts of one NFS-e web-service call that come from the provider's parameters: the content
// type, the SOAP-action rewrites, the namespaces and header, the login block, the generator's
// common inputs with their checks, and the envelope (or proIPM's multipart form). The web-service
// base copies the configuration in, calls these in the order of a call and copies the results
// out; keeping them free of the transport lets each provider shape be checked as text.

#include "fiscal/nfse/model/nfsConversao.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace nfse {

class TNFSeG;

namespace service_ns {
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
inline constexpr const char* kXmlDsig = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kAbrasfV1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
inline constexpr const char* kAbrasfV2 = "http://www.abrasf.org.br/nfse.xsd";
inline constexpr const char* kSoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
// NFSeBrasil's RPS schema, as its published layout declares it.
inline constexpr const char* kNFSeBrasilRps = "http://www.nfsebrasil.net.br/nfse/rps/xsd/rps.xsd";
} // namespace service_ns

// The hosts the SOAP actions of two providers change by environment, from the service addresses
// and WSDLs the providers publish for their municipalities.
namespace action_hosts {
// Tinus: production under www.tinus.com.br, homologation under www2.tinus.com.br.
inline constexpr const char* kTinusProducao = "www.tinus.com.br";
inline constexpr const char* kTinusHomologacao = "www2.tinus.com.br";
// Macaíba (2407104) runs Tinus' service on a platform whose WSDL keeps the generic namespace.
inline constexpr int kTinusMacaiba = 2407104;
inline constexpr const char* kTinusMacaibaDominio = "tempuri.org";
// e-Receita: production over HTTPS on www, homologation over plain HTTP on its test host.
inline constexpr const char* kEReceitaProducao = "https://www.ereceita.net.br";
inline constexpr const char* kEReceitaHomologacao = "http://homologacao.ereceita.net.br";
} // namespace action_hosts

// One replacement of the login template: "%" + Param + "%" becomes Conteudo.
struct TNFSeSenhaParam {
    QString Param;
    QString Conteudo;
};

class TNFSeServiceText {
public:
    // Read: the provider's parameters and the issuer, as the configuration holds them.
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString xProvedor;
    TnfseServico ServicoNFSe = TnfseServico::nsRecepcaoLote;
    bool Homologacao = true;
    int CodigoMunicipio = 0;
    QString xNomeURL_H, xNomeURL_P, Banco_H, Banco_P;
    QString XML_NameSpace, VersaoXML, VersaoDados, VersaoAtrib, DefTipos, Schemas_Cabecalho;
    QString Prefixo2Conf, Prefixo3Conf, Prefixo4Conf, Identificador;
    QString CabecalhoMsg, DadosSenha, NameSpace_Producao, NameSpace_Homologacao;
    QString SchemaServico; // set by the service before PrepareNamespaces
    QString CNPJPrefeitura;
    QString EmitCNPJ, EmitInscMun, EmitRazSocial, EmitWebUser, EmitWebSenha, EmitWebFraseSecr, EmitWebChaveAcesso;
    QString GeralUserWeb, GeralSenhaWeb;
    QList<TNFSeSenhaParam> DadosSenhaParams;
    bool CabecalhoStr = false;
    bool DadosStr = false;

    // Written by PrepareNamespaces.
    QString NameSpace, Separador, NameSpaceCab, NameSpaceDad, SignerNameSpaceURI;
    QString Prefixo2, Prefixo3, Prefixo4;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString CabMsg;
    QString SenhaMsg;
    QString IdCanc;

    // The content type of the post for the provider's SOAP version.
    static QString MimeTypeForSoap(const QString& versaoSoap);
    // The SOAP action of the service after the provider's rewrites.
    QString RewriteSoapAction(const QString& action) const;
    void PrepareNamespaces(bool incluiEncodingCab);
    // Throws ERvdNFSeException for a provider that needs a missing login.
    QString BuildSenhaMsg(const QString& templateText) const;
    // The common inputs of the request generator; throws ERvdNFSeException for missing issuer data.
    void FillGenerator(TNFSeG& gerador) const;
    static QString ApplyDataEncoding(const QString& dadosMsg, bool incluiEncodingDados);
    // The SOAP envelope from the service's template; not for proIPM.
    QString BuildSoapEnvelope(const QString& textoEnvelope, const QString& dadosMsg) const;

    // proIPM's multipart form: the body and its content type. `random31` gives numbers below
    // 2147483647 for the boundary.
    struct TMultipart {
        QString Body;
        QString MimeType;
    };
    TMultipart BuildIpmMultipart(const QString& textoEnvelope, const QString& dadosMsg, const QString& fileName,
                                 const std::function<std::uint32_t()>& random31) const;

    // The configured secrets as they may reach a message (raw, escaped, digested), longest
    // first, so a saved copy can hide them; `extra` adds values of the call such as a session hash.
    QList<QString> SecretValues(const QList<QString>& extra = {}) const;
    static QString MaskSecrets(QString text, const QList<QString>& secrets);

private:
    QString User() const;
    QString Password() const;
    QString MissingLogin(const char* property) const;
};

} // namespace nfse
