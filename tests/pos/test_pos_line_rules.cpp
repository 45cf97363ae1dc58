// The rules of posting one point-of-sale line without a screen: guards, labels, prices, the
// chooser's row, the confirmation, promotions, tokens, the tax fields and the restricted slip.

#include "pos/cadVendaMercadoRulesLinha.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace L = cadVendaMercadoLinha;

// Every case starts from a line that passes all guards and changes a few fields, so a refusal can
// be traced to those fields. A refusal is checked in five parts: the flag, the caption, the
// message, the red colour and the field that takes the focus.
TEST(PosLineRules, GuardsInTheirOrder)
{
    // The passing line has a product code, a table number and a list that already holds something.
    // The "passes" case proves this starting point; if a new guard refused it, every accepting
    // case would fail with it.
    auto base = [] {
        L::TGuardInput g;
        g.Code = QStringLiteral("123");
        g.TableText = QStringLiteral("5");
        g.ListEmpty = false;
        return g;
    };
    // A case holds a change to the input, not a whole input, so a new field in TGuardInput needs
    // no edit here as long as its default lets the line pass.
    struct TCase {
        const char* name;
        std::function<void(L::TGuardInput&)> set;
        bool refused;
        QString caption, message;
        bool red;
        L::TFocusTarget focus;
    };
    // A table typed as 0 and an empty comanda are refused with this same caption and both send the
    // focus to the table.
    const QString mesa = QStringLiteral("Informar o número da mesa!");
    const TCase cases[] = {
        {"passes", [](L::TGuardInput&) {}, false, {}, {}, false, L::TFocusTarget::None},
        {"entry",
         [](L::TGuardInput& g) {
             // The entry is demanded while the list is still empty. The next case keeps the same
             // two settings with a filled list and passes, so the entry is asked for before the
             // first item and not again.
             g.EntryRequired = "SIM";
             g.DeliveryIndex = 3;
             g.ListEmpty = true;
         },
         true, QStringLiteral("Favor lançar a entrada!"), QStringLiteral("Favor lançar a entrada!"), true,
         L::TFocusTarget::None},
        {"entry given",
         [](L::TGuardInput& g) {
             g.EntryRequired = "SIM";
             g.DeliveryIndex = 3;
         },
         false,
         {},
         {},
         false,
         L::TFocusTarget::None},
        {"withdrawal", [](L::TGuardInput& g) { g.WithdrawalPanel = true; }, true, {}, {}, true, L::TFocusTarget::None},
        {"table 0",
         [](L::TGuardInput& g) {
             g.OnlyTables = true;
             // A typed 0 counts as no table at all. The text is not empty, so a plain test for
             // emptiness would let it through.
             g.TableText = "0";
         },
         true,
         mesa,
         {},
         true,
         L::TFocusTarget::Table},
        {"comanda empty",
         [](L::TGuardInput& g) {
             g.OnlyTables = true;
             // The table text is still "5" here, yet the line is refused: once the comanda is
             // visible, its own empty field decides, and the number left in the table field does
             // not help.
             g.ComandaVisible = true;
         },
         true,
         mesa,
         {},
         true,
         L::TFocusTarget::Table},
        {"identify",
         [](L::TGuardInput& g) {
             g.OnlyTables = true;
             // With no table field to fill in, the refusal asks for the customer instead. It comes
             // as a message without a caption or red, and the focus goes to the identification.
             g.TableVisible = false;
         },
         true,
         {},
         QStringLiteral("Favor identificar o cliente!"),
         false,
         L::TFocusTarget::Identification},
        {"empty code", [](L::TGuardInput& g) { g.Code = " "; }, true, {}, {}, false, L::TFocusTarget::None},
        {"seller",
         [](L::TGuardInput& g) {
             g.SellerEnabled = g.SellerRequired = true;
             g.SellerText = "7";
             // A seller number is typed, but its name was not found, so the line is refused like
             // one without a seller. The guard has to look at the name found and not just at the
             // text.
             g.SellerName = QStringLiteral("NÃO ENCONTRADO");
         },
         true,
         QStringLiteral("Informar vendedor/garçon!"),
         {},
         true,
         L::TFocusTarget::Seller},
        {"seller not required",
         [](L::TGuardInput& g) { g.SellerEnabled = true; },
         false,
         {},
         {},
         false,
         L::TFocusTarget::None},
        {"table focused", [](L::TGuardInput& g) { g.TableFocused = true; }, true, {}, {}, false, L::TFocusTarget::None},
        {"table focused, chooser",
         [](L::TGuardInput& g) { g.TableFocused = g.EmployeeChooserUsed = true; },
         false,
         {},
         {},
         false,
         L::TFocusTarget::None},
    };
    // The input is built anew for every case, so a change made by one setter cannot leak into the
    // next. The case name is attached to each check because the five expectations look alike when
    // they fail.
    for (const TCase& c : cases) {
        L::TGuardInput g = base();
        c.set(g);
        const L::TRefusal r = L::CheckGuards(g);
        EXPECT_EQ(r.Refused, c.refused) << c.name;
        EXPECT_EQ(r.Caption, c.caption) << c.name;
        EXPECT_EQ(r.Message, c.message) << c.name;
        EXPECT_EQ(r.Red, c.red) << c.name;
        EXPECT_EQ(r.Focus, c.focus) << c.name;
    }
}

// A refused plan sends the cashier where the fault is: a bad quantity back to the quantity, a
// short stock with the panel red; every other refusal is only its message.
// The status panel of a refusal: red with a caption or when asked, its text only with a caption.
TEST(PosLineRules, ARefusalsStatusPanel)
{
    // The three rows separate the two reasons for a red panel: neither, red asked for without a
    // caption, and a caption without red asked for. The last one shows that a caption alone is
    // enough.
    const struct {
        const char* caption;
        bool red, redPanel;
    } cases[] = {{"", false, false}, {"", true, true}, {"Produto bloqueado", false, true}};
    for (const auto& c : cases) {
        L::TRefusal r;
        r.Caption = QString::fromUtf8(c.caption);
        r.Red = c.red;
        EXPECT_EQ(r.RedPanel(), c.redPanel) << c.caption << c.red;
        // The first character tells whether the caption is empty. PanelText must then hold no
        // value, which differs from holding an empty text: the caller can leave the panel's text
        // as it is.
        EXPECT_EQ(r.PanelText().has_value(), *c.caption != '\0') << c.caption;
    }
    L::TRefusal named;
    named.Caption = "Produto bloqueado";
    // value_or keeps a missing text from being dereferenced, so a failure shows as a wrong string
    // and not as undefined behaviour.
    EXPECT_EQ(named.PanelText().value_or(QString()), "Produto bloqueado");
}

