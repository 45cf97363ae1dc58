// The parking screens by registry name: the sales browser sets EntradaVeiculosRules::Request
// before opening them; the sale screen's "F8 - Imp.Venda" prints the sale it shows.
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "sales/CadVendaU.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/cadEntradaVeiculosU.h"
#include "services/stays/cadValorFinalU.h"
#include "services/stays/relEntradaVeiculosU.h"

namespace EntradaVeiculosScreens {

namespace R = EntradaVeiculosRules;

namespace {

// The request is the browser's for one opening only.
R::TRequest TakeRequest()
{
    const R::TRequest r = R::Request();
    R::Request() = R::TRequest{};
    return r;
}

int SaleScreenSale()
{
    if (!cadVendaF || !cadVendaF->tbClientes || !cadVendaF->tbClientes->Active() || cadVendaF->tbClientes->IsEmpty())
        return -1;
    TField* f = cadVendaF->tbClientes->FindField(QStringLiteral("NOTA_FISCAL"));
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

} // namespace

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadEntradaVeiculosF"), [](TprincipalF&) {
        const R::TRequest r = TakeRequest();
        TcadEntradaVeiculosF f(nullptr);
        f.EditMode = r.Edit && r.Sale > 0;
        f.EditSale = f.EditMode ? r.Sale : -1;
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadValorFinalF"), [](TprincipalF&) {
        const R::TRequest r = TakeRequest();
        TDatabase* db = PeopleCommon::DatabaseOr(nullptr);
        // The charge up to now first, as the daily update would leave it.
        if (r.Sale > 0) R::UpdateCharge(*db, r.Sale, QDateTime::currentDateTime());
        const std::optional<R::TFinalValue> v = r.Sale > 0 ? R::FinalValue(*db, r.Sale) : std::nullopt;
        if (!v) return;
        TcadValorFinalF f(nullptr);
        f.SetValues(v->Bruto, v->Desconto, v->Liquido);
        f.ShowModal();
        if (!f.Accepted) return;
        R::Checkout(*db, r.Sale, f.Desconto(), QDateTime::currentDateTime());
        R::Request().Accepted = true;
    });
    PrincipalScreens::Register(QStringLiteral("TrelEntradaVeiculosF"), [](TprincipalF&) {
        const R::TRequest r = TakeRequest();
        const int sale = r.FromBrowser ? r.Sale : SaleScreenSale();
        TrelEntradaVeiculosF form;
        form.Load(sale);
        if (!form.QuickRep1->Preview())
            MessageDlg(QStringLiteral("Não foi possível mostrar a ficha de entrada: ") + form.QuickRep1->ErrorText(),
                       mtError, {mbOK});
    });
}

} // namespace EntradaVeiculosScreens
