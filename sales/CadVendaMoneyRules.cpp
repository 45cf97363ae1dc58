/*
 * Works out commissions, apportioned expenses, grid colours and small texts from plain values,
 * touching no dataset or widget. Apportion rewrites the lines it is given and asks RateioChanged
 * whether any differs from before; the other functions return their result and alter no argument.
 */
#include "sales/CadVendaMoneyRules.h"

#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentTotals.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace CadVendaMoneyRules {

rtl::Currency NetTotal(rtl::Currency totalBruto, rtl::Currency descontoProdutos, rtl::Currency icmsSubst,
                       rtl::Currency ipi, rtl::Currency frete, rtl::Currency seguro, rtl::Currency outras)
{
    // All seven share a type, so a swapped pair would compile; keep the order Net takes.
    return SaleDocument::Net({totalBruto, descontoProdutos, icmsSubst, ipi, frete, seguro, outras});
}

QString DiscountKeypadText(double productPercent, double servicePercent)
{
    return QStringLiteral("DESCONTO ") + rtl::FloatToStr(productPercent + servicePercent) + QLatin1Char('%');
}

rtl::Currency LineCommission(rtl::Currency sold, double pcComissao, double funcPcVenda, double funcPcIndicacao)
{
    // Sold 200.00 with 6 and 4 gives s = 10 and a base of 180.00; at 5 % the commission is 9.00. A
    // sum of zero or less leaves the base whole.
    const double s = funcPcVenda + funcPcIndicacao;
    const double v = sold.ToDouble();
    const double base = s > 0 ? v - v * s / 100 : v;
    return rtl::RoundCents(pcComissao / 100 * base);
}

TLineCellStyle LineCellStyle(double qtde, double qtdeEntregue, const QString& tipo, bool selected)
{
    TLineCellStyle st;
    // Of 10 sold, 4 delivered gives yellow, 10 or more lime, and 0 keeps the grid's own colour.
    if (qtdeEntregue > 0) st.Background = qtde > qtdeEntregue ? 0x00FFFF : 0x00FF00;
    st.Bold = !tipo.startsWith(QLatin1String("PRODUTO"));
    // Selection replaces both colours but leaves Bold.
    if (selected) {
        st.Background = 0x000000;
        st.Font = 0xFFFFFF;
    }
    return st;
}

bool Apportion(const rtl::Currency (&amounts)[RateioPairs], rtl::Currency totalBruto, std::vector<TRateioLine>& lines)
{
    if (lines.empty() || totalBruto == 0) return false;
    // Kept for the comparison at the end, since the loops overwrite the values.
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
    // Both strings must keep the same length and order, because a letter's position in one picks
    // its capital in the other.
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
    // No value means nothing to write, while an optional holding a null QVariant means the flag
    // must be cleared: blank texts with flag "S" give the latter, with a null flag the former.
    if (PhoneDataFilled(texts))
        return flag.toString() == QLatin1String("S") ? std::nullopt : std::optional<QVariant>(QStringLiteral("S"));
    return flag.isNull() ? std::nullopt : std::optional<QVariant>(QVariant());
}

} // namespace CadVendaMoneyRules
