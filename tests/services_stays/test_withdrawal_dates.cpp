// The date change, swap and pickup of a container rental on a real database: each mode's writes as
// a table of cases, the swap of one container of a pair, the fields' rules, and a fault that
// leaves every row as it was.

#include "RentalPickupFixture.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/SaleDocumentRentalPickup.h"
#include "services/stays/cadAdiarEntregaRules.h"
#include "services/stays/cadQtdeTrocadaRules.h"

#include <functional>

namespace {

namespace DateR = cadAdiarEntregaRules;
using rentalpickup::kWhen;
using rentalpickup::Line;

// Fixture for the tests that write to the database. The using-declaration makes db public here,
// because the lambdas in the case tables reach the fixture through a DateChange reference and not
// as its members.
class DateChange : public rentalpickup::RentalPickupTest {
public:
    using StaysTest::db;
    // A row that is not found records a failure and the test goes on with a default row.
    // ASSERT_TRUE cannot be used here, since it returns without a value and this method has to
    // return one.
    DateR::TRow Row(int sale, int item)
    {
        const std::optional<DateR::TRow> r = DateR::LoadRow(db(), sale, item);
        EXPECT_TRUE(r.has_value());
        return r.value_or(DateR::TRow{});
    }
    DateR::TEntry Entry(const QString& mode, const QDateTime& date)
    {
        DateR::TEntry e;
        e.Mode = mode;
        e.Date = date;
        return e;
    }
    // The 9 is the user number that the cases below expect in USUARIO_ENCERROU. The price of an
    // extra day is read from the current database at the call, so the rows must be in place before
    // this is called.
    DateR::TContext Context() { return {9, kWhen, DateR::ExtraDayPrice(db())}; }
};

// One day before kWhen, 09/03/2026 at 09:30, so an end or pickup set up by a case can be told from
// one written by the save, which carries 10/03/2026.
const QDateTime kEnded = kWhen.addDays(-1);

TEST_F(DateChange, EachModeWritesItsRows)
{
    struct TCase {
        const char* name;
        std::function<void(DateChange&)> setup;
        int item; // of sale 1
        std::function<DateR::TEntry(DateChange&)> entry;
        std::vector<std::pair<QString, QStringList>> expected; // query -> rows
    };
    // A NULL column reads as an empty text between the bars, which is how the cases tell a cleared
    // FIM from a kept one. The casts drop the time of day, and the ordering by sale and item keeps
    // the rows comparable with a fixed list.
    const QString items = "SELECT NOTA_FISCAL, COD_VENDAITEM, CAST(FIM AS DATE), CAST(HORA_PASSOURETIRAR AS DATE), "
                          "VENDAITEM_TIPO_RETIRADA, DIARIASCOBRADAS, VL_BRUTO, VL_VENDIDO FROM VENDAITEM ORDER BY 1, 2";
    const QString sale = "SELECT TOTAL_BRUTO, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, STATUS_NOTA, BO_ORCAMENTO, NF, "
                         "USUARIO_ENCERROU FROM VENDA WHERE NOTA_FISCAL = 1";
    const QString receivables = "SELECT REC_CODIGO, CAST(DT_VENCIMENTO AS DATE) FROM RECEBER ORDER BY 1";
    // The delivery five days back, the pickup moved to the 20th.
    const auto adiarTo20th = [](DateChange& t) {
        DateR::TEntry e = t.Entry(DateR::kAdiar, kWhen.addDays(-5));
        // With the second date shown, the open receivables fall due on it, the 20th, and not on
        // the new delivery date, the 5th.
        e.SecondShown = true;
        e.SecondDate = QDateTime(QDate(2026, 3, 20), QTime(8, 0));
        return e;
    };
    const std::vector<TCase> cases = {
        {"ADIAR on a whole pair without a confirmed pickup clears FIM on both",
         [](DateChange& t) {
             // The save is given item 1 alone, yet FIM is emptied on item 2 as well, because both
             // lines carry pair code 40 and neither has a confirmed pickup.
             t.AddItem(Line(1).Ended(kEnded).Pair(40));
             t.AddItem(Line(2).Unit(15).Price(0).Ended(kEnded).Pair(40));
             t.AddReceivable(1, 1, 1, 200);
         },
         1,
         adiarTo20th,
         {{items, {"1 | 1 |  |  |  |  | 200 | 200", "1 | 2 |  |  |  |  | 0 | 0"}}, {receivables, {"1 | 20/03/2026"}}}},
        {"ADIAR on an item of a three-item sale: only the item's end, only the open receivables",
         [](DateChange& t) {
             // Items 2 and 3 keep their end of 09/03 because they share no pair code with item 1.
             // The receivables are chosen by sale and not by item: number 4 belongs to item 3 and
             // still moves to the 20th, while number 2 is already received and number 3 is
             // excluded, so both keep the 5th.
             t.AddItem(Line(1).Ended(kEnded));
             t.AddItem(Line(2).Unit(15).Ended(kEnded));
             t.AddItem(Line(3).Unit(16).Size("3M3").Ended(kEnded));
             t.AddReceivable(1, 1, 1, 200);
             t.AddReceivable(2, 1, 2, 200, "S");
             t.AddReceivable(3, 1, 3, 200, "N", true);
             t.AddReceivable(4, 1, 3, 200);
         },
         1,
         adiarTo20th,
         {{items,
           {"1 | 1 |  |  |  |  | 200 | 200", "1 | 2 | 09/03/2026 |  |  |  | 200 | 200",
            "1 | 3 | 09/03/2026 |  |  |  | 200 | 200"}},
          {receivables, {"1 | 20/03/2026", "2 | 05/03/2026", "3 | 05/03/2026", "4 | 20/03/2026"}}}},
        {"ADIAR with a confirmed pickup keeps the end; the pickup follows the collection, when there is one",
         [](DateChange& t) {
             // Item 1 was collected at 08:30, an hour before its confirmed pickup of 09:30, so its
             // pickup becomes 08:30. Item 2 has no collection time and keeps 09:30. Both ends stay
             // on the 9th although the delivery date moves.
             t.AddItem(Line(1).Ended(kEnded).PickedUp(kEnded));
             t.AddItem(Line(2).Unit(15).Ended(kEnded).PickedUp(kEnded));
             t.Exec("UPDATE VENDAITEM SET HORA_RETIRIU = ? WHERE COD_VENDAITEM = 1", {kEnded.addSecs(-3600)});
         },
         1,
         [](DateChange& t) { return t.Entry(DateR::kAdiar, kWhen.addDays(-5)); },
         {{"SELECT COD_VENDAITEM, CAST(FIM AS DATE), VENDAITEM_DT_RETIRADA FROM VENDAITEM ORDER BY 1",
           {"1 | 09/03/2026 | 09/03/2026 08:30:00", "2 | 09/03/2026 | 09/03/2026 09:30:00"}}}},
        {"ADIAR of an item whose collection time is empty leaves its confirmed pickup",
         [](DateChange& t) { t.AddItem(Line(1).Ended(kEnded).PickedUp(kEnded)); },
         1,
         [](DateChange& t) { return t.Entry(DateR::kAdiar, kWhen.addDays(-5)); },
         {{"SELECT VENDAITEM_DT_RETIRADA FROM VENDAITEM", {"09/03/2026 09:30:00"}}}},
        {"RETIRAR with 3 extra days at 25,00: the gross over VL_UNIT, the net with the discount, the totals",
         [](DateChange& t) {
             // Item 1 becomes 200 + 3 x 25 = 275 gross and 275 - 20 = 255 net. The sale is 275 +
             // 100 = 375 gross, 375 - 10 + 5 = 370 net and 370 - 50 = 320 open, so the item's own
             // discount of 20 is not taken off a second time. Unlike ADIAR, this mode moves the
             // due date of the collected item's receivable and leaves that of item 2.
             t.AddItem(Line(1).Price(200).Discount(20));
             t.AddItem(Line(2).Unit(16).Size("3M3").Price(100));
             t.Exec("UPDATE VENDA SET DESCONTO_PRODUTOS = 10, NOTA_VL_FRETE = 5, NOTA_TOT_REC_PARCIAL = 50");
             t.AddReceivable(1, 1, 1, 180);
             t.AddReceivable(2, 1, 2, 100);
         },
         1,
         [](DateChange& t) {
             DateR::TEntry e = t.Entry(DateR::kRetirar, kWhen);
             e.ExtraShown = true;
             e.ExtraDays = "3";
             return e;
         },
         {{items, {"1 | 1 | 10/03/2026 | 10/03/2026 | RET | 3 | 275 | 255", "1 | 2 |  |  |  |  | 100 | 100"}},
          {sale, {"375 | 370 | 320 | ORÇAMENTO | S |  | 9"}},
          {receivables, {"1 | 10/03/2026", "2 | 05/03/2026"}}}},
        {"RETIRAR with \"Retirou Vazia\" unchecked: 5 days at the agreed value, no longer empty",
         [](DateChange& t) { t.AddItem(Line(1).Price(80).Empty()); },
         1,
         [](DateChange& t) {
             // EmptyShown together with a cleared EmptyChecked is what turns the empty container
             // into a normal rental. The agreed 180,00 then replaces the 80 in the unit price, the
             // gross, the net and VENDAITEM_VLANTERIOR, the rental becomes 5 days, and the sale's
             // totals follow to 180.
             DateR::TEntry e = t.Entry(DateR::kRetirar, kWhen);
             e.ExtraShown = true;
             e.ExtraDays = "0";
             e.EmptyShown = true;
             e.EmptyChecked = false;
             e.AgreedValue = "180,00";
             return e;
         },
         {{"SELECT VENDAITEM_DIASLOCACAO, COALESCE(VENDAITEM_VAZIA, '-'), VENDAITEM_VLANTERIOR, VL_UNIT, VL_BRUTO, "
           "VL_VENDIDO, COALESCE(USUARIO_INICIOU, 0) FROM VENDAITEM",
           {"5 | - | 180 | 180 | 180 | 180 | 0"}},
          {sale, {"180 | 180 | 180 | ORÇAMENTO | S |  | 9"}}}},
        {"RETIRAR of a whole pair ends both items and names the closing user",
         [](DateChange& t) {
             t.AddItem(Line(1).Price(300).Pair(40));
             t.AddItem(Line(2).Unit(16).Size("3M3").Price(0).Pair(40));
         },
         1,
         [](DateChange& t) {
             DateR::TEntry e = t.Entry(DateR::kRetirar, kWhen);
             e.ExtraShown = true;
             e.ExtraDays = "0";
             return e;
         },
         {{items,
           {"1 | 1 | 10/03/2026 | 10/03/2026 | RET | 0 | 300 | 300",
            "1 | 2 | 10/03/2026 | 10/03/2026 | RET | 0 | 0 | 0"}},
          {sale, {"300 | 300 | 300 | ORÇAMENTO | S |  | 9"}}}},
        {"CONFIRMAR RETIRADA dates the pair's pickup and closes the sale as a sale",
         [](DateChange& t) {
             // RETIRAR leaves the sale as ORÇAMENTO with BO_ORCAMENTO at S and no NF. This mode is
             // the one that turns it into VENDA, sets BO_ORCAMENTO to N and fills NF, while the
             // pickup date goes on both lines of the pair.
             t.AddItem(Line(1).Ended(kEnded).Pair(40));
             t.AddItem(Line(2).Unit(16).Size("3M3").Ended(kEnded).Pair(40));
         },
         1,
         [](DateChange& t) { return t.Entry(DateR::kConfirmarRetirada, kWhen); },
         {{"SELECT COD_VENDAITEM, CAST(VENDAITEM_DT_RETIRADA AS DATE) FROM VENDAITEM ORDER BY 1",
           {"1 | 10/03/2026", "2 | 10/03/2026"}},
          {"SELECT STATUS_NOTA, BO_ORCAMENTO, NF, USUARIO_ENCERROU FROM VENDA", {"VENDA | N | 501 | 9"}}}},
        {"CONFIRMAR TROCA writes the pickup date and number only",
         [](DateChange& t) { t.AddItem(Line(1).Ended(kEnded)); },
         1,
         [](DateChange& t) {
             // The letter is typed in lower case and stored as B. The end stays on the 9th, no
             // pickup type is set, and the sale keeps its status and has no closing user.
             DateR::TEntry e = t.Entry(DateR::kConfirmarTroca, kWhen);
             e.Os = "321";
             e.Letra = "b";
             return e;
         },
         {{"SELECT CAST(VENDAITEM_DT_RETIRADA AS DATE), VENDAITEM_OSRETIRADA, VENDAITEM_LETRARETIRADA, "
           "CAST(FIM AS DATE), COALESCE(VENDAITEM_TIPO_RETIRADA, '-') FROM VENDAITEM",
           {"10/03/2026 | 321 | B | 09/03/2026 | -"}},
          {"SELECT STATUS_NOTA, COALESCE(USUARIO_ENCERROU, 0) FROM VENDA", {"ORÇAMENTO | 0"}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database for each case lets the setups reuse sale 1 and the same item and
        // receivable codes, and keeps the writes of one case out of the queries of the next.
        t_ = TestDatabase::Create();
        SetUpRows();
        c.setup(*this);
        // The row is loaded after the setup has run, so the save starts from the ends, pair codes
        // and prices that the case has just stored.
        DateR::Save(db(), Row(1, c.item), c.entry(*this), Context());
        for (const auto& [query, rows] : c.expected) EXPECT_EQ(Rows(query), rows) << query.toStdString();
    }
}

// The totals a pickup or a swap makes again are the header totals' rule over the live items, with
// the header's discount, freight and part received as its own figures; a cancelled item charges
// nothing (mended: its gross was counted again, undoing its cancellation).
TEST_F(DateChange, TheTotalsMadeAgainAreTheRuleOverTheLiveItems)
{
    // The common start is 200 + 100 = 300 gross, 300 - 10 + 5 = 295 net and 295 - 50 = 245 open.
    // The second case gives item 1 a discount of 20 and the figures do not move. In the third the
    // cancelled 100 drops out, which leaves 200, 195 and 145.
    const struct {
        const char* name;
        std::function<void(DateChange&, int sale)> setup;
        const char* stored; // TOTAL_BRUTO | TOTAL_LIQUIDO | NOTA_TOT_RESTANTE
    } cases[] = {
        {"two items, the header's discount and freight, a part received", [](DateChange&, int) {}, "300 | 295 | 245"},
        {"an item's own discount stays inside the header's",
         [](DateChange& t, int sale) {
             t.Exec("UPDATE VENDAITEM SET DESCONTO = 20, VL_VENDIDO = 180 WHERE "
                    "NOTA_FISCAL = ? AND COD_VENDAITEM = 1",
                    {sale});
         },
         "300 | 295 | 245"},
        {"a cancelled item charges nothing",
         [](DateChange& t, int sale) {
             t.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 2", {sale});
         },
         "200 | 195 | 145"},
    };
    int sale = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and take sales 21, 22 and 23, which is why the updates and
        // the query below are limited by NOTA_FISCAL.
        ++sale;
        AddItem(Line(1).Sale(sale).Price(200));
        AddItem(Line(2).Sale(sale).Unit(16).Size("3M3").Price(100));
        Exec("UPDATE VENDA SET DESCONTO_PRODUTOS = 10, NOTA_VL_FRETE = 5, NOTA_TOT_REC_PARCIAL = 50 WHERE "
             "NOTA_FISCAL = ?",
             {sale});
        c.setup(*this, sale);
        const SaleDocumentRentalPickup::TTotals t = SaleDocumentRentalPickup::RecomputeTotals(db(), sale);
        EXPECT_EQ(Rows(QString("SELECT TOTAL_BRUTO, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = %1")
                           .arg(sale)),
                  QStringList{c.stored});
        // The same 10, 5 and 50 that were stored in the header are handed to the general rule, so
        // the returned totals are checked against a second calculation while the literals above
        // check what was written. The charges are positional and the freight is the third of them.
        SaleDocument::THeaderOnly only;
        only.Discount = rtl::Currency(10);
        only.Charges = SaleDocument::TCharges{{}, {}, rtl::Currency(5), {}, {}};
        only.RecParcial = rtl::Currency(50);
        const SaleDocument::THeaderTotals rule = SaleDocument::Rule(SaleDocument::StoredLines(db(), sale), only);
        EXPECT_EQ(t.Bruto, rule.TotalBruto);
        EXPECT_EQ(t.Liquido, rule.TotalLiquido);
        EXPECT_EQ(t.Restante, rule.TotRestante);
    }
}

TEST_F(DateChange, SwappingOneOfAPairPricesBothAndEndsOnlyTheSwappedItem)
{
    AddItem(Line(1).Price(300).Pair(40));
    AddItem(Line(2).Unit(16).Size("3M3").Price(0).Pair(40));
    DateR::TEntry e = Entry(DateR::kTrocar, kWhen);
    e.SelectorShown = true;
    e.Selector = "1";
    e.OtherValue = "140,00";
    e.ThisValue = "180,00";
    DateR::SaveSwap(db(), Row(1, 1), e, Context());
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VL_UNIT, VL_BRUTO, VL_VENDIDO, VENDAITEM_RETIROU1, CAST(FIM AS DATE), "
                   "COALESCE(VENDAITEM_TROCOU, '-'), COALESCE(VENDAITEM_TIPO_RETIRADA, '-') FROM VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 180 | 180 | 180 | S | 10/03/2026 | S | RET", "2 | 140 | 140 | 140 | S |  | - | -"}));

