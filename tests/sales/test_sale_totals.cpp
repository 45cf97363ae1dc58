// The one write of a sale's totals on a real database: set values, moves from an empty column,
// the net as the gross less a discount or with the stored interest, the remainder that follows
// the net, further header columns, and the net made again of a stored header; and the header
// totals the back office keeps in step as its lines are added, changed, removed and cancelled.

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentMeal.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using SaleDocument::TTotal;
using SaleDocument::TTotalsWrite;

// Each test works on sale 40 alone: Sale() puts it in a known state, the write under test runs
// against the real table, and Column() reads single columns back from the database, so the checks
// see what was stored and not what the write object held.
class SaleTotalsWrite : public ::testing::Test {
protected:
    TDatabase& db() { return *st.db->Database(); }
    // A sale whose money columns are given; the others stay empty.
    void Sale(const char* columns, const QVariantList& values)
    {
        // The number is fixed, so the earlier row has to go before the next case of the same test
        // can be inserted. Only the header is deleted here; item lines stored under 40 stay.
        st.Exec(QStringLiteral("DELETE FROM VENDA WHERE NOTA_FISCAL = 40"));
        QString marks;
        // Builds one placeholder per value, so the columns text must name exactly as many columns
        // as there are values. With two values the marks are ", ?, ?" and the statement ends in
        // VALUES (40, 'SAÍDA', ?, ?).
        for (int i = 0; i < values.size(); ++i) marks += QStringLiteral(", ?");
        // Column names cannot be bound as parameters, so they go into the statement text and only
        // the values are bound. With no values the separating comma is left out too, which makes a
        // header with every money column empty a legal insert.
        st.Exec(QStringLiteral("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA%1%2) VALUES (40, 'SAÍDA'%3)")
                    .arg(values.isEmpty() ? QString() : QStringLiteral(", "), QLatin1String(columns), marks),
                values);
    }
    QVariant Column(const char* column)
    {
        // The value comes back as the database holds it: an empty column is a null QVariant, which
        // the tests keep apart from a stored 0.
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 40").arg(QLatin1String(column)));
    }

    TStation st;
};

