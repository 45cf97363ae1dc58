/*
 * Runs SQL with named parameters and reads the resulting rows by column name. ForEach and Exec
 * each create a query for the one call and bind through the same helper; ForEach passes every row
 * to a callback as a TRow. ForListedLine wraps ForEach with a fixed select for one sale line.
 */
#include "services/stays/StaysRows.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

namespace StaysRows {

QVariant TRow::Value(const char* column) const
{
    TField* f = q_.FieldByName(QString::fromLatin1(column));
    return f->IsNull() ? QVariant() : f->Value();
}

int TRow::Int(const char* column) const { return q_.FieldByName(QString::fromLatin1(column))->AsInteger(); }

double TRow::Double(const char* column) const { return q_.FieldByName(QString::fromLatin1(column))->AsFloat(); }

rtl::Currency TRow::Money(const char* column) const { return rtl::Currency(Double(column)); }

QString TRow::Text(const char* column) const { return q_.FieldByName(QString::fromLatin1(column))->AsString(); }

QDateTime TRow::Date(const char* column) const
{
    TField* f = q_.FieldByName(QString::fromLatin1(column));
    if (f->IsNull()) return QDateTime();
    const QVariant v = f->Value();
    // A value not held as a date-time goes through the numeric date of the runtime library.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : rtl::DateTimeToQDateTime(f->AsDateTime());
}

QTime TRow::Time(const char* column) const
{
    TField* f = q_.FieldByName(QString::fromLatin1(column));
    if (f->IsNull()) return QTime();
    const QVariant v = f->Value();
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    // A column with a full timestamp gives its time part only.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
    return rtl::DateTimeToQDateTime(f->AsDateTime()).time();
}

namespace {

void Bind(TQuery& q, const TParams& params)
{
    for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
}

} // namespace

void ForEach(TDatabase& db, const QString& sql, const TParams& params, const std::function<void(const TRow&)>& row)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    Bind(q, params);
    q.Open();
    // One TRow serves the whole loop and reads whatever row the query stands on, so a callback
    // must copy the values it needs and not keep the TRow.
    const TRow r(q);
    for (; !q.Eof(); q.Next()) row(r);
}

void ForListedLine(TDatabase& db, int sale, int item, const QString& columns, const QString& joins,
                   const std::function<void(const TRow&)>& row)
{
    // An empty service lists as 'INFORMAR Nº', a product with prod_apto 12 as 'CAÇAMBA 12', and
    // otherwise quantity 2 of unit UN as '2.000 UN - ' and the service. The caller's columns
    // follow a trailing comma, so they must not be empty, and joins may use the aliases i, v and
    // p.
    ForEach(
        db,
        QStringLiteral(
            "select case when coalesce(i.servico,'') in ('','INFORMAR Nº') then 'INFORMAR Nº' "
            "when p.prod_apto>0 then 'CAÇAMBA '||p.prod_apto "
            "else cast(cast(i.qtde as numeric(18,3)) as varchar(30))||' '||coalesce(i.unidade,'')||' - '||i.servico "
            "end as servico_lista, "
            "i.vendaitem_tamanho||case when i.vendaitem_vazia='S' then ' (VAZIA)' else '' end as tamanho_lista, "
            "cast(cast(i.vendaitem_os as varchar(20))||coalesce(i.vendaitem_letra,'') as varchar(50)) as os_lista, ") +
            columns +
            QStringLiteral(" from vendaitem i join venda v on v.nota_fiscal = i.nota_fiscal "
                           "left join produtos p on p.cod_produto = i.cod_produto ") +
            joins + QStringLiteral(" where i.nota_fiscal = :pVenda and i.cod_vendaitem = :pItem"),
        {{QStringLiteral("pVenda"), sale}, {QStringLiteral("pItem"), item}}, row);
}

int Exec(TDatabase& db, const QString& sql, const TParams& params)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    Bind(q, params);
    q.ExecSQL();
    // Lets the caller see whether the statement touched a row at all.
    return q.RowsAffected();
}

// An invalid variant carries no type, so it is replaced by a null typed as integer.
QVariant Nullable(const QVariant& v) { return v.isValid() && !v.isNull() ? v : QVariant(QMetaType(QMetaType::Int)); }

QVariant Dt(const QDateTime& d) { return d.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(d); }

QVariant Money(const rtl::Currency& c) { return c.ToDouble(); }

} // namespace StaysRows
