// The truss calculator's steps over one column's texts, driven by the form's events.

#include "sales/cadTrelicasRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

namespace TR = TrelicasRules;

// Drives TrelicasRules on a TColuna of plain texts, with no form or database: helpers fill a row
// and call the exit and product steps, and tests compare the formatted texts that come out. Texts
// use a comma for decimals and a point for thousands. Here the dimensions go in first and the
// product last, so choosing a product must recalculate from dimensions already present. Without a
// product that last step is skipped and the row's product is left alone.
void Verg(TR::TColuna& c, int i, const char* legs, const char* cm, std::optional<TR::TrussRowProduct> p)
{
    c.V[i].Pernas = QString::fromLatin1(legs);
    c.V[i].Cm = QString::fromLatin1(cm);
    TR::SaiVergalhao(c);
    if (p) TR::ProdutoVergalhao(c, i, p, QStringLiteral("BARRA"));
}

// Works in the opposite order to Verg: the product comes first, then the length with its own exit
// step, then spacing and sides with the row's exit step. The results after SaiEstribo therefore
// depend on texts set in both stages. Lengths are in centimetres.
void Est(TR::TColuna& c, int i, const char* cm, const char* dist, std::array<const char*, 4> sides,
         std::optional<TR::TrussRowProduct> p)
{
    if (p) TR::ProdutoEstribo(c, i, p, QStringLiteral("BARRA"));
    c.E[i].Cm = QString::fromLatin1(cm);
    TR::SaiComprimentoEstribo(c);
    c.E[i].Dist = QString::fromLatin1(dist);
    for (int k = 0; k < 4; ++k) c.E[i].Lado[k] = QString::fromLatin1(sides[k]);
    TR::SaiEstribo(c);
}

using Getter = std::function<QString(const TR::TColuna&)>;
// The keys of expect must exist in Fields(). Fields left out are not checked, so a case lists just
// what it is about.
struct Case {
    const char* name;
    std::function<void(TR::TColuna&)> drive;
    std::map<std::string, QString> expect;
};

// Built once, on the first call. E1Qt is cut to six characters because 200 / 15 has no finite
// decimal form; the cut leaves 13,333. A misspelt key makes at() throw instead of passing
// unnoticed.
const std::map<std::string, Getter>& Fields()
{
    static const std::map<std::string, Getter> f = {
        {"VergM", [](auto& c) { return c.VergM; }},
        {"VergK", [](auto& c) { return c.VergK; }},
        {"VergR", [](auto& c) { return c.VergR; }},
        {"EstM", [](auto& c) { return c.EstM; }},
        {"EstK", [](auto& c) { return c.EstK; }},
        {"EstUN", [](auto& c) { return c.EstUN; }},
        {"EstR", [](auto& c) { return c.EstR; }},
        {"Peso", [](auto& c) { return c.Peso; }},
        {"Valor", [](auto& c) { return c.Valor; }},
        {"TpV", [](auto& c) { return c.TpVergalhao; }},
        {"TpE", [](auto& c) { return c.TpEstribo; }},
        {"TotalE", [](auto& c) { return c.TotalEstribo; }},
        {"V1M", [](auto& c) { return c.V[0].M; }},
        {"V1Pc", [](auto& c) { return c.V[0].Pc; }},
        {"V1Kg", [](auto& c) { return c.V[0].ValorKg; }},
        {"V1Custo", [](auto& c) { return c.V[0].Custo; }},
        {"E1Qt", [](auto& c) { return c.E[0].Qtde.left(6); }},
        {"E2Qt", [](auto& c) { return c.E[1].Qtde; }},
        {"E1M", [](auto& c) { return c.E[0].M; }},
        {"E2M", [](auto& c) { return c.E[1].M; }},
        {"E1Kg", [](auto& c) { return c.E[0].ValorKg; }},
    };
    return f;
}

// The arguments are code, kg per metre and cost per kg. The two stirrup steels differ in both
// weight and cost, so a row computed with the other row's steel gives a wrong total.
const auto kAco = TR::Produto(10, 0.154, 5.00);
const auto kAco6 = TR::Produto(11, 0.245, 6.00);
const auto kBarra = TR::Produto(20, 0.617, 5.00);
constexpr std::array<const char*, 4> k15{"15", "15", "15", "15"};

