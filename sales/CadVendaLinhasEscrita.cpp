#include "sales/CadVendaLinhasEscrita.h"

#include "sales/CadVendaBusy.h"
#include "sales/CadVendaColeta.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleLines.h"

#include <optional>

void LinhasAltera(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TLinhaAlterada>& changes,
                  bool semRegras)
{
    if (changes.empty() || !lines.Active()) return;
    if (lines.State() != dsBrowse) lines.Post();
    if (draft && semRegras) {
        // The document takes the change and the dataset only shows it: no cached change, no post.
        for (const TLinhaAlterada& c : changes) {
            if (c.Columns.isEmpty() || !lines.Locate(QStringLiteral("COD_VENDAITEM"), c.Key)) continue;
            const int key = c.Key.toInt();
            // The draft meets the line as the dataset shows it before the change, then takes the
            // values as the dataset's fields hold them (their types and scales), as a post gives them.
            if (!draft->Line(key)) draft->Change(key, {});
            lines.ShowValues(c.Columns);
            SaleLines::TColumns shown;
            for (const auto& [column, value] : c.Columns) {
                const TField* f = lines.FieldByName(column);
                shown.push_back({f->origin.isEmpty() ? column : f->origin, f->Value()});
            }
            draft->Change(key, shown);
        }
        return;
    }
    // With the line's rules, the dataset's post runs them and the draft follows it (its cache watcher).
    std::optional<CadVendaColeta::TSemEventos> quiet;
    if (semRegras)
        quiet.emplace(lines, std::initializer_list<CadVendaColeta::TSemEventos::TEvento>{&TDataSet::BeforePost});
    for (const TLinhaAlterada& c : changes) {
        if (c.Columns.isEmpty() || !lines.Locate(QStringLiteral("COD_VENDAITEM"), c.Key)) continue;
        lines.Edit();
        for (const auto& [column, value] : c.Columns) lines.FieldByName(column)->SetValue(value);
        lines.Post();
    }
}

void LinhasInclui(TDataSet& lines, SaleDocument::TLinesDraft*, const std::vector<TColunasLinha>& added,
                  bool* acrescentando)
{
    // The draft follows the dataset's posts (its cache watcher) while the dataset is the buffer.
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
    if (lines.State() != dsBrowse) lines.Post();
    QList<QPair<QString, QVariant>> shown;
    SaleLines::TColumns held;
    for (int i = 0; i < row.FieldCount(); ++i) {
        const TField* f = row.Fields(i);
        if (f->FieldKind() != fkData) continue;
        const TField* l = lines.FindField(f->FieldName());
        if (!l || l->FieldKind() != fkData) continue;
        shown.append({l->FieldName(), f->Value()});
        // As a post tells the draft: the base column, a value held.
        if (const QVariant v = f->Value(); !l->origin.isEmpty() && v.isValid() && !v.isNull())
            held.push_back({l->origin, v});
    }
    draft.Add(held);
    lines.AddShown(shown);
}

QString LinhaNova(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row, const TPlanoDaLinha& plano)
{
    if (!lines.Active()) return QString();
    if (lines.State() != dsBrowse) lines.Post();
    SaleLines::TAnswers answers = SaleLines::Unasked();
    QList<QPair<QString, QVariant>> shown, joined;
    for (int i = 0; i < row.FieldCount(); ++i) {
        const TField* f = row.Fields(i);
        if (f->FieldKind() != fkData) continue;
        const TField* l = lines.FindField(f->FieldName());
        if (!l || l->FieldKind() != fkData) continue;
        shown.append({l->FieldName(), f->Value()});
        // The row's base columns as it holds them, a null one clearing the plan's.
        if (l->origin.isEmpty()) joined.append({l->FieldName(), f->Value()});
        else answers.Columns.push_back({l->origin, f->Value()});
    }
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

void LinhasRemove(TDataSet& lines, SaleDocument::TLinesDraft*, const QList<QVariant>& keys)
{
    for (const QVariant& key : keys)
        if (lines.Locate(QStringLiteral("COD_VENDAITEM"), key)) lines.Delete();
}

bool LinhaGuardada(TDataSet& lines, SaleDocument::TLinesDraft*, const QVariant& key, const QString& column,
                   const QVariant& value)
{
    // The draft takes the value through the dataset's cache watcher while the dataset is the buffer.
    if (!lines.Locate(QStringLiteral("COD_VENDAITEM"), key)) return false;
    lines.SetStoredValue(lines.FieldByName(column), value);
    return true;
}

TColunasLinha ColunasDe(const TCampos& values)
{
    TColunasLinha columns;
    for (const auto& [column, value] : values) columns.append({QLatin1String(column), value});
    return columns;
}
