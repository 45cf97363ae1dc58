#pragma once
// What the screens wrote to the error folder ("c:\rivurudi\erros\"), every file's text joined.

#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QString>

inline QString ErrorFilesWritten()
{
    QString written;
    const QDir errors(win::MapPath("c:\\rivurudi\\erros\\"));
    for (const QString& name : errors.entryList(QDir::Files)) {
        QFile file(errors.filePath(name));
        if (file.open(QIODevice::ReadOnly)) written += QString::fromUtf8(file.readAll());
    }
    return written;
}
