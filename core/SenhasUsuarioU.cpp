/*
 * Hashes and checks a user's two secondary secrets through dbsecurity, with the database touched
 * only to store hashes.
 */
#include "core/SenhasUsuarioU.h"

#include "db/Security.h"
#include "platform/data/DBTables.h"

namespace SenhasUsuario {

QString KeypadHashFor(const QString& password) { return dbsecurity::HashKeypadPassword(password); }

void CompleteKeypadHash(TDatabase& db, int userCode, const QString& password, const QString& storedKeypadHash)
{
    if (!storedKeypadHash.isEmpty() || !dbsecurity::KeypadEligible(password)) return;
    // The IS NULL test repeats the check in the database, so a digit hash stored since the login
    // read the row is kept.
    db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET SENHA_TECLADO = ? WHERE CODIGO = ? AND SENHA_TECLADO IS NULL"),
               {dbsecurity::HashKeypadPassword(password), userCode});
}

QString IssueBadgeCode(TDatabase& db, int userCode)
{
    const QString code = dbsecurity::NewBadgeCode();
    db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET SENHA_ETIQUETA = ? WHERE CODIGO = ?"),
               {dbsecurity::HashPassword(code), userCode});
    // The plain code exists only in this return value; the row holds its hash.
    return code;
}

bool BadgeMatches(const QString& typed, const QString& storedBadgeHash)
{
    if (typed.isEmpty() || storedBadgeHash.isEmpty()) return false;
    // Typed text is normalised first, so " ab12 " is checked as "AB12".
    return dbsecurity::VerifyPassword(typed.trimmed().toUpper(), storedBadgeHash);
}

TBadgePrinter& BadgePrinter()
{
    static TBadgePrinter printer;
    return printer;
}

} // namespace SenhasUsuario
