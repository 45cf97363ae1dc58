#pragma once
// The lines of a document being edited, as the document holds them until its save: each stored
// line as it was read (every column the conflict check compares) and as it stands, the new lines
// by the key the screen gave them, and the lines removed. The save takes from here what it writes:
// one edit per stored line changed or removed, over the line as read, and one new line per line
// added and still there.

#include "platform/data/DB.h"
#include "sales/SaleLines.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace SaleDocument {

class TLinesDraft {
public:
    using TColumns = SaleLines::TColumns;

    // Where a line not met yet is read from when a change names it by its key: the line as the
    // view that shows the lines holds it (every column the conflict check compares), none when
    // the view holds no such line.
    using TReader = std::function<std::optional<TColumns>(int key)>;
    void ReadsFrom(TReader reader) { reader_ = std::move(reader); }

    // A stored line as it was read, before any change of it (its key among its columns); a line
    // held already is left as it stands.
    void Read(const TColumns& line);
    // A new line from a plan and its answers, made by the routine a commit stores through
    // (SaleLines::MakeLines): each line it makes (the line and a promotion's rest, a kit's
    // components) held as a new line until the save, with the document's sale and a key: the
    // answers' own for the first (a row's COD_VENDAITEM), else one drawn from `keys`. The result
    // holds the lines as made, with their keys, or the refusal, and then nothing is held.
    SaleLines::TLineResult Add(TDatabase& db, const TSaleDocument& document, const SaleLines::TLinePlan& plan,
                               const SaleLines::TAnswers& answers, const SaleLines::TSaleSettings& settings,
                               const SaleLines::TStationContext& station, const std::function<int()>& keys);
    // What the document's add-line takes beside a line's plan: the database, the document (its
    // sale), the company's settings, the station, and where the keys of further lines come from.
    struct TAddLine {
        TDatabase* Db = nullptr;
        TSaleDocument Document;
        SaleLines::TSaleSettings Settings;
        SaleLines::TStationContext Station;
        std::function<int()> Keys;
    };
    // Where a line handed over by its plan alone takes them: the screen that holds the draft, asked
    // at each line, so that the document is the one it shows then.
    void AddsBy(std::function<TAddLine()> adds) { adds_ = std::move(adds); }
    // The plan and its answers through the add-line above, with what AddsBy gives; a draft nobody
    // gives them to raises std::logic_error and holds nothing.
    SaleLines::TLineResult Add(const SaleLines::TLinePlan& plan, const SaleLines::TAnswers& answers);
    // A line's columns changed, by its key: a line read or added before, or one the reader gives.
    // `changed` holds the columns it changed (a null clears), `was` their values before it for the
    // columns the line as read leaves out (its blobs); one not given there counts as null before.
    void Change(int key, const TColumns& changed, const TColumns& was = {});
    // A line cancelled: the quantity cancelled and the reason.
    void Cancel(int key, double quantity, const QString& reason);
    // A line gone: a stored one is removed over the line as read, a new one is forgotten.
    void Remove(int key);
    // A column of a line written by a statement of its own: the line as read takes it, so the save
    // neither writes it again nor misses the line.
    void Stored(int key, const QString& column, const QVariant& value);
    // Every change given up (the document discarded) or written (the document saved).
    void Clear();

    bool Pending() const;
    // A line as it stands (a stored one: as read with its changes; a new one: its columns); none
    // for a line removed or never met.
    std::optional<TColumns> Line(int key) const;
    // Every line held, as it stands: the stored ones in the order they were met, then the new
    // ones in the order they were added; the removed ones left out.
    std::vector<TColumns> Lines() const;
    // What the save writes: the stored lines removed, in the order they went, then those changed,
    // by key; the new lines in the order they were added.
    QList<SaleLines::TLineEdit> Edits() const;
    QList<SaleLines::TNewLine> NewLines() const;

private:
    struct TLine {
        int Key = 0; // as it stands
        bool New = false;
        int Removed = 0; // the order it went in; 0 while it stays
        TColumns Read;   // a stored line as read; a new line none
        TColumns Was;    // the columns Read leaves out, as before their first change
        TColumns Now;    // a new line's columns; a stored line's changed columns as they stand
        TColumns Changed() const;
        TColumns Standing() const;
    };
    std::vector<TLine> lines_;
    int removals_ = 0;
    TReader reader_;
    std::function<TAddLine()> adds_;
    // A new line held as its columns that hold a value (the tests' follower of a cache reaches it).
    void Hold(const TColumns& values);
    friend struct TLinesDraftHold;
    TLine* Find(int key);
    const TLine* Find(int key) const;
    TLine& Known(int key);
    void Apply(TLine& line, const TColumns& changed, const TColumns& was);
};

