#pragma once
// Text, number and date helpers of the Rvd infrastructure pack (namespace rvd).
// Every routine is a pure function of its arguments; none of them raises unless its comment says so.

#include "platform/rtl/DateUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rvd {

// ---- Characters ---------------------------------------------------------------------------
QString OnlyNumber(const QString& s);   // the decimal digits 0-9 of s, in order
QString OnlyAlpha(const QString& s);    // the letters A-Z, a-z (accented letters dropped)
QString OnlyAlphaNum(const QString& s); // letters A-Z, a-z and digits
bool StrIsNumber(const QString& s);     // not empty and made of digits 0-9 only
bool CharIsRepeated(const QString& s);  // not empty and one character repeated (also 1 char)

// ---- Padding and fixed-width numbers -----------------------------------------------------
// Fixed width: shorter texts are filled with c, longer ones keep their first n characters.
QString PadLeft(const QString& s, int n, QChar c = QLatin1Char(' '));
QString PadRight(const QString& s, int n, QChar c = QLatin1Char(' '));
QString PadCenter(const QString& s, int n, QChar c = QLatin1Char(' '));
// The decimal text of v left-filled with "0" to width; a longer text is returned whole.
// A negative v keeps its sign in front of the zeros ("-0012").
QString IntToStrZero(int64_t v, int width);
// Keeps the digits of s and left-fills them with "0" to width, cutting to the last width digits.
QString ZeroFillDigits(const QString& s, int width);

// ---- Accents and control characters ------------------------------------------------------
// Latin-1 folding: 192-198 A, 199 C, 200-203 E, 204-207 I, 208 D, 209 N, 210-214 O, 215 x,
// 216 and 248 0, 217-220 U, 221 Y, 222 and 254 b, 223 B, 224-230 a, 231 c, 232-235 e,
// 236-239 i, 240 and 242-246 o, 241 n, 247 /, 249-252 u, 253 and 255 y; others unchanged.
QChar TiraAcento(QChar c);
QString TiraAcentos(const QString& s);
// Every character that is not backspace, LF, CR or 32-126 becomes a blank.
QString BlankNonPrintable(const QString& s);
// Text from outside as one line: CR, LF, NUL and every other control character become a blank,
// and the ends are trimmed when a control character stood there.
QString ControlsToBlanks(const QString& s);
// Runs of two or more blanks become one blank.
QString RemoveDoubleBlanks(const QString& s);
// CR LF, lone CR and LF each become replacement.
QString ChangeLineBreak(const QString& s, const QString& replacement = QStringLiteral(";"));

// ---- XML text ----------------------------------------------------------------------------
// "&" first (so existing entities are escaped again), then "<", ">", the double quote and the
// apostrophe as &amp; &lt; &gt; &quot; &#39;.
QString XmlEncodeEntities(const QString& s); // also drops the characters XML 1.0 forbids
// One pass, left to right: &amp; &lt; &gt; &quot; &apos; &#39; and numeric &#NNN; / &#xHH;.
// "&amp;lt;" therefore reads "&lt;". Unknown entities stay as written.
QString XmlDecodeEntities(const QString& s);
// ParseText(s, true) encodes, ParseText(s, false) decodes.
QString ParseText(const QString& s, bool encode = true);
// Content of the first element named tag (case-insensitive, under any namespace prefix, with
// attributes); withTags keeps the element's own start and end tags. Empty when absent.
QString ElementText(const QString& xml, const QString& tag, bool withTags = false);
// Removes every markup tag (from "<" to the next ">").
QString StripHtmlTags(const QString& s);
// The XML declaration "<?xml ...?>" at the start of xml, removed (with blanks before it).
QString RemoveXmlDeclaration(const QString& xml);

// ---- Encodings ---------------------------------------------------------------------------
QByteArray NativeStringToUTF8(const QString& s);
QString UTF8ToNativeString(const QByteArray& utf8); // invalid sequences become U+FFFD
QByteArray NativeStringToAnsi(const QString& s);    // Windows-1252; unmappable -> '?'
QString AnsiToNativeString(const QByteArray& ansi); // Windows-1252
bool IsUTF8(const QByteArray& bytes);               // valid UTF-8 (plain ASCII included)
// Bytes from a Windows installation: UTF-8 when valid, else Windows-1252.
QString DecodeToString(const QByteArray& bytes);
QString EncodeBase64(const QByteArray& data); // standard alphabet, no line breaks
// Ignores blanks and line breaks; any other character outside the alphabet, or misplaced
// padding, gives an empty array and ok = false.
QByteArray DecodeBase64(const QString& text, bool* ok = nullptr);
bool IsBase64(const QString& text); // non-empty, well-formed (padding checked)

// ---- Character scrambler -----------------------------------------------------------------
// Its own inverse: character i is combined with key character k = i mod len(key) (len when 0);
// equal characters stay, others become the exclusive or of the two codes. Empty key or text
// leave the text unchanged. Only for reading/writing files of that format: new secrets go
// through EncryptSecret (RvdSecret.h).
QByteArray StrCrypt(const QByteArray& text, const QByteArray& key);
QString StrCrypt(const QString& text, const QString& key); // per UTF-16 unit

// ---- Numbers -----------------------------------------------------------------------------
// Fixed decimals with a point and no thousands separator: FloatToString(1234.5, 2) = "1234.50".
// decimals < 0 gives the shortest text that reads back the same value ("1234.5").
QString FloatToString(double v, int decimals = -1);
// Reads "1234.56", "1234,56", "1.234,56" and "1,234.56" (the last separator is the decimal one).
// Returns def on anything else.
double StringToFloatDef(const QString& s, double def);
// Brazilian mask ("." thousands, "," decimals), e.g. FormatFloatBr(1234.5) = "1.234,50".
QString FormatFloatBr(double v, const QString& mask = QStringLiteral(",0.00"));
QString FloatMask(int decimals, bool thousands = true); // FloatMask(3) = ",0.000"

// ---- Formatted identifiers ---------------------------------------------------------------
QString FormatarCPF(const QString& s);       // digits zero-filled to 11: 999.999.999-99
QString FormatarCNPJ(const QString& s);      // digits zero-filled to 14: 99.999.999/9999-99
QString FormatarCNPJouCPF(const QString& s); // 14 digits as CNPJ, otherwise as CPF
// Fewer than 5 digits: zero-filled left to 5; exactly 5: "000" appended; others zero-filled
// left to 8 (cut to the last 8); written 99999-999.
QString FormatarCEP(const QString& s);
// Digits masked by count: 10 as (99)9999-9999, 11 as (99)99999-9999;
// other counts return the digits unmasked.
QString FormatarFone(const QString& s);

// ---- Dates -------------------------------------------------------------------------------
// Parses text in the order of format ("DD/MM/YYYY", "DD/MM/YYYY hh:nn:ss", "MM/DD/YYYY hh:nn:ss",
// "YYYY-MM-DD", "YYYY-MM-DDThh:nn:ss"...): "-" and "/" are both accepted between date parts, a
// two-digit year follows the rtl window, the time part may be "hh:nn" or "hh:nn:ss[.zzz]".
// Empty text or "0" gives 0. An empty format means "DD/MM/YYYY hh:nn:ss" with optional time.
// Raises rtl::EConvertError when the text does not convert.
rtl::TDateTime StringToDateTime(const QString& text, const QString& format = QString());
rtl::TDateTime StringToDateTimeDef(const QString& text, rtl::TDateTime def, const QString& format = QString());

} // namespace rvd
