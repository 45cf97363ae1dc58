// The sale item form's commission, tax code, purchase cost and typing rules.

#include "core/Funcoes/FuncoesU.h"
#include "sales/CadVendaItemRules.h"

namespace CadVendaItemRules {

// ---- Commissions -------------------------------------------------------------------------------

rtl::Currency CommissionAmount(double rate, rtl::Currency vlVendido, const TCommissionBase& base)
{
    const double sold = vlVendido.ToDouble();
    // The document's own rates come off the base, not off the rate: 5% on 1000.00 with document
    // rates of 10 is taken on 900.00 and gives 45.00, against 50.00 without the reduction.
    if (base.Reduced()) return rtl::RoundCents(rate / 100.0 * (sold - sold * base.DocumentRates / 100.0));
    return rtl::RoundCents(rate / 100.0 * sold);
}

TCommission LookupCommission(const QString& kind, const TEmployeeRates& employee, double groupRate,
                             const QString& productUnit, double qtde, rtl::Currency vlVendido,
                             const TCommissionBase& base)
{
    TCommission c;
    if (kind == Kind::Produto || kind == Kind::SemCadastro) {
        // A group rate of 0 or less counts as not given, so the employee's product rate applies.
        c.Rate = groupRate > 0 ? groupRate : employee.Produto;
    } else if (kind == Kind::Servico) {
        c.Rate = employee.Servico;
    } else if (kind == Kind::MaoDeObra) {
        c.Rate = employee.MaoDeObra;
    } else if (kind == Kind::Deslocamento) {
        c.Rate = employee.Deslocamento;
    } else {
        // An unknown kind leaves with Set still false, which tells the caller apart from a known
        // kind whose rate is simply 0.
        return c;
    }
    c.Set = true;
    c.Amount = CommissionAmount(c.Rate, vlVendido, base);
    // Only registered products reach the cubic-metre rule; PRODUTO SEM CADASTRO keeps its
    // percentage whatever the unit. The percentage rate and amount filled in above are overwritten
    // here, so this step has to come after them.
    if (kind == Kind::Produto && employee.M3 > 0 && productUnit == QLatin1String("M3")) {
        c.PerCubicMetre = true;
        c.Rate = employee.M3;
        // Money per cubic metre, less the document's own commissions when the sale shows them.
        const double money = employee.M3 * qtde;
        // The quantity drives the amount and the net value plays no part: 12.50 per M3 on a
        // quantity of 4 gives 50.00, or 45.00 when document rates of 10 reduce it.
        c.Amount =
            base.Reduced() ? rtl::RoundCents(money * (1.0 - base.DocumentRates / 100.0)) : rtl::RoundCents(money);
    }
    return c;
}

double RateFromAmount(rtl::Currency amount, rtl::Currency vlVendido)
{
    // RoundCents serves here to round a percentage to 2 decimals: 45.00 on a net of 1000.00 gives
    // 4.5. The test on the net also keeps the division away from zero.
    return vlVendido > 0 ? rtl::RoundCents(amount.ToDouble() * 100.0 / vlVendido.ToDouble()) : 0.0;
}

bool CommissionKey(QChar key)
{
    const ushort k = key.unicode();
    // The shortcuts arrive as control characters: 8 is Backspace, 22 Ctrl+V, 3 Ctrl+C and 24
    // Ctrl+X.
    return (k >= '0' && k <= '9') || k == 8 || k == 22 || k == 3 || k == 24 || k == ',';
}

QString PastedCommission(const QString& clipboard)
{
    QString out;
    bool comma = false;
    for (const QChar c : clipboard) {
        // Everything else is dropped, thousands points and signs included, so "1.234,5,6" becomes
        // "1234,56".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += c;
        } else if (c == QLatin1Char(',') && !comma) {
            comma = true;
            out += c;
        }
    }
    return out;
}

// ---- Tax codes ---------------------------------------------------------------------------------

TTaxCodes LineTaxCodes(const TCompanyTaxes& company, const TTaxCustomer& customer, const TTaxProduct& product,
                       bool cfopChanged)
{
    // A customer without a state is treated as being in the company's own state.
    const bool interstate = !customer.Uf.isEmpty() && customer.Uf != company.Estado;
    const bool substitution = customer.Substituto || product.NcmSbst;
    const bool simples = customer.Simples;
    TTaxCodes t;
    // Cfop is filled in below even when this is false, so a caller must test CfopSet before
    // copying it to the line.
    t.CfopSet = !cfopChanged;
    if (interstate && substitution) {
        t.Cfop = company.CfopForaSbst;
        t.Cst = simples ? company.CstForaSbt : company.CstForaSbtNormal;
    } else if (interstate) {
        t.Cfop = company.CfopFora;
        t.Cst = simples ? company.CstFora : company.CstForaNormal;
    } else if (substitution) {
        t.Cfop = company.CfopSbst;
        t.Cst = simples ? company.CstSbt : company.CstSbtNormal;
    } else {
        t.Cfop = company.Cfop;
        t.Cst = simples ? company.CstVenda : company.CstVendaNormal;
    }
    // The product's codes depend only on the direction; substitution and the customer's regime do
    // not select among them.
    const QString ownCfop = interstate ? product.CfopFora : product.CfopDentro;
    const QString ownCst = interstate ? product.CstFora : product.CstDentro;
    if (!ownCfop.isEmpty()) {
        t.CfopSet = true;
        t.Cfop = CfopMasked(ownCfop);
    }
    // The CST override stands apart from the CFOP one: a product may bring either code alone, and
    // the company's value stays for the other.
    if (!ownCst.isEmpty()) t.Cst = ownCst;
    return t;
}

