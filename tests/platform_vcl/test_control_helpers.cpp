// The entry screens' small control idioms: a text put in by the program, a field's two colours, a
// status label, a field left by Enter or Escape, a timer started over.

#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QScopeGuard>
#include <QStringList>

#include <memory>

using namespace vcltest;

namespace {

class ControlHelpersTest : public TScreenTest {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>();
        edit = new TEdit(form.get());
        edit->OnChange = [this](TObject*) { seen << edit->Text(); };
        ShowForm(form.get());
    }
    std::unique_ptr<TForm> form;
    TEdit* edit = nullptr;
    QStringList seen;
};

TEST_F(ControlHelpersTest, SilentTextSkipsTheChangeHandlerOnlyOnce)
{
    edit->SetCharCase(ecUpperCase);
    vcl::SetTextSilently(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ABC")); // still the edit's own setter
    EXPECT_TRUE(seen.isEmpty());
    edit->SetText(QStringLiteral("d"));
    vcl::SetTextSilently(edit, QString());
    edit->SetText(QStringLiteral("e"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("D"), QStringLiteral("E")}));
}

TEST_F(ControlHelpersTest, FieldColoursAndAStatusLabel)
{
    vcl::SetColors(edit, clYellow, clRed);
    EXPECT_EQ(edit->Color(), clYellow);
    EXPECT_EQ(edit->Font().Color(), clRed);
    vcl::SetColors(edit, clWhite, clBlack);
    EXPECT_EQ(edit->Color(), clWhite);
    EXPECT_EQ(edit->Font().Color(), clBlack);
    auto* label = new TLabel(form.get());
    label->SetVisible(false);
    vcl::ShowCaption(label, QStringLiteral("Lendo peso..."), clRed);
    EXPECT_TRUE(label->Visible());
    EXPECT_EQ(label->Caption(), QStringLiteral("Lendo peso..."));
    EXPECT_EQ(label->Font().Color(), clRed);
}

// Enter and Escape move on and back and are spent; any other key stays with the field.
TEST_F(ControlHelpersTest, EnterAndEscapeMoveTheFocusAndAreSpent)
{
    auto* on = new TEdit(form.get());
    auto* back = new TEdit(form.get());
    on->SetVisible(true); // made after the form was shown
    back->SetVisible(true);
    const struct {
        Word key;
        TEdit* focused;
        Word taken;
    } cases[] = {{VK_RETURN, on, VK_RETURN}, {VK_ESCAPE, back, VK_ESCAPE}, {VK_TAB, edit, 0}, {VK_DOWN, edit, 0}};
    for (const auto& c : cases) {
        edit->SetFocus();
        Word key = c.key;
        EXPECT_EQ(vcl::FocusByKey(key, on, back), c.taken) << c.key;
        EXPECT_EQ(key, c.taken ? Word(0) : c.key) << c.key;
        EXPECT_TRUE(c.focused->Focused()) << c.key;
    }
}

TEST_F(ControlHelpersTest, ARestartedTimerRunsWhetherItWasOnOrOff)
{
    // A real timer, whatever mode the tests before left: it runs only with manual timers off.
    const bool manual = TTimer::ManualTimers();
    TTimer::SetManualTimers(false);
    const auto restore = qScopeGuard([manual] { TTimer::SetManualTimers(manual); });
    TTimer timer(form.get());
    timer.SetInterval(60000);
    for (const bool wasOn : {false, true}) {
        timer.SetEnabled(wasOn);
        vcl::RestartTimer(&timer);
        EXPECT_TRUE(timer.Enabled()) << wasOn;
        EXPECT_TRUE(timer.Running()) << wasOn;
    }
}

} // namespace
