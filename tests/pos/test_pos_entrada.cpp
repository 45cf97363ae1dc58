// The point of sale's item entry without the screen: the sale's tables opened for a code, a new
// line row, the table a typed table field stands for, the seller taken from the list, the code
// field's moving keys, the scale row read for a weighing, and what the search, the preview and
// the table field leave in the screen's state.

#include "PosFixture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/PosRungLine.h"
#include "pos/PosScale.h"
#include "pos/cadVendaMercadoCamposEntrada.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PosEntryRoutinesTest : public PosTest {};

namespace E = cadVendaMercadoEntrada;

// A price table's row prices the next line; a search closed without one leaves the search's price
// unused, the last name and price kept.
TEST(PosEntryState, TheSearchPricesTheNextLineOnlyFromAPriceTable)
{
    TcadVendaMercadoState s;
    E::SearchChosen(s, cadVendaMercadoPosta::TSearchPrice{rtl::Currency(12.5), QStringLiteral("PIZZA G")});
    EXPECT_TRUE(s.UseSearchPrice);
    EXPECT_EQ(s.SearchPrice, rtl::Currency(12.5));
    EXPECT_EQ(s.SearchName, "PIZZA G");
    E::SearchChosen(s, std::nullopt);
    EXPECT_FALSE(s.UseSearchPrice);
    EXPECT_EQ(s.SearchName, "PIZZA G");
}

// The photo goes when a product is looked up or one was shown before; the NCM mark changes only
// with a product found; the restricted mark follows every reading.
TEST(PosEntryState, ThePreviewSteersThePhotoAndTheProductMarks)
{
    const cadVendaMercadoRules::TPreviewTexts texts{QStringLiteral("ARROZ"), QStringLiteral("3"), std::nullopt};
    const struct {
        bool shownBefore, found, ncm, restricted, texts;
        bool photoGoes, ncmAfter, shownAfter;
        const char* restrictedAfter;
    } cases[] = {
        {false, true, true, true, true, true, true, true, "S"},
        {false, false, false, false, false, false, true, false, "N"}, // nothing found: the NCM mark stays
        {true, false, false, false, false, true, true, false, "N"},   // the product shown before goes
        {true, true, false, false, true, true, false, true, "N"},
    };
    for (const auto& c : cases) {
        TcadVendaMercadoState s;
        s.PreviewShown = c.shownBefore;
        s.NcmInvalid = true;
        s.CurrentRestricted = QStringLiteral("X");
        cadVendaMercadoDados::TPreview shown;
        shown.Found = c.found;
        shown.NcmInvalid = c.ncm;
        shown.Restricted = c.restricted;
        if (c.texts) shown.Texts = texts;
        EXPECT_EQ(E::PreviewRead(s, shown), c.photoGoes) << c.shownBefore << c.found;
        EXPECT_EQ(s.NcmInvalid, c.ncmAfter) << c.shownBefore << c.found;
        EXPECT_EQ(s.PreviewShown, c.shownAfter) << c.shownBefore << c.found;
        EXPECT_EQ(s.CurrentRestricted, c.restrictedAfter) << c.shownBefore << c.found;
    }
}

// The table field saves the sale date on entering it: a date other than today's comes back once;
// today's date is not handed back and stays.
TEST(PosEntryState, TheSavedSaleDateComesBackOnceUnlessItIsToday)
{
    TcadVendaMercadoState s;
    EXPECT_FALSE(E::TakeSavedSaleDate(s, "30/12/26"));
    E::TableFieldEntered(s, "30/12/26", 7);
    EXPECT_EQ(s.LastTable, 7);
    EXPECT_FALSE(E::TakeSavedSaleDate(s, "30/12/26"));
    EXPECT_EQ(s.SavedSaleDate, "30/12/26");
    E::TableFieldEntered(s, "28/12/26", 0);
    EXPECT_EQ(s.LastTable, 0);
    EXPECT_EQ(E::TakeSavedSaleDate(s, "30/12/26"), std::optional<QString>("28/12/26"));
    EXPECT_TRUE(s.SavedSaleDate.isEmpty());
    EXPECT_FALSE(E::TakeSavedSaleDate(s, "30/12/26"));
}