    // Both containers swapped: the pair ends as a whole.
    AddItem(Line(1).Sale(2).Price(300).Pair(41));
    AddItem(Line(2).Sale(2).Unit(16).Size("3M3").Price(0).Pair(41));
    // The entry still carries the typed 140,00 and 180,00. With selector 2 they have no effect:
    // the lines keep 300 and 0, and neither gets the VENDAITEM_RETIROU1 mark.
    e.Selector = "2";
    DateR::SaveSwap(db(), Row(2, 1), e, Context());
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VL_VENDIDO, COALESCE(VENDAITEM_RETIROU1, '-'), CAST(FIM AS DATE), "
                   "VENDAITEM_TROCOU, VENDAITEM_TIPO_RETIRADA FROM VENDAITEM WHERE NOTA_FISCAL = 2 ORDER BY 1"),
              (QStringList{"1 | 300 | - | 10/03/2026 | S | RET", "2 | 0 | - | 10/03/2026 | S | RET"}));
}

TEST_F(DateChange, TheSwapMarksThePickupFormAndAGivenUpSwapLosesItsMarks)
{
    // The block has to cover 305, since the lookup below must find the number in it and the swap
    // then writes the customer, the employee and the NF on that form row.
    ASSERT_GT(AddFormBlock(300, 310), 0);
    AddItem(Line(1));
    const DateR::TRow row = Row(1, 1);
    const cadEntregaRules::TPanel panel = DateR::PickupLookup(db(), "305", "", 1);
    ASSERT_GT(panel.Block, 0);
    DateR::TEntry e = Entry(DateR::kTrocar, kWhen);
    e.Os = "305";
    e.Block = panel.Block;
    DateR::SaveSwap(db(), row, e, Context());
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, COD_FUNCIONARIO, NF FROM CAD_CONTROLEOSITEM WHERE CONTROLEOSITEM_OS = 305"),
              QStringList{"1 | 7 | 501"});

    // The opening's code and mark go; a code the item had before stays.
    AddItem(Line(1).Sale(2));
    Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 77, TROCA = 'S' WHERE NOTA_FISCAL = 2");
    // The last argument is compared with the stored code. Against the stored 77, a 76 changes
    // nothing, and the matching 77 further down empties both the code and the mark.
    DateR::UndoSwapOrder(db(), 2, 1, 76);
    EXPECT_EQ(Rows("SELECT VENDAITEM_CODCOMBINADA, TROCA FROM VENDAITEM WHERE NOTA_FISCAL = 2"), QStringList{"77 | S"});
    DateR::UndoSwapOrder(db(), 2, 1, 77);
    EXPECT_EQ(Rows("SELECT COALESCE(VENDAITEM_CODCOMBINADA, 0), COALESCE(TROCA, '-') FROM VENDAITEM WHERE "
                   "NOTA_FISCAL = 2"),
              QStringList{"0 | -"});
}

