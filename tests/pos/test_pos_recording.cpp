// Recording a closed sale: the figures as tables, the routine over a real database (payments,
// instalments, credit, the redo of a payment, two stations) and the checkout's "FECHAR" offscreen
// (checks that write nothing, a fault mid-way, vouchers).

#include "PosFixture.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "finance/cadCaixaNovoRules.h"
#include "finance/cash/cadChequesRules.h"
#include "platform/data/DBEvents.h"
#include "platform/data/LockRetry.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadChequesTerceirosU.h"
#include "pos/cadFecharVendaGrava.h"
#include "pos/cadFecharVendaGravaRules.h"
#include "pos/cadFecharVendaRules.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFecharVendaUEncerra.h"
#include "pos/cadVendaMercadoHooks.h"
#include "tests/support/EventWait.h"
#include "tests/support/SaleTotalsRule.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <thread>

namespace G = cadFecharVendaGrava;
namespace GR = cadFecharVendaGravaRules;
using rtl::Currency;

// Named: the sources of the suite are compiled together.
namespace closingtests {

// Expected amounts are written as text with a decimal comma, so a figure such as 33,33 reaches the
// comparison without passing through a binary double.
Currency C(const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); }

// ---- The figures ---------------------------------------------------------------------------

TEST(CheckoutRecordingRules, InstalmentsSplitNumberAndFallDue)
{
    // A payment row takes number 1 and the sale's own month, so the instalments behind it start at
    // 2 and fall due a month later (10/04). Without one they start at 1 on the first due date
    // itself (10/03).
    const rtl::TDateTime first = rtl::EncodeDate(2026, 3, 10);
    struct {
        bool paymentRow;
        int firstNumber;
        rtl::TDateTime firstDue;
    } cases[] = {{true, 2, rtl::EncodeDate(2026, 4, 10)}, {false, 1, first}};
    for (const auto& k : cases) {
        // Three times 33,33 is 99,99. The last instalment takes what is left of the 100, hence
        // 33,34, and the rows add up to the deferred amount exactly.
        const QList<GR::TInstalment> t = GR::Instalments(100, C("33,33"), 3, k.paymentRow, first);
        ASSERT_EQ(t.size(), 3);
        EXPECT_EQ(t[0].Valor, C("33,33"));
        EXPECT_EQ(t[1].Valor, C("33,33"));
        EXPECT_EQ(t[2].Valor, C("33,34"));
        EXPECT_EQ(t[0].Parcela, k.firstNumber);
        EXPECT_EQ(t[2].Parcela, k.firstNumber + 2);
        EXPECT_EQ(t[0].Vencimento, k.firstDue);
        EXPECT_EQ(t[1].Vencimento, rtl::IncMonth(k.firstDue, 1));
    }
    // No value shown: an even split to the cent; no count: one instalment.
    const QList<GR::TInstalment> even = GR::Instalments(100, 0, 3, false, first);
    // Only the sum is checked here: 100 does not divide by three to the cent, and the test leaves
    // open which instalment carries the odd cent.
    EXPECT_EQ(even[0].Valor + even[1].Valor + even[2].Valor, Currency(100));
    EXPECT_EQ(GR::Instalments(50, 0, 0, false, first).size(), 1);
    // Nothing deferred gives an empty list even though a value and a count are shown, so no
    // receivable of zero is made.
    EXPECT_TRUE(GR::Instalments(0, 10, 3, false, first).isEmpty());
}

