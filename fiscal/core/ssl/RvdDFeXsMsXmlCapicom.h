#pragma once
// The signer chosen by xsMsXmlCapicom, the one the program uses: it needs the TDFeCapicom crypto
// back-end, signs as TDFeSSLXmlSignMsXml does and keeps the last certificate of KeyInfo.

#include "fiscal/core/ssl/RvdDFeXsMsXml.h"

namespace dfe {

class TDFeSSLXmlSignMsXmlCapicom : public TDFeSSLXmlSignMsXml {
public:
    explicit TDFeSSLXmlSignMsXmlCapicom(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of xsMsXmlCapicom.
    static void Registrar();

    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                    const QString& IdAttr) override;
};

} // namespace dfe
