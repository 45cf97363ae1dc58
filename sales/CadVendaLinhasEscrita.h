#pragma once
// The document's line rows read into figures and the changed ones written back, each row found
// again by its key (posting a line may move it in the list).

#include "sales/CadVendaCampos.h"

namespace SaleDocument {
class TLinesDraft;
}

#include <QList>
#include <QVariant>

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

// Posts a pending line and reads every row.
template <class T, class Read> TLinhasLidas<T> LinhasLe(TDataSet* l, Read read)
{
    TLinhasLidas<T> r;
    if (l->State() != dsBrowse) l->Post();
    for (l->First(); !l->Eof(); l->Next()) {
        r.Values.push_back(read(l));
        r.Keys.push_back(l->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
    }
    return r;
}

// Writes the rows whose figures `changed` tells from what was read.
template <class T, class Changed, class Write>
void LinhasGrava(TDataSet* l, const TLinhasLidas<T>& read, const std::vector<T>& now, Changed changed, Write write)
{
    for (size_t i = 0; i < now.size(); ++i) {
        if (!changed(read.Values[i], now[i]) || !l->Locate(QStringLiteral("COD_VENDAITEM"), read.Keys[i])) continue;
        l->Edit();
        write(l, now[i]);
        l->Post();
    }
}

// One line's columns changed, by its key (COD_VENDAITEM).
struct TLinhaAlterada {
    QVariant Key;
    QList<QPair<QString, QVariant>> Columns;
};

// Every change to the lines of a document being edited that the line form does not make goes
// through here: each row found again by its key, its columns changed, and the document's draft
// of the lines told. `semRegras`: the columns only, without the line's own post rules (the
// header's totals, the stock), as a pass over every line writes them. A line not found is skipped.
void LinhasAltera(TDataSet& lines, SaleDocument::TLinesDraft* draft, const std::vector<TLinhaAlterada>& changes,
                  bool semRegras);
