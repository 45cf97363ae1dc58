// The açaí cup's price rule over one CAD_VLACAI row, its captions and enabled state, the slot
// font rule and the quantity buttons, without the screen.

#include "pos/cadAcaiRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace acai_rules_test {

namespace R = ::cadAcaiRules;

// Checks the cup rules as plain functions on values, with no database or form. This price row goes
// with a cup type through ConfiguraValores, which yields a price state; Soma then prices a
// selection from that state, and SizeOffer tells which sizes it offers. The other tests cover the
// stored names, the fonts, the quantity texts and the spreading of ingredients over slots. Each
// call builds a new row, so a test can change its copy without touching the others. Many prices
// differ between types on purpose, so that reading another type's column shows in a total.
R::TPriceRow Row()
{
    R::TPriceRow r;
    // Columns left out matter too: with no price for the 200 ml bowl, that size is expected to be
    // disabled with an empty label. The extras have no column here, as their prices do not come
    // from this row.
    r.Values = {{"VLACAI_TIGELA400", 14},       {"VLACAI_TIGELA400_FIT", 16},     {"VLACAI_COPO300", 9},
                {"VLACAI_POTE1L", 20},          {"VLACAI_POTE1L_FIT", 25},        {"VLACAI_LIVRES", 6},
                {"VLACAI_EXCEDENTE", 1},        {"VLACAI_LIVRES_SORVETE", 2},     {"VLACAI_EXCEDENTE_SORVETE", 3},
                {"VLACAI_BARCA800", 30},        {"VLACAI_LIVRES_BARCA", 5},       {"VLACAI_EXCEDENTE_BARCA", 2},
                {"VLACAI_SFRUTA", 10},          {"VLACAI_LIVRES_ITENS_FRUTA", 3}, {"VLACAI_LIVRES_FRUTA", 2},
                {"VLACAI_EXCEDENTE_FRUTA", 1.5}};
    return r;
}

int SizeNamed(const char* button)
{
    for (int s = 0; s < R::kSizes; ++s)
        if (QLatin1String(R::Size(s).Button) == QLatin1String(button)) return s;
    return -1;
}

// Marks the first slots of each category given. For the price only their number counts, not which
// ones they are. A null size means that none is chosen.
R::TSelection Cup(int type, const char* size, std::initializer_list<std::pair<R::TCategory, int>> chosen)
{
    R::TSelection s;
    s.Type = type;
    s.Size = size ? SizeNamed(size) : -1;
    for (const auto& [category, count] : chosen)
        for (int i = 0; i < count; ++i) s.Slots[category][size_t(i)] = true;
    return s;
}

TEST(AcaiPrices, TotalsOfCups)
{
    // Worked totals: the first bowl is 14, plus 2 items beyond the 6 free at 1 each, plus an extra
    // of 2.50, so 18.50, and twice that is 37. The fruit salad is 10, plus 1 item and 2 fruits
    // beyond their separate limits at 1.50 each, so 14.50. The boat is 30, plus 2 at 2 each,
    // because 4 free items and 3 extras of 2,00 make 7 against 5 included, so 34.
    const struct {
        const char* what;
        R::TSelection cup;
        // Multiplies the whole cup, extras and excess included. A quantity of 0 gives 0 here; it
        // is not raised to 1.
        double quantity;
        double total;
    } cases[] = {
        {"bowl, two excess free items and an extra, twice", Cup(R::Natural, "tc400", {{R::Livres, 8}, {R::Adic250, 1}}),
         2, 37},
        {"exactly the free items", Cup(R::Natural, "tc400", {{R::Livres, 6}}), 1, 14},
        {"one beyond them", Cup(R::Natural, "tc400", {{R::Livres, 7}}), 1, 15},
        {"fruit salad: one item and two fruits beyond", Cup(R::Salada, "cp300", {{R::Livres, 4}, {R::Frutas, 4}}), 1,
         14.5},
        {"boat: the extras of 2,00 count as items", Cup(R::Barca, nullptr, {{R::Livres, 4}, {R::Adic200, 3}}), 1, 34},
        {"boat: other extras and a size change nothing",
         Cup(R::Barca, "tc400", {{R::Livres, 4}, {R::Adic200, 3}, {R::Adic500, 1}}), 1, 34},
        {"boat within its free items", Cup(R::Barca, nullptr, {{R::Livres, 2}, {R::Adic200, 3}}), 2, 60},
        {"fruits, toppings, creams and ice creams are free",
         Cup(R::Natural, "tc400", {{R::Frutas, 5}, {R::Coberturas, 3}, {R::Cremes, 2}, {R::Sorvetes, 2}}), 1, 14},
        {"fruits under Sorvete are free too", Cup(R::Sorvete, "tc400", {{R::Frutas, 5}}), 1, 16},
        {"Sorvete: its own free items and excess", Cup(R::Sorvete, "tc400", {{R::Livres, 3}}), 1, 19},
        {"the pot under Sorvete at its own price", Cup(R::Sorvete, "pt1", {}), 1, 25},
        {"the pot under the fruit salad at Açaí Natural's price", Cup(R::Salada, "pt1", {}), 1, 20},
        {"every extra at its own price",
         Cup(R::Natural, nullptr,
             {{R::Adic100, 1},
              {R::Adic150, 1},
              {R::Adic300, 1},
              {R::Adic350, 1},
              {R::Adic400, 1},
              {R::Adic450, 1},
              {R::Adic500, 1}}),
         1, 22.5},
        {"quantity 0", Cup(R::Natural, "tc400", {{R::Livres, 8}}), 0, 0},
    };
    for (const auto& c : cases) {
        // The state must be built for the cup's own type, since it is the type that picks the free
        // items and the excess price.
        const R::TPriceState state = R::ConfiguraValores(Row(), c.cup.Type);
        EXPECT_EQ(R::Soma(state, c.cup, c.quantity), rtl::Currency(c.total)) << c.what;
    }
}