// PlanRefusal turns the reason inside a line plan into the same TRefusal the guards give, so the
// screen can treat both alike. The plan's message is carried over unchanged and the caption stays
// empty, whatever the reason.
TEST(PosLineRules, APlanRefusalAsTheScreenTellsIt)
{
    using R = SaleLines::TRefusal;
    // Department stands here for a reason without special treatment: no red and no focus. Moving
    // the red from Stock or the focus from BadQuantity to another reason breaks a row.
    const struct {
        R refusal;
        bool red;
        L::TFocusTarget focus;
    } cases[] = {{R::BadQuantity, false, L::TFocusTarget::Quantity},
                 {R::Stock, true, L::TFocusTarget::None},
                 {R::Department, false, L::TFocusTarget::None}};
    for (const auto& c : cases) {
        SaleLines::TLinePlan plan;
        plan.Refusal = c.refusal;
        plan.Message = QStringLiteral("motivo");
        const L::TRefusal r = L::PlanRefusal(plan);
        EXPECT_TRUE(r.Refused) << int(c.refusal);
        EXPECT_EQ(r.Message, QStringLiteral("motivo")) << int(c.refusal);
        EXPECT_TRUE(r.Caption.isEmpty()) << int(c.refusal);
        EXPECT_EQ(r.Red, c.red) << int(c.refusal);
        EXPECT_EQ(r.Focus, c.focus) << int(c.refusal);
    }
}

// The focus moves between the entry fields as they show: the table before anything when it is
// there, the seller while none is typed, and with tables only an empty table before the seller.
TEST(PosLineRules, TheEntryFocusFollowsTheFieldsShown)
{
    using M = L::TEntryMove;
    using T = L::TFocusTarget;
    // These layouts name the fields that differ from the defaults, and the cases rely on those
    // defaults: a table or seller counts as empty unless stated otherwise. The designators must
    // follow the order in which TEntryFields declares its members, or C++ rejects them.
    const L::TEntryFields table{.EntryPanel = true, .TableShown = true};
    const L::TEntryFields seller{.EntryPanel = true, .SellerShown = true};
    const L::TEntryFields sellerTyped{.EntryPanel = true, .SellerShown = true, .SellerEmpty = false};
    // The table is the target here although TableShown is not set: with OnlyTables an empty table
    // is enough to draw the focus, ahead of the empty seller.
    const L::TEntryFields onlyTables{.EntryPanel = true, .SellerShown = true, .OnlyTables = true};
    // With the table filled, Return goes to the code even though the seller shown is still empty.
    const L::TEntryFields tableTyped{.EntryPanel = true, .TableEmpty = false, .SellerShown = true, .OnlyTables = true};
    // Table and seller are shown but the entry panel is not. NoCode then ends at the quantity and
    // Return at the code, while Start still goes to the table, so Start must not depend on the
    // panel.
    const L::TEntryFields noPanel{.TableShown = true, .SellerShown = true, .OnlyTables = true};
    const L::TEntryFields comanda{.ComandaShown = true};
    const L::TEntryFields bare;
    const struct {
        const char* name;
        M move;
        L::TEntryFields fields;
        T expected;
    } cases[] = {
        {"code back", M::CodeBack, table, T::Quantity},
        {"code on: table", M::CodeOn, table, T::Table},
        {"code on: seller", M::CodeOn, seller, T::Seller},
        {"code on: seller typed", M::CodeOn, sellerTyped, T::Quantity},
        {"code on: tables only", M::CodeOn, onlyTables, T::Table},
        {"code on: nothing", M::CodeOn, bare, T::Quantity},
        {"quantity back: seller", M::QuantityBack, seller, T::Seller},
        {"quantity back: tables only", M::QuantityBack, onlyTables, T::Table},
        {"quantity back: comanda", M::QuantityBack, comanda, T::Comanda},
        {"quantity back: table", M::QuantityBack, table, T::Table},
        {"quantity back: nothing", M::QuantityBack, bare, T::Code},
        {"no code: table", M::NoCode, table, T::Table},
        {"no code: seller", M::NoCode, seller, T::Seller},
        {"no code: no panel", M::NoCode, noPanel, T::Quantity},
        {"return: tables only", M::Return, onlyTables, T::Table},
        {"return: table typed", M::Return, tableTyped, T::Code},
        {"return: no panel", M::Return, noPanel, T::Code},
        {"start: table", M::Start, noPanel, T::Table},
        {"start: seller", M::Start, seller, T::Seller},
        {"start: seller typed", M::Start, sellerTyped, T::Code},
        {"start: nothing", M::Start, bare, T::Code},
    };
    // One layout gives different targets for different moves: with the table shown, CodeBack goes
    // to the quantity while CodeOn goes to the table. A change for one move should therefore be
    // checked against the others.
    for (const auto& c : cases) EXPECT_EQ(L::EntryFocus(c.move, c.fields), c.expected) << c.name;
}

