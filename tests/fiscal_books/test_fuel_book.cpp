// The fuel book's lines: "Listar" day by day from the nozzle's counter and its sales, the grid's
// corrections carried forward, and two stations building the same days.

#include "fiscal/books/fuel/cadLMCRules.h"
#include "tests/fiscal_books/FuelFixture.h"

using namespace fueltest;
namespace rules = cadLMCRules;

namespace {


class FuelBook : public FuelTest {
protected:
    void SetUp() override
    {
        FuelTest::SetUp();
        Tank(1, QDate(2024, 3, 1), 5000);
        Pump(1);
        Nozzle(1, 1, 1, kGasolina, 1000, kRead);
    }
    rules::TLine At(const QDate& d, int nozzle = 1)
    {
        for (const rules::TLine& l : rules::Lines(Db(), nozzle, d, d, false)) return l;
        return {};
    }
    int LinesOf(int nozzle, const QDate& d)
    {
        return Value("SELECT COUNT(*) FROM CAD_LMC WHERE BICOS_CODIGO = ? AND LMC_DIA = ?", {nozzle, d}).toInt();
    }
};

TEST_F(FuelBook, ListarDayByDay)
{
    Sale(1, kRead, 40, 5);                   // on the counter day: not counted
    Sale(1, kRead.addDays(1), 2.5, 5);       // half to even: 2
    Sale(1, kRead.addDays(2), 3.5, 6, 21.5); // half to even: 4; the value as sold
    Sale(1, kRead.addDays(3), 1, 5.5);       // the lowest unit price of the day
    Sale(1, kRead.addDays(3), 2, 6);
    Sale(1, kRead.addDays(3), 9, 5, -1, true); // a cancelled quantity is no sale
    rules::BuildLines(Db(), 1, kRead.addDays(-2), kRead.addDays(4));
    struct Case {
        int day; // from the counter day
        int opening, closing;
        double litres;
        double value, price;
    } cases[] = {
        {-2, 0, 0, 0, 0, 0},         {-1, 0, 0, 0, 0, 0},         {0, 0, 1000, 0, 0, 0},
        {1, 1000, 1002, 2, 12.5, 5}, {2, 1002, 1006, 4, 21.5, 6}, {3, 1006, 1009, 3, 17.5, 5.5},
        {4, 1009, 1009, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const rules::TLine l = At(kRead.addDays(c.day));
        EXPECT_EQ(l.Opening, c.opening);
        EXPECT_EQ(l.Closing, c.closing);
        EXPECT_EQ(l.Litres, c.litres);
        EXPECT_EQ(l.Value, rtl::Currency(c.value));
        EXPECT_EQ(l.Price, rtl::Currency(c.price));
        EXPECT_EQ(l.Tank, 1);
        EXPECT_EQ(l.Product, kGasolina);
        EXPECT_EQ(l.Afericoes, 0);
    }
}

TEST_F(FuelBook, APeriodAfterADayWithoutLineOpensAtZero)
{
    Sale(1, kRead.addDays(5), 10, 5);
    rules::BuildLines(Db(), 1, kRead.addDays(5), kRead.addDays(5));
    const rules::TLine l = At(kRead.addDays(5));
    EXPECT_EQ(l.Opening, 0);
    EXPECT_EQ(l.Closing, 10);
    EXPECT_EQ(l.Litres, 10);
}

TEST_F(FuelBook, ListingTwiceUndoesTheCorrectionsAndTodosBuildsNothing)
{
    Sale(1, kRead.addDays(1), 500, 5);
    rules::BuildLines(Db(), 1, kRead, kRead.addDays(2));
    const QList<rules::TLine> first = rules::Lines(Db(), 1, kRead, kRead.addDays(2), false);
    rules::ChangeClosing(Db(), At(kRead.addDays(1)).Code, 1500, 10);
    rules::ChangePrice(Db(), At(kRead.addDays(2)).Code, rtl::Currency(7));
    rules::BuildLines(Db(), 1, kRead, kRead.addDays(2));
    const QList<rules::TLine> again = rules::Lines(Db(), 1, kRead, kRead.addDays(2), false);
    ASSERT_EQ(again.size(), first.size());
    for (int i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].Code, first[i].Code) << "a rebuild updates its line";
        EXPECT_EQ(again[i].Closing, first[i].Closing);
        EXPECT_EQ(again[i].Afericoes, 0);
        EXPECT_EQ(again[i].Price, first[i].Price);
    }
    // "TODOS" only reads the lines.
    EXPECT_FALSE(rules::NozzleOfItem(QStringLiteral("TODOS")).has_value());
    EXPECT_EQ(rules::NozzleOfItem(QStringLiteral("BICO 12 - GASOLINA COMUM")), 12);
    EXPECT_EQ(rules::NozzleItems(Db()), (QStringList{"TODOS", "BICO 1 - GASOLINA COMUM"}));
}

