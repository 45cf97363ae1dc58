// The order discount spread of the editor, and the instalments, stock check and closing write of
// the closing, against the test database.

#include "OrdersFixture.h"
#include "services/orders/CadEncerraOSRules.h"
#include "services/orders/CadServicoOSRules.h"

#include <latch>
#include <thread>

namespace {

using rtl::Currency;
namespace E = CadEncerraOSRules;
namespace S = CadServicoOSRules;

// Checks the discount spread, the instalment split and the refusal texts on values built in
// memory, then the closing itself on rows of a test database. The in-memory tests call the rules
// directly and compare amounts, messages or the sequence of prompts. The database tests start from
// a seeded open order 5, pass a filled TClosing to E::Close and compare the rows read back.
// State() flattens stock, order and receivables into one list, so a test can show a complete write
// or that nothing changed. The station test opens two more connections to the same database and
// counts who closed and who was refused.
S::TItemValues Item(double unit, double qty, double minimo = 0)
{
    S::TItemValues it;
    it.VlUnit = Currency(unit);
    it.Quantidade = qty;
    // The three amounts start equal, which is a line that has no discount yet; the spread later
    // lowers Valor and fills Desconto.
    it.VlBruto = it.VlVendido = it.Valor = Currency(unit * qty);
    it.Minimo = Currency(minimo);
    return it;
}

TEST(OrderDiscount, TenPercentWithAMinimumThatRefusesPart)
{
    std::vector<S::TItemValues> items{Item(100, 1), Item(50, 1, 48)};
    const Currency bruto = S::Totals(items).Bruto;
    S::TOrderDiscount d{Currency(), 10};
    // False means the percent box was the one typed in, so the money is derived from it: 10% of
    // the gross 150 is 15.
    d = S::FromBox(d, false, bruto);
    EXPECT_EQ(d.Valor, Currency(15));
    // Spread changes both arguments. 10% takes 10 from the first item, but the second may not go
    // below 48, so it gives 2 of its 5. The refused 3 is not moved to the first item: the discount
    // itself falls to 12, and its percent becomes 12 / 150 = 8.
    const S::TTotals t = S::Spread(d, items, bruto);
    EXPECT_EQ(items[0].Desconto, Currency(10));
    EXPECT_EQ(items[1].Desconto, Currency(2));
    EXPECT_EQ(items[1].Valor, Currency(48));
    EXPECT_EQ(d.Valor, Currency(12));
    EXPECT_DOUBLE_EQ(d.Percent, 8.0);
    EXPECT_EQ(t.Desconto, Currency(12));
    EXPECT_EQ(t.Total, Currency(138));
    // Totals taken again from the changed items must agree with what Spread returned, so the lines
    // and the order's total cannot drift apart.
    EXPECT_EQ(S::Totals(items).Total, t.Total);
}

TEST(OrderDiscount, MoneyModeAndNothingWithoutAGross)
{
    std::vector<S::TItemValues> items{Item(30, 2), Item(40, 1)};
    S::TOrderDiscount d{Currency(10), 0};
    // True means the money box was typed in, and the percent is derived from it: 10 of 100 is 10%.
    d = S::FromBox(d, true, Currency(100));
    EXPECT_DOUBLE_EQ(d.Percent, 10.0);
    const S::TTotals t = S::Spread(d, items, Currency(100));
    // The sum is what counts here; how the 10 is shared between the lines of 60 and 40 is left
    // open.
    EXPECT_EQ(items[0].Desconto + items[1].Desconto, Currency(10));
    EXPECT_EQ(t.Total, Currency(90));
    // A zero clears the other box; with no gross nothing is divided.
    EXPECT_DOUBLE_EQ(S::FromBox({Currency(), 25}, true, Currency(100)).Percent, 0.0);
    // In percent mode a percent of 0 wins over the 7 still held as money, which goes to zero.
    EXPECT_EQ(S::FromBox({Currency(7), 0}, false, Currency(100)).Valor, Currency());
    S::TOrderDiscount z{Currency(5), 0};
    std::vector<S::TItemValues> none{Item(0, 1)};
    EXPECT_EQ(S::FromBox(z, true, Currency()).Percent, 0.0);
    EXPECT_EQ(S::Spread(z, none, Currency()).Total, Currency());
    // With a gross of zero Spread returns before or without rewriting the discount: the typed 5 is
    // still there although the total is 0.
    EXPECT_EQ(z.Valor, Currency(5));
}

TEST(Instalments, SplitAndRefusals)
{
    // The 31st is chosen because the next month has no such day.
    const rtl::TDateTime first = rtl::EncodeDate(2026, 1, 31);
    struct Case {
        double total, entrada;
        int n;
        std::vector<double> values;
    };
    // A down payment comes first and the rest is divided over the remaining n - 1 instalments:
    // 1000 - 100 leaves 900, two of 450. Cents that do not divide go to the last one: 100 / 3
    // gives 33.33 twice and then 33.34.
    const Case cases[] = {
        {1000, 100, 3, {100, 450, 450}},
        {100, 0, 3, {33.33, 33.33, 33.34}},
        {10, 0, 1, {10}},
        {100, 10, 4, {10, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        const auto parts = E::Split(Currency(c.total), Currency(c.entrada), c.n, first);
        ASSERT_EQ(parts.size(), c.values.size());
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].Valor, Currency(c.values[i])) << c.total << " " << i;
        // The sum is compared exactly, so a lost or extra cent in the split fails here.
        EXPECT_EQ(E::Sum(parts), Currency(c.total));
    }
    const auto parts = E::Split(Currency(1000), Currency(100), 3, first);
    EXPECT_EQ(parts[0].Vencimento, first);
    // 31 January plus a month is cut to 28 February, and the third date is 28 March rather than 31
    // March: a shortened day carries on to the instalments after it.
    EXPECT_EQ(parts[1].Vencimento, rtl::EncodeDate(2026, 2, 28));
    EXPECT_EQ(parts[2].Vencimento, rtl::EncodeDate(2026, 3, 28));

    const rtl::TDateTime today = rtl::EncodeDate(2026, 1, 10);
    struct Refusal {
        double total, entrada;
        int n;
        rtl::TDateTime first;
        QString message;
    };
    // A down payment equal to the total is already refused, and the last row, with an empty
    // message, is the accepted boundary.
    const Refusal refusals[] = {
        {100, 100, 2, today, "O valor da entrada deve ser menor que o valor da O.S.!"},
        {100, 0, 0, today, "Mínimo 1(uma) parcela!"},
        {100, 10, 1, today, "Mínimo 2(duas) parcelas para ter entrada!"},
        {100, 0, 1, today - 1, "Favor informar data do 1º Vencimento (obs:Maior que a data da entrega)"},
        {100, 0, 1, today, ""},
    };
    // The delivery is given as noon of today while the first due date has no time. Today is still
    // accepted and yesterday refused, so the days are compared and not the hours.
    for (const Refusal& r : refusals)
        EXPECT_EQ(E::GenerateRefusal(Currency(r.total), Currency(r.entrada), r.n, today + 0.5, r.first), r.message);
}

TEST(ClosingChecks, PaymentAndReason)
{
    EXPECT_EQ(E::SaveRefusal("", 0), "Favor escolher um forma de pagamento!");
    EXPECT_EQ(E::SaveRefusal(E::kOutro, 0), "Favor informar corretamente uma forma de pagamento!");
    // Closing without charge passes with the same 0 that kOutro is refused for.
    EXPECT_EQ(E::SaveRefusal(E::kSemCobranca, 0), "");
    // A description of blanks counts as missing for kOutro, while a listed reason such as GARANTIA
    // needs none.
    EXPECT_FALSE(E::ReasonRefusal(E::kOutro, " ").isEmpty());
    EXPECT_TRUE(E::ReasonRefusal("GARANTIA", "").isEmpty());
    // The existing report text stays first and the reason goes on a new line; an empty report gets
    // no leading line break. With kOutro the type is left out and the description stands alone.
    EXPECT_EQ(E::AppendReason("TROCADO O CAPACITOR", "GARANTIA", ""), "TROCADO O CAPACITOR\nGARANTIA");
    EXPECT_EQ(E::AppendReason("", "GARANTIA", "PEÇA NOVA"), "GARANTIA - PEÇA NOVA");
    EXPECT_EQ(E::AppendReason("", E::kOutro, "CLIENTE AMIGO"), "CLIENTE AMIGO");
}

TEST(ClosingChecks, StockQuestionsPerProductOverTheWholeOrder)
{
    const QList<E::TShortage> one{{50, "CABO", 5, 4}};
    struct Case {
        bool maySell, supervisor, answer;
        QStringList seen;
        bool goesOn;
    };
    const QString ask = E::ShortageText("CABO", true), warn = E::ShortageText("CABO", false);
    // A user who may sell short is asked first, and the authorisation follows a yes. One who may
    // not is warned first and the authorisation comes before the question, so in the last row a
    // refusal there means the question is never put.
    const Case cases[] = {
        {true, true, true, {"ask " + ask}, true},
        {true, false, true, {"ask " + ask, "restrito"}, false},
        {true, true, false, {"ask " + ask}, false},
        {false, true, true, {"warn " + warn, "ask " + ask}, true},
        {false, false, true, {"warn " + warn, "restrito"}, false},
    };
    for (const Case& c : cases) {
        QStringList seen;
        E::TPrompts p;
        p.Warn = [&](const QString& t) { seen << "warn " + t; };
        p.Ask = [&](const QString& t) {
            seen << "ask " + t;
            return c.answer;
        };
        // A granted authorisation leaves no entry in the list; a refusal is recorded as
        // "restrito".
        p.Authorise = [&] {
            if (!c.supervisor) seen << "restrito";
            return c.supervisor;
        };
        EXPECT_EQ(E::ConfirmStock(one, c.maySell, p), c.goesOn);
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_EQ(ask, "QTDE INDISPONÍVEL DE CABO.\n\nDESEJA CONTINUAR?");
}

class Closing : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        AddCustomer(1, "JOSE");
        AddProduct(50, "CABO HDMI");
        AddProduct(51, "FONTE");
        // Both products hold 4, so the 5 of product 50 that Order() asks for are one too many,
        // while the single 51 is covered.
        Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 4");
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, TOTAL, LAUDO_FINAL) VALUES (5, "
             "'2026-05-01', 1, 1, 100, 'OK')");
    }
    // Gives a closing that goes through as it stands; each test changes its own copy to reach its
    // case.
    E::TClosing Order()
    {
        E::TClosing c;
        c.NrOs = 5;
        c.User = 1;
        c.Customer = 1;
        c.Department = 1;
        c.Saida = rtl::EncodeDate(2026, 5, 3) + 0.5;
        c.Pronto = c.Saida;
        c.Forma = E::kOutro;
        c.NrParcelas = 3;
        c.PrimeiroVencimento = rtl::EncodeDate(2026, 6, 3);
        c.Laudo = "OK";
        c.Description = "CABO";
        // Product 50 is on two lines, 2 and 3. The line with product 0 has no stock to take.
        c.Items = {{50, 2}, {0, 1}, {50, 3}, {51, 1}};
        c.Instalments = E::Split(Currency(100), Currency(), 3, c.PrimeiroVencimento);
        return c;
    }
    QStringList State()
    {
        // The leading letter tells the three kinds of row apart. COALESCE is needed because in SQL
        // joining a null to a string makes the whole string null, which would hide the other
        // values in the column.
        return Rows(
            "SELECT 'P', COD_PRODUTO, CAST(QT_ESTOQUE AS NUMERIC(9, 1)), COALESCE(PROD_TIPOLOG, '-') FROM PRODUTOS "
            "UNION ALL SELECT 'O', NR_OS, COALESCE(NOTA_FISCAL, 0) || '/' || COALESCE(NF, 0), "
            "COALESCE(OS_CANCELADA_SN, '-') || '/' || IIF(DT_SAIDA IS NULL, '-', 'S') FROM OS "
            "UNION ALL SELECT 'R', REC_CODIGO, PARCELA || '/' || CAST(VL_PARCELA AS NUMERIC(9, 2)), STATUS || '/' || "
            "NR_OS || '/' || NF || '/' || "
            "BO_RECEBIDA || '/' || DESCRICAO || '/' || CAST(DT_VENDA AS DATE) FROM RECEBER");
    }
};

