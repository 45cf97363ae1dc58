#pragma once
// The point of sale's header fields as plain values: the sale row as the commands and prints take
// it and its number, where a key moves from the table, comanda and seller fields, the comanda of a
// merge, the receivables console on a customer, the price table of a typed code, the line's seller
// carried to the bill, and the neighbourhood list with the row chosen in it. No widget: the screen
// reads its fields, calls these and applies the answers.

#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

#include <QString>

#include <optional>

class TDatabase;
class TDataSet;
class TQuery;

namespace cadVendaMercadoCabecalho {

// The screen's sale row; no row while the dataset is closed or empty.
cadVendaMercadoPlanos::TScreenSale ScreenSaleOf(TDataSet& sale);

// The number shown for the sale: the one the database gave the row, when the row (browsed or
// edited) has none; the row's own value, so that its post finds it unchanged.
void ShowStoredNf(TDatabase& db, TDataSet& sale);

// ---- Keys of the header fields ----------------------------------------------------------------

enum class THeaderField { Table, Comanda, Seller };
struct THeaderFields {
    cadVendaMercadoLinha::TEntryFields Entry;
    bool ComandaEmpty = true;   // nothing typed in the comanda field
    bool SellerEnabled = false; // the seller field may be typed in (visible or not)
    bool SellerKept = false;    // the seller is kept from sale to sale
    bool CodeTyped = false;     // the code field holds a code after trimming
};
struct THeaderStep {
    cadVendaMercadoRules::TLoadFocus Focus{}; // None: the key is not the field's
    bool AddLine = false;                     // the typed code goes in as a line first
};
// Where a key in a header field moves the focus: the three fields walk the operator from the
// code through table, comanda and seller to the quantity, skipping what is hidden or kept.
THeaderStep HeaderKeyStep(THeaderField field, int key, const THeaderFields& f);

// The comanda a bill is merged with: the typed text, trimmed, as a whole number; none otherwise.
std::optional<qint64> MergeComanda(const QString& typed);

// The receivables console on one customer alone, its box reading "code-name".
SalesScreens::TConsoleRequest CustomerConsole(TDatabase& db, int customer);

// The price table of a typed code: the product its line would find and the unit price it would
// take before a promotion, by the line routine's own lookup and pricing in the preview's mode;
// `customer` (0: none) gives its price list.
cadVendaMercadoHandOver::TPriceTable CodePriceTable(TDatabase& db, const QString& code, int customer,
                                                    const SaleLines::TSaleSettings& settings,
                                                    const SaleLines::TStationContext& station);

// ---- The line's seller on the bill ----------------------------------------------------------

// The seller of the current line; 0 without a line.
int LineSeller(TDataSet& items);
// The seller and bonus seller of the current line as the bill's last ones; none without a line.
SaleLines::TColumns LineSellerColumns(TDataSet& items);

// ---- Neighbourhoods ---------------------------------------------------------------------------

// Opens the neighbourhood list of the search: those of the company's municipality (IBGE code
// `city`) and those of none, the fee shown as money.
void OpenNeighbourhoods(TQuery& list, const QString& search, const QString& city);
struct TNeighbourhood {
    int Code = 0;
    QString Name;
    double Fee = 0; // BAIRRO_VLTAXA
};
// The neighbourhood the list stands on; none while it is closed or empty.
std::optional<TNeighbourhood> ChosenNeighbourhood(TDataSet& list);

} // namespace cadVendaMercadoCabecalho
