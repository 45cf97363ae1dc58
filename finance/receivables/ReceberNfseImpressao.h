#pragma once
// The NFS-e area's print and e-mail steps of the hand-over: a saved NFS-e read back and printed
// through the DANFSE, its PDF written beside it, and both mailed through the station's account.

#include "fiscal/nfse/NfseSettings.h"

#include <QString>
#include <QStringList>

namespace ReceberNfseImpressao {

// Prints the NFS-e of `arquivo` and saves its PDF; the PDF's full name. Raises with the reader's
// or the print's message.
QString Imprime(const QString& arquivo, const NfseSettings::TConfigNfse& config);
// Mails the NFS-e of `arquivo` through the main data module's mail component, whose account the
// caller set (FuncoesU::LoadMailSettings): plain text, the PDF of the folder's NFS-e (made when
// missing) and the XML, named from the NFS-e's file key. Raises with the server's message.
void EnviaEmail(const QString& arquivo, const QString& to, const QString& subject, const QStringList& message);
// Sets the hand-over's Imprime and EnviaEmail to the above, and its Provedor to the city file's
// (nfse::CityFileProvider).
void Register();

} // namespace ReceberNfseImpressao
