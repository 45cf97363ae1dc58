#pragma once
// Reads a processed NFS-e as the city services save it into the document model, through the
// NFS-e reader (fiscal/nfse/readers/nfsNFSeR) with the provider of the company's municipality.

#include "fiscal/nfse/model/nfsNFSe.h"

#include <QByteArray>
#include <QString>

namespace nfse {

// The first NFS-e of the text into a fresh document. codigoMunicipio and pastaCidades name the
// company's municipality and the folder of its Cidades.ini; without them, or when the file names
// no provider, the note is read by the ABRASF layout that its shape shows. Raises
// ERvdNFSeException "Arquivo de NFS-e inválido: ..." or "Nenhuma NFS-e encontrada no arquivo.".
void LerNFSeXml(const QByteArray& xml, TNFSe& nfse, int codigoMunicipio = 0, const QString& pastaCidades = QString());
// The same from a file; raises "Arquivo de NFS-e não encontrado: " when it cannot be read.
void LerNFSeArquivo(const QString& arquivo, TNFSe& nfse, int codigoMunicipio = 0,
                    const QString& pastaCidades = QString());

} // namespace nfse
