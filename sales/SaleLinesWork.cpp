/*
 * Marking and undoing are one and the same update: MarkWork hands Write real values, UndoWork
 * hands it nulls, and Write runs Statement's text once per line key inside a single transaction.
 */
#include "sales/SaleLinesWork.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <QString>

namespace SaleLines {

namespace {

// The step's two columns, the employee and the moment, written on one line by its key.
QString Statement(TWorkStep step)
{
    const QString who =
        step == TWorkStep::Started ? QStringLiteral("USUARIO_INICIOU") : QStringLiteral("USUARIO_CONCLUIU");
    return QStringLiteral("update VENDAITEM set ") + who + QStringLiteral(" = ?, ") + who +
           QStringLiteral("_HORA = ? where NOTA_FISCAL = ? and COD_VENDAITEM = ?");
}

void Write(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step, const QVariant& employee,
           const QVariant& at, const QString& what)
{
    // An empty list returns here, before any transaction is opened.
    if (lines.empty()) return;
    TTransactionGuard guard(&db, what);
    const QString sql = Statement(step);
    // The values must follow the placeholders' order: employee, moment, sale, item.
    for (const TLineKey& l : lines) data::CachedExec(db, sql, {employee, at, l.Sale, l.Item});
    guard.Commit();
}

} // namespace

void MarkWork(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step, int employee, const QDateTime& at)
{
    Write(db, lines, step, employee, at, QStringLiteral("Produção: marcar itens"));
}

void UndoWork(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step)
{
    // Nulls that still carry their type, bound to the same two parameters MarkWork fills.
    Write(db, lines, step, QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::QDateTime)),
          QStringLiteral("Produção: desfazer marca"));
}

} // namespace SaleLines