// A restricted product passes only with a supervisor found: a keypad closed refuses silently
// (whoever was typed), an unknown password says so; both turn the panel red.
TEST(PosLineRules, ARestrictedProductsPassword)
{
    // The optional message has three meanings: no value is a product let through, an empty text is
    // a silent refusal, and a filled text is a refusal with a reason. User 0 passes, so a
    // supervisor must not be tested for by truth; -1 is the value for nobody found.
    const struct {
        bool confirmed;
        int user;
        std::optional<QString> message;
    } cases[] = {{false, 7, QString()}, {true, -1, QStringLiteral("Senha inválida!")}, {true, 0, std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<L::TRefusal> r = L::PasswordRefusal(c.confirmed, c.user);
        // This must be an ASSERT, because both optionals are dereferenced below and may only be
        // read once they are known to agree.
        ASSERT_EQ(r.has_value(), c.message.has_value()) << c.confirmed << c.user;
        if (!r) continue;
        EXPECT_TRUE(r->Refused && r->Red && r->Caption.isEmpty()) << c.user;
        EXPECT_EQ(r->Message, *c.message) << c.user;
    }
}

// A builder that changed any amount of the line hands the shown line over; one that changed none
// leaves the plan's line. The credit covers the line as shown and a promotion's part beyond it.
TEST(PosLineRules, TheBuiltLineAndTheCreditItNeeds)
{
    using B = SaleLines::TAnswers::TBuiltLine;
    SaleLines::TLinePlan plan;
    plan.Line.Qtde = 2;
    plan.Line.VlUnit = 1.5;
    plan.Line.VlBruto = rtl::Currency(3.0);
    plan.Line.VlVendido = rtl::Currency(3.0);
    // This answer equals the plan's line in all four amounts, so BuiltLine returns no value and
    // the caller keeps its own line.
    const B same{2, 1.5, rtl::Currency(3.0), rtl::Currency(3.0)};
    EXPECT_FALSE(L::BuiltLine(plan.Line, same));
    // Each answer differs from the plan in exactly one amount: quantity, unit price, gross or
    // sold. A comparison that forgot one of the four would return nothing for that row and stop at
    // the assertion.
    for (const B& changed :
         {B{3, 1.5, rtl::Currency(3.0), rtl::Currency(3.0)}, B{2, 1.6, rtl::Currency(3.0), rtl::Currency(3.0)},
          B{2, 1.5, rtl::Currency(3.2), rtl::Currency(3.0)}, B{2, 1.5, rtl::Currency(3.0), rtl::Currency(2.9)}}) {
        const std::optional<B> built = L::BuiltLine(plan.Line, changed);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->Qtde, changed.Qtde);
        EXPECT_EQ(built->VlUnit, changed.VlUnit);
        EXPECT_EQ(built->VlBruto, changed.VlBruto);
        EXPECT_EQ(built->VlVendido, changed.VlVendido);
    }
    // The sold total shown is 2.5 while the plan still says 3.0. The credit has to come from the
    // shown line, since a builder may have changed the amount.
    const B shown{2, 1.5, rtl::Currency(3.0), rtl::Currency(2.5)};
    EXPECT_EQ(L::CreditNeeded(plan, shown), rtl::Currency(2.5));
    // emplace creates the rest of the line that a promotion left outside, and its sold total is
    // added: 2.5 + 4.25 = 6.75. Without a rest the shown line counts alone.
    plan.Rest.emplace().VlVendido = rtl::Currency(4.25);
    EXPECT_EQ(L::CreditNeeded(plan, shown), rtl::Currency(6.75));
}

