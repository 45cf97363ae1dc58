#pragma once
// "CESSÃO DE DEPENDÊNCIA": the hire contract of the hall booked on the agenda's day, with the
// member's address, the date sentence, the clauses and the value in figures and in words.

#include "services/agenda/relTermoAgendaU.h"

class TrelReservaSalaoF : public TrelTermoAgenda {
public:
    explicit TrelReservaSalaoF(TDatabase* db = nullptr);
    // CONFIGURACOES.PARECER, the contracted party (read at creation).
    QString Contratada;
};
