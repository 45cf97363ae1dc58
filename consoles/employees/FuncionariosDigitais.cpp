/*
 * Enrols, lists and removes fingerprints, handing refreshed sample lists back to the caller. Plain
 * functions turn the list file into TSample values and back and pick out one employee's samples;
 * TEmployeeFingerprints combines them with the reader's component. Enrol and Remove take the same
 * path: lock, load the index, read the list, change both in memory, save the index, then the list.
 * Load takes no lock and writes nothing.
 */
#include "consoles/employees/FuncionariosDigitais.h"

#include "core/DadosRules.h"
#include "platform/devices/Fingerprint.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

namespace FuncionariosDigitais {

const char* const kSaveFirst = "Favor salvar o funcionário primeiro!";
const char* const kNoReader = "Erro ao conectar ao leitor !";
const char* const kReadFailed = "Falha na Leitura!";
const char* const kCommunication = "Falha na comunicação!";
const char* const kRemoveFailed = "Falha ao remover!";
const char* const kRemoved = "Removido com sucesso!";
const char* const kNotSaved = "Não foi possível gravar o arquivo de digitais!";

namespace {

const int kDevice = 255;

QString Text(const char* s) { return QString::fromUtf8(s); }

// The index under the lock: a missing one is the first, empty index.
bool LoadIndex(devices::TNBioBSP& bio, const QString& index)
{
    if (!QFile::exists(index)) {
        bio.IndexSearch.ClearDB();
        return true;
    }
    bio.IndexSearch.LoadDBFromFile(index);
    return bio.IndexSearch.ErrorCode == devices::bioNone;
}

// ok tells a file that could not be opened from one that holds no samples; the returned list is
// empty in both cases.
QList<TSample> ReadListFile(const QString& name, bool* ok = nullptr)
{
    QFile file(name);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok) *ok = opened;
    return opened ? ParseList(file.readAll()) : QList<TSample>{};
}

} // namespace

// The last five characters are cut unchecked, so the name must end in a five-character extension:
// "funcionarios.ISDB" becomes "funcionarios.FID".
QString ListFileName(const QString& indexName) { return indexName.left(indexName.size() - 5) + QStringLiteral(".FID"); }

QList<TSample> ParseList(const QByteArray& content)
{
    QList<TSample> out;
    for (QByteArray line : content.split('\n')) {
        // Splitting at LF leaves the CR on each line, and toInt must not decide over it. "7 TAB 2
        // TAB 1 CR LF" gives user 7, finger 2, sample 1, and the empty piece after the last LF is
        // skipped.
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.split('\t');
        bool ok1 = false, ok2 = false, ok3 = false;
        TSample s;
        // With fewer than three fields the flags stay false and the line counts as damaged; fields
        // after the third are ignored.
        if (f.size() >= 3) {
            s.User = f[0].toInt(&ok1);
            s.Finger = f[1].toInt(&ok2);
            s.Sample = f[2].toInt(&ok3);
        }
        // A damaged line ends the reading; what was read stays.
        if (!ok1 || !ok2 || !ok3) break;
        out << s;
    }
    return out;
}

QByteArray ListBytes(const QList<TSample>& all)
{
    QByteArray out;
    for (const TSample& s : all)
        out += QByteArray::number(s.User) + '\t' + QByteArray::number(s.Finger) + '\t' + QByteArray::number(s.Sample) +
               "\r\n";
    return out;
}

TLists Split(const QList<TSample>& all, int employee)
{
    TLists l;
    l.All = all;
    const QString code = QString::number(employee);
    for (const TSample& s : all)
        if (QString::number(s.User) == code) l.Employee << s;
    return l;
}

QString StationFolder(const QString& serverNameValue)
{
    return win::MapPath(DadosRules::FingerprintFolder(serverNameValue));
}

TEmployeeFingerprints::TEmployeeFingerprints(const QString& folder) : folder_(folder) {}

QString TEmployeeFingerprints::Index() const { return QDir(folder_).filePath(QStringLiteral("funcionarios.ISDB")); }
QString TEmployeeFingerprints::List() const { return ListFileName(Index()); }
QString TEmployeeFingerprints::LockFile() const { return Index() + QStringLiteral(".lock"); }

