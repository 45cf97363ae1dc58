/*
 * Lets the value run from zero up and reports its changes through OnChange.
 */
#include "platform/vcl/Spin.h"

TSpinEdit::TSpinEdit(QWidget* parent) : TControlOf<QSpinBox>(parent)
{
    setRange(0, 0x7fffffff);
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { Fire(this, OnChange); });
}
