#include "sales/CadVendaDetalhesEscrita.h"

#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "platform/data/ScratchRow.h"
#include "sales/SaleDocumentDraft.h"

#include <algorithm>
#include <vector>

namespace CadVendaColeta {

const SaleDocument::TRowsDraft* TRascunhos::De(const TDataSet* rows) const
{
    const auto it = Linhas.find(rows);
    return it == Linhas.end() ? nullptr : &it->second;
}

} // namespace CadVendaColeta

namespace CadVendaDetalhes {

namespace {

using TRowsDraft = SaleDocument::TRowsDraft;
using TColunas = TRowsDraft::TColumns;

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
bool Blob(const TField& f) { return f.DataType() == ftBlob || f.DataType() == ftMemo || f.DataType() == ftGraphic; }
// A column the draft holds: a data field over a base column.
bool DaTabela(const TField& f) { return f.FieldKind() == fkData && !f.origin.isEmpty(); }

TRowsDraft& Rascunho(CadVendaColeta::TRascunhos& drafts, const TDataSet& rows)
{
    const auto it = drafts.Linhas.find(&rows);
    if (it == drafts.Linhas.end())
        throw EDatabaseError(rows.Name + QStringLiteral(": as linhas não seguem o documento"));
    return it->second;
}

// The current row as the draft knows a row: every base column but the blobs, as it stands.
TColunas ComoEsta(const TDataSet& rows)
{
    TColunas row;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (const TField* f = rows.Fields(i); DaTabela(*f) && !Blob(*f)) row.append({f->origin, f->Value()});
    return row;
}

// Each field named, found before anything is shown (an unknown name raises here).
std::vector<const TField*> Campos(const TDataSet& rows, const TValores& values)
{
    std::vector<const TField*> fields;
    for (const auto& [name, value] : values) fields.push_back(rows.FieldByName(name));
    return fields;
}

// The complement rows shown for one line while it lives, then for the line shown before.
class TNaLinha {
public:
    TNaLinha(TDataSet& rows, const QVariant& line) : rows_(rows), filter_(rows.Filter()), filtered_(rows.Filtered())
    {
        rows.SetFilter(QStringLiteral("COD_VENDAITEM=") + QString::number(line.toInt()));
        rows.SetFiltered(true);
    }
    ~TNaLinha()
    {
        try {
            rows_.SetFilter(filter_);
            rows_.SetFiltered(filtered_);
        } catch (const std::exception&) {
            // The rows follow the current line again at its next move.
        }
    }
    TNaLinha(const TNaLinha&) = delete;
    TNaLinha& operator=(const TNaLinha&) = delete;

private:
    TDataSet& rows_;
    QString filter_;
    bool filtered_;
};

const QString kTexto = QStringLiteral("VENDAITEMCOMPL_DESCRICAO");

// The writes of the rows, over their draft: each is shown first, then the draft takes it as a
// cached post told it (the base columns, the fields' values as they hold them, a change's columns
// with their earlier values).

void Acrescido(TRowsDraft& draft, TDataSet& rows, const TValores& values)
{
    const std::vector<const TField*> fields = Campos(rows, values);
    rows.AddShown(values);
    TColunas added;
    for (const TField* f : fields)
        if (DaTabela(*f) && !Nulo(f->Value())) added.append({f->origin, f->Value()});
    draft.Add(added);
}

void Alterado(TRowsDraft& draft, TDataSet& rows, const TValores& values)
{
    const std::vector<const TField*> fields = Campos(rows, values);
    const TColunas before = ComoEsta(rows);
    std::vector<QVariant> was;
    for (const TField* f : fields) was.push_back(f->Value());
    rows.ShowValues(values);
    TColunas changed, changedWas;
    for (size_t i = 0; i < fields.size(); ++i)
        if (const TField* f = fields[i]; DaTabela(*f) && !data::SameValue(was[i], f->Value())) {
            changed.append({f->origin, f->Value()});
            changedWas.append({f->origin, was[i]});
        }
    if (!changed.isEmpty()) draft.Change(before, changed, changedWas);
}

void Removido(TRowsDraft& draft, TDataSet& rows)
{
    const TColunas before = ComoEsta(rows);
    rows.DropShown();
    draft.Remove(before);
}

} // namespace

void Acrescenta(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TValores& values)
{
    Acrescido(Rascunho(drafts, rows), rows, values);
}

void Altera(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TValores& values)
{
    Alterado(Rascunho(drafts, rows), rows, values);
}

void Remove(CadVendaColeta::TRascunhos& drafts, TDataSet& rows) { Removido(Rascunho(drafts, rows), rows); }

TValores Atual(const TDataSet& rows)
{
    TValores row;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (const TField* f = rows.Fields(i); f->FieldKind() == fkData) row.append({f->FieldName(), f->Value()});
    return row;
}

void Grava(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TEmEdicao& row, const TValores& values)
{
    if (!row.Nova) {
        Altera(drafts, rows, values);
        return;
    }
    TValores added = row.Valores;
    for (const auto& [name, value] : values) {
        const auto same = [&](const QPair<QString, QVariant>& p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        };
        if (const auto it = std::find_if(added.begin(), added.end(), same); it != added.end()) it->second = value;
        else added.append({name, value});
    }
    Acrescenta(drafts, rows, added);
}

void Complemento(TDatabase& db, CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const QVariant& document,
                 const QVariant& line, const QVariant& text)
{
    if (!rows.Active() || Nulo(line)) return;
    const TNaLinha shown(rows, line);
    rows.First();
    if (!rows.IsEmpty()) {
        Altera(drafts, rows, {{kTexto, text}});
    } else if (!Nulo(text) && !text.toString().isEmpty()) {
        // The key from its generator, as the insert's trigger would draw it: the row shown then
        // stands for the stored one, so a later change or removal finds it before the document is
        // read again.
        Acrescenta(drafts, rows,
                   {{QStringLiteral("VENDAITEMCOMPL_CODIGO"),
                     QVariant::fromValue(db.GenId(QStringLiteral("GEN_VENDAITEMCOMPL_ID")))},
                    {QStringLiteral("NOTA_FISCAL"), document},
                    {QStringLiteral("COD_VENDAITEM"), line},
                    {kTexto, text}});
    }
}

void RemoveComplementos(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const QVariant& line)
{
    if (!rows.Active() || Nulo(line)) return;
    const TNaLinha shown(rows, line);
    for (rows.First(); !rows.IsEmpty(); rows.First()) Remove(drafts, rows);
}

} // namespace CadVendaDetalhes

