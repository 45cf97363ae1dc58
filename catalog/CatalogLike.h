#pragma once
// Typed text inside a LIKE pattern: "%", "_" and the escape character itself match literally.
// Every statement that takes such a pattern says ESCAPE '\'.

#include <QString>

namespace catalog {

inline QString LikeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace catalog
