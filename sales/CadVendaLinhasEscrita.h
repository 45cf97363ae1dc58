#pragma once
// The document's line rows read into figures and the changed ones written back, each row found
// again by its key (posting a line may move it in the list).

#include "sales/CadVendaCampos.h"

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
