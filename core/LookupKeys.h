#pragma once
// What the program's lookup dialogs do alike: a search box over a list, the search run a moment
// after the last key, and the keys between the box and the list (Esc leaves the list for the box
// and the box for the caller; Enter in the list takes its row).

#include "platform/vcl/Controls.h"

#include <functional>

class TEdit;
class TForm;
class TTimer;

namespace lookup {

// The box's change: a lone blank is cleared (the change of the emptied text searches); any other
// text restarts the wait before the search.
void SearchTextChanged(TEdit& box, TTimer& timer, int waitMs = 300);
// The wait restarted: the search runs `waitMs` after now.
void RestartWait(TTimer& timer, int waitMs);
// The box's keys that move to the list: Down alone, or Down, Page Down and Enter.
enum class TToList { Down, DownNextEnter };
// The box's keys: Esc closes the form without a choice (`cancelled` first, when given); the keys
// of `toList` move to the list. The key is taken (set to 0) when it acted.
void SearchBoxKey(Word& Key, TForm& form, TControl& list, TToList toList, const std::function<void()>& cancelled = {});
// The list's keys: Esc back to the box, Enter takes the current row.
void ListKey(Word& Key, TControl& box, const std::function<void()>& take);
// The caret after the text, where the next key goes.
void CaretToEnd(TEdit& box);

} // namespace lookup
