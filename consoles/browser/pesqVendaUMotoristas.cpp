// The overdue counters' clicks of the rental mode: the filter panel takes the counter's states
// and kind, then the search. The drivers' summary is PesqVendaPainelMotoristas.
#include "consoles/browser/pesqVendaU.h"
#include "platform/vcl/StdCtrls.h"

void TpesqVendaF::LigaContadores()
{
    lblEntregas->OnClick = [this](TObject*) { ContadorClick(false); };
    lblRetiradas->OnClick = [this](TObject*) { ContadorClick(true); };
}

void TpesqVendaF::ContadorClick(bool retiradas)
{
    Filtros->DoContador(retiradas);
    ExecutaPesquisa();
}
