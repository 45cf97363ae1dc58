// Report expressions: parse or give a message; evaluate, total and evaluate again.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/report/QRContext.h"
#include "platform/report/QRExprEval.h"
#include "platform/report/QuickRpt.h"

namespace fuzz {

// Returns 0 for refused text as well as for a full run. Only the message on refusal is checked, so
// past the parse an input can fail only by a crash or an escaping exception.
int ReportExpression(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(Bytes(data, size));
    TQRExprEval e;
    QString error;
    if (!e.Parse(text, error)) {
        FuzzCheck(!error.isEmpty(), "a refused expression says why");
        return 0;
    }
    TQuickRep rep;
    TQRMemoryRows rows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("VALOR")},
                       {{1, QStringLiteral("x"), 2.5}, {QVariant(), QStringLiteral("1e308"), -1e300}});
    QString firstError;
    rows.First(firstError);
    rep.AddSource(QStringLiteral("q"), &rows);
    TQRContext ctx;
    ctx.report = &rep;
    ctx.fieldNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("VALOR")};
    // Each index is the field's place in record.values, so VALOR reads 1e19, a double above the
    // largest 64-bit integer.
    ctx.fieldIndex = {{QStringLiteral("A"), 0}, {QStringLiteral("B"), 1}, {QStringLiteral("VALOR"), 2}};
    TQRRecord record;
    record.values = {7, QStringLiteral("texto"), 1e19};
    record.valid = true;
    ctx.record = &record;
    QRValueText(e.Evaluate(ctx, error));
    e.Accumulate(ctx, error);
    // The same record is added a second time, so the evaluation below follows two steps where the
    // one above followed none.
    e.Accumulate(ctx, error);
    QRValueText(e.Evaluate(ctx, error));
    e.Reset();
    e.FieldReferences();
    return 0;
}

} // namespace fuzz
