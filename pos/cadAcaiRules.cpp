/*
 * Holds the price and layout rules of the custom cup as constant tables and functions without
 * state of their own. ConfiguraValores turns the price row into a TPriceState for one type;
 * SizeOffer and Soma then read that state, so it has to be built again when the type changes.
 * Ingredient rows pass through FillSlots, and BoatLayout can rework the result for the boat.
 * Types, sizes and categories are plain indexes into the three tables, and several functions
 * depend on the order of the table rows.
 */
#include "pos/cadAcaiRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace cadAcaiRules {

namespace {

// Indexed by TCupType, so the rows must follow that enum. The stored texts are compared exactly
// when a cup is read back, so changing one cuts off the rows already saved with it.
const TTypeInfo kTypeTable[kTypes] = {
    {"tp1", "Açaí Natural", "AÇAÍ NATURAL", "VLACAI_LIVRES", "VLACAI_EXCEDENTE"},
    {"tp2", "Sorvete", "SORVETE", "VLACAI_LIVRES_SORVETE", "VLACAI_EXCEDENTE_SORVETE"},
    {"tp3", "Açaí na Barca", "AÇAÍ NA BARCA", "VLACAI_LIVRES_BARCA", "VLACAI_EXCEDENTE_BARCA"},
    {"tp4", "Salada Frutas", "SALADA DE FRUTAS", "VLACAI_LIVRES_ITENS_FRUTA", "VLACAI_EXCEDENTE_FRUTA"},
};

// The position of a row is the size's number: kBowl350 and kPot point into this table, and
// ConfiguraValores counts on the pot being last. A null fourth price entry means that Salada has
// no price column of its own for the size.
const TSizeInfo kSizeTable[kSizes] = {
    {"tc200", "200ml (P)", "TIGELA 200 ML", "VLACAI_TIGELA200", nullptr, "Label10"},
    {"tc300", "300ml (M)", "TIGELA 300 ML", "VLACAI_TIGELA300", nullptr, "Label11"},
    {"tc350", "350ml (M)", "TIGELA 350 ML", "VLACAI_TIGELA350", "VLACAI_SFRUTA_383", "Label12"},
    {"tc400", "400ml (M)", "TIGELA 400 ML", "VLACAI_TIGELA400", nullptr, "Label13"},
    {"tc500", "500ml (G)", "TIGELA 500 ML", "VLACAI_TIGELA500", nullptr, "Label14"},
    {"tc600", "600ml (G)", "TIGELA 600 ML", "VLACAI_TIGELA600", nullptr, "Label15"},
    {"tc700", "700ml (G)", "TIGELA 700 ML", "VLACAI_TIGELA700", nullptr, "Label16"},
    {"cp180", "180ml", "COPO 180 ML", "VLACAI_COPO180", nullptr, "Label20"},
    {"cp300", "300ml", "COPO 300 ML", "VLACAI_COPO300", "VLACAI_SFRUTA", "Label21"},
    {"cp350", "350ml", "COPO 350 ML", "VLACAI_COPO350", nullptr, "Label22"},
    {"cp400", "400ml", "COPO 400 ML", "VLACAI_COPO400", nullptr, "Label23"},
    {"cp500", "500ml", "COPO 500 ML", "VLACAI_COPO500", "VLACAI_SFRUTA_500", "Label24"},
    {"cp700", "700ml", "COPO 700 ML", "VLACAI_COPO700", nullptr, "Label25"},
    {"pt1", "1Litro", "POTE 1 LITRO", "VLACAI_POTE1L", nullptr, "Label17"},
};

// Indexed by TCategory, with the ADIC rows side by side because loops run from Adic100 to Adic500.
// The column families do not follow the price: ACAI_EXTRA1_ belongs to 1,50, ACAI_EXTRA2_ to 2,50
// and ACAI_EXTRA3_ to 4,00.
const TCategoryInfo kCategoryTable[kCategories] = {
    {"LIVRES", "Livres", 2, "livre", "ACAI_LIVRE", 0},
    {"ADIC.1,00", "Adic R$1,00", 5, "extra100_", "ACAI_EXTRA100_", 100},
    {"ADIC.1,50", "Adic R$1,50", 6, "extra1_", "ACAI_EXTRA1_", 150},
    {"ADIC.2,00", "Adic R$2,00", 7, "extra200_", "ACAI_EXTRA200_", 200},
    {"ADIC.2,50", "Adic 2,50", 8, "extra2_", "ACAI_EXTRA2_", 250},
    {"ADIC.3,00", "Adic R$3,00", 9, "extra300_", "ACAI_EXTRA300_", 300},
    {"ADIC.3,50", "Adic R$3,50", 10, "extra350_", "ACAI_EXTRA350_", 350},
    {"ADIC.4,00", "Adic R$4,00", 11, "extra3_", "ACAI_EXTRA3_", 400},
    {"ADIC.4,50", "Adic R$4,50", 12, "extra450_", "ACAI_EXTRA450_", 450},
    {"ADIC.5,00", "Adic R$5,00", 13, "extra500_", "ACAI_EXTRA500_", 500},
    {"COBERTURAS", "Coberturas", 14, "cobertura", "ACAI_COBERTURA", 0},
    {"CREMES", "Cremes", 4, "cremes", "ACAI_CREME", 0},
    {"SORVETES", "Sorvetes", 1, "sorvetes", "ACAI_SORVETE", 0},
    {"FRUTAS", "Frutas", 3, "frutas", "ACAI_FRUTA", 0},
};

const QString kEmptySlot = QStringLiteral("---");

rtl::Currency Times(rtl::Currency price, int count) { return price * rtl::Currency(count); }

} // namespace

