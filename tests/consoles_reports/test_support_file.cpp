// The support copy of the last statement: only while the activity log is on, owner-only, the text
// as given (the statement's parameters are never in it).

#include "consoles/reports/BuscaSuporte.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SupportFile, WrittenOnlyWhileTheActivityLogIsOnAndReadableByTheOwnerAlone)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    const QString path = BuscaSuporte::Caminho();
    ASSERT_TRUE(path.startsWith(home.path())) << path.toStdString();
    BuscaSuporte::Grava(false, "select 1 from rdb$database where x=:pTexto");
    EXPECT_FALSE(QFile::exists(path));
    BuscaSuporte::Grava(true, "select 1 from rdb$database where x=:pTexto");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "select 1 from rdb$database where x=:pTexto");
    EXPECT_EQ(f.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // Replaced, not appended.
    BuscaSuporte::Grava(true, "select 2");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "select 2");
    qunsetenv("MIRAV_HOME");
}
