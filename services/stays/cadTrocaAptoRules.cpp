/*
 * Decides which room line of a stay moves and whether the wanted room can take it. LineToMove
 * picks the line, RoomOf and FreeRoom turn the typed number into a room product, and
 * ReservedRefusal then checks that product against the reservations. Nothing here writes to the
 * database.
 */
#include "services/stays/cadTrocaAptoRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "services/stays/StayDates.h"

#include <QVariant>

namespace cadTrocaAptoRules {

namespace {

// Finds the highest-numbered room line that meets the extra condition, then reads that line's
// room. The sale must come first in params: its placeholder precedes those in `where`, and the
// second query takes it from position 0.
std::optional<TRoomLine> TrocaAptoLinha(TDatabase& db, const QString& where, const QVariantList& params)
{
    const QString de = QStringLiteral(" FROM VENDAITEM I JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO WHERE "
                                      "I.NOTA_FISCAL = ? AND P.PROD_TIPOITEM = 'APARTAMENTO' ") +
                       where;
    const QVariant linha = db.QueryValue(QStringLiteral("SELECT MAX(I.COD_VENDAITEM)") + de, params);
    // MAX over no rows yields NULL, which means no line matched.
    if (linha.isNull() || !linha.isValid()) return std::nullopt;
    const QVariant apto = db.QueryValue(
        QStringLiteral("SELECT P.PROD_APTO FROM VENDAITEM I JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO "
                       "WHERE I.NOTA_FISCAL = ? AND I.COD_VENDAITEM = ?"),
        {params.value(0), linha});
    return TRoomLine{linha.toInt(), apto.toInt()};
}

} // namespace

std::optional<TRoomLine> LineToMove(TDatabase& db, int sale, int line)
{
    if (auto l = TrocaAptoLinha(db, QStringLiteral("AND I.COD_VENDAITEM = ? AND I.FIM IS NULL"), {sale, line}))
        return l;
    if (auto l = TrocaAptoLinha(db, QStringLiteral("AND I.FIM IS NULL"), {sale})) return l;
    return TrocaAptoLinha(db, QStringLiteral("AND I.COD_VENDAITEM = ?"), {sale, line});
}

int RoomOf(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok ? n : 0;
}

std::optional<int> FreeRoom(TDatabase& db, int room)
{
    const QVariant produto =
        db.QueryValue(QStringLiteral("select first 1 produtos.cod_produto from produtos where produtos.prod_apto = ? "
                                     "and produtos.prod_apto_ocupado = 'N' order by produtos.cod_produto"),
                      {room});
    if (produto.isNull() || !produto.isValid()) return std::nullopt;
    return produto.toInt();
}

QString ReservedRefusal(TDatabase& db, int sale, int product, const QDateTime& now)
{
    const QVariant departure =
        db.QueryValue(QStringLiteral("SELECT NOTA_DT_ENTRADA FROM VENDA WHERE NOTA_FISCAL = ?"), {sale});
    const QDateTime until = departure.isNull() ? QDateTime()
                            : departure.metaType().id() == QMetaType::QDateTime
                                ? departure.toDateTime()
                                : rtl::DateTimeToQDateTime(departure.toDouble());
    // A departure that is missing or already past shrinks the checked period to the single moment
    // `now`, so it never ends before it starts.
    const auto reserved = StayDates::ReservedOver(db, product, now, until > now ? until : now);
    return reserved ? StayDates::ReservedMessage(*reserved) : QString();
}

} // namespace cadTrocaAptoRules
