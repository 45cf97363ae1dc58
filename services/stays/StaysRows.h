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
// A rental line as the browser lists it, for the dialogs opened on its rows: the browser's own
// expressions for its service, size and form number (SERVICO_LISTA, TAMANHO_LISTA, OS_LISTA)
// and `columns` over the line (i), its sale (v), its product (p) and what `joins` adds.
void ForListedLine(TDatabase& db, int sale, int item, const QString& columns, const QString& joins,
                   const std::function<void(const TRow&)>& row);
int Exec(TDatabase& db, const QString& sql, const TParams& params);
// A typed null for an integer column, or the value.
QVariant Nullable(const QVariant& v);
QVariant Dt(const QDateTime& d); // null when empty
QVariant Money(const rtl::Currency& c);

} // namespace StaysRows
