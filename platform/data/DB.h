#pragma once
// Delphi-style datasets: fields, records kept in memory after a fetch, navigation, editing states,
// events, filters, calculated and lookup fields, cached updates, and data sources that bound
// controls observe. The Firebird-specific datasets (TQuery, TTable) are in DBTables.h.
//
// Rows are read from the server on demand, in packets, never all at Open. What reads further:
// - Open reads the first packet; Next/MoveBy/SetRecNo past the last row read fetch the next packets,
//   so Eof is true only once the cursor is exhausted. Last, RecordCount and Append read the rest
//   (RecordCount counts every row, as the BDE query did; FetchedCount counts only the rows read).
// - Locate and Lookup search the rows read, then fetch packet by packet until found or exhausted.
// - Bookmarks name rows already read; they stay valid while more rows arrive.
// - Filters apply to every row as it arrives; a changed filter re-applies to the rows read and then
//   to the rest as they come. A TTable hands the part of its filter the server can evaluate to the
//   server as a WHERE (see FilterExpr::ToSql), so rows it rejects are never read; the filter still
//   decides on every row read. A change of that part reads the table again (bookmarks taken before
//   no longer name a row); with cached updates the filter stays on the client.
// - Before a dataset writes (Post or Delete without cached updates, ApplyUpdates) it reads the rest,
//   so no row of its own result is lost or shown twice by its own write.
// - The transaction the cursor reads in ending (Commit, Rollback) reads the rest first.
// - UniDirectional keeps no row behind the current one: Prior and First after moving raise
//   EDatabaseError, RecNo keeps counting, and RecordCount counts only the rows read so far.
//
// How rows are kept: the rows read are packed in a row store (RowStore.h), one piece of a chunk
// each, and a field's QVariant is built when it is read. A record gets an entry of its own
// (TRecordData) only when it needs one: inserted, edited, deleted with cached updates, or with
// calculated values worked out. Records are named by their fetch order, so the visible, hidden
// and deleted lists are lists of numbers, and a bookmark is that number.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataSet;
class TDataSource;

namespace data {
class FilterExpr;
class RowStore;
// The value checks shared by dataset fields and statement parameters: each throws EDatabaseError
// with a Portuguese message naming the field.
[[noreturn]] void ThrowOutOfRange(const QString& field, const QString& valueText);
QString NumberText(double d);
// Text whose UTF-8 form the engine accepts: no unpaired surrogate, at most maxChars characters
// (0: no limit). Blanks past the width are dropped, as the engine drops them; anything else is
// refused, never cut.
QString CheckedText(const QString& field, const QString& text, int maxChars);
// Strict UTF-8 decoding: invalid bytes are refused, never replaced.
QString DecodeUtf8(const QString& field, const QByteArray& bytes);
// Two values of a column alike for a write: a null (or an invalid value) matches only a null.
bool SameValue(const QVariant& a, const QVariant& b);

// Runs an event through a copy, so that a handler may clear or replace its own event while it runs.
template <class F, class... A> void Invoke(const F& event, A&&... args)
{
    if (!event) return;
    F handler = event;
    handler(std::forward<A>(args)...);
}
} // namespace data

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftBoolean
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };
enum TFieldKind { fkData, fkCalculated, fkLookup };
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
class TLocateOptions {
public:
    constexpr TLocateOptions() = default;
    constexpr TLocateOptions(TLocateOption o) : bits_(o) {}
    constexpr TLocateOptions(std::initializer_list<TLocateOption> list)
    {
        for (auto o : list) bits_ |= o;
    }
    constexpr bool Contains(TLocateOption o) const { return (bits_ & o) != 0; }
    constexpr TLocateOptions operator|(TLocateOption o) const
    {
        TLocateOptions r(*this);
        r.bits_ |= o;
        return r;
    }

private:
    int bits_ = 0;
};
inline constexpr TLocateOptions operator|(TLocateOption a, TLocateOption b) { return TLocateOptions{a, b}; }

// Identifies a record of one dataset while it stays open; null when empty.
using TBookmark = std::shared_ptr<const void>;

class EDatabaseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

