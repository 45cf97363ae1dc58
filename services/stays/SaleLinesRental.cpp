#include "services/stays/SaleLinesRental.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "services/stays/SaleDocumentRental.h"

namespace SaleLines {

namespace {

// The line, or the line and every line of its combination: the condition and its parameters.
struct TTarget {
    QString Where;
    QVariantList Params;
};
TTarget Target(const TRentalLine& l, bool withPartners)
{
    if (withPartners && l.Combination != 0)
        return {QStringLiteral("((NOTA_FISCAL = ? AND COD_VENDAITEM = ?) OR VENDAITEM_CODCOMBINADA = ?)"),
                {l.Sale, l.Line, l.Combination}};
    return {QStringLiteral("(NOTA_FISCAL = ? AND COD_VENDAITEM = ?)"), {l.Sale, l.Line}};
}

// The replaced line's condition; empty when there is none.
TTarget Target(const TReplacedLine& r)
{
    if (r.Combination >= 1) return {QStringLiteral("VENDAITEM_CODCOMBINADA = ?"), {r.Combination}};
    if (r.Sale >= 1) return {QStringLiteral("NOTA_FISCAL = ? AND COD_VENDAITEM = ?"), {r.Sale, r.Line}};
    return {};
}

// `sets` is a fixed text of this unit; the values are parameters.
void Change(TDatabase& db, const QString& sets, const TTarget& target, const QVariantList& values = {})
{
    if (target.Where.isEmpty()) return;
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET ") + sets + QStringLiteral(" WHERE ") + target.Where,
               values + target.Params);
}

void ClearAttendance(TDatabase& db, int sale)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE NOTA_FISCAL = ?"), {sale});
}

QVariant Null() { return QVariant(QMetaType(QMetaType::QString)); }

} // namespace

bool RentalPartnerEnded(TDatabase& db, const TRentalLine& line)
{
    if (line.Combination == 0) return false;
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("SELECT FIRST 1 FIM FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ? AND "
                       "COD_VENDAITEM <> ? ORDER BY COD_VENDAITEM"),
        {line.Sale, line.Combination, line.Line});
    return !r.isEmpty() && !r.value(0).isNull();
}

TRentalAttendance TakeRentalAttendance(TDatabase& db, int sale, int user)
{
    TRentalAttendance a;
    data::RunWithLockRetry(
        db, QStringLiteral("atendimento da locação %1").arg(sale), data::BusyMessage(QStringLiteral("A locação")), [&] {
            a = {};
            // Where it is empty only: a colleague's mark is never overwritten, and
            // of two stations at once the second waits and then finds it taken.
            const int n =
                db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = ? WHERE NOTA_FISCAL = ? AND "
                                          "USUARIO_INICIOU IS NULL"),
                           {user, sale});
            const QVariantList other =
                data::CachedRow(db,
                                QStringLiteral("SELECT FIRST 1 U.LOGIN FROM VENDAITEM I LEFT JOIN USUARIOS U ON "
                                               "U.CODIGO = I.USUARIO_INICIOU WHERE I.NOTA_FISCAL = ? AND "
                                               "I.USUARIO_INICIOU IS NOT NULL AND I.USUARIO_INICIOU <> ? "
                                               "ORDER BY I.COD_VENDAITEM"),
                                {sale, user});
            if (!other.isEmpty()) {
                a.Free = false;
                a.Login = other.value(0).toString();
                // Nothing of ours stays beside a colleague's mark.
                if (n > 0)
                    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE "
                                              "NOTA_FISCAL = ? AND USUARIO_INICIOU = ?"),
                               {sale, user});
                return;
            }
            a.Placed = n > 0;
        });
    return a;
}

void ReleaseRentalAttendance(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("fim do atendimento da locação %1").arg(sale));
    ClearAttendance(db, sale);
    guard.Commit();
}

