#pragma once
// The XML signer built on libxml2: the enveloped signature is made here (C14N 1.0, digest and
// RSA value through the facade's crypto back-end), documents are validated against schemas,
// and signatures are checked.

#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/ssl/RvdLibXml2.h"

namespace dfe {

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of xsLibXml2.
    static void Registrar();

    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                    const QString& IdAttr) override;
    QByteArray AssinarUTF8(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                           const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                           const QString& IdAttr) override;
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    bool ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                             const QString& SignatureNode, const QString& SelectionNamespaces,
                             const QString& IdSignature, const QString& IdAttr) override;

    // The signature node sought is always the XML-DSig Signature, whatever was given.
    virtual void AjustarNomesAssinatura(QString& SignatureNode, QString& SelectionNamespaces);

    // Validation with the messages of the MSXML signers: a document that does not load gives its
    // error code, line and position; an invalid one the validator's text alone.
    bool ValidarEstiloMsXml(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);

private:
    // Signing read in one pass, without the tree (RvdLibXml2's LerDireto); std::nullopt for a
    // document of another form.
    std::optional<QByteArray> AssinarDireto(const QByteArray& ConteudoXML, const QString& docElement,
                                            const QString& infElement, const QString& SignatureNode,
                                            const QString& IdSignature, const QString& IdAttr);
    // The last document signed through the tree, and the tree, which validation of the same bytes uses.
    QByteArray FAssinado;
    TXmlDoc FDocAssinado;
};

} // namespace dfe
