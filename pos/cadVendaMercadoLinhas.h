#pragma once
// The point-of-sale screen's line dataset, a view of the sale's lines. Lines are written by the
// line routines; the dataset then takes each as stored, without writing it and without reading the
// sale's lines again, so that the line commands find it.

#include "platform/data/DBTables.h"

#include <QVariant>

class TSaleLinesQuery : public TQuery {
public:
    using TQuery::TQuery;
    // The stored row (values by column name) becomes the current record: where an insert would
    // put it, or after the others. None of the dataset's insert and post handlers run.
    void PutStored(const QVariantHash& values, bool atCurrent);
    // A stored row being put: its post writes nothing.
    bool Putting() const { return putting_; }

private:
    bool putting_ = false;
};
