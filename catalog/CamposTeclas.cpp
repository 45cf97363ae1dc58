/*
 * Wraps a control's key handlers in closures that test for Enter and Escape first and pass other
 * keys on to the handlers found there.
 */
#include "catalog/CamposTeclas.h"

#include "platform/vcl/Controls.h"

namespace catalog {

void OwnEnterEscape(TControl* c, std::function<void()> enter, std::function<void()> escape)
{
    // The old handler is copied before the assignment replaces it, so repeated calls chain.
    c->OnKeyDown = [enter, escape, previous = c->OnKeyDown](TObject* s, Word& k, TShiftState sh) {
        if (k == VK_RETURN && enter && sh.Empty()) {
            k = 0;
            enter();
        } else if (k == VK_ESCAPE && escape && sh.Empty()) {
            k = 0;
            escape();
        } else if (previous) {
            previous(s, k, sh);
        }
    };
    c->OnKeyPress = [previous = c->OnKeyPress](TObject* s, QChar& ch) {
        if (ch == QChar(13) || ch == QChar(27)) {
            ch = QChar();
            return;
        }
        if (previous) previous(s, ch);
    };
}

} // namespace catalog
