#pragma once
// Delphi-style run-time routines over QString: 1-based positions, Brazilian number text
// (decimal comma, thousands point) whatever the machine locale, and the usual exceptions.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <stdexcept>

namespace rtl {

// ---- Exceptions -------------------------------------------------------------------------
class Exception : public std::exception {
public:
    explicit Exception(QString message = QString());
    ~Exception() override = default;
    const QString& Message() const { return message_; }
    void SetMessage(const QString& m);
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Silent exception: ends the handler and shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operação cancelada")) {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A whole number outside the range of the type it must fit.
class ERangeError : public Exception {
public:
    ERangeError() : Exception(QStringLiteral("Range check error")) {}
};

// A number that does not fit the result (Round of 1e30, of NaN).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};

// Throws EAbort.
[[noreturn]] void Abort();

// ---- Strings (1-based) ------------------------------------------------------------------
int Length(const QString& s);
QString Copy(const QString& s, int index, int count = 0x7fffffff);
int Pos(const QString& sub, const QString& s, int offset = 1); // 0 when absent
QString Trim(const QString& s);                                // removes chars <= ' ' at both ends
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
QString UpperCase(const QString& s);     // ASCII letters only, as Delphi ("ação" -> "AçãO")
QString LowerCase(const QString& s);     // ASCII letters only
QString AnsiUpperCase(const QString& s); // every letter ("ação" -> "AÇÃO")
QString AnsiLowerCase(const QString& s);
bool SameText(const QString& a, const QString& b);     // ASCII letters only, as Delphi
int CompareText(const QString& a, const QString& b);   // ASCII letters only, as Delphi
bool AnsiSameText(const QString& a, const QString& b); // every letter (Ç = ç)
int AnsiCompareText(const QString& a, const QString& b);
QString StringOfChar(QChar c, int count);
QString DupeString(const QString& s, int count);
QString LeftStr(const QString& s, int count);
QString RightStr(const QString& s, int count);
QString MidStr(const QString& s, int index, int count);
QString QuotedStr(const QString& s);
void Delete(QString& s, int index, int count);
void Insert(const QString& sub, QString& s, int index);

enum TReplaceFlag { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern, int flags = rfNone);

// ---- Numbers ----------------------------------------------------------------------------
QString IntToStr(int64_t v);
QString IntToHex(int64_t v, int digits);
int StrToInt(const QString& s); // EConvertError on bad text
int StrToIntDef(const QString& s, int def);
int64_t StrToInt64(const QString& s);
int64_t StrToInt64Def(const QString& s, int64_t def);
bool TryStrToInt(const QString& s, int& out);
bool TryStrToInt64(const QString& s, int64_t& out);

// Decimal comma; the point is not accepted as a thousands separator ("1.234,56" raises).
double StrToFloat(const QString& s);
double StrToFloatDef(const QString& s, double def);
bool TryStrToFloat(const QString& s, double& out);
QString FloatToStr(double v); // shortest form, decimal comma ("1234,56")

// Delphi masks: '0' digit, '#' optional digit, '.' decimal point, ',' thousands, "E+00",
// quoted literals and ';' sections; output always with '.' thousands and ',' decimals.
QString FormatFloat(const QString& mask, double value);
// Delphi Format subset: %s %d %f %.2f %n %x %%; %f and %n with Brazilian separators.
QString Format(const QString& fmt, const QVariantList& args);

// ---- Rounding ---------------------------------------------------------------------------
int64_t Round(double v); // half to even (banker's)
int64_t Trunc(double v);
double Frac(double v);
double Int(double v);
int64_t Ceil(double v);
int64_t Floor(double v);
// Rounding to decimals: RoundDecimals (Currency.h), the one routine for money and figures.
bool SameValue(double a, double b, double epsilon = 0.0);
bool IsZero(double v, double epsilon = 0.0);

// ---- Misc -------------------------------------------------------------------------------
QString ExtractFilePath(const QString& path); // keeps the trailing separator
QString ExtractFileName(const QString& path);
QString ExtractFileExt(const QString& path); // with the dot
QString ChangeFileExt(const QString& path, const QString& ext);
QString IncludeTrailingPathDelimiter(const QString& path);
bool FileExists(const QString& path);
bool DirectoryExists(const QString& path);
bool ForceDirectories(const QString& path);
bool DeleteFile(const QString& path);

} // namespace rtl
