// The checkout's customer side: the limit, credit, due-date, loyalty, CPF/CNPJ, CFOP and spread
// rules as tables, their writes on a real sale, and the customer check of the dialog offscreen.

#include "PosFixture.h"
#include "core/SenhaTecladoRules.h"
#include "core/SenhaTecladoU.h"
#include "core/cadInputBoxU.h"
#include "db/Security.h"
#include "people/CadClientesU.h"
#include "people/ClientesRules.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/Clipbrd.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadCobrarDiferencaU.h"
#include "pos/cadFecharVendaClienteRules.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadMostraClienteU.h"
#include "pos/cadSenhaU.h"
#include "sales/CadVendaParcelasRules.h"
#include "tests/support/SaleTotalsRule.h"

namespace CR = cadFecharVendaClienteRules;
using rtl::Currency;

namespace {

// Amounts are written as decimal text with a comma, so "0,01" goes through the currency parser and
// not through a binary double. The expected values in the tables are therefore exact to the cent.
Currency Amt(const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); }

// ---- Rules as tables -----------------------------------------------------------------------

TEST(CheckoutCustomerRules, MonthlyLimitQuestionAndStoreCardExcess)
{
    // The four figures are the limit, the earlier debt, the current purchase and the card use.
    // Here 450 + 100 = 550 is above 500, so the question is due.
    const CR::TLimit l{Amt("500"), Amt("450"), Amt("100"), Currency()};
    EXPECT_TRUE(CR::LimitExceeded(l));
    // The whole text is compared, line breaks included, because the dialog tests further down
    // match parts of the same wording.
    EXPECT_EQ(CR::LimitQuestion(l),
              QStringLiteral("LIMITE EXCEDIDO!\n\nLimite de Compra: 500,00\nDébito Anterior: 450,00\n"
                             "Compra Atual: 100,00\n\nDESEJA AUTORIZAR?"));
    EXPECT_FALSE(CR::LimitExceeded({Amt("500"), Amt("400"), Amt("100"), Currency()})); // exactly at the limit
    EXPECT_TRUE(CR::LimitExceeded({Amt("500"), Amt("400"), Amt("100"), Amt("0,01")})); // the card use counts
    // The excess is debt plus purchase less limit, capped at the purchase. A debt of 450 gives 450
    // + 100 - 500 = 50. A debt of 600 would give 200, but the customer is buying for 100, so 100
    // is shown.
    struct {
        const char* debt;
        const char* excess;
    } const cases[] = {{"450", "Valor Excedido: R$ 50,00"}, {"600", "Valor Excedido: R$ 100,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(CR::ExcessText(CR::CardExcess({Amt("500"), Amt(c.debt), Amt("100"), Currency()})),
                  QString::fromUtf8(c.excess))
            << c.debt;
    // What is left of the limit is 500 - 120 = 380, formatted with two decimals.
    EXPECT_EQ(CR::LimitAvailableText(Amt("500"), Amt("120")), QStringLiteral("Limite Disponível: 380,00"));
}

// The checkout and the back-office instalments refuse the same customer for the same figures.
TEST(CheckoutCustomerRules, TheLimitIsTheBackOfficesLimit)
{
    // The rows sit on both sides of the limit: 400 + 100 meets 500 exactly, 100,01 passes it by a
    // cent, and 650 is above it before anything is bought. Only agreement between the two rules is
    // asserted here; the verdicts themselves are fixed in the test above.
    struct {
        const char *limit, *owed, *purchase;
    } const cases[] = {{"500", "400", "100"}, {"500", "400", "100,01"}, {"500", "650", "0"}, {"1000", "0", "999,99"}};
    for (const auto& c : cases) {
        CadVendaParcelasRules::TCreditFigures backOffice;
        backOffice.Limite = Amt(c.limit);
        backOffice.Aberto = Amt(c.owed);
        backOffice.Futuro = Amt(c.purchase);
        backOffice.LastDue = QDate(2027, 3, 10);
        // The checkout's fourth figure, the card use, is left at zero because nothing in the back
        // office's figures is filled to match it.
        EXPECT_EQ(CR::LimitExceeded({Amt(c.limit), Amt(c.owed), Amt(c.purchase), Currency()}),
                  CadVendaParcelasRules::CreditCheck(backOffice).Refused)
            << c.limit << " " << c.owed << " " << c.purchase;
    }
}

TEST(CheckoutCustomerRules, CreditIsTakenOnlyWhenItDoesNotCoverTheRest)
{
    // A credit of 30 against 50 left to pay is taken whole. 80 covers the rest and so does exactly
    // 50, so nothing is taken automatically. Where 10 was already taken the answer stays 10 and
    // does not grow to 30, and without credit the result is zero.
    struct {
        const char *credit, *taken, *remaining, *result;
    } const cases[] = {{"30", "0", "50", "30"},
                       {"80", "0", "50", "0"},
                       {"50", "0", "50", "0"},
                       {"30", "10", "50", "10"},
                       {"0", "0", "50", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CR::AutomaticCredit(Amt(c.credit), Amt(c.taken), Amt(c.remaining)), Amt(c.result))
            << c.credit << " " << c.taken;
}

TEST(CheckoutCustomerRules, StoreCardDueDate)
{
    // The date is fixed and passed in, so the table gives the same answers on whatever day the
    // tests run.
    const QDate today(2026, 3, 10);
    // Each row holds the number of open instalments, the latest due date, the expected decision
    // and the new date. For example, 20 March is 10 days from 10 March, so it moves one month to
    // 20 April, while 5 April is 26 days off and stays. With no open instalment the date is a null
    // QDate, which must not count as overdue.
    struct {
        int open;
        QDate latest;
        CR::TDue kind;
        QDate moved;
    } const cases[] = {
        {1, QDate(2026, 3, 20), CR::TDue::Move, QDate(2026, 4, 20)}, // due in 10 days: next monthly date ≥ 20 days on
        {1, QDate(2026, 3, 2), CR::TDue::Move, QDate(2026, 4, 2)},   // overdue single instalment: moved past today
        {1, QDate(2026, 4, 5), CR::TDue::Unchanged, QDate()},        // 26 days away: left alone
        {2, QDate(2026, 3, 9), CR::TDue::Expired, QDate()},          // two or more overdue
        {2, QDate(2026, 3, 10), CR::TDue::Unchanged, QDate()},       // due today is not overdue
        {0, QDate(), CR::TDue::Unchanged, QDate()},
    };
    for (const auto& c : cases) {
        const CR::TDueDate d = CR::CardDueDate(c.open, c.latest, today);
        EXPECT_EQ(d.Kind, c.kind) << c.latest.toString().toStdString();
        // The new date is compared for moved rows alone; for the other kinds the table leaves it
        // null and the test makes no claim about it.
        if (c.kind == CR::TDue::Move) { EXPECT_EQ(d.Date, c.moved) << c.latest.toString().toStdString(); }
    }
}

TEST(CheckoutCustomerRules, LoyaltyRepricingCfopAndTaxIdField)
{
    // The discount is the difference per unit times the quantity: (10 - 8) x 2 = 4. A loyalty
    // price of 12 above the line's 10 gives zero in the next check, not a negative discount that
    // would raise the price.
    EXPECT_EQ(CR::LoyaltyDiscount(Amt("10"), Amt("8"), 2), Amt("4"));
    EXPECT_EQ(CR::LoyaltyDiscount(Amt("10"), Amt("12"), 1), Currency());
    // The last argument tells a table sale from a counter sale. At the counter the fee of 10 on
    // 100 goes straight into the amount due, 110, and is not reported as a fee.
    const CR::TReprice counter = CR::Reprice(Amt("100"), Currency(), Currency(), true, Amt("10"), false);
    EXPECT_EQ(counter.Parcela, Amt("110"));
    EXPECT_FALSE(counter.HasFee);
    // For a table the same fee is reported apart, as interest of 10 with HasFee set, so the dialog
    // can show it in its own field.
    const CR::TReprice table = CR::Reprice(Amt("100"), Currency(), Currency(), true, Amt("10"), true);
    EXPECT_TRUE(table.HasFee);
    EXPECT_EQ(table.Juros, Amt("10"));
    // A third argument that is not zero replaces the computed amount: the result is 30, with no
    // fee added on top even though this is a table sale.
    EXPECT_EQ(CR::Reprice(Amt("100"), Amt("20"), Amt("30"), true, Amt("10"), true).Parcela,
              Amt("30")); // a partial payment's amount
    // Table numbers arrive as text. The empty text is a counter sale, 499 is still a table and 500
    // is not, so the bound lies between these two.
    for (const auto& [mesa, isTable] :
         {std::pair{"", false}, std::pair{"12", true}, std::pair{"499", true}, std::pair{"500", false}})
        EXPECT_EQ(CR::IsTableSale(QString::fromLatin1(mesa)), isTable) << mesa;

    // Going to another state usually changes the leading 5 to 6, as in 5.102 to 6.102. 5.405 is
    // the exception, becoming 6.403, and 5.929 stays as it is, so the rule cannot be a plain swap
    // of the first digit.
    for (const auto& [in, out] : {std::pair{"5.102", "6.102"}, std::pair{"5.405", "6.403"}, std::pair{"5.401", "6.401"},
                                  std::pair{"5.101", "6.101"}, std::pair{"5.929", "5.929"}})
        EXPECT_EQ(CR::InterstateCfop(QString::fromLatin1(in)), QString::fromLatin1(out));

    // Eleven digits are formatted as a CPF and fourteen as a CNPJ, with or without punctuation
    // typed. Any other length, such as "123", empties the field without an error. Wrong check
    // digits keep the formatted text and return the error, so the user can see what was typed. All
    // zeros would satisfy the check-digit arithmetic and need a refusal of their own.
    struct {
        const char *typed, *text, *error;
    } const ids[] = {
        {"00000000000", "000.000.000-00", "CPF inválido!"}, {"123", "", ""},
        {"529.982.247-25", "529.982.247-25", ""},           {"52998224726", "529.982.247-26", "CPF inválido!"},
        {"11222333000181", "11.222.333/0001-81", ""},       {"00000000000000", "00.000.000/0000-00", "CNPJ inválido!"}};
    for (const auto& c : ids) {
        const CR::TTaxIdExit r = CR::TaxIdExit(QString::fromUtf8(c.typed));
        EXPECT_EQ(r.Text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(r.Error, QString::fromUtf8(c.error)) << c.typed;
    }
    // Letters and punctuation do not enter the field. F, V and * are among them, so a shortcut
    // pressed here does not end up as text.
    for (const QChar k : {QChar('F'), QChar('V'), QChar('*'), QChar('a'), QChar('.')})
        EXPECT_FALSE(CR::TaxIdKeyAllowed(k, false)) << k.toLatin1();
    // Besides digits, the control characters for backspace, copy, paste and cut must pass, or the
    // field could be neither corrected nor filled from the clipboard.
    for (const QChar k : {QChar('7'), QChar(8), QChar(3), QChar(22), QChar(24)})
        EXPECT_TRUE(CR::TaxIdKeyAllowed(k, false));
}

TEST(CheckoutCustomerRules, DistributionShares)
{
    // Each share is amount x value / total, rounded to the cent, and Correction is what the
    // rounding left over. Thirds of 10 give 3 x 3,33 = 9,99, so 0,01 is missing. Five cents over
    // three equal lines give 3 x 0,02 = 0,06, so 0,01 is too much. In the last row the first line
    // already takes the whole cent, 0,0099 rounded up, and the second line gets no share.
    struct {
        const char* name;
        std::vector<const char*> values;
        const char* amount;
        std::vector<const char*> shares;
        const char* correction;
    } const cases[] = {
        {"30/30/40", {"30", "30", "40"}, "10", {"3", "3", "4"}, "0"},
        {"thirds", {"33,33", "33,33", "33,34"}, "10", {"3,33", "3,33", "3,33"}, "0,01"},
        {"five cents", {"10", "10", "10"}, "0,05", {"0,02", "0,02", "0,02"}, "-0,01"},
        {"reached early", {"99", "1"}, "0,01", {"0,01"}, "0"},
    };
    for (const auto& c : cases) {
        std::vector<CR::TSpreadLine> lines;
        Currency total;
        int item = 0;
        for (const char* v : c.values) {
            // Items are numbered from 1 in the order of the values, so after the loop item holds
            // the number of the last line.
            lines.push_back({++item, Amt(v)});
            total += Amt(v);
        }
        const CR::TDistribution d = CR::Distribute(lines, total, Amt(c.amount));
        ASSERT_EQ(d.Shares.size(), c.shares.size()) << c.name;
        for (size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_EQ(d.Shares[i].Share, Amt(c.shares[i])) << c.name << " " << i;
        EXPECT_EQ(d.Correction, Amt(c.correction)) << c.name;
        // LastItem is the last line given, even when the amount was used up before reaching it:
        // "reached early" has one share but expects 2.
        EXPECT_EQ(d.LastItem, item) << c.name;
    }
    // With no lines there is nothing to carry a share or a correction, so the planned writes are
    // empty although an amount of 10 was asked for.
    const CR::TDistribution none = CR::Distribute({}, Amt("100"), Amt("10"));
    EXPECT_TRUE(none.Shares.empty());
    EXPECT_TRUE(CR::SpreadShares(CR::TSpread::ExtraDiscount, none).empty());
    // 5 May 2014 is the first date on which the removal applies; the day before gives false. The
    // last argument set to true switches it off even for a later date.
    EXPECT_TRUE(CR::RemovalApplies(5, QDate(2014, 5, 5), Amt("1"), false));
    EXPECT_FALSE(CR::RemovalApplies(5, QDate(2014, 5, 4), Amt("1"), false));
    EXPECT_FALSE(CR::RemovalApplies(5, QDate(2020, 1, 1), Amt("1"), true));
}

// ---- On a real sale ------------------------------------------------------------------------

class CheckoutCustomerTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The hook is static and the lambda captures this fixture, so it must not outlive the
        // test; TearDown clears it. It counts the calls, which lets a test show that a key press
        // recorded nothing.
        TcadFecharVendaF::Recording() = [this](TcadFecharVendaF&) { ++recorded; };
    }
    // The dialog goes first because it was built on the raw pointer of the screen, which belongs
    // to the base fixture. Destroying it after the base's TearDown could leave it with a dangling
    // pointer.
    void TearDown() override
    {
        dialog.reset();
        TcadFecharVendaF::Recording() = nullptr;
        PosTest::TearDown();
    }
    // Inserts the header of an open sale for customer 1, with no lines. The same total goes into
    // net and gross, so a test with discounted lines starts from a gross that does not match them.
    // The default table is a null typed as string, which makes it a counter sale; pass a number
    // such as 12 for a table sale.
    void Sale(int key, double total, const QVariant& table = QVariant(QMetaType(QMetaType::QString)))
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, NOTA_MESA, NOTA_TOT_REC_PARCIAL, COD_CLIENTE, "
                "BO_ORCAMENTO, "
                "ENTRADA_SAIDA, TOTAL_LIQUIDO, TOTAL_BRUTO, VENDA_ENTREGAR, DT_VENDA, COD_CFOP) "
                "VALUES (?, ?, 1, ?, 0, 1, '', 'SAÍDA', ?, ?, 'N', CURRENT_TIMESTAMP, '5.102')",
                {key, key, table, total, total});
    }
    // Inserts one line that keeps net = gross - discount with no interest: 1 x 20 with a discount
    // of 2 is stored as 20 gross and 18 net. The header's totals are not touched, so Sale has to
    // be given the fitting amount. A null in cancelled means a live line; a quantity there takes
    // the line out of totals and spreads.
    void Line(int sale, int item, int product, double qty, double unit, double discount = 0,
              const QVariant& cancelled = QVariant())
    {
        const double gross = qty * unit;
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, QTDE_BAIXAR, "
                "VL_VENDIDO, VL_BRUTO, "
                "DESCONTO, UNIDADE, VL_UNIT, JUROS, QTDECANCELADA, COD_CFOP) VALUES (?, ?, ?, 'ITEM', ?, ?, ?, ?, ?, "
                "'UN', ?, 0, ?, '5.102')",
                {item, sale, product, qty, qty, gross - discount, gross, discount, unit, cancelled});
    }
    // Reads one money column of a line straight from the database, not from a dataset that could
    // hold an older row. The column name is put into the SQL text because a name cannot be bound
    // as a parameter. A null reads as zero.
    Currency Item(int sale, int item, const char* column)
    {
        return Currency(
            st.Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?").arg(column),
                     {sale, item})
                .toDouble());
    }
    // Creates an unpaid instalment together with the sale it comes from, since the debt of the
    // month is told apart by date. The sale date and the due date are the same. The sale key needs
    // to differ from the sale under test, hence the 901 and up used by the callers.
    void Receivable(int key, int customer, int sale, double value, const char* saleDate)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, COD_CLIENTE, ENTRADA_SAIDA, TOTAL_LIQUIDO, DT_VENDA) "
                "VALUES (?, ?, 1, ?, 'SAÍDA', ?, ?)",
                {sale, sale, customer, value, QString::fromLatin1(saleDate)});
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) "
                "VALUES (?, ?, ?, ?, 'N', ?)",
                {key, customer, sale, value, QString::fromLatin1(saleDate)});
    }
    // Opens the screen, loads the sale through the normal lookup and shows the dialog over it for
    // the consumer, code 1. The sale and its lines must already be in the database. The reference
    // stays valid until the next call or TearDown, as the fixture owns the dialog.
    TcadFecharVendaF& Checkout(int sale)
    {
        Open();
        // The flag makes barra() read the number as a sale to load. It is switched off right
        // after, so a later barra() is not taken for another lookup.
        screen->LookupBySale = true;
        screen->LookupSaleNumber = sale;
        screen->barra();
        screen->LookupBySale = false;
        PosHeaderWriter::Touch(*screen->tbVendaMercado);
        dialog = std::make_unique<TcadFecharVendaF>(screen.get());
        dialog->CustomerCode = 1;
        vcltest::ShowForm(dialog.get());
        return *dialog;
    }
    // The dialog on a named customer with `remaining` left to pay on the deferred sale.
    void Name(TcadFecharVendaF& f, int customer, const char* remaining)
    {
        // The customer is set in three places: the dialog's own code, the sale and the dialog's
        // row. Leaving one out would let the check run with two different customers.
        f.CustomerCode = customer;
        f.ChangeSale(cadFecharVendaRules::SaleCustomer(customer));
        TDataSet* r = f.Rows();
        r->FieldByName("COD_CLIENTE")->SetAsInteger(customer);
        // With the handler in place, setting the text would start the customer search, which opens
        // a modal form these tests do not expect. It is not put back, so typing in this field
        // later in the test does nothing by itself.
        f.FlatEdit8->OnChange = nullptr;
        f.FlatEdit8->SetText("CLIENTE");
        r->FieldByName("VL_RESTANTE")->SetAsCurrency(Amt(remaining));
    }
    // Reads the dialog's row in memory, so Checkout must have run first. It also serves for whole
    // numbers: a customer code 7 compares equal to an amount of 7.
    Currency Rec(const char* column) { return dialog->Rows()->FieldByName(column)->AsCurrency(); }
    QString RecText(const char* column) { return dialog->Rows()->FieldByName(column)->AsString(); }

    std::unique_ptr<TcadFecharVendaF> dialog;
    // Counts how often the recording hook ran since SetUp.
    int recorded = 0;
};

