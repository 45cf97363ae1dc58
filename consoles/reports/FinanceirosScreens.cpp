/*
 * Registers five screens by class name, each with a function that creates the screen on the stack
 * and runs it, so it is destroyed on closing. Four are modal forms owned by the main window; the
 * shift list is a report that takes its input from ListaCaixaPedido.
 */
#include "consoles/reports/FinanceirosScreens.h"

#include "consoles/reports/cadFechamentosCaixaU.h"
#include "consoles/reports/filMaisVendidosU.h"
#include "consoles/reports/filtroMesAnoU.h"
#include "consoles/reports/filtroVendasPagarU.h"
#include "consoles/reports/relListaCaixaU.h"
#include "core/principalU.h"

namespace FinanceirosScreens {

TListaCaixaPedido& ListaCaixaPedido()
{
    // The one shared request lives until the program ends, so values set for one printing stay
    // until they are overwritten.
    static TListaCaixaPedido p;
    return p;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TfiltroVendasPagarF"), [](TprincipalF& main) {
        TfiltroVendasPagarF f(&main);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfilMaisVendidosF"), [](TprincipalF& main) {
        TfilMaisVendidosF f(&main);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfiltroMesAnoF"), [](TprincipalF& main) {
        TfiltroMesAnoF f(&main);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadFechamentosCaixaF"), [](TprincipalF& main) {
        TcadFechamentosCaixaF f(&main);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TrelListaCaixaF"), [](TprincipalF&) {
        // The request is copied before the report starts. A day never set is invalid and becomes
        // today.
        const TListaCaixaPedido pedido = ListaCaixaPedido();
        TrelListaCaixaF r(pedido.Db);
        r.Abre(pedido.Dia.isValid() ? pedido.Dia : QDate::currentDate());
        r.Prepara();
        r.Preview();
    });
}

} // namespace FinanceirosScreens
