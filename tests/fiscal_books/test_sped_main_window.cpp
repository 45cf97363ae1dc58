// "SPED Fiscal" from the main window: after the supervisor keypad for a user without the right,
// at once for one with it; the SPED-only start opens the screen and ends the program when it
// closes.

#include "core/LoginU.h"
#include "core/principalU.h"
#include "fiscal/books/sped/SpedScreens.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;

namespace {

// The main window whose end of the program is counted instead of carried out.
class TCountingMain : public TprincipalF {
public:
    // Counting lets a test check when the end is requested and still go on to its remaining
    // expectations.
    void Terminate() override { ++terminated; }
    int terminated = 0;
};

class SpedMainWindow : public SpedTest {
protected:
    void SetUp() override
    {
        SpedTest::SetUp();
        // The registration is undone by name in TearDown, so it does not carry over to the next
        // test.
        SpedScreens::RegisterScreens();
        // The hook records each request as right/text and returns refuse, where true keeps the
        // screen closed. It captures the fixture, so TearDown has to reset it before the fixture
        // goes away.
        PrincipalHooks::Keypad() = [this](const QString& right, const QString& text) {
            keypad << right + "/" + text;
            return refuse;
        };
        window = std::make_unique<TCountingMain>();
    }
    void TearDown() override
    {
        window.reset();
        PrincipalScreens::Unregister("TcadSpedF");
        PrincipalHooks::Reset();
        SpedTest::TearDown();
    }
    // Inserts the user, opens the user query on that login and only then applies the rights, since
    // the window reads them from the open query.
    void User(int code, const QString& login, const QString& right)
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, USUARIOS_REL_SPEDFISCAL) VALUES (?, ?, 'ATIVO', ?)",
                {code, login, right});
        dadosF->OpenUsuarios(login);
        window->ApplyRights(*dadosF->qryUsuarios);
    }
    std::unique_ptr<TCountingMain> window;
    QStringList keypad;
    bool refuse = false;
};

TEST_F(SpedMainWindow, TheEntryAsksForTheRightOfAUserWithoutIt)
{
    User(50, "ANA", "N");
    // The button stays enabled without the right, because the right is asked for on the click.
    ASSERT_TRUE(window->suiButton16->isEnabled());
    refuse = true;
    window->suiButton16->Click();
    EXPECT_EQ(S(keypad.join(",")), "USUARIOS_REL_SPEDFISCAL/REL.SPED FISCAL");
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    refuse = false;
    // The global pointer refers to the screen while it is open and must be null again once it has
    // closed.
    vcltest::ExpectModal<TcadSpedF>([](TcadSpedF& f) { EXPECT_EQ(cadSpedF, &f); });
    window->suiButton16->Click();
    vcltest::Verify();
    EXPECT_EQ(keypad.size(), 2);
    EXPECT_EQ(cadSpedF, nullptr);
}

TEST_F(SpedMainWindow, TheEntryOpensAtOnceForAUserWithTheRight)
{
    User(51, "BETO", "S");
    // The empty callback only lets the screen open and close; Verify then confirms that it was
    // shown.
    vcltest::ExpectModal<TcadSpedF>([](TcadSpedF&) {});
    window->suiButton16->Click();
    vcltest::Verify();
    EXPECT_TRUE(keypad.isEmpty());
}

TEST_F(SpedMainWindow, TheSpedOnlyStartOpensTheScreenAndEndsTheProgram)
{
    TLoginF login(nullptr, *window);
    // The flag must be set before the login timer fires, as that is the moment the start is
    // decided.
    window->SpedOnlyRun = true;
    // The count is still 0 while the screen is open and 1 afterwards, which shows that the program
    // ends on closing and not on opening.
    vcltest::ExpectModal<TcadSpedF>([&](TcadSpedF&) { EXPECT_EQ(window->terminated, 0); });
    login.Timer1->SetEnabled(true);
    // The timer is fired by hand, so the test does not wait for its interval.
    vcltest::FireTimer(login.Timer1);
    vcltest::Verify();
    EXPECT_EQ(window->terminated, 1);
    EXPECT_FALSE(login.isVisible());
}

} // namespace