class TField {
public:
    TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, TFieldKind kind, int size);
    ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    const QString& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return type_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == fkCalculated; }
    bool Lookup() const { return kind_ == fkLookup; }
    int Size() const { return size_; }   // characters of a string field
    int Scale() const { return scale_; } // decimals of an exact numeric field
    int Index() const { return index_; }

    // Values of the current record.
    bool IsNull() const;
    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    int AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    rtl::Currency AsCurrency() const;
    rtl::TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const; // blob contents, UTF-8 of text otherwise

    // Writing requires dsEdit or dsInsert (or dsCalcFields for calculated and lookup fields).
    void SetValue(const QVariant& v);
    void SetAsVariant(const QVariant& v) { SetValue(v); }
    void SetAsString(const QString& v);
    void SetAsInteger(int v);
    void SetAsLargeInt(int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(rtl::Currency v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsBytes(const QByteArray& v);
    void Clear();
    void LoadFromFile(const QString& path); // blob fields
    void SaveToFile(const QString& path) const;

    // Text for display: OnGetText, then DisplayFormat (FormatFloat / FormatDateTime masks).
    QString DisplayText() const;
    QString Text() const; // text for editing (EditFormat)
    void SetText(const QString& v) { SetAsString(v); }

    QString DisplayFormat;
    QString EditFormat;
    QString DisplayLabel; // empty: FieldName
    QString EditMask;
    int DisplayWidth = 0; // 0: derived from Size
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    int Alignment = 0; // 0 left, 1 right, 2 centre

    QString GetDisplayLabel() const { return DisplayLabel.isEmpty() ? fieldName_ : DisplayLabel; }
    int GetDisplayWidth() const;

    // Lookup fields: value = LookupDataSet.Lookup(LookupKeyFields, values of KeyFields, LookupResultField).
    TDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;
    QString KeyFields;

    std::function<void(TField*)> OnChange;
    std::function<void(TField*)> OnValidate;
    std::function<void(TField*, QString& text, bool displayText)> OnGetText;
    std::function<void(TField*, const QString& text)> OnSetText;

    // Layer internals.
    void SetIndex(int i) { index_ = i; }
    void SetScale(int s) { scale_ = s; }
    void SetDataType(TFieldType t) { type_ = t; }
    void SetSize(int s) { size_ = s; }
    int dataIndex = -1; // column of the record buffer (data fields), or slot of the calc buffer
    QString origin;     // base table column, for updates
    bool inKey = false; // part of the base table's primary key

private:
    TDataSet* dataSet_;
    QString fieldName_;
    TFieldType type_;
    TFieldKind kind_;
    int size_;
    int scale_ = 0;
    int index_ = -1;
};

// Observer of a data source; data-aware controls implement it.
class TDataLink {
public:
    virtual ~TDataLink();
    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const;
    bool Active() const;

    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {} // records added, removed, re-read or scrolled far
    virtual void DataSetScrolled(int /*distance*/) { DataSetChanged(); }
    virtual void RecordChanged(TField* /*fieldOrNull*/) {}
    virtual void StateChanged() {}
    virtual void UpdateData() {} // before Post: controls write their pending text

private:
    friend class TDataSource;
    TDataSource* dataSource_ = nullptr;
};

class TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* ds) { SetDataSet(ds); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    TDataSetState State() const;
    bool Enabled = true;
    bool AutoEdit = true;
    void Edit(); // puts the dataset in edit when AutoEdit allows

    std::function<void(TDataSource*, TField*)> OnDataChange;
    std::function<void(TDataSource*)> OnStateChange;
    std::function<void(TDataSource*)> OnUpdateData;

    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    const std::vector<TDataLink*>& Links() const { return links_; }

    // Called by the dataset.
    void NotifyActiveChanged();
    void NotifyDataSetChanged();
    void NotifyScrolled(int distance);
    void NotifyRecordChanged(TField* f);
    void NotifyStateChanged();
    void NotifyUpdateData();

private:
    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
};

