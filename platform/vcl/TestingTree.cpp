// The control tree of a form as text, for the tests that prove two ways of building it alike.

#include "platform/data/DB.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"

#include <QStringList>
#include <QWidget>

namespace vcltest {

namespace {

// Puts a text on one line between quotes, so a caption with a line break can't split its control's
// line. The backslash has to be doubled first: done later, it would also double the ones added for
// quotes and line breaks. An empty text gives a bare pair of quotes, which still shows that the
// setting was read.
QString Quoted(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Items are quoted before joining, so one item "a,b" and two items "a" and "b" give different
// text. No items give [].
QString List(const QStringList& items)
{
    QStringList quoted;
    for (const QString& i : items) quoted << Quoted(i);
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A data source by its dataset's name: what a bound control reads is the dataset, whichever
// source stands between.
QString Source(const TDataSource* source)
{
    // The two empty cases stay apart: "-" is no source at all, the other a source not connected to
    // a dataset.
    if (!source) return QStringLiteral("-");
    if (!source->DataSet()) return QStringLiteral("<no dataset>");
    return source->DataSet()->Name;
}

// Lists the items below root, not root itself, with a submenu's list appended to its parent's
// caption. The inner list is part of that item's text, so its quotes are escaped again at each
// level: File holding Open reads ["File [\"Open\"]"]. Only captions, visibility and nesting are
// compared.
QString Menu(TMenuItem* root)
{
    QStringList items;
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* m = root->Items(i);
        items << m->Caption() + (m->Visible() ? QString() : QStringLiteral(" (hidden)")) +
                     (m->Count() ? QLatin1Char(' ') + Menu(m) : QString());
    }
    return List(items);
}

QString Bound(const QString& source, const QString& field) { return QStringLiteral(" data=%1.%2").arg(source, field); }

// The settings of the control's own class and its bases. A data-bound value is left out: it
// follows the record, not the form.
QString Settings(TControl* c)
{
    // The tests below are separate ifs, not a chain: a control collects the settings of every
    // listed class it is or derives from, in this fixed order. A new block must go through add or
    // flag to keep the leading space and the key=value form.
    QString s;
    auto add = [&s](const QString& key, const QString& value) { s += QLatin1Char(' ') + key + '=' + value; };
    auto flag = [&add](const char* key, bool on) { add(QLatin1String(key), on ? "1" : "0"); };
    // True for controls whose text, caption, check or index comes from a record. The blocks below
    // then skip that one value but still write settings such as length, items and style.
    const bool bound = dynamic_cast<TDBEdit*>(c) || dynamic_cast<TDBMemo*>(c) || dynamic_cast<TDBCheckBox*>(c) ||
                       dynamic_cast<TDBComboBox*>(c) || dynamic_cast<TDBRadioGroup*>(c) || dynamic_cast<TDBText*>(c);
    if (auto* e = dynamic_cast<TDBEdit*>(c)) s += Bound(Source(e->DataSource()), e->DataField());
    if (auto* e = dynamic_cast<TDBMemo*>(c)) s += Bound(Source(e->DataSource()), e->DataField());
    if (auto* e = dynamic_cast<TDBText*>(c)) s += Bound(Source(e->DataSource()), e->DataField());
    // The two strings that stand for checked and unchecked belong to the form, so they are written
    // even though the check itself is left out.
    if (auto* e = dynamic_cast<TDBCheckBox*>(c)) {
        s += Bound(Source(e->DataSource()), e->DataField());
        add("values", List({e->ValueChecked, e->ValueUnchecked}));
    }
    if (auto* e = dynamic_cast<TDBComboBox*>(c)) s += Bound(Source(e->DataSource()), e->DataField());
    if (auto* e = dynamic_cast<TDBRadioGroup*>(c)) {
        s += Bound(Source(e->DataSource()), e->DataField());
        add("values", List(e->Values));
    }
    if (auto* e = dynamic_cast<TDBLookupComboBox*>(c)) {
        s += Bound(Source(e->DataSource()), e->DataField());
        // Reads as dataset.key/shown field, for example list=Cities.ID/NAME.
        add("list", Source(e->ListSource()) + '.' + e->KeyField() + '/' + e->ListField());
    }
    if (auto* e = dynamic_cast<TEdit*>(c)) {
        if (!bound) add("text", Quoted(e->Text()));
        add("maxlength", QString::number(e->MaxLength()));
        add("charcase", QString::number(int(e->CharCase())));
        // A TDBEdit is asked through its own type, so that its own ReadOnly answers and not the
        // one found through TEdit.
        flag("readonly", dynamic_cast<TDBEdit*>(c) ? static_cast<TDBEdit*>(c)->ReadOnly() : e->ReadOnly());
        add("align", QString::number(int(e->Alignment())));
        // Written only when a character is set, as the mask below is only when masked; a missing
        // key means the setting is off.
        if (!e->PasswordChar().isNull()) add("password", Quoted(e->PasswordChar()));
    }
    if (auto* e = dynamic_cast<TMaskEdit*>(c); e && e->IsMasked()) add("mask", Quoted(e->EditMask()));
    if (auto* m = dynamic_cast<TMemo*>(c)) {
        if (!bound) add("text", Quoted(m->Text()));
        flag("readonly", m->ReadOnly());
        flag("wordwrap", m->WordWrap());
        add("maxlength", QString::number(m->MaxLength()));
        flag("wantreturns", m->WantReturns());
    }
    if (auto* l = dynamic_cast<TLabel*>(c)) {
        if (!bound) add("caption", Quoted(l->Caption()));
        flag("autosize", l->AutoSize());
        flag("wordwrap", l->WordWrap());
        flag("transparent", l->Transparent());
    }
    if (auto* b = dynamic_cast<TButton*>(c)) {
        add("caption", Quoted(b->Caption()));
        add("modal", QString::number(int(b->ModalResult())));
        flag("default", b->Default());
        flag("cancel", b->Cancel());
    }
    if (auto* b = dynamic_cast<TBitBtn*>(c)) add("kind", QString::number(int(b->Kind())));
    if (auto* b = dynamic_cast<TSpeedButton*>(c)) {
        add("caption", Quoted(b->Caption()));
        flag("flat", b->Flat());
    }
    if (auto* b = dynamic_cast<TCheckBox*>(c)) {
        add("caption", Quoted(b->Caption()));
        if (!bound) flag("checked", b->Checked());
        flag("grayed", b->AllowGrayed());
    }
    if (auto* b = dynamic_cast<TRadioButton*>(c)) {
        add("caption", Quoted(b->Caption()));
        flag("checked", b->Checked());
    }
    if (auto* b = dynamic_cast<TComboBox*>(c)) {
        add("style", QString::number(int(b->Style())));
        add("charcase", QString::number(int(b->CharCase())));
        flag("sorted", b->Sorted());
        add("items", List(b->Items().ToStringList()));
        // The items stay in the text for a bound combo box; only the chosen index depends on the
        // record.
        if (!bound) add("index", QString::number(b->ItemIndex()));
    }
    if (auto* b = dynamic_cast<TListBox*>(c)) add("items", List(b->Items().ToStringList()));
    if (auto* g = dynamic_cast<TGroupBox*>(c)) add("caption", Quoted(g->Caption()));
    if (auto* g = dynamic_cast<TRadioGroup*>(c)) {
        add("caption", Quoted(g->Caption()));
        add("items", List(g->Items().ToStringList()));
        add("columns", QString::number(g->Columns()));
        if (!bound) add("index", QString::number(g->ItemIndex()));
    }
    if (auto* p = dynamic_cast<TPanel*>(c)) {
        add("caption", Quoted(p->Caption()));
        add("align", QString::number(int(p->Alignment())));
        add("bevel", QString::number(int(p->BevelOuter())));
    }
    if (auto* p = dynamic_cast<TPageControl*>(c)) add("active", QString::number(p->ActivePageIndex()));
    if (auto* t = dynamic_cast<TTabSheet*>(c)) {
        add("caption", Quoted(t->Caption()));
        flag("tabvisible", t->TabVisible());
        add("page", QString::number(t->PageIndex()));
    }
    if (auto* b = dynamic_cast<TStatusBar*>(c)) {
        add("panels", QString::number(b->PanelCount()));
        add("simple", Quoted(b->SimpleText()));
    }
    // Lowest and highest value, then the step: 0..100/5 runs from 0 to 100 by 5.
    if (auto* e = dynamic_cast<TSpinEdit*>(c))
        add("range", QStringLiteral("%1..%2/%3").arg(e->MinValue()).arg(e->MaxValue()).arg(e->Increment()));
    if (auto* g = dynamic_cast<TDBGrid*>(c)) {
        add("data", Source(g->DataSource()));
        add("options", QString::number(g->Options()));
        flag("readonly", g->ReadOnly());
        add("rowheight", QString::number(g->DefaultRowHeight()));
        QStringList columns;
        // Columns are listed by index, so a changed order shows as a difference. Each is
        // field:title:width with the flags added only when they apply, such as
        // NAME:Client:120:readonly.
        for (int i = 0; i < g->ColumnCount(); ++i) {
            TColumn* col = g->Columns(i);
            columns << QStringLiteral("%1:%2:%3%4%5")
                           .arg(col->FieldName(), col->TitleCaption())
                           .arg(col->Width())
                           .arg(col->Visible() ? "" : ":hidden", col->ReadOnly() ? ":readonly" : "");
        }
        add("columns", List(columns));
    }
    return s;
}

// Writes one line per control below widget, a parent before its children. Qt moves a widget within
// children() when it is raised or lowered, so another stacking order also changes the text.
void Walk(QWidget* widget, int depth, QString& out)
{
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Objects that aren't widgets have no line, and a child that is a window of its own is
        // left out with everything under it.
        if (!w || w->isWindow()) continue;
        TControl* c = TControl::FromWidget(w);
        // A control gets its line only at the widget that is its own Widget(); another widget
        // leading to the same control must not print it twice. A form standing inside root gets no
        // line either. In these cases the walk goes on at the same depth, so the skipped level
        // adds no indent.
        if (!c || c->Widget() != w || dynamic_cast<TForm*>(c)) {
            Walk(w, depth, out); // a widget of a control's own making: its controls show under it
            continue;
        }
        QWidget* parent = w->parentWidget();
        // The direct Qt parent is named even when it has no line of its own, since the indent
        // alone can't tell on which inner widget a control stands. One without an object name
        // shows its Qt class in angle brackets.
        const QString parentName = parent->objectName().isEmpty()
                                       ? QStringLiteral("<%1>").arg(parent->metaObject()->className())
                                       : parent->objectName();
        const TFont font = c->Font();
        // typeid on the dereferenced pointer gives the control's actual class, not TControl. A
        // control without a name shows "-", so the fields after it keep their places.
        QString line =
            QString(2 * depth, QLatin1Char(' ')) +
            QStringLiteral("%1 %2 in=%3 at=%4,%5,%6,%7 tab=%8")
                .arg(ClassNameOf(typeid(*c)), c->Name().isEmpty() ? QStringLiteral("-") : c->Name(), parentName)
                .arg(c->Left())
                .arg(c->Top())
                .arg(c->Width())
                .arg(c->Height())
                .arg(c->TabOrder());
        // Both states are the control's own, not inherited. isVisibleTo answers as if the parent
        // were shown, so a form never shown doesn't read as all hidden; WA_ForceDisabled is set on
        // a widget disabled itself, not on one greyed because its parent is. The unsigned cast
        // keeps a minus sign out of the hexadecimal color.
        line += QStringLiteral(" visible=%1 enabled=%2 tabstop=%3 alignto=%4 tag=%5 color=%6 font=%7/%8")
                    .arg(w->isVisibleTo(parent) ? 1 : 0)
                    .arg(w->testAttribute(Qt::WA_ForceDisabled) ? 0 : 1)
                    .arg(c->TabStop() ? 1 : 0)
                    .arg(int(c->Align()))
                    .arg(c->Tag())
                    .arg(QString::number(uint32_t(c->Color()), 16))
                    .arg(font.Size())
                    .arg(font.Style());
        if (!c->Hint().isEmpty()) line += QStringLiteral(" hint=") + Quoted(c->Hint());
        if (c->ShowHint()) line += QStringLiteral(" showhint=1");
        if (c->PopupMenu()) line += QStringLiteral(" popup=") + Menu(c->PopupMenu()->Items());
        line += Settings(c);
        out += line + QLatin1Char('\n');
        Walk(w, depth + 1, out);
    }
}

} // namespace

// Root gets no line; its controls start at depth 0, and a root without controls gives an empty
// text. The quiet object must live until Walk returns, because the walk reads the captions, texts
// and checks that GuardControlReads watches.
QString ControlTree(QWidget& root)
{
    const vcl::TQuietReads quiet;
    QString out;
    Walk(&root, 0, out);
    return out;
}

} // namespace vcltest
