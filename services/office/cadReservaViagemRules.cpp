/*
 * Holds the database and validation side of trip reservations as free functions without state. The
 * expected path is Conflicts while dates are entered, then Check on the filled TReservation, then
 * Save. Check never touches the database: it relies on the caller to pass on the outcome of the
 * date check in DatesRed.
 */
#include "services/office/cadReservaViagemRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QVariant>

namespace cadReservaViagemRules {

// MUNICIPIOS is joined twice under two aliases, for the origin and the destination. Left joins
// keep a reservation in the list when its customer, vehicle or municipality is not found; those
// columns are then null. The text has no condition, so a caller's first addition has to start with
// "where".
QString ListSql()
{
    return QStringLiteral(
        "select cad_reservaviagem.*, clientes.nome_razao, origem.cod_ibge as cod_origem, destino.cod_ibge as "
        "cod_destino, origem.nome_municipio as origem, destino.nome_municipio as destino, cad_veic.veic_placa, "
        "cad_veic.veic_descricao from cad_reservaviagem\n"
        "left join clientes on (clientes.cod_cliente=cad_reservaviagem.cod_cliente)\n"
        "left join municipios origem on (origem.cod_ibge=cad_reservaviagem.reservaviagem_origem)\n"
        "left join municipios destino on (destino.cod_ibge=cad_reservaviagem.reservaviagem_destino)\n"
        "left join cad_veic on (cad_veic.veic_codigo=cad_reservaviagem.veic_codigo)");
}

// With a stored trip from the 10th to the 15th, typing 12 to 20 meets the first condition and 8 to
// 12 the second. Typing 15 to 18 or 8 to 10 meets none, since a shared turnover day is allowed.
int Conflicts(TDatabase& db, int vehicle, rtl::TDateTime departure, rtl::TDateTime ret, int changing)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select count(1) from cad_reservaviagem where"));
    q.SQL.Add(QStringLiteral("(((:pSaida > reservaviagem_dtsaida) and (:pSaida < reservaviagem_dtretorno))"));
    q.SQL.Add(QStringLiteral("or ((:pRetorno > reservaviagem_dtsaida) and (:pRetorno <= reservaviagem_dtretorno))"));
    // A stored trip inside the typed dates, and the same dates.
    q.SQL.Add(QStringLiteral("or ((reservaviagem_dtsaida >= :pSaida) and (reservaviagem_dtretorno <= :pRetorno) and "
                             "(reservaviagem_dtsaida < :pRetorno) and (reservaviagem_dtretorno > :pSaida))"));
    // Only this condition catches a one-day trip on the same one-day trip, because the strict
    // comparisons above fail when all four dates are equal. Its last parenthesis closes the whole
    // group of "or" conditions, so the filters added below apply to all of them.
    q.SQL.Add(QStringLiteral("or ((reservaviagem_dtsaida = :pSaida) and (reservaviagem_dtretorno = :pRetorno)))"));
    // Each optional filter is added under the same test that later sets its parameter; the two
    // tests must stay alike.
    if (vehicle > 0) q.SQL.Add(QStringLiteral("and veic_codigo = :pVeiculo"));
    if (changing > 0) q.SQL.Add(QStringLiteral("and reservaviagem_codigo <> :pCodigo"));
    // Times are cut off, so the comparisons work on whole days.
    q.ParamByName(QStringLiteral("pSaida")).SetAsDateTime(rtl::DateOf(departure));
    q.ParamByName(QStringLiteral("pRetorno")).SetAsDateTime(rtl::DateOf(ret));
    if (vehicle > 0) q.ParamByName(QStringLiteral("pVeiculo")).SetAsInteger(vehicle);
    if (changing > 0) q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(changing);
    q.Open();
    // A count gives one row even when nothing matches, so the field can be read without an
    // emptiness test.
    const int n = q.Fields(0)->AsInteger();
    q.Close();
    return n;
}

