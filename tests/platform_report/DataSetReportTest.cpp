/*
 * Runs a grouped report over a live query, first closed and then open, to show that preparing
 * refuses a closed data set with a message that names it, and that group sums come out right.
 */
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"

#include <gtest/gtest.h>

TEST(DataSetReport, GroupsOverAQueryAndRefusesAClosedOne)
{
    auto db = TestDatabase::Create();
    TQuery q(db->Database());
    q.Name = "qryRelatorio";
    q.SQL.Add("select cast('ALFA' as varchar(10)) as GRUPO, cast(10.5 as double precision) as VALOR from rdb$database");
    q.SQL.Add("union all select 'ALFA', 2 from rdb$database");
    q.SQL.Add("union all select 'BETA', 7.25 from rdb$database");

    TQuickRep rep;
    rep.SetDataSet(&q);
    TQRGroup* group = rep.AddGroup("grp", "qryRelatorio.GRUPO");
    group->Add<TQRDBText>("g")->DataField = "GRUPO";
    auto* footer = rep.AddBand(rbGroupFooter);
    group->FooterBand = footer;
    auto* sum = footer->Add<TQRExpr>("s", "'Soma ' + GRUPO + ': ' + FORMATNUMERIC('0.00', SUM(VALOR))");
    // The sum starts again after each footer. ALFA gives 10.5 + 2 = 12.50; without the reset BETA
    // would show 19.75 instead of 7.25.
    sum->ResetAfterPrint = true;
    sum->Width = 300;
    rep.AddBand(rbDetail);

    EXPECT_FALSE(rep.Prepare());
    EXPECT_TRUE(rep.ErrorText().contains("qryRelatorio")) << rep.ErrorText().toStdString();
    EXPECT_TRUE(rep.ErrorText().contains("fechado"));

    q.Open();
    ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
    // at() throws if there is no page, where an index would read out of bounds.
    const QString text = rep.Pages().pages.at(0).Text();
    EXPECT_TRUE(text.contains("Soma ALFA: 12,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("Soma BETA: 7,25"));
}
