#pragma once
// Expression trees of report expressions and group expressions (internal to the report engine).

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct TQRContext;

class TQRExprEval {
public:
    // Resolves a field reference ("DEBITO", "qryRelatorio.DEBITO") on the current row.
    using FieldReader = std::function<QVariant(const QString& source, const QString& field, bool& found)>;

    // False with a Portuguese message when the text does not parse.
    bool Parse(const QString& text, QString& error);
    bool Empty() const { return !root_; }
    bool HasAggregates() const { return !aggregates_.empty(); }
    QVariant Evaluate(TQRContext& ctx, QString& error) const;
    void Accumulate(TQRContext& ctx, QString& error);
    void Reset();
    QStringList FieldReferences() const; // "source.field" or "field"

    struct Node;

private:
    std::shared_ptr<Node> root_;
    std::vector<Node*> aggregates_;
};

double QRToNumber(const QVariant& v);
QString QRValueText(const QVariant& v); // numbers with decimal comma, dates dd/mm/yyyy
