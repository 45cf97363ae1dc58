#pragma once
// The point of sale's item entry over its datasets, without the screen: the sale and its lines
// opened for a code, the line being rung up, the table a typed table field stands for, the seller taken
// from the seller list, where a key of the code field moves, the scale row read fresh for each
// weighing, and what the product search, the price preview and the table field leave in the
// screen's state.

#include "platform/rtl/Currency.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoRulesLinha.h"

#include <QString>

#include <memory>
#include <optional>

class TDataSet;
class TPosRungLine;
struct TcadVendaMercadoState;
namespace cadVendaMercadoPosta {
struct TSearchPrice;
}

namespace cadVendaMercadoEntrada {

// The sale's table opened, and its lines once the sale shows a row with a number (an empty sale
// has no lines to show yet).
void OpenSaleTables(TDataSet& sale, TDataSet& lines);

// The line being rung up, a line of the sale on the company's CFOP (`cfop`): the sale and its
// lines open (no row is added to them), and the sale in edit first when the line's seller is
// written to the sale as well. A line marked as already printed (`markPrinted`, spent here) is
// stored as sent to the order printers.
std::shared_ptr<TPosRungLine> BeginLine(TDataSet& sale, TDataSet& lines, bool sellerOnSale, const QString& cfop,
                                        bool& markPrinted);

// The table of the sale row once the table field is left: a numbered bill being edited takes its
// own number (NF) as its table. The sale's lines are opened for it.
int TypedTable(TDataSet& sale, TDataSet& lines, bool numbered);

// The code (COD_FUNCIONARIO) of the seller the seller list stands on, the list then closed; none
// while it is closed or empty (it is left as it is).
std::optional<QString> TakeSeller(TDataSet& sellers);

// Where a key of the code field moves the focus: Esc and the left arrow back, the right arrow on;
// none for any other key (it stays with the field).
std::optional<cadVendaMercadoLinha::TEntryMove> CodeKeyMove(int key);

// Why a line asked for stops before its row is made, first reason first: the screen is still
// starting; a comma in the code (the code typed so far is a quantity: it moves over); a weight
// still being read (the red status); no code at all.
enum class TEntryStop { None, StartingUp, Swap, Weighing, NoCode };
TEntryStop EntryStop(bool startingUp, const QString& code, bool weighing);

// The station's scale row as the database holds it now (the rows are opened again, so a row
// changed in the scale register since the last reading counts); the rows are left closed.
cadVendaMercadoDados::TScaleRow ReadScaleRow(TDataSet& rows);

// The product search closed: a price table's row (`chosen`) prices the next line with its price
// and name; any other end leaves the search's price unused (the last chosen price and name stay).
void SearchChosen(TcadVendaMercadoState& state, const std::optional<cadVendaMercadoPosta::TSearchPrice>& chosen);

// The price preview read (`shown`): the NCM mark of a product found, whether a product is shown,
// and whether it is restricted. True when the photo of the line before goes: the preview looked a
// product up, or it showed one before.
bool PreviewRead(TcadVendaMercadoState& state, const cadVendaMercadoDados::TPreview& shown);

// The table field entered: the sale date typed so far (`saleDate`) is saved, and the table the
// sale shows (`shownTable`) is the one typed last.
void TableFieldEntered(TcadVendaMercadoState& state, const QString& saleDate, int shownTable);
// The sale date typed before the table field was entered (`today` as "dd/mm/yy"): a date other
// than today's is handed back once to be shown again, and then forgotten; today's date (or none)
// gives nothing and stays as it is.
std::optional<QString> TakeSavedSaleDate(TcadVendaMercadoState& state, const QString& today);

// The table field left on a numbered bill: an empty field asks for the station's own open sale
// to be loaded again (true, the request kept until the sale is loaded); any other text drops a
// request made before.
bool AskTableReload(TcadVendaMercadoState& state, bool numbered, const QString& typed);

// The next line is rung up at `price` (the neighbourhood's delivery fee), whatever its product's.
void PresetLinePrice(TcadVendaMercadoState& state, const rtl::Currency& price);
// A line stopped before its row was made: the price preset for it is not kept for the next one.
void LineStopped(TcadVendaMercadoState& state);

// Both halves of a promotion asked for: the lines after them are out of the promotion, and their
// price table is asked again.
void PromotionLaunched(TcadVendaMercadoState& state);

} // namespace cadVendaMercadoEntrada