// Under "VENCIMENTO TODO DIA: 29" a month without the day takes its last day, and the months after
// it keep the 29th (the third instalment fell on 28/03).
TEST(CheckoutRecordingRules, InstalmentsKeepTheirDayAfterAShortMonth)
{
    // Each due date has to be counted from the first one, not from the one before. Stepping from
    // 28/02 would give 28/03, while the table wants 29/03 and 31/03. With a payment row the first
    // date moves a month first, so 31/12 leads to 31/01.
    const struct {
        bool paymentRow;
        rtl::TDateTime firstDue;
        rtl::TDateTime due[3];
    } cases[] = {
        {false,
         rtl::EncodeDate(2027, 1, 29),
         {rtl::EncodeDate(2027, 1, 29), rtl::EncodeDate(2027, 2, 28), rtl::EncodeDate(2027, 3, 29)}},
        {true,
         rtl::EncodeDate(2026, 12, 31),
         {rtl::EncodeDate(2027, 1, 31), rtl::EncodeDate(2027, 2, 28), rtl::EncodeDate(2027, 3, 31)}},
        {false,
         rtl::EncodeDate(2027, 11, 30),
         {rtl::EncodeDate(2027, 11, 30), rtl::EncodeDate(2027, 12, 30), rtl::EncodeDate(2028, 1, 30)}},
    };
    for (const auto& c : cases) {
        // 90 in three of 30 leaves no odd cent, so a failure here can only be about the dates.
        const QList<GR::TInstalment> t = GR::Instalments(90, 30, 3, c.paymentRow, c.firstDue);
        ASSERT_EQ(t.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", t[i].Vencimento), rtl::FormatDateTime("dd/mm/yyyy", c.due[i]))
                << rtl::FormatDateTime("dd/mm/yyyy", c.firstDue).toStdString() << " parcela " << t[i].Parcela;
    }
}

// Small pure functions: the donation offered from the change, the words for the means of payment,
// and the texts and register numbers that the movements carry.
TEST(CheckoutRecordingRules, DonationSummaryAndTexts)
{
    // The offer is the cents of the change (12,35 gives 0,35). Change in whole units has no cents,
    // so 1 is offered, and no change at all must offer 0 and not 1.
    struct {
        const char* change;
        const char* proposal;
    } donations[] = {{"12,35", "0,35"}, {"12", "1"}, {"0,50", "0,50"}, {"0,00", "0"}};
    for (const auto& d : donations) EXPECT_EQ(GR::DonationProposal(C(d.change)), C(d.proposal)) << d.change;
    // A donation typed above the change is cut down to the change, since nothing beyond it is in
    // the cashier's hands to give; a smaller one stays as typed.
    EXPECT_EQ(GR::CapDonation(C("20"), C("12,35")), C("12,35"));
    EXPECT_EQ(GR::CapDonation(C("2"), C("12,35")), C("2"));

    // Several means of payment are joined with "+" and cash is shortened to DIN in the joined
    // form. Without any means received the text is APRAZO, whether or not a remainder is set. The
    // last argument makes an open remainder of 100 not count, so the cash alone names the payment.
    GR::TSums cash;
    cash.Dinheiro = 10;
    GR::TSums mixed = cash;
    mixed.Banco = 5;
    GR::TSums deferred;
    deferred.Restante = 100;
    GR::TSums covered = deferred;
    covered.Dinheiro = 10;
    EXPECT_EQ(GR::PaymentSummary(cash, false), "DINHEIRO");
    EXPECT_EQ(GR::PaymentSummary(mixed, false), "DIN+C.DEBITO");
    EXPECT_EQ(GR::PaymentSummary(GR::TSums{}, false), "APRAZO");
    EXPECT_EQ(GR::PaymentSummary(deferred, false), "APRAZO");
    EXPECT_EQ(GR::PaymentSummary(covered, true), "DINHEIRO"); // the store card covers the rest

    EXPECT_EQ(GR::SaleNumberText("123"), "Nº 000123");
    EXPECT_EQ(GR::ShortDecimal(10), "10");
    EXPECT_EQ(GR::ShortDecimal(2.5), "2,5");
    // With the department flag on, the register is the department plus one (1 gives 2, 0 gives 1).
    // With it off, the department is ignored and the station's register 7 is used.
    EXPECT_EQ(GR::MovementRegister(true, 1, 7), 2);
    EXPECT_EQ(GR::MovementRegister(true, 0, 7), 1);
    EXPECT_EQ(GR::MovementRegister(false, 1, 7), 7);
}

// Shares spreads an amount over lines in proportion to their weights. Each share is rounded to the
// cent and the last line takes the remainder, so the parts add up to the amount.
TEST(CheckoutRecordingRules, SharesAddUpToTheAmount)
{
    // In "a cent over", 0,05 over three equal lines is 0,0167 each, rounded up to 0,02. Two of
    // those use 0,04 and the last line gets 0,01. In "a cent short" the rounding goes down and the
    // last line gets the larger share, 3,34.
    struct {
        const char* name;
        QList<Currency> weights;
        const char* amount;
        QList<Currency> shares;
    } cases[] = {
        {"even", {30, 30, 40}, "10", {3, 3, 4}},
        {"a cent short", {C("33,33"), C("33,33"), C("33,34")}, "10", {C("3,33"), C("3,33"), C("3,34")}},
        {"a cent over", {10, 10, 10}, "0,05", {C("0,02"), C("0,02"), C("0,01")}},
        {"nothing to spread", {10, 10}, "0", {0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Currency total;
        for (Currency w : k.weights) total += w;
        EXPECT_EQ(GR::Shares(k.weights, total, C(k.amount)), k.shares);
    }
    // A sale without lines gives an empty list, although there is an amount to spread and the
    // total of the weights is zero.
    EXPECT_TRUE(GR::Shares({}, 0, 10).isEmpty());
}

// A discount first eats the waiter's fee, which travels as interest, and only what exceeds the fee
// becomes a discount on the goods.
TEST(CheckoutRecordingRules, WaiterFeeWaivedByADiscount)
{
    // With a fee of 10, a discount of 4 leaves 6 of interest. A discount of 10 leaves none, and
    // one of 15 also leaves 5 to be taken from the lines.
    struct {
        const char* discount;
        const char* interest;
        const char* extra;
    } cases[] = {{"0", "10", "0"}, {"4", "6", "0"}, {"10", "0", "0"}, {"15", "0", "5"}};
    for (const auto& k : cases) {
        GR::TPagamento p;
        p.Juros = 10;
        p.Desconto = C(k.discount);
        p.Dinheiro = 100;
        GR::TFigureInput in;
        in.WaiterFee = 10;
        const GR::TFigures f = GR::PaymentFigures(p, in);
        EXPECT_EQ(f.Interest, C(k.interest)) << k.discount;
        // PaymentFigures changes the payment handed to it as well as returning the figures:
        // p.Juros started at 10 and must now agree with the returned interest, so whatever reads p
        // afterwards sees the reduced fee.
        EXPECT_EQ(p.Juros, C(k.interest)) << k.discount;
        EXPECT_EQ(f.ExtraDiscount, C(k.extra)) << k.discount;
    }
}

// ---- The routine over a real database ------------------------------------------------------

class RecordingTest : public PosTest {
protected:
    // Customer 7 starts with a credit of 200 and a card due date of 10/04/2026. The credit
    // balances (120, 215, 190) and the store card's due date expected further down are derived
    // from these two values.
    void SetUp() override
    {
        PosTest::SetUp();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO, VENC_CARTAO) VALUES (7, "
                "'MARIA', 'ATIVO', 200, "
                "'2026-04-10')");
    }
    void TearDown() override
    {
        // The recording hook is reached through a static accessor, so one installed by a test
        // would outlive its fixture and be called by the tests that follow.
        TcadFecharVendaF::Recording() = nullptr;
        PosTest::TearDown();
    }
    TDatabase& Db() { return *dadosF->Dados; }
    // A sale with lines of the given values.
    void Sale(int key, const QList<double>& lines, const QVariant& table = QVariant())
    {
        // Header total and lines are built from the same values: one unit of product 1 per line,
        // without discount or interest, so gross, unit and sold value are equal. The payment form
        // is left out of the insert, which is how a sale still open looks to the recording.
        double total = 0;
        for (double v : lines) total += v;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, NOTA_MESA, COD_CLIENTE, BO_ORCAMENTO, ENTRADA_SAIDA, "
                "TOTAL_LIQUIDO, "
                "TOTAL_BRUTO, DESCONTO_PRODUTOS, NOTA_TOT_REC_PARCIAL, VENDA_ENTREGAR, DT_VENDA) "
                "VALUES (?, ?, 1, ?, 1, '', 'SAÍDA', ?, ?, 0, 0, 'N', '2026-03-01 10:30:00')",
                {key, key, table, total, total});
        // Line numbers start at 1 again for each sale, so a line is identified by sale and number
        // together. Queries on VENDAITEM therefore filter by NOTA_FISCAL too.
        int item = 1;
        for (double v : lines)
            st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, QTDE_BAIXAR, "
                    "VL_VENDIDO, VL_BRUTO, "
                    "DESCONTO, UNIDADE, VL_UNIT, JUROS) VALUES (?, ?, 1, 'ARROZ', 1, 1, ?, ?, 0, 'UN', ?, 0)",
                    {item++, key, v, v, v});
    }
    // A closing with everything but the means of payment: register 1, user 50, customer 1 and one
    // instalment. The test adds the Money fields it is about, and overrides the customer when
    // credit is involved.
    G::TClosing Closing(int sale, const char* due)
    {
        G::TClosing c;
        c.Sale = sale;
        c.Nf = QString::number(sale);
        c.TotalBruto = C(due);
        c.Ecf = 1;
        c.UserCode = 50;
        c.UserName = "CAIXA";
        c.CashRegisterNumber = "1";
        c.Consumer = 1;
        c.CustomerCode = 1;
        c.SaleCustomer = 1;
        c.InstalmentCount = 1;
        c.FirstDue = rtl::EncodeDate(2026, 3, 1);
        // Half a day added to the date is noon, whereas the row below is dated 10:30. The
        // difference lets a test tell which of the two moments was stored.
        c.Now = rtl::EncodeDate(2026, 3, 1) + 0.5;
        const QDateTime when(QDate(2026, 3, 1), QTime(10, 30));
        // The receivable's key is drawn from the generator on every call, so two closings built
        // here never share one. A closing made by copying another does, and must be given a new
        // key before it is recorded.
        c.Row = {{"REC_CODIGO", int(Db().GenId("GEN_RECEBER_ID"))},
                 {"NOTA_FISCAL", sale},
                 {"NF", QString::number(sale)},
                 {"PARCELA", 1},
                 {"BO_RECEBIDA", "S"},
                 {"COD_CLIENTE", 1},
                 {"COD_SETOR", -16},
                 {"ECF_CODIGO", 1},
                 {"DT_VENDA", when},
                 {"DT_PGTO", when},
                 {"DT_VENCIMENTO", QDateTime(QDate(2026, 3, 1), QTime())},
                 {"DESCRICAO", "CAIXA: 1 - MATRIZ"}};
        c.Money.Parcela = C(due);
        c.Money.Receber = C(due);
        return c;
    }
    // The cash and the bank movements of a sale as "form|description|debit|credit", in key order.
    // The two tables name the form and key columns differently; the alias FORMA lets one loop read
    // both. Amounts come in their shortest form, so 42,30 reads "42,3".
    QStringList Rows(const QString& table, int sale)
    {
        const bool bank = table == "CAIXA_BANCO";
        TQuery q(&Db());
        q.SQL.SetText(
            QStringLiteral("select %1 as forma, descricao, debito, credito from %2 where nota_fiscal=:p order by %3")
                .arg(QString::fromLatin1(bank ? "forma_deposito" : "formapgto"), table,
                     QString::fromLatin1(bank ? "cod_caixa_banco" : "cod_caixa")));
        q.ParamByName("p").SetAsInteger(sale);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.FieldByName("FORMA")->AsString() + "|" + q.FieldByName("DESCRICAO")->AsString() + "|" +
                       rtl::CurrToStr(q.FieldByName("DEBITO")->AsCurrency()) + "|" +
                       rtl::CurrToStr(q.FieldByName("CREDITO")->AsCurrency());
        return out;
    }
    // Column and extra condition are pasted into the statement as SQL; only the sale is a
    // parameter. By default the row numbered 1 is read, which is the payment itself when something
    // was paid.
    QVariant Receber(const QString& column, int sale, const QString& extra = "parcela=1")
    {
        return st.Value("SELECT " + column + " FROM RECEBER WHERE NOTA_FISCAL = ? AND " + extra, {sale});
    }
    // The first row of a select, each column as text (numbers in their shortest form), joined by "/".
    QString Vals(const QString& sql, const QVariantList& params = {})
    {
        TQuery q(&Db());
        QString text = sql;
        // Each pass replaces the leftmost "?" still there by :p0, :p1 and so on, which keeps the
        // markers in step with the values. A question mark inside a literal of the statement would
        // be taken for a marker.
        for (int i = 0; i < params.size(); ++i) text.replace(text.indexOf('?'), 1, ":p" + QString::number(i));
        q.SQL.SetText(text);
        for (int i = 0; i < params.size(); ++i) q.ParamByName("p" + QString::number(i)).SetValue(params[i]);
        q.Open();
        QStringList out;
        // Every row goes into the same list with no mark between rows: two lines of three columns
        // read "3/57/0/2/38/0". Statements that can return several rows therefore need an ORDER BY
        // for a stable text.
        for (; !q.Eof(); q.Next())
            for (int i = 0; i < q.FieldCount(); ++i) {
                TField* f = q.Fields(i);
                const QVariant v = f->Value();
                // A null becomes an empty text, distinct from a stored 0. Twelve significant
                // digits hide the tail of a binary fraction, so 0.35 compares as "0.35".
                out << (f->IsNull()                       ? QString()
                        : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 12)
                                                          : v.toString());
            }
        return out.join('/');
    }
    // The table name is pasted in and the table must have a NOTA_FISCAL column. CHEQUES calls it
    // NOTAFISCAL, so the cheque tests query that table directly.
    int Count(const QString& table, int sale)
    {
        return st.Value("SELECT COUNT(*) FROM " + table + " WHERE NOTA_FISCAL = ?", {sale}).toInt();
    }
    // Another station's connection, whose writes wait a second for a held row.
    std::unique_ptr<TDatabase> OtherStation()
    {
        // The settings of the test database are reused without their section header. The result is
        // a connection with its own transactions, which is what lets a test hold a row on one
        // station while another tries to write it. The caller owns it.
        auto db = std::make_unique<TDatabase>();
        db->Params = st.ConfigLines();
        db->Params.removeAll("[BDE]");
        db->Params << "LOCK TIMEOUT=1";
        db->Open();
        return db;
    }
    // Everything a recording writes, to compare before and after.
    QString Snapshot(int sale)
    {
        // Counts, header figures, line sums and the credit of customer 7, whoever the sale belongs
        // to. CHEQUES and a voucher issued by another sale are not part of it; tests about those
        // append them to the text before comparing.
        QStringList s;
        for (const char* t : {"RECEBER", "CAIXA", "CAIXA_BANCO", "PARCELAS_PAGAR"})
            s << QString::number(Count(t, sale));
        s << Vals("SELECT FORMA_PAGAMENTO, BO_ORCAMENTO, TOTAL_LIQUIDO, TOTAL_JUROS, DESCONTO_PRODUTOS FROM VENDA "
                  "WHERE NOTA_FISCAL = ?",
                  {sale});
        s << Vals("SELECT SUM(DESCONTO), SUM(JUROS), SUM(VL_VENDIDO) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale});
        s << Vals("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7");
        return s.join(" ");
    }
};

