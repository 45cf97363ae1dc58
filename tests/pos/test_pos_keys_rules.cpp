// The point of sale's key table, the cancel's stock steps and receipt, the call request's folder, the
// register's stale session and the table transfer's moves and save plan, as pure routines.

#include "platform/print/ReceiptPrinter.h"
#include "platform/vcl/Controls.h"
#include "pos/cadTransfereMesaRules.h"
#include "pos/cadVendaMercadoImpressao.h"
#include "pos/cadVendaMercadoRules.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace cadVendaMercadoRules;

namespace {

// Builds what a key-down handler would see: a virtual key with its modifiers, and no character.
// For letters the virtual key equals the upper-case character, so 'I' can be passed as the key.
// The code field is the default focus because the commands are normally given from there.
TKeyState Down(int key, int mods = 0, TFocus focus = TFocus::ProductEdit)
{
    TKeyState k;
    k.Key = key;
    k.Modifiers = mods;
    k.Focus = focus;
    return k;
}

// Builds what a key-press handler would see: a character, with Key and Modifiers left at their
// defaults. A row that needs Alt therefore sets Modifiers through its own lambda. The character
// goes through Latin-1, one byte to one QChar, so only a single-byte character can be passed.
TKeyState Press(char c, TFocus focus = TFocus::ProductEdit)
{
    TKeyState k;
    k.Char = QChar(QLatin1Char(c));
    k.Focus = focus;
    return k;
}

} // namespace

TEST(PosKeyTable, FunctionKeysAndCombinations)
{
    using F = TFocus;
    const struct {
        const char* what;
        TKeyState key;
        // Sets the flags that Down has no parameter for, such as StockCount or
        // DeliveryPlaceVisible. An empty {} converts to false and is skipped by the loop.
        std::function<void(TKeyState&)> also;
        TCommand command;
    } cases[] = {
        {"Alt+I", Down('I', kmAlt), {}, TCommand::FocusIdentification},
        {"Alt+L with the delivery place shown", Down('L', kmAlt), [](TKeyState& k) { k.DeliveryPlaceVisible = true; },
         TCommand::FocusDeliveryPlace},
        {"Alt+L without it", Down('L', kmAlt), {}, TCommand::None},
        {"Ctrl+P", Down('P', kmCtrl), {}, TCommand::Scale},
        {"P alone is no key-down command", Down('P'), {}, TCommand::None},
        {"F1", Down(VK_F1), {}, TCommand::Shortcuts},
        {"F2", Down(VK_F2), {}, TCommand::Identify},
        {"F3", Down(VK_F3), {}, TCommand::Fingerprint},
        {"F3 in stock count", Down(VK_F3), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"F4", Down(VK_F4), {}, TCommand::Receivables},
        {"Alt+F4 is not the receivables", Down(VK_F4, kmAlt), {}, TCommand::None},
        {"F5 in stock count is not blocked", Down(VK_F5), [](TKeyState& k) { k.StockCount = true; },
         TCommand::Calculator},
        {"F6", Down(VK_F6), {}, TCommand::PartialPayment},
        {"F6 in stock count", Down(VK_F6), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"F7", Down(VK_F7), {}, TCommand::PrintF7},
        {"F8 has no command", Down(VK_F8), {}, TCommand::None},
        {"F10", Down(VK_F10), {}, TCommand::PrintF10},
        {"F12", Down(VK_F12), {}, TCommand::ChangeOperator},
        {"F10 in a delivery field", Down(VK_F10, 0, F::DeliveryField), {}, TCommand::PrintF10},
        {"Alt+I in a delivery field goes to the field", Down('I', kmAlt, F::DeliveryField), {}, TCommand::None},
        {"Space", Down(VK_SPACE), {}, TCommand::ProductSearch},
        {"Ctrl+Space", Down(VK_SPACE, kmCtrl), {}, TCommand::ProductSearch},
        {"Space in stock count", Down(VK_SPACE), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"Space in a delivery field", Down(VK_SPACE, 0, F::DeliveryField), {}, TCommand::None},
        {"Space in the second payment combo", Down(VK_SPACE, 0, F::DeliveryCombo10), {}, TCommand::None},
        {"Space on the radio group", Down(VK_SPACE, 0, F::RadioGroup), {}, TCommand::None},
        {"F9 in a delivery field opens no search", Down(VK_F9, 0, F::DeliveryField), {}, TCommand::None},
    };
    for (const auto& c : cases) {
        // The row is const, so the lambda changes a copy and the table stays as written.
        TKeyState k = c.key;
        if (c.also) c.also(k);
        // Both sides go through CommandName, so a failing row prints what that returns rather than
        // a bare enum value; c.what tells which row it was.
        EXPECT_EQ(CommandName(KeyDownCommand(k)), CommandName(c.command)) << c.what;
    }
}

