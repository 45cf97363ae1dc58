#include "programs/fila/FilaFuncoes.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/win/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace fila {

QString QrCodeFile() { return QStringLiteral("c:\\rivurudi\\mirav\\qrcode.png"); }

QImage SaveQrCodePng(const QString& text)
{
    try {
        const QString target = win::MapFileForWriting(QrCodeFile());
        if (target.isEmpty()) return {};
        QFile::remove(target);
        QByteArray bytes;
        QBuffer memory(&bytes);
        memory.open(QIODevice::ReadWrite);
        FuncoesU::FetchQrChart(110, 110, 0, text, memory);
        if (bytes.isEmpty()) return {};
        QImage image;
        if (!image.loadFromData(bytes, "PNG")) return {};
        // The chart's own bytes are the picture's PNG: written as they are, not encoded again.
        QFile file(target);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!written) {
            QFile::remove(target);
            return {};
        }
        return image;
    } catch (const std::exception&) {
        // No QR code image: the print goes without it.
    }
    return {};
}

void CopyFileToFolder(const QString& file, const QString& folder)
{
    try {
        const QString target = win::MapPath(folder);
        if (QFileInfo(target).isFile()) return;
        // One level only: a missing parent makes the creation, and so the copy, fail.
        const QDir dir(target);
        if (!dir.exists() && !QDir().mkdir(dir.absolutePath())) return;
        const QString source = win::MapPath(file);
        const QString destination = dir.filePath(QFileInfo(source).fileName());
        if (QFileInfo::exists(destination)) return;
        QFile::copy(source, destination);
    } catch (const std::exception&) {
        // The shared copy is a spare: the file stays in its own folder.
    }
}

} // namespace fila
