// The form-file reader: the text is read whole into a tree of objects (a syntax error makes
// nothing), then the objects are made in file order through the class registry.

#include "platform/vcl/FormFile.h"

#include "platform/data/DB.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormClasses.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QHash>
#include <QPointer>
#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <typeindex>
#include <variant>
#include <vector>

namespace vcl {

namespace {

// ---- The class registry -------------------------------------------------------------------------

struct TRegistry {
    // TBuilder and ClassOf hand out pointers to the entries stored here, and a QHash may move its
    // entries when one is inserted. Do not register a class while a form file is loading.
    QHash<QString, form::TFormClass> byName; // by the lower-case class name
    // From the exact C++ type to the registered name. ClassOf goes from here to byName, so a
    // subclass that was not registered itself is not found under its base class.
    QHash<std::type_index, QString> names;

    // Registering a name again replaces the class in byName, so the later registration is the one
    // form files get.
    void Add(const form::TFormClass& c)
    {
        byName.insert(QString::fromLatin1(c.name).toLower(), c);
        names.insert(std::type_index(*c.type), QString::fromLatin1(c.name));
    }
};

void AddPlatformClasses(TRegistry& r)
{
    using form::FormClassOf;
    // A class that is neither here nor registered by a folder is an unknown class to the reader.
    // TPopupMenu and TMenuItem are absent because TBuilder makes them itself, in MakePopup and
    // MakeItem.
    for (const form::TFormClass& c : {
             FormClassOf<TLabel>("TLabel"),
             FormClassOf<TEdit>("TEdit"),
             FormClassOf<TMaskEdit>("TMaskEdit"),
             FormClassOf<TMemo>("TMemo"),
             FormClassOf<TButton>("TButton"),
             FormClassOf<TBitBtn>("TBitBtn"),
             FormClassOf<TSpeedButton>("TSpeedButton"),
             FormClassOf<TCheckBox>("TCheckBox"),
             FormClassOf<TRadioButton>("TRadioButton"),
             FormClassOf<TComboBox>("TComboBox"),
             FormClassOf<TListBox>("TListBox"),
             FormClassOf<TGroupBox>("TGroupBox"),
             FormClassOf<TPanel>("TPanel"),
             FormClassOf<TRadioGroup>("TRadioGroup"),
             FormClassOf<TImage>("TImage"),
             FormClassOf<TShape>("TShape"),
             FormClassOf<TBevel>("TBevel"),
             FormClassOf<TTimer>("TTimer"),
             FormClassOf<TPageControl>("TPageControl"),
             FormClassOf<TTabSheet>("TTabSheet"),
             FormClassOf<TProgressBar>("TProgressBar"),
             FormClassOf<TTrackBar>("TTrackBar"),
             FormClassOf<TStatusBar>("TStatusBar"),
             FormClassOf<TRichEdit>("TRichEdit"),
             FormClassOf<TMonthCalendar>("TMonthCalendar"),
             FormClassOf<TDateTimePicker>("TDateTimePicker"),
             FormClassOf<TScrollBox>("TScrollBox"),
             FormClassOf<TStringGrid>("TStringGrid"),
             FormClassOf<TSpinEdit>("TSpinEdit"),
             FormClassOf<TColorBox>("TColorBox"),
             FormClassOf<TDBEdit>("TDBEdit"),
             FormClassOf<TDBMemo>("TDBMemo"),
             FormClassOf<TDBText>("TDBText"),
             FormClassOf<TDBCheckBox>("TDBCheckBox"),
             FormClassOf<TDBRadioGroup>("TDBRadioGroup"),
             FormClassOf<TDBComboBox>("TDBComboBox"),
             FormClassOf<TDBLookupComboBox>("TDBLookupComboBox"),
             FormClassOf<TDBImage>("TDBImage"),
             FormClassOf<TDBGrid>("TDBGrid"),
         })
        r.Add(c);
}

// A function-local static, built with the platform classes on first use. A RegisterFormClass call
// that runs during static initialisation therefore finds the table ready, and its entry is added
// after the platform's.
TRegistry& Registry()
{
    static TRegistry registry = [] {
        TRegistry r;
        AddPlatformClasses(r);
        return r;
    }();
    return registry;
}

// ---- Components named on the owner -------------------------------------------------------------

// A child of the owner that carries the name of one of its components that is not a QObject.
class TNamedComponent : public QObject {
public:
    // As a child of the owner, the holder is deleted with it. The name is kept in its own field
    // and not as the object name.
    TNamedComponent(QObject* owner, QString name) : QObject(owner), name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    // Not owned. The alternative that is set also records the component's kind, which is how
    // NamedComponent tells a menu from a data source.
    std::variant<TDataSource*, TPopupMenu*, TMenuItem*> component;

private:
    QString name_;
};

// Looks at direct children only, which is where SetNamed puts the holders. The name is compared
// with its case, unlike class and property names.
TNamedComponent* NamedOn(const QObject* owner, const QString& name)
{
    if (!owner) return nullptr;
    for (QObject* child : owner->children())
        if (auto* n = dynamic_cast<TNamedComponent*>(child); n && n->Name() == name) return n;
    return nullptr;
}

// The name's holder; nullptr when it was there already.
template <class C> TNamedComponent* SetNamed(TComponent* owner, const QString& name, C* component)
{
    // A name already in use is pointed at the new component, so an owner has one holder per name.
    // The result tells TBuilder whether there is a new holder to remove if the file fails.
    TNamedComponent* n = NamedOn(owner, name);
    TNamedComponent* made = n ? nullptr : (n = new TNamedComponent(owner, name));
    n->component = component;
    return made;
}

// The popup menus form files made for an owner: they go with it.
class TMenus : public QObject {
public:
    explicit TMenus(QObject* owner) : QObject(owner) {}
    std::vector<std::unique_ptr<TPopupMenu>> popups;

