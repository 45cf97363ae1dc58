#include "consoles/browser/PesqVendaRecebe.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace PesqVendaRecebe {

rtl::Currency SomaParcial(TDatabase& db, int nota)
{
    const QVariant soma = db.QueryValue(
        QStringLiteral("select sum(coalesce(VL_REC_DINHEIRO,0)+coalesce(VL_REC_BANCO,0)+coalesce(VL_CARTAO_CREDITO,0)+"
                       "coalesce(VL_REC_CHEQUE,0)-coalesce(VL_TROCO_DINHEIRO,0)-coalesce(VL_TROCO_BANCO,0)-"
                       "coalesce(VL_TROCO_CHEQUE,0)) from RECEBER where STATUS='PARCIAL' and NOTA_FISCAL=?"),
        {nota});
    return rtl::RoundCents(rtl::Currency(soma.toDouble()));
}

bool Retotaliza(TDatabase& db, int nota, rtl::Currency naLinha)
{
    bool gravou = false;
    data::RunWithLockRetry(
        db, QStringLiteral("retotalizar pela pesquisa"), data::BusyMessage(QStringLiteral("Esta venda")), [&] {
            gravou = false;
            const rtl::Currency recebido = SomaParcial(db, nota);
            if (recebido == rtl::RoundCents(naLinha)) return;
            db.QueryValue(QStringLiteral("select NOTA_FISCAL from VENDA where NOTA_FISCAL=? with lock"), {nota});
            gravou = SaleDocumentSave::StoreReceivedTotals(db, nota, recebido);
        });
    return gravou;
}

int ProximaParcela(TDatabase& db, int nota)
{
    return db.QueryValue(QStringLiteral("select coalesce(max(PARCELA),0)+1 from RECEBER where NOTA_FISCAL=?"), {nota})
        .toInt();
}

} // namespace PesqVendaRecebe
