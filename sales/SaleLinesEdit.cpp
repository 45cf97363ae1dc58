/*
 * Works out a sale's line and header figures purely in memory: each function takes values, changes
 * its own copies and returns the result, without touching a database. Optional members left empty
 * in a result tell the caller to leave that figure alone. ChangePrice() sends each kind of edit to
 * its own routine, where the order of steps decides whether the unit price, the gross or the net
 * leads. PostLine() and CancelLines() move the header's totals through SaleDocument, and
 * SpreadDiscount() shares header discounts among lines and then settles the totals.
 */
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

// Differs from ProductLike() in two kinds: a KIT counts here but not there, and a line without a
// kind counts there but not here.
bool GoodsKind(const QString& tipo)
{
    return tipo == QLatin1String("PRODUTO") || tipo == QLatin1String("KIT") ||
           tipo == QLatin1String("PRODUTO SEM CADASTRO");
}

// The sold value of a line: the unit price as four-decimal money times the quantity, plus interest,
// less the discount, to the cent.
rtl::Currency Sold(const TDiscountLine& l)
{
    // The price is cut to four decimals before multiplying: 3.33333 times 1000 gives 3333.30, not
    // 3333.33.
    return rtl::RoundCents(rtl::Currency(l.VlUnit).ToDouble() * l.Qtde + l.Juros.ToDouble() - l.Desconto.ToDouble());
}

// The commission figures of a posted line made to agree.
void AgreeCommission(const TLinePost& in, TLinePosted& out)
{
    if (!in.HasCommission) return;
    const double percent = in.PcComissao.toDouble();
    // The amount leads only on an existing line where it changed and the percentage did not; if
    // both changed, the percentage wins. Comparing as Currency ignores differences beyond four
    // decimals.
    const bool amountEdited = !in.Inserted && rtl::Currency(in.Comissao) != rtl::Currency(in.CommissionBefore.second) &&
                              rtl::Currency(percent) == rtl::Currency(in.CommissionBefore.first);
    if (amountEdited) {
        // An amount of 15.00 on 200.00 sold gives 7.5%. With nothing sold there is no division,
        // and both figures stay unset.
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
            // A quantity raised from 5 to 8 with 1 cancelled is noted as 8 - 5 - 1 = 2.
            out.Pending =
                in.Produto + QLatin1Char('=') + rtl::FloatToStr(in.Qtde - in.Before.Qtde.ToDouble() - in.QtdeCancelada);
            D::LineChanged(t, in.Before, in.Now, service);
        }
        // Both percentages are taken after the totals have received the line, so they describe the
        // header as it will stand.
        out.Pc = D::DiscountPercent(t);
        out.PcServico = D::ServiceDiscountPercent(t);
        out.Totals = t;
    }
    // From here on the steps do not depend on the header following the line.
    AgreeCommission(in, out);
    if (in.Cfop.isEmpty()) out.Cfop = in.HeaderCfop;
    if (in.Purchase && in.UnidadeCompra == QLatin1String("L")) out.Litres = in.QtdeCompra;
    return out;
}