// The index is not checked; a selection's -1 for "none" must be ruled out first, as RowOf does.
const TTypeInfo& Type(int type) { return kTypeTable[type]; }

int TypeOfStored(const QString& stored)
{
    // An exact comparison, accents and case included. The table is UTF-8, so the text has to be
    // decoded before it is compared.
    for (int t = 0; t < kTypes; ++t)
        if (stored == QString::fromUtf8(kTypeTable[t].Stored)) return t;
    return -1;
}

// Unchecked like Type: a size of -1 must not reach it.
const TSizeInfo& Size(int size) { return kSizeTable[size]; }

QString SizeCaption(int size, int type)
{
    if (size == kBowl350 && type == Salada) return QStringLiteral("383ml (M)");
    return QString::fromUtf8(kSizeTable[size].Caption);
}

QString SizeStored(int size, int type)
{
    // The same button stands for another volume in a salad, so the stored text depends on the type
    // as well; SizeOfStored maps both texts back to this one size.
    if (size == kBowl350 && type == Salada) return QStringLiteral("TIGELA 383 ML");
    return QString::fromUtf8(kSizeTable[size].Stored);
}

QString SizePriceColumn(int size, int type)
{
    const TSizeInfo& s = kSizeTable[size];
    switch (type) {
    // Sorvete's columns are derived from the name: VLACAI_TIGELA200 becomes VLACAI_TIGELA200_FIT.
    case Sorvete: return QString::fromLatin1(s.Column) + QStringLiteral("_FIT");
    case Salada:
        if (s.SaladPrice) return QString::fromLatin1(s.SaladPrice);
        // The pot has no salad price of its own and falls back to the common column; a size
        // without either gives an empty name, which callers must test before looking up a price.
        return size == kPot ? QString::fromLatin1(s.Column) : QString();
    case Barca: return QString();
    default: return QString::fromLatin1(s.Column);
    }
}

int SizeOfStored(const QString& stored)
{
    // This text is not in the table, so the loop below would not find it.
    if (stored == QLatin1String("TIGELA 383 ML")) return kBowl350;
    for (int s = 0; s < kSizes; ++s)
        if (stored == QLatin1String(kSizeTable[s].Stored)) return s;
    return -1;
}

const TCategoryInfo& Category(int category) { return kCategoryTable[category]; }

