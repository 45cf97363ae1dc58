#pragma once
// TStringList as QStringList helpers, with explicit encodings at the file edge.

#include <QString>
#include <QStringList>

namespace rtl {

enum class TEncoding { UTF8, Windows1252, Latin1, Auto /* UTF-8 when valid, else Windows-1252 */ };

// Values["NAME"]: the text after the first '=' of the first line whose name matches
// (case-insensitive); empty when absent.
QString Values(const QStringList& list, const QString& name);
void SetValues(QStringList& list, const QString& name, const QString& value);  // empty value removes
QString Names(const QStringList& list, int index);
QString ValueFromIndex(const QStringList& list, int index);
int IndexOfName(const QStringList& list, const QString& name);
QString CommaText(const QStringList& list);            // Delphi quoting rules
QStringList FromCommaText(const QString& text);
QString DelimitedText(const QStringList& list, QChar delimiter, QChar quote = '"');
QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote = '"');
QString Text(const QStringList& list);                 // lines joined with CRLF, trailing CRLF

QStringList LoadFromFile(const QString& path, TEncoding enc = TEncoding::Auto);  // Exception if missing
void SaveToFile(const QStringList& list, const QString& path, TEncoding enc = TEncoding::UTF8,
                bool crlf = true);
QString DecodeText(const QByteArray& bytes, TEncoding enc);
QByteArray EncodeText(const QString& text, TEncoding enc);

}  // namespace rtl
