// The totals a screen or a kind of sale is handed to write: the checkout's deferred interest taken
// off a counter sale, an imported note's totals over a purchase, and a new rental sale's totals.

#include "sales/SaleDocumentTotalsEdits.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Columns = QList<std::pair<QString, rtl::Currency>>;
using SaleDocument::StoredColumns;

// Takes the amount as text, so that the cases read as they would on a screen. Text that is not a
// number converts to 0 without an error.
rtl::Currency Amt(const char* text) { return rtl::Currency(QString::fromLatin1(text).toDouble()); }

// The columns a write sets, with their values as money, in the write's order.
Columns Shown(const SaleDocument::TTotalsWrite& w)
{
    // Keeps the write's order, so comparing two lists also checks the order of the columns and
    // that no further column is set. An empty value turns into 0 here.
    Columns c;
    for (const auto& [column, value] : StoredColumns(w)) c.append({column, rtl::Currency(value.toDouble())});
    return c;
}

// The money columns of a typed header change, in its order.
Columns Shown(const SaleDocumentHeader::THeaderChange& change)
{
    Columns c;
    for (const auto& [column, value] : change.Columns())
        c.append({QLatin1String(column), rtl::Currency(value.toDouble())});
    return c;
}

TEST(SaleTotalsEdits, TheInterestTakenOffACounterSale)
{
    // The shown values are the net, the gross, the remainder and the instalment. The interest
    // comes off all four: with 10.35 they go from 210.35, 230.35, 110.35 and 110.35 to 200, 220,
    // 100 and 100. An interest of 0 or less sets no column and hands the instalment back
    // unchanged.
    const struct {
        const char* name;
        SaleDocument::TInterestShown shown;
        const char* interest;
        Columns totals;
        const char* instalment;
    } cases[] = {
        {"the whole sale due",
         {Amt("105"), Amt("105"), Amt("105"), Amt("105")},
         "5",
         {{"TOTAL_LIQUIDO", Amt("100")}, {"TOTAL_BRUTO", Amt("100")}, {"NOTA_TOT_RESTANTE", Amt("100")}},
         "100"},
        {"part received, to the cent",
         {Amt("210.35"), Amt("230.35"), Amt("110.35"), Amt("110.35")},
         "10.35",
         {{"TOTAL_LIQUIDO", Amt("200")}, {"TOTAL_BRUTO", Amt("220")}, {"NOTA_TOT_RESTANTE", Amt("100")}},
         "100"},
        {"no interest charged", {Amt("105"), Amt("105"), Amt("105"), Amt("105")}, "0", {}, "105"},
        {"an interest below 0 is none", {Amt("50"), Amt("50"), Amt("50"), Amt("50")}, "-2", {}, "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleDocument::TInterestTakenOff off = SaleDocument::InterestTakenOff(c.shown, Amt(c.interest));
        EXPECT_EQ(Shown(off.Totals), c.totals);
        EXPECT_EQ(off.Instalment, Amt(c.instalment));
        // Shown values only: nothing moves what is stored.
        EXPECT_FALSE(off.Totals.RemainderFollows);
    }
}

TEST(SaleTotalsEdits, AnImportedNotesTotalsOverThePurchasesHeader)
{
    // The figures are given as net, freight, insurance, other expenses and IPI, but the change
    // lists its columns in its own fixed order. Only figures above 0 are written, so a 0 or a -1
    // in the note leaves what the purchase's header already holds.
    const struct {
        const char* name;
        SaleDocument::TNoteTotals note;
        Columns totals;
    } cases[] = {
        {"no expenses: the net alone", {Amt("1234.56"), {}, {}, {}, {}}, {{"TOTAL_LIQUIDO", Amt("1234.56")}}},
        {"every expense",
         {Amt("1300"), Amt("40"), Amt("10.5"), Amt("2.25"), Amt("47.25")},
         {{"NOTA_VL_OUTRAS_DESP", Amt("2.25")},
          {"NOTA_VL_FRETE", Amt("40")},
          {"TOTAL_LIQUIDO", Amt("1300")},
          {"NOTA_VL_SEGURO", Amt("10.5")},
          {"NOTA_VL_IPI", Amt("47.25")}}},
        {"some expenses",
         {Amt("90"), {}, Amt("3"), {}, Amt("7")},
         {{"TOTAL_LIQUIDO", Amt("90")}, {"NOTA_VL_SEGURO", Amt("3")}, {"NOTA_VL_IPI", Amt("7")}}},
        {"a figure not above 0 leaves the header's", {{}, Amt("-1"), {}, {}, Amt("5")}, {{"NOTA_VL_IPI", Amt("5")}}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(SaleDocument::NoteTotals(c.note)), c.totals);
    }
    const Columns cleared{{"NOTA_VL_OUTRAS_DESP", {}},
                          {"NOTA_VL_FRETE", {}},
                          {"TOTAL_LIQUIDO", {}},
                          {"NOTA_VL_SEGURO", {}},
                          {"NOTA_VL_IPI", {}}};
    EXPECT_EQ(Shown(SaleDocument::NoteTotalsCleared()), cleared);
    // The comparison above cannot tell an empty value from 0, because Shown turns both into 0. The
    // raw values are therefore checked once more: clearing has to store zeros.
    for (const auto& [column, value] : SaleDocument::NoteTotalsCleared().Columns())
        EXPECT_FALSE(value.isNull()) << column << " starts from 0, not empty";
}

TEST(SaleTotalsEdits, ANewSalesItemsGrossNetAndRemainder)
{
    // A total of 0 still sets all four columns, unlike the note's figures, where a 0 is left out.
    // Nothing has been received on a new sale, so its remainder equals the net.
    const struct {
        double items;
        const char* total;
    } cases[] = {{1, "150"}, {2, "1234.5"}, {1, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(Shown(SaleDocument::NewSaleTotals(c.items, Amt(c.total))),
                  (Columns{{"TOT_ITENS", rtl::Currency(c.items)},
                           {"TOTAL_BRUTO", Amt(c.total)},
                           {"TOTAL_LIQUIDO", Amt(c.total)},
                           {"NOTA_TOT_RESTANTE", Amt(c.total)}}));
    }
}

} // namespace
