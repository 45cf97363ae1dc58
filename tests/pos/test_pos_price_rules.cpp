// The price dialogs' rules without a screen: the price checks, fuel in litres, the rows a
// laundry adds up and the item change's totals.

#include "pos/cadPrecoVendaRules.h"

#include <gtest/gtest.h>

namespace PVR = cadPrecoVendaRules;

TEST(PosPriceRules, PriceExitAndSave)
{
    const struct {
        double kept, typed;
        bool right, zero;
        double cap, value;
        bool toOne;
    } exits[] = {
        {10, 8, false, false, 0, 10, false},
        {10, 12, false, false, 0, 12, false},
        {10, 8, true, false, 0, 8, false},
        {0, 150, true, true, 100, 100, true},
        {0, 100, true, true, 100, 100, false},
        {0, 150, true, true, 0, 150, false},
        // the lowering check first, then the cap
        {120, 90, false, true, 100, 100, true},
    };
    for (const auto& e : exits) {
        const PVR::TPriceExit r = PVR::PriceExit(e.kept, e.typed, e.right, e.zero, e.cap);
        EXPECT_DOUBLE_EQ(r.Value, e.value) << e.kept << " " << e.typed;
        EXPECT_EQ(r.QuantityToOne, e.toOne) << e.kept << " " << e.typed;
    }
    const PVR::TProduct fuel{1, PVR::kFuel, 5.899, "S"};
    PVR::TSaved s = PVR::Save(fuel, 50, "  GASOLINA  ");
    EXPECT_DOUBLE_EQ(s.VlUnit, 5.899);
    ASSERT_TRUE(s.SetsQtde);
    EXPECT_DOUBLE_EQ(s.Qtde, 8.476);
    EXPECT_EQ(s.Servico, "GASOLINA");
    s = PVR::Save({1, PVR::kFuel, 6.12345, "S"}, 100, "");
    EXPECT_DOUBLE_EQ(s.VlUnit, 6.1235); // four decimals, half up
    EXPECT_DOUBLE_EQ(s.Qtde, 16.3305);
    EXPECT_EQ(s.Servico, "DIVERSOS");
    // A fuel without a price or outside the fuel book is priced as typed.
    for (const PVR::TProduct& p : {PVR::TProduct{1, PVR::kFuel, 0, "S"}, PVR::TProduct{1, PVR::kFuel, 5.899, "N"}}) {
        s = PVR::Save(p, 50, "X");
        EXPECT_FALSE(s.SetsQtde);
        EXPECT_DOUBLE_EQ(s.VlUnit, 50);
    }
    EXPECT_TRUE(PVR::ShowsNozzles({1, PVR::kFuel, 0, "S"}));
    EXPECT_FALSE(PVR::ShowsNozzles({1, "COMBUSTIVEL", 5, "S"}));
}

TEST(PosPriceRules, RowsTakenAndTheLaundrySum)
{
    EXPECT_EQ(PVR::RowsTaken(true, {0, 2}, 1, 3), (std::vector<int>{0, 2}));
    EXPECT_EQ(PVR::RowsTaken(true, {}, 1, 3), (std::vector<int>{1}));
    EXPECT_EQ(PVR::RowsTaken(false, {0, 2}, 1, 3), (std::vector<int>{1}));
    EXPECT_TRUE(PVR::RowsTaken(true, {}, -1, 0).empty());
    const PVR::TPriceRow wash{1, "LAVAR", 5.1, ""}, iron{2, "PASSAR", 3.2, "789"}, blank{3, "", 0.3, ""};
    PVR::TItemPrice p = PVR::ItemPrice("CAMISA", {wash, iron, blank}, wash, "LAVANDERIA");
    EXPECT_EQ(p.Servico, "CAMISA - LAVAR - PASSAR");
    EXPECT_EQ(p.Sum, rtl::Currency(8.6)); // added in fixed point: no 8,599999
    EXPECT_DOUBLE_EQ(p.VlUnit, 8.6);
    EXPECT_FALSE(p.SetsCodigo);
    p = PVR::ItemPrice("CAMISA", {iron}, iron, "LOJA DE ROUPA");
    EXPECT_EQ(p.Servico, "CAMISA");
    EXPECT_DOUBLE_EQ(p.VlUnit, 3.2);
    EXPECT_TRUE(p.SetsCodigo);
    EXPECT_EQ(p.Codigo, "789");
}