TEST_F(CheckoutCustomerTest, DebtOfTheMonthLeavesOutLastYearsSameMonth)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (7, 'MARIA', 'ATIVO')");
    // The three instalments are March 2026, March 2025 and February 2026. For 20 March 2026 the
    // month's debt is 100 alone, so the year has to match as well as the month, while the open
    // debt takes all three: 100 + 40 + 25 = 165.
    Receivable(1, 7, 901, 100, "2026-03-05");
    Receivable(2, 7, 902, 40, "2025-03-05");
    Receivable(3, 7, 903, 25, "2026-02-05");
    EXPECT_EQ(CR::MonthDebt(*dadosF->Dados, 7, QDate(2026, 3, 20)), Amt("100"));
    EXPECT_EQ(CR::OpenDebt(*dadosF->Dados, 7), Amt("165"));
    // The description marks a row as the store card's due-date row, which is not a debt. The open
    // debt falls by its 25, from 165 to 140.
    st.Exec("UPDATE RECEBER SET DESCRICAO = 'VENCIMENTO DO CARTÃO' WHERE REC_CODIGO = 3");
    EXPECT_EQ(CR::OpenDebt(*dadosF->Dados, 7), Amt("140"));
}

TEST_F(CheckoutCustomerTest, RepricingKeepsPromotionDiscountsAndLoyaltyPrices)
{
    // The expected total is 18 + 20 = 38: the first line net of its promotion, the second at 2 x
    // 10, and the cancelled 50 left out. Repricing must leave the discount of 2 where it is.
    Sale(100, 38);
    Line(100, 1, 1, 1, 20, 2); // a promotion line
    Line(100, 2, 3, 2, 10);
    Line(100, 3, 2, 1, 50, 0, 1); // cancelled
    EXPECT_EQ(CR::RepriceLines(*dadosF->Dados, 100, SaleDocumentSave::TInterest::OnTop), Amt("38"));
    EXPECT_EQ(Item(100, 1, "DESCONTO"), Amt("2"));
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("18"));

    // Product 3 goes from 10 to 8 on two units, so the discount is 4 and the net 16. The 25 set
    // next for product 1 is above its unit price of 20, so that line gains nothing.
    st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 8 WHERE COD_PRODUTO = 3");
    st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 25 WHERE COD_PRODUTO = 1"); // above the line's price
    EXPECT_EQ(CR::ApplyLoyaltyPrices(*dadosF->Dados, 100), Amt("4"));
    EXPECT_EQ(Item(100, 2, "DESCONTO"), Amt("4"));
    EXPECT_EQ(Item(100, 2, "VL_VENDIDO"), Amt("16"));
    // No loyalty discount where its price is above the line's: the promotion's stays.
    EXPECT_EQ(Item(100, 1, "DESCONTO"), Amt("2"));
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("18"));
}

