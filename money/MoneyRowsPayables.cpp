// The payables' operations of the money writer: a payment undone as one call.

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace MoneyRows {

namespace {

// A moment as the data layer hands it back: a date, a moment or its day number.
rtl::TDateTime Moment(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble();
}

} // namespace

QList<TCreditReversal> ReversePaymentCredit(TDatabase& db, const QList<int>& chaves)
{
    QList<TCreditReversal> out;
    for (int chave : chaves) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT p.COD_CLIENTE, p.VL_TROCO_CREDCLI, p.VL_REC_CREDCLI, c.NOME_RAZAO FROM PARCELAS_PAGAR p "
            "LEFT JOIN CLIENTES c ON c.COD_CLIENTE = p.COD_CLIENTE WHERE p.CD_CONTASPAGAR = :pChave "
            "AND p.CREDITO_ESTORNADO IS NULL AND p.COD_CLIENTE IS NOT NULL"));
        q.ParamByName(QStringLiteral("pChave")).SetAsInteger(chave);
        q.Open();
        if (q.IsEmpty()) continue;
        TCreditReversal r;
        r.Cliente = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        r.Estornado = rtl::Currency(q.FieldByName(QStringLiteral("VL_TROCO_CREDCLI"))->AsFloat());
        r.Devolvido = rtl::Currency(q.FieldByName(QStringLiteral("VL_REC_CREDCLI"))->AsFloat());
        r.Nome = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        q.Close();
        if (r.Estornado <= rtl::Currency() && r.Devolvido <= rtl::Currency()) continue;
        if (r.Estornado > rtl::Currency()) UseCredit(db, r.Cliente, r.Estornado, TCreditBalance::Pagar);
        if (r.Devolvido > rtl::Currency()) GiveCredit(db, r.Cliente, r.Devolvido, TCreditBalance::Pagar);
        ChangePayables(db, TPayables::Instalment, chave, TColumns().Set("CREDITO_ESTORNADO", QStringLiteral("S")));
        out << r;
    }
    return out;
}

TPaymentUndone UndoPayment(TDatabase& db, int pgto, int origem, const TUndoMarks& m)
{
    // The movements it excludes: none inside the cash lock or its account's lock.
    const QVariant first = db.QueryValue(
        QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE PGTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL"), {pgto});
    if (!first.isNull()) {
        if (const QString msg = CashLock(db, Moment(first), true); !msg.isEmpty()) throw ELocked(msg);
    }
    if (const QString msg = AccountLockOf(db, {TTable::CaixaBanco, TLink::Payment, pgto}); !msg.isEmpty())
        throw ELocked(msg);

    TTransactionGuard guard(&db, QStringLiteral("pagamento desfeito"));
    QList<int> chaves;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT CD_CONTASPAGAR FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = :pPgto AND BO_RECEBIDA = 'S' ORDER BY 1"));
        q.ParamByName(QStringLiteral("pPgto")).SetAsInteger(pgto);
        for (q.Open(); !q.Eof(); q.Next()) chaves << q.Fields(0)->AsInteger();
    }
    for (int k : chaves) LockRow(db, TTable::ParcelasPagar, k);
    TPaymentUndone out;
    if (origem > 0) out.Restante = DeletePaymentRemainder(db, origem);
    ReleasePaymentCheques(db, pgto);
    TExclusion e;
    e.Usuario = m.Usuario;
    e.Autorizou = m.Autorizou;
    e.Data = m.Agora;
    ExcludePaymentMovements(db, pgto, e);
    // Every instalment of the payment is reopened, so each gives its credit back.
    out.Creditos = ReversePaymentCredit(db, chaves);
    ReopenPayment(db, pgto, m);
    guard.Commit();
    return out;
}

} // namespace MoneyRows
