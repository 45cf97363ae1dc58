/*
 * The keypad's logic without window or query. Digits are shuffled and laid out as captions, and
 * pressed keys are expanded into the digit strings they may mean, which Matches tests against a
 * user's stored hashes. Dealer and Clock hand out references to static functions, so a replacement
 * holds until it is reset.
 */
#include "core/SenhaTecladoRules.h"

#include "core/LoginRules.h"
#include "core/cadUsuariosRules.h"
#include "db/Security.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace SenhaTecladoRules {

bool IsPermission(const QString& permission)
{
    return permission == QLatin1String("PC_DESCONTO") || cadUsuariosRules::IsRightColumn(permission);
}

QString Deal()
{
    QString left = QStringLiteral("1234567890");
    QString out;
    while (!left.isEmpty()) {
        const int i = int(QRandomGenerator::system()->bounded(quint32(left.size())));
        out += left[i];
        left.remove(i, 1);
    }
    return out;
}

TDealer& Dealer()
{
    static TDealer dealer;
    return dealer;
}

QString KeyCaption(const QString& deal, int key)
{
    // For deal "1234567890", key 2 gives i = 2 and the caption "3 - 4".
    const int i = (key - 1) * 2;
    if (key < 1 || key > 5 || deal.size() < i + 2) return QString();
    return deal.mid(i, 1) + QStringLiteral(" - ") + deal.mid(i + 1, 1);
}

QStringList ExpandKeys(const QString& presses, const QStringList& captions)
{
    if (presses.isEmpty() || presses.size() > 8 || captions.size() != 5) return {};
    // The list starts with one empty string and doubles at each press: captions "1 - 2" and "3 -
    // 4" turn presses "12" into 13, 14, 23, 24. Eight presses give 256 strings, each a possible
    // hash check per user.
    QStringList out = {QString()};
    for (QChar c : presses) {
        const int key = c.unicode() - '0';
        if (key < 1 || key > 5) return {};
        const QString& caption = captions[key - 1];
        if (caption.size() < 5) return {};
        QStringList next;
        next.reserve(out.size() * 2);
        for (const QString& s : out) {
            next << s + caption[0];
            next << s + caption[4];
        }
        out = std::move(next);
    }
    return out;
}

bool Matches(const TCandidate& row, const QString& typed, const QStringList& expansions)
{
    // The text is tried as an ordinary password first, so users without a digit hash can match
    // too.
    if (LoginRules::PasswordMatches(typed, row.Senha)) return true;
    if (row.SenhaTeclado.isEmpty()) return false;
    for (const QString& digits : expansions)
        if (dbsecurity::VerifyKeypadPassword(digits, row.SenhaTeclado)) return true;
    return false;
}

int FirstMatch(const std::vector<TCandidate>& rows, const QString& typed, const QStringList& expansions)
{
    for (const TCandidate& row : rows)
        if (Matches(row, typed, expansions)) return row.Code;
    return -1;
}

TClock& Clock()
{
    static TClock clock;
    return clock;
}

qint64 NowMs() { return Clock() ? Clock()() : QDateTime::currentMSecsSinceEpoch(); }

} // namespace SenhaTecladoRules
