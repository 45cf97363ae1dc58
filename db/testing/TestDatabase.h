#pragma once
// Test databases: a template made once from db/schema/ (shared by the test processes of a build,
// guarded by a file lock) and copied for each test; the embedded engine runs from a private folder.
//
//   auto db = TestDatabase::Create();
//   TQuery q(db->Database());  ...  db->Path()

#include <QString>
#include <QStringList>

#include <memory>

class TDatabase;

class TestDatabase {
public:
    // A fresh copy of the template, connected. Throws on failure.
    static std::unique_ptr<TestDatabase> Create();
    // The supervisor "ADM" password of the template's seed row.
    static QString SupervisorPassword();
    // Path of the template (created on first use).
    static QString TemplatePath();
    // Makes the embedded engine run from a private folder of this process (idempotent).
    static void PrepareEngine();
    // Path of a database made by dbschema::CreateDatabase from the schema files of `dir` (an older
    // schema, say), made once and kept like the template for the processes of this test program.
    // Copy it (CopyTo); never open it where it lies, as another process may be copying it.
    static QString TemplateOf(const QString& dir);
    // A writable copy of a template at `path`, not connected. Throws on failure.
    static void CopyTo(const QString& templatePath, const QString& path);

    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    TDatabase* Database() const { return db_.get(); }
    const QString& Path() const { return path_; }
    // Parameter lines for a second connection to the same file.
    QStringList Params() const;

private:
    TestDatabase() = default;
    std::unique_ptr<TDatabase> db_;
    QString dir_;
    QString path_;
};