QString RefusalMessage(TRefusal refusal)
{
    switch (refusal) {
    case TRefusal::Vehicle: return QStringLiteral("Favor informar o veículo!");
    case TRefusal::Departure: return QStringLiteral("Data de saída inválida!");
    case TRefusal::Return: return QStringLiteral("Data de retorno inválida!");
    case TRefusal::Unavailable: return QStringLiteral("Data indisponível!");
    case TRefusal::Customer: return QStringLiteral("Favor informar o cliente!");
    case TRefusal::Origin: return QStringLiteral("Favor informar a origem!");
    case TRefusal::Destination: return QStringLiteral("Favor informar o destino!");
    case TRefusal::Distance: return QStringLiteral("Favor informar a distância!");
    case TRefusal::None: break;
    }
    return {};
}

// The order decides which message appears: with taken dates and no customer, the answer is
// Unavailable.
TRefusal Check(const TReservation& r)
{
    if (r.Vehicle <= 0) return TRefusal::Vehicle;
    if (!FuncoesU::IsDateTimeText(r.Departure)) return TRefusal::Departure;
    if (!FuncoesU::IsDateTimeText(r.Return)) return TRefusal::Return;
    if (r.DatesRed) return TRefusal::Unavailable;
    if (r.Customer <= 0) return TRefusal::Customer;
    // Both an empty code and the text "-1" mean that no municipality is chosen.
    if (r.Origin.trimmed().isEmpty() || r.Origin == QLatin1String("-1")) return TRefusal::Origin;
    if (r.Destination.trimmed().isEmpty() || r.Destination == QLatin1String("-1")) return TRefusal::Destination;
    // Only blankness is tested here; the conversion to a whole number happens in Save.
    if (r.Distance.trimmed().isEmpty()) return TRefusal::Distance;
    return TRefusal::None;
}

int Save(TDatabase& db, const TReservation& r)
{
    // Every conversion before anything is written.
    const int distance = rtl::StrToInt(r.Distance.trimmed());
    const QVariant departure = rtl::DateTimeToQDateTime(rtl::DateOf(rtl::StrToDate(r.Departure)));
    const QVariant ret = rtl::DateTimeToQDateTime(rtl::DateOf(rtl::StrToDate(r.Return)));
    const QString remarks = r.Remarks.trimmed();
    // A typed null keeps the parameter a string while storing NULL.
    const QVariant obs = remarks.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(remarks);
    // The order must follow the column lists of both statements below, as the parameters are
    // matched by position.
    const QVariantList values{
        departure,          ret, r.Customer, r.Vehicle, r.Origin.trimmed(), r.Destination.trimmed(), distance,
        r.Value.ToDouble(), obs};
    // The insert returns the key the database gave the new row.
    if (r.Code == -1) {
        const int code =
            db.QueryValue(QStringLiteral("INSERT INTO CAD_RESERVAVIAGEM (RESERVAVIAGEM_DTSAIDA, "
                                         "RESERVAVIAGEM_DTRETORNO, COD_CLIENTE, VEIC_CODIGO, "
                                         "RESERVAVIAGEM_ORIGEM, RESERVAVIAGEM_DESTINO, "
                                         "RESERVAVIAGEM_DISTANCIA, RESERVAVIAGEM_VALOR, RESERVAVIAGEM_OBS) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING RESERVAVIAGEM_CODIGO"),
                          values)
                .toInt();
        return code;
    }
    // The code is appended as the tenth value, for the condition at the end.
    db.ExecSQL(QStringLiteral("UPDATE CAD_RESERVAVIAGEM SET RESERVAVIAGEM_DTSAIDA = ?, RESERVAVIAGEM_DTRETORNO = ?, "
                              "COD_CLIENTE = ?, VEIC_CODIGO = ?, RESERVAVIAGEM_ORIGEM = ?, RESERVAVIAGEM_DESTINO = ?, "
                              "RESERVAVIAGEM_DISTANCIA = ?, RESERVAVIAGEM_VALOR = ?, RESERVAVIAGEM_OBS = ? WHERE "
                              "RESERVAVIAGEM_CODIGO = ?"),
               values + QVariantList{r.Code});
    return r.Code;
}

void Delete(TDatabase& db, int code)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_RESERVAVIAGEM WHERE RESERVAVIAGEM_CODIGO = ?"), {code});
}

} // namespace cadReservaViagemRules