void UndoRentalDriver(TDatabase& db, const TRentalDriverUndo& u)
{
    Change(db, u.Pickup ? QStringLiteral("COD_FUNCIONARIO2 = NULL") : QStringLiteral("COD_FUNCIONARIO = NULL"),
           Target(u.Line, u.WithPartners));
    ClearAttendance(db, u.Line.Sale);
    Change(db, u.Pickup ? QStringLiteral("HORA_PASSOURETIRAR = NULL") : QStringLiteral("HORA_PASSOUENTREGAR = NULL"),
           Target(u.Line, true));
    if (u.BackToDelivery) Change(db, QStringLiteral("VENDAITEM_TIPO_RETIRADA = 'ENT'"), Target(u.Line, false));
    Change(db, QStringLiteral("COD_FUNCIONARIO2 = NULL"), Target(u.Replaced));
}

void SetRentalNotice(TDatabase& db, const TRentalLine& line, bool pickup, bool notified)
{
    TTransactionGuard guard(&db, QStringLiteral("aviso do motorista %1/%2").arg(line.Sale).arg(line.Line));
    Change(db, pickup ? QStringLiteral("VENDAITEM_AVISOURETIROU = ?") : QStringLiteral("VENDAITEM_AVISOUENTREGOU = ?"),
           Target(line, false), {notified ? QVariant(QStringLiteral("S")) : Null()});
    guard.Commit();
}

void CloseRentalAtNoCharge(TDatabase& db, int sale, int line, int user)
{
    TTransactionGuard guard(&db, QStringLiteral("entrega sem valor %1/%2").arg(sale).arg(line));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_TIPO_RETIRADA = 'RET', VENDAITEM_DT_RETIRADA = "
                              "HORA_ENTREGOU, HORA_PASSOURETIRAR = HORA_ENTREGOU, FIM = HORA_ENTREGOU, HORA_RETIRIU = "
                              "HORA_ENTREGOU, COD_FUNCIONARIO2 = COD_FUNCIONARIO WHERE NOTA_FISCAL = ? AND "
                              "COD_VENDAITEM = ?"),
               {sale, line});
    SaleDocumentSave::CloseRentalDelivered(db, sale, user);
    guard.Commit();
}

void UndoRentalDelivery(TDatabase& db, const TRentalDeliveryUndo& u)
{
    const TTarget target = Target(u.Line, u.WithPartners);
    Change(db, QStringLiteral("VENDAITEM_DT_RETIRADA = NULL"), Target(u.Replaced));
    Change(db, QStringLiteral("VENDAITEM_FALARCOM = NULL, VENDAITEM_OS = NULL, INICIO = VENDAITEM_DT_LCTO"), target);
    if (u.Line.Combination > 0) Change(db, QStringLiteral("VENDAITEM_TIPO_RETIRADA = 'TRC'"), target);
    // The units are free before the lines forget them.
    if (u.Product > 0)
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = ?"), {u.Product});
    if (u.WithPartners && u.Line.Combination != 0)
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO IN (SELECT "
                                  "COD_PRODUTO FROM VENDAITEM WHERE VENDAITEM_CODCOMBINADA = ? AND COD_PRODUTO IS NOT "
                                  "NULL)"),
                   {u.Line.Combination});
    Change(db,
           u.Container ? QStringLiteral("VENDAITEM_NR_CACAMBA = NULL, COD_PRODUTO = NULL, USUARIO_CANCELOU = ?, "
                                        "USUARIO_CANCELOU_HORA = ?, HORA_ENTREGOU = NULL")
                       : QStringLiteral("VENDAITEM_NR_CACAMBA = NULL, USUARIO_CANCELOU = ?, USUARIO_CANCELOU_HORA = ?, "
                                        "HORA_ENTREGOU = NULL"),
           target, {u.User, u.Now});
    if (u.Container) Change(db, QStringLiteral("SERVICO = ''"), target);
    else SaleDocumentSave::ReopenRental(db, u.Line.Sale);
}

} // namespace SaleLines