// One case per means of payment, each checked in the receivable, the cash book, the bank book and
// the sale's header after a single Record.
TEST_F(RecordingTest, PaymentsLeaveTheirRowsAndMovements)
{
    struct TCase {
        const char* name;
        const char* due;
        // Applied to the closing after Closing has filled the amounts due, so a case names only
        // what was handed over and the change.
        std::function<void(GR::TPagamento&)> pay;
        bool voucherCaption;
        const char* parcela;
        const char* trocoDinheiro;
        const char* trocoVale;
        QStringList caixa, banco;
        const char* summary;
    };
    // Cash enters the cash book net of the change: 50 less 7,70 is one credit of 42,30. A card is
    // booked in the bank in full, so its change leaves the cash as a separate debit of 7,70. The
    // voucher caption turns the same change into a voucher, stored in the other change column, and
    // the multi-voucher is written to both books.
    const TCase cases[] = {
        {"cash",
         "42,30",
         [](GR::TPagamento& p) { p.Dinheiro = 50, p.TrocoDinheiro = C("7,70"); },
         false,
         "42,3",
         "7,7",
         "0",
         {"DINHEIRO|VENDA PDV Nº 000123|0|42,3"},
         {},
         "DINHEIRO"},
        {"debit with change in money",
         "42,30",
         [](GR::TPagamento& p) { p.Banco = 50, p.TrocoDinheiro = C("7,70"); },
         false,
         "42,3",
         "7,7",
         "0",
         {"DINHEIRO|TROCO PDV Nº 000123|7,7|0"},
         {"CARTÃO DÉBITO|VENDA PDV Nº 000123|0|50"},
         "C.DEBITO"},
        {"credit with the change as a voucher",
         "42,30",
         [](GR::TPagamento& p) { p.CartaoCredito = 50, p.TrocoDinheiro = C("7,70"); },
         true,
         "42,3",
         "0",
         "7,7",
         {"VALE TROCO|EMISSÃO VALE TROCO PDV Nº 000123|7,7|0"},
         {"CARTÃO CRÉDITO|VENDA PDV Nº 000123|0|50"},
         "C.CREDITO"},
        {"voucher over the due",
         "30",
         [](GR::TPagamento& p) { p.ContraVale = 50, p.TrocoDinheiro = 20; },
         true,
         "30",
         "0",
         "20",
         {"CONTRA VALE|RECEB.CONTRA VALE PDV Nº 000123|0|50", "CONTRA VALE|EMISSÃO CONTRA VALE PDV Nº 000123|20|0"},
         {},
         "CONTRA VALE"},
        {"multi-voucher",
         "30",
         [](GR::TPagamento& p) { p.Outros = 30; },
         false,
         "30",
         "0",
         "0",
         {"MULTVALE|VENDA PDV Nº 000123|0|30"},
         {"MULTVALE|VENDA PDV Nº 000123|0|30"},
         "MULTVALE"},
        {"cash and debit",
         "42,30",
         [](GR::TPagamento& p) { p.Dinheiro = 20, p.Banco = C("22,30"); },
         false,
         "42,3",
         "0",
         "0",
         {"DINHEIRO|VENDA PDV Nº 000123|0|20"},
         {"CARTÃO DÉBITO|VENDA PDV Nº 000123|0|22,3"},
         "DIN+C.DEBITO"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case uses sale 123 again. Rows left by the case before would collide with the new
        // ones or be counted among its movements.
        st.Exec("DELETE FROM VENDAITEM");
        for (const char* t : {"RECEBER", "CAIXA", "CAIXA_BANCO", "VENDA"}) st.Exec(QString("DELETE FROM ") + t);
        Sale(123, {C(k.due).ToDouble()});
        G::TClosing c = Closing(123, k.due);
        k.pay(c.Money);
        c.VoucherCaption = k.voucherCaption;
        const G::TResult r = G::Record(Db(), c);
        EXPECT_GT(r.ReceiptNumber, 0);
        EXPECT_EQ(Currency(Receber("VL_PARCELA", 123).toDouble()), C(k.parcela));
        EXPECT_EQ(Currency(Receber("VL_TROCO_DINHEIRO", 123).toDouble()), C(k.trocoDinheiro));
        EXPECT_EQ(Currency(Receber("VL_TROCO_CONTRAVALE", 123).toDouble()), C(k.trocoVale));
        // A voucher given as change is numbered after the sale that issued it; where the change is
        // money, the number reads as 0.
        EXPECT_EQ(Receber("NR_CONTRAVALE", 123).toInt(), k.voucherCaption ? 123 : 0);
        EXPECT_EQ(Rows("CAIXA", 123), k.caixa);
        EXPECT_EQ(Rows("CAIXA_BANCO", 123), k.banco);
        // One receipt number over the payment and its movements; the one-character PDV column.
        EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT RECTO_CODIGO) FROM (SELECT RECTO_CODIGO FROM RECEBER UNION ALL "
                           "SELECT RECTO_CODIGO "
                           "FROM CAIXA UNION ALL SELECT RECTO_CODIGO FROM CAIXA_BANCO)")
                      .toInt(),
                  1);
        EXPECT_EQ(Receber("PDV", 123).toString(), "1");
        // No filter by sale is needed, since the loop has just emptied VENDA and added one row.
        // BO_ORCAMENTO goes from empty to N and the payment form is filled, which is what marks
        // the sale as closed.
        EXPECT_EQ(Vals("SELECT NOTA_FORMAPGTO, FORMA_PAGAMENTO, STATUS_NOTA, BO_ORCAMENTO FROM VENDA"),
                  QString::fromUtf8(k.summary) + "/À VISTA/PDV/N");
    }
}

// A card paid on a station that names no account: the row goes to the company's only account (the
// one the checkout's question registers; the row was stored without it), and to none when there
// are several to choose from.
TEST_F(RecordingTest, ACardGoesToTheOnlyAccountWhenTheStationNamesNone)
{
    // COALESCE makes a movement without an account read as 0, so "none" can be compared as a
    // number.
    const auto account = [&] {
        return st.Value("SELECT COALESCE(COD_CONTAS_EMPRESA, 0) FROM CAIXA_BANCO WHERE NOTA_FISCAL = 123").toInt();
    };
    // The same card payment is recorded twice from a clean state; between the two runs only the
    // number of company accounts differs.
    const auto pay = [&] {
        st.Exec("DELETE FROM VENDAITEM");
        for (const char* t : {"RECEBER", "CAIXA", "CAIXA_BANCO", "VENDA"}) st.Exec(QString("DELETE FROM ") + t);
        Sale(123, {42.30});
        G::TClosing c = Closing(123, "42,30");
        c.Money.Banco = C("42,30");
        G::Record(Db(), c);
    };
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, "
            "COD_IBGE, TITULAR) VALUES (7, 1, 341, 'CORRENTE', '1', '7', 1058, 'SP', '3550308', 'EMPRESA')");
    pay();
    EXPECT_EQ(account(), 7);
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, "
            "COD_IBGE, TITULAR) VALUES (8, 1, 341, 'CORRENTE', '1', '8', 1058, 'SP', '3550308', 'EMPRESA')");
    // With a second account there is no single candidate left, and picking either would book the
    // card in an account nobody chose.
    pay();
    EXPECT_EQ(account(), 0);
}

// A sale begun before the register opened (the point of sale holds its next sale open from the
// moment it starts) and paid in the shift: the payment, its cash movement and the sale are dated
// with the moment it was paid, and the register's totals of the shift count it as the cash book does.
TEST_F(RecordingTest, APaymentIsDatedWhenPaidAndCountsInTheShiftOpenThen)
{
    Sale(70, {55.36}); // begun at 10:30
    // Sale does not fill STATUS; it is set here because the register's totals are read from this
    // sale further down.
    st.Exec("UPDATE VENDA SET STATUS = 'NORMAL' WHERE NOTA_FISCAL = 70");
    G::TClosing c = Closing(70, "55,36");
    c.Money.Dinheiro = 60;
    c.Money.TrocoDinheiro = C("4,64");
    // The shift opens at 11:00, between the start of the sale (10:30) and its payment (12:00).
    // Dated with its start, the sale would fall outside the shift.
    const rtl::TDateTime opened = rtl::EncodeDate(2026, 3, 1) + rtl::EncodeTime(11, 0, 0, 0);
    c.Now = rtl::EncodeDate(2026, 3, 1) + rtl::EncodeTime(12, 0, 0, 0);
    G::Record(Db(), c);
    const QString paid = "01/03/2026 12:00:00";
    auto at = [&](const QString& sql) {
        return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", st.Value(sql, {70}).toDouble());
    };
    EXPECT_EQ(at("SELECT DT_PGTO FROM RECEBER WHERE NOTA_FISCAL = ?"), paid);
    // The row handed in by Closing carries 10:30 in both DT_VENDA and DT_PGTO, so the recording
    // has to replace them with the closing's Now.
    EXPECT_EQ(at("SELECT DT_VENDA FROM RECEBER WHERE NOTA_FISCAL = ?"), paid);
    EXPECT_EQ(at("SELECT DT_CAIXA FROM CAIXA WHERE NOTA_FISCAL = ?"), paid);
    EXPECT_EQ(at("SELECT DT_VENDA FROM VENDA WHERE NOTA_FISCAL = ?"), paid);
    // The totals cover one day from the opening. 60 received less 4,64 of change is 55,36, and the
    // cash book read over the same start must give the same net amount.
    const cadCaixaNovoRules::TValores v = cadCaixaNovoRules::Totals(Db(), {}, opened, opened + 1);
    EXPECT_EQ(v.DINHEIRO, C("55,36"));
    EXPECT_EQ(v.MESA, C("55,36"));
    EXPECT_EQ(Currency(st.Value("SELECT SUM(CREDITO - DEBITO) FROM CAIXA WHERE DT_CAIXA >= ?",
                                {rtl::DateTimeToQDateTime(opened)})
                           .toDouble()),
              C("55,36"));
}