// The loyalty discount adds to the line's own: its net stays its gross less its discount, a
// promotion's discount kept in both.
TEST_F(CheckoutCustomerTest, ALoyaltyDiscountAddsToTheLinesOwnDiscount)
{
    st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 8 WHERE COD_PRODUTO = 3");
    // In the third row the price falls from 9 to 8 on three units, which is 3. Added to the line's
    // 2,5 this makes 5,5, and 27 - 5,5 = 21,5. The loyalty column is the amount returned, without
    // the discount the line already had.
    const struct {
        double qty, unit, discount;
        const char *loyalty, *desconto, *sold;
    } cases[] = {
        {2, 10, 0, "4", "4", "16"},
        {2, 10, 1, "4", "5", "15"},      // a promotion's discount
        {3, 9, 2.5, "3", "5,5", "21,5"}, // and another price
    };
    // Each case gets a sale of its own, so the lines written by one cannot change the figures of
    // the next.
    int sale = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(sale);
        Sale(sale, c.qty * c.unit - c.discount);
        Line(sale, 1, 3, c.qty, c.unit, c.discount);
        EXPECT_EQ(CR::ApplyLoyaltyPrices(*dadosF->Dados, sale), Amt(c.loyalty));
        EXPECT_EQ(Item(sale, 1, "DESCONTO"), Amt(c.desconto));
        EXPECT_EQ(Item(sale, 1, "VL_VENDIDO"), Amt(c.sold));
        EXPECT_EQ(Item(sale, 1, "VL_BRUTO") - Item(sale, 1, "DESCONTO"), Item(sale, 1, "VL_VENDIDO"));
        ++sale;
    }
}

