/*
 * Builds the document's tables and queries from static descriptions, tears them down again, and
 * prepares the rows of a building-material column document. NovaTabela and NovaConsulta configure
 * the sets, and Destroi closes and deletes them along with their data sources. TextosDaLinha
 * changes only how two line fields are displayed. LancaColunas replaces the document lines marked
 * as column lines with newly computed ones, through the same add and remove calls as other lines.
 */
#include "sales/CadVendaConjuntos.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentSave.h"

namespace CadVendaConjuntos {

TTable* NovaTabela(TDatabase& db, const TTabela& spec, TDataSource* master)
{
    auto* t = new TTable(&db);
    t->Name = QLatin1String(spec.name);
    t->TableName = QLatin1String(spec.table);
    if (spec.index) t->IndexFieldNames = QLatin1String(spec.index);
    // Handed over only, not marked a view: the header and the money rows are made so and are still
    // edited; the screen marks the lists that only show the document (SetViewOnly).
    if (spec.rows != TLinhas::Proprias) t->SetUpdatesHandedOver(true);
    // Such a table's pending changes go to StoreRows. The closure copies the table name, so
    // TableName must be set before this point, and keeps a pointer to the database, which must
    // outlive the table.
    if (spec.rows == TLinhas::VistaGravada)
        t->SetChangesWriter([db = &db, table = t->TableName](const std::vector<TPendingChange>& changes) {
            SaleDocumentSave::StoreRows(*db, {table, changes});
        });
    // A master requires masterFields in the description; without a master they are ignored.
    if (master) {
        t->SetMasterSource(master);
        t->MasterFields = QLatin1String(spec.masterFields);
    }
    if (spec.filter) t->SetFilter(QLatin1String(spec.filter));
    if (spec.filtered) t->SetFiltered(true);
    if (spec.cached) t->SetCachedUpdates(true);
    return t;
}

TQuery* NovaConsulta(TDatabase& db, const TConsulta& spec)
{
    auto* q = new TQuery(&db);
    q->Name = QLatin1String(spec.name);
    // With null or empty SQL the query is returned without text. When ofDocument is set, the text
    // must come first and contain pNotafiscal, as the parameter is filled just below.
    if (spec.sql && *spec.sql) q->SQL.SetText(QString::fromLatin1(spec.sql));
    if (spec.ofDocument) {
        q->RequestLive = true;
        q->ParamByName(QStringLiteral("pNotafiscal")).SetAsInteger(-1);
        q->SetCachedUpdates(true);
    }
    return q;
}

void Destroi(const std::vector<TDataSet*>& sets, const std::vector<TDataSource*>& sources)
{
    CadVendaColeta::Fecha(sets);
    // Sources are detached before the sets are deleted, so none is left pointing at a freed set.
    // The caller's own pointers dangle afterwards and must be dropped.
    for (TDataSource* d : sources) d->SetDataSet(nullptr);
    for (TDataSet* s : sets) delete s;
    for (TDataSource* d : sources) delete d;
}

// Display only: the stored values stay as they are. The business is asked each time a text is
// drawn, so a change of it shows without setting the handlers again. A set lacking either field is
// accepted.
void TextosDaLinha(TDataSet& lines, std::function<QString()> business)
{
    if (TField* servico = lines.FindField(QStringLiteral("SERVICO")))
        servico->OnGetText = [business = std::move(business)](TField* f, QString& text, bool) {
            text = CadVendaRules::ServicoText(business(), f->AsString());
        };
    if (TField* os = lines.FindField(QStringLiteral("VENDAITEM_OS")))
        os->OnGetText = [d = &lines](TField* f, QString& text, bool) {
            TField* letter = d->FindField(QStringLiteral("VENDAITEM_LETRA"));
            // Order 125 with the letter "B " shows as "125B"; a null order shows nothing, even if
            // a letter is there.
            text = f->IsNull() ? QString() : f->AsString() + (letter ? letter->AsString().trimmed() : QString());
        };
}

CadVendaDetalhes::TEmEdicao NovaColuna(const QVariant& document, int& largest)
{
    // The counter is raised before use and kept by the caller: with 3 as the largest code the new
    // row gets 4, and the next one 5, even before either is saved.
    return {true, {{QStringLiteral("NOTA_FISCAL"), document}, {QStringLiteral("COLUNAS_CODIGO"), ++largest}}};
}

QList<QVariant> LinhasDasColunas(const QList<QVariant>& keys, const QList<QVariant>& coluna)
{
    QList<QVariant> made;
    // Keys and marks are paired by position, and the longer list's surplus is ignored.
    for (qsizetype i = 0; i < keys.size() && i < coluna.size(); ++i)
        if (coluna[i].toString().trimmed() == QLatin1String("S")) made << keys[i];
    return made;
}

void LancaColunas(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TCampos>& columnLines)
{
    // A pending line is posted only when it holds a change, as a move to the first line does.
    lines.First();
    // Old column lines go before the new ones are added, so the search for marked rows cannot pick
    // up a line just made. With no new lines this step still clears the old ones.
    LinhasRemove(lines, draft, LinhasDasColunas(LinhasColuna(&lines, "COD_VENDAITEM"), LinhasColuna(&lines, "COLUNA")));
    std::vector<TColunasLinha> added;
    for (const TCampos& line : columnLines) added.push_back(ColunasDe(line));
    LinhasInclui(lines, draft, added);
}

} // namespace CadVendaConjuntos
