#pragma once
// The pasta dish builder without widgets: the 25 boxes (five pastas, five sauces, fifteen
// ingredients in five rows of three), the six group toggles and "Cliente Montar" as flags, the
// sizes and their products, the quantity steps, the checks of "F4 Salvar", the CAD_MACARRAO row
// and the last dish of a sale or of earlier deliveries to the same telephone.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class TDatabase;
class TAcaiItems;

namespace cadMontaMacarraoRules {

inline constexpr int kPastas = 5, kSauces = 5, kIngredients = 15;
inline constexpr int kBoxes = kPastas + kSauces + kIngredients; // 25
inline constexpr int kToggles = 6; // "&1-Todos" sauces, "&2-Todos" .. "&6-Todos" ingredient rows
inline constexpr int kFirstSauce = kPastas, kFirstIngredient = kPastas + kSauces;
inline constexpr int kSizes = 4; // 500, 800, 850, 1200

extern const QString kUnavailable; // "Indisponível"

// The component names ma1..ma5, mo1..mo5, in1..in15 and the design captions.
QString BoxName(int box);
const std::array<QString, kBoxes>& DesignCaptions();
// The fifteen ingredient captions from the pasta ingredients in description order: without any
// the design captions, else the rows in order and "Indisponível" for the boxes left over.
std::array<QString, kIngredients> IngredientCaptions(const QStringList& descriptions);

// The boxes a toggle ticks and unticks.
QList<int> ToggleMembers(int toggle);

struct TState {
    std::array<bool, kBoxes> Ticked{};
    std::array<bool, kBoxes> Enabled{}; // an "Indisponível" box is never ticked
    std::array<bool, kToggles> Toggles{};
    bool ClientAssembles = false;
    TState() { Enabled.fill(true); }
};
// Marks the "Indisponível" boxes disabled (unticked) and the others enabled.
void ApplyCaptions(TState& s, const std::array<QString, kBoxes>& captions);
// A click on a box (it changes its tick), on a toggle, on "&Cliente Montar".
void ClickBox(TState& s, int box);
void ClickToggle(TState& s, int toggle);
void ClickClientAssembles(TState& s);

// ---- Sizes ----
int SizeGrams(int size);                    // 500, 800, 850, 1200
QString SizeText(int size);                 // "500GR" ...
int SizeOfText(const QString& stored);      // -1 when none
int SizeOfProductName(const QString& name); // the last of "1200", "850", "800", "500" the name has; -1
struct TSizeProduct {
    int Code = 0;
    QString Name;
    rtl::Currency Price;
};
// The first active "MACARRÃO" product named for the size; none: "Tamanho não cadastrado!".
std::optional<TSizeProduct> SizeProduct(TDatabase& db, int size);
extern const QString kSizeUnknown;

// ---- Quantity ----
// A whole number, or 1 when the text is not one.
int QuantityOf(const QString& text);
QString StepQuantity(const QString& text, int delta);

// ---- Saving ----
enum class TFocus { None, FirstPasta, FirstSauce, FirstIngredient, Size, Quantity };
struct TRefusal {
    QString Message; // empty: the dish may be saved
    TFocus Focus = TFocus::None;
};
TRefusal Check(const TState& s, int size, const QString& quantityText);

struct TDish {
    TState State;
    std::array<QString, kBoxes> Captions;
    int Size = -1;
    QString Quantity = QStringLiteral("1");
    rtl::Currency UnitPrice;
    QString Note;
    std::optional<TSizeProduct> Product; // the size product found
};
// The 30 values of the insert in column order (sale, item, 25 slots, size, quantity, note).
QStringList InsertColumns();
QVariantList InsertValues(const TDish& dish, int notaFiscal, int codVendaItem);

struct TSaveResult {
    TRefusal Refusal; // a refusal writes nothing
    int CodVendaItem = 0;
    bool Saved = false;
};
// "F4 Salvar" without its form: the checks, a new item key, the item's fields, the row. A stored
// dish (macarraoCodigo) is rewritten instead, keeping its key and item, and its line (found by
// codVendaItem) is given the new quantity and prices and posted once the row's transaction has
// committed (the line's post runs its screen's handlers, which read the screen).
TSaveResult Save(TDatabase& db, const TDish& dish, int notaFiscal, TAcaiItems* item, int macarraoCodigo = 0,
                 int codVendaItem = 0);

// ---- The last dish ----
// The newest dish of this sale or of an earlier delivery with an address and a value to the same
// telephone (as typed, without its fifth character, with a 9 after the fourth); 0 when none.
int LastDish(TDatabase& db, int notaFiscal, const QString& telephone);
// Loads a stored dish into the builder: ingredients unticked, every filled column ticked,
// "Cliente Montar" when no pasta, the note when filled, its size (the price is looked up again by
// the caller). False when the row is gone.
bool Repeat(TDatabase& db, int macarraoCodigo, TDish& dish);
// A stored dish reopened for change: as repeated, with its quantity.
bool Reopen(TDatabase& db, int macarraoCodigo, TDish& dish);

} // namespace cadMontaMacarraoRules