// Holds only while the ADIC values stay contiguous in TCategory.
bool IsAdic(int category) { return category >= Adic100 && category <= Adic500; }

// Cremes, Sorvetes and Frutas are the categories for which this is false.
bool ClearedOnTypeChange(int category) { return category == Livres || IsAdic(category) || category == Coberturas; }

int CategoryAtTab(int position)
{
    // Tab order differs from category order: position 1 is Sorvetes, which is category 12. The
    // "Obs" tab at 15 matches no row and gives -1.
    for (int c = 0; c < kCategories; ++c)
        if (kCategoryTable[c].TabPosition == position) return c;
    return -1;
}

int SlotFontSize(int category, int length)
{
    // The later tests override the earlier ones, so they must stay in rising order of length. With
    // 14 characters a Livres slot gets 8 and a Cremes slot 9; with 19 both get 7, while Adic400
    // stops at 8.
    const bool narrow = category == Livres || category == Adic100 || category == Adic150;
    int size = 0;
    if (length > 11) size = 9;
    if (length > (narrow ? 13 : 15)) size = 8;
    if (category != Adic400 && length > 18) size = 7;
    return size;
}

int TSelection::Count(int category) const
{
    int n = 0;
    for (bool on : Slots[size_t(category)]) n += on ? 1 : 0;
    return n;
}

void TSelection::Clear(int category) { Slots[size_t(category)].fill(false); }

TPaint Paint(bool selected) { return selected ? TPaint{255, 7105791} : TPaint{16727710, 15365376}; }

rtl::Currency TPriceRow::Price(const QString& column) const
{
    // Rounding to four decimals here gives prices that can be compared exactly later, as
    // UsesBoatLayout does.
    return rtl::Currency(rtl::RoundDecimals(Values.value(column, 0.0), 4, rtl::Half::ToEven));
}

// Counts are stored as floating numbers; they go to the nearest integer, halves away from zero, so
// 2.5 gives 3.
int TPriceRow::Count(const QString& column) const { return int(std::lround(Values.value(column, 0.0))); }

QStringList PriceColumns()
{
    // 14 common columns, 14 with "_FIT" and 4 written out give 32. The last three repeat the salad
    // names of the size table and must be kept equal to them, or SizeOffer and Soma would read
    // zero.
    QStringList out;
    for (const TSizeInfo& s : kSizeTable) out << QString::fromLatin1(s.Column);
    for (const TSizeInfo& s : kSizeTable) out << QString::fromLatin1(s.Column) + QStringLiteral("_FIT");
    out << QStringLiteral("VLACAI_BARCA800") << QStringLiteral("VLACAI_SFRUTA") << QStringLiteral("VLACAI_SFRUTA_383")
        << QStringLiteral("VLACAI_SFRUTA_500");
    return out;
}

QStringList TableColumns()
{
    QStringList out = PriceColumns();
    for (const TTypeInfo& t : kTypeTable) out << QString::fromLatin1(t.FreeItems) << QString::fromLatin1(t.ExcessPrice);
    // The type table has room for one free count per type; this is the second one of Salada, for
    // its fruits. The list comes to 32 + 8 + 1 = 41 names.
    out << QStringLiteral("VLACAI_LIVRES_FRUTA");
    return out;
}

