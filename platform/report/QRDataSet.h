#pragma once
// Report rows read from a platform/data dataset.

#include "platform/report/QuickRpt.h"

class TDataSet;

class TQRDataSetRows : public TQRRowSource {
public:
    explicit TQRDataSetRows(TDataSet* dataSet) : dataSet_(dataSet) {}
    TDataSet* DataSet() const { return dataSet_; }
    // Fails with a message when the dataset is missing or closed; an empty dataset has no rows.
    bool First(QString& error) override;
    bool Eof() const override;
    void Next() override;
    QStringList FieldNames() const override;
    bool HasField(const QString& name) const override;
    QVariant Value(const QString& name) const override;
    QString DisplayText(const QString& name) const override;
    int RecordCount() const override;

private:
    TDataSet* dataSet_;
};
