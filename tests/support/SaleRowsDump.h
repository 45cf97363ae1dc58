#pragma once
// Every row a kind of sale writes, as text to compare with a committed reference: every column of
// every row of the sale's tables, the money tables, the stock and the kind's own tables, nulls
// left out, rows in key order. The keys come from generators restarted at a fixed value, and a
// moment the clock gave while the test ran reads "<agora>", so the dump is the same on any day.

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace salerows {

struct TTable {
    QString Name;
    QString Order;                         // ORDER BY of its rows; empty: the rows sorted as text
    QString Columns = QStringLiteral("*"); // the columns dumped (DumpByValue)
};

// The tables every sale writes to, in this order.
inline QList<TTable> SaleTables()
{
    return {{"VENDA", "NOTA_FISCAL"},
            {"VENDAITEM", "NOTA_FISCAL, COD_VENDAITEM"},
            {"CAD_VENDAITEMCOMPL", "VENDAITEMCOMPL_CODIGO"},
            {"CAD_FORMAPGTONFE", "FORMAPGTONFE_CODIGO"},
            {"RECEBER", "REC_CODIGO"},
            {"CAIXA", "COD_CAIXA"},
            {"CAIXA_BANCO", "COD_CAIXA_BANCO"},
            {"CHEQUES", "NR_SEQ"},
            {"PARCELAS_PAGAR", "CD_CONTASPAGAR"},
            {"LOG_PRODUTOS", ""},
            {"PRODUTOS", "COD_PRODUTO"}};
}

// Restarts every generator of the database below `base` at `base`, so that the keys a test makes
// do not depend on how far the template's generators had gone.
inline void FixKeys(TDatabase& db, int base = 1000)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                                 "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.Fields(0)->AsString();
    q.Close();
    for (const QString& g : names) {
        const qint64 at =
            db.QueryValue(QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(g)).toLongLong();
        if (at < base) db.ExecDirect(QStringLiteral("ALTER SEQUENCE \"%1\" RESTART WITH %2").arg(g).arg(base));
    }
}

// The moments of a test's run: a value inside reads "<agora>"; so does a day of the run (a date,
// or a moment at midnight: a due date counted from today).
struct TRun {
    QDateTime From = QDateTime::currentDateTime().addSecs(-60);
};

// When the test program started: every moment the clock gives its tests comes after it.
inline const QDateTime ProgramStart = QDateTime::currentDateTime().addSecs(-60);

// A moment the clock gave between `from` and now: a date, or a moment at midnight, of one of those
// days; any other moment inside them. A fixed date of a fixture, past or future, is not one.
inline bool FromTheClock(const QDateTime& when, bool dateOnly, const QDateTime& from = ProgramStart)
{
    const QDateTime until = QDateTime::currentDateTime().addSecs(60);
    const bool runDay = when.date() >= from.date() && when.date() <= until.date();
    if (dateOnly || when.time() == QTime(0, 0)) return runDay;
    return when >= from && when <= until;
}

inline QString Dump(TDatabase& db, const QList<TTable>& tables, const TRun& run)
{
    const auto clock = [&](const QDateTime& when, bool dateOnly) { return FromTheClock(when, dateOnly, run.From); };
    QStringList out;
    for (const TTable& t : tables) {
        TQuery q(&db);
        q.SQL.SetText(t.Order.isEmpty() ? QStringLiteral("SELECT * FROM %1").arg(t.Name)
                                        : QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t.Name, t.Order));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i) {
                TField* f = q.Fields(i);
                if (f->IsNull()) continue;
                const QVariant v = f->Value();
                QString text;
                if (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTime) {
                    const QDateTime when = rtl::DateTimeToQDateTime(f->AsDateTime());
                    text = f->DataType() != ftTime && clock(when, f->DataType() == ftDate)
                               ? QStringLiteral("<agora>")
                               : when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
                } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                    text = QString::number(v.toDouble(), 'g', 15);
                } else {
                    text = v.toString();
                }
                cols << f->FieldName() + QLatin1Char('=') + text;
            }
            rows << t.Name + QLatin1Char(' ') + cols.join(QStringLiteral("; "));
        }
        if (t.Order.isEmpty()) rows.sort();
        out << rows;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The money tables' dump of the older references: the same rows and columns, but a value is told
// a moment by its type (a time of day prints as read) and the rows are never sorted as text.
inline QString DumpByValue(TDatabase& db, const QList<TTable>& tables)
{
    QStringList out;
    for (const TTable& t : tables) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t.Columns, t.Name, t.Order));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i) {
                TField* f = q.Fields(i);
                if (f->IsNull()) continue;
                const QVariant v = f->Value();
                QString text;
                if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
                    const QDateTime when = v.toDateTime();
                    text = FromTheClock(when, v.typeId() == QMetaType::QDate)
                               ? QStringLiteral("<agora>")
                               : when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
                } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                    text = QString::number(v.toDouble(), 'g', 15);
                } else {
                    text = v.toString();
                }
                cols << f->FieldName() + QLatin1Char('=') + text;
            }
            out << t.Name + QLatin1Char(' ') + cols.join(QStringLiteral("; "));
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace salerows
