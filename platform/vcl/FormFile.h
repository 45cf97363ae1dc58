#pragma once
// Form files: the controls of a form as data, in the text form-file syntax, made under a parent
// widget and bound to the form's member pointers.
//
//   object pnlCabecalho: TPanel          // a named control; `object TLabel` makes an unnamed one
//     Caption = 'Nº Venda'#13'linha 2'   // '' is a quote inside a string, #13 a character code
//     DataSource = dsClientes            // a component of the owner, by name
//     Items.Strings = ( 'um' 'dois' )    // string lists; sets are [fsBold, fsItalic]
//     Left = 0  Top = 24  Width = 1366  Height = 150
//     object Label1: TLabel ... end      // children, made on the parent's client widget
//   end
//   object PopupMenu1: TPopupMenu        // at the top of the file: a popup menu the owner keeps,
//     object mnuIncluir: TMenuItem       // named as a component (PopupMenu = PopupMenu1), with its
//       Caption = '&Incluir'             // items (Caption, Visible, Enabled, Checked, Tag, ShortCut
//     end                                // as its number), submenus as items inside items
//   end
//   inherited Panel27: TPanel            // an object the owner already has (a file loaded before):
//     Visible = False                    // its properties change, its new children come after
//     object TLabel ... end              // the ones it has
//   end
//
// Objects are made in file order, so the tab order is the file's order. Properties are applied in
// file order through the control's own setters, except Left/Top/Width/Height: gathered and applied
// at once with SetBounds after the object's other properties (a caption or a size-bearing setting
// first, as in Layout.h) and before its children are made. A reference to a component not made yet
// (a page control's ActivePage) is applied once the whole file is made.
//
// Anything the reader cannot build (a syntax error, an unknown class, an unknown property for the
// class, a bad value, an unresolved reference, a missing file) throws EFormFileError naming the
// file, the line and the object; the objects made until then are deleted, so that no half form
// is ever shown.
//
// A folder compiles its *.dfm into its library with mirav_form_files(<target>) (cmake/Mirav.cmake):
// the resource of sales/CadVendaU.dfm is :/forms/sales/CadVendaU.dfm.

#include "platform/rtl/SysUtils.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <typeinfo>

class QWidget;
class TDataSource;
class TMenuItem;
class TPopupMenu;

// What owns the objects of a form file and names its components: the form.
using TComponent = QObject;

namespace vcl {

class EFormFileError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Makes the objects of a form file under `parent` (nullptr: the owner's own widget), owned by `owner`;
// returns the objects made, in file order.
QList<TComponent*> LoadFormFile(TComponent* owner, QWidget* parent, const QString& path);
// The same from the text of a form file; fileName names it in the errors.
QList<TComponent*> LoadFormText(TComponent* owner, QWidget* parent, const QString& text, const QString& fileName);

// Names a component of the owner that is not a control (a data source, a popup menu), so that a
// form file refers to it by that name (`DataSource = dsClientes`). The name lives with the owner.
void NameComponent(TComponent* owner, const QString& name, TDataSource* source);
void NameComponent(TComponent* owner, const QString& name, TPopupMenu* menu);

namespace detail {
// The menu item or popup menu a form file made under that name; nullptr when there is none.
TMenuItem* FindMenuItem(const QObject& form, const char* name);
TPopupMenu* FindPopupMenu(const QObject& form, const char* name);
[[noreturn]] void ThrowMenuError(const char* name, const char* member);
// The control (or timer) of that name among the form's objects; nullptr when there is none.
QObject* FindFormObject(const QObject& form, const char* name);
QString FormClassName(const std::type_info& type);
[[noreturn]] void ThrowFieldError(const char* name, const char* member, const QObject* found,
                                  const std::type_info& wanted);
} // namespace detail

// A form's member pointers bound to the controls of that name, after LoadFormFile: each entry names
// the control and the member; a missing name or another class throws, naming both.
template <class F> struct TFieldEntry {
    const char* name;   // the control's name in the form file
    const char* member; // the member, for the errors
    void (*bind)(F& form, QObject* found, const char* name, const char* member);
};

// Sets a member pointer to the control found, of the member's own class.
template <class T> void AssignField(T*& field, QObject* found, const char* name, const char* member)
{
    T* typed = found ? dynamic_cast<T*>(found) : nullptr;
    if (!typed) detail::ThrowFieldError(name, member, found, typeid(T));
    field = typed;
}

// Sets a member pointer to the menu item or popup menu of that name.
inline void AssignMenu(TMenuItem*& field, const QObject& form, const char* name, const char* member)
{
    field = detail::FindMenuItem(form, name);
    if (!field) detail::ThrowMenuError(name, member);
}

inline void AssignMenu(TPopupMenu*& field, const QObject& form, const char* name, const char* member)
{
    field = detail::FindPopupMenu(form, name);
    if (!field) detail::ThrowMenuError(name, member);
}

template <class F> void BindFields(F& form, std::type_identity_t<std::span<const TFieldEntry<F>>> fields)
{
    for (const TFieldEntry<F>& e : fields)
        e.bind(form, detail::FindFormObject(static_cast<const QObject&>(form), e.name), e.name, e.member);
}

template <class F> void BindFields(F& form, std::initializer_list<TFieldEntry<F>> fields)
{
    BindFields(form, std::span<const TFieldEntry<F>>(fields.begin(), fields.size()));
}

// The form's static field table.
template <class F, std::size_t N> void BindFields(F& form, const TFieldEntry<F> (&fields)[N])
{
    BindFields(form, std::span<const TFieldEntry<F>>(fields, N));
}

} // namespace vcl

// The control named as the member.
#define VCL_FIELD(Form, member) VCL_FIELD_AS(Form, member, #member)
// The control with another name (edtCliente is "suiDBLookupComboBox1").
#define VCL_FIELD_AS(Form, member, controlName)                                                                        \
    ::vcl::TFieldEntry<Form>                                                                                           \
    {                                                                                                                  \
        controlName, #member, [](Form& form_, QObject* found_, const char* name_, const char* member_) {               \
            ::vcl::AssignField(form_.member, found_, name_, member_);                                                  \
        }                                                                                                              \
    }
// A menu item or popup menu of a form file (mnuLinhas[1] is "mnuAlterarItem").
#define VCL_MENU(Form, member) VCL_MENU_AS(Form, member, #member)
#define VCL_MENU_AS(Form, member, menuName)                                                                            \
    ::vcl::TFieldEntry<Form>                                                                                           \
    {                                                                                                                  \
        menuName, #member, [](Form& form_, QObject*, const char* name_, const char* member_) {                         \
            ::vcl::AssignMenu(form_.member, static_cast<const QObject&>(form_), name_, member_);                       \
        }                                                                                                              \
    }
