#pragma once
// The keys a control takes for itself before the form sees them: Enter and Esc that move the
// focus, Delete that empties a list, a key that opens a search. Plain values only, so the choices
// are tested without a screen.

#include <QChar>

#include <cstdint>

namespace ControlKeys {

// Takes `wanted` (clears it) when the control accepts it now.
bool TakeKey(uint16_t& key, uint16_t wanted, bool enabled = true);
bool TakeChar(QChar& key, QChar wanted);

// A list control: Enter on, Esc back, Delete empties it where `deleteClears`. The key is taken
// whenever it does something.
enum class TListKey { None, Next, Back, Clear };
TListKey ListKey(uint16_t& key, bool deleteClears);

} // namespace ControlKeys
