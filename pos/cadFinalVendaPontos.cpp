/*
 * Hands a sale's loyalty row to the outside points program in two steps: the row becomes one
 * tab-separated line appended to the outbox, then the signal file is emptied or created. Any file
 * step that reports failure ends in rtl::Exception.
 */
#include "pos/cadFinalVendaPontos.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>

namespace cadFinalVendaPontos {

QString PhoneDigits(const QString& phone)
{
    // Punctuation, blanks and letters are dropped, so "(11) 22-33" gives "112233"; a text without
    // digits gives an empty string.
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit()) digits += c;
    return digits;
}

QString Line(const TMov& m)
{
    // The position of a field is its only label, so the order must stay. The value is rounded to
    // cents first and written with a point: 12.5 becomes "12.50".
    const QStringList fields = {m.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                m.Phone,
                                m.CompanyId,
                                QString::number(m.UserId),
                                QString::number(rtl::RoundCents(m.Value).ToDouble(), 'f', 2),
                                QStringLiteral("PONTUAR"),
                                QStringLiteral("0")};
    return fields.join(QLatin1Char('\t'));
}

void TOutboxSink::Append(const TMov& m)
{
    const QString outbox = win::MapFileForWriting(Outbox);
    QFile f(outbox);
    // The outbox holds customers' phones: its owner alone reads it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write((Line(m) + QLatin1Char('\n')).toUtf8()) < 0 || !f.flush())
        throw rtl::Exception(QStringLiteral("Não foi possível registrar a pontuação do cliente: ") + f.errorString());
    f.close();
    // Comes after the row is flushed and closed, so whoever reacts to the signal finds the line
    // already there.
    QFile signal(win::MapFileForWriting(Signal));
    if (!signal.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível avisar o programa de pontos: ") + signal.errorString());
}

} // namespace cadFinalVendaPontos
