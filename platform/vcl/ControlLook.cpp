#include "platform/vcl/ControlLook.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/FormClasses.h"

#include <QWidget>

#include <stdexcept>

namespace vcl {

namespace {

TControl* OwnControl(QWidget& window, const QString& name)
{
    for (QWidget* w : window.findChildren<QWidget*>(name))
        if (w->window() == window.window())
            if (auto* c = dynamic_cast<TControl*>(w)) return c;
    return nullptr;
}

// The caption through the setter form files use for the control's class.
void SetCaption(QWidget& window, QWidget& control, const QString& caption)
{
    const form::TFormClass* c = form::ClassOf(&control);
    const form::TProperty p{QStringLiteral("Caption"), {form::TValue::String, 0, caption, {}, {}}, 0};
    const form::TContext x(&window, QString(), control.objectName(), nullptr, true);
    if (!c || !c->apply(&control, p, x))
        throw std::logic_error("no caption on control " + control.objectName().toStdString());
}

} // namespace

void ApplyLooks(QWidget& window, const QList<TControlLook>& looks)
{
    for (const TControlLook& l : looks) {
        TControl* c = OwnControl(window, l.Name);
        if (!c) throw std::logic_error("no control " + l.Name.toStdString());
        if (l.Caption) SetCaption(window, *c->Widget(), *l.Caption);
        if (l.Color) c->SetColor(*l.Color);
        if (l.FontColor) c->Font().SetColor(*l.FontColor);
        if (l.Left && l.Top && l.Width && l.Height) c->SetBounds(*l.Left, *l.Top, *l.Width, *l.Height);
        else {
            if (l.Left) c->SetLeft(*l.Left);
            if (l.Top) c->SetTop(*l.Top);
            if (l.Width) c->SetWidth(*l.Width);
            if (l.Height) c->SetHeight(*l.Height);
        }
        if (l.Visible) c->SetVisible(*l.Visible);
        if (l.Enabled) c->SetEnabled(*l.Enabled);
    }
}

} // namespace vcl