// A preset price waits for the next line and a stopped line spends it; the promotion's end asks for the price table
// again.
TEST(PosEntryState, APresetPriceIsSpentByAStoppedLineAndAPromotionsEndAsksForTheTable)
{
    TcadVendaMercadoState s;
    E::PresetLinePrice(s, rtl::Currency(7.5));
    EXPECT_TRUE(s.UsePresetPrice);
    EXPECT_EQ(s.PresetPrice, rtl::Currency(7.5));
    E::LineStopped(s);
    EXPECT_FALSE(s.UsePresetPrice);
    EXPECT_EQ(s.PresetPrice, rtl::Currency());
    s.InsidePromotion = true;
    s.ChosenPriceTable = 3;
    E::PromotionLaunched(s);
    EXPECT_FALSE(s.InsidePromotion);
    EXPECT_EQ(s.ChosenPriceTable, -1);
}

// Only an empty table field of a numbered bill asks for the reload; any other exit drops one asked
// before.
TEST(PosEntryState, AnEmptyTableFieldOfANumberedBillAsksForTheReload)
{
    const struct {
        bool numbered;
        const char* typed;
        bool asked;
    } cases[] = {{true, "", true}, {true, "12", false}, {false, "", false}, {false, "12", false}};
    for (const auto& c : cases) {
        TcadVendaMercadoState s;
        s.TableReloadRequest = true;
        EXPECT_EQ(E::AskTableReload(s, c.numbered, c.typed), c.asked) << c.numbered << c.typed;
        EXPECT_EQ(s.TableReloadRequest, c.asked) << c.numbered << c.typed;
    }
}

// The entry fields as a view over bare widgets: what it hands the screen back is all it knows of it.
// The price preview and the scale are the screen's views beside it, found by their names.
struct EntryView {
    TPanel parent{nullptr};
    TEdit code{&parent}, quantity{&parent}, table{&parent};
    TLabel unit{&parent}, scale{&parent}, name{&parent}, stock{&parent}, value{&parent};
    TTimer preview{&parent};
    QStringList rung;
    QList<cadVendaMercadoLinha::TEntryMove> moves;
    std::optional<QString> keypad;
    bool withdrawal = false;
    bool codeLeft = false, lineOpened = false;
    const bool named = Named();
    TDatabase db;
    TPosPricePreview pricePreview{parent, db,
                                  TPosPricePreview::TCalls{.Code = [this] { return code.Text(); },
                                                           .Quantity = [this] { return quantity.Text(); }}};
    TPosScale scaleView{parent, nullptr, {}};
    TPosEntryFields fields{TPosEntryWidgets{&code, &quantity, &table, &pricePreview}, Host()};

    EntryView() { preview.SetEnabled(false); }

    bool Named()
    {
        const std::pair<QObject*, const char*> names[] = {
            {&quantity, "suiDBEdit2"}, {&unit, "Label3"},   {&scale, "lblStatus"}, {&preview, "Timer1"},
            {&name, "Label45"},        {&stock, "Label44"}, {&value, "Label5"}};
        for (const auto& [widget, n] : names) widget->setObjectName(QString::fromLatin1(n));
        return true;
    }

    TPosEntryHost Host()
    {
        TPosEntryHost h;
        h.Ring = [this] { rung << code.Text() + QLatin1Char('x') + quantity.Text(); };
        h.Focus = [this](cadVendaMercadoLinha::TEntryMove m) { moves << m; };
        h.Keypad = [this] { return keypad; };
        h.CodeLeft = [this] { codeLeft = true; };
        h.OpenLine = [this] { lineOpened = true; };
        h.CodeTyped = [this] { return !withdrawal; };
        return h;
    }
};

