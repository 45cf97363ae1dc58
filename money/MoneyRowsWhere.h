#pragma once
// The writer's statements over a condition written in its own code: used by the named operations
// of money/MoneyRows.cpp and by the writer's own tests, never by a caller (scripts/moneycheck
// fails on one).

#include "money/MoneyRows.h"

namespace MoneyRows {

// A set of rows changed at once. `where` is a condition of this code (never built from input) with
// "?" for each of `params`. A change that sets the date of CAIXA rows is checked against the cash
// lock.
int ChangeWhere(TDatabase& db, TTable table, const TColumns& set, const char* where, const QVariantList& params = {});

// Marks the rows of `where` not excluded yet (every row of it with Again); returns how many.
int Exclude(TDatabase& db, TTable table, const TExclusion& e, const char* where, const QVariantList& params = {});

// The statement of the named deletes.
int DeleteWhere(TDatabase& db, TTable table, const char* where, const QVariantList& params = {});

// The movements of `where` deleted (the old cash and bank rows of an altered sale): refused with
// ELocked, deleting nothing, when a CAIXA row of them is dated inside the cash lock or a
// CAIXA_BANCO row inside its account's lock.
int DeleteMovementsWhere(TDatabase& db, TTable table, const char* where, const QVariantList& params = {});
// The movements of `where` changed (a sale moved to another user): refused the same way, changing
// nothing, when one of them lies inside the cash lock or its account's lock.
int ChangeMovementsWhere(TDatabase& db, TTable table, const TColumns& set, const char* where,
                         const QVariantList& params = {});

// The credit an undo takes back (the change a payment gave as credit): lowered whatever the
// balance, as a creditor who spent it owes it.
void TakeCreditBack(TDatabase& db, int cliente, rtl::Currency amount, TCreditBalance which);
// The balance changed by `delta` when it holds at least `spent` (the credit a payment spends);
// EShortCredit, writing nothing, otherwise.
void ChangeCoveredCredit(TDatabase& db, int cliente, rtl::Currency delta, rtl::Currency spent, TCreditBalance which);

} // namespace MoneyRows
