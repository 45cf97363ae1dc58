#pragma once
// The point of sale's header fields as a view of their own: the table (or numbered bill) field,
// the comanda and seller fields, the seller's keep box, the return box, the identification field
// the sale date and the kind of sale. It owns what a key, a click or leaving one of them means; the sale row and its
// lines are handed to it, and what it needs of the screen around it (load a sale, ring a line up,
// move the focus) goes through a few callbacks.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QObject;
class TCheckBox;
class TDataSet;
class TDatabase;
class TDBEdit;
class TDBRadioGroup;
class TEdit;
class TLabel;
class TPanel;
struct TcadVendaMercadoState;
namespace cadVendaMercadoLinha {
struct TEntryFields;
}
namespace cadVendaMercadoRules {
enum class TLoadFocus;
}
namespace cadVendaMercadoCabecalho {
enum class THeaderField;
}

// The widgets of the header, found by their names under the screen.
struct TPosHeaderUi {
    TPanel* Panel2 = nullptr;               // the header
    TDBEdit* suiDBEdit1 = nullptr;          // NOTA_MESA (NF on numbered bills)
    TDBEdit* suiDBEdit9 = nullptr;          // NOTA_MESACOMANDA
    TEdit* suiEdit2 = nullptr;              // seller code
    TLabel* Label42 = nullptr;              // seller name
    TCheckBox* suiCheckBox5 = nullptr;      // "Fixar"
    TCheckBox* suiCheckBox4 = nullptr;      // "À Vista"
    TCheckBox* suiCheckBox2 = nullptr;      // "Devolução"
    TDBEdit* suiDBEdit3 = nullptr;          // NOTA_IDENTIFICACAO
    TEdit* FlatEdit1 = nullptr;             // the sale date
    TCheckBox* suiCheckBox1 = nullptr;      // the date kept
    TDBRadioGroup* DBRadioGroup1 = nullptr; // the kind of sale
    TPanel* Panel27 = nullptr;              // the delivery panel
    TEdit* suiDBEdit6 = nullptr;            // the delivery phone
    TEdit* suiEdit1 = nullptr;              // the product code
    TEdit* suiDBEdit2 = nullptr;            // the quantity

    void Setup(const QObject& screen);
};

class TPosHeaderFields {
public:
    using TColumns = QList<std::pair<QString, QVariant>>;
    struct TCalls {
        std::function<QString(const QString& column)> Company;
        std::function<TModalResult(const QString& text, TMsgDlgType type)> Warn;
        std::function<void(const TColumns&)> SetColumns; // into the sale row, put in edit first
        std::function<bool()> StaysUnprinted;            // unprinted lines keep the operator
        std::function<void()> FocusTable;                // the table field, the entry white
        std::function<void()> ReturnFocus;
        std::function<void(cadVendaMercadoRules::TLoadFocus)> Focus;
        std::function<cadVendaMercadoLinha::TEntryFields()> Entry;
        std::function<void()> Ring;                     // a line rung up with the entry's code
        std::function<std::optional<QString>()> Keypad; // none off a touch station
        std::function<std::optional<QString>(TEdit*)> KeypadInto;
        std::function<int()> ShownTable;
        std::function<void(int sale)> Reload; // 0: the sale searched again
        std::function<void()> LoadLines;      // the open sale and its lines listed
        std::function<void()> NextSale;
        std::function<void()> DropLine;       // a line row being typed dropped
        std::function<void()> Settle;         // the focus moves once a loaded sale settled
        std::function<bool()> Blocked;        // the station refuses selling now
        std::function<int()> Sale;            // the current sale's number
        std::function<void()> DeliveryNumber; // the next delivery number for the sale
    };
    TPosHeaderFields(const QObject& screen, TDatabase& db, TDataSet& sale, TDataSet& lines,
                     TcadVendaMercadoState& state, TCalls calls);
    TPosHeaderFields(const TPosHeaderFields&) = delete;
    TPosHeaderFields& operator=(const TPosHeaderFields&) = delete;

    TPosHeaderUi Ui;

    // ---- The table field ----
    void TableEntered();
    void TableKey(QChar& key) const;
    // Enter or Esc on a product's code typed there rings it up on the next sale.
    void TableKeyDown(Word& key);
    void TableClicked();
    // The typed table's sale loaded, or the typing refused.
    void TableLeft();
    // Leaving the table field checks it only once the screen has started.
    void ArmTableExit(bool armed);
    // Numbered bills: the table field types the bill's number.
    void NumberedBills();

    // ---- The comanda and seller fields ----
    void ComandaKeyDown(Word& key);
    void SellerKeyDown(Word& key);
    void KeepSellerClicked();
    void ReturnClicked();

    // ---- A new sale ----
    // A new sale row: the seller typed for the last table goes unless it is kept.
    void NewRecord();
    // The new sale's header: the delivery panel for its kind, the return mark off, today's date;
    // the sale date it is written with.
    rtl::TDateTime NewSale();

    // ---- The kind of sale ----
    // The operator's choice stored (the table's sale discarded, a delivery numbered) and the
    // delivery panel shown for a delivery.
    void KindChanged();

private:
    void HeaderKey(cadVendaMercadoCabecalho::THeaderField field, Word& key);
    bool KeypadIntoColumn(const char* column);
    bool Numbered() const;

    TDatabase& db_;
    TDataSet& sale_;
    TDataSet& lines_;
    TcadVendaMercadoState& state_;
    TCalls calls_;
};