TEST_F(DateChange, ThePairRule)
{
    AddItem(Line(1).Pair(40));
    AddItem(Line(2).Unit(16).Pair(40));
    DateR::TRow r = Row(1, 1);
    EXPECT_EQ(DateR::PairRule(r, DateR::Other(db(), r, true)), DateR::TPair::Whole);
    // An end on the partner is enough to split the pair, even though the row in hand was loaded
    // before and has not changed.
    Exec("UPDATE VENDAITEM SET FIM = ? WHERE COD_VENDAITEM = 2", {kEnded});
    EXPECT_EQ(DateR::PairRule(r, DateR::Other(db(), r, true)), DateR::TPair::Split);
    Exec("UPDATE VENDAITEM SET FIM = NULL");
    // The mark is set on the row in memory, after FIM was emptied again in the database, so this
    // second Split can come from nothing but the mark.
    r.Retirou1 = "S";
    EXPECT_EQ(DateR::PairRule(r, DateR::Other(db(), r, true)), DateR::TPair::Split);
    r.PairCode = 0;
    EXPECT_EQ(DateR::PairRule(r, std::nullopt), DateR::TPair::None);
}

TEST_F(DateChange, ExtraDaysAndTheEmptyContainersValue)
{
    // The days moved are added to the typed number: 2 + 3 = 5, and 2 - 4 would be -2 but stops at
    // 0. An empty text counts as 0, so one day later gives 1, and an unchanged date keeps the 3.
    const QDate d(2026, 3, 10);
    const struct {
        const char* text;
        QDate left;
        const char* shown;
    } cases[] = {{"2", d.addDays(3), "5"}, {"2", d.addDays(-4), "0"}, {"", d.addDays(1), "1"}, {"3", d, "3"}};
    for (const auto& c : cases) EXPECT_EQ(DateR::ExtraDaysAfterMove(c.text, d, c.left), c.shown) << c.text;
    // A text that is not wholly a number is refused with an exception and is not read as 2.
    EXPECT_ANY_THROW(DateR::ExtraDaysAfterMove("2a", d, d));

    AddItem(Line(1).Empty());
    // The loaded size carries the suffix (VAZIA) for an empty container, so it differs from the
    // plain 5M3 of the same unit. The flag given to EmptyValue chooses between the full 180,00 and
    // the 80,00 of an empty one.
    const DateR::TRow r = Row(1, 1);
    EXPECT_EQ(DateR::EmptyValue(db(), r, false), "180,00");
    EXPECT_EQ(DateR::EmptyValue(db(), r, true), "80,00");
    EXPECT_EQ(r.ProdTamanho, "5M3 (VAZIA)");
}

