#include "sales/CadVendaLinhasEscrita.h"

#include "platform/data/ScratchRow.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaColeta.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleLines.h"

#include <optional>
#include <stdexcept>

namespace {

const QString kKey = QStringLiteral("COD_VENDAITEM");

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A line of the lines on a row of its own, where the line's rules run as they ran on the lines
// themselves: the lines' own events and the data-change handlers of the sources over them (a
// line's taxes follow its value), each given the row. The lines are left a view: what the row
// comes to is handed to the document's draft, and the lines show it, before the lines' own
// after-step runs, as a post leaves the record in place before its AfterPost.
class TLinhaAParte {
public:
    TLinhaAParte(TDataSet& lines, SaleDocument::TLinesDraft& draft) : lines_(lines), draft_(draft)
    {
        row_.Name = lines.Name;
        row_.DefineFrom(lines);
        row_.OnCalcFields = lines.OnCalcFields;
        source_.SetDataSet(&row_);
        source_.OnDataChange = [this](TDataSource* s, TField* f) {
            // Told as the lines' sources are told: not while the lines' controls are disabled.
            if (lines_.ControlsDisabled()) return;
            const std::vector<TDataSource*> sources = lines_.DataSources();
            for (TDataSource* d : sources) data::Invoke(d->OnDataChange, s, f);
        };
    }

    // The current line's columns changed, with its edit and post rules.
    void Altera(const TColunasLinha& columns)
    {
        row_.BeforeEdit = lines_.BeforeEdit;
        row_.BeforePost = lines_.BeforePost;
        row_.BeforeCancel = lines_.BeforeCancel;
        row_.AfterPost = [this](TDataSet* d) {
            Entrega();
            data::Invoke(lines_.AfterPost, d);
        };
        row_.StartEdit(Linha());
        for (const auto& [column, value] : columns) row_.FieldByName(column)->SetValue(value);
        row_.Post();
    }

    // A new line with its insert and post rules (a column the lines lack is passed over).
    void Inclui(const TColunasLinha& columns, bool* acrescentando)
    {
        row_.BeforeInsert = lines_.BeforeInsert;
        row_.OnNewRecord = lines_.OnNewRecord;
        row_.AfterInsert = lines_.AfterInsert;
        row_.BeforePost = lines_.BeforePost;
        row_.BeforeCancel = lines_.BeforeCancel;
        row_.AfterPost = [this](TDataSet* d) {
            LinhaNova(lines_, draft_, row_);
            data::Invoke(lines_.AfterPost, d);
        };
        {
            std::optional<TcadVendaBusy> appending;
            if (acrescentando) appending.emplace(*acrescentando);
            row_.StartNew();
        }
        for (const auto& [column, value] : columns)
            if (TField* f = row_.FindField(column)) f->SetValue(value);
        row_.Post();
    }

    // The current line removed, with its delete rules; the lines show the next one.
    void Remove()
    {
        row_.BeforeDelete = lines_.BeforeDelete;
        row_.AfterDelete = [this, key = lines_.FieldByName(kKey)->Value()](TDataSet* d) {
            draft_.Remove(key.toInt());
            if (lines_.Locate(kKey, key)) lines_.DropShown();
            data::Invoke(lines_.AfterDelete, d);
        };
        row_.StartEdit(Linha());
        row_.Delete();
    }

private:
    TScratchRow::TValues Linha() const { return LinhaComoEsta(lines_, draft_); }

    void Entrega() { LinhaEntregue(lines_, draft_, row_); }

    TDataSet& lines_;
    SaleDocument::TLinesDraft& draft_;
    TScratchRow row_;
    TDataSource source_; // after the row: unlinked first
};

// Each data field of a row of its own with the lines' field of the same name, in the row's order; a
// field the lines lack, or hold as no data field, is passed over.
template <class Each> void CamposDaLinha(const TDataSet& lines, const TDataSet& row, Each each)
{
    for (int i = 0; i < row.FieldCount(); ++i) {
        const TField* f = row.Fields(i);
        if (f->FieldKind() != fkData) continue;
        if (const TField* l = lines.FindField(f->FieldName()); l && l->FieldKind() == fkData) each(*l, f->Value());
    }
}

} // namespace

