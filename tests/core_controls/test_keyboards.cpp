// The on-screen keyboards as their callers use them: created, shown modally, the result read.

#include "core/controls/ControlsLink.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoAlphaU.h"
#include "core/controls/TecladoNumericoU.h"
#include "platform/vcl/TestingMain.h"

#include <functional>

namespace {

// Shows the numeric and alphabetic keyboards through real modal runs and checks the text, the
// modal result and the flags they leave behind. A test queues a handler with ExpectModal and then
// calls ShowModal, which runs the handler against the form while it is on view; the handler
// therefore has to be queued first. ControlsLink() is state shared between tests, so the fixture
// resets it before and after a test and records in keepEnterKey what the keypad asks for. Amounts
// are expected with a decimal comma and a point for thousands.
class KeyboardTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // Replacing the whole struct drops hooks left by an earlier test before this fixture sets
        // its own.
        ControlsLink() = TControlsLink();
        ControlsLink().SetKeepEnterKey = [this](bool on) { keepEnterKey = on; };
    }
    void TearDown() override
    {
        // The hook captures this, so it has to go before the fixture object is destroyed.
        ControlsLink() = TControlsLink();
        vcltest::TScreenTest::TearDown();
    }

    // Runs the keypad as a caller does; keys presses its keys while it is shown.
    TModalResult Keypad(double amount, const std::function<void(TTecladoNumericoF&)>& keys, QString& result,
                        bool noQuickAmounts = false)
    {
        TTecladoNumericoF keypad;
        // Both settings go in before ShowModal, because the handler already reads the suggestion
        // and the quick keys.
        keypad.InitialAmount = rtl::Currency(amount);
        keypad.NoQuickAmounts = noQuickAmounts;
        // With mrNone the closing is left to keys: the cases passed in end with a press that
        // closes the keypad, and the modal result is the one that press gave.
        vcltest::ExpectModal<TTecladoNumericoF>([&](TTecladoNumericoF& f) { keys(f); }, mrNone);
        const TModalResult r = keypad.ShowModal();
        // The keypad object outlives its modal run, so the display can still be read here, as a
        // caller reads it.
        result = keypad.FlatEdit1->Text();
        return r;
    }
    static void Digit(TTecladoNumericoF& f, int d) { vcltest::Press(f.DigitKeys[size_t(d)]); }
    static QStringList ShownQuickAmounts(TTecladoNumericoF& f)
    {
        QStringList out;
        // isVisible() is false for children of a hidden form, so this list is useful only from
        // inside the modal handler.
        for (auto* q : f.QuickAmounts)
            if (q->isVisible()) out << q->Caption();
        return out;
    }

    // Last value given to SetKeepEnterKey: true while the keypad is shown, false once it has
    // closed.
    bool keepEnterKey = false;
};

