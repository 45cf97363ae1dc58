#pragma once
// "RESERVA DE QUIOSQUE": the member's term for the kiosk booked on the agenda's day.

#include "services/agenda/relTermoAgendaU.h"

class TrelReservaQuiosqueF : public TrelTermoAgenda {
public:
    explicit TrelReservaQuiosqueF(TDatabase* db = nullptr);
};