// Fixes the precedence inside KeyPressCommand as well as the letters. '/' parks even in a delivery
// field, where other characters are left to the field, also when ReopenTables is set. A command
// letter comes before ReopenTables, and ReopenTables before "no command": '5' with the flag
// reopens the tables, 'c' with the flag still cancels the sale. The stock count blocks D, M, U and
// S but leaves C working.
TEST(PosKeyTable, CharactersAndLetters)
{
    using F = TFocus;
    const struct {
        const char* what;
        TKeyState key;
        // Carries the conditions a character alone cannot show: '+' gives CreditTopUp by default
        // and PriceTable once CodeTyped is set, and 'u' needs IdentOrTable to become Merge.
        std::function<void(TKeyState&)> also;
        TCommand command;
    } cases[] = {
        {"c cancels", Press('c'), {}, TCommand::CancelSale},
        {"C cancels", Press('C'), {}, TCommand::CancelSale},
        {"C in stock count still cancels", Press('C'), [](TKeyState& k) { k.StockCount = true; }, TCommand::CancelSale},
        {"i cancels items", Press('i'), {}, TCommand::CancelItems},
        {"I with Alt is the identification's key, not a letter", Press('I'), [](TKeyState& k) { k.Modifiers = kmAlt; },
         TCommand::None},
        {"D changes items", Press('d'), {}, TCommand::ChangeItems},
        {"D with Alt", Press('D'), [](TKeyState& k) { k.Modifiers = kmAlt; }, TCommand::None},
        {"D in stock count", Press('D'), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"m", Press('m'), {}, TCommand::TablesMap},
        {"N", Press('N'), {}, TCommand::TablesMap},
        {"M in stock count", Press('M'), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"V", Press('v'), {}, TCommand::FullSaleScreen},
        {"P", Press('p'), {}, TCommand::PriceCheck},
        {"H", Press('h'), {}, TCommand::CallRequest},
        {"U without a table or identification", Press('u'), {}, TCommand::None},
        {"U with a table", Press('u'), [](TKeyState& k) { k.IdentOrTable = true; }, TCommand::Merge},
        {"U in stock count", Press('U'), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"G", Press('g'), {}, TCommand::Drawer},
        {"X", Press('x'), {}, TCommand::TicketReprint},
        {"Z", Press('z'), {}, TCommand::SendTickets},
        {"T", Press('t'), {}, TCommand::PrinterSettings},
        {"-", Press('-'), {}, TCommand::CloseSale},
        {"f", Press('f'), {}, TCommand::CloseSale},
        {"R", Press('r'), {}, TCommand::CloseScreen},
        {"S", Press('s'), {}, TCommand::CashMovement},
        {"S in stock count", Press('s'), [](TKeyState& k) { k.StockCount = true; }, TCommand::Blocked},
        {"a letter in a delivery field is typed", Press('c', F::DeliveryField), {}, TCommand::None},
        {"a letter in the second payment combo is typed", Press('c', F::DeliveryCombo10), {}, TCommand::None},
        {"/ parks, in a delivery field too", Press('/', F::DeliveryField), {}, TCommand::Park},
        {"+ with no code", Press('+'), {}, TCommand::CreditTopUp},
        {"+ with a code", Press('+'), [](TKeyState& k) { k.CodeTyped = true; }, TCommand::PriceTable},
        {"a digit in the item list", Press('5', F::ItemList), {}, TCommand::DigitFocus},
        {"a digit in the code field is typed", Press('5'), {}, TCommand::None},
        {"another key with the tables map to reopen", Press('5'), [](TKeyState& k) { k.ReopenTables = true; },
         TCommand::ReopenTables},
        {"a command letter wins over reopening", Press('c'), [](TKeyState& k) { k.ReopenTables = true; },
         TCommand::CancelSale},
        {"not in a delivery field", Press('5', F::DeliveryField), [](TKeyState& k) { k.ReopenTables = true; },
         TCommand::None},
        {"a letter without a command", Press('q'), {}, TCommand::None},
    };
    for (const auto& c : cases) {
        // Copied for the same reason as in the key-down test: the lambda writes to the state.
        TKeyState k = c.key;
        if (c.also) c.also(k);
        EXPECT_EQ(CommandName(KeyPressCommand(k)), CommandName(c.command)) << c.what;
    }
}

