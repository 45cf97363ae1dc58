#include "db/testing/TestDatabase.h"

#include "db/Schema.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace {

QString SchemaFingerprint()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    // How the template is made counts too: a template of an older fixture is not reused.
    h.addData(
        QByteArrayLiteral("escrita sem sincronizar; linhas do esquema registradas; empresa com valores de linha nova"));
    QDir d(dbschema::SchemaDir());
    for (auto& f : dbschema::SchemaFiles(d.path())) {
        QFile file(d.filePath(f));
        if (file.open(QIODevice::ReadOnly)) {
            h.addData(f.toUtf8());
            h.addData(file.readAll());
        }
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

} // namespace

void TestDatabase::PrepareEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A process started by a test inherits the parent's engine folder, so both share locks and events.
        if (!qEnvironmentVariableIsEmpty("FIREBIRD")) return;
        static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/mirav-fbroot-XXXXXX"));
        // Test databases are small and each connection has its own page cache: the program's
        // default (2048 pages) made every connect and disconnect of a test cost a third more.
        QFile conf(root.path() + QStringLiteral("/firebird.conf"));
        if (conf.open(QIODevice::WriteOnly))
            conf.write("ServerMode = Classic\n"
                       "DefaultDbCachePages = 256\n");
        conf.close();
        data::UseEngineRoot(root.path());
    });
}

QString TestDatabase::SupervisorPassword() { return QStringLiteral("teste-supervisor"); }

namespace {

// Makes `target` from the schema files of `dir` unless it is there, under a file lock shared by
// the test processes; a half-made file never takes the name.
void MakeKept(const QString& target, const QString& dir)
{
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(120000);
    if (!lock.lock()) throw EDatabaseError(QStringLiteral("Não foi possível travar %1").arg(lock.fileName()));
    if (QFileInfo::exists(target)) return;
    QString building = target + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    // A test database lives for one test: its commits need not reach the disk. Copies of
    // the template inherit the setting, so parallel runs do not queue behind disk waits.
    dbschema::CreateDatabase(building, TestDatabase::SupervisorPassword(), dir, {QStringLiteral("FORCED WRITES=OFF")});
    if (!QFile::rename(building, target)) {
        QFile::remove(building);
        throw EDatabaseError(QStringLiteral("Não foi possível gravar o modelo %1").arg(target));
    }
}

QString KeptFolder()
{
    QString dir = QDir::tempPath() + QStringLiteral("/mirav-test-templates");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

QString TestDatabase::TemplatePath()
{
    static QString path;
    static std::once_flag once;
    std::call_once(once, [] {
        PrepareEngine();
        QString target = KeptFolder() + QStringLiteral("/modelo-") + SchemaFingerprint() + QStringLiteral(".fdb");
        MakeKept(target, dbschema::SchemaDir());
        path = target;
    });
    return path;
}

QString TestDatabase::TemplateOf(const QString& dir)
{
    static std::mutex guard;
    static QMap<QString, QString> made;
    std::lock_guard<std::mutex> hold(guard);
    if (made.contains(dir)) return made.value(dir);
    PrepareEngine();
    // Besides the files, the test program that makes it: these templates stand for databases
    // that other code made, and a rebuilt program may make them otherwise.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(SchemaFingerprint().toUtf8());
    const QFileInfo self(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    h.addData(self.absoluteFilePath().toUtf8());
    h.addData(QByteArray::number(self.size()) + ' ' + QByteArray::number(self.lastModified().toMSecsSinceEpoch()));
    QDir d(dir);
    for (auto& f : dbschema::SchemaFiles(d.path())) {
        QFile file(d.filePath(f));
        if (file.open(QIODevice::ReadOnly)) {
            h.addData(f.toUtf8());
            h.addData(file.readAll());
        }
    }
    QString target = KeptFolder() + QStringLiteral("/outro-") + QString::fromLatin1(h.result().toHex().left(16)) +
                     QStringLiteral(".fdb");
    MakeKept(target, dir);
    made.insert(dir, target);
    return target;
}

void TestDatabase::CopyTo(const QString& templatePath, const QString& path)
{
    if (!QFile::copy(templatePath, path))
        throw EDatabaseError(QStringLiteral("Não foi possível copiar o modelo para %1").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

const QString kFileName = QStringLiteral("teste.fdb");

// The folder of the last test database this process let go, for the next copy to write over:
// filling a file's blocks again costs the kernel less than half of making a new file and
// removing the old one, and a test process copies the template dozens of times.
class TSpareFolder {
public:
    ~TSpareFolder()
    {
        if (!dir_.isEmpty()) QDir(dir_).removeRecursively();
    }
    QString Take()
    {
        std::lock_guard<std::mutex> hold(guard_);
        return std::exchange(dir_, QString());
    }
    // False when a folder is kept already: the caller removes its own.
    bool Keep(const QString& dir)
    {
        std::lock_guard<std::mutex> hold(guard_);
        if (!dir_.isEmpty()) return false;
        dir_ = dir;
        return true;
    }

private:
    std::mutex guard_;
    QString dir_;
};

TSpareFolder& Spare()
{
    static TSpareFolder spare;
    return spare;
}

// Writes the template over the database file at `path`, unless a connection of any process still
// holds it (the engine keeps a shared lock on every database file it has open) or it cannot.
bool WriteOver(const QString& source, const QString& path)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat st {};
    bool ok = out >= 0 && ::fstat(in, &st) == 0 && ::flock(out, LOCK_EX | LOCK_NB) == 0;
    off_t offset = 0;
    while (ok && offset < st.st_size) {
        const ssize_t n = ::sendfile(out, in, &offset, size_t(st.st_size - offset));
        ok = n > 0;
    }
    ok = ok && ::ftruncate(out, st.st_size) == 0;
    if (out >= 0) ::close(out);
    ::close(in);
    return ok;
}

// A test left the folder as it found it: the database file alone.
bool OnlyTheDatabase(const QString& dir)
{
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return entries.size() == 1 && entries.first() == kFileName &&
           QFileInfo(dir + QLatin1Char('/') + kFileName).isFile();
}

} // namespace

std::unique_ptr<TestDatabase> TestDatabase::Create()
{
    QString source = TemplatePath();
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    QString spare = Spare().Take();
    if (!spare.isEmpty()) {
        const QString path = spare + QLatin1Char('/') + kFileName;
        if (WriteOver(source, path)) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            t->dir_ = spare;
            t->path_ = path;
        } else {
            QDir(spare).removeRecursively();
        }
    }
    if (t->dir_.isEmpty()) {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mirav-testdb-XXXXXX"));
        dir.setAutoRemove(false);
        if (!dir.isValid()) throw EDatabaseError(QStringLiteral("Não foi possível criar a pasta temporária"));
        t->dir_ = dir.path();
        t->path_ = t->dir_ + QLatin1Char('/') + kFileName;
        CopyTo(source, t->path_);
    }
    t->db_ = std::make_unique<TDatabase>();
    t->db_->Params = t->Params();
    t->db_->Open();
    return t;
}

QStringList TestDatabase::Params() const
{
    return {QStringLiteral("SERVER NAME=") + path_, QStringLiteral("USER NAME=SYSDBA")};
}

TestDatabase::~TestDatabase()
{
    db_.reset();
    if (dir_.isEmpty()) return;
    // The next test of this process writes its copy over this one; anything else the test left
    // in the folder goes with it.
    if (!OnlyTheDatabase(dir_) || !Spare().Keep(dir_)) QDir(dir_).removeRecursively();
}
