#pragma once
// The partial payment of a table bill without a screen: the grid rows of the unpaid and paid
// lines, moving whole lines and parts with their rounding, dividing a line or the bill, the
// confirmation, and the writes (the lines read, the receipts listed, a receipt undone).

#include "platform/rtl/Currency.h"
#include "pos/cadVendaMercadoHooks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace cadRecebParcialRules {

// One grid row: the nine cells of the grid, kept typed.
struct TRow {
    QString Servico;
    double Qtde = 0;
    rtl::Currency Unit;  // shown net unit price, two decimals
    rtl::Currency Total; // two decimals
    QString Unidade;
    int Sale = 0;
    int Item = 0;            // COD_VENDAITEM
    QString Mark;            // "X" paid earlier, "N" split off here, "A" lost a part, empty
    rtl::Currency Remainder; // Total - Unit x Qtde, two decimals
    bool Blank() const { return Servico.isEmpty(); }
};

// A stored line shown with a quantity: net unit = VL_UNIT - DESCONTO / QTDE.
TRow FromLine(const QString& servico, double quantity, double vlUnit, double desconto, double lineQtde,
              const QString& unidade, int sale, int item, const QString& mark);
QStringList Cells(const TRow& row);
TRow FromCells(const QStringList& cells);

// The keypad asks how many only for a whole quantity above 1 not sold by "KG".
bool AsksQuantity(const TRow& row);
// What a whole line moved counts: the shown unit price x quantity, in cents.
rtl::Currency WholeAmount(const TRow& row);

struct TSplit {
    TRow Rest;            // stays, mark "A"
    TRow Moved;           // goes, mark "N"
    rtl::Currency Amount; // what the selected amount changes by
};
// Part of a line (0 < moved < Qtde): the rounding remainder goes to the moved part, so that the two
// totals add up to the line's.
TSplit Split(const TRow& row, double moved);
// A line divided among people: the share of its quantity, two decimals.
double Share(double quantity, int people);

// The bill divided: base / people, two decimals; 0 for one person or fewer.
rtl::Currency Division(rtl::Currency base, int people);
// The waiter fee of the bill (ECF_TAXA percent), in cents.
rtl::Currency WaiterFee(rtl::Currency total, double percent);

// A money text ("12,50", "1.234,5"): nullopt when it is not a number.
std::optional<rtl::Currency> ParseAmount(const QString& text);
enum class TConfirm { Full, Zero, Partial };
TConfirm Decide(rtl::Currency value, rtl::Currency notaTotRestante);

// The paid lines of this payment: the paid-side rows up to the first blank one, not marked "X".
QList<cadVendaMercadoHandOver::TPaidLine> PaidLines(const QList<TRow>& paidRows);

// "DINHEIRO", "CHEQUE", "DÉBITO", "CRÉDITO" or "OUTROS", in that order of precedence.
QString PaymentKind(double dinheiro, double cheque, double banco, double credito);

// ---- Database ----
// Unpaid side: lines not cancelled with QTDE_PAGA below QTDE; paid side: QTDE_PAGA above 0, mark "X".
QList<TRow> UnpaidRows(TDatabase& db, int sale);
QList<TRow> PaidRows(TDatabase& db, int sale);

struct TReceipt {
    int RecCodigo = 0, RectoCodigo = 0, Sale = 0;
    rtl::Currency Value;
    QString Kind, Payer;
};
QList<TReceipt> Receipts(TDatabase& db, int sale);

struct TUndo {
    rtl::Currency Amount;          // the receipt's VL_PARCELA sum
    rtl::Currency Paid, Remaining; // the sale's NOTA_TOT_REC_PARCIAL and NOTA_TOT_RESTANTE after
};
// Undoes a partial receipt in one transaction: the paid quantities cleared, its RECEBER, CAIXA and
// CAIXA_BANCO rows deleted, the sale's totals recomputed and a CAD_LOG row. Throws (nothing
// changed) on a failure or a receipt of no number.
TUndo UndoReceipt(TDatabase& db, int sale, int rectoCodigo, int user, int authoriser);

} // namespace cadRecebParcialRules