TEST(AcaiPrices, CaptionsAndEnabledStateFollowTheTable)
{
    const R::TPriceState natural = R::ConfiguraValores(Row(), R::Natural);
    EXPECT_EQ(natural.Label7, "Obs: R$ 1,00 a cada item");
    EXPECT_EQ(natural.Label8, "extra após 6 itens livres.");
    // The boat's price is shown while Natural is the chosen type, so this label does not follow
    // the type.
    EXPECT_EQ(natural.Label19, "R$ 30,00");
    EXPECT_TRUE(natural.Tp1Enabled && natural.Tp2Enabled && natural.Tp3Enabled && natural.Tp4Enabled &&
                natural.Pt1Enabled);
    // The fruit salad counts items and fruits apart, so its caption names two limits.
    const R::TPriceState salad = R::ConfiguraValores(Row(), R::Salada);
    EXPECT_EQ(salad.Label7, "Obs: R$ 1,50 a cada item");
    EXPECT_EQ(salad.Label8, "extra após 3 itens e 2 frutas");
    // Brazilian format: a dot between the thousands, a comma before the cents, and two decimals
    // even for a whole amount.
    EXPECT_EQ(R::TotalCaption(rtl::Currency(1234.5)), "1.234,50");
    EXPECT_EQ(R::TotalCaption(rtl::Currency(7)), "7,00");

    // The pot's label shows Açaí Natural's price whatever the type.
    const R::TPriceState sorvete = R::ConfiguraValores(Row(), R::Sorvete);
    EXPECT_EQ(sorvete.Label17, "R$ 20,00");
    EXPECT_EQ(R::SizeOffer(sorvete, R::kPot, R::Sorvete).Label, "R$ 25,00");
    // Sizes per type: Sorvete's own columns, the fruit salad's three, none for the boat.
    const struct {
        int type;
        const char* size;
        bool enabled;
        const char* label;
        const char* caption;
    } offers[] = {
        {R::Natural, "tc400", true, "R$ 14,00", "400ml (M)"}, {R::Natural, "tc200", false, "", "200ml (P)"},
        {R::Sorvete, "tc400", true, "R$ 16,00", "400ml (M)"}, {R::Sorvete, "cp300", false, "", "300ml"},
        {R::Salada, "cp300", true, "R$ 10,00", "300ml"},      {R::Salada, "tc400", false, "", "400ml (M)"},
        {R::Salada, "tc350", false, "", "383ml (M)"},         {R::Barca, "tc400", false, "", "400ml (M)"},
    };
    // Each type reads its own columns: the 400 ml bowl is 14 for Natural and 16 for Sorvete. The
    // 300 ml cup has a price for Natural but none for Sorvete, so there it is not offered. A
    // disabled size keeps its caption, which for the fruit salad says 383ml.
    for (const auto& o : offers) {
        const R::TSizeOffer got = R::SizeOffer(R::ConfiguraValores(Row(), o.type), SizeNamed(o.size), o.type);
        EXPECT_EQ(got.Enabled, o.enabled) << o.type << o.size;
        EXPECT_EQ(got.Label, o.label) << o.type << o.size;
        EXPECT_EQ(got.Caption, QString::fromUtf8(o.caption)) << o.type << o.size;
    }

    // No row: only Sorvete, no size, the pot at zero; extras still cost their price.
    const R::TPriceState none = R::ConfiguraValores(R::TPriceRow(), R::Sorvete);
    EXPECT_FALSE(none.Tp1Enabled || none.Tp3Enabled || none.Tp4Enabled || none.Pt1Enabled || none.Label19Enabled);
    EXPECT_TRUE(none.Tp2Enabled);
    EXPECT_EQ(none.Label17, "R$ 0,00");
    EXPECT_EQ(none.Label19, "");
    for (int s = 0; s < R::kSizes; ++s) EXPECT_FALSE(R::SizeOffer(none, s, R::Sorvete).Enabled) << s;
    // With no excess price the three free items cost nothing, and only the extra of 1,00 remains.
    EXPECT_EQ(R::Soma(none, Cup(R::Sorvete, nullptr, {{R::Livres, 3}, {R::Adic100, 1}}), 1), rtl::Currency(1));
}