bool TEmployeeFingerprints::Load(int employee, TLists& out) const
{
    // Cleared before any return, so that a failed load cannot leave another employee's samples in
    // the caller's lists.
    out = {};
    if (folder_.isEmpty()) return false;
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(Index());
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return false;
    bool read = false;
    out = Split(ReadListFile(List(), &read), employee);
    return read;
}

bool TEmployeeFingerprints::Save(const QList<TSample>& all) const
{
    return devices::WriteOwnerOnlyFile(List(), ListBytes(all));
}

QString TEmployeeFingerprints::Enrol(int employee, bool saved, TLists& lists)
{
    if (!saved || employee <= 0) return Text(kSaveFirst);
    // The result is ignored on purpose: before the first enrolment there are no files, and that
    // must not stop it.
    Load(employee, lists);
    if (folder_.isEmpty()) return Text(kNotSaved);
    // The finger is read first, the reader closed again; only then are the files touched.
    devices::TNBioBSP reader;
    reader.Device.Open(kDevice);
    if (reader.Device.ErrorCode != devices::bioNone) {
        reader.Device.Close(kDevice);
        return Text(kNoReader);
    }
    reader.Extraction.Enroll();
    // The outcome is kept until the device is closed, so a failed reading releases the reader too.
    const bool read = reader.Extraction.ErrorCode == devices::bioNone;
    reader.Device.Close(kDevice);
    if (!read) return Text(kReadFailed);
    const QString fir = reader.Extraction.TextEncodeFIR;

    // The folder has to exist before the lock, because the lock file is created inside it.
    QDir().mkpath(folder_);
    QLockFile lock(LockFile());
    // Waits at most LockTimeoutMs for another station. The QLockFile destructor releases the lock
    // on every return below.
    if (!lock.tryLock(LockTimeoutMs)) return Text(kNotSaved);
    devices::TNBioBSP bio;
    if (!LoadIndex(bio, Index())) return Text(kCommunication);
    // Read again under the lock: the lists loaded at the start may be out of date by the time the
    // finger has been read.
    QList<TSample> all = ReadListFile(List());
    bio.IndexSearch.AddFIR(fir, employee);
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return Text(kCommunication);
    for (int i = 1; i <= bio.IndexSearch.Count(); ++i) {
        const devices::TFingerprintEntry& e = bio.IndexSearch.Item(i);
        all << TSample{e.UserID, e.FingerID, e.SampleNumber};
    }
    if (BeforeSave) BeforeSave();
    bio.IndexSearch.SaveDBToFile(Index());
    // The order of the two tests matters: the list is written only once the index has been saved.
    if (bio.IndexSearch.ErrorCode != devices::bioNone || !Save(all)) return Text(kNotSaved);
    lists = Split(all, employee);
    return QString();
}

QString TEmployeeFingerprints::Remove(int employee, const TSample& sample, TLists& lists)
{
    // A missing index is refused here because LoadIndex would accept it as an empty one.
    if (folder_.isEmpty() || !QFile::exists(Index())) return Text(kRemoveFailed);
    QLockFile lock(LockFile());
    if (!lock.tryLock(LockTimeoutMs)) return Text(kRemoveFailed);
    devices::TNBioBSP bio;
    if (!LoadIndex(bio, Index())) return Text(kRemoveFailed);
    QList<TSample> all = ReadListFile(List());
    // -1 when the index holds a sample that the list lacks; the removal from the index still goes
    // ahead and the list is written back unchanged.
    const qsizetype at = all.indexOf(sample);
    bio.IndexSearch.RemoveData(sample.User, sample.Finger, sample.Sample);
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return Text(kRemoveFailed);
    if (at >= 0) all.removeAt(at);
    if (BeforeSave) BeforeSave();
    bio.IndexSearch.SaveDBToFile(Index());
    if (bio.IndexSearch.ErrorCode != devices::bioNone || !Save(all)) return Text(kNotSaved);
    lists = Split(all, employee);
    // Success returns a text as well, unlike Enrol, so a caller cannot tell success by an empty
    // result.
    return Text(kRemoved);
}

} // namespace FuncionariosDigitais
