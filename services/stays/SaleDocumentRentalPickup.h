#pragma once
// The sale-side writes of a container rental's date change, swap and pickup: the item's dates as
// edited, the end of an item or of a combined pair, the extra days and the new value of an item,
// the single prices of a split pair, the sale's totals and its closing as a sale, and the undo of
// the marks a swap's opening wrote. Each runs in the caller's transaction; every value goes as a
// parameter.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentRentalPickup {

// The rows a write reaches: the item (VENDAITEM of Sale and Item) and, with a pair code, every
// item of that combination.
struct TScope {
    int Sale = 0, Item = 0;
    int PairCode = 0; // 0: the item alone
};

// The item's columns as the date dialog edits them; a column is written only when its flag is set
// (an empty moment writes null). HORA_ENTREGOU follows INICIO when both are set.
struct TItemDates {
    bool SetInicio = false, SetFim = false, SetDtRetirar = false, SetDtRetirada = false;
    QDateTime Inicio, Fim, DtRetirar, DtRetirada;
    QVariant Comissao; // TPCOMISSAO_CODIGO; null writes null
};
void PostItem(TDatabase& db, int sale, int item, const TItemDates& d);

// The pickup form on the item: VENDAITEM_OSRETIRADA and, when given, VENDAITEM_LETRARETIRADA.
void PickupForm(TDatabase& db, int sale, int item, int number, const QString& letter);
// VENDAITEM_RETIROU1 'S': one container of the pair was taken alone.
void TakenAlone(TDatabase& db, int sale, int item);

// A moved date without a confirmed pickup: FIM cleared where it was set.
int ClearEnd(TDatabase& db, const TScope& s);
// A moved date with a confirmed pickup: VENDAITEM_DT_RETIRADA := `when`.
int ConfirmedPickupAt(TDatabase& db, const TScope& s, const QDateTime& when);

// The rental ended: FIM := `end`, HORA_PASSOURETIRAR := `passed`.
int EndAt(TDatabase& db, const TScope& s, const QDateTime& end, const QDateTime& passed);
// A container that went out empty came back full: 5 days at `value` (the agreed value and the
// unit, gross and net values), no longer empty; and no attendance mark left on the sale.
void FullContainer(TDatabase& db, int sale, int item, rtl::Currency value);
// DIARIASCOBRADAS := `days`.
int ExtraDays(TDatabase& db, const TScope& s, int days);
// VL_BRUTO := VL_UNIT + days x `dailyPrice`; VL_VENDIDO := VL_BRUTO - DESCONTO. Returns VL_BRUTO.
rtl::Currency ChargeExtraDays(TDatabase& db, int sale, int item, int days, rtl::Currency dailyPrice);
// VENDAITEM_TIPO_RETIRADA 'RET' (and, with `swapped`, VENDAITEM_TROCOU 'S').
int WaitingPickup(TDatabase& db, const TScope& s, bool swapped = false);
// A swap's end: FIM := `end` and VENDAITEM_TROCOU 'S'.
int SwappedAt(TDatabase& db, const TScope& s, const QDateTime& end);

// The single price of one container of a split pair: VL_UNIT, VL_BRUTO and VL_VENDIDO := `value`,
// VENDAITEM_RETIROU1 'S'.
void SinglePrice(TDatabase& db, int sale, int item, rtl::Currency value);
// The collected container out of its combination.
void LeaveCombination(TDatabase& db, int sale, int item);
// The other items of the pair in the same sale end at `end`.
int EndPartners(TDatabase& db, int sale, int item, int pairCode, const QDateTime& end);

// The sale's totals from its items by the header totals' rule: TOTAL_BRUTO the sum of the live
// items' VL_BRUTO (a cancelled item charges nothing); TOTAL_LIQUIDO with the header's discount and
// the note's additions; NOTA_TOT_RESTANTE what is still due after partial receipts.
struct TTotals {
    rtl::Currency Bruto, Liquido, Restante;
};
TTotals RecomputeTotals(TDatabase& db, int sale);
// USUARIO_ENCERROU of the sale.
void ClosedBy(TDatabase& db, int sale, int user);
// The pickup confirmed: the sale closed as a sale by `user`.
void CloseAsSale(TDatabase& db, int sale, int user);

// A swap given up: the combination code the opening drew and its TROCA mark taken off the item,
// when it still carries that code. Returns the rows changed.
int UndoSwapOrder(TDatabase& db, int sale, int item, int pairCode);

} // namespace SaleDocumentRentalPickup
