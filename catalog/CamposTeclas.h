#pragma once
// Enter and Escape of a field that has an order of its own on the product screens.

#include <functional>

class TControl;

namespace catalog {

// Enter (and Escape) without modifiers run their action; neither character then reaches the
// control (a memo would take the Enter as a new line). An empty action leaves its key to the
// handlers the control had before.
void OwnEnterEscape(TControl* c, std::function<void()> enter, std::function<void()> escape);

} // namespace catalog
