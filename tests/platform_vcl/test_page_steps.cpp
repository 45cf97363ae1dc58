// A page control stepped to its next visible page.

#include "platform/vcl/PageSteps.h"
#include "platform/vcl/TestingMain.h"

using namespace vcltest;

namespace {

using PageControlTest = TScreenTest;

TEST_F(PageControlTest, TheNextPageSkipsHiddenTabsAndWrapsRound)
{
    TForm form;
    auto* pages = new TPageControl(&form);
    for (int i = 0; i < 5; ++i) new TTabSheet(pages);
    ShowForm(&form);
    // Gives the pages their visibility in index order; the list must not be longer than the five
    // pages made above.
    auto shown = [&](std::initializer_list<bool> visible) {
        int i = 0;
        for (bool v : visible) pages->Pages(i++)->SetTabVisible(v);
    };
    shown({true, false, true, true, false});
    // Pages 0, 2 and 3 are shown. Forward from 3 passes hidden 4 and wraps to 0; back from 0 wraps
    // to 4, which is hidden, and so lands on 3.
    const struct {
        int from;
        bool forward;
        int to;
    } cases[] = {{0, true, 2}, {3, true, 0}, {0, false, 3}, {2, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.forward ? " forward" : " back"));
        // Each case sets its own start, so none depends on where the last one ended.
        pages->SetActivePageIndex(c.from);
        vcl::SelectNextPage(*pages, c.forward);
        EXPECT_EQ(pages->ActivePageIndex(), c.to);
    }
    // No other tab shown: the page stays.
    shown({false, false, true, false, false});
    pages->SetActivePageIndex(2);
    vcl::SelectNextPage(*pages, true);
    EXPECT_EQ(pages->ActivePageIndex(), 2);
}

} // namespace
