#pragma once
// The hotel reservations without widgets: the list's colour of a reservation, the rooms free in
// a period with the date each stays free until, the suggested value, and storing and deleting.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TDatabase;
class TQuery;

namespace cadReservasRules {

// The Windows colour numbers of the list, by how close the check-in is.
enum TReservaCor : int {
    ReservaHoje = 65280,      // "Reservas p/ Hoje"
    ReservaPerdida = 33023,   // "Reservas Perdidas"
    ReservaSemana = 16747718, // "Reservas p/ Próxima semana"
    ReservaFutura = 16240027, // "Reservas futuras"
};
TReservaCor Cor(const QDateTime& entrada, const QDate& hoje);

// A room free from the check-in's date to the check-out's (the check-in's when there is none):
// no reservation and no open stay of it overlaps; one that ends on the first day or begins on
// the last does not. Ordered by name, then by the date it stays free until.
struct TDisponivel {
    int Produto = 0;
    QString Nome;
    QDateTime Ate; // invalid: free with no end known
};
std::vector<TDisponivel> Disponibilidade(TDatabase& db, const QDateTime& entrada,
                                         const std::optional<QDateTime>& saida);

// "&Calc.": the value of the whole stay for the room's daily price and the guests (no room: 0):
// the room's own rate for that many guests when it has one (`tarifaHospedes`), else the daily
// price by the guests' factors; either for each of the `dias` nights.
rtl::Currency ValorSugerido(rtl::Currency atual, std::optional<rtl::Currency> diaria, int dias, int pessoas,
                            std::optional<rtl::Currency> tarifaHospedes = std::nullopt);
// The nights from the check-in's date to the check-out's, at least one.
int Noites(const QDateTime& entrada, const QDateTime& saida);

struct TReserva {
    int Codigo = 0; // 0: a new one
    int Cliente = 0;
    int Produto = 0;
    QString Descricao;
    int Dias = 1;
    QDateTime Data, Entrada, Saida;
    rtl::Currency Valor;
    int Pessoas = 1;
    QString FormaPgto;
    int Usuario = 0; // read: who stored it last
};
// A reservation whose departure is not after its arrival, or whose days overlap another
// reservation of the room, is refused with the field to correct.
struct TRecusa {
    QString Mensagem;
    enum TCampo { Entrada, Saida } Campo = Entrada;
};
std::optional<TRecusa> Recusa(TDatabase& db, const TReserva& r);
// The stay of reservation `r` from `entrada` to `saida` ("Data da Entrada"): the refusal when it
// would run into another reservation of the room (empty when none).
QString RecusaUso(TDatabase& db, const TReserva& r, const QDateTime& entrada, const QDateTime& saida);
// Stored with RESERVA_TRANSMITIDA emptied and the user; a new one takes its key from the
// generator (the first is 1). Returns the key. Throws the refusal above, writing nothing.
int Grava(TDatabase& db, const TReserva& r, int usuario);
void Exclui(TDatabase& db, int codigo);

// The list: every reservation by check-in, with its customer's name, its room's name and number
// and the login of the user who stored it, opened on `q`.
void AbreLista(TQuery& q);
// A stored reservation as the screen edits it (Codigo 0 when it is gone).
TReserva Le(TDatabase& db, int codigo);

// The customers a reservation may take (flagged as customers), by name.
struct TCliente {
    int Codigo = 0;
    QString Nome;
};
std::vector<TCliente> Clientes(TDatabase& db);
// The rooms: their name, daily price and number.
struct TApto {
    int Produto = 0;
    QString Nome;
    rtl::Currency Diaria;
    int Numero = 0;
    rtl::Currency Tarifas[5]; // VL_1PESSOA .. VL_5PESSOAS
};
std::vector<TApto> Apartamentos(TDatabase& db);

// The payment arrangements offered, the empty one first.
const QStringList& FormasPgto();

} // namespace cadReservasRules
