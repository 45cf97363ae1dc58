/*
 * Holds a sale's edits in memory until they are saved: its lines by key, rows of other tables by
 * their values, and its header. A stored row is kept as read, with the earlier values of columns
 * the reading left out (Was) and the values written since (Now); a new row has only its non-null
 * columns. Comparing these gives the pending changes, so a value put back to what it was is no
 * change. When a separate statement has already written a column, Stored must move the held values
 * along, or the save would write an older value over it.
 */
#include "sales/SaleDocumentDraft.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace SaleDocument {

namespace {


bool Null(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Two values alike for a write: nulls match only nulls.

bool Named(const QString& column, const QString& name) { return column.compare(name, Qt::CaseInsensitive) == 0; }

// Null means the list lacks the column, which is not the same as a column held with a null value.
// The pointer goes into the list, so it is good only until the list next grows or shrinks.
const QVariant* ValueOf(const SaleLines::TColumns& columns, const QString& name)
{
    for (const auto& [column, value] : columns)
        if (Named(column, name)) return &value;
    return nullptr;
}

// A column already there keeps its place and spelling, so the order of the row as read survives
// the changes.
void Put(SaleLines::TColumns& columns, const QString& name, const QVariant& value)
{
    for (auto& [column, held] : columns)
        if (Named(column, name)) {
            held = value;
            return;
        }
    columns.push_back({name, value});
}

void Drop(SaleLines::TColumns& columns, const QString& name)
{
    columns.erase(std::remove_if(columns.begin(), columns.end(), [&](const auto& c) { return Named(c.first, name); }),
                  columns.end());
}

const QString kKey = QStringLiteral("COD_VENDAITEM");

} // namespace

// 0 stands for a line without a key yet; Add draws one for it.
int LineKey(const SaleLines::TColumns& columns)
{
    const QVariant* key = ValueOf(columns, kKey);
    return key && !Null(*key) ? key->toInt() : 0;
}

// Walks Read and Was, not Now, so a column held in neither would go unreported; Apply prevents
// that by noting it in Was first. With a quantity read as 2, changed to 3 and back to 2, nothing
// is returned.
SaleLines::TColumns TLinesDraft::TLine::Changed() const
{
    // In the order of the line's columns as read; those it leaves out after them.
    SaleLines::TColumns changed;
    for (const auto& [column, value] : Read)
        if (const QVariant* now = ValueOf(Now, column); now && !data::SameValue(value, *now))
            changed.push_back({column, *now});
    for (const auto& [column, value] : Was)
        if (const QVariant* now = ValueOf(Now, column); now && !data::SameValue(value, *now))
            changed.push_back({column, *now});
    return changed;
}

// Later lists win: Was only adds the columns the reading left out, and Now lays the edits over
// both.
SaleLines::TColumns TLinesDraft::TLine::Standing() const
{
    if (New) return Now;
    SaleLines::TColumns line = Read;
    for (const auto& [column, value] : Was) Put(line, column, value);
    for (const auto& [column, value] : Now) Put(line, column, value);
    return line;
}

const TLinesDraft::TLine* TLinesDraft::Find(int key) const
{
    // A removed line is hidden here but stays in the list, since Edits still has to delete its
    // stored row.
    for (const TLine& l : lines_)
        if (l.Key == key && !l.Removed) return &l;
    return nullptr;
}

TLinesDraft::TLine* TLinesDraft::Find(int key) { return const_cast<TLine*>(std::as_const(*this).Find(key)); }

// The reference points into lines_, so it must not be kept past a call that adds or erases a line.
TLinesDraft::TLine& TLinesDraft::Known(int key)
{
    TLine* l = Find(key);
    // A stored line the draft has not met yet stands in the view as it was read.
    if (!l && reader_)
        if (const std::optional<SaleLines::TColumns> read = reader_(key); read && LineKey(*read) == key) {
            // Read appends to the vector and may move its elements, so the line is looked up again
            // afterwards.
            Read(*read);
            l = Find(key);
        }
    if (!l) throw std::invalid_argument("linha da venda desconhecida: " + std::to_string(key));
    return *l;
}

void TLinesDraft::Read(const SaleLines::TColumns& line)
{
    const int key = LineKey(line);
    // The first reading holds: reading a line again must not wipe the edits already made on it.
    if (Find(key)) return;
    TLine l;
    l.Key = key;
    l.Read = line;
    lines_.push_back(std::move(l));
}

void TLinesDraft::Hold(const SaleLines::TColumns& values)
{
    TLine l;
    l.Key = LineKey(values);
    l.New = true;
    for (const auto& [column, value] : values)
        if (!Null(value)) l.Now.push_back({column, value});
    lines_.push_back(std::move(l));
}

SaleLines::TLineResult TLinesDraft::Add(TDatabase& db, const TSaleDocument& document, const SaleLines::TLinePlan& plan,
                                        const SaleLines::TAnswers& answers, const SaleLines::TSaleSettings& settings,
                                        const SaleLines::TStationContext& station, const std::function<int()>& keys)
{
    // MakeLines gets a callback that collects the columns here instead of writing a row, and
    // answers with the key and start as a stored line would. One plan may call it more than once,
    // so the lines wait in this list until the result is known.
    std::vector<SaleLines::TColumns> made;
    const SaleLines::TLineResult r =
        SaleLines::MakeLines(db, document, plan, answers, settings, station, [&](const SaleLines::TLinePlan& line) {
            SaleLines::TColumns columns = SaleLines::LineColumns(line);
            Put(columns, QStringLiteral("NOTA_FISCAL"), document.Header.NotaFiscal);
            // A key the plan already brings is kept; only a line without one uses up a number from
            // keys().
            if (LineKey(columns) == 0) Put(columns, kKey, keys());
            SaleLines::TLineResult one;
            SaleLines::TStoredLine& l = one.Lines.emplace_back(line.Line);
            l.Item = LineKey(columns);
            if (const QVariant* start = ValueOf(columns, QStringLiteral("INICIO"))) l.Inicio = start->toDateTime();
            made.push_back(std::move(columns));
            return one;
        });
    // Lines collected by a run that did not end as stored are dropped, so the draft never holds
    // part of a plan.
    if (r.Stored())
        for (const SaleLines::TColumns& line : made) Hold(line);
    return r;
}

SaleLines::TLineResult TLinesDraft::Add(const SaleLines::TLinePlan& plan, const SaleLines::TAnswers& answers)
{
    if (!adds_) throw std::logic_error("as linhas do documento não dizem como acrescentar uma linha");
    // Asked on each call, so the line is made with the document and settings as they are now.
    const TAddLine a = adds_();
    if (!a.Db) throw std::logic_error("as linhas do documento não têm banco de dados");
    return Add(*a.Db, a.Document, plan, answers, a.Settings, a.Station, a.Keys);
}

void TLinesDraft::Apply(TLine& line, const SaleLines::TColumns& changed, const SaleLines::TColumns& was)
{
    for (const auto& [column, value] : changed) {
        if (line.New) {
            // A new line is written with the columns that hold a value.
            if (Null(value)) Drop(line.Now, column);
            else Put(line.Now, column, value);
        } else {
            // Only the first change of an unread column records its earlier value. For a blob
            // going from A to B to C, Was keeps A; recording B at the second step would hide a
            // later return to A. Without a given earlier value it counts as null.
            if (!ValueOf(line.Read, column) && !ValueOf(line.Was, column)) {
                const QVariant* before = ValueOf(was, column);
                line.Was.push_back({column, before ? *before : QVariant()});
            }
            Put(line.Now, column, value);
        }
        // The draft finds lines by Key, so a changed key must be followed here; Read keeps the old
        // one.
        if (Named(column, kKey)) line.Key = Null(value) ? 0 : value.toInt();
    }
}

void TLinesDraft::Change(int key, const SaleLines::TColumns& changed, const SaleLines::TColumns& was)
{
    Apply(Known(key), changed, was);
}

void TLinesDraft::Cancel(int key, double quantity, const QString& reason)
{
    // The line stays in the draft as a changed one, and the quantity replaces an earlier cancelled
    // quantity rather than adding to it.
    Change(key, {{QStringLiteral("QTDECANCELADA"), quantity}, {QStringLiteral("VENDAITEM_MOTIVOCANC"), reason}});
}

void TLinesDraft::Remove(int key)
{
    TLine& l = Known(key);
    if (l.New) {
        // A line never stored needs no delete, so it just vanishes. Its index comes from its
        // address in the vector, and l is invalid after the erase.
        lines_.erase(lines_.begin() + (&l - lines_.data()));
        return;
    }
    // Counts from 1, so the number serves both as the removed mark and as the order of removal.
    l.Removed = ++removals_;
}

void TLinesDraft::Stored(int key, const QString& column, const QVariant& value)
{
    TLine* l = Find(key);
    if (!l) return;
    if (l->New) {
        Apply(*l, {{column, value}}, {});
        return;
    }
    // Both the base and the current value move. With 5 read, 7 pending and 9 now stored, both
    // become 9; leaving Now at 7 would write 7 over the 9 at the save.
    if (ValueOf(l->Read, column)) Put(l->Read, column, value);
    else if (ValueOf(l->Was, column)) Put(l->Was, column, value);
    if (ValueOf(l->Now, column)) Put(l->Now, column, value);
}

void TLinesDraft::Clear()
{
    lines_.clear();
    removals_ = 0;
}

bool TLinesDraft::Pending() const
{
    // A stored line that was only read is not pending.
    return std::any_of(lines_.begin(), lines_.end(),
                       [](const TLine& l) { return l.New || l.Removed || !l.Changed().isEmpty(); });
}

std::optional<SaleLines::TColumns> TLinesDraft::Line(int key) const
{
    if (const TLine* l = Find(key)) return l->Standing();
    return std::nullopt;
}

std::vector<SaleLines::TColumns> TLinesDraft::Lines() const
{
    std::vector<SaleLines::TColumns> lines;
    // Stored lines come first and added ones after them, each group in the order the draft got
    // them.
    for (bool added : {false, true})
        for (const TLine& l : lines_)
            if (l.New == added && !l.Removed) lines.push_back(l.Standing());
    return lines;
}

QList<SaleLines::TLineEdit> TLinesDraft::Edits() const
{
    std::vector<const TLine*> removed, changed;
    for (const TLine& l : lines_) {
        // New lines go out through NewLines instead.
        if (l.New) continue;
        if (l.Removed) removed.push_back(&l);
        else changed.push_back(&l);
    }
    // Deletes come before changes and keep the order of removal, while changes go by key, whatever
    // order the user made them in.
    std::sort(removed.begin(), removed.end(), [](const TLine* a, const TLine* b) { return a->Removed < b->Removed; });
    std::stable_sort(changed.begin(), changed.end(), [](const TLine* a, const TLine* b) { return a->Key < b->Key; });
    QList<SaleLines::TLineEdit> edits;
    // A removed line goes out as it was read; edits made before its removal are dropped.
    for (const TLine* l : removed) edits << SaleLines::LineEditFrom(true, l->Read, {});
    for (const TLine* l : changed)
        if (const SaleLines::TColumns c = l->Changed(); !c.isEmpty())
            edits << SaleLines::LineEditFrom(false, l->Read, c);
    return edits;
}

QList<SaleLines::TNewLine> TLinesDraft::NewLines() const
{
    QList<SaleLines::TNewLine> lines;
    for (const TLine& l : lines_)
        if (l.New) lines << SaleLines::NewLineFrom(l.Now);
    return lines;
}

namespace {

using TRowColumns = QList<QPair<QString, QVariant>>;

// A row as it stands: a stored one as read with its changes, a new one its columns.
TRowColumns Standing(bool isNew, const TRowColumns& read, const TRowColumns& was, const TRowColumns& now)
{
    if (isNew) return now;
    TRowColumns row = read;
    for (const auto& [column, value] : was) Put(row, column, value);
    for (const auto& [column, value] : now) Put(row, column, value);
    return row;
}

// The columns of a stored row that changed: in the order of the row as read, then those it leaves
// out.
TRowColumns ChangedOver(const TRowColumns& read, const TRowColumns& was, const TRowColumns& now)
{
    TRowColumns changed;
    // A column of `now` found in neither list is left out here; THeaderDraft::Edit adds such
    // columns itself.
    for (const TRowColumns* before : {&read, &was})
        for (const auto& [column, value] : *before)
            if (const QVariant* v = ValueOf(now, column); v && !data::SameValue(value, *v))
                changed.push_back({column, *v});
    return changed;
}

// A change's columns over a row: a new row holds the columns with a value; a stored one keeps each
// column's value before its first change.
void ApplyOver(bool isNew, const TRowColumns& read, TRowColumns& was, TRowColumns& now, const TRowColumns& changed,
               const TRowColumns& before)
{
    for (const auto& [column, value] : changed) {
        if (isNew) {
            if (Null(value)) Drop(now, column);
            else Put(now, column, value);
            continue;
        }
        if (!ValueOf(read, column) && !ValueOf(was, column)) {
            const QVariant* v = ValueOf(before, column);
            was.push_back({column, v ? *v : QVariant()});
        }
        Put(now, column, value);
    }
}

// A column written by a statement of its own over a row: as read it takes the value, so it is no
// change any more.
void StoredOver(bool isNew, TRowColumns& read, TRowColumns& was, TRowColumns& now, const QString& column,
                const QVariant& value)
{
    if (isNew) {
        ApplyOver(true, read, was, now, {{column, value}}, {});
        return;
    }
    for (TRowColumns* held : {&read, &was, &now})
        if (ValueOf(*held, column)) Put(*held, column, value);
}

TRowColumns WithValues(const TRowColumns& columns)
{
    TRowColumns held;
    for (const auto& [column, value] : columns)
        if (!Null(value)) held.push_back({column, value});
    return held;
}

} // namespace

TRowsDraft::TRow* TRowsDraft::Find(const TColumns& standing, const QString& besides)
{
    // Rows are told apart by their values, not by a key, so the caller must pass the row as it
    // stands now, draft changes included. Of two identical rows the first is taken.
    for (TRow& r : rows_) {
        if (r.Removed) continue;
        const TColumns now = Standing(r.New, r.Read, r.Was, r.Now);
        bool same = true;
        for (const auto& [column, value] : standing) {
            // The column a statement has just written may already differ from the held one, so
            // Stored leaves it out of the match.
            if (!besides.isEmpty() && Named(column, besides)) continue;
            const QVariant* held = ValueOf(now, column);
            // A new row holds no null; a stored one leaves out the blobs it was read without.
            if (!held) same = !r.New || Null(value);
            else same = data::SameValue(*held, value);
            if (!same) break;
        }
        if (same) return &r;
    }
    return nullptr;
}

void TRowsDraft::Add(const TColumns& values)
{
    TRow r;
    r.New = true;
    r.Now = WithValues(values);
    rows_.push_back(std::move(r));
}

TRowsDraft::TRow& TRowsDraft::Met(const TColumns& before)
{
    // An unmatched `before` is taken as a stored row and becomes its base, so stale values would
    // enter the draft as a second row.
    if (TRow* r = Find(before)) return *r;
    // A stored row the draft has not met yet: as it was read.
    TRow read;
    read.Read = before;
    rows_.push_back(std::move(read));
    return rows_.back();
}

void TRowsDraft::Change(const TColumns& before, const TColumns& changed, const TColumns& was)
{
    TRow* r = &Met(before);
    ApplyOver(r->New, r->Read, r->Was, r->Now, changed, was);
}

void TRowsDraft::Remove(const TColumns& before)
{
    TRow* r = &Met(before);
    if (r->New) {
        // As with the lines, the index comes from the address, and r is invalid afterwards.
        rows_.erase(rows_.begin() + (r - rows_.data()));
        return;
    }
    r->Removed = ++removals_;
}

void TRowsDraft::Stored(const TColumns& row, const QString& column, const QVariant& value)
{
    if (TRow* r = Find(row, column)) StoredOver(r->New, r->Read, r->Was, r->Now, column, value);
}

void TRowsDraft::Clear()
{
    rows_.clear();
    removals_ = 0;
}

bool TRowsDraft::Added(const TColumns& standing) const
{
    // Find changes nothing itself; the cast is there because it has no const form.
    const TRow* r = const_cast<TRowsDraft*>(this)->Find(standing);
    return r && r->New;
}

bool TRowsDraft::Pending() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const TRow& r) {
        return r.New || r.Removed || !ChangedOver(r.Read, r.Was, r.Now).isEmpty();
    });
}