// A quantity left with a code in it rings that code up at one; an empty or zero quantity is one;
// any other text stays and rings nothing.
TEST(PosEntryFieldsView, TheQuantityLeftKeepsItsTextOrRingsUpTheCodeTypedInIt)
{
    const struct {
        const char* typed;
        const char* kept;
        const char* rung; // empty: nothing rung up
    } cases[] = {
        {"3", "3", ""}, {"", "1", ""}, {"0", "1", ""}, {"2,5", "2,5", ""}, {"7891234567895", "1", "7891234567895x1"},
    };
    for (const auto& c : cases) {
        EntryView v;
        v.quantity.SetText(QString::fromUtf8(c.typed));
        v.fields.QuantityLeft();
        EXPECT_EQ(v.quantity.Text(), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(v.rung.join(QLatin1Char('|')), QString::fromUtf8(c.rung)) << c.typed;
    }
}

// The quantity's keys: Esc and the left arrow go back, Enter and the right arrow go to the code
// (the key spent); the step buttons never take the quantity to zero and give the focus back.
TEST(PosEntryFieldsView, TheQuantitysKeysAndStepsMoveTheFocusAndTheQuantity)
{
    using M = cadVendaMercadoLinha::TEntryMove;
    const struct {
        Word key;
        Word after;
        bool back;
    } keys[] = {{VK_ESCAPE, VK_ESCAPE, true},
                {VK_LEFT, VK_LEFT, true},
                {VK_RETURN, 0, false},
                {VK_RIGHT, 0, false},
                {VK_UP, VK_UP, false}};
    for (const auto& k : keys) {
        EntryView v;
        Word key = k.key;
        v.fields.QuantityKeyDown(key);
        EXPECT_EQ(key, k.after) << k.key;
        EXPECT_EQ(v.moves, k.back ? QList<M>{M::QuantityBack} : QList<M>{}) << k.key;
    }
    const struct {
        const char* from;
        int step;
        const char* to;
    } steps[] = {{"1", 1, "2"}, {"2", -1, "1"}, {"1", -1, "1"}, {"", 1, "2"}};
    for (const auto& s : steps) {
        EntryView v;
        v.quantity.SetText(QString::fromUtf8(s.from));
        v.fields.StepQuantity(s.step);
        EXPECT_EQ(v.quantity.Text(), QString::fromUtf8(s.to)) << s.from << s.step;
        EXPECT_EQ(v.moves, QList<M>{M::Return});
    }
}

// A code typed while the withdrawal banner holds the field is cleared; a code clicked on a touch
// station takes the keypad's text and rings it up, an empty one or no keypad rings nothing; the
// field left drops the line being typed.
TEST(PosEntryFieldsView, TheCodeFieldTakesTheKeypadAndYieldsToTheWithdrawalBanner)
{
    {
        EntryView v;
        v.withdrawal = true;
        v.code.SetText(QStringLiteral("789"));
        v.fields.CodeChanged();
        EXPECT_TRUE(v.code.Text().isEmpty());
        EXPECT_FALSE(v.preview.Enabled());
    }
    {
        EntryView v;
        v.quantity.SetText(QStringLiteral("1"));
        v.code.SetText(QStringLiteral("789"));
        v.fields.CodeChanged();
        EXPECT_EQ(v.code.Text(), "789");
        EXPECT_TRUE(v.preview.Enabled()); // the preview waits for the typing to pause
    }
    const struct {
        std::optional<QString> keypad;
        const char* rung;
    } clicks[] = {{std::nullopt, ""}, {QString(), ""}, {QStringLiteral("42"), "42x1"}};
    for (const auto& c : clicks) {
        EntryView v;
        v.quantity.SetText(QStringLiteral("1"));
        v.keypad = c.keypad;
        v.fields.CodeClicked();
        EXPECT_EQ(v.rung.join(QLatin1Char('|')), QString::fromUtf8(c.rung));
    }
    EntryView v;
    v.fields.CodeLeft();
    EXPECT_TRUE(v.codeLeft);
}

// "*" in the code field is not typed: the code typed so far goes to the quantity (one when none)
// and the field empties; a key the field refuses is spent, one it takes passes.
TEST(PosEntryFieldsView, AStarMovesTheCodeTypedSoFarToTheQuantity)
{
    const struct {
        const char* code;
        QChar key;
        bool spent, swapped;
        const char* quantity; // after the key
    } cases[] = {
        {"3", QLatin1Char('*'), true, true, "3"},
        {"", QLatin1Char('*'), true, true, "1"},
        {"12", QLatin1Char('5'), false, false, "7"},
        {"12", QLatin1Char('x'), true, false, "7"},
    };
    for (const auto& c : cases) {
        EntryView v;
        v.quantity.SetText(QStringLiteral("7"));
        v.code.SetText(QString::fromUtf8(c.code));
        QChar key = c.key;
        v.fields.CodeKey(key);
        EXPECT_EQ(key.isNull(), c.spent) << c.code;
        EXPECT_EQ(v.lineOpened, c.swapped) << c.code;
        EXPECT_EQ(v.code.Text().isEmpty(), c.swapped || !*c.code) << c.code;
        EXPECT_EQ(v.quantity.Text(), QString::fromUtf8(c.quantity)) << c.code;
    }
}

// The scale's reading goes into the quantity in kilograms; the scale turned off puts back one
// unit.
TEST(PosEntryFieldsView, TheScalesReadingFillsTheQuantityAndItsEndPutsBackOneUnit)
{
    EntryView v;
    v.scale.SetVisible(true);
    v.scaleView.Reading(1.25);
    EXPECT_EQ(v.quantity.Text(), rtl::FloatToStr(1.25));
    EXPECT_EQ(v.unit.Caption(), "Kg");
    v.scaleView.Reading(0);
    EXPECT_EQ(v.quantity.Text(), rtl::FloatToStr(1.25)); // no weight leaves the last one
    v.scaleView.Toggle();
    EXPECT_FALSE(v.scale.Visible());
    EXPECT_EQ(v.quantity.Text(), "1");
    EXPECT_EQ(v.unit.Caption(), "Qtde");
}


// The lines open only under a numbered sale: a new sale's empty row or a sale of number 0 has none.
TEST_F(PosEntryRoutinesTest, TheLinesOpenUnderANumberedSale)
{
    TQuery sale(dadosF->Dados), lines(dadosF->Dados);
    sale.SQL.Add("SELECT NOTA_FISCAL FROM VENDA WHERE NOTA_FISCAL >= 0 ORDER BY NOTA_FISCAL");
    lines.SQL.Add("SELECT * FROM VENDAITEM");
    cadVendaMercadoEntrada::OpenSaleTables(sale, lines);
    EXPECT_TRUE(sale.Active());
    EXPECT_FALSE(lines.Active());
    sale.Close();
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (0)");
    cadVendaMercadoEntrada::OpenSaleTables(sale, lines);
    EXPECT_FALSE(lines.Active());
    sale.Close();
    st.Exec("DELETE FROM VENDA WHERE NOTA_FISCAL = 0");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (900)");
    cadVendaMercadoEntrada::OpenSaleTables(sale, lines);
    EXPECT_TRUE(lines.Active());
}

// The line being rung up is a line of the sale, on the company's CFOP, with no row added to the
// lines; the sale goes into edit for it only when the line's seller is written to it; a line
// marked as printed is stored as sent, once.
TEST_F(PosEntryRoutinesTest, ANewLineUnderTheSale)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (900)");
    for (const bool sellerOnSale : {false, true}) {
        TTable sale(dadosF->Dados), lines(dadosF->Dados);
        sale.TableName = "VENDA";
        lines.TableName = "VENDAITEM";
        bool markPrinted = sellerOnSale;
        const std::shared_ptr<TPosRungLine> line =
            cadVendaMercadoEntrada::BeginLine(sale, lines, sellerOnSale, "5.102", markPrinted);
        ASSERT_TRUE(line);
        EXPECT_EQ(sale.State(), sellerOnSale ? dsEdit : dsBrowse) << sellerOnSale;
        EXPECT_TRUE(lines.Active()) << sellerOnSale;
        EXPECT_EQ(lines.State(), dsBrowse) << sellerOnSale;
        EXPECT_EQ(line->Value("NOTA_FISCAL").toInt(), 900) << sellerOnSale;
        EXPECT_EQ(line->Value("COD_CFOP").toString(), "5.102") << sellerOnSale;
        EXPECT_EQ(line->Value("VENDAITEM_IMPRIMIU").toString(), sellerOnSale ? "S" : "") << sellerOnSale;
        EXPECT_FALSE(markPrinted);
        if (sellerOnSale) sale.Cancel();
    }
}

