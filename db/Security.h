#pragma once
// Password hashing for the users table: Argon2id in its encoded form (algorithm, parameters,
// salt and hash in one text), verified in constant time by the library.

#include <QString>
#include <QStringList>

class TDatabase;

namespace dbsecurity {

// Hashes a password with a fresh random salt; the result fits USUARIOS.SENHA (VARCHAR(255)).
QString HashPassword(const QString& password);
// True when `password` matches the encoded hash; false for any malformed or empty hash.
bool VerifyPassword(const QString& password, const QString& encodedHash);
// True when the text is an encoded Argon2id hash (and not a password kept as text).
bool IsPasswordHash(const QString& text);

// The secret store's key on several stations. The shared database keeps a check value encrypted
// with the key of the station that created it; every station that connects proves its own key
// against it, so a station with another key stops at once instead of failing on a secret later.
extern const char* const kSecretKeyMismatch;
// Writes the check value with this station's key when the database has none yet.
void StoreSecretKeyCheck(TDatabase& db);
// Raises rtl::Exception(kSecretKeyMismatch) when the database's check value does not decrypt
// with this station's key; nothing to prove while the database has none.
void CheckSecretKey(TDatabase& db);
// The company row's secrets that its screen shows decrypted and stores encrypted: the NFS-e
// site's login and password, the NFS-e certificate's password, the web FTP and database passwords.
const QStringList& CompanySecretColumns();
// Encrypts with this station's key the stored secrets still kept in clear (the web-ordering
// database's password and every column of CompanySecretColumns of the company rows); returns one
// line per column changed.
QStringList EncryptClearSecrets(TDatabase& db);
// Replaces the user passwords still kept as typed (USUARIOS.SENHA, SENHATRANSFERENCIA) by their
// Argon2id hashes, and gives SENHA its keypad hash; returns one line per column changed.
QStringList HashClearPasswords(TDatabase& db);
// Copies this station's key to a new file (mode 0600); never over an existing file.
void ExportSecretKey(const QString& path);
// Makes the key in `path` this station's key; a different key already there is kept beside it
// as mirav.key.anterior.
void ImportSecretKey(const QString& path);
// The keypad's second hash: a password of 1 to 8 digits is also kept under a cheaper Argon2id
// cost, so that the 2^n digit strings n pressed keys stand for can be verified one by one.
bool KeypadEligible(const QString& password);
// Empty for a password that is not 1 to 8 digits.
QString HashKeypadPassword(const QString& password);
bool VerifyKeypadPassword(const QString& digits, const QString& encodedHash);
// The badge code: a random text of 12 upper-case letters and digits, kept only as a hash.
QString NewBadgeCode();

} // namespace dbsecurity
