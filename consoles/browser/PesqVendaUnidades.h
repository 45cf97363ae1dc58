#pragma once
// The units panel of the hotel, parking and container modes: the list of units, the picture of
// each unit, the reserved apartments and the reservation hint. No widget: the screen draws.

#include "consoles/browser/PesqVendaRules.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDatabase;

namespace PesqVendaRules {

// The pictures of the panel, by index: 0/1 free/occupied apartment, 2 the reservation flag, 4 a
// parked car, 5 to 14 containers by size, free then rented (3 is not used).
enum TFiguraUnidade {
    kAptoLivre = 0,
    kAptoOcupado = 1,
    kReserva = 2,
    kCarro = 4,
    kCacambaP = 5,
    kCacambaM = 7,
    kCacambaG = 9,
    kCacambaGG = 11,
    kCacambaOutra = 13,
    kQtdeFiguras = 15
};

// The units list: in parking mode the spaces (NR_VAGA as PROD_APTO) of the open entries, else the
// active apartments ("APARTAMENTO", "ATIVO"), free first outside the container mode. Named
// parameters with their values.
struct TSqlUnidades {
    QString Sql;
    QList<QPair<QString, QVariant>> Params;
};
TSqlUnidades SqlUnidades(TModo modo);

// The picture of a unit's icon column.
int FiguraUnidade(TModo modo, const QString& ocupado, const QString& tamanho);
// A unit refuses a check-in unless it is free ("N"); every parking space listed is taken.
bool UnidadeOcupada(TModo modo, const QString& ocupado);
inline const char* MsgApartamentoOcupado = "Apartamento Ocupado!";

// The apartments reserved from `hoje` on.
QSet<int> Reservados(TDatabase& db, const QDate& hoje);
// The hint of a unit: three lines per reservation from `hoje` on, by entry.
QString HintReservas(TDatabase& db, int produto, const QDate& hoje);
// The room line of a stay (the first line whose product is an "APARTAMENTO"): its number and
// the room's PROD_APTO; none when the sale has no room line.
struct TLinhaApartamento {
    int Item = 0;
    int Apto = 0;
};
std::optional<TLinhaApartamento> LinhaApartamento(TDatabase& db, int venda);

} // namespace PesqVendaRules
