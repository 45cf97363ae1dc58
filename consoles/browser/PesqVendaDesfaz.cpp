/*
 * Undoes closings and checkouts of sales and changes a sale's customer, together with the money
 * rows attached to them. An undo first tests the locks on the movements it will touch; a lock puts
 * its message in Recusa and ends the call before a transaction is opened. Then the document is
 * reopened, the money rows are excluded and a CAD_LOG row is written, all in one transaction.
 * TrocaCliente differs: it learns of a lock by exception, inside its transaction. Feito becomes
 * true only after the commit.
 */
#include "consoles/browser/PesqVendaDesfaz.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "sales/SaleDocumentReopen.h"
#include "services/stays/SaleDocumentStays.h"

namespace PesqVendaDesfaz {

namespace {

using MoneyRows::TTable;

// A date may arrive in three shapes: a double is taken as already being a TDateTime, a plain date
// gets midnight (5 March becomes 5 March 00:00), and anything else is read as date and time.
rtl::TDateTime Dia(const QVariant& v)
{
    return v.typeId() == QMetaType::Double  ? v.toDouble()
           : v.typeId() == QMetaType::QDate ? rtl::QDateTimeToDateTime(QDateTime(v.toDate(), QTime(0, 0)))
                                            : rtl::QDateTimeToDateTime(v.toDateTime());
}

// The locks over the movements of `where` not excluded yet: the cash lock over the earliest cash
// row, then each bank account's lock over its earliest row; the first message, else empty.
QString Bloqueio(TDatabase& db, const QString& where, const QVariantList& params)
{
    // The condition is joined to the statement as text and used for both tables, so it must name
    // columns that CAIXA and CAIXA_BANCO both have; its values go in params.
    const QVariant first = db.QueryValue(
        QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL AND ") + where, params);
    // MIN over no rows is null: without a cash movement there is no cash lock to test.
    if (!first.isNull()) {
        const QString caixa = MoneyRows::CashLock(db, Dia(first));
        if (!caixa.isEmpty()) return caixa;
    }
    const QList<QVariantList> contas = data::CachedRows(
        db,
        QStringLiteral(
            "SELECT COD_CONTAS_EMPRESA, MIN(DT_CAIXA_BANCO) FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NULL AND "
            "COD_CONTAS_EMPRESA IS NOT NULL AND ") +
            where + QStringLiteral(" GROUP BY COD_CONTAS_EMPRESA ORDER BY COD_CONTAS_EMPRESA"),
        params);
    // Each account has its own lock, hence one earliest date per account. With accounts 3 and 7
    // both locked, the message of 3 is the one returned.
    for (const QVariantList& c : contas) {
        const QString conta = MoneyRows::AccountLock(db, c[0].toInt(), Dia(c[1]));
        if (!conta.isEmpty()) return conta;
    }
    return QString();
}

MoneyRows::TExclusion Marcas(const TQuem& q)
{
    MoneyRows::TExclusion e;
    e.Usuario = q.Usuario;
    // With nobody named as authorising, the user authorises himself: user 5 with Autorizou 0 gives
    // 5, with Autorizou 2 gives 2.
    e.Autorizou = q.Autorizou ? q.Autorizou : q.Usuario;
    e.Data = rtl::QDateTimeToDateTime(q.Agora);
    return e;
}

// Called before the caller's commit, so the log row stands or falls with the undo. The user column
// receives the authorising user when there is one, not the operator.
void Log(TDatabase& db, const TQuem& q, int venda, const QString& acao)
{
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_NF) VALUES (?, ?, ?, ?, ?)"),
        {q.Autorizou ? q.Autorizou : q.Usuario, acao, q.Agora,
         QStringLiteral("%1 da venda %2, autorizado por %3")
             .arg(acao)
             .arg(venda)
             .arg(q.Autorizou ? q.Autorizou : q.Usuario),
         venda});
}

} // namespace

