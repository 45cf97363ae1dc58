#pragma once
// The rows of "LISTAGEM DE CAÇAMBAS": every open rental of a unit and every free unit, by unit
// number, with the sequence, the days and the counts of its summary worked out once.

#include "platform/rtl/DateUtils.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TDatabase;

namespace relCacambasLocadasRules {

struct TLinha {
    QDateTime Inicio; // invalid for a free unit
    int Cacamba = 0;  // PROD_APTO
    QString Cliente;  // empty for a free unit
};
// Open rentals (a sale not excluded, a start and no end) and the units with none, by unit.
std::vector<TLinha> Linhas(TDatabase& db);

struct TImpressa {
    int Seq = 0;
    QString Locacao, Diarias, Cacamba, Cliente;
    bool Repetida = false; // the unit of the row before: printed bold
};
struct TListagem {
    std::vector<TImpressa> Linhas;
    int Locadas = 0, Livres = 0, Total = 0, Repetidas = 0;
    QString Resumo() const;
};
// The days run from the start to the day `hoje` begins.
TListagem Monta(const std::vector<TLinha>& linhas, const QDate& hoje);

} // namespace relCacambasLocadasRules
