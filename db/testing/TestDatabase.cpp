#include "db/testing/TestDatabase.h"

#include "db/Schema.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QTemporaryDir>
#include <mutex>

namespace {

QString SchemaFingerprint()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    // How the template is made counts too: a template of an older fixture is not reused.
    h.addData(QByteArrayLiteral("escrita sem sincronizar; linhas do esquema registradas; empresa com valores de linha nova"));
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
    QString target = KeptFolder() + QStringLiteral("/outro-") + QString::fromLatin1(h.result().toHex().left(16)) + QStringLiteral(".fdb");
    MakeKept(target, dir);
    made.insert(dir, target);
    return target;
}

void TestDatabase::CopyTo(const QString& templatePath, const QString& path)
{
    if (!QFile::copy(templatePath, path)) throw EDatabaseError(QStringLiteral("Não foi possível copiar o modelo para %1").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<TestDatabase> TestDatabase::Create()
{
    QString source = TemplatePath();
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mirav-testdb-XXXXXX"));
    dir.setAutoRemove(false);
    if (!dir.isValid()) throw EDatabaseError(QStringLiteral("Não foi possível criar a pasta temporária"));
    t->dir_ = dir.path();
    t->path_ = t->dir_ + QStringLiteral("/teste.fdb");
    CopyTo(source, t->path_);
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
    if (!dir_.isEmpty()) QDir(dir_).removeRecursively();
}
