// Ini files: any bytes read without harm; a write that is accepted reads back, and keeps the
// other values of its section as they were.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <QList>
#include <QPair>

namespace fuzz {

namespace {

QString OneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

// Input: file bytes, then NUL-separated section, key and value to write.
int IniReader(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = Bytes(data, size).split('\0');
    const QString path = ScratchFolder() + QStringLiteral("/fuzz.ini");
    try {
        rtl::WriteFileBytes(path, parts.value(0));
    } catch (const rtl::Exception&) {
        return 0;
    }
    rtl::TIniFile ini(path);
    const QStringList sections = ini.ReadSections();
    for (const QString& s : sections)
        for (const QString& k : ini.ReadSection(s)) ini.ReadString(s, k, QString());
    if (parts.size() < 4) return 0;

    const QString section = QString::fromUtf8(parts[1]);
    const QString key = QString::fromUtf8(parts[2]);
    const QString value = QString::fromUtf8(parts[3]);
    QList<QPair<QString, QString>> before;
    for (const QString& k : ini.ReadSection(section)) before.append({k, ini.ReadString(section, k, QString())});
    try {
        ini.WriteString(section, key, value);
    } catch (const rtl::Exception&) {
        return 0; // refused names
    }
    rtl::TIniFile again(path);
    FuzzCheck(again.ReadString(section, key, QStringLiteral("\x01missing")) == OneLine(value),
              "written value reads back");
    const QString written = OneLine(key).trimmed();
    for (const auto& [k, v] : before) {
        if (k.compare(written, Qt::CaseInsensitive) == 0) continue;
        FuzzCheck(again.ReadString(section, k, QStringLiteral("\x01missing")) == v,
                  "other values of the section unchanged");
    }
    return 0;
}

} // namespace fuzz