// The department register and the donation are independent features recorded in one closing, so
// the test also shows that the department's register number does not spill over to the payable.
TEST_F(RecordingTest, DepartmentRegisterAndDonationPayable)
{
    Sale(5, {40});
    G::TClosing c = Closing(5, "40");
    c.Money.Dinheiro = 50;
    c.Money.TrocoDinheiro = 10;
    c.CaixaDepartamento = true;
    c.Department = 1;
    c.Donation = C("0,35");
    c.CharityCustomer = 7;
    c.LineOfBusiness = "HOTEL";
    G::Record(Db(), c);
    // Received and returned money are logged apart, 50 and -10. Sorting by value makes the order
    // of the two rows fixed.
    EXPECT_EQ(
        Vals("SELECT LOG_MOEDA, LOG_DESCRICAO, LOG_VALOR FROM CAD_LOG WHERE LOG_TIPO = 'CAIXA' ORDER BY LOG_VALOR DESC")
            .toStdString(),
        "DINHEIRO/VENDAO BALCÃO/50/DINHEIRO/TROCO VENDAO BALCÃO/-10");
    // Department 1 books its cash under register 2, while the payable checked next keeps the
    // station's register 1.
    EXPECT_EQ(st.Value("SELECT ECF_CODIGO FROM CAIXA WHERE NOTA_FISCAL = 5").toInt(), 2);
    EXPECT_EQ(Vals("SELECT DESCRICAO, VLR_PARCELA, COD_SETOR, COD_CLIENTE, USUARIO_CODIGO, ECF_CODIGO FROM "
                   "PARCELAS_PAGAR WHERE NOTA_FISCAL = 5"),
              "TROCO SOLIDÁRIO/0.35/-20/7/50/1");
    EXPECT_EQ(Receber("VL_TROCO_SOLIDARIO", 5).toDouble(), 0.35);
}

// Each case lists the receivables a closing leaves, the header's payment form with the deferred
// amount, and the customer's credit. The fee waived by a discount is recorded last, on a sale at a
// table.
TEST_F(RecordingTest, InstalmentsCreditAndTheWaivedFee)
{
    struct TCase {
        const char* name;
        const char* due;
        // Takes the whole closing, not just its money, and runs after the customer was set to 7,
        // so a case can also change flags, instalments or the card.
        std::function<void(G::TClosing&)> set;
        QString expected; // PARCELA:VL_PARCELA of each RECEBER row, by PARCELA
        QString header;   // FORMA_PAGAMENTO/NOTA_VLAPRAZO
        double credit;    // CLI_CREDITO of customer 7 after
    };
    // With 20 paid the payment row is number 1 and the instalments are 2 to 4; with nothing paid
    // they are 1 to 3. "No charge" leaves no receivable at all, yet the header still keeps the 100
    // as deferred. Only the store card draws on the credit.
    const TCase cases[] = {
        {"a payment row and three instalments", "120",
         [](G::TClosing& c) {
             c.Money.Dinheiro = 20, c.Money.Restante = 100, c.InstalmentValue = C("33,33"), c.InstalmentCount = 3;
         },
         "1:20 2:33.33 3:33.33 4:33.34", "OUTRO/100", 200},
        {"nothing paid", "100",
         [](G::TClosing& c) { c.Money.Restante = 100, c.InstalmentValue = C("33,33"), c.InstalmentCount = 3; },
         "1:33.33 2:33.33 3:33.34", "OUTRO/100", 200},
        {"no charge", "100", [](G::TClosing& c) { c.Money.Restante = 100, c.NoCharge = true; }, "",
         "NÃO GERAR COBRANÇA/100", 200},
        {"a return", "30", [](G::TClosing& c) { c.ReturnMode = true; }, "1:30", "À VISTA/0", 200},
        {"store card", "80",
         [](G::TClosing& c) { c.Money.CredCli = 80, c.StoreCardCompany = true, c.CustomerCardCode = "1234"; }, "1:80",
         "OUTRO/80", 120},
    };
    // Sales 11 to 15 stay side by side in the database. The customer's credit is not reset between
    // cases, so the store card, which takes it from 200 to 120, has to come last.
    int sale = 10;
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        Sale(++sale, {C(k.due).ToDouble()});
        G::TClosing c = Closing(sale, k.due);
        c.CustomerCode = 7;
        k.set(c);
        G::Record(Db(), c);
        TQuery q(&Db());
        q.SQL.SetText("select parcela, vl_parcela from receber where nota_fiscal=:p order by parcela");
        q.ParamByName("p").SetAsInteger(sale);
        q.Open();
        QStringList got;
        for (; !q.Eof(); q.Next())
            got << q.FieldByName("PARCELA")->AsString() + ":" + QString::number(q.FieldByName("VL_PARCELA")->AsFloat());
        EXPECT_EQ(got.join(' '), k.expected);
        EXPECT_EQ(Vals("SELECT FORMA_PAGAMENTO, NOTA_VLAPRAZO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}), k.header);
        EXPECT_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(), k.credit);
        if (c.ReturnMode) {
            // On a return, the whole amount of the row is given back as a voucher, so the two
            // columns must agree.
            EXPECT_EQ(Receber("VL_TROCO_CONTRAVALE", sale).toDouble(), Receber("VL_RECEBER", sale).toDouble());
            EXPECT_EQ(st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString(), "DEVOLUÇÃO");
        }
        if (c.StoreCardCompany) {
            EXPECT_EQ(Receber("NR_CARTAO", sale, "nr_cartao>0").toInt(), 1234);
            EXPECT_EQ(Vals("SELECT DT_VENCIMENTO FROM RECEBER WHERE NOTA_FISCAL = ? AND NR_CARTAO > 0", {sale}),
                      QString::number(rtl::EncodeDate(2026, 4, 10))); // the card's due date
            // The store card's amount must not show in any row as credit received: it is still
            // owed, on the card's due date.
            EXPECT_EQ(
                st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND VL_REC_CREDCLI > 0", {sale}).toInt(),
                0);
        }
    }
    // The waiter's fee of 10 waived by a discount of 15: the lines lose 5 in proportion, no interest.
    Sale(30, {60, 40}, 12);
    // The amount due is 100, the fee 10 and the discount 15. Ten of the discount cancel the fee
    // and the other 5 fall on the lines by weight: 60 loses 3 and 40 loses 2. That leaves 95,
    // which is the cash handed over.
    G::TClosing c = Closing(30, "100");
    c.Table = 12;
    c.WaiterFee = 10;
    c.Money.Juros = 10;
    c.Money.Desconto = 15;
    c.Money.Dinheiro = 95;
    G::Record(Db(), c);
    EXPECT_EQ(Vals("SELECT TOTAL_JUROS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 30"), "0/5/95");
    EXPECT_EQ(Vals("SELECT DESCONTO, VL_VENDIDO, JUROS FROM VENDAITEM WHERE NOTA_FISCAL = 30 ORDER BY COD_VENDAITEM"),
              "3/57/0/2/38/0");
}

// Two company settings act on one closing: marking the other sales of the same table, and taking
// the sale's seller from its lines.
TEST_F(RecordingTest, CompanyRulesOfTheEndOfTheSale)
{
    // A popular restaurant marks the table's other sales; the seller comes from the lines.
    Company("EMPRESA_VENDEDOR_PDV = 'S'");
    // Sales 70 and 71 share table 5 and 72 is at table 6. Recording 70 must mark 71 alone, neither
    // itself nor the other table.
    Sale(70, {10, 10}, 5);
    Sale(71, {10}, 5);
    Sale(72, {10}, 6);
    // Only the second line names a seller, so the first line's empty one must not be what reaches
    // the header.
    st.Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 33 WHERE NOTA_FISCAL = 70 AND COD_VENDAITEM = 2");
    G::TClosing c = Closing(70, "20");
    c.Table = 5;
    c.Money.Dinheiro = 20;
    c.LineOfBusiness = "RESTAURANTE POPULAR";
    c.SellerFromLines = true;
    G::Record(Db(), c);
    EXPECT_EQ(Vals("SELECT NOTA_FISCAL, COALESCE(VENDA_USOUCARTAO, '-') FROM VENDA ORDER BY NOTA_FISCAL"),
              "70/-/71/S/72/-");
    EXPECT_EQ(Vals("SELECT COD_FUNCIONARIO FROM VENDA WHERE NOTA_FISCAL = 70"), "33");
}

// Part of a table's bill is paid: the money is booked like any payment, but the sale's header
// stays open and the paid lines are tied to the receipt.
TEST_F(RecordingTest, APartialPaymentKeepsTheSaleOpenAndMarksThePaidLines)
{
    Sale(45, {30, 20}, 9);
    G::TClosing c = Closing(45, "20");
    c.PartialPayment = true;
    c.PartialAmount = 20;
    c.Payer = " JOSE ";
    c.Money.Dinheiro = 20;
    c.PaidLines = {{2, 1.0}};
    const G::TResult r = G::Record(Db(), c);
    // Empty payment form and empty BO_ORCAMENTO mean the sale can still be closed later; filling
    // either would shut out the rest of the bill.
    EXPECT_EQ(Vals("SELECT COALESCE(FORMA_PAGAMENTO, ''), BO_ORCAMENTO, NOTA_TOT_REC_PARCIAL, NOTA_TOT_RESTANTE FROM "
                   "VENDA WHERE NOTA_FISCAL = 45"),
              "//20/30");
    EXPECT_EQ(Vals("SELECT QTDE_PAGA, RECTO_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = 45 AND COD_VENDAITEM = 2"),
              "1/" + QString::number(r.ReceiptNumber));
    // The payer's name is stored without the blanks typed around it.
    EXPECT_EQ(Vals("SELECT VL_PARCELA, QUEMPAGOU FROM RECEBER WHERE NOTA_FISCAL = 45"), "20/JOSE");
    EXPECT_EQ(Rows("CAIXA", 45), QStringList{"DINHEIRO|VENDA PDV Nº 000045|0|20"});
}

