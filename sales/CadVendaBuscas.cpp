// The pickers' lookups of the document screen.

#include "sales/CadVendaBuscas.h"

#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace CadVendaBuscas {

// ShowModal returns only once the dialog has closed, and the lookup is a local object, so the
// choice is read from its members before it is destroyed. The name goes along only with a code of
// zero or more.
TEscolha Cliente(TDatabase* db, const QString& typed)
{
    TcadBuscaClienteF lookup(nullptr, db);
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    return {lookup.CustomerCode, lookup.CustomerCode >= 0 ? lookup.CustomerName : QString(), QString()};
}

TEscolha Veiculo(TDatabase* db, const QString& typed)
{
    TcadBuscaVeiculoF lookup(nullptr, db);
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    return {lookup.VehicleCode, lookup.VehicleCode >= 0 ? lookup.VehicleText : QString(), QString()};
}

TEscolha Funcionario(TDatabase* db, const QString& typed, bool vendedores)
{
    // SellersMode is set before the text and the show, so the dialog already knows which employees
    // it serves when it opens.
    TcadBuscaMotoristaF lookup(nullptr, db);
    lookup.SellersMode = vendedores;
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    if (lookup.EmployeeCode < 0) return {lookup.EmployeeCode, QString(), QString()};
    return {lookup.EmployeeCode, lookup.EmployeeName, lookup.EmployeeCpf};
}

TBusca Municipio()
{
    // An empty function stands for no lookup, so a caller tests it before calling: invoking an
    // empty std::function throws.
    if (!SalesScreens::MunicipioLookup()) return {};
    return [](TDatabase* db, const QString& typed) {
        const SalesScreens::TMunicipioChoice c = SalesScreens::MunicipioLookup()(db, typed);
        return TEscolha{c.Code, c.Code >= 0 ? c.Name : QString(), c.Code >= 0 ? c.Uf : QString()};
    };
}

} // namespace CadVendaBuscas