QString CfopMasked(const QString& code)
{
    // Digits past the fourth are cut, and missing ones become "_" as in an unfilled edit mask:
    // "61" gives "6.1__". No digits at all give an empty string.
    const QString d = FuncoesU::OnlyDigits(code).left(4);
    if (d.isEmpty()) return QString();
    QString rest = d.mid(1);
    while (rest.size() < 3) rest += QLatin1Char('_');
    return d.left(1) + QLatin1Char('.') + rest;
}

QString NcmCompleted(const QString& ncm)
{
    // Zeros go on the right, so "8471" becomes "84710000"; a code of 8 or more characters is
    // returned unchanged.
    QString n = ncm.isEmpty() ? QStringLiteral("00000000") : ncm;
    while (n.size() < 8) n += QLatin1Char('0');
    return n;
}

void IcmsAmountLeft(TTaxValues& t)
{
    // The base must be filled before the rate, which divides by it. With a gross of 200.00 and a
    // tax of 36.00, the base becomes 200.00 and the rate 18.
    if (t.VlIcms > 0 && t.BcIcms == 0) t.BcIcms = t.VlBruto;
    if (t.PcIcms == 0 && t.VlIcms > 0 && t.BcIcms != 0)
        t.PcIcms = rtl::RoundCents(t.VlIcms.ToDouble() * 100.0 / t.BcIcms.ToDouble());
}

void IcmsStAmountLeft(TTaxValues& t)
{
    if (t.VlIcmsSt > 0 && t.BcIcmsSt == 0) t.BcIcmsSt = t.VlBruto;
}

void IpiAmountLeft(TTaxValues& t)
{
    if (t.PcIpi == 0 && t.VlIpi > 0 && t.VlBruto != 0)
        t.PcIpi = rtl::RoundCents(t.VlIpi.ToDouble() * 100.0 / t.VlBruto.ToDouble());
}

void IcmsRateLeft(TTaxValues& t)
{
    // Zero stands for "missing" in these exits, so an amount already present is never replaced
    // when the rate changes.
    if (t.VlIcms == 0) t.VlIcms = t.PcIcms / 100.0 * t.BcIcms.ToDouble();
}

void IpiRateLeft(TTaxValues& t)
{
    if (t.VlIpi == 0) t.VlIpi = t.PcIpi / 100.0 * t.VlBruto.ToDouble();
}

// ---- The purchase panel ------------------------------------------------------------------------

double PurchaseCost(bool lastCost, double stock, double cost, double qtde, double vlUnit)
{
    // Without stock there is nothing to average, and the price is returned unrounded. Otherwise 10
    // in stock at 5.00 plus 5 bought at 8.00 give 90.00 / 15 = 6.00.
    if (lastCost || stock <= 0) return vlUnit;
    return rtl::RoundCents((qtde * vlUnit + stock * cost) / (stock + qtde));
}

double MarkupFromPrice(double price, double cost)
{
    // A price of 150.00 over a cost of 120.00 is a markup of 25; PriceFromMarkup turns it back
    // into 150.00, without rounding.
    return cost > 0 ? rtl::RoundCents(price * 100.0 / cost - 100.0) : 0.0;
}

double PriceFromMarkup(double markup, double cost) { return markup / 100.0 * cost + cost; }

QString SwappedSideDescription(const QString& servico, int sideIndex)
{
    QString s = servico;
    // Cutting the earlier ending first lets the side be switched repeatedly without endings piling
    // up; any text after that ending goes with it.
    if (s.contains(QLatin1String("TROCADO->"))) {
        const int at = s.indexOf(QLatin1String(". TROCADO->"));
        if (at >= 0) s = s.left(at);
    }
    if (sideIndex == 1) s += QStringLiteral(". TROCADO->LE");
    if (sideIndex == 0) s += QStringLiteral(". TROCADO->LD");
    return s;
}

// ---- Typing ------------------------------------------------------------------------------------

QChar ComplementChar(QChar c)
{
    // The two strings are paired by position, so a letter added to one needs its capital at the
    // same index in the other.
    static const QString lower = QStringLiteral("áéíóúâêîôûãç");
    static const QString upper = QStringLiteral("ÁÉÍÓÚÂÊÎÔÛÃÇ");
    const int at = lower.indexOf(c);
    if (at >= 0) return upper[at];
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return QChar(c.unicode() - 'a' + 'A');
    return c;
}

} // namespace CadVendaItemRules
