#include "sales/CadVendaMoneyRules.h"

#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaRules.h"

#include <QStringList>
#include <cmath>

namespace CadVendaMoneyRules {

namespace {


bool MoneyProductLike(const QString& tipo)
{
    return tipo.isEmpty() || tipo == QLatin1String("PRODUTO") ||
           tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

bool MoneyGoodsKind(const QString& tipo)
{
    return tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("KIT") ||
           tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

// The sold value of a line: unit price and discount as four-decimal money, to the cent.
double MoneySold(const TDiscountLine& l)
{
    return rtl::RoundCents((rtl::Currency(l.VlUnit)).ToDouble() * l.Qtde + l.Juros - (rtl::Currency(l.Desconto)).ToDouble());
}

} // namespace

double NetTotal(double totalBruto, double descontoProdutos, double icmsSubst, double ipi, double frete,
                double seguro, double outras)
{
    using C = rtl::Currency;
    return (C(totalBruto) - C(descontoProdutos) + C(icmsSubst) + C(ipi) + C(frete) + C(seguro) + C(outras)).ToDouble();
}

void SpreadDiscount(TDiscountHeader& h, std::vector<TDiscountLine>& lines, const TDiscountFlags& flags,
                    bool headerEditable)
{
    const double productBase = h.TotalBruto - h.TotalServico;
    // Header: each figure from its flag; a zero base stops the step as a division by zero would.
    if (headerEditable &&
        (h.TotalDesconto != 0 || h.PcDesconto != 0 || h.DescontoServico != 0 || h.PcDescontoServico != 0)) {
        [&] {
            if (flags.ProductValue) {
                if (productBase == 0) return;
                h.PcDesconto = rtl::RoundCents(h.TotalDesconto * 100 / productBase);
            }
            if (flags.ProductPercent) h.TotalDesconto = rtl::RoundCents(h.PcDesconto / 100 * productBase);
            if (flags.ServiceValue) {
                if (h.TotalServico == 0) return;
                h.PcDescontoServico = rtl::RoundCents(h.DescontoServico * 100 / h.TotalServico);
            }
            if (flags.ServicePercent)
                h.DescontoServico = rtl::RoundCents(h.PcDescontoServico / 100 * h.TotalServico);
            h.TotalLiquido = NetTotal(h.TotalBruto, h.DescontoProdutos, h.NotaVlIcmsSubst, h.NotaVlIpi,
                                      h.NotaVlFrete, h.NotaVlSeguro, h.NotaVlOutrasDesp);
            h.NotaTotRestante = h.TotalLiquido - h.NotaTotRecParcial;
        }();
    }

    rtl::Currency spread, leftover;
    bool walked = false;
    if (flags.Product() && !flags.Service()) {
        walked = true;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            TDiscountLine& l = *it;
            if (!MoneyProductLike(l.Tipo) || !l.HasProduct) continue;
            double proposed = 0;
            if (h.TotalDesconto != 0) {
                if (flags.ProductValue)
                    proposed =
                        productBase == 0
                            ? 0
                            : rtl::RoundCents((l.VlUnit * l.Qtde * 100 / productBase) * h.TotalDesconto / 100);
                else
                    proposed = rtl::RoundCents(l.VlUnit * l.Qtde * h.PcDesconto / 100);
            }
            l.Desconto = proposed;
            l.VlVendido = MoneySold(l);
            if (l.Qtde != 0 && l.VlVendido / l.Qtde < l.VlVendaMinimo) {
                l.VlVendido = l.Qtde * l.VlVendaMinimo;
                l.Desconto = l.VlBruto - l.VlVendido;
                leftover += rtl::Currency(proposed) - rtl::Currency(l.Desconto);
            }
            spread += rtl::Currency(proposed);
        }
    } else if (flags.Service() && !flags.Product()) {
        walked = true;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            TDiscountLine& l = *it;
            if (MoneyGoodsKind(l.Tipo) && l.HasProduct) continue;
            double d = 0;
            if (h.DescontoServico != 0) {
                if (flags.ServiceValue)
                    d = h.TotalServico == 0 ? 0
                                            : rtl::RoundCents((l.VlUnit * l.Qtde * 100 / h.TotalServico) *
                                                              h.DescontoServico / 100);
                else
                    d = rtl::RoundCents(l.VlUnit * l.Qtde * rtl::RoundCents(h.PcDescontoServico / 100));
            }
            l.Desconto = d;
            l.VlVendido = MoneySold(l);
            spread += rtl::Currency(d);
        }
    }

