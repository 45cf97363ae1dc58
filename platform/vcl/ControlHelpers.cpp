/*
 * Runs short fixed sequences of setter calls on the controls passed in and keeps nothing between
 * calls; the pointers used must not be null.
 */
#include "platform/vcl/ControlHelpers.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl {

void SetColors(TControl* control, TColor color, TColor fontColor)
{
    control->SetColor(color);
    control->Font().SetColor(fontColor);
}

void SetTextSilently(TEdit* edit, const QString& text)
{
    const TMutedEvent muted(edit->OnChange);
    edit->SetText(text);
}

void ShowCaption(TLabel* label, const QString& caption, TColor fontColor)
{
    label->SetCaption(caption);
    label->Font().SetColor(fontColor);
    label->SetVisible(true);
}

Word FocusByKey(Word& key, TControl* onReturn, TControl* onEscape)
{
    if (key != VK_RETURN && key != VK_ESCAPE) return 0;
    // key is the caller's own variable and is zeroed next, while the choice of target and the
    // result still need its value.
    const Word taken = key;
    key = 0;
    (taken == VK_RETURN ? onReturn : onEscape)->SetFocus();
    return taken;
}

void RestartTimer(TTimer* timer)
{
    timer->SetEnabled(false);
    timer->SetEnabled(true);
}

} // namespace vcl
