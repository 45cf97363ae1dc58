/*
 * Writes the rental state kept on a sale's lines: who attends it, its drivers and their notices,
 * and deliveries closed at no charge or undone. Target turns a line, its combination or a replaced
 * line into a condition with parameters; Change, or Choose followed by Write, then applies columns
 * to the lines it picks. UndoRentalDriver and UndoRentalDelivery open no transaction and make
 * several writes, so they count on the caller's to keep them together. The attendance mark is
 * shared: taking the attendance places it, while releasing it or undoing a driver clears it.
 */
#include "services/stays/SaleLinesRental.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleLinesMarks.h"
#include "services/stays/RentalLineEdits.h"
#include "services/stays/SaleDocumentRental.h"

namespace SaleLines {

namespace {

// The line, or the line and every line of its combination: the condition and its parameters.
struct TTarget {
    // Empty means no line at all, and Change then writes nothing. Otherwise Params must match the
    // question marks in number and order.
    QString Where;
    QVariantList Params;
};
TTarget Target(const TRentalLine& l, bool withPartners)
{
    if (withPartners && l.Combination != 0)
        return {RentalLineEdits::LineAndCombination(), {l.Sale, l.Line, l.Combination}};
    return {RentalLineEdits::OneLine(), {l.Sale, l.Line}};
}

// The replaced line's condition; empty when there is none.
TTarget Target(const TReplacedLine& r)
{
    // The combination wins over sale and line, and its condition names no sale: combination 7 with
    // sale 10 picks the lines numbered 7 whichever sale they belong to.
    if (r.Combination >= 1) return {QStringLiteral("VENDAITEM_CODCOMBINADA = ?"), {r.Combination}};
    if (r.Sale >= 1) return {QStringLiteral("NOTA_FISCAL = ? AND COD_VENDAITEM = ?"), {r.Sale, r.Line}};
    return {};
}

// The columns written on each line the target chooses.
void Change(TDatabase& db, const TTarget& target, const TColumns& columns)
{
    // An empty condition must stop here, because Set would have nothing to choose lines by.
    if (target.Where.isEmpty()) return;
    RentalLineEdits::Set(db, target.Where, target.Params, columns);
}

const QString kAttendance = QStringLiteral("USUARIO_INICIOU");

// Clears the mark whoever placed it, unlike the Holding case in TakeRentalAttendance, which
// touches one user's marks.
void ClearAttendance(TDatabase& db, int sale)
{
    MarkLines(db, {sale, kAttendance, QVariant(QMetaType(QMetaType::Int)), TMarkWhere::Every, QVariant()});
}

QVariant Null() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant NullInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant NullTime() { return QVariant(QMetaType(QMetaType::QDateTime)); }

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
            // The block can run again after a lock conflict, so what a failed attempt left in the
            // result is dropped first.
            a = {};
            // Where it is empty only: a colleague's mark is never overwritten, and
            // of two stations at once the second waits and then finds it taken.
            const int n = MarkLines(db, {sale, kAttendance, user, TMarkWhere::Empty, QVariant()});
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
                    MarkLines(db, {sale, kAttendance, QVariant(QMetaType(QMetaType::Int)), TMarkWhere::Holding, user});
                return;
            }
            // False while Free stays true when no line was empty and no colleague holds one, as
            // when this user had already marked the sale; a caller can thus tell a mark it placed
            // from one that was there before.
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
    // The steps reach different lines: the driver leaves the partners only if WithPartners says
    // so, the dispatch time is cleared on the whole combination regardless, and the pickup type
    // goes back on this line alone.
    Change(db, Target(u.Line, u.WithPartners),
           {{u.Pickup ? QStringLiteral("COD_FUNCIONARIO2") : QStringLiteral("COD_FUNCIONARIO"), NullInt()}});
    ClearAttendance(db, u.Line.Sale);
    Change(db, Target(u.Line, true),
           {{u.Pickup ? QStringLiteral("HORA_PASSOURETIRAR") : QStringLiteral("HORA_PASSOUENTREGAR"), NullTime()}});
    if (u.BackToDelivery)
        Change(db, Target(u.Line, false), {{QStringLiteral("VENDAITEM_TIPO_RETIRADA"), QStringLiteral("ENT")}});
    // Independent of Pickup: the replaced line loses its pickup driver even when the delivery's
    // driver is undone. Without a replaced line the target is empty and nothing happens.
    Change(db, Target(u.Replaced), {{QStringLiteral("COD_FUNCIONARIO2"), NullInt()}});
}

