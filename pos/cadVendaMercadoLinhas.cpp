#include "pos/cadVendaMercadoLinhas.h"

#include <QHash>

void TSaleLinesQuery::PutStored(const QVariantHash& values, bool atCurrent)
{
    const TDataSetNotifyEvent events[] = {BeforeInsert, OnNewRecord, AfterInsert, BeforePost, AfterPost};
    BeforeInsert = OnNewRecord = AfterInsert = BeforePost = AfterPost = nullptr;
    // The row is shown as stored: its post hands its change to no one.
    SetChangesWriter([](const std::vector<TPendingChange>&) {});
    // The controls show the row once, when it is complete.
    DisableControls();
    auto restore = [&] {
        EnableControls();
        SetChangesWriter(nullptr);
        BeforeInsert = events[0];
        OnNewRecord = events[1];
        AfterInsert = events[2];
        BeforePost = events[3];
        AfterPost = events[4];
    };
    try {
        if (atCurrent) Insert();
        else Append();
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (f->FieldKind() != fkData) continue;
            // (the values are keyed by upper-case names, as the columns come: upper-cased only when not)
            auto it = values.constFind(f->FieldName());
            if (it == values.constEnd()) it = values.constFind(f->FieldName().toUpper());
            if (it != values.constEnd() && it.value().isValid() && !it.value().isNull()) f->SetValue(it.value());
        }
        Post();
    } catch (...) {
        Cancel();
        restore();
        throw;
    }
    restore();
}
