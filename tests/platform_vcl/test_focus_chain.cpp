// The names along the focus: the focused control first, then what holds it, up to the window.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FocusChain.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>

using namespace vcltest;
using vcl::FocusChain;

namespace {

class FocusChainTest : public TScreenTest {};

TEST_F(FocusChainTest, NamesTheFocusedControlAndWhatHoldsItUpToTheWindow)
{
    TForm form;
    form.setObjectName(QStringLiteral("cadTeste"));
    form.SetBounds(0, 0, 400, 300);
    auto* panel = new TPanel(&form);
    panel->SetName(QStringLiteral("Panel14"));
    panel->SetBounds(0, 0, 300, 200);
    auto* edit = new TEdit(panel);
    edit->SetName(QStringLiteral("suiEdit1"));
    auto* loose = new TEdit(&form);
    loose->SetName(QStringLiteral("suiEdit2"));
    loose->SetTop(220);
    ShowForm(&form);

    edit->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(FocusChain(form), QStringList({"suiEdit1", "Panel14"}));
    // Seen from the panel, the chain ends below it.
    EXPECT_EQ(FocusChain(*panel), QStringList({"suiEdit1"}));
    loose->SetFocus();
    EXPECT_EQ(FocusChain(form), QStringList({"suiEdit2"}));
    // Focus outside the window: every parent of the focused control, its own window included.
    EXPECT_EQ(FocusChain(*panel), QStringList({"suiEdit2", "cadTeste"}));
}

} // namespace
