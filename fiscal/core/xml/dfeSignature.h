#pragma once
// The XML-DSig Signature element as text: the values a document holds, the element written from
// them, the empty template the signing back-ends fill, and locating what is to be signed.

#include "fiscal/core/xml/dfeGerador.h"

#include <QString>

namespace dfe {

enum TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

class TSignature {
public:
    TSignature() = default;
    TSignature(const TSignature&) = delete;
    TSignature& operator=(const TSignature&) = delete;

    TGerador Gerador;
    QString URI; // "#" followed by the Id of the signed element
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    // True when the generator holds no alert (earlier ones included); the element is in
    // Gerador.ArquivoFormatoXML.
    bool GerarXML();
    // Copies the four values, not the generator.
    void Assign(const TSignature& Source);
};

// The empty signature element on one line. URI is the Id without "#"; extraAttributes follows
// the xmlns attribute directly (give it its leading blank).
QString SignatureTemplate(const QString& URI, bool addX509Data, const QString& extraAttributes = QString(),
                          TSSLDgst digest = dgstSHA1);

// The value of the attribute (default "Id") of the first element named, or of the first such
// attribute of the document; "" when there is none. Raises ERvdDFeException on a missing quote.
QString ExtractSignatureURI(const QString& xml, const QString& elementName = QString(),
                            const QString& idAttr = QString());

bool XmlHasSignature(const QString& xml);

} // namespace dfe
