/*
 * Builds controls from a parent, a position and a width, and returns each one for the caller to
 * fill and wire. Nothing is kept between calls, so the caller holds the pointers and works out the
 * layout.
 */
#include "services/orders/OSControls.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

namespace OSControls {

TLabel* Label(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetBounds(x, y, w, 18);
    return l;
}

TEdit* Edit(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* e = new TEdit(parent);
    e->SetName(QLatin1String(name));
    // Label and box take the same y: with y = 40 the caption covers 40 to 58 and the box 58 to 82.
    e->SetBounds(x, y + 18, w, 24);
    return e;
}

TComboBox* List(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* c = new TComboBox(parent);
    c->SetName(QLatin1String(name));
    c->SetStyle(csDropDownList);
    c->SetBounds(x, y + 18, w, 24);
    return c;
}

TMemo* Memo(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* m = new TMemo(parent);
    m->SetName(QLatin1String(name));
    // Unlike Edit and List, y is not shifted here, so a caller with a caption above must add its
    // 18 pixels.
    m->SetBounds(x, y, w, h);
    return m;
}

TButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w)
{
    auto* b = new TButton(parent);
    b->SetName(QLatin1String(name));
    b->SetCaption(caption);
    b->SetBounds(x, y, w, 28);
    return b;
}

TTabSheet* Page(TPageControl* pages, const QString& caption)
{
    auto* t = new TTabSheet(pages);
    t->SetCaption(caption);
    return t;
}

TDBGrid* Grid(QWidget* parent, const char* name, TDataSource* source, int x, int y, int w, int h)
{
    auto* g = new TDBGrid(parent);
    g->SetName(QLatin1String(name));
    g->SetBounds(x, y, w, h);
    g->SetDataSource(source);
    g->SetReadOnly(true);
    // Adds row selection and drops cell editing, while the grid's other default options stay.
    g->SetOptions((g->Options() | dgRowSelect) & ~dgEditing);
    return g;
}

} // namespace OSControls
