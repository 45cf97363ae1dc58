#include "sales/SaleLinesEdit.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace SaleLines {

namespace {

namespace D = SaleDocument;

// A product line for the products' discount (a line without a kind counts as one).
bool ProductLike(const QString& tipo)
{
    return tipo.isEmpty() || tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

bool GoodsKind(const QString& tipo)
{
    return tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("KIT") ||
           tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

// The sold value of a line: the unit price as four-decimal money times the quantity, plus interest,
// less the discount, to the cent.
rtl::Currency Sold(const TDiscountLine& l)
{
    return rtl::RoundCents(rtl::Currency(l.VlUnit).ToDouble() * l.Qtde + l.Juros.ToDouble() - l.Desconto.ToDouble());
}

// The commission figures of a posted line made to agree.
void AgreeCommission(const TLinePost& in, TLinePosted& out)
{
    if (!in.HasCommission) return;
    const double percent = in.PcComissao.toDouble();
    const bool amountEdited = !in.Inserted && rtl::Currency(in.Comissao) != rtl::Currency(in.CommissionBefore.second) &&
                              rtl::Currency(percent) == rtl::Currency(in.CommissionBefore.first);
    if (amountEdited) {
        if (in.VlVendido != 0) out.PcComissao = rtl::RoundCents(in.Comissao * 100.0 / in.VlVendido.ToDouble());
    } else if (!in.PcComissao.isNull()) {
        out.Comissao = rtl::Currency(rtl::RoundCents(in.VlVendido.ToDouble() * percent / 100.0));
    }
}

} // namespace

TLinePosted PostLine(const TLinePost& in)
{
    TLinePosted out;
    if (in.Header) {
        D::THeaderTotals t = *in.Header;
        const bool service = !D::IsGoodsLine(in.Tipo);
        if (in.Inserted) {
            out.Pending = in.Produto + QLatin1Char('=') + rtl::FloatToStr(in.Qtde);
            D::LineInserted(t, in.Now, service);
        } else {
            out.Pending =
                in.Produto + QLatin1Char('=') + rtl::FloatToStr(in.Qtde - in.Before.Qtde.ToDouble() - in.QtdeCancelada);
            D::LineChanged(t, in.Before, in.Now, service);
        }
        out.Pc = D::DiscountPercent(t);
        out.PcServico = D::ServiceDiscountPercent(t);
        out.Totals = t;
    }
    AgreeCommission(in, out);
    if (in.Cfop.isEmpty()) out.Cfop = in.HeaderCfop;
    if (in.Purchase && in.UnidadeCompra == QLatin1String("L")) out.Litres = in.QtdeCompra;
    return out;
}

TDiscountChanged ChangeDiscount(const TDiscountChange& l)
{
    TDiscountChanged c;
    const bool gross = l.VlBruto > 0;
    if (gross) c.Desconto = rtl::Currency(rtl::RoundCents(l.Percent / 100.0 * l.VlBruto.ToDouble()));
    c.VlVendido = rtl::RoundCents(l.NetBefore - c.Desconto);
    c.Percent = gross ? c.Desconto.ToDouble() * 100.0 / l.VlBruto.ToDouble() : 0;
    return c;
}

std::vector<TLineCancelled> CancelLines(D::THeaderTotals t, const std::vector<TCancelLine>& lines)
{
    std::vector<TLineCancelled> out;
    std::vector<QVariant> seen;
    for (const TCancelLine& l : lines) {
        if (l.QtdeCancelada || std::find(seen.begin(), seen.end(), l.Key) != seen.end()) continue;
        seen.push_back(l.Key);
        D::LineCancelled(t, l.Values, !D::IsGoodsLine(l.Tipo));
        out.push_back({l.Key, l.Qtde, t});
    }
    return out;
}

rtl::Currency NetTotal(const TDiscountHeader& h)
{
    return D::Net({h.TotalBruto, h.DescontoProdutos, h.NotaVlIcmsSubst, h.NotaVlIpi, h.NotaVlFrete, h.NotaVlSeguro,
                   h.NotaVlOutrasDesp});
}

bool DiscountChanged(const TDiscountLine& a, const TDiscountLine& b)
{
    return a.Desconto != b.Desconto || a.VlVendido != b.VlVendido;
}

TDiscountSpread SpreadDiscount(TDiscountHeader h, std::vector<TDiscountLine> lines, const TDiscountFlags& flags,
                               bool headerEditable)
{
    const double productBase = (h.TotalBruto - h.TotalServico).ToDouble();
    // Header: each figure from its flag; a zero base stops the step as a division by zero would.
    if (headerEditable &&
        (h.TotalDesconto != 0 || h.PcDesconto != 0 || h.DescontoServico != 0 || h.PcDescontoServico != 0)) {
        [&] {
            if (flags.ProductValue) {
                if (productBase == 0) return;
                h.PcDesconto = rtl::RoundCents(h.TotalDesconto.ToDouble() * 100 / productBase);
            }
            if (flags.ProductPercent) h.TotalDesconto = rtl::RoundCents(h.PcDesconto / 100 * productBase);
            if (flags.ServiceValue) {
                if (h.TotalServico == 0) return;
                h.PcDescontoServico = rtl::RoundCents(h.DescontoServico.ToDouble() * 100 / h.TotalServico.ToDouble());
            }
            if (flags.ServicePercent)
                h.DescontoServico = rtl::RoundCents(h.PcDescontoServico / 100 * h.TotalServico.ToDouble());
            h.TotalLiquido = NetTotal(h);
            h.NotaTotRestante = h.TotalLiquido - h.NotaTotRecParcial;
        }();
    }

    rtl::Currency spread, leftover;
    bool walked = false;
    if (flags.Product() && !flags.Service()) {
        walked = true;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            TDiscountLine& l = *it;
            if (!ProductLike(l.Tipo) || !l.HasProduct) continue;
            rtl::Currency proposed;
            if (h.TotalDesconto != 0) {
                if (flags.ProductValue)
                    proposed = productBase == 0
                                   ? rtl::Currency()
                                   : rtl::Currency(rtl::RoundCents((l.VlUnit * l.Qtde * 100 / productBase) *
                                                                   h.TotalDesconto.ToDouble() / 100));
                else proposed = rtl::RoundCents(l.VlUnit * l.Qtde * h.PcDesconto / 100);
            }
            l.Desconto = proposed;
            l.VlVendido = Sold(l);
            if (l.Qtde != 0 && l.VlVendido.ToDouble() / l.Qtde < l.VlVendaMinimo) {
                l.VlVendido = l.Qtde * l.VlVendaMinimo;
                l.Desconto = l.VlBruto - l.VlVendido;
                leftover += proposed - l.Desconto;
            }
            spread += proposed;
        }
    } else if (flags.Service() && !flags.Product()) {
        walked = true;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            TDiscountLine& l = *it;
            if (GoodsKind(l.Tipo) && l.HasProduct) continue;
            rtl::Currency d;
            if (h.DescontoServico != 0) {
                if (flags.ServiceValue)
                    d = h.TotalServico == 0
                            ? rtl::Currency()
                            : rtl::Currency(rtl::RoundCents((l.VlUnit * l.Qtde * 100 / h.TotalServico.ToDouble()) *
                                                            h.DescontoServico.ToDouble() / 100));
                else d = rtl::RoundCents(l.VlUnit * l.Qtde * rtl::RoundCents(h.PcDescontoServico / 100));
            }
            l.Desconto = d;
            l.VlVendido = Sold(l);
            spread += d;
        }
    }