// A numbered bill in edit is its own table; any other sale keeps the table typed.
TEST_F(PosEntryRoutinesTest, TheTypedTableOfANumberedBillIsItsNumber)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NOTA_MESA) VALUES (900, '77', 5)");
    const struct {
        bool numbered, editing;
        int table;
    } cases[] = {{true, true, 77}, {true, false, 5}, {false, true, 5}};
    for (const auto& c : cases) {
        TTable sale(dadosF->Dados), lines(dadosF->Dados);
        sale.TableName = "VENDA";
        lines.TableName = "VENDAITEM";
        sale.Open();
        if (c.editing) sale.Edit();
        EXPECT_EQ(cadVendaMercadoEntrada::TypedTable(sale, lines, c.numbered), c.table) << c.numbered << c.editing;
        EXPECT_TRUE(lines.Active());
        if (c.editing) sale.Cancel();
    }
}

// The list's row gives its code and the list closes; a closed or empty list gives none and stays.
TEST_F(PosEntryRoutinesTest, TheSellerTakenFromTheListClosesIt)
{
    const std::unique_ptr<TQuery> sellers(cadVendaMercadoDados::NewSellersQuery(dadosF->Dados));
    EXPECT_FALSE(cadVendaMercadoEntrada::TakeSeller(*sellers));
    sellers->Open();
    EXPECT_FALSE(cadVendaMercadoEntrada::TakeSeller(*sellers));
    EXPECT_TRUE(sellers->Active());
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (5, 'CARLOS', 'ATIVO')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (7, 'ANA', 'ATIVO')");
    sellers->Close();
    sellers->Open();
    sellers->Next(); // on CARLOS: the list is by name
    EXPECT_EQ(cadVendaMercadoEntrada::TakeSeller(*sellers), std::optional<QString>("5"));
    EXPECT_FALSE(sellers->Active());
}

