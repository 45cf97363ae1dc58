#pragma once
// Fixed-width fields of the CNAB remittance and return files, shared by every bank layout.
// Writers: numbers with leading zeros, texts padded with blanks, longer values cut to their first
// characters, money in cents. Readers take columns by position (1-based) and refuse a money, number
// or date field that holds anything but digits (or only blanks), since a return file comes from outside.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace rvd::cnab {

inline const QString kCrLf = QStringLiteral("\r\n");

// ---- Writing ------------------------------------------------------------------------------
QString Zeros(int64_t value, int n);       // n digits, leading zeros
QString Right(const QString& text, int n); // padded on the right with blanks
QString Left0(const QString& text, int n); // padded on the left with "0"
QString Money(rtl::Currency value, int n); // Zeros(rtl::CentsOf(value), n)
// value x 10^decimals, nearest integer, Zeros(n)
QString Scaled(double value, int decimals, int n);
QString DDMMYY(rtl::TDateTime date);
QString DDMMYYYY(rtl::TDateTime date);
QString HHMMSS(rtl::TDateTime time);
QString Blanks(int n);   // n blanks
QString ZeroText(int n); // n zeros
// The title's kind as the FEBRABAN CNAB 240 list numbers it ("CH" 01 ... "CPR" 25, any case,
// blanks trimmed); "99" for a kind the list does not have.
QString KindCode240(const QString& especie);
// Whole days from one date to another, negative when `to` is earlier.
int DaysAfter(rtl::TDateTime from, rtl::TDateTime to);

// Upper-cases a CNAB 400 record and appends it to the file's lines; a record holding CR LF
// becomes several lines.
void AppendRecord400(QStringList& lines, const QString& record);

// Letters with accents become plain letters (Ø/ø "0", × "x", ÷ "/", Þ/þ "b", ß "B"), then every
// character other than CR, LF, backspace and 32-126 becomes a blank.
QString StripAccents(const QString& text);

// ---- Reading ------------------------------------------------------------------------------
// The error of a return file that is not what its layout says.
class EArquivoRetornoInvalido : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// "Arquivo de retorno inválido: linha 3, colunas 153 a 165: ..." (line numbers from 1).
[[noreturn]] void RaiseInvalid(int lineNo, int col, int width, const QString& why);

QString Text(const QString& line, int col, int width); // trimmed
// The field when it is all digits, empty when it is all blanks; anything else raises naming the
// line and the columns ("número \"1O1\" não numérico"), a blank among digits included.
QString DigitsField(const QString& line, int lineNo, int col, int width,
                    const QString& what = QStringLiteral("número"));
// A blank field reads as 0; any other character than digits raises.
int64_t Integer(const QString& line, int lineNo, int col, int width);
rtl::Currency Money(const QString& line, int lineNo, int col, int width, int decimals = 2);

enum class TDateFormat { ddmmyy, ddmmyyyy, yyyymmdd };
// A field of blanks or zeros, or digits that make no valid date, read as 0 (no date). Two-digit
// years below yearPivot are 20yy, the others 19yy.
rtl::TDateTime Date(const QString& line, int lineNo, int col, TDateFormat format, int yearPivot);

} // namespace rvd::cnab