// What a record holds beside its row as read: the record's own values once it is changed or
// inserted, and its calculated values (layer internal).
struct TRecordData {
    std::vector<QVariant> values; // the record, when valuesHeld; otherwise the row as read
    bool valuesHeld = false;
    std::vector<QVariant> original; // values as read, kept while a cached change is pending
    std::vector<QVariant> calc;
    bool calcValid = false;
    TUpdateStatus status = usUnmodified;
    // Written by ApplyUpdates inside a transaction still open (nonzero: the savepoint mark); the
    // change stays pending, with the values it had before, until that transaction ends.
    uint64_t appliedMark = 0;
    std::vector<QVariant> beforeApply;
    // A view's record (TDataSet::ShowValues, AddShown): the values as read before the first value
    // shown (empty: none shown), and a record added as shown, which the database does not hold.
    std::vector<QVariant> shownFrom;
    bool shownAdded = false;
};

// A change a dataset's cache holds, by base column, as ApplyUpdates would write it.
struct TPendingChange {
    TUpdateStatus Kind = usUnmodified;
    // The row as read, every column but blobs (changes and deletions): a write of the change
    // finds the row still so or refuses it.
    QList<QPair<QString, QVariant>> Read;
    // Inserts: the columns that hold a value; changes: the columns that changed (a null clears).
    QList<QPair<QString, QVariant>> Values;
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    QString Name;

