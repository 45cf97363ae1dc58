#pragma once
// Reads a processed NFS-e as the city services save it (the ABRASF layouts 1 and 2: CompNfse or
// Nfse with InfNfse, the RPS declaration inside or beside it) into the document model.

#include "fiscal/nfse/model/nfsNFSe.h"

#include <QByteArray>
#include <QString>

namespace nfse {

// The first NFS-e of the text into a fresh document; raises ERvdNFSeException when the text is
// not XML or holds none.
void LerNFSeXml(const QByteArray& xml, TNFSe& nfse);
// The same from a file; raises also when the file cannot be read.
void LerNFSeArquivo(const QString& arquivo, TNFSe& nfse);

} // namespace nfse
