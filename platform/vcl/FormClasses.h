#pragma once
// The classes a form file can make: each registered under its VCL name, with its properties set
// through the class's own setters. A property is available to a class when the class has the
// setter (checked at compile time); the platform's control classes are registered by the reader,
// a folder registers its own (the point of sale's item list) with RegisterFormClass<T>("TName").

#include "platform/rtl/Alignment.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <QString>
#include <QStringList>

#include <type_traits>
#include <typeinfo>
#include <vector>

class QWidget;
class TDataSource;
class TPageControl;
class TPopupMenu;
class TTabSheet;

namespace vcl::form {

struct TProperty;

// A value as written in the file.
struct TValue {
    enum TKind { Integer, String, Identifier, List, Set, Collection };
    TKind kind = Integer;
    qint64 integer = 0;
    QString text;      // a string, or an identifier (True/False, an enum constant, a component)
    QStringList items; // the strings of a list, the identifiers of a set
    // The items of a collection (`< item ... end item ... end >`), each its properties.
    std::vector<std::vector<TProperty>> entries;
};

struct TProperty {
    QString name;
    TValue value;
    int line = 0;
    bool Is(const char* n) const { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; }
};

// A grid column as a form file describes it.
struct TGridColumn {
    QString fieldName;
    QString title;
    int width = -1; // the field's own
    bool readOnly = false;
    bool visible = true;
};

// The values of a property for the setters; a value of another kind throws naming the file, the
// line, the object and the property.
class TContext {
public:
    TContext(QObject* owner, QString fileName, QString objectLabel, const QList<QObject*>* made, bool lastPass);

    int Integer(const TProperty& p) const;
    bool Boolean(const TProperty& p) const;
    QString Text(const TProperty& p) const;
    QChar Character(const TProperty& p) const;
    QStringList Strings(const TProperty& p) const;
    TColor Color(const TProperty& p) const;
    int FontStyles(const TProperty& p) const;
    TEditCharCase CharCase(const TProperty& p) const;
    TAlignment Alignment(const TProperty& p) const;
    TAlign Align(const TProperty& p) const;
    TComboBoxStyle ComboStyle(const TProperty& p) const;
    TScrollStyle ScrollBars(const TProperty& p) const;
    TTextLayout Layout(const TProperty& p) const;
    TBevelCut BevelCut(const TProperty& p) const;
    TShapeType Shape(const TProperty& p) const;
    TModalResult ModalResult(const TProperty& p) const;
    TBitBtnKind BitBtnKind(const TProperty& p) const;
    TCheckBoxState CheckState(const TProperty& p) const;
    TCursor Cursor(const TProperty& p) const;
    int GridOptions(const TProperty& p) const;
    // A grid's `Columns = < item FieldName = ... Title.Caption = ... Width = ... end >`.
    std::vector<TGridColumn> GridColumns(const TProperty& p) const;
    // Components of the owner by name.
    TDataSource* DataSource(const TProperty& p) const;
    TPopupMenu* PopupMenu(const TProperty& p) const;
    TControl* Control(const TProperty& p) const;
    TTabSheet* TabSheet(const TProperty& p) const;