TResultado DesfazFechamento(TDatabase& db, int venda, const TQuem& q)
{
    TResultado r;
    // Tested before the transaction is opened, so a refusal has nothing to take back.
    r.Recusa = Bloqueio(db, QStringLiteral("NOTA_FISCAL = ?"), {venda});
    if (!r.Recusa.isEmpty()) return r;
    TTransactionGuard guard(&db, QStringLiteral("desfazer fechamento da venda %1").arg(venda));
    SaleDocumentSave::Reopen(db, venda, SaleDocumentSave::TReopen::Fechamento);
    const MoneyRows::TExclusion e = Marcas(q);
    MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, venda}, e);
    // CHEQUES carries no exclusion marks: the sale's cheques go as the sale document drops them.
    MoneyRows::DeleteSaleCheques(db, venda);
    MoneyRows::Exclude(db, {MoneyRows::TTable::Caixa, MoneyRows::TLink::Sale, venda}, e);
    MoneyRows::Exclude(db, {MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Sale, venda}, e);
    Log(db, q, venda, QStringLiteral("DESFAZER FECHAMENTO"));
    guard.Commit();
    r.Feito = true;
    return r;
}

// Takes back only the latest receivable and the movements of its settlement: with receivables 40,
// 41 and 42, only 42 is excluded.
TResultado VoltaComoMesa(TDatabase& db, int venda, const TQuem& q)
{
    TResultado r;
    const QVariant ultima = db.QueryValue(
        QStringLiteral("SELECT MAX(REC_CODIGO) FROM RECEBER WHERE NOTA_FISCAL = ? AND USUARIO_EXCLUIU IS NULL"),
        {venda});
    // Stays null when the sale has no receivable or the latest one has no settlement. Then there
    // is no movement to test for locks and none to exclude.
    QVariant recto;
    if (!ultima.isNull()) {
        recto = db.QueryValue(QStringLiteral("SELECT RECTO_CODIGO FROM RECEBER WHERE REC_CODIGO = ?"), {ultima});
        if (!recto.isNull()) {
            r.Recusa = Bloqueio(db, QStringLiteral("RECTO_CODIGO = ?"), {recto});
            if (!r.Recusa.isEmpty()) return r;
        }
    }
    TTransactionGuard guard(&db, QStringLiteral("voltar como mesa a venda %1").arg(venda));
    SaleDocumentSave::Reopen(db, venda, SaleDocumentSave::TReopen::Mesa);
    const MoneyRows::TExclusion e = Marcas(q);
    if (!recto.isNull()) {
        MoneyRows::Exclude(db, {MoneyRows::TTable::Caixa, MoneyRows::TLink::Settlement, recto}, e);
        MoneyRows::Exclude(db, {MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Settlement, recto}, e);
    }
    if (!ultima.isNull()) MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, ultima}, e);
    Log(db, q, venda, QStringLiteral("VOLTAR COMO MESA"));
    guard.Commit();
    r.Feito = true;
    return r;
}

QString PerguntaCheckout(int registros)
{
    // Zero and one share the singular question; from two on the number is part of the text.
    if (registros <= 1) return QString::fromUtf8(PerguntaCheckoutUm);
    return QStringLiteral("Tem certeza que deseja desfazer checkout dos \r%1 registros selecionados?").arg(registros);
}

TResultado DesfazCheckoutHotel(TDatabase& db, int venda, const TQuem& q)
{
    TResultado r;
    // Reaches the movements through the settlements of the sale's receivables that have a null
    // STATUS and are not excluded. Receivables without a settlement are left out.
    const QString recibos =
        QStringLiteral("RECTO_CODIGO IN (SELECT RECTO_CODIGO FROM RECEBER WHERE NOTA_FISCAL = ? AND STATUS IS NULL "
                       "AND USUARIO_EXCLUIU IS NULL AND RECTO_CODIGO IS NOT NULL)");
    r.Recusa = Bloqueio(db, recibos, {venda});
    if (!r.Recusa.isEmpty()) return r;
    TTransactionGuard guard(&db, QStringLiteral("desfazer checkout da estadia %1").arg(venda));
    SaleDocumentSave::ReopenStay(db, venda);
    const MoneyRows::TExclusion e = Marcas(q);
    // The movements go first, while the receivables that tie them to the sale are still unmarked;
    // the condition above, for one, no longer matches once USUARIO_EXCLUIU is filled.
    MoneyRows::ExcludeStaySettlementMovements(db, venda, e);
    MoneyRows::TRowsOf abertas{TTable::Receber, MoneyRows::TLink::Sale, venda};
    // Narrows the exclusion to receivables with a null STATUS, the same ones the lock test looked
    // at; the others of the sale stay.
    abertas.IfNull = "STATUS";
    MoneyRows::Exclude(db, abertas, e);
    Log(db, q, venda, QStringLiteral("DESFAZER CHECKOUT"));
    guard.Commit();
    r.Feito = true;
    return r;
}