std::vector<TPendingChange> TRowsDraft::Changes() const
{
    std::vector<const TRow*> removed;
    for (const TRow& r : rows_)
        if (r.Removed) removed.push_back(&r);
    std::sort(removed.begin(), removed.end(), [](const TRow* a, const TRow* b) { return a->Removed < b->Removed; });
    std::vector<TPendingChange> out;
    // Deletes go first, in order of removal; inserts and changes follow, mixed in the order the
    // draft got the rows.
    for (const TRow* r : removed) out.push_back({usDeleted, r->Read, {}});
    for (const TRow& r : rows_) {
        if (r.Removed) continue;
        if (r.New) out.push_back({usInserted, {}, r.Now});
        else if (TColumns changed = ChangedOver(r.Read, r.Was, r.Now); !changed.isEmpty())
            out.push_back({usModified, r.Read, std::move(changed)});
    }
    return out;
}

void THeaderDraft::Add(const TColumns& values)
{
    // The columns given through Set are kept, so Edit still lays them over the new header.
    held_ = new_ = true;
    removed_ = false;
    read_.clear();
    was_.clear();
    now_ = WithValues(values);
}

void THeaderDraft::Change(const TColumns& before, const TColumns& changed, const TColumns& was)
{
    // Only the first post sets the base; taking a later `before` would swallow the changes already
    // made.
    if (!held_) {
        held_ = true;
        read_ = before;
    }
    ApplyOver(new_, read_, was_, now_, changed, was);
    // A column the post changed is the later write.
    for (const auto& [column, value] : changed) Drop(set_, column);
}