namespace {

// The unit price as the line's field shows it, to five decimals.
QString UnitShown(double unit) { return rtl::FormatFloat(QStringLiteral("##########0.00000"), unit); }

// The percentage the line's discount makes of its gross; 0 without gross.
double PercentOf(const TPricedLine& v)
{
    return v.VlBruto > 0 ? v.Desconto.ToDouble() * 100.0 / v.VlBruto.ToDouble() : 0;
}

// True only when QtUnd is present and above 0, so callers may read it and divide by it without
// another test.
bool InPackages(const TPricedProduct& p) { return p.QtUnd && *p.QtUnd > 0; }

TPriceChanged ValueLeft(const TPriceChange& c)
{
    TPriceChanged out;
    out.ListPrice = c.ListPrice;
    TPricedLine v = c.Line;
    const TPricedProduct& p = c.Product;
    const bool productKind = c.Tipo == QLatin1String("PRODUTO");
    // A line sold by value in litres keeps its unit price: the quantity follows the value.
    const bool byValue = productKind && !c.PurchasePanel && v.Unidade == QLatin1String("L");
    // Everything below divides by this rounded quantity, so one that rounds to 0 gets no unit
    // price.
    double q = rtl::RoundDecimals(v.Qtde, 4);
    // The price floor.
    if (!c.Purchase) {
        // A reservation's price becomes the list price, and the line's own unit price and gross
        // are not raised to it.
        if (c.Reservation) {
            out.ListPrice = *c.Reservation;
        } else {
            if (out.ListPrice == rtl::Currency()) out.ListPrice = rtl::Currency(p.VlVenda);
            const double list = out.ListPrice.ToDouble();
            // With a list price of 10 and 3 units, a unit price of 9 and a gross of 27 become 10
            // and 30. An open price table applies the floor even to a user who may go below it.
            if (!c.MayLowerPrice || c.PriceTableOpen) {
                if (v.VlUnit < list) v.VlUnit = list;
                if (v.VlBruto.ToDouble() < v.Qtde * list) v.VlBruto = v.Qtde * list;
            }
            if (!c.UnitPriceEntered && !c.PriceTableOpen && !byValue)
                v.VlUnit = q > 0 ? rtl::RoundDecimals(v.VlBruto.ToDouble() / q, 4) : 0;
        }
    }
    if (c.DiscountEmpty) v.Desconto = rtl::Currency();
    // With no price field entered the unit price counts as retyped, and then it leads the gross.
    // The comparison comes after the floor and the division above, so a price moved by them counts
    // as retyped too.
    const bool retyped = !c.UnitWhenEntered || UnitShown(v.VlUnit) != UnitShown(*c.UnitWhenEntered);
    if (productKind) {
        if (!retyped) {
            // The first matching rule wins. With a conversion factor of 12 and different units, a
            // quantity of 24 becomes 2 purchase units.
            if (p.ProdQtAtacado > 1) v.QtdeCompra = p.ProdQtAtacado;
            else if (v.Unidade == v.UnidadeCompra) v.QtdeCompra = v.Qtde;
            else if (p.FatorConversao > 0 && c.EntryUnit != c.CommercialUnit)
                v.QtdeCompra = rtl::RoundCents(v.Qtde / p.FatorConversao);
            else v.QtdeCompra = v.Qtde;
            // Overrides the choice above: 2 packages of 20 litres make 40.
            if (!c.GrossEditEntered && InPackages(p) && p.Unidade == QLatin1String("L"))
                v.QtdeCompra = rtl::RoundCents(*p.QtUnd * v.Qtde);
            v.Desconto = rtl::RoundCents(v.Desconto);
            if (!c.PurchasePanel) {
                v.VlVendido = rtl::RoundCents(v.VlBruto - v.Desconto);
                if (byValue) {
                    // A net of 50.00 at 4.00 a litre gives 12.5 litres. A net of 0 gives quantity
                    // 1, and a unit price of 0 leaves the quantity alone.
                    if (v.VlVendido == 0) v.Qtde = 1;
                    else if (v.VlUnit > 0) v.Qtde = rtl::RoundDecimals(v.VlVendido.ToDouble() / v.VlUnit, 4);
                    q = rtl::RoundDecimals(v.Qtde, 4);
                } else {
                    // Ten decimals keep the gross intact when it is rebuilt: 10000.00 over 3000
                    // gives 3.3333333333 and again 10000.00, where four decimals would give
                    // 9999.90.
                    v.VlUnit = q > 0 ? rtl::RoundDecimals((v.VlVendido + v.Desconto).ToDouble() / q, 10) : 0;
                    v.VlBruto = rtl::RoundCents(q * v.VlUnit);
                }
            } else {
                v.VlBruto = rtl::RoundCents(q * v.VlUnit);
            }
            out.Percent = PercentOf(v);
            // NetBefore is the gross, before the discount leaves it: a gross of 100.00 with 10.00
            // off keeps 100.00 here, 10% and a net of 90.00.
            out.NetBefore = v.VlBruto;
            v.VlVendido = rtl::RoundCents(v.VlBruto - v.Desconto);
            if (!byValue) {
                v.VlUnit = q > 0 ? rtl::RoundDecimals((v.VlVendido + v.Desconto).ToDouble() / q, 10) : 0;
                v.VlBruto = rtl::RoundCents(q * v.VlUnit);
            }
        } else {
            v.Desconto = rtl::RoundCents(v.Desconto);
            v.VlBruto = rtl::RoundCents(q * v.VlUnit);
            out.Percent = PercentOf(v);
            out.NetBefore = v.VlBruto;
            v.VlVendido = rtl::RoundCents(v.VlBruto - v.Desconto);
        }
    } else if (!retyped) {
        v.Desconto = rtl::RoundCents(v.Desconto);
        out.NetBefore = v.VlBruto;
        v.VlVendido = rtl::RoundCents(v.VlBruto - v.Desconto);
        if (q > 0) {
            v.VlUnit = rtl::RoundDecimals((v.VlVendido + v.Desconto).ToDouble() / q, 4);
            v.VlBruto = rtl::RoundCents(q * v.VlUnit);
        } else {
            v.VlUnit = 0;
        }
        out.Percent = PercentOf(v);
    } else {
        v.Desconto = rtl::RoundCents(v.Desconto);
        v.VlBruto = rtl::RoundCents(q * v.VlUnit);
        // Without a positive gross the percentage is 0, NetBefore stays unset and the net keeps
        // the value it came with.
        out.Percent = 0;
        if (v.VlBruto > 0) {
            out.Percent = PercentOf(v);
            out.NetBefore = v.VlBruto;
            v.VlVendido = rtl::RoundCents(v.VlBruto - v.Desconto);
        }
    }
    // Only this routine sets UnitShown; the quantity and net edits leave it empty.
    out.UnitShown = v.VlUnit;
    out.Line = v;
    return out;
}

TPriceChanged QuantityLeft(const TPriceChange& c)
{
    TPriceChanged out;
    out.ListPrice = c.ListPrice;
    TPricedLine v = c.Line;
    const TPricedProduct& p = c.Product;
    // Other kinds keep their unit price and only the gross and net follow the quantity; NetBefore
    // stays unset.
    if (c.Tipo != QLatin1String("PRODUTO")) {
        const double q = rtl::RoundDecimals(v.Qtde, 4);
        v.VlBruto = rtl::RoundCents(q * v.VlUnit);
        v.VlVendido = rtl::RoundCents(v.VlBruto - v.Desconto);
        out.Line = v;
        return out;
    }
    if (c.EntryDocument && c.PurchasePanel && InPackages(p) && p.Unidade == QLatin1String("L")) {
        // 40 litres bought in packages of 20 make a quantity of 2, and a net of 100.00 then gives
        // a unit price of 50.
        v.Qtde = rtl::RoundCents(v.QtdeCompra / *p.QtUnd);
        v.VlUnit = v.Qtde > 0 ? rtl::RoundDecimals(v.VlVendido.ToDouble() / v.Qtde, 4) : 0;
    }
    if (c.LineOpen && p.CodProduto >= 1) {
        if (v.Qtde < 0) v.Qtde = 1;
        if (!c.EntryUnit.isEmpty() && c.EntryUnit == c.CommercialUnit) v.Qtde = v.QtdeCompra;
    }
    if (c.LineOpen && v.Qtde < 0) v.Qtde = 1;
    const double q = rtl::RoundDecimals(v.Qtde, 4);
    const rtl::Currency before = q * v.VlUnit;
    out.NetBefore = before;
    // The cent rounding comes after the discount is taken off. For 4 units at 2.50 with 1.00 off,
    // the net is 9.00, and adding the discount back gives 2.50 and a gross of 10.00.
    v.VlVendido = rtl::RoundCents(before - v.Desconto);
    v.VlUnit = q > 0 ? rtl::RoundDecimals((v.VlVendido + v.Desconto).ToDouble() / q, 4) : 0;
    v.VlBruto = rtl::RoundCents(q * v.VlUnit);
    out.Line = v;
    return out;
}

TPriceChanged NetLeft(const TPriceChange& c)
{
    TPriceChanged out;
    out.ListPrice = c.ListPrice;
    TPricedLine v = c.Line;
    const double q = rtl::RoundDecimals(v.Qtde, 4);
    // A net of 45.00 with a discount of 5.00 on 10 units gives a unit price of 5 and a gross of
    // 50.00. A quantity of 0 makes both 0.
    v.VlUnit = q > 0 ? rtl::RoundDecimals((v.VlVendido + v.Desconto).ToDouble() / q, 4) : 0;
    v.VlBruto = rtl::RoundCents(q * v.VlUnit);
    out.Line = v;
    return out;
}

} // namespace

