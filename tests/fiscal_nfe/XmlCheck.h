/*
 * Writes the XML to a temporary file and runs the external xmllint on it. The result is an empty
 * string when the document parses, and otherwise the reason as text.
 */
#pragma once
// Well-formedness through xmllint, independent of the code under test.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

inline QString XmllintErrors(const QString& xml)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("doc.xml");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write");
    f.write(xml.toUtf8());
    // Closing flushes the buffered bytes, so xmllint reads the whole document.
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), caminho});
    if (!p.waitForFinished(30000)) return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" (exit ") + QString::number(p.exitCode()) +
               QLatin1Char(')');
    return QString();
}
