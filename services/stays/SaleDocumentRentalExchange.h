#pragma once
// The exchanges, withdrawals, monthly plan and combinations of container rentals as their sales
// keep them: the item's logistics and price columns, the sale's totals, reopening the rental and
// excluding a replacement's sale. Each routine is one transaction, nested in the caller's when
// there is one. Every value is a parameter.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class TDatabase;

namespace SaleDocumentSave {

struct TRentalItemKey {
    int Sale = 0; // VENDAITEM.NOTA_FISCAL
    int Item = 0; // COD_VENDAITEM
};

// A new combination code from the one generator of every station (never a stored code).
int NextCombinationCode(TDatabase& db);

// "Fazer Troca" before its dialog: the item's combination code when it has one; else a new code
// with TROCA 'S'. Returns the item's code.
int OrderExchange(TDatabase& db, const TRentalItemKey& k);

// "Desfazer Troca/Retirada" of one item: back to a running delivery (kind 'ENT', no end, no pickup
// driver, not exchanged), its charges to be recomputed, its sale open again; an empty-container
// rental gets its 7 days and the company's empty price back; the replacement's container is
// freed and its sale excluded by `user` at `now`.
struct TUndoExchange {
    TRentalItemKey Key;
    bool Comb = false; // VENDAITEM_COMBINADA 'COMB'
    int User = 0;
    QDateTime Now;
};
void UndoExchange(TDatabase& db, const TUndoExchange& u);

// "Desfazer Confirmação": the item's confirmed pickup cleared, with the partners of its
// combination that ended at the same moment; the sale open again.
void UndoExchangeConfirmation(TDatabase& db, const TRentalItemKey& k, bool comb);

// "Voltar para no prazo de locação": the item no longer marked exchanged.
void BackToRentalPeriod(TDatabase& db, const TRentalItemKey& k);

// "Colocar na Mensalidade": the item on the plan; a price above 0 becomes its agreed value and
// its VL_UNIT, VL_BRUTO and VL_VENDIDO (the other items of the sale keep theirs).
void PutOnPlan(TDatabase& db, const TRentalItemKey& k, rtl::Currency price);
// "Tirar da Mensalidade": the item off the plan; a price above 0 becomes its VL_UNIT, VL_BRUTO
// and VL_VENDIDO.
void TakeOffPlan(TDatabase& db, const TRentalItemKey& k, rtl::Currency price);

// "Transformar em Combinada": one new code on every item, each 'COMB', and the instalments of
// their sales carrying it. Returns the code.
int CombineRentals(TDatabase& db, const std::vector<TRentalItemKey>& items);

} // namespace SaleDocumentSave