// Money 40 and credit 10 against a due of 30 leave 20 of change, which goes to the customer's
// balance instead of the drawer. Were the club's 5 given back twice, the balance would end at 220
// and not 215.
TEST_F(RecordingTest, ChangeAsCreditGivesTheClubDepositBackOnce)
{
    Sale(40, {30});
    G::TClosing c = Closing(40, "30");
    c.CustomerCode = 7;
    c.Money.Dinheiro = 40;
    c.Money.CredCli = 10;
    c.Money.TrocoCredito = 20;
    c.ChangeAsCredit = true;
    c.ChangeShown = 20;
    c.ClubCardText = "9" + QString(21, '1');
    G::Record(Db(), c);
    // 200 + 20 kept - 10 used + 5 once.
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(), 215.0);
}

// A redo replaces the earlier payment of a sale by its receipt number. Other receivables of the
// same sale and other sales must survive, and a payment with a settled instalment must not be
// replaced.
TEST_F(RecordingTest, RedoRemovesOnlyThePaymentsOwnRowsAndRefusesASettledOne)
{
    Sale(50, {100});
    Sale(51, {10});
    G::TClosing first = Closing(50, "100");
    first.CustomerCode = 7;
    first.Money.Dinheiro = 40;
    first.Money.Restante = 60;
    first.InstalmentCount = 2;
    // Record fills ReceiptNumber in the closing it is given. The later queries use
    // first.ReceiptNumber to find the rows of this payment after it has been replaced.
    G::Record(Db(), first);
    G::TClosing other = Closing(51, "10");
    other.Money.Dinheiro = 10;
    G::Record(Db(), other);
    // A row of the sale that is not the checkout's (another receivable of the same sale) stays.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, COD_SETOR, VL_PARCELA) VALUES (9000, "
            "50, 9, 'N', -14, 5)");
    // The payment row, its two instalments and the foreign row 9000.
    ASSERT_EQ(Count("RECEBER", 50), 4);

    G::TClosing redo = Closing(50, "100");
    redo.ChangePaymentMode = true;
    redo.CustomerCode = 7;
    redo.SaleCustomer = 7;
    redo.Money.Banco = 100;
    const G::TResult r = G::Record(Db(), redo);
    EXPECT_NE(r.ReceiptNumber, first.ReceiptNumber);
    // Two keys are expected: the single row of the new payment and the untouched row 9000.
    EXPECT_EQ(
        st.Value(
              "SELECT LIST(REC_CODIGO) FROM RECEBER WHERE NOTA_FISCAL = 50 AND (RECTO_CODIGO = ? OR REC_CODIGO = 9000)",
              {r.ReceiptNumber})
            .toString()
            .split(',')
            .size(),
        2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECTO_CODIGO = ?", {first.ReceiptNumber}).toInt(), 0);
    // The first payment's cash entry of 40 is gone and the new one, by debit card, has none, so
    // the cash book of this sale is empty.
    EXPECT_EQ(Rows("CAIXA", 50), QStringList());
    EXPECT_EQ(Rows("CAIXA_BANCO", 50), QStringList{"CARTÃO DÉBITO|VENDA PDV Nº 000050|0|100"});
    EXPECT_EQ(Count("RECEBER", 51), 1);
    EXPECT_EQ(Rows("CAIXA", 51).size(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'ALTERAR FORMA PGTO' AND LOG_NF = 50").toInt(),
              1);

    // An instalment settled since: the redo is refused and nothing goes.
    G::TClosing deferred = Closing(50, "100");
    deferred.ChangePaymentMode = true;
    deferred.CustomerCode = 7;
    deferred.Money.Restante = 100;
    deferred.InstalmentCount = 2;
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = '' WHERE NOTA_FISCAL = 50");
    const G::TResult second = G::Record(Db(), deferred);
    // Nothing was paid at the checkout this time, so number 1 is a real instalment and not the
    // payment row. Marking it received stands for a customer who has since paid it.
    st.Exec(
        "UPDATE RECEBER SET BO_RECEBIDA = 'S', DT_PGTO = '2026-04-01 09:00:00' WHERE RECTO_CODIGO = ? AND PARCELA = 1",
        {second.ReceiptNumber});
    // Taken after the instalment is settled, so any difference later comes from the refused
    // attempt alone.
    const QString before = Snapshot(50);
    G::TClosing again = Closing(50, "100");
    again.ChangePaymentMode = true;
    again.Money.Dinheiro = 100;
    try {
        G::Record(Db(), again);
        // Reached only if Record returns normally; without it a missing refusal would let the test
        // pass in silence.
        ADD_FAILURE() << "recorded over a settled instalment";
    } catch (const G::ERefused& e) {
        EXPECT_EQ(e.Message(), G::kSettledRefused);
    }
    EXPECT_EQ(Snapshot(50), before);
}

// A redo gives the earlier payment's discount back to the lines; the header is the totals' rule
// over them, and only the new payment's discount stays.
TEST_F(RecordingTest, ARedoGivesTheEarlierDiscountBackToTheLines)
{
    Sale(52, {60, 40});
    G::TClosing first = Closing(52, "100");
    first.Money.Desconto = 10;
    first.Money.Dinheiro = 90;
    G::Record(Db(), first);
    // The 10 of discount lies on the lines by weight, 6 on the 60 and 4 on the 40.
    ASSERT_EQ(Vals("SELECT DESCONTO FROM VENDAITEM WHERE NOTA_FISCAL = 52 ORDER BY COD_VENDAITEM"), "6/4");
    ASSERT_EQ(Vals("SELECT DESCONTO_PRODUTOS, TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 52"), "10/90");

    G::TClosing redo = Closing(52, "100");
    redo.ChangePaymentMode = true;
    // The discount the header already holds is handed in along with the new one, as 10 and 5; the
    // result must hold only the 5.
    redo.DescontoProdutos = 10;
    redo.Money.Desconto = 5;
    redo.Money.Dinheiro = 95;
    G::Record(Db(), redo);
    // The new discount is spread over the restored values 60 and 40, giving 3 and 2. Spread over
    // the already reduced 54 and 36, the sale would end at 85 instead of 95.
    EXPECT_EQ(Vals("SELECT DESCONTO, VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 52 ORDER BY COD_VENDAITEM"),
              "3/57/2/38");
    EXPECT_EQ(Vals("SELECT DESCONTO_PRODUTOS, TOTAL_DESCONTO, TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 52"),
              "5/5/95");
    QStringList disagreements;
    // Each disagreement starts with its column name and a colon. Just the three columns the
    // discount moves are compared, so other differences of this bare test sale do not count.
    for (const QString& d : saletotals::Disagreements(Db(), 52))
        if (QStringList{"TOTAL_BRUTO", "DESCONTO_PRODUTOS", "TOTAL_LIQUIDO"}.contains(d.section(':', 0, 0)))
            disagreements << d;
    EXPECT_EQ(saletotals::Text(disagreements), "");
}

// A redo paid partly with a voucher tells the cashier the first refusal in the order the checkout
// always had: the voucher, the instalment settled since, the locked cash, then the credit the
// customer does not have; each writes nothing. Without one, the voucher is spent once with the redo.
TEST_F(RecordingTest, ARedoWithAVoucherIsRefusedInTheCheckoutsOrderAndWritesNothing)
{
    // The lock date is set by an UPDATE further down, which would change nothing if the table had
    // no row.
    if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, COD_SETOR, VL_PARCELA, "
            "VL_TROCO_CONTRAVALE, NR_CONTRAVALE) VALUES (8100, 998, 1, 'S', -16, 50, 50, 88)");
    Sale(70, {100});
    G::TClosing first = Closing(70, "100");
    first.CustomerCode = 7;
    first.Money.Dinheiro = 40;
    first.Money.Restante = 60;
    first.InstalmentCount = 2;
    G::Record(Db(), first);
    const QString settled = "Venda possui parcelas recebidas! Estorne os recebimentos antes.";
    const QString locked = "Impossível salvar. Bloqueado caixa até dia 01/03/2026!";
    const struct {
        const char* Name;
        // Voucher 88 exists with a value of 50 and 89 does not, so 89 is refused before the other
        // conditions are even reported.
        int Voucher;        // the number handed in
        bool Settled;       // an instalment of the earlier payment settled since
        bool Locked;        // the cash locked on the day
        const char* Credit; // the customer's credit spent (balance 200)
        QString Refusal;
    } cases[] = {
        {"every refusal at once", 89, true, true, "250", G::kVoucherRefused},
        {"a settled instalment, locked, short of credit", 88, true, true, "250", settled},
        {"locked and short of credit", 88, false, true, "250", locked},
        {"short of credit", 88, false, false, "250", "Crédito insuficiente!"},
        {"none", 88, false, false, "10", QString()},
    };
    // The order of the cases matters. The first four are refused and leave the first payment in
    // place for the next; the last one succeeds and removes it.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        // Number 1 is the payment of 40 itself, so the first true instalment is number 2.
        if (k.Settled)
            st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', DT_PGTO = '2026-04-01 09:00:00' WHERE RECTO_CODIGO = ? AND "
                    "PARCELA = 2",
                    {first.ReceiptNumber});
        if (k.Locked) st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-01'");
        // The voucher's own row belongs to sale 998 and is outside the snapshot, so its number is
        // added to see that a refusal does not spend it.
        const QString before = Snapshot(70) + " " + Vals("SELECT NR_CONTRAVALE FROM RECEBER WHERE REC_CODIGO = 8100");
        G::TClosing redo = Closing(70, "100");
        redo.ChangePaymentMode = true;
        redo.CustomerCode = 7;
        redo.SaleCustomer = 7;
        redo.UsedVoucherNumber = k.Voucher;
        redo.Money.ContraVale = 50;
        redo.Money.CredCli = C(k.Credit);
        // Cash makes up the difference so that the three means always total the 100 due. With a
        // credit of 10 it is 40; with 250 it is -200, which keeps the sum right while the credit
        // exceeds the balance of 200.
        redo.Money.Dinheiro = Currency(50) - C(k.Credit);
        QString refusal;
        try {
            G::Record(Db(), redo);
        } catch (const G::ERefused& e) {
            refusal = e.Message();
        }
        EXPECT_EQ(refusal, k.Refusal);
        if (!k.Refusal.isEmpty()) {
            EXPECT_EQ(Snapshot(70) + " " + Vals("SELECT NR_CONTRAVALE FROM RECEBER WHERE REC_CODIGO = 8100"), before);
        } else {
            // A spent voucher keeps its number with the sign reversed, so a search for 88 no
            // longer finds it. The credit drops once, from 200 to 190.
            EXPECT_EQ(Vals("SELECT NR_CONTRAVALE FROM RECEBER WHERE REC_CODIGO = 8100"), "-88");
            EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECTO_CODIGO = ?", {first.ReceiptNumber}).toInt(),
                      0);
            EXPECT_EQ(Vals("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7"), "190");
        }
        // Takes the conditions back for the next case. After the last one the first payment's rows
        // no longer exist and this update touches nothing.
        st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N', DT_PGTO = NULL WHERE RECTO_CODIGO = ? AND PARCELA = 2",
                {first.ReceiptNumber});
        st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    }
}

