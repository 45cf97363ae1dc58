// The end-of-sale screen over a real point of sale: the jobs its show queues by itself (shift, card,
// daily limit), the jobs of its keys, the next sale typed into it, the loyalty points, the debt
// panel, and the hand-over from the checkout's recording.

#include "PosFixture.h"
#include "platform/data/DBEvents.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/win/Paths.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFecharVendaUEncerra.h"
#include "pos/cadFinalVendaU.h"
#include "pos/cadImprimeFichaU.h"
#include "tests/support/EventWait.h"

#include <QElapsedTimer>
#include <QImage>

namespace {

using rtl::Currency;

// Each test starts with one rung-up sale and the inputs in `in`. A test changes `in`, the station
// or the company first and calls Show() afterwards, because the screen is built from `in` and
// queues its own jobs while it is being shown.
class FinalVendaScreenTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The day's NFC-e total is held outside the screen object and outlives it. Without a fresh
        // one, a limit reached in one test could keep the next test from queuing its job.
        cadFinalVenda::NfceDay() = cadFinalVendaRules::TNfceDay();
        // Zero keeps the limit out of play: the other tests expect E jobs with this value, and
        // only the daily limit test sets another.
        dadosF->NfeLimit = 0;
        Open();
        Ring("45");
        sale = screen->CurrentSale();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // sale number that Jobs() could not match.
        ASSERT_GT(sale, 0);
        in.Sale = sale;
        in.ChangeText = "30,00";
        in.Customer = 1;
    }
    void TearDown() override
    {
        // The screen was given a raw pointer to the point of sale, so it has to go before the base
        // fixture tears that down.
        final.reset();
        PosTest::TearDown();
    }
    // The screen shown at `when` for the sale.
    TcadFinalVendaF& Show(const QDateTime& when = QDateTime(QDate(2026, 3, 10), QTime(20, 0)))
    {
        // The old screen is destroyed before the new one is built. The assignment below would do
        // it only afterwards, leaving two end-of-sale screens alive at once.
        final.reset();
        final = std::make_unique<TcadFinalVendaF>(screen.get(), in);
        // A default QDateTime is invalid, so `when` sets the time unless a test fills in `now`.
        // `when` is copied into the lambda, while `now` is read again at each call.
        final->Clock = [this, when] { return now.isValid() ? now : when; };
        // The flag is read at each call, so a test can flip it without setting the hook again.
        final->QueueRunning = [this] { return queueRunning; };
        // Slips are recorded instead of printed, as title@printer:number of lines.
        final->PrintSlip = [this](const print::TReceipt& r, const QString& title, const QString& printer) {
            slips << title + "@" + printer + ":" + QString::number(r.Lines().size());
            return QString();
        };
        // The hooks have to be in place by now, since showing the form already reads the clock and
        // queues the automatic jobs.
        vcltest::ShowForm(final.get());
        return *final;
    }
    // Reads the queue back as text, one entry per job: type/register, plus a third part when
    // FILA_SOIMPRIME is not empty, so a reprint reads "E/1/E". COALESCE makes a null the same as
    // an empty text. Only jobs of `sale` are seen, so a job queued for another sale shows up as a
    // missing entry. The sort by FILA_CODIGO lets a test check the order of jobs too.
    QStringList Jobs()
    {
        QStringList out;
        TQuery q(dadosF->Dados);
        q.SQL.Add("SELECT FILA_TIPO, ECF_NRCAIXA, COALESCE(FILA_SOIMPRIME, '') AS S FROM CAD_FILA WHERE "
                  "FILA_NOTAFISCAL = :p ORDER BY FILA_CODIGO");
        q.ParamByName("p").SetAsInteger(sale);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QString row = q.FieldByName("FILA_TIPO")->AsString() + "/" + q.FieldByName("ECF_NRCAIXA")->AsString();
            if (!q.FieldByName("S")->AsString().isEmpty()) row += "/" + q.FieldByName("S")->AsString();
            out << row;
        }
        return out;
    }
    // Adds another sale of the given moment whose single line counts as transmitted for the full
    // amount, with no discount. This is what the day's total is summed from.
    void Transmitted(double amount, const QDateTime& when)
    {
        // The keys run 9001, 9002 and so on, which lets the limit test delete exactly these lines
        // with NOTA_FISCAL > 9000.
        const int key = 9000 + (++transmitted);
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, STATUS_NOTA, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (?, ?, "
                "'EMITIDA', ?, 'N')",
                {key, when, amount});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VENDAITEM_QT_TRANSMITIDA, "
                "VENDAITEM_BRUTO_TRANSMITIDO, "
                "VENDAITEM_DESC_TRANSMITIDO) VALUES (1, ?, 1, 1, 1, ?, 0)",
                {key, amount});
    }
    int sale = 0;
    int transmitted = 0;
    QDateTime now;
    QStringList slips;
    bool queueRunning = true;
    cadFinalVenda::TInputs in;
    // `final` is a keyword in C++ only in certain positions, so it is valid as a member name. The
    // pointer is empty until the first Show(), and the object stays readable after its form has
    // closed.
    std::unique_ptr<TcadFinalVendaF> final;
};

