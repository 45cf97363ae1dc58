#pragma once
// Small idioms of the entry screens over their controls: the colours a field takes on entering and
// leaving it, a text put into an edit as the program's own (its change handler does not run), a
// status label shown with its text and colour, a field left by Enter or Escape, and a timer that
// waits its whole interval again.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <QString>

class TEdit;
class TLabel;
class TTimer;

namespace vcl {

// The control's colour and its font's colour at once.
void SetColors(TControl* control, TColor color, TColor fontColor);

// Sets the edit's text without running its OnChange (a TMutedEvent over it); the handler is back
// afterwards, also when setting the text raised.
void SetTextSilently(TEdit* edit, const QString& text);

// Shows the label with that caption in that font colour.
void ShowCaption(TLabel* label, const QString& caption, TColor fontColor);

// Enter moves the focus to `onReturn`, Escape to `onEscape`, and the key is spent (0) so that the
// field does not type it as well; answers the key taken. Any other key is left as it was: 0.
Word FocusByKey(Word& key, TControl* onReturn, TControl* onEscape);

// Enables the timer and starts its interval over, whether it was running or not (a key typed
// while it waits puts its firing off again).
void RestartTimer(TTimer* timer);

} // namespace vcl