// A redo takes the cheques of the earlier payment away with its other rows, so the sale keeps only
// the cheques of the payment that stands; a cheque the console has moved on since refuses the redo.
TEST_F(RecordingTest, ARedoTakesTheEarlierPaymentsChequesAway)
{
    Sale(52, {100});
    Sale(53, {30});
    // A closing paid in full by one post-dated cheque. The number differs per call, so the cheques
    // listed later tell which payment they came from.
    const auto byCheque = [this](int sale, const char* due, int number) {
        G::TClosing c = Closing(sale, due);
        c.Money.Cheque = C(due);
        ChequesRules::TCheque q;
        q.NrCheque = number;
        q.CodBanco = 237;
        q.Valor = C(due);
        q.Predatado = rtl::EncodeDate(2026, 4, 10);
        q.Titular = "JOSE PEREIRA";
        c.Cheques = {q};
        return c;
    };
    G::TClosing first = byCheque(52, "100", 850011), other = byCheque(53, "30", 850012);
    G::Record(Db(), first);
    G::Record(Db(), other);
    const auto cheques = [this] { return Vals("SELECT NOTAFISCAL, NR_CHEQUE FROM CHEQUES ORDER BY NR_CHEQUE"); };
    ASSERT_EQ(cheques(), "52/850011/53/850012");

    G::TClosing redo = byCheque(52, "100", 850013);
    redo.ChangePaymentMode = true;
    const G::TResult r = G::Record(Db(), redo);
    // Sale 53's cheque is untouched, and sale 52 has only the new one, tied to the new receipt.
    // Ordered by cheque number, the other sale comes first.
    EXPECT_EQ(cheques(), "53/850012/52/850013");
    EXPECT_EQ(Vals("SELECT RECTO_CODIGO FROM CHEQUES WHERE NOTAFISCAL = 52"), QString::number(r.ReceiptNumber));
    EXPECT_EQ(Rows("CAIXA", 52).size(), 1);
    EXPECT_TRUE(Vals("SELECT LOG_DESCRICAO FROM CAD_LOG WHERE LOG_TIPO = 'ALTERAR FORMA PGTO' AND LOG_NF = 52")
                    .contains("1 CHEQUES"));

    // Deposited since: the redo would lose it, so nothing goes.
    st.Exec("UPDATE CHEQUES SET SN_COMPENSADO = 'S' WHERE NR_CHEQUE = 850013");
    // The snapshot does not look at CHEQUES, so the list of cheques is added to it on both sides
    // of the comparison.
    const QString before = Snapshot(52) + cheques();
    G::TClosing again = byCheque(52, "100", 850014);
    again.ChangePaymentMode = true;
    try {
        G::Record(Db(), again);
        ADD_FAILURE() << "redone over a deposited cheque";
    } catch (const G::ERefused& e) {
        EXPECT_EQ(e.Message(), "Venda possui cheque já movimentado! Desfaça o movimento do cheque antes.");
    }
    EXPECT_EQ(Snapshot(52) + cheques(), before);
}

// Three situations: a sale already closed by another station, one being closed at the same moment,
// and one merely held by an open transaction. The first two must end as "closed elsewhere" and the
// last as "busy".
TEST_F(RecordingTest, TwoStationsAndASaleHeldElsewhere)
{
    Sale(60, {25}, 7);
    auto station1 = OtherStation();
    auto station2 = OtherStation();
    G::TClosing a = Closing(60, "25");
    a.Table = 7;
    a.Money.Dinheiro = 25;
    G::TClosing b = a;
    // The copy still has the first closing's key. With a key of its own, the second recording can
    // only be turned away because the sale is closed, not by a duplicate key.
    b.Row["REC_CODIGO"] = int(Db().GenId("GEN_RECEBER_ID"));
    b.CashRegisterNumber = "2";
    // Both took the payment; the first to commit wins and the second writes nothing.
    G::TRetry quick{3, 0};
    int waits = 0;
    G::Record(*station1, a);
    try {
        G::RecordWaiting(*station2, b, quick, [&](int) { ++waits; });
        ADD_FAILURE() << "the second station recorded too";
    } catch (const G::ESaleClosedElsewhere& e) {
        EXPECT_EQ(e.Message(), "Esta venda já foi fechada em outro caixa!");
    }
    EXPECT_EQ(Count("RECEBER", 60), 1);
    EXPECT_EQ(Count("CAIXA", 60), 1);

    // At once: the second station's claim waits for the first one's open transaction, which
    // commits the closing meanwhile; the second then finds the sale closed and writes nothing.
    Sale(62, {25}, 6);
    G::TClosing late = Closing(62, "25");
    late.Money.Dinheiro = 25;
    // The closing is written but not committed, so the other station cannot see it yet and can
    // only run into the held row.
    station1->StartTransaction();
    station1->ExecSQL("update venda set forma_pagamento='À VISTA', bo_orcamento='N' where nota_fiscal=62");
    QString outcome;
    // The thread alone uses station2 and writes the outcome; the main thread reads it only after
    // join, so no lock is needed.
    std::thread second([&] {
        try {
            G::RecordWaiting(*station2, late, quick, [](int) {});
            outcome = "recorded";
        } catch (const std::exception& e) {
            outcome = QString::fromUtf8(e.what());
        }
    });
    // Time for the second station to reach the held row, yet below its lock time-out of one
    // second, so the commit comes while it is still waiting.
    QThread::msleep(300);
    station1->Commit();
    second.join();
    EXPECT_EQ(outcome, "Esta venda já foi fechada em outro caixa!");
    EXPECT_EQ(Count("RECEBER", 62), 0);

    // A sale held by a third connection: the closing row at once, then the message after the tries.
    Sale(61, {25}, 8);
    auto third = OtherStation();
    third->StartTransaction();
    // Sets a column to its own value: nothing changes, but the row stays locked until the
    // rollback.
    third->ExecSQL("update venda set total_liquido=total_liquido where nota_fiscal=61");
    G::TClosing held = Closing(61, "25");
    held.Table = 8;
    held.Money.Dinheiro = 25;
    waits = 0;
    QVariant announced;
    // The listener is registered on another connection before the recording begins, because the
    // event may be posted as early as the first attempt.
    TDatabaseEvents events(station2.get());
    events.Events << "FECHOU";
    int fechou = 0;
    events.OnEventAlert = [&](const QString&, int) { ++fechou; };
    events.RegisterEvents();
    try {
        G::RecordWaiting(*station1, held, quick, [&](int) {
            // The probes run only at the first pause. Seeing the closing row from station2 there
            // proves it was committed apart from the recording that failed, before any further
            // attempt.
            if (++waits != 1) return;
            announced =
                station2->QueryValue("select fechouvenda_codigo from cad_fechouvenda where fechouvenda_caixa=1");
            // Event delivery is asynchronous, so the test waits for it, up to five seconds,
            // instead of checking at once.
            testsupport::WaitUntil([&] { return fechou != 0; }, 5000);
            EXPECT_EQ(fechou, 1) << "FECHOU before the next attempt";
        });
        ADD_FAILURE() << "recorded a sale held elsewhere";
    } catch (const G::ESaleBusy& e) {
        EXPECT_EQ(e.Message(), "Venda em uso em outro terminal! Aguardou-se até 10 segundos. Tente novamente.");
    }
    EXPECT_EQ(announced.toInt(), 61);
    // Three attempts have two pauses between them; none follows the last.
    EXPECT_EQ(waits, 2);
    third->Rollback();
    EXPECT_EQ(Count("RECEBER", 61), 0);
    EXPECT_EQ(st.Value("SELECT COALESCE(FORMA_PAGAMENTO, '') FROM VENDA WHERE NOTA_FISCAL = 61").toString(), "");
}