    // The remainder: after a walk the search starts at the first line, else at the last.
    if (!lines.empty() && rtl::Currency(h.TotalDesconto + h.DescontoServico) != spread) {
        size_t target = lines.size() - 1;
        for (size_t i = walked ? 0 : lines.size() - 1; i < lines.size(); ++i) {
            const QString& tipo = lines[i].Tipo;
            const bool receives = flags.Service() ? !(tipo == QLatin1String("PRODUTO") ||
                                                      tipo == QLatin1String("PRODUTO SEM CADASTRO"))
                                                  : MoneyGoodsKind(tipo);
            if (receives) {
                target = i;
                break;
            }
        }
        TDiscountLine& l = lines[target];
        const rtl::Currency whole = rtl::Currency(flags.Service() ? h.DescontoServico : h.TotalDesconto);
        l.Desconto = (rtl::Currency(l.Desconto) + whole - spread).ToDouble();
        l.VlVendido = MoneySold(l);
    }

    h.DescontoProdutos = h.TotalDesconto + h.DescontoServico - leftover.ToDouble();
    h.TotalDesconto = h.TotalDesconto - leftover.ToDouble();
    h.PcDesconto = h.TotalBruto > 0 && h.TotalServico != h.TotalBruto
                       ? rtl::RoundCents(h.TotalDesconto * 100 / productBase)
                       : 0;
    h.TotalLiquido = NetTotal(h.TotalBruto, h.DescontoProdutos, h.NotaVlIcmsSubst, h.NotaVlIpi, h.NotaVlFrete,
                              h.NotaVlSeguro, h.NotaVlOutrasDesp);
    h.NotaTotRestante = h.TotalLiquido - h.NotaTotRecParcial;
}

QString DiscountKeypadText(double productPercent, double servicePercent)
{
    return QStringLiteral("DESCONTO ") + rtl::FloatToStr(productPercent + servicePercent) + QLatin1Char('%');
}

double LineCommission(double sold, double pcComissao, double funcPcVenda, double funcPcIndicacao)
{
    const double s = funcPcVenda + funcPcIndicacao;
    const double base = s > 0 ? sold - sold * s / 100 : sold;
    return rtl::RoundCents(pcComissao / 100 * base);
}

TLineCellStyle LineCellStyle(double qtde, double qtdeEntregue, const QString& tipo, bool selected)
{
    TLineCellStyle st;
    if (qtdeEntregue > 0) st.Background = qtde > qtdeEntregue ? 0x00FFFF : 0x00FF00;
    st.Bold = !tipo.startsWith(QLatin1String("PRODUTO"));
    if (selected) {
        st.Background = 0x000000;
        st.Font = 0xFFFFFF;
    }
    return st;
}

bool Apportion(const double (&amounts)[RateioPairs], double totalBruto, std::vector<TRateioLine>& lines)
{
    const rtl::Currency t = rtl::Currency(totalBruto);
    if (lines.empty() || t == 0) return false;
    const std::vector<TRateioLine> before = lines;
    rtl::Currency sums[RateioPairs];
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        for (int p = 0; p < RateioPairs; ++p) {
            double& column = it->Values[p];
            if (amounts[p] > 0) {
                const double share = amounts[p] * (it->Qtde * it->VlUnit) / t.ToDouble();
                const rtl::Currency v = rtl::Currency(rtl::RoundCents(share));
                if (rtl::Currency(column) != v) column = v.ToDouble();
                sums[p] += rtl::Currency(column);
            } else if (column != 0) {
                column = 0;
            }
        }
    }
    static constexpr TRateioPair kRemainderOrder[] = {VlIcmsSubst, VlFrete, VlSeguro, VlOutrasDesp, BcIcmsSt};
    for (TRateioPair p : kRemainderOrder) {
        const rtl::Currency whole = rtl::Currency(amounts[p]);
        if (whole != sums[p])
            lines.front().Values[p] = (rtl::Currency(lines.front().Values[p]) + whole - sums[p]).ToDouble();
    }
    for (size_t i = 0; i < lines.size(); ++i)
        for (int p = 0; p < RateioPairs; ++p)
            if (rtl::Currency(lines[i].Values[p]) != rtl::Currency(before[i].Values[p])) return true;
    return false;
}

