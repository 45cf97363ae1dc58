// The sale item form's commission, tax code and purchase calculator rules as tables of cases.

#include "sales/CadVendaItemRules.h"

#include <gtest/gtest.h>

namespace {

namespace IR = CadVendaItemRules;

// For a product the group's rate comes before the employee's, and the rate is a percentage of the
// net: 3 percent of 200 is 6. Unit M3 with an M3 rate pays by quantity instead, 25 x 2.5 = 62.5,
// whatever the net or the group says. With the panel shown the document's rates come off the
// amount, never off the rate: 10 less 5 percent is 9.5.
TEST(SaleItemCommissionRules, TheRateAndItsAmountByKindUnitAndDocument)
{
    IR::TEmployeeRates e;
    e.Produto = 5;
    e.Servico = 10;
    e.MaoDeObra = 7;
    e.Deslocamento = 1;
    // Copied from e before M3 is set, so the cubic metre cases differ from the others by this one
    // rate. The unregistered product keeps its 5 percent in spite of it.
    IR::TEmployeeRates m3 = e;
    m3.M3 = 25;
    IR::TCommissionBase hidden;
    IR::TCommissionBase shown;
    shown.PanelVisible = true;
    shown.DocumentRates = 5; // 2 + 3
    // Still has the panel visible and the 5 percent, so consumption mode alone accounts for the 10
    // where shown gives 9.5.
    IR::TCommissionBase consumption = shown;
    consumption.ConsumptionMode = true;
    const struct {
        const char* name;
        QString kind;
        IR::TEmployeeRates rates;
        double group;
        const char* unit;
        double qtde, net;
        IR::TCommissionBase base;
        double rate, amount;
        bool perCubicMetre;
    } cases[] = {
        {"group beats employee", IR::Kind::Produto, e, 3, "UN", 1, 200, hidden, 3, 6, false},
        {"no group rate", IR::Kind::Produto, e, 0, "UN", 1, 200, hidden, 5, 10, false},
        {"service, panel shown", IR::Kind::Servico, e, 0, "UN", 1, 100, shown, 10, 9.5, false},
        {"service, panel hidden", IR::Kind::Servico, e, 0, "UN", 1, 100, hidden, 10, 10, false},
        {"service, consumption", IR::Kind::Servico, e, 0, "UN", 1, 100, consumption, 10, 10, false},
        {"labour", IR::Kind::MaoDeObra, e, 0, "UN", 1, 100, hidden, 7, 7, false},
        {"travel", IR::Kind::Deslocamento, e, 0, "UN", 1, 100, hidden, 1, 1, false},
        {"per cubic metre", IR::Kind::Produto, m3, 3, "M3", 2.5, 200, hidden, 25, 62.5, true},
        {"per cubic metre, panel shown", IR::Kind::Produto, m3, 0, "M3", 2.5, 200, shown, 25, 59.38, true},
        {"unregistered product in M3", IR::Kind::SemCadastro, m3, 0, "M3", 2.5, 200, hidden, 5, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IR::TCommission got = IR::LookupCommission(c.kind, c.rates, c.group, c.unit, c.qtde, c.net, c.base);
        EXPECT_TRUE(got.Set);
        EXPECT_DOUBLE_EQ(got.Rate, c.rate);
        // The amount is rounded to two decimals: 62.5 less 5 percent is 59.375, expected as 59.38.
        EXPECT_DOUBLE_EQ(got.Amount.ToDouble(), c.amount);
        EXPECT_EQ(got.PerCubicMetre, c.perCubicMetre);
    }
    // An unknown kind yields no commission at all, so Set has to be read before Rate and Amount
    // mean anything.
    EXPECT_FALSE(IR::LookupCommission("OUTRO", e, 0, "UN", 1, 100, hidden).Set);
    // A typed amount's rate.
    EXPECT_DOUBLE_EQ(IR::RateFromAmount(15, 300), 5);
    // A net of 0 gives a rate of 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(IR::RateFromAmount(15, 0), 0);
    EXPECT_DOUBLE_EQ(IR::RateFromAmount(10, 30), 33.33);
}

TEST(SaleItemCommissionRules, TheKeysAndThePasteOfACommissionEdit)
{
    // Backspace and the codes of Ctrl+V, Ctrl+C and Ctrl+X must pass along with digits and comma,
    // or the edit could be neither corrected nor used with the clipboard.
    for (const char* k : {"0", "9", ",", "\b", "\x16", "\x03", "\x18"})
        EXPECT_TRUE(IR::CommissionKey(QChar(QLatin1Char(k[0])))) << int(k[0]);
    for (const char* k : {"a", ".", "-", " ", "%"}) EXPECT_FALSE(IR::CommissionKey(QChar(QLatin1Char(k[0])))) << k;
    // The first comma is kept (mended: the digits alone made 12,5 a 125).
    EXPECT_EQ(IR::PastedCommission("12,5"), "12,5");
    // Everything but digits is dropped, the point and the second comma included, which leaves 1,
    // 2, the first comma, 3 and 4.
    EXPECT_EQ(IR::PastedCommission("R$ 1.2,3,4"), "12,34");
    EXPECT_EQ(IR::PastedCommission("abc"), "");
}

TEST(SaleItemTaxRules, CfopAndCstByStateSubstitutionAndRegime)
{
    // No two CFOPs and no two CSTs are alike, so a wrong answer points at the field that was read.
    // State and substitution choose the CFOP; the regime then chooses between the two CSTs of that
    // pair. RJ with a substituted customer outside Simples gives 6.404 and 70.
    IR::TCompanyTaxes co;
    co.Estado = "SP";
    co.Cfop = "5.102";
    co.CfopSbst = "5.405";
    co.CfopFora = "6.102";
    co.CfopForaSbst = "6.404";
    co.CstVenda = "102";
    co.CstVendaNormal = "00";
    co.CstSbt = "500";
    co.CstSbtNormal = "60";
    co.CstFora = "101";
    co.CstForaNormal = "10";
    co.CstForaSbt = "201";
    co.CstForaSbtNormal = "70";
    const struct {
        const char* uf;
        bool customerSt, ncmSt, simples;
        const char *cfop, *cst;
    } cases[] = {
        {"RJ", false, false, false, "6.102", "10"}, {"RJ", false, false, true, "6.102", "101"},
        {"RJ", true, false, false, "6.404", "70"},  {"RJ", false, true, true, "6.404", "201"},
        {"SP", false, false, false, "5.102", "00"}, {"SP", false, false, true, "5.102", "102"},
        {"SP", false, true, true, "5.405", "500"},  {"SP", true, false, false, "5.405", "60"},
        {"", false, false, false, "5.102", "00"}, // no customer state: in-state
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uf) + (c.customerSt ? " st" : "") + (c.ncmSt ? " ncm" : "") +
                     (c.simples ? " simples" : ""));
        IR::TTaxCustomer cu;
        cu.Uf = c.uf;
        cu.Substituto = c.customerSt;
        cu.Simples = c.simples;
        IR::TTaxProduct p;
        // Either flag, the customer's or the NCM's, is enough for the substitution codes.
        p.NcmSbst = c.ncmSt;
        const IR::TTaxCodes t = IR::LineTaxCodes(co, cu, p, false);
        EXPECT_TRUE(t.CfopSet);
        EXPECT_EQ(t.Cfop, c.cfop);
        EXPECT_EQ(t.Cst, c.cst);
    }
    // A changed document CFOP keeps the line's, but the product's own code still applies.
    IR::TTaxCustomer inState;
    inState.Uf = "SP";
    IR::TTaxProduct own;
    EXPECT_FALSE(IR::LineTaxCodes(co, inState, own, true).CfopSet);
    // Given without its point and expected back as 5.405, so a product's own code goes through the
    // mask too.
    own.CfopDentro = "5405";
    own.CstDentro = "60";
    own.CfopFora = "6.108";
    IR::TTaxCodes t = IR::LineTaxCodes(co, inState, own, true);
    EXPECT_TRUE(t.CfopSet);
    EXPECT_EQ(t.Cfop, "5.405");
    EXPECT_EQ(t.Cst, "60");
    IR::TTaxCustomer away;
    // CFOP and CST fall back separately: the product's 6.108 wins over the company's 6.102, while
    // the CST comes from the company and not from the product's in-state 60.
    away.Uf = "MG";
    t = IR::LineTaxCodes(co, away, own, false);
    EXPECT_EQ(t.Cfop, "6.108");
    EXPECT_EQ(t.Cst, "10"); // no interstate CST of its own
    EXPECT_EQ(IR::CfopMasked("6102"), "6.102");
    // Masking a code that already has its point must not add a second one.
    EXPECT_EQ(IR::CfopMasked("6.102"), "6.102");
    // NCM completed.
    EXPECT_EQ(IR::NcmCompleted(""), "00000000");
    // Zeros are added on the right up to eight digits, so the leading digits keep their meaning.
    EXPECT_EQ(IR::NcmCompleted("8471"), "84710000");
    EXPECT_EQ(IR::NcmCompleted("84713012"), "84713012");
}

