#pragma once
// The point of sale's entry fields as a view of their own: the code field, the quantity field with
// its step buttons and the touch keypad into them. It owns what a key, a click or a change in these
// fields means; the price preview under them is the screen's own view, handed to it; what it needs
// of the screen around it (ring the line up, move the focus, the touch keypad) is handed to it as a
// few callbacks.

#include "platform/vcl/Controls.h"
#include "pos/cadVendaMercadoRulesLinha.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

class TEdit;
class TPosPricePreview;

// The widgets the fields are shown with (made with the screen).
struct TPosEntryWidgets {
    TEdit* Code = nullptr;
    TEdit* Quantity = nullptr;
    TControl* Table = nullptr;           // the table field, left white when the code field is entered
    TPosPricePreview* Preview = nullptr; // the product under the code field, a moment after a key
};

// What the fields ask of the screen.
struct TPosEntryHost {
    // A line rung up with what the fields hold.
    std::function<void()> Ring;
    // The sale and its lines opened for a code.
    std::function<void()> OpenSale;
    // The same, unless a line row is being typed.
    std::function<void()> OpenLine;
    // Enter in the code field: false when the screen refuses a line now (it tells why).
    std::function<bool()> Typed;
    std::function<void(cadVendaMercadoLinha::TEntryMove)> Focus;
    // The touch station's keypad: what was typed on it, none off a touch station.
    std::function<std::optional<QString>()> Keypad;
    // The code field left: the line row being typed is dropped.
    std::function<void()> CodeLeft;
    // A key changed the code: the search's price no longer holds; false while the withdrawal
    // banner holds the field (the code is then cleared).
    std::function<bool()> CodeTyped;
};

class TPosEntryFields {
public:
    TPosEntryFields(const TPosEntryWidgets& widgets, TPosEntryHost host);

    // ---- The code field ----
    void CodeEntered();
    void CodeLeft();
    // A key typed in the code field: "*" is not typed, it moves the code typed so far to the quantity.
    void CodeKey(QChar& key);
    // The code typed so far moved to the quantity (one when none), the code field emptied.
    void Swap();
    // A key down in the code field (`ctrl`: with Ctrl, a weighed code): the moving keys move, Enter
    // rings the code up.
    void CodeKeyDown(Word& key, bool ctrl);
    void CodeChanged();
    void CodeClicked();
    // The code field emptied without running its change handler.
    void ClearCode();

    // ---- The quantity field and its buttons ----
    void QuantityEntered();
    void QuantityLeft();
    void QuantityKey(QChar& key) const;
    void QuantityKeyDown(Word& key);
    void QuantityClicked();
    // The quantity one up or down, the focus back to the entry.
    void StepQuantity(int step);

    // The touch keypad's text put into `field`; what was typed (none off a touch station).
    std::optional<QString> KeypadInto(TEdit* field);

private:
    TPosEntryWidgets w_;
    TPosEntryHost host_;
};
