#pragma once
// A private data root with its own ports.ini for each test.

#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class DevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        oldHome_ = qgetenv("MIRAV_HOME");
        qputenv("MIRAV_HOME", dir_.path().toUtf8());
    }
    void TearDown() override
    {
        if (oldHome_.isEmpty()) qunsetenv("MIRAV_HOME");
        else qputenv("MIRAV_HOME", oldHome_);
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Lines "NAME=target" of section [PORTAS].
    void MapPorts(const QStringList& lines)
    {
        QFile f(Path(QStringLiteral("ports.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[PORTAS]\n" + lines.join(u'\n').toUtf8() + "\n");
    }

    // The message of the rtl::Exception f throws; empty when it throws none.
    static QString ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return QString();
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};
