#pragma once
// CNAB golden files: the expected file built from a field list written by hand from the layout's
// column tables ("1-3 \"341\"", "9-17 blanks", "19-32 zeros", a "+" after a quoted text pads it
// with blanks; "record ..." starts the next record), and the records of a written file.

#include "platform/rvd/RvdUtil.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace cnabgolden {

struct Golden {
    QString text;    // the records joined by CR LF, with a CR LF after the last
    QString problem; // why the golden file could not be read
};

// Builds the expected file from the field list of a golden file, checking that the fields follow
// each other without gaps and fill the record.
inline Golden ReadGolden(const QString& name, int width)
{
    Golden g;
    QFile file(QStringLiteral(BANKING_GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        g.problem = QStringLiteral("cannot open ") + name;
        return g;
    }
    QStringList records;
    QString record;
    int lineNo = 0;
    auto close = [&](int at) {
        if (record.isEmpty()) return true;
        if (record.size() != width) {
            g.problem = QStringLiteral("record ending at line %1 has %2 columns").arg(at).arg(record.size());
            return false;
        }
        records << record;
        record.clear();
        return true;
    };
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1String("record"))) {
            if (!close(lineNo)) return g;
            continue;
        }
        const QString cols = line.section(QLatin1Char(' '), 0, 0);
        const QString content = raw.mid(raw.indexOf(QLatin1Char(' ')) + 1);
        const int first = cols.section(QLatin1Char('-'), 0, 0).toInt();
        const int last = cols.contains(QLatin1Char('-')) ? cols.section(QLatin1Char('-'), 1, 1).toInt() : first;
        const int n = last - first + 1;
        if (first != record.size() + 1 || n <= 0) {
            g.problem = QStringLiteral("line %1: field starts at %2, expected %3")
                            .arg(lineNo)
                            .arg(first)
                            .arg(record.size() + 1);
            return g;
        }
        QString value;
        if (content == QLatin1String("zeros")) {
            value = QString(n, QLatin1Char('0'));
        } else if (content == QLatin1String("blanks")) {
            value = QString(n, QLatin1Char(' '));
        } else if (content.startsWith(QLatin1Char('"'))) {
            const int end = content.lastIndexOf(QLatin1Char('"'));
            value = content.mid(1, end - 1);
            if (content.mid(end + 1) == QLatin1String("+")) value = value.leftJustified(n, QLatin1Char(' '));
        }
        if (value.size() != n) {
            g.problem = QStringLiteral("line %1: %2 characters for %3 columns").arg(lineNo).arg(value.size()).arg(n);
            return g;
        }
        record += value;
    }
    if (!close(lineNo)) return g;
    g.text = records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return g;
}

inline QByteArray ReadFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records of a file: CR LF after every record and no other line break.
inline QStringList Records(const QByteArray& bytes, int width, QString& problem)
{
    if (!bytes.endsWith("\r\n")) problem = QStringLiteral("no CR LF after the last record");
    QList<QByteArray> parts = bytes.split('\n');
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    QStringList out;
    for (int i = 0; i < parts.size(); ++i) {
        QByteArray p = parts[i];
        if (!p.endsWith('\r')) problem = QStringLiteral("record %1 without CR").arg(i + 1);
        p.chop(1);
        if (p.contains('\r')) problem = QStringLiteral("stray CR in record %1").arg(i + 1);
        if (p.size() != width) problem = QStringLiteral("record %1 has %2 bytes").arg(i + 1).arg(p.size());
        out << rvd::AnsiToNativeString(p);
    }
    return out;
}

// Empty when the bytes are the golden file's, `records` records of `width` each with CR LF; else
// what differs.
inline QString GoldenMismatch(const QByteArray& bytes, const QString& golden, int width, int records)
{
    const Golden g = ReadGolden(golden, width);
    if (!g.problem.isEmpty()) return g.problem;
    QString problem;
    const int n = int(Records(bytes, width, problem).size());
    if (!problem.isEmpty()) return problem;
    if (n != records) return QStringLiteral("%1 records, expected %2").arg(n).arg(records);
    const QByteArray expected = rvd::NativeStringToAnsi(g.text);
    if (bytes != expected)
        return QStringLiteral("written:\n") + rvd::AnsiToNativeString(bytes) + QStringLiteral("expected:\n") + g.text;
    return {};
}

} // namespace cnabgolden
