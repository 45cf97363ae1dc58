#pragma once
// The point of sale's entry fields as a view of their own: the code field, the quantity field with
// its step buttons, the touch keypad into them, the product search and registration they open,
// and the focus among them and the header's fields. It owns what a key, a click or a change in
// these fields means; the price preview under them is the screen's own view, handed to it; what it
// needs of the screen around it (ring the line up, move the focus, the dialog mark) is handed to it
// as a few callbacks.

#include "platform/vcl/Controls.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoRulesLinha.h"

#include <QChar>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TDatabase;
class TDBEdit;
class TEdit;
class TPanel;
class TPosPricePreview;
namespace cadVendaMercadoPosta {
struct TSearchPrice;
}

// The widgets the fields are shown with (made with the screen).
struct TPosEntryWidgets {
    TEdit* Code = nullptr;
    TEdit* Quantity = nullptr;
    TControl* Table = nullptr;           // the table field, left white when the code field is entered
    TPosPricePreview* Preview = nullptr; // the product under the code field, a moment after a key
    QWidget* Screen = nullptr;           // the owner of the keypad, search and registration dialogs
    TDatabase* Db = nullptr;             // where they search and register
    // The header's fields the focus moves among (TableField is the table field as an edit).
    TPanel* Header = nullptr;
    TDBEdit *TableField = nullptr, *Identification = nullptr, *Comanda = nullptr;
    TEdit* Seller = nullptr;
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
    // The touch keypad in place of the station's own (empty: the keypad dialog on a touch station).
    std::function<std::optional<QString>()> Keypad;
    std::function<QString(const QString& column)> Station;
    // Only tables are sold (EMPRESA.SOMENTEMESA); the table field takes a focus sent to it with no
    // code typed.
    std::function<bool()> OnlyTables;
    std::function<void()> FocusTable;
    // The code field left: the line row being typed is dropped.
    std::function<void()> CodeLeft;
    // A key changed the code: the search's price no longer holds; false while the withdrawal
    // banner holds the field (the code is then cleared).
    std::function<bool()> CodeTyped;
    // The screen's dialog mark, held while a dialog of the fields is open.
    std::function<std::shared_ptr<void>()> Mark;
    // The logged user's right of a column ("N": refused).
    std::function<QString(const QString& column)> Right;
    // The withdrawal banner holds the fields: no search opens.
    std::function<bool()> Withdrawal;
    // The search closed, with the price-table row chosen (none: a product's own price); true
    // when a search from the keyboard only fills the code in.
    std::function<bool(const std::optional<cadVendaMercadoPosta::TSearchPrice>&)> Searched;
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
    // A line rung up: the preview stops, and the line stops here unless the rule lets it go on (a
    // code while the screen starts, one moved to the quantity, a weight not yet stable, no code);
    // `weighing`: the scale's reading is not stable yet.
    cadVendaMercadoEntrada::TEntryStop Stops(bool startingUp, const QString& code, bool weighing);
    // A line stored: the code emptied, one unit, no preview; the code field takes the focus when
    // `focus`.
    void NextLine(bool focus);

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
    // What was typed on the touch station's keypad, none off a touch station.
    std::optional<QString> TouchKeypad();

    // ---- The focus among the entry and the header's fields ----
    cadVendaMercadoLinha::TEntryFields Fields() const;
    TControl* Control(cadVendaMercadoLinha::TFocusTarget target) const;
    void Focus(cadVendaMercadoLinha::TEntryMove move);

    // ---- The product search and registration ----
    // A double click in the code field: the search, unless the banner holds the field or the
    // user has no right to it ("Bloqueado!").
    void SearchAsked();
    // The price search (`fromButton`: its touch layout); the code chosen is rung up, unless a
    // search from the keyboard only fills it in.
    void Search(bool fromButton);
    // "&Produtos": the product registration, a supervisor's keypad first without the right.
    void Register();

private:
    TPosEntryWidgets w_;
    TPosEntryHost host_;
};
