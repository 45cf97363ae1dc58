/*
 * Applies the operator's corrections to one rental item and carries the consequences to its sale.
 * WriteRentalDetails gathers the changed columns and the recomputed price into one line edit,
 * writes it, moves the sale's credit when the customer changes, and stores the sale's totals last
 * so that they follow the new line. WriteRentalBairro is a separate, single-column write.
 */
#include "services/stays/SaleDocumentRentalDetails.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"

#include <QStringList>
#include <QVariantList>

namespace SaleDocumentSave {

namespace {

// A field the operator emptied is stored as null, not as an empty string.
QVariant RentalDetailsText(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}
QVariant RentalDetailsInt(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

// An optional without a value leaves its column out of the edit, while one holding an empty text
// clears the column. Returns false before any write when the item does not exist.
bool WriteRentalDetails(TDatabase& db, const TRentalDetails& d)
{
    const QVariantList stored = data::CachedRow(
        db,
        QStringLiteral("SELECT COALESCE(QTDE, 0), VENDAITEM_DT_RETIRAR FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                       "COD_VENDAITEM = ?"),
        {d.Sale, d.Item});
    if (stored.isEmpty()) return false;
    const QVariant qtde = stored.value(0);

    // The line's edit by its key; column names come from this fixed list, every value a parameter.
    SaleLines::TLineEdit e = LineByKey(d.Sale, d.Item);
    const auto put = [&](const char* column, const QVariant& v) { e.Columns.push_back({QLatin1String(column), v}); };
    if (d.LocalEntrega) put("VENDAITEM_LOCALENTREGA", RentalDetailsText(*d.LocalEntrega));
    // Text and code are written together under one flag, so a district typed without picking a
    // code clears the old code.
    if (d.WriteBairro) {
        put("VENDAITEM_BAIRROENTREGA", RentalDetailsText(d.BairroEntrega));
        put("BAIRRO_CODIGO", RentalDetailsInt(d.BairroCodigo));
    }
    if (d.Cep) put("VENDAITEM_CEP", RentalDetailsText(*d.Cep));
    if (d.Observacao) put("VENDAITEM_OBSERVACAO", RentalDetailsText(*d.Observacao));
    if (d.FalarCom) put("VENDAITEM_FALARCOM", RentalDetailsText(*d.FalarCom));
    if (d.Telefone) put("VENDAITEM_TELEFONE", RentalDetailsText(*d.Telefone));
    if (d.Telefone2) put("VENDAITEM_TELEFONE2", RentalDetailsText(*d.Telefone2));
    if (d.Tamanho) put("VENDAITEM_TAMANHO", RentalDetailsText(*d.Tamanho));
    if (d.VlAnterior) put("VENDAITEM_VLANTERIOR", d.VlAnterior->ToDouble());
    if (d.WriteDiarias) put("DIARIASCOBRADAS", RentalDetailsInt(d.Diarias));
    if (d.DiasLocacao) {
        put("VENDAITEM_DIASLOCACAO", *d.DiasLocacao);
        // The pick-up day moves with the day count; none stays none.
        const QVariant pickup = stored.value(1);
        // The column may arrive as a date-time or as a number of days; both are turned into a
        // QDateTime before the shift.
        const QDateTime when = pickup.isNull()                           ? QDateTime()
                               : pickup.typeId() == QMetaType::QDateTime ? pickup.toDateTime()
                                                                         : rtl::DateTimeToQDateTime(pickup.toDouble());
        // The shift is relative to the stored day: a pick-up on the 10th with DaysShift 3 becomes
        // the 13th. Saving the same shift twice would move it twice.
        put("VENDAITEM_DT_RETIRAR",
            when.isValid() ? QVariant(when.addDays(d.DaysShift)) : QVariant(QMetaType(QMetaType::QDateTime)));
    }
    rtl::Currency bruto;
    if (d.Container) {
        // A container does not use the quantity: 200.00 agreed plus 3 extra days at 15.00 gives
        // 245.00, while VL_UNIT stays at 200.00.
        bruto = d.AgreedValue + d.ExtraDayPrice * rtl::Currency(d.ExtraDays);
        e.Desconto = rtl::Currency();
        put("VENDAITEM_TIPO_RETIRADA", RentalDetailsText(d.TipoRetirada));
    } else {
        // Goods multiply instead: 4 units at 12.50 give 50.00.
        bruto = rtl::RoundCents(rtl::Currency(qtde.toDouble()) * d.AgreedValue);
    }
    e.VlUnit = d.AgreedValue.ToDouble();
    e.VlBruto = bruto;
    e.VlVendido = bruto;
    if (d.PgtoCodigo) put("PGTO_CODIGO", *d.PgtoCodigo);
    SaleLines::WriteLineEdit(db, e);

    // Runs only when a target customer is given. The credit amount is read from the sale, and
    // without a CustomerFrom it is only added to the new customer.
    if (d.CustomerTo) {
        // The sale's credit follows its customer: taken off one and put on the other (the same
        // customer ends as it was).
        const rtl::Currency credit(
            db.QueryValue(QStringLiteral("SELECT COALESCE(VL_CREDITO, 0) FROM VENDA WHERE NOTA_FISCAL = ?"), {d.Sale})
                .toDouble());
        if (d.CustomerFrom) MoneyRows::GiveCredit(db, *d.CustomerFrom, -credit);
        MoneyRows::GiveCredit(db, *d.CustomerTo, credit);
        TKindSale k;
        k.Sale = d.Sale;
        k.Header = {{QStringLiteral("COD_CLIENTE"), *d.CustomerTo}};
        StoreKindSale(db, k);
    }
    // Runs whether or not the customer changed, and after the line was written, because the price
    // may have moved.
    SaleDocument::StoreNetOfHeader(db, d.Sale, true);
    return true;
}

// Does nothing when the item is missing, so the caller's transaction can go on.
void WriteRentalBairro(TDatabase& db, int sale, int item, int bairro)
{
    // A line gone meanwhile is left alone, as the customer's district is still written.
    if (data::CachedRow(db, QStringLiteral("SELECT 1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                        {sale, item})
            .isEmpty())
        return;
    SaleLines::TLineEdit e = LineByKey(sale, item);
    e.Columns = {{QStringLiteral("BAIRRO_CODIGO"), bairro}};
    SaleLines::WriteLineEdit(db, e);
}

} // namespace SaleDocumentSave
