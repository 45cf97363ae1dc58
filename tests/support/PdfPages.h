#pragma once
// Pages of a PDF as PNG pictures by pdftoppm. Its own PNG writer spends about nine tenths of a
// 300 dpi page on compression, so the pages are rendered as plain PPM/PGM files and written as
// PNG with light compression; the pictures and their names are the ones "pdftoppm -png" gives.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs "pdftoppm <options> <pdf> <prefix>" (options without -png) and turns every picture it
// wrote for the prefix into prefix....png; false when pdftoppm failed or a picture could not be
// written.
inline bool PdfToPng(const QStringList& options, const QString& pdf, const QString& prefix)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), QStringList(options) << pdf << prefix);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    const QFileInfo stem(prefix);
    QDir dir = stem.absoluteDir();
    bool ok = true;
    for (const QString& name :
         dir.entryList({stem.fileName() + QStringLiteral("*.ppm"), stem.fileName() + QStringLiteral("*.pgm"),
                        stem.fileName() + QStringLiteral("*.pbm")},
                       QDir::Files)) {
        const QString raw = dir.filePath(name);
        const QImage page(raw);
        QImageWriter w(raw.left(raw.size() - 4) + QStringLiteral(".png"), "png");
        w.setQuality(80); // zlib level 1: a larger file, a fraction of the time
        ok = !page.isNull() && w.write(page) && ok;
        QFile::remove(raw);
    }
    return ok;
}

// The Interleaved 2 of 5 bar codes zbarimg reads on the pages of a PDF rendered at 300 dpi, in
// page order; the pictures are written under `dir` and removed again.
inline QStringList ReadBarcodes(const QString& pdf, const QString& dir)
{
    QStringList out;
    if (!PdfToPng({QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray")}, pdf,
                  dir + QStringLiteral("/bc")))
        return out;
    for (const QString& png : QDir(dir).entryList({QStringLiteral("bc*.png")}, QDir::Files, QDir::Name)) {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                    QStringLiteral("-Si25.enable"), dir + QLatin1Char('/') + png});
        zbar.waitForFinished(60000);
        for (const QString& l :
             QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << l.trimmed();
        QFile::remove(dir + QLatin1Char('/') + png);
    }
    return out;
}

} // namespace testsupport