TEST_F(FinalVendaScreenTest, TheShowQueuesTheNfceByShiftAndCard)
{
    struct Case {
        const char* name;
        const char* station;
        bool card, partial, deferred;
        QString admin, memo;
        QTime at;
        QStringList jobs;
    };
    // The times sit on the edges: 11:59 is still morning and 12:00 is not, while 18:00 already
    // counts as night. In the memo each administrator stands between dollar signs, so 37 matches
    // neither $3$ nor $7$, although it contains both digits. An empty memo lets any card through.
    const Case cases[] = {
        {"card, empty memo", "ECF_NFCE_CARTAO = 'S'", true, false, false, "37", "", QTime(20, 0), {"E/1"}},
        {"card 3 of the memo, printed on register 2",
         "ECF_NFCE_CARTAO = 'S', ECF_IMP_NRCAIXA = '2'",
         true,
         false,
         false,
         "3",
         "$3$\n$7$",
         QTime(20, 0),
         {"E/2"}},
        {"card 37 is not 3 or 7", "ECF_NFCE_CARTAO = 'S'", true, false, false, "37", "$3$\n$7$", QTime(20, 0), {}},
        {"morning at 11:59, printed by hand",
         "ECF_NFCE_MANHA = 'S', ECF_NFCE_IMPMANUAL = 'S'",
         false,
         false,
         false,
         "",
         "",
         QTime(11, 59),
         {"Ë/1"}},
        {"morning flag at 12:00", "ECF_NFCE_MANHA = 'S'", false, false, false, "", "", QTime(12, 0), {}},
        {"night at 18:00", "ECF_NFCE_ANOITE = 'S'", false, false, false, "", "", QTime(18, 0), {"E/1"}},
        {"always, but a partial payment", "ECF_NFCE_SEMPRE = 'S'", false, true, false, "", "", QTime(9, 0), {}},
        {"always, but on account: printed, no NFC-e",
         "ECF_NFCE_SEMPRE = 'S'",
         false,
         false,
         true,
         "",
         "",
         QTime(9, 0),
         {"N/1"}},
    };
    for (const Case& c : cases) {
        // The cases share one sale, so a job left by the case before would be read as this one's.
        st.Exec("DELETE FROM CAD_FILA");
        // Every flag is first put back to its neutral value and the case's own settings are laid
        // over it. Otherwise the flags of earlier cases would add up.
        Station("ECF_NFCE_CARTAO = 'N', ECF_NFCE_MANHA = 'N', ECF_NFCE_ATARDE = 'N', ECF_NFCE_ANOITE = 'N', "
                "ECF_NFCE_SEMPRE = 'N', "
                "ECF_NFCE_IMPMANUAL = 'N', ECF_IMP_NRCAIXA = NULL, ECF_AUTOMATICO = 'N'");
        Station(c.station);
        // `in` lives across the loop, so a fresh payment is needed to drop the card amount of the
        // case before.
        in.Payment = cadFinalVendaRules::TPayment();
        if (c.card) in.Payment.CartaoCredito = Currency(20);
        in.Payment.CardAdministrator = c.admin;
        in.PartialPayment = c.partial;
        in.DeferredAutoPrint = c.deferred;
        // Splitting an empty text gives a list with one empty entry, not an empty list, so the
        // empty memo is passed as a list of its own.
        screen->MemoCartoesNFCe = c.memo.isEmpty() ? QStringList() : c.memo.split('\n');
        Show(QDateTime(QDate(2026, 3, 10), c.at));
        EXPECT_EQ(Jobs(), c.jobs) << c.name;
    }
}

