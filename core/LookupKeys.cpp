/*
 * Handlers a search dialog calls from its box and list: a text change restarts the caller's timer,
 * and a key that moves the focus or closes the form is zeroed so it goes no further.
 */
#include "core/LookupKeys.h"

#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace lookup {

void RestartWait(TTimer& timer, int waitMs)
{
    timer.SetInterval(waitMs);
    vcl::RestartTimer(&timer);
}

void SearchTextChanged(TEdit& box, TTimer& timer, int waitMs)
{
    if (box.Text() == QLatin1String(" ")) {
        box.SetText(QString());
        return;
    }
    RestartWait(timer, waitMs);
}

void SearchBoxKey(Word& Key, TForm& form, TControl& list, TToList toList, const std::function<void()>& cancelled)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        if (cancelled) cancelled();
        form.SetModalResult(mrCancel);
        form.Close();
        return;
    }
    // Enter moves to the list only under DownNextEnter; under Down it passes through unchanged.
    const bool moves = Key == VK_DOWN || (toList == TToList::DownNextEnter && (Key == VK_NEXT || Key == VK_RETURN));
    if (!moves) return;
    Key = 0;
    list.SetFocus();
}

void ListKey(Word& Key, TControl& box, const std::function<void()>& take)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        box.SetFocus();
    } else if (Key == VK_RETURN) {
        // `take` is called without a test, unlike `cancelled`, so it must be set.
        Key = 0;
        take();
    }
}

void CaretToEnd(TEdit& box) { box.SetSelStart(int(box.Text().size())); }

} // namespace lookup