TScratchRow::TValues LinhaComoEsta(const TDataSet& lines, const SaleDocument::TLinesDraft& draft)
{
    TScratchRow::TValues line;
    for (int i = 0; i < lines.FieldCount(); ++i)
        if (const TField* f = lines.Fields(i); f->FieldKind() == fkData) line.append({f->FieldName(), f->Value()});
    if (const auto held = draft.Line(lines.FieldByName(kKey)->AsInteger()))
        for (const auto& [column, value] : *held)
            for (auto& [name, shown] : line)
                if (name.compare(column, Qt::CaseInsensitive) == 0) shown = value;
    return line;
}

void LinhaEntregue(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row)
{
    const QVariant key = row.FieldByName(kKey)->Value();
    if (!lines.Locate(kKey, key)) return;
    TLinhaAlterada change{key, {}};
    for (int i = 0; i < row.FieldCount(); ++i) {
        const TField* f = row.Fields(i);
        if (f->FieldKind() != fkData) continue;
        const QVariant now = f->Value(), shown = lines.FieldByName(f->FieldName())->Value();
        if (Nulo(now) != Nulo(shown) || (!Nulo(now) && now != shown)) change.Columns.append({f->FieldName(), now});
    }
    LinhasAltera(lines, &draft, {change}, true);
}

void LinhasAltera(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TLinhaAlterada>& changes,
                  bool semRegras)
{
    if (changes.empty() || !lines.Active()) return;
    if (!draft && lines.State() != dsBrowse) lines.Post();
    if (draft && semRegras) {
        // The document takes the change and the dataset only shows it: no cached change, no post.
        for (const TLinhaAlterada& c : changes) {
            if (c.Columns.isEmpty() || !lines.Locate(kKey, c.Key)) continue;
            const int key = c.Key.toInt();
            // The draft meets the line as the dataset shows it before the change, then takes the
            // values as the dataset's fields hold them (their types and scales), as a post gives them,
            // with what they showed before: the line as read holds no blob to compare with.
            if (!draft->Line(key)) draft->Change(key, {});
            SaleLines::TColumns was, shown;
            for (const auto& [column, value] : c.Columns) {
                const TField* f = lines.FieldByName(column);
                was.push_back({f->origin.isEmpty() ? column : f->origin, f->Value()});
            }
            lines.ShowValues(c.Columns);
            for (const auto& [column, value] : c.Columns) {
                const TField* f = lines.FieldByName(column);
                shown.push_back({f->origin.isEmpty() ? column : f->origin, f->Value()});
            }
            draft->Change(key, shown, was);
        }
        return;
    }
    if (draft) {
        // The line's rules run on a row of its own; the draft takes what they make of it.
        TLinhaAParte parte(lines, *draft);
        for (const TLinhaAlterada& c : changes)
            if (!c.Columns.isEmpty() && lines.Locate(kKey, c.Key)) parte.Altera(c.Columns);
        return;
    }
    // Without a draft the dataset's post writes the change (without its post rules when asked).
    std::optional<CadVendaColeta::TSemEventos> quiet;
    if (semRegras)
        quiet.emplace(lines, std::initializer_list<CadVendaColeta::TSemEventos::TEvento>{&TDataSet::BeforePost});
    for (const TLinhaAlterada& c : changes) {
        if (c.Columns.isEmpty() || !lines.Locate(kKey, c.Key)) continue;
        lines.Edit();
        for (const auto& [column, value] : c.Columns) lines.FieldByName(column)->SetValue(value);
        lines.Post();
    }
}

void LinhasInclui(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TColunasLinha>& added,
                  bool* acrescentando)
{
    if (draft && lines.Active()) {
        TLinhaAParte parte(lines, *draft);
        for (const TColunasLinha& columns : added) parte.Inclui(columns, acrescentando);
        return;
    }
    for (const TColunasLinha& columns : added) {
        {
            std::optional<TcadVendaBusy> appending;
            if (acrescentando) appending.emplace(*acrescentando);
            lines.Append();
        }
        for (const auto& [column, value] : columns)
            if (TField* f = lines.FindField(column)) f->SetValue(value);
        lines.Post();
    }
}

