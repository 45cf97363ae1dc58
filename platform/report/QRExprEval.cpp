/*
 * Turns the text of a report expression into a tree and computes it against the current row. Parse
 * builds the tree by recursive descent and collects bare pointers to its total nodes. Accumulate
 * feeds the current row into those nodes, Evaluate reads the totals and the context without
 * changing them, and Reset sets them back to zero. The totals therefore cover the Accumulate calls
 * made since the last Parse or Reset.
 */
#include "platform/report/QRExprEval.h"

#include "platform/report/QRContext.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QDate>
#include <QDateTime>

#include <climits>
#include <cmath>

// One node of the tree. The running totals live in the node itself, so copies of a TQRExprEval,
// which share the root pointer, also share their totals.
struct TQRExprEval::Node {
    enum Kind { Number, Text, Field, Neg, Binary, Func, Aggregate, Special } kind = Number;
    QVariant constant;
    QString name;   // field, function or special name (upper case for functions)
    QString source; // field's source prefix
    QChar op;       // + - * / = < > and 'l' (<=), 'g' (>=), 'n' (<>)
    std::vector<std::shared_ptr<Node>> args;
    int depth = 1; // of the tree below, this node included
    // aggregate state
    double sum = 0;
    // Counts Accumulate calls, including rows whose value is null. AVERAGE over 10, null and 20 is
    // therefore 30 / 3 = 10.
    double count = 0;
    // Invalid until the first accumulated row, which tells "no rows yet" apart from a real extreme
    // of 0.
    QVariant extreme;
};

// Never fails: null, and text that is no number, count as 0. Dates become day numbers so that they
// can be subtracted.
double QRToNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        double d = 0;
        if (rtl::TryStrToFloat(v.toString().trimmed(), d)) return d;
        bool ok = false;
        // Second chance for text that the rtl conversion refuses, in the C notation with a decimal
        // point or an exponent.
        d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    case QMetaType::QDate: return rtl::QDateToDateTime(v.toDate());
    case QMetaType::QDateTime: return rtl::QDateTimeToDateTime(v.toDateTime());
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v.toDouble();
    }
}

QString QRValueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return rtl::FloatToStr(v.toDouble());
    case QMetaType::QDate: return rtl::DateToStr(rtl::QDateToDateTime(v.toDate()));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight is taken as a plain date and printed without its time.
        if (dt.time() == QTime(0, 0)) return rtl::DateToStr(rtl::QDateTimeToDateTime(dt));
        return rtl::DateTimeToStr(rtl::QDateTimeToDateTime(dt));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    default: return v.toString();
    }
}

namespace {

using NodeP = std::shared_ptr<TQRExprEval::Node>;

// Deeper expressions are refused: parsing, evaluating and freeing them recurse once per level.
// Parentheses, signs and function calls nest at most kMaxNesting deep; the tree (a long chain
// of "+" is one level per term) at most kMaxTreeDepth.
constexpr int kMaxNesting = 100;
constexpr int kMaxTreeDepth = 1000;

// Goes by the stored type, not the content: the text "12" is not numeric here, while a Bool is. An
// invalid QVariant is not numeric either.
bool IsNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

// Recursive descent, from loosest to tightest binding: Comparison, Sum, Product, Unary, Primary.
// After an error the methods still return a node, never null, so callers build on without checks;
// Run then drops the whole tree.
class Parser {
public:
    Parser(const QString& text, std::vector<TQRExprEval::Node*>& aggregates) : s_(text), aggregates_(aggregates) {}