TEST_F(FinalVendaScreenTest, TheJobAnnouncesItselfToTheQueueProgram)
{
    Station("ECF_NFCE_SEMPRE = 'S'");
    TDatabaseEvents events(dadosF->Dados);
    events.Events << "NOVO";
    int novo = 0;
    events.OnEventAlert = [&](const QString&, int) { ++novo; };
    // Registration comes before the show, because the job is queued during the show and its event
    // could otherwise be missed.
    events.RegisterEvents();
    Show();
    // The event arrives asynchronously, so the test waits up to five seconds. A timeout is not
    // reported here but by the count check below.
    testsupport::WaitUntil([&] { return novo != 0; }, 5000);
    EXPECT_EQ(Jobs(), QStringList{"E/1"});
    EXPECT_GE(novo, 1);
}

TEST_F(FinalVendaScreenTest, TheDailyLimitIsKeptForTheDayAndTheNextDayQueriesAgain)
{
    Station("ECF_NFCE_SEMPRE = 'S'");
    // With a limit of 100, a day's total of 60 still issues and 60 + 40 = 100 does not: reaching
    // the limit is enough to stop.
    dadosF->NfeLimit = 100;
    const QDateTime day(QDate(2026, 3, 10), QTime(20, 0));
    Transmitted(60, day.addSecs(-3600));
    Show(day);
    EXPECT_EQ(Jobs(), QStringList{"E/1"}) << "below the limit";
    EXPECT_EQ(final->Label15->Caption(), "Cupom hoje: R$ 60,00");
    EXPECT_TRUE(final->FlatButton2->Visible());
    st.Exec("DELETE FROM CAD_FILA");
    Transmitted(40, day.addSecs(-1800));
    // The total was 60 at the last show and has to be asked for again here. It is kept without a
    // query only once the limit has been reached.
    Show(day);
    EXPECT_EQ(Jobs(), QStringList{}) << "the sale whose day total reaches the limit";
    // Later sales keep the total without asking the database again.
    st.Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL > 9000");
    Show(day.addSecs(60));
    EXPECT_EQ(Jobs(), QStringList{});
    EXPECT_EQ(final->Label15->Caption(), "Cupom hoje: R$ 100,00");
    // The month's total is queried on the click. The lines are deleted by now, so it shows 0,00
    // beside a day's total still held at 100,00.
    final->FlatButton2->Click();
    EXPECT_EQ(final->Label15->Caption(), "Cupom hoje: R$ 100,00 Cupom mês: R$ 0,00");
    // Past midnight the first sale asks again and issues.
    Show(day.addDays(1).addSecs(-19 * 3600));
    // The show above takes place at 01:00 on 11 March: 20:00 one day later, less 19 hours. The new
    // date drops the kept total, and the new day has no transmitted lines.
    EXPECT_EQ(Jobs(), QStringList{"E/1"});
    EXPECT_EQ(final->Label15->Caption(), "Cupom hoje: R$ 0,00");
}

