#pragma once
// The browser grid's rows read into the typed rows its passes take: the receivables' row and the
// rows of the daily-charge pass, the row of the rental details. No widget.

#include "consoles/browser/PesqVendaDiariasPasso.h"
#include "consoles/browser/PesqVendaReceber.h"
#include "sales/SalesScreens.h"
#include "services/stays/cadInformacoesRules.h"

#include <vector>

class TDataSet;

namespace PesqVendaLinhas {

// The current row (an empty row when there is none).
PesqVendaReceber::TLinha LinhaReceber(const TDataSet& grade);

// Every row of the grid, the current row kept; controls are not refreshed while it reads.
std::vector<PesqVendaRules::TLinhaPasso> LinhasDiarias(TDataSet& grade);

// The current rental row as the details dialog takes it.
cadInformacoesRules::TLinhaNavegador LinhaInformacoes(const TDataSet& grade);

// The receivables console's request on the current row: "Recebimentos" (the document's
// instalments of the customer, its number as digits) and the container mode's "Contas a Receber"
// (the customer's, with the Ctrl key `ctrl` also the document's number over every kind).
SalesScreens::TConsoleRequest PedidoRecebimentos(const TDataSet& grade);
SalesScreens::TConsoleRequest PedidoContasReceber(const TDataSet& grade, bool ctrl);

} // namespace PesqVendaLinhas
