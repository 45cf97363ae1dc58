/*
 * Builds column lists from a confirmed rental delivery and hands them to the sale document, line
 * columns through WriteLineEdit and header columns through StoreKindSale. A line the caller names
 * mostly goes through DeliveryItem, where a missing row is a conflict; delivery times and pickups
 * first choose their rows with RentalLineEdits and write nothing when none match. No transaction
 * is opened here, so the caller must hold one around calls that write several rows, such as
 * CloseGoods and PickUpReplacedPair.
 */
#include "services/stays/RentalDelivery.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleLines.h"
#include "services/stays/RentalLineEdits.h"

#include <QMetaType>

namespace {

// An invalid or null variant becomes a null typed as int; anything else passes unchanged, so 0 is
// stored as 0.
QVariant DeliveryNullInt(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v : QVariant(QMetaType(QMetaType::Int));
}
QVariant DeliveryNullText(const QString& s)
{
    // Blank text counts as no value: two spaces give null, " A1 " gives "A1".
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}
QVariant DeliveryWhen(const QDateTime& d)
{
    return d.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(d);
}

// The delivered item's columns, by its key: gone since it was read raises EUpdateConflict.
void DeliveryItem(TDatabase& db, int sale, int item, const SaleLines::TColumns& columns)
{
    SaleLines::WriteLineEdit(db, SaleLines::LineEditFrom(false, SaleDocumentSave::LineByKey(sale, item).Read, columns));
}

void DeliveryHeader(TDatabase& db, int sale, const QList<QPair<QString, QVariant>>& columns)
{
    SaleDocumentSave::TKindSale k;
    k.Sale = sale;
    k.Header = columns;
    SaleDocumentSave::StoreKindSale(db, k);
}

// The rental closed as a sale: its number the quote's, as stored (a sale gone writes nothing).
void DeliveryCloseSale(TDatabase& db, int sale)
{
    const QVariantList quote =
        data::CachedRow(db, QStringLiteral("SELECT NR_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = ?"), {sale});
    if (quote.isEmpty()) return;
    // The three columns go in one header edit. A quote number stored as null is carried to NF as
    // null.
    DeliveryHeader(db, sale,
                   {{QStringLiteral("STATUS_NOTA"), QStringLiteral("VENDA")},
                    {QStringLiteral("BO_ORCAMENTO"), QStringLiteral("N")},
                    {QStringLiteral("NF"), quote.value(0)}});
}

} // namespace

