#pragma once
// TStringList as QStringList helpers, with explicit encodings at the file edge.

#include <QString>
#include <QStringList>

namespace rtl {

// Auto: UTF-8 when the whole text is valid UTF-8; otherwise each line on its own is UTF-8 when
// valid, else Windows-1252 (the "used" encoding reported is then Windows1252).
enum class TEncoding { UTF8, Windows1252, Latin1, Auto };

// Values["NAME"]: the text after the first '=' of the first line whose name matches
// (case-insensitive); empty when absent.
QString Values(const QStringList& list, const QString& name);
void SetValues(QStringList& list, const QString& name, const QString& value); // empty value removes
QString Names(const QStringList& list, int index);
QString ValueFromIndex(const QStringList& list, int index);
int IndexOfName(const QStringList& list, const QString& name);
QString CommaText(const QStringList& list); // Delphi quoting rules
QStringList FromCommaText(const QString& text);
QString DelimitedText(const QStringList& list, QChar delimiter, QChar quote = '"');
QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote = '"');
// StrictDelimiter: only the delimiter splits; blanks stay in the items.
QString DelimitedText(const QStringList& list, QChar delimiter, QChar quote, bool strictDelimiter);
QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote, bool strictDelimiter);
QString Text(const QStringList& list); // lines joined with CRLF, trailing CRLF

QStringList LoadFromFile(const QString& path, TEncoding enc = TEncoding::Auto); // Exception if missing
void SaveToFile(const QStringList& list, const QString& path, TEncoding enc = TEncoding::UTF8, bool crlf = true);
QString DecodeText(const QByteArray& bytes, TEncoding enc);                  // strips a UTF-8 BOM
QString DecodeText(const QByteArray& bytes, TEncoding enc, TEncoding& used); // used: never Auto
QByteArray EncodeText(const QString& text, TEncoding enc);                   // '?' for what the encoding lacks
QStringList TextToLines(const QString& text);                                // CR, LF or CRLF; no empty last line

// Whole files; Exception naming the file when it cannot be read or written. Writing goes
// through a temporary file, so a failed write leaves the old file as it was.
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// A copy kept for the record (a log, a draft, a hand-over already read from memory): written in
// place, without the temporary file and the wait for the disk, so a crash may leave it short.
void WriteCopyBytes(const QString& path, const QByteArray& bytes);
// SaveToFile's text written as such a copy.
void SaveCopyToFile(const QStringList& list, const QString& path, TEncoding enc = TEncoding::UTF8, bool crlf = true);

} // namespace rtl
