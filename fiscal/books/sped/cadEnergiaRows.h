#pragma once
// The utility bills' rows (CAD_ENERGIA) as the bills screen reads and keeps them: one bill by its
// key, the tree's dates and types newest first, the check of a day and type, the supplier's name,
// saving and deleting. Every value is bound; a new bill takes its key from the table's generator.

#include "fiscal/books/sped/cadSpedRules.h"

#include <vector>

class TDatabase;

namespace cadEnergiaRows {

struct TTreeRow {
    rtl::TDateTime Data = 0;
    int Tipo = 0;
};
// Every bill's date and type, the newest first.
std::vector<TTreeRow> TreeRows(TDatabase& db);
// The key of the last bill, 0 when there is none.
int LastBill(TDatabase& db);
// False when no bill has the key.
bool Load(TDatabase& db, int code, cadSpedRules::TBill& bill);
// The key of a bill of the day and type, 0 when there is none.
int Find(TDatabase& db, rtl::TDateTime day, int type);
QString SupplierName(TDatabase& db, int code);
// Writes the bill, its amounts rounded to cents; a bill without a key takes one from the
// generator, which it keeps. ENERGIA_DOCUMENTO is the number's digits (null when none).
void Save(TDatabase& db, cadSpedRules::TBill& bill);
void Remove(TDatabase& db, int code);

} // namespace cadEnergiaRows