    NodeP Run(QString& error)
    {
        NodeP n = Comparison();
        Skip();
        // Text left over after a complete expression is an error. A comparison takes one operator,
        // so "A = B = C" stops here at "= C".
        if (error_.isEmpty() && pos_ < s_.size()) Fail(QStringLiteral("texto inesperado em \"%1\"").arg(s_.mid(pos_)));
        if (!error_.isEmpty()) {
            error = QStringLiteral("Expressão inválida \"%1\": %2.").arg(s_, error_);
            return nullptr;
        }
        return n;
    }

private:
    void Fail(const QString& e)
    {
        // The first error is kept, since later ones are often only its consequences.
        if (error_.isEmpty()) error_ = e;
    }
    void Skip()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool Eat(QChar c)
    {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    NodeP Make(TQRExprEval::Node::Kind k)
    {
        auto n = std::make_shared<TQRExprEval::Node>();
        n->kind = k;
        return n;
    }
    // Stops the parse: the rest of the text is not read once the limit is passed.
    void TooDeep(int limit = kMaxNesting)
    {
        Fail(QStringLiteral("aninhamento passa de %1 níveis").arg(limit));
        // At the end of the text the operator loops find nothing more to eat, so the recursion
        // unwinds. The missing ")" reported on the way cannot replace the message, because Fail
        // keeps the first.
        pos_ = int(s_.size());
    }
    void SetDepth(TQRExprEval::Node& n)
    {
        // The arguments already carry their depth, so no walk down the tree is needed. "A+B+C" is
        // Bin(Bin(A,B),C): A+B has depth 2 and the whole 3. Such chains grow in a loop that Level
        // does not count, hence this second limit.
        int d = 0;
        for (const auto& a : n.args) d = std::max(d, a->depth);
        n.depth = d + 1;
        if (n.depth > kMaxTreeDepth) TooDeep(kMaxTreeDepth);
    }
    NodeP Bin(QChar op, NodeP a, NodeP b)
    {
        auto n = Make(TQRExprEval::Node::Binary);
        n->op = op;
        n->args = {std::move(a), std::move(b)};
        SetDepth(*n);
        return n;
    }
    // Counts the levels of recursion of the parser itself (parentheses, signs, arguments).
    struct Level {
        Parser& p;
        // Paired with the destructor, so the count also drops on the early returns.
        explicit Level(Parser& parser) : p(parser) { ++p.level_; }
        ~Level() { --p.level_; }
        bool TooDeep() const { return p.level_ > kMaxNesting + 1; } // the whole text is the first
    };

    NodeP Comparison()
    {
        const Level level(*this);
        if (level.TooDeep()) {
            TooDeep();
            return Make(TQRExprEval::Node::Number);
        }
        NodeP left = Sum();
        Skip();
        // The single-character tests below index s_[pos_], so the end of the text must be ruled
        // out first.
        if (pos_ >= s_.size()) return left;
        QChar op;
        // The two-character operators are tried first; otherwise "<=" would be read as "<" and the
        // "=" left over would fail as an operand.
        if (s_.mid(pos_, 2) == QStringLiteral("<=")) {
            op = u'l';
            pos_ += 2;
        } else if (s_.mid(pos_, 2) == QStringLiteral(">=")) {
            op = u'g';
            pos_ += 2;
        } else if (s_.mid(pos_, 2) == QStringLiteral("<>")) {
            op = u'n';
            pos_ += 2;
        } else if (s_[pos_] == u'=' || s_[pos_] == u'<' || s_[pos_] == u'>') {
            op = s_[pos_++];
        } else {
            return left;
        }
        return Bin(op, left, Sum());
    }
    NodeP Sum()
    {
        // Looping over the operators makes them group from the left: "10-4-3" is (10-4)-3 = 3.
        // Reading the right side with Sum instead would give 10-(4-3) = 9.
        NodeP n = Product();
        for (;;) {
            if (Eat(u'+')) n = Bin(u'+', n, Product());
            else if (Eat(u'-')) n = Bin(u'-', n, Product());
            else return n;
        }
    }
    NodeP Product()
    {
        NodeP n = Unary();
        for (;;) {
            if (Eat(u'*')) n = Bin(u'*', n, Unary());
            else if (Eat(u'/')) n = Bin(u'/', n, Unary());
            else return n;
        }
    }
    NodeP Unary()
    {
        // The sign binds tighter than "*" and "/", so "-2*3" is (-2)*3. Each further sign recurses
        // and counts as a level. There is no leading plus: "+5" fails in Primary.
        if (Eat(u'-')) {
            const Level level(*this);
            if (level.TooDeep()) {
                TooDeep();
                return Make(TQRExprEval::Node::Number);
            }
            auto n = Make(TQRExprEval::Node::Neg);
            n->args.push_back(Unary());
            SetDepth(*n);
            return n;
        }
        return Primary();
    }
    NodeP Primary()
    {
        Skip();
        if (pos_ >= s_.size()) {
            Fail(QStringLiteral("fim inesperado"));
            return Make(TQRExprEval::Node::Number);
        }
        const QChar c = s_[pos_];
        if (c == u'(') {
            ++pos_;
            // Starts again at the loosest level, so a comparison can stand inside parentheses and
            // be used as an operand.
            NodeP n = Comparison();
            if (!Eat(u')')) Fail(QStringLiteral("falta \")\""));
            return n;
        }
        if (c == u'\'' || c == u'"') {
            ++pos_;
            QString text;
            while (pos_ < s_.size()) {
                // A doubled quote stands for one quote character: 'D''Oeste' gives D'Oeste. The
                // other kind of quote needs no doubling.
                if (s_[pos_] == c) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
                        text += c;
                        pos_ += 2;
                        continue;
                    }
                    break;
                }
                text += s_[pos_++];
            }
            if (pos_ >= s_.size()) Fail(QStringLiteral("texto sem aspas de fechamento"));
            // Without a closing quote this leaves pos_ one past the end of the text, so tests for
            // the end must use < or >= and not equality.
            ++pos_;
            auto n = Make(TQRExprEval::Node::Text);
            n->constant = text;
            return n;
        }
        // Literals use a decimal point, because the comma separates arguments: IF(A, 1.5, 2). They
        // are held as double.
        if (c.isDigit()) {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == u'.')) ++pos_;
            auto n = Make(TQRExprEval::Node::Number);
            n->constant = s_.mid(start, pos_ - start).toDouble();
            return n;
        }
        if (c.isLetter() || c == u'_') {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'_' || s_[pos_] == u'.')) ++pos_;
            const QString word = s_.mid(start, pos_ - start);
            const QString upper = word.toUpper();
            // Allows blanks between a function name and its parenthesis, as in "SUM (DEBITO)".
            Skip();
            if (pos_ < s_.size() && s_[pos_] == u'(') {
                ++pos_;
                std::vector<NodeP> args;
                // The empty list is tested first, because Comparison would report the ")" of
                // "DATE()" as an unexpected character.
                if (!Eat(u')')) {
                    do args.push_back(Comparison());
                    while (Eat(u','));
                    if (!Eat(u')')) Fail(QStringLiteral("falta \")\" em %1").arg(word));
                }
                return Function(upper, std::move(args));
            }
            static const QStringList specials = {QStringLiteral("PAGENUMBER"), QStringLiteral("PAGECOUNT"),
                                                 QStringLiteral("DATE"),       QStringLiteral("TIME"),
                                                 QStringLiteral("NOW"),        QStringLiteral("TRUE"),
                                                 QStringLiteral("FALSE"),      QStringLiteral("DETAILNO")};
            // These names win over a field of the same name. Such a field is still reached with
            // its source prefix, since "qry.DATE" is one word and does not match the list.
            if (specials.contains(upper)) return Special(upper);
            // COUNT without parentheses also goes through Function, which registers it as a total;
            // otherwise Accumulate would not reach it.
            if (upper == QStringLiteral("COUNT")) return Function(upper, {});
            auto n = Make(TQRExprEval::Node::Field);
            // Split at the last dot: "qryRelatorio.DEBITO" gives source "qryRelatorio" and name
            // "DEBITO", and "a.b.c" gives "a.b" and "c". Both keep the case in which they were
            // typed.
            const int dot = word.lastIndexOf(u'.');
            n->name = dot >= 0 ? word.mid(dot + 1) : word;
            n->source = dot >= 0 ? word.left(dot) : QString();
            return n;
        }
        Fail(QStringLiteral("caractere inesperado \"%1\"").arg(c));
        ++pos_;
        return Make(TQRExprEval::Node::Number);
    }
    NodeP Special(const QString& name)
    {
        auto n = Make(TQRExprEval::Node::Special);
        n->name = name;
        return n;
    }
    NodeP Function(const QString& name, std::vector<NodeP> args)
    {
        static const QStringList aggregates = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("MAX"),
                                               QStringLiteral("MIN"), QStringLiteral("AVERAGE")};
        struct Arity {
            const char* name;
            int min, max;
        };
        // Least and greatest number of arguments. Eval indexes the arguments without checking, so
        // a new function needs its correct count here as well as a branch there. NOW, TRUE, FALSE
        // and DETAILNO are absent, so they are accepted only without parentheses.
        static const Arity arities[] = {
            {"SUM", 1, 1},           {"COUNT", 0, 0}, {"MAX", 1, 1},  {"MIN", 1, 1},  {"AVERAGE", 1, 1},
            {"UPPER", 1, 1},         {"LOWER", 1, 1}, {"COPY", 3, 3}, {"IF", 3, 3},   {"STR", 1, 1},
            {"FORMATNUMERIC", 2, 2}, {"TRIM", 1, 1},  {"INT", 1, 1},  {"FRAC", 1, 1}, {"PAGENUMBER", 0, 0},
            {"PAGECOUNT", 0, 0},     {"DATE", 0, 0},  {"TIME", 0, 0}};
        const Arity* found = nullptr;
        for (const auto& a : arities)
            if (name == QLatin1String(a.name)) found = &a;
        if (!found) {
            Fail(QStringLiteral("função desconhecida %1").arg(name));
        } else if (int(args.size()) < found->min || int(args.size()) > found->max) {
            Fail(QStringLiteral("número errado de argumentos em %1").arg(name));
        }
        // "DATE()" and "DATE" become the same node. COUNT takes no argument either but is left
        // out, since it needs the state of a total.
        if (found && found->max == 0 && !aggregates.contains(name)) return Special(name);
        auto n = Make(aggregates.contains(name) ? TQRExprEval::Node::Aggregate : TQRExprEval::Node::Func);
        n->name = name;
        n->args = std::move(args);
        SetDepth(*n);
        if (n->kind == TQRExprEval::Node::Aggregate) {
            // Nested totals are refused because the inner one is still running: for rows 1, 2, 3,
            // SUM(SUM(X)) would add 1, 3 and 6, giving 10 instead of 6.
            for (const auto& a : n->args)
                if (ContainsAggregate(a.get())) Fail(QStringLiteral("%1 dentro de outro total").arg(name));
            // A bare pointer: the tree owns the node, so this list must be cleared whenever the
            // tree is dropped.
            aggregates_.push_back(n.get());
        }
        return n;
    }
    static bool ContainsAggregate(const TQRExprEval::Node* n)
    {
        if (n->kind == TQRExprEval::Node::Aggregate) return true;
        for (const auto& a : n->args)
            if (ContainsAggregate(a.get())) return true;
        return false;
    }

    QString s_;
    int pos_ = 0;
    int level_ = 0;
    QString error_;
    std::vector<TQRExprEval::Node*>& aggregates_;
};

