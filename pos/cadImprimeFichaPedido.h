#pragma once
// The order ticket the item screen ("Cancelar Itens") asks of the ticket printer
// ("TcadImprimeFichaF"), handed over through the main window's registry.

#include "pos/cadImprimeFichaRules.h"

#include <QList>
#include <QString>

namespace cadCancelaItemMercado {
// The rows to print (the current one, or every pending one with All), and whether it printed.
struct TTicket {
    int Sale = 0, Item = 0;
    QString Printer;
    bool Print = true;
    bool All = false;
    QList<cadImprimeFichaRules::TItemRow> Rows;
    bool Printed = false;
};
TTicket& Ticket();
} // namespace cadCancelaItemMercado
