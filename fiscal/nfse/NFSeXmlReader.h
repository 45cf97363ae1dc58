#pragma once
// Reads a processed NFS-e as the city services save it (the ABRASF layouts 1 and 2: CompNfse or
// Nfse with InfNfse, the RPS declaration inside or beside it) into the model the prints read.

#include "fiscal/nfse/NFSeModel.h"

#include <QByteArray>
#include <QString>

namespace nfse {

// The first NFS-e of the text; raises ERvdNFSeException when the text is not XML or holds none.
TNFSe LerNFSeXml(const QByteArray& xml);
// The same from a file; raises also when the file cannot be read.
TNFSe LerNFSeArquivo(const QString& arquivo);

} // namespace nfse
