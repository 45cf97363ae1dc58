/*
 * Brings the stored totals of a sale back in line with its partial receipts and its lines, and
 * numbers the next instalment. Retotaliza compares the sum from SomaParcial with the amount the
 * grid row shows and rewrites VENDA only when they differ.
 */
#include "sales/browser/PesqVendaRecebe.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "sales/SaleDocument.h"

namespace PesqVendaRecebe {

// Adds cash, bank, card and cheque and takes off the change given. Null columns count as 0, and a
// sale with no partial receipt gives 0.
rtl::Currency SomaParcial(TDatabase& db, int nota)
{
    const QVariant soma = db.QueryValue(
        QStringLiteral("select sum(coalesce(VL_REC_DINHEIRO,0)+coalesce(VL_REC_BANCO,0)+coalesce(VL_CARTAO_CREDITO,0)+"
                       "coalesce(VL_REC_CHEQUE,0)-coalesce(VL_TROCO_DINHEIRO,0)-coalesce(VL_TROCO_BANCO,0)-"
                       "coalesce(VL_TROCO_CHEQUE,0)) from RECEBER where STATUS='PARCIAL' and NOTA_FISCAL=?"),
        {nota});
    return rtl::RoundCents(rtl::Currency(soma.toDouble()));
}

// True only when VENDA was rewritten; equal amounts or a sale that can't be loaded give false.
bool Retotaliza(TDatabase& db, int nota, rtl::Currency naLinha)
{
    bool gravou = false;
    data::RunWithLockRetry(
        db, QStringLiteral("retotalizar pela pesquisa"), data::BusyMessage(QStringLiteral("Esta venda")), [&] {
            // Reset per attempt, since the retry can repeat the block.
            gravou = false;
            const rtl::Currency recebido = SomaParcial(db, nota);
            if (recebido == rtl::RoundCents(naLinha)) return;
            // Locks the sale's row before it is loaded, so another station can't change it between
            // the read and the update.
            db.QueryValue(QStringLiteral("select NOTA_FISCAL from VENDA where NOTA_FISCAL=? with lock"), {nota});
            const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(db, nota);
            if (!doc) return;
            const SaleDocument::THeader& h = doc->Header;
            rtl::Currency bruto{};
            // A line with any cancelled quantity on record is left out of the gross.
            for (const SaleDocument::TLine& l : doc->Lines)
                if (!l.Qtdecancelada.isValid() || l.Qtdecancelada.isNull()) bruto += l.VlBruto;
            // Gross 100, product discount 10 and freight 5 give 95 net; with 30 received, 65
            // remains.
            const rtl::Currency liquido = bruto - h.DescontoProdutos + h.NotaVlIcmsSubst + h.NotaVlIpi + h.NotaVlFrete +
                                          h.NotaVlSeguro + h.NotaVlOutrasDesp;
            db.ExecSQL(
                QStringLiteral("update VENDA set NOTA_TOT_REC_PARCIAL=?, TOTAL_BRUTO=?, "
                               "TOTAL_LIQUIDO=?, NOTA_TOT_RESTANTE=? where NOTA_FISCAL=?"),
                {recebido.ToDouble(), bruto.ToDouble(), liquido.ToDouble(), (liquido - recebido).ToDouble(), nota});
            gravou = true;
        });
    return gravou;
}

// One above the highest number, so a sale without receivables starts at 1 and gaps aren't
// refilled.
int ProximaParcela(TDatabase& db, int nota)
{
    return db.QueryValue(QStringLiteral("select coalesce(max(PARCELA),0)+1 from RECEBER where NOTA_FISCAL=?"), {nota})
        .toInt();
}

} // namespace PesqVendaRecebe
