/*
 * Matches a pressed key against those a control wants and zeroes it through the reference when
 * taken, so later handlers find none.
 */
#include "sales/ControlKeys.h"

#include "platform/vcl/Controls.h"

namespace ControlKeys {

bool TakeKey(uint16_t& key, uint16_t wanted, bool enabled)
{
    if (key != wanted || !enabled) return false;
    key = 0;
    return true;
}

bool TakeChar(QChar& key, QChar wanted)
{
    if (key != wanted) return false;
    key = QChar();
    return true;
}

TListKey ListKey(uint16_t& key, bool deleteClears)
{
    TListKey action = TListKey::None;
    if (key == VK_RETURN) action = TListKey::Next;
    else if (key == VK_ESCAPE) action = TListKey::Back;
    else if (key == VK_DELETE && deleteClears) action = TListKey::Clear;
    // Other keys, and Delete without deleteClears, pass on unchanged.
    if (action != TListKey::None) key = 0;
    return action;
}

} // namespace ControlKeys
