#pragma once
// The drivers panel of the rental mode without widgets: what each driver did in the period (and,
// for today, the open work) as one statement and the text the panel shows, and the filters a
// click on an overdue counter sets.

#include "consoles/browser/PesqVendaRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TDatabase;

namespace PesqVendaLocacao {

// The period d1 <= t < d2 (d2 the day after the last day).
struct TPeriodoMotoristas {
    QDate De, Ate;     // the two "Período" dates, both included
    bool Hoje = false; // "Hoje" chosen: the open work is counted too
    // The installation counts only withdrawals of items not marked exchanged.
    bool RetiradasSemTrocadas = false;
};

// One line of the summary: a kind of one driver (0 and no name: items without driver).
struct TLinhaMotorista {
    QString Tipo; // "A ENTREGAR", "A RETIRAR", "A TROCAR", "ENTREGA", "RETIRADAS", "TROCAS"
    int Total = 0;
    int Motorista = 0;
    QString Nome;
};

// The statement (every value a parameter) and its rows, by driver name, driver and kind.
struct TSqlMotoristas {
    QString Sql;
    QVariantList Params;
};
TSqlMotoristas SqlMotoristas(const TPeriodoMotoristas& p);
std::vector<TLinhaMotorista> LeMotoristas(TDatabase& db, const TPeriodoMotoristas& p);

// The text of the summary box and of the totals panel. A driver's whole and partial deliveries
// make one "ENTREGAS:" line and both count in his total and in the deliveries total.
struct TResumoMotoristas {
    QStringList Linhas;
    QString Totais; // "Tot.Entregas: ... / Tot.Trocas: ... / Tot.Geral: ..."
};
TResumoMotoristas ResumoMotoristas(const std::vector<TLinhaMotorista>& linhas);

// A click on an overdue counter: of the legend's first six boxes only "Com motorista" on ("Sem
// Produtos" keeps its state), and the kind "Ent/Troca" (deliveries) or "Retirada" (withdrawals).
std::array<bool, 7> EstadosDoContador(const std::array<bool, 7>& atuais);
PesqVendaRules::TTipoLocacao TipoDoContador(bool retiradas);

} // namespace PesqVendaLocacao
