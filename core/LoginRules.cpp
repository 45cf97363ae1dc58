#include "core/LoginRules.h"

#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace LoginRules {

QStringList ActiveSupervisorsSql()
{
    return {QStringLiteral("select * from usuarios where usuarios.supervisor='S' and usuarios.status='ATIVO'")};
}

bool PasswordMatches(const QString& typed, const QString& storedHash)
{
    if (typed.isEmpty() || storedHash.isEmpty()) return false;
    return dbsecurity::VerifyPassword(typed, storedHash);
}

bool SupervisorPasswordMatches(TDatabase& db, const QString& typed)
{
    if (typed.isEmpty()) return false;
    for (const QVariantList& r :
         data::CachedRows(db, QStringLiteral("select usuarios.senha from usuarios where usuarios.supervisor='S' and "
                                             "usuarios.status='ATIVO'")))
        if (PasswordMatches(typed, r.value(0).toString())) return true;
    return false;
}

std::optional<int> PasswordLogin(TDatabase& db, const QString& login, const QString& typed)
{
    const QVariantList user = data::CachedRow(
        db,
        QStringLiteral("select usuarios.codigo, usuarios.senha from usuarios where usuarios.login=? and "
                       "((usuarios.status is null) or (usuarios.status='ATIVO'))"),
        {login});
    if (user.isEmpty()) return std::nullopt;
    if (PasswordMatches(typed, user.value(1).toString()) || SupervisorPasswordMatches(db, typed))
        return user.value(0).toInt();
    return std::nullopt;
}

QString RememberTokenFile(int userCode)
{
    return win::DataRoot() + QStringLiteral("/lembrar/") + QString::number(userCode) + QStringLiteral(".token");
}

QString NewRememberToken()
{
    QByteArray bytes(32, 0);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

QString TokenDigest(const QString& token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool WriteRememberToken(int userCode, const QString& token)
{
    const QString path = RememberTokenFile(userCode);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Narrow the temporary file before the token goes in.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(token.toLatin1());
    return f.commit() && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString ReadRememberToken(int userCode)
{
    QFile f(RememberTokenFile(userCode));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll()).trimmed();
}

void RemoveRememberToken(int userCode) { QFile::remove(RememberTokenFile(userCode)); }

bool RememberTokenValid(int userCode, const QString& storedDigest)
{
    if (storedDigest.isEmpty()) return false;
    const QString token = ReadRememberToken(userCode);
    if (token.isEmpty()) return false;
    return SameDigest(TokenDigest(token), storedDigest.trimmed().toLower());
}

bool SameDigest(const QString& a, const QString& b)
{
    // Every character is compared whatever the first difference, so timing tells nothing of
    // how much of a guess was right; only the length (public: a SHA-256 in hex) may end it early.
    if (a.size() != b.size()) return false;
    char16_t diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= char16_t(a[i].unicode() ^ b[i].unicode());
    return diff == 0;
}

bool ServerIsLocal(const QString& serverHost, const QString& computerName)
{
    const QString host = rtl::AnsiUpperCase(serverHost);
    if (host == QLatin1String("LOCALHOST")) return true;
    return host == rtl::Copy(rtl::AnsiUpperCase(computerName), 1, host.size());
}

} // namespace LoginRules
