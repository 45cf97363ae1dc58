#include "sales/CadVendaMoneyRules.h"

#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentTotals.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace CadVendaMoneyRules {

namespace {


bool MoneyProductLike(const QString& tipo)
{
    return tipo.isEmpty() || tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

bool MoneyGoodsKind(const QString& tipo)
{
    return tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("KIT") ||
           tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

// The sold value of a line: the unit price as four-decimal money times the quantity, plus interest,
// less the discount, to the cent.
rtl::Currency MoneySold(const TDiscountLine& l)
{
    return rtl::RoundCents(rtl::Currency(l.VlUnit).ToDouble() * l.Qtde + l.Juros.ToDouble() - l.Desconto.ToDouble());
}

} // namespace

rtl::Currency NetTotal(rtl::Currency totalBruto, rtl::Currency descontoProdutos, rtl::Currency icmsSubst,
                       rtl::Currency ipi, rtl::Currency frete, rtl::Currency seguro, rtl::Currency outras)
{
    return SaleDocument::Net({totalBruto, descontoProdutos, icmsSubst, ipi, frete, seguro, outras});
}

rtl::Currency NetTotal(const TDiscountHeader& h)
{
    return NetTotal(h.TotalBruto, h.DescontoProdutos, h.NotaVlIcmsSubst, h.NotaVlIpi, h.NotaVlFrete, h.NotaVlSeguro,
                    h.NotaVlOutrasDesp);
}

bool DiscountChanged(const TDiscountLine& a, const TDiscountLine& b)
{
    return a.Desconto != b.Desconto || a.VlVendido != b.VlVendido;
}

void SpreadDiscount(TDiscountHeader& h, std::vector<TDiscountLine>& lines, const TDiscountFlags& flags,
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
            if (!MoneyProductLike(l.Tipo) || !l.HasProduct) continue;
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
            l.VlVendido = MoneySold(l);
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
            if (MoneyGoodsKind(l.Tipo) && l.HasProduct) continue;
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
            l.VlVendido = MoneySold(l);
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
                                : MoneyGoodsKind(tipo);
            if (receives) {
                target = i;
                break;
            }
        }
        TDiscountLine& l = lines[target];
        const rtl::Currency whole = flags.Service() ? h.DescontoServico : h.TotalDesconto;
        l.Desconto = l.Desconto + whole - spread;
        l.VlVendido = MoneySold(l);
    }

    h.DescontoProdutos = h.TotalDesconto + h.DescontoServico - leftover;
    h.TotalDesconto -= leftover;
    h.PcDesconto = h.TotalBruto > 0 && h.TotalServico != h.TotalBruto
                       ? rtl::RoundCents(h.TotalDesconto.ToDouble() * 100 / productBase)
                       : 0;
    h.TotalLiquido = NetTotal(h);
    h.NotaTotRestante = h.TotalLiquido - h.NotaTotRecParcial;
}

QString DiscountKeypadText(double productPercent, double servicePercent)
{
    return QStringLiteral("DESCONTO ") + rtl::FloatToStr(productPercent + servicePercent) + QLatin1Char('%');
}

rtl::Currency LineCommission(rtl::Currency sold, double pcComissao, double funcPcVenda, double funcPcIndicacao)
{
    const double s = funcPcVenda + funcPcIndicacao;
    const double v = sold.ToDouble();
    const double base = s > 0 ? v - v * s / 100 : v;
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

bool Apportion(const rtl::Currency (&amounts)[RateioPairs], rtl::Currency totalBruto, std::vector<TRateioLine>& lines)
{
    if (lines.empty() || totalBruto == 0) return false;
    const std::vector<TRateioLine> before = lines;
    rtl::Currency sums[RateioPairs];
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        for (int p = 0; p < RateioPairs; ++p) {
            rtl::Currency& column = it->Values[p];
            if (amounts[p] > 0) {
                column = rtl::RoundCents(amounts[p].ToDouble() * (it->Qtde * it->VlUnit) / totalBruto.ToDouble());
                sums[p] += column;
            } else {
                column = rtl::Currency();
            }
        }
    }
    static constexpr TRateioPair kRemainderOrder[] = {VlIcmsSubst, VlFrete, VlSeguro, VlOutrasDesp, BcIcmsSt};
    for (TRateioPair p : kRemainderOrder)
        if (amounts[p] != sums[p]) lines.front().Values[p] += amounts[p] - sums[p];
    for (size_t i = 0; i < lines.size(); ++i)
        if (RateioChanged(before[i], lines[i])) return true;
    return false;
}

bool RateioChanged(const TRateioLine& a, const TRateioLine& b)
{
    return !std::equal(std::begin(a.Values), std::end(a.Values), std::begin(b.Values));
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

QString FunruralNote(const QString& observacao, rtl::Currency totalLiquido)
{
    const QString note = QStringLiteral("DESC. FUNRURAL 2,3 R$ ") +
                         rtl::FormatFloat(QStringLiteral("######0.00"), totalLiquido.ToDouble() * 2.3 / 100);
    return observacao.isEmpty() ? note : observacao + QLatin1Char('\r') + note;
}

bool PhoneDataFilled(const QStringList& texts)
{
    for (const QString& t : texts)
        if (!t.trimmed().isEmpty()) return true;
    return false;
}

std::optional<QVariant> PhoneFlag(const QStringList& texts, const QVariant& flag)
{
    if (PhoneDataFilled(texts))
        return flag.toString() == QLatin1String("S") ? std::nullopt : std::optional<QVariant>(QStringLiteral("S"));
    return flag.isNull() ? std::nullopt : std::optional<QVariant>(QVariant());
}

} // namespace CadVendaMoneyRules
