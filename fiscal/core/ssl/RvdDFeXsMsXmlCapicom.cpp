/*
 * Signs through the inherited AssinarComLibXml2 after making sure that the facade's crypto
 * back-end is a TDFeCapicom; validation and verification are inherited unchanged.
 */
#include "fiscal/core/ssl/RvdDFeXsMsXmlCapicom.h"

#include "fiscal/core/ssl/RvdDFeCapicom.h"
#include "fiscal/core/util/RvdDFeException.h"

namespace dfe {

TDFeSSLXmlSignMsXmlCapicom::TDFeSSLXmlSignMsXmlCapicom(TDFeSSL* ADFeSSL) : TDFeSSLXmlSignMsXml(ADFeSSL) {}

QString TDFeSSLXmlSignMsXmlCapicom::Assinar(const QString& ConteudoXML, const QString& docElement,
                                            const QString& infElement, const QString& SignatureNode, const QString&,
                                            const QString& IdSignature, const QString& IdAttr)
{
    // The cast tests the object in use, so a class derived from TDFeCapicom passes too. Another
    // back-end throws here, before AssinarComLibXml2 loads the certificate.
    if (!dynamic_cast<TDFeCapicom*>(&FpDFeSSL->SSLCryptClass()))
        throw ERvdDFeException(QStringLiteral("Erro de configuração. SSLCryptClass não é TDFeCapicom"));
    return AssinarComLibXml2(ConteudoXML, docElement, infElement, SignatureNode, IdSignature, IdAttr, QString());
}

void TDFeSSLXmlSignMsXmlCapicom::Registrar()
{
    RegistrarSSLXmlSign(xsMsXmlCapicom, CriarBackEnd<TDFeSSLXmlSignMsXmlCapicom, TDFeSSLXmlSignClass>);
}

} // namespace dfe