TEST_F(FinalVendaScreenTest, PrintKeys)
{
    // F8 twice queues one NFC-e.
    Show();
    vcltest::PressKey(final->Edit1, VK_F8);
    vcltest::PressKey(final->Edit1, VK_F8);
    EXPECT_EQ(Jobs(), QStringList{"E/1"});
    EXPECT_EQ(final->Label5->Caption(), QString::fromUtf8("IMPRESSÃO ENVIADA"));
    EXPECT_TRUE(final->Edit1->Focused());
    // No queue program takes this register's jobs: the job waits, and the screen says so (it said
    // "IMPRESSÃO ENVIADA" and nobody was told).
    st.Exec("DELETE FROM CAD_FILA");
    // Set before the show, although the screen reads it through its hook. The job is still queued
    // once; only the caption differs.
    queueRunning = false;
    Show();
    vcltest::PressKey(final->Edit1, VK_F8);
    vcltest::PressKey(final->Edit1, VK_F8);
    EXPECT_EQ(Jobs(), QStringList{"E/1"});
    EXPECT_EQ(final->Label5->Caption(), "AGUARDANDO O FILA MIRAV");
    queueRunning = true;
    // An out-of-state customer is told to issue an NF-e.
    st.Exec("DELETE FROM CAD_FILA");
    // This stays set for the rest of the test, so the F11 and F9 parts below run with an
    // out-of-state customer too.
    in.OutOfStateCustomer = true;
    Show();
    // The expected dialog and its answer are announced before the key that raises it; Verify()
    // then checks that it came.
    vcltest::ExpectDialog("CLIENTE FORA DO ESTADO! FAVOR EMITIR UMA NF-E!");
    vcltest::PressKey(final->Edit1, VK_F8);
    vcltest::Verify();
    EXPECT_EQ(Jobs(), QStringList{});
    // F11 on a fiscal-only station: the coupon is cancelled and printed again. Elsewhere the key
    // is not offered (it was, and did nothing).
    EXPECT_FALSE(final->Label10->Visible());
    Station("ECF_SOFISCAL = 'S'");
    Show();
    EXPECT_TRUE(final->Label10->Visible());
    vcltest::ExpectDialog("Tem certeza que deseja reimprimir cupom?", mrYes);
    vcltest::PressKey(final->Edit1, VK_F11);
    vcltest::Verify();
    // The cancellation must stand before the reprint. The extra parentheses keep the macro from
    // splitting its argument at the comma inside the braces.
    EXPECT_EQ(Jobs(), (QStringList{"C/1", "R/1"}));
    // F9 reprints this station's last sale, an existing NFC-e as a reprint.
    st.Exec("DELETE FROM CAD_FILA");
    st.Exec("UPDATE VENDA SET ECF_CODIGO = 1, TOTAL_LIQUIDO = 20, BO_ORCAMENTO = 'N', NF_EMISSOR = 1, DT_VENDA = ? "
            "WHERE NOTA_FISCAL = ?",
            {QDateTime(QDate(2026, 3, 10), QTime(19, 0)), sale});
    // This sale is later, 19:30 against 19:00, but belongs to register 2. If F9 took the latest
    // sale of any station, the job would carry 8999 and Jobs() would come back empty.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, ECF_CODIGO, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (8999, ?, 2, "
            "50, 'N')",
            {QDateTime(QDate(2026, 3, 10), QTime(19, 30))});
    Show();
    vcltest::PressKey(final->Edit1, VK_F9);
    EXPECT_EQ(Jobs(), QStringList{"E/1/E"});
    EXPECT_TRUE(final->Edit1->Focused());
}

TEST_F(FinalVendaScreenTest, A4CopiesFiscalRequestThankYouAndTheClick)
{
    QStringList a4;
    // The two flags are noted at the moment the sale screen is opened, because they are cleared
    // again by the time the key press returns.
    screen->OpenSaleScreen = [&] { a4 << QString("%1/%2").arg(main->ImprimirDuasVias).arg(main->ImprimirVenda); };
    Show();
    vcltest::PressKey(final->Edit1, VK_F6);
    vcltest::PressKey(final->Edit1, VK_F7);
    EXPECT_EQ(a4, (QStringList{"1/0", "0/1"})) << "two copies, then one";
    EXPECT_FALSE(main->ImprimirDuasVias || main->ImprimirVenda) << "the requests are consumed";
    // F10 asks the fiscal printer of a station that has one.
    Station("ECF_IMPRESSORA_FISCAL = 'BEMATECH', ECF_FISCALSOGAVETA = 'N'");
    st.Exec("UPDATE VENDA SET ECF_CODIGO = 1, TOTAL_LIQUIDO = 20, BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?", {sale});
    Show();
    vcltest::PressKey(final->Edit1, VK_F10);
    EXPECT_EQ(Jobs(), QStringList{"F/1"});
    // The thank-you text moves 15 pixels a tick; "&Letreiro Digital" stops it.
    const int left = final->Label1->Left();
    vcltest::FireTimer(final->Timer1);
    EXPECT_EQ(final->Label1->Left(), left - 15);
    final->Button1->Click();
    vcltest::FireTimer(final->Timer1);
    EXPECT_EQ(final->Label1->Left(), left - 15);
    // "CAIXA" and "ABERTO" keep their place on resize; a click on the change closes.
    final->Panel2->SetHeight(500);
    // Only the panel's height was changed, so the form's resize handler is called by hand. With
    // 500 pixels, Label3 goes to 500 / 2 - 110 = 140 and Label4 to 140 + 77 = 217.
    final->FormResize(final.get());
    EXPECT_EQ(final->Label3->Top(), final->Panel2->Height() / 2 - 110);
    EXPECT_EQ(final->Label4->Top(), final->Label3->Top() + 77);
    vcltest::Press(final->Label2);
    EXPECT_FALSE(final->Visible());
    EXPECT_NE(screen->CurrentSale(), sale) << "the close takes the next sale";
}

