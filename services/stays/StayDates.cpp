/*
 * Checks the dates of a stay against each other and against CAD_RESERVA. InOrder compares the two
 * moments of one stay, ReservedOver looks for a colliding reservation of the room, and the two
 * message functions word the refusals for the user.
 */
#include "services/stays/StayDates.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <QVariant>

#include <algorithm>

namespace StayDates {

bool InOrder(const QDateTime& arrival, const QDateTime& departure)
{
    // Two equal moments are refused, and so is a pair with an invalid side.
    return arrival.isValid() && departure.isValid() && departure > arrival;
}

QString OrderMessage(const QString& departureField, const QString& arrivalField)
{
    return QStringLiteral("\"%1\" deve ser posterior a \"%2\"!").arg(departureField, arrivalField);
}

std::optional<TReserved> ReservedOver(TDatabase& db, int product, const QDateTime& from, const QDateTime& to,
                                      int except)
{
    // The empty result here means that no search was made, not that the room is free.
    if (product <= 0 || !from.isValid() || !to.isValid()) return std::nullopt;
    const QDate first = from.date();
    // A period within one day is widened to the next date: 10/05 08:00 to 10/05 18:00 gives first
    // 10/05 and last 11/05. A reservation from 09/05 to 11/05 then collides, while one that leaves
    // on 10/05 does not.
    const QDate last = std::max(to.date(), first.addDays(1));
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT FIRST 1 R.RESERVA_CODIGO, R.RESERVA_ENTRADA, R.RESERVA_SAIDA, C.NOME_RAZAO FROM CAD_RESERVA R "
        "LEFT JOIN CLIENTES C ON C.COD_CLIENTE = R.COD_CLIENTE WHERE R.COD_PRODUTO = :PRODUTO AND "
        "R.RESERVA_CODIGO <> :EXCETO AND CAST(R.RESERVA_ENTRADA AS DATE) < :ULTIMO AND "
        "CAST(R.RESERVA_SAIDA AS DATE) > :PRIMEIRO ORDER BY R.RESERVA_ENTRADA, R.RESERVA_CODIGO"));
    q.ParamByName(QStringLiteral("PRODUTO")).SetValue(product);
    q.ParamByName(QStringLiteral("EXCETO")).SetValue(except);
    q.ParamByName(QStringLiteral("ULTIMO")).SetValue(last);
    q.ParamByName(QStringLiteral("PRIMEIRO")).SetValue(first);
    q.Open();
    if (q.Eof()) return std::nullopt;
    TReserved r;
    r.Code = q.Fields(0)->AsInteger();
    r.Arrival = rtl::DateTimeToQDateTime(q.Fields(1)->AsDateTime());
    r.Departure = rtl::DateTimeToQDateTime(q.Fields(2)->AsDateTime());
    r.Customer = q.Fields(3)->AsString().trimmed();
    return r;
}

QString ReservedMessage(const TReserved& r)
{
    const QString fmt = QStringLiteral("dd/MM/yyyy HH:mm");
    return QStringLiteral("Apartamento reservado de %1 a %2 (%3)!")
        .arg(r.Arrival.toString(fmt), r.Departure.toString(fmt), r.Customer);
}

} // namespace StayDates