void THeaderDraft::Remove(const TColumns& before)
{
    if (new_) {
        // A new header gone leaves nothing to write.
        Clear();
        return;
    }
    // The delete needs the row as read, even when no change came before it.
    if (!held_) {
        held_ = true;
        read_ = before;
    }
    removed_ = true;
}

void THeaderDraft::Stored(const QString& column, const QVariant& value)
{
    // Each place that holds the column takes the value, set_ included, or Edit would write the
    // older one back.
    if (held_) StoredOver(new_, read_, was_, now_, column, value);
    if (ValueOf(set_, column)) Put(set_, column, value);
    if (ValueOf(shownRead_, column)) Put(shownRead_, column, value);
}

void THeaderDraft::Set(const std::vector<std::pair<const char*, QVariant>>& columns, const TColumns& asRead)
{
    for (const auto& [column, value] : columns) Put(set_, QLatin1String(column), value);
    // The first reading of a column holds: a second show of it shows over the first.
    for (const auto& [column, value] : asRead)
        if (!ValueOf(shownRead_, column)) shownRead_.push_back({column, value});
}

void THeaderDraft::Clear()
{
    held_ = new_ = removed_ = false;
    read_.clear();
    was_.clear();
    now_.clear();
    set_.clear();
    shownRead_.clear();
}

