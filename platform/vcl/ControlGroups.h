#pragma once
// One state set on several controls at once, in the order given, as a run of "X.Enabled := on"
// lines sets it: their enabled state or their visibility. Any kind that has the setter takes part
// (edits, buttons, labels, menu items, grid columns), mixed in one call.

namespace vcl {

template <class... C> void SetEnabled(bool enabled, C*... controls) { (controls->SetEnabled(enabled), ...); }

template <class... C> void SetVisible(bool visible, C*... controls) { (controls->SetVisible(visible), ...); }

} // namespace vcl