TEST_F(PosEntryRoutinesTest, TheCodeFieldsMovingKeys)
{
    using cadVendaMercadoLinha::TEntryMove;
    const struct {
        Word key;
        std::optional<TEntryMove> move;
    } cases[] = {{VK_ESCAPE, TEntryMove::CodeBack}, {VK_LEFT, TEntryMove::CodeBack}, {VK_RIGHT, TEntryMove::CodeOn},
                 {VK_RETURN, std::nullopt},         {VK_UP, std::nullopt},           {Word('7'), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(cadVendaMercadoEntrada::CodeKeyMove(c.key), c.move) << c.key;
}

// The first reason wins: a comma while starting up is still the start-up, a comma while weighing a swap.
TEST_F(PosEntryRoutinesTest, WhyALineAskedForStops)
{
    using cadVendaMercadoEntrada::TEntryStop;
    const struct {
        bool startingUp;
        const char* code;
        bool weighing;
        TEntryStop stop;
    } cases[] = {
        {true, "", true, TEntryStop::StartingUp}, {true, "789", false, TEntryStop::StartingUp},
        {false, "2,5", true, TEntryStop::Swap},   {false, ",", false, TEntryStop::Swap},
        {false, "", true, TEntryStop::Weighing},  {false, "789", true, TEntryStop::Weighing},
        {false, "  ", false, TEntryStop::NoCode}, {false, "789", false, TEntryStop::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cadVendaMercadoEntrada::EntryStop(c.startingUp, c.code, c.weighing), c.stop)
            << c.startingUp << c.code << c.weighing;
}

// A row changed in the scale register between two weighings is the one the next weighing uses.
TEST_F(PosEntryRoutinesTest, TheScaleRowIsReadAfreshAndLeftClosed)
{
    const std::unique_ptr<TQuery> rows(cadVendaMercadoDados::NewScaleQuery(dadosF->Dados));
    rows->BeforeOpen = [](TDataSet* d) { static_cast<TQuery*>(d)->ParamByName("pCaixa").SetAsInteger(1); };
    EXPECT_FALSE(cadVendaMercadoEntrada::ReadScaleRow(*rows).Found);
    EXPECT_FALSE(rows->Active());
    st.Exec("INSERT INTO CAD_BALANCA (CODIGO, BALANCA_MODELO, BALANCA_PORTA_SERIAL, BALANCA_VELOCIDADE) VALUES (1, "
            "'FILIZOLA', 'COM2', '4800')");
    rows->Open(); // a reading left open from before the change
    st.Exec("UPDATE CAD_BALANCA SET BALANCA_MODELO = 'TOLEDO' WHERE CODIGO = 1");
    const cadVendaMercadoDados::TScaleRow row = cadVendaMercadoEntrada::ReadScaleRow(*rows);
    EXPECT_TRUE(row.Found);
    EXPECT_EQ(row.Model, "TOLEDO");
    EXPECT_EQ(row.Port, "COM2");
    EXPECT_EQ(row.Speed, "4800");
    EXPECT_FALSE(rows->Active());
}

} // namespace
