/*
 * Steps the screen's plain state from one event to the next. Many fields are requests: one
 * function arms them, OpenSaleSearch copies the lookups into a search, and a later step such as
 * SearchRan or SaleLoaded clears them, so that step has to follow the search or load it belongs
 * to. A bool result mostly tells the caller whether there is something left to act on. Absence is
 * held as a value: -1 for no customer, 0 for no table, and -9999 in LastTable for a sale closed
 * elsewhere.
 */
#include "pos/cadVendaMercadoRulesEstado.h"

#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoEstado.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "sales/SaleLines.h"

#include <utility>

namespace cadVendaMercadoEstado {

using cadVendaMercadoRules::TOpenSaleKind;
using cadVendaMercadoRules::TOpenSaleSearch;

// Copies the lookups without clearing them or choosing between them, so asking twice gives the
// same search until SearchRan is called.
TOpenSaleSearch OpenSaleSearch(const TcadVendaMercadoState& state, int partnerCash, int stationEcf,
                               bool tableFieldVisible, bool numbered)
{
    TOpenSaleSearch s;
    s.LookupCustomer = state.LookupCustomer;
    s.LookupBySale = state.LookupBySale;
    s.LookupSaleNumber = state.LookupSaleNumber;
    s.LookupTable = state.LookupTable;
    s.PartnerCashNumber = partnerCash;
    s.StationEcf = stationEcf;
    s.Parking = state.Parking;
    s.TableFieldVisible = tableFieldVisible;
    s.Numbered = numbered;
    s.StockCountMode = state.StockCountMode;
    s.StockCountLoss = state.StockCountLoss;
    s.StockCountShortage = state.StockCountShortage;
    return s;
}

void LookUpSale(TcadVendaMercadoState& state, int sale)
{
    // Zero or a negative number returns early, which also leaves an earlier request by sale
    // standing.
    if (sale <= 0) return;
    state.LookupBySale = true;
    state.LookupSaleNumber = sale;
}

void SearchRan(TcadVendaMercadoState& state, TOpenSaleKind kind)
{
    state.LimitOverridden = false;
    // A lookup by table is not dropped here; LeaveSale, SaleCancelled and SaleLoaded do that.
    if (kind == TOpenSaleKind::Customer) state.LookupCustomer = -1;
    // The number itself stays in LookupSaleNumber, which the reprints also write; without the flag
    // it no longer asks for a search by sale.
    if (kind == TOpenSaleKind::Sale) state.LookupBySale = false;
}

bool HoldKit(TcadVendaMercadoState& state, const SaleLines::TLinePlan& plan)
{
    if (!plan.Kit) return false;
    state.KitProduct = plan.Product.Key;
    state.KitQuantity = plan.KitQuantity;
    // Reset with each kit held, so that the mark of an earlier kit does not carry over to this
    // one.
    state.KitExpanded = false;
    state.KitPending = true;
    return true;
}

void LinePriced(TcadVendaMercadoState& state, bool scaleLabel)
{
    if (scaleLabel) return;
    state.UseSearchPrice = false;
    ClearPlayTimer(state);
}

void PriceConfirmed(TcadVendaMercadoState& state, bool drink)
{
    state.HasDrink = drink;
    cadVendaMercadoEntrada::LineStopped(state);
}

void RestrictedAllowed(TcadVendaMercadoState& state, const QString& login)
{
    state.RestrictedAuthorised = true;
    state.RestrictedAuthoriser = login;
}

void NewSale(TcadVendaMercadoState& state)
{
    state.RestrictedAuthorised = false;
    state.RestrictedAuthoriser.clear();
}

void LeaveSale(TcadVendaMercadoState& state, int shownTable)
{
    state.NextCustomer = -1;
    // ClosedElsewhere leaves -9999 here, and it must survive leaving the sale: with 12 typed and
    // 15 shown the field becomes 15, but -9999 stays until a sale is loaded or cancelled.
    if (state.LastTable != -9999) state.LastTable = shownTable;
    state.LookupTable = 0;
}

void LinesListed(TcadVendaMercadoState& state)
{
    state.TicketMode = true;
    state.UsePresetPrice = false;
}

void SaleCancelled(TcadVendaMercadoState& state)
{
    state.LastTable = 0;
    state.LookupTable = 0;
    state.NextCustomer = -1;
}

bool SaleLoaded(TcadVendaMercadoState& state, int shownTable, bool numbered)
{
    state.LastTable = shownTable;
    state.TicketMode = true;
    // For a sale that is not numbered the request is left armed, and a numbered one loaded later
    // takes it.
    if (!numbered || !state.TableReloadRequest) return false;
    state.TableReloadRequest = false;
    state.LookupTable = 0;
    return true;
}

bool SignalsWait(TcadVendaMercadoState& state)
{
    if (!state.DialogOpen) return false;
    state.SignalPending = true;
    return true;
}

bool ClosedElsewhere(TcadVendaMercadoState& state, const std::optional<cadVendaMercadoDados::TSignals>& seen)
{
    if (!seen) return false;
    // Stored before the test below, so signals that close nothing here still move the last id
    // forward.
    state.LastSignalId = seen->LastId;
    if (!seen->ClosedElsewhere) return false;
    state.LastTable = -9999;
    return true;
}

bool EndStockCount(TcadVendaMercadoState& state)
{
    if (!state.StockCountMode) return false;
    state.StockCountMode = false;
    state.StockCountLoss = false;
    state.StockCountShortage = false;
    return true;
}

void ClearPlayTimer(TcadVendaMercadoState& state)
{
    state.PlayTimerText.clear();
    state.PlayTimerPrice = 0.0;
}

bool CustomerIdentified(TcadVendaMercadoState& state, int customer)
{
    state.NextCustomer = customer;
    state.LookupCustomer = customer;
    // Read before the next line clears both flags; in the other order the result would always be
    // false.
    const bool merge = state.UnifyByName || state.UnifyByFingerprint;
    state.UnifyByName = state.UnifyByFingerprint = false;
    return merge;
}

void MergedBillAsked(TcadVendaMercadoState& state, const cadVendaMercadoRules::TMergeReload& reload)
{
    state.LookupTable = reload.Table;
    state.LookupCustomer = reload.Customer;
    // A merged bill found by table, say table 12 and customer -1, replaces both lookups but leaves
    // the customer waiting for the next sale untouched.
    if (reload.Customer > 0) state.NextCustomer = reload.Customer;
}

void CustomerCreditRead(TcadVendaMercadoState& state, int customer,
                        const cadVendaMercadoPlanos::TCustomerCredit& credit)
{
    state.CustomerCreditLimit = credit.Available;
    // Customer 7 with a checked credit is held as 7, with an unchecked one as -1.
    state.CreditCheckCustomer = credit.Checked ? customer : -1;
    // The mark's old value goes in as an argument, so the new one can depend on it.
    state.NoCreditLimit = cadVendaMercadoPlanos::NoLimitAfter(credit, state.NoCreditLimit);
}

void CreditRefused(TcadVendaMercadoState& state)
{
    state.CustomerCreditLimit = 0.0;
    state.NextCustomer = -1;
}

cadVendaMercadoRules::TCreditCheck CreditCheck(const TcadVendaMercadoState& state, rtl::Currency total,
                                               rtl::Currency pending)
{
    cadVendaMercadoRules::TCreditCheck c;
    c.Total = total;
    c.PendingLine = pending;
    c.Limit = state.CustomerCreditLimit;
    c.NoLimit = state.NoCreditLimit;
    c.Overridden = state.LimitOverridden;
    return c;
}

bool RegisterLeft(TcadVendaMercadoState& state, CaixaPdvMarks::TMarks& marks)
{
    // Reads and clears the mark in one step, ahead of the return below, so pending sales are noted
    // even when the register was not closed.
    if (std::exchange(marks.SalesPending, false)) state.ReopenTables = true;
    if (!marks.RegisterClosed) return false;
    state.CashClosed = true;
    state.AskOpenAtNextSale = true;
    return true;
}

bool AsksRegisterAtLine(TcadVendaMercadoState& state, bool firstLine)
{
    // The request is spent only when all three conditions hold; a line that is not the first
    // leaves it armed. CashClosed is not changed here.
    if (!(state.AskOpenAtNextSale && state.CashClosed && firstLine)) return false;
    state.AskOpenAtNextSale = false;
    return true;
}

void ReprintBill(TcadVendaMercadoState& state, int sale)
{
    state.ReprintRunning = true;
    state.TicketMode = false;
    state.LookupSaleNumber = sale;
}

void ReprintTickets(TcadVendaMercadoState& state, int sale)
{
    state.TicketMode = true;
    state.LookupSaleNumber = sale;
}

void ReprintLastSale(TcadVendaMercadoState& state, int sale, bool issued)
{
    state.LookupSaleNumber = sale;
    // An issued sale raises both marks; otherwise they keep the values they had.
    if (issued) state.PrintOnly = state.NfceRequested = true;
    state.TicketMode = false;
}

std::optional<bool> TicketsOnOnePrinter(TcadVendaMercadoState& state, bool singleAtLogin, int kindIndex,
                                        bool deliveryPrinter)
{
    // A negative value means not stored yet. The first call fixes the choice: if it came with
    // true, a later call with false still returns nullopt.
    if (state.SinglePrinterAtLogin < 0) state.SinglePrinterAtLogin = singleAtLogin ? 1 : 0;
    if (state.SinglePrinterAtLogin != 0) return std::nullopt;
    // False is an answer of its own, several printers, whereas nullopt above gives no answer.
    return kindIndex < 3 && deliveryPrinter;
}

} // namespace cadVendaMercadoEstado
