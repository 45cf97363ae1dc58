#pragma once
// The container correction of a rental line with the occupancy of the two units it touches.

#include "services/stays/RentalDrivers.h"

class TDatabase;

namespace cadAlterarCacambaRules {

// The line takes the unit and its order numbers, and the old and the new unit take the occupancy
// the rule gives them, in one transaction. False, writing nothing, when no unit has the number.
bool Altera(TDatabase& db, const RentalDrivers::TContainerChange& c);

} // namespace cadAlterarCacambaRules
