#include "pos/cadVendaMercadoLinhas.h"

#include "platform/data/ControlsStill.h"

#include <QHash>

void TSaleLinesQuery::PutStored(const QVariantHash& values)
{
    QList<QPair<QString, QVariant>> shown;
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        if (f->FieldKind() != fkData) continue;
        // (the values are keyed by upper-case names, as the columns come: upper-cased only when not)
        auto it = values.constFind(f->FieldName());
        if (it == values.constEnd()) it = values.constFind(f->FieldName().toUpper());
        if (it != values.constEnd() && it.value().isValid() && !it.value().isNull())
            shown.append({f->FieldName(), it.value()});
    }
    // The controls show the row once, when it is complete.
    const TControlsStill still(*this);
    // (no search for it: a routine's new line is never shown yet, and the list grows with the sale)
    const QVariant item = values.value(QStringLiteral("COD_VENDAITEM"));
    const bool current =
        !IsEmpty() && !item.isNull() && FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger() == item.toInt();
    if (current) ShowValues(shown);
    else AddShown(shown);
}
