#pragma once
// One statement of a report: its lines and its named parameters, bound by the screen that runs it.

#include "platform/rtl/DateUtils.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

struct TConsultaRelatorio {
    QStringList Linhas;
    std::vector<std::pair<QString, QVariant>> Parametros;
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
    bool Vazia() const { return Linhas.isEmpty(); }
};

// A moment of a row as the database gave it (a date-time, or the day count of the runtime).
inline QDateTime MomentoDe(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return v.toDateTime();
    return rtl::DateTimeToQDateTime(v.toDouble());
}
