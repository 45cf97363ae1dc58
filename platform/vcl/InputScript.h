#pragma once
// Drives a program from outside as a person at the keyboard would, for the journey tests: a
// script file (named by MIRAV_INPUT_SCRIPT) of one step per line, run in the program's event
// loop, modal loops included. Keys go in through the platform's window-system input, so
// shortcuts, focus and key handlers see what a real keyboard gives them; nothing calls a screen.
//
//   wait-window TEXT     until the active window's title holds TEXT (30 s at most)
//   wait-message TEXT    until a window shows TEXT (a message box, a label, a panel; 30 s)
//   wait-no-message TEXT until no window shows TEXT any more
//   wait-answer TEXT     until Return in the message box shown answers TEXT (its button caption)
//   wait-field NAME TEXT until the control named NAME shows TEXT (an edit, a label, a list)
//   wait-line NAME TEXT  until the text area named NAME holds a line that begins with TEXT
//   wait-row NAME TEXT   until the list or grid named NAME shows TEXT in a cell of its current
//                        row (its first when none is current)
//   wait-focus NAME      until the control named NAME (or one inside it) has the focus
//   tab-to NAME          Tab, as often as needed (80 at most), until NAME has the focus
//   down-to TEXT         Down, as often as needed (80 at most), until the entry TEXT of the menu
//                        shown is highlighted
//   type TEXT            the characters of TEXT, one key after the other
//   key NAME             one key, with modifiers: Return, Tab, Escape, F2, Alt+S, Ctrl+F9, ...
//                        (Menu: the context-menu key, which opens the focused control's menu)
//   click NAME           a left click in the middle of the shown, enabled control NAME of the
//                        active window, through the window-system input (waits for such a
//                        control): for what only the mouse reaches, as the main window's pictures
//   close-window         the active window is asked to close, as the window manager asks it
//   within SECONDS       the next wait may take up to SECONDS (the others 30)
//   sleep MS
//   shot NAME            the screen as a picture, NAME.png in $MIRAV_SHOTS; the window and
//                        the focus it shows go to the standard error
//
// Lines starting with '#' are notes; the last one before a step says what it is for. A step that
// times out ends the program with code 3 and says on the standard error which line, its note, the
// active window, the focus and the messages shown.

#include <QString>

namespace vcl {

// Starts the script of $MIRAV_INPUT_SCRIPT, when it names one; call once the application exists.
void StartInputScriptFromEnvironment();

} // namespace vcl
