#pragma once
// BDE filter text: comparisons of fields with literals joined by AND, OR, NOT and parentheses,
// "IS NULL" / "IS NOT NULL", quoted strings ('a' or "a"), a trailing '*' in a string for a prefix match.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace data {

struct FilterNode;

class FilterExpr {
public:
    // Throws EDatabaseError naming the problem.
    static std::shared_ptr<FilterExpr> Parse(const QString& text);
    // fieldValue returns the current record's value of a field (throws for an unknown field).
    bool Evaluate(const std::function<QVariant(const QString&)>& fieldValue) const;

    // A column the server can filter on, as the table describes it.
    struct SqlColumn {
        enum Kind { Other, Integer, Scaled, Float, Text } kind = Other;
        QString name;   // as stored; quoted in the SQL
        int scale = 0;  // decimals of a Scaled column
        int length = 0; // characters of a Text column
    };
    // The parts of the filter the server can evaluate, as a WHERE condition whose values are
    // appended to `values`; placeholder(i) is the text that stands for values[i]. The condition keeps every row
    // Evaluate accepts and may keep a few more (blanks the engine pads), so Evaluate still decides: comparisons of a
    // column with a literal of its kind (text: = and 'ABC*' only), IS [NOT] NULL, AND (of the parts that translate) and
    // OR (when both sides do); never NOT. Empty when nothing translates. `column` returns nullptr for a name that is
    // not a plain column.
    QString ToSql(const std::function<const SqlColumn*(const QString&)>& column, QVariantList& values,
                  const std::function<QString(int)>& placeholder) const;
    ~FilterExpr();

private:
    std::unique_ptr<FilterNode> root_;
};

// Compares a field value with a literal the way filters and Locate do: numbers numerically,
// text as text; returns <0, 0, >0. Null sorts first.
int CompareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

} // namespace data
