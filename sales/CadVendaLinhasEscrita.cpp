#include "sales/CadVendaLinhasEscrita.h"

#include "sales/CadVendaColeta.h"
#include "sales/SaleDocumentDraft.h"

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
