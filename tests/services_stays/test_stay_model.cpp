// Stays and rentals in the sale tables on a real database: which units the occupancy rule holds,
// the states of a container line, and the check-in's list kept per user.

#include "StaysFixture.h"
#include "services/stays/StayModel.h"

namespace {

using StayModel::TContainerState;

// Writes sales, lines and check-in entries into a real database through the fixture's helpers,
// then asks the StayModel functions what they make of them. The sale row goes in first and its
// lines after it. A line carries just the columns its case needs, so a result can be traced to
// those values. Some results are also compared with the stored rows, to show that the answer and
// the tables agree.
class StayModelTest : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "CONSTRUTORA");
    }
    // The names in `extra` and the items in `values` must match in number and order, since one
    // placeholder is added per value. With "QTDECANCELADA" and {1.0} the statement gets four
    // columns and four question marks.
    void AddLine(int sale, int line, const QVariant& product, const QString& extra = QString(),
                 const QVariantList& values = {})
    {
        // A line without a product is bound as a null that still has the integer type, rather than
        // as an untyped value.
        QVariantList params{sale, line, product.isValid() ? product : QVariant(QMetaType(QMetaType::Int))};
        params << values;
        Exec(QString("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO%1) VALUES (?, ?, ?%2)")
                 .arg(extra.isEmpty() ? QString() : ", " + extra, QString(", ?").repeated(values.size())),
             params);
    }
};

TEST_F(StayModelTest, OccupancyRuleHoldsOnlyOpenLinesOfLiveQuotes)
{
    // Product 100 + n is unit n. Unit 6 starts flagged occupied although no line will ever name
    // it, which gives the refresh below a stale flag to clear.
    for (int unit = 1; unit <= 6; ++unit) AddUnit(100 + unit, unit, "LOCAÇÃO", unit == 6 ? "S" : "N");
    AddSale(1, "ORÇAMENTO", "S"); // deleted
    AddLine(1, 1, 101);
    AddSale(2, "VENDA");
    AddLine(2, 1, 102);
    AddSale(3, "ORÇAMENTO");
    AddLine(3, 1, 103, "QTDECANCELADA", {1.0});
    AddSale(4, "ORÇAMENTO"); // a running container of an open rental
    AddLine(4, 1, 104, "INICIO, VENDAITEM_TIPO_RETIRADA", {QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "ENT"});
    // Same sale as the line before, but with an end. Product 105 is free while 104 is held, so the
    // rule goes by line and not by sale.
    AddLine(4, 2, 105, "INICIO, FIM",
            {QDateTime(QDate(2026, 3, 1), QTime(8, 0)), QDateTime(QDate(2026, 3, 5), QTime(8, 0))});

    EXPECT_EQ(StayModel::OccupiedProducts(db()), QList<int>{104});
    const struct {
        int product;
        bool occupied;
    } cases[] = {{101, false}, {102, false}, {103, false}, {104, true}, {105, false}, {106, false}};
    for (const auto& c : cases) EXPECT_EQ(StayModel::IsOccupied(db(), c.product), c.occupied) << c.product;

    // The browser's pass sets every unit's flag from the rule: unit 6 was marked without a line.
    EXPECT_EQ(StayModel::RefreshOccupancy(db()), 1);
    // The pass changes two flags, unit 4 to S and unit 6 to N, so the 1 it returned matches the
    // single occupied unit and not the number of changes.
    EXPECT_EQ(Rows("SELECT PROD_APTO, PROD_APTO_OCUPADO FROM PRODUTOS WHERE PROD_APTO > 0 ORDER BY PROD_APTO"),
              (QStringList{"1 | N", "2 | N", "3 | N", "4 | S", "5 | N", "6 | N"}));
    QStringList flags;
    for (const StayModel::TUnit& u : StayModel::Units(db()))
        flags << QString("%1%2").arg(u.Number).arg(u.Occupied ? "S" : "N");
    EXPECT_EQ(flags.join(" "), "1N 2N 3N 4S 5N 6N");
}

