#include "pos/PosHeaderWriter.h"

#include "platform/data/ControlsStill.h"
#include "platform/data/DB.h"

namespace PosHeaderWriter {

void Touch(TDataSet& sale)
{
    if (sale.State() == dsBrowse) sale.Edit();
}

void Write(TDataSet& sale, const TColumns& columns)
{
    Touch(sale);
    for (const auto& [column, value] : columns) sale.FieldByName(column)->SetValue(value);
}

void WriteColumn(TDataSet& sale, const QString& column, const QVariant& value) { Write(sale, {{column, value}}); }

void Post(TDataSet& sale)
{
    if (Changing(sale)) sale.Post();
}

void PostColumns(TDataSet& sale, const TColumns& columns)
{
    Write(sale, columns);
    sale.Post();
}

void GiveUp(TDataSet& sale)
{
    if (Changing(sale)) sale.Cancel();
}

bool Changing(const TDataSet& sale) { return sale.Active() && (sale.State() == dsEdit || sale.State() == dsInsert); }

bool Altering(const TDataSet& sale) { return sale.Active() && sale.State() == dsEdit; }

TColumns Pending(const TDataSet& sale) { return sale.ChangedFields(); }

void ShowStored(TDataSet& sale, const TColumns& columns)
{
    const TControlsStill still(sale);
    for (const auto& [column, value] : columns)
        if (TField* f = sale.FindField(column)) sale.SetStoredValue(f, value);
}

void ShowStoredValue(TDataSet& sale, const QString& column, const QVariant& value)
{
    sale.SetStoredValue(sale.FieldByName(column), value);
}

} // namespace PosHeaderWriter
