#pragma once
// The point-of-sale screen's line dataset, a view of the sale's lines. Lines are written by the
// line routines; the dataset then shows each as stored, without a change of its own and without
// reading the sale's lines again, so that the line commands find it. It is marked a view
// (cadVendaMercadoDados::SetUpLinesQuery): an edit, insert, post or delete of it is refused.

#include "platform/data/DBTables.h"

#include <QVariant>

class TSaleLinesQuery : public TQuery {
public:
    using TQuery::TQuery;
    // The stored row (values by column name) is shown on the current record when that is its line
    // already, else on a record added after the others, made current. No cached change, and none
    // of the dataset's insert and post handlers run.
    void PutStored(const QVariantHash& values);
};
