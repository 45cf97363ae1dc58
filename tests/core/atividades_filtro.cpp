// The activity report's filter: whom a supervisor and anyone else may pick, the default period
// from the calendar, the messages of a bad period, and the report it shows.

#include "ActivityCapture.h"
#include "CoreFixture.h"
#include "core/filLogU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

namespace {

class ActivityFilter : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        station.WriteConfig();
        station.Open();
        station.AddUser(2, "CAIXA1", "x");
        station.AddUser(3, "BETO", "x");
        station.Exec("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_VALOR, LOG_MOEDA) "
                     "VALUES (2, 'CAIXA', '2026-03-10 06:00:00', 'ENTRADA - TROCO', 50, 'DINHEIRO')");
    }
    void TearDown() override
    {
        CaptureActivityPreviews(nullptr);
        vcltest::TScreenTest::TearDown();
    }
    TStation station;
};

TEST_F(ActivityFilter, SupervisorSeesEveryUserOthersOnlyThemselves)
{
    dadosF->IsSupervisor = false;
    dadosF->UserCode = 2;
    {
        TfilLogF f(nullptr, station.db->Database());
        EXPECT_EQ(f.cbUsuario->Items().Count(), 1);
        EXPECT_EQ(f.cbUsuario->Items()[0], "CAIXA1");
    }
    dadosF->IsSupervisor = true;
    TfilLogF f(nullptr, station.db->Database());
    ASSERT_GE(f.cbUsuario->Items().Count(), 3);
    QStringList logins;
    for (int i = 0; i < f.cbUsuario->Items().Count(); ++i) logins << f.cbUsuario->Items()[i];
    EXPECT_TRUE(logins.contains("BETO") && logins.contains("CAIXA1"));
    QStringList sorted = logins;
    sorted.sort();
    EXPECT_EQ(logins, sorted); // by login
}

TEST_F(ActivityFilter, PeriodMessagesAndTheReport)
{
    dadosF->IsSupervisor = false;
    dadosF->UserCode = 2;
    dadosF->UserLogin = "CAIXA1";
    TfilLogF f(nullptr, station.db->Database());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.edtHora1->Text(), "05:00");
    EXPECT_EQ(f.edtHora2->Text(), "05:00");
    EXPECT_FALSE(f.edtData1->isEnabled());

    vcltest::Press(f.btnVisualizar); // no user: back to the list, nothing else
    EXPECT_TRUE(vcltest::ShownDialogs().empty());

    f.cbUsuario->SetItemIndex(0);
    f.MonthCalendar1->SetDate(rtl::EncodeDate(2026, 3, 10));
    f.MonthCalendar1Click(f.MonthCalendar1);
    EXPECT_EQ(f.edtData1->Text(), "10/03/26");
    EXPECT_EQ(f.edtData2->Text(), "11/03/26");

    struct Case {
        QString d1, d2, message;
    };
    const Case bad[] = {{"  /  /  ", "11/03/26", "Período inicial inválido!"},
                        {"10/03/26", "32/03/26", "Período final inválido!"},
                        {"10/03/26", "09/03/26", "Data final deve ser maior que a data inicial!"}};
    for (const Case& c : bad) {
        f.edtData1->SetText(c.d1);
        f.edtData2->SetText(c.d2);
        vcltest::ExpectDialog(c.message);
        vcltest::Press(f.btnVisualizar);
        EXPECT_TRUE(f.btnVisualizar->isEnabled());
    }

    f.MonthCalendar1Click(f.MonthCalendar1);
    QStringList pages;
    CaptureActivityPreviews(&pages);
    vcltest::Press(f.btnVisualizar);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("ENTRADA - TROCO"));
    EXPECT_TRUE(pages[0].contains("RELATÓRIO DE ATIVIDADES EM 10/03/2026 - CAIXA1"));
    EXPECT_TRUE(pages[0].contains("Relatório Impresso por: Caixa1"));
    EXPECT_TRUE(f.btnVisualizar->isEnabled());
}

} // namespace