// A line's interest counts once in its net: on top of the gross for a spread share (the waiter's
// fee), inside it for the deferred interest, which raised the gross too.
TEST_F(CheckoutCustomerTest, RepricingCountsALinesInterestOnce)
{
    TDatabase& db = *dadosF->Dados;
    using SaleDocumentSave::TInterest;
    // Both ways end at 94,5. On top, the gross stays 100: 100 - 10 + 4,5. In the gross, the 5
    // percent on the net of 90 has raised it to 104,5: 104,5 - 10. Repricing the second line as
    // OnTop would add the 4,5 again and give 99.
    const struct {
        const char* Name;
        TInterest Interest;
        std::function<void(int)> Charge;
        const char *Gross, *Juros, *Sold;
    } cases[] = {
        {"a share of the waiter's fee", TInterest::OnTop,
         [&](int sale) {
             SaleDocumentSave::ApplyLineShares(db, sale, {{SaleDocumentSave::TLineShare::SetInterest, 1, Amt("4,5")}});
         },
         "100", "4,5", "94,5"},
        {"the deferred interest", TInterest::InGross, [&](int sale) { CR::SpreadDeferredInterest(db, sale, 5, false); },
         "104,5", "4,5", "94,5"},
    };
    int sale = 100;
    for (const auto& c : cases) {
        Sale(sale, 90);
        Line(sale, 1, 1, 1, 100, 10); // 100 gross, 10 off
        c.Charge(sale);
        EXPECT_EQ(CR::RepriceLines(db, sale, c.Interest), Amt(c.Sold)) << c.Name;
        EXPECT_EQ(Item(sale, 1, "VL_BRUTO"), Amt(c.Gross)) << c.Name;
        EXPECT_EQ(Item(sale, 1, "JUROS"), Amt(c.Juros)) << c.Name;
        EXPECT_EQ(Item(sale, 1, "VL_VENDIDO"), Amt(c.Sold)) << c.Name;
        ++sale;
    }
}

TEST_F(CheckoutCustomerTest, SpreadsOnTheLinesKeepNetAsGrossLessDiscountPlusInterest)
{
    Sale(100, 100);
    Line(100, 1, 1, 1, 30);
    Line(100, 2, 1, 1, 30);
    Line(100, 3, 1, 1, 40);
    Line(100, 4, 1, 1, 99, 0, 1); // cancelled: no share
    TDatabase& db = *dadosF->Dados;
    // The 10 is split by 30/30/40 into 3, 3 and 4.
    SaleDocumentSave::ApplyLineShares(db, 100, CR::PlanSpread(db, CR::TSpread::ExtraDiscount, 100, Amt("10")));
    // The 5 then gives 1,5, 1,5 and 2, and must leave the discounts just written alone. The third
    // line ends at 40 - 4 + 2 = 38.
    SaleDocumentSave::ApplyLineShares(db, 100, CR::PlanSpread(db, CR::TSpread::Interest, 100, Amt("5")));
    const char* discounts[] = {"3", "3", "4"};
    const char* interest[] = {"1,5", "1,5", "2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(100, i + 1, "DESCONTO"), Amt(discounts[i])) << i;
        EXPECT_EQ(Item(100, i + 1, "JUROS"), Amt(interest[i])) << i;
        EXPECT_EQ(Item(100, i + 1, "VL_VENDIDO"), Item(100, i + 1, "VL_BRUTO") - Amt(discounts[i]) + Amt(interest[i]))
            << i;
    }
    EXPECT_EQ(Item(100, 4, "DESCONTO"), Currency());

    // The removal takes exactly the amount off, with its header.
    st.Exec("UPDATE VENDAITEM SET DESCONTO = 0, JUROS = 0, VL_VENDIDO = VL_BRUTO WHERE NOTA_FISCAL = 100");
    // Resets the three live lines to 10 gross, 1 off and 9 net, 27 in all; the bound on the item
    // number keeps the cancelled fourth line out.
    st.Exec("UPDATE VENDAITEM SET DESCONTO = 1, VL_VENDIDO = 9 WHERE NOTA_FISCAL = 100 AND COD_VENDAITEM < 4");
    st.Exec("UPDATE VENDAITEM SET VL_BRUTO = 10 WHERE NOTA_FISCAL = 100 AND COD_VENDAITEM < 4");
    st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 27 WHERE NOTA_FISCAL = 100");
    // 0,05 over three equal lines rounds to 0,02 each, 0,06 together, and the correction gives a
    // cent back on the last line. The discounts therefore fall from 3 to exactly 2,95; without the
    // correction they would be 2,94.
    ASSERT_TRUE(CR::RemoveEarlierDiscount(db, 100, Amt("0,05")));
    EXPECT_EQ(Currency(st.Value("SELECT SUM(DESCONTO) FROM VENDAITEM WHERE NOTA_FISCAL = 100 AND QTDECANCELADA IS NULL")
                           .toDouble()),
              Amt("2,95"));
    EXPECT_EQ(Currency(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 100").toDouble()), Amt("26,95"));
    EXPECT_EQ(Currency(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 100").toDouble()),
              Amt("26,95"));

    // A sale whose lines are all cancelled: nothing.
    Sale(101, 10);
    Line(101, 1, 1, 1, 10, 0, 1);
    // With no live line the plan is empty, and the removal reports false to its caller.
    EXPECT_TRUE(CR::PlanSpread(db, CR::TSpread::ExtraDiscount, 101, Amt("1")).empty());
    EXPECT_FALSE(CR::RemoveEarlierDiscount(db, 101, Amt("1")));
}

TEST_F(CheckoutCustomerTest, CfopsForAnotherStateAndForAReturn)
{
    Company("COD_CFOP_DEV_VENDA_DENTRO = '1.202', COD_CFOP_DEV_VENDA_FORA = '2.202'");
    Sale(100, 10);
    Line(100, 1, 1, 1, 10);
    // Item 1 gets the code with the irregular interstate counterpart and item 2 keeps 5.102, so
    // the next calls show that each line is converted from its own code.
    st.Exec("UPDATE VENDAITEM SET COD_CFOP = '5.405' WHERE COD_VENDAITEM = 1");
    Line(100, 2, 3, 1, 5);
    TDatabase& db = *dadosF->Dados;
    // The two flags are the return and the customer of another state. With both off, neither the
    // header's code nor the lines change.
    EXPECT_EQ(CR::ChangeCfops(db, 100, "5.102", false, false, "1.202", "2.202"), "5.102");
    EXPECT_EQ(st.Value("SELECT COD_CFOP FROM VENDAITEM WHERE COD_VENDAITEM = 2").toString(), "5.102");
    // For another state the header's code is returned as 6.102, and the lines are written with
    // their own counterparts: 6.403 and 6.102.
    EXPECT_EQ(CR::ChangeCfops(db, 100, "5.102", false, true, "1.202", "2.202"), "6.102");
    EXPECT_EQ(st.Value("SELECT COD_CFOP FROM VENDAITEM WHERE COD_VENDAITEM = 1").toString(), "6.403");
    EXPECT_EQ(st.Value("SELECT COD_CFOP FROM VENDAITEM WHERE COD_VENDAITEM = 2").toString(), "6.102");
    // For a return to another state both lines take the return code 2.202, whatever they held
    // before. The value handed back still follows the code passed in and is 6.102.
    EXPECT_EQ(CR::ChangeCfops(db, 100, "5.102", true, true, "1.202", "2.202"), "6.102");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 100 AND COD_CFOP = '2.202'").toInt(), 2);
}

TEST_F(CheckoutCustomerTest, StoreCardDueRowMoves)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (7, 'MARIA', 'ATIVO')");
    // The store card's due date is kept in a row of its own with a zero amount, recognised by its
    // description. CardInstalments gives its key, 5, in DueRow, which is the key the move then
    // needs.
    st.Exec(
        "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NR_CARTAO, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, DESCRICAO) "
        "VALUES (5, 7, 123, 0, 'N', '2026-03-20', 'VENCIMENTO DO CARTÃO')");
    const CR::TCardInstalments card = CR::CardInstalments(*dadosF->Dados, 7);
    EXPECT_EQ(card.Open, 1);
    EXPECT_EQ(card.Latest, QDate(2026, 3, 20));
    EXPECT_EQ(card.DueRow, 5);
    // The move has to write both the scheduled date and the due date, or the two columns would
    // tell different dates for the same row.
    CR::MoveCardDueDate(*dadosF->Dados, 5, QDate(2026, 4, 20));
    // The date is cast to text and cut to its first ten characters, so the check does not depend
    // on a time part or on the driver's date type.
    EXPECT_EQ(
        st.Value("SELECT CAST(DT_PROGRAMACAO AS VARCHAR(30)) FROM RECEBER WHERE REC_CODIGO = 5").toString().left(10),
        "2026-04-20");
    EXPECT_EQ(
        st.Value("SELECT CAST(DT_VENCIMENTO AS VARCHAR(30)) FROM RECEBER WHERE REC_CODIGO = 5").toString().left(10),
        "2026-04-20");
}

// ---- The customer check in the dialog -------------------------------------------------------

class CheckoutLimitTest : public CheckoutCustomerTest {
protected:
    // Customer 7 has a limit of 500 and owes 450, and the sale is for 100. Deferring it would
    // reach 550, so the limit check is triggered unless a test changes the limit.
    void SetUp() override
    {
        CheckoutCustomerTest::SetUp();
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, CLI_CREDITO, CLI_VL_LIMITE_MENSAL) "
            "VALUES (7, 'MARIA', 'ATIVO', 'S', 0, 500)");
        Receivable(1, 7, 901, 450, "2026-03-05");
        Sale(100, 100);
        Line(100, 1, 1, 1, 100);
    }
};