    // Open / close
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool v) { v ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    void Refresh(); // re-reads, keeps the position by key when it can

    // Navigation
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount() const;                                  // reads the rest (see above)
    int FetchedCount() const { return int(records_.size()); } // visible rows read so far
    bool AllFetched() const { return !moreRows_; }
    bool FetchMore(); // one more packet; false when none was left
    void FetchAll();
    int RecNo() const; // 1-based; 0 when empty
    void SetRecNo(int recNo);

    // Fields
    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int i) const;
    TField* FieldByName(const QString& name) const; // EDatabaseError when absent
    TField* FindField(const QString& name) const;   // nullptr when absent
    QStringList FieldNames() const;
    // Changes whenever the fields are made or dropped, and is never the same for two datasets: a
    // field found by its name stays the one while this is unchanged.
    uint64_t FieldsGeneration() const { return fieldsGeneration_; }
    QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }

    // Persistent fields, added before Open. A data field added here keeps its properties across
    // opens; the query's own columns not added are created automatically when none was added.
    TField* AddField(const QString& name, TFieldType type = ftUnknown, int size = 0);
    TField* AddCalcField(const QString& name, TFieldType type, int size = 0);
    TField* AddLookupField(const QString& name, TDataSet* lookupDataSet, const QString& keyFields,
                           const QString& lookupKeyFields, const QString& lookupResultField, TFieldType type = ftString,
                           int size = 0);

    // Editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool CanModify() const;
    bool Modified() const { return modified_; }
    // In edit state, the data fields of a base column whose edited value differs from the record's (by field name,
    // in field order, with the edited value); empty in any other state.
    QList<QPair<QString, QVariant>> ChangedFields() const;

    // Search
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // Bookmarks
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& b);
    bool BookmarkValid(const TBookmark& b) const;
    void FreeBookmark(TBookmark& b) { b.reset(); }

    // Controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Filters: Filter text in BDE syntax and/or OnFilterRecord decide which fetched records show.
    QString Filter() const { return filter_; }
    void SetFilter(const QString& f);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool v);
    std::function<void(TDataSet*, bool& accept)> OnFilterRecord;

    // Cached updates: Post and Delete keep the changes in memory until ApplyUpdates. Inside an
    // open transaction the written changes stay pending until that transaction commits; its
    // rollback (or the rollback of a savepoint set before them) leaves them pending to apply again.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool v);
    void ApplyUpdates();  // writes the pending changes in one transaction
    void CommitUpdates(); // forgets the applied changes
    void CancelUpdates(); // restores the records as read
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    // Changes handed over: the data layer never writes this dataset's rows (ApplyUpdates, and a
    // Post or Delete without cached updates, raise EDatabaseError); with cached updates a routine
    // of the caller takes them from PendingChanges, in the order ApplyUpdates would write them
    // (deletions, then the visible records, then the filtered-out ones), writes them itself and
    // forgets them with CommitUpdates.
    void SetUpdatesHandedOver(bool v);
    bool UpdatesHandedOver() const { return handedOver_; }
    std::vector<TPendingChange> PendingChanges() const;
    // The routine that writes a handed-over dataset's changes where the data layer would: a Post
    // or Delete without cached updates hands it the one change, ApplyUpdates every pending one
    // (then forgotten, as by CommitUpdates; outside an open transaction only, whose rollback
    // would lose them).
    using TChangesWriter = std::function<void(const std::vector<TPendingChange>&)>;
    void SetChangesWriter(TChangesWriter w) { changesWriter_ = std::move(w); }

    // A record of the cached changes the caller keeps itself, told of them as they are made: each
    // Post and Delete with cached updates (that one post's change: Read the record before it, every
    // column but blobs, none for an insert; Values what it changed, an insert's columns that hold a
    // value; Was the changed columns before it, blobs too); each value taken as stored
    // (SetStoredValue; the record as it then stands); and the end of every pending change
    // (CancelUpdates, CommitUpdates, Close; a new reading carries them). The dataset keeps its own cache as well.
    struct TCachedChange {
        TUpdateStatus Kind = usUnmodified;
        QList<QPair<QString, QVariant>> Read, Values, Was;
    };
    struct TCacheWatcher {
        std::function<void(const TCachedChange&)> Changed;
        std::function<void(const QList<QPair<QString, QVariant>>& record, const QString& column, const QVariant& value)>
            Stored;
        std::function<void()> Ended;
    };
    void SetCacheWatcher(TCacheWatcher w) { watcher_ = std::move(w); }

    // A view of rows another owner holds (a document's lines): the current record shows values,
    // a record is added as shown or the current one dropped, without a cached change (neither
    // UpdatesPending, PendingChanges nor the cache watcher sees them) and without the insert, post
    // or delete events; the controls are told. Values by field name, data fields only. Browse
    // state only. An added record is appended and made current, a dropped one leaves the next
    // current, with the scroll events; a record dropped takes its cached change with it, a record
    // inserted in the cache shows the values in its insert. They end with the cache: CancelUpdates shows the records
    // as read again (values, added and dropped records), CommitUpdates keeps them as they stand,
    // a new reading carries them as it carries the cache. A post over an added record changes it
    // without a cached change (the database has no row to change); its deletion forgets it.
    // How the sources hear of values shown: Refresh tells them the record changed as a whole
    // (their controls refresh, OnDataChange with no field); EachField first tells them of each
    // field whose value the call changed, as a field's write does (RecordChanged and
    // OnDataChange with the field, in the order given), then refreshes as Refresh does.
    // FieldsOnly tells them of each field given, its value changed or not (as a field's write in
    // an edit does), then of each calculated or lookup field whose value changed with them (in
    // field order), and stops there: no refresh of the record, so a
    // control on another field keeps what it holds typed and fires no change. For an owner that
    // shows its own writes of the current record, as a field's write in an edit told them.
    enum class TShowNotice { Refresh, EachField, FieldsOnly };
    void ShowValues(const QList<QPair<QString, QVariant>>& values, TShowNotice notice = TShowNotice::Refresh);
    void AddShown(const QList<QPair<QString, QVariant>>& values);
    void DropShown();
    // Some record shows values, was added or dropped as shown since the cache last ended.
    bool HoldsShown() const;
    // Marked a view, the dataset takes no change of its own: Edit, Append, Insert, Delete and a
    // Post of an edit under way raise EDatabaseError, so a path still writing it is found at once
    // instead of leaving a change its owner never sees; CanModify is false, so data-aware controls
    // do not start an edit. Showing (above), Cancel, CancelUpdates, CommitUpdates, scrolling,
    // reading again and SetStoredValue stay allowed. The mark outlives Close and Open.
    void SetViewOnly(bool v) { viewOnly_ = v; }
    bool ViewOnly() const { return viewOnly_; }
    // The owner of a view takes its controls' edits through a writer it sets: over a view with a
    // writer, open in browse state, data-aware controls edit (TakesViewEdits) and, where they would
    // have written their field, hand the field and its value to the writer (HandOverEdit); the
    // dataset stays in browse and holds no change. The owner keeps the value where it keeps its
    // rows and shows it (ShowValues), or refuses it by raising: the control then shows the
    // dataset's value again and the message reaches the user as an edit's error does. Without a
    // writer (an empty one clears it) a view's controls do not edit.
    using TViewWriter = std::function<void(TField& field, const QVariant& value)>;
    void SetViewWriter(TViewWriter w) { viewWriter_ = std::move(w); }
    bool TakesViewEdits() const { return viewOnly_ && viewWriter_ && state_ == dsBrowse; }
    // Runs `write`, a control's write of `field` (SetText, SetAsBoolean, SetValue, LoadFromFile...),
    // handing each value it writes to the writer in place of the record: converted and checked as
    // in an edit (a text that is no value of the field's type, a text longer than its column, a
    // read-only or not data field raise the edit's error, and nothing reaches the writer); the
    // field's OnValidate and OnChange do not run, the owner's rules take the value. A current
    // record is needed. `reached` (when given) tells whether the writer was called, so a caller
    // can tell the owner's refusal from a value the field refused. Raises unless TakesViewEdits.
    void HandOverEdit(TField& field, const std::function<void()>& write, bool* reached = nullptr);
    // The controls write what they hold typed and not yet written, as before a post: over a view
    // with a writer they hand it over, so an owner about to save takes the text of a control
    // that still has the focus (a post of the view, which would do it, is refused).
    void UpdateRecord();

    // Direct access for grids: the value of a field in any record without scrolling.
    QVariant RecordValue(int recIndex, const TField* field) const; // recIndex 0-based
    // The current record's data field takes the value its caller has just written to the
    // database with a statement of its own: the record shows it, and a cached change pending on
    // the record takes it as the value read, so applying that change neither writes the column
    // again nor misses the row. No post and no change of state; in browse or edit state (the
    // record being edited shows it, and its post finds it unchanged).
    void SetStoredValue(TField* field, const QVariant& value);
    // Makes record recIndex (0-based) the one the fields read, without scrolling: no events and no
    // notifications, for code that paints rows. Only in browse state; EndReadRecord puts the
    // returned position back.
    int BeginReadRecord(int recIndex);
    void EndReadRecord(int previous);
    QString RecordDisplayText(int recIndex, const TField* field) const;

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, OnNewRecord, AfterInsert;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields;

    // Layer internals used by fields and data sources.
    QVariant GetFieldValue(const TField* f) const;
    bool FieldIsNull(const TField* f) const;
    // The row store holds the value the field reads now (the record is a row as read); `id`
    // names the row.
    bool ReadsStoredRow(const TField* f, uint32_t& id) const;
    void SetFieldValue(TField* f, const QVariant& v);
    void AttachDataSource(TDataSource* ds);
    void DetachDataSource(TDataSource* ds);
    const std::vector<TDataSource*>& DataSources() const { return dataSources_; }
    // The transaction that holds changes written by ApplyUpdates ended, or a savepoint was rolled
    // back: changes written after `mark` are kept (commit) or pending again (rollback).
    void AppliedUpdatesEnded(uint64_t mark, bool kept);
    // The transaction (mark 0) or a savepoint (mark) ended: a dataset that wrote rows directly in
    // what was rolled back reads them again, so it shows what the database holds.
    void DirectWritesEnded(uint64_t mark, bool kept);
    // The transaction `tr` is about to end: a cursor reading in it reads its rest first (when
    // mustComplete, a failure propagates; otherwise the rows not read are dropped).
    void TransactionEnding(void* tr, bool mustComplete);

