#pragma once
// Pure routines of the supervisor keypad: the deal of the digits over the five keys, the digit
// strings a sequence of pressed keys stands for, the fixed list of permissions, the check of
// one user row and the station's lockout clock.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace SenhaTecladoRules {

// A permission the keypad may test: a rights column of USUARIOS, or "PC_DESCONTO".
bool IsPermission(const QString& permission);

// Ten digits in the order they are dealt: 1, 2, ..., 9, 0 drawn without replacement from the
// system's strong random source.
QString Deal();
// Replaceable by tests: the deal the next keypad uses (empty: Deal()).
using TDealer = std::function<QString()>;
TDealer& Dealer();
// Caption of key 1..5: digits 2k-1 and 2k of the deal, "d - d".
QString KeyCaption(const QString& deal, int key);

// Presses are the characters "1" to "5"; each stands for the two digits of that key (the
// caption's first and fifth characters). Every digit string the presses stand for, 2^n of them;
// empty when the text holds anything else or more than 8 presses.
QStringList ExpandKeys(const QString& presses, const QStringList& captions);

struct TCandidate {
    int Code = 0;
    QString Senha;        // Argon2id hash of the password
    QString SenhaTeclado; // Argon2id digit hash (empty when the password is not 1 to 8 digits)
};
// True when the typed text verifies against the row's password hash, or one of the expansions
// against its digit hash.
bool Matches(const TCandidate& row, const QString& typed, const QStringList& expansions);
// The first row, in the given order, that matches; -1 when none.
int FirstMatch(const std::vector<TCandidate>& rows, const QString& typed, const QStringList& expansions);

// Lockout: after this many wrong entries in a row, every entry is refused for LockMs.
constexpr int MaxFailures = 5;
constexpr qint64 LockMs = 30000;
// Milliseconds since the epoch; tests replace the clock (empty: the system clock).
using TClock = std::function<qint64()>;
TClock& Clock();
qint64 NowMs();

} // namespace SenhaTecladoRules
