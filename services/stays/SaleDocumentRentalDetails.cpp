#include "services/stays/SaleDocumentRentalDetails.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "sales/SaleDocumentTotals.h"

#include <QStringList>
#include <QVariantList>

namespace SaleDocumentSave {

namespace {

QVariant RentalDetailsText(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}
QVariant RentalDetailsInt(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

bool WriteRentalDetails(TDatabase& db, const TRentalDetails& d)
{
    const QVariantList key{d.Sale, d.Item};
    const QVariant qtde = db.QueryValue(
        QStringLiteral("SELECT COALESCE(QTDE, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"), key);
    if (!qtde.isValid()) return false;

    // Column names come from this fixed list; every value is a parameter.
    QStringList set;
    QVariantList params;
    const auto put = [&](const char* column, const QVariant& v) {
        set << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        params << v;
    };
    if (d.LocalEntrega) put("VENDAITEM_LOCALENTREGA", RentalDetailsText(*d.LocalEntrega));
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
        set << QStringLiteral("VENDAITEM_DT_RETIRAR = DATEADD(DAY, ?, VENDAITEM_DT_RETIRAR)");
        params << d.DaysShift;
    }
    rtl::Currency bruto;
    if (d.Container) {
        bruto = d.AgreedValue + d.ExtraDayPrice * rtl::Currency(d.ExtraDays);
        put("DESCONTO", 0);
        put("VENDAITEM_TIPO_RETIRADA", RentalDetailsText(d.TipoRetirada));
    } else {
        bruto = rtl::RoundCents(rtl::Currency(qtde.toDouble()) * d.AgreedValue);
    }
    put("VL_UNIT", d.AgreedValue.ToDouble());
    put("VL_BRUTO", bruto.ToDouble());
    put("VL_VENDIDO", bruto.ToDouble());
    if (d.PgtoCodigo) put("PGTO_CODIGO", *d.PgtoCodigo);
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET %1 WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?")
                   .arg(set.join(QStringLiteral(", "))),
               params + key);

    if (d.CustomerTo) {
        // The sale's credit follows its customer: taken off one and put on the other (the same
        // customer ends as it was).
        const rtl::Currency credit(
            db.QueryValue(QStringLiteral("SELECT COALESCE(VL_CREDITO, 0) FROM VENDA WHERE NOTA_FISCAL = ?"), {d.Sale})
                .toDouble());
        if (d.CustomerFrom) MoneyRows::GiveCredit(db, *d.CustomerFrom, -credit);
        MoneyRows::GiveCredit(db, *d.CustomerTo, credit);
        db.ExecSQL(QStringLiteral("UPDATE VENDA SET COD_CLIENTE = ? WHERE NOTA_FISCAL = ?"), {*d.CustomerTo, d.Sale});
    }
    SaleDocument::StoreNetOfHeader(db, d.Sale, true);
    return true;
}

void WriteRentalBairro(TDatabase& db, int sale, int item, int bairro)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET BAIRRO_CODIGO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {bairro, sale, item});
}

} // namespace SaleDocumentSave