TEST_F(Closing, OneQuestionForTheSameProductOnSeparateLines)
{
    // Neither 2 nor 3 exceeds the stock of 4, but together they make 5. The shortage appears only
    // when the quantities are added per product before comparing.
    const QList<E::TShortage> s = E::Shortages(db(), Order().Items);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].Product, 50);
    EXPECT_EQ(s[0].Name, "CABO HDMI");
    EXPECT_DOUBLE_EQ(s[0].Quantity, 5);
}

TEST_F(Closing, StockOrderAndInstalmentsWithKeysFromTheGenerators)
{
    // The generators are moved ahead while the tables hold no receivables, so a key worked out
    // from the highest stored one would be small and fail the comparisons with 40 and 700.
    db().GenId("GEN_RECEBER_ID", 40);
    db().GenId("GEN_VENDA_ID", 700);
    const E::TClosed done = E::Close(db(), Order());
    EXPECT_GT(done.NotaFiscal, 700);
    EXPECT_GT(done.Nf, 0);
    ASSERT_EQ(done.RecCodigos.size(), 3);
    EXPECT_GT(done.RecCodigos[0], 40);
    const QString nota = QString::number(done.NotaFiscal) + "/" + QString::number(done.Nf);
    const QString nf = QString::number(done.Nf);
    // Stock goes to 4 - 5 = -1: Close writes a shortage without refusing it, so the question has
    // to be put before the call. The sale number and NF are stored on the order, and each
    // instalment carries the same NF.
    EXPECT_EQ(
        State(),
        QStringList({"P | 50 | -1.0 | FECHAMENTO OS 5", "P | 51 | 3.0 | FECHAMENTO OS 5", "O | 5 | " + nota + " | N/S",
                     QString("R | %1 | 1/33.33 | OS/5/%2/N/CABO/2026-05-03").arg(done.RecCodigos[0]).arg(nf),
                     QString("R | %1 | 2/33.33 | OS/5/%2/N/CABO/2026-05-03").arg(done.RecCodigos[1]).arg(nf),
                     QString("R | %1 | 3/33.34 | OS/5/%2/N/CABO/2026-05-03").arg(done.RecCodigos[2]).arg(nf)}));
}

