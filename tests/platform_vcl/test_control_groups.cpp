// One state set on a group of controls of different kinds: every one given takes it, the others
// keep theirs.

#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

using namespace vcltest;

namespace {

using ControlGroupsTest = TScreenTest;

// Two tests pass mixed lists of control pointers to the group setters in vcl and keep at least one
// control out of each call, so a setter that touched anything else on the form would fail. The
// list may mix classes, hold the address of a menu item and contain a null pointer.
TEST_F(ControlGroupsTest, EveryControlGivenTakesTheStateAndNoOther)
{
    TForm form;
    auto* edit = new TEdit(&form);
    auto* button = new TButton(&form);
    auto* label = new TLabel(&form);
    auto* outside = new TEdit(&form);
    TMenuItem item(nullptr, "Item");
    ShowForm(&form);
    // Runs both directions: the first pass turns everything off, the second back on, the third off
    // again.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        // Shown first: a hidden menu item reads as disabled.
        vcl::SetVisible(on, edit, button, &item);
        vcl::SetEnabled(on, edit, button, label, &item);
        EXPECT_EQ(edit->Enabled(), on);
        EXPECT_EQ(button->Enabled(), on);
        EXPECT_EQ(label->Enabled(), on);
        EXPECT_EQ(item.Enabled(), on);
        EXPECT_EQ(edit->Visible(), on);
        EXPECT_EQ(button->Visible(), on);
        EXPECT_EQ(item.Visible(), on);
        EXPECT_TRUE(label->Visible() && outside->Visible() && outside->Enabled());
    }
}

TEST_F(ControlGroupsTest, AColourPaintsEachGivenControlOnly)
{
    TForm form;
    auto* edit1 = new TEdit(&form);
    auto* edit2 = new TEdit(&form);
    auto* memo1 = new TMemo(&form);
    edit1->SetColor(clYellow);
    edit2->SetColor(clYellow);
    memo1->SetColor(clYellow);
    // A null in the middle of the list is skipped: memo1, which comes after it, still turns white.
    TEdit* none = nullptr;
    vcl::SetColor(clWhite, edit1, none, memo1);
    EXPECT_EQ(edit1->Color(), clWhite);
    EXPECT_EQ(memo1->Color(), clWhite);
    EXPECT_EQ(edit2->Color(), clYellow);
}

} // namespace
