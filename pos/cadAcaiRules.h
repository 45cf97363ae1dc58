#pragma once
// The custom açaí cup without widgets: its four types, fourteen sizes and fourteen ingredient
// categories, the selection of the builder's buttons as flags, the price state taken from the one
// CAD_VLACAI row and the line total, the slot layout of the ingredients and the statements the
// builder runs (every value a parameter).

#include "platform/rtl/Currency.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <utility>

namespace cadAcaiRules {

inline constexpr int kSlots = 24;
inline constexpr int kCategories = 14;
inline constexpr int kSizes = 14;

// ---- Model ------------------------------------------------------------------------------------

enum TCupType { Natural, Sorvete, Barca, Salada, kTypes };

struct TTypeInfo {
    const char* Button;      // tp1..tp4
    const char* Caption;     // "Açaí Natural"
    const char* Stored;      // ACAI_TIPO
    const char* FreeItems;   // the count column of its free items
    const char* ExcessPrice; // the price of each item beyond them
};
const TTypeInfo& Type(int type);
// The type of a stored ACAI_TIPO; -1 when it names none.
int TypeOfStored(const QString& stored);

struct TSizeInfo {
    const char* Button;     // tc200
    const char* Caption;    // "200ml (P)"
    const char* Stored;     // "TIGELA 200 ML"
    const char* Column;     // Açaí Natural's price; Sorvete's is the same with "_FIT"
    const char* SaladPrice; // Salada de Frutas' price column, or null where it is not offered
    const char* PriceLabel; // the label under the button
};
const TSizeInfo& Size(int size);
inline constexpr int kBowl350 = 2; // tc350: "383ml (M)" and "TIGELA 383 ML" for Salada de Frutas
inline constexpr int kPot = 13;    // pt1
QString SizeCaption(int size, int type);
QString SizeStored(int size, int type);
// The price column of a size for a type; empty where the type does not offer it (the boat has no
// size; Salada de Frutas only its three and the pot, charged at Açaí Natural's price).
QString SizePriceColumn(int size, int type);
// The size a stored ACAI_TAMANHO presses ("TIGELA 383 ML" presses tc350); -1 for none, also for
// "BARCA", which presses the boat again.
int SizeOfStored(const QString& stored);

// Categories in the order of the slot statement's blocks.
enum TCategory {
    Livres,
    Adic100,
    Adic150,
    Adic200,
    Adic250,
    Adic300,
    Adic350,
    Adic400,
    Adic450,
    Adic500,
    Coberturas,
    Cremes,
    Sorvetes,
    Frutas
};

struct TCategoryInfo {
    const char* Tipo;       // INGREDIENTE_TIPO
    const char* TabCaption; // "Livres"
    int TabPosition;        // 1..14 in the page control ("Obs" is the 15th)
    const char* SlotPrefix; // livre, extra1_ ... : the slot buttons are prefix + 1..24
    const char* Column;     // the CAD_ACAI column family: column + 1..24
    int PriceCents;         // the fixed price of an ADIC slot; 0 elsewhere
};
const TCategoryInfo& Category(int category);
bool IsAdic(int category);
// The categories a type change clears (LIVRES, the ADIC ones and COBERTURAS).
bool ClearedOnTypeChange(int category);
// The category of a tab position 1..14; -1 for another.
int CategoryAtTab(int position);

// The font a slot caption of `length` characters gets: 9, 8 or 7 pt, or 0 for the design size.
int SlotFontSize(int category, int length);

// ---- Selection --------------------------------------------------------------------------------

struct TSelection {
    int Type = -1; // TCupType, -1 none
    int Size = -1; // index of Size(), -1 none
    std::array<std::array<bool, kSlots>, kCategories> Slots{};

    bool Slot(int category, int slot) const { return Slots[size_t(category)][size_t(slot)]; }
    int Count(int category) const;
    void Clear(int category);
};

// The colours a button is painted with: face and focus.
struct TPaint {
    int Color, ColorFocused;
};
TPaint Paint(bool selected);

// ---- Prices -----------------------------------------------------------------------------------

// One CAD_VLACAI row as read; a missing row or column reads as zero.
struct TPriceRow {
    QMap<QString, double> Values;
    rtl::Currency Price(const QString& column) const; // fixed point of four decimals, halves to even
    int Count(const QString& column) const;
};
// The 32 price columns of the row.
QStringList PriceColumns();
// Every column the price rule reads: the price columns, the free counts and the excess prices.
QStringList TableColumns();

// What ConfiguraValores leaves: the price state for the type and the captions and enabled state
// that depend on the table alone.
struct TPriceState {
    QMap<QString, rtl::Currency> Prices; // the 32 price columns
    int QtdeLivres = 0, QtdeLivresFrutas = 0;
    rtl::Currency VlExcedente, VlExcedenteBarca;
    QString Label7, Label8;
    bool Tp1Enabled = false, Tp2Enabled = true, Tp3Enabled = false, Tp4Enabled = false;
    bool Label19Enabled = false;
    QString Label19;
    bool Pt1Enabled = false;
    QString Label17;
    rtl::Currency Price(const QString& column) const { return Prices.value(column); }
};
TPriceState ConfiguraValores(const TPriceRow& row, int type);

// A size button as a type sets it (Tipo): enabled, the caption of its label and its own caption.
struct TSizeOffer {
    bool Enabled = false;
    QString Label, Caption;
};
TSizeOffer SizeOffer(const TPriceState& state, int size, int type);

// ValorTotal: the line's total, quantity included.
rtl::Currency Soma(const TPriceState& state, const TSelection& selection, double quantity);

// "R$ " + the price with two decimals and no thousands separator ("R$ 30,00").
QString PriceCaption(rtl::Currency price);
// The total label: thousands separated, two decimals ("1.234,50").
QString TotalCaption(rtl::Currency total);

// The quantity after "+" and "-": a text that reads as no number becomes 1.
QString QuantityPlus(const QString& text);
QString QuantityMinus(const QString& text);

// ---- Slots ------------------------------------------------------------------------------------

struct TIngredient {
    QString Description, Tipo;
};
// The captions of every category's slots ("---" beyond its ingredients): each row goes to the
// category whose INGREDIENTE_TIPO it names exactly, at most 24 per category, in the order given.
struct TSlotLayout {
    std::array<QStringList, kCategories> Captions;
    std::array<bool, kCategories> Filled{}; // the category has ingredients: its tab shows
};
TSlotLayout FillSlots(const QList<TIngredient>& rows);
// The boat's single ADIC tab: "Adic R$2,00" holds the given ADIC ingredients of any price.
TSlotLayout BoatLayout(const TSlotLayout& base, const QStringList& adicDescriptions);
// The boat's layout applies when its excess price is exactly 2,00.
bool UsesBoatLayout(const TPriceState& state);

// ---- Statements -------------------------------------------------------------------------------

struct TStatement {
    QStringList Lines;
    QList<std::pair<QString, QVariant>> Params;
};
// The ingredients of every category, at most 24 each, the first by description: codigo, descricao, tipo.
TStatement SlotStatement();
// The descriptions preset for a type on one category (fitness for Sorvete, TRADIC for Salada).
TStatement PresetStatement(int type, int category);
// The boat's ADIC ingredients of any price, at most 24, by description.
TStatement BoatStatement();
// The stored cup of a key.
TStatement StoredCupStatement(int acaiCodigo);

} // namespace cadAcaiRules