TEST_F(FinalVendaScreenTest, ReturnModeLeavesOnlyTheCouponReprintAndTheClose)
{
    // ECF_NFCE_SEMPRE would queue E/1 for an ordinary sale, so the empty queue below is the work
    // of the return mode. ECF_SOFISCAL is what makes F11 available.
    Station("ECF_SOFISCAL = 'S', ECF_NFCE_SEMPRE = 'S'");
    // Ticked before the show, since the automatic job is decided there.
    screen->suiCheckBox2->SetChecked(true);
    Show();
    EXPECT_EQ(Jobs(), QStringList{}) << "no automatic NFC-e for a return";
    EXPECT_FALSE(final->Label7->Visible());
    EXPECT_FALSE(final->Label9->Visible());
    for (Word key : {VK_F6, VK_F7, VK_F8, VK_F9, VK_F10}) vcltest::PressKey(final->Edit1, key);
    EXPECT_EQ(Jobs(), QStringList{});
    // The question still appears, which shows that F11 works for a return; answering no leaves the
    // queue empty.
    vcltest::ExpectDialog("Tem certeza que deseja reimprimir cupom?", mrNo);
    vcltest::PressKey(final->Edit1, VK_F11);
    vcltest::Verify();
    EXPECT_EQ(Jobs(), QStringList{});
    vcltest::PressKey(final->Edit1, VK_SPACE);
    EXPECT_FALSE(final->Visible());
}

TEST_F(FinalVendaScreenTest, DigitsAndEnterStartTheNextSaleWithThatCode)
{
    // Stands in for the checkout, which writes the same payment form, as the hand-over test
    // checks.
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'À VISTA', BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?", {sale});
    Show();
    vcltest::Type(final->Edit1, "4");
    EXPECT_EQ(final->Edit1->Text(), "4");
    vcltest::Type(final->Edit1, "a");
    EXPECT_FALSE(final->Visible()) << "any other key closes";
    EXPECT_NE(screen->CurrentSale(), sale);
    const int second = screen->CurrentSale();
    // The next screen: the digits typed become the first line of the sale after.
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'À VISTA', BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?", {second});
    Ring("45");
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'À VISTA', BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = ?",
            {screen->CurrentSale()});
    // The fixture's number follows to the sale now on the screen, because `in`, Jobs() and the
    // comparisons below go by it.
    sale = screen->CurrentSale();
    in.Sale = sale;
    Show();
    // 10001 is the code typed at the register; the product's key in VENDAITEM is 3, which is what
    // the query below looks for.
    vcltest::Type(final->Edit1, "10001");
    vcltest::PressKey(final->Edit1, VK_RETURN);
    EXPECT_FALSE(final->Visible());
    EXPECT_TRUE(final->NextSaleStarted);
    EXPECT_NE(screen->CurrentSale(), sale);
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 3", {screen->CurrentSale()})
            .toInt(),
        1);
    EXPECT_EQ(Lines(), 1) << "that code is the new sale's first line";
}

