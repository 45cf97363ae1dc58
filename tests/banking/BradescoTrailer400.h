#pragma once
// The trailer of a Bradesco CNAB 400 return as the bank writes it from the file's details: the
// count and value of the titles of each occurrence group (the face value; the settlements' paid
// amount besides) and the sequence number.

#include <QList>
#include <QString>
#include <QStringList>

namespace bradescotrailer {

inline QString Trailer400(const QStringList& details, int seq)
{
    struct Group {
        QList<int> codes;
        int countColumn; // 0: the group keeps only a value
        int valueColumn;
        bool paid; // the amount paid instead of the face value
    };
    const Group groups[] = {{{2}, 58, 63, false},       {{6}, 87, 92, false},    {{6}, 0, 75, true},
                            {{9, 10}, 104, 109, false}, {{13}, 121, 126, false}, {{14}, 138, 143, false},
                            {{12}, 155, 160, false},    {{19}, 172, 177, false}};
    QString t(400, QLatin1Char(' '));
    const auto put = [&t](int col, const QString& text) { t.replace(col - 1, text.size(), text); };
    put(1, QStringLiteral("9201237"));
    for (const Group& g : groups) {
        qint64 count = 0, cents = 0;
        for (const QString& d : details) {
            if (!d.startsWith(QLatin1Char('1')) || !g.codes.contains(d.mid(108, 2).toInt())) continue;
            ++count;
            cents += d.mid(g.paid ? 253 : 152, 13).toLongLong();
        }
        if (g.countColumn) put(g.countColumn, QString::number(count).rightJustified(5, QLatin1Char('0')));
        put(g.valueColumn, QString::number(cents).rightJustified(12, QLatin1Char('0')));
    }
    put(395, QString::number(seq).rightJustified(6, QLatin1Char('0')));
    return t;
}

} // namespace bradescotrailer
