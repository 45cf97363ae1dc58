#pragma once
// The columns a routine writes as one line of text ("NOTA_MESA=12 NF=null"), for comparing with a
// table of cases.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

inline QString Dump(const QList<std::pair<QString, QVariant>>& columns)
{
    QStringList out;
    for (const auto& [column, value] : columns)
        out << column + QLatin1Char('=') + (value.isNull() ? QStringLiteral("null") : value.toString());
    return out.join(QLatin1Char(' '));
}
