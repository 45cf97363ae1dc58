#pragma once
// Before the inn takes money (a partial payment, a check-out) in a back office without a point of
// sale: the user's shift of the station's register, or the offer to open one.

#include <functional>

namespace StaysCash {

// The logged-in user's shift is open on this station (the main data module's open-shift query).
bool ShiftOpen();

// Without an open shift, says that the money would go to the general cash, outside the day's
// closing, and offers the manual opening for the user; declined, the money still goes on to be
// taken. `open` opens the manual opening (the registered screen by default).
void OfferShift(const std::function<void()>& open = {});

} // namespace StaysCash
