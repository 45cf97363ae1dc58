#pragma once
// A routine's floor made of its own statements: those one run of it sent (told by the client
// layer's recorder), each prepared once on the client interface and sent again in order in one
// transaction with one commit, each value first through the caller's replacement of the keys.

#include "platform/data/FBClient.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace bench {

struct TRecorded {
    QString Sql;
    QVariantList Params;
};

// The statements `run` sends, with their values.
inline std::vector<TRecorded> Record(const std::function<void()>& run)
{
    std::vector<TRecorded> out;
    fb::SetStatementRecorder([&](const QString& sql, const QVariantList& params) { out.push_back({sql, params}); });
    try {
        run();
    } catch (...) {
        fb::SetStatementRecorder(nullptr);
        throw;
    }
    fb::SetStatementRecorder(nullptr);
    return out;
}

class TReplay {
public:
    // A first row of a select sent again, with the statement's text.
    using TFirstRow = std::function<void(const QString& sql, const std::vector<QVariant>& row)>;

    TReplay(fb::DbHandle* attachment, std::vector<TRecorded> recorded)
        : attachment_(attachment), recorded_(std::move(recorded))
    {
        fb::Start(&tr_, attachment_, 0);
        for (const TRecorded& s : recorded_)
            if (!prepared_.count(s.Sql)) prepared_[s.Sql] = std::make_unique<fb::Statement>(attachment_, &tr_, s.Sql);
        fb::Commit(&tr_);
    }

    // One run: every statement with its values through `value`, the rows of the selects read, then
    // the commit (or the rollback, for statements replayed on a database they must leave as it was).
    void Run(const std::function<void(QVariant&)>& value, const TFirstRow& firstRow = {}, bool commit = true)
    {
        fb::Start(&tr_, attachment_, 0);
        for (const TRecorded& s : recorded_) {
            QVariantList params = s.Params;
            for (QVariant& v : params) value(v);
            fb::Statement& st = *prepared_[s.Sql];
            st.Execute(&tr_, params);
            if (!st.IsSelect()) continue;
            for (bool first = true; st.Fetch(&tr_, row_); first = false)
                if (first && firstRow) firstRow(s.Sql, row_);
        }
        if (commit) fb::Commit(&tr_);
        else fb::Rollback(&tr_);
    }

    size_t Size() const { return recorded_.size(); }

private:
    fb::DbHandle* attachment_;
    fb::TrHandle tr_ = 0;
    std::vector<TRecorded> recorded_;
    std::map<QString, std::unique_ptr<fb::Statement>> prepared_;
    std::vector<QVariant> row_;
};

} // namespace bench