std::optional<THeaderDraft::TEdit> THeaderDraft::Edit() const
{
    // No post and no column set: there is nothing to write, and the reader is not asked.
    if (!held_ && set_.isEmpty()) return std::nullopt;
    bool isNew = new_;
    TColumns read = read_, was = was_;
    if (!held_) {
        // No post told the header as read: it stands so in its row still.
        if (!reader_) throw std::logic_error("cabeçalho do documento sem a leitura");
        // No row from the reader means the header is not stored yet, so the set columns make an
        // insert.
        const std::optional<TAsRead> r = reader_();
        isNew = !r;
        if (r) {
            read = r->Read;
            was = r->Blobs;
        }
    }
    // The columns the header's row shows for the document alone stand in it as they were read.
    for (const auto& [column, value] : shownRead_) {
        // The row shows the set values already, so its reading must be put back first. With 10
        // read and 12 set, the row shows 12; comparing 12 with 12 would lose the write.
        if (ValueOf(read, column)) Put(read, column, value);
        else if (ValueOf(was, column)) Put(was, column, value);
    }
    // A removal wins over the columns set, which are not written.
    if (removed_) return TEdit{false, read, {}};
    TColumns now = now_;
    for (const auto& [column, value] : set_) {
        if (isNew && Null(value)) Drop(now, column);
        else Put(now, column, value);
    }
    if (isNew) return TEdit{true, {}, now};
    TColumns values = ChangedOver(read, was, now);
    // A column written to the document alone that the header was read without (a blob no post
    // changed) goes as written.
    for (const auto& [column, value] : set_)
        if (!ValueOf(read, column) && !ValueOf(was, column)) values.push_back({column, value});
    // Values that all came back to what was read give no edit, the same answer as an untouched
    // header.
    if (values.isEmpty()) return std::nullopt;
    return TEdit{false, read, values};
}

} // namespace SaleDocument
