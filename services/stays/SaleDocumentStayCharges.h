#pragma once
// The daily charges of hotel stays, container rentals and parking entries as their sale keeps
// them: the call lines of a stay, a line's quantity and amounts, the moments typed for a stay,
// the sale's totals from its lines and a stay's bill breakdown. Each write is one transaction,
// nested in the caller's when there is one, so a row of the daily pass is all or nothing.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TDatabase;

namespace SaleDocumentSave {

// ---- The rules ----------------------------------------------------------------------------

// A stay's totals: the lines' sums by TSaleDocument::Totals, the header's substitution tax, IPI,
// freight, insurance and other expenses added (null as 0), and what was received in part taken
// off what remains.
struct TStayTotals {
    rtl::Currency DescontoProdutos, TotalBruto, TotalLiquido, TotRestante;
    bool operator==(const TStayTotals&) const = default;
};
TStayTotals StayTotals(const SaleDocument::TSaleDocument& d);

// The bill breakdown of a stay (quantities and values of lodging, laundry, calls and
// consumption) over its lines that are not cancelled.
struct TBillLine {
    bool HasProduct = false;
    std::optional<int> ProdApto; // the product's PROD_APTO
    QString Servico;
    rtl::Currency Qtde;
    rtl::Currency VlVendido;
    bool Cancelled = false;
};
struct TBillPair {
    rtl::Currency Qtde, Total;
    bool operator==(const TBillPair&) const = default;
};
struct TBill {
    TBillPair Lodging, Laundry, Calls, Consumption;
    bool operator==(const TBill&) const = default;
};
TBill BillBreakdown(const std::vector<TBillLine>& lines);

// ---- The writes -----------------------------------------------------------------------------

// A service line of its own (a phone call): quantity 1 at its price, no product.
struct TServiceLine {
    QString Description; // SERVICO
    rtl::Currency Price;
};
// The sale's lines whose SERVICO `which` picks removed and `lines` added after its largest line
// number as "SERVIÇO" lines (QTDE 1, VL_UNIT = VL_BRUTO = VL_VENDIDO = the price, no discount).
// Returns the numbers the new lines took.
QList<int> ReplaceServiceLines(TDatabase& db, int sale, const std::function<bool(const QString&)>& which,
                               const QList<TServiceLine>& lines);

// A line's amounts as the daily charges set them; what is not given stays as stored.
struct TStayLineAmounts {
    std::optional<double> Qtde;
    std::optional<rtl::Currency> VlBruto, Desconto, VlVendido;
    bool NetFromGross = false;  // afterwards VL_VENDIDO = VL_BRUTO - DESCONTO as stored (null as 0)
    bool SkipCancelled = false; // a cancelled line (QTDECANCELADA set) is left as it is
};
// Whether the line was changed.
bool StoreStayLine(TDatabase& db, int sale, int item, const TStayLineAmounts& a);

// The moments typed for a stay or rental: the arrival (the sale's DT_VENDA and the line's
// INICIO) and the expected departure (NOTA_DT_ENTRADA); `combined` not 0 also moves INICIO of
// every line of that combined rental (VENDAITEM_CODCOMBINADA). The line gone raises
// EUpdateConflict, with nothing written.
void ChangeStayDates(TDatabase& db, int sale, int item, const QDateTime& arrival, const QDateTime& departure,
                     int combined);

// Every line of the sale unmarked as sent (TRANSMITIDO null), so that the next web
// synchronisation sends the stay again.
void ClearTransmitted(TDatabase& db, int sale);
// One line marked as sent (TRANSMITIDO 'S') once the web site holds it; a line removed since is
// skipped, so one removal does not leave the rest of the batch unmarked and sent again.
void MarkTransmitted(TDatabase& db, int sale, int item);

// The sale's totals after part of it was received, by the header totals' rule with the header's
// discount and charges as its own figures: NOTA_TOT_REC_PARCIAL the received amount,
// TOTAL_BRUTO the gross of the lines not cancelled, TOTAL_LIQUIDO that less the products'
// discount plus the header's substitution tax, IPI, freight, insurance and other expenses, and
// NOTA_TOT_RESTANTE what remains. False (nothing written) when there is no such sale.
bool StoreReceivedTotals(TDatabase& db, int sale, rtl::Currency received);

// The sale's DESCONTO_PRODUTOS, TOTAL_BRUTO, TOTAL_LIQUIDO and NOTA_TOT_RESTANTE by StayTotals
// over its lines as stored and, withBill, its breakdown NOTA_QT_*/NOTA_TOT_*. The totals written
// (all 0 when there is no such sale).
TStayTotals StoreStayTotals(TDatabase& db, int sale, bool withBill);

// A parking entry's TOTAL_BRUTO, TOTAL_LIQUIDO, TOTAL_SERVICO and NOTA_TOT_RESTANTE: the totals'
// rule over its stored lines (each a service charged at its gross, nothing off). The net written.
rtl::Currency StoreParkingTotals(TDatabase& db, int sale);

} // namespace SaleDocumentSave
