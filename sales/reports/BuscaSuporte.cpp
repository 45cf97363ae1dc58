/*
 * Writes the SQL text of a search to one fixed file while the activity log is on, replacing what
 * the previous call left there.
 */
#include "sales/reports/BuscaSuporte.h"

#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BuscaSuporte {

QString Caminho() { return win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt")); }

void Grava(bool activityLogOn, const QString& sql)
{
    if (!activityLogOn) return;
    const QString path = Caminho();
    // Opening a file for writing does not create its missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Owner-only before the first byte is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(sql.toUtf8());
}

} // namespace BuscaSuporte
