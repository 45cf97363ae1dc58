#pragma once
// A column of the sale screens' datasets read or written by name. A missing column, a closed
// dataset or one without a current row reads as empty text or 0, and a write to a missing column
// does nothing: the screens share datasets whose columns differ by document kind.

#include "platform/data/DB.h"
#include "platform/rtl/DateUtils.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

inline QString CampoTexto(const TDataSet* s, const char* column)
{
    if (!s || !s->Active() || (s->IsEmpty() && s->State() == dsBrowse)) return QString();
    TField* f = s->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

inline double CampoNumero(const TDataSet* s, const char* column)
{
    TField* f = s && s->Active() ? s->FindField(QLatin1String(column)) : nullptr;
    return f ? f->AsFloat() : 0;
}

// A date column's day; none when null.
inline QDate CampoData(const TDataSet* s, const char* column)
{
    TField* f = s && s->Active() ? s->FindField(QLatin1String(column)) : nullptr;
    return f && !f->IsNull() ? rtl::DateTimeToQDateTime(f->AsDateTime()).date() : QDate();
}

// A money column, as four-decimal money.
inline rtl::Currency CampoMoeda(const TDataSet* s, const char* column)
{
    TField* f = s && s->Active() ? s->FindField(QLatin1String(column)) : nullptr;
    return f ? f->AsCurrency() : rtl::Currency();
}

// A null value clears the column.
inline void CampoGrava(TDataSet* s, const char* column, const QVariant& v)
{
    TField* f = s ? s->FindField(QLatin1String(column)) : nullptr;
    if (!f) return;
    if (v.isNull()) f->Clear();
    else f->SetValue(v);
}

inline void CampoGravaNumero(TDataSet* s, const char* column, double v)
{
    if (TField* f = s ? s->FindField(QLatin1String(column)) : nullptr) f->SetAsFloat(v);
}

inline void CampoGravaMoeda(TDataSet* s, const char* column, rtl::Currency v)
{
    if (TField* f = s ? s->FindField(QLatin1String(column)) : nullptr) f->SetAsCurrency(v);
}

// Columns with their values, written in their order.
using TCampos = std::vector<std::pair<const char*, QVariant>>;
inline void CampoGravaTodos(TDataSet* s, const TCampos& values)
{
    for (const auto& [column, v] : values) CampoGrava(s, column, v);
}

// A row's columns, then its money columns (a struct of `Columns` and `Money`), in their order.
template <class V> void CampoGravaLinha(TDataSet* s, const V& values)
{
    CampoGravaTodos(s, values.Columns);
    for (const auto& [column, v] : values.Money) CampoGravaMoeda(s, column, v);
}

// A new row of the values, posted.
inline void CampoAcrescenta(TDataSet* s, const TCampos& values)
{
    s->Append();
    CampoGravaTodos(s, values);
    s->Post();
}
template <class V> void CampoAcrescentaLinha(TDataSet* s, const V& values)
{
    s->Append();
    CampoGravaLinha(s, values);
    s->Post();
}

// The column's display and edit masks.
inline void CampoFormato(TDataSet* s, const char* column, const QString& display, const QString& edit)
{
    TField* f = s ? s->FindField(QLatin1String(column)) : nullptr;
    if (!f) return;
    f->DisplayFormat = display;
    f->EditFormat = edit;
}
