#include "pos/PosHeaderWriter.h"

#include "platform/data/ControlsStill.h"
#include "platform/data/DB.h"
#include "sales/SaleDocumentSave.h"


namespace PosHeaderWriter {

// The row's draft: the sale it was begun on, each column written as it was before its first
// write and as it stands, in the order first written.
struct TRowOfSale::TState {
    TDataSet* Sale = nullptr;
    TDatabase* Db = nullptr;
    THooks Hooks;
    bool Begun = false;
    int Key = 0;
    TColumns Read, Now;
};

namespace {

// The screen's row while it is a view; none for a plain one (or one whose mark is lifted).
TRowOfSale::TState* Bound(const TDataSet& sale) { return sale.ViewOnly() ? TRowOfSale::TVinculo::De(sale) : nullptr; }

bool HasRow(const TDataSet& sale) { return sale.Active() && !sale.IsEmpty(); }

int KeyOf(const TDataSet& sale)
{
    return HasRow(sale) ? sale.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger() : 0;
}

// The draft stands for the row it was begun on only.
bool Begun(const TRowOfSale::TState& r) { return r.Begun && HasRow(*r.Sale) && KeyOf(*r.Sale) == r.Key; }

int IndexOf(const TColumns& columns, const QString& column)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].first == column) return i;
    return -1;
}

void Put(TColumns& columns, const QString& column, const QVariant& value)
{
    const int at = IndexOf(columns, column);
    if (at < 0) columns.push_back({column, value});
    else columns[at].second = value;
}

void Forget(TColumns& columns, const QString& column)
{
    if (const int at = IndexOf(columns, column); at >= 0) columns.removeAt(at);
}

// The draft ended: quietly (the row closed, its own state change tells) or told.
void End(TRowOfSale::TState& r, bool tell)
{
    const bool was = r.Begun;
    r.Begun = false;
    r.Key = 0;
    r.Read.clear();
    r.Now.clear();
    if (was && tell && r.Hooks.Changed) r.Hooks.Changed();
}

// Values shown on the view hold nothing of its own: a reading again shows what is stored. Every
// control shows the row again, as after a dataset's post or cancel.
void Show(TDataSet& sale, const TColumns& columns)
{
    sale.ShowValues(columns);
    sale.CommitUpdates();
}

// Columns written shown to their own fields' controls and the sources, as a field's write tells
// them: a control holding typing not handed over yet keeps it (a refresh of every control would
// drop it). A row bound to no screen takes them as stored, one by one.
void ShowEach(TDataSet& sale, const TColumns& columns)
{
    if (Bound(sale) && sale.State() == dsBrowse && HasRow(sale)) {
        TColumns shown;
        for (const auto& [column, value] : columns)
            if (sale.FieldByName(column)->FieldKind() == fkData) shown.push_back({column, value});
        if (shown.isEmpty()) return;
        sale.ShowValues(shown, TDataSet::TShowNotice::FieldsOnly);
        sale.CommitUpdates();
        return;
    }
    for (const auto& [column, value] : columns) sale.SetStoredValue(sale.FieldByName(column), value);
}

TColumns Changed(const TRowOfSale::TState& r)
{
    TColumns changed;
    if (!Begun(r)) return changed;
    for (int i = 0; i < r.Sale->FieldCount(); ++i) {
        const QString name = r.Sale->Fields(i)->FieldName();
        const int at = IndexOf(r.Now, name);
        if (at < 0) continue;
        if (!data::SameValue(r.Now[at].second, r.Read[IndexOf(r.Read, name)].second)) changed.push_back(r.Now[at]);
    }
    return changed;
}

} // namespace

TRowOfSale::TRowOfSale(TDataSet& sale, TDatabase& db, THooks hooks)
    : state_(std::make_unique<TState>()), vinculo_(sale, *state_)
{
    state_->Sale = &sale;
    state_->Db = &db;
    state_->Hooks = std::move(hooks);
    TState* r = state_.get();
    sale.SetViewOnly(true);
    sale.SetViewWriter([r](TField& field, const QVariant& value) { WriteColumn(*r->Sale, field.FieldName(), value); });
    sale.BeforeRefresh = [r](TDataSet* d) {
        if (!Bound(*d)) return;
        // As the row's own reading did: its controls hand over what they hold typed, then what
        // was written is stored.
        d->UpdateRecord();
        if (!r->Now.isEmpty()) Post(*d);
        else End(*r, true);
    };
    sale.BeforeClose = [r](TDataSet*) { End(*r, false); };
}

TRowOfSale::~TRowOfSale()
{
    state_->Sale->SetViewWriter({});
    state_->Sale->BeforeRefresh = nullptr;
    state_->Sale->BeforeClose = nullptr;
}

PosHeaderWriter::THooks& TRowOfSale::Hooks() { return state_->Hooks; }

void Touch(TDataSet& sale)
{
    TRowOfSale::TState* r = Bound(sale);
    if (!r) {
        if (sale.State() == dsBrowse) sale.Edit();
        return;
    }
    if (Begun(*r) || !HasRow(sale)) return;
    End(*r, false);
    r->Begun = true;
    r->Key = KeyOf(sale);
    if (r->Hooks.Begun) r->Hooks.Begun(sale);
    if (r->Hooks.Changed) r->Hooks.Changed();
}