TPriceState ConfiguraValores(const TPriceRow& row, int type)
{
    TPriceState s;
    if (type == Natural) s.QtdeLivres = row.Count(QStringLiteral("VLACAI_LIVRES"));
    else if (type == Barca) s.QtdeLivres = row.Count(QStringLiteral("VLACAI_LIVRES_BARCA"));
    else if (type == Salada) {
        // Salada has two separate allowances, one for the free items and one for the fruits.
        s.QtdeLivres = row.Count(QStringLiteral("VLACAI_LIVRES_ITENS_FRUTA"));
        s.QtdeLivresFrutas = row.Count(QStringLiteral("VLACAI_LIVRES_FRUTA"));
    } else s.QtdeLivres = row.Count(QStringLiteral("VLACAI_LIVRES_SORVETE"));

    // Read whatever the type is, since UsesBoatLayout decides on it alone.
    s.VlExcedenteBarca = row.Price(QStringLiteral("VLACAI_EXCEDENTE_BARCA"));
    // A type outside the table falls back to Natural's excess price instead of indexing out of
    // range.
    s.VlExcedente = row.Price(QString::fromLatin1(kTypeTable[type >= 0 && type < kTypes ? type : Natural].ExcessPrice));

    s.Label7 = QStringLiteral("Obs: R$ ") + rtl::FormatFloat(QStringLiteral("########0.00"), s.VlExcedente.ToDouble()) +
               QStringLiteral(" a cada item");
    if (type == Salada)
        s.Label8 = QStringLiteral("extra após %1 itens e %2 frutas").arg(s.QtdeLivres).arg(s.QtdeLivresFrutas);
    else s.Label8 = QStringLiteral("extra após %1 itens livres.").arg(s.QtdeLivres);

    // Must come before the checks below: they read s.Prices, where a column not yet inserted
    // counts as zero and would leave its button disabled.
    for (const QString& c : PriceColumns()) s.Prices.insert(c, row.Price(c));

    const rtl::Currency zero;
    // One bowl or cup with a price is enough to enable the type. The loop stops before the pot, so
    // a price for the pot alone does not enable it.
    for (int size = 0; size < kPot; ++size)
        if (s.Price(QString::fromLatin1(kSizeTable[size].Column)) > zero) s.Tp1Enabled = true;
    const rtl::Currency boat = s.Price(QStringLiteral("VLACAI_BARCA800"));
    s.Tp3Enabled = s.Label19Enabled = boat > zero;
    // Without a price the boat's label is empty, whereas the pot's label below shows a zero
    // amount.
    s.Label19 = boat > zero ? PriceCaption(boat) : QString();
    s.Tp4Enabled = s.Price(QStringLiteral("VLACAI_SFRUTA")) > zero ||
                   s.Price(QStringLiteral("VLACAI_SFRUTA_500")) > zero ||
                   s.Price(QStringLiteral("VLACAI_SFRUTA_383")) > zero;
    const rtl::Currency pot = s.Price(QStringLiteral("VLACAI_POTE1L"));
    s.Pt1Enabled = pot > zero;
    s.Label17 = PriceCaption(pot > zero ? pot : zero);
    s.Tp2Enabled = true;
    return s;
}

TSizeOffer SizeOffer(const TPriceState& state, int size, int type)
{
    TSizeOffer o;
    // Set before the early return, so a size that is not offered still gets the caption for its
    // type.
    o.Caption = SizeCaption(size, type);
    const QString column = SizePriceColumn(size, type);
    // Salada de Frutas offers its three sizes alone; the pot follows its own rule afterwards.
    if (column.isEmpty() || (type == Salada && !kSizeTable[size].SaladPrice)) return o;
    const rtl::Currency price = state.Price(column);
    // A price of zero means the size is not sold: the button stays disabled and its label empty.
    if (price > rtl::Currency()) {
        o.Enabled = true;
        o.Label = PriceCaption(price);
    }
    return o;
}

