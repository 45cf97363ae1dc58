// 100,000 random sales through the money rules: the header discount spread over the lines, the
// instalments of the net total and the NF-e totals of the lines, each checked against the same
// figures worked out here in whole cents with integer arithmetic only.

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"
#include "platform/rtl/Currency.h"
#include "sales/CadVendaMoneyRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using rtl::Currency;
namespace M = CadVendaMoneyRules;

// The spread as the screen takes it: the header and the lines become what it returns.
void Spread(M::TDiscountHeader& h, std::vector<M::TDiscountLine>& lines, const M::TDiscountFlags& f)
{
    SaleLines::TDiscountSpread s = SaleLines::SpreadDiscount(h, lines, f);
    h = s.Header;
    lines = std::move(s.Lines);
}

// a x b / d to the nearest whole number, halves up (a, b, d > 0).
int64_t MulDivHalfUp(int64_t a, int64_t b, int64_t d) { return (a * b * 2 + d) / (2 * d); }

// A double that holds whole cents, as whole cents (fails on anything finer).
int64_t CentsOfDouble(double v)
{
    const double c = v * 100.0;
    const int64_t n = c < 0 ? int64_t(c - 0.5) : int64_t(c + 0.5);
    EXPECT_NEAR(c, double(n), 1e-6) << v << " is not whole cents";
    return n;
}

struct Line {
    int64_t milli;     // quantity in thousandths
    int64_t unitCents; // unit price
    int64_t gross;     // cents
    int64_t lineDiscount;
};

} // namespace