void Write(TDataSet& sale, const TColumns& columns)
{
    TRowOfSale::TState* r = Bound(sale);
    if (!r) {
        Touch(sale);
        for (const auto& [column, value] : columns) sale.FieldByName(column)->SetValue(value);
        return;
    }
    if (columns.isEmpty()) return;
    Touch(sale);
    if (!Begun(*r)) throw EDatabaseError(QStringLiteral("%1: não há venda para alterar").arg(sale.Name));
    TColumns shown;
    for (const auto& [column, value] : columns) {
        const QString name = sale.FieldByName(column)->FieldName();
        if (IndexOf(r->Read, name) < 0) r->Read.push_back({name, sale.FieldByName(name)->Value()});
        shown.push_back({name, value});
    }
    ShowEach(sale, shown);
    for (const auto& [name, value] : shown) Put(r->Now, name, sale.FieldByName(name)->Value());
}

void WriteColumn(TDataSet& sale, const QString& column, const QVariant& value) { Write(sale, {{column, value}}); }

void Post(TDataSet& sale)
{
    TRowOfSale::TState* r = Bound(sale);
    if (!r) {
        if (Changing(sale)) sale.Post();
        return;
    }
    // The controls hand over what they hold typed first, as before a dataset's post.
    if (HasRow(sale)) sale.UpdateRecord();
    if (!Begun(*r)) return;
    if (r->Hooks.Storing) r->Hooks.Storing(sale);
    const TColumns changed = Changed(*r);
    if (!changed.isEmpty())
        SaleDocumentSave::StoreHeader(*r->Db, SaleDocumentSave::HeaderEditsByKey({TPendingChange{
                                                  usModified, {{QStringLiteral("NOTA_FISCAL"), r->Key}}, changed}}));
    End(*r, false);
    if (r->Hooks.Stored) r->Hooks.Stored(sale);
    if (r->Hooks.Changed) r->Hooks.Changed();
}

void PostColumns(TDataSet& sale, const TColumns& columns)
{
    Write(sale, columns);
    Post(sale);
}

void GiveUp(TDataSet& sale)
{
    TRowOfSale::TState* r = Bound(sale);
    if (!r) {
        if (Changing(sale)) sale.Cancel();
        return;
    }
    if (!r->Begun) return;
    if (Begun(*r) && !r->Read.isEmpty()) Show(sale, r->Read);
    End(*r, true);
}

namespace {
// The row left for another sale, as a dataset's insert leaves an edit: what was written stored,
// a change begun with nothing written given up.
void Leave(TDataSet& sale)
{
    const TRowOfSale::TState* r = Bound(sale);
    if (HasRow(sale)) sale.UpdateRecord();
    const bool written = r ? Begun(*r) && !r->Now.isEmpty() : sale.Active() && sale.Modified();
    if (written) Post(sale);
    else GiveUp(sale);
}
} // namespace

void NewSale(TDataSet& sale, TDatabase& db, const TColumns& columns)
{
    TColumns values;
    QVariant key;
    for (const auto& [column, value] : columns) {
        if (value.isNull()) continue;
        if (column == QLatin1String("NOTA_FISCAL")) key = value;
        values.push_back({column, value});
    }
    if (key.isNull()) throw EDatabaseError(QStringLiteral("VENDA: uma venda nova precisa da sua chave"));
    Leave(sale);
    SaleDocumentSave::StoreHeader(db, {SaleDocumentSave::HeaderEditFrom(true, {}, values)});
    sale.Close();
    sale.SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(key.toInt()));
    sale.SetFiltered(true);
    sale.Open();
}

bool Changing(const TDataSet& sale)
{
    if (const TRowOfSale::TState* r = Bound(sale)) return Begun(*r);
    return sale.Active() && (sale.State() == dsEdit || sale.State() == dsInsert);
}

bool Altering(const TDataSet& sale)
{
    if (const TRowOfSale::TState* r = Bound(sale)) return Begun(*r);
    return sale.Active() && sale.State() == dsEdit;
}

TColumns Pending(const TDataSet& sale)
{
    if (const TRowOfSale::TState* r = Bound(sale)) return Changed(*r);
    return sale.ChangedFields();
}

namespace {
// A column a routine stored: the draft holds it no longer, as read it is the stored value.
void Settled(TDataSet& sale, const QString& column)
{
    TRowOfSale::TState* r = Bound(sale);
    if (!r) return;
    const QString name = sale.FieldByName(column)->FieldName();
    Forget(r->Read, name);
    Forget(r->Now, name);
}
} // namespace

void ShowStored(TDataSet& sale, const TColumns& columns)
{
    if (Bound(sale)) {
        // The view shows them with no change of its own; the draft leaves them.
        TColumns shown;
        for (const auto& [column, value] : columns)
            if (const TField* f = sale.FindField(column); f && f->FieldKind() == fkData) {
                Settled(sale, f->FieldName());
                shown.push_back({f->FieldName(), value});
            }
        if (!shown.isEmpty()) Show(sale, shown);
        return;
    }
    const TControlsStill still(sale);
    for (const auto& [column, value] : columns)
        if (TField* f = sale.FindField(column)) sale.SetStoredValue(f, value);
}

void ShowStoredValue(TDataSet& sale, const QString& column, const QVariant& value)
{
    TField* f = sale.FieldByName(column);
    Settled(sale, f->FieldName());
    ShowEach(sale, {{f->FieldName(), value}});
}

} // namespace PosHeaderWriter