TEST_F(KeyboardTest, KeypadSuggestsTheAmountAndQuickAmountsByItsBracket)
{
    // The pair 4,99 and 5,00 pins the edge between two brackets: 5,00 and above offers 10 to 100,
    // 4,99 offers 5 to 50. 2,00 still belongs to the middle bracket, while 1,50 offers 2 to 20.
    // Zero gives an empty display with no quick keys, and noQuick hides the keys but keeps the
    // suggestion.
    const struct {
        double amount;
        bool noQuick;
        const char* shown;
        QStringList quick;
    } cases[] = {
        {37.50, false, "37,50", {"10,00", "20,00", "50,00", "100,00"}},
        {5.00, false, "5,00", {"10,00", "20,00", "50,00", "100,00"}},
        {4.99, false, "4,99", {"5,00", "10,00", "20,00", "50,00"}},
        {3.20, false, "3,20", {"5,00", "10,00", "20,00", "50,00"}},
        {2.00, false, "2,00", {"5,00", "10,00", "20,00", "50,00"}},
        {1.50, false, "1,50", {"2,00", "5,00", "10,00", "20,00"}},
        {0, false, "", {}},
        {1234.5, false, "1.234,50", {"10,00", "20,00", "50,00", "100,00"}},
        {37.50, true, "37,50", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        QString result;
        // Filled during the modal run and compared after it, since the visible keys cannot be read
        // once the form has closed.
        QStringList quick;
        QString shown;
        Keypad(
            c.amount,
            [&](TTecladoNumericoF& f) {
                shown = f.FlatEdit1->Text();
                quick = ShownQuickAmounts(f);
                EXPECT_TRUE(f.FlatEdit1->Focused());
                EXPECT_TRUE(keepEnterKey) << "the keypad takes Escape for itself";
                vcltest::PressKey(f.FlatEdit1, VK_ESCAPE);
            },
            result, c.noQuick);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(quick, c.quick);
        // Escape keeps what the display shows: the caller takes the suggestion as entered.
        EXPECT_EQ(result, c.shown);
        EXPECT_FALSE(keepEnterKey);
    }
}

TEST_F(KeyboardTest, KeypadKeysBuildTheAmount)
{
    const struct {
        const char* name;
        double amount;
        std::function<void(TTecladoNumericoF&)> keys;
        const char* result;
        TModalResult modal;
    } cases[] = {
        {"first key replaces the suggestion", 37.50,
         [](TTecladoNumericoF& f) {
             // The suggestion 37,50 is replaced by the first digit, so 4 gives "4" and not
             // "37,504"; the 0 then appends to make "40".
             Digit(f, 4);
             EXPECT_EQ(f.FlatEdit1->Text(), "4");
             Digit(f, 0);
             vcltest::Press(f.KeyOK);
         },
         "40", mrOk},
        {"APAGAR on the suggestion, then a digit", 37.50,
         [](TTecladoNumericoF& f) {
             // APAGAR removes the last character and turns the suggestion into typed text, so the
             // 4 that follows appends to "37,5" instead of replacing it.
             vcltest::Press(f.KeyApagar);
             EXPECT_EQ(f.FlatEdit1->Text(), "37,5");
             Digit(f, 4);
             vcltest::Press(f.KeyOK);
         },
         "37,54", mrOk},
        {"comma and APAGAR on an empty display", 0,
         [](TTecladoNumericoF& f) {
             // APAGAR with nothing to remove must leave the display usable; the result "1,5" also
             // shows that typed amounts are not padded to two decimals.
             vcltest::Press(f.KeyApagar);
             Digit(f, 1);
             vcltest::Press(f.KeyComma);
             Digit(f, 5);
             vcltest::Press(f.KeyOK);
         },
         "1,5", mrOk},
        {"LIMPAR then digits", 3.20,
         [](TTecladoNumericoF& f) {
             vcltest::Press(f.KeyLimpar);
             EXPECT_EQ(f.FlatEdit1->Text(), "");
             Digit(f, 9);
             vcltest::Press(f.KeyOK);
         },
         "9", mrOk},
        {"F4 empties the display", 37.50,
         [](TTecladoNumericoF& f) {
             vcltest::PressKey(f.FlatEdit1, VK_F4);
             // F4 clears without closing, so the keypad is still there to take the 7.
             EXPECT_TRUE(f.isVisible());
             Digit(f, 7);
             vcltest::Press(f.KeyOK);
         },
         "7", mrOk},
        {"a quick amount enters itself and closes", 37.50,
         [](TTecladoNumericoF& f) { vcltest::Press(f.QuickAmounts[2]); }, "50,00", mrOk},
        {"X empties and closes", 37.50, [](TTecladoNumericoF& f) { vcltest::Press(f.KeyX); }, "", mrCancel},
    };
    // The quick-amount case presses index 2, the third key, which is 50,00 in the bracket of
    // 37,50, and gets mrOk without pressing OK.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        EXPECT_EQ(Keypad(c.amount, c.keys, result), c.modal);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(KeyboardTest, AlphaKeyboardInPasswordModeShowsStarsAndReturnsTheText)
{
    TTecladoAlphaF keyboard;
    // Two fields share the work: FlatEdit2 is on view with the stars, while the hidden FlatEdit1
    // ends up with the plain text that callers read.
    keyboard.PasswordMode = true;
    QString shown;
    vcltest::ExpectModal<TTecladoAlphaF>(
        [&](TTecladoAlphaF& f) {
            EXPECT_FALSE(f.FlatEdit1->isVisible());
            EXPECT_TRUE(f.FlatEdit2->isVisible());
            EXPECT_TRUE(f.FlatEdit2->Focused());
            for (const char* key : {"A", "B", "C"}) vcltest::Press(f.CharKey(key));
            EXPECT_TRUE(f.FlatEdit2->Focused()) << "the focus goes back to the field on view";
            shown = f.FlatEdit2->displayText();
            vcltest::Press(f.KeyOK);
        },
        mrNone);
    EXPECT_EQ(keyboard.ShowModal(), mrOk);
    EXPECT_EQ(shown, "***");
    EXPECT_EQ(keyboard.FlatEdit1->Text(), "ABC");
    EXPECT_TRUE(keyboard.Confirmed);
}

TEST_F(KeyboardTest, AlphaKeysTypeIntoTheTextAreaAsAKeyboardWould)
{
    TTecladoAlphaF keyboard;
    keyboard.FlatEdit1->SetText("OI");
    vcltest::ExpectModal<TTecladoAlphaF>(
        [&](TTecladoAlphaF& f) {
            // Typed on a physical keyboard, the text turns upper case.
            vcltest::Type(f.FlatEdit1, "ab");
            EXPECT_EQ(f.FlatEdit1->Text(), "OIAB");
            // Backspace cuts "OIAB" to "OIA"; the space and the six characters then complete the
            // first line.
            vcltest::Press(f.KeyBackspace);
            vcltest::Press(f.KeySpace);
            for (const char* key : {"\xC3\x87", ",", ".", "/", "7", "0"})
                vcltest::Press(f.CharKey(QString::fromUtf8(key)));
            vcltest::Press(f.KeyEnter);
            vcltest::Press(f.CharKey("Z"));
            // The arrows move the caret: a letter before the "Z", then one a line up, after the "O".
            vcltest::Press(f.KeyLeft);
            // Q goes in before the Z and leaves the caret at column 1 of the second line. Up keeps
            // that column, which on the first line lies between O and I, so M gives "OMIA".
            vcltest::Press(f.CharKey("Q"));
            vcltest::Press(f.KeyUp);
            vcltest::Press(f.CharKey("M"));
            EXPECT_TRUE(f.FlatEdit1->Focused());
            vcltest::Press(f.KeyOK);
        },
        mrNone);
    EXPECT_EQ(keyboard.ShowModal(), mrOk);
    EXPECT_EQ(keyboard.FlatEdit1->Text(), QString::fromUtf8("OMIA \u00C7,./70\nQZ"));
    EXPECT_TRUE(keyboard.Confirmed);
}

TEST_F(KeyboardTest, AlphaXAndLimparEmptyTheText)
{
    {
        TTecladoAlphaF keyboard;
        keyboard.FlatEdit1->SetText("JOAO");
        vcltest::ExpectModal<TTecladoAlphaF>([](TTecladoAlphaF& f) { vcltest::Press(f.KeyX); }, mrNone);
        // X also wipes text set before the keyboard was shown, so a caller that reads the text
        // without checking the result gets an empty one.
        EXPECT_EQ(keyboard.ShowModal(), mrCancel);
        EXPECT_EQ(keyboard.FlatEdit1->Text(), "");
        EXPECT_FALSE(keyboard.Confirmed);
    }
    TTecladoAlphaF keyboard;
    keyboard.FlatEdit1->SetText("JOAO");
    vcltest::ExpectModal<TTecladoAlphaF>(
        [](TTecladoAlphaF& f) {
            // LIMPAR empties the text but keeps the keyboard open, as the K typed next shows.
            vcltest::Press(f.KeyLimpar);
            vcltest::Press(f.CharKey("K"));
            vcltest::Press(f.KeyOK);
        },
        mrNone);
    keyboard.ShowModal();
    EXPECT_EQ(keyboard.FlatEdit1->Text(), "K");
    EXPECT_TRUE(keyboard.Confirmed);
}

TEST_F(KeyboardTest, Snapshots)
{
    TTecladoNumericoF keypad;
    keypad.InitialAmount = rtl::Currency(37.5);
    // This handler presses no key, so mrCancel is given to end the modal run after the picture is
    // taken.
    vcltest::ExpectModal<TTecladoNumericoF>(
        [](TTecladoNumericoF& f) { EXPECT_FALSE(vcltest::SavePng(&f, "teclado-numerico").isEmpty()); }, mrCancel);
    keypad.ShowModal();
    TTecladoAlphaF keyboard;
    keyboard.FlatEdit1->SetText("RUA DAS FLORES, 123");
    vcltest::ExpectModal<TTecladoAlphaF>(
        [](TTecladoAlphaF& f) { EXPECT_FALSE(vcltest::SavePng(&f, "teclado-alfanumerico").isEmpty()); }, mrCancel);
    keyboard.ShowModal();
}

} // namespace