TEST(TrelicaRules, ColumnsWeighAndPriceAsTheFormShowsThem)
{
    const std::vector<Case> cases = {
        {"empty column",
         [](TR::TColuna& c) { TR::Recalcula(c); },
         {{"VergM", "0,00"},
          {"VergK", "0,000000"},
          {"VergR", "0,00"},
          {"EstM", "0,0000"},
          {"EstK", "0,000000"},
          {"EstUN", "00"},
          {"EstR", "0,00"},
          {"Peso", "0,000000"},
          {"Valor", "0,00"},
          {"TpV", "1"},
          {"TpE", "1"}}},
        {"one stirrup row",
         [](TR::TColuna& c) {
             // 300 / 15 = 20 stirrups of 0,66 m make 13,20 m. That is 13,2 x 0,154 = 2,0328 kg,
             // and at 5,00 plus 10% = 5,50 it costs 11,18.
             TR::MudaMarkup(c, QStringLiteral("10,00"));
             Est(c, 0, "300", "15", k15, kAco);
         },
         {{"E1Qt", "20"},
          {"E1M", "13,20"},
          {"EstM", "13,2000"},
          {"E1Kg", "5,5000000"},
          {"EstK", "2,032800"},
          {"EstR", "11,18"},
          {"EstUN", "20"},
          {"Peso", "2,032800"},
          {"Valor", "11,18"}}},
        {"two stirrup rows, each at its own steel",
         [](TR::TColuna& c) {
             // The first row keeps its fraction: 13,333 stirrups give 8,80 m, not the 8,58 m of 13
             // whole ones. Price: 1,3552 kg x 5,50 + 0,8085 kg x 6,60 = 12,79. Only the unit total
             // is shown whole, as 18.
             TR::MudaMarkup(c, QStringLiteral("10,00"));
             Est(c, 0, "200", "15", k15, kAco);
             Est(c, 1, "100", "20", k15, kAco6);
         },
         {{"E1Qt", "13,333"},
          {"E2Qt", "5"},
          {"E1M", "8,80"},
          {"E2M", "3,30"},
          {"EstM", "12,1000"},
          {"TotalE", "12,10"},
          {"EstUN", "18"},
          {"EstK", "2,163700"},
          {"EstR", "12,79"},
          {"TpE", "2"}}},
        {"one rebar row, then a second one of length 0",
         [](TR::TColuna& c) {
             // The second row adds no metres, weight or price, yet it counts in TpV because it has
             // a product.
             TR::MudaMarkup(c, QStringLiteral("10,00"));
             Verg(c, 0, "4", "300", kBarra);
             Verg(c, 1, "4", "0", TR::Produto(21, 0.395, 4.00));
         },
         {{"V1M", "12,00"},
          {"VergM", "12,00"},
          {"V1Pc", "100,00"},
          {"VergK", "7,404000"},
          {"VergR", "40,72"},
          {"V1Custo", "5,0000000"},
          {"V1Kg", "5,5000000"},
          {"TpV", "2"},
          {"Valor", "40,72"}}},
        {"markup 0,00 keeps every value at its cost",
         [](TR::TColuna& c) {
             // The markup is never set here, so a new column has to behave as if it were 0,00.
             Verg(c, 0, "4", "300", kBarra);
             Est(c, 0, "300", "15", k15, kAco);
         },
         {{"V1Kg", "5,0000000"}, {"E1Kg", "5,0000000"}, {"VergR", "37,02"}, {"EstR", "10,16"}}},
        {"a product without kg per metre never gets the markup",
         [](TR::TColuna& c) {
             // Both rows have a cost and a length but weigh nothing, so the price per kg stays at
             // the bare 5,00 despite the markup of 10.
             TR::MudaMarkup(c, QStringLiteral("10,00"));
             Verg(c, 0, "4", "300", TR::Produto(22, 0, 5.00));
             Est(c, 0, "300", "15", k15, TR::Produto(23, 0, 5.00));
         },
         {{"V1Kg", "5,0000000"}, {"E1Kg", "5,0000000"}, {"VergK", "0,000000"}, {"EstK", "0,000000"}}},
        {"spacing 00 gives no stirrups",
         [](TR::TColuna& c) { Est(c, 0, "300", "00", k15, kAco); },
         {{"E1Qt", "00"}, {"E1M", "0,00"}, {"EstM", "0,0000"}, {"EstK", "0,000000"}, {"EstR", "0,00"}}},
        {"rebar rows 01 and 03 at their own steel, stirrup 04 after an empty 03",
         [](TR::TColuna& c) {
             // Gaps between rows must not stop the sums, and TpV and TpE count the rows with a
             // product, not the highest row used. Bars cost 7,404 x 5,00 + 3,16 x 4,00 = 49,66.
             Verg(c, 0, "4", "300", kBarra);
             Verg(c, 2, "4", "200", TR::Produto(21, 0.395, 4.00));
             Est(c, 0, "300", "15", k15, kAco);
             Est(c, 3, "100", "20", k15, TR::Produto(12, 0.245, 4.00));
         },
         // 12 m x 0,617 + 8 m x 0,395; 13,2 m x 0,154 + 3,3 m x 0,245.
         {{"VergK", "10,564000"},
          {"VergR", "49,66"},
          {"TpV", "2"},
          {"EstK", "2,841300"},
          {"EstR", "13,40"},
          {"TpE", "2"},
          {"Peso", "13,405300"},
          {"Valor", "63,06"}}},
        {"stirrup rows without a product take row 01's",
         [](TR::TColuna& c) {
             // The second row still adds its 3,30 m, but at the first row's weight and marked-up
             // price. TpE stays at 1 since just one row has a product.
             TR::MudaMarkup(c, QStringLiteral("10,00"));
             Est(c, 0, "300", "15", k15, kAco);
             Est(c, 1, "100", "20", k15, std::nullopt);
         },
         // 16,5 m x 0,154 kg/m at 5,50.
         {{"EstM", "16,5000"}, {"EstK", "2,541000"}, {"EstR", "13,98"}, {"TpE", "1"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A new column for each case, so no text carries over from the one before.
        TR::TColuna c;
        k.drive(c);
        // EXPECT lets the remaining fields and cases run after a mismatch; the trace and the field
        // key tell which one failed.
        for (const auto& [field, text] : k.expect) EXPECT_EQ(Fields().at(field)(c), text) << field;
    }
}

TEST(TrelicaRules, WeightsWithThousandsSeparatorsAddUp)
{
    TR::TColuna c;
    // The weights are set as texts, because PesodaColuna reads the formatted fields back. Taking
    // the point for a decimal sign would break the sum.
    c.VergK = QStringLiteral("1.234,567890");
    c.EstK = QStringLiteral("1.000,000001");
    TR::PesodaColuna(c);
    EXPECT_EQ(c.Peso, QStringLiteral("2.234,567891"));
    // A heavy cage formats its own weight with the separators.
    TR::TColuna h;
    // 40 legs of 50 m are 2000 m, and 2000 x 0,617 = 1234 kg. PesodaColuna is not called here, so
    // the row steps must have brought Peso up to date themselves.
    Verg(h, 0, "40", "5000", TR::Produto(1, 0.617, 5.00));
    EXPECT_EQ(h.VergK, QStringLiteral("1.234,000000"));
    EXPECT_EQ(h.Peso, QStringLiteral("1.234,000000"));
}

TEST(TrelicaRules, ACancelledLookupClearsTheRow)
{
    TR::TColuna c;
    TR::MudaMarkup(c, QStringLiteral("10,00"));
    Verg(c, 0, "4", "300", kBarra);
    Est(c, 0, "300", "15", k15, kAco);
    // An empty product stands for a cancelled lookup. The price per kg and the bar totals must
    // fall to zero at once, with no exit step after it.
    TR::ProdutoVergalhao(c, 0, std::nullopt, {});
    EXPECT_EQ(c.V[0].Nome, QString());
    EXPECT_EQ(c.V[0].ValorKg, QStringLiteral("0,0000000"));
    EXPECT_EQ(c.VergK, QStringLiteral("0,000000"));
    EXPECT_EQ(c.VergR, QStringLiteral("0,00"));
    EXPECT_EQ(c.V[0].M, QStringLiteral("12,00")); // the dimensions of a bar row stay

    // Unlike a bar row, a stirrup row loses its length, spacing and sides too, and its quantity
    // goes back to 00.
    TR::ProdutoEstribo(c, 0, std::nullopt, {});
    EXPECT_EQ(c.E[0].Cm, QStringLiteral("0"));
    EXPECT_EQ(c.E[0].Dist, QStringLiteral("0"));
    EXPECT_EQ(c.E[0].Lado[3], QStringLiteral("0"));
    EXPECT_EQ(c.E[0].Qtde, QStringLiteral("00"));
    EXPECT_EQ(c.EstM, QStringLiteral("0,0000"));
    EXPECT_EQ(c.EstR, QStringLiteral("0,00"));
    // With both rows cleared nothing may remain in the column totals, although the bar row still
    // shows its 12,00 m.
    EXPECT_EQ(c.Valor, QStringLiteral("0,00"));
    EXPECT_EQ(c.Peso, QStringLiteral("0,000000"));
}

TEST(TrelicaRules, AStirrupWithAProductNeedsASpacing)
{
    TR::TColuna c;
    // -1 means that no row is refused; otherwise the result is the row's index, counted from 0.
    EXPECT_EQ(TR::EstriboSemDistancia(c), -1);
    Est(c, 2, "100", "15", k15, std::nullopt); // no product: not a stirrup to refuse
    // Set after the row's steps have run, so the check must look at the current text and not at an
    // earlier quantity.
    c.E[2].Dist = QStringLiteral("0");
    EXPECT_EQ(TR::EstriboSemDistancia(c), -1);
    // A spacing typed as 00 counts as missing once the row has a product.
    Est(c, 4, "100", "00", k15, kAco);
    EXPECT_EQ(TR::EstriboSemDistancia(c), 4);
}

// Weight and cost are held as whole numbers of ten-thousandths, rounded to the nearest: 0,61749
// becomes 6175 and 5,00006 becomes 50001. Cutting off the rest would give 6174 and 50000.
TEST(TrelicaRules, ProductValuesKeepFourDecimals)
{
    const auto p = TR::Produto(1, 0.61749, 5.00006);
    EXPECT_EQ(p.KgPerMetre, 6175);
    EXPECT_EQ(p.CostPerKg, 50001);
}

} // namespace
