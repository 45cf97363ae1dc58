/*
 * Gives a QSpinBox the VCL property names; reading Value or Text is first reported to
 * vcl::NoteRead.
 */
#pragma once
// Whole-number spin edit.

#include "platform/vcl/Controls.h"

#include <QSpinBox>

class TSpinEdit : public TControlOf<QSpinBox> {
public:
    explicit TSpinEdit(QWidget* parent);
    int Value() const
    {
        vcl::NoteRead(this);
        return value();
    }
    void SetValue(int v) { setValue(v); }
    int MinValue() const { return minimum(); }
    // Raising the minimum above the value, or lowering the maximum below it, moves the value and
    // so fires OnChange.
    void SetMinValue(int v) { setMinimum(v); }
    int MaxValue() const { return maximum(); }
    void SetMaxValue(int v) { setMaximum(v); }
    int Increment() const { return singleStep(); }
    void SetIncrement(int v) { setSingleStep(v); }
    QString Text() const
    {
        vcl::NoteRead(this);
        return text();
    }
    TNotifyEvent OnChange; // fires on every change of the value, also in code
};
