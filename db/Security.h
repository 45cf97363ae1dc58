#pragma once
// Password hashing for the users table: Argon2id in its encoded form (algorithm, parameters,
// salt and hash in one text), verified in constant time by the library.

#include <QString>

namespace dbsecurity {

// Hashes a password with a fresh random salt; the result fits USUARIOS.SENHA (VARCHAR(255)).
QString HashPassword(const QString& password);
// True when `password` matches the encoded hash; false for any malformed or empty hash.
bool VerifyPassword(const QString& password, const QString& encodedHash);
// True when the text is an encoded Argon2id hash (and not a password kept as text).
bool IsPasswordHash(const QString& text);

}  // namespace dbsecurity