TEST_F(DateChange, SinglePricesOfTheRatePlanOrTheCurrentValuePlusTen)
{
    AddItem(Line(1).Price(300).Plan(3).Pair(40));
    AddItem(Line(2).Unit(16).Size("3M3").Price(50).Plan(3).Pair(40));
    DateR::TRow r = Row(1, 1);
    // Plan 3 has single prices, so the proposals are 180 for the 5M3 and 140 for the 3M3, and the
    // stored 300 and 50 play no part. Other gives an optional, and dereferencing it is valid here
    // because both lines carry pair code 40.
    DateR::TSinglePrices s = DateR::SinglePrices(db(), r, *DateR::Other(db(), r, false));
    EXPECT_EQ(s.OtherNumber, "016 3M3");
    EXPECT_EQ(s.ThisNumber, "012 5M3");
    EXPECT_EQ(s.OtherValue, rtl::Currency(140));
    EXPECT_EQ(s.ThisValue, rtl::Currency(180));
    EXPECT_FALSE(s.Warning());

    // A plan without single prices: each proposal is the other container's current value + 10.
    Exec("UPDATE VENDAITEM SET PGTO_CODIGO = 4");
    // The row is a copy taken before the plan was changed, so it is loaded again. The values then
    // cross over: 300 + 10 = 310 is proposed for the other container and 50 + 10 = 60 for this
    // one.
    r = Row(1, 1);
    s = DateR::SinglePrices(db(), r, *DateR::Other(db(), r, false));
    EXPECT_EQ(s.OtherValue, rtl::Currency(310));
    EXPECT_EQ(s.ThisValue, rtl::Currency(60));

    // A delivered unit of another size than asked for shows red, with the warning.
    Exec("UPDATE PRODUTOS SET PROD_TAMANHO = '5M3' WHERE PROD_APTO = 16");
    Exec("UPDATE VENDAITEM SET PGTO_CODIGO = 3");
    // Unit 16 is now a 5M3 while its line still asks for a 3M3, so the other side turns red. One
    // red side is enough for the warning.
    s = DateR::SinglePrices(db(), r, *DateR::Other(db(), r, false));
    EXPECT_TRUE(s.OtherRed);
    EXPECT_FALSE(s.ThisRed);
    EXPECT_TRUE(s.Warning());
}

