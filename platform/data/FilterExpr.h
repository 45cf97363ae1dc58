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
    ~FilterExpr();

private:
    std::unique_ptr<FilterNode> root_;
};

// Compares a field value with a literal the way filters and Locate do: numbers numerically,
// text as text; returns <0, 0, >0. Null sorts first.
int CompareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

}  // namespace data