TEST_F(CheckoutLimitTest, ExceededLimitAsksAndNoReturnsToTheConsumer)
{
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    // The expected dialog and its answer are registered before the exit handler runs, because the
    // handler does not return until the dialog is closed. The check of PendingExpectations
    // afterwards proves that the dialog really came up.
    vcltest::ExpectDialog("Limite de Compra: 500,00\nDébito Anterior: 450,00\nCompra Atual: 100,00", mrNo);
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Answering no undoes the naming as a whole: code, deferred flag and the name shown all go
    // back to the consumer.
    EXPECT_EQ(f.CustomerCode, 1);
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "N");
    EXPECT_EQ(f.FlatEdit8->Text(), "*CONSUMIDOR");
}

TEST_F(CheckoutLimitTest, PosStationGoesToTheKeypadAndARefusalReturnsToTheConsumer)
{
    // With the cash kept per register the question is skipped and the supervisor's keypad opens at
    // once. The check on the shown texts below makes sure of the first part.
    dadosF->PerRegisterCash = true;
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    // The values are copied out while the keypad is open, since its form is not available to the
    // test once the modal call has ended.
    QString permission;
    vcltest::ExpectModal<TSenhaTecladoF>(
        [&permission](TSenhaTecladoF& k) {
            permission = k.Permission + "/" + k.RequestText;
            k.Close();
        },
        mrCancel);
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(permission, "SUPERVISOR/LIMITE EXCEDIDO");
    EXPECT_TRUE(vcltest::ShownTexts().filter("LIMITE EXCEDIDO!").isEmpty());
    EXPECT_EQ(f.CustomerCode, 1);
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "N");
    dadosF->PerRegisterCash = false;
}

TEST_F(CheckoutLimitTest, AuthorisedKeypadKeepsTheDeferredCustomer)
{
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    // Yes alone is not enough: it leads to the keypad. The handler clears Refused, which stands
    // for a supervisor's approval, and then customer 7 stays and the sale is deferred.
    vcltest::ExpectDialog("LIMITE EXCEDIDO!", mrYes);
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& k) {
        k.Refused = false;
        k.Close();
    });
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(f.CustomerCode, 7);
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "S");
}

TEST_F(CheckoutLimitTest, StoreCardExcessNeverAboveThePurchase)
{
    // A customer with a store card is offered to pay the difference now in place of the plain
    // limit question. The excess is 450 + 100 - 500 = 50 for customer 7, while customer 8, owing
    // 600, is held to the purchase of 100. The stored credit becomes limit less debt and may go
    // negative: 50 and -100.
    st.Exec("UPDATE CLIENTES SET CARTAO_CODIGO = '77' WHERE COD_CLIENTE = 7");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, CLI_CREDITO, CLI_VL_LIMITE_MENSAL, "
            "CARTAO_CODIGO) "
            "VALUES (8, 'JOSE', 'ATIVO', 'S', 0, 500, '88')");
    Receivable(2, 8, 902, 600, "2026-03-05");
    TcadFecharVendaF& f = Checkout(100);
    for (const auto& [customer, text] :
         {std::pair{7, "Valor Excedido: R$ 50,00"}, std::pair{8, "Valor Excedido: R$ 100,00"}}) {
        Name(f, customer, "100");
        // This is the card code a search would have left in the dialog; here it is set by hand
        // because Name goes around the search.
        f.CustomerCardCode = "77";
        QString shown;
        // The form is matched by its class name, which is what makes the cast inside the handler
        // valid. The caption is read before closing, while the form still exists.
        vcltest::ExpectModal(
            "TcadCobrarDiferencaF",
            [&shown](TForm& d) {
                shown = static_cast<TcadCobrarDiferencaF&>(d).Label1->Caption();
                d.Close();
            },
            mrCancel);
        f.suiDBLookupComboBox1Exit(&f);
        EXPECT_EQ(shown, text);
        // "Receber Diferença": paid now, not deferred.
        EXPECT_EQ(RecText("RECEBER_APRAZO"), "N");
        EXPECT_EQ(f.CustomerCode, customer);
        // The card's credit follows the limit less the open debt.
        EXPECT_EQ(Currency(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = ?", {customer}).toDouble()),
                  Amt(customer == 7 ? "50" : "-100"));
    }
}

TEST_F(CheckoutLimitTest, BlockedCustomerAndAutomaticCredit)
{
    st.Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S' WHERE COD_CLIENTE = 7");
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    // Credit already applied must be given up when the customer turns out to be blocked, so the
    // row starts with 5 and is expected to end at zero.
    f.Rows()->FieldByName("VL_REC_CREDCLI")->SetAsCurrency(Amt("5"));
    vcltest::ExpectDialog("Cliente bloqueado. Somente venda à vista!");
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "N");
    EXPECT_EQ(Rec("VL_REC_CREDCLI"), Currency());
    // The box is "SEM JUROS": a blocked customer pays now, so no interest for deferring is due.
    EXPECT_TRUE(f.suiCheckBox3->Checked());
    EXPECT_TRUE(f.CustomerBlocked);

    for (const auto& [credit, taken] : {std::pair{"30", "30"}, std::pair{"80", "0"}}) {
        st.Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'N', CLI_CREDITO = ? WHERE COD_CLIENTE = 7",
                {Amt(credit).ToDouble()});
        // Credit already taken is left as it is by the rule, so the 30 of the first round has to
        // be cleared before the second. Against 50 left to pay, 30 is taken whole and 80 is not
        // taken at all.
        f.Rows()->FieldByName("VL_REC_CREDCLI")->SetAsCurrency(Currency());
        f.Rows()->FieldByName("VL_RESTANTE")->SetAsCurrency(Amt("50"));
        f.tbCliente->SetFilter("COD_CLIENTE=7");
        f.tbCliente->SetFiltered(true);
        // The credit was changed by SQL behind the dataset's back. An open dataset has to be
        // refreshed or CreditoCliente would work with the old amount.
        if (f.tbCliente->Active()) f.tbCliente->Refresh();
        else f.tbCliente->Open();
        f.CreditoCliente();
        EXPECT_EQ(Rec("VL_REC_CREDCLI"), Amt(taken)) << credit;
        EXPECT_TRUE(f.suiDBEdit11->Enabled());
    }
}

