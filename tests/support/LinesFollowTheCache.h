#pragma once
// The document's lines told of every cached post and deletion of a dataset that posts them as a
// dataset of its own, as the back office's lines once reached their draft: kept for the tests that
// compare what the document's writers give with what the dataset's own posts gave.

#include "platform/data/DB.h"
#include "sales/SaleDocumentDraft.h"

inline void LinesFollowTheCache(TDataSet& lines, SaleDocument::TLinesDraft& draft)
{
    TDataSet::TCacheWatcher w;
    w.Changed = [&draft](const TDataSet::TCachedChange& c) {
        if (c.Kind == usInserted) draft.Add(c.Values);
        else if (c.Kind == usModified) draft.Change(c.Read, c.Values, c.Was);
        else if (c.Kind == usDeleted) draft.Remove(c.Read);
    };
    w.Stored = [&draft](const QList<QPair<QString, QVariant>>& record, const QString& column, const QVariant& value) {
        draft.Stored(SaleDocument::LineKey(record), column, value);
    };
    w.Ended = [&draft] { draft.Clear(); };
    lines.SetCacheWatcher(std::move(w));
}
