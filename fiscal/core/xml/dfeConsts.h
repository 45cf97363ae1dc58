#pragma once
// Namespaces and algorithm identifiers written into every fiscal document and its signature.

#include <QString>

namespace dfe {

inline const QString NAME_SPACE_NFE = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// XML-DSig and canonical XML 1.0
inline const QString DSIG_NAMESPACE = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
inline const QString DSIG_ENVELOPED = QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
inline const QString DSIG_RSA_SHA1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
inline const QString DSIG_SHA1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
inline const QString C14N_1_0 = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");

// RFC 4051 signature methods and XML Encryption digests
inline const QString DSIG_RSA_SHA256 = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
inline const QString DSIG_RSA_SHA512 = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
inline const QString XMLENC_SHA256 = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
inline const QString XMLENC_SHA512 = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");

} // namespace dfe
