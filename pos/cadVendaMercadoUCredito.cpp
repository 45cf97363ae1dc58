// The point of sale's "+Crédito Cli." and the registration of the credit top-up, the
// neighbourhoods and the material depots with the main window.

#include "core/BairroAbertura.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadAdicionaCreditoU.h"
#include "pos/cadBairroU.h"
#include "pos/cadDepositoU.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoU.h"

void TcadVendaMercadoF::FlatButton1Click(TObject*)
{
    // The start-up marks the button for supervisors; the right is read again at the click, as
    // the logged user may have changed since.
    if (UserRight(QStringLiteral("SUPERVISOR")) != QLatin1String("S")) return;
    {
        TDialogMark mark(*this);
        TcadAdicionaCreditoF form(this, BancoDefault);
        form.ShowModal();
    }
    FocusAfterLoad(cadVendaMercadoRules::TLoadFocus::MarkedCode);
}

namespace cadVendaMercado {

void RegisterCreditAndDeliveryAreas()
{
    PrincipalScreens::Register(QStringLiteral("TcadAdicionaCreditoF"), [](TprincipalF& main) {
        TcadAdicionaCreditoF form(&main);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadBairroF"), [](TprincipalF& main) {
        BairroAbertura::TRequest request = BairroAbertura::Request();
        BairroAbertura::Request() = {};
        if (!request.Set) {
            const QString city =
                dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty()
                    ? dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->AsString()
                    : QString();
            request = {true, city.toInt(), true};
        }
        TcadBairroF form(&main);
        form.CityIbgeCode = request.CityIbgeCode;
        form.InsertOnShow = request.InsertOnShow;
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadDepositoF"), [](TprincipalF& main) {
        TcadDepositoF form(&main);
        form.ShowModal();
    });
}

} // namespace cadVendaMercado
