/*
 * Builds and parses the fixed-width columns of the bank files. Writers turn a value into text and
 * pad or cut it to the requested width, with numbers and money passing through Zeros and Left0. On
 * the reading side, Integer, Money and Date all take their characters from DigitsField, which
 * reports bad input through RaiseInvalid, while Text only cuts and trims. The functions keep no
 * state between calls.
 */
#include "banking/RvdCnab.h"

#include "platform/rvd/RvdUtil.h"

#include <cmath>

namespace rvd::cnab {

QString Zeros(int64_t value, int n) { return Left0(QString::number(value), n); }

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

QString ZeroText(int n) { return QString(n, QLatin1Char('0')); }

int DaysAfter(rtl::TDateTime from, rtl::TDateTime to)
{
    // The time of day is dropped before subtracting, so 23:00 to 01:00 the next day counts as 1
    // day, not 0.
    return int(int64_t(rtl::DateOf(to)) - int64_t(rtl::DateOf(from)));
}

QString Right(const QString& text, int n) { return rvd::PadRight(text, n, QLatin1Char(' ')); }

QString Left0(const QString& text, int n)
{
    if (text.size() >= n) return text.left(n);
    return QString(n - text.size(), QLatin1Char('0')) + text;
}

QString Money(rtl::Currency value, int n) { return Zeros(rtl::CentsOf(value), n); }

QString Scaled(double value, int decimals, int n)
{
    // Rounding matters because 0.29 * 100 is slightly below 29 in binary floating point, and a
    // plain cast would write 28.
    return Zeros(int64_t(std::llround(value * std::pow(10.0, decimals))), n);
}

QString DDMMYY(rtl::TDateTime date) { return rtl::FormatDateTime(QStringLiteral("ddmmyy"), date); }

QString DDMMYYYY(rtl::TDateTime date) { return rtl::FormatDateTime(QStringLiteral("ddmmyyyy"), date); }

// Minutes are "nn" in these format strings, since "mm" is the month, as in the date formats above.
QString HHMMSS(rtl::TDateTime time) { return rtl::FormatDateTime(QStringLiteral("hhnnss"), time); }

void AppendRecord400(QStringList& lines, const QString& record)
{
    QString text = rtl::AnsiUpperCase(record);
    // CR LF must be folded before the lone CR, otherwise each pair would become two breaks and add
    // an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList parts = text.split(QLatin1Char('\n'));
    // A record ending in a line break leaves an empty last part, which is dropped: "A\r\nB\r\n"
    // adds two lines. An empty record still adds one empty line.
    if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
    lines += parts;
}

// Accents go first, because blanking first would turn an accented letter into a space instead of
// its plain letter.
QString StripAccents(const QString& text) { return rvd::BlankNonPrintable(rvd::TiraAcentos(text)); }

void RaiseInvalid(int lineNo, int col, int width, const QString& why)
{
    // The reason is substituted last, so a percent marker inside quoted file content is not taken
    // for a placeholder.
    throw EArquivoRetornoInvalido(QStringLiteral("Arquivo de retorno inválido: linha %1, colunas %2 a %3: %4")
                                      .arg(lineNo)
                                      .arg(col)
                                      .arg(col + width - 1)
                                      .arg(why));
}

QString Text(const QString& line, int col, int width) { return rtl::Trim(rtl::Copy(line, col, width)); }

QString DigitsField(const QString& line, int lineNo, int col, int width, const QString& what)
{
    const QString field = rtl::Copy(line, col, width);
    // Checked before the blank test, so a cut-off line raises instead of passing for an empty
    // field.
    if (field.size() < width) RaiseInvalid(lineNo, col, width, QStringLiteral("linha curta"));
    if (rtl::Trim(field).isEmpty()) return QString();
    // Zero-filled, as every numeric field of these layouts: a blank inside would shift the digits.
    for (QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            RaiseInvalid(lineNo, col, width, what + QStringLiteral(" \"") + field + QStringLiteral("\" não numérico"));
    return field;
}

int64_t Integer(const QString& line, int lineNo, int col, int width)
{
    const QString digits = DigitsField(line, lineNo, col, width, QStringLiteral("número"));
    return digits.isEmpty() ? 0 : digits.toLongLong();
}

rtl::Currency Money(const QString& line, int lineNo, int col, int width, int decimals)
{
    const QString digits = DigitsField(line, lineNo, col, width, QStringLiteral("valor"));
    if (digits.isEmpty()) return rtl::Currency();
    int64_t raw = digits.toLongLong();
    // FromRaw takes ten-thousandths, so the digits are scaled to four decimals: "1234" with 2
    // decimals becomes 123400, which is 12.34. Decimals beyond four are cut, not rounded.
    for (int d = decimals; d < 4; ++d) raw *= 10;
    for (int d = decimals; d > 4; --d) raw /= 10;
    return rtl::Currency::FromRaw(raw);
}

rtl::TDateTime Date(const QString& line, int lineNo, int col, TDateFormat format, int yearPivot)
{
    const int width = format == TDateFormat::ddmmyy ? 6 : 8;
    const QString digits = DigitsField(line, lineNo, col, width, QStringLiteral("data"));
    if (digits.size() != width) return 0;
    int day = 0, month = 0, year = 0;
    switch (format) {
    case TDateFormat::ddmmyy:
        day = digits.mid(0, 2).toInt();
        month = digits.mid(2, 2).toInt();
        year = digits.mid(4, 2).toInt();
        // With a pivot of 80, "79" gives 2079 and "80" gives 1980.
        year += year < yearPivot ? 2000 : 1900;
        break;
    case TDateFormat::ddmmyyyy:
        day = digits.mid(0, 2).toInt();
        month = digits.mid(2, 2).toInt();
        year = digits.mid(4, 4).toInt();
        break;
    case TDateFormat::yyyymmdd:
        year = digits.mid(0, 4).toInt();
        month = digits.mid(4, 2).toInt();
        day = digits.mid(6, 2).toInt();
        break;
    }
    rtl::TDateTime out = 0;
    // A field of zeros ends here, as month 0 and day 0 cannot be encoded.
    return rtl::TryEncodeDate(year, month, day, out) ? out : 0;
}

QString KindCode240(const QString& especie)
{
    // The position in this list is the code, so "DM" at index 1 gives "02". Inserting or
    // reordering entries would renumber those after them.
    static const QStringList kinds = {
        QStringLiteral("CH"),  QStringLiteral("DM"),  QStringLiteral("DMI"), QStringLiteral("DS"),
        QStringLiteral("DSI"), QStringLiteral("DR"),  QStringLiteral("LC"),  QStringLiteral("NCC"),
        QStringLiteral("NCE"), QStringLiteral("NCI"), QStringLiteral("NCR"), QStringLiteral("NP"),
        QStringLiteral("NPR"), QStringLiteral("TM"),  QStringLiteral("TS"),  QStringLiteral("NS"),
        QStringLiteral("RC"),  QStringLiteral("FAT"), QStringLiteral("ND"),  QStringLiteral("AP"),
        QStringLiteral("ME"),  QStringLiteral("PC"),  QStringLiteral("NF"),  QStringLiteral("DD"),
        QStringLiteral("CPR")};
    const QString e = rtl::Trim(especie);
    for (int i = 0; i < kinds.size(); ++i)
        if (rtl::SameText(kinds[i], e)) return Zeros(i + 1, 2);
    return QStringLiteral("99");
}

} // namespace rvd::cnab
