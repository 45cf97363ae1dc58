// The instalment plan's pure rules: the rows of a sale and a purchase, the refusals of the typed
// plan, the credit check's messages, the weekend move and the balancing of an edited row.

#include "sales/CadVendaParcelasRules.h"

#include <gtest/gtest.h>

namespace {

namespace InstR = CadVendaParcelasRules;

// One expected instalment. The amount is a plain double so the tables can be written with
// literals, and ExpectRows converts the rule's currency value to compare with it.
struct TRow {
    int parcela;
    double valor;
    QDate due;
};

// Builds the input of a receivables case. The plan mode and financing members are not touched
// here, so a test that needs them sets them on the returned value before passing it to
// Receivables.
InstR::TReceivableInput In(double rest, double entry, int count, const QDate& doc, const QDate& first,
                           bool aVista = false)
{
    InstR::TReceivableInput in;
    in.Restante = rest;
    in.Entrada = entry;
    in.NrParcelas = count;
    in.DocDate = doc;
    in.FirstDue = first;
    in.PrimeiraAVista = aVista;
    return in;
}

// Compares the computed rows with the expected ones by position, so the order of the rows is part
// of what is checked.
void ExpectRows(const std::vector<InstR::TInstalment>& got, const std::vector<TRow>& want)
{
    // A fatal assertion leaves this helper, not the test that called it. It has to precede the
    // loop, which indexes got by the size of want and would read past the end of a shorter result.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].Parcela, want[i].parcela);
        EXPECT_NEAR(got[i].Valor.ToDouble(), want[i].valor, 1e-9);
        EXPECT_EQ(got[i].Due, want[i].due);
    }
}

