#pragma once
// Reading and writing rows of the stays and rentals tables with named parameters: the one place
// their routines turn a statement's row into values.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

class TDatabase;
class TQuery;

namespace StaysRows {

using TParams = QList<QPair<QString, QVariant>>;

// The rental browser's own expressions for a line's service, size and form number, as the dialogs
// opened on its rows show them (i: the line, p: its product), each followed by a comma.
inline QString RentalListColumns()
{
    return QStringLiteral(
        "case when coalesce(i.servico,'') in ('','INFORMAR Nº') then 'INFORMAR Nº' "
        "when p.prod_apto>0 then 'CAÇAMBA '||p.prod_apto "
        "else cast(cast(i.qtde as numeric(18,3)) as varchar(30))||' '||coalesce(i.unidade,'')||' - '||i.servico "
        "end as servico_lista, "
        "i.vendaitem_tamanho||case when i.vendaitem_vazia='S' then ' (VAZIA)' else '' end as tamanho_lista, "
        "cast(cast(i.vendaitem_os as varchar(20))||coalesce(i.vendaitem_letra,'') as varchar(50)) as os_lista, ");
}

// The current row of an open query, by column name; a null column reads as 0 or empty.
class TRow {
public:
    explicit TRow(TQuery& q) : q_(q) {}
    QVariant Value(const char* column) const; // null stays null
    int Int(const char* column) const;
    double Double(const char* column) const;
    rtl::Currency Money(const char* column) const;
    QString Text(const char* column) const;
    QDateTime Date(const char* column) const; // null: an empty date-time
    QTime Time(const char* column) const;     // null: an invalid time

private:
    TQuery& q_;
};

void ForEach(TDatabase& db, const QString& sql, const TParams& params, const std::function<void(const TRow&)>& row);
int Exec(TDatabase& db, const QString& sql, const TParams& params);
// A typed null for an integer column, or the value.
QVariant Nullable(const QVariant& v);
QVariant Dt(const QDateTime& d); // null when empty
QVariant Money(const rtl::Currency& c);

} // namespace StaysRows
