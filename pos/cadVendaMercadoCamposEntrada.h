#pragma once
// The point of sale's entry fields as a view of their own: the code field, the quantity field with
// its step buttons, the price preview under them and the scale's reading into the quantity. It
// owns what a key, a click or a change in these fields means; what it needs of the screen around
// it (ring the line up, move the focus, the touch keypad, the preview's state) is handed to it as a
// few callbacks.

#include "platform/vcl/Controls.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoRulesLinha.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

class TDatabase;
class TDataSet;
class TEdit;
class TImage;
class TLabel;
class TPanel;
class TTimer;

// The widgets the fields are shown with (made with the screen).
struct TPosEntryWidgets {
    TEdit* Code = nullptr;
    TEdit* Quantity = nullptr;
    TLabel* QuantityUnit = nullptr; // "Qtde" / "Kg"
    TLabel* ScaleStatus = nullptr;  // "Lendo peso...": shown while the scale is on
    TTimer* Preview = nullptr;      // the price preview's pause after a key
    TPanel* Status = nullptr;       // the screen's status line
    TLabel* Name = nullptr;         // the preview: the product's name, stock and value
    TLabel* Stock = nullptr;
    TLabel* Value = nullptr;
    TImage* Photo = nullptr;       // the line's product photo
    TImage* Picture = nullptr;     // the company picture shown instead of it
    TDataSet* ScaleRows = nullptr; // the station's scale row
    TControl* Table = nullptr;     // the table field, left white when the code field is entered
};

// What the fields ask of the screen.
struct TPosEntryHost {
    TDatabase* Db = nullptr;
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
    // The preview read: true when the photo of the line before goes.
    std::function<bool(const cadVendaMercadoDados::TPreview&)> PreviewRead;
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

    // ---- The price preview ----
    // The timer's end: the product of the typed code shown with its stock and value.
    void ShowPreview();
    void ClearPreview();

    // ---- The scale ----
    // The scale turned on (the weight read into the quantity) or, when on, off.
    void ToggleScale();
    // A reading of the scale.
    void Weighed(double weight);
    cadVendaMercadoDados::TScaleRow ScaleRow();

private:
    TPosEntryWidgets w_;
    TPosEntryHost host_;
};
