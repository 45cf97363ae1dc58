// The pickup of a combined pair on a real database: one container collected (the single prices,
// the totals, out of the pair, the receivables following the values) or both, and the rule of a
// lowered value.

#include "RentalPickupFixture.h"
#include "services/stays/cadAdiarEntregaRules.h"
#include "services/stays/cadQtdeTrocadaRules.h"

namespace {

namespace PairR = cadQtdeTrocadaRules;
namespace PairDateR = cadAdiarEntregaRules;
using rentalpickup::kWhen;
using rentalpickup::Line;

class PairPickup : public rentalpickup::RentalPickupTest {
public:
    void SetUp() override
    {
        RentalPickupTest::SetUp();
        // A pair priced 300,00 together on its first line.
        AddItem(Line(1).Price(300).Plan(3).Pair(40));
        AddItem(Line(2).Unit(16).Size("3M3").Price(0).Plan(3).Pair(40));
    }
    void Confirm(const QString& selector, const QString& other = QString(), const QString& own = QString())
    {
        const PairDateR::TRow r = *PairDateR::LoadRow(db(), 1, 1);
        PairR::Confirm(db(), r, *PairDateR::Other(db(), r, true), {kWhen, selector, other, own});
    }
};

TEST_F(PairPickup, OneCollectedTakesTheSinglePricesAndLeavesThePair)
{
    const PairDateR::TRow r = *PairDateR::LoadRow(db(), 1, 1);
    const PairDateR::TSinglePrices s = PairDateR::SinglePrices(db(), r, *PairDateR::Other(db(), r, true));
    EXPECT_EQ(PairDateR::MoneyText(s.ThisValue), "180,00");
    EXPECT_EQ(PairDateR::MoneyText(s.OtherValue), "140,00");
    EXPECT_EQ(s.ThisReference, rtl::Currency(180));
    EXPECT_EQ(s.OtherReference, rtl::Currency(0));
    // The item's receivables: two open ones short of its new value, and one excluded; the other
    // container's already reach its value.
    AddReceivable(1, 1, 1, 50, "N", false, QDate(2026, 3, 20));
    AddReceivable(2, 1, 1, 50, "N", false, QDate(2026, 3, 15));
    AddReceivable(3, 1, 1, 500, "N", true);
    AddReceivable(4, 1, 2, 150);
    Confirm("1", "140,00", "180,00");
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VL_UNIT, VL_BRUTO, VL_VENDIDO, VENDAITEM_RETIROU1, "
                   "COALESCE(VENDAITEM_CODCOMBINADA, 0), COALESCE(VENDAITEM_TIPO_RETIRADA, '-'), CAST(FIM AS DATE) "
                   "FROM VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 180 | 180 | 180 | S | 0 | RET | 10/03/2026", "2 | 140 | 140 | 140 | S | 40 | - | "}));
    EXPECT_EQ(Rows("SELECT TOTAL_BRUTO, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE FROM VENDA"), QStringList{"320 | 320 | 320"});
    // The difference on the first open row by due date only.
    EXPECT_EQ(Rows("SELECT REC_CODIGO, VL_PARCELA FROM RECEBER ORDER BY 1"),
              (QStringList{"1 | 50", "2 | 130", "3 | 500", "4 | 150"}));
}

TEST_F(PairPickup, BothCollectedEndTogether)
{
    AddReceivable(1, 1, 1, 100);
    Confirm("2");
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VL_VENDIDO, COALESCE(VENDAITEM_RETIROU1, '-'), VENDAITEM_CODCOMBINADA, "
                   "VENDAITEM_TIPO_RETIRADA, FIM FROM VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 300 | - | 40 | RET | " + kWhen.toString("dd/MM/yyyy HH:mm:ss"),
                           "2 | 0 | - | 40 | RET | " + kWhen.toString("dd/MM/yyyy HH:mm:ss")}));
    EXPECT_EQ(Rows("SELECT VL_PARCELA FROM RECEBER"), QStringList{"100"});
}

TEST_F(PairPickup, ReceivablesFollowTheValueOnlyWhenShort)
{
    // The item is worth 300,00; 100,00 of it was received.
    const struct {
        double open;
        const char* after;
        bool added;
    } cases[] = {{50, "200", true}, {200, "200", false}, {250, "250", false}};
    for (const auto& c : cases) {
        Exec("DELETE FROM RECEBER");
        AddReceivable(1, 1, 1, 100, "S");
        AddReceivable(2, 1, 1, c.open);
        EXPECT_EQ(PairR::FollowValue(db(), 1, 1) > rtl::Currency(), c.added) << c.open;
        EXPECT_EQ(Rows("SELECT VL_PARCELA FROM RECEBER ORDER BY REC_CODIGO"), (QStringList{"100", c.after}));
    }
}

TEST(PairPickupRules, ALoweredValueNeedsThePasswordUnlessSupervisor)
{
    const struct {
        double typed, reference;
        bool supervisor, needs;
    } cases[] = {{150, 180, false, true}, {150, 180, true, false}, {180, 180, false, false}, {200, 180, false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PairR::NeedsPassword(rtl::Currency(c.typed), rtl::Currency(c.reference), c.supervisor), c.needs)
            << c.typed << " " << c.supervisor;
    EXPECT_EQ(PairR::RestoredText(rtl::Currency(180)), "180,00");
    EXPECT_EQ(PairR::RestoredText(rtl::Currency(-5)), "0,00");
}

} // namespace
