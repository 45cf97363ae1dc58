// The keys the controls take before the form: the ones they take, the ones they pass on, and the
// choices behind the line grid's colours.

#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "sales/CadVendaWireRules.h"
#include "sales/ControlKeys.h"

#include <gtest/gtest.h>

namespace CK = ControlKeys;

// Checks small decisions that the sale screen's controls rest on, without opening a form or a
// database. The key helpers take a key by reference and set it to zero when they use it, so the
// tests look at both the answer and what is left for the form. The last two tests cover when a
// grid line counts as chosen and how a document's columns are prepared.
TEST(ControlKeys, AListTakesEnterEscAndDeleteOnlyWhereItMay)
{
    const struct {
        const char* name;
        uint16_t key;
        bool deleteClears;
        CK::TListKey action;
        uint16_t left; // the key the form still sees
    } cases[] = {
        {"Enter moves on", VK_RETURN, false, CK::TListKey::Next, 0},
        {"Esc moves back", VK_ESCAPE, true, CK::TListKey::Back, 0},
        {"Delete empties the list", VK_DELETE, true, CK::TListKey::Clear, 0},
        {"Delete while it may not is passed on", VK_DELETE, false, CK::TListKey::None, VK_DELETE},
        {"another key is passed on", VK_F4, true, CK::TListKey::None, VK_F4},
        {"a key already taken stays taken", 0, true, CK::TListKey::None, 0},
    };
    for (const auto& c : cases) {
        // A copy, because ListKey writes to its argument and the table's entry is still needed for
        // comparison.
        uint16_t key = c.key;
        EXPECT_EQ(CK::ListKey(key, c.deleteClears), c.action) << c.name;
        EXPECT_EQ(key, c.left) << c.name;
    }
}

TEST(ControlKeys, TakesOnlyTheWantedKeyWhenEnabled)
{
    const struct {
        uint16_t key, wanted;
        bool enabled, taken;
    } cases[] = {
        {VK_DELETE, VK_DELETE, true, true},
        {VK_DELETE, VK_DELETE, false, false},
        {VK_RETURN, VK_DELETE, true, false},
        {VK_ESCAPE, VK_ESCAPE, true, true},
    };
    for (const auto& c : cases) {
        uint16_t key = c.key;
        EXPECT_EQ(CK::TakeKey(key, c.wanted, c.enabled), c.taken) << c.key << " " << c.enabled;
        // A key that was not taken must come through unchanged, whether it was the wrong key or
        // the control was not enabled.
        EXPECT_EQ(key, c.taken ? 0 : c.key);
    }
    // TakeChar follows the same rule for characters: a taken one becomes the null character,
    // another stays as it was.
    QChar space(QLatin1Char(' ')), letter(QLatin1Char('a'));
    EXPECT_TRUE(CK::TakeChar(space, QLatin1Char(' ')));
    EXPECT_TRUE(space.isNull());
    EXPECT_FALSE(CK::TakeChar(letter, QLatin1Char(' ')));
    EXPECT_EQ(letter, QLatin1Char('a'));
}

// The cell's own selection is enough by itself. Otherwise the grid must have lines and the current
// record must be among the selected rows.
TEST(SaleLineGrid, ALineIsChosenByTheCellOrByTheMultiSelection)
{
    const struct {
        const char* name;
        bool cell, lines;
        std::vector<int> rows;
        int recNo;
        bool chosen;
    } cases[] = {
        {"the cell's own selection", true, false, {}, 0, true},
        {"the current row among the selected ones", false, true, {0, 2}, 3, true},
        {"record numbers count from one", false, true, {3}, 3, false},
        {"a row not selected", false, true, {1}, 1, false},
        {"no lines: a stale selection does not count", false, false, {0}, 1, false},
    };
    // Rows count from zero and record numbers from one: record 3 is row 2, which is in {0, 2},
    // while with {3} selected the same record is not chosen.
    for (const auto& c : cases)
        EXPECT_EQ(CadVendaWire::LinhaEscolhida(c.cell, c.lines, c.rows, c.recNo), c.chosen) << c.name;
}

TEST(SaleDocumentColumns, RequiresTheKeyColumnsAndMasksTheComparedMoney)
{
    TQuery doc; // never opened: its persistent fields only
    TField* nota = doc.AddField("NOTA_FISCAL");
    TField* cfop = doc.AddField("COD_CFOP");
    TField* entrada = doc.AddField("VL_ENTRADA");
    TField* obs = doc.AddField("OBSERVACAO");
    // Only four of the columns exist in this query, so the call also shows that the preparation
    // copes with the ones that are absent.
    CadVendaWire::PreparaColunasDocumento(&doc); // a column the query lacks is skipped
    EXPECT_TRUE(nota->Required);
    EXPECT_TRUE(cfop->Required);
    EXPECT_FALSE(entrada->Required);
    EXPECT_FALSE(obs->Required);
    // The display format groups thousands; the edit format leaves the separators out, so the value
    // being typed has none.
    EXPECT_EQ(entrada->DisplayFormat, "###,###,##0.00");
    EXPECT_EQ(entrada->EditFormat, "########0.00");
    EXPECT_TRUE(obs->DisplayFormat.isEmpty());
}
