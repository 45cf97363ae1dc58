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
//   object btnSalvar: TButton
//     OnClick = btnSalvarClick           // an event: the owner's published method of that name
//   end
//   inherited cadVendaF: TcadVendaF      // at the top of the file: the form itself, by its name
//     OnShow = FormShow                  // and class, its properties and events
//   end
//   inherited tbClientes: TTable         // at the top of the file: a dataset or data source the
//     AfterScroll = tbClientesAfterScroll // owner made and named (NameComponent), given its events
//   end                                  // (TDataSet, TTable or TQuery; TDataSource)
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
// An event names a method the owner published before loading the file (PublishMethods): a method
// with the event's parameters, or one without any (the event's arguments are then not passed); what
// the method returns is dropped. A
// name the owner did not publish, or a method with other parameters, throws like any bad value.
// The events are connected when the form calls ConnectEvents, once it has set up what it sets in
// code: a form's own settings in its constructor fire no handler. TForm::DoCreate connects what is
// still waiting; a file loaded later waits for the form's next ConnectEvents. A dataset, data
// source or menu named in an event must live until then (controls deleted before are passed over).
//
// A folder compiles its *.dfm into its library with mirav_form_files(<target>) (cmake/Mirav.cmake):
// the resource of sales/CadVendaU.dfm is :/forms/sales/CadVendaU.dfm.

#include "platform/rtl/SysUtils.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <typeinfo>

class QWidget;
class TDataSet;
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
// A dataset the form made in code, so that a form file names its events (`inherited tbClientes: TTable`).
void NameComponent(TComponent* owner, const QString& name, TDataSet* dataSet);

namespace detail {
// Makes a published method into the handler of an event of that type (a std::function) bound to
// the form; false when the method's parameters are not the event's.
using TMakeHandler = bool (*)(QObject* form, const std::type_info& event, void* handler);
} // namespace detail

// A method of the form that form files name in their events.
struct TPublishedMethod {
    const char* name;
    detail::TMakeHandler make;
};

// Publishes the form's methods to the form files loaded after it; a form may publish several
// tables (static: they are kept by address).
void PublishMethods(QObject& form, std::span<const TPublishedMethod> methods);
template <std::size_t N> void PublishMethods(QObject& form, const TPublishedMethod (&methods)[N])
{
    PublishMethods(form, std::span<const TPublishedMethod>(methods, N));
}

// Connects the events of the files loaded since the last call.
void ConnectEvents(QObject& form);

namespace detail {
// The published method of that name; nullptr when the form published none.
const TPublishedMethod* FindPublished(const QObject& form, const QString& name);

template <class M> struct TMethodType;
template <class R, class F, class... A> struct TMethodType<R (F::*)(A...)> {
    using Form = F;
    using Handler = std::function<void(A...)>;
};

template <auto M> bool MakeHandler(QObject* form, const std::type_info& event, void* handler)
{
    using T = TMethodType<decltype(M)>;
    if (event != typeid(typename T::Handler)) return false;
    auto* f = dynamic_cast<typename T::Form*>(form);
    if (!f) return false;
    *static_cast<typename T::Handler*>(handler) = [f](auto&&... a) { (f->*M)(std::forward<decltype(a)>(a)...); };
    return true;
}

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
// A method the form's files name in their events (in a static table of the form, which may name
// its private methods).
#define VCL_METHOD(Form, method)                                                                                       \
    ::vcl::TPublishedMethod { #method, &::vcl::detail::MakeHandler < &Form::method> }
// A menu item or popup menu of a form file (mnuLinhas[1] is "mnuAlterarItem").
#define VCL_MENU(Form, member) VCL_MENU_AS(Form, member, #member)
#define VCL_MENU_AS(Form, member, menuName)                                                                            \
    ::vcl::TFieldEntry<Form>                                                                                           \
    {                                                                                                                  \
        menuName, #member, [](Form& form_, QObject*, const char* name_, const char* member_) {                         \
            ::vcl::AssignMenu(form_.member, static_cast<const QObject&>(form_), name_, member_);                       \
        }                                                                                                              \
    }
