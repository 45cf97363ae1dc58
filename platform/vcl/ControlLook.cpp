/*
 * Finds controls by name in a window and gives each the properties its look sets, leaving the
 * others as they are. Caption, Text and Checked go through the setters used for form files, the
 * rest straight to TControl. An unknown name or refused property throws std::logic_error, and
 * whatever was applied before it stays.
 */
#include "platform/vcl/ControlLook.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/FormClasses.h"

#include <QWidget>

#include <stdexcept>

namespace vcl {

namespace {

TControl* OwnControl(QWidget& window, const QString& name)
{
    // findChildren also descends into child windows such as dialogs, so a control of the same name
    // there is passed over.
    for (QWidget* w : window.findChildren<QWidget*>(name))
        if (w->window() == window.window())
            if (auto* c = dynamic_cast<TControl*>(w)) return c;
    return nullptr;
}

// A property through the setter form files use for the control's class.
void SetProperty(QWidget& window, QWidget& control, const char* name, const form::TValue& value)
{
    const form::TFormClass* c = form::ClassOf(&control);
    const form::TProperty p{QString::fromLatin1(name), value, 0};
    const form::TContext x(&window, QString(), control.objectName(), nullptr, true);
    if (!c || !c->apply(&control, p, x))
        throw std::logic_error("no " + QString::fromLatin1(name).toLower().toStdString() + " on control " +
                               control.objectName().toStdString());
}

form::TValue Text(const QString& text) { return {form::TValue::String, 0, text, {}, {}}; }

} // namespace

void ApplyLook(TControl& c, const TControlLook& l)
{
    // The setters want an owner for names they look up; a caption, text or tick names none.
    QWidget& window = *c.Widget()->window();
    if (l.Caption) SetProperty(window, *c.Widget(), "Caption", Text(*l.Caption));
    if (l.Text) SetProperty(window, *c.Widget(), "Text", Text(*l.Text));
    if (l.Color) c.SetColor(*l.Color);
    if (l.FontColor) c.Font().SetColor(*l.FontColor);
    // With all four given, the control is placed in one call; otherwise only those given change,
    // so Left and Width alone keep Top and Height.
    if (l.Left && l.Top && l.Width && l.Height) c.SetBounds(*l.Left, *l.Top, *l.Width, *l.Height);
    else {
        if (l.Left) c.SetLeft(*l.Left);
        if (l.Top) c.SetTop(*l.Top);
        if (l.Width) c.SetWidth(*l.Width);
        if (l.Height) c.SetHeight(*l.Height);
    }
    if (l.Visible) c.SetVisible(*l.Visible);
    // Tests whether a value is given, not the value itself: a given false is applied, as the
    // identifier False.
    if (l.Checked) {
        const QString tick = *l.Checked ? QStringLiteral("True") : QStringLiteral("False");
        SetProperty(window, *c.Widget(), "Checked", {form::TValue::Identifier, 0, tick, {}, {}});
    }
    if (l.Enabled) c.SetEnabled(*l.Enabled);
}

void ApplyLooks(QWidget& window, const QList<TControlLook>& looks)
{
    for (const TControlLook& l : looks) {
        TControl* c = OwnControl(window, l.Name);
        if (!c) throw std::logic_error("no control " + l.Name.toStdString());
        ApplyLook(*c, l);
    }
}

} // namespace vcl