TEST_F(DateChange, TheLayoutOfEachMode)
{
    // The two rows differ in nothing but the size text. With ADIAR the one with a size gets the
    // second date and the one without does not, so an empty size is how the layout recognises
    // goods that are not a container.
    DateR::TRow container;
    container.ProdTamanho = "5M3";
    DateR::TRow goods;
    const struct {
        QString mode;
        bool monthly, selector, control;
        QString legal;
        const DateR::TRow* row;
        QString caption;
        bool second, extra, form, digits;
        int height;
    } cases[] = {
        {DateR::kAdiar, false, false, false, "LOCADORA", &container, "Data Entrega", true, false, false, false, 180},
        {DateR::kAdiar, false, false, false, "LOCADORA", &goods, "Data Entrega", false, false, false, false, 180},
        {DateR::kAdiar, true, false, false, "LOCADORA", &container, "Data Entrega", false, false, false, false, 130},
        {DateR::kTrocar, false, true, false, "LOCADORA", &container, "Data Troca", false, false, false, false,
         DateR::kFullHeight},
        {DateR::kTrocar, false, false, false, "LOCADORA", &container, "Data Troca", false, false, false, false, 180},
        {DateR::kRetirar, false, false, false, "LOCADORA", &container, "Data Retirada", false, true, false, false, 180},
        {DateR::kConfirmarRetirada, false, false, true, "LOCADORA", &container, "Data Retirada", false, false, true,
         true, 246},
        {DateR::kConfirmarRetirada, false, false, true, "TORDAN LOCAÇÕES", &container, "Data Retirada", false, false,
         true, false, 246},
        {DateR::kConfirmarRetirada, false, false, false, "LOCADORA", &container, "Data Retirada", false, false, false,
         false, 180},
        {DateR::kConfirmarTroca, false, false, true, "LOCADORA", &container, "Data Entrega", false, false, false, false,
         180},
    };
    // The last argument is the installation's word. Where the legal name contains it, the form
    // number is still shown for CONFIRMAR RETIRADA but its digits are off; the control flag
    // decides whether the form number is there at all.
    for (const auto& c : cases) {
        const DateR::TLayout l = DateR::LayoutOf(c.mode, c.monthly, *c.row, c.selector, c.control, c.legal, "TORDAN");
        SCOPED_TRACE(c.mode.toStdString() + " " + c.legal.toStdString());
        EXPECT_EQ(l.DateCaption, c.caption);
        EXPECT_EQ(l.SecondDate, c.second);
        EXPECT_EQ(l.ExtraDays, c.extra);
        EXPECT_EQ(l.FormNumber, c.form);
        EXPECT_EQ(l.PickupDigits, c.digits);
        EXPECT_EQ(l.Height, c.height);
    }
    // The word is the installation's: another one frees the number of that name.
    EXPECT_TRUE(DateR::PickupNumberEnabled("TORDAN LOCAÇÕES", "OUTRA"));
    EXPECT_FALSE(DateR::PickupNumberEnabled("OUTRA LTDA", "OUTRA"));
}

