#pragma once
// The FEBRABAN rules of the bar code and the digitable line, written here from the standard and
// not from the engine, so the engine's results are checked against an independent reading.

#include <QDate>
#include <QString>

namespace febraban {

// Days since 2000-07-03 in cycles of 9000 (factor 1000 to 9999); "0000" without a due date.
inline QString Factor(const QDate& due)
{
    if (!due.isValid()) return QStringLiteral("0000");
    const qint64 days = QDate(2000, 7, 3).daysTo(due);
    return QString::number(1000 + ((days % 9000) + 9000) % 9000);
}

// The due date a factor stands for, read as a bank reads it: the day of that factor that lies from
// 3000 days before `today` to 5500 days after it; an invalid date for "0000".
inline QDate DueFromFactor(int factor, const QDate& today)
{
    if (factor == 0) return QDate();
    for (int cycle = 0; cycle < 4; ++cycle) {
        const QDate d = QDate(2000, 7, 3).addDays(factor - 1000 + 9000LL * cycle);
        const qint64 after = today.daysTo(d);
        if (after >= -3000 && after <= 5500) return d;
    }
    return QDate();
}

// Sum of the digits times 2..9 from the right, modulus 11.
inline int Remainder11(const QString& digits43)
{
    int sum = 0, weight = 2;
    for (int i = digits43.size() - 1; i >= 0; --i) {
        sum += digits43[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return sum % 11;
}

// The general digit (position 5): 11 - remainder, with 0, 10 and 11 written as 1.
inline QChar GeneralDigit(const QString& digits43)
{
    const int d = 11 - Remainder11(digits43);
    return (d == 0 || d == 10 || d == 11) ? QLatin1Char('1') : QChar(u'0' + d);
}

// Modulus 10 of a field of the digitable line: weights 2, 1 from the right, products above 9
// counted by their digits.
inline QChar Mod10(const QString& digits)
{
    int sum = 0, weight = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        int p = digits[i].digitValue() * weight;
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

struct LineCheck {
    bool fieldsOk = false; // each of the three fields carries its modulus-10 digit
    QString barcode;       // the bar code rebuilt from the line
};

// "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV"
inline LineCheck VerifyDigitableLine(const QString& line)
{
    LineCheck out;
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() != 5) return out;
    QString f1 = parts[0], f2 = parts[1], f3 = parts[2];
    if (f1.size() != 11 || f1[5] != QLatin1Char('.') || f2.size() != 12 || f2[5] != QLatin1Char('.') ||
        f3.size() != 12 || f3[5] != QLatin1Char('.') || parts[3].size() != 1 || parts[4].size() != 14)
        return out;
    f1.remove(5, 1);
    f2.remove(5, 1);
    f3.remove(5, 1);
    out.fieldsOk = Mod10(f1.left(9)) == f1[9] && Mod10(f2.left(10)) == f2[10] && Mod10(f3.left(10)) == f3[10];
    out.barcode = f1.left(4) + parts[3] + parts[4] + f1.mid(4, 5) + f2.left(10) + f3.left(10);
    return out;
}

} // namespace febraban
