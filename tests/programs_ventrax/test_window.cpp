// The program's window in process: its start without a click, "Para" and "Inicia", "Fechar", the
// boxes and a database that do not open, and its picture.

#include "VentraxFixture.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "programs/ventrax/uTerminaisParalela.h"

using ventrax::TfmVentrax;

// The timers are fired by hand, so the tests decide how many polling passes and refresh ticks
// happen and do not depend on the clock. Simulator and database come from the base fixture; the
// form opens its own connection from the same parameters.
class VentraxWindow : public VentraxTest {
protected:
    void SetUp() override
    {
        VentraxTest::SetUp();
        form = std::make_unique<TfmVentrax>(simulator, db->Params());
        // Replaces the program's exit with a counter, so that closing can be tested without ending
        // the test process.
        form->Quit = [this] { ++quits; };
    }
    void TearDown() override
    {
        // The form uses the simulator and the test database, so it has to go before the base
        // fixture takes them down.
        form.reset();
        VentraxTest::TearDown();
    }
    // The first show, then the start-up step 800 ms later.
    void StartUp()
    {
        vcltest::ShowForm(form.get());
        ASSERT_TRUE(form->Timer1->Enabled());
        vcltest::FireTimer(form->Timer1);
    }
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i) vcltest::FireTimer(form->tmParalela);
    }
    void Type(int terminal, const QByteArray& keys)
    {
        simulator.PushKeys(terminal, keys);
        // The limit of 200 passes keeps a terminal that stops reading from hanging the test. The
        // three passes afterwards let the work that follows the last key finish, such as sending
        // the order and drawing the answer.
        for (int i = 0; i < 200 && simulator.PendingKeys(terminal) > 0; ++i) vcltest::FireTimer(form->tmParalela);
        Passes(3);
    }
    std::unique_ptr<TfmVentrax> form;
    int quits = 0;
};

TEST_F(VentraxWindow, StartsHiddenAndPollingWithoutAClick)
{
    EXPECT_EQ(form->Caption(), "Servidor Microterminal (MIRAV)");
    EXPECT_EQ(form->btInicia->Caption(), "Inicia");
    EXPECT_EQ(form->edPorta->Text(), "378");
    EXPECT_EQ(form->edTimeOut->Text(), "500");
    EXPECT_EQ(form->tmParalela->Interval(), 10);
    EXPECT_EQ(form->tmAtualiza_Display->Interval(), 1000);
    // The refresh timer runs from the beginning; only the polling timer waits for the start.
    EXPECT_TRUE(form->tmAtualiza_Display->Enabled());
    EXPECT_FALSE(form->tmParalela->Enabled());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    StartUp();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->btInicia->Caption(), "Para");
    EXPECT_TRUE(form->tmParalela->Enabled());
    // The text 378 of the box reaches the switch as hexadecimal.
    EXPECT_EQ(simulator.ConfigPort, 0x378);
    EXPECT_EQ(simulator.ConfigTimeout, 500);
    Passes(1);
    // The first, a middle and the last terminal.
    for (int t : {0, 17, 31}) EXPECT_EQ(Lines(t).last(), "Bem Vindo -> ENTER") << t;
    // A second show does not start anything again.
    form->Abror1->Click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Timer1->Enabled());
    form->Ocultar1->Click();
    EXPECT_FALSE(form->isVisible());

    // Enter leaves the welcome, 12 answers the first prompt and the empty Enter skips Mesa. Then
    // come the bar code and the quantity 2, and the last Enters finish and send. The row stores
    // the 12 in its first column and NULL in the second, and 2 at 4.5 makes 9.
    Type(0, "\r12\r\r7891000100103\r2\r\r\r");
    EXPECT_EQ(Rows(), QStringList({"12|NULL|2|4.5|9|1"}));
    // The refresh tick moves the terminal back to the welcome after its countdown.
    for (int i = 0; i < 4; ++i) vcltest::FireTimer(form->tmAtualiza_Display);
    Passes(1);
    EXPECT_EQ(Lines(0).last(), "Bem Vindo -> ENTER");
}

TEST_F(VentraxWindow, StopAndStartBringEveryTerminalBackToTheWelcome)
{
    StartUp();
    // Leaves terminal 2 in the middle of an order, waiting at the Mesa prompt.
    Type(2, "\r12\r");
    EXPECT_EQ(Lines(2), QStringList({"Mesa:"}));
    form->Abror1->Click();
    vcltest::Press(form->btInicia);
    EXPECT_EQ(form->btInicia->Caption(), "Inicia");
    EXPECT_FALSE(form->tmParalela->Enabled());
    // Stopping also closes the database connection, and the next start opens it again.
    EXPECT_FALSE(form->IBDatabase1->Connected());
    EXPECT_EQ(Lines(2), QStringList({"Mesa:"})) << "the displays stay";
    vcltest::Press(form->btInicia);
    EXPECT_EQ(form->btInicia->Caption(), "Para");
    EXPECT_TRUE(form->IBDatabase1->Connected());
    Passes(1);
    // Terminal 2 is among them: its half-typed entry does not survive the restart.
    for (int t = 0; t < 32; ++t) EXPECT_EQ(Lines(t).last(), "Bem Vindo -> ENTER") << t;
}