TPriceChanged ChangePrice(const TPriceChange& change)
{
    switch (change.Edit) {
    case TPriceEdit::Quantity: return QuantityLeft(change);
    case TPriceEdit::Net: return NetLeft(change);
    case TPriceEdit::Value: break;
    }
    return ValueLeft(change);
}

std::optional<TPriceChanged> MinimumPrice(const TPricedLine& line, const TPricedProduct& p, rtl::Currency listPrice)
{
    // A quantity of 0 has no unit price to compare.
    if (!p.Chosen || line.Qtde == 0 || line.VlVendido <= 0 || line.VlVendido.ToDouble() / line.Qtde >= p.VlVendaMinimo)
        return std::nullopt;
    // For 2 units with a net of 16.00, a minimum of 9 and a list price of 10, the net becomes
    // 18.00, the gross 20.00 and the discount 2.00, or 10%. A unit net equal to the minimum has
    // already returned above.
    TPriceChanged out;
    out.ListPrice = listPrice;
    TPricedLine& v = out.Line;
    v = line;
    const double list = listPrice.ToDouble();
    v.VlVendido = v.Qtde * p.VlVendaMinimo;
    v.VlBruto = v.Qtde * list;
    v.VlUnit = list;
    v.Desconto = v.VlBruto - v.VlVendido;
    out.Percent = PercentOf(v);
    return out;
}

