#pragma once
// Where the keyboard focus is, by control names: the focused widget and the widgets it is part
// of (a grid's viewport, a combo's editor), for code that decides by the name of a control.

#include <QStringList>

class QWidget;

namespace vcl {

// The object names of the application's focused widget and of its parents, nearest first, up to
// `window` (not included); when the focus is outside `window`, of all its parents. Empty without
// a focused widget.
QStringList FocusChain(const QWidget& window);

} // namespace vcl
