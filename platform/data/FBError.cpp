/*
 * Sorts engine errors into kinds a caller can act on, and sets up the folder from which the
 * embedded Firebird engine runs. An error carries its message, SQL code and a list of engine
 * codes; the Is… tests search that list, so a code counts wherever it stands in it. The set-up
 * builds a root of links, one copied module and a configuration file, then points the engine at it
 * through environment variables, so it has to run before the client library is first used.
 */
#include "platform/data/FBError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <ibase.h>

#include <mutex>

EFirebirdError::EFirebirdError(QString message, int sqlCode, long gdsCode, std::vector<long> gdsCodes)
    : EDatabaseError(std::move(message)), sqlCode_(sqlCode), gdsCode_(gdsCode), gdsCodes_(std::move(gdsCodes))
{
    // The tests read the list alone, so a lone primary code is put into it; a list that is given
    // stays as it is, and 0 adds nothing.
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
    // These codes also report other values that fail validation; the text the engine prints for a
    // null value tells the two apart.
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

// Carries the code IsUpdateConflict looks for, so handlers treat it like a conflict reported by
// the engine.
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
    // exists() follows a link and is false when its target is gone, so isSymLink() is needed to
    // notice a dangling one, which is left in place.
    QFileInfo fi(link);
    if (fi.exists() || fi.isSymLink()) return;
    QFile::link(target, link);
}

// The engine loads an international module only from a file that really lies in its root's intl
// folder (a link to the system's copy resolves outside it and leaves every character set but the
// built-in ones "not installed"): the module is copied, its configuration linked.
void PrepareIntlFolder(const QString& system, const QString& root)
{
    const QString intl = root + QStringLiteral("/intl");
    QFileInfo fi(intl);
    // Left in place, the link would send the copy below into the system's own folder.
    if (fi.isSymLink()) QFile::remove(intl); // left by an older set-up
    QDir().mkpath(intl);
    const QString from = system + QStringLiteral("/intl/");
    LinkIfMissing(from + QStringLiteral("fbintl.conf"), intl + QStringLiteral("/fbintl.conf"));
    const QString module = intl + QStringLiteral("/libfbintl.so");
    const QFileInfo source(from + QStringLiteral("libfbintl.so"));
    // A missing module has size 0 and is copied; a system module of another size replaces the old
    // copy.
    if (!source.exists() || QFileInfo(module).size() == source.size()) return;
    // The process id keeps two processes starting together from writing the same partial file.
    const QString part = module + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    if (!QFile::copy(source.filePath(), part)) return;
    // QFile::rename does not overwrite, so the old module goes first.
    QFile::remove(module);
    if (!QFile::rename(part, module)) QFile::remove(part);
}

} // namespace

void UseEngineRoot(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/lock"));
    QString system = QString::fromLatin1(kSystemRoot);
    for (const char* name : {"plugins", "UDF", "firebird.msg", "plugins.conf"})
        LinkIfMissing(system + QLatin1Char('/') + QLatin1String(name), root + QLatin1Char('/') + QLatin1String(name));
    PrepareIntlFolder(system, root);
    QString conf = root + QStringLiteral("/firebird.conf");
    // An existing configuration is kept, including settings changed by hand.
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
        // A FIREBIRD already set wins, and no folder is then created. Otherwise MIRAV_HOME=/srv/m
        // gives the root /srv/m/firebird.
        if (!qEnvironmentVariableIsEmpty("FIREBIRD")) return;
        UseEngineRoot(DataRoot() + QStringLiteral("/firebird"));
    });
}

} // namespace data