    // The remainder: after a walk the search starts at the first line, else at the last.
    if (!lines.empty() && h.TotalDesconto + h.DescontoServico != spread) {
        size_t target = lines.size() - 1;
        for (size_t i = walked ? 0 : lines.size() - 1; i < lines.size(); ++i) {
            const QString& tipo = lines[i].Tipo;
            const bool receives =
                flags.Service() ? !(tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("PRODUTO SEM CADASTRO"))
                                : GoodsKind(tipo);
            if (receives) {
                target = i;
                break;
            }
        }
        TDiscountLine& l = lines[target];
        const rtl::Currency whole = flags.Service() ? h.DescontoServico : h.TotalDesconto;
        l.Desconto = l.Desconto + whole - spread;
        l.VlVendido = Sold(l);
    }

    h.DescontoProdutos = h.TotalDesconto + h.DescontoServico - leftover;
    h.TotalDesconto -= leftover;
    h.PcDesconto = h.TotalBruto > 0 && h.TotalServico != h.TotalBruto
                       ? rtl::RoundCents(h.TotalDesconto.ToDouble() * 100 / productBase)
                       : 0;
    h.TotalLiquido = NetTotal(h);
    h.NotaTotRestante = h.TotalLiquido - h.NotaTotRecParcial;
    return {std::move(h), std::move(lines)};
}

} // namespace SaleLines