TEST_F(FinalVendaScreenTest, APartialPaymentQueuesNothingAndLeavesTheSaleOpen)
{
    // Both settings would have the show queue work for a paid sale, so the empty queue comes from
    // the partial payment alone.
    Station("ECF_NFCE_SEMPRE = 'S', ECF_AUTOMATICO = 'S'");
    Company("EMPRESA_FICHACAIXA = 'S'");
    in.PartialPayment = true;
    Show();
    // The ticket timer runs for a partial payment as well. The decision not to print is made when
    // it fires, so the timer has to be fired to be tested.
    ASSERT_TRUE(final->Timer3->Enabled());
    vcltest::FireTimer(final->Timer3);
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty()) << "no order tickets";
    EXPECT_EQ(Jobs(), QStringList{}) << "no NFC-e: the bill is not paid";
    vcltest::PressKey(final->Edit1, VK_ESCAPE);
    EXPECT_EQ(screen->CurrentSale(), sale);
}

TEST_F(FinalVendaScreenTest, TheOrderTicketsOfTheSaleGoToTheTicketPrinter)
{
    Company("EMPRESA_FICHACAIXA = 'S'");
    Ring("10001");
    // The sale now has two lines, the fixture's 45 and this 10001. Marking the second as printed
    // leaves one row for the tickets.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S' WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 3", {sale});
    Show();
    // The handler is set up before the timer opens the form. A failed ASSERT inside leaves only
    // this lambda, which is enough to protect the read of Rows[0].
    vcltest::ExpectModal<TcadImprimeFichaF>([](TcadImprimeFichaF& f) {
        ASSERT_EQ(f.Context.Rows.size(), 1) << "the line printed already is left out";
        EXPECT_EQ(f.Context.Rows[0].Qtde, 1);
    });
    vcltest::FireTimer(final->Timer3);
    vcltest::Verify();
    EXPECT_FALSE(final->Timer3->Enabled()) << "once";
    // A station that prints no tickets at the register starts none.
    dadosF->NoTicketPrint = true;
    Show();
    EXPECT_FALSE(final->Timer3->Enabled());
    // This fixture's SetUp does not reset the flag, so the test puts it back itself.
    dadosF->NoTicketPrint = false;
}

// The screen owns its sink, so the rows are written into a list the test keeps and can read
// afterwards. The list has to exist for as long as Append may be called.
class RecordingSink : public cadFinalVendaPontos::TPointsSink {
public:
    explicit RecordingSink(QList<cadFinalVendaPontos::TMov>& rows) : rows_(rows) {}
    void Append(const cadFinalVendaPontos::TMov& m) override { rows_ << m; }

private:
    QList<cadFinalVendaPontos::TMov>& rows_;
};

