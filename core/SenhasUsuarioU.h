#pragma once
// The secrets of a user row beside SENHA: the keypad's digit hash SENHA_TECLADO and the badge
// code hash SENHA_ETIQUETA. Shared by the users screen and the login.

#include <QString>

#include <functional>

class TDatabase;

namespace SenhasUsuario {

// Writes SENHA_TECLADO for a password of 1 to 8 digits (null otherwise), beside a new SENHA.
// The caller writes SENHA itself; this keeps the two in step.
QString KeypadHashFor(const QString& password);
// After a successful login with the user's own password: a row that lacks its digit hash gets
// it now, the only moment the plain password is at hand.
void CompleteKeypadHash(TDatabase& db, int userCode, const QString& password, const QString& storedKeypadHash);

// Issues a new random badge code for the user and keeps only its hash; the previous badge stops
// working. Returns the code to print.
QString IssueBadgeCode(TDatabase& db, int userCode);
// True when the typed text is the user's current badge code.
bool BadgeMatches(const QString& typed, const QString& storedBadgeHash);

// Prints a badge with its code and name line; set by the sales reports, which hold the badge
// layout. Null until then, and the users screen's "Imprimir" stays disabled.
using TBadgePrinter = std::function<void(const QString& code, const QString& name)>;
TBadgePrinter& BadgePrinter();

} // namespace SenhasUsuario
