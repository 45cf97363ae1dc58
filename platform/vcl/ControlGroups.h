#pragma once
// One state set on several controls at once, in the order given, as a run of "X.Enabled := on"
// lines sets it: their enabled state, their visibility or their colour. Any kind that has the
// setter takes part (edits, buttons, labels, menu items, grid columns), mixed in one call.

#include "platform/vcl/Graphics.h"

namespace vcl {

template <class... C> void SetEnabled(bool enabled, C*... controls) { (controls->SetEnabled(enabled), ...); }

template <class... C> void SetVisible(bool visible, C*... controls) { (controls->SetVisible(visible), ...); }

// A field left white, marks cleared at once; a null control is passed over.
template <class... C> void SetColor(TColor color, C*... controls)
{
    ((controls ? controls->SetColor(color) : void()), ...);
}

} // namespace vcl