TEST_F(Closing, NoChargeAppendsTheReasonAndWritesNoInstalment)
{
    E::TClosing c = Order();
    // The three instalments from Order() are left in the closing on purpose; the payment form
    // alone must keep them from being written.
    c.Forma = E::kSemCobranca;
    c.Cancelada = "S";
    c.MotivoTipo = E::kOutro;
    c.MotivoDesc = "CLIENTE DA CASA";
    // With no ready date given, the order is stored with the departure date in DT_PRONTO, which
    // the query reports as 'igual'.
    c.Pronto = 0;
    E::Close(db(), c);
    EXPECT_EQ(Rows("SELECT LAUDO_FINAL, MOTIVO_SEMCOBRANCA_TIPO, OS_CANCELADA_SN, IIF(DT_PRONTO = DT_SAIDA, 'igual', "
                   "'outra') FROM OS"),
              QStringList{"OK\nCLIENTE DA CASA | OUTRO | S | igual"});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER").toInt(), 0);
}

TEST_F(Closing, AFaultAfterTheStockLeavesEverything)
{
    const QStringList before = State();
    db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The fault waits for the third instalment, so the two before it have already been inserted.
    // An unchanged State() then shows that stock, order and instalments share one transaction.
    db().ExecDirect("CREATE TRIGGER RECEBER_FALHA FOR RECEBER BEFORE INSERT AS BEGIN IF (NEW.PARCELA = 3) THEN "
                    "EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(E::Close(db(), Order()));
    EXPECT_EQ(State(), before);
}

// Two stations whose screens showed the same 200 open orders: every order is closed by one of them,
// its stock and instalments written once, and the other is told so; one after the other and at
// once.
TEST_F(Closing, TwoStationsCloseEachOrderOnce)
{
    constexpr int kFirst = 100, kOrders = 200;
    // Makes 400 orders: 100 to 299 for the round one after the other, 300 to 499 for the round at
    // once.
    for (int n = kFirst; n < kFirst + 2 * kOrders; ++n)
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, TOTAL) VALUES (?, '2026-05-01', 1, 1, "
             "90)",
             {n});
    auto order = [&](int n) {
        E::TClosing c = Order();
        c.NrOs = n;
        // Every order takes one of each product, so the stations compete for the same two stock
        // rows as well as for the order.
        c.Items = {{50, 1}, {51, 1}};
        c.Instalments = E::Split(Currency(90), Currency(), 3, c.PrimeiroVencimento);
        return c;
    };
    struct Station {
        TDatabase db;
        QList<int> closed;
        QStringList refusals; // "<order>: <message>"
    };
    // A refusal is noted and the loop goes on, so each station tries every order of its range
    // whatever the other did.
    auto run = [&](Station& s, int from, int to) {
        for (int n = from; n < to; ++n) {
            try {
                E::Close(s.db, order(n));
                s.closed << n;
            } catch (const std::exception& e) {
                s.refusals << QString::number(n) + ": " + QString::fromUtf8(e.what());
            }
        }
    };
    auto expectOnce = [&](const Station& a, const Station& b, int from, int to, const char* how) {
        SCOPED_TRACE(how);
        for (int n = from; n < to; ++n) {
            const bool byA = a.closed.contains(n), byB = b.closed.contains(n);
            EXPECT_NE(byA, byB) << n;
            const Station& loser = byA ? b : a;
            EXPECT_TRUE(loser.refusals.contains(QString::number(n) + ": " + E::AlreadyClosedMessage())) << n;
        }
        // One refusal per order and no more: a deadlock or lock timeout noted by either station
        // would raise the count, and the streamed lists show which.
        EXPECT_EQ(a.refusals.size() + b.refusals.size(), to - from)
            << a.refusals.join("\n").toStdString() << b.refusals.join("\n").toStdString();
        // One sale number per order, carried by its three instalments and nothing else.
        EXPECT_EQ(
            Rows(QString("SELECT COUNT(*), COUNT(DISTINCT R.NR_OS), SUM(R.VL_PARCELA) FROM RECEBER R JOIN OS O ON "
                         "O.NR_OS = R.NR_OS AND O.NOTA_FISCAL = R.NOTA_FISCAL WHERE R.NR_OS BETWEEN %1 AND %2")
                     .arg(from)
                     .arg(to - 1)),
            QStringList{QString("%1 | %2 | %3").arg(3 * (to - from)).arg(to - from).arg(90 * (to - from))});
        // Rows of the first round are still there in the second, so the count runs from kFirst:
        // 600 after the first and 1200 after the second. The stock below works alike, 4 - 200 =
        // -196 and then 4 - 400 = -396.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER").toInt(), 3 * (to - kFirst));
        EXPECT_EQ(Rows("SELECT CAST(QT_ESTOQUE AS INTEGER) FROM PRODUTOS ORDER BY COD_PRODUTO"),
                  QStringList({QString::number(4 - (to - kFirst)), QString::number(4 - (to - kFirst))}));
    };
    Station a, b;
    for (Station* s : {&a, &b}) {
        s->db.Params = t_->Params();
        // A bounded wait makes a lock that is never released end as a noted error instead of
        // hanging the test. It has to be added before Open, when the connection takes its
        // parameters.
        s->db.Params << "LOCK TIMEOUT=5";
        s->db.Open();
    }

    const int half = kFirst + kOrders;
    run(a, kFirst, half);
    run(b, kFirst, half);
    expectOnce(a, b, kFirst, half, "one after the other");

    // The refusals are counted against one round's orders, so those of the first round must go.
    a.closed.clear();
    a.refusals.clear();
    b.refusals.clear();
    // Both threads wait until the other has arrived, so neither gets a head start through the time
    // it takes to create the thread.
    std::latch start(2);
    std::thread other([&] {
        start.arrive_and_wait();
        run(b, half, half + kOrders);
    });
    start.arrive_and_wait();
    run(a, half, half + kOrders);
    // The other thread writes b's lists, so they may be read only after the join.
    other.join();
    expectOnce(a, b, half, half + kOrders, "at once");
}

TEST_F(Closing, SettledAtOnceWhenDue)
{
    // The time of day is past noon while due dates are whole days: due today settles at once, due
    // tomorrow does not, and an empty list has nothing to settle.
    const rtl::TDateTime now = rtl::EncodeDate(2026, 5, 3) + 0.6;
    EXPECT_TRUE(E::SettleAtOnce(E::Split(Currency(50), Currency(), 1, std::floor(now)), now));
    EXPECT_FALSE(E::SettleAtOnce(E::Split(Currency(50), Currency(), 1, std::floor(now) + 1), now));
    EXPECT_FALSE(E::SettleAtOnce({}, now));
}

} // namespace
