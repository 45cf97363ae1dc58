// Set writes on stored lines by their keys, on a real database: the cost a line lacks taken from
// its product, and a production board's work marks set and taken back, each meeting only the
// lines listed (another sale's line of the same number is not one of them).

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "sales/SaleLinesCost.h"
#include "sales/SaleLinesWork.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using SaleLines::TLineKey;

class SaleLinesListed : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // 1 costs 2.5; 2 is a returnable bottle's contents (its container holds 6 and costs 4 a
        // unit); 3 has no cost.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CUSTO, PROD_QTREFERENCIADA) VALUES "
             "(9, 'ENGRADADO', 'ATIVO', 0, 6)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CUSTO) VALUES (1, 'PAO', 'ATIVO', 2.5)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CUSTO, COD_VASILHAME) VALUES "
             "(2, 'CERVEJA', 'ATIVO', 4, 9)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (3, 'AVULSO', 'ATIVO')");
        for (int sale : {10, 11}) Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (?)", {sale});
        const struct {
            int sale, item, product;
            QVariant cost;
        } lines[] = {{10, 1, 1, 0.0}, {10, 2, 2, QVariant()}, {10, 3, 3, 0.0},
                     {10, 4, 1, 7.0}, {10, 5, 1, -1.0},       {11, 1, 1, 0.0}};
        for (const auto& l : lines)
            Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_CUSTO) VALUES (?, ?, ?, 1, "
                 "?)",
                 {l.sale, l.item, l.product, l.cost});
    }
    void Exec(const char* sql, const QVariantList& params = {}) { db().ExecSQL(QString::fromLatin1(sql), params); }
    TDatabase& db() { return *t_->Database(); }
    QVariant Column(const char* column, int sale, int item)
    {
        return db().QueryValue(
            QStringLiteral("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?").arg(column),
            {sale, item});
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(SaleLinesListed, ListedLinesWithoutACostTakeTheirProductsCost)
{
    // Listed: every line of sale 10, line 1 twice, and a line that is gone; sale 11's line 1 is not.
    const std::vector<TLineKey> keys{{10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 1}, {10, 99}};
    db().StartTransaction();
    EXPECT_EQ(SaleLines::FillMissingCosts(db(), keys), 4); // 1, 2, 3 and 5: the ones without a cost
    db().Commit();
    const struct {
        const char* name;
        int sale, item;
        QVariant cost;
    } cases[] = {
        {"a cost of 0 takes the product's", 10, 1, 2.5},
        {"a container's contents cost the container's quantity times their own", 10, 2, 24.0},
        {"a product without a cost leaves the line's", 10, 3, 0.0},
        {"a line with a cost keeps it", 10, 4, 7.0},
        {"a cost below 0 is none", 10, 5, 2.5},
        {"another sale's line of the same number is not listed", 11, 1, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(Column("VL_CUSTO", c.sale, c.item).toDouble(), c.cost.toDouble()) << c.name;
    EXPECT_EQ(SaleLines::FillMissingCosts(db(), {}), 0);
}

// A line's work marks as read back; a mark not set is null.
struct TMarks {
    const char* name;
    int sale, item;
    QVariant startedBy, startedAt, finishedBy, finishedAt;
};

TEST_F(SaleLinesListed, WorkIsMarkedOnTheListedLinesAndEachStepTakenBackAlone)
{
    // Times as the database hands them back: days since 30/12/1899.
    const double started = rtl::EncodeDate(2026, 5, 5) + 9.0 / 24, finished = rtl::EncodeDate(2026, 5, 5) + 11.5 / 24;
    auto check = [&](const TMarks& c) {
        SCOPED_TRACE(c.name);
        const std::pair<const char*, QVariant> columns[] = {{"USUARIO_INICIOU", c.startedBy},
                                                            {"USUARIO_INICIOU_HORA", c.startedAt},
                                                            {"USUARIO_CONCLUIU", c.finishedBy},
                                                            {"USUARIO_CONCLUIU_HORA", c.finishedAt}};
        for (const auto& [column, expected] : columns) {
            const QVariant v = Column(column, c.sale, c.item);
            EXPECT_EQ(v.isNull(), !expected.isValid()) << column;
            if (expected.isValid()) { EXPECT_DOUBLE_EQ(v.toDouble(), expected.toDouble()) << column; }
        }
    };
    SaleLines::MarkWork(db(), {{10, 1}, {10, 2}}, SaleLines::TWorkStep::Started, 4, rtl::DateTimeToQDateTime(started));
    SaleLines::MarkWork(db(), {{10, 1}, {10, 99}}, SaleLines::TWorkStep::Finished, 5,
                        rtl::DateTimeToQDateTime(finished)); // 99 is gone
    for (const TMarks& c : {TMarks{"started and finished", 10, 1, 4, started, 5, finished},
                            TMarks{"started", 10, 2, 4, started, {}, {}}, TMarks{"not listed", 10, 3, {}, {}, {}, {}},
                            TMarks{"another sale's line of the same number", 11, 1, {}, {}, {}, {}}})
        check(c);

    // Each step is taken back alone.
    SaleLines::UndoWork(db(), {{10, 1}}, SaleLines::TWorkStep::Finished);
    SaleLines::UndoWork(db(), {{10, 2}}, SaleLines::TWorkStep::Started);
    for (const TMarks& c : {TMarks{"finish taken back, start kept", 10, 1, 4, started, {}, {}},
                            TMarks{"start taken back", 10, 2, {}, {}, {}, {}}})
        check(c);
}

} // namespace
