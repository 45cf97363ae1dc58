#pragma once
// The body of an NFS-e request: the RPS of the batch re-wrapped as the provider expects, the
// opening and closing texts of the request group, and where the batch signature goes. The shapes
// differ by provider, layout version and service; everything here is text work on what the
// writers and the request generator produced, so the web-service base only copies its fields in
// and out.

#include "fiscal/nfse/model/nfsConversao.h"

#include <QString>

namespace nfse {

// Namespaces the group elements declare, from each provider's published schemas.
namespace body_ns {
inline constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";
// Equiplano's esnfs/enfs schemas.
inline constexpr const char* kEquiplanoEsnfs = "http://www.equiplano.com.br/esnfs";
inline constexpr const char* kEquiplanoEnfs = "http://www.equiplano.com.br/enfs";
// São Paulo's NF-e de serviços schemas (PedidoEnvioLoteRPS and siblings).
inline constexpr const char* kSaoPaulo = "http://www.prefeitura.sp.gov.br/nfe";
// Blumenau's schemas, the São Paulo layout under the city's own namespace.
inline constexpr const char* kBlumenau = "http://nfse.blumenau.sc.gov.br";
// ISSNET's ABRASF 1 cancellation request and its type schemas.
inline constexpr const char* kIssnetCancelar =
    "http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_cancelar_nfse_envio.xsd";
inline constexpr const char* kIssnetTiposComplexos =
    "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd";
inline constexpr const char* kIssnetTiposSimples =
    "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_simples.xsd";
// GINFES' cancellation request (version 2 of its cancel) and its types.
inline constexpr const char* kGinfesCancelar = "http://www.ginfes.com.br/servico_cancelar_nfse_envio";
inline constexpr const char* kGinfesTipos = "http://www.ginfes.com.br/tipos";
// The DSF/CTA "WsNFe2" schemas declare these fixed addresses as their namespaces.
inline constexpr const char* kCtaBase = "http://localhost:8080/WsNFe2";
// São José dos Campos (DSF) expects the ABRASF 2 namespace written with one slash after the scheme.
inline constexpr const char* kDsfSjcAbrasf = "http:/www.abrasf.org.br/nfse.xsd";
// Tinus' own namespace, under its production host.
inline constexpr const char* kTinus = "http://www.tinus.com.br";
} // namespace body_ns

// "between": the text after the first a, up to the next b after it; empty when either is missing.
QString TextBetween(const QString& xml, const QString& a, const QString& b);

class TNFSeRequestBody {
public:
    // Read.
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TnfseServico ServicoNFSe = TnfseServico::nsRecepcaoLote;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString Prefixo3;
    QString Prefixo4;
    QString NameSpace;
    QString NameSpaceDad;
    QString TagGrupo;
    QString CodigoMunicipio;
    QString CNPJPrefeitura;
    bool AssinarRps = false;      // Assinar_RPS of the provider
    bool AssinarRpsGerar = false; // Assinar_RpsGerar of the provider

    // Written.
    QString Notas;
    QString TagI;
    QString TagF;
    QString NameSpaceCan;
    QString XPathAssinatura;
    QString NameSpaceAssinatura;
    QString IdAssinatura;

    // Providers whose request carries a single RPS: the append replaces Notas instead of adding.
    static bool SingleRps(TnfseProvedor provider, TVersaoNFSe version, bool signedRps);

    // Those providers take one RPS per request: a larger batch would silently send only the last
    // one, so it is refused (ERvdNFSeException) before anything is built.
    static void CheckBatchSize(TnfseProvedor provider, const QString& xProvedor, TVersaoNFSe version, bool signedRps,
                               int count);

    void AppendSignedRps(const QString& xml);
    void AppendRps(const QString& xml);
    void BuildGroupTags();
    // Throws ERvdNFSeException when the message lacks the group element it must find.
    void DefineSignatureNode(const QString& tag, const QString& dadosMsg);
};

} // namespace nfse