TEST_F(DateChange, TheChecksStopTheSaveBeforeAnyWrite)
{
    AddItem(Line(1));
    // From here the row is changed in memory only, and Validate is given no database, so a refusal
    // cannot have written anything.
    DateR::TRow r = Row(1, 1);
    r.HoraPassouRetirar = kWhen.addDays(1);
    DateR::TEntry e = Entry(DateR::kConfirmarRetirada, kWhen.addSecs(3600));
    DateR::TCheck c = DateR::Validate(r, e);
    EXPECT_EQ(c.Message, DateR::kPickupBeforePassed);
    EXPECT_EQ(c.Focus, DateR::TFocus::Date);
    // With the passing time at kWhen, a pickup one hour later is in order; before, it lay 23 hours
    // too early.
    r.HoraPassouRetirar = kWhen;
    EXPECT_TRUE(DateR::Validate(r, e).Ok);
    // The three flags together stop the save: the panel is shown, its digits can be typed and the
    // number is not registered. Clearing PickupDigits alone lets it pass again.
    e.PanelShown = e.PickupDigits = e.NotRegistered = true;
    EXPECT_EQ(DateR::Validate(r, e).Message, DateR::kFormNotAvailable);
    e.PickupDigits = false; // only the letter is typed: nothing to check
    EXPECT_TRUE(DateR::Validate(r, e).Ok);
    DateR::TEntry retirar = Entry(DateR::kRetirar, kWhen);
    retirar.ExtraShown = true;
    // ExtraShown with ExtraDays left empty is refused without a message; the check just sends the
    // focus to the extra days. The cases that save RETIRAR therefore fill in "0" when there are
    // none.
    c = DateR::Validate(r, retirar);
    EXPECT_TRUE(!c.Ok && c.Silent && c.Focus == DateR::TFocus::Extra);
}

