#include "sales/SaleLinesWork.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <QString>

namespace SaleLines {

namespace {

QString Statement(TWorkStep step, bool clear)
{
    const bool started = step == TWorkStep::Started;
    if (clear)
        return started ? QStringLiteral("update VENDAITEM set USUARIO_INICIOU = null, USUARIO_INICIOU_HORA = null "
                                        "where NOTA_FISCAL = ? and COD_VENDAITEM = ?")
                       : QStringLiteral("update VENDAITEM set USUARIO_CONCLUIU = null, USUARIO_CONCLUIU_HORA = null "
                                        "where NOTA_FISCAL = ? and COD_VENDAITEM = ?");
    return started ? QStringLiteral("update VENDAITEM set USUARIO_INICIOU = ?, USUARIO_INICIOU_HORA = ? "
                                    "where NOTA_FISCAL = ? and COD_VENDAITEM = ?")
                   : QStringLiteral("update VENDAITEM set USUARIO_CONCLUIU = ?, USUARIO_CONCLUIU_HORA = ? "
                                    "where NOTA_FISCAL = ? and COD_VENDAITEM = ?");
}

} // namespace

void MarkWork(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step, int employee, const QDateTime& at)
{
    if (lines.empty()) return;
    TTransactionGuard guard(&db, QStringLiteral("Produção: marcar itens"));
    const QString sql = Statement(step, false);
    for (const TLineKey& l : lines) data::CachedExec(db, sql, {employee, at, l.Sale, l.Item});
    guard.Commit();
}

void UndoWork(TDatabase& db, const std::vector<TLineKey>& lines, TWorkStep step)
{
    if (lines.empty()) return;
    TTransactionGuard guard(&db, QStringLiteral("Produção: desfazer marca"));
    const QString sql = Statement(step, true);
    for (const TLineKey& l : lines) data::CachedExec(db, sql, {l.Sale, l.Item});
    guard.Commit();
}

} // namespace SaleLines
