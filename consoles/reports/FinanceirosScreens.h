#pragma once
// Registers the financial movement, best-sellers, monthly figures, cash closings and opened-shifts
// screens with the main window.

#include <QDate>

class TDatabase;

namespace FinanceirosScreens {
void RegisterScreens();

// What "Imprimir lista de caixas" hands "TrelListaCaixaF": the day, and the database (the main
// data module's when null).
struct TListaCaixaPedido {
    QDate Dia;
    TDatabase* Db = nullptr;
};
TListaCaixaPedido& ListaCaixaPedido();
} // namespace FinanceirosScreens
