#pragma once
// A page control stepped to its next page as VCL's SelectNextPage does: the next page whose tab is
// visible after the active one (the one before it going back), wrapping round; the active page
// stays when no other tab is visible.

#include "platform/vcl/ComCtrls.h"

namespace vcl {

inline void SelectNextPage(TPageControl& pages, bool goForward)
{
    const int count = pages.PageCount();
    int index = pages.ActivePageIndex();
    for (int i = 0; i < count; ++i) {
        index += goForward ? 1 : -1;
        if (index >= count) index = 0;
        if (index < 0) index = count - 1;
        if (pages.Pages(index)->TabVisible()) break;
    }
    pages.SetActivePageIndex(index);
}

} // namespace vcl