TEST_F(StayModelTest, EachContainerStateIsRecognisedFromItsLine)
{
    AddEmployee(7, "JOAO MOTORISTA");
    const QDateTime now(QDate(2026, 4, 10), QTime(12, 0));
    const QDateTime earlier = now.addDays(-3), later = now.addDays(3);
    // Each row of values below follows this column order, ten positions in all. The sixth,
    // VENDAITEM_DT_RETIRAR, is what separates AtCustomer (three days ahead) from Overdue (three
    // days past).
    const QString cols =
        "VENDAITEM_TIPO_RETIRADA, HORA_ENTREGOU, COD_FUNCIONARIO, COD_FUNCIONARIO2, VENDAITEM_NR_CACAMBA, "
        "VENDAITEM_DT_RETIRAR, VENDAITEM_DT_RETIRADA, HORA_RETIRIU, FIM, VENDAITEM_TROCOU";
    const QVariant none;
    const struct {
        TContainerState state;
        QVariantList values;
    } cases[] = {
        {TContainerState::Ordered, {"ENT", none, none, none, none, later, none, none, none, none}},
        {TContainerState::HandedToDriver, {"ENT", none, 7, none, none, later, none, none, none, none}},
        {TContainerState::SwapToDeliver, {"TRC", none, 7, none, none, later, none, none, none, none}},
        {TContainerState::AtCustomer, {"ENT", earlier, 7, none, 12, later, none, none, none, none}},
        {TContainerState::Overdue, {"ENT", earlier, 7, none, 12, earlier, none, none, none, none}},
        {TContainerState::PickupRequested, {"RET", earlier, 7, none, 12, earlier, none, none, none, none}},
        {TContainerState::PickupHanded, {"RET", earlier, 7, 7, 12, earlier, none, none, none, none}},
        {TContainerState::PickedUp, {"RET", earlier, 7, 7, 12, earlier, now, now, now, none}},
        {TContainerState::Closed, {"RET", earlier, 7, 7, 12, earlier, now, now, now, none}},
    };
    // Each case gets its own sale, from 10 to 18. The checks after the loop reuse sale 10, so the
    // Ordered case has to stay first.
    int sale = 10;
    for (const auto& c : cases) {
        // The Closed case has the same line values as PickedUp; the sale header alone tells them
        // apart, which is why InState is given the header here.
        AddSale(sale, c.state == TContainerState::Closed ? "VENDA" : "ORÇAMENTO");
        if (c.state == TContainerState::Closed)
            Exec("UPDATE VENDA SET NF = NR_ORCAMENTO WHERE NOTA_FISCAL = ?", {sale});
        QVariantList values;
        // Empty positions become string-typed nulls, used alike for the date, number and text
        // columns.
        for (const QVariant& v : c.values) values << (v.isValid() ? v : QVariant(QMetaType(QMetaType::QString)));
        AddLine(sale, 1, QVariant(), cols, values);
        const auto line = StayModel::LoadContainerLine(db(), sale, 1);
        const auto header = StayModel::LoadHeader(db(), sale);
        ASSERT_TRUE(line && header);
        EXPECT_TRUE(StayModel::InState(*line, c.state, now, &*header)) << int(c.state);
        ++sale;
    }
    // A line just ordered is in no other state; a swap replaced on its old line is a swap to deliver.
    const auto ordered = StayModel::LoadContainerLine(db(), 10, 1);
    EXPECT_EQ(StayModel::States(*ordered, now), QList<TContainerState>{TContainerState::Ordered});
    Exec("UPDATE VENDAITEM SET VENDAITEM_TROCOU = 'S' WHERE NOTA_FISCAL = 10");
    // The line is read again because `ordered` still holds the values from before the update. It
    // remains an "ENT" line with no driver, so the swap mark alone brings it into this state.
    EXPECT_TRUE(StayModel::InState(*StayModel::LoadContainerLine(db(), 10, 1), TContainerState::SwapToDeliver, now));
    const auto open = StayModel::LoadHeader(db(), 10);
    EXPECT_FALSE(StayModel::InState(*ordered, TContainerState::Closed, now, &*open));
}

