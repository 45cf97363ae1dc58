#pragma once
// Pure routines of the login: the supervisor lookup statement, password verification and the
// remembered-login token kept under the data root.

#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace LoginRules {

// The active supervisors; the typed text is verified against each one's hash.
QStringList ActiveSupervisorsSql();
// The typed password against a stored Argon2id hash (false for an empty or malformed one).
bool PasswordMatches(const QString& typed, const QString& storedHash);

// The password rule of the login: the typed password against an active supervisor's hash.
bool SupervisorPasswordMatches(TDatabase& db, const QString& typed);
// A login by password alone (a program's clients, which have none of the station's other ways
// in): the user of that login, active, whose own hash or an active supervisor's the typed password
// matches; none otherwise.
std::optional<int> PasswordLogin(TDatabase& db, const QString& login, const QString& typed);

// Remembered login: a random token in a file of the data root (mode 0600), whose SHA-256 is
// kept in USUARIOS.LOGIN_TOKEN. Clearing the column (or the file) revokes it.
QString RememberTokenFile(int userCode);
QString NewRememberToken();
QString TokenDigest(const QString& token);
// Writes the token file readable by its owner only; false when it could not be written.
bool WriteRememberToken(int userCode, const QString& token);
QString ReadRememberToken(int userCode); // empty when absent
void RemoveRememberToken(int userCode);
// True when the stored token of this station matches the digest the database keeps.
bool RememberTokenValid(int userCode, const QString& storedDigest);
// Equal texts, compared in a time that does not depend on where they differ.
bool SameDigest(const QString& a, const QString& b);

// The database is on this computer: no host, "LOCALHOST", or the first characters of the
// computer's name.
bool ServerIsLocal(const QString& serverHost, const QString& computerName);

} // namespace LoginRules
