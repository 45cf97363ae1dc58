/*
 * Signs, validates and verifies by handing the work to a libxml2 signer held as a member. Signing
 * loads the certificate, settles the signature path, puts a signature template into the document
 * where one is needed, lets FLibXml2 fill it and normalises the result with the certificate text
 * the caller passed. Validation goes through ValidarUTF8, and verification passes its arguments
 * straight on.
 */
#include "fiscal/core/ssl/RvdDFeXsMsXml.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeConsts.h"

namespace dfe {

void AjustarNomesMsXml(QString& SignatureNode, QString& SelectionNamespaces)
{
    if (SignatureNode.isEmpty()) SignatureNode = QStringLiteral(".//ds:Signature");
    const QString ds = QStringLiteral("xmlns:ds=\"") + DSIG_NAMESPACE + QLatin1Char('"');
    // The ds prefix in the default path resolves only if it is declared, so its declaration goes
    // first and the caller's own follow after a blank. A text that already starts with it is left
    // alone, so a second call changes nothing.
    if (SelectionNamespaces.isEmpty()) SelectionNamespaces = ds;
    else if (!SelectionNamespaces.startsWith(ds)) SelectionNamespaces = ds + QLatin1Char(' ') + SelectionNamespaces;
}

TDFeSSLXmlSignMsXml::TDFeSSLXmlSignMsXml(TDFeSSL* ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL), FLibXml2(ADFeSSL) {}

QString TDFeSSLXmlSignMsXml::AssinarComLibXml2(const QString& ConteudoXML, const QString& docElement,
                                               const QString& infElement, const QString& SignatureNode,
                                               const QString& IdSignature, const QString& IdAttr,
                                               const QString& certificadoNormalizado)
{
    FpDFeSSL->CarregarCertificadoSeNecessario();
    QString no = SignatureNode, namespaces;
    AjustarNomesMsXml(no, namespaces);
    // A document without a signature gets the template where it goes (which also reports a
    // missing end tag); the libxml2 signer then fills the signature at that place.
    QString xml = ConteudoXML;
    // The template is skipped just when a signature is present and the path is the default one;
    // with another path the document goes through InserirModeloAssinatura even if it has a
    // signature.
    if (!(XmlHasSignature(xml) && no == QLatin1String(".//ds:Signature")))
        xml = InserirModeloAssinatura(xml, false, docElement, IdSignature, IdAttr);
    const QString assinado = FLibXml2.Assinar(xml, docElement, infElement, no, namespaces, IdSignature, IdAttr);
    return NormalizarXmlAssinado(assinado, certificadoNormalizado);
}

QString TDFeSSLXmlSignMsXml::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                                     const QString& SignatureNode, const QString&, const QString& IdSignature,
                                     const QString& IdAttr)
{
    // The certificate must be loaded before DadosCertificado is read for the argument below; the
    // load inside AssinarComLibXml2 would come too late for that.
    FpDFeSSL->CarregarCertificadoSeNecessario();
    return AssinarComLibXml2(ConteudoXML, docElement, infElement, SignatureNode, IdSignature, IdAttr,
                             FpDFeSSL->DadosCertificado().DERBase64);
}

bool TDFeSSLXmlSignMsXml::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    return ValidarUTF8(ConteudoXML.toUtf8(), ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignMsXml::ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    return FLibXml2.ValidarEstiloMsXml(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignMsXml::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                              const QString& SignatureNode, const QString& SelectionNamespaces,
                                              const QString& IdSignature, const QString& IdAttr)
{
    return FLibXml2.VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                        IdSignature, IdAttr);
}

void TDFeSSLXmlSignMsXml::Registrar()
{
    RegistrarSSLXmlSign(xsMsXml, CriarBackEnd<TDFeSSLXmlSignMsXml, TDFeSSLXmlSignClass>);
}

} // namespace dfe