TResumTotals Resum(const std::vector<TResumLine>& activeLines, double notaTotRecParcial)
{
    // Summed in fixed point, so that the totals are the exact sums of the stored line values.
    using C = rtl::Currency;
    C desconto, itens, custo, servico, bruto, bcIcms, vlIcms, bcSt, vlSt, ipi, outras, seguro, frete, comissao;
    for (auto it = activeLines.rbegin(); it != activeLines.rend(); ++it) {
        const TResumLine& l = *it;
        desconto += C(l.Desconto);
        itens += C(l.Qtde);
        custo += C(l.VlCusto);
        if (!MoneyGoodsKind(l.Tipo)) servico += C(l.VlVendido);
        bruto += C(l.VlBruto);
        bcIcms += C(l.BcIcms);
        vlIcms += C(l.VlIcms);
        bcSt += C(l.BcIcmsSt);
        vlSt += C(l.VlIcmsSubst);
        ipi += C(l.VlIpi);
        outras += C(l.VlOutrasDesp);
        seguro += C(l.VlSeguro);
        frete += C(l.VlFrete);
        comissao += C(l.Comissao);
    }
    TResumTotals t;
    t.DescontoProdutos = desconto.ToDouble();
    t.TotItens = itens.ToDouble();
    t.TotalCusto = custo.ToDouble();
    t.TotalServico = servico.ToDouble();
    t.TotalBruto = bruto.ToDouble();
    t.NotaBcIcms = bcIcms.ToDouble();
    t.NotaVlIcms = vlIcms.ToDouble();
    t.NotaBcIcmsSubst = bcSt.ToDouble();
    t.NotaVlIcmsSubst = vlSt.ToDouble();
    t.NotaVlIpi = ipi.ToDouble();
    t.NotaVlOutrasDesp = outras.ToDouble();
    t.NotaVlSeguro = seguro.ToDouble();
    t.NotaVlFrete = frete.ToDouble();
    t.TotComissao = comissao.ToDouble();
    const C net = bruto + vlSt + ipi + frete + seguro + outras - desconto;
    t.TotalLiquido = net.ToDouble();
    t.NotaTotRestante = (net - C(notaTotRecParcial)).ToDouble();
    return t;
}

QChar MemoUpper(QChar c)
{
    static const QString lower = QStringLiteral("áéíóúâêîôûãç");
    static const QString upper = QStringLiteral("ÁÉÍÓÚÂÊÎÔÛÃÇ");
    const int i = lower.indexOf(c);
    if (i >= 0) return upper[i];
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return QChar(c.unicode() - 32);
    return c;
}

QString FunruralNote(const QString& observacao, double totalLiquido)
{
    const QString note = QStringLiteral("DESC. FUNRURAL 2,3 R$ ") +
                         rtl::FormatFloat(QStringLiteral("######0.00"), totalLiquido * 2.3 / 100);
    return observacao.isEmpty() ? note : observacao + QLatin1Char('\r') + note;
}

bool PhoneDataFilled(const QStringList& texts)
{
    for (const QString& t : texts)
        if (!t.trimmed().isEmpty()) return true;
    return false;
}

} // namespace CadVendaMoneyRules
