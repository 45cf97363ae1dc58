#pragma once
// Comparison of an output with its reviewed reference file. MIRAV_UPDATE_GOLDEN=1 writes the
// references again from the outputs; a reference that does not exist is written too, but the
// comparison fails, so a new reference is reviewed before it is trusted.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace golden {

inline bool Updating() { return qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN"); }

inline ::testing::AssertionResult Matches(const QString& path, const QByteArray& actual)
{
    QFile reference(path);
    const bool existed = reference.exists();
    if (Updating() || !existed) {
        QDir().mkpath(QFileInfo(path).path());
        if (!reference.open(QIODevice::WriteOnly) || reference.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write the reference " << path.toStdString();
        reference.close();
        if (!existed)
            return ::testing::AssertionFailure()
                   << "no reference " << path.toStdString() << ": written from this output, review it";
        return ::testing::AssertionSuccess();
    }
    if (!reference.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read the reference " << path.toStdString();
    const QByteArray expected = reference.readAll();
    if (expected == actual) return ::testing::AssertionSuccess();
    // The first line that differs, so a long report shows where it went wrong.
    const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
    qsizetype line = 0;
    while (line < e.size() && line < a.size() && e[line] == a[line]) ++line;
    return ::testing::AssertionFailure() << path.toStdString() << " differs at line " << line + 1
                                         << "\n  reference: " << (line < e.size() ? e[line].toStdString() : "<end>")
                                         << "\n  output:    " << (line < a.size() ? a[line].toStdString() : "<end>")
                                         << "\n(MIRAV_UPDATE_GOLDEN=1 writes the references again)";
}

inline ::testing::AssertionResult Matches(const QString& path, const QString& text)
{
    return Matches(path, text.toUtf8());
}

} // namespace golden