// Sums the price of the size, the items beyond the free ones and the fixed ADIC prices, then
// multiplies by the quantity. Coberturas, Cremes and Sorvetes add nothing, and Frutas count only
// for Salada.
rtl::Currency Soma(const TPriceState& state, const TSelection& selection, double quantity)
{
    const bool boat = selection.Type == Barca;
    rtl::Currency total;
    if (boat) total += state.Price(QStringLiteral("VLACAI_BARCA800"));
    if (selection.Size >= 0) {
        // A cup without a type yet is priced by Natural's columns.
        const QString column = SizePriceColumn(selection.Size, selection.Type < 0 ? Natural : selection.Type);
        if (!column.isEmpty()) total += state.Price(column);
    }
    const int livres = selection.Count(Livres);
    const int frutas = selection.Count(Frutas);
    // With 5 free items and 7 pressed, two are charged at the excess price; at or below the
    // allowance nothing is added or taken off.
    if (!boat && livres - state.QtdeLivres >= 1) total += Times(state.VlExcedente, livres - state.QtdeLivres);
    // Fruits are counted against their own allowance at the same excess price; free items left
    // over do not make up for extra fruits.
    if (selection.Type == Salada && frutas - state.QtdeLivresFrutas >= 1)
        total += Times(state.VlExcedente, frutas - state.QtdeLivresFrutas);
    // The raw value counts ten-thousandths, so cents are multiplied by 100: 150 cents become
    // 15000, which is 1.5000.
    for (int c = Adic100; c <= Adic500; ++c)
        total += Times(rtl::Currency::FromRaw(int64_t(kCategoryTable[c].PriceCents) * 100), selection.Count(c));
    if (boat) {
        const int excess = livres + selection.Count(Adic200) - state.QtdeLivres;
        // The boat starts again from its own price, so the size and the fixed ADIC prices summed
        // above do not count. Its ADIC slots share the free allowance with Livres: price 30, 5
        // free, excess price 2, 4 Livres and 3 Adic200 give 7 - 5 = 2 items and 34 in all.
        total = state.Price(QStringLiteral("VLACAI_BARCA800"));
        if (excess >= 1) total += Times(state.VlExcedente, excess);
    }
    // A quantity that is not finite counts as zero, so the total becomes zero.
    return total * rtl::Currency(std::isfinite(quantity) ? quantity : 0.0);
}

QString PriceCaption(rtl::Currency price)
{
    return QStringLiteral("R$ ") + rtl::FormatFloat(QStringLiteral("########0.00"), price.ToDouble());
}

QString TotalCaption(rtl::Currency total)
{
    return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), total.ToDouble());
}

namespace {

// The number a quantity text reads as, by its digits, commas and minus signs.
bool QuantityValue(const QString& text, double& value)
{
    const QString chars = FuncoesU::NumericChars(text);
    // At least one digit is required before parsing, so a lone comma or minus sign is not taken as
    // a number.
    return !FuncoesU::OnlyDigits(chars).isEmpty() && rtl::TryStrToFloat(chars, value);
}

QString QuantityText(double value) { return rtl::FloatToStr(value); }

} // namespace

QString QuantityPlus(const QString& text)
{
    double v = 0;
    if (!QuantityValue(text, v)) return QStringLiteral("1");
    return QuantityText(v + 1);
}

QString QuantityMinus(const QString& text)
{
    double v = 0;
    if (!QuantityValue(text, v)) return QStringLiteral("1");
    // The result has to stay above zero, not reach 1: 2 gives 1, 1 stays 1, and 1.5 gives 0.5. A
    // value already at or below zero comes back unchanged.
    return v - 1 > 0 ? QuantityText(v - 1) : QuantityText(v);
}

TSlotLayout FillSlots(const QList<TIngredient>& rows)
{
    TSlotLayout l;
    // Each category starts with all 24 captions in place, so the writes below and in BoatLayout
    // can index without a size check.
    for (QStringList& c : l.Captions)
        for (int i = 0; i < kSlots; ++i) c << kEmptySlot;
    std::array<int, kCategories> next{};
    for (const TIngredient& r : rows) {
        for (int c = 0; c < kCategories; ++c) {
            // A row whose type matches no category exactly is left out without notice.
            if (r.Tipo != QString::fromUtf8(kCategoryTable[c].Tipo)) continue;
            l.Filled[size_t(c)] = true;
            // The next free position counts separately for each category; a 25th ingredient is
            // dropped. The same description given twice takes two slots.
            if (next[size_t(c)] < kSlots) l.Captions[size_t(c)][next[size_t(c)]++] = r.Description;
        }
    }
    return l;
}

