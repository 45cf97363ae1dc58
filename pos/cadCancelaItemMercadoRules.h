#pragma once
// The item cancellation of the point of sale without a screen: the quantity asked and what is
// sold again, the receipt lines, the discount of a line, the grid's colours, the button's state,
// and the writes (a cancellation with its re-sold rest, a line's discount with the sale's totals,
// the printed marks).

#include "platform/rtl/Currency.h"
#include "platform/vcl/Graphics.h"
#include "sales/SaleLines.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace cadCancelaItemMercadoRules {

enum class TMode { Cancel, Discount, Reprint, AutoPrint };
// "Cancelar Item", "Alterar Item" or "Imprime Ficha".
QString ButtonCaption(TMode mode);

// Off touch the quantity is asked only for a whole quantity above 1.
bool AsksQuantity(double qtde);
// The answer of "Quantidade cancelada": nullopt (nothing cancelled) when empty, not a number,
// not above 0 or above the line's quantity.
std::optional<double> TypedQuantity(const QString& text, double qtde);
// The touch panel: starts at the quantity as a whole number and stays between 1 and it.
int PanelMax(double qtde);
int PanelStart(double qtde);
int PanelStep(int number, int delta, double qtde);
// What is sold again after cancelling `number` of a line (0 for nothing): on the touch panel a
// "KG" line and a number at or above the quantity leave nothing.
double Remaining(double qtde, double number, bool touch, const QString& unidade);

// The two receipt memo lines of a cancelled line.
QStringList MemoLines(double cancelled, double vlUnit, const QString& servico);

struct TReceiptData {
    int Margin = 0;     // ECF_MARGEM_ESQ
    QString Fantasia;   // EMPRESA.FANTASIA
    QStringList Memo;   // MemoLines of every line cancelled
    QString Reason;     // up to 80 characters are printed
    QString Date, Time; // as printed
    QString Nf, Operator;
    QString WebAddress; // the footer
};
// The cancellation receipt, 30 columns, each line led by Margin + 1 blanks, accents replaced.
QStringList CancellationReceipt(const TReceiptData& data);
// The receipt prints only with a reason, lines and a configured printer.
bool PrintsReceipt(const QString& reason, const QStringList& memo, const QString& nfcePrinter);

struct TDiscount {
    rtl::Currency Desconto;
    double PcDesconto = 0;
    bool NoValue = false; // VL_BRUTO 0: both set back to 0
};
TDiscount FromPercent(rtl::Currency vlBruto, double pcDesconto);
TDiscount FromAmount(rtl::Currency vlBruto, rtl::Currency desconto);

struct TCellLook {
    TColor Background = clWhite;
    TColor Font = clBlack;
    bool Bold = false;
};
TCellLook LineLook(int top, int bottom, bool printed, bool paid, bool cancelled, bool selectedFocused);

// The main button: "Cancelar Item" for a line not cancelled; in the print modes a supervisor
// outside the automatic mode prints any line, anybody else only lines not printed yet.
bool ButtonEnabled(TMode mode, bool cancelled, bool printed, bool supervisor);

// ---- Database ----
struct TCancelRequest {
    int Sale = 0, Item = 0;
    double Remaining = 0; // sold again when above 0
    QString Reason;
    int User = 0, Authoriser = 0; // USUARIO_CANCELOU, USUARIO_AUTORIZOU (when above 0)
    bool KeepWaiter = false;      // the rest keeps COD_FUNCIONARIO (touch path)
};
// Cancels the line and sells its rest again, with their stock movements and the sale's totals, in
// one transaction: a refusal or failure leaves everything as it was.
SaleLines::TLineResult CancelItem(TDatabase& db, const TCancelRequest& request,
                                  const SaleLines::TSaleSettings& settings, const SaleLines::TStationContext& station);

struct TSaleDiscountTotals {
    rtl::Currency TotalDesconto, DescontoProdutos, TotalLiquido, NotaTotRestante;
};
// Writes a line's discount (VL_VENDIDO = VL_BRUTO - DESCONTO) and moves the sale's totals by its
// change since `before`, in one transaction; a line gone raises EUpdateConflict and writes nothing.
TSaleDiscountTotals PostDiscount(TDatabase& db, int sale, int item, const TDiscount& discount, rtl::Currency before);

// VENDAITEM_IMPRIMIU: "S" for one line, cleared for one line or (item 0) every line of the sale.
void MarkPrinted(TDatabase& db, int sale, int item);
void MarkNotPrinted(TDatabase& db, int sale, int item);

} // namespace cadCancelaItemMercadoRules
