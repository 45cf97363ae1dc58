#include "platform/data/FBError.h"

#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

EFirebirdError::EFirebirdError(QString message, int sqlCode, long gdsCode, std::vector<long> gdsCodes)
    : EDatabaseError(std::move(message)), sqlCode_(sqlCode), gdsCode_(gdsCode), gdsCodes_(std::move(gdsCodes))
{
    if (gdsCodes_.empty() && gdsCode_) gdsCodes_.push_back(gdsCode_);
}

bool EFirebirdError::HasGdsCode(long code) const
{
    for (long c : gdsCodes_)
        if (c == code) return true;
    return false;
}

bool EFirebirdError::IsNotNullViolation() const
{
    if (!(HasGdsCode(isc_not_valid) || HasGdsCode(isc_not_valid_for_var) || HasGdsCode(isc_not_valid_for)))
        return false;
    return Message().contains(QLatin1String("*** null ***"));
}

bool EFirebirdError::IsUpdateConflict() const
{
    return HasGdsCode(isc_update_conflict) || HasGdsCode(isc_deadlock) || HasGdsCode(isc_lock_conflict) ||
           HasGdsCode(isc_lock_timeout);
}

bool EFirebirdError::IsCorruptDatabase() const
{
    return HasGdsCode(isc_db_corrupt) || HasGdsCode(isc_bad_db_format) || HasGdsCode(isc_bug_check) ||
           HasGdsCode(isc_badpagtyp) || HasGdsCode(isc_bad_checksum);
}

bool EFirebirdError::IsUniqueViolation() const
{
    return HasGdsCode(isc_unique_key_violation) || HasGdsCode(isc_no_dup);
}

bool EFirebirdError::IsForeignKeyViolation() const { return HasGdsCode(isc_foreign_key); }

bool EFirebirdError::IsConnectionError() const
{
    return HasGdsCode(isc_io_error) || HasGdsCode(isc_network_error) || HasGdsCode(isc_login) ||
           HasGdsCode(isc_unavailable) || HasGdsCode(isc_shutdown) || HasGdsCode(isc_bad_db_handle);
}

EUpdateConflict::EUpdateConflict(QString message)
    : EFirebirdError(std::move(message), -913, isc_update_conflict, {isc_update_conflict})
{
}

namespace data {

namespace {

std::once_flag engineOnce;
const char* const kSystemRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

QString DataRoot()
{
    QString home = qEnvironmentVariable("MIRAV_HOME");
    if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share/mirav");
    return home;
}

void LinkIfMissing(const QString& target, const QString& link)
{
    QFileInfo fi(link);
    if (fi.exists() || fi.isSymLink()) return;
    QFile::link(target, link);
}

} // namespace

void UseEngineRoot(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/lock"));
    QString system = QString::fromLatin1(kSystemRoot);
    for (const char* name : {"plugins", "intl", "UDF", "firebird.msg", "plugins.conf"})
        LinkIfMissing(system + QLatin1Char('/') + QLatin1String(name), root + QLatin1Char('/') + QLatin1String(name));
    QString conf = root + QStringLiteral("/firebird.conf");
    if (!QFileInfo::exists(conf)) {
        QFile f(conf + QStringLiteral(".tmp"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Classic mode lets several processes open one database file and exchange events.
            f.write("ServerMode = Classic\n"
                    "DefaultDbCachePages = 2048\n");
            f.close();
            QFile::rename(f.fileName(), conf);
        }
    }
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(root + QStringLiteral("/lock")));
    qputenv("FIREBIRD_MSG", QFile::encodeName(root));
}

void PrepareEmbeddedEngine()
{
    std::call_once(engineOnce, [] {
        if (!qEnvironmentVariableIsEmpty("FIREBIRD")) return;
        UseEngineRoot(DataRoot() + QStringLiteral("/firebird"));
    });
}

} // namespace data
