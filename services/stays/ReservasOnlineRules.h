#pragma once
// What the web booking synchronisation makes of the rows of the hotel's booking site, without a
// widget and without a connection: the booking's days, the booker as a new customer, the guests'
// remark, whether a room was chosen, and the days sent back to the site.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace ReservasOnlineRules {

// A day of a booking (`data_ini`, `data_fim`, read as text): with "-", year-month-day from
// characters 1-4, 6-7 and 9-10, at 00:00; without, the text as a date and time. None when the text
// reads as neither: that booking is not imported and is named in the run's message.
std::optional<QDateTime> BookingDay(const QString& text);

// `id_apartamento` empty or "0": the booker chose no room.
bool NoRoom(const QVariant& idApartamento);

// `pessoa` as CLIENTES.TIPO_CLIENTE: "FÍSICA" for F, "JURÍDICA" for J, else the text in upper case.
QString PersonType(const QString& pessoa);

// The booker as the site keeps it.
struct TBooker {
    QString Pessoa, NomeRazao, ApelidoFantasia, RgIe, CpfCnpj, Email, Telefone, Celular, Pais, Cidade, Uf;
};
// The columns of a new web customer, each cut to its local column's width: names in upper case,
// the city, state and country as its remark, the digits of its documents, the e-mail in lower case.
struct TNewCustomer {
    QString NomeRazao, Fantasia, TipoCliente, Observacao, Telefone, Celular, RgIe, CpfCnpj, Email;
};
TNewCustomer NewCustomer(const TBooker& b);

// RESERVA_DESCRICAO of an imported booking: its first guest's name in upper case (empty without
// guests), cut to the column's width.
QString GuestRemark(const QString& firstGuest);

// A day as the site's `data_ini` and `data_fim` take it ("yyyy-MM-dd"); empty for none.
QString SiteDay(const QDateTime& day);

} // namespace ReservasOnlineRules