TEST_F(FinalVendaScreenTest, PointsSlipsAndDebt)
{
    // The promotion's value equals the sale's total of 20,00, so the coupon is tested right at its
    // threshold.
    Company("PONTOS_EMPRESA_ID = 77, SOLIDARIO_MSG = 'SEU TROCO AJUDA', PROMOCAO_VALOR = 20, PROMOCAO_NOME = 'NATAL'");
    st.Exec("UPDATE VENDA SET VENDA_ENTREGAR_TELEFONE = '(31) 99876-5432' WHERE NOTA_FISCAL = ?", {sale});
    // The phone was written with direct SQL, and the dataset would go on holding the old row
    // without a refresh.
    screen->tbVendaMercado->Refresh();
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'MARIA', 'ATIVO')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, BO_RECEBIDA, VL_PARCELA, DT_VENCIMENTO) VALUES "
            "(7001, 5, 1, 'N', 80, ?)",
            {QDate(2026, 3, 20)});
    Station("ECF_IMPRESSORA_NFCE = 'TERMICA', ECF_IMPRESSORA_NFISCAL = 'BALCAO'");
    in.Customer = 5;
    in.CreditUsed = Currency(12.5);
    in.BalanceBefore = Currency(40);
    in.DonationAmount = Currency(0.5);
    in.CustomerName = "MARIA";
    QList<cadFinalVendaPontos::TMov> rows;
    final.reset();
    // Built here and not through Show(), which shows the form at once: the sink, the picture and
    // another slip recorder have to be there first.
    final = std::make_unique<TcadFinalVendaF>(screen.get(), in);
    final->Clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(20, 0)); };
    // The credit and donation slips' picture is there, the prize coupon's own is not.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(win::MapFileForWriting("c:\\rivurudi\\mirav\\imagens\\logocupom.bmp"), "BMP"));
    // The number after the colon differs from the one in Show(): it is 1 when the slip's first
    // line carries an image, else 0.
    final->PrintSlip = [this](const print::TReceipt& r, const QString& title, const QString& printer) {
        slips << title + "@" + printer + ":" + QString::number(!r.Lines().first().Image.isEmpty());
        return QString();
    };
    final->Points = std::make_unique<RecordingSink>(rows);
    vcltest::ShowForm(final.get());
    // A sale of at least the promotion's value prints its coupon at once.
    EXPECT_EQ(slips, (QStringList{"PROMOÇÃO@TERMICA:1", "RECIBO@TERMICA:1", "TROCO SOLIDARIO@TERMICA:1"}));
    EXPECT_TRUE(final->FlatButton1->Visible());
    vcltest::PressKey(final->Edit1, VK_F12);
    EXPECT_EQ(slips.size(), 4);
    // 30,00 of change less the 0,50 donated gives 29,50.
    EXPECT_EQ(final->Label2->Caption(), "29,50") << "the change less the donation";
    EXPECT_TRUE(final->Panel5->Visible());
    EXPECT_EQ(final->Label11->Caption(), "80,00");
    EXPECT_TRUE(final->FlatButton3->Visible()) << "the values stay covered until asked";
    final->FlatButton3->Click();
    EXPECT_FALSE(final->FlatButton3->Visible());
    EXPECT_FALSE(vcltest::SavePng(final.get(), "final-venda").isEmpty());
    vcltest::ExpectDialog("Deseja pontuar cliente?", mrYes);
    vcltest::FireTimer(final->Timer2);
    vcltest::Verify();
    // A fatal check, because the lines below index the first row.
    ASSERT_EQ(rows.size(), 1);
    // Only the digits of "(31) 99876-5432" are passed on.
    EXPECT_EQ(rows[0].Phone, "31998765432");
    EXPECT_EQ(rows[0].CompanyId, "77");
    // The points go by the sale's total, not by the change, the credit or the donation.
    EXPECT_EQ(rows[0].Value, Currency(20));
}

TEST_F(FinalVendaScreenTest, TheCheckoutHandsOverToTheScreenWhichStartsTheNextSale)
{
    cadFecharVendaEncerra::RegisterScreens();
    cadFinalVenda::RegisterScreens();
    Station("ECF_NFCE_SEMPRE = 'S'");
    // The modal forms are listed in the order they open: the checkout first, then the end-of-sale
    // screen it hands over to.
    vcltest::ExpectModal<TcadFecharVendaF>([](TcadFecharVendaF& f) {
        f.Rows()->FieldByName("VL_REC_DINHEIRO")->SetAsCurrency(50);
        // The amount was set straight into the field, so the totals are recalculated before the
        // button is clicked. 50 paid on a sale of 20 gives the 30,00 of change checked on the next
        // screen.
        f.calcula();
        f.FlatButton13->Click();
        EXPECT_TRUE(f.SaleRecorded);
    });
    vcltest::ExpectModal<TcadFinalVendaF>([this](TcadFinalVendaF& f) {
        EXPECT_EQ(f.Label8->Caption(), "TROCO R$");
        EXPECT_EQ(f.Label2->Caption(), "30,00");
        EXPECT_EQ(Jobs(), QStringList{"E/1"});
        // The old sale is still current while this screen is open, so Jobs() can look it up by
        // `sale`; the next number is taken only on closing.
        EXPECT_EQ(screen->CurrentSale(), sale) << "the next sale waits for the close";
        // The recorded sale's figures are gone from the screen already.
        EXPECT_EQ(screen->label22->Caption(), "0,00");
        EXPECT_EQ(screen->Label33->Caption(), "0,00");
        EXPECT_EQ(screen->Panel6->Caption(), "CAIXA ABERTO");
    });
    // Checked before the checkout opens, so the 0,00 seen later is proved to be a change.
    ASSERT_EQ(screen->label22->Caption(), "20,00");
    // This one key runs the whole chain: both modal forms open, run their handlers and close
    // before the call returns.
    vcltest::Type(screen->suiEdit1, "-");
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT FORMA_PAGAMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString(), "À VISTA");
    EXPECT_NE(screen->CurrentSale(), sale);
}

} // namespace
