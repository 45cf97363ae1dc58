// Dataset filter text: parses or raises EDatabaseError, and evaluates against any values.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/data/DB.h"
#include "platform/data/FilterExpr.h"

#include <QDate>

namespace fuzz {

int FilterParser(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(Bytes(data, size));
    std::shared_ptr<data::FilterExpr> e;
    try {
        e = data::FilterExpr::Parse(text);
    } catch (const EDatabaseError&) {
        return 0;
    }
    const auto value = [](const QString& name) -> QVariant {
        // The hash of the name picks the kind of value, so a field keeps its value throughout an
        // evaluation while different names bring null, numbers, text or a date.
        switch (qHash(name) % 6) {
        case 0: return QVariant();
        // Short names give negatives: two characters give -1, three give 0.
        case 1: return QVariant(qlonglong(name.size()) - 3);
        case 2: return QVariant(1.5);
        case 3: return QVariant(name);
        case 4: return QVariant(QDate(2024, 1, 31));
        default: return QVariant(QStringLiteral("1,5"));
        }
    };
    // Outside the try, so an exception raised while evaluating is not excused as a parse error is.
    e->Evaluate(value);
    return 0;
}

} // namespace fuzz
