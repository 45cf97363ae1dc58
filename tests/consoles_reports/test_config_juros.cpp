// "Configurar Juros" on a real database: the one row made on the first confirmation, "&Cancelar",
// the compound tick, the log of each confirmed change, the right checked on opening, and the
// receivables console's interest rule reading the saved values at once.

#include "consoles/reports/SalesReportsScreens.h"
#include "consoles/reports/cadConfigJurosRules.h"
#include "consoles/reports/cadConfigJurosU.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "finance/receivables/ReceberRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a database of its own. Edit() goes through the real dialog, while Rows() and
// Logs() count what it left behind in the tables.
class InterestSettings : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Rows() { return db().QueryValue("SELECT COUNT(*) FROM JUROS").toInt(); }
    int Logs() { return db().QueryValue("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'CONFIGURAR JUROS'").toInt(); }
    // Types the settings into the dialog and confirms or cancels it.
    void Edit(bool confirm, const QString& pcMes, const QString& apos, bool compound)
    {
        // The 50 is the user the log entries are written under, which the first test reads back
        // from CAD_LOG.
        TcadConfigJurosF f(nullptr, &db(), 50);
        // ShowModal() returns when the dialog closes, so the steps to run inside it have to be
        // registered first.
        vcltest::ExpectModal<TcadConfigJurosF>([&](TcadConfigJurosF& d) {
            d.edtPcMes->SetText(pcMes);
            d.edtJurosApos->SetText(apos);
            d.ckComposto->SetChecked(compound);
            (confirm ? d.btnOK : d.btnCancelar)->Click();
        });
        f.ShowModal();
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(InterestSettings, OneRowCancelCompoundAndTheLog)
{
    // The test needs an empty table to see the row being made by the first confirmation and not by
    // the cancelled one.
    db().ExecSQL("DELETE FROM JUROS");
    Edit(false, "2,0", "1", false);
    EXPECT_EQ(Rows(), 0);
    Edit(true, "3,0", "5", false);
    Edit(true, "3,0", "5", false); // nothing changed: no row, no log
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(db().QueryValue("SELECT JUROS_CODIGO FROM JUROS").toInt(), 1);
    EXPECT_EQ(Logs(), 1);
    // The tick alone changes. The column holds the opposite of the box, so ticking compound
    // interest turns JUROS_SIMPLES from "S" to "N", and the log names that one field.
    Edit(true, "3,0", "5", true);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(db().QueryValue("SELECT JUROS_SIMPLES FROM JUROS").toString(), "N");
    EXPECT_EQ(Logs(), 2);
    EXPECT_EQ(
        db().QueryValue(
                "SELECT LOG_DESCRICAO FROM CAD_LOG WHERE LOG_TIPO = 'CONFIGURAR JUROS' ORDER BY LOG_CODIGO DESC ROWS 1")
            .toString(),
        "JUROS_SIMPLES S > N");
    EXPECT_EQ(db().QueryValue("SELECT USUARIO_CODIGO FROM CAD_LOG WHERE LOG_TIPO = 'CONFIGURAR JUROS' ROWS 1").toInt(),
              50);
    // Cancelling must also leave an existing row alone: the rate stays 3.0 and not 9.0.
    Edit(false, "9,0", "0", false);
    EXPECT_DOUBLE_EQ(db().QueryValue("SELECT PC_MES FROM JUROS").toDouble(), 3.0);
    // A letter in a rate is refused and writes nothing.
    TcadConfigJurosF f(nullptr, &db(), 50);
    vcltest::ExpectModal<TcadConfigJurosF>([](TcadConfigJurosF& d) {
        d.edtPcMes->SetText("x");
        vcltest::ExpectDialog("Valor inválido");
        d.btnOK->Click();
        // mrNone means the dialog is still open after the refusal, so it must be cancelled for
        // ShowModal() to return.
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.btnCancelar->Click();
    });
    f.ShowModal();
    EXPECT_EQ(Logs(), 2);
    // The dialog shows the row as stored, the hidden flag kept.
    db().ExecSQL("UPDATE JUROS SET JUROS_IMBUTIRVENDA = 'S'");
    TcadConfigJurosF g(nullptr, &db(), 50);
    vcltest::ExpectModal<TcadConfigJurosF>([this](TcadConfigJurosF& d) {
        EXPECT_EQ(d.edtPcMes->Text(), "3,0");
        EXPECT_TRUE(d.ckComposto->Checked());
        // isVisibleTo() asks whether the box itself is hidden, whatever the state of the windows
        // above it.
        EXPECT_FALSE(d.ckImbutir->isVisibleTo(&d));
        vcltest::SavePng(&d, "configurar-juros");
        // Another rate is changed so that the confirmation has something to write. The hidden flag
        // set in the table must survive that write.
        d.edtPcCheque->SetText("1,5");
        d.btnOK->Click();
    });
    g.ShowModal();
    EXPECT_EQ(db().QueryValue("SELECT JUROS_IMBUTIRVENDA FROM JUROS").toString(), "S");
}

TEST_F(InterestSettings, TheReceivablesRuleReadsTheSavedValues)
{
    db().ExecSQL("DELETE FROM JUROS");
    const rtl::TDateTime today = rtl::EncodeDate(2025, 6, 20);
    ReceberRules::TParcela p;
    p.VlParcela = rtl::Currency(100);
    p.BoRecebida = "N";
    // The due date is moved back from a fixed day, and the settings are read afresh on each call,
    // so a change saved between two calls counts at once.
    auto interest = [&](int daysAgo) {
        p.DtVencimento = today - daysAgo;
        return ReceberRules::Interest(p, ReceberRules::ReadJuros(db()), today);
    };
    Edit(true, "0,0", "0", false);
    EXPECT_EQ(interest(30), rtl::Currency()) << "every percentage at zero";
    Edit(true, "3,0", "5", false);
    // With 3,0 a month on 100 and 5 days allowed, the sixth day brings 0.10, which is 3.00 spread
    // over 30 days for one day. Exactly five days late still brings nothing.
    EXPECT_EQ(interest(6), rtl::Currency(0.10));
    EXPECT_EQ(interest(5), rtl::Currency());
}

TEST_F(InterestSettings, TheMainWindowsButtonChecksTheRight)
{
    TStation st;
    st.WriteConfig();
    st.Open();
    SalesReportsScreens::RegisterScreens();
    TprincipalF window;
    // Neither a supervisor nor holder of the right, so opening the screen has to go through the
    // keypad.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, CONFIGURA_JUROS) VALUES (60, 'RUI', 'ATIVO', "
            "'N', 'N')");
    dadosF->OpenUsuarios("RUI");
    ASSERT_TRUE(PrincipalScreens::Available("TcadConfigJurosF"));
    QString asked;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked = permission + " " + text;
        return true;
    };
    EXPECT_TRUE(PrincipalScreens::Open("TcadConfigJurosF", window));
    EXPECT_EQ(asked, "CONFIGURA_JUROS CONFIGURAR JUROS");
    // The keypad's true refuses, so the dialog was not shown. With false below it is shown once.
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    vcltest::ExpectModal<TcadConfigJurosF>([](TcadConfigJurosF& d) { d.btnCancelar->Click(); });
    PrincipalScreens::Open("TcadConfigJurosF", window);
    EXPECT_EQ(vcltest::ShownModalForms(), QStringList{"TcadConfigJurosF"});
    // The fixture does not undo these global settings, so the test does it itself.
    PrincipalHooks::Reset();
    PrincipalScreens::Unregister("TcadConfigJurosF");
}

} // namespace
