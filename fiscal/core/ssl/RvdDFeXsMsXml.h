#pragma once
// The signer chosen by xsMsXml. MSXML does not exist here: the document is signed by the libxml2
// signer with the certificate the crypto back-end loaded, and leaves with the shape and the
// normalisation of this signer (KeyInfo holds exactly the signer's certificate).

#include "fiscal/core/ssl/RvdDFeXsLibXml2.h"

namespace dfe {

class TDFeSSLXmlSignMsXml : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignMsXml(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of xsMsXml.
    static void Registrar();

    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                    const QString& IdAttr) override;
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    bool ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                             const QString& SignatureNode, const QString& SelectionNamespaces,
                             const QString& IdSignature, const QString& IdAttr) override;

protected:
    // Signs through libxml2; certificadoNormalizado is the text NormalizarXmlAssinado is given.
    QString AssinarComLibXml2(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                              const QString& SignatureNode, const QString& IdSignature, const QString& IdAttr,
                              const QString& certificadoNormalizado);

    TDFeSSLXmlSignLibXml2 FLibXml2;
};

// ".//ds:Signature" for an empty node, and the ds prefix declared first in the namespaces.
void AjustarNomesMsXml(QString& SignatureNode, QString& SelectionNamespaces);

} // namespace dfe
