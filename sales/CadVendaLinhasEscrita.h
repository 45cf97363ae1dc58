#pragma once
// The document's line rows read into figures and the changed ones written back, each row found
// again by its key (posting a line may move it in the list).

#include "sales/CadVendaCampos.h"

namespace SaleDocument {
class TLinesDraft;
struct TSaleDocument;
} // namespace SaleDocument
namespace SaleLines {
struct TLinePlan;
struct TSaleSettings;
struct TStationContext;
} // namespace SaleLines
class TDatabase;

#include <QList>
#include <QVariant>

#include <functional>
#include <vector>

template <class T> struct TLinhasLidas {
    std::vector<T> Values;
    std::vector<QVariant> Keys;
};

// A column of the given rows (0-based, as the grid selects them), in their order.
inline QList<QVariant> LinhasColuna(const TDataSet* l, const std::vector<int>& rows,
                                    const char* column = "COD_VENDAITEM")
{
    QList<QVariant> values;
    TField* f = l->FieldByName(QLatin1String(column));
    for (int r : rows) values << l->RecordValue(r, f);
    return values;
}

inline QList<QVariant> LinhasColuna(const TDataSet* l, const char* column)
{
    std::vector<int> rows(l->RecordCount());
    for (int r = 0; r < int(rows.size()); ++r) rows[r] = r;
    return LinhasColuna(l, rows, column);
}

// Reads every row.
template <class T, class Read> TLinhasLidas<T> LinhasLe(TDataSet* l, Read read)
{
    TLinhasLidas<T> r;
    for (l->First(); !l->Eof(); l->Next()) {
        r.Values.push_back(read(l));
        r.Keys.push_back(l->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
    }
    return r;
}

// A line's columns with their values, in the order they are written.
using TColunasLinha = QList<QPair<QString, QVariant>>;

// One line's columns changed, by its key (COD_VENDAITEM).
struct TLinhaAlterada {
    QVariant Key;
    TColunasLinha Columns;
};

// Every change to the lines of a document being edited that the line form does not make goes
// through here: each row found again by its key, its columns changed, and the document's draft
// of the lines told. `semRegras`: the columns only, without the line's own post rules (the
// header's totals, the stock), as a pass over every line writes them. A line not found is skipped.
// With a draft the lines are left a view: without rules they show the columns and the draft takes
// them; with rules each line is edited and posted on a row of its own that carries the lines' own
// events (and their sources' data-change handlers), and the draft takes, and the lines show, the
// columns the row came to, before the lines' AfterPost runs. Without a draft the lines post.
void LinhasAltera(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TLinhaAlterada>& changes,
                  bool semRegras);

// New lines, each appended with its columns in their order (a column the rows lack is passed over,
// a null leaves it empty) and posted with the line's own post rules. `acrescentando`: the screen's
// flag that lets a line be appended, set only while each row is appended (its post is the
// ordinary one). With a draft each line is appended and posted on a row of its own with the lines'
// insert and post events, then handed over as LinhaNova hands it.
void LinhasInclui(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TColunasLinha>& added,
                  bool* acrescentando = nullptr);
// The current line of the lines as the document holds it, by field name: what the lines show, the
// draft's columns over it. A row of its own starts from it.
QList<QPair<QString, QVariant>> LinhaComoEsta(const TDataSet& lines, const SaleDocument::TLinesDraft& draft);
// A stored line a row of its own has just posted (its rules run there): the columns it changed go
// to the draft and the lines show them, with no cached change. Nothing when no line holds its key.
void LinhaEntregue(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row);
// A new line a row of its own has just posted (its rules run there): the document's add-line takes
// it as a line its row decided (the base columns that hold a value, nothing looked up or priced
// again), with what the draft's AddsBy gives, and the lines show it after the last one, with no
// cached change and no post of their own. `row` has the lines' data fields by name (a scratch row
// defined from them); a field the lines lack is passed over.
void LinhaNova(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row);
// The plan a form priced its new line by (the line routine's), with what the document's add-line
// needs beside it: the document (its sale), the company's settings, the station, and where the keys
// of further lines come from.
struct TPlanoDaLinha {
    TDatabase& Db;
    const SaleDocument::TSaleDocument& Document;
    const SaleLines::TLinePlan& Plan;
    const SaleLines::TSaleSettings& Settings;
    const SaleLines::TStationContext& Station;
    std::function<int()> Keys;
};
// The same over the plan the form priced the line by: the document's add-line makes the line (and
// whatever else the plan makes) with the row's base columns, nulls among them, as the answers'
// columns over the plan's line, and the lines show each line it holds after the last one: the
// first as the row shows it, another as the draft holds it. Refused: nothing is held or shown, and
// the refusal's text comes back (empty when held).
QString LinhaNova(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row, const TPlanoDaLinha& plano);
// The lines of the keys removed, in their order (a key no row holds is passed over). With a
// draft each goes with the lines' delete events on a row of its own: the draft removes it and the
// lines drop it before their AfterDelete runs, so that a pass the after-step makes over the lines
// no longer meets it.
void LinhasRemove(TDataSet& lines, SaleDocument::TLinesDraft* draft, const QList<QVariant>& keys);
// A column of the line of `key` that a routine has just stored with a statement of its own (a
// delivery): the line shows it and the draft takes it as the line as read, so the save neither
// writes it again nor misses the line. The line is left the current one; false when no row holds
// the key. No cached change is made; the draft is told directly.
bool LinhaGuardada(TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& key, const QString& column,
                   const QVariant& value);

// The changes of the rows whose figures `changed` tells from what was read: each one's key and
// the columns `columns` makes of its figures now.
template <class T, class Changed, class Columns> std::vector<TLinhaAlterada>
LinhasAlteradas(const TLinhasLidas<T>& read, const std::vector<T>& now, Changed changed, Columns columns)
{
    std::vector<TLinhaAlterada> r;
    for (size_t i = 0; i < now.size() && i < read.Values.size(); ++i)
        if (changed(read.Values[i], now[i])) r.push_back({read.Keys[i], columns(now[i])});
    return r;
}

// Those changes written through the one writer.
template <class T, class Changed, class Columns>
void LinhasGrava(TDataSet& l, SaleDocument::TLinesDraft* draft, const TLinhasLidas<T>& read, const std::vector<T>& now,
                 Changed changed, Columns columns, bool semRegras)
{
    LinhasAltera(l, draft, LinhasAlteradas(read, now, changed, columns), semRegras);
}

// A row's columns as the writer takes them, from the screens' lists of columns.
TColunasLinha ColunasDe(const TCampos& values);