TDiscountChanged ChangeDiscount(const TDiscountChange& l)
{
    TDiscountChanged c;
    const bool gross = l.VlBruto > 0;
    if (gross) c.Desconto = rtl::Currency(rtl::RoundCents(l.Percent / 100.0 * l.VlBruto.ToDouble()));
    c.VlVendido = rtl::RoundCents(l.NetBefore - c.Desconto);
    // Taken back from the rounded discount, so it can differ from the one asked for: 3.33% of
    // 10.00 is 0.33, which makes 3.3%.
    c.Percent = gross ? c.Desconto.ToDouble() * 100.0 / l.VlBruto.ToDouble() : 0;
    return c;
}

std::vector<TLineCancelled> CancelLines(D::THeaderTotals t, const std::vector<TCancelLine>& lines)
{
    std::vector<TLineCancelled> out;
    std::vector<QVariant> seen;
    for (const TCancelLine& l : lines) {
        // The presence of QtdeCancelada marks a cancelled line, even when it holds 0.
        if (l.QtdeCancelada || std::find(seen.begin(), seen.end(), l.Key) != seen.end()) continue;
        seen.push_back(l.Key);
        D::LineCancelled(t, l.Values, !D::IsGoodsLine(l.Tipo));
        // Each entry keeps the running totals as they stand after its line, so the last entry
        // holds the final ones.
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
    // Taken once, as neither the gross nor the service total changes below.
    const double productBase = (h.TotalBruto - h.TotalServico).ToDouble();
    // Header: each figure from its flag; a zero base stops the step as a division by zero would.
    if (headerEditable &&
        (h.TotalDesconto != 0 || h.PcDesconto != 0 || h.DescontoServico != 0 || h.PcDescontoServico != 0)) {
        // The lambda lets a zero base end this step alone; figures already set stay, and the net
        // and the rest due are worked out again at the end.
        [&] {
            if (flags.ProductValue) {
                if (productBase == 0) return;
                h.PcDesconto = rtl::RoundCents(h.TotalDesconto.ToDouble() * 100 / productBase);
            }
            // Follows the value step, so with both flags set the amount is recomputed from the
            // percentage just rounded.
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
    // Lines are walked only when one side alone has flags. With both or neither, `spread` stays 0
    // and the whole discount is treated as remainder for a single line.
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
            // For 2 units at 10 with a minimum of 9.50, a proposed discount of 2.00 is cut to
            // 1.00, the net becomes 19.00 and 1.00 goes to `leftover`.
            if (l.Qtde != 0 && l.VlVendido.ToDouble() / l.Qtde < l.VlVendaMinimo) {
                l.VlVendido = l.Qtde * l.VlVendaMinimo;
                l.Desconto = l.VlBruto - l.VlVendido;
                leftover += proposed - l.Desconto;
            }
            // Adds the proposed discount, not the reduced one, so the remainder below does not put
            // back onto a line what the minimum price refused.
            spread += proposed;
        }
    } else if (flags.Service() && !flags.Product()) {
        walked = true;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            TDiscountLine& l = *it;
            // Takes every line except goods with a product, so a goods line without a product code
            // shares in the service discount.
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
        // A discount of 10.00 over three equal lines gives 3.33 each, and the missing 0.01 goes to
        // one line. If no line of a fitting kind is found, the last one takes it.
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

    // Must come before TotalDesconto loses `leftover`, or the refused part would be subtracted
    // twice.
    h.DescontoProdutos = h.TotalDesconto + h.DescontoServico - leftover;
    h.TotalDesconto -= leftover;
    // The second test keeps productBase from being 0 when the sale holds only services.
    h.PcDesconto = h.TotalBruto > 0 && h.TotalServico != h.TotalBruto
                       ? rtl::RoundCents(h.TotalDesconto.ToDouble() * 100 / productBase)
                       : 0;
    // NetTotal() reads DescontoProdutos, so it has to follow the correction above.
    h.TotalLiquido = NetTotal(h);
    h.NotaTotRestante = h.TotalLiquido - h.NotaTotRecParcial;
    return {std::move(h), std::move(lines)};
}

} // namespace SaleLines
