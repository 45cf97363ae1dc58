#pragma once
// A cash-register station of the queue program's tests: a scratch data root and working folder,
// a fresh test database with the stations 3 and 4, and helpers over the job tables.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/win/Paths.h"
#include "tests/support/EventWait.h"
#include "tests/support/PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class FilaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = dir.path() + "/home";
        work = dir.path() + "/work";
        QDir().mkpath(home);
        QDir().mkpath(work);
        qputenv("MIRAV_HOME", home.toUtf8());
        db = TestDatabase::Create();
        AddStation(3, 3, "TERMICA");
        AddStation(4, 4, "NENHUMA");
    }

    int Exec(const QString& sql, const QVariantList& params = {}) { return db->Database()->ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        return db->Database()->QueryValue(sql, params);
    }

    void AddStation(int code, int caixa, const QString& receiptPrinter, int serie = 0)
    {
        // Receipts go to the built-in virtual printer, so no job waits for the printer chooser.
        Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_SERIE, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_FISCAL, "
             "ECF_IMP_NRCAIXA, ECF_IMPRESSORA_NFCE) VALUES (?, ?, ?, ?, 'NENHUMA', ?, 'Mirav PDF')",
             {code, QString::number(caixa), serie, receiptPrinter, QString::number(caixa)});
    }

    // A job as Mirav queues it; returns its key.
    int AddJob(const QString& kind, int caixa, int sale, const QString& soImprime = QString(),
               const QString& taken = QString(), const QString& user = "ana")
    {
        const int key = int(db->Database()->GenId("GEN_FILA_ID"));
        Exec("INSERT INTO CAD_FILA (FILA_CODIGO, FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA, FILA_SOIMPRIME, "
             "FILA_IMPRESSO, "
             "FILA_USUARIO) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {key, sale, kind, caixa,
              soImprime.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(soImprime),
              taken.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(taken), user});
        return key;
    }

    // The jobs left, "kind/register/taken" in key order.
    QStringList JobsLeft()
    {
        TQuery q(db->Database());
        q.SQL.SetText("SELECT FILA_TIPO, ECF_NRCAIXA, COALESCE(FILA_IMPRESSO, '-') FROM CAD_FILA ORDER BY FILA_CODIGO");
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString() + "/" + q.Fields(1)->AsString() + "/" + q.Fields(2)->AsString();
        return out;
    }

    // Lines of a file under the data root ("c:\rivurudi\logs\fila.log"); none when it is missing.
    static QStringList FileLines(const QString& windowsName)
    {
        const QString path = win::MapPath(windowsName);
        if (!QFile::exists(path)) return {};
        return rtl::LoadFromFile(path);
    }
    static QStringList ErrorFiles()
    {
        return QDir(win::MapPath("c:\\rivurudi\\erros")).entryList(QDir::Files, QDir::Name);
    }
    static QStringList ErrorTexts()
    {
        QStringList out;
        const QString folder = win::MapPath("c:\\rivurudi\\erros");
        for (const QString& f : ErrorFiles()) out << rtl::LoadFromFile(folder + "/" + f).join("\n");
        return out;
    }

    // The station's CONFIG.INI: a first line that is never read, the database, then the options.
    void WriteConfig(const QStringList& options, const QString& folder = QString())
    {
        QStringList lines = {"[BDE]", "SERVER NAME=" + db->Path(), "USER NAME=SYSDBA"};
        lines << options;
        QFile f((folder.isEmpty() ? work : folder) + "/CONFIG.INI");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
    }

    // The QR codes zbarimg reads on the pages of a spooled PDF, rendered at 203 dpi.
    static QStringList QrCodesOf(const QString& pdf)
    {
        const QString stem = QDir::tempPath() + "/fila-qr-" + QString::number(QCoreApplication::applicationPid());
        testsupport::PdfToPng({"-r", "203"}, pdf, stem);
        QStringList codes;
        for (const QString& png : QDir(QDir::tempPath()).entryList({QFileInfo(stem).fileName() + "*.png"})) {
            QProcess scan;
            scan.start("zbarimg", {"--quiet", "--raw", QDir::tempPath() + "/" + png});
            scan.waitForFinished(30000);
            for (const QString& line : QString::fromUtf8(scan.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
                codes << line;
            QFile::remove(QDir::tempPath() + "/" + png);
        }
        return codes;
    }
    static QString PdfTextOf(const QString& pdf)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Generous: a loaded machine can take seconds to attach a program and hear its first alert,
    // and a wait that holds only costs its own time.
    static bool WaitFor(const std::function<bool()>& done, int ms = 30000) { return testsupport::WaitUntil(done, ms); }

    QTemporaryDir dir;
    QString home, work;
    std::unique_ptr<TestDatabase> db;
};