TEST(SaleItemTaxRules, TheTaxFieldsDeriveOnlyWhatIsMissing)
{
    IR::TTaxValues t;
    t.VlIcms = 18;
    t.VlBruto = 100;
    // The missing base is taken from the gross first, because the rate is worked out on it: 18
    // over 100 is 18 percent.
    IR::IcmsAmountLeft(t);
    EXPECT_DOUBLE_EQ(t.BcIcms.ToDouble(), 100);
    EXPECT_DOUBLE_EQ(t.PcIcms, 18);
    // A rate already set stays.
    t.VlIcms = 30;
    IR::IcmsAmountLeft(t);
    EXPECT_DOUBLE_EQ(t.PcIcms, 18);
    // A base of 0 leaves the rate as it was.
    IR::TTaxValues zero;
    zero.VlIcms = 5;
    IR::IcmsAmountLeft(zero);
    EXPECT_DOUBLE_EQ(zero.PcIcms, 0);
    // IPI from its amount on the gross, 2 decimals (mended: rounded to a whole percent, 2).
    IR::TTaxValues ipi;
    ipi.VlIpi = 5;
    ipi.VlBruto = 200;
    IR::IpiAmountLeft(ipi);
    EXPECT_DOUBLE_EQ(ipi.PcIpi, 2.5);
    // ST: a missing base from the gross, the normal ICMS untouched (mended).
    IR::TTaxValues st;
    st.VlIcmsSt = 9;
    st.VlBruto = 90;
    // Only the ST base may be filled from the gross of 90; the normal ICMS fields must still be 0
    // afterwards.
    IR::IcmsStAmountLeft(st);
    EXPECT_DOUBLE_EQ(st.BcIcmsSt.ToDouble(), 90);
    EXPECT_DOUBLE_EQ(st.BcIcms.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(st.PcIcms, 0);
    // Amounts from rates.
    IR::TTaxValues r;
    r.PcIcms = 12;
    r.BcIcms = 250;
    r.PcIpi = 10;
    r.VlBruto = 90;
    // ICMS is figured on its base, 12 percent of 250, while IPI is figured on the gross, 10
    // percent of 90.
    IR::IcmsRateLeft(r);
    IR::IpiRateLeft(r);
    EXPECT_DOUBLE_EQ(r.VlIcms.ToDouble(), 30);
    EXPECT_DOUBLE_EQ(r.VlIpi.ToDouble(), 9);
    r.PcIpi = 20;
    // The amount is already 9, so the new rate does not turn it into 18.
    IR::IpiRateLeft(r);
    EXPECT_DOUBLE_EQ(r.VlIpi.ToDouble(), 9);
}

TEST(SaleItemPurchaseRules, CostMarkupPriceAndTheSwappedSide)
{
    EXPECT_DOUBLE_EQ(IR::PurchaseCost(false, 10, 4, 5, 7), 5);
    // The last argument is returned as it is when the flag is true, and also when the first amount
    // is 0.
    EXPECT_DOUBLE_EQ(IR::PurchaseCost(true, 10, 4, 5, 7), 7);
    EXPECT_DOUBLE_EQ(IR::PurchaseCost(false, 0, 4, 5, 7), 7);
    EXPECT_DOUBLE_EQ(IR::PurchaseCost(false, 2, 1, 1, 2), 1.33);
    // Markup is measured on the cost, not on the price: 2.5 over 5 is 50 percent. A cost of 0
    // gives 0.
    EXPECT_DOUBLE_EQ(IR::MarkupFromPrice(7.5, 5), 50);
    EXPECT_DOUBLE_EQ(IR::MarkupFromPrice(7.5, 0), 0);
    EXPECT_DOUBLE_EQ(IR::PriceFromMarkup(30, 5), 6.5);
    QString s = IR::SwappedSideDescription("PARA-CHOQUE", 1);
    EXPECT_EQ(s, "PARA-CHOQUE. TROCADO->LE");
    // Choosing the other side replaces the earlier mark instead of adding a second; index 2 takes
    // it off and restores the plain description.
    s = IR::SwappedSideDescription(s, 0);
    EXPECT_EQ(s, "PARA-CHOQUE. TROCADO->LD");
    EXPECT_EQ(IR::SwappedSideDescription(s, 2), "PARA-CHOQUE");
    // The memo's upper case keeps à and õ.
    const struct {
        const char* in;
        const char* out;
    } chars[] = {{"ç", "Ç"}, {"é", "É"}, {"ã", "Ã"}, {"û", "Û"}, {"a", "A"},
                 {"z", "Z"}, {"õ", "õ"}, {"à", "à"}, {"1", "1"}, {"Ç", "Ç"}};
    for (const auto& c : chars)
        EXPECT_EQ(QString(IR::ComplementChar(QString::fromUtf8(c.in)[0])), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