TEST_F(StayModelTest, FixedValuesOfANewRentalAreColumnsOfTheSaleTables)
{
    const QDateTime entry(QDate(2026, 2, 3), QTime(14, 5));
    // Names go into the statement text and values are bound, both taken from the same pass over
    // the pairs so that they stay aligned.
    auto insert = [this](const QString& table, StayModel::TColumns columns) {
        QStringList names;
        QVariantList values;
        for (const auto& [name, value] : columns) {
            names << name;
            values << value;
        }
        Exec(QString("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, names.join(", "), QStringList(names.size(), "?").join(", ")),
             values);
    };
    auto header = StayModel::RentalHeaderFixed(entry);
    // The fixed columns do not include the sale number, so it is put in front here and again for
    // each line.
    header.prepend({"NOTA_FISCAL", 60});
    insert("VENDA", header);
    for (int line : {1, 2}) {
        auto columns = StayModel::ContainerLineFixed(line, entry);
        columns.prepend({"NOTA_FISCAL", 60});
        insert("VENDAITEM", columns);
    }
    const auto h = StayModel::LoadHeader(db(), 60);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->Open());
    EXPECT_FALSE(h->Closed());
    EXPECT_EQ(Rows("SELECT ENTRADA_SAIDA, STATUS, TIPO_NOTA, COD_CFOP, COD_DEPARTAMENTO, ECF_CODIGO FROM VENDA WHERE "
                   "NOTA_FISCAL = 60"),
              QStringList{"SAÍDA | NORMAL | NORMAL | 5.102 | 0 | 1"});
    const auto second = StayModel::LoadContainerLine(db(), 60, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Tipovendaitem, "SERVIÇO");
    EXPECT_EQ(second->TipoRetirada, "ENT");
    EXPECT_EQ(second->DtLcto, entry);
    EXPECT_EQ(StayModel::States(*second, entry), QList<TContainerState>{TContainerState::Ordered});
}

TEST_F(StayModelTest, CheckInListRowsBelongToTheirUser)
{
    // The same entry is added three times, twice for user 1 and once for user 2: equal rows are
    // kept apart and not merged.
    StayModel::TEntry entry;
    entry.Product = 5;
    entry.Qtde = 2;
    entry.Unit = rtl::Currency(12.5);
    entry.Total = rtl::Currency(25);
    entry.Und = "UN";
    const int first = StayModel::AddEntry(db(), 1, entry);
    const int second = StayModel::AddEntry(db(), 1, entry);
    const int other = StayModel::AddEntry(db(), 2, entry);
    EXPECT_GT(first, 0); // the database gives the key
    EXPECT_NE(first, second);
    ASSERT_EQ(StayModel::Entries(db(), 1).size(), 2);
    EXPECT_EQ(StayModel::Entries(db(), 1)[0].Total, rtl::Currency(25));
    ASSERT_EQ(StayModel::Entries(db(), 2).size(), 1);
    EXPECT_EQ(StayModel::Entries(db(), 2)[0].Code, other);

    StayModel::DeleteEntry(db(), 2, first); // another user's row is not theirs to delete
    EXPECT_EQ(StayModel::Entries(db(), 1).size(), 2);
    StayModel::ClearEntries(db(), 1);
    EXPECT_TRUE(StayModel::Entries(db(), 1).isEmpty());
    EXPECT_EQ(StayModel::Entries(db(), 2).size(), 1);
}

TEST_F(StayModelTest, PairCodesComeFromOneGeneratorAndQuotesFromTheSaleNumbering)
{
    const qint64 a = StayModel::NextPairCode(db());
    // A second connection to the same database takes the next code, showing that the count is
    // shared and not kept per connection.
    auto other = std::make_unique<TDatabase>();
    other->Params = t_->Params();
    other->Open();
    const qint64 b = StayModel::NextPairCode(*other);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    AddSale(41, "ORÇAMENTO");
    Exec("UPDATE VENDA SET NR_ORCAMENTO = 77, ENTRADA_SAIDA = 'SAÍDA' WHERE NOTA_FISCAL = 41");
    // The stored quote number 77 gives 78; the two pair codes taken above do not move this
    // numbering.
    EXPECT_EQ(StayModel::NextQuoteNumber(db()), 78);
}

} // namespace