TEST_F(DateChange, AFaultOnTheSalesUpdateLeavesTheItemAndTheReceivablesAsTheyWere)
{
    AddItem(Line(1).Price(200).Discount(20));
    AddReceivable(1, 1, 1, 180);
    // The trigger raises when the gross total changes, and the 3 extra days below make it change.
    // IS DISTINCT FROM also counts a step from or to NULL as a change.
    FaultOnUpdate("PICKUP_FAULT", "VENDA", "NEW.TOTAL_BRUTO IS DISTINCT FROM OLD.TOTAL_BRUTO");
    // Whole rows are kept, so a leftover write in any column of the three tables shows up, not
    // just in the amounts.
    const QStringList item = Rows("SELECT * FROM VENDAITEM");
    const QStringList sale = Rows("SELECT * FROM VENDA");
    const QStringList receivables = Rows("SELECT * FROM RECEBER");
    DateR::TEntry e = Entry(DateR::kRetirar, kWhen);
    e.ExtraShown = true;
    e.ExtraDays = "3";
    EXPECT_ANY_THROW(DateR::Save(db(), Row(1, 1), e, Context()));
    EXPECT_EQ(Rows("SELECT * FROM VENDAITEM"), item);
    EXPECT_EQ(Rows("SELECT * FROM VENDA"), sale);
    EXPECT_EQ(Rows("SELECT * FROM RECEBER"), receivables);
}

