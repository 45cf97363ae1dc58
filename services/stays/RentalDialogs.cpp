/*
 * Registers three dialog openers under the screen names the browser uses. Each opener looks up its
 * shared request when it runs, not at registration, so the request must be filled before the
 * screen is opened.
 */
#include "services/stays/RentalDialogs.h"

#include "core/principalU.h"
#include "services/stays/RentalDialogRequests.h"
#include "services/stays/cadAlterarCacambaU.h"
#include "services/stays/cadAlterarMotoristaU.h"
#include "services/stays/cadInformaMotoristaU.h"

namespace PesqVendaLocacao {

void RegisterDriverAndContainerDialogs()
{
    PrincipalScreens::Register(kTelaInformaMotorista, [](TprincipalF& main) {
        TPedidoMotorista& p = PedidoMotorista();
        TcadInformaMotoristaF f(&main, nullptr, p.Item.Venda, p.Item.Item);
        // The marked rows are passed on in their order, before the dialog is shown.
        for (const TItemLocacao& i : p.Selecao) f.Selecao.push_back({i.Venda, i.Item});
        f.MarkedInAttendance = p.MarcaColocada;
        f.ShowModal();
        // Read after ShowModal returns, while the dialog still exists. The other two openers give
        // nothing back.
        p.Confirmado = f.Saved;
    });
    PrincipalScreens::Register(kTelaAlterarMotorista, [](TprincipalF& main) {
        const TPedidoAlterarMotorista& p = PedidoAlterarMotorista();
        TcadAlterarMotoristaF f(&main, nullptr, p.Item.Venda, p.Item.Item, p.MotoristaEntrega, p.MotoristaRetirada);
        f.ShowModal();
    });
    PrincipalScreens::Register(kTelaAlterarCacamba, [](TprincipalF& main) {
        const TPedidoAlterarCacamba& p = PedidoAlterarCacamba();
        TcadAlterarCacambaF f(&main, nullptr, p.Item.Venda, p.Item.Item);
        f.Fill(p.Cacamba, p.Os, p.Letra, p.OsRetirada, p.LetraRetirada);
        f.ShowModal();
    });
}

} // namespace PesqVendaLocacao
