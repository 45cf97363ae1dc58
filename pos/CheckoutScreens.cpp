#include "pos/CheckoutScreens.h"

#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadAcaiU.h"
#include "pos/cadAtalhosU.h"
#include "pos/cadBuscaPrecoU.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadECFU.h"
#include "pos/cadFecharVendaUEncerra.h"
#include "pos/cadFinalVendaU.h"
#include "pos/cadImprimeFichaU.h"
#include "pos/cadMesasU.h"
#include "pos/cadMontaMacarraoU.h"
#include "pos/cadMultiplicaU.h"
#include "pos/cadQtdeU.h"
#include "pos/cadRecebParcialU.h"
#include "pos/cadTelaVermelhaU.h"
#include "pos/cadVendaMercadoHooks.h"

namespace CheckoutScreens {

void RegisterScreens()
{
    cadECF::RegisterScreens();
    cadQtde::RegisterScreens();
    cadFecharVendaEncerra::RegisterScreens();
    cadFinalVenda::RegisterScreens();
    cadCancelaItemMercado::RegisterScreens();
    // The açaí builder of the line the item screen reopens.
    cadAcai::RegisterScreens();
    cadMontaMacarrao::RegisterScreens();
    cadImprimeFicha::RegisterScreens();
    cadRecebParcial::RegisterScreens();
    cadMesas::RegisterScreens();
    PrincipalScreens::Register(QStringLiteral("TcadAtalhosF"), [](TprincipalF& main) {
        TcadAtalhosF help(&main);
        help.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadMultiplicaF"), [](TprincipalF& main) {
        const cadVendaMercadoHandOver::TPriceTable& t = cadVendaMercadoHandOver::PriceTable();
        TcadMultiplicaF table(&main);
        if (!t.List1.isEmpty()) table.Memo1->Lines().SetText(t.List1.join(QLatin1Char('\n')));
        if (!t.List2.isEmpty()) table.Memo2->Lines().SetText(t.List2.join(QLatin1Char('\n')));
        table.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadTelaVermelhaF"), [](TprincipalF& main) {
        TcadTelaVermelhaF warning(&main, cadBuscaPrecoHooks::HandOver().WarningText);
        warning.ShowModal();
    });
}

} // namespace CheckoutScreens
