#pragma once
// The customer side of the checkout, free of widgets: the monthly limit and the store card's
// excess, the credit taken by itself, the store card's next due date, the loyalty prices, the
// repricing of a named customer, the CPF/CNPJ field, the interstate CFOPs and the spreading of a
// discount or an interest over the sale lines. The routines that write run parameterised
// statements; each says whether it opens its own transaction.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentLineShares.h"
#include "sales/SaleDocumentTotals.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <vector>

class TDatabase;

namespace cadFecharVendaClienteRules {

using rtl::Currency;

// ---- Monthly limit -----------------------------------------------------------------------

struct TLimit {
    Currency Limit;     // CLI_VL_LIMITE_MENSAL
    Currency OpenDebt;  // the customer's open receivables
    Currency Remaining; // VL_RESTANTE of the payment
    Currency CardUse;   // VL_REC_CREDCLI for a store-card customer, else 0
};
// Over the monthly limit, by the one rule of both sale screens (SaleLines::OverCreditLimit).
bool LimitExceeded(const TLimit& l);
// "LIMITE EXCEDIDO!" with the limit, the open debt and the current purchase.
QString LimitQuestion(const TLimit& l);
// The store card's excess: never above the current purchase.
Currency CardExcess(const TLimit& l);
QString ExcessText(Currency excess); // "Valor Excedido: R$ 50,00"
// "Limite Total:" and "Limite Disponível:" of the panel (the second from the month's debt).
QString LimitTotalText(Currency limit);
QString LimitAvailableText(Currency limit, Currency monthDebt);

// ---- Credit ------------------------------------------------------------------------------

// VL_REC_CREDCLI after the automatic take: the credit is taken only when nothing is taken yet
// and it does not cover the whole remainder.
Currency AutomaticCredit(Currency credit, Currency taken, Currency remaining);

// ---- Store-card due date -----------------------------------------------------------------

enum class TDue { Unchanged, Move, Expired };
struct TDueDate {
    TDue Kind = TDue::Unchanged;
    QDate Date; // the new due date when Kind is Move
};
// open: the card's open instalments; latest: their latest due date.
TDueDate CardDueDate(int open, const QDate& latest, const QDate& today);

// ---- Loyalty and repricing ---------------------------------------------------------------

// The loyalty discount of a line: (unit − loyalty) × quantity when the loyalty price is lower.
Currency LoyaltyDiscount(Currency unit, Currency loyalty, double quantity);

struct TReprice {
    Currency Parcela; // VL_PARCELA
    Currency Juros;   // VL_JUROS (the waiter's fee of a table sale), else unchanged: HasFee false
    bool HasFee = false;
    bool ShowTotal = false; // the point-of-sale total label shows Parcela
};
// The amount due once the lines are repriced for a named customer.
TReprice Reprice(Currency totalLiquido, Currency partialPaid, Currency partialAmount, bool commission,
                 Currency ratePercent, bool tableSale);
// A table or comanda sale: NOTA_MESA set and at most 499.
bool IsTableSale(const QString& notaMesa);

// ---- CPF/CNPJ field ----------------------------------------------------------------------

// Digits, Backspace and Ctrl+C, Ctrl+X, Ctrl+V pass; "F", "V" and "*" never act here.
bool TaxIdKeyAllowed(QChar key, bool control);
struct TTaxIdExit {
    QString Text;  // the field's new text
    QString Error; // "CPF inválido!" / "CNPJ inválido!", or empty
};
TTaxIdExit TaxIdExit(const QString& text);
// The field as the customer row fills it: a formatted CPF or CNPJ, else empty.
QString TaxIdShown(const QString& stored);

// ---- CFOP --------------------------------------------------------------------------------

// The interstate counterpart of an in-state CFOP; any other code unchanged.
QString InterstateCfop(const QString& cfop);

// ---- Spreading over the lines ------------------------------------------------------------

enum class TSpread { ExtraDiscount, Interest, RemoveDiscount };
struct TSpreadLine {
    int Item = 0;   // COD_VENDAITEM
    Currency Value; // VL_UNIT × QTDE, or VL_VENDIDO for a removal
};
struct TShare {
    int Item = 0;
    Currency Share;
};
struct TDistribution {
    std::vector<TShare> Shares; // lines that took a share above 0, in order
    int LastItem = 0;           // the last line read (0: no line)
    Currency Correction;        // A − the sum of the shares, put on the last line
};
// amount over the lines in proportion to Value / total, each share rounded to cents; once the
// shares reach the amount the remaining lines take nothing.
TDistribution Distribute(const std::vector<TSpreadLine>& lines, Currency total, Currency amount);

using SaleDocumentSave::TLineShare;
// The shares that apply a distribution, each with the line's net VL_BRUTO − DESCONTO + JUROS;
// the correction on the last line the same way. An interest share replaces the line's JUROS (its
// correction adds to it); a removal takes its shares off DESCONTO.
std::vector<TLineShare> SpreadShares(TSpread op, const TDistribution& d);

// Reads the lines of the sale once (cancelled lines take no share) and returns the shares of the
// spread, for SaleDocumentSave::ApplyLineShares; none when the amount is not above 0 or the sale
// has no line. Writes nothing.
std::vector<TLineShare> PlanSpread(TDatabase& db, TSpread op, int sale, Currency amount);
// Takes an earlier payment discount off the lines and the header (TOTAL_LIQUIDO, DESCONTO_PRODUTOS,
// NOTA_TOT_RESTANTE), in the caller's transaction; false (nothing written) for a sale without lines.
bool RemoveEarlierDiscount(TDatabase& db, int sale, Currency amount);
// Whether the removal applies to a payment: its sale set, paid after 04/05/2014, a discount above
// 0 and no loyalty prices.
bool RemovalApplies(int sale, const QDate& paid, Currency discount, bool loyaltyApplied);

// ---- Reads and writes of the customer side -----------------------------------------------

Currency OpenDebt(TDatabase& db, int customer);
// The open debt of today's month of today's year.
Currency MonthDebt(TDatabase& db, int customer, const QDate& today);
struct TCardInstalments {
    int Open = 0;
    QDate Latest;   // the latest due date of the open instalments
    int DueRow = 0; // REC_CODIGO of the latest 'VENCIMENTO DO CARTÃO' row, 0: none
};
TCardInstalments CardInstalments(TDatabase& db, int customer);
// The card's due row takes the date (DT_VENCIMENTO and DT_PROGRAMACAO), in one transaction.
void MoveCardDueDate(TDatabase& db, int dueRow, const QDate& date);
void SetCustomerCredit(TDatabase& db, int customer, Currency credit);
// The lines of a named customer: VL_VENDIDO = VL_BRUTO − DESCONTO, + JUROS when the lines'
// interest is on top (the promotion discounts stay), in one transaction; returns the sum of
// VL_VENDIDO of the lines not cancelled.
Currency RepriceLines(TDatabase& db, int sale, SaleDocumentSave::TInterest interest);
// The loyalty prices on the lines not cancelled whose product has PROD_FIDELIDADE above 0, in one
// transaction: each line's VL_VENDIDO loses its loyalty discount and its DESCONTO gains it (a
// promotion's discount stays); returns the sum of the loyalty discounts.
Currency ApplyLoyaltyPrices(TDatabase& db, int sale);
// The deferred interest on each line not cancelled (0 with noInterest): JUROS, VL_VENDIDO and
// VL_BRUTO grow by it and VL_UNIT is VL_VENDIDO / QTDE to four places, in one transaction;
// returns the sum.
Currency SpreadDeferredInterest(TDatabase& db, int sale, double percent, bool noInterest);
// The header's gross, net and remainder once the interest is on the lines: the header totals'
// rule over them with what was received in part, and NOTA_COBROUJUROS 'S'.
SaleDocument::TTotalsWrite ChargedInterestTotals(TDatabase& db, int sale);

// ---- The sale's totals made again of its lines ---------------------------------------------

// The header totals a correction of the checkout writes once it changed the lines, each the
// header totals' rule over the stored lines with what was received in part.
enum class TLinesTotals {
    Discounts,       // the net, the products' discount and the sale's (TOTAL_DESCONTO)
    Repriced,        // the net, the remainder and the products' discount
    DiscountBack,    // the net and the products' discount
    EarlierInterest, // the net and the remainder less the interest an earlier payment put on the header
    Charged,         // the gross, the net and the remainder
};
// Read from the sale loaded as stored (the document), never from a row that shows it; empty for
// a sale not there.
SaleDocument::TTotalsWrite LinesTotals(TDatabase& db, int sale, TLinesTotals kind);
// The loyalty prices of the lines undone (SaleLines::UndoLoyaltyPrices) and the header's net and
// discounts made again of the lines, in one transaction; returns the totals as stored.
SaleDocument::TTotalsWrite UndoLoyalty(TDatabase& db, int sale);
// The CFOPs of the sale's lines for a return or a customer of another state, in the caller's
// transaction; returns the sale's own CFOP as it becomes.
QString ChangeCfops(TDatabase& db, int sale, const QString& saleCfop, bool returnMode, bool outOfState,
                    const QString& returnInState, const QString& returnOutOfState);

} // namespace cadFecharVendaClienteRules