namespace RentalDelivery {

void PostItem(TDatabase& db, const TItemEdits& e)
{
    const QVariant quantity =
        e.Quantidade.isValid() && !e.Quantidade.isNull() ? e.Quantidade : QVariant(QMetaType(QMetaType::Double));
    // All six columns are written on each call, so a field left at its default clears the stored
    // value. The caller must fill the whole struct, not just what changed.
    DeliveryItem(db, e.Sale, e.Item,
                 {{QStringLiteral("INICIO"), DeliveryWhen(e.Inicio)},
                  {QStringLiteral("VENDAITEM_NR_CACAMBA"), DeliveryNullInt(e.Cacamba)},
                  {QStringLiteral("VENDAITEM_FALARCOM"), DeliveryNullText(e.EntreguePara.toUpper())},
                  {QStringLiteral("VENDAITEM_ENTREGAPARC"), quantity},
                  {QStringLiteral("DEPOSITO_CODIGO"), DeliveryNullInt(e.Deposito)},
                  {QStringLiteral("TPCOMISSAO_CODIGO"), DeliveryNullInt(e.Comissao)}});
}

// Reads the stored total, then writes the sum: 4 stored and 3 delivered give 7, a null total and 3
// give 3. Nothing limits the sum to the quantity rented.
void AddDelivered(TDatabase& db, int sale, int item, double quantity, bool clearDriver)
{
    const QString column = QStringLiteral("VENDAITEM_TOTALENTREGUE");
    SaleLines::TLineEdit e = SaleDocumentSave::LineByKey(sale, item);
    double before = 0;
    const QList<RentalLineEdits::TChosen> read =
        RentalLineEdits::Choose(db, RentalLineEdits::OneLine(), {sale, item}, column);
    if (!read.isEmpty()) {
        const QVariant total = read.first().Values.value(0);
        // The total just read joins the key in Read, null included, so the write is checked
        // against it as well as against the key. Without this a total changed in between would be
        // overwritten.
        e.Read.append({column, total});
        before = total.isNull() ? 0 : total.toDouble();
    }
    e.Columns = {{column, before + quantity}};
    if (clearDriver) e.Columns.append({QStringLiteral("COD_FUNCIONARIO"), QVariant(QMetaType(QMetaType::Int))});
    SaleLines::WriteLineEdit(db, e);
}

// Unit, service text and number are added only when given, so a delivery without them keeps the
// stored ones. The form number and letter are always added, and leaving them empty clears the
// columns.
void Place(TDatabase& db, int sale, int item, const TPlaced& p)
{
    SaleLines::TColumns columns;
    if (p.Product.isValid() && !p.Product.isNull()) columns.append({QStringLiteral("COD_PRODUTO"), p.Product});
    if (!p.Servico.isEmpty()) columns.append({QStringLiteral("SERVICO"), p.Servico});
    if (p.Number.isValid() && !p.Number.isNull()) columns.append({QStringLiteral("VENDAITEM_NR_CACAMBA"), p.Number});
    columns.append({QStringLiteral("VENDAITEM_OS"), DeliveryNullInt(p.Os)});
    columns.append({QStringLiteral("VENDAITEM_LETRA"), DeliveryNullText(p.Letra)});
    DeliveryItem(db, sale, item, columns);
}

int DeliveredAt(TDatabase& db, int sale, int item, const QVariant& pairCode, const QDateTime& when)
{
    const SaleLines::TColumns columns{{QStringLiteral("HORA_ENTREGOU"), DeliveryWhen(when)}};
    // A pair code that is null or 0 means no pair, and only the line itself is chosen. With sale
    // 10, item 2 and code 7, the parameters 10, 2, 7 match that line and every line with code 7,
    // whatever its sale.
    if (pairCode.isValid() && !pairCode.isNull() && pairCode.toInt() != 0)
        return RentalLineEdits::Set(db, RentalLineEdits::LineAndCombination(), {sale, item, pairCode}, columns);
    return RentalLineEdits::Set(db, RentalLineEdits::OneLine(), {sale, item}, columns);
}

void CloseGoods(TDatabase& db, int sale, int item, const QDateTime& when, int user)
{
    // Three separate writes: the user on the header, FIM on the item, then the status of the sale.
    // If the item is gone, the conflict comes after the first write, and only the caller's
    // rollback undoes it.
    ClosedBy(db, sale, user);
    DeliveryItem(db, sale, item, {{QStringLiteral("FIM"), DeliveryWhen(when)}});
    DeliveryCloseSale(db, sale);
}

void PickUpReplaced(TDatabase& db, int sale, int item, const QDateTime& when)
{
    // Set chooses the row before writing, so a missing one gives an empty list and no conflict,
    // unlike DeliveryItem.
    RentalLineEdits::Set(db, RentalLineEdits::OneLine(), {sale, item},
                         {{QStringLiteral("VENDAITEM_DT_RETIRADA"), DeliveryWhen(when)}});
}

int PickUpReplacedPair(TDatabase& db, int pairCode, const QDateTime& when, const QVariant& os, const QString& letra,
                       const QVariant& driver)
{
    // Chosen by the pair code alone, in order of sale and item. The list is kept because it drives
    // both the writes and the choice of the sale to close.
    const QList<RentalLineEdits::TChosen> pair =
        RentalLineEdits::Choose(db, QStringLiteral("VENDAITEM_CODCOMBINADA = ?"), {pairCode});
    SaleLines::TLineEdit change;
    change.Columns.append({QStringLiteral("VENDAITEM_DT_RETIRADA"), DeliveryWhen(when)});
    // Without a form number the pickup form columns stay out of the edit and keep their values; a
    // letter given alone is ignored.
    if (os.isValid() && !os.isNull()) {
        change.Columns.append({QStringLiteral("VENDAITEM_OSRETIRADA"), os});
        if (!letra.trimmed().isEmpty())
            change.Columns.append({QStringLiteral("VENDAITEM_LETRARETIRADA"), letra.trimmed()});
    }
    // Always part of the edit: a null driver clears the pickup driver on the whole pair.
    change.Columns.append({QStringLiteral("COD_FUNCIONARIO2"), DeliveryNullInt(driver)});
    const int changed = RentalLineEdits::Write(db, pair, change);
    // The first of them in key order is the sale closed.
    if (!pair.isEmpty()) DeliveryCloseSale(db, pair.first().Sale);
    return changed;
}

void ClosedBy(TDatabase& db, int sale, int user)
{
    DeliveryHeader(db, sale, {{QStringLiteral("USUARIO_ENCERROU"), user}});
}

} // namespace RentalDelivery