    // Finds the owner's holder or makes it on first use. Its unique_ptrs delete the menus when the
    // owner deletes its children.
    static TMenus& Of(QObject* owner)
    {
        for (QObject* child : owner->children())
            if (auto* m = dynamic_cast<TMenus*>(child)) return *m;
        return *new TMenus(owner);
    }
};

// Menus do not go through the class registry. Build uses this test to send a top-level node to
// MakePopup, and Make uses it to refuse a menu inside a control.
bool IsMenuClass(const QString& className)
{
    return className.compare(QLatin1String("TPopupMenu"), Qt::CaseInsensitive) == 0 ||
           className.compare(QLatin1String("TMenuItem"), Qt::CaseInsensitive) == 0;
}

template <class C> C* NamedComponent(const QObject* owner, const QString& name)
{
    TNamedComponent* n = NamedOn(owner, name);
    // get_if gives nullptr when the holder carries another kind, so asking for a data source by a
    // menu's name ends like asking for an unknown name.
    C* const* c = n ? std::get_if<C*>(&n->component) : nullptr;
    return c ? *c : nullptr;
}

// An object of the owner by its object name, not a component's name holder; one of `skip` (the
// objects a file is making) does not count.
QObject* ObjectOn(const QObject* owner, const QString& name, const QList<QObject*>* skip = nullptr)
{
    if (!owner) return nullptr;
    // findChildren searches the whole tree below the owner, so a control inside a panel or page is
    // found too. With several objects of one name, the first that passes the filter is returned.
    for (QObject* o : owner->findChildren<QObject*>(name))
        if (!dynamic_cast<TNamedComponent*>(o) && !(skip && skip->contains(o))) return o;
    return nullptr;
}

// ---- Constants ----------------------------------------------------------------------------------

struct TConstant {
    const char* name;
    // Kept as int whatever the constant's own type: SetOf combines the values with |, EnumOf casts
    // them back to the enum.
    int value;
};

// The sixteen standard colours are the colour box's (IdentToColor); these are the rest.
const std::vector<TConstant> kColors = {
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clBtnHighlight", clBtnHighlight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

using TConstants = std::vector<TConstant>;

// How the errors name what was expected: the constants' names.
QString Names(const TConstants& constants)
{
    QStringList names;
    for (const TConstant& c : constants) names << QLatin1String(c.name);
    return names.join(QLatin1String(", "));
}

// For SetOf, which ORs the values: [fsBold, fsItalic] becomes fsBold | fsItalic.
const TConstants kFontStyles = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
const TConstants kGridOptions = {{"dgEditing", dgEditing},
                                 {"dgAlwaysShowEditor", dgAlwaysShowEditor},
                                 {"dgTitles", dgTitles},
                                 {"dgIndicator", dgIndicator},
                                 {"dgColumnResize", dgColumnResize},
                                 {"dgColLines", dgColLines},
                                 {"dgRowLines", dgRowLines},
                                 {"dgTabs", dgTabs},
                                 {"dgRowSelect", dgRowSelect},
                                 {"dgAlwaysShowSelection", dgAlwaysShowSelection},
                                 {"dgConfirmDelete", dgConfirmDelete},
                                 {"dgCancelOnExit", dgCancelOnExit},
                                 {"dgMultiSelect", dgMultiSelect}};

// Ignores case. The optional keeps "no such name" apart from a constant whose value is 0.
std::optional<int> Find(const std::vector<TConstant>& values, const QString& name)
{
    for (const TConstant& c : values)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.value;
    return std::nullopt;
}

// A value as the form-file syntax writes it.
QString Quoted(const QString& text)
{
    QString t = text;
    // Quotes are doubled first; done later, this would also double the quotes that the #13 and #10
    // replacements add. The text it's, a line feed and ok comes out as 'it''s'#10'ok'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    t.replace(QLatin1Char('\r'), QLatin1String("'#13'"));
    t.replace(QLatin1Char('\n'), QLatin1String("'#10'"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString Listed(const QStringList& items)
{
    QStringList quoted;
    for (const QString& s : items) quoted << Quoted(s);
    return QLatin1Char('(') + quoted.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Used by BadValue to show the offending value. A collection is given by its number of items
// alone, as in <3 itens>.
QString ValueText(const form::TValue& v)
{
    switch (v.kind) {
    case form::TValue::Integer: return QString::number(v.integer);
    case form::TValue::String: return Quoted(v.text);
    case form::TValue::Identifier: return v.text;
    case form::TValue::List: return Listed(v.items);
    case form::TValue::Set: return QLatin1Char('[') + v.items.join(QLatin1String(", ")) + QLatin1Char(']');
    case form::TValue::Collection: return QStringLiteral("<%1 itens>").arg(v.entries.size());
    }
    return QString();
}

// A reference to a component the file has not made yet: applied again once every object is made.
struct TUnresolved {};

[[noreturn]] void Throw(const QString& fileName, int line, const QString& objectLabel, const QString& message)
{
    QString where = fileName;
    if (line > 0) where += QLatin1Char(':') + QString::number(line);
    if (!objectLabel.isEmpty()) where += QLatin1String(": ") + objectLabel;
    throw EFormFileError(where + QLatin1String(": ") + message);
}

QString ObjectLabel(const QString& name, const QString& className)
{
    return name.isEmpty() ? QStringLiteral("objeto sem nome (%1)").arg(className)
                          : QStringLiteral("objeto %1 (%2)").arg(name, className);
}

// ---- Reading the text ---------------------------------------------------------------------------

struct TToken {
    enum TKind { End, Identifier, Integer, String, Symbol };
    TKind kind = End;
    QString text; // identifier, string (decoded), symbol
    qint64 integer = 0;
    int line = 0;
};

// Cuts the whole text into tokens in one pass. It holds references to the text and the file name,
// so both must outlive it; in LoadFormText they are the caller's arguments and the lexer is a
// temporary.
class TLexer {
public:
    TLexer(const QString& text, const QString& fileName) : s_(text), fileName_(fileName) {}

    QList<TToken> Tokens()
    {
        QList<TToken> tokens;
        for (;;) {
            SkipBlanks();
            TToken t;
            // Taken after the blanks and before the token is read, so errors point at the line
            // where the token starts.
            t.line = line_;
            if (i_ >= s_.size()) {
                // The list ends with an End token even for an empty text. TParser relies on it:
                // Peek and Next fall back on the last token.
                tokens << t;
                return tokens;
            }
            const QChar c = s_[i_];
            if (c.isLetter() || c == QLatin1Char('_')) {
                const qsizetype start = i_;
                // Dots belong to the identifier, so Font.Size or Title.Caption arrives as one
                // token and can be compared whole with the property names.
                while (i_ < s_.size() &&
                       (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_') || s_[i_] == QLatin1Char('.')))
                    ++i_;
                t.kind = TToken::Identifier;
                t.text = s_.mid(start, i_ - start);
            } else if (c.isDigit() || c == QLatin1Char('$') ||
                       (c == QLatin1Char('-') && i_ + 1 < s_.size() &&
                        (s_[i_ + 1].isDigit() || s_[i_ + 1] == QLatin1Char('$')))) {
                // A minus sign starts a number only with a digit or $ right behind it; anywhere
                // else it is an unexpected character.
                t.kind = TToken::Integer;
                t.integer = Number();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
                t.kind = TToken::String;
                t.text = String();
            } else if (QStringLiteral("=:()[],+<>").contains(c)) {
                t.kind = TToken::Symbol;
                t.text = c;
                ++i_;
            } else {
                Throw(fileName_, line_, QString(), QStringLiteral("caractere inesperado '%1'").arg(c));
            }
            tokens << t;
        }
    }

private:
    // The one place where lines are counted. That is enough because no token can contain a line
    // break: String() refuses one inside quotes. Comments run from // to the end of the line.
    void SkipBlanks()
    {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == QLatin1Char('\n')) {
                ++line_;
                ++i_;
            } else if (c.isSpace()) {
                ++i_;
            } else if (c == QLatin1Char('/') && i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('/')) {
                while (i_ < s_.size() && s_[i_] != QLatin1Char('\n')) ++i_;
            } else {
                return;
            }
        }
    }

    // Reads an optional minus, an optional $ for hexadecimal, then the digits: $00F0F0F0 gives
    // 15790320 and -$10 gives -16. String() also uses it for the code after a #.
    qint64 Number()
    {
        bool negative = false;
        if (s_[i_] == QLatin1Char('-')) {
            negative = true;
            ++i_;
        }
        int base = 10;
        if (s_[i_] == QLatin1Char('$')) {
            base = 16;
            ++i_;
        }
        const qsizetype start = i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(s_[i_]))))
            ++i_;
        bool ok = false;
        const qint64 n = s_.mid(start, i_ - start).toLongLong(&ok, base);
        // Fails on a $ without digits and on a value too large for qint64. A letter or dot
        // straight after the digits is refused too, so 12abc and 1.5 are errors instead of being
        // split into two tokens.
        if (!ok || (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('.'))))
            Throw(fileName_, line_, QString(), QStringLiteral("número inválido"));
        return negative ? -n : n;
    }

    // 'quoted' parts ('' a quote) and #code characters, written together.
    QString String()
    {
        // Parts count as one string only while they touch: 'a'#13#10'b' is one token with a line
        // break inside, while 'a' 'b' gives two tokens, which a list reads as two items.
        QString out;
        while (i_ < s_.size()) {
            if (s_[i_] == QLatin1Char('\'')) {
                ++i_;
                for (;;) {
                    // A string has to close on its own line; a longer text is written as several
                    // strings joined with +, which TParser::Strings puts together.
                    if (i_ >= s_.size() || s_[i_] == QLatin1Char('\n'))
                        Throw(fileName_, line_, QString(), QStringLiteral("texto sem a aspa final"));
                    if (s_[i_] == QLatin1Char('\'')) {
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                            out += QLatin1Char('\'');
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    out += s_[i_++];
                }
            } else if (s_[i_] == QLatin1Char('#')) {
                ++i_;
                // Checked before Number() is called, because Number() reads the current character
                // without testing for the end of the text and would also accept a minus sign.
                if (i_ >= s_.size() || !(s_[i_].isDigit() || s_[i_] == QLatin1Char('$')))
                    Throw(fileName_, line_, QString(), QStringLiteral("código de caractere inválido depois de #"));
                const qint64 code = Number();
                // 0x10FFFF is the last Unicode code point.
                if (code < 0 || code > 0x10FFFF)
                    Throw(fileName_, line_, QString(), QStringLiteral("código de caractere inválido #%1").arg(code));
                const char32_t u = char32_t(code);
                // A code above $FFFF becomes two QChars, a surrogate pair, so TContext::Character
                // does not take it as a single character.
                out += QString::fromUcs4(&u, 1);
            } else {
                break;
            }
        }
        return out;
    }

    const QString& s_;
    const QString& fileName_;
    qsizetype i_ = 0;
    int line_ = 1;
};

// One object block as read from the text, before anything is made. The name is empty for an object
// written with its class alone; properties and children keep the order of the file, which is the
// order they are applied and made in.
struct TNode {
    QString name;
    QString className;
    int line = 0;
    bool inherited = false; // an object the owner already has: its properties change, children are added
    QList<form::TProperty> properties;
    QList<TNode> children;
};

// A recursive-descent parser: File reads objects, Object reads properties and inner objects, and
// Value calls Property again for the items of a collection. The token list does not change after
// construction, so references returned by Peek and Next stay valid while parsing goes on.
class TParser {
public:
    TParser(QList<TToken> tokens, const QString& fileName) : t_(std::move(tokens)), fileName_(fileName) {}

    // An empty text, or one with nothing but comments, gives an empty list and no error.
    QList<TNode> File()
    {
        QList<TNode> nodes;
        while (Peek().kind != TToken::End) {
            if (!IsWord(Peek(), "object") && !IsWord(Peek(), "inherited"))
                Fail(Peek(), QString(), QStringLiteral("esperado 'object' ou 'inherited'"));
            nodes << Object();
        }
        return nodes;
    }

private:
    // The index is clamped to the last token. Reading beyond the end gives End again and again, so
    // each loop below runs into its own error check instead of past the list.
    const TToken& Peek(int ahead = 0) const { return t_[std::min<qsizetype>(i_ + ahead, t_.size() - 1)]; }
    const TToken& Next() { return t_[std::min<qsizetype>(i_++, t_.size() - 1)]; }
    static bool IsWord(const TToken& t, const char* word)
    {
        return t.kind == TToken::Identifier && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    static bool IsSymbol(const TToken& t, char symbol)
    {
        return t.kind == TToken::Symbol && t.text == QLatin1Char(symbol);
    }
    [[noreturn]] void Fail(const TToken& at, const QString& objectLabel, const QString& message) const
    {
        Throw(fileName_, at.line, objectLabel, message);
    }

    TNode Object()
    {
        TNode n;
        n.inherited = IsWord(Peek(), "inherited");
        // The callers have already checked that this word is object or inherited.
        n.line = Next().line; // object or inherited
        const TToken& first = Next();
        if (first.kind != TToken::Identifier) Fail(first, QString(), QStringLiteral("esperado o nome ou a classe"));
        // Two forms are accepted: "object Edit1: TEdit" gives a name and a class, while "object
        // TLabel" gives a class and leaves the name empty. An inherited object needs the name,
        // since it is looked up by it.
        if (IsSymbol(Peek(), ':')) {
            Next();
            const TToken& cls = Next();
            if (cls.kind != TToken::Identifier)
                Fail(cls, QString(), QStringLiteral("esperada a classe de %1").arg(first.text));
            n.name = first.text;
            n.className = cls.text;
        } else if (n.inherited) {
            Fail(first, QString(), QStringLiteral("'inherited' precisa do nome do objeto"));
        } else {
            n.className = first.text;
        }
        const QString label = ObjectLabel(n.name, n.className);
        for (;;) {
            const TToken& t = Peek();
            // end, object and inherited are tested before properties, so none of them can be a
            // property name, even with = behind it.
            if (IsWord(t, "end")) {
                Next();
                return n;
            }
            if (IsWord(t, "object") || IsWord(t, "inherited")) {
                n.children << Object();
                continue;
            }
            if (t.kind == TToken::Identifier && IsSymbol(Peek(1), '=')) {
                // All properties come before the first inner object. TBuilder::Make works in the
                // same order: it applies an object's properties and then makes its children.
                if (!n.children.isEmpty())
                    Fail(t, label, QStringLiteral("a propriedade %1 vem depois dos objetos de dentro").arg(t.text));
                n.properties << Property(label);
                continue;
            }
            // Without this test a missing end would get the general message below, which does not
            // say what is missing.
            if (t.kind == TToken::End) Fail(t, label, QStringLiteral("falta o 'end' do objeto"));
            Fail(t, label, QStringLiteral("esperado uma propriedade, 'object' ou 'end'"));
        }
    }

    form::TProperty Property(const QString& label)
    {
        form::TProperty p;
        p.name = Peek().text;
        p.line = Peek().line;
        // Passes the name and the =. Both callers have checked that these two tokens are there.
        Next();
        Next();
        p.value = Value(label);
        return p;
    }

    // Expects the current token to be a string. Joins the parts around +: 'abc' + 'def' gives
    // abcdef, and the + may stand on the next line because line breaks are blanks to the lexer.
    QString Strings(const QString& label)
    {
        QString text = Next().text;
        while (IsSymbol(Peek(), '+')) {
            Next();
            const TToken& part = Next();
            if (part.kind != TToken::String) Fail(part, label, QStringLiteral("esperado um texto depois de +"));
            text += part.text;
        }
        return text;
    }

    // The first token decides the kind. Nothing is checked against the property here: whether a
    // number, text or name suits it is found out later by the TContext method its setter uses.
    form::TValue Value(const QString& label)
    {
        form::TValue v;
        const TToken& t = Peek();
        if (t.kind == TToken::Integer) {
            v.kind = form::TValue::Integer;
            v.integer = Next().integer;
        } else if (t.kind == TToken::String) {
            v.kind = form::TValue::String;
            v.text = Strings(label);
        } else if (t.kind == TToken::Identifier) {
            v.kind = form::TValue::Identifier;
            // May be True or False, a constant or a component; TContext decides when the property
            // is applied.
            v.text = Next().text;
        } else if (IsSymbol(t, '(')) {
            Next();
            v.kind = form::TValue::List;
            // Items are separated by blanks, without commas: ('a' 'b' + 'c') has two items, a and
            // bc. At the end of the file the next token is no string, so the loop stops with an
            // error.
            while (!IsSymbol(Peek(), ')')) {
                if (Peek().kind != TToken::String) Fail(Peek(), label, QStringLiteral("esperado um texto da lista"));
                v.items << Strings(label);
            }
            Next();
        } else if (IsSymbol(t, '[')) {
            Next();
            v.kind = form::TValue::Set;
            while (!IsSymbol(Peek(), ']')) {
                if (Peek().kind != TToken::Identifier)
                    Fail(Peek(), label, QStringLiteral("esperado um nome do conjunto"));
                v.items << Next().text;
                // A comma is needed between two names and may also stand before the closing
                // bracket. [] gives an empty set.
                if (IsSymbol(Peek(), ',')) Next();
                else if (!IsSymbol(Peek(), ']')) Fail(Peek(), label, QStringLiteral("esperado ',' ou ']'"));
            }
            Next();
        } else if (IsSymbol(t, '<')) {
            Next();
            v.kind = form::TValue::Collection;
            while (!IsSymbol(Peek(), '>')) {
                if (!IsWord(Peek(), "item")) Fail(Peek(), label, QStringLiteral("esperado 'item' ou '>'"));
                Next();
                std::vector<form::TProperty> entry;
                // Each item runs to its own end and may be empty: < item Width = 60 end item end >
                // gives two entries, the second without properties. Item properties go through
                // Property, so a value may itself be a collection.
                while (!IsWord(Peek(), "end")) {
                    if (Peek().kind != TToken::Identifier || !IsSymbol(Peek(1), '='))
                        Fail(Peek(), label, QStringLiteral("esperado uma propriedade do item ou 'end'"));
                    entry.push_back(Property(label));
                }
                Next();
                v.entries.push_back(std::move(entry));
            }
            Next();
        } else {
            Fail(t, label, QStringLiteral("esperado um valor"));
        }
        return v;
    }

    QList<TToken> t_;
    const QString& fileName_;
    qsizetype i_ = 0;
};

// ---- Making the objects -------------------------------------------------------------------------

class TBuilder {
public:
    // A builder serves one file: its lists gather what a single Build makes and are not cleared
    // afterwards. The file name is held by reference and must outlive it.
    TBuilder(TComponent* owner, const QString& fileName) : owner_(owner), fileName_(fileName) {}

    // Works in two passes. The first makes the objects in file order and applies their properties;
    // the second applies again those that named a component not yet there. The result has the new
    // objects, parents before children, without menus or inherited objects.
    QList<TComponent*> Build(const QList<TNode>& nodes, QWidget* parent)
    {
        try {
            for (const TNode& n : nodes) {
                // The parent is passed as widget and as object: a top-level control is made on the
                // widget, and a top-level TTabSheet needs the object to be its page control.
                if (IsMenuClass(n.className)) MakePopup(n);
                else Make(n, parent, parent);
            }
            // Here the whole file exists. ActivePage is a typical case: it stands before the pages
            // inside its page control, so a page from the same file cannot be found in the first
            // pass. With the last argument true, a name that is still missing becomes an error.
            for (const TFixup& f : fixups_) {
                const form::TContext x(owner_, fileName_, f.label, &made_, true);
                // The result needs no check: a property lands in this list only after its setter
                // was found and its value asked for.
                f.formClass->apply(f.object, f.property, x);
            }
        } catch (...) {
            // Children come after their parents: deleting from the end never deletes twice.
            for (qsizetype i = guard_.size() - 1; i >= 0; --i) delete guard_[i].data();
            // Without this test a failing file that made no menu would still give the owner an
            // empty TMenus.
            if (!popups_.empty()) {
                auto& owned = TMenus::Of(owner_).popups;
                // Removes only the menus of this load; those of files loaded earlier for the same
                // owner stay. Erasing the unique_ptr deletes the menu.
                std::erase_if(owned, [this](const std::unique_ptr<TPopupMenu>& m) {
                    return std::find(popups_.begin(), popups_.end(), m.get()) != popups_.end();
                });
            }
            // Rethrown unchanged, so the caller gets the message with its file, line and object.
            throw;
        }
        return made_;
    }

private:
    // A property to apply again in the second pass, with what that needs: the object, its class
    // entry in the registry and the label for error messages.
    struct TFixup {
        QObject* object;
        const form::TFormClass* formClass;
        form::TProperty property;
        QString label;
    };

    // A popup menu and its items; the menu's name is a component of the owner, as are its items'.
    void MakePopup(const TNode& n)
    {
        const QString label = ObjectLabel(n.name, n.className);
        // Build sends both menu classes here, so a TMenuItem outside a menu is refused at this
        // point.
        if (n.className.compare(QLatin1String("TPopupMenu"), Qt::CaseInsensitive) != 0)
            Throw(fileName_, n.line, label, QStringLiteral("%1 só fica num TPopupMenu").arg(n.className));
        if (n.inherited) Throw(fileName_, n.line, label, QStringLiteral("um menu não é herdado"));
        // A popup menu takes no properties at all from a form file; the error gives the line of
        // the first one.
        if (!n.properties.isEmpty())
            Throw(fileName_, n.properties.first().line, label,
                  QStringLiteral("propriedade desconhecida de TPopupMenu: %1").arg(n.properties.first().name));
        auto* menu = new TPopupMenu(qobject_cast<QWidget*>(owner_));
        // Handed to its owning list before the items are read, and noted in popups_ next, so that
        // a failure in an item lets Build find the menu and delete it.
        TMenus::Of(owner_).popups.emplace_back(menu);
        popups_.push_back(menu);
        if (!n.name.isEmpty()) Named(SetNamed(owner_, n.name, menu));
        // The items hang from the menu's root item, and MakeItem then calls itself for submenus.
        for (const TNode& child : n.children) MakeItem(child, menu->Items());
    }

    void MakeItem(const TNode& n, TMenuItem* parent)
    {
        const QString label = ObjectLabel(n.name, n.className);
        // Refuses inherited items as well as other classes, since menu items are made new each
        // time.
        if (n.className.compare(QLatin1String("TMenuItem"), Qt::CaseInsensitive) != 0 || n.inherited)
            Throw(fileName_, n.line, label, QStringLiteral("um menu só recebe TMenuItem"));
        // Added without a caption; the Caption property, if there is one, sets it below.
        TMenuItem* item = parent->Add(QString());
        if (!n.name.isEmpty()) {
            item->SetName(n.name);
            Named(SetNamed(owner_, n.name, item));
        }
        // None of the values read below refers to a component, so nothing has to wait for a second
        // pass and no TUnresolved can leave this method.
        const form::TContext x(owner_, fileName_, label, &made_, true);
        for (const form::TProperty& p : n.properties) {
            if (p.Is("Caption")) item->SetCaption(x.Text(p));
            else if (p.Is("Visible")) item->SetVisible(x.Boolean(p));
            else if (p.Is("Enabled")) item->SetEnabled(x.Boolean(p));
            else if (p.Is("Checked")) item->SetChecked(x.Boolean(p));
            else if (p.Is("Tag")) item->SetTag(x.Integer(p));
            else if (p.Is("ShortCut")) item->SetShortCut(x.Integer(p));
            else x.Fail(p.line, QStringLiteral("propriedade desconhecida de TMenuItem: %1").arg(p.name));
        }
        for (const TNode& child : n.children) MakeItem(child, item);
    }

    // A name this file gave goes when the file fails.
    void Named(TNamedComponent* made)
    {
        // nullptr means the name had a holder before, which is not this file's to delete.
        if (made) guard_ << made;
    }

    // Makes or finds one object, applies its properties, sets its bounds and then does the same
    // for its children. A throw at any step goes up to Build, which removes what the file has
    // added so far.
    void Make(const TNode& n, QWidget* parentWidget, QObject* parentObject)
    {
        const QString label = ObjectLabel(n.name, n.className);
        if (IsMenuClass(n.className))
            Throw(fileName_, n.line, label, QStringLiteral("%1 não fica dentro de um controle").arg(n.className));
        const TRegistry& registry = Registry();
        const auto it = registry.byName.constFind(n.className.toLower());
        if (it == registry.byName.constEnd())
            Throw(fileName_, n.line, label, QStringLiteral("classe desconhecida %1").arg(n.className));
        const form::TFormClass& formClass = it.value();
        // FormClassOf sets client for classes derived from TControl and leaves it null for the
        // rest, so it also marks which objects have a place on screen, need a parent widget and
        // may hold others.
        const bool control = formClass.client != nullptr;
        QObject* object = nullptr;
        if (n.inherited) {
            object = ObjectOn(owner_, n.name, &made_); // made before this file
            const form::TFormClass* existing = form::ClassOf(object);
            if (!object)
                Throw(fileName_, n.line, label, QStringLiteral("o formulário não tem o objeto %1").arg(n.name));
            // Comparing addresses is enough, because both pointers lead to entries of the
            // registry. The class must be the very one the object was made as; naming its base
            // class is an error.
            if (existing != &formClass)
                Throw(fileName_, n.line, label,
                      QStringLiteral("o objeto %1 é %2")
                          .arg(n.name, existing ? QString::fromLatin1(existing->name) : ClassNameOf(typeid(*object))));
        } else {
            if (control && !parentWidget)
                Throw(fileName_, n.line, label, QStringLiteral("um controle precisa de um widget pai"));
            // Gives nullptr for a class made on a page control, such as a TTabSheet, when the
            // parent is something else.
            object = formClass.make(owner_, parentWidget, parentObject);
            if (!object)
                Throw(fileName_, n.line, label, QStringLiteral("%1 só fica num TPageControl").arg(n.className));
            // Recorded before any property is applied: a failure in one then still deletes the
            // object, and properties can already find it by name.
            made_ << object;
            guard_ << object;
            if (!n.name.isEmpty()) object->setObjectName(n.name);
        }

        // With false as the last argument, an unknown component name throws TUnresolved, which the
        // loop below catches, instead of a final error.
        const form::TContext x(owner_, fileName_, label, &made_, false);
        // The four sides are collected and set in one SetBounds call after the other properties.
        // With Left = 8 and Width = 75 alone, Top and Height are taken from the control as it
        // stands. A side given twice keeps the last value.
        std::optional<int> bounds[4];
        const char* boundNames[] = {"Left", "Top", "Width", "Height"};
        for (const form::TProperty& p : n.properties) {
            int b = 0;
            while (b < 4 && !p.Is(boundNames[b])) ++b;
            // For an object that is no control these names go on to apply like others.
            // ApplyProperty does not know them, so Left on a timer is an unknown property.
            if (b < 4 && control) {
                bounds[b] = x.Integer(p);
                continue;
            }
            try {
                // false means the class has no setter for this name, which is an error and not
                // skipped. A bad value does not return at all: it throws from the TContext method.
                if (!formClass.apply(object, p, x))
                    x.Fail(p.line, QStringLiteral("propriedade desconhecida de %1: %2").arg(n.className, p.name));
            } catch (const TUnresolved&) {
                // The remaining properties of the object are still applied now, so a deferred one
                // takes effect after them and after the whole tree has been made.
                fixups_.push_back({object, &formClass, p, label});
            }
        }
        if (bounds[0] || bounds[1] || bounds[2] || bounds[3]) {
            // The bounds are filled for controls alone, so the object is one here.
            TControl* c = TControl::FromWidget(object);
            c->SetBounds(bounds[0].value_or(c->Left()), bounds[1].value_or(c->Top()), bounds[2].value_or(c->Width()),
                         bounds[3].value_or(c->Height()));
        }
        if (!n.children.isEmpty() && !control)
            Throw(fileName_, n.children.first().line, label,
                  QStringLiteral("%1 não recebe objetos dentro").arg(n.className));
        QWidget* client = control ? formClass.client(object) : nullptr;
        // Children get the client widget to be made on and the object itself as parentObject,
        // which is what lets a page find its page control.
        for (const TNode& child : n.children) Make(child, client, object);
    }

    TComponent* owner_;
    const QString& fileName_;
    // The new objects in order of creation. TContext searches this list for names, and an
    // inherited object is looked up with this list left out.
    QList<TComponent*> made_;
    // What to delete when the file fails: the new objects and the new name holders. A QPointer
    // becomes null when its object goes with a parent. Inherited objects are not listed, so they
    // stay, with the property values they have received by then.
    QList<QPointer<QObject>> guard_;
    // Not owned: TMenus holds the menus, and this list tells which of them this load has added.
    std::vector<TPopupMenu*> popups_;
    std::vector<TFixup> fixups_;
};

} // namespace

// ---- The values of a property -------------------------------------------------------------------

namespace form {

// Must not run during a load, because the builder holds pointers into the registry.
void Register(const TFormClass& formClass) { Registry().Add(formClass); }

const TFormClass* ClassOf(const QObject* object)
{
    if (!object) return nullptr;
    const TRegistry& r = Registry();
    // typeid of a dereferenced QObject gives the type it was created as, which is why null is
    // ruled out first. The pointer returned leads into the registry and holds until the next
    // registration.
    const auto name = r.names.constFind(std::type_index(typeid(*object)));
    if (name == r.names.constEnd()) return nullptr;
    const auto c = r.byName.constFind(name.value().toLower());
    return c == r.byName.constEnd() ? nullptr : &c.value();
}

TPageControl* AsPageControl(QObject* parentObject) { return dynamic_cast<TPageControl*>(parentObject); }

// The list of made objects is kept by pointer, not copied. Lookups therefore see what it holds at
// the time of the call, and it must outlive the context.
TContext::TContext(QObject* owner, QString fileName, QString objectLabel, const QList<QObject*>* made, bool lastPass)
    : owner_(owner), fileName_(std::move(fileName)), objectLabel_(std::move(objectLabel)), made_(made),
      lastPass_(lastPass)
{
}

void TContext::Fail(int line, const QString& message) const { Throw(fileName_, line, objectLabel_, message); }

void TContext::BadValue(const TProperty& p, const QString& expected) const
{
    // The value is shown in form-file syntax: Width = 'a' gives "valor inválido de Width: 'a'
    // (esperado um número inteiro)" behind the file, line and object.
    Fail(p.line, QStringLiteral("valor inválido de %1: %2 (esperado %3)").arg(p.name, ValueText(p.value), expected));
}

int TContext::Integer(const TProperty& p) const
{
    // The lexer reads 64-bit numbers, so the range is tested before the cast: 2147483648 is
    // refused instead of turning negative.
    if (p.value.kind != TValue::Integer || p.value.integer < INT_MIN || p.value.integer > INT_MAX)
        BadValue(p, QStringLiteral("um número inteiro"));
    return int(p.value.integer);
}

bool TContext::Boolean(const TProperty& p) const
{
    // True and False are identifiers in the file, so 1 or the quoted 'True' is refused. BadValue
    // does not return, which is why no return follows it.
    if (p.value.kind == TValue::Identifier) {
        if (p.value.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (p.value.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    BadValue(p, QStringLiteral("True ou False"));
}

QString TContext::Text(const TProperty& p) const
{
    if (p.value.kind != TValue::String) BadValue(p, QStringLiteral("um texto entre aspas"));
    return p.value.text;
}

QChar TContext::Character(const TProperty& p) const
{
    // One QChar exactly: an empty text is refused, and so is a character that takes a surrogate
    // pair.
    if (p.value.kind != TValue::String || p.value.text.size() != 1) BadValue(p, QStringLiteral("um caractere"));
    return p.value.text[0];
}

QStringList TContext::Strings(const TProperty& p) const
{
    if (p.value.kind != TValue::List) BadValue(p, QStringLiteral("uma lista de textos ( ... )"));
    return p.value.items;
}

TColor TContext::Color(const TProperty& p) const
{
    // The range covers both ways to write 32 bits: $FF000005 and -16777211 end as the same colour.
    // Anything outside it falls through to the error.
    if (p.value.kind == TValue::Integer && p.value.integer >= INT_MIN && p.value.integer <= UINT_MAX)
        return TColor(uint32_t(p.value.integer));
    if (p.value.kind == TValue::Identifier) {
        TColor standard;
        // The colour box's names are tried first, then kColors. A name in neither is an error.
        if (IdentToColor(p.value.text, standard)) return standard;
        if (const std::optional<int> c = Find(kColors, p.value.text)) return *c;
    }
    BadValue(p, QStringLiteral("uma cor (clWhite, $00F0F0F0 ...)"));
}

namespace {
int SetOf(const TContext& x, const TProperty& p, const TConstants& constants)
{
    // A lambda, so that the list of names is joined only when there is an error to report.
    const auto expected = [&constants] { return QStringLiteral("um conjunto [%1]").arg(Names(constants)); };
    if (p.value.kind != TValue::Set) x.BadValue(p, expected());
    int bits = 0;
    for (const QString& name : p.value.items) {
        const std::optional<int> bit = Find(constants, name);
        if (!bit) x.BadValue(p, expected());
        // An empty set gives 0, and a name written twice changes nothing.
        bits |= *bit;
    }
    return bits;
}

template <class E> E EnumOf(const TContext& x, const TProperty& p, const TConstants& constants)
{
    // Takes the constant's name only; its number is refused. The error lists the names that are
    // allowed.
    if (p.value.kind == TValue::Identifier)
        if (const std::optional<int> v = Find(constants, p.value.text)) return E(*v);
    x.BadValue(p, QStringLiteral("um de %1").arg(Names(constants)));
}
} // namespace

std::vector<TGridColumn> TContext::GridColumns(const TProperty& p) const
{
    if (p.value.kind != TValue::Collection) BadValue(p, QStringLiteral("uma coleção < item ... end >"));
    std::vector<TGridColumn> columns;
    for (const std::vector<TProperty>& entry : p.value.entries) {
        // Starts from the defaults of TGridColumn, so an item with FieldName alone has an empty
        // title and width -1, is visible and can be edited.
        TGridColumn c;
        for (const TProperty& q : entry) {
            // The values go through the same methods as an object's properties, with the inner
            // property passed on, so an error names the line inside the item and not that of
            // Columns.
            if (q.Is("FieldName")) c.fieldName = Text(q);
            else if (q.Is("Title.Caption")) c.title = Text(q);
            else if (q.Is("Width")) c.width = Integer(q);
            else if (q.Is("ReadOnly")) c.readOnly = Boolean(q);
            else if (q.Is("Visible")) c.visible = Boolean(q);
            else Fail(q.line, QStringLiteral("propriedade desconhecida da coluna: %1").arg(q.name));
        }
        columns.push_back(c);
    }
    return columns;
}

int TContext::FontStyles(const TProperty& p) const { return SetOf(*this, p, kFontStyles); }
int TContext::GridOptions(const TProperty& p) const { return SetOf(*this, p, kGridOptions); }

TEditCharCase TContext::CharCase(const TProperty& p) const
{
    // Static, so the table is built on the first call and reused. The methods below that read an
    // enum follow the same pattern.
    static const TConstants c = {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}};
    return EnumOf<TEditCharCase>(*this, p, c);
}

TAlignment TContext::Alignment(const TProperty& p) const
{
    static const TConstants c = {
        {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
    return EnumOf<TAlignment>(*this, p, c);
}

TAlign TContext::Align(const TProperty& p) const
{
    static const TConstants c = {{"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
                                 {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};
    return EnumOf<TAlign>(*this, p, c);
}

TComboBoxStyle TContext::ComboStyle(const TProperty& p) const
{
    static const TConstants c = {
        {"csDropDown", csDropDown}, {"csSimple", csSimple}, {"csDropDownList", csDropDownList}};
    return EnumOf<TComboBoxStyle>(*this, p, c);
}

TScrollStyle TContext::ScrollBars(const TProperty& p) const
{
    static const TConstants c = {
        {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
    return EnumOf<TScrollStyle>(*this, p, c);
}

TTextLayout TContext::Layout(const TProperty& p) const
{
    static const TConstants c = {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};
    return EnumOf<TTextLayout>(*this, p, c);
}

TBevelCut TContext::BevelCut(const TProperty& p) const
{
    static const TConstants c = {
        {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
    return EnumOf<TBevelCut>(*this, p, c);
}

TShapeType TContext::Shape(const TProperty& p) const
{
    static const TConstants c = {{"stRectangle", stRectangle}, {"stSquare", stSquare},
                                 {"stRoundRect", stRoundRect}, {"stRoundSquare", stRoundSquare},
                                 {"stEllipse", stEllipse},     {"stCircle", stCircle}};
    return EnumOf<TShapeType>(*this, p, c);
}

TModalResult TContext::ModalResult(const TProperty& p) const
{
    static const TConstants c = {
        {"mrNone", mrNone},   {"mrOk", mrOk},           {"mrCancel", mrCancel},     {"mrAbort", mrAbort},
        {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore},   {"mrYes", mrYes},           {"mrNo", mrNo},
        {"mrAll", mrAll},     {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}, {"mrClose", mrClose}};
    return EnumOf<TModalResult>(*this, p, c);
}

TBitBtnKind TContext::BitBtnKind(const TProperty& p) const
{
    static const TConstants c = {{"bkCustom", bkCustom}, {"bkOK", bkOK},       {"bkCancel", bkCancel},
                                 {"bkHelp", bkHelp},     {"bkYes", bkYes},     {"bkNo", bkNo},
                                 {"bkClose", bkClose},   {"bkAbort", bkAbort}, {"bkRetry", bkRetry},
                                 {"bkIgnore", bkIgnore}, {"bkAll", bkAll}};
    return EnumOf<TBitBtnKind>(*this, p, c);
}

TCheckBoxState TContext::CheckState(const TProperty& p) const
{
    static const TConstants c = {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}};
    return EnumOf<TCheckBoxState>(*this, p, c);
}

TCursor TContext::Cursor(const TProperty& p) const
{
    static const TConstants c = {{"crDefault", crDefault}, {"crArrow", crArrow},         {"crCross", crCross},
                                 {"crIBeam", crIBeam},     {"crHourGlass", crHourGlass}, {"crHandPoint", crHandPoint}};
    return EnumOf<TCursor>(*this, p, c);
}

QObject* TContext::Named(const TProperty& p) const
{
    if (p.value.kind != TValue::Identifier) BadValue(p, QStringLiteral("o nome de um componente"));
    // Objects of this file come first; a name that the owner already had before counts only when
    // none of them carries it.
    for (QObject* o : *made_)
        if (o->objectName() == p.value.text) return o;
    if (QObject* o = ObjectOn(owner_, p.value.text)) return o;
    Unresolved(p);
}

// A later object of the file may carry the name: only the last pass fails.
void TContext::Unresolved(const TProperty& p) const
{
    // Make catches this and queues the property for the second pass of Build, where lastPass_ is
    // true and the same lookup ends in the error below.
    if (!lastPass_) throw TUnresolved();
    Fail(p.line, QStringLiteral("referência não resolvida em %1: %2").arg(p.name, p.value.text));
}

template <class C> C* TContext::Component(const TProperty& p, const QString& expected) const
{
    if (p.value.kind != TValue::Identifier) BadValue(p, expected);
    // Searches the owner's name holders, not its objects. A menu further down in the file has no
    // holder yet, so the property waits for the second pass.
    if (C* c = NamedComponent<C>(owner_, p.value.text)) return c;
    Unresolved(p);
}

TDataSource* TContext::DataSource(const TProperty& p) const
{
    return Component<TDataSource>(p, QStringLiteral("o nome de uma fonte de dados"));
}

TPopupMenu* TContext::PopupMenu(const TProperty& p) const
{
    return Component<TPopupMenu>(p, QStringLiteral("o nome de um menu"));
}

TControl* TContext::Control(const TProperty& p) const
{
    TControl* c = TControl::FromWidget(Named(p));
    // The name exists but belongs to something that is no control, so waiting would not help: it
    // fails at once, even in the first pass.
    if (!c) BadValue(p, QStringLiteral("o nome de um controle"));
    return c;
}

TTabSheet* TContext::TabSheet(const TProperty& p) const
{
    // As with Control, an object of the wrong class is a bad value and is not tried again.
    auto* page = dynamic_cast<TTabSheet*>(Named(p));
    if (!page) BadValue(p, QStringLiteral("o nome de um TTabSheet"));
    return page;
}

} // namespace form

// ---- The API ------------------------------------------------------------------------------------

QList<TComponent*> LoadFormText(TComponent* owner, QWidget* parent, const QString& text, const QString& fileName)
{
    const QList<TNode> nodes = TParser(TLexer(text, fileName).Tokens(), fileName).File();
    // Without a parent the owner serves if it is a widget. If it is not, parent stays null:
    // objects that are no controls can still be made, and the first top-level control throws.
    if (!parent) parent = qobject_cast<QWidget*>(owner);
    return TBuilder(owner, fileName).Build(nodes, parent);
}

QList<TComponent*> LoadFormFile(TComponent* owner, QWidget* parent, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Throw(path, 0, QString(), QStringLiteral("arquivo de formulário não encontrado"));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Asked after decode, because the decoder notes invalid bytes while it converts. The file is
    // refused before any of it is parsed.
    if (utf8.hasError()) Throw(path, 0, QString(), QStringLiteral("o arquivo não está em UTF-8"));
    return LoadFormText(owner, parent, text, path);
}

// The source is not owned, and the holder belongs to the owner. A name that a form file uses in
// DataSource or ListSource has to be given before the load, or the last pass reports it as
// unresolved.
void NameComponent(TComponent* owner, const QString& name, TDataSource* source) { SetNamed(owner, name, source); }
void NameComponent(TComponent* owner, const QString& name, TPopupMenu* menu) { SetNamed(owner, name, menu); }

namespace detail {

TMenuItem* FindMenuItem(const QObject& form, const char* name)
{
    // nullptr when the name is unknown or belongs to a popup menu or a data source.
    return NamedComponent<TMenuItem>(&form, QString::fromUtf8(name));
}

TPopupMenu* FindPopupMenu(const QObject& form, const char* name)
{
    return NamedComponent<TPopupMenu>(&form, QString::fromUtf8(name));
}

void ThrowMenuError(const char* name, const char* member)
{
    throw EFormFileError(QStringLiteral("o formulário não tem o menu %1 (membro %2)")
                             .arg(QString::fromUtf8(name), QString::fromUtf8(member)));
}

// Searches at any depth below the form and skips name holders, so menus have their own lookups
// above.
QObject* FindFormObject(const QObject& form, const char* name) { return ObjectOn(&form, QString::fromUtf8(name)); }

QString FormClassName(const std::type_info& type)
{
    const TRegistry& r = Registry();
    const auto it = r.names.constFind(std::type_index(type));
    // The name as form files write it, or the C++ type's name from ClassNameOf when the type is
    // not registered.
    return it != r.names.constEnd() ? it.value() : ClassNameOf(type);
}

void ThrowFieldError(const char* name, const char* member, const QObject* found, const std::type_info& wanted)
{
    // Two cases: no object of that name, or one whose type does not suit the member. The second
    // message gives the object's actual class and the class the member wants; typeid reads the
    // object, so null has to be dealt with first.
    if (!found)
        throw EFormFileError(QStringLiteral("o formulário não tem o controle %1 (membro %2)")
                                 .arg(QString::fromUtf8(name), QString::fromUtf8(member)));
    throw EFormFileError(QStringLiteral("o controle %1 é %2, o membro %3 é %4")
                             .arg(QString::fromUtf8(name), FormClassName(typeid(*found)), QString::fromUtf8(member),
                                  FormClassName(wanted)));
}

} // namespace detail

} // namespace vcl