TEST_F(FuelBook, TwoStationsListingTheSameDaysLeaveOneLinePerDay)
{
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    Sale(1, kRead.addDays(1), 20, 5);
    // The other station lists while this one is between its days: both write the same lines.
    rules::BuildLines(other, 1, kRead, kRead.addDays(2));
    rules::BuildLines(Db(), 1, kRead, kRead.addDays(2));
    rules::BuildLines(other, 1, kRead, kRead.addDays(2));
    for (int d = 0; d <= 2; ++d) EXPECT_EQ(LinesOf(1, kRead.addDays(d)), 1) << d;
    // The database itself keeps one line per nozzle and day.
    EXPECT_ANY_THROW(st.Exec("INSERT INTO CAD_LMC (LMC_DIA, BICOS_CODIGO) VALUES (?, 1)", {kRead}));
    other.Close();
}

TEST_F(FuelBook, CorrectionsCarryTheClosingForward)
{
    Sale(1, kRead.addDays(1), 500, 5);
    Sale(1, kRead.addDays(2), 100, 5);
    Sale(1, kRead.addDays(3), 50, 5);
    rules::BuildLines(Db(), 1, kRead, kRead.addDays(3));
    // Aferições of 10 on the day of 500 litres leave 490.
    rules::ChangeClosing(Db(), At(kRead.addDays(1)).Code, 1500, 10);
    EXPECT_EQ(At(kRead.addDays(1)).Litres, 490);
    EXPECT_EQ(At(kRead.addDays(1)).Value, rtl::Currency(2450));
    // A later line's aferições stay with it.
    rules::ChangeClosing(Db(), At(kRead.addDays(3)).Code, 1650, 5);
    ASSERT_EQ(At(kRead.addDays(3)).Litres, 45);
    // A changed closing moves every later line, also outside the period shown.
    rules::ChangeClosing(Db(), At(kRead.addDays(1)).Code, 1520, 10);
    const struct {
        int day, opening, closing;
        double litres, afericoes;
    } expected[] = {{1, 1000, 1520, 510, 10}, {2, 1520, 1620, 100, 0}, {3, 1620, 1670, 45, 5}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.day);
        const rules::TLine l = At(kRead.addDays(e.day));
        EXPECT_EQ(l.Opening, e.opening);
        EXPECT_EQ(l.Closing, e.closing);
        EXPECT_EQ(l.Litres, e.litres);
        EXPECT_EQ(l.Afericoes, e.afericoes);
    }
    // A new price recomputes that line's value only, in cents.
    const rules::TLine before = At(kRead.addDays(3));
    rules::ChangePrice(Db(), At(kRead.addDays(2)).Code, rtl::Currency(5.555));
    EXPECT_EQ(At(kRead.addDays(2)).Price, rtl::Currency(5.56));
    EXPECT_EQ(At(kRead.addDays(2)).Value, rtl::Currency(556));
    EXPECT_EQ(At(kRead.addDays(3)).Value, before.Value);
    EXPECT_EQ(At(kRead.addDays(2)).Closing, 1620);
}

TEST_F(FuelBook, PeriodsAndFigures)
{
    EXPECT_EQ(rules::PeriodOf(0, 2024).Last, QDate(2024, 12, 31));
    EXPECT_EQ(rules::PeriodOf(2, 2024).Last, QDate(2024, 2, 29));
    EXPECT_EQ(rules::PeriodOf(2, 2023).Last, QDate(2023, 2, 28));
    EXPECT_EQ(Str(rules::PlainLitres(50000000)), "5000");
    EXPECT_EQ(Str(rules::PlainLitres(25000)), "2,5");
    EXPECT_EQ(Str(rules::PlainLitres(-123456)), "-12,3456");
    EXPECT_EQ(rules::FirstSheet(QStringLiteral("abc")), 1);
    EXPECT_EQ(rules::FirstSheet(QStringLiteral("10")), 10);
    EXPECT_EQ(Str(rules::SheetWords(31)), "TRINTA E UM");
    EXPECT_EQ(Str(rules::SheetWords(1)), "UM");
    EXPECT_EQ(Str(rules::PlaceAndDate(QStringLiteral("CUIABÁ"), QDate(2024, 3, 5))), "Cuiabá, 5 de Março de 2024");
}

} // namespace
