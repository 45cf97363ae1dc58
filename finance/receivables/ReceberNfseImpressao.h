#pragma once
// The NFS-e area's print step of the hand-over: a saved NFS-e read back and printed through the
// DANFSE, its PDF written to the NFS-e folder.

#include "sales/CadVendaNfseRules.h"

#include <QString>

namespace ReceberNfseImpressao {

// Prints the NFS-e of `arquivo` and saves its PDF; the PDF's full name. Raises with the reader's
// or the print's message.
QString Imprime(const QString& arquivo, const CadVendaNfse::TConfigNfse& config);
// Sets the hand-over's Imprime to the above.
void Register();

} // namespace ReceberNfseImpressao
