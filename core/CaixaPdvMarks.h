#pragma once
// What the cash register screen and the point of sale tell each other: the point of sale sets
// FromPos around opening the screen, the screen sets the marks the point of sale reads after it
// returns.

namespace CaixaPdvMarks {

struct TMarks {
    bool FromPos = false;        // opened by the point of sale's cash command
    bool RegisterClosed = false; // the shift current at the screen's start was seen closed
    bool SalesPending = false;   // a closing was refused while table sales are open
};
TMarks& Marks();

} // namespace CaixaPdvMarks