// A whole-number argument; one that an int cannot hold (or NaN) is an error, not a wrapped value.
bool IntArgument(const QVariant& v, const QString& function, int& out, QString& error)
{
    const double d = QRToNumber(v);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. Converting an out-of-range double to int is undefined behaviour.
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX))) {
        if (error.isEmpty())
            error = QStringLiteral("Argumento fora do limite em %1: %2").arg(function, rtl::FloatToStr(d));
        return false;
    }
    // Drops the fraction towards zero: 2.9 becomes 2.
    out = int(d);
    return true;
}

// An error does not stop the evaluation: the first message is kept and the work goes on with the
// value at hand. The caller must pass an empty error and look at it afterwards, because the result
// alone does not show a failure.
QVariant Eval(const TQRExprEval::Node* n, TQRContext& ctx, QString& error)
{
    using N = TQRExprEval::Node;
    switch (n->kind) {
    case N::Number:
    case N::Text: return n->constant;
    case N::Field: {
        bool found = false;
        QVariant v = ctx.FieldValue(n->source, n->name, found);
        if (!found && error.isEmpty())
            error = QStringLiteral("Campo \"%1\" não encontrado.")
                        .arg(n->source.isEmpty() ? n->name : n->source + u'.' + n->name);
        return v;
    }
    case N::Special:
        if (n->name == QStringLiteral("PAGENUMBER")) return ctx.pageNumber;
        if (n->name == QStringLiteral("PAGECOUNT")) return ctx.pageCount;
        if (n->name == QStringLiteral("DETAILNO")) return ctx.recordNumber;
        if (n->name == QStringLiteral("DATE")) return QDate::currentDate();
        // TIME is text, not a time value, so "+" joins it to its neighbour.
        if (n->name == QStringLiteral("TIME")) return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        if (n->name == QStringLiteral("NOW")) return QDateTime::currentDateTime();
        // Of the special names the parser can produce, only TRUE and FALSE are left here.
        return n->name == QStringLiteral("TRUE");
    case N::Neg: return -QRToNumber(Eval(n->args[0].get(), ctx, error));
    case N::Binary: {
        const QVariant a = Eval(n->args[0].get(), ctx, error);
        const QVariant b = Eval(n->args[1].get(), ctx, error);
        const bool numeric = IsNumeric(a) && IsNumeric(b);
        switch (n->op.unicode()) {
        case u'+':
            // One text operand is enough to join instead of add: '1' + 2 gives "12", while '3' - 1
            // gives 2. A null joined to text adds nothing, and a null plus 5 is 5. DATE + 1 has no
            // text, so it yields a day number, not a date.
            if (!numeric && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
                return QRValueText(a) + QRValueText(b);
            return QRToNumber(a) + QRToNumber(b);
        case u'-': return QRToNumber(a) - QRToNumber(b);
        case u'*': return QRToNumber(a) * QRToNumber(b);
        case u'/': {
            const double d = QRToNumber(b);
            return d == 0 ? 0.0 : QRToNumber(a) / d; // a zero divisor gives 0, never inf on paper
        }
        default: {
            int cmp = 0;
            // A null against a number compares as 0, so DEBITO = 0 holds for an empty field. Other
            // mixed or textual pairs compare as text without regard to case: 'sim' = 'SIM' holds.
            if (numeric || (IsNumeric(a) != IsNumeric(b) && (a.isNull() || b.isNull())))
                cmp = QRToNumber(a) < QRToNumber(b) ? -1 : (QRToNumber(a) > QRToNumber(b) ? 1 : 0);
            else cmp = QString::compare(QRValueText(a), QRValueText(b), Qt::CaseInsensitive);
            switch (n->op.unicode()) {
            case u'=': return cmp == 0;
            case u'<': return cmp < 0;
            case u'>': return cmp > 0;
            case u'l': return cmp <= 0;
            case u'g': return cmp >= 0;
            default: return cmp != 0;
            }
        }
        }
    }
    case N::Func: {
        // Only the chosen branch is evaluated, so an unknown field in the other one raises no
        // error. Totals in both branches still grow, because Accumulate goes through the list of
        // totals and not through the IF.
        if (n->name == QStringLiteral("IF")) {
            const QVariant c = Eval(n->args[0].get(), ctx, error);
            return Eval(n->args[QRToNumber(c) != 0 ? 1 : 2].get(), ctx, error);
        }
        std::vector<QVariant> v;
        // The other functions evaluate their arguments first, from left to right, so v has as many
        // entries as the parser accepted.
        for (const auto& a : n->args) v.push_back(Eval(a.get(), ctx, error));
        if (n->name == QStringLiteral("UPPER")) return QRValueText(v[0]).toUpper();
        if (n->name == QStringLiteral("LOWER")) return QRValueText(v[0]).toLower();
        if (n->name == QStringLiteral("TRIM")) return QRValueText(v[0]).trimmed();
        if (n->name == QStringLiteral("STR")) return QRValueText(v[0]);
        // Rounds towards zero, and FRAC keeps the sign to match: for -2.7, INT gives -2 and FRAC
        // about -0.7, which add up to the value again.
        if (n->name == QStringLiteral("INT")) return std::trunc(QRToNumber(v[0]));
        if (n->name == QStringLiteral("FRAC")) {
            const double d = QRToNumber(v[0]);
            return d - std::trunc(d);
        }
        if (n->name == QStringLiteral("COPY")) {
            int index = 0, count = 0;
            // An argument that does not fit leaves its message in error and the result is empty
            // text.
            if (!IntArgument(v[1], n->name, index, error) || !IntArgument(v[2], n->name, count, error))
                return QString();
            return rtl::Copy(QRValueText(v[0]), index, count);
        }
        // The format comes first and the number second.
        if (n->name == QStringLiteral("FORMATNUMERIC")) return rtl::FormatFloat(QRValueText(v[0]), QRToNumber(v[1]));
        return QVariant();
    }
    // Reads only the stored state; the argument of the total is not evaluated here, so the current
    // row has no effect. Before any row the totals are 0, not null.
    case N::Aggregate:
        if (n->name == QStringLiteral("SUM")) return n->sum;
        if (n->name == QStringLiteral("COUNT")) return n->count;
        if (n->name == QStringLiteral("AVERAGE")) return n->count > 0 ? n->sum / n->count : 0.0;
        return n->extreme.isValid() ? n->extreme : QVariant(0.0);
    }
    return QVariant();
}

void CollectFields(const TQRExprEval::Node* n, QStringList& out)
{
    // Depth first from left to right, with repeats kept: "A + A" lists A twice. Fields inside
    // totals and in both branches of an IF are included.
    if (n->kind == TQRExprEval::Node::Field) out << (n->source.isEmpty() ? n->name : n->source + u'.' + n->name);
    for (const auto& a : n->args) CollectFields(a.get(), out);
}

} // namespace