TEST_F(CheckoutLimitTest, DeferredSaleChargesTheInterestOnTheLines)
{
    // A monthly limit of zero means no limit is checked: the customer owes 450, yet no question is
    // expected and the sale is deferred.
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 0 WHERE COD_CLIENTE = 7");
    // The rate for deferring is 5 percent, so the line of 100 gains 5. With one unit the unit
    // price rises by the same 5, to 105.
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_APRAZO) VALUES (1, 0, 5)");
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "S");
    EXPECT_EQ(Item(100, 1, "JUROS"), Amt("5"));
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("105"));
    EXPECT_EQ(Item(100, 1, "VL_UNIT"), Amt("105"));
    EXPECT_EQ(f.Pos->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsCurrency(), Amt("105"));
    EXPECT_EQ(f.Pos->tbVendaMercado->FieldByName("NOTA_COBROUJUROS")->AsString(), "S");
    EXPECT_EQ(f.InterestAmount, Amt("5"));
    // The stored header is the totals' rule over the lines that carry the interest.
    const QStringList totals{"TOTAL_BRUTO", "TOTAL_LIQUIDO", "NOTA_TOT_RESTANTE"};
    // Runs the totals' rule anew at each call, once after the charge and once after the removal.
    // Each disagreement starts with its column name and a colon; only the three totals this test
    // is about are kept. An empty text means they agree.
    auto disagreements = [&] {
        QStringList out;
        for (const QString& d : saletotals::Disagreements(*dadosF->Dados, 100))
            if (totals.contains(d.section(':', 0, 0))) out << d;
        return saletotals::Text(out);
    };
    EXPECT_EQ(disagreements(), "");
    // Charged once: a second check leaves the lines alone.
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(Item(100, 1, "JUROS"), Amt("5"));
    // "SEM JUROS" takes it off the lines and the header again.
    f.suiCheckBox3->SetChecked(true);
    EXPECT_EQ(Item(100, 1, "JUROS"), Currency());
    EXPECT_EQ(f.Pos->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsCurrency(), Amt("100"));
    EXPECT_EQ(disagreements(), "");
}

// A customer found blocked once the deferred interest is on the lines pays now and without it:
// the lines, the stored header, both rows that show it and the amount due lose it, once.
TEST_F(CheckoutLimitTest, ABlockedCustomerPaysNowWithoutTheInterestCharged)
{
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 0 WHERE COD_CLIENTE = 7");
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_APRAZO) VALUES (1, 0, 5)");
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    f.suiDBLookupComboBox1Exit(&f);
    // These are hard assertions because the rest checks a removal, which would mean nothing had
    // the interest not been charged first.
    ASSERT_EQ(f.InterestAmount, Amt("5"));
    ASSERT_EQ(Rec("VL_PARCELA"), Amt("105"));
    // The block is set after the dialog has read the customer, so the second check has to fetch
    // the row again to notice it.
    st.Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S' WHERE COD_CLIENTE = 7");
    vcltest::ExpectDialog("Cliente bloqueado. Somente venda à vista!");
    f.suiDBLookupComboBox1Exit(&f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "N");
    EXPECT_TRUE(f.suiCheckBox3->Checked());
    EXPECT_EQ(Item(100, 1, "JUROS"), Currency());
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("100"));
    // The same totals live in the stored header, in the dialog's sale row and in the screen's sale
    // row. A removal that misses one would show or later save 105.
    for (const char* c : {"TOTAL_BRUTO", "TOTAL_LIQUIDO", "NOTA_TOT_RESTANTE"}) {
        EXPECT_EQ(Currency(st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 100").arg(c)).toDouble()),
                  Amt("100"))
            << c;
        // The cast gives both elements of the list the same pointer type, which the braced list
        // needs to deduce its type.
        for (TDataSet* row : {f.SaleRow(), static_cast<TDataSet*>(f.Pos->tbVendaMercado)})
            EXPECT_EQ(row->FieldByName(c)->AsCurrency(), Amt("100")) << c << " " << row->Name.toStdString();
    }
    EXPECT_EQ(f.InterestAmount, Currency());
    EXPECT_EQ(Rec("VL_PARCELA"), Amt("100"));
}

// The customer searched again once the deferred interest is on the lines (already in their gross):
// the repricing counts it once, on the lines, the stored header, both rows and the amount due.
TEST_F(CheckoutLimitTest, SearchingTheCustomerAgainAfterTheInterestCountsItOnce)
{
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 0 WHERE COD_CLIENTE = 7");
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_APRAZO) VALUES (1, 0, 5)");
    TcadFecharVendaF& f = Checkout(100);
    Name(f, 7, "100");
    f.suiDBLookupComboBox1Exit(&f);
    ASSERT_EQ(Item(100, 1, "VL_BRUTO"), Amt("105"));
    ASSERT_EQ(Rec("VL_PARCELA"), Amt("105"));
    // Stands in for the user picking the same customer again in the search form.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& b) {
        b.CustomerCode = 7;
        b.CustomerName = "MARIA";
        b.Close();
    });
    // The handler is taken off and then called by hand, so the search runs once and matches the
    // single form expected.
    f.FlatEdit8->OnChange = nullptr;
    f.FlatEdit8->SetText("MA");
    f.FlatEdit8Change(f.FlatEdit8);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 7);
    // The line already has 5 inside its gross of 105. Counting it again would give a net of 110,
    // so gross, net and interest must all come out unchanged.
    EXPECT_EQ(Item(100, 1, "JUROS"), Amt("5"));
    EXPECT_EQ(Item(100, 1, "VL_BRUTO"), Amt("105"));
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("105"));
    for (const char* c : {"TOTAL_LIQUIDO", "NOTA_TOT_RESTANTE"}) {
        EXPECT_EQ(Currency(st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 100").arg(c)).toDouble()),
                  Amt("105"))
            << c;
        for (TDataSet* row : {f.SaleRow(), static_cast<TDataSet*>(f.Pos->tbVendaMercado)})
            EXPECT_EQ(row->FieldByName(c)->AsCurrency(), Amt("105")) << c << " " << row->Name.toStdString();
    }
    QStringList totals;
    for (const QString& d : saletotals::Disagreements(*dadosF->Dados, 100))
        if (QStringList{"TOTAL_BRUTO", "TOTAL_LIQUIDO", "NOTA_TOT_RESTANTE"}.contains(d.section(':', 0, 0)))
            totals << d;
    EXPECT_EQ(saletotals::Text(totals), "");
    EXPECT_EQ(f.InterestAmount, Amt("5"));
    EXPECT_EQ(Rec("VL_PARCELA"), Amt("105"));
}

TEST_F(CheckoutLimitTest, TaxIdFieldAndChangeKind)
{
    TcadFecharVendaF& f = Checkout(100);
    f.FlatEdit1->SetText("00000000000");
    vcltest::ExpectDialog("CPF inválido!");
    f.FlatEdit1Exit(f.FlatEdit1);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Three digits are no tax id, so the field is emptied; no dialog is expected here.
    f.FlatEdit1->SetText("123");
    f.FlatEdit1Exit(f.FlatEdit1);
    EXPECT_EQ(f.FlatEdit1->Text(), "");
    Clipboard()->SetAsText("529.982.247-25");
    // Character 22 is what Ctrl+V sends. The handler fills the field from the clipboard itself and
    // keeps the digits without the punctuation.
    QChar paste(22);
    f.FlatEdit1KeyPress(f.FlatEdit1, paste);
    EXPECT_EQ(f.FlatEdit1->Text(), "52998224725");
    // The key is passed by reference and comes back null, so the letter does not reach the field.
    // It does not finish the sale either, since nothing was recorded.
    QChar finish('F');
    f.FlatEdit1KeyPress(f.FlatEdit1, finish);
    EXPECT_TRUE(finish.isNull());
    EXPECT_EQ(recorded, 0);

    // The change kind: two clicks give the first caption back and the choice stays made.
    const QString caption = f.FlatButton1->Caption();
    // The button switches between two captions. The second click restores the first one, but
    // ChangeKindChosen stays set, because the user has made a choice even if it equals the initial
    // one.
    f.FlatButton1->Click();
    EXPECT_NE(f.FlatButton1->Caption(), caption);
    f.FlatButton1->Click();
    EXPECT_EQ(f.FlatButton1->Caption(), caption);
    EXPECT_TRUE(f.ChangeKindChosen);
}