protected:
    // What a concrete dataset provides.
    struct ColumnInfo {
        QString name;
        TFieldType type = ftUnknown;
        int size = 0;
        int scale = 0;
        QString origin; // base column name when updatable
        bool inKey = false;
        bool readOnly = false;
    };
    // Runs the statement, fills columns, gives the row store its columns (RowStore::SetColumns)
    // and stores the first rows. Further rows come from DoFetch.
    virtual void DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows) = 0;
    // Stores up to `max` further rows; false once the cursor is exhausted (and closed).
    virtual bool DoFetch(data::RowStore& /*rows*/, int /*max*/) { return false; }
    // The transaction an open cursor reads in; nullptr when none is open.
    virtual void* DoCursorTransaction() const { return nullptr; }
    virtual void DoClose() {}
    bool uniDirectional_ = false;
    virtual bool DoCanModify() const { return false; }
    // Writes one change to the database. oldValues is empty for inserts; newValues is empty for
    // deletes. May update newValues with values the database computed.
    virtual void DoApplyRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues,
                               std::vector<QVariant>& newValues);
    // Transaction around ApplyUpdates. DoStartApply returns 0 when the writes get a transaction of
    // their own, or the savepoint mark when they join one already open (see AppliedUpdatesEnded).
    virtual uint64_t DoStartApply() { return 0; }
    virtual void DoCommitApply() {}
    virtual void DoRollbackApply() {}
    virtual void DoAfterScroll() {}
    // A new record takes the values its dataset owes it before OnNewRecord (a detail: its master's
    // key fields).
    virtual void DoNewRecord() {}
    // True while a write of this dataset would join a transaction still open; `mark` is then the
    // newest savepoint set in it (0: none).
    virtual bool DoWritesInOpenTransaction(uint64_t& /*mark*/) const { return false; }
    // A re-read that must keep what is pending: refuses when pending changes cannot be matched.
    void CheckReadAgainKeepsPending() const;
    // A detail about to be read for other master values: pending changes that belong to the
    // master row it leaves (fields differ from values) are refused, not dropped.
    void CheckPendingBelongTo(const QStringList& fields, const QVariantList& values, const QString& master) const;
    // The filter changed while open: true when the dataset's cursor must be read again (the
    // server filters part of it); the rows read so far are then dropped and read anew.
    virtual bool DoFilterChanged() { return false; }
    // Rows read from the cursor since it opened, shown or filtered out.
    int RowsRead() const { return int(records_.size() + hidden_.size() + deleted_.size()) + dropped_ + droppedHidden_; }
    // Bytes the rows read take in memory (the row store, the record lists and the records' own
    // entries, without the QVariants' heap parts).
    size_t RowBytesHeld() const;
    // The parsed filter text while Filtered, otherwise nullptr.
    const data::FilterExpr* ActiveFilter() const;

    void CheckActive() const;
    void CheckShowing() const;
    // The name the messages give the dataset ("Conjunto de dados" when it has none).
    QString ShownName() const;
    void CheckInactive() const;
    void CheckNotHandedOver() const;
    void DataEvent(int kind, TField* f = nullptr);
    void ReopenKeepingPosition();
    void FireScrolled(int distance);

