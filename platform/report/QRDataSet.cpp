/*
 * Lets a report walk a dataset as rows: First, then Value or DisplayText and Next until Eof. The
 * moving and reading methods test that the dataset is set and open, so one closed midway ends the
 * loop instead of being read. The dataset pointer is borrowed; nothing here deletes it.
 */
#include "platform/report/QRDataSet.h"

#include "platform/data/DB.h"

bool TQRDataSetRows::First(QString& error)
{
    if (!dataSet_) {
        error = QStringLiteral("Relatório sem conjunto de dados.");
        return false;
    }
    if (!dataSet_->Active()) {
        error = QStringLiteral("O conjunto de dados \"%1\" do relatório está fechado.").arg(dataSet_->Name);
        return false;
    }
    dataSet_->First();
    return true;
}

bool TQRDataSetRows::Eof() const { return !dataSet_ || !dataSet_->Active() || dataSet_->Eof(); }

void TQRDataSetRows::Next()
{
    if (dataSet_ && dataSet_->Active()) dataSet_->Next();
}

QStringList TQRDataSetRows::FieldNames() const
{
    return dataSet_ && dataSet_->Active() ? dataSet_->FieldNames() : QStringList();
}

// Does not ask for an open dataset, so it can be true while Value still returns an invalid
// QVariant.
bool TQRDataSetRows::HasField(const QString& name) const { return dataSet_ && dataSet_->FindField(name); }

QVariant TQRDataSetRows::Value(const QString& name) const
{
    TField* f = dataSet_ && dataSet_->Active() ? dataSet_->FindField(name) : nullptr;
    if (!f || f->IsNull()) return QVariant();
    switch (f->DataType()) {
    case ftBlob:
    case ftGraphic: return f->AsBytes();
    default: return f->Value();
    }
}

QString TQRDataSetRows::DisplayText(const QString& name) const
{
    TField* f = dataSet_ && dataSet_->Active() ? dataSet_->FindField(name) : nullptr;
    return f ? f->DisplayText() : QString();
}

int TQRDataSetRows::RecordCount() const { return dataSet_ && dataSet_->Active() ? dataSet_->RecordCount() : -1; }

void TQuickRep::SetDataSet(TDataSet* dataSet)
{
    auto rows = std::make_shared<TQRDataSetRows>(dataSet);
    ownedSource_ = rows;
    // source_ is a bare pointer into the object that ownedSource_ keeps alive, so the two are
    // replaced together.
    source_ = rows.get();
    if (dataSet && !dataSet->Name.isEmpty()) AddSource(dataSet->Name, source_);
}

void TQRDBText::SetDataSet(TDataSet* dataSet)
{
    owned_ = std::make_shared<TQRDataSetRows>(dataSet);
    Source = owned_.get();
}