// The line's commission goes to the seller whose name the field found, and to nobody else.
TEST(PosLineRules, TheLineSellerIsTheOneFound)
{
    // Both fields must agree: the number is trimmed before it is read, and a name that is empty or
    // says not found cancels it. A blank number gives no seller even when a name is left on the
    // screen.
    const struct {
        const char *text, *name;
        std::optional<int> seller;
    } cases[] = {{" 12 ", "JOAO", 12},
                 {"12", "", std::nullopt},
                 {"12", "NÃO ENCONTRADO", std::nullopt},
                 {"  ", "JOAO", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(L::SellerOf(QString::fromUtf8(c.text), QString::fromUtf8(c.name)), c.seller) << c.text << c.name;
}

// The weighing: no scale for an empty or "NENHUMA" model; the scale is read again while the field
// shows no weight; the weighing fails on a status other than "Peso OK!" or a reading of 0.
TEST(PosLineRules, WeighingReadsAgainAndFails)
{
    EXPECT_TRUE(L::NoScale(""));
    EXPECT_TRUE(L::NoScale(" NENHUMA "));
    EXPECT_FALSE(L::NoScale("TOLEDO"));
    // A lone "1" counts as no weight yet and so does a doubled comma, while "0" is accepted as a
    // reading. The zero is caught later by WeighingFailed, so the two functions have to be changed
    // together.
    for (const char* again : {"", " 1 ", "0,,5"}) EXPECT_TRUE(L::ReadAgain(QString::fromLatin1(again))) << again;
    for (const char* weight : {"0", "0,455", "1,2"}) EXPECT_FALSE(L::ReadAgain(QString::fromLatin1(weight))) << weight;
    // The first flag decides whether the status matters at all: with it off, an unfinished status
    // and even an empty one do not fail. With it on, a good reading is still refused until the
    // status is "Peso OK!", and a zero is refused after trimming.
    const struct {
        bool shown;
        const char *status, *reading;
        bool failed;
    } cases[] = {{true, "Peso OK!", "0,455", false},
                 {false, "Lendo peso...", "0,455", false},
                 {true, "Lendo peso...", "0,455", true},
                 {true, "Peso OK!", " 0 ", true},
                 {false, "", "1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(L::WeighingFailed(c.shown, QString::fromLatin1(c.status), QString::fromLatin1(c.reading)), c.failed)
            << c.status << " " << c.reading;
}

// The scale is read once, then again only while the reading is no weight, three times more at
// most: a scale that never answers does not hold the line for ever.
TEST(PosLineRules, TheScaleIsReadAgainAFewTimesAtMost)
{
    // The third row holds a good weight in fifth place, which must not be reached: one read and
    // three repeats make four, and the result is the fourth, empty reading. The last row shows
    // that an unusable reading is handed back as it is when the tries run out, so the caller still
    // has to judge it.
    const struct {
        QStringList readings;
        int reads;
        const char* last;
    } cases[] = {{{"0,455"}, 1, "0,455"},
                 {{"", "1", "0,300"}, 3, "0,300"},
                 {{"", "", "", "", "0,900"}, 4, ""},
                 {{"0,,5", "1", "1", "1"}, 4, "1"}};
    for (const auto& c : cases) {
        int reads = 0;
        // The lambda plays the scale and counts its calls. value returns an empty string past the
        // end of the list, so a read too many shows up as a wrong count and not as a crash.
        const QString last = L::ReadScale([&] { return c.readings.value(reads++); });
        EXPECT_EQ(reads, c.reads) << c.readings.join('|').toStdString();
        EXPECT_EQ(last, QString::fromLatin1(c.last)) << c.readings.join('|').toStdString();
    }
}

TEST(PosLineRules, EachBuilderHasItsScreen)
{
    EXPECT_EQ(L::BuilderScreen(SaleLines::TQuestionKind::PastaBuilder), "TcadMontaMacarraoF");
    EXPECT_EQ(L::BuilderScreen(SaleLines::TQuestionKind::AcaiBuilder), "TcadAcaiF");
}

// A label is 13 digits starting with 2: "2012345012503" splits into 2, the code 012345, the amount
// 01250 and a last digit 3. LabelLookupCode returns the text to search for, or an empty one when
// the barcode is not a label.
TEST(PosLineRules, LabelCodes)
{
    // The flag first keeps the leading 2, giving "2012345"; zero replaces the last digit of the
    // code by 0, giving "012340". A code of six zeros is looked up by its first seven digits.
    // Another line of business, a length of 12 or a leading 7 gives nothing.
    const struct {
        QString code, lob;
        bool first, zero;
        QString out;
    } cases[] = {
        {"2012345012503", "MERCADO", false, false, "012345"}, {"2012345012503", "LANCHONETE", false, false, "012345"},
        {"2012345012503", "OFICINA", false, false, ""},       {"2000000123456", "MERCADO", false, false, "2000000"},
        {"2012345012503", "MERCADO", true, false, "2012345"}, {"2012345012503", "MERCADO", false, true, "012340"},
        {"201234501250", "MERCADO", false, false, ""},        {"7012345012503", "MERCADO", false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::LabelLookupCode(c.code, c.lob, c.first, c.zero), c.out)
            << c.code.toStdString() << " " << c.lob.toStdString();
}

// LabelContents reads the amount inside the barcode as a weight, a count or a price, depending on
// the unit and on the kind of label, and works out the remaining values of the line from it.
TEST(PosLineRules, LabelContents)
{
    // 2 012345 01250 3: price label 012,50 or weight 01,250 kg; pack amount 01250.
    const struct {
        const char* name;
        QString unit;
        bool weight, wholesale;
        double vlVenda, vlUnit, custo;
        double qtde, unit2, total, cost;
    } cases[] = {
        {"weight", "KG", true, false, 20, 20, 8, 1.25, 20, 25, 10},
        {"price", "KG", false, false, 20, 20, 8, 0.625, 20, 12.5, 8},
        {"price, no unit price", "KG", false, false, 0, 0, 8, 1, 12.5, 12.5, 8},
        {"pack count", "BL", true, false, 3, 3, 1, 1250, 3, 3750, 1},
        {"pack price", "BL", false, false, 2.5, 2.5, 1, 5, 2.5, 12.5, 1},
        {"pack price, none", "BL", false, false, 0, 0, 1, 1, 12.5, 12.5, 1},
    };
    for (const auto& c : cases) {
        L::TLabelLine l;
        l.Label = QStringLiteral("2012345012503");
        l.Unit = c.unit;
        l.WeightLabels = c.weight;
        l.Wholesale = c.wholesale;
        l.VlVenda = c.vlVenda;
        l.VlUnit = c.vlUnit;
        l.VlCusto = c.custo;
        // The line arrives with a quantity of 1, and the label replaces it where it carries a
        // weight, a count or a price that can be divided. The two cases without a unit price end
        // at 1 again.
        l.Qtde = 1;
        const L::TLabelLine r = L::LabelContents(l);
        EXPECT_DOUBLE_EQ(r.Qtde, c.qtde) << c.name;
        EXPECT_DOUBLE_EQ(r.VlUnit, c.unit2) << c.name;
        EXPECT_DOUBLE_EQ(r.VlVendido.ToDouble(), c.total) << c.name;
        EXPECT_DOUBLE_EQ(r.VlCusto, c.cost) << c.name;
    }
    // A pack's total is cut at the third decimal, not rounded: 0,333 x 3 = 0,9990 -> 0,999;
    // 1,3335 x 1 (7 decimals) keeps 1,333.
    L::TLabelLine cut;
    // Here the amount is 00001 and the unit price has four decimals, so cutting and rounding give
    // different totals: 1.3339 becomes 1.333, where rounding would give 1.334.
    cut.Label = QStringLiteral("2012345000013");
    cut.Unit = QStringLiteral("BL");
    cut.Wholesale = true;
    cut.Qtde = 1;
    cut.VlUnit = 1.3339;
    EXPECT_DOUBLE_EQ(L::LabelContents(cut).VlVendido.ToDouble(), 1.333);
}

// UnitPrice picks one price from several sources, and the cases fix which source wins. Bands come
// before the customer's price, and the customer's price comes before the margin and the wholesale
// price.
TEST(PosLineRules, UnitPriceRules)
{
    // The two products differ in the first field alone. With "S" the sale price 10 is used, or 96
    // / 12 = 8 once a full pack of 12 is reached; with "N" the price is the cost 6 plus 50
    // percent, which is 9.
    L::TPriceProduct fixed{"S", 6, 50, 10, 12, 96};
    L::TPriceProduct byCost{"N", 6, 50, 10, 12, 96};
    // A context holds whether cost bands apply, the margin of the band found and the customer's
    // price; empty braces mean none. A band of 20 percent gives 6 x 1.2 = 7.2. When bands apply
    // but none fits, the price is the bare cost 6 and not the product's own margin. A customer's
    // price is rounded to seven decimals.
    const struct {
        const char* name;
        L::TPriceProduct p;
        double qtde;
        L::TPriceContext c;
        double price;
    } cases[] = {
        {"sale price", fixed, 1, {}, 10},
        {"11 of a pack of 12", fixed, 11, {}, 10},
        {"12 of a pack of 12", fixed, 12, {}, 8},
        {"cost and margin", byCost, 1, {}, 9},
        {"cost band", byCost, 1, {true, 20.0, {}}, 7.2},
        {"cost bands, none fits", byCost, 1, {true, {}, {}}, 6},
        {"customer price before margin", byCost, 1, {false, {}, 7.12345678}, 7.1234568},
        {"customer price before wholesale", fixed, 12, {false, {}, 9.5}, 9.5},
        {"bands before customer price", byCost, 1, {true, 20.0, 9.5}, 7.2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(L::UnitPrice(c.p, c.qtde, c.c), c.price) << c.name;
}

// ChosenRow turns the row picked in the price chooser into a quantity, a unit price and the text
// for the quantity field. All cases pick a price of 7, so the differences come from the
// description, the quantity and the box flag.
TEST(PosLineRules, ChosenPriceTableRow)
{
    const L::TPriceProduct p{"S", 6, 0, 10, 12, 96};
    // A sack is sold whole, so a fraction such as 2.5 or 0.5 becomes 1, in the field as well,
    // while a whole 2 is kept. A box barcode turns 1 into the 12 units of the pack and the price
    // into 7 / 12, but the field still shows the "1" that was typed. Wholesale divides the price
    // and keeps the quantity.
    const struct {
        const char* name;
        QString description, field;
        double qtde;
        bool box;
        double outQtde, unit;
        QString outField;
    } cases[] = {
        {"plain", "VAREJO", "2,5", 2.5, false, 2.5, 7, "2,5"},
        {"sack sold whole", "SACA 50KG", "2,5", 2.5, false, 1, 7, "1"},
        {"sacaria", "SACARIA", "0,5", 0.5, false, 1, 7, "1"},
        {"sack, whole quantity", "SACA 50KG", "2", 2, false, 2, 7, "2"},
        {"box barcode", "CAIXA", "1", 1, true, 12, 7.0 / 12, "1"},
        {"wholesale", "ATACADO", "12", 12, false, 12, 7.0 / 12, "12"},
    };
    for (const auto& c : cases) {
        const L::TChosenRow r = L::ChosenRow(p, 7, c.description, QStringLiteral("RACAO"), c.field, c.qtde, c.box);
        EXPECT_DOUBLE_EQ(r.Qtde, c.outQtde) << c.name;
        // 7 / 12 has no finite decimal form, so the comparison leaves room for a price rounded at
        // the seventh decimal.
        EXPECT_NEAR(r.VlUnit, c.unit, 1e-7) << c.name;
        EXPECT_EQ(r.QuantityField, c.outField) << c.name;
        EXPECT_EQ(r.Servico, QStringLiteral("RACAO - ") + c.description) << c.name;
    }
}

// NeedsConfirmation decides whether the line stops at the confirmation screen. Several cases meet
// two rules at once, and those fix the order in which the rules are tested.
TEST(PosLineRules, ConfirmationInItsOrder)
{
    auto base = [] {
        L::TConfirmInput c;
        // Both names are set because different rules read them: the pizza case changes Servico and
        // the gift case changes ProductName. The base line is priced, whole and without shift, and
        // its default delivery index must not count as a delivery, or the plain market case would
        // open.
        c.Servico = c.ProductName = QStringLiteral("ARROZ");
        c.TipoItem = QStringLiteral("PRODUTO");
        c.LineOfBusiness = QStringLiteral("MERCADO");
        c.VlUnit = 10;
        c.Qtde = 1;
        c.Codigo = QStringLiteral("5");
        c.FeeProduct = QStringLiteral("99");
        return c;
    };
    // An unpriced line opens the screen unless its code is the fee product. Pizza without shift
    // stays closed even at price 0, so its rule comes before the price rule, and a kit stays
    // closed even with price 0 and shift together. In a snack bar the screen opens for a whole
    // quantity, unless the price is fixed or the confirmation is turned off.
    const struct {
        const char* name;
        std::function<void(L::TConfirmInput&)> set;
        bool opens;
    } cases[] = {
        {"market", [](L::TConfirmInput&) {}, false},
        {"market, shift", [](L::TConfirmInput& c) { c.Shift = true; }, true},
        {"no price", [](L::TConfirmInput& c) { c.VlUnit = 0; }, true},
        {"no price, fee product",
         [](L::TConfirmInput& c) {
             c.VlUnit = 0;
             c.Codigo = "99";
         },
         false},
        {"pizza without shift even unpriced",
         [](L::TConfirmInput& c) {
             c.Servico = "PIZZA";
             c.VlUnit = 0;
         },
         false},
        {"gift with shift",
         [](L::TConfirmInput& c) {
             c.ProductName = "COPO BRINDE";
             c.Shift = true;
         },
         true},
        {"fuel",
         [](L::TConfirmInput& c) {
             c.TipoItem = QStringLiteral("COMBUSTÍVEL");
             c.GeraLmc = "S";
         },
         true},
        {"snack bar, whole", [](L::TConfirmInput& c) { c.LineOfBusiness = "LANCHONETE"; }, true},
        {"snack bar, 1,5",
         [](L::TConfirmInput& c) {
             c.LineOfBusiness = "LANCHONETE";
             c.Qtde = 1.5;
         },
         false},
        {"snack bar, fixed price",
         [](L::TConfirmInput& c) {
             c.LineOfBusiness = "LANCHONETE";
             c.FixedPrice = true;
         },
         false},
        {"snack bar, CONFIRMAITEM=NAO",
         [](L::TConfirmInput& c) {
             c.LineOfBusiness = "LANCHONETE";
             c.NoItemConfirmation = true;
         },
         false},
        {"delivery", [](L::TConfirmInput& c) { c.DeliveryIndex = 0; }, true},
        {"ifood", [](L::TConfirmInput& c) { c.DeliveryIndex = 2; }, true},
        {"kit never",
         [](L::TConfirmInput& c) {
             c.TipoItem = "KIT";
             c.VlUnit = 0;
             c.Shift = true;
         },
         false},
    };
    for (const auto& c : cases) {
        L::TConfirmInput in = base();
        c.set(in);
        EXPECT_EQ(L::NeedsConfirmation(in), c.opens) << c.name;
    }
}

// LineTotals computes the totals of a line, and PerPackage restates a line of packages as a line
// of units.
TEST(PosLineRules, TotalsAndPackages)
{
    // For a various item the number typed is the price and not a quantity: 12.5 becomes one unit
    // at 12.5.
    L::TAmounts various{12.5, 0, 0, 0, 0, 0};
    const L::TAmounts v = L::LineTotals(various, true);
    EXPECT_DOUBLE_EQ(v.Qtde, 1);
    EXPECT_DOUBLE_EQ(v.VlUnit, 12.5);
    EXPECT_DOUBLE_EQ(v.VlVendido.ToDouble(), 12.5);
    // 3 x 3.335 = 10.005 goes up to 10.01, so this total is rounded to cents, unlike a pack
    // label's total, which is cut.
    const L::TAmounts t = L::LineTotals({3, 3.335, 0, 0, 0, 0}, false);
    EXPECT_DOUBLE_EQ(t.VlVendido.ToDouble(), 10.01);
    // Two packages of 6 at 12 become 12 units at 2. The discount of 1 is folded back into the
    // gross total, 24 + 1 = 25, and then cleared, so that it is not counted twice.
    const L::TAmounts p = L::PerPackage({2, 12, 24, 0, 1, 5}, 6);
    EXPECT_DOUBLE_EQ(p.Qtde, 12);
    EXPECT_DOUBLE_EQ(p.VlUnit, 2);
    EXPECT_DOUBLE_EQ(p.VlBruto.ToDouble(), 25);
    EXPECT_DOUBLE_EQ(p.Desconto.ToDouble(), 0);
}

// ApplyPromotion returns one of three outcomes: the line unchanged, the promotion applied, or a
// split with the quantities inside and outside the limit. After a split the caller applies it to
// each half again, as the second and third cases do.
TEST(PosLineRules, Promotions)
{
    using O = L::TPromotionOutcome;
    // With a maximum of 5 and 3 already sold, 2 of the 4 typed fall inside and 2 outside, and the
    // line itself is not touched yet. The inside half then costs 2 x 8 = 16 with a discount of 4.
    // A maximum of 0 means no limit, so 300 already sold do not matter.
    const struct {
        const char* name;
        L::TPromotionInput in;
        L::TAmounts line;
        O::TKind kind;
        double qtde, unit, sold, discount, inside, outside;
        bool disableCash;
    } cases[] = {
        {"maximum 5, 3 sold, 4 typed: split",
         {L::TPromotionKind::Ordinary, 8, 5, 3},
         {4, 10, 40, 40},
         O::Split,
         4,
         10,
         40,
         0,
         2,
         2,
         false},
        {"the inside half",
         {L::TPromotionKind::Ordinary, 8, 5, 3, true},
         {2, 10, 20, 20},
         O::Applied,
         2,
         8,
         16,
         4,
         0,
         0,
         false},
        {"the outside half",
         {L::TPromotionKind::Ordinary, 8, 5, 5, true},
         {2, 10, 20, 20},
         O::Unchanged,
         2,
         10,
         20,
         0,
         0,
         0,
         false},
        {"maximum 0: any quantity",
         {L::TPromotionKind::Ordinary, 8, 0, 300},
         {50, 10, 500, 500},
         O::Applied,
         50,
         8,
         400,
         100,
         0,
         0,
         false},
        {"used up", {L::TPromotionKind::Ordinary, 8, 5, 5}, {1, 10, 10, 10}, O::Unchanged, 1, 10, 10, 0, 0, 0, false},
        {"cash ticked: at once, unit kept",
         {L::TPromotionKind::PriceTable, 8, 5, 5, false, true},
         {1, 10, 10, 10},
         O::Applied,
         1,
         10,
         8,
         2,
         0,
         0,
         true},
        {"box line: pack price per unit",
         {L::TPromotionKind::Box, 90, 0, 0, false, false, false, true, 12},
         {12, 8, 96, 96},
         O::Applied,
         12,
         7.5,
         90,
         6,
         0,
         0,
         false},
        {"scale label keeps its total",
         {L::TPromotionKind::Ordinary, 16, 0, 0, false, false, true},
         {1.25, 20, 25, 25},
         O::Applied,
         1.5625,
         20,
         25,
         6.25,
         0,
         0,
         false},
        {"no promotion value",
         {L::TPromotionKind::Ordinary, 0, 0, 0},
         {1, 10, 10, 10},
         O::Unchanged,
         1,
         10,
         10,
         0,
         0,
         0,
         false},
    };
    // Inside and Outside have to be 0 for any outcome other than a split. The cash case applies
    // although 5 of 5 are used up: it keeps the unit price of 10, takes 2 off the total and is the
    // one case that disables cash. The scale label keeps its 25 and raises the quantity instead,
    // 25 / 16 = 1.5625, so the discount is 1.5625 x 20 - 25 = 6.25.
    for (const auto& c : cases) {
        const O r = L::ApplyPromotion(c.in, c.line);
        EXPECT_EQ(r.Kind, c.kind) << c.name;
        EXPECT_DOUBLE_EQ(r.Line.Qtde, c.qtde) << c.name;
        EXPECT_DOUBLE_EQ(r.Line.VlUnit, c.unit) << c.name;
        EXPECT_DOUBLE_EQ(r.Line.VlVendido.ToDouble(), c.sold) << c.name;
        EXPECT_DOUBLE_EQ(r.Line.Desconto.ToDouble(), c.discount) << c.name;
        EXPECT_DOUBLE_EQ(r.Inside, c.inside) << c.name;
        EXPECT_DOUBLE_EQ(r.Outside, c.outside) << c.name;
        EXPECT_EQ(r.DisableCash, c.disableCash) << c.name;
    }
    // The discount's share of the gross total.
    const O pc = L::ApplyPromotion({L::TPromotionKind::Ordinary, 2, 0, 0}, {3, 3, 9, 9});
    EXPECT_DOUBLE_EQ(pc.Line.PcDesconto, 33.33);
    // Box wins over the price table, but it needs a pack quantity: the same call with 0 units
    // falls back to PriceTable, which also avoids dividing by an empty pack. Without either flag,
    // a promotion value of 0 means there is no promotion.
    EXPECT_EQ(L::PromotionKindOf(true, 12, 96, false, true, 1), L::TPromotionKind::Box);
    EXPECT_EQ(L::PromotionKindOf(true, 0, 96, false, true, 1), L::TPromotionKind::PriceTable);
    EXPECT_EQ(L::PromotionKindOf(false, 12, 96, false, false, 3), L::TPromotionKind::Ordinary);
    EXPECT_EQ(L::PromotionKindOf(false, 12, 96, false, false, 0), L::TPromotionKind::None);
}

TEST(PosLineRules, CommissionTokensStockAndTax)
{
    // The first flag selects the first rate. Without it the second rate holds until the last
    // argument is other than 0; that one then takes its place, 7 instead of 3.
    EXPECT_DOUBLE_EQ(L::SellerCommission(true, 10, 3, 0), 10);
    EXPECT_DOUBLE_EQ(L::SellerCommission(false, 10, 3, 0), 3);
    EXPECT_DOUBLE_EQ(L::SellerCommission(false, 10, 3, 7), 7);

    // 1.5 x 3 gives 4.5 tokens, worth 10 each, and 45 against 20 is 225 percent. A zero in the
    // last argument gives 0 percent, so there is no division by zero, and a quantity of 0 gives no
    // token values at all.
    const L::TTokens t = L::Tokens(1.5, 3, 20);
    EXPECT_DOUBLE_EQ(*t.Fichas, 4.5);
    EXPECT_DOUBLE_EQ(*t.VlBonus, 45);
    EXPECT_DOUBLE_EQ(*t.PcBonus, 225);
    EXPECT_DOUBLE_EQ(*L::Tokens(1, 1, 0).PcBonus, 0);
    EXPECT_FALSE(L::Tokens(0, 3, 20).Fichas.has_value());

    // The text contains a carriage return before the product name, which is part of the
    // comparison. The following calls change one argument at a time, and each change is enough to
    // lift the refusal; a quantity equal to the stock of 2 is still sold.
    const QString insufficient = QStringLiteral("QTDE INSUFICIENTE DE \rARROZ!");
    EXPECT_EQ(L::StockRefusal(false, true, false, 3, 2, "ARROZ"), insufficient);
    EXPECT_EQ(L::StockRefusal(false, true, true, 3, 2, "ARROZ"), QString());
    EXPECT_EQ(L::StockRefusal(false, false, false, 3, 2, "ARROZ"), QString());
    EXPECT_EQ(L::StockRefusal(true, true, false, 3, 2, "ARROZ"), QString());
    EXPECT_EQ(L::StockRefusal(false, true, false, 2, 2, "ARROZ"), QString());

    // The kind of product is looked at before the tax substitution: a raw material marked "1"
    // still gets 5.101, while an ordinary product so marked gets 5.405. The product's own values
    // win over these defaults, each on its own: the last row takes its own 5.403 but the default
    // 000. A code without its dot is given one, 5102 becoming 5.102.
    const struct {
        QString kind, sbst, cfopDentro, cstDentro, cfop, cst;
    } taxes[] = {
        {"PRODUTO ACABADO", "", "", "", "5.101", "101"},
        {QStringLiteral("MATÉRIA-PRIMA"), "1", "", "", "5.101", "101"},
        {"PRODUTO ACABADO", "", "5102", "060", "5.102", "060"},
        {"PRODUTO", "1", "", "", "5.405", "060"},
        {"PRODUTO", "", "", "", "5.102", "000"},
        {"PRODUTO", "", "5.403", "", "5.403", "000"},
    };
    for (const auto& c : taxes) {
        L::TTaxInput in{c.kind, c.sbst, c.cfopDentro, c.cstDentro, "5.101", "101", "5.405", "060", "5.102", "000"};
        const L::TTax tax = L::TaxFields(in);
        EXPECT_EQ(tax.Cfop, c.cfop) << c.kind.toStdString() << c.cfopDentro.toStdString();
        EXPECT_EQ(tax.Cst, c.cst) << c.kind.toStdString() << c.cstDentro.toStdString();
    }
}

// CutOf maps a printer model to its way of cutting, with CutDocument for the unknown GENERICA as
// well. SlipPort prefers the cut port and otherwise takes the printer's name up to the slash,
// without the trailing blank. CutPrinterName keeps what follows the last backslash of a share and
// puts it in capitals.
TEST(PosLineRules, SlipPortsAndCuts)
{
    EXPECT_EQ(L::CutOf("EPSON"), L::TCut::EscM);
    EXPECT_EQ(L::CutOf("BEMATECH MP2500"), L::TCut::EscW);
    EXPECT_EQ(L::CutOf("ELGIN"), L::TCut::CutDocument);
    EXPECT_EQ(L::CutOf("GENERICA"), L::TCut::CutDocument);
    EXPECT_EQ(L::CutOf("DARUMA"), L::TCut::EscM);
    EXPECT_EQ(L::SlipPort("LPT2", "TERMICA /x"), "LPT2");
    EXPECT_EQ(L::SlipPort("", "TERMICA /rede"), "TERMICA");
    EXPECT_EQ(L::SlipPort("", "TERMICA"), "TERMICA");
    EXPECT_EQ(L::CutPrinterName("\\\\caixa1\\Elgin i9"), "ELGIN I9");
    EXPECT_EQ(L::CutPrinterName("elgin"), "ELGIN");
}

TEST(PosLineRules, RestrictedSlipGoldenBytes)
{
    // EPSON, margin 0 (one blank), a trade name of 27 characters (6,5 blanks: 6, half to even), no
    // extra line feed (one blank line).
    L::TSlipInput a;
    // The left margin is one blank more than the setting, so 0 still indents every line by one.
    a.Margin = 0;
    // The accents in the name are there on purpose: the slip must come out in plain letters, SAO
    // JOSE, with the centring still based on 27 characters.
    a.TradeName = QStringLiteral("MERCADINHO SÃO JOSÉ DO VALE");
    a.Sale = QStringLiteral("1234");
    a.Branch = QStringLiteral("MATRIZ");
    a.Operator = QStringLiteral("CAIXA");
    a.Authoriser = QStringLiteral("GERENTE");
    a.WebAddress = QStringLiteral("www.mirav.com.br");
    // Day, month, minute-side values and seconds below 10 check that the slip pads them with
    // zeros, as in 05/03/2026 and 14:07:09.
    a.Date = QDate(2026, 3, 5);
    a.Time = QTime(14, 7, 9);
    a.SkipLines = 0;
    const QByteArray epson = L::SlipBytes(L::RestrictedSlip(a), L::CutOf("EPSON"));
    // The whole slip is compared byte by byte, so blanks at line ends count too. The blank lines
    // for the signature hold the margin and one blank more, and the cut command at the end has no
    // margin before it.
    const QByteArray expectedEpson = " ****************************************\r\n"
                                     " ------ VENDA DE PRODUTO RESTRITO -------\r\n"
                                     " ****************************************\r\n"
                                     "       MERCADINHO SAO JOSE DO VALE\r\n"
                                     " ----------------------------------------\r\n"
                                     " DATA          : 05/03/2026\r\n"
                                     " HORA          : 14:07:09\r\n"
                                     " VENDA         : 1234\r\n"
                                     " FILIAL        : MATRIZ\r\n"
                                     " OPERADOR      : CAIXA\r\n"
                                     " AUTORIZADO POR: GERENTE\r\n"
                                     "  \r\n  \r\n  \r\n  \r\n"
                                     "        _________________________        \r\n"
                                     "         NOME DO CLIENTE/EMPRESA         \r\n"
                                     "  \r\n  \r\n  \r\n  \r\n"
                                     "           ____________________          \r\n"
                                     "             ASSINATURA/FISCAL           \r\n"
                                     " \r\n"
                                     " www.mirav.com.br\r\n"
                                     " ----------------------------------------\r\n"
                                     " \r\n"
                                     " .\r\n"
                                     "\x1b\x6d\x01\r\n";
    EXPECT_EQ(epson, expectedEpson);

    // BEMATECH MP2500, margin 2 (three blanks), 29 characters (5,5: 6), no blank line at the end.
    L::TSlipInput b = a;
    // The slip is copied from the first one, so the differences in the expected bytes come from
    // the margin, the trade name, the skipped lines and the cut. With -1 the blank line before the
    // final dot disappears, which 0 still prints.
    b.Margin = 2;
    b.TradeName = QStringLiteral("PADARIA E CONFEITARIA DO POVO");
    b.SkipLines = -1;
    const QByteArray bema = L::SlipBytes(L::RestrictedSlip(b), L::CutOf("BEMATECH MP2500"));
    const QByteArray expectedBema = "   ****************************************\r\n"
                                    "   ------ VENDA DE PRODUTO RESTRITO -------\r\n"
                                    "   ****************************************\r\n"
                                    "         PADARIA E CONFEITARIA DO POVO\r\n"
                                    "   ----------------------------------------\r\n"
                                    "   DATA          : 05/03/2026\r\n"
                                    "   HORA          : 14:07:09\r\n"
                                    "   VENDA         : 1234\r\n"
                                    "   FILIAL        : MATRIZ\r\n"
                                    "   OPERADOR      : CAIXA\r\n"
                                    "   AUTORIZADO POR: GERENTE\r\n"
                                    "    \r\n    \r\n    \r\n    \r\n"
                                    "          _________________________        \r\n"
                                    "           NOME DO CLIENTE/EMPRESA         \r\n"
                                    "    \r\n    \r\n    \r\n    \r\n"
                                    "             ____________________          \r\n"
                                    "               ASSINATURA/FISCAL           \r\n"
                                    "   \r\n"
                                    "   www.mirav.com.br\r\n"
                                    "   ----------------------------------------\r\n"
                                    "   .\r\n"
                                    "\x1b\x77\x01\r\n";
    EXPECT_EQ(bema, expectedBema);
    // A negative margin: no blanks; the Windows cut adds no bytes.
    L::TSlipInput c = a;
    // A setting of -1 cancels the extra blank, so the first line is exactly 40 asterisks. Ending
    // at the dot proves that a cut made by a document leaves no escape bytes in the slip.
    c.Margin = -1;
    EXPECT_TRUE(L::SlipBytes(L::RestrictedSlip(c), L::TCut::CutDocument).endsWith(".\r\n"));
    EXPECT_EQ(L::RestrictedSlip(c).first(), QString(40, QLatin1Char('*')));
}

// The station's row decides whether and where the slip goes: no non-fiscal printer prints nothing;
// the margin, the skipped lines and the cut are the station's, the port its cut port or else its
// printer's; a printer cut by a document names the NFC-e printer by its share.
TEST(PosLineRules, RestrictedSlipJobFollowsTheStation)
{
    // The sale number has to survive into the slip, while the two layout values of 9 have to be
    // replaced; the checks on the tail and on the sale number cover both sides.
    L::TSlipInput in;
    in.TradeName = QStringLiteral("MERCADO");
    in.Sale = QStringLiteral("77");
    in.Margin = 9;
    in.SkipLines = 9; // the station's own replace these
    using TRow = QHash<QString, QString>;
    struct TCase {
        const char* name;
        TRow station;
        bool print;
        QString port;
        bool cutDocument;
        QString cutPrinter;
        QByteArray tail;
    };
    // A missing printer and " nenhuma " in lower case with blanks both mean no slip, so the text
    // is trimmed and compared without regard to case. In the last case a margin of 1 gives two
    // blanks before the dot, and -1 puts it straight after the dashed line.
    const TCase cases[] = {
        {"no printer", {}, false, {}, false, {}, {}},
        {"none", {{"ECF_IMPRESSORA_NFISCAL", " nenhuma "}}, false, {}, false, {}, {}},
        {"cut port",
         {{"ECF_IMPRESSORA_NFISCAL", "TERMICA /rede"},
          {"ECF_PORTACORTE", "LPT2"},
          {"ECF_IMPRESSORA", "EPSON"},
          {"ECF_MARGEM_ESQ", "0"},
          {"ECF_LINHAS_SALTAR", "0"}},
         true,
         "LPT2",
         false,
         {},
         QByteArray(" \r\n .\r\n\x1b\x6d\x01\r\n", 12)},
        {"document cut",
         {{"ECF_IMPRESSORA_NFISCAL", "TERMICA /rede"},
          {"ECF_IMPRESSORA", "ELGIN"},
          {"ECF_IMPRESSORA_NFCE", "\\\\caixa1\\Elgin i9"},
          {"ECF_MARGEM_ESQ", "1"},
          {"ECF_LINHAS_SALTAR", "-1"}},
         true,
         "TERMICA",
         true,
         "ELGIN I9",
         "-\r\n  .\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The station is passed as a function from key to text. A key the case does not list reads
        // as an empty string, so a case needs just the settings that matter to it.
        const L::TSlipJob job = L::RestrictedSlipJob([&c](const QString& k) { return c.station.value(k); }, in);
        EXPECT_EQ(job.Print, c.print);
        // The port, the cut and the bytes are checked only for a job that prints; for the others
        // Print being false is the whole result.
        if (!c.print) continue;
        EXPECT_EQ(job.Port, c.port);
        EXPECT_EQ(job.CutDocument, c.cutDocument);
        EXPECT_EQ(job.CutPrinter, c.cutPrinter);
        // The tail is shown in hexadecimal on failure because the cut command consists of control
        // bytes that would not be readable as text.
        EXPECT_TRUE(job.Bytes.endsWith(c.tail)) << job.Bytes.right(20).toHex().constData();
        EXPECT_TRUE(job.Bytes.contains("VENDA         : 77"));
    }
}