private:
    friend class TField;
    using RecId = uint32_t; // a record's fetch order: its id in the row store
    void BindFields(const std::vector<ColumnInfo>& columns);
    void StartRows(std::unique_ptr<data::RowStore> store);
    void AddFetched();
    bool EnsureRecord(int index); // reads until record `index` exists or the cursor ends
    void LeaveCurrentRecord();
    void DropBehind();
    void ComputeCalc(int recIndex) const;
    bool AcceptRecord(int recIndex);
    void ApplyFilterToAll();
    void ReadAgainFromFirst();
    void DoScrollTo(int index, bool toBofIfBefore);
    void BeginInsertAppend(bool append);
    void CheckBrowseMode();
    void CheckCanModifyOrThrow() const;
    void CheckNotAwaitingCommit(RecId id) const;
    int FindRecord(const QStringList& fields, const QVariantList& values, TLocateOptions options, int from) const;
    void SetState(TDataSetState s);
    void NotifyDataSetChanged();
    // The record a field reads now: -2 the edit buffer, an index of records_ (then hidden_), or -1.
    int TargetIndex() const;
    RecId IdAt(int index) const
    {
        return index < int(records_.size()) ? records_[size_t(index)] : hidden_[size_t(index) - records_.size()];
    }
    TRecordData* EntryOf(RecId id) const; // nullptr: the row as read, nothing else
    TRecordData& Held(RecId id);          // the record's entry, holding its values
    QVariant DataValue(RecId id, int column) const;
    std::vector<QVariant> DataValues(RecId id) const;
    // The shown values pass: as read again (cancel) or kept as they stand (commit).
    void EndShown(bool kept);
    void Forget(RecId id)
    {
        if (!side_.empty()) side_.erase(id);
    }

    TDataSetState state_ = dsInactive;
    std::vector<TField*> fields_; // in order: automatic and persistent
    uint64_t fieldsGeneration_ = NextFieldsGeneration();
    static uint64_t NextFieldsGeneration();
    // The fields by a case-blind hash of their names, for the generation it was made for.
    mutable std::unordered_multimap<size_t, TField*> byName_;
    mutable uint64_t byNameGeneration_ = 0;
    std::vector<std::unique_ptr<TField>> autoFields_;
    std::vector<std::unique_ptr<TField>> persistent_;
    bool persistentData_ = false;
    std::vector<ColumnInfo> columns_;
    std::unique_ptr<data::RowStore> store_;               // the rows read
    RecId added_ = 0;                                     // ids of the store taken into the lists
    std::vector<RecId> records_;                          // visible records
    std::vector<RecId> deleted_;                          // cached deletions
    std::vector<RecId> hidden_;                           // filtered out
    std::vector<RecId> shownDropped_;                     // dropped from the view (DropShown)
    mutable std::unordered_map<RecId, TRecordData> side_; // records with an entry of their own
    TRecordData* editBuffer_ = nullptr;                   // record being edited (editCopy_) or inserted
    std::unique_ptr<TRecordData> editCopy_;
    uint64_t generation_ = 0; // of the rows: a new read makes bookmarks stale
    int cur_ = -1;
    int dropped_ = 0;       // rows a unidirectional dataset left behind
    int droppedHidden_ = 0; // and filtered-out rows it left behind
    RecId releaseAt_ = 0;   // when it next frees rows of the store
    bool moreRows_ = false; // the cursor may hold rows not yet read
    int calcCount_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    QString filter_;
    bool filtered_ = false;
    std::shared_ptr<void> filterExpr_;
    bool cachedUpdates_ = false;
    bool handedOver_ = false;
    bool viewOnly_ = false;
    TViewWriter viewWriter_;
    bool handingOver_ = false; // inside HandOverEdit: a field's write goes to the writer
    bool* handOverReached_ = nullptr;
    void HandOverValue(TField* f, const QVariant& value);
    void CheckNotViewOnly() const;
    TChangesWriter changesWriter_;
    TCacheWatcher watcher_;
    // The watcher told of one cached post or deletion, and of the cache's end.
    void WatchChange(TUpdateStatus kind, const std::vector<QVariant>& before, const std::vector<QVariant>& after) const;
    void WatchEnded() const;
    // A record's write without cached updates, through the data layer or the changes' writer.
    void WriteRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues, std::vector<QVariant>& newValues);
    bool awaitingApply_ = false;   // some record waits for the transaction ApplyUpdates wrote it in
    bool directWriteOpen_ = false; // a Post or Delete wrote in a transaction still open
    uint64_t directWriteMark_ = 0; // the newest savepoint it was written after
    void NoteDirectWrite();
    std::vector<TDataSource*> dataSources_;
    mutable int calcRecord_ = -1; // record whose values OnCalcFields sees during dsCalcFields
    TDataSetState stateBeforeCalc_ = dsInactive;
};

// Lifts a dataset's view mark for one scope (a run that compares with how the dataset itself posts,
// say); the mark is back as it was when the scope ends, however it ends.
class TViewOnlyLift {
public:
    explicit TViewOnlyLift(TDataSet& d) : d_(d), was_(d.ViewOnly()) { d.SetViewOnly(false); }
    ~TViewOnlyLift() { d_.SetViewOnly(was_); }
    TViewOnlyLift(const TViewOnlyLift&) = delete;
    TViewOnlyLift& operator=(const TViewOnlyLift&) = delete;

private:
    TDataSet& d_;
    bool was_;
};
