/*
 * Registers report screens with the main program under their names. Each function registered here
 * builds its form on the stack when called and runs it modally, so the form is gone once the
 * window closes.
 */
#include "sales/reports/SalesReportsScreens.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "sales/reports/cadReciboAvulsoU.h"
#include "sales/reports/filVendaGrupoU.h"
#include "sales/reports/relVendaPDVU.h"

namespace SalesReportsScreens {

void RegisterScreens()
{
    ResumoVendasTela::RegisterScreens();
    PrincipalScreens::Register(QStringLiteral("TcadReciboAvulsoU"), [](TprincipalF&) {
        TcadReciboAvulsoU form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfilVendaGrupoF"), [](TprincipalF&) {
        // Filled anew at each opening, so the rights, the company and the date are those of that
        // moment.
        TfilVendaGrupoContexto ctx;
        ctx.Db = dadosF->Dados;
        ctx.VeCusto = dadosF->SeesCost;
        ctx.LogAtividades = dadosF->ActivityLogOn;
        // Must come before the reads below, which take their values from the company query's
        // current row.
        dadosF->PositionEmpresa();
        auto empresa = [](const char* column) {
            TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
            // A column the query lacks gives an empty text instead of a null access.
            return f ? f->AsString() : QString();
        };
        ctx.Ramo = empresa("EMPRESA_RAMOATIVIDADE");
        ctx.Mesa = empresa("EMPRESA_MESA");
        ctx.PresetPedidos = TfilVendaGrupoF::PresetPedidosInstalacao();
        ctx.Hoje = QDate::currentDate();
        TfilVendaGrupoF form(nullptr, ctx);
        form.ShowModal();
    });
}

} // namespace SalesReportsScreens
