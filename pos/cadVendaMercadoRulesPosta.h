#pragma once
// What the point of sale's entry and line posting decide, free of widgets: the guards' input and
// the cashier's line request (from what the entry fields show, what the cashier set before the
// code, which is the screen's state, and the company's row), the requests of the price's
// questions, the line being entered (its typed value), the totals shown, the product
// search's price, the station of a line, the restricted product's slip and the first paint's
// settings.

#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "sales/SaleDocument.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct TcadVendaMercadoState;
class TDataSet;
namespace cadSelecionaTabelaPreco {
struct TPickRequest;
}
namespace cadPrecoVenda {
struct TRequest;
struct TAnswer;
}
class TPosRungLine;

namespace cadVendaMercadoPosta {

// The entry fields and the sale row as the screen shows them when a line is rung up.
struct TLineScreen {
    QString Code, QuantityText; // the line's code and quantity as typed (or passed)
    int DeliveryIndex = -1;     // VENDA_ENTREGAR's item
    bool ListEmpty = true;
    bool WithdrawalPanel = false; // "SOLICITAR RETIRADA DO CAIXA" is showing
    QString TableText;
    bool TableVisible = true, TableFocused = false;
    QString ComandaText;
    bool ComandaVisible = false;
    QString Identification;
    bool SellerEnabled = false;
    QString SellerText, SellerName;
    bool ReturnSale = false; // "Devolução"
    bool CashTicked = false; // "À Vista"
    bool Shift = false;
    int Customer = 0;          // the sale row's COD_CLIENTE
    bool SaleHasDrink = false; // VENDA_BEBIDA "S"
};

// The guards' input of a line: the fields shown, the station's entry rule and the screen's modes.
cadVendaMercadoLinha::TGuardInput GuardInput(const TLineScreen& screen, const TcadVendaMercadoState& state,
                                             const cadVendaMercadoDados::TSetting& company);

// The cashier's request of a line at `quantity` (as the line dataset holds it), started at
// `clock`: the price list of a customer who has one, the price table chosen inside a promotion,
// the commission's employees where the point of sale pays commissions, and the cashier's set-up
// (a preset, the search's or the play area's price, the split half of a promotion).
SaleLines::TLineRequest LineRequest(const TLineScreen& screen, const TcadVendaMercadoState& state,
                                    const cadVendaMercadoDados::TSetting& company, double quantity, bool markPrinted,
                                    const QDateTime& clock, bool noItemConfirmation);

// The sale as the screen holds it: what a line's plan takes of its header. A return is the
// screen's box (the line's request), whatever the stored status says; the customer's prices are
// the screen's own request too.
SaleDocument::TSaleDocument HeldDocument(int sale, const cadVendaMercadoPlanos::TScreenSale& shown);

// ---- The questions of the price ------------------------------------------------------------------

// The price-table chooser of a plan's PriceTable question: the product's rows by the barcode the
// plan names, or the rest.
cadSelecionaTabelaPreco::TPickRequest PickRequest(const SaleLines::TLinePlan& plan);
// The price dialog of a plan's Confirm question (the line and the quantity field are the
// screen's): the price and description proposed, editable unless Shift is held.
cadPrecoVenda::TRequest PriceRequest(const SaleLines::TLinePlan& plan, bool shift, bool hasDrink);

// ---- The line being entered ----------------------------------------------------------------------

// The line being entered takes what the price dialog proposes.
void ShowProposal(TPosRungLine& line, const SaleLines::TLinePlan::TConfirmation& proposal);
// The line takes what the cashier confirmed in the price dialog (what the dialog does not say
// stays as proposed), and that is what the line is asked again with.
SaleLines::TLineRequest::TCashier::TConfirmed ConfirmedOn(TPosRungLine& line, const cadPrecoVenda::TAnswer& answer);
// The line takes the plan's amounts, which a builder edits.
void ShowPlannedLine(TPosRungLine& line, const SaleLines::TStoredLine& planned);
// The line's amounts as shown after the builders.
SaleLines::TAnswers::TBuiltLine ShownLine(const TPosRungLine& line);

// ---- The line's station, the totals, the search ---------------------------------------------------

// The station a line is stored at: the station's depot, the user and the register's department.
SaleLines::TStationContext LineStation(const cadVendaMercadoDados::TSetting& station, int user, int department);

// What the totals show: left to pay (with the service charge of a table where the station takes
// one) and paid in part; "0,00" both without a sale row.
struct TTotalsShown {
    QString Rest, Paid;
};
TTotalsShown TotalsShown(const cadVendaMercadoPlanos::TScreenSale& shown,
                         const cadVendaMercadoDados::TSetting& station);

// The product search's chosen row when it is a price table's (PRECO_CODIGO filled in): its price
// and name go with the next line.
struct TSearchPrice {
    rtl::Currency Price;
    QString Name;
};
std::optional<TSearchPrice> SearchPrice(TDataSet& chosen);

// The station's scale row as its query read it (none found: an empty dataset).
cadVendaMercadoDados::TScaleRow ScaleRowOf(TDataSet& rows);

// ---- The cash session ------------------------------------------------------------------------------

// The sessions open elsewhere as the operator is told of them: a user with the conflict right
// (USUARIOS_CONFLITOCAIXA) hears of each and keeps working; anyone else hears of the first and the
// program ends.
struct TSessionOutcome {
    QStringList Told;
    bool Ends = false;
};
TSessionOutcome SessionOutcome(const QStringList& conflicts, bool mayStay);

// ---- The restricted product's slip, the first paint ------------------------------------------------

// The slip's texts: the company's trade and registered names, the sale, who sold and who
// authorised, at `now`.
cadVendaMercadoLinha::TSlipInput SlipInput(const cadVendaMercadoDados::TSetting& company, const QString& sale,
                                           const QString& seller, const QString& authoriser, const QString& webAddress,
                                           const QDateTime& now);

// The first paint's settings from the company's and the station's rows and the user's rights,
// with the table field as laid out.
cadVendaMercadoPlanos::TStartSettings StartSettings(const QString& tableKind,
                                                    const cadVendaMercadoDados::TSetting& company,
                                                    const cadVendaMercadoDados::TSetting& station,
                                                    const cadVendaMercadoDados::TSetting& rights, bool sellerKept,
                                                    bool tableFieldEnabled, int tableFieldLeft, int tableFieldWidth);

} // namespace cadVendaMercadoPosta
