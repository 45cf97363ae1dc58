/*
 * Turns a filter text into a tree and then uses that tree in two ways: to decide on one record in
 * memory, or to build a SQL condition for the server. Tokenize cuts the text, Parser builds
 * FilterNode objects by recursive descent, and FilterExpr owns the root. Eval is the reference
 * meaning of a filter; ToSqlNode may only produce conditions that let through at least the rows
 * Eval accepts. A change to what Eval accepts, or to CompareValues which it relies on, therefore
 * has to be checked against the SQL side as well. Problems in the text are thrown as
 * EDatabaseError while parsing.
 */
#include "platform/data/FilterExpr.h"

#include "platform/data/DB.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace data {

// And and Or use both children, Not only the left one. Compare and the two null tests are leaves:
// they have no children and use the operand members instead, the null tests just the left operand.
struct FilterNode {
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    std::unique_ptr<FilterNode> left, right;
    QString op;
    bool leftIsField = false, rightIsField = false;
    QVariant leftValue, rightValue; // literal, or field name when the flag is set
    // Kept beside the value because a double no longer shows how many decimals were typed, which
    // CompareToSql needs for scaled columns.
    QString leftText, rightText;    // a number literal as written
    int depth = 1;                  // of the tree below, this node included
};

namespace {

// The text is stored without its quotes or brackets and with doubled quotes already reduced to
// one. The type is therefore the only thing that tells the string 'and' from the word AND.
struct Token {
    enum Type { Ident, Number, String, Op, LParen, RParen, End } type = End;
    QString text;
};

// Parsing, evaluating and freeing a filter recurse once per level: parentheses and NOT nest at
// most kMaxNesting deep, and the tree (a chain of AND is one level per term) is at most
// kMaxTreeDepth deep.
constexpr int kMaxNesting = 100;
// A comparison has depth 1 and each further AND term adds one, so a chain of 1000 terms still
// passes and the 1001st is refused.
constexpr int kMaxTreeDepth = 1000;

[[noreturn]] void Fail(const QString& text, const QString& why)
{
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the user's filter
    // is shown as typed and not filled with the reason.
    throw EDatabaseError(QStringLiteral("Filtro inválido \"%1\": %2").arg(text, why));
}

// The list ends with an End token. The parser steps only over tokens it has recognised, never over
// End, so Peek needs no bounds check.
std::vector<Token> Tokenize(const QString& s)
{
    std::vector<Token> out;
    int i = 0, n = int(s.size());
    while (i < n) {
        QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            out.push_back({Token::LParen, "("});
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            out.push_back({Token::RParen, ")"});
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString v;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote of the same kind is one quote of the text: 'd''água' gives
                    // d'água. The other kind needs no doubling, as c remembers which one opened
                    // the string.
                    if (i + 1 < n && s[i + 1] == c) {
                        v += c;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                v += s[i++];
            }
            if (!closed) Fail(s, QStringLiteral("texto sem aspas de fechamento"));
            out.push_back({Token::String, v});
            continue;
        }
        if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op(c);
            if (i + 1 < n &&
                (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>')))) {
                op += s[i + 1];
                ++i;
            }
            ++i;
            out.push_back({Token::Op, op});
            continue;
        }
        // There is no arithmetic in a filter, so a sign directly before a digit or point belongs
        // to the number: "Saldo>-5" gives Saldo, > and -5. Points are collected without counting
        // them; "1.2.3" becomes one token here and is refused by Operand when the conversion
        // fails.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < n &&
                            (s[i + 1].isDigit() || s[i + 1] == QLatin1Char('.')))) {
            int start = i++;
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
            out.push_back({Token::Number, s.mid(start, i - start)});
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('[')) {
            // Brackets allow names that the plain form would split, such as [Data Venda] with its
            // blank. Everything up to the first ] is the name.
            if (c == QLatin1Char('[')) {
                int end = s.indexOf(QLatin1Char(']'), i);
                if (end < 0) Fail(s, QStringLiteral("colchete sem fechamento"));
                out.push_back({Token::Ident, s.mid(i + 1, end - i - 1)});
                i = end + 1;
                continue;
            }
            int start = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('$') ||
                             s[i] == QLatin1Char('.')))
                ++i;
            out.push_back({Token::Ident, s.mid(start, i - start)});
            continue;
        }
        Fail(s, QStringLiteral("caractere inesperado '%1'").arg(c));
    }
    out.push_back({Token::End, QString()});
    return out;
}

