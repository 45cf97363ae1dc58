#include "services/stays/cadQtdeTrocadaRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "services/stays/SaleDocumentRentalPickup.h"
#include "services/stays/StaysRows.h"

namespace cadQtdeTrocadaRules {

namespace {

namespace QtdeDoc = SaleDocumentRentalPickup;
namespace QtdeRows = StaysRows;
namespace QtdeAdiar = cadAdiarEntregaRules;

} // namespace

QDateTime ReadMoment(const QString& text)
{
    const QString t = text.simplified();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("dd/MM/yy HH:mm"));
    if (!d.isValid()) d = QDateTime::fromString(t, QStringLiteral("dd/MM/yy H:mm"));
    if (d.isValid() && d.date().year() < 2000) d = d.addYears(100);
    return d;
}

bool NeedsPassword(rtl::Currency typed, rtl::Currency reference, bool supervisor)
{
    return !supervisor && typed < reference;
}

QString RestoredText(rtl::Currency reference)
{
    return QtdeAdiar::MoneyText(reference > rtl::Currency() ? reference : rtl::Currency());
}

rtl::Currency FollowValue(TDatabase& db, int sale, int item)
{
    rtl::Currency value, sum;
    QtdeRows::ForEach(db,
                      QStringLiteral("select coalesce(vl_bruto, 0) - coalesce(desconto, 0) as valor from vendaitem "
                                     "where nota_fiscal = :pVenda and cod_vendaitem = :pItem"),
                      {{"pVenda", sale}, {"pItem", item}},
                      [&](const QtdeRows::TRow& row) { value = row.Money("VALOR"); });
    int first = 0;
    rtl::Currency firstValue;
    QtdeRows::ForEach(db,
                      QStringLiteral("select rec_codigo, vl_parcela, bo_recebida from receber where nota_fiscal = "
                                     ":pVenda and cod_vendaitem = :pItem and usuario_excluiu is null order by "
                                     "dt_vencimento, rec_codigo"),
                      {{"pVenda", sale}, {"pItem", item}}, [&](const QtdeRows::TRow& row) {
                          sum += row.Money("VL_PARCELA");
                          if (first == 0 && row.Text("BO_RECEBIDA") == QStringLiteral("N")) {
                              first = row.Int("REC_CODIGO");
                              firstValue = row.Money("VL_PARCELA");
                          }
                      });
    if (sum >= value || first == 0) return {};
    const rtl::Currency missing = value - sum;
    MoneyRows::TColumns cols;
    cols.Set("VL_PARCELA", MoneyRows::Money(firstValue + missing));
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, first}, cols);
    return missing;
}

void Confirm(TDatabase& db, const QtdeAdiar::TRow& r, const QtdeAdiar::TOther& other, const TConfirm& c)
{
    TTransactionGuard guard(&db, QStringLiteral("retirada da combinada %1/%2").arg(r.Sale).arg(r.Item));
    QtdeDoc::TItemDates d;
    d.SetFim = true;
    d.Fim = c.Fim;
    d.Comissao = r.Comissao;
    QtdeDoc::PostItem(db, r.Sale, r.Item, d);
    if (c.Selector != QStringLiteral("1")) {
        QtdeDoc::EndPartners(db, r.Sale, r.Item, r.PairCode, c.Fim);
        QtdeDoc::WaitingPickup(db, {r.Sale, r.Item, r.PairCode});
    } else {
        QtdeDoc::SinglePrice(db, other.Sale, other.Item, QtdeAdiar::ReadMoney(c.OtherValue));
        QtdeDoc::SinglePrice(db, r.Sale, r.Item, QtdeAdiar::ReadMoney(c.ThisValue));
        QtdeDoc::WaitingPickup(db, {r.Sale, r.Item, 0});
        QtdeDoc::RecomputeTotals(db, r.Sale);
        QtdeDoc::LeaveCombination(db, r.Sale, r.Item);
        FollowValue(db, r.Sale, r.Item);
        FollowValue(db, other.Sale, other.Item);
    }
    guard.Commit();
}

} // namespace cadQtdeTrocadaRules
