// The parking screens by registry name: the sales browser sets EntradaVeiculosRules::Request
// before opening them; the sale screen's "F8 - Imp.Venda" prints the sale it shows.
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "sales/SaleScreen.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/cadEntradaVeiculosU.h"
#include "services/stays/cadValorFinalU.h"
#include "services/stays/relEntradaVeiculosU.h"

namespace EntradaVeiculosScreens {

namespace EV = EntradaVeiculosRules;

namespace {

// The request is the browser's for one opening only.
EV::TRequest TakeRequest()
{
    const EV::TRequest r = EV::Request();
    EV::Request() = EV::TRequest{};
    return r;
}

int SaleScreenSale()
{
    const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    const int sale = screen ? screen->SaleKey() : 0;
    return sale > 0 ? sale : -1;
}

} // namespace

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadEntradaVeiculosF"), [](TprincipalF&) {
        const EV::TRequest r = TakeRequest();
        TcadEntradaVeiculosF f(nullptr);
        f.EditMode = r.Edit && r.Sale > 0;
        f.EditSale = f.EditMode ? r.Sale : -1;
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadValorFinalF"), [](TprincipalF&) {
        const EV::TRequest r = TakeRequest();
        TDatabase* db = PeopleCommon::DatabaseOr(nullptr);
        // The charge up to now first, as the daily update would leave it.
        if (r.Sale > 0) EV::UpdateCharge(*db, r.Sale, QDateTime::currentDateTime());
        const std::optional<EV::TFinalValue> v = r.Sale > 0 ? EV::FinalValue(*db, r.Sale) : std::nullopt;
        if (!v) return;
        TcadValorFinalF f(nullptr);
        f.SetValues(v->Bruto, v->Desconto, v->Liquido);
        f.ShowModal();
        if (!f.Accepted) return;
        EV::Checkout(*db, r.Sale, f.Desconto(), QDateTime::currentDateTime());
        EV::Request().Accepted = true;
    });
    PrincipalScreens::Register(QStringLiteral("TrelEntradaVeiculosF"), [](TprincipalF&) {
        const EV::TRequest r = TakeRequest();
        const int sale = r.FromBrowser ? r.Sale : SaleScreenSale();
        TrelEntradaVeiculosF form;
        form.Load(sale);
        if (!form.QuickRep1->Preview())
            MessageDlg(QStringLiteral("Não foi possível mostrar a ficha de entrada: ") + form.QuickRep1->ErrorText(),
                       mtError, {mbOK});
    });
}

} // namespace EntradaVeiculosScreens