class Parser {
public:
    Parser(const QString& text) : text_(text), toks_(Tokenize(text)) {}

    std::unique_ptr<FilterNode> ParseAll()
    {
        auto n = ParseOr();
        // ParseOr stops at the first token it cannot use. Without this check "A=1 B=2" would be
        // taken as "A=1" and the rest silently ignored.
        if (Peek().type != Token::End) Fail(text_, QStringLiteral("'%1' inesperado").arg(Peek().text));
        return n;
    }

private:
    const Token& Peek() const { return toks_[pos_]; }

    std::unique_ptr<FilterNode> Join(FilterNode::Kind kind, std::unique_ptr<FilterNode> left,
                                     std::unique_ptr<FilterNode> right)
    {
        auto n = std::make_unique<FilterNode>();
        n->kind = kind;
        // Must come before the moves below, which leave left and right empty. The right side is
        // null for NOT.
        n->depth = 1 + std::max(left->depth, right ? right->depth : 0);
        n->left = std::move(left);
        n->right = std::move(right);
        if (n->depth > kMaxTreeDepth)
            Fail(text_.left(200), QStringLiteral("aninhamento passa de %1 níveis").arg(kMaxTreeDepth));
        return n;
    }

    // Counts the open parentheses and NOTs for as long as the object lives, also when an exception
    // leaves the scope. The depth limit in Join cannot replace it: parentheses add no node, and
    // nodes are only joined once the recursion returns, so "((((" would exhaust the stack before
    // Join saw anything.
    struct Level {
        Parser& p;
        explicit Level(Parser& parser) : p(parser)
        {
            if (++p.level_ > kMaxNesting)
                Fail(p.text_.left(200), QStringLiteral("aninhamento passa de %1 níveis").arg(kMaxNesting));
        }
        ~Level() { --p.level_; }
    };
    bool IsWord(const char* w) const
    {
        return Peek().type == Token::Ident && Peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    // The lowest precedence: "A=1 OR B=2 AND C=3" becomes Or(A=1, And(B=2, C=3)). Terms are
    // gathered in a loop, so a long chain costs no parser recursion, but the tree grows to the
    // left by one level per term.
    std::unique_ptr<FilterNode> ParseOr()
    {
        auto left = ParseAnd();
        while (IsWord("OR")) {
            ++pos_;
            auto right = ParseAnd();
            left = Join(FilterNode::Or, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<FilterNode> ParseAnd()
    {
        auto left = ParseNot();
        while (IsWord("AND")) {
            ++pos_;
            auto right = ParseNot();
            left = Join(FilterNode::And, std::move(left), std::move(right));
        }
        return left;
    }

    // NOT takes only what directly follows it: "NOT A=1 AND B=2" is And(Not(A=1), B=2). A
    // parenthesis starts again at ParseOr and returns the inner tree without a node of its own.
    std::unique_ptr<FilterNode> ParseNot()
    {
        if (IsWord("NOT")) {
            ++pos_;
            const Level level(*this);
            return Join(FilterNode::Not, ParseNot(), nullptr);
        }
        if (Peek().type == Token::LParen) {
            ++pos_;
            const Level level(*this);
            auto n = ParseOr();
            if (Peek().type != Token::RParen) Fail(text_, QStringLiteral("falta ')'"));
            ++pos_;
            return n;
        }
        return ParseCompare();
    }

    // Reads one side of a comparison and steps past it. The bare word NULL becomes an invalid
    // QVariant literal, which Eval and CompareToSql treat as a null, so "Campo = NULL" is a null
    // test. The text output is filled for numbers only.
    void Operand(bool& isField, QVariant& value, QString& text)
    {
        const Token& t = Peek();
        switch (t.type) {
        case Token::Ident:
            if (IsWord("NULL")) {
                isField = false;
                value = QVariant();
                break;
            }
            isField = true;
            value = t.text;
            break;
        case Token::Number: {
            isField = false;
            bool ok = false;
            // The point decides the type: "5" is a 64-bit integer, "5.0" a double. CompareToSql
            // chooses its cast by that type. A whole number beyond 64 bits fails the conversion
            // and is reported instead of being rounded.
            if (t.text.contains(QLatin1Char('.'))) value = t.text.toDouble(&ok);
            else value = t.text.toLongLong(&ok);
            if (!ok) Fail(text_, QStringLiteral("número inválido '%1'").arg(t.text));
            text = t.text;
            break;
        }
        case Token::String:
            isField = false;
            value = t.text;
            break;
        default: Fail(text_, QStringLiteral("esperado um campo ou valor"));
        }
        ++pos_;
    }

    std::unique_ptr<FilterNode> ParseCompare()
    {
        auto n = std::make_unique<FilterNode>();
        Operand(n->leftIsField, n->leftValue, n->leftText);
        // Tested before the operator, since IS is an identifier token and not an Op. The right
        // operand stays unset for both null tests.
        if (IsWord("IS")) {
            ++pos_;
            bool negated = false;
            if (IsWord("NOT")) {
                negated = true;
                ++pos_;
            }
            if (!IsWord("NULL")) Fail(text_, QStringLiteral("esperado NULL depois de IS"));
            ++pos_;
            n->kind = negated ? FilterNode::IsNotNull : FilterNode::IsNull;
            return n;
        }
        if (Peek().type != Token::Op) Fail(text_, QStringLiteral("esperado um operador de comparação"));
        n->op = Peek().text;
        ++pos_;
        Operand(n->rightIsField, n->rightValue, n->rightText);
        n->kind = FilterNode::Compare;
        return n;
    }

    QString text_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int level_ = 0;
};

// Bool counts as a number, so a true field equals the literal 1. Types outside this list, dates
// among them, are compared through their text.
bool IsNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

// Logic here has two values, unlike SQL: a comparison with a null is plainly true or false, so NOT
// (A > 5) accepts a record whose A is null. AND and OR stop as soon as the result is known, and a
// field on the side not reached is not asked for.
bool Eval(const FilterNode& n, const std::function<QVariant(const QString&)>& get)
{
    switch (n.kind) {
    case FilterNode::And: return Eval(*n.left, get) && Eval(*n.right, get);
    case FilterNode::Or: return Eval(*n.left, get) || Eval(*n.right, get);
    case FilterNode::Not: return !Eval(*n.left, get);
    case FilterNode::IsNull:
    case FilterNode::IsNotNull: {
        QVariant v = n.leftIsField ? get(n.leftValue.toString()) : n.leftValue;
        bool isNull = !v.isValid() || v.isNull();
        return n.kind == FilterNode::IsNull ? isNull : !isNull;
    }
    case FilterNode::Compare: {
        QVariant a = n.leftIsField ? get(n.leftValue.toString()) : n.leftValue;
        QVariant b = n.rightIsField ? get(n.rightValue.toString()) : n.rightValue;
        bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
        // A null equals only another null. With A null, "A = 5" is false, "A <> 5" is true, and
        // every ordering such as "A < 5" is false.
        if (aNull || bNull) {
            if (n.op == QLatin1String("=")) return aNull && bNull;
            if (n.op == QLatin1String("<>")) return aNull != bNull;
            return false;
        }
        // 'ABC*' matches every text that starts with ABC.
        if (!n.rightIsField && n.rightValue.typeId() == QMetaType::QString && (n.op == "=" || n.op == "<>")) {
            QString pattern = n.rightValue.toString();
            if (pattern.endsWith(QLatin1Char('*'))) {
                // The value is taken as text and case counts, so '12*' also matches the number
                // 120. A lone '*' matches every value that is not null, nulls having been settled
                // above.
                bool match = a.toString().startsWith(pattern.left(pattern.size() - 1));
                return n.op == QLatin1String("=") ? match : !match;
            }
        }
        int c = CompareValues(a, b);
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        if (n.op == QLatin1String(">=")) return c >= 0;
        return false;
    }
    }
    return false;
}

// Doubles inner quotes so that the name stays one quoted identifier, and keeps its case as stored.
QString Quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

using ColumnOf = std::function<const FilterExpr::SqlColumn*(const QString&)>;
// Appends a value and returns its placeholder; a subtree that does not translate drops its own.
struct Bind {
    QVariantList& values;
    const std::function<QString(int)>& placeholder;
    QString operator()(const QVariant& v) const
    {
        // The index is the position in the whole list, so entries already in it are counted: with
        // two values present, the next one gets placeholder(2).
        values << v;
        return placeholder(int(values.size()) - 1);
    }
};

// One comparison of a column with a literal, or an empty string when it does not translate.
QString CompareToSql(const FilterNode& n, const ColumnOf& column, const Bind& bind)
{
    // Exactly one side has to be a column. Two columns, or two literals, are left to Eval.
    if (n.leftIsField == n.rightIsField) return {};
    // 'ABC*' is a prefix only as the right operand, as Eval reads it.
    const bool prefix = !n.rightIsField && n.rightValue.typeId() == QMetaType::QString && n.op == QLatin1String("=") &&
                        n.rightValue.toString().endsWith(QLatin1Char('*'));
    QString op = n.op;
    const QVariant& literal = n.leftIsField ? n.rightValue : n.leftValue;
    const QString& literalText = n.leftIsField ? n.rightText : n.leftText;
    // The SQL is written column first, so "5 < Idade" becomes "Idade > 5". = and <> read the same
    // both ways.
    if (!n.leftIsField) { // literal op field: mirror it
        if (op == QLatin1String("<")) op = QStringLiteral(">");
        else if (op == QLatin1String(">")) op = QStringLiteral("<");
        else if (op == QLatin1String("<=")) op = QStringLiteral(">=");
        else if (op == QLatin1String(">=")) op = QStringLiteral("<=");
    }
    const FilterExpr::SqlColumn* c = column((n.leftIsField ? n.leftValue : n.rightValue).toString());
    if (!c) return {};
    const QString f = Quoted(c->name);
    // Settled before the column's kind is looked at, so null tests work for Other columns too.
    if (!literal.isValid() || literal.isNull()) {
        // Eval: a null equals only a null; <> holds against any value.
        if (op == QLatin1String("=")) return f + QStringLiteral(" IS NULL");
        if (op == QLatin1String("<>")) return f + QStringLiteral(" IS NOT NULL");
        return {};
    }
    // Eval counts a null as different from every value.
    auto withNulls = [&](const QString& cond) {
        // In SQL a null row fails "Qtd <> 5" although Eval accepts it, so the condition becomes
        // ("Qtd" <> ... OR "Qtd" IS NULL).
        return op == QLatin1String("<>") ? QStringLiteral("(%1 OR %2 IS NULL)").arg(cond, f) : cond;
    };
    switch (c->kind) {
    case FilterExpr::SqlColumn::Text: {
        // A number against a text column is compared numerically by CompareValues, where '007'
        // equals 7. A text comparison on the server would lose that row.
        if (literal.typeId() != QMetaType::QString) return {};
        QString s = literal.toString();
        if (prefix) s.chop(1);
        // Longer than the column or not valid text: the engine would refuse the value.
        if (s.size() > c->length || !s.isValidUtf16()) return {};
        if (prefix) return f + QStringLiteral(" STARTING WITH ") + bind(s);
        // The engine pads with blanks ('a' = 'a '); Eval drops those rows again.
        if (op == QLatin1String("=")) return f + QStringLiteral(" = ") + bind(s);
        // With blank padding the engine takes 'a ' as equal to 'a', so <> would drop a row Eval
        // accepts. Orderings depend on the column's collation, which need not agree with
        // QString::compare.
        return {};
    }
    case FilterExpr::SqlColumn::Integer:
    case FilterExpr::SqlColumn::Float:
    case FilterExpr::SqlColumn::Scaled: {
        const bool integral = literal.typeId() == QMetaType::LongLong;
        if (!integral && literal.typeId() != QMetaType::Double) return {};
        QString type;
        // The cast gives the parameter a type of its own, so 2.5 against an integer column is
        // compared as 2.5 and not in the column's type.
        if (c->kind == FilterExpr::SqlColumn::Integer && integral) type = QStringLiteral("BIGINT");
        else if (c->kind != FilterExpr::SqlColumn::Scaled) type = QStringLiteral("DOUBLE PRECISION");
        else {
            // Exact only for a literal the column's decimals hold, well inside the range.
            const int dot = int(literalText.indexOf(QLatin1Char('.')));
            const int decimals = dot < 0 ? 0 : int(literalText.size()) - dot - 1;
            // "12.345" has three decimals and does not fit a scale of 2, while "12.5" does. At the
            // largest scale, NUMERIC(18,5) leaves 13 digits before the point, enough for any value
            // below 1e12.
            if (decimals > c->scale || c->scale > 5 || std::abs(literal.toDouble()) >= 1e12) return {};
            type = QStringLiteral("NUMERIC(18,%1)").arg(c->scale);
        }
        // The value is bound only here, after every refusal, so a comparison that does not
        // translate appends nothing.
        return withNulls(QStringLiteral("%1 %2 CAST(%3 AS %4)").arg(f, op, bind(literal), type));
    }
    case FilterExpr::SqlColumn::Other: return {};
    }
    return {};
}

// An empty result means "no restriction from this part", and the values list is then as long as it
// was before the call. Both AND and OR depend on that.
QString ToSqlNode(const FilterNode& n, const ColumnOf& column, const Bind& bind)
{
    switch (n.kind) {
    case FilterNode::And: {
        // Each side keeps at least the rows it accepts, so either alone does for the conjunction.
        QString l = ToSqlNode(*n.left, column, bind), r = ToSqlNode(*n.right, column, bind);
        if (l.isEmpty() || r.isEmpty()) return l.isEmpty() ? r : l;
        return QStringLiteral("(%1 AND %2)").arg(l, r);
    }
    case FilterNode::Or: {
        // The left side may have bound values before the right side turns out not to translate.
        // Cutting the list back keeps later placeholder numbers in step with the values.
        const qsizetype mark = bind.values.size();
        QString l = ToSqlNode(*n.left, column, bind);
        QString r = l.isEmpty() ? QString() : ToSqlNode(*n.right, column, bind);
        if (r.isEmpty()) {
            bind.values.resize(mark);
            return {};
        }
        return QStringLiteral("(%1 OR %2)").arg(l, r);
    }
    // Negation would turn "a few rows too many" into "some rows missing". Nome = 'a' also lets 'a
    // ' through on the server, so its negation would lose 'a ', which Eval accepts.
    case FilterNode::Not: return {};
    case FilterNode::IsNull:
    case FilterNode::IsNotNull: {
        if (!n.leftIsField) return {};
        const FilterExpr::SqlColumn* c = column(n.leftValue.toString());
        if (!c) return {};
        return Quoted(c->name) +
               (n.kind == FilterNode::IsNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
    }
    case FilterNode::Compare: return CompareToSql(n, column, bind);
    }
    return {};
}

} // namespace

// Defined here because the header only declares FilterNode, and destroying the unique_ptr needs
// the complete type.
FilterExpr::~FilterExpr() = default;

QString FilterExpr::ToSql(const ColumnOf& column, QVariantList& values,
                          const std::function<QString(int)>& placeholder) const
{
    return root_ ? ToSqlNode(*root_, column, Bind{values, placeholder}) : QString();
}

// Blank text is an error here, not a filter that accepts everything: the first Operand meets End
// and throws.
std::shared_ptr<FilterExpr> FilterExpr::Parse(const QString& text)
{
    auto e = std::make_shared<FilterExpr>();
    Parser p(text);
    e->root_ = p.ParseAll();
    return e;
}

bool FilterExpr::Evaluate(const std::function<QVariant(const QString&)>& fieldValue) const
{
    return root_ ? Eval(*root_, fieldValue) : true;
}

int CompareValues(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
    // Two nulls are equal, and one null sorts before any value.
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (IsNumeric(a) && IsNumeric(b)) {
        // Without a double on either side the comparison stays in 64-bit integers. As doubles,
        // 9007199254740993 and 9007199254740992 would be equal.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
            qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (IsNumeric(a) != IsNumeric(b)) {
        // A number compared with text: compare as numbers when the text is one.
        const QVariant& text = IsNumeric(a) ? b : a;
        bool ok = false;
        // A decimal comma is accepted, so "3,5" equals 3.5. With a thousands point, "1.234,56"
        // becomes "1.234.56", which is no number, and the pair is compared as text below.
        double t = text.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) {
            // x always comes from a and y from b, whichever of them was the text, so the sign of
            // the result keeps the order of the arguments.
            double x = IsNumeric(a) ? a.toDouble() : t, y = IsNumeric(a) ? t : b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    int c = QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace data