void LinhaNova(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row)
{
    if (!lines.Active()) return;
    QList<QPair<QString, QVariant>> shown;
    SaleLines::TColumns given;
    CamposDaLinha(lines, row, [&](const TField& l, const QVariant& v) {
        shown.append({l.FieldName(), v});
        // As a post tells the draft: the base column, a value held.
        if (!l.origin.isEmpty() && !Nulo(v)) given.push_back({l.origin, v});
    });
    // The line as its row came to, priced and looked up by nobody again: through the document's
    // add-line, as every line of the document goes.
    const SaleLines::TLineResult made = draft.Add(SaleLines::GivenLine(given), SaleLines::Unasked());
    if (!made.Stored()) throw std::runtime_error(made.Message.toStdString());
    // A row without a key takes the one the add-line drew.
    if (!made.Lines.isEmpty())
        for (auto& [name, value] : shown)
            if (name.compare(kKey, Qt::CaseInsensitive) == 0 && (Nulo(value) || value.toInt() == 0))
                value = made.Lines.first().Item;
    lines.AddShown(shown);
}

QString LinhaNova(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row, const TPlanoDaLinha& plano)
{
    if (!lines.Active()) return QString();
    SaleLines::TAnswers answers = SaleLines::Unasked();
    QList<QPair<QString, QVariant>> shown, joined;
    CamposDaLinha(lines, row, [&](const TField& l, const QVariant& v) {
        shown.append({l.FieldName(), v});
        // The row's base columns as it holds them, a null one clearing the plan's.
        if (l.origin.isEmpty()) joined.append({l.FieldName(), v});
        else answers.Columns.push_back({l.origin, v});
    });
    const SaleLines::TLineResult made =
        draft.Add(plano.Db, plano.Document, plano.Plan, answers, plano.Settings, plano.Station, plano.Keys);
    if (!made.Stored()) return made.Message;
    for (qsizetype i = 0; i < made.Lines.size(); ++i) {
        if (i == 0) {
            lines.AddShown(shown);
            continue;
        }
        // Another line the plan made: its base columns as the draft holds them, the rest as the row's.
        const std::optional<SaleLines::TColumns> held = draft.Line(made.Lines[i].Item);
        QList<QPair<QString, QVariant>> other = joined;
        for (int f = 0; f < lines.FieldCount(); ++f) {
            const TField* l = lines.Fields(f);
            if (l->FieldKind() != fkData || l->origin.isEmpty()) continue;
            QVariant value;
            for (const auto& [column, v] : held ? *held : SaleLines::TColumns())
                if (column.compare(l->origin, Qt::CaseInsensitive) == 0) value = v;
            other.append({l->FieldName(), value});
        }
        lines.AddShown(other);
    }
    return QString();
}

void LinhasRemove(TDataSet& lines, SaleDocument::TLinesDraft* draft, const QList<QVariant>& keys)
{
    if (draft && lines.Active()) {
        TLinhaAParte parte(lines, *draft);
        for (const QVariant& key : keys)
            if (lines.Locate(kKey, key)) parte.Remove();
        return;
    }
    for (const QVariant& key : keys)
        if (lines.Locate(kKey, key)) lines.Delete();
}

bool LinhaGuardada(TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& key, const QString& column,
                   const QVariant& value)
{
    if (!lines.Locate(kKey, key)) return false;
    // The line shows the value as read, so that neither a discard nor a save's end takes it back.
    TField* f = lines.FieldByName(column);
    lines.SetStoredValue(f, value);
    if (draft && !f->origin.isEmpty()) draft->Stored(key.toInt(), f->origin, f->Value());
    return true;
}

TColunasLinha ColunasDe(const TCampos& values)
{
    TColunasLinha columns;
    for (const auto& [column, value] : values) columns.append({QLatin1String(column), value});
    return columns;
}
