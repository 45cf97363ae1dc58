#include "sales/CadVendaComandosRules.h"

#include "platform/rtl/DateUtils.h"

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

std::vector<std::pair<const char*, QVariant>> CamposInicio(TInicio step, const TValoresInicio& v)
{
    std::vector<std::pair<const char*, QVariant>> c;
    switch (step) {
    case TInicio::Consumidor:
        if (!v.Consumidor.isEmpty()) c.emplace_back("COD_CLIENTE", v.Consumidor);
        break;
    case TInicio::Datas:
        if (v.DataVenda > 0) c.insert(c.end(), {{"DT_VENDA", v.DataVenda}, {"NOTA_DT_ENTRADA", v.DataEntrada}});
        break;
    case TInicio::Reserva:
        if (!v.Reserva) break;
        if (v.ReservaCliente > 0) c.emplace_back("COD_CLIENTE", v.ReservaCliente);
        c.emplace_back("OBSERVACAO", v.ReservaObservacao);
        if (v.ReservaData.isValid()) c.emplace_back("DT_RESERVA", rtl::QDateTimeToDateTime(v.ReservaData));
        if (v.ReservaUsuario > 0) c.emplace_back("USUARIO_RESERVA", v.ReservaUsuario);
        break;
    case TInicio::CheckInCliente:
        if (!v.CheckIn) break;
        if (v.CheckInCliente > 0) c.emplace_back("COD_CLIENTE", v.CheckInCliente);
        if (v.Hotel) c.emplace_back("OBSERVACAO", v.Hospedes);
        break;
    default: break;
    }
    return c;
}

} // namespace CadVendaComandos