TSlotLayout BoatLayout(const TSlotLayout& base, const QStringList& adicDescriptions)
{
    TSlotLayout l = base;
    // All ADIC tabs are hidden first and Adic200 is shown again below, even with an empty list.
    // The hidden categories keep their captions; only the flag changes.
    for (int c = Adic100; c <= Adic500; ++c) l.Filled[size_t(c)] = false;
    QStringList& captions = l.Captions[Adic200];
    // Writes all 24 positions, so no caption of the original 2,00 list remains. Soma fits this
    // layout: for the boat it counts Adic200 as the only ADIC category.
    for (int i = 0; i < kSlots; ++i) captions[i] = i < adicDescriptions.size() ? adicDescriptions[i] : kEmptySlot;
    l.Filled[Adic200] = true;
    return l;
}

// An exact comparison works because the price is fixed point and not a floating number; 2,50 or
// 2,01 keeps the normal tabs.
bool UsesBoatLayout(const TPriceState& state) { return state.VlExcedenteBarca == rtl::Currency(2); }

TStatement SlotStatement()
{
    TStatement s;
    for (int c = 0; c < kCategories; ++c) {
        // Each block needs its own parameter name, pTipo1 to pTipo14, because all of them end up
        // in a single statement.
        const QString p = QStringLiteral("pTipo%1").arg(c + 1);
        if (c > 0) s.Lines << QStringLiteral("union all");
        // The inner select puts the sort and the limit of 24 inside each block; without it they
        // could not apply to one category at a time. The 24 is written out here and in
        // BoatStatement and has to follow kSlots.
        s.Lines << QStringLiteral("select * from (select first 24 cad_ingrediente.ingrediente_codigo,")
                << QStringLiteral("cad_ingrediente.ingrediente_descricao,")
                << QStringLiteral("cad_ingrediente.ingrediente_tipo") << QStringLiteral("from cad_ingrediente")
                << QStringLiteral("where cad_ingrediente.ingrediente_tipo=:") + p
                << QStringLiteral("order by cad_ingrediente.ingrediente_descricao)");
        s.Params << std::make_pair(p, QVariant(QString::fromUtf8(kCategoryTable[c].Tipo)));
    }
    // Sorts the whole union by column position, type and then description, so each category
    // reaches FillSlots in alphabetical order.
    s.Lines << QStringLiteral("order by 3,2");
    return s;
}

TStatement PresetStatement(int type, int category)
{
    TStatement s;
    // Salada picks by the tradic flag and every other type by the fitness flag, so the caller must
    // ask only for types that have a preset.
    s.Lines << QStringLiteral("select cad_ingrediente.ingrediente_descricao from cad_ingrediente")
            << (type == Salada ? QStringLiteral("where cad_ingrediente.ingrediente_tradic=:pSim")
                               : QStringLiteral("where cad_ingrediente.ingrediente_fitness=:pSim"))
            << QStringLiteral("and cad_ingrediente.ingrediente_tipo=:pTipo");
    s.Params << std::make_pair(QStringLiteral("pSim"), QVariant(QStringLiteral("SIM")))
             << std::make_pair(QStringLiteral("pTipo"), QVariant(QString::fromUtf8(kCategoryTable[category].Tipo)));
    return s;
}

TStatement BoatStatement()
{
    TStatement s;
    s.Lines << QStringLiteral("select first 24 cad_ingrediente.ingrediente_descricao from cad_ingrediente")
            << QStringLiteral("where cad_ingrediente.ingrediente_tipo like :pTipo")
            << QStringLiteral("order by cad_ingrediente.ingrediente_descricao");
    // The prefix match takes in the ADIC types of every price, from "ADIC.1,00" to "ADIC.5,00";
    // the result is the list BoatLayout puts on its single tab.
    s.Params << std::make_pair(QStringLiteral("pTipo"), QVariant(QStringLiteral("ADIC%")));
    return s;
}

TStatement StoredCupStatement(int acaiCodigo)
{
    TStatement s;
    s.Lines << QStringLiteral("SELECT * FROM CAD_ACAI") << QStringLiteral("WHERE CAD_ACAI.ACAI_CODIGO=:pID");
    s.Params << std::make_pair(QStringLiteral("pID"), QVariant(acaiCodigo));
    return s;
}

} // namespace cadAcaiRules
