#pragma once
// Placement of a form's controls as the form's designer gave it: a control made on its parent
// with its name, caption, data field and bounds in pixels, in the order the control's own
// setters need (the caption before the bounds, so that a caption wider than its bounds grows
// them the way it does when set by hand). Tab order follows the order of creation, as before.
// A setting that bears on the size or the inner widgets (a combo box's style, a label's word wrap
// or alignment) must come before the bounds: such a control is made and placed by hand.

#include <QString>

class QWidget;
class TDataSource;
class TLabel;

namespace vcl {

struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// An unnamed label, as the forms make most of theirs.
TLabel* MakeLabel(QWidget* parent, const QString& caption, TBounds bounds);

// A form's unnamed labels on one parent, all of the form's own height and, unless a call gives
// another, of its usual width.
class TLabels {
public:
    TLabels(QWidget* parent, int height, int width = 0) : parent_(parent), height_(height), width_(width) {}
    TLabel* operator()(const QString& caption, int left, int top) const { return (*this)(caption, left, top, width_); }
    TLabel* operator()(const QString& caption, int left, int top, int width) const
    {
        return MakeLabel(parent_, caption, {left, top, width, height_});
    }

private:
    QWidget* parent_;
    int height_, width_;
};

template <class T> T* Make(QWidget* parent, const QString& name, TBounds bounds)
{
    auto* control = new T(parent);
    if (!name.isEmpty()) control->SetName(name);
    control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

template <class T> T* Make(QWidget* parent, const QString& name, const QString& caption, TBounds bounds)
{
    auto* control = new T(parent);
    if (!name.isEmpty()) control->SetName(name);
    control->SetCaption(caption);
    control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

// A data-aware control bound to its field before it is placed.
template <class T>
T* MakeBound(QWidget* parent, const QString& name, TDataSource* source, const QString& field, TBounds bounds)
{
    auto* control = new T(parent);
    if (!name.isEmpty()) control->SetName(name);
    control->SetDataSource(source);
    control->SetDataField(field);
    control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

// A captioned data-aware control (a check box): the caption first, as above, then the field.
template <class T> T* MakeBound(QWidget* parent, const QString& name, const QString& caption, TDataSource* source,
                                const QString& field, TBounds bounds)
{
    auto* control = new T(parent);
    if (!name.isEmpty()) control->SetName(name);
    control->SetCaption(caption);
    control->SetDataSource(source);
    control->SetDataField(field);
    control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

} // namespace vcl
