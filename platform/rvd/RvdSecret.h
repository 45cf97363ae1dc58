#pragma once
// Stored secrets of the installation (namespace rvd): AES-256-GCM with the key file
// $MIRAV_HOME/mirav.key (32 random bytes, created with mode 0600 on first use).
// The stored text is "mrv1:" + Base64(12-byte nonce | ciphertext | 16-byte tag).

#include <QString>

namespace rvd {

QString SecretKeyFileName(); // $MIRAV_HOME/mirav.key
// Raises rtl::Exception when the key file cannot be created or read.
QString EncryptSecret(const QString& plain); // "" stays ""
// ok = false (and "" returned) when the text is not ours, was altered or the key differs.
QString DecryptSecret(const QString& stored, bool* ok = nullptr);
bool IsEncryptedSecret(const QString& stored);

} // namespace rvd
