#pragma once
// The point of sale's print routing without the screen: the station's settings it reads, and one
// print of a sale sent where the routing says (the job rows of the queue program of the cash
// register, or the tickets printed at the screen).

#include "platform/vcl/ControlLook.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoRulesTeclas.h"

#include <QList>
#include <QString>

#include <functional>

class TDatabase;

namespace cadVendaMercadoImpressao {

// The routing as the station's settings (by column) and its register number give it; the
// requests and modes are the caller's to set.
cadVendaMercadoCupom::TRoutingState StationRouting(const std::function<QString(const QString& column)>& station,
                                                   const QString& ownCash);

// The unprinted-lines mark on the screen: the indicator (Label35 on Panel22), with its count only
// while it shows, and the item list (RichEdit1) at its height.
QList<vcl::TControlLook> UnprintedLook(const cadVendaMercadoCupom::TUnprintedMark& mark);

// What F10 prints again at the station (see ReprintF10): its settings by column, the unprinted
// lines' indicator as shown and the company's ticket mode.
cadVendaMercadoRules::TReprintF10 StationReprint(const std::function<QString(const QString& column)>& station,
                                                 bool unprintedShown, const QString& fichaComanda);

// Routes one print of `sale`: a receipt job written alone, or the tickets printed through
// `printTickets` and then the fiscal job written unless the register has it queued already.
// The routing taken.
cadVendaMercadoCupom::TRouting QueueRouted(TDatabase& db, const QString& user, int sale,
                                           const cadVendaMercadoCupom::TRoutingState& state,
                                           const std::function<void()>& printTickets);

} // namespace cadVendaMercadoImpressao
