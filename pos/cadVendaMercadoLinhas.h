#pragma once
// The point-of-sale screen's line dataset, a view of the sale's lines. Lines are written by the
// line routines; the dataset then takes each as stored, without writing it and without reading the
// sale's lines again, so that the line commands find it. It writes nothing itself: its changes
// are handed over with no writer (set up by cadVendaMercadoDados::SetUpLinesQuery), so a post
// other than PutStored's is refused.

#include "platform/data/DBTables.h"

#include <QVariant>

class TSaleLinesQuery : public TQuery {
public:
    using TQuery::TQuery;
    // The stored row (values by column name) becomes the current record: where an insert would
    // put it, or after the others. None of the dataset's insert and post handlers run, and its
    // post writes nothing.
    void PutStored(const QVariantHash& values, bool atCurrent);
};
