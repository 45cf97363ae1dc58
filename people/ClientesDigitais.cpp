/*
 * Derives a shared folder from the station's database name and keeps the fingerprint files of that
 * folder in step. StationIndexFolder chains DataFolder and IndexFolder, and an empty result
 * disables a TFingerprintFiles built on it. Enrol and RemoveAll work on an in-memory database
 * loaded under the lock, so an error before the saves leaves the files as they were. Both answer
 * with an empty text for success or a message to show.
 */
#include "people/ClientesDigitais.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/devices/Fingerprint.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

namespace ClientesDigitais {

namespace {

const QString kTryAgain = QStringLiteral("Tente Novamente!");
const QString kCommunication = QStringLiteral("Falha na comunicação!");

// One line per template, such as "12", tab, "3", tab, "1" and CR LF for user 12, finger 3, sample
// 1. ReadList parses this form, so the two must change together.
QByteArray FidLines(const devices::TNBioBSP& bio)
{
    QByteArray lines;
    for (const devices::TFingerprintEntry& e : bio.IndexSearch.Entries())
        lines += QByteArray::number(e.UserID) + '\t' + QByteArray::number(e.FingerID) + '\t' +
                 QByteArray::number(e.SampleNumber) + "\r\n";
    return lines;
}

} // namespace

QString DataFolder(const QString& databasePath)
{
    // "SRV:C:\Sys\Dados\BASE.FDB" is cut to "SRV:C:\Sys\" and becomes "\\SRV\Sys\";
    // "LOCALHOST:C:\Sys\Dados\BASE.FDB" becomes "C:\Sys\"; "/srv/app/dados/base.fdb" gives
    // "/srv/app/". The closing separator stays.
    QString p = databasePath;
    // An embedded database named by a plain local path: its parent folder, as it stands.
    const bool localPath = p.startsWith(QLatin1Char('/'));
    const QChar sep = localPath ? QLatin1Char('/') : QLatin1Char('\\');
    while (!p.isEmpty() && p.back() != sep) p.chop(1);
    // Drops the separator itself; otherwise the next loop would stop at once and remove only one
    // component.
    if (!p.isEmpty()) p.chop(1);
    while (!p.isEmpty() && p.back() != sep) p.chop(1);
    if (localPath) return p;
    if ((QStringLiteral(" ") + p).contains(QLatin1String("LOCALHOST"), Qt::CaseSensitive))
        return FuncoesU::ReplaceFirst(p, QStringLiteral("LOCALHOST:"), QString());
    return QStringLiteral("\\\\") + FuncoesU::ReplaceFirst(p, QStringLiteral(":C:"), QString());
}

QString IndexFolder(const QString& dataFolder)
{
    const QString folder = win::MapPath(dataFolder);
    if (folder.isEmpty() || !win::IsInsideDataRoot(folder)) return QString();
    return folder;
}

QString StationIndexFolder(const QString& serverName) { return IndexFolder(DataFolder(serverName)); }

TFingerprintFiles::TFingerprintFiles(const QString& folder) : folder_(folder) {}

QString TFingerprintFiles::File(const QString& name) const
{
    // Without this test an empty folder would give a name relative to the working directory.
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(name);
}

QString TFingerprintFiles::Isdb() const { return File(QStringLiteral("clientes.ISDB")); }
QString TFingerprintFiles::Isdb2() const { return File(QStringLiteral("clientes2.ISDB")); }
QString TFingerprintFiles::Fid() const { return File(QStringLiteral("clientes.FID")); }
QString TFingerprintFiles::LockFile() const { return File(QStringLiteral("clientes.ISDB.lock")); }

bool TFingerprintFiles::HasDatabase() const { return QFile::exists(Isdb()); }

bool TFingerprintFiles::EnsureDatabase()
{
    if (HasDatabase()) return true;
    // Enrol calls this with the lock held, so two stations cannot both create the first database.
    if (folder_.isEmpty()) return false;
    QDir().mkpath(folder_);
    return devices::WriteOwnerOnlyFile(Isdb(), QByteArray());
}

QList<TTemplate> TFingerprintFiles::ReadList() const
{
    QList<TTemplate> out;
    QFile file(Fid());
    if (!file.open(QIODevice::ReadOnly)) return out;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.split('\t');
        bool ok1 = false, ok2 = false, ok3 = false;
        TTemplate t;
        if (f.size() == 3) {
            t.User = f[0].toInt(&ok1);
            t.Finger = f[1].toInt(&ok2);
            t.Sample = f[2].toInt(&ok3);
        }
        // One malformed line discards the whole list, lines already read included. A line without
        // exactly three fields leaves the flags false and ends here too.
        if (!ok1 || !ok2 || !ok3) return {};
        out << t;
    }
    return out;
}