// Names must be matched whole, not by their beginning: suiDBEdit1 is Other while suiDBEdit11 is a
// delivery field, and suiDBComboBox1 differs from suiDBComboBox10. An empty name, as a control
// without an object name has, falls to Other.
TEST(PosKeyTable, FocusOfTheControl)
{
    const struct {
        const char* name;
        TFocus focus;
    } cases[] = {
        {"suiDBComboBox10", TFocus::DeliveryCombo10}, // a delivery field, told apart
        {"suiDBComboBox1", TFocus::DeliveryField},
        {"suiDBEdit3", TFocus::DeliveryField},
        {"suiDBEdit11", TFocus::DeliveryField},
        {"gridPesq", TFocus::DeliveryField},
        {"RichEdit1", TFocus::ItemList},
        {"DBRadioGroup1", TFocus::RadioGroup},
        {"suiEdit1", TFocus::ProductEdit},
        {"suiDBEdit1", TFocus::Other}, // the table field
        {"suiDBEdit2", TFocus::Other},
        {"", TFocus::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(FocusOfControl(c.name), c.focus) << c.name;
    // Along the focus chain the nearest known control decides: a grid's viewport is its grid's.
    EXPECT_EQ(FocusOfChain({"qt_scrollarea_viewport", "RichEdit1", "Panel14"}), TFocus::ItemList);
    // With two known controls in the chain the first one wins, so the list must run from the
    // focused control outwards. Reversing it would give ItemList here.
    EXPECT_EQ(FocusOfChain({"suiEdit1", "RichEdit1"}), TFocus::ProductEdit);
    // Names that are not in the table are passed over, and a chain that ends without a known one
    // gives Other, as does an empty chain.
    EXPECT_EQ(FocusOfChain({"", "Panel14"}), TFocus::Other);
    EXPECT_EQ(FocusOfChain({}), TFocus::Other);
}

TEST(PosCancelRules, ReasonAndStockSteps)
{
    // The length is counted after trimming and ten characters is the least accepted: these nine
    // are refused although the text with its blanks is longer. A refused reason comes back as an
    // empty string, an accepted one comes back trimmed.
    EXPECT_EQ(AcceptedReason("  123456789  "), QString());
    EXPECT_EQ(AcceptedReason(" 1234567890 "), "1234567890");
    EXPECT_EQ(AcceptedReason(""), QString());

    const struct {
        bool returnSale;
        const char* kind;
        // When hasBaixar is set, this quantity replaces the sold one: in the second row 3 units
        // were sold but 6 go back to stock. With hasBaixar false its 0 is ignored and the sold
        // quantity counts.
        double baixar;
        bool hasBaixar;
        double qtde;
        // The expected log texts, one for each step and in step order. A finished product
        // ("PRODUTO ACABADO") takes two steps, other goods one, and cancelling a return makes the
        // quantities negative since the stock moves the other way.
        QStringList logs;
        QList<double> quantities;
    } cases[] = {
        {false, "MERCADORIA PARA REVENDA", 0, false, 3, {"CANC.VENDA PDV 77"}, {3}},
        {false, "MERCADORIA PARA REVENDA", 6, true, 3, {"CANC.VENDA PDV 77"}, {6}},
        {true, "MERCADORIA PARA REVENDA", 0, false, 2, {"CANC.DEV. PDV 77"}, {-2}},
        {false, "PRODUTO ACABADO", 0, false, 2, {"DEV.PDV PROD.ACABADO 77", "CANC.VENDA PDV 77"}, {2, 2}},
        {true, "PRODUTO ACABADO", 0, false, 2, {"CANC.DEV. PROD.ACABADO 77", "CANC.DEV. PDV 77"}, {-2, -2}},
    };
    for (const auto& c : cases) {
        const QList<TCancelStep> steps = CancelStockSteps(c.returnSale, c.kind, c.baixar, c.hasBaixar, c.qtde, "77");
        // Must be an ASSERT: the loop below uses the step index on logs and quantities, and a
        // longer result would read past their ends.
        ASSERT_EQ(steps.size(), c.logs.size()) << c.kind;
        for (int i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].LogText, c.logs[i]);
            EXPECT_EQ(steps[i].Quantity, c.quantities[i]);
            // Components is set on the first step of a two-step plan only. The second step, and
            // the single step of resold goods, must leave it unset.
            EXPECT_EQ(steps[i].Components, i == 0 && steps.size() == 2);
        }
    }
}

