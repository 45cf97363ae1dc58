/*
 * Creates a label through Make, passing an empty string ahead of its caption.
 */
#include "platform/vcl/Layout.h"

#include "platform/vcl/StdCtrls.h"

namespace vcl {

TLabel* MakeLabel(QWidget* parent, const QString& caption, TBounds bounds)
{
    return Make<TLabel>(parent, QString(), caption, bounds);
}

} // namespace vcl