void SetRentalNotice(TDatabase& db, const TRentalLine& line, bool pickup, bool notified)
{
    TTransactionGuard guard(&db, QStringLiteral("aviso do motorista %1/%2").arg(line.Sale).arg(line.Line));
    // Stays on the one line even when it belongs to a combination.
    Change(db, Target(line, false),
           {{pickup ? QStringLiteral("VENDAITEM_AVISOURETIROU") : QStringLiteral("VENDAITEM_AVISOUENTREGOU"),
             notified ? QVariant(QStringLiteral("S")) : Null()}});
    guard.Commit();
}

void CloseRentalAtNoCharge(TDatabase& db, int sale, int line, int user)
{
    TTransactionGuard guard(&db, QStringLiteral("entrega sem valor %1/%2").arg(sale).arg(line));
    // Picked up when it was delivered, by the driver who delivered it.
    for (const RentalLineEdits::TChosen& l : RentalLineEdits::Choose(
             db, RentalLineEdits::OneLine(), {sale, line}, QStringLiteral("HORA_ENTREGOU, COD_FUNCIONARIO"))) {
        // Values follow the column list given to Choose: 0 is HORA_ENTREGOU, 1 is COD_FUNCIONARIO.
        // Reordering that list would swap them.
        const QVariant delivered = l.Values.value(0);
        TLineEdit e;
        e.Columns = {{QStringLiteral("VENDAITEM_TIPO_RETIRADA"), QStringLiteral("RET")},
                     {QStringLiteral("VENDAITEM_DT_RETIRADA"), delivered},
                     {QStringLiteral("HORA_PASSOURETIRAR"), delivered},
                     {QStringLiteral("FIM"), delivered},
                     {QStringLiteral("HORA_RETIRIU"), delivered},
                     {QStringLiteral("COD_FUNCIONARIO2"), l.Values.value(1)}};
        RentalLineEdits::Write(db, l, e);
    }
    // Under the same guard as the line edit, so the line and its sale are closed together or not
    // at all.
    SaleDocumentSave::CloseRentalDelivered(db, sale, user);
    guard.Commit();
}

void UndoRentalDelivery(TDatabase& db, const TRentalDeliveryUndo& u)
{
    // Chosen once and used for each step on the lines, so all of them cover the same set; the
    // replaced line has a target of its own.
    const TTarget target = Target(u.Line, u.WithPartners);
    Change(db, Target(u.Replaced), {{QStringLiteral("VENDAITEM_DT_RETIRADA"), NullTime()}});
    // The start back to when the line was placed.
    for (const RentalLineEdits::TChosen& l :
         RentalLineEdits::Choose(db, target.Where, target.Params, QStringLiteral("VENDAITEM_DT_LCTO"))) {
        TLineEdit e;
        e.Columns = {{QStringLiteral("VENDAITEM_FALARCOM"), Null()},
                     {QStringLiteral("VENDAITEM_OS"), NullInt()},
                     {QStringLiteral("INICIO"), l.Values.value(0)}};
        RentalLineEdits::Write(db, l, e);
    }
    // Follows the same target: the partners change type only when they are undone too.
    if (u.Line.Combination > 0)
        Change(db, target, {{QStringLiteral("VENDAITEM_TIPO_RETIRADA"), QStringLiteral("TRC")}});
    // The units are free before the lines forget them.
    if (u.Product > 0)
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = ?"), {u.Product});
    // Finds the partners' units through COD_PRODUTO on their lines, which a container's undo sets
    // to null further down.
    if (u.WithPartners && u.Line.Combination != 0)
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO IN (SELECT "
                                  "COD_PRODUTO FROM VENDAITEM WHERE VENDAITEM_CODCOMBINADA = ? AND COD_PRODUTO IS NOT "
                                  "NULL)"),
                   {u.Line.Combination});
    TColumns undone{{QStringLiteral("VENDAITEM_NR_CACAMBA"), NullInt()}};
    // Goods keep their product and service text, while a container line loses both.
    if (u.Container) undone.push_back({QStringLiteral("COD_PRODUTO"), NullInt()});
    undone.append({{QStringLiteral("USUARIO_CANCELOU"), u.User},
                   {QStringLiteral("USUARIO_CANCELOU_HORA"), u.Now},
                   {QStringLiteral("HORA_ENTREGOU"), NullTime()}});
    TLineEdit e;
    e.Columns = undone;
    if (u.Container) e.Servico = QStringLiteral("");
    RentalLineEdits::Write(db, RentalLineEdits::Choose(db, target.Where, target.Params), e);
    // Comes last, once the lines no longer carry a delivery time.
    if (!u.Container) SaleDocumentSave::ReopenRental(db, u.Line.Sale);
}

} // namespace SaleLines
