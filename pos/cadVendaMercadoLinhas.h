#pragma once
// The point-of-sale screen's line dataset. Lines are written by the line routines; the dataset
// then takes each as stored, without writing it and without reading the sale's lines again, so
// that the line commands find it.

#include "platform/data/DBTables.h"

#include <QVariant>

class TSaleLinesQuery : public TQuery {
public:
    using TQuery::TQuery;
    // The stored row (values by column name) becomes the current record: where an insert would
    // put it, or after the others. None of the dataset's insert and post handlers run.
    void PutStored(const QVariantHash& values, bool atCurrent);

protected:
    void DoApplyRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues,
                       std::vector<QVariant>& newValues) override;

private:
    bool putting_ = false;
};