    [[noreturn]] void Fail(int line, const QString& message) const;
    [[noreturn]] void BadValue(const TProperty& p, const QString& expected) const;

private:
    QObject* Named(const TProperty& p) const;
    // A component of the owner that is not a QObject (a data source, a popup menu), by name.
    template <class C> C* Component(const TProperty& p, const QString& expected) const;
    [[noreturn]] void Unresolved(const TProperty& p) const;
    QObject* owner_;
    QString fileName_;
    QString objectLabel_;
    const QList<QObject*>* made_;
    bool lastPass_;
};

// Sets the property when the class has it; false when the class has no such property.
#define VCL_FORM_SET(NAME, ...)                                                                                        \
    if (p.Is(NAME)) {                                                                                                  \
        if constexpr (requires { __VA_ARGS__; }) {                                                                     \
            __VA_ARGS__;                                                                                               \
            return true;                                                                                               \
        }                                                                                                              \
    }

template <class G>
requires requires(G& g) { g.AddColumn(QString(), QString(), 0)->SetReadOnly(true); }
void AddGridColumns(G& grid, const std::vector<TGridColumn>& columns)
{
    for (const TGridColumn& c : columns) {
        auto* column = grid.AddColumn(c.fieldName, c.title, c.width);
        if (c.readOnly) column->SetReadOnly(true);
        if (!c.visible) column->SetVisible(false);
    }
}

template <class T> bool ApplyProperty(T& c, const TProperty& p, const TContext& x)
{
    // Every control.
    VCL_FORM_SET("Caption", c.SetCaption(x.Text(p)))
    VCL_FORM_SET("Text", c.SetText(x.Text(p)))
    VCL_FORM_SET("Visible", c.SetVisible(x.Boolean(p)))
    VCL_FORM_SET("Enabled", c.SetEnabled(x.Boolean(p)))
    VCL_FORM_SET("Color", c.SetColor(x.Color(p)))
    VCL_FORM_SET("Hint", c.SetHint(x.Text(p)))
    VCL_FORM_SET("ShowHint", c.SetShowHint(x.Boolean(p)))
    VCL_FORM_SET("TabStop", c.SetTabStop(x.Boolean(p)))
    VCL_FORM_SET("Tag", c.SetTag(x.Integer(p)))
    VCL_FORM_SET("Align", c.SetAlign(x.Align(p)))
    VCL_FORM_SET("Cursor", c.SetCursor(x.Cursor(p)))
    VCL_FORM_SET("PopupMenu", c.SetPopupMenu(x.PopupMenu(p)))
    VCL_FORM_SET("Font.Size", c.Font().SetSize(x.Integer(p)))
    VCL_FORM_SET("Font.Color", c.Font().SetColor(x.Color(p)))
    VCL_FORM_SET("Font.Name", c.Font().SetName(x.Text(p)))
    VCL_FORM_SET("Font.Style", c.Font().SetStyle(x.FontStyles(p)))
    // Text and labels.
    VCL_FORM_SET("CharCase", c.SetCharCase(x.CharCase(p)))
    VCL_FORM_SET("MaxLength", c.SetMaxLength(x.Integer(p)))
    VCL_FORM_SET("ReadOnly", c.SetReadOnly(x.Boolean(p)))
    VCL_FORM_SET("PasswordChar", c.SetPasswordChar(x.Character(p)))
    VCL_FORM_SET("EditMask", c.SetEditMask(x.Text(p)))
    VCL_FORM_SET("AutoSelect", c.SetAutoSelect(x.Boolean(p)))
    VCL_FORM_SET("Alignment", c.SetAlignment(x.Alignment(p)))
    VCL_FORM_SET("AutoSize", c.SetAutoSize(x.Boolean(p)))
    VCL_FORM_SET("WordWrap", c.SetWordWrap(x.Boolean(p)))
    VCL_FORM_SET("Transparent", c.SetTransparent(x.Boolean(p)))
    VCL_FORM_SET("Layout", c.SetLayout(x.Layout(p)))
    VCL_FORM_SET("ShowAccelChar", c.SetShowAccelChar(x.Boolean(p)))
    VCL_FORM_SET("FocusControl", c.SetFocusControl(x.Control(p)))
    VCL_FORM_SET("Lines.Strings", c.Lines().Assign(x.Strings(p)))
    VCL_FORM_SET("ScrollBars", c.SetScrollBars(x.ScrollBars(p)))
    VCL_FORM_SET("WantReturns", c.SetWantReturns(x.Boolean(p)))
    VCL_FORM_SET("PlainText", c.SetPlainText(x.Boolean(p)))
    // Data-aware controls.
    VCL_FORM_SET("DataSource", c.SetDataSource(x.DataSource(p)))
    VCL_FORM_SET("DataField", c.SetDataField(x.Text(p)))
    VCL_FORM_SET("ValueChecked", c.ValueChecked = x.Text(p))
    VCL_FORM_SET("ValueUnchecked", c.ValueUnchecked = x.Text(p))
    VCL_FORM_SET("Values.Strings", c.Values = x.Strings(p))
    VCL_FORM_SET("ListSource", c.SetListSource(x.DataSource(p)))
    VCL_FORM_SET("KeyField", c.SetKeyField(x.Text(p)))
    VCL_FORM_SET("ListField", c.SetListField(x.Text(p)))
    // Lists and choices.
    VCL_FORM_SET("Items.Strings", c.Items().Assign(x.Strings(p)))
    VCL_FORM_SET("Style", c.SetStyle(x.ComboStyle(p)))
    VCL_FORM_SET("DropDownCount", c.SetDropDownCount(x.Integer(p)))
    VCL_FORM_SET("Sorted", c.SetSorted(x.Boolean(p)))
    VCL_FORM_SET("ItemIndex", c.SetItemIndex(x.Integer(p)))
    VCL_FORM_SET("Columns", c.SetColumns(x.Integer(p)))
    VCL_FORM_SET("Columns", AddGridColumns(c, x.GridColumns(p)))
    VCL_FORM_SET("Checked", c.SetChecked(x.Boolean(p)))
    VCL_FORM_SET("State", c.SetState(x.CheckState(p)))
    VCL_FORM_SET("AllowGrayed", c.SetAllowGrayed(x.Boolean(p)))
    // Buttons.
    VCL_FORM_SET("ModalResult", c.SetModalResult(x.ModalResult(p)))
    VCL_FORM_SET("Default", c.SetDefault(x.Boolean(p)))
    VCL_FORM_SET("Cancel", c.SetCancel(x.Boolean(p)))
    VCL_FORM_SET("Flat", c.SetFlat(x.Boolean(p)))
    VCL_FORM_SET("Down", c.SetDown(x.Boolean(p)))
    VCL_FORM_SET("Kind", c.SetKind(x.BitBtnKind(p)))
    // Panels, shapes, pictures, pages, bars, grids, timers.
    VCL_FORM_SET("BevelOuter", c.SetBevelOuter(x.BevelCut(p)))
    VCL_FORM_SET("Shape", c.SetShape(x.Shape(p)))
    VCL_FORM_SET("Brush.Color", c.SetBrushColor(x.Color(p)))
    VCL_FORM_SET("Pen.Color", c.SetPenColor(x.Color(p)))
    VCL_FORM_SET("Stretch", c.SetStretch(x.Boolean(p)))
    VCL_FORM_SET("Proportional", c.SetProportional(x.Boolean(p)))
    VCL_FORM_SET("Center", c.SetCenter(x.Boolean(p)))
    VCL_FORM_SET("ActivePage", c.SetActivePage(x.TabSheet(p)))
    VCL_FORM_SET("TabVisible", c.SetTabVisible(x.Boolean(p)))
    VCL_FORM_SET("Min", c.SetMin(x.Integer(p)))
    VCL_FORM_SET("Max", c.SetMax(x.Integer(p)))
    VCL_FORM_SET("Position", c.SetPosition(x.Integer(p)))
    VCL_FORM_SET("SimpleText", c.SetSimpleText(x.Text(p)))
    VCL_FORM_SET("Options", c.SetOptions(x.GridOptions(p)))
    VCL_FORM_SET("DefaultRowHeight", c.SetDefaultRowHeight(x.Integer(p)))
    VCL_FORM_SET("DefaultDrawing", c.SetDefaultDrawing(x.Boolean(p)))
    VCL_FORM_SET("Interval", c.SetInterval(x.Integer(p)))
    return false;
}

#undef VCL_FORM_SET

// How the reader makes and fills an object of a class.
struct TFormClass {
    const char* name = nullptr;
    const std::type_info* type = nullptr;
    // Made on the parent's client widget (a page on its page control, a timer on the owner);
    // nullptr when the parent cannot hold it.
    QObject* (*make)(QObject* owner, QWidget* parentWidget, QObject* parentObject) = nullptr;
    bool (*apply)(QObject* object, const TProperty& p, const TContext& x) = nullptr;
    // The widget its children are made on; nullptr for a component that holds none.
    QWidget* (*client)(QObject* object) = nullptr;
};

void Register(const TFormClass& formClass);
// The class an object was made as; nullptr for a class no form file makes.
const TFormClass* ClassOf(const QObject* object);
// The page control a page is made on; nullptr when the parent is none.
TPageControl* AsPageControl(QObject* parentObject);

template <class T> T* Cast(QObject* object)
{
    if constexpr (std::is_base_of_v<QWidget, T>) return static_cast<T*>(static_cast<QWidget*>(object));
    else return static_cast<T*>(object);
}

template <class T> TFormClass FormClassOf(const char* name)
{
    TFormClass c;
    c.name = name;
    c.type = &typeid(T);
    c.make = [](QObject* owner, QWidget* parentWidget, QObject* parentObject) -> QObject* {
        if constexpr (!std::is_base_of_v<TControl, T>) {
            (void)parentWidget;
            (void)parentObject;
            return new T(owner);
        } else if constexpr (std::is_constructible_v<T, QWidget*>) {
            (void)owner;
            (void)parentObject;
            return static_cast<QWidget*>(new T(parentWidget));
        } else {
            (void)owner;
            (void)parentWidget;
            TPageControl* pages = AsPageControl(parentObject);
            return pages ? static_cast<QWidget*>(new T(pages)) : nullptr;
        }
    };
    c.apply = [](QObject* object, const TProperty& p, const TContext& x) {
        return ApplyProperty(*Cast<T>(object), p, x);
    };
    if constexpr (std::is_base_of_v<TControl, T>) {
        c.client = [](QObject* object) -> QWidget* {
            T* control = Cast<T>(object);
            if constexpr (requires { control->Client(); }) return control->Client();
            else return control->Widget();
        };
    }
    return c;
}

} // namespace vcl::form

namespace vcl {
// Makes T available to form files as `name`.
template <class T> void RegisterFormClass(const char* name) { form::Register(form::FormClassOf<T>(name)); }
} // namespace vcl
