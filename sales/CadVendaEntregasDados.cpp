#include "sales/CadVendaEntregasDados.h"

#include "platform/data/DB.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SaleDocumentHeader.h"

namespace CadVendaEntregasDados {

namespace {

bool Localiza(TDataSet& lines, const QVariant& key) { return lines.Locate(QStringLiteral("COD_VENDAITEM"), key); }

int Produto(const TDataSet& lines) { return lines.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(); }

// What the routine stored, shown on the line through the one writer of the lines.
void Entregue(TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& key, const QVariant& delivered)
{
    LinhaGuardada(lines, draft, key, QStringLiteral("QTDE_ENTREGUE"), delivered);
}

} // namespace

QList<QVariant> Entrega(TDatabase& db, TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& sale,
                        const QList<QVariant>& keys, const TPergunta& ask)
{
    QList<QVariant> delivered;
    for (const QVariant& key : keys) {
        if (!Localiza(lines, key)) continue;
        const double before = CampoNumero(&lines, "QTDE_ENTREGUE");
        const std::optional<SaleLines::TDelivery> delivery = ask(CampoNumero(&lines, "QTDE") - before);
        if (!delivery) continue;
        const double total = before + delivery->Quantity;
        SaleLines::AddDelivery(db, sale, key, Produto(lines), *delivery, total);
        Entregue(lines, draft, key, total);
        delivered << key;
    }
    return delivered;
}

void Desfaz(TDatabase& db, TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& sale,
            const QList<QVariant>& keys)
{
    for (const QVariant& key : keys) {
        if (!Localiza(lines, key)) continue;
        SaleLines::UndoDeliveries(db, sale, key, Produto(lines), CampoNumero(&lines, "QTDE_ENTREGUE"));
        Entregue(lines, draft, key, QVariant());
    }
    if (keys.size() == 1) Localiza(lines, keys.first());
}

void Soma(TDatabase& db, TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& sale, const QVariant& key)
{
    if (!Localiza(lines, key)) return;
    Entregue(lines, draft, key, SaleLines::StoreDelivered(db, sale, key));
}

void Estado(TDatabase& db, TDataSet& header)
{
    if (!header.Active() || header.IsEmpty()) return;
    const SaleDocumentHeader::THeaderChange state = SaleDocumentHeader::DeliveryState(
        SaleLines::StoreDeliveryState(db, header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()));
    // A stored document's row keeps what was written, so that its save still finds it as read.
    if (!CadVendaCabecalhoEscrita::Novo(header))
        for (const auto& [column, value] : state.Columns())
            header.SetStoredValue(header.FieldByName(QLatin1String(column)), value);
}

} // namespace CadVendaEntregasDados