TEST(MoneyProperty, RandomSalesAddUpToTheCent)
{
    std::mt19937_64 rng(20261217);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    std::vector<Line> lines;
    std::vector<M::TDiscountLine> spread;
    nfe::TNFe nota;
    int failures = 0;
    for (int sale = 0; sale < 100000 && failures < 5; ++sale) {
        const int n = int(pick(1, 60));
        lines.clear();
        int64_t gross = 0;
        for (int i = 0; i < n; ++i) {
            Line l;
            l.milli = pick(1, 20000);
            l.unitCents = pick(1, 99999);
            l.gross = MulDivHalfUp(l.milli, l.unitCents, 1000);
            l.lineDiscount = l.gross > 0 ? pick(0, l.gross / 4) : 0;
            gross += l.gross;
            lines.push_back(l);
        }
        const int64_t headerDiscount = pick(0, gross / 2);

        // The header discount spread over the lines, by value.
        M::TDiscountHeader h;
        h.TotalBruto = double(gross) / 100.0;
        h.TotalDesconto = double(headerDiscount) / 100.0;
        spread.assign(size_t(n), M::TDiscountLine());
        for (int i = 0; i < n; ++i) {
            M::TDiscountLine& d = spread[size_t(i)];
            d.Tipo = QStringLiteral("PRODUTO");
            d.HasProduct = true;
            d.Qtde = double(lines[size_t(i)].milli) / 1000.0;
            d.VlUnit = double(lines[size_t(i)].unitCents) / 100.0;
            d.VlBruto = double(lines[size_t(i)].gross) / 100.0;
        }
        M::TDiscountFlags flags;
        flags.ProductValue = true;
        Spread(h, spread, flags);
        int64_t spreadSum = 0;
        for (const M::TDiscountLine& d : spread) spreadSum += CentsOfDouble(d.Desconto.ToDouble());
        const int64_t net = gross - headerDiscount;
        if (spreadSum != headerDiscount || CentsOfDouble(h.TotalLiquido.ToDouble()) != net) {
            ADD_FAILURE() << "sale " << sale << ": discounts " << spreadSum << " of " << headerDiscount << ", net "
                          << h.TotalLiquido.ToDouble() << " of " << net;
            ++failures;
        }

        // The header totals summed again from the stored lines.
        std::vector<M::TResumLine> stored(spread.size());
        for (size_t i = 0; i < spread.size(); ++i) {
            stored[i].Tipo = spread[i].Tipo;
            stored[i].VlBruto = spread[i].VlBruto;
            stored[i].Desconto = spread[i].Desconto;
            stored[i].VlVendido = spread[i].VlVendido;
        }
        const M::TResumTotals again = M::Resum(stored, 0);
        if (CentsOfDouble(again.TotalBruto.ToDouble()) != gross ||
            CentsOfDouble(again.DescontoProdutos.ToDouble()) != headerDiscount ||
            CentsOfDouble(again.TotalLiquido.ToDouble()) != net) {
            ADD_FAILURE() << "sale " << sale << ": totals from the lines " << again.TotalBruto.ToDouble() << " - "
                          << again.DescontoProdutos.ToDouble() << " = " << again.TotalLiquido.ToDouble();
            ++failures;
        }

        // The net total in instalments: equal parts truncated at the cent, the rest on the last.
        const int count = int(pick(1, 24));
        const std::vector<Currency> parts = FuncoesU::SplitInstalments(count, Currency::FromRaw(net * 100));
        const int64_t each = net / count;
        int64_t partsSum = 0;
        for (int i = 0; i < count; ++i) {
            const int64_t expected = i + 1 < count ? each : net - each * (count - 1);
            partsSum += parts[size_t(i)].Raw() / 100;
            if (parts[size_t(i)].Raw() != expected * 100) {
                ADD_FAILURE() << "sale " << sale << ": instalment " << i + 1 << " of " << count << " is "
                              << rtl::CurrToStr(parts[size_t(i)]).toStdString() << ", " << expected
                              << " cents expected";
                ++failures;
                break;
            }
        }
        EXPECT_EQ(partsSum, net);

        // The NF-e of the lines, each with its own discount: PIS 1,65% and COFINS 7,6% of the
        // item's net held unrounded (four decimals); the totals are the sums of the items' cents.
        // The document keeps 60 items; those past the sale's lines hold zeros and add nothing.
        while (nota.Det.Count() < 60) nota.Det.New().Prod.IndTot = nfe::itSomaTotalNFe;
        for (int i = n; i < 60; ++i) {
            nfe::TDetCollectionItem& d = nota.Det.Items(i);
            d.Prod.vProd = d.Prod.vDesc = d.Imposto.PIS.vPIS = d.Imposto.COFINS.vCOFINS = Currency();
        }
        nota.Total.ICMSTot = nfe::TICMSTot();
        int64_t vProd = 0, vDesc = 0, vPIS = 0, vCOFINS = 0;
        for (int i = 0; i < n; ++i) {
            const Line& l = lines[size_t(i)];
            nfe::TDetCollectionItem& d = nota.Det.Items(i);
            d.Prod.vProd = Currency::FromRaw(l.gross * 100);
            d.Prod.vDesc = Currency::FromRaw(l.lineDiscount * 100);
            const int64_t base = l.gross - l.lineDiscount;
            // base x 1,65 / 100 in ten-thousandths of a real is exact: base cents x 165 / 100.
            d.Imposto.PIS.vPIS = Currency::FromRaw(base * 165 / 100);
            d.Imposto.COFINS.vCOFINS = Currency::FromRaw(base * 760 / 100);
            vProd += l.gross;
            vDesc += l.lineDiscount;
            vPIS += MulDivHalfUp(base, 165, 10000);
            vCOFINS += MulDivHalfUp(base, 760, 10000);
        }
        nfe::SomarTotaisNFe(nota);
        const nfe::TICMSTot& t = nota.Total.ICMSTot;
        if (t.vProd.Raw() != vProd * 100 || t.vDesc.Raw() != vDesc * 100 || t.vPIS.Raw() != vPIS * 100 ||
            t.vCOFINS.Raw() != vCOFINS * 100 || t.vNF.Raw() != (vProd - vDesc) * 100) {
            ADD_FAILURE() << "sale " << sale << ": PIS " << rtl::CurrToStr(t.vPIS).toStdString() << " of " << vPIS
                          << " cents, COFINS " << rtl::CurrToStr(t.vCOFINS).toStdString() << " of " << vCOFINS;
            ++failures;
        }
    }
}
