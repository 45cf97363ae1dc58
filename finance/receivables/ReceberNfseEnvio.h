#pragma once
// The NFS-e area's send and cancel steps of the hand-over: the component configured from the
// company's settings in the order the screens drive it, the invoice sent as a batch of one RPS,
// and a saved NFS-e cancelled at the provider. Both raise with the component's or the provider's
// message.

#include "fiscal/nfse/NfseSettings.h"
#include "sales/SalesScreens.h"

#include <functional>

namespace nfse {
class TNFSe;
class TRvdNFSe;
} // namespace nfse

namespace ReceberNfseEnvio {

// Certificate (with the PFX of the company's fiscal settings file when it holds one for the same
// certificate), file settings, parameter folders, issuer, folders of the cancellations and saved
// files, the municipality (which loads the provider), the environment and the web login.
void Configura(nfse::TRvdNFSe& componente, const NfseSettings::TConfigNfse& config);
// The plain invoice as the component's document: both issue dates, both provider records, the
// taker with its state and one service item.
void Preenche(nfse::TNFSe& destino, const NfseSettings::TNfse& nota);

// Sends the invoice as a batch numbered by its RPS; the batch query's protocol, the NFS-e file
// and the NFS-e number of the first document.
SalesScreens::TNfseEnviada Envia(const NfseSettings::TNfse& nota, const NfseSettings::TConfigNfse& config);
// Loads the saved NFS-e and cancels it with the code "1".
void Cancela(const QString& arquivo, const NfseSettings::TConfigNfse& config);

// Runs on the configured component before it sends: the tests point its transport at their own
// certificates and pause.
std::function<void(nfse::TRvdNFSe&)>& AntesDeEnviar();

// Sets the hand-over's Envia and Cancela to the above.
void Register();

} // namespace ReceberNfseEnvio
