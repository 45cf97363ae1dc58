#pragma once
// How the focus last left a control: exit handlers that move the focus on by themselves do so
// only when the user went forward from the keyboard, never when the user clicked elsewhere.

namespace vcl {

// True while the exit handlers of a focus move the user made by clicking another control run
// (and until the next focus move).
bool FocusLeftByMouse();

} // namespace vcl