TEST_F(VentraxWindow, CloseSaysGoodbyeToStartedTerminalsOnly)
{
    // Before any start: the terminals are not touched.
    vcltest::ShowForm(form.get());
    vcltest::Press(form->btFechar);
    EXPECT_EQ(quits, 1);
    // The form was shown but its start-up timer has not fired, so closing must send nothing to the
    // switch.
    EXPECT_TRUE(simulator.Transcript().empty());
    form.reset();
    EXPECT_TRUE(simulator.Closed) << "the switch is closed with the window";

    // The simulator is the same one as before, and quits goes on counting, hence 2 below.
    form = std::make_unique<TfmVentrax>(simulator, db->Params());
    form->Quit = [this] { ++quits; };
    StartUp();
    Passes(1);
    form->Fechar1->Click();
    EXPECT_EQ(quits, 2);
    EXPECT_FALSE(form->tmParalela->Enabled());
    // One line only: the farewell replaces the welcome instead of being added to it.
    for (int t = 0; t < 32; ++t) EXPECT_EQ(Lines(t), QStringList({"Sistema Desativado!"})) << t;
}

TEST_F(VentraxWindow, BoxesThatAreNotNumbersAndADatabaseThatDoesNotOpen)
{
    // The first message shows '$37G' because the port gets a $ in front, the mark for hexadecimal,
    // before it is converted. The time-out is converted as typed.
    struct Case {
        const char* port;
        const char* timeout;
        const char* message;
    } cases[] = {{"37G", "500", "'$37G' não é um valor inteiro válido"},
                 {"378", "x", "'x' não é um valor inteiro válido"}};
    vcltest::ShowForm(form.get());
    for (const Case& c : cases) {
        form->edPorta->SetText(c.port);
        form->edTimeOut->SetText(c.timeout);
        // Announced before the click, because the dialog comes up while the click is being
        // handled; Verify then checks that it came.
        vcltest::ExpectDialog(c.message);
        vcltest::Press(form->btInicia);
        vcltest::Verify();
        EXPECT_EQ(form->btInicia->Caption(), "Inicia") << c.port;
        EXPECT_FALSE(form->tmParalela->Enabled());
        for (int t = 0; t < 32; ++t) ASSERT_EQ(simulator.ClearCount(t), 0) << "terminal " << t << " reset";
    }

    // The path names a file that does not exist, so the open fails inside the start-up step and
    // its message must name the file.
    auto lost = std::make_unique<TfmVentrax>(
        simulator, QStringList({"SERVER NAME=" + dir.path() + "/nenhum.fdb", "USER NAME=SYSDBA"}));
    lost->Quit = [] {};
    vcltest::ShowForm(lost.get());
    vcltest::ExpectDialog("nenhum.fdb");
    vcltest::FireTimer(lost->Timer1);
    vcltest::Verify();
    EXPECT_EQ(lost->btInicia->Caption(), "Inicia");
    EXPECT_FALSE(lost->tmParalela->Enabled());
    EXPECT_FALSE(lost->isVisible()) << "hidden already when the error comes";
    // The database is opened before the switch is configured, so a failed open leaves the switch
    // untouched.
    EXPECT_EQ(simulator.ConfigPort, -1);
}

TEST_F(VentraxWindow, ASwitchThatDoesNotAnswerStillPolls)
{
    simulator.ConfigResult = false;
    vcltest::ShowForm(form.get());
    vcltest::ExpectDialog("Wtechlpt.dll retornou false");
    vcltest::Press(form->btInicia);
    vcltest::Verify();
    // Unlike a bad box or a missing database, a false answer from the switch does not stop the
    // start: the message is shown and Started stays false, but the button changes and the polling
    // runs.
    EXPECT_FALSE(form->Terminals.Started);
    EXPECT_EQ(form->btInicia->Caption(), "Para");
    EXPECT_TRUE(form->tmParalela->Enabled());
}

TEST_F(VentraxWindow, Picture)
{
    vcltest::ShowForm(form.get());
    // The size is fixed in pixels, so a change to the form's layout has to be repeated here.
    EXPECT_EQ(form->rect().size(), QSize(249, 180));
    EXPECT_TRUE(vcltest::LayoutFaults(form.get()).isEmpty())
        << vcltest::LayoutFaults(form.get()).join("\n").toStdString();
    EXPECT_FALSE(vcltest::SavePng(form.get(), "ventrax_fmVentrax").isEmpty());
}