TEST_F(CheckoutLimitTest, NewCustomerFromTheCheckoutNamesTheSale)
{
    TcadFecharVendaF& f = Checkout(100);
    // The handler plays the part of a save in the customer form: the name and the state flag are
    // left on the form, and the new code is left on dadosF. The checkout has to collect from both.
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& c) {
        EXPECT_TRUE(c.ReturnMode);
        c.SavedCustomerName = "MARIA";
        c.OutOfState = true;
        dadosF->SavedCustomerCode = 7;
        c.Close();
    });
    f.suiButton13Click(f.suiButton13);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 7);
    EXPECT_EQ(f.FlatEdit8->Text(), "MARIA");
    EXPECT_TRUE(f.OutOfStateCustomer);
    EXPECT_EQ(Rec("COD_CLIENTE"), Amt("7"));
    EXPECT_EQ(RecText("RECEBER_APRAZO"), "S"); // an amount is owed
    // The button must be usable again once the form is closed.
    EXPECT_TRUE(f.suiButton13->Enabled());
}

// "Alterar" beside the walk-in customer changes the sale's customer through the search (it opened
// CONSUMIDOR's own record for editing).
TEST_F(CheckoutLimitTest, AlterarBesideTheWalkInCustomerOpensTheSearch)
{
    TcadFecharVendaF& f = Checkout(100);
    // The premise of the test: with a customer already named, the button would not be standing
    // beside the walk-in one.
    ASSERT_EQ(f.CustomerCode, 1);
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& b) {
        b.CustomerCode = 7;
        b.CustomerName = "MARIA";
        b.Close();
    });
    vcltest::Press(f.suiButton2);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 7);
    EXPECT_EQ(f.FlatEdit8->Text(), "MARIA");
    EXPECT_EQ(Rec("COD_CLIENTE"), Amt("7"));
}

// ---- The search's passwords ----------------------------------------------------------------

class CheckoutSearchTest : public CheckoutCustomerTest {
protected:
    void SetUp() override
    {
        CheckoutCustomerTest::SetUp();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, CLI_CREDITO, CARTAO_CODIGO) "
                "VALUES (7, 'MARIA', 'ATIVO', 'S', 0, '77')");
        // Runs after the insert because it sets the password on that customer's row.
        ClientesRules::SetCardPassword(*dadosF->Dados, 7, "4321");
        Sale(100, 100);
        Line(100, 1, 1, 1, 100, 10); // a promotion line: 100 gross, 10 off
        // Failures and the lock are kept on dadosF, not in the form. Starting from zero keeps
        // wrong passwords typed in one test from locking the keypad in another.
        dadosF->KeypadFailures = 0;
        dadosF->KeypadLockedUntil = 0;
    }
    void TearDown() override
    {
        dadosF->PerRegisterCash = false;
        dadosF->KeypadLockedUntil = 0;
        CheckoutCustomerTest::TearDown();
    }
    // Registers the next search form to return customer 7. A card code leads to the card password;
    // an empty one goes without it. The text is captured by value because the handler runs after
    // this function has returned.
    static void ExpectSearch(const QString& card)
    {
        vcltest::ExpectModal<TcadBuscaClienteF>([card](TcadBuscaClienteF& b) {
            b.CustomerCode = 7;
            b.CustomerName = "MARIA";
            b.CardCode = card;
            b.Close();
        });
    }
    // Sets the text with the handler off, puts the handler back and calls it once. This way
    // exactly one search starts, and the dialog is left as a user would have it. Register the
    // expected forms before calling.
    void Search(TcadFecharVendaF& f)
    {
        const auto change = f.FlatEdit8->OnChange;
        f.FlatEdit8->OnChange = nullptr;
        f.FlatEdit8->SetText("MA");
        f.FlatEdit8->OnChange = change;
        f.FlatEdit8Change(f.FlatEdit8);
    }
    // Registers one password form that gets this text and is confirmed. Each attempt uses up one
    // registration, so call it once per password to be typed.
    static void Typed(const QString& text)
    {
        vcltest::ExpectModal<TcadSenhaF>([text](TcadSenhaF& p) {
            p.FlatEdit1->SetText(text);
            p.btnOKClick(&p);
        });
    }
};

TEST_F(CheckoutSearchTest, WrongCardPasswordRetriesUntilTheLockThenDropsTheCustomer)
{
    TcadFecharVendaF& f = Checkout(100);
    ExpectSearch("77");
    // There is one password per allowed failure and a retry question after each except the last,
    // because the lock ends the attempts. With three failures this would be three passwords and
    // two questions.
    for (int i = 0; i < SenhaTecladoRules::MaxFailures; ++i) {
        Typed("9999");
        if (i + 1 < SenhaTecladoRules::MaxFailures) vcltest::ExpectDialog("Deseja tentar novamente?", mrYes);
    }
    vcltest::ExpectDialog("Senha inválida!");
    Search(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // The customer found by the search is dropped whole, card code included, so the card cannot be
    // charged later.
    EXPECT_EQ(f.CustomerCode, 1);
    EXPECT_EQ(f.FlatEdit8->Text(), "*CONSUMIDOR");
    EXPECT_TRUE(f.CustomerCardCode.isEmpty());
}

TEST_F(CheckoutSearchTest, RightCardPasswordKeepsTheCustomerAndThePromotionDiscount)
{
    EXPECT_NE(st.Value("SELECT CARTAO_SENHA FROM CLIENTES WHERE COD_CLIENTE = 7").toString(),
              "4321"); // only a hash is kept
    // The station charges a fee of 10 percent. On the net of 90 it is 9, which gives the 99
    // expected below as the amount due. The header started at 100 and is brought down to the
    // line's net of 90.
    Station("ECF_COMISSAO = 'S', ECF_TAXA = 10");
    TcadFecharVendaF& f = Checkout(100);
    ExpectSearch("77");
    Typed("4321");
    Search(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 7);
    EXPECT_EQ(Item(100, 1, "DESCONTO"), Amt("10"));
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("90"));
    EXPECT_EQ(f.Pos->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsCurrency(), Amt("90"));
    // A counter sale: the fee is in the amount due, not in VL_JUROS; the screen's totals box shows it.
    EXPECT_EQ(Rec("VL_PARCELA"), Amt("99"));
    EXPECT_EQ(f.Pos->label22->Caption(), "99,00");
    EXPECT_EQ(Rec("VL_JUROS"), Currency());
    EXPECT_EQ(f.WaiterFee, Currency());
}

TEST_F(CheckoutSearchTest, WrongFiscalPasswordOnAPosStationDropsCustomerAndDiscount)
{
    dadosF->PerRegisterCash = true;
    TcadFecharVendaF& f = Checkout(100);
    // A discount entered before the search must go together with the customer when the password is
    // refused.
    f.Rows()->FieldByName("VL_DESCONTO")->SetAsCurrency(Amt("5"));
    ExpectSearch("");
    Typed("ERRADA");
    // Unlike the card password, a wrong fiscal password brings no retry question: one message and
    // the search is over.
    vcltest::ExpectDialog("Senha inválida!");
    Search(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 1);
    EXPECT_EQ(Rec("VL_DESCONTO"), Currency());
}