// Works on single rows: the latest receivable and the latest cash row of the sale, each skipped
// when there is none.
TResultado DesfazCheckoutEstacionamento(TDatabase& db, int venda, const TQuem& q)
{
    TResultado r;
    const QVariant receber = db.QueryValue(
        QStringLiteral("SELECT MAX(REC_CODIGO) FROM RECEBER WHERE NOTA_FISCAL = ? AND USUARIO_EXCLUIU IS NULL"),
        {venda});
    const QVariant caixa = db.QueryValue(
        QStringLiteral("SELECT MAX(COD_CAIXA) FROM CAIXA WHERE NOTA_FISCAL = ? AND USUARIO_EXCLUIU IS NULL"), {venda});
    // Only the cash lock is tested, and only for the date of that one row, since no bank movement
    // is excluded here.
    if (!caixa.isNull()) {
        r.Recusa = MoneyRows::CashLock(
            db, Dia(db.QueryValue(QStringLiteral("SELECT DT_CAIXA FROM CAIXA WHERE COD_CAIXA = ?"), {caixa})));
        if (!r.Recusa.isEmpty()) return r;
    }
    TTransactionGuard guard(&db, QStringLiteral("desfazer confirmação da entrada %1").arg(venda));
    SaleDocumentSave::ReopenParking(db, venda);
    const MoneyRows::TExclusion e = Marcas(q);
    if (!receber.isNull()) MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, receber}, e);
    if (!caixa.isNull()) MoneyRows::Exclude(db, {MoneyRows::TTable::Caixa, MoneyRows::TLink::Row, caixa}, e);
    Log(db, q, venda, QStringLiteral("DESFAZER CHECKOUT"));
    guard.Commit();
    r.Feito = true;
    return r;
}

QString PerguntaTrocaCliente(const QString& antigo, const QString& novo)
{
    // Both names go in with one call: with chained calls, a first name containing "%2" would be
    // filled in by the second.
    return QStringLiteral("Deseja trocar o cliente %1 pelo cliente %2?").arg(antigo, novo);
}

TResultado TrocaCliente(TDatabase& db, int venda, int cliente, const TQuem& q)
{
    TResultado r;
    // An invalid customer code leaves with Feito false and Recusa empty, so the caller sees
    // neither success nor a reason.
    if (cliente <= 0) return r;
    // Read before the change, because the log needs the former customer.
    const QVariant antigo =
        db.QueryValue(QStringLiteral("SELECT COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = ?"), {venda});
    TTransactionGuard guard(&db, QStringLiteral("trocar cliente da venda %1").arg(venda));
    try {
        MoneyRows::TColumns set;
        set.Set("COD_CLIENTE", cliente);
        // Cash and bank are changed first, as these are the calls that can meet a lock. If the
        // bank change is refused after the cash change went through, the return skips the commit,
        // so the cash change is not committed either.
        MoneyRows::ChangeMovements(db, {TTable::Caixa, MoneyRows::TLink::Sale, venda}, set);
        MoneyRows::ChangeMovements(db, {TTable::CaixaBanco, MoneyRows::TLink::Sale, venda}, set);
    } catch (const MoneyRows::ELocked& e) {
        r.Recusa = e.Message();
        return r;
    }
    MoneyRows::TColumns receber;
    receber.Set("COD_CLIENTE", cliente);
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, venda}, receber);
    SaleDocumentSave::ChangeCustomer(db, venda, cliente);
    // The log keeps both codes: a change from 12 to 30 stores "12" in LOG_ANTERIOR and "30" in
    // LOG_ATUAL. A sale without a customer shows 0 in the description.
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_NF, LOG_ANTERIOR, LOG_ATUAL) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {q.Autorizou ? q.Autorizou : q.Usuario, QStringLiteral("TROCAR CLIENTE"), q.Agora,
         QStringLiteral("Cliente da venda %1 trocado de %2 para %3").arg(venda).arg(antigo.toInt()).arg(cliente), venda,
         antigo.toString(), QString::number(cliente)});
    guard.Commit();
    r.Feito = true;
    return r;
}

} // namespace PesqVendaDesfaz
