#pragma once
// The sale-side writes of a confirmed rental delivery: the item as edited, the delivered quantity
// of goods, the unit and form number placed on an item, the delivery time, goods closed as a sale,
// the pickup of the item a swap replaces, and who closed the sale. Each runs in the caller's
// transaction and writes through the sale document: the delivered item by its key (gone since the
// screen read it: EUpdateConflict, nothing written), the other items as they are chosen at the
// time, the header by the sale's key.

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;

namespace RentalDelivery {

// What the delivery screen edits on the item (VENDAITEM of Sale and Item); null variants write null.
struct TItemEdits {
    int Sale = 0, Item = 0;
    QDateTime Inicio;
    QVariant Cacamba;            // VENDAITEM_NR_CACAMBA
    QString EntreguePara;        // VENDAITEM_FALARCOM
    QVariant Quantidade;         // VENDAITEM_ENTREGAPARC
    QVariant Deposito, Comissao; // DEPOSITO_CODIGO, TPCOMISSAO_CODIGO
};
void PostItem(TDatabase& db, const TItemEdits& e);

// A part of the goods delivered: VENDAITEM_TOTALENTREGUE raised by `quantity` (null counts as 0)
// and, while something remains, the driver cleared so that the rest is scheduled again. The total
// is written over the one read: another station's delivery in between is a conflict, not lost.
void AddDelivered(TDatabase& db, int sale, int item, double quantity, bool clearDriver);

// The unit and the form placed on an item: COD_PRODUTO when `product` is set, SERVICO (the number
// in three digits, when set), VENDAITEM_NR_CACAMBA (when set), VENDAITEM_OS and VENDAITEM_LETRA.
struct TPlaced {
    QVariant Product, Number; // null: left as they are
    QString Servico;          // empty: left as it is
    QVariant Os;
    QString Letra; // empty writes null
};
void Place(TDatabase& db, int sale, int item, const TPlaced& p);

// HORA_ENTREGOU on the item and, with a pair code, on every item of that pair. Returns the items
// written.
int DeliveredAt(TDatabase& db, int sale, int item, const QVariant& pairCode, const QDateTime& when);

// Goods delivered in full: the item's FIM, and its sale closed as a sale by `user`.
void CloseGoods(TDatabase& db, int sale, int item, const QDateTime& when, int user);

// The item a swap replaces is picked up at `when` (an item no longer there is left alone).
void PickUpReplaced(TDatabase& db, int sale, int item, const QDateTime& when);
// Every item of the replaced pair picked up at `when`, with the pickup form (when `os` is set) and
// the pickup driver; the sale of the first of them closed as a sale. Returns the items changed.
int PickUpReplacedPair(TDatabase& db, int pairCode, const QDateTime& when, const QVariant& os, const QString& letra,
                       const QVariant& driver);

// USUARIO_ENCERROU of the sale.
void ClosedBy(TDatabase& db, int sale, int user);

} // namespace RentalDelivery
