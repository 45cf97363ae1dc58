/*
 * Writes the delivery, placing and pick-up of sale lines to VENDAITEM, and the closing of their
 * sale to VENDA. Optional values mostly pass through small helpers that turn blanks into typed
 * nulls, so a blank clears its column unless an if around the statement skips it. No function here
 * opens a transaction itself, so the statements of one call stand or fall together only inside the
 * caller's.
 */
#include "sales/SaleDocumentDelivery.h"

#include "platform/data/DBTables.h"

#include <QMetaType>

namespace {

QVariant DeliveryNullInt(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v : QVariant(QMetaType(QMetaType::Int));
}
QVariant DeliveryNullText(const QString& s)
{
    // Spaces alone count as empty and are stored as null; " A " is stored as "A".
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}
QVariant DeliveryWhen(const QDateTime& d)
{
    return d.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(d);
}

void DeliveryCloseSale(TDatabase& db, int sale)
{
    // The right side reads the row as it stood, so NF takes the quote's number and loses what it
    // held; a null NR_ORCAMENTO makes NF null.
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET STATUS_NOTA = 'VENDA', BO_ORCAMENTO = 'N', NF = NR_ORCAMENTO "
                              "WHERE NOTA_FISCAL = ?"),
               {sale});
}

} // namespace

namespace SaleDocumentDelivery {

// All six columns are written on each call, so the caller must pass the line's whole edit: a field
// left unset clears its column.
void PostItem(TDatabase& db, const TItemEdits& e)
{
    const QVariant quantity =
        e.Quantidade.isValid() && !e.Quantidade.isNull() ? e.Quantidade : QVariant(QMetaType(QMetaType::Double));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET INICIO = ?, VENDAITEM_NR_CACAMBA = ?, VENDAITEM_FALARCOM = ?, "
                              "VENDAITEM_ENTREGAPARC = ?, DEPOSITO_CODIGO = ?, TPCOMISSAO_CODIGO = ? "
                              "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {DeliveryWhen(e.Inicio), DeliveryNullInt(e.Cacamba), DeliveryNullText(e.EntreguePara.toUpper()),
                quantity, DeliveryNullInt(e.Deposito), DeliveryNullInt(e.Comissao), e.Sale, e.Item});
}

void AddDelivered(TDatabase& db, int sale, int item, double quantity, bool clearDriver)
{
    // Adds to the running total, so a repeated call counts twice: null plus 3 gives 3, then 2 more
    // gives 5.
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_TOTALENTREGUE = COALESCE(VENDAITEM_TOTALENTREGUE, 0) + ? "
                              "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {quantity, sale, item});
    if (clearDriver)
        db.ExecSQL(
            QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO = NULL WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
            {sale, item});
}

void Place(TDatabase& db, int sale, int item, const TPlaced& p)
{
    if (p.Product.isValid() && !p.Product.isNull())
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_PRODUTO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                   {p.Product, sale, item});
    if (!p.Servico.isEmpty())
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET SERVICO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                   {p.Servico, sale, item});
    if (p.Number.isValid() && !p.Number.isNull())
        db.ExecSQL(
            QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_NR_CACAMBA = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
            {p.Number, sale, item});
    // Unlike the three columns above, these two are written even when blank, so placing a line
    // without an order clears its old order and letter.
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_OS = ?, VENDAITEM_LETRA = ? "
                              "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {DeliveryNullInt(p.Os), DeliveryNullText(p.Letra), sale, item});
}

int DeliveredAt(TDatabase& db, int sale, int item, const QVariant& pairCode, const QDateTime& when)
{
    // Code 0 counts as no pair; in the query it would stamp each line that carries 0. With a real
    // code the time goes to the named line and to the pair's lines in other sales too.
    if (pairCode.isValid() && !pairCode.isNull() && pairCode.toInt() != 0)
        return db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET HORA_ENTREGOU = ? WHERE (NOTA_FISCAL = ? AND "
                                         "COD_VENDAITEM = ?) OR VENDAITEM_CODCOMBINADA = ?"),
                          {DeliveryWhen(when), sale, item, pairCode});
    return db.ExecSQL(
        QStringLiteral("UPDATE VENDAITEM SET HORA_ENTREGOU = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {DeliveryWhen(when), sale, item});
}

void CloseGoods(TDatabase& db, int sale, int item, const QDateTime& when, int user)
{
    ClosedBy(db, sale, user);
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {DeliveryWhen(when), sale, item});
    DeliveryCloseSale(db, sale);
}

void PickUpReplaced(TDatabase& db, int sale, int item, const QDateTime& when)
{
    db.ExecSQL(
        QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_DT_RETIRADA = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {DeliveryWhen(when), sale, item});
}

int PickUpReplacedPair(TDatabase& db, int pairCode, const QDateTime& when, const QVariant& os, const QString& letra,
                       const QVariant& driver)
{
    // Only this count is returned; the later statements do not change it.
    const int changed =
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_DT_RETIRADA = ? WHERE VENDAITEM_CODCOMBINADA = ?"),
                   {DeliveryWhen(when), pairCode});
    // The pair's line lowest by sale and then by key decides which one sale is closed; without a
    // match none is.
    const QVariant first =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 NOTA_FISCAL FROM VENDAITEM WHERE "
                                     "VENDAITEM_CODCOMBINADA = ? ORDER BY NOTA_FISCAL, COD_VENDAITEM"),
                      {pairCode});
    if (first.isValid() && !first.isNull()) DeliveryCloseSale(db, first.toInt());
    if (os.isValid() && !os.isNull()) {
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_OSRETIRADA = ? WHERE VENDAITEM_CODCOMBINADA = ?"),
                   {os, pairCode});
        // The letter goes with the order number: without an order it is ignored, and a blank one
        // leaves the stored letter as it was.
        if (!letra.trimmed().isEmpty())
            db.ExecSQL(
                QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_LETRARETIRADA = ? WHERE VENDAITEM_CODCOMBINADA = ?"),
                {letra.trimmed(), pairCode});
    }
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = ? WHERE VENDAITEM_CODCOMBINADA = ?"),
               {DeliveryNullInt(driver), pairCode});
    return changed;
}

void ClosedBy(TDatabase& db, int sale, int user)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET USUARIO_ENCERROU = ? WHERE NOTA_FISCAL = ?"), {user, sale});
}

} // namespace SaleDocumentDelivery