TEST(AcaiModel, StoredValuesAndSlotFonts)
{
    EXPECT_EQ(R::TypeOfStored("SALADA DE FRUTAS"), R::Salada);
    EXPECT_EQ(R::TypeOfStored("AÇAÍ NA BARCA"), R::Barca);
    // Stored names are matched exactly, capitals included; anything else gives -1.
    EXPECT_EQ(R::TypeOfStored("açaí natural"), -1);
    EXPECT_EQ(R::SizeOfStored("TIGELA 700 ML"), SizeNamed("tc700"));
    // Both stored names of this bowl belong to one button, so reading back a fruit salad finds the
    // same size.
    EXPECT_EQ(R::SizeOfStored("TIGELA 383 ML"), SizeNamed("tc350"));
    EXPECT_EQ(R::SizeOfStored("POTE 1 LITRO"), R::kPot);
    // A boat is stored with this word in the size column, but it is no size and selects no button.
    EXPECT_EQ(R::SizeOfStored("BARCA"), -1);
    EXPECT_EQ(R::SizeStored(R::kBowl350, R::Salada), "TIGELA 383 ML");
    EXPECT_EQ(R::SizeStored(R::kBowl350, R::Natural), "TIGELA 350 ML");
    EXPECT_EQ(QLatin1String(R::Category(R::Adic400).SlotPrefix), QLatin1String("extra3_"));
    EXPECT_EQ(R::CategoryAtTab(1), R::Sorvetes);

    const struct {
        R::TCategory category;
        // The limits depend on the category: 14 characters give 8 points in Livres but 9 in
        // Coberturas. Livres goes from 0 to 9 points between 11 and 12 characters, so that pair
        // pins the edge.
        int length, points;
    } fonts[] = {{R::Livres, 11, 0},     {R::Livres, 12, 9},     {R::Livres, 14, 8},
                 {R::Coberturas, 14, 9}, {R::Coberturas, 16, 8}, {R::Adic150, 19, 7},
                 {R::Adic400, 25, 8},    {R::Frutas, 25, 7},     {R::Adic200, 19, 7}};
    for (const auto& f : fonts)
        EXPECT_EQ(R::SlotFontSize(f.category, f.length), f.points) << f.category << " " << f.length;
}

TEST(AcaiModel, QuantityButtons)
{
    // A leading number is read and the rest ignored, so "2 un" goes to 3 or 1. Text without a
    // number counts as 0, which makes plus give 1, and minus does not go below 1.
    const struct {
        const char* text;
        const char* plus;
        const char* minus;
    } cases[] = {{"1", "2", "1"}, {"3", "4", "2"}, {"abc", "1", "1"}, {"", "1", "1"}, {"2 un", "3", "1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(R::QuantityPlus(c.text), c.plus) << c.text;
        EXPECT_EQ(R::QuantityMinus(c.text), c.minus) << c.text;
    }
}

TEST(AcaiModel, SlotsAndTheBoatLayout)
{
    QList<R::TIngredient> rows;
    // Thirty items for 24 slots: the list keeps ITEM 00 to ITEM 23 and drops the rest. The zero
    // padding keeps the names the same length.
    for (int i = 0; i < 30; ++i) rows << R::TIngredient{QString("ITEM %1").arg(i, 2, 10, QChar('0')), "LIVRES"};
    rows << R::TIngredient{"GRANOLA", "COBERTURAS"} << R::TIngredient{"KIWI", "frutas"}
         << R::TIngredient{"NUTELLA", "ADIC.4,00"};
    const R::TSlotLayout l = R::FillSlots(rows);
    EXPECT_EQ(l.Captions[R::Livres].first(), "ITEM 00");
    EXPECT_EQ(l.Captions[R::Livres].last(), "ITEM 23");
    EXPECT_EQ(l.Captions[R::Coberturas][0], "GRANOLA");
    EXPECT_EQ(l.Captions[R::Coberturas][1], "---");
    EXPECT_FALSE(l.Filled[R::Frutas]); // the category is named exactly
    EXPECT_TRUE(l.Filled[R::Adic400]);

    // For the boat, the given names take the place of the extras under Adic200, and the other
    // extras are emptied, even though NUTELLA was filed under ADIC.4,00.
    const R::TSlotLayout boat = R::BoatLayout(l, {"NUTELLA", "PACOCA"});
    EXPECT_FALSE(boat.Filled[R::Adic400]);
    EXPECT_TRUE(boat.Filled[R::Adic200]);
    EXPECT_EQ(boat.Captions[R::Adic200].mid(0, 3), (QStringList{"NUTELLA", "PACOCA", "---"}));
    EXPECT_TRUE(R::UsesBoatLayout(R::ConfiguraValores(Row(), R::Barca)));
    // The boat layout hangs on the boat's excess price: at 2 it is used, at 2.50 it is not.
    R::TPriceRow other = Row();
    other.Values["VLACAI_EXCEDENTE_BARCA"] = 2.5;
    EXPECT_FALSE(R::UsesBoatLayout(R::ConfiguraValores(other, R::Barca)));
}

} // namespace acai_rules_test
