#include "sales/SaleDocumentDraft.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace SaleDocument {

namespace {


bool Null(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Two values alike for a write: nulls match only nulls.
bool Same(const QVariant& a, const QVariant& b) { return Null(a) || Null(b) ? Null(a) == Null(b) : a == b; }

bool Named(const QString& column, const QString& name) { return column.compare(name, Qt::CaseInsensitive) == 0; }

const QVariant* ValueOf(const SaleLines::TColumns& columns, const QString& name)
{
    for (const auto& [column, value] : columns)
        if (Named(column, name)) return &value;
    return nullptr;
}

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

int LineKey(const SaleLines::TColumns& columns)
{
    const QVariant* key = ValueOf(columns, kKey);
    return key && !Null(*key) ? key->toInt() : 0;
}

SaleLines::TColumns TLinesDraft::TLine::Changed() const
{
    // In the order of the line's columns as read; those it leaves out after them.
    SaleLines::TColumns changed;
    for (const auto& [column, value] : Read)
        if (const QVariant* now = ValueOf(Now, column); now && !Same(value, *now)) changed.push_back({column, *now});
    for (const auto& [column, value] : Was)
        if (const QVariant* now = ValueOf(Now, column); now && !Same(value, *now)) changed.push_back({column, *now});
    return changed;
}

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
    for (const TLine& l : lines_)
        if (l.Key == key && !l.Removed) return &l;
    return nullptr;
}

TLinesDraft::TLine* TLinesDraft::Find(int key) { return const_cast<TLine*>(std::as_const(*this).Find(key)); }

TLinesDraft::TLine& TLinesDraft::Known(int key)
{
    TLine* l = Find(key);
    // A stored line the draft has not met yet stands in the view as it was read.
    if (!l && reader_)
        if (const std::optional<SaleLines::TColumns> read = reader_(key); read && LineKey(*read) == key) {
            Read(*read);
            l = Find(key);
        }
    if (!l) throw std::invalid_argument("linha da venda desconhecida: " + std::to_string(key));
    return *l;
}

void TLinesDraft::Read(const SaleLines::TColumns& line)
{
    const int key = LineKey(line);
    if (Find(key)) return;
    TLine l;
    l.Key = key;
    l.Read = line;
    lines_.push_back(std::move(l));
}

void TLinesDraft::Add(const SaleLines::TColumns& values)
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
    std::vector<SaleLines::TColumns> made;
    const SaleLines::TLineResult r =
        SaleLines::MakeLines(db, document, plan, answers, settings, station, [&](const SaleLines::TLinePlan& line) {
            SaleLines::TColumns columns = SaleLines::LineColumns(line);
            Put(columns, QStringLiteral("NOTA_FISCAL"), document.Header.NotaFiscal);
            if (LineKey(columns) == 0) Put(columns, kKey, keys());
            SaleLines::TLineResult one;
            SaleLines::TStoredLine& l = one.Lines.emplace_back(line.Line);
            l.Item = LineKey(columns);
            if (const QVariant* start = ValueOf(columns, QStringLiteral("INICIO"))) l.Inicio = start->toDateTime();
            made.push_back(std::move(columns));
            return one;
        });
    if (r.Stored())
        for (const SaleLines::TColumns& line : made) Add(line);
    return r;
}

SaleLines::TLineResult TLinesDraft::Add(const SaleLines::TLinePlan& plan, const SaleLines::TAnswers& answers)
{
    if (!adds_) throw std::logic_error("as linhas do documento não dizem como acrescentar uma linha");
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
            if (!ValueOf(line.Read, column) && !ValueOf(line.Was, column)) {
                const QVariant* before = ValueOf(was, column);
                line.Was.push_back({column, before ? *before : QVariant()});
            }
            Put(line.Now, column, value);
        }
        if (Named(column, kKey)) line.Key = Null(value) ? 0 : value.toInt();
    }
}

void TLinesDraft::Change(const SaleLines::TColumns& before, const SaleLines::TColumns& changed,
                         const SaleLines::TColumns& was)
{
    const int key = LineKey(before);
    if (!Find(key)) Read(before);
    Apply(Known(key), changed, was);
}

void TLinesDraft::Change(int key, const SaleLines::TColumns& changed) { Apply(Known(key), changed, {}); }

void TLinesDraft::Cancel(int key, double quantity, const QString& reason)
{
    Change(key, {{QStringLiteral("QTDECANCELADA"), quantity}, {QStringLiteral("VENDAITEM_MOTIVOCANC"), reason}});
}

void TLinesDraft::Remove(const SaleLines::TColumns& before)
{
    const int key = LineKey(before);
    if (!Find(key)) Read(before);
    Remove(key);
}

void TLinesDraft::Remove(int key)
{
    TLine& l = Known(key);
    if (l.New) {
        lines_.erase(lines_.begin() + (&l - lines_.data()));
        return;
    }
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
    for (bool added : {false, true})
        for (const TLine& l : lines_)
            if (l.New == added && !l.Removed) lines.push_back(l.Standing());
    return lines;
}

QList<SaleLines::TLineEdit> TLinesDraft::Edits() const
{
    std::vector<const TLine*> removed, changed;
    for (const TLine& l : lines_) {
        if (l.New) continue;
        if (l.Removed) removed.push_back(&l);
        else changed.push_back(&l);
    }
    std::sort(removed.begin(), removed.end(), [](const TLine* a, const TLine* b) { return a->Removed < b->Removed; });
    std::stable_sort(changed.begin(), changed.end(), [](const TLine* a, const TLine* b) { return a->Key < b->Key; });
    QList<SaleLines::TLineEdit> edits;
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

} // namespace SaleDocument
