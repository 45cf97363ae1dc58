#pragma once
// What the layouts' return readers share: the dates of a record, and the issuer's values taken
// from a file without a blank one wiping out what the user configured.

#include "banking/RvdCnab.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QString>

namespace rvd::leitura {

inline rtl::TDateTime ReadDate6(const QString& line, int n, int col)
{
    return cnab::Date(line, n, col, cnab::TDateFormat::ddmmyy, rtl::TwoDigitYearWindow());
}

inline rtl::TDateTime ReadDate8(const QString& line, int n, int col)
{
    return cnab::Date(line, n, col, cnab::TDateFormat::ddmmyyyy, 0);
}

// A branch or account of the file as its number; blank or zero keeps the configured one.
template <typename Setter> void TakeNumber(const QString& field, Setter set)
{
    QString digits = rvd::OnlyNumber(field);
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (!digits.isEmpty()) set(digits);
}

inline void TakeText(QString& target, const QString& value)
{
    if (!value.isEmpty()) target = value;
}

} // namespace rvd::leitura