bool TQRExprEval::Parse(const QString& text, QString& error)
{
    // The old tree goes first, so a failed Parse leaves an empty expression and not the previous
    // one.
    root_.reset();
    aggregates_.clear();
    // Blank text is valid: there is no tree, Empty() is true and Evaluate returns an invalid
    // QVariant. Success therefore does not mean that there is a value.
    if (text.trimmed().isEmpty()) return true;
    Parser parser(text, aggregates_);
    root_ = parser.Run(error);
    if (!root_) {
        // Run has already freed the failed tree, so the pointers collected on the way would
        // dangle.
        aggregates_.clear();
        return false;
    }
    return true;
}

QVariant TQRExprEval::Evaluate(TQRContext& ctx, QString& error) const
{
    if (!root_) return QVariant();
    return Eval(root_.get(), ctx, error);
}

// Must be called exactly once for each row that counts, while that row is current; a second call
// would add it twice.
void TQRExprEval::Accumulate(TQRContext& ctx, QString& error)
{
    for (Node* a : aggregates_) {
        a->count += 1;
        // COUNT has no arguments, so it must leave before args[0] is read.
        if (a->name == QStringLiteral("COUNT")) continue;
        const QVariant v = Eval(a->args[0].get(), ctx, error);
        a->sum += QRToNumber(v);
        if (a->name == QStringLiteral("MAX") || a->name == QStringLiteral("MIN")) {
            const bool isMax = a->name == QStringLiteral("MAX");
            if (!a->extreme.isValid() ||
                (isMax ? QRToNumber(v) > QRToNumber(a->extreme) : QRToNumber(v) < QRToNumber(a->extreme)))
                a->extreme = QRToNumber(v);
        }
    }
}

// Clears the totals but keeps the tree, so the next run of rows needs no new Parse.
void TQRExprEval::Reset()
{
    for (Node* a : aggregates_) {
        a->sum = 0;
        a->count = 0;
        a->extreme = QVariant();
    }
}

QStringList TQRExprEval::FieldReferences() const
{
    QStringList out;
    if (root_) CollectFields(root_.get(), out);
    return out;
}