TEST(InstalmentRules, ReceivableRowsOfASale)
{
    const QDate doc(2027, 1, 5), first(2027, 1, 10);
    // The entry counts as one of the requested rows and is numbered 0: 100 with an entry of 10 in
    // 3 leaves 90 over two rows, 45 each. Cents that do not divide go to the last row: 100 in 3
    // gives 33.33 twice, and 100 - 66.66 = 33.34 closes the sum.
    struct {
        const char* name;
        InstR::TReceivableInput in;
        std::vector<TRow> rows;
    } cases[] = {
        {"100,00 in 3",
         In(100, 0, 3, doc, first),
         {{1, 33.33, first}, {2, 33.33, QDate(2027, 2, 10)}, {3, 33.34, QDate(2027, 3, 10)}}},
        {"an entry of 10,00 and 3 rows: the entry and the first share the first due date",
         In(100, 10, 3, doc, first),
         {{0, 10, first}, {1, 45, first}, {2, 45, QDate(2027, 2, 10)}}},
        {"31 January: each month follows the row before",
         In(90, 0, 3, doc, QDate(2027, 1, 31)),
         {{1, 30, QDate(2027, 1, 31)}, {2, 30, QDate(2027, 2, 28)}, {3, 30, QDate(2027, 3, 28)}}},
        {"31 January of a leap year",
         In(60, 0, 3, doc, QDate(2028, 1, 31)),
         {{1, 20, QDate(2028, 1, 31)}, {2, 20, QDate(2028, 2, 29)}, {3, 20, QDate(2028, 3, 29)}}},
        {"the first at sight: on the document date, the next on the first due date",
         In(90, 0, 3, doc, first, true),
         {{1, 30, doc}, {2, 30, first}, {3, 30, QDate(2027, 2, 10)}}},
        {"an entry at sight",
         In(100, 10, 3, doc, first, true),
         {{0, 10, doc}, {1, 45, first}, {2, 45, QDate(2027, 2, 10)}}},
        {"one row due on the document date", In(50, 0, 1, doc, doc), {{1, 50, doc}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRows(InstR::Receivables(c.in).Rows, c.rows);
    }
}

TEST(InstalmentRules, PlanDaysAndFinancing)
{
    const QDate doc(2027, 1, 5);
    InstR::TReceivableInput plan = In(90, 0, 3, doc, doc.addDays(30));
    // In plan mode the due dates are the document date plus the listed days, so a list shorter
    // than the number of rows is a case of its own.
    plan.PlanMode = true;
    plan.PlanDays = {30, 45};
    // The third row repeats the last item's days.
    ExpectRows(InstR::Receivables(plan).Rows,
               {{1, 30, doc.addDays(30)}, {2, 30, doc.addDays(45)}, {3, 30, doc.addDays(45)}});

    // The bounds below fit two level payments at 2% a period: about 515.05 each, 1030.10 together.
    // Charging 2% of the full 1000 for both periods would give 1040 and fail.
    InstR::TReceivableInput financed = In(1000, 0, 2, doc, QDate(2027, 2, 5));
    financed.Financing = true;
    financed.TaxaFinan = 2;
    const InstR::TReceivablePlan one = InstR::Receivables(financed);
    // One row of the financed total, above the amount by the interest.
    ASSERT_EQ(one.Rows.size(), 1u);
    EXPECT_EQ(one.Rows[0].Parcela, 1);
    EXPECT_EQ(one.Rows[0].Due, QDate(2027, 2, 5));
    EXPECT_DOUBLE_EQ(one.Rows[0].Valor.ToDouble(), one.ValorFinan.ToDouble());
    EXPECT_GT(one.ValorFinan.ToDouble(), 1030);
    EXPECT_LT(one.ValorFinan.ToDouble(), 1032);
    EXPECT_NEAR(one.JurosFinan.ToDouble(), one.ValorFinan.ToDouble() - 1000, 1e-9);
    // Half a cent of tolerance leaves room for a payment rounded to cents, whose double need not
    // equal the financed total exactly.
    EXPECT_NEAR(one.ParcelaFinan.ToDouble(), one.ValorFinan.ToDouble() / 2, 0.005);
    // With an entry, financing gives two rows whatever the count: the entry on the first due date
    // and the remainder of the financed total one month later. Here the entry is numbered 1, not 0
    // as in a sale without financing.
    financed.Entrada = 100;
    financed.NrParcelas = 3;
    const InstR::TReceivablePlan two = InstR::Receivables(financed);
    ASSERT_EQ(two.Rows.size(), 2u);
    EXPECT_EQ(two.Rows[0].Parcela, 1);
    EXPECT_DOUBLE_EQ(two.Rows[0].Valor.ToDouble(), 100);
    EXPECT_EQ(two.Rows[0].Due, QDate(2027, 2, 5));
    EXPECT_EQ(two.Rows[1].Parcela, 2);
    EXPECT_EQ(two.Rows[1].Due, QDate(2027, 3, 5));
    EXPECT_NEAR(two.Rows[1].Valor.ToDouble(), two.ValorFinan.ToDouble() - 100, 1e-9);
}

TEST(InstalmentRules, PayablesOfAPurchase)
{
    const QDate doc(2027, 1, 5), first(2027, 2, 1);
    // A purchase numbers its entry 1 and puts it on the first due date; the other rows follow a
    // month apart, sharing 100 - 10 = 90. With the last argument true, every row falls on the
    // document date and the first due date is ignored.
    ExpectRows(InstR::Payables(100, 10, 3, first, doc, false),
               {{1, 10, first}, {2, 45, QDate(2027, 3, 1)}, {3, 45, QDate(2027, 4, 1)}});
    ExpectRows(InstR::Payables(100, 0, 2, first, doc, true), {{1, 50, doc}, {2, 50, doc}});
}

TEST(InstalmentRules, RefusalsOfTheTypedPlan)
{
    const QDate doc(2027, 1, 5);
    // The figures are entry, total, number of rows, sale or purchase, plan or not, document date
    // and first due date. The fourth picks the wording, venda or compra, and the fifth lifts the
    // check on the first due date. An entry equal to the total is already refused, and so is a
    // null date.
    struct {
        InstR::TPlanFigures f;
        const char* message;
    } cases[] = {
        {{100, 100, 3, true, false, doc, doc}, "O valor da entrada deve ser menor que o valor da venda!"},
        {{150, 100, 3, false, false, doc, doc}, "O valor da entrada deve ser menor que o valor da compra!"},
        {{0, 100, 0, true, false, doc, doc}, "Mínimo 1(uma) parcela!"},
        {{10, 100, 1, true, false, doc, doc}, "Mínimo 2(duas) parcelas para ter entrada!"},
        {{0, 100, 2, true, false, doc, doc.addDays(-1)},
         "Favor informar a data do 1º Vencimento (obs:Maior que a data da venda)"},
        {{0, 100, 2, false, false, doc, QDate()},
         "Favor informar a data do 1º Vencimento (obs:Maior que a data da compra)"},
        {{0, 100, 2, true, false, doc, doc}, ""},            // the document date itself is accepted
        {{0, 100, 2, true, true, doc, doc.addDays(-9)}, ""}, // a plan dates its own rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(InstR::PlanRefusal(c.f), QString::fromUtf8(c.message));
    }
    // The result is the whole minimum entry, 25, not the 5 still missing from the 20 typed. An
    // entry that exactly meets the minimum gives zero.
    EXPECT_EQ(InstR::MinimumEntryShortfall(20, 100, 25), rtl::Currency(25));
    EXPECT_EQ(InstR::MinimumEntryShortfall(25, 100, 25), rtl::Currency());
    EXPECT_EQ(InstR::MinimumEntryText(25), "Entrada mínima de R$25,00!");
}

TEST(InstalmentRules, CreditCheck)
{
    const QDate last(2027, 2, 10);
    // The open 400 plus the new 200 make 600, above the limit of 500. The message reports what was
    // free before this sale, 500 - 400 = 100, and takes its month from the date passed in.
    const InstR::TCreditOutcome refused = InstR::CreditCheck({500, 400, 0, 200, last, false});
    EXPECT_TRUE(refused.Refused);
    EXPECT_EQ(refused.Message, "SALDO INDISPONÍVEL!       Em 02/2027.\nDisponível R$100,00.\nLimite de  R$500,00.");
    // 300 + 200 reaches the limit of 500 exactly and is accepted. An accepted sale can still carry
    // a message, so callers must read Refused and not infer a refusal from the text.
    const InstR::TCreditOutcome within = InstR::CreditCheck({500, 300, 0, 200, last, false});
    EXPECT_FALSE(within.Refused);
    EXPECT_EQ(within.Message, "SALDO EM ABERTO.        \n300,00");
    // With a limit of 0 the text is the balance notice, not the refusal, although 1250.50 is open.
    // The overdue part is added when there is an overdue amount.
    EXPECT_EQ(InstR::CreditCheck({0, 1250.5, 50, 200, last, false}).Message,
              "SALDO EM ABERTO:        \n1.250,50\nTOTAL VENCIDO:        \n50,00");
    // The last flag silences the notice even with open and overdue amounts.
    EXPECT_TRUE(InstR::CreditCheck({0, 100, 50, 200, last, true}).Message.isEmpty());
    EXPECT_TRUE(InstR::CreditCheck({500, 0, 0, 200, last, false}).Message.isEmpty());
}

TEST(InstalmentRules, WeekendBalancingAndColours)
{
    const QDate saturday(2027, 1, 9), sunday(2027, 1, 10), monday(2027, 1, 11);
    // The first flag moves a Saturday and the second a Sunday. A moved Saturday goes straight to
    // Monday, even when Sundays themselves are left alone.
    EXPECT_EQ(InstR::WeekendMoved(saturday, true, false), monday);
    EXPECT_EQ(InstR::WeekendMoved(sunday, true, false), sunday);
    EXPECT_EQ(InstR::WeekendMoved(sunday, false, true), monday);
    EXPECT_EQ(InstR::WeekendMoved(monday, true, true), monday);
    // The second of three edited to 30,00: the third takes 36,67.
    EXPECT_EQ(InstR::BalancedLastValue({33.33, 30, 33.34}, 100), rtl::Currency(36.67));
    // An already balanced plan keeps its last value: 100 - 66.66 = 33.34.
    EXPECT_EQ(InstR::BalancedLastValue({33.33, 33.33, 33.34}, 100), rtl::Currency(33.34));
    // The first flag wins over the dates: this row is a day past and still gets its own colour.
    // Without the flag, a row due on the reference day itself already takes the late colour, and
    // one due a day after it stays plain.
    EXPECT_EQ(InstR::RowColour(true, sunday, monday), 0xFF8000);
    EXPECT_EQ(InstR::RowColour(false, monday, monday), 0x0000FF);
    EXPECT_EQ(InstR::RowColour(false, monday.addDays(1), monday), 0);
    // The payables grid keeps its own plain colour; an undated row is never late.
    constexpr int plain = int(0x80000008u);
    EXPECT_EQ(InstR::RowColour(false, monday.addDays(1), monday, plain), plain);
    EXPECT_EQ(InstR::RowColour(false, QDate(), monday, plain), plain);
    EXPECT_EQ(InstR::RowColour(true, monday.addDays(1), monday, plain), 0xFF8000);
}

} // namespace

namespace {

TEST(InstalmentRules, DescriptionOfAReceivable)
{
    // Longer than the 150 character limit, so the last case proves the cut. The limit covers the
    // prefix too: "DEPÓSITO - " takes 11 characters and leaves 139 for the service name.
    const QString longService(200, QLatin1Char('X'));
    // A card receivable ignores the service name and shows the cash number padded to two digits, 3
    // as 03. Otherwise barter replaces the service name and a deposit goes in front of either.
    const struct {
        bool card;
        QString service;
        bool barter, deposit;
        QString expected;
    } cases[] = {
        {true, QStringLiteral("CANETA"), false, false, QStringLiteral("CAIXA: 03 - FILIAL: ")},
        {false, QStringLiteral("CANETA"), true, true, QStringLiteral("DEPÓSITO - PERMUTA")},
        {false, longService, false, true, (QStringLiteral("DEPÓSITO - ") + longService).left(150)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstR::ReceivableDescription(c.card, 3, c.service, c.barter, c.deposit), c.expected)
            << c.expected.toStdString();
}

} // namespace
