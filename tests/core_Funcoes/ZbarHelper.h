#pragma once
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

// Text of the symbols zbarimg finds in a picture (empty when none); nothing when zbarimg is
// missing.
inline std::optional<QString> DecodeWithZbar(const QString& pngPath)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) return std::nullopt;
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), pngPath});
    if (!zbar.waitForFinished(20000)) return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
