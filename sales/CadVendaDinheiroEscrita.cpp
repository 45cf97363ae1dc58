/*
 * Each write looks up the draft linked to the dataset and takes one of two paths. Without a draft,
 * the dataset's own append, edit, post or delete runs. With one, an addition or change is made on
 * a scratch row, compared with what is shown, written to the draft by base column and then shown
 * by field name. The draft is written before the display moves, so an exception from the fill, the
 * edit or the scratch post leaves both as they were. A row is named to the draft by its values as
 * shown, which must therefore be collected before the display changes.
 */
#include "sales/CadVendaDinheiroEscrita.h"

#include "platform/data/DB.h"
#include "platform/data/ScratchRow.h"
#include "sales/SaleDocumentDraft.h"


namespace CadVendaDinheiroEscrita {

namespace {

using TColunas = SaleDocument::TRowsDraft::TColumns;

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
// Two nulls are equal, but a null and a zero are not: clearing a field that holds 0 counts as a
// change.
bool Igual(const QVariant& a, const QVariant& b) { return Nulo(a) || Nulo(b) ? Nulo(a) == Nulo(b) : a == b; }
bool Blob(const TField& f) { return f.DataType() == ftBlob || f.DataType() == ftMemo || f.DataType() == ftGraphic; }

SaleDocument::TRowsDraft* RascunhoDe(const TDataSet& rows) { return TEscrita::TVinculo::De(rows); }

// The current row's data fields by name, as shown.
TScratchRow::TValues Mostrada(const TDataSet& rows)
{
    TScratchRow::TValues row;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (const TField* f = rows.Fields(i); f->FieldKind() == fkData) row.append({f->FieldName(), f->Value()});
    return row;
}

// A row by base column as a cached post tells it: every column but blobs.
TColunas ComoLida(const TDataSet& rows, const TScratchRow::TValues& row)
{
    // The keys turn from field names into base columns here. A field with no origin has no base
    // column, so it takes no part in telling which row is meant.
    TColunas read;
    for (const auto& [name, value] : row)
        if (const TField* f = rows.FindField(name); f && !f->origin.isEmpty() && !Blob(*f))
            read.append({f->origin, value});
    return read;
}

// The current row on a row of its own that carries the rows' own events: the draft takes what it
// comes to, and the rows show it before their after-post runs on them.
class TLinhaAParte {
public:
    // AfterPost is left out of the copied events because both operations invoke it on the shown
    // dataset at their end.
    TLinhaAParte(TDataSet& rows, SaleDocument::TRowsDraft& draft) : rows_(rows), draft_(draft)
    {
        row_.Name = rows.Name;
        row_.DefineFrom(rows);
        row_.BeforeInsert = rows.BeforeInsert;
        row_.OnNewRecord = rows.OnNewRecord;
        row_.AfterInsert = rows.AfterInsert;
        row_.BeforeEdit = rows.BeforeEdit;
        row_.BeforePost = rows.BeforePost;
    }

    void Acrescenta(const TEdita& fill)
    {
        row_.StartNew();
        fill(row_);
        // Values are read after this post, so what BeforePost fills in reaches the draft too.
        row_.Post();
        TColunas values;
        TScratchRow::TValues shown;
        for (const auto& [name, value] : row_.Values()) {
            const TField* f = rows_.FindField(name);
            // Nulls are dropped, so a new row tells the draft just the columns that hold
            // something.
            if (!f || f->FieldKind() != fkData || Nulo(value)) continue;
            shown.append({name, value});
            if (!f->origin.isEmpty()) values.append({f->origin, value});
        }
        draft_.Add(values);
        rows_.AddShown(shown);
        data::Invoke(rows_.AfterPost, &rows_);
    }

    void Altera(const TEdita& edit)
    {
        // Taken before the edit, because it both starts the scratch row and tells the draft which
        // row changes.
        const TScratchRow::TValues before = Mostrada(rows_);
        row_.StartEdit(before);
        if (edit) edit(row_);
        row_.Post();
        TColunas changed, was;
        TScratchRow::TValues shown;
        for (const auto& [name, value] : row_.Values()) {
            const TField* f = rows_.FindField(name);
            // The comparison is with the shown value, not with what the edit touched. An amount
            // taken from 100 to 120 gives changed 120 and was 100; one set to 120 and back to 100
            // gives nothing.
            if (!f || f->FieldKind() != fkData || Igual(value, f->Value())) continue;
            shown.append({name, value});
            if (!f->origin.isEmpty()) {
                changed.append({f->origin, value});
                was.append({f->origin, f->Value()});
            }
        }
        if (!shown.isEmpty()) {
            draft_.Change(ComoLida(rows_, before), changed, was);
            rows_.ShowValues(shown);
        }
        data::Invoke(rows_.AfterPost, &rows_);
    }

private:
    TDataSet& rows_;
    SaleDocument::TRowsDraft& draft_;
    TScratchRow row_;
};

void CurrentRow(const TDataSet& rows)
{
    if (!rows.Active() || rows.IsEmpty())
        throw EDatabaseError(QStringLiteral("%1: não há registro para alterar").arg(rows.Name));
}

} // namespace

TEscrita::TEscrita(TDataSet& rows, SaleDocument::TRowsDraft& draft) : vinculo_(rows, draft) {}

void Acrescenta(TDataSet& rows, const TEdita& fill)
{
    SaleDocument::TRowsDraft* draft = RascunhoDe(rows);
    if (!draft) {
        rows.Append();
        fill(rows);
        rows.Post();
        return;
    }
    TLinhaAParte(rows, *draft).Acrescenta(fill);
}

void Altera(TDataSet& rows, const TEdita& edit)
{
    SaleDocument::TRowsDraft* draft = RascunhoDe(rows);
    if (!draft) {
        rows.Edit();
        if (edit) edit(rows);
        rows.Post();
        return;
    }
    CurrentRow(rows);
    TLinhaAParte(rows, *draft).Altera(edit);
}

void Digitado(TDataSet& rows, const TField& field, const QString& text)
{
    // The field is found again by name because the row being edited may be the scratch row, not
    // the dataset that `field` belongs to.
    Altera(rows, [&](TDataSet& row) { row.FieldByName(field.FieldName())->SetText(text); });
}

void Remove(TDataSet& rows)
{
    SaleDocument::TRowsDraft* draft = RascunhoDe(rows);
    if (!draft) {
        rows.Delete();
        return;
    }
    CurrentRow(rows);
    // The row's values are collected before DropShown takes it off the display.
    draft->Remove(ComoLida(rows, Mostrada(rows)));
    rows.DropShown();
}

void Esvazia(TDataSet& rows)
{
    if (rows.Active())
        while (!rows.IsEmpty()) {
            // Going through Remove keeps both paths valid; the loop relies on each removal taking
            // one row out.
            rows.First();
            Remove(rows);
        }
}

bool Acrescentada(const TDataSet& rows)
{
    const SaleDocument::TRowsDraft* draft = RascunhoDe(rows);
    if (!draft) return rows.UpdateStatus() == usInserted;
    // A closed or empty dataset answers false, since it has no current row to look for among the
    // added ones.
    return rows.Active() && !rows.IsEmpty() && draft->Added(ComoLida(rows, Mostrada(rows)));
}

} // namespace CadVendaDinheiroEscrita
