// The expiry list: the days left, the colours, the order, marking the marked rows or the current
// one, and the main window's indicator recounted once the list closes.

#include "catalog/CatalogScreens.h"
#include "catalog/consultaValidadeU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

namespace CV = consultaValidadeRules;

// Checks the colour rule without a form or database; -1 means that no special colour applies.
TEST(ExpiryColours, SoldOutBlueWinsOverRed)
{
    const rtl::TDateTime today = 46000;
    struct Case {
        double expiry;
        bool soldOut;
        int colour;
    } cases[] = {
        {today + 3, false, -1},    {today + 0.75, false, clRed}, // today, whatever the time
        {today - 2, false, clRed}, {today - 2, true, clBlue},    {today + 3, true, clBlue},
    };
    // The current time is 0.4 of the day, so an expiry at 0.75 of the same day is still ahead and
    // yet must be red: whole days are compared, not times. The offset in days is printed on
    // failure to identify the case.
    for (const Case& c : cases)
        EXPECT_EQ(CV::TextColor(c.expiry, today + 0.4, c.soldOut), c.colour) << c.expiry - today;
}

class ExpiryList : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The configuration is written first because opening the station comes after it and the
        // inserts need the open connection.
        st.WriteConfig();
        st.Open();
        const rtl::TDateTime today = rtl::Date();
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS) VALUES (1, 1, 'IOGURTE', "
                "'ATIVO')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS) VALUES (2, 2, 'LEITE', "
                "'ATIVO')");
        // Expiry dates are offsets from today, so the expected days do not depend on when the test
        // runs. The flag is S for sold out, N for not, and a null pointer is stored as NULL, which
        // the list must show as N.
        const struct {
            int key, product;
            double days;
            const char* flag;
        } rows[] = {{1, 1, 3, nullptr}, {2, 2, 0, "N"}, {3, 1, -5, "S"}, {4, 2, -1, nullptr}, {5, 1, 40, "N"}};
        for (const auto& r : rows)
            st.Exec("INSERT INTO CAD_VALIDADE (VALIDADE_CODIGO, COD_PRODUTO, VALIDADE_DATA, "
                    "VALIDADE_CONFERIDO) VALUES (?, ?, ?, ?)",
                    {r.key, r.product, rtl::DateTimeToQDateTime(today + r.days),
                     r.flag ? QVariant(QString::fromLatin1(r.flag)) : QVariant()});
    }
    // Writes each record as key:flag:days, in list order. Records are read by index, without calls
    // that move the current one, so the tests can still check which record is current afterwards.
    static QString Rows(TconsultaValidadeF& f)
    {
        QStringList out;
        TDataSet* q = f.qryConsulta;
        for (int rec = 0; rec < q->RecordCount(); ++rec)
            out << QStringLiteral("%1:%2:%3")
                       .arg(q->RecordValue(rec, q->FieldByName("VALIDADE_CODIGO")).toString(),
                            q->RecordValue(rec, q->FieldByName("VALIDADE_CONFERIDO")).toString(),
                            q->RecordDisplayText(rec, q->FieldByName("DIAS_VENCER")));
        return out.join(' ');
    }
    TStation st;
};

// The first expected order follows from the fixture: the rows not sold out run by date as -1, 0, 3
// and 40 days, keys 4, 2, 1 and 5, and then comes key 3, the only one flagged S.
TEST_F(ExpiryList, DaysOrderAndMarking)
{
    TconsultaValidadeF f(nullptr, dadosF->Dados);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Validade Produtos");
    // Not sold out first, nearest first; a past date and today both show 0.
    EXPECT_EQ(Rows(f), "4:N:0 2:N:0 1:N:3 5:N:40 3:S:0");
    EXPECT_EQ(f.qryConsulta->FieldByName("NOME_PRODUTO")->AsString(), "LEITE");
    EXPECT_EQ(f.qryConsulta->FieldByName("VALIDADE_DATA")->DisplayText(),
              rtl::FormatDateTime("dd/mm/yy", rtl::Date() - 1));

    // One row marked: the current one is acted on, and stays current after the reload.
    ASSERT_TRUE(f.qryConsulta->Locate("VALIDADE_CODIGO", 1));
    // Row indexes start at 0, so the marked row is key 2 while the current record is key 1. Only
    // key 1 changes to S, which shows that a single mark does not decide the target.
    f.suiDBGrid1->SelectRow(1, true);
    f.Alterara1->Click();
    EXPECT_EQ(Rows(f), "4:N:0 2:N:0 5:N:40 3:S:0 1:S:3");
    EXPECT_EQ(f.qryConsulta->FieldByName("VALIDADE_CODIGO")->AsInteger(), 1);
    EXPECT_FALSE(vcltest::SavePng(&f, "validade-produtos").isEmpty());

    // Two rows marked: those, not the current one.
    f.suiDBGrid1->SelectRow(3, true);
    // After the reload, indexes 3 and 4 are keys 3 and 1. Both return to N, and key 3 moves to the
    // front because its date is the oldest.
    f.suiDBGrid1->SelectRow(4, true);
    f.NoConferidos1->Click();
    EXPECT_EQ(Rows(f), "3:N:0 4:N:0 2:N:0 1:N:3 5:N:40");

    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ExpiryList, TheIndicatorCountsAgainAfterTheList)
{
    TprincipalF window;
    // The screens have to be registered before the click below, which opens the list from the main
    // window.
    catalog::RegisterScreens();
    window.ConsultaValidade();
    // Key 1, at 3 days, is the one counted here; key 5 is 40 days away. Keys 4 and 2 make up the
    // expired count, and key 3 is left out as sold out.
    EXPECT_EQ(window.Label15->Caption(), "1"); // within 20 days, not sold out
    EXPECT_EQ(window.Label16->Caption(), "2"); // expired (today included), not sold out
    // The callback works on the list while it is open, so it must be set before the click. Rows 0
    // and 1 are keys 4 and 2, the two expired ones.
    vcltest::ExpectModal<TconsultaValidadeF>([](TconsultaValidadeF& f) {
        f.suiDBGrid1->SelectRow(0, true);
        f.suiDBGrid1->SelectRow(1, true);
        f.Alterara1->Click();
    });
    window.Image11Click(nullptr);
    // Key 3 was already S, so two newly marked rows make three. The expired count then falls to 0,
    // while key 1 keeps the other at 1.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_VALIDADE WHERE VALIDADE_CONFERIDO = 'S'").toInt(), 3);
    EXPECT_EQ(window.Label16->Caption(), "0");
    EXPECT_EQ(window.Label15->Caption(), "1");
    // Registration is not tied to the window, so it is removed here to keep it from reaching later
    // tests.
    PrincipalScreens::Unregister("TconsultaValidadeF");
}

} // namespace
