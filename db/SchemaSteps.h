#pragma once
// Row steps an update takes before it changes the structure, where a new key is over columns
// older databases left empty: the rows get their values first, so the key can be carried over
// without losing any of them. Each step sees what the database holds and does nothing when it
// has nothing to do.

#include <QStringList>

class TDatabase;

namespace dbschema {

// Service orders keyed by COD_OS, and their items keyed by COD_OSITEM and linked by COD_OS,
// move to the keys NR_OS and NR_OS + NR_OSITEM: an order without a number gets one above the
// largest stored, in COD_OS order; each item takes its order's NR_OS and is numbered 1, 2, 3...
// in COD_OSITEM order after the numbers its order already has. An order without entry date takes
// the day it was ready, else the day of the update; an item without description or value gets
// the empty text and 0. Returns one line per step taken.
QStringList CarryServiceOrderKeys(TDatabase& db);

// The commission type of a sale line and the origin of a machine-rental line become references
// the database keeps: before their foreign keys come, a stored code that names no row (or any
// code, while its table does not exist yet) is emptied. Nothing is done once the key is there.
QStringList ClearDanglingRentalCodes(TDatabase& db);

// A reservation comes to require its customer, room, booking moment, check-in, check-out and
// value. Before that, a row an older version left without some of them gets what the row itself
// implies: no value is 0 (as the screen showed and used it), a missing check-out is the day
// after the check-in and a missing check-in the day before the check-out (the screen's own rule
// for an empty check-out), a missing booking moment the check-in's, or the update's when the
// check-in is later. A row without customer or room, or without both moments, is left as it is:
// the update names it and stops, and the reservations screen, which lists it, completes or
// deletes it. Returns one line per kind of row completed.
QStringList CompleteReservations(TDatabase& db);

} // namespace dbschema
