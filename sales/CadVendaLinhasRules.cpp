#include "sales/CadVendaLinhasRules.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace CadVendaLinhasRules {

TLancamento Lancamento(R::THeaderTotals t, const R::TLineValues& before, const R::TLineValues& now, bool inserted,
                       bool service, const QString& product, double qtde, double qtdeCancelada)
{
    TLancamento l;
    if (inserted) {
        l.Pendente = product + QLatin1Char('=') + rtl::FloatToStr(qtde);
        R::LineInserted(t, now, service);
    } else {
        l.Pendente = product + QLatin1Char('=') + rtl::FloatToStr(qtde - before.Qtde.ToDouble() - qtdeCancelada);
        R::LineChanged(t, before, now, service);
    }
    l.Pc = R::DiscountPercent(t);
    l.PcServico = R::ServiceDiscountPercent(t);
    l.Totals = t;
    return l;
}

TComissao Comissao(bool editing, const QVariant& pc, double value, std::pair<double, double> before, rtl::Currency sold)
{
    TComissao c;
    const double percent = pc.toDouble();
    const bool amountEdited = editing && rtl::Currency(value) != rtl::Currency(before.second) &&
                              rtl::Currency(percent) == rtl::Currency(before.first);
    if (amountEdited) {
        if (sold != 0) c.Pc = rtl::RoundCents(value * 100.0 / sold.ToDouble());
    } else if (!pc.isNull()) {
        c.Valor = R::LineCommission(sold, percent);
    }
    return c;
}

CadVendaItemDados::TIcmsEntrada IcmsEntrada(const TDataSet* line, const TDataSet* header, const TDataSet* customer,
                                            const CadVendaItemDados::TProduto* product, bool semIcmsSt, double mva)
{
    CadVendaItemDados::TIcmsEntrada in;
    in.CodImposto = product ? product->CodImposto : -1;
    in.Cfop = CampoTexto(line, "COD_CFOP");
    in.Cst = CampoTexto(line, "CST");
    in.ProdTipoItem = product ? product->ProdTipoItem : QString();
    in.Saida = CampoTexto(header, "ENTRADA_SAIDA") == R::Valor::Saida;
    in.SemIcmsSt = semIcmsSt;
    in.Substituto = customer && CampoTexto(customer, "CLI_SUBSTITUTO") == QLatin1String("S");
    in.Vendido = CampoNumero(line, "VL_VENDIDO");
    in.VlVendido = CampoMoeda(line, "VL_VENDIDO");
    in.VlFrete = CampoMoeda(line, "VL_FRETE");
    in.VlSeguro = CampoMoeda(line, "VL_SEGURO");
    in.VlOutrasDesp = CampoMoeda(line, "VL_OUTRAS_DESP");
    in.Mva = mva;
    if (customer) in.Cnae = CampoTexto(customer, "COD_CNAE");
    return in;
}

std::vector<int> Selecionadas(std::vector<int> selected, int current, bool single)
{
    if (single && selected.size() == 1) selected.clear();
    if (std::find(selected.begin(), selected.end(), current) == selected.end()) selected.push_back(current);
    return selected;
}

} // namespace CadVendaLinhasRules
