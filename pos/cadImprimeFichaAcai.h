#pragma once
// The açaí cup on a reprint ticket, without widgets: the cup's CAD_ACAI row read in one statement,
// its ingredients, ice creams, fruits, creams and toppings as lists of filled slots, and the lines
// they make on the ticket (names two to a line, padded to 18 characters).

#include "pos/cadAcaiRules.h"
#include "pos/cadImprimeFichaRules.h"

#include <QString>
#include <QStringList>

class TDatabase;

namespace cadImprimeFichaAcai {

inline constexpr int kObsChars = 500; // of the observation, what the ticket prints

// The first 18 characters are "AÇAÍ PERSONALIZADO", compared as characters.
bool IsCup(const QString& servico);

// A stored cup as the ticket reads it; no row reads as all empty.
struct TCupText {
    QString Tipo, Tamanho;
    QStringList Ingredients; // the 240 ingredient slots filled, free ones first, then ADIC.1,00 .. ADIC.5,00
    QStringList Sorvetes, Frutas, Cremes, Coberturas;
    QString Obs; // at most kObsChars characters
};

// The row of a key: ACAI_TIPO, ACAI_TAMANHO, the 336 slots and ACAI_OBS (":pID").
cadAcaiRules::TStatement CupStatement(int acaiCodigo);
TCupText ReadCup(TDatabase& db, int acaiCodigo);

// " -" + name padded to 18 characters, two to a line; a longer name is kept whole.
QStringList TwoColumns(const QStringList& names);
// The cup's lines, appended with their attributes; the ticket ends in Tahoma 11 regular.
void WriteCup(cadImprimeFichaRules::TTicket& t, const TCupText& cup);
// The step of an item block: a cup item gets its composition, any other nothing.
void ImprimeAcai(TDatabase& db, cadImprimeFichaRules::TBlocks& blocks, const cadImprimeFichaRules::TItemRow& row);

} // namespace cadImprimeFichaAcai
