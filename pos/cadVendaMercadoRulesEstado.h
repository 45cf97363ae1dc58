#pragma once
// The point-of-sale screen's state as its handlers step it: the open-sale search it asks for and
// the lookups asked once, a kit held for its components, the prices that go with a priced line,
// the price dialog's answer, the restricted products' allowance of a sale, the sale loaded and
// left, the lines listed, the closing signals, the end of a stock count, the cash screen's marks,
// the reprints and the tickets' printer. Each takes the state
// (plain values) and returns plain values; no widget, no dataset.

#include "core/CaixaPdvMarks.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesCampos.h"

#include <optional>

struct TcadVendaMercadoState;
namespace SaleLines {
struct TLinePlan;
}
namespace cadVendaMercadoPlanos {
struct TCustomerCredit;
}

namespace cadVendaMercadoEstado {

// The open-sale search of the state, at the station `stationEcf` (`partnerCash`: MESAPORCAIXA).
cadVendaMercadoRules::TOpenSaleSearch OpenSaleSearch(const TcadVendaMercadoState& state, int partnerCash,
                                                     int stationEcf, bool tableFieldVisible, bool numbered);
// The next search asks for the sale `sale` itself (0: the search as the state stands).
void LookUpSale(TcadVendaMercadoState& state, int sale);
// A search by customer or by sale is asked once: the search that ran drops it. Every run drops an
// overridden credit limit.
void SearchRan(TcadVendaMercadoState& state, cadVendaMercadoRules::TOpenSaleKind kind);

// A kit is never stored itself: a plan of one is held for its components, stored once the line's
// post ends (true); any other plan leaves the state as it is.
bool HoldKit(TcadVendaMercadoState& state, const SaleLines::TLinePlan& plan);
// The search's and the play area's prices go with the line they priced; a scale label takes
// neither.
void LinePriced(TcadVendaMercadoState& state, bool scaleLabel);
// The price dialog confirmed the line (a drink or not): the preset price is spent.
void PriceConfirmed(TcadVendaMercadoState& state, bool drink);
// A supervisor (`login`) allowed restricted products: for the rest of the sale.
void RestrictedAllowed(TcadVendaMercadoState& state, const QString& login);
// A new sale asks again for restricted products.
void NewSale(TcadVendaMercadoState& state);
// The sale left for the next one: no customer waits for it, the lookup by table is spent, and the
// table typed last is the one the sale showed (`shownTable`), unless the sale was closed elsewhere.
void LeaveSale(TcadVendaMercadoState& state, int shownTable);
// Lines appended to the list: the sale's lines print as tickets, and a preset price is spent.
void LinesListed(TcadVendaMercadoState& state);
// A sale cancelled: no table is typed or looked up any more, and no customer waits for the next.
void SaleCancelled(TcadVendaMercadoState& state);
// A sale loaded: the table it shows is the one typed last and its lines print as tickets. A reload
// of a numbered sale's tables asked for meanwhile is taken (true: the open sale is looked up
// again), its lookup by table spent.
bool SaleLoaded(TcadVendaMercadoState& state, int shownTable, bool numbered);
// The closing signals wait while a dialog is open (true; the dialog's end handles them).
bool SignalsWait(TcadVendaMercadoState& state);
// The closing signals read (none: nothing new): the newest is kept, and a sale closed at another
// station is left by this one (true; its table is no longer typed here).
bool ClosedElsewhere(TcadVendaMercadoState& state, const std::optional<cadVendaMercadoDados::TSignals>& seen);
// The stock count's mode ended; true when one was on (the screen then closes).
bool EndStockCount(TcadVendaMercadoState& state);

// The play area's charge spent, or not given yet.
void ClearPlayTimer(TcadVendaMercadoState& state);
// A customer identified (`customer`): the next search and the next sale take them. A merge armed
// by name or by fingerprint is spent: true, the customer's bill is then merged instead.
bool CustomerIdentified(TcadVendaMercadoState& state, int customer);
// A merged bill to be loaded: looked up by its table, and by its customer, who also goes with the
// next sale where there is one.
void MergedBillAsked(TcadVendaMercadoState& state, const cadVendaMercadoRules::TMergeReload& reload);
// A customer identified by name with the credit read for them: the limit left to the sale, the
// customer it holds (none where no limit is checked) and the no-limit mark as the credit leaves it.
void CustomerCreditRead(TcadVendaMercadoState& state, int customer,
                        const cadVendaMercadoPlanos::TCustomerCredit& credit);
// The limit refused the sale: no credit is left to it, and the next sale takes no customer.
void CreditRefused(TcadVendaMercadoState& state);
// The sale's credit check at its total `total` with the line `pending` still to post: the state's
// limit, its no-limit mark and a supervisor's override.
cadVendaMercadoRules::TCreditCheck CreditCheck(const TcadVendaMercadoState& state, rtl::Currency total,
                                               rtl::Currency pending);

// The cash register screen came back with its marks, which are spent: a closing refused for open
// table sales reopens the tables at the next letter key, and a register it saw closed stays closed
// here, an opening asked at the next sale (true: the register is closed).
bool RegisterLeft(TcadVendaMercadoState& state, CaixaPdvMarks::TMarks& marks);
// The first line of a sale (`firstLine`) after a closing seen at the cash screen asks for a
// register, as the start does, so that the sale and its money belong to an open shift (true,
// asked once).
bool AsksRegisterAtLine(TcadVendaMercadoState& state, bool firstLine);
// F7 reprints the bill of the sale shown (`sale`), its weighed lines grouped: the next print is
// the bill, not its tickets.
void ReprintBill(TcadVendaMercadoState& state, int sale);
// F10 prints the open tickets of the sale shown.
void ReprintTickets(TcadVendaMercadoState& state, int sale);
// F10 prints the station's last finished sale again: an NFC-e already issued only prints.
void ReprintLastSale(TcadVendaMercadoState& state, int sale, bool issued);
// Whether a sale's order tickets all go to one printer, before they are sent. The login's
// UNICAIMPRESSORA (`singleAtLogin`, kept in the state the first time) fixes it when it was on:
// none, the login's choice stands. Otherwise one printer serves a delivery, counter or iFood sale
// (`kindIndex` 0 to 2; a table's is 3) where the station has a delivery printer.
std::optional<bool> TicketsOnOnePrinter(TcadVendaMercadoState& state, bool singleAtLogin, int kindIndex,
                                        bool deliveryPrinter);

} // namespace cadVendaMercadoEstado