// The rows of one of the document's other tables (a detail, the instalments, the payables) as the
// document holds them until its save: each stored row as it was read (every column the conflict
// check compares) and as it stands, the new rows and the rows removed. A row is known by its values
// as they stand, so that no table's key is assumed: a change names the row as it stood just before
// it, and of two rows alike either is the same to write.
class TRowsDraft {
public:
    using TColumns = QList<QPair<QString, QVariant>>;

    // A new row: the columns that hold a value.
    void Add(const TColumns& values);
    // A row's columns changed: `before` the row just before the change (a stored row met for the
    // first time: as it was read), `changed` the columns it changed (a null clears) and `was`
    // their values before it, the columns `before` leaves out among them.
    void Change(const TColumns& before, const TColumns& changed, const TColumns& was = {});
    // A row gone: a stored one is removed over the row as read, a new one is forgotten.
    void Remove(const TColumns& before);
    // A column of a row written by a statement of its own (`row` as it then stands): the row as
    // read takes it, so the save neither writes it again nor misses the row.
    void Stored(const TColumns& row, const QString& column, const QVariant& value);
    // Every change given up or written.
    void Clear();

    bool Pending() const;
    // The row standing as `standing` was added since the rows were read (no stored row).
    bool Added(const TColumns& standing) const;
    // What the save writes, as a cache of the rows would hand it over: the stored rows removed, in
    // the order they went, then the rows changed or added, in the order they were met.
    std::vector<TPendingChange> Changes() const;

private:
    struct TRow {
        bool New = false;
        int Removed = 0; // the order it went in; 0 while it stays
        TColumns Read;   // a stored row as read; a new row none
        TColumns Was;    // the columns Read leaves out, as before their first change
        TColumns Now;    // a new row's columns; a stored row's changed columns as they stand
    };
    std::vector<TRow> rows_;
    int removals_ = 0;
    TRow* Find(const TColumns& standing, const QString& besides = {});
    // The row standing as `before`, taken in as read when the draft has not met it.
    TRow& Met(const TColumns& before);
};

// The header of the document as the document holds it until its save: the header as it was read
// (every column the conflict check compares) and each column changed, by the header's posts or
// written to the document alone.
class THeaderDraft {
public:
    using TColumns = QList<QPair<QString, QVariant>>;
    // The header as read, its blob columns apart; none for a new header.
    struct TAsRead {
        TColumns Read, Blobs;
    };
    using TReader = std::function<std::optional<TAsRead>()>;
    // Where the header as read comes from when a change written to the document alone finds no
    // post of the header that told it.
    void ReadsFrom(TReader reader) { reader_ = std::move(reader); }

    // The header's posts: a new header's columns that hold a value; a stored header's change over
    // the header just before it; the header gone.
    void Add(const TColumns& values);
    void Change(const TColumns& before, const TColumns& changed, const TColumns& was = {});
    void Remove(const TColumns& before);
    // A column written by a statement of its own: the header as read takes it.
    void Stored(const QString& column, const QVariant& value);
    // Columns written to the document alone (a typed change of the header, THeaderChange's
    // Columns()): they stand over what the header's posts give, until a later post changes them.
    // `asRead`: the columns as read, where the header's row shows what the document alone holds
    // (its posts and its reading then carry the shown values, not the stored ones).
    void Set(const std::vector<std::pair<const char*, QVariant>>& columns, const TColumns& asRead = {});
    void Clear();

    // The header's change for the save: a new header's columns, or the columns of a stored one
    // that changed, over the header as read; none when nothing changed.
    struct TEdit {
        bool New = false;
        TColumns Read, Values;
    };
    std::optional<TEdit> Edit() const;
    bool Pending() const { return Edit().has_value(); }
    // The columns written to the document alone, as written: once saved, the header's row shows
    // them as stored.
    const TColumns& Written() const { return set_; }

    // The document's edit of the header: begun on a new header, on a stored one, or none. Ending
    // it (None) leaves what the draft holds alone: the save or the give-up ends that.
    enum class TBegun { None, New, Stored };
    void Begin(TBegun how) { begun_ = how; }
    TBegun Begun() const { return begun_; }

private:
    TBegun begun_ = TBegun::None;
    bool held_ = false, new_ = false, removed_ = false;
    TColumns read_, was_, now_, set_, shownRead_;
    TReader reader_;
};

// The line's key among its columns; 0 when none.
int LineKey(const SaleLines::TColumns& columns);

} // namespace SaleDocument