namespace CadVendaDinheiroEscrita {

namespace {

namespace D = CadVendaDetalhes;

SaleDocument::TRowsDraft* RascunhoDe(const TDataSet& rows) { return TEscrita::TVinculo::De(rows); }

// The current row on a row of its own that carries the rows' own events: the rows show what it
// comes to and the draft takes it, through the details' writes, before the rows' after-post runs
// on them.
class TLinhaAParte {
public:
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
        row_.Post();
        // The row's data fields that hold a value.
        D::TValores shown;
        for (const auto& [name, value] : row_.Values())
            if (const TField* f = rows_.FindField(name); f && f->FieldKind() == fkData && !D::Nulo(value))
                shown.append({name, value});
        D::Acrescido(draft_, rows_, shown);
        data::Invoke(rows_.AfterPost, &rows_);
    }

    void Altera(const TEdita& edit)
    {
        row_.StartEdit(D::Atual(rows_));
        if (edit) edit(row_);
        row_.Post();
        // The row's data fields that differ from the row shown.
        D::TValores shown;
        for (const auto& [name, value] : row_.Values())
            if (const TField* f = rows_.FindField(name);
                f && f->FieldKind() == fkData && !data::SameValue(value, f->Value()))
                shown.append({name, value});
        if (!shown.isEmpty()) D::Alterado(draft_, rows_, shown);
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
    D::Removido(*draft, rows);
}

void Esvazia(TDataSet& rows)
{
    if (rows.Active())
        while (!rows.IsEmpty()) {
            rows.First();
            Remove(rows);
        }
}

bool Acrescentada(const TDataSet& rows)
{
    const SaleDocument::TRowsDraft* draft = RascunhoDe(rows);
    if (!draft) return rows.UpdateStatus() == usInserted;
    return rows.Active() && !rows.IsEmpty() && draft->Added(D::ComoEsta(rows));
}

} // namespace CadVendaDinheiroEscrita
