#pragma once
// Key filters the stays and rentals screens share.

#include "platform/vcl/StdCtrls.h"

namespace StaysKeys {

// The box takes digits and Backspace only (Tab never reaches a key-press handler of an edit box).
inline void DigitsOnly(TEdit* e)
{
    e->OnKeyPress = [](TObject*, QChar& k) {
        if (!k.isDigit() && k != QChar(VK_BACK)) k = QChar();
    };
}

} // namespace StaysKeys
