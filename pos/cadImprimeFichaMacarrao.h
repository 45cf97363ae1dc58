#pragma once
// The pasta dish on a reprint ticket, without widgets: the CAD_MACARRAO row of the item (by sale
// and item) and the lines it makes: the pasta, sauces, ingredients, size and note, or " O CLIENTE
// VAI MONTAR" when the customer assembles the dish.

#include "pos/cadAcaiRules.h"
#include "pos/cadImprimeFichaRules.h"

#include <QString>
#include <QStringList>

class TDatabase;

namespace cadImprimeFichaMacarrao {

// A stored dish as the ticket reads it: the filled slots in slot order; no row reads as all empty.
struct TDishText {
    QStringList Massas, Molhos, Ingredientes;
    QString Tamanho, Obs;
};

cadAcaiRules::TStatement DishStatement(int sale, int item);
TDishText ReadDish(TDatabase& db, int sale, int item);
void WriteDish(cadImprimeFichaRules::TTicket& t, const TDishText& dish);
// The step of an item block: a pasta item of a snack bar ("LANCHONETE" or "COMÉRCIO", the lines of
// business the builder opens for) gets its dish, any other nothing.
void ImprimeMacarrao(TDatabase& db, const QString& lineOfBusiness, cadImprimeFichaRules::TBlocks& blocks,
                     const cadImprimeFichaRules::TItemRow& row);

} // namespace cadImprimeFichaMacarrao
