/*
 * Walks from the focused widget up through its parents, collecting object names until it meets the
 * given window.
 */
#include "platform/vcl/FocusChain.h"

#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QWidget>

namespace vcl {

QStringList FocusChain(const QWidget& window)
{
    vcl::NoteRead(&window);
    QStringList names;
    for (const QWidget* w = QApplication::focusWidget(); w && w != &window; w = w->parentWidget())
        names << w->objectName();
    return names;
}

} // namespace vcl