// A sale held elsewhere is waited for a second apart, and no attempt starts that could end, after
// the engine's whole lock time-out, beyond the limit the message names.
TEST_F(RecordingTest, AHeldSaleIsWaitedForNoLongerThanItsMessageSays)
{
    Sale(63, {25});
    auto station = OtherStation();
    auto holder = OtherStation();
    holder->StartTransaction();
    holder->ExecSQL("update venda set total_liquido=total_liquido where nota_fiscal=63");
    G::TClosing held = Closing(63, "25");
    held.Money.Dinheiro = 25;
    // The test's clock: the pauses as asked, and every attempt as long as the whole lock time-out
    // (each read after the first follows a failed attempt).
    qint64 paused = 0, reads = 0, givenUpAt = -1;
    // The first reading is 0 and every later one adds a second for the attempt that has just
    // failed, plus the pauses so far. The value is also kept, so givenUpAt ends as the moment of
    // the final decision.
    const auto clock = [&] { return givenUpAt = paused + 1000 * reads++; };
    QList<qint64> pauses;
    try {
        // A hundred tries, a second apart, within five seconds: the count is far out of reach, so
        // it is the time limit that ends the waiting.
        G::RecordWaiting(
            *station, held, G::TRetry{100, 1000, 5000},
            [&](int ms) {
                pauses << givenUpAt;
                paused += ms;
            },
            clock);
        ADD_FAILURE() << "recorded a sale held elsewhere";
    } catch (const G::ESaleBusy& e) {
        EXPECT_EQ(e.Message(), "Venda em uso em outro terminal! Aguardou-se até 5 segundos. Tente novamente.");
    }
    // Attempts end at 1, 3 and 5 seconds; a fourth would end at 7.
    EXPECT_EQ(pauses, (QList<qint64>{1000, 3000}));
    EXPECT_EQ(givenUpAt, 5000);
    holder->Rollback();
    EXPECT_EQ(Count("RECEBER", 63), 0);
}

// ---- "FECHAR" in the dialog over the point-of-sale screen --------------------------------

class RecordingDialogTest : public RecordingTest {
public:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // Installed after the base set-up, and cleared again by the base tear-down, so the
        // dialog's "FECHAR" runs the real recording in these tests only.
        TcadFecharVendaF::Recording() = [](TcadFecharVendaF& f) { cadFecharVendaEncerra::Encerra(f); };
    }
    void TearDown() override
    {
        // The dialog was built over the screen and must go before the base fixture takes the
        // screen down.
        dialog.reset();
        RecordingTest::TearDown();
    }
    // Brings a stored sale to the screen by its number, as the cashier's entry would, and lays the
    // checkout over it. The reference returned is good until the dialog is reset or Checkout is
    // called again.
    TcadFecharVendaF& Checkout(int sale)
    {
        if (!screen) Open();
        // The lookup mode is on just for this call of barra; left on, the next entry would be read
        // as a sale number again.
        screen->LookupBySale = true;
        screen->LookupSaleNumber = sale;
        screen->barra();
        screen->LookupBySale = false;
        EXPECT_EQ(screen->CurrentSale(), sale);
        PosHeaderWriter::Touch(*screen->tbVendaMercado);
        dialog = std::make_unique<TcadFecharVendaF>(screen.get());
        dialog->CustomerCode = 1;
        vcltest::ShowForm(dialog.get());
        return *dialog;
    }
    // Writing the column alone does not update the amounts derived from it; calcula works out the
    // change and the remainder that "FECHAR" then checks.
    void Pay(const char* column, const char* amount)
    {
        dialog->Rows()->FieldByName(column)->SetAsCurrency(C(amount));
        dialog->calcula();
    }
    void Fechar()
    {
        // encerra runs with Closing set. A refusal has to clear it again, which the tests check,
        // or the dialog would remain in its closing state.
        dialog->Closing = true;
        dialog->encerra();
    }
    std::unique_ptr<TcadFecharVendaF> dialog;
};

// Each check stops "FECHAR" before the first write, leaves the dialog open for a correction and
// resets its state.
TEST_F(RecordingDialogTest, RefusedChecksWriteNothing)
{
    // The donation question belongs to a campaign with a start and an end. The period spans the
    // year of the test's sales, and customer 7 receives the donations.
    Company("COD_CLIENTESOLIDARIO = 7, SOLIDARIO_INICIO = '2026-01-01', SOLIDARIO_FIM = '2026-12-31'");
    struct TCase {
        const char* name;
        std::function<void(RecordingDialogTest&)> set;
        std::function<void()> expect;
    };
    const TCase cases[] = {
        {"a card without its authorisation", [](RecordingDialogTest& t) { t.Pay("VL_REC_BANCO", "42,30"); },
         [] { vcltest::ExpectDialog("Favor informar o código de autorização!"); }},
        {"a blocked customer owing",
         [](RecordingDialogTest& t) {
             t.dialog->CustomerBlocked = true;
             t.dialog->CustomerCode = 7;
             t.dialog->Rows()->FieldByName("RECEBER_APRAZO")->SetAsString("S");
             t.Pay("VL_REC_DINHEIRO", "10");
         },
         [] { vcltest::ExpectDialog("Cliente bloqueado. Somente venda à vista!"); }},
        {"the consumer's payment row owing on account",
         [](RecordingDialogTest& t) {
             t.dialog->CustomerCode = 7;
             t.dialog->Rows()->FieldByName("RECEBER_APRAZO")->SetAsString("S");
             t.Pay("VL_REC_DINHEIRO", "10");
         },
         [] { vcltest::ExpectDialog("O valor recebido deve ser maior do que o devido!"); }},
        {"a donation cancelled", [](RecordingDialogTest& t) { t.Pay("VL_REC_DINHEIRO", "50"); },
         [] {
             vcltest::ExpectDialog("Deseja colaborar com o troco solidário?", mrYes);
             vcltest::ExpectModal<TcadInputBoxF>(
                 [](TcadInputBoxF& box) {
                     EXPECT_EQ(box.Label1->Caption(), "Valor Doado");
                     // Change is 50 - 42,30 = 7,70: its cents, 0,70, are offered, and the whole
                     // change is the most that can be given. Cancelling the amount cancels the
                     // closing too, not just the donation.
                     EXPECT_EQ(box.FlatEdit1->Text(), "0,70");
                     EXPECT_EQ(box.MaxValue, C("7,70"));
                 },
                 mrCancel);
         }},
    };
    int sale = 200;
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        Sale(++sale, {42.30});
        Checkout(sale);
        k.set(*this);
        const QString before = Snapshot(sale);
        // The answers are queued before "FECHAR", since the dialogs open and must be answered
        // while encerra is still running.
        k.expect();
        Fechar();
        vcltest::Verify();
        EXPECT_EQ(Snapshot(sale), before);
        EXPECT_FALSE(dialog->Closing);
        EXPECT_FALSE(dialog->SaleRecorded);
        EXPECT_TRUE(dialog->Visible());
        dialog.reset();
        // Discards what was typed for this sale, so the screen can go on to the next one without
        // carrying it along.
        screen->DropSaleEdits();
    }
}

TEST_F(RecordingDialogTest, AFaultMidwayRollsEverythingBackAndASecondAttemptRecordsOnce)
{
    Db().ExecDirect("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada no banco'");
    // A debit card is booked in CAIXA_BANCO, so the trigger breaks the recording at that insert,
    // with other writes of the same closing possibly already made.
    Db().ExecDirect("CREATE TRIGGER T_FALHA_TESTE FOR CAIXA_BANCO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                    "EXCEPTION E_FALHA_TESTE; END");
    Company("COD_CLIENTESOLIDARIO = 7, SOLIDARIO_INICIO = '2026-01-01', SOLIDARIO_FIM = '2026-12-31'");
    Sale(300, {30, 12.30});
    TcadFecharVendaF& f = Checkout(300);
    f.Rows()->FieldByName("REC_AUTORIZACAO_CARTAO")->SetAsString("123456");
    // Two lines make 42,30; less a discount of 2 the due is 40,30. The 50 on the card then give
    // 9,70 of change, whose cents are the 0,70 offered.
    f.Rows()->FieldByName("VL_DESCONTO")->SetAsCurrency(2);
    Pay("VL_REC_BANCO", "50");
    const QString before = Snapshot(300);
    // An expected dialog is used up when it appears, so the same pair of answers is queued once
    // for each attempt.
    auto donate = [] {
        vcltest::ExpectDialog("Deseja colaborar com o troco solidário?", mrYes);
        vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& box) {
            EXPECT_EQ(box.FlatEdit1->Text(), "0,70");
            box.FlatButton15Click(nullptr);
        });
    };
    donate();
    vcltest::ExpectDialog("FECHAR VENDA 19 - ");
    Fechar();
    vcltest::Verify();
    // The cashier sees a message of the program, not the engine's wording.
    EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("exception", Qt::CaseInsensitive))
        << vcltest::ShownTexts().join("|").toStdString();
    EXPECT_EQ(Snapshot(300), before);
    EXPECT_EQ(Vals("SELECT COALESCE(FORMA_PAGAMENTO, '') FROM VENDA WHERE NOTA_FISCAL = 300"), "");
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.SaleRecorded);
    // The typed payment survives the rollback, so the second attempt needs no new entry.
    EXPECT_EQ(f.Rows()->FieldByName("VL_REC_BANCO")->AsCurrency(), Currency(50)); // as typed
    QStringList files;
    // The fault is also kept in exactly one error file under the test's home folder, under the
    // same heading that the cashier was shown.
    for (QDirIterator it(st.home, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.contains("erros", Qt::CaseInsensitive)) files << path;
    }
    ASSERT_EQ(files.size(), 1);
    QFile file(files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("FECHAR VENDA 19 - "));

    // With the trigger gone the same dialog is closed again, without being reopened, to show that
    // no state of the failed attempt is left in it.
    Db().ExecDirect("DROP TRIGGER T_FALHA_TESTE");
    donate();
    Fechar();
    vcltest::Verify();
    EXPECT_TRUE(f.SaleRecorded);
    EXPECT_EQ(Count("RECEBER", 300), 1);
    EXPECT_EQ(Count("PARCELAS_PAGAR", 300), 1);
    // A discount left on the lines by the first attempt would make this 4.
    EXPECT_EQ(Vals("SELECT SUM(DESCONTO) FROM VENDAITEM WHERE NOTA_FISCAL = 300"), "2");
    EXPECT_EQ(Rows("CAIXA_BANCO", 300), QStringList{"CARTÃO DÉBITO|VENDA PDV Nº 000300|0|50"});
    // The whole change of 9,70 leaves the cash; the donation stands apart, as the payable counted
    // above.
    EXPECT_EQ(Rows("CAIXA", 300), QStringList{"DINHEIRO|TROCO PDV Nº 000300|9,7|0"});
    EXPECT_EQ(Vals("SELECT FORMA_PAGAMENTO, NOTA_FORMAPGTO FROM VENDA WHERE NOTA_FISCAL = 300"), "À VISTA/C.DEBITO");
}