TEST(PosCancelRules, FocusOnceTheSaleIsCancelled)
{
    using F = TCancelFocus;
    // The first three rows give Code for three separate reasons: the code comes first, the table
    // field is enabled, or the seller field is disabled. Once none of these holds, Table needs
    // both onlyTables and tableEmpty; the last two rows drop one of them each and get Seller.
    const struct {
        bool codeFirst, tableEnabled, sellerEnabled, onlyTables, tableEmpty;
        F focus;
    } cases[] = {
        {true, false, true, true, true, F::Code},     {false, true, true, true, true, F::Code},
        {false, false, false, true, true, F::Code},   {false, false, true, true, true, F::Table},
        {false, false, true, true, false, F::Seller}, {false, false, true, false, true, F::Seller},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FocusAfterCancel(c.codeFirst, c.tableEnabled, c.sellerEnabled, c.onlyTables, c.tableEmpty), c.focus)
            << c.codeFirst << c.tableEnabled << c.sellerEnabled << c.onlyTables << c.tableEmpty;
}

TEST(PosCancelRules, ReceiptLayout)
{
    TCancelReceipt r;
    // A margin of 0 still leaves one leading blank on the lines, so the printed indent is Margin +
    // 1.
    r.Margin = 0;
    r.Fantasia = "PADARIA SÃO JOÃO DO BAIRRO"; // 26 characters: 2 blanks
    // 45 characters, cut at 40 without regard to words. The first line ends in "UM E" and the 41st
    // character, a blank, opens the second, which is why " SAIU" appears there with two blanks:
    // one from the margin and one from the text.
    r.Reason = "CLIENTE DESISTIU DA COMPRA NO CAIXA UM E SAIU";
    r.Date = "17/12/2026";
    r.Time = "10:30:00";
    r.Nf = "1234";
    // Printed as 1234,50: a decimal comma, two places and no thousands separator.
    r.Total = 1234.5;
    r.Operator = "CAIXA";
    r.WebAddress = "www.mirav.com.br";
    const QStringList lines = CancelReceiptLines(r);
    // The name loses its accents on the way to the receipt (SÃO JOÃO becomes SAO JOAO). The empty
    // lines are not empty strings but the margin blank plus one more, so an exact comparison needs
    // both blanks.
    const QStringList expected = {
        " ------------------------------",
        "   PADARIA SAO JOAO DO BAIRRO",
        " ------------------------------",
        " -------- CANCELAMENTO --------",
        " ------------------------------",
        " CLIENTE DESISTIU DA COMPRA NO CAIXA UM E",
        "  SAIU",
        " ------------------------------",
        " DATA    : 17/12/2026",
        " HORA    : 10:30:00",
        " NUMERO  : 1234",
        " VALOR   : 1234,50",
        " OPERADOR: CAIXA",
        "  ",
        "  ",
        "  ",
        "  ",
        "      ____________________     ",
        "           ASSINATURA          ",
        "  ",
        " www.mirav.com.br",
        " ------------------------------",
    };
    EXPECT_EQ(lines, expected);

    // As the receipt printer on a port receives it: a committed byte stream.
    print::TReceipt receipt;
    for (const QString& l : lines) receipt.Add(l);
    // The bytes are kept as spaced hex with a final newline, so that the stored file is plain text
    // and a difference can be read in a text diff.
    const QByteArray hex = receipt.EscPos().toHex(' ') + "\n";
    const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/cancelamento_escpos.hex";
    // If the stored file is absent, this run writes its own bytes and then compares against them,
    // so such a run cannot fail on the content. To accept an intended change of layout, delete the
    // file, run the test and commit the new one.
    if (!QFile::exists(file)) {
        // Declared inside the block on purpose: its destructor closes and flushes the file before
        // g opens it for reading.
        QFile w(file);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(hex);
    }
    QFile g(file);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(hex, g.readAll());

    // The trade name is centred with halves to even: 27 characters get 2 blanks, 29 get none;
    // 40 characters of reason stay on one line; a margin of 2 leads with 3 blanks.
    const struct {
        int margin;
        // The third name has 33 characters and is cut to the 30 of the rule, so it gets no
        // centring blanks and only the margin's three.
        const char* name;
        const char* line;
    } names[] = {{0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1", "   ABCDEFGHIJKLMNOPQRSTUVWXYZ1"},
                 {0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123", " ABCDEFGHIJKLMNOPQRSTUVWXYZ123"},
                 {2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567", "   ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"}};
    for (const auto& n : names) {
        // r is reused, so the date, total and other fields keep their values from above; only the
        // margin, the name and the reason vary.
        r.Margin = n.margin;
        r.Fantasia = n.name;
        r.Reason = QString(40, 'X');
        const QStringList l = CancelReceiptLines(r);
        EXPECT_EQ(l[1], n.line) << n.name;
        // The reason starts at index 5. With 40 characters it takes one line and the rule follows
        // at index 6; in the long receipt above, index 6 held the second reason line.
        EXPECT_EQ(l[6], QString(n.margin + 1, ' ') + QString(30, '-')) << "one reason line";
    }
}

TEST(PosCallRules, FolderAndLine)
{
    // The host is compared without regard to case. For the local machine the host prefix goes, the
    // path keeps its drive and spelling, and the database's file name gives way to fala\.
    EXPECT_EQ(CallFolder("localhost", "LOCALHOST:C:\\RIVURUDI\\MIRAV\\DADOS\\MIRAV.FDB"),
              "C:\\RIVURUDI\\MIRAV\\DADOS\\fala\\");
    EXPECT_EQ(CallFolder("C:", "C:\\DADOS\\MIRAV.FDB"), "\\DADOS\\fala\\");
    // Another host gives a network path: the server name is kept as written, the drive is dropped
    // and the rest is put in lower case. It relies on the first folder being shared under its own
    // name.
    EXPECT_EQ(CallFolder("SERVIDOR", "SERVIDOR:C:\\RIVURUDI\\MIRAV\\DADOS\\MIRAV.FDB"),
              "\\\\SERVIDOR\\rivurudi\\mirav\\dados\\fala\\");
    EXPECT_EQ(CallLine("007"), "FISCAL DE CAIXA, FAVOR COMPARECER AO CAIXA 7");
    // The line carries the last digit of the register number, which also drops the leading zeros
    // of "007".
    EXPECT_EQ(CallLine("12"), "FISCAL DE CAIXA, FAVOR COMPARECER AO CAIXA 2");
    // The panel's message stands for the line only where the company's line of business says so,
    // spelt as it is stored.
    for (const auto& [business, panel] : {std::pair{"LANCHONETE", true}, std::pair{"COMÉRCIO", true},
                                          std::pair{"COMERCIO", false}, std::pair{"MERCADO", false}})
        EXPECT_EQ(CallThroughPanel(QString::fromUtf8(business)), panel) << business;
}

// The rows follow the order of the decisions. A4 is settled first, even without a printer. Then a
// missing printer leads to the sale screen. With a printer, open tickets are reprinted only if the
// mode is "XXXX" and unprinted lines are shown; otherwise the last sale is.
TEST(PosReprintRules, WhatF10PrintsAgain)
{
    using R = TReprintF10;
    const struct {
        const char* printsOn;
        bool printer, unprintedShown;
        const char* ficha;
        R expected;
    } cases[] = {
        {" a4 ", false, true, "XXXX", R::InvoiceA4}, // A4 wins over everything, in any case and spacing
        {"A4", true, false, "", R::InvoiceA4},
        {"NÃO FISCAL", true, true, "XXXX", R::OpenTickets},
        {"NÃO FISCAL", true, false, "XXXX", R::LastSale}, // no lines wait
        {"NÃO FISCAL", true, true, "S", R::LastSale},     // only the "XXXX" mode reprints tickets
        {"NÃO FISCAL", false, true, "XXXX", R::SaleScreen},
        {"", false, false, "", R::SaleScreen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReprintF10(QString::fromUtf8(c.printsOn), c.printer, c.unprintedShown, c.ficha), c.expected)
            << c.printsOn << c.printer << c.unprintedShown << c.ficha;
}

TEST(PosReprintRules, EitherReceiptPrinterOfTheStationCounts)
{
    using R = TReprintF10;
    const struct {
        const char *fiscal, *other;
        R expected;
    } cases[] = {
        {"", "", R::SaleScreen},
        {" nenhuma ", "NENHUMA", R::SaleScreen}, // "NENHUMA" in any case names none
        {"EPSON", "", R::LastSale},
        {"", "BEMATECH", R::LastSale},
    };
    for (const auto& c : cases) {
        // Stands in for the station's record: the two printer columns come from the row, the print
        // mode is fixed, and other columns read as empty.
        const auto station = [&c](const QString& column) {
            if (column == "ECF_IMPRESSORA_FISCAL") return QString::fromUtf8(c.fiscal);
            if (column == "ECF_IMPRESSORA_NFISCAL") return QString::fromUtf8(c.other);
            return column == "ECF_IMPRIMIR_EM" ? QStringLiteral("NÃO FISCAL") : QString();
        };
        // Unprinted lines are passed as false, so OpenTickets cannot come up even with "XXXX" and
        // the result depends on the printers alone.
        EXPECT_EQ(cadVendaMercadoImpressao::StationReprint(station, false, "XXXX"), c.expected) << c.fiscal << c.other;
    }
}

TEST(PosSessionRules, ASessionPerRegisterOpenedBeforeYesterdayMustBeClosed)
{
    // Midnight of the day, so whole numbers step by days and fractions are times: today + 0.4 is
    // 09:36, and today - 2 + 0.99 is 23:45 on 8 March, the date the message shows. Only the day
    // counts: midnight yesterday is accepted, while a moment a quarter of an hour earlier is not.
    const rtl::TDateTime today = rtl::EncodeDate(2026, 3, 10);
    const struct {
        bool perRegister;
        rtl::TDateTime opened;
        const char* message;
    } cases[] = {
        {true, today + 0.4, ""}, {true, today - 1 + 0.99, ""}, // late yesterday still counts as yesterday
        {true, today - 1, ""},   {true, today - 2 + 0.99, "Favor fechar o caixa!\r\rAberto desde 08/03/2026"},
        {false, today - 30, ""}, // a session of the operator's own may stay open
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaleSessionMessage(c.perRegister, c.opened, today), c.message) << c.perRegister << ' ' << c.opened;
}

namespace T = cadTransfereMesaRules;

TEST(PosTransferRules, PartialMoveSplitsTheLineWithItsResidue)
{
    // 3 units for 10,00: the unit shows 3,33 and the line keeps a residue of 0,01.
    const QStringList row = T::LineRow("REFRIGERANTE", 3, 10, "UN", 100, 5, false);
    EXPECT_EQ(row[T::cUnit], "3,33");
    EXPECT_EQ(row[T::cResiduo], "0,01");
    // A quantity is asked only for a line of whole units above one. The rows below fail on one
    // condition each: sold by KG, a fractional 2.5, a single unit. The second argument set to true
    // suppresses the question even for a line that qualifies.
    EXPECT_TRUE(T::AsksQuantity(row, false));
    EXPECT_FALSE(T::AsksQuantity(row, true));
    EXPECT_FALSE(T::AsksQuantity(T::LineRow("QUEIJO", 3, 30, "KG", 100, 6, false), false));
    EXPECT_FALSE(T::AsksQuantity(T::LineRow("QUEIJO", 2.5, 30, "UN", 100, 6, false), false));
    EXPECT_FALSE(T::AsksQuantity(T::LineRow("AGUA", 1, 3, "UN", 100, 6, false), false));

    // The moved part takes the residue: 1 x 3,33 + 0,01 = 3,34. The source keeps 2 x 3,33 = 6,66,
    // so the two still add up to 10,00.
    EXPECT_DOUBLE_EQ(T::MovedValue(row, 1), 3.34);
    const T::TSplit s = T::Split(row, 1);
    EXPECT_EQ(s.Target[T::cMarca], "N");
    EXPECT_EQ(s.Source[T::cMarca], "A");
    EXPECT_EQ(s.Target[T::cQtde], "1");
    EXPECT_EQ(s.Source[T::cQtde], "2");
    EXPECT_EQ(s.Target[T::cTotal], "3,34");
    EXPECT_EQ(s.Source[T::cTotal], "6,66");
    // The residue is already inside the 3,34; leaving it on the target would count it again at the
    // next split.
    EXPECT_EQ(s.Target[T::cResiduo], "");
    // The split-off row keeps the sale and item of the line it came from, which is how the save
    // plan can look up the stored line to share out.
    EXPECT_EQ(s.Target[T::cVenda], "100");
    EXPECT_EQ(s.Target[T::cItem], "5");
    // A split-off line split again stays split-off.
    const QStringList splitOff = T::Split(T::LineRow("X", 4, 8, "UN", 100, 7, false), 3).Target;
    EXPECT_EQ(splitOff[T::cMarca], "N");
    // The source of a second split would otherwise be marked "A", the mark of a reduced line,
    // although this row is itself a split-off part.
    EXPECT_EQ(T::Split(splitOff, 1).Source[T::cMarca], "N");
}

TEST(PosTransferRules, SavePlanSharesTheSplitLineInProportion)
{
    // Line 5 of sale 100: 3 units, gross 12,00, discount 2,00, sold 10,00; 1 unit went to 200.
    const QStringList row = T::LineRow("REFRIGERANTE", 3, 10, "UN", 100, 5, false);
    const T::TSplit s = T::Split(row, 1);
    // Each row carries the sale it belongs to, and the grid it lies in says where it should end.
    // This one is of sale 100 in the destination's grid, so it moves; stays is of 100 in the
    // origin's grid; back is of 200 in the origin's grid and returns.
    QStringList moved = T::LineRow("AGUA", 1, 2, "UN", 100, 6, false);
    QStringList stays = T::LineRow("PAO", 1, 1, "UN", 100, 8, false);
    QStringList back = T::LineRow("SUCO", 1, 4, "UN", 200, 9, false);
    const auto plan = T::PlanLines({s.Source, stays, back}, {s.Target, moved}, 100, 200, [](int sale, int item) {
        EXPECT_EQ(sale, 100);
        EXPECT_EQ(item, 5);
        return T::TDbLine{3, 12, 2, 3};
    });
    // Five rows give four writes, because the row that stayed in its own sale needs none. The
    // origin's rows come first, then the destination's, and the indexes below depend on that
    // order.
    ASSERT_EQ(plan.size(), 4);
    EXPECT_EQ(plan[0].Kind, T::TLineWrite::Reduce);
    EXPECT_EQ(plan[0].ToSale, 100);
    EXPECT_DOUBLE_EQ(plan[0].Qtde, 2);
    EXPECT_EQ(plan[0].VlVendido, rtl::Currency(6.66));
    // Each part's gross is its sold value plus its discount: 8,00 and 4,00 shared by quantity
    // would leave each part a cent off what the grid sold it for.
    EXPECT_EQ(plan[0].VlBruto, rtl::Currency(7.99));
    // The remaining part takes its discount by quantity, 2,00 x 2/3 = 1,33, and its gross is then
    // 6,66 + 1,33 = 7,99.
    EXPECT_EQ(plan[0].Desconto, rtl::Currency(1.33));
    EXPECT_DOUBLE_EQ(plan[0].QtdeBaixar, 2);
    EXPECT_EQ(plan[1].Kind, T::TLineWrite::Move); // line 9 comes back to the origin
    EXPECT_EQ(plan[1].ToSale, 100);
    EXPECT_EQ(plan[1].FromSale, 200);
    EXPECT_EQ(plan[2].Kind, T::TLineWrite::Copy);
    EXPECT_EQ(plan[2].ToSale, 200);
    EXPECT_EQ(plan[2].VlVendido, rtl::Currency(3.34));
    EXPECT_EQ(plan[2].VlBruto, rtl::Currency(4.01));
    // 2,00 - 1,33 = 0,67, and the gross is 3,34 + 0,67 = 4,01. With 7,99 this makes the stored
    // 12,00 again.
    EXPECT_EQ(plan[2].Desconto, rtl::Currency(0.67)); // the remainder
    EXPECT_DOUBLE_EQ(plan[2].QtdeBaixar, 1);
    EXPECT_EQ(plan[3].Kind, T::TLineWrite::Move);
    EXPECT_EQ(plan[3].Item, 6);
}

// Whatever a split line's discount, each part's gross less its discount is what it was sold for,
// and the parts together keep the line's gross, discount and stock quantity.
TEST(PosTransferRules, EachPartOfASplitLineAddsUpToItsSoldValue)
{
    struct TCase {
        const char* Name;
        // Gross must equal Sold + Discount in each row, as in 20 + 3.5 = 23.5; otherwise the sums
        // checked below could not all hold. Moved must stay below Qtde so that both parts exist.
        double Qtde, Sold, Gross, Discount, Moved;
    };
    const TCase cases[] = {
        {"no discount, a third moved", 3, 10, 10, 0, 1},
        {"a discount, a third moved", 3, 10, 12, 2, 1},
        {"a discount, two of seven moved", 7, 20, 23.5, 3.5, 2},
        {"a discount, six of seven moved", 7, 20, 23.5, 3.5, 6},
    };
    for (const TCase& c : cases) {
        const T::TSplit s = T::Split(T::LineRow("REFRIGERANTE", c.Qtde, c.Sold, "UN", 100, 5, false), c.Moved);
        const auto plan = T::PlanLines({s.Source}, {s.Target}, 100, 200, [&c](int, int) {
            // The stock quantity is given the same value as the sold one, so the stock of the
            // parts must add up to Qtde.
            return T::TDbLine{c.Qtde, rtl::Currency(c.Gross), rtl::Currency(c.Discount), c.Qtde};
        });
        ASSERT_EQ(plan.size(), 2) << c.Name;
        // Money is summed as Currency and compared exactly, so a cent lost between the parts fails
        // the test. The stock is a double and is compared with a rounding tolerance.
        rtl::Currency sold, gross, discount;
        double stock = 0;
        for (const T::TLineWrite& w : plan) {
            EXPECT_TRUE(w.Proportional) << c.Name;
            EXPECT_EQ(w.VlBruto - w.Desconto, w.VlVendido) << c.Name << " part of " << w.Qtde;
            EXPECT_GE(w.Desconto, rtl::Currency()) << c.Name;
            sold += w.VlVendido;
            gross += w.VlBruto;
            discount += w.Desconto;
            stock += w.QtdeBaixar;
        }
        EXPECT_EQ(sold, rtl::Currency(c.Sold)) << c.Name;
        EXPECT_EQ(gross, rtl::Currency(c.Gross)) << c.Name;
        EXPECT_EQ(discount, rtl::Currency(c.Discount)) << c.Name;
        EXPECT_DOUBLE_EQ(stock, c.Qtde) << c.Name;
    }
}

TEST(PosTransferRules, SidesAndSaveChecks)
{
    // The values are total, paid and rest. The hand-over moves the 4 already paid from the origin
    // to the destination, whose rest becomes 5 - 4 = 1.
    T::TSide o{10, 4, 6}, d{5, 0, 5};
    T::HandOverPaid(o, d);
    EXPECT_EQ(o.Paid, rtl::Currency(0));
    EXPECT_EQ(d.Paid, rtl::Currency(4));
    EXPECT_EQ(d.Rest, rtl::Currency(1));
    // The origin's negative rest stops the save, and the flag on the other side does not help; the
    // next line shows that the origin's own flag does.
    EXPECT_FALSE(T::SaveAllowed({0, 0, -1}, false, {0, 0, 0}, true));
    EXPECT_TRUE(T::SaveAllowed({0, 0, -1}, true, {0, 0, 0}, false));
    EXPECT_EQ(T::DeliveryMode(true, false, 0, 5), T::TDeliveryMode::KeepDestination);
    EXPECT_EQ(T::DeliveryMode(false, true, 3, 0), T::TDeliveryMode::KeepOrigin);
    EXPECT_EQ(T::DeliveryMode(false, true, 3, 2), T::TDeliveryMode::None);
    // Uses d as the hand-over left it, so these two checks must come after that call.
    EXPECT_EQ(T::PaidText(d, true), "Total Parcial: 4,00");
    EXPECT_EQ(T::RestText(d), "Total Restante: 1,00");
}