TEST_F(CheckoutSearchTest, TableSaleTakesTheWaiterFeeIntoTheInterest)
{
    // Replaces the counter sale from SetUp by one at table 12 without the promotion. The lines are
    // deleted before their header.
    st.Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 100");
    st.Exec("DELETE FROM VENDA WHERE NOTA_FISCAL = 100");
    Sale(100, 100, 12);
    Line(100, 1, 1, 1, 100);
    Station("ECF_COMISSAO = 'S', ECF_TAXA = 10");
    TcadFecharVendaF& f = Checkout(100);
    ExpectSearch("");
    Search(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 7);
    // At a table the 10 percent of 100 appears as interest and in WaiterFee, where the counter
    // sale above leaves both at zero. The amount due is 100 + 10 = 110.
    EXPECT_EQ(Rec("VL_JUROS"), Amt("10"));
    EXPECT_EQ(f.WaiterFee, Amt("10"));
    EXPECT_EQ(Rec("VL_PARCELA"), Amt("110"));
}

TEST_F(CheckoutSearchTest, LoyaltyCardPricesTheLines)
{
    st.Exec("UPDATE CLIENTES SET COMANDA_NUMERO = '555' WHERE COD_CLIENTE = 7");
    // Clears the promotion so the two lines add up to a plain 100 + 20 = 120, matching the header
    // written below.
    st.Exec("UPDATE VENDAITEM SET DESCONTO = 0, VL_VENDIDO = 100 WHERE NOTA_FISCAL = 100");
    Line(100, 2, 3, 2, 10);
    st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 120, TOTAL_BRUTO = 120 WHERE NOTA_FISCAL = 100");
    // Product 3 drops from 10 to 8 on two units, so the discount is 4 and the total 116. The 150
    // set for product 1 is above its price of 100 and must not change that line.
    st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 8 WHERE COD_PRODUTO = 3");
    st.Exec("UPDATE PRODUTOS SET PROD_FIDELIDADE = 150 WHERE COD_PRODUTO = 1");
    dadosF->MaxDiscount = 100;
    TcadFecharVendaF& f = Checkout(100);
    // The loyalty card takes two forms in a row: the number is typed first, then the customer
    // found is shown and confirmed. The discount is applied after the second.
    vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& b) {
        b.FlatEdit1->SetText("555");
        b.FlatButton15Click(&b);
    });
    vcltest::ExpectModal<TcadMostraClienteF>([](TcadMostraClienteF& m) { m.btnSim->Click(); });
    f.FlatButton2Click(f.FlatButton2);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(f.LoyaltyApplied);
    EXPECT_EQ(f.CustomerCode, 7);
    EXPECT_EQ(Rec("VL_DESCONTO"), Amt("4"));
    EXPECT_EQ(Item(100, 2, "DESCONTO"), Amt("4"));
    EXPECT_EQ(Item(100, 1, "DESCONTO"), Currency());
    EXPECT_EQ(f.Pos->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsCurrency(), Amt("116"));

    // An unknown card changes nothing.
    vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& b) {
        b.FlatEdit1->SetText("999");
        b.FlatButton15Click(&b);
    });
    vcltest::ExpectDialog("Cartão não encontrado!");
    f.FlatButton2Click(f.FlatButton2);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // The customer named by the first card stays when the second card is not found.
    EXPECT_EQ(f.CustomerCode, 7);
}

TEST_F(CheckoutCustomerTest, DeferredInterestOnEachLine)
{
    // 5 percent of 9,99 is 0,4995, rounded to 0,50 on the line, and the second line gives another
    // 0,50, so 1 is returned. The unit price is the new net per unit with four decimals: 10,49 / 3
    // = 3,4967. The cancelled line is charged nothing.
    Sale(100, 19.99);
    Line(100, 1, 1, 3, 3.33);
    Line(100, 2, 3, 1, 10);
    Line(100, 3, 2, 1, 50, 0, 1); // cancelled
    EXPECT_EQ(CR::SpreadDeferredInterest(*dadosF->Dados, 100, 5, false), Amt("1"));
    EXPECT_EQ(Item(100, 1, "JUROS"), Amt("0,5"));
    EXPECT_EQ(Item(100, 1, "VL_VENDIDO"), Amt("10,49"));
    EXPECT_EQ(Item(100, 1, "VL_BRUTO"), Amt("10,49"));
    EXPECT_EQ(Item(100, 1, "VL_UNIT"), Amt("3,4967"));
    EXPECT_EQ(Item(100, 3, "JUROS"), Currency());
    Sale(101, 10);
    Line(101, 1, 1, 1, 10);
    // With the last argument true nothing is charged, zero is returned and the line keeps its net
    // of 10.
    EXPECT_EQ(CR::SpreadDeferredInterest(*dadosF->Dados, 101, 5, true), Currency()); // "SEM JUROS"
    EXPECT_EQ(Item(101, 1, "VL_VENDIDO"), Amt("10"));
}

// Taking the deferred interest off a line takes its share of one unit off the unit price, as the
// spread put it on: the unit price is the line's net for one unit again, not lowered by the whole
// line's interest.
TEST_F(CheckoutCustomerTest, RemovingTheDeferredInterestTakesItsShareOfAUnitOffTheUnitPrice)
{
    // In the second row the spread raised the unit price to 3,4967; taking off 0,50 / 3 = 0,1667
    // gives 3,33 again, while taking off the whole 0,50 would leave 2,9967. In the last row the
    // net is 9 for 2,5 units, so the price comes back to 3,6 and not to the 4 it was sold at.
    const struct {
        double qty, unit, discount;
        const char* unitAfter;
    } cases[] = {
        {1, 10, 0, "10"}, // one unit: the whole interest
        {3, 3.33, 0, "3,33"},
        {4, 12.5, 0, "12,5"},
        {2.5, 4, 1, "3,6"}, // a discount: the net for one unit, as the spread left it
    };
    TDatabase& db = *dadosF->Dados;
    int sale = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(sale);
        const double gross = c.qty * c.unit;
        Sale(sale, gross - c.discount);
        Line(sale, 1, 1, c.qty, c.unit, c.discount);
        const Currency interest = CR::SpreadDeferredInterest(db, sale, 5, false);
        // The amount returned by the spread is handed straight back, so what is removed from the
        // sale is exactly what was charged.
        RemoveSaleInterest(db, sale, interest);
        EXPECT_EQ(Item(sale, 1, "VL_UNIT"), Amt(c.unitAfter));
        // Net, gross and interest must return to the figures the line had before the spread,
        // without a cent left over from rounding.
        EXPECT_EQ(Item(sale, 1, "VL_VENDIDO"), Currency(gross - c.discount));
        EXPECT_EQ(Item(sale, 1, "VL_BRUTO"), Currency(gross));
        EXPECT_EQ(Item(sale, 1, "JUROS"), Currency());
        ++sale;
    }
}

TEST_F(CheckoutSearchTest, FiscalPasswordNeedsBothCashRights)
{
    // The first user holds both rights, moving cash and deleting receivables; the second holds
    // only the first of them. Both are active and have valid passwords, so a refusal can come only
    // from the missing right.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, MOV_CAIXA, EXCLUIR_RECEBER) VALUES (70, 'GERENTE', ?, "
            "'ATIVO', 'S', 'S')",
            {dbsecurity::HashPassword("FISCAL")});
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, MOV_CAIXA, EXCLUIR_RECEBER) VALUES (71, 'CAIXA2', ?, "
            "'ATIVO', 'S', 'N')",
            {dbsecurity::HashPassword("MEIO")});
    dadosF->PerRegisterCash = true;
    TcadFecharVendaF& f = Checkout(100);
    ExpectSearch("");
    Typed("MEIO");
    vcltest::ExpectDialog("Senha inválida!");
    Search(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 1);
    // The same dialog is searched again after the refusal, which shows that the refusal leaves it
    // ready for another attempt.
    ExpectSearch("");
    Typed("fiscal"); // upper-cased before the check
    Search(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.CustomerCode, 7);
}

} // namespace
