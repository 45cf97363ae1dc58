/*
 * Turns station settings into routing decisions and carries them out. Settings come through a
 * lookup by column name, so nothing here depends on where they are stored. StationRouting fills
 * the state, the caller adds its requests, and QueueRouted passes it to Route and acts on the
 * answer.
 */
#include "pos/cadVendaMercadoImpressao.h"

#include "platform/print/ReceiptPrinter.h"
#include "pos/cadVendaMercadoDados.h"

namespace cadVendaMercadoImpressao {

using namespace cadVendaMercadoCupom;
namespace D = cadVendaMercadoDados;

TRoutingState StationRouting(const std::function<QString(const QString& column)>& station, const QString& ownCash)
{
    TRoutingState s;
    s.PrintsOn = station(QStringLiteral("ECF_IMPRIMIR_EM"));
    s.ManualNfce = station(QStringLiteral("ECF_NFCE_IMPMANUAL")) == QLatin1String("S");
    s.OwnCash = ownCash;
    s.PrintCash = station(QStringLiteral("ECF_IMP_NRCAIXA"));
    return s;
}

QList<vcl::TControlLook> UnprintedLook(const TUnprintedMark& mark)
{
    vcl::TControlLook count{QStringLiteral("Label35"), mark.Shown}, list{QStringLiteral("RichEdit1")};
    // A hidden indicator gets no caption here, only its visibility.
    if (mark.Shown) count.Caption = mark.Text;
    list.Height = mark.ListHeight;
    return {count, {QStringLiteral("Panel22"), mark.Shown}, list};
}

cadVendaMercadoRules::TReprintF10 StationReprint(const std::function<QString(const QString& column)>& station,
                                                 bool unprintedShown, const QString& fichaComanda)
{
    // One configured printer is enough, fiscal or not.
    const bool receiptPrinter = !print::NoReceiptPrinter(station(QStringLiteral("ECF_IMPRESSORA_FISCAL"))) ||
                                !print::NoReceiptPrinter(station(QStringLiteral("ECF_IMPRESSORA_NFISCAL")));
    return cadVendaMercadoRules::ReprintF10(station(QStringLiteral("ECF_IMPRIMIR_EM")), receiptPrinter, unprintedShown,
                                            fichaComanda);
}

TRouting QueueRouted(TDatabase& db, const QString& user, int sale, const TRoutingState& state,
                     const std::function<void()>& printTickets)
{
    const TRouting r = Route(state);
    // A receipt job ends the routing here: no tickets are printed and no fiscal job is written,
    // whatever else the routing holds.
    if (r.ReceiptJob) {
        D::QueueJob(db, user, sale, r.Receipt);
        return r;
    }
    if (r.PrintTickets) printTickets();
    // The queue is looked up only when a fiscal job is wanted, and by that job's own register
    // (Caixa), so a job waiting at another register does not hold this one back.
    if (r.FiscalJob && !D::FiscalJobQueued(db, sale, r.Fiscal.Caixa)) D::QueueJob(db, user, sale, r.Fiscal);
    return r;
}

} // namespace cadVendaMercadoImpressao