QString TFingerprintFiles::Enrol(int user)
{
    if (user <= 0 || folder_.isEmpty()) return kTryAgain;
    // The finger is read first: the lock is held only while the files change.
    devices::TNBioBSP reader;
    reader.Device.Open(255);
    if (reader.Device.ErrorCode != devices::bioNone) return QStringLiteral("Erro ao conectar ao leitor !");
    reader.Extraction.Enroll();
    // Noted before the close, so that the device is closed after a failed reading as well.
    const bool read = reader.Extraction.ErrorCode == devices::bioNone;
    reader.Device.Close(255);
    if (!read) return QStringLiteral("Falha na Leitura!");
    const QString fir = reader.Extraction.TextEncodeFIR;

    // The first enrolment may find the folder not made yet: the lock lies in it.
    QDir().mkpath(folder_);
    // Released by its destructor on every return below.
    QLockFile lock(LockFile());
    if (!lock.tryLock(LockTimeoutMs)) return kTryAgain;
    if (!EnsureDatabase()) return kTryAgain;
    // A fresh object loaded under the lock holds what other stations saved while the finger was
    // being read.
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(Isdb());
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return kTryAgain;
    bio.IndexSearch.AddFIR(fir, user);
    // A failed add is tried once more before giving up.
    if (bio.IndexSearch.ErrorCode != devices::bioNone) bio.IndexSearch.AddFIR(fir, user);
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return kCommunication;
    if (BeforeSave) BeforeSave();
    bio.IndexSearch.SaveDBToFile(Isdb2());
    // The database is replaced only after its copy was saved; a failed copy leaves clientes.ISDB
    // untouched.
    if (bio.IndexSearch.ErrorCode == devices::bioNone) bio.IndexSearch.SaveDBToFile(Isdb());
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return kCommunication;
    return devices::WriteOwnerOnlyFile(Fid(), FidLines(bio)) ? QString() : kCommunication;
}

QString TFingerprintFiles::RemoveAll(int user)
{
    if (!HasDatabase()) return QString();
    QLockFile lock(LockFile());
    if (!lock.tryLock(LockTimeoutMs)) return kTryAgain;
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(Isdb());
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return kTryAgain;
    // A separate list to walk, since RemoveData changes the database inside the loop.
    const QList<devices::TFingerprintEntry> entries = bio.IndexSearch.Entries();
    bool removed = false;
    for (const devices::TFingerprintEntry& e : entries) {
        if (e.UserID != user) continue;
        bio.IndexSearch.RemoveData(e.UserID, e.FingerID, e.SampleNumber);
        // Returns before any save, so the files still hold all the user's templates.
        if (bio.IndexSearch.ErrorCode != devices::bioNone) return kTryAgain;
        removed = true;
    }
    // Nothing matched, so the files are not rewritten.
    if (!removed) return QString();
    if (BeforeSave) BeforeSave();
    bio.IndexSearch.SaveDBToFile(Isdb2());
    if (bio.IndexSearch.ErrorCode == devices::bioNone) bio.IndexSearch.SaveDBToFile(Isdb());
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return kCommunication;
    return devices::WriteOwnerOnlyFile(Fid(), FidLines(bio)) ? QString() : kCommunication;
}

} // namespace ClientesDigitais