// For each case the header is stored, the write applied, the optional routine run, and then the
// listed columns are compared. Columns that a case expects unchanged are listed as well, since a
// write that touches too much is as wrong as one that stores a wrong amount.
TEST_F(SaleTotalsWrite, EachKindOfChangeStoresWhatTheSaleThenAmountsTo)
{
    struct TCase {
        const char* name;
        const char* columns;
        QVariantList values;
        // Held as a function so that the write is made inside the loop, fresh for its case.
        std::function<TTotalsWrite()> write;
        QList<std::pair<const char*, QVariant>> expected; // a null QVariant: the column stays empty
        std::function<void()> then = {};                  // a routine run over what the write stored
    };
    const QVariant empty;
    // In the remainder cases the remainder is worked out from the values after the write: with 80
    // net, 30 received and 15 added, it is 80 - 45 = 35 and not 80 - 30 = 50. Empty columns count
    // as 0 in that sum, so 10 received over an empty net gives -10 while the net itself stays
    // empty. Interest works the same way: 50 + 2.3 = 52.3, and with no interest stored the net
    // stays 50 instead of becoming empty.
    const QList<TCase> cases{
        {"values set, others left",
         "TOTAL_BRUTO, TOTAL_JUROS",
         {100.0, 3.0},
         [] {
             // Set replaces what is stored, so the gross goes from 100 to 80. The net is taken as
             // given and not worked out from the gross, the interest of 3 is not named and stays,
             // and the remainder stays empty because the write does not ask for it to follow.
             return TTotalsWrite()
                 .Set(TTotal::TotalBruto, rtl::Currency(80))
                 .SetItems(2.5)
                 .Set(TTotal::TotalLiquido, rtl::Currency(72.35))
                 .Set(TTotal::NotaTotalcancelado, rtl::Currency(-20));
         },
         {{"TOTAL_BRUTO", 80.0},
          {"TOT_ITENS", 2.5},
          {"TOTAL_LIQUIDO", 72.35},
          {"NOTA_TOTALCANCELADO", -20.0},
          {"TOTAL_JUROS", 3.0},
          {"NOTA_TOT_RESTANTE", empty}}},
        {"a move of an empty column starts from nothing",
         "TOTAL_LIQUIDO",
         {50.0},
         [] {
             // Add moves the stored value: 50 - 4.1 = 45.9. The discount column is empty before
             // the write, and in SQL a null plus 4.1 is null, so the move has to count an empty
             // column as 0 to arrive at 4.1.
             return TTotalsWrite()
                 .Add(TTotal::TotalLiquido, rtl::Currency(-4.1))
                 .Add(TTotal::TotalDesconto, rtl::Currency(4.1));
         },
         {{"TOTAL_LIQUIDO", 45.9}, {"TOTAL_DESCONTO", 4.1}}},
        {"the net as the gross less the sale's discount",
         "TOTAL_BRUTO, TOTAL_LIQUIDO",
         {120.0, 120.0},
         [] {
             // This write leaves the net at 120. Only the routine run afterwards makes it 120 -
             // 7.5 = 112.5, which also shows that the same discount held in two columns is taken
             // off once.
             return TTotalsWrite()
                 .Set(TTotal::DescontoProdutos, rtl::Currency(7.5))
                 .Set(TTotal::TotalDesconto, rtl::Currency(7.5));
         },
         {{"TOTAL_LIQUIDO", 112.5}, {"DESCONTO_PRODUTOS", 7.5}, {"TOTAL_DESCONTO", 7.5}},
         [this] { SaleDocument::StoreNetOfHeader(db(), 40, false); }},
        {"the stored interest added to the net",
         "TOTAL_LIQUIDO, TOTAL_JUROS",
         {50.0, 2.3},
         [] { return TTotalsWrite().AddInterestToNet(); },
         {{"TOTAL_LIQUIDO", 52.3}, {"TOTAL_JUROS", 2.3}}},
        {"no interest stored leaves the net",
         "TOTAL_LIQUIDO",
         {50.0},
         [] { return TTotalsWrite().AddInterestToNet(); },
         {{"TOTAL_LIQUIDO", 50.0}}},
        {"the remainder follows the new net with nothing received",
         "TOTAL_LIQUIDO, NOTA_TOT_RESTANTE",
         {50.0, 50.0},
         [] { return TTotalsWrite().Set(TTotal::TotalLiquido, rtl::Currency(80)).RemainderFollowsNet(); },
         {{"TOTAL_LIQUIDO", 80.0}, {"NOTA_TOT_RESTANTE", 80.0}, {"NOTA_TOT_REC_PARCIAL", empty}}},
        {"the remainder follows what is received after this payment",
         "TOTAL_LIQUIDO, NOTA_TOT_REC_PARCIAL, NOTA_TOT_RESTANTE",
         {80.0, 30.0, 50.0},
         [] { return TTotalsWrite().Add(TTotal::NotaTotRecParcial, rtl::Currency(15)).RemainderFollowsNet(); },
         {{"TOTAL_LIQUIDO", 80.0}, {"NOTA_TOT_REC_PARCIAL", 45.0}, {"NOTA_TOT_RESTANTE", 35.0}}},
        {"a remainder alone over an empty net",
         "NOTA_TOT_REC_PARCIAL",
         {10.0},
         [] { return TTotalsWrite().RemainderFollowsNet(); },
         {{"NOTA_TOT_RESTANTE", -10.0}, {"TOTAL_LIQUIDO", empty}}},
        {"a header column beside the totals",
         "TOTAL_LIQUIDO",
         {0.0},
         [] {
             // A text column travels in the same write as the money columns, and its value is
             // later compared as text.
             return TTotalsWrite()
                 .SetColumn("NOTA_IDENTIFICACAO", QStringLiteral("MESA 4"))
                 .Set(TTotal::TotalLiquido, rtl::Currency(9.9))
                 .Set(TTotal::TotalServico, rtl::Currency(9.9));
         },
         {{"NOTA_IDENTIFICACAO", QStringLiteral("MESA 4")}, {"TOTAL_LIQUIDO", 9.9}, {"TOTAL_SERVICO", 9.9}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sale(c.columns, c.values);
        EXPECT_TRUE(SaleDocument::StoreTotals(db(), 40, c.write()));
        // Has to come after the write and before the columns are read, because it works over the
        // discount that the write has just stored.
        if (c.then) c.then();
        for (const auto& [column, value] : c.expected) {
            SCOPED_TRACE(column);
            const QVariant stored = Column(column);
            // Emptiness is tested apart from the amount: a null QVariant converts to 0.0, so a
            // numeric comparison alone would accept 0 where the column should have stayed empty.
            // Money read as double is compared with the small tolerance of EXPECT_DOUBLE_EQ, since
            // values such as 45.9 have no exact binary form.
            if (value.isNull()) EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
            else if (value.typeId() == QMetaType::QString) EXPECT_EQ(stored.toString(), value.toString());
            else EXPECT_DOUBLE_EQ(stored.toDouble(), value.toDouble());
        }
    }
}

TEST_F(SaleTotalsWrite, AMissingSaleOrAColumnThatIsNoPlainNameWritesNothing)
{
    // StoreTotals tells by its result whether there was a sale to write to. A caller that ignores
    // it would take a write to a missing number for a stored one.
    EXPECT_FALSE(SaleDocument::StoreTotals(db(), 41, TTotalsWrite().Set(TTotal::TotalLiquido, rtl::Currency(1))));
    // A write that only asks for the remainder carries no set value, so it is checked separately
    // that it also reports the missing sale.
    EXPECT_FALSE(SaleDocument::StoreTotals(db(), 41, TTotalsWrite().RemainderFollowsNet()));
    // Each name departs from a plain column name in a different way: an assignment and a comma, no
    // characters at all, a space, a leading digit, and trailing dashes.
    for (const char* bad : {"TOTAL_LIQUIDO=0, EXCLUIDO", "", "COD CLIENTE", "9NF", "NOTA_MESA--"}) {
        SCOPED_TRACE(bad);
        // The exception comes from SetColumn itself, while the write is being put together, so a
        // bad name never gets as far as StoreTotals.
        EXPECT_THROW(TTotalsWrite().SetColumn(QString::fromUtf8(bad), 1), EDatabaseError);
    }
}

TEST_F(SaleTotalsWrite, TheNetIsTheGrossLessTheDiscountWithTheChargesOnTop)
{
    struct TCase {
        SaleDocument::TNetParts parts;
        double net;
    };
    // The parts are the gross, the discount and then five charges, the third of which is the
    // freight. In the full case the charges add up to 16.65, so the net is 100 - 10 + 16.65 =
    // 106.65. Parts left out count as 0, and freight with no goods still makes a net of 12.
    const QList<TCase> cases{
        {{rtl::Currency(100)}, 100},
        {{rtl::Currency(100), rtl::Currency(7.5)}, 92.5},
        {{rtl::Currency(100), rtl::Currency(10), rtl::Currency(1.11), rtl::Currency(2.22), rtl::Currency(3.33),
          rtl::Currency(4.44), rtl::Currency(5.55)},
         106.65},
        {{rtl::Currency(0), rtl::Currency(0), {}, {}, rtl::Currency(12)}, 12}, // freight alone
    };
    for (const TCase& c : cases) EXPECT_EQ(SaleDocument::Net(c.parts), rtl::Currency(c.net));

    // Made again of the stored header, the gross first taken from every line.
    Sale("TOTAL_BRUTO, DESCONTO_PRODUTOS, NOTA_VL_FRETE, NOTA_VL_IPI", {1.0, 5.0, 12.0, 0.5});
    for (const QVariantList& line : {QVariantList{1, 150.0, QVariant()}, QVariantList{2, 30.25, 1.0}})
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_BRUTO, VL_VENDIDO, "
                "QTDECANCELADA) VALUES (40, ?, 'CAÇAMBA', 1, ?, ?, ?)",
                {line[0], line[1], line[1], line[2]});
    // With true the gross is first summed again from the lines, the cancelled one included: 150 +
    // 30.25 = 180.25 replaces the stored 1. The net is then 180.25 - 5 + 12 + 0.5 = 187.75, and
    // the same amount is both returned and stored.
    EXPECT_EQ(SaleDocument::StoreNetOfHeader(db(), 40, true), rtl::Currency(187.75));
    EXPECT_DOUBLE_EQ(Column("TOTAL_BRUTO").toDouble(), 180.25);
    EXPECT_DOUBLE_EQ(Column("TOTAL_LIQUIDO").toDouble(), 187.75);
    // Sets the header's gross apart from the sum of its lines, so that the next call shows which
    // of the two it used.
    st.Exec("UPDATE VENDA SET TOTAL_BRUTO = 100 WHERE NOTA_FISCAL = 40");
    // With false the header's own gross is kept: 100 - 5 + 12 + 0.5 = 107.5. Had the lines been
    // summed again, the result would have been 187.75 once more.
    EXPECT_EQ(SaleDocument::StoreNetOfHeader(db(), 40, false), rtl::Currency(107.5));
    EXPECT_DOUBLE_EQ(Column("TOTAL_BRUTO").toDouble(), 100);
}

// Each line edit moves the header from the same totals: a service line's gross and discount in
// the service totals, the document discount following the products' only when a line leaves,
// the substitution held at 0, and the net and the remainder after every edit.
// A meal sold at the turnstile: its header is the totals' rule over its one line, and holds the
// price in the gross and the net and one item, as it always did.
TEST_F(SaleTotalsWrite, AMealsHeaderIsTheRuleOverItsOneLine)
{
    // The costs differ from the prices on purpose: none of the three header columns checked may
    // pick up the cost. In the last case the price is 0 with a cost of 4.1, and gross and net must
    // still be 0 with one item counted.
    const struct {
        const char* name;
        double price, cost;
    } cases[] = {
        {"a paid meal", 18.5, 7.25},
        {"a courtesy meal at its price", 22, 9},
        {"a meal given for nothing", 0, 4.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDocumentSave::TMealSale m;
        m.At = QDateTime(QDate(2026, 7, 1), QTime(12, 30));
        m.Name = QStringLiteral("ALMOCO");
        m.Price = rtl::Currency(c.price);
        m.Cost = c.cost;
        m.FormaPagamento = QStringLiteral("OUTRO");
        const int sale = SaleDocumentSave::InsertMeal(db(), m).Sale;
        // The rule is applied to the lines read back from the database, so header and line are
        // compared as stored, not as they were handed to InsertMeal.
        const SaleDocument::THeaderTotals rule = SaleDocument::Rule(SaleDocument::StoredLines(db(), sale));
        const QVariantList stored = data::CachedRow(
            db(), QStringLiteral("SELECT TOT_ITENS, TOTAL_BRUTO, TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?"),
            {sale});
        // The columns come in the order of the select. A missing row would give a shorter list, so
        // the test stops here before it indexes.
        ASSERT_EQ(stored.size(), 3);
        EXPECT_EQ(stored[0].toDouble(), 1);
        EXPECT_EQ(stored[0].toDouble(), rule.TotItens.ToDouble());
        EXPECT_EQ(rtl::Currency(stored[1].toDouble()), m.Price);
        // Both sides are compared as money rather than as doubles, and against two sources: the
        // price handed in and the rule over the stored line.
        EXPECT_EQ(rtl::Currency(stored[1].toDouble()), rule.TotalBruto);
        EXPECT_EQ(rtl::Currency(stored[2].toDouble()), m.Price);
        EXPECT_EQ(rtl::Currency(stored[2].toDouble()), rule.TotalLiquido);
    }
}

TEST(SaleRunningTotals, EachLineEditMovesTheHeaderAsTheBackOfficeKeepsIt)
{
    namespace S = SaleDocument;
    using C = rtl::Currency;
    // A header in mid-sale. Its net and remainder are left unset because the edits make them:
    // gross less the products' discount plus substitution and freight, then less what was
    // received. The document discount of 7 takes no part in the net.
    S::THeaderTotals start;
    start.TotalBruto = C(100);
    start.TotalServico = C(40);
    start.DescontoProdutos = C(10);
    start.TotalDesconto = C(7);
    start.DescontoServico = C(4);
    start.TotItens = C(5);
    start.VlIcmsSubst = C(3);
    start.BcIcmsSubst = C(20);
    start.VlFrete = C(2);
    start.RecParcial = C(15);
    S::TLineValues line;
    line.VlBruto = C(40);
    line.Desconto = C(4);
    line.Qtde = C(2);
    line.VlIcmsSubst = C(5);
    line.BcIcmsSt = C(30);
    // Copies of the base line that differ only in what their cases need: one without a discount,
    // one with more gross, discount and quantity but the same substitution tax, so a change to it
    // leaves the tax where it was.
    S::TLineValues noDiscount = line;
    noDiscount.Desconto = C();
    S::TLineValues more = line;
    more.VlBruto = C(50);
    more.Desconto = C(5);
    more.Qtde = C(3);

    enum TEdit { Inserted, Changed, Removed, Cancelled };
    struct TCase {
        const char* name;
        TEdit edit;
        bool service;
        S::TLineValues before, now;
        // gross, items, service, product discount, document discount, service discount, ST, ST base, net, rest
        double expected[10];
        QVariant pc, pcService;
    };
    // Adding the goods line gives a net of 140 - 14 + 8 + 2 = 136 and a rest of 136 - 15 = 121.
    // When a line with substitution of 5 leaves a header holding 3, the result is held at 0 and
    // not -2, so the net is 60 - 6 + 0 + 2 = 56. A removed service line leaves the service
    // discount at 4, while a cancelled one takes it to 0. Cancelling an undiscounted line leaves
    // the document discount at 7.
    const QList<TCase> cases{
        {"a goods line added", Inserted, false, {}, line, {140, 7, 40, 14, 11, 4, 8, 50, 136, 121}, 11.0, 10.0},
        {"a service line added", Inserted, true, {}, line, {140, 7, 80, 14, 7, 8, 8, 50, 136, 121}, 11.67, 10.0},
        {"a goods line changed", Changed, false, line, more, {110, 6, 40, 11, 7, 4, 3, 20, 104, 89}, 10.0, 10.0},
        {"a service line changed", Changed, true, line, more, {110, 6, 50, 11, 7, 4, 3, 20, 104, 89}, 11.67, 8.0},
        {"a service line removed", Removed, true, line, {}, {60, 3, 0, 6, 6, 4, 0, 0, 56, 41}, 10.0, QVariant()},
        {"a service line cancelled", Cancelled, true, line, {}, {60, 3, 0, 6, 6, 0, 0, 0, 56, 41}, 10.0, QVariant()},
        {"an undiscounted goods line cancelled",
         Cancelled,
         false,
         noDiscount,
         {},
         {60, 3, 40, 10, 7, 4, 0, 0, 52, 37},
         35.0,
         10.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from its own copy, so the edits do not build on each other.
        S::THeaderTotals t = start;
        switch (c.edit) {
        case Inserted: S::LineInserted(t, c.now, c.service); break;
        case Changed: S::LineChanged(t, c.before, c.now, c.service); break;
        case Removed: S::LineRemoved(t, c.before, c.service); break;
        case Cancelled: S::LineCancelled(t, c.before, c.service); break;
        }
        // The order must match the expected array, as the two are compared by index and a failure
        // names only the column's position.
        const C got[10] = {t.TotalBruto,      t.TotItens,    t.TotalServico, t.DescontoProdutos, t.TotalDesconto,
                           t.DescontoServico, t.VlIcmsSubst, t.BcIcmsSubst,  t.TotalLiquido,     t.TotRestante};
        for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], C(c.expected[i])) << "column " << i;
        // The percentage is the document discount over the gross without services, to two places:
        // 7 / (140 - 80) gives 11.67, and 7 / (60 - 40) gives 35.
        EXPECT_EQ(S::DiscountPercent(t), c.pc);
        // Taken over the service total, 4 / 50 being 8. With no service total left there is
        // nothing to divide by, and the answer is a null QVariant rather than 0.
        EXPECT_EQ(S::ServiceDiscountPercent(t), c.pcService);
    }
}

// The running totals after every edit are the rule over the lines as they then stand, in both
// running forms: the back office's (lines added, changed, removed, cancelled) and the point of
// sale's (lines stored, reopened, cancelled). A line's values count as stored, so a line of 1,115
// moves the header by 1,115 both ways; what was received in part stays out of the net.
TEST(SaleTotalsRule, TheRunningTotalsAfterEachEditAreTheRuleOverTheLines)
{
    namespace S = SaleDocument;
    using C = rtl::Currency;
    enum TEdit { Add, Change, Remove, Cancel };
    struct TStep {
        TEdit Edit;
        // Names the line across the steps: Change, Remove and Cancel must use a key that an
        // earlier Add of the same case stored.
        int Key;
        S::TLineValues Now; // Add, Change
    };
    // Makes a full set of line values from a few figures, deriving the rest so that every compared
    // column moves. With gross 40, quantity 2 and substitution 5, the cost is 2.469, the
    // substitution base 50 and the ICMS 7.2.
    auto values = [](double gross, double discount, double qtde, double st = 0, double ipi = 0, double freight = 0) {
        S::TLineValues v;
        v.VlBruto = C(gross);
        v.Desconto = C(discount);
        v.Qtde = C(qtde);
        v.VlCusto = C(qtde * 1.2345);
        v.VlIcmsSubst = C(st);
        v.BcIcmsSt = C(st * 10);
        v.VlIpi = C(ipi);
        v.VlFrete = C(freight);
        v.BcIcms = C(gross);
        v.VlIcms = C(gross * 0.18);
        return v;
    };
    struct TCase {
        const char* Name;
        bool Service;
        double RecParcial;
        bool PointOfSale; // its running form keeps no taxes, charges or removals
        QList<TStep> Steps;
    };
    // In the first case the first line gives a net of 20 and a rest of 20 - 12.5 = 7.5. The second
    // adds 1.115 less 0.005, for a net of 21.11 and a rest of 8.61; rounding either figure to
    // cents on the way would part the running totals from the rule.
    const QList<TCase> cases{
        {"goods added, changed and cancelled at the point of sale after a part was received",
         false,
         12.5,
         true,
         {{Add, 1, values(20, 0, 2)},
          {Add, 2, values(1.115, 0.005, 1)},
          {Change, 1, values(30, 1.5, 3)},
          {Cancel, 2, {}},
          {Add, 3, values(0.333, 0, 0.333)}}},
        {"goods with taxes and freight added, changed, removed and cancelled",
         false,
         15,
         false,
         {{Add, 1, values(40, 4, 2, 5, 1.5, 2)},
          {Add, 2, values(10.005, 0, 1, 0, 0.25)},
          {Change, 1, values(50, 5, 3, 6.25, 0, 2)},
          {Remove, 2, {}},
          {Add, 3, values(7, 0.7, 1)},
          {Cancel, 1, {}}}},
        {"service lines added, changed, cancelled and removed",
         true,
         0,
         false,
         {{Add, 1, values(100, 10, 1)},
          {Add, 2, values(35.5, 0, 2)},
          {Change, 2, values(35.5, 3.55, 2)},
          {Cancel, 1, {}},
          {Remove, 2, {}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Three views of one sale advance together: the lines as they stand, the back office's
        // running header and the point of sale's running totals. Only the lines feed the rule, so
        // an error in a running form cannot hide in the value it is compared with.
        std::map<int, S::TRuleLine> lines;
        S::THeaderTotals office;
        // What was received does not come from any line, so it is given to both running forms
        // before the first step and to the rule at each step.
        office.RecParcial = C(c.RecParcial);
        SaleLines::TSaleTotals pos;
        pos.RecParcial = C(c.RecParcial);
        // Puts a line in the form the point of sale works with. The last figure is the cancelled
        // quantity: the whole quantity for a cancelled line, 0 otherwise.
        auto amounts = [](const S::TRuleLine& l, bool cancelled) {
            return SaleLines::TLineAmounts{l.Values.VlBruto, l.Values.Qtde.ToDouble(), l.Values.Desconto, l.VlVendido,
                                           cancelled ? l.Values.Qtde.ToDouble() : 0};
        };
        int step = 0;
        for (const TStep& s : c.Steps) {
            SCOPED_TRACE(++step);
            // The sold value is the gross less the discount, as the rule expects to find it on a
            // stored line. Remove and Cancel steps carry no values, so for them this line is all
            // zeros and is not used.
            S::TRuleLine now{s.Now, s.Now.VlBruto - s.Now.Desconto, c.Service, false};
            switch (s.Edit) {
            case Add:
                S::LineInserted(office, s.Now, c.Service);
                pos = SaleLines::AfterLine(pos, amounts(now, false));
                lines[s.Key] = now;
                break;
            case Change:
                // Both running forms need the values the line had before the change, so the map
                // entry may be replaced only after the two calls.
                S::LineChanged(office, lines[s.Key].Values, s.Now, c.Service);
                pos = SaleLines::AfterChangedLine(pos, amounts(lines[s.Key], false), amounts(now, false));
                lines[s.Key] = now;
                break;
            case Remove:
                // The point of sale has no such step, so a case with a Remove must not set
                // PointOfSale. The entry is erased last because its values are what the header
                // gives back.
                S::LineRemoved(office, lines[s.Key].Values, c.Service);
                lines.erase(s.Key);
                break;
            case Cancel:
                S::LineCancelled(office, lines[s.Key].Values, c.Service);
                // The same AfterLine that stored the line takes it out again, told apart by the
                // cancelled quantity.
                pos = SaleLines::AfterLine(pos, amounts(lines[s.Key], true));
                // A cancelled line stays in the map with its mark, unlike a removed one: the rule
                // has to leave it out of the gross and yet count it in the cancelled total.
                lines[s.Key].Cancelled = true;
                break;
            }
            std::vector<S::TRuleLine> all;
            for (const auto& [key, l] : lines) all.push_back(l);
            S::THeaderOnly only;
            only.RecParcial = C(c.RecParcial);
            const S::THeaderTotals rule = S::Rule(all, only);
            // Pointers to members let a single loop compare the same column on both headers and
            // name it by its database column when they differ.
            const struct {
                const char* Name;
                C S::THeaderTotals::*Column;
            } columns[] = {
                {"TOT_ITENS", &S::THeaderTotals::TotItens},
                {"TOTAL_CUSTO", &S::THeaderTotals::TotalCusto},
                {"TOTAL_BRUTO", &S::THeaderTotals::TotalBruto},
                {"DESCONTO_PRODUTOS", &S::THeaderTotals::DescontoProdutos},
                {"TOTAL_SERVICO", &S::THeaderTotals::TotalServico},
                {"NOTA_BC_ICMS", &S::THeaderTotals::BcIcms},
                {"NOTA_VL_ICMS", &S::THeaderTotals::VlIcms},
                {"NOTA_BC_ICMS_SUBST", &S::THeaderTotals::BcIcmsSubst},
                {"NOTA_VL_ICMS_SUBST", &S::THeaderTotals::VlIcmsSubst},
                {"NOTA_VL_IPI", &S::THeaderTotals::VlIpi},
                {"NOTA_VL_FRETE", &S::THeaderTotals::VlFrete},
                {"NOTA_VL_OUTRAS_DESP", &S::THeaderTotals::VlOutrasDesp},
                {"NOTA_TOTALCANCELADO", &S::THeaderTotals::TotalCancelado},
                {"TOTAL_LIQUIDO", &S::THeaderTotals::TotalLiquido},
                {"NOTA_TOT_RESTANTE", &S::THeaderTotals::TotRestante},
            };
            for (const auto& col : columns) EXPECT_EQ(office.*col.Column, rule.*col.Column) << col.Name;
            // The point-of-sale totals are moved in every case but compared only where the steps
            // are ones that form supports.
            if (!c.PointOfSale) continue;
            EXPECT_EQ(C(pos.TotItens), rule.TotItens);
            EXPECT_EQ(pos.TotalBruto, rule.TotalBruto);
            EXPECT_EQ(pos.DescontoProdutos, rule.DescontoProdutos);
            EXPECT_EQ(pos.TotalLiquido, rule.TotalLiquido);
            EXPECT_EQ(pos.TotRestante, rule.TotRestante);
            EXPECT_EQ(pos.TotalCancelado, rule.TotalCancelado);
        }
    }
}

// What a header holds beyond its lines is an input of the rule, not another sum: a discount on
// the whole document, charges as the header holds them, a count of its own and what was received.
TEST(SaleTotalsRule, TheHeadersOwnFiguresAreInputsOfTheRule)
{
    namespace S = SaleDocument;
    using C = rtl::Currency;
    S::TRuleLine goods, service;
    goods.Values.VlBruto = C(80);
    goods.Values.Desconto = C(8);
    goods.Values.Qtde = C(4);
    goods.Values.VlFrete = C(3);
    goods.VlVendido = C(72);
    // The service line starts as a copy of the goods line and so keeps its freight of 3; the two
    // lines together carry a freight of 6.
    service = goods;
    service.Values.VlBruto = C(20);
    service.Values.Desconto = C(2);
    service.Values.Qtde = C(1);
    service.Service = true;
    S::THeaderOnly own;
    own.DocumentDiscount = C(5);
    own.Charges = S::TCharges{C(1), C(2), C(10), C(0.5), C(0.25)};
    own.Items = 1;
    own.RecParcial = C(30);
    struct TCase {
        const char* Name;
        S::THeaderOnly Only;
        // items, gross, products' discount, document discount, service, freight, net, rest
        double Expected[8];
    };
    // From the lines alone the net is 100 - 10 + 6 = 96. The header's own figures act in two ways:
    // the document discount of 5 is added to both discounts, giving 15 and 13, while the count and
    // the charges replace the lines' sums, so items are 1 and freight 10. The net is then 100 - 15
    // + 13.75 = 98.75, and the rest 98.75 - 30 = 68.75.
    const QList<TCase> cases{
        {"the lines alone", {}, {5, 100, 10, 8, 20, 6, 96, 96}},
        {"with the header's own figures", own, {1, 100, 15, 13, 20, 10, 98.75, 68.75}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const S::THeaderTotals t = S::Rule({goods, service}, c.Only);
        const C got[8] = {t.TotItens,     t.TotalBruto, t.DescontoProdutos, t.TotalDesconto,
                          t.TotalServico, t.VlFrete,    t.TotalLiquido,     t.TotRestante};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], C(c.Expected[i])) << "column " << i;
    }
}

} // namespace
