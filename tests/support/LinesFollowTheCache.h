#pragma once
// The document's lines told of every cached post and deletion of a dataset that posts them as a
// dataset of its own, as the back office's lines once reached their draft: kept for the tests that
// compare what the document's writers give with what the dataset's own posts gave.

#include "platform/data/DB.h"
#include "sales/SaleDocumentDraft.h"

namespace SaleDocument {

// A new line held as its columns, as a dataset's cached insert gives them: no add-line, so that
// what the dataset's own posts gave stays apart from what the document's routine makes.
struct TLinesDraftHold {
    static void Add(TLinesDraft& draft, const TLinesDraft::TColumns& values) { draft.Hold(values); }
};

} // namespace SaleDocument

inline void LinesFollowTheCache(TDataSet& lines, SaleDocument::TLinesDraft& draft)
{
    TDataSet::TCacheWatcher w;
    w.Changed = [&draft](const TDataSet::TCachedChange& c) {
        if (c.Kind == usInserted) {
            SaleDocument::TLinesDraftHold::Add(draft, c.Values);
            return;
        }
        // A stored line met for the first time is taken in as the post read it.
        draft.Read(c.Read);
        const int key = SaleDocument::LineKey(c.Read);
        if (c.Kind == usModified) draft.Change(key, c.Values, c.Was);
        else if (c.Kind == usDeleted) draft.Remove(key);
    };
    w.Stored = [&draft](const QList<QPair<QString, QVariant>>& record, const QString& column, const QVariant& value) {
        draft.Stored(SaleDocument::LineKey(record), column, value);
    };
    w.Ended = [&draft] { draft.Clear(); };
    lines.SetCacheWatcher(std::move(w));
}
