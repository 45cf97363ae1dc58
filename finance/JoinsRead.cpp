#include "finance/JoinsRead.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace finance {

QString JoinsRead(const QString& from, const QString& used)
{
    const QStringList lines = from.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression leftJoin(QStringLiteral("^LEFT JOIN \\w+ (\\w+) ON (.*)$"));
    static const QRegularExpression on(QStringLiteral(" ON (.*)$"));
    QString reads = used;
    QList<bool> kept(lines.size(), true);
    // From the last join back: a join's ON reads only the tables before it.
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        const auto m = leftJoin.match(lines[i]);
        // The word boundary keeps alias C from matching inside "SC.NOME".
        if (m.hasMatch() && !reads.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(m.captured(1))))) {
            kept[i] = false;
            continue;
        }
        // Keeping "LEFT JOIN GRUPOS G ON G.COD = S.GRUPO" adds "S." to the text, so an earlier
        // join with alias S stays too.
        reads += QLatin1Char(' ') + on.match(lines[i]).captured(1);
    }
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (kept[i]) out << lines[i];
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace finance
