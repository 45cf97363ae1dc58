#include "sales/CadVendaComandosRules.h"

namespace CadVendaComandos {

std::vector<TInicio> Inicio(const TModos& m)
{
    using I = TInicio;
    std::vector<TInicio> steps;
    if (!m.PodeIncluir) return steps;
    if (m.VendaRapida) steps.insert(steps.end(), {I::Novo, I::Consumidor, I::Item, I::Desconto});
    if (m.Reserva)
        steps.insert(steps.end(), {I::Novo, I::Datas, I::Reserva, I::FocoGrade, I::Item, I::Desconto, I::Salvar});
    if (m.CheckIn && !m.CheckInCombinado)
        steps.insert(steps.end(), {I::Novo, I::Datas, I::CheckInCliente, I::Item, I::Desconto, I::Salvar});
    if (m.CheckInCombinado)
        steps.insert(steps.end(), {I::ModoCheckIn, I::Item, I::Desconto, I::ZeraCheckIn, I::Salvar});
    return steps;
}

} // namespace CadVendaComandos