TEST_F(RecordingDialogTest, ASaleAnotherStationClosedFirstIsLeftAsItIs)
{
    Sale(350, {42.30});
    TcadFecharVendaF& f = Checkout(350);
    // The payment is typed while the sale is still open, so the dialog works from data that is out
    // of date by the time "FECHAR" runs.
    Pay("VL_REC_DINHEIRO", "50");
    // The other register recorded it meanwhile.
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'À VISTA', BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = 350");
    vcltest::ExpectDialog("Esta venda já foi fechada em outro caixa!");
    Fechar();
    vcltest::Verify();
    EXPECT_FALSE(f.SaleRecorded);
    // Unlike a refused check, this closes the dialog: the sale is already settled and there is
    // nothing left for the cashier to correct.
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Count("RECEBER", 350) + Count("CAIXA", 350), 0);
}

TEST_F(RecordingDialogTest, AVoucherHandedInIsSpentOnce)
{
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, COD_SETOR, VL_PARCELA, "
            "VL_TROCO_CONTRAVALE, NR_CONTRAVALE) "
            "VALUES (8000, 999, 1, 'S', -16, 50, 50, 77)");
    // The same voucher is offered to two sales in turn. The first spends it, the second is refused
    // and stays unrecorded.
    for (int sale : {400, 401}) {
        SCOPED_TRACE(sale);
        Sale(sale, {30});
        Checkout(sale);
        Pay("VL_REC_CONTRAVALE", "50");
        vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Número do Contra Vale");
            box.FlatEdit1->SetText("77");
            box.FlatButton15Click(nullptr);
        });
        if (sale == 401) vcltest::ExpectDialog("Contra vale não encontrado ou já utilizado!");
        Fechar();
        vcltest::Verify();
        EXPECT_EQ(dialog->SaleRecorded, sale == 400);
        EXPECT_EQ(Count("RECEBER", sale), sale == 400 ? 1 : 0);
        // Still -77 after the second sale: the refused attempt neither frees the voucher nor flips
        // its sign again.
        EXPECT_EQ(st.Value("SELECT NR_CONTRAVALE FROM RECEBER WHERE REC_CODIGO = 8000").toInt(), -77);
        dialog.reset();
        screen->DropSaleEdits();
    }
    // The change of the first sale is a voucher of its own.
    EXPECT_EQ(Vals("SELECT NR_CONTRAVALE, VL_TROCO_CONTRAVALE FROM RECEBER WHERE NOTA_FISCAL = 400"), "400/20");
}

// A cheque issued by someone else, typed through the cheque button, pays the sale: the recording
// leaves its CHEQUES row under the sale's receipt, and the cheque console lists it.
TEST_F(RecordingDialogTest, AChequeTypedAtTheCheckoutIsRecordedAndListedByTheChequeConsole)
{
    Sale(500, {50});
    TcadFecharVendaF& f = Checkout(500);
    // The cheque form is modal, so its answers are queued before the button that opens it is
    // pressed.
    vcltest::ExpectModal<TcadChequesTerceirosF>([](TcadChequesTerceirosF& d) {
        d.edtBanco->SetText("237");
        d.edtNrCheque->SetText("850011");
        d.edtValor->SetText("50,00");
        d.edtPredatado->SetText("10/04/2026");
        d.edtTitular->SetText("JOSE PEREIRA");
        d.edtCidade->SetText("CANOAS - RS");
        d.btnSalvarClick(nullptr);
    });
    f.FlatButton8Click(nullptr);
    vcltest::Verify();
    // Saving the cheque puts its value in the payment row, so the cashier does not type the amount
    // twice.
    EXPECT_EQ(f.Rows()->FieldByName("VL_REC_CHEQUE")->AsCurrency(), Currency(50));
    f.calcula();
    Fechar();
    vcltest::Verify();
    ASSERT_TRUE(f.SaleRecorded);
    EXPECT_EQ(Vals("SELECT NR_CHEQUE, COD_BANCO, VL_CHEQUE, TITULAR, CIDADE, SN_COMPENSADO, COD_CLIENTE FROM CHEQUES "
                   "WHERE NOTAFISCAL = 500"),
              "850011/237/50/JOSE PEREIRA/CANOAS - RS/N/1");
    // The join goes through the receipt number, the only link checked between the cheque and the
    // sale's receivable.
    EXPECT_EQ(Vals("SELECT COUNT(*) FROM CHEQUES c JOIN RECEBER r ON r.RECTO_CODIGO = c.RECTO_CODIGO WHERE "
                   "r.NOTA_FISCAL = 500"),
              "1");
    // The console's own statement, with its filters as it opens.
    cadChequesRules::TFilters filtros;
    // Built with untouched filters, so a freshly recorded cheque must be visible without the user
    // choosing anything.
    const cadChequesRules::TStatement s = cadChequesRules::Build(filtros, 1, rtl::EncodeDate(2026, 3, 1));
    TQuery q(&Db());
    cadChequesRules::Prepare(q, s);
    q.Open();
    QStringList listed;
    for (; !q.Eof(); q.Next()) listed << q.FieldByName("NR_CHEQUE")->AsString();
    EXPECT_EQ(listed, QStringList{"850011"});
}

TEST_F(RecordingDialogTest, TheVoucherOfTheChangePrintsAfterTheCommitAndAFailureIsOfferedAgain)
{
    // The change of a sale paid with a voucher handed in is a voucher of its own: its slip and
    // counterfoil print once the sale stands recorded; a printer that fails is shown and retried.
    QFile ports(st.home + "/ports.ini");
    ASSERT_TRUE(ports.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The printer is a file in a folder that does not exist, which makes every print attempt fail
    // without any device.
    ports.write("[PORTAS]\nTERMICA=/sem/pasta/recibo.bin\n");
    ports.close();
    Station("ECF_IMPRESSORA_NFCE = 'TERMICA'");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, COD_SETOR, VL_PARCELA, "
            "VL_TROCO_CONTRAVALE, NR_CONTRAVALE) "
            "VALUES (8000, 999, 1, 'S', -16, 50, 50, 77)");
    Sale(400, {30});
    Checkout(400);
    Pay("VL_REC_CONTRAVALE", "50");
    vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& box) {
        box.FlatEdit1->SetText("77");
        box.FlatButton15Click(nullptr);
    });
    // Yes asks for another try, which fails in the same way; No to the second message ends the
    // loop.
    vcltest::ExpectDialog("Não foi possível imprimir o contra vale: Falha ao imprimir \"CONTRA VALE\" em TERMICA",
                          mrYes);
    vcltest::ExpectDialog("Não foi possível imprimir o contra vale:", mrNo);
    Fechar();
    vcltest::Verify();
    // Printing comes after the commit, so giving up on the slip does not undo the sale or the
    // voucher's number and value.
    EXPECT_TRUE(dialog->SaleRecorded);
    EXPECT_EQ(Vals("SELECT NR_CONTRAVALE, VL_TROCO_CONTRAVALE FROM RECEBER WHERE NOTA_FISCAL = 400"), "400/20");
}

// The whole path from the point-of-sale screen: the key opens the checkout through its
// registration, the button records, and the screen moves on to a new sale.
TEST_F(RecordingDialogTest, TheCloseKeyRecordsThroughTheRegisteredDialogAndTheScreenTakesItsNextSale)
{
    cadFecharVendaEncerra::RegisterScreens();
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    ASSERT_GT(sale, 0);
    // Typing the key blocks until the modal checkout closes, so what happens inside it has to be
    // queued first.
    vcltest::ExpectModal<TcadFecharVendaF>([](TcadFecharVendaF& f) {
        f.Rows()->FieldByName("VL_REC_DINHEIRO")->SetAsCurrency(50);
        f.calcula();
        f.FlatButton13->Click();
        EXPECT_TRUE(f.SaleRecorded);
    });
    vcltest::Type(screen->suiEdit1, "-");
    vcltest::Verify();
    EXPECT_EQ(Vals("SELECT FORMA_PAGAMENTO, NOTA_FORMAPGTO, BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
              "À VISTA/DINHEIRO/N");
    EXPECT_EQ(Rows("CAIXA", sale),
              QStringList{"DINHEIRO|VENDA PDV Nº " + QString::number(sale).rightJustified(6, '0') + "|0|20"});
    // The item rung up costs 20, so the 50 handed over are stored as 20 received and 30 of change.
    EXPECT_EQ(Vals("SELECT VL_PARCELA, VL_TROCO_DINHEIRO FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}), "20/30");
    // After a recorded checkout the screen already holds another sale, the hand-over reports it as
    // paid, and the screen's own closing flag is down again, ready for the next customer.
    EXPECT_NE(screen->CurrentSale(), sale);
    EXPECT_TRUE(cadVendaMercadoHandOver::Checkout().Paid);
    EXPECT_FALSE(screen->Closing);
}

} // namespace closingtests
