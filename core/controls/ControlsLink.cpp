#include "core/controls/ControlsLink.h"

TControlsLink& ControlsLink()
{
    static TControlsLink link;
    return link;
}

void KeepEnterKey(bool on)
{
    if (ControlsLink().SetKeepEnterKey) ControlsLink().SetKeepEnterKey(on);
}