TEST_F(DateChange, AFaultInASwapOrAPairPickupLeavesEveryRowAsItWas)
{
    const struct {
        const char* name;
        const char* trigger;
        std::function<void(DateChange&)> save;
    } cases[] = {
        {"the swap's end",
         "FOR VENDAITEM BEFORE UPDATE AS BEGIN IF (NEW.VENDAITEM_TROCOU = 'S') THEN EXCEPTION E_F; END",
         [](DateChange& t) {
             // The entry carries a form number as well, so the swap has four tables to leave
             // alone: the items, the sale, the receivables and the form rows.
             DateR::TEntry e = t.Entry(DateR::kTrocar, kWhen);
             e.SelectorShown = true;
             e.Selector = "1";
             e.OtherValue = "140,00";
             e.ThisValue = "180,00";
             e.Os = "305";
             e.Block = cadEntregaRules::LookupSecond(t.db(), "305", "", 1).Block;
             DateR::SaveSwap(t.db(), t.Row(1, 1), e, t.Context());
         }},
        {"the pair pickup's receivables",
         "FOR RECEBER BEFORE UPDATE AS BEGIN IF (NEW.VL_PARCELA IS DISTINCT FROM OLD.VL_PARCELA) THEN EXCEPTION E_F; "
         "END",
         [](DateChange& t) {
             // The receivable of 50 set up below is short of the new value of 180, so the
             // confirmation has to raise VL_PARCELA, and that is what sets off the trigger.
             const DateR::TRow r = t.Row(1, 1);
             cadQtdeTrocadaRules::Confirm(t.db(), r, *DateR::Other(t.db(), r, true), {kWhen, "1", "140,00", "180,00"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases create an exception and a trigger with the same names, which a shared
        // database would refuse the second time.
        t_ = TestDatabase::Create();
        SetUpRows();
        ASSERT_GT(AddFormBlock(300, 310), 0);
        AddItem(Line(1).Price(300).Plan(3).Pair(40));
        AddItem(Line(2).Unit(16).Size("3M3").Price(0).Plan(3).Pair(40));
        AddReceivable(1, 1, 1, 50);
        // The exception has to exist before the trigger, because the trigger's body names it.
        Exec("CREATE EXCEPTION E_F 'forced'");
        Exec(QString("CREATE TRIGGER T_F ") + c.trigger);
        // The copies are taken after the setup and just before the save, so they hold the pair,
        // the receivable and the form block as the save finds them.
        const QStringList before[] = {Rows("SELECT * FROM VENDAITEM ORDER BY 2"), Rows("SELECT * FROM VENDA"),
                                      Rows("SELECT * FROM RECEBER"),
                                      Rows("SELECT * FROM CAD_CONTROLEOSITEM ORDER BY 2")};
        EXPECT_ANY_THROW(c.save(*this));
        EXPECT_EQ(Rows("SELECT * FROM VENDAITEM ORDER BY 2"), before[0]);
        EXPECT_EQ(Rows("SELECT * FROM VENDA"), before[1]);
        EXPECT_EQ(Rows("SELECT * FROM RECEBER"), before[2]);
        EXPECT_EQ(Rows("SELECT * FROM CAD_CONTROLEOSITEM ORDER BY 2"), before[3]);
    }
}

// A ten-thousandth of a day is 8.64 seconds, so rounding to the nearest step moves the time by at
// most 4.32 seconds, which the bound of 5 covers. A time already rounded must come back unchanged,
// and an invalid one stays invalid.
TEST(DateChangeTimes, TheSwapTimeIsTheEndToATenThousandthOfADay)
{
    const QDateTime end(QDate(2026, 3, 10), QTime(9, 30, 4));
    const QDateTime t = DateR::SwapTime(end);
    EXPECT_LE(std::abs(t.secsTo(end)), 5);
    EXPECT_EQ(DateR::SwapTime(t), t);
    EXPECT_FALSE(DateR::SwapTime(QDateTime()).isValid());
}

} // namespace
