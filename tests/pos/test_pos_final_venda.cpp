// The end-of-sale decisions (automatic NFC-e by shift, card and daily limit, the print rule), the
// open debt and the transmitted totals on a real database, and the slips through the virtual PDF
// printer read back with pdftotext against the reviewed references.

#include "PosFixture.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "pos/cadFinalVendaPontos.h"
#include "pos/cadFinalVendaRules.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace {

namespace FV = cadFinalVendaRules;
using rtl::Currency;

// Each row sets the station's flags, the payment and the clock, and states whether the sale is
// transmitted and whether it is marked as printed. The two answers are checked apart because they
// can differ: a partial payment is marked but not sent, and a station that prints by hand sends
// without marking.
TEST(FinalVendaRules, AutomaticNfceTable)
{
    struct Case {
        const char* name;
        bool card;
        bool nfceCartao;
        QString memo, admin;
        int hour, minute;
        bool manha, tarde, noite, sempre, deferred, partial, manual;
        bool transmit, printed;
    };
    // The memo lists card administrators between dollar signs, and a code must match a whole
    // entry: with $3$ and $7$ listed, 3 and 7 pass but 37 does not. The shifts change on the exact
    // minute: 11:59 is still morning, 12:00 is already afternoon and 18:00 is already night. The
    // deferred row turns on every shift flag and a listed card, so only the deferral can explain
    // its refusal.
    const Case cases[] = {
        {"card, empty memo, no shift flag", true, true, "", "37", 20, 0, false, false, false, false, false, false,
         false, true, true},
        {"card 3 in memo", true, true, "$3$\n$7$", "3", 20, 0, false, false, false, false, false, false, false, true,
         true},
        {"card 7 in memo", true, true, "$3$\n$7$", "7", 20, 0, false, false, false, false, false, false, false, true,
         true},
        {"card 37 not in memo", true, true, "$3$\n$7$", "37", 20, 0, false, false, false, false, false, false, false,
         false, false},
        {"card without the card flag", true, false, "", "3", 20, 0, false, false, false, false, false, false, false,
         false, false},
        {"cash, card flag only", false, true, "", "", 20, 0, false, false, false, false, false, false, false, false,
         false},
        {"11:59 is morning", false, false, "", "", 11, 59, true, false, false, false, false, false, false, true, true},
        {"11:59 not afternoon", false, false, "", "", 11, 59, false, true, false, false, false, false, false, false,
         false},
        {"12:00 is afternoon", false, false, "", "", 12, 0, false, true, false, false, false, false, false, true, true},
        {"12:00 not morning", false, false, "", "", 12, 0, true, false, false, false, false, false, false, false,
         false},
        {"18:00 is night", false, false, "", "", 18, 0, false, false, true, false, false, false, false, true, true},
        {"18:00 not afternoon", false, false, "", "", 18, 0, false, true, false, false, false, false, false, false,
         false},
        {"always", false, false, "", "", 3, 0, false, false, false, true, false, false, false, true, true},
        {"deferred never", true, true, "", "3", 9, 0, true, true, true, true, true, false, false, false, false},
        {"partial: printed, not sent", false, false, "", "", 9, 0, false, false, false, true, false, true, false, false,
         true},
        {"printed by hand stays unprinted", false, false, "", "", 9, 0, false, false, false, true, false, false, true,
         true, false},
    };
    for (const Case& c : cases) {
        FV::TStationFlags s;
        s.NfceCartao = c.nfceCartao;
        s.NfceManha = c.manha;
        s.NfceTarde = c.tarde;
        s.NfceNoite = c.noite;
        s.NfceSempre = c.sempre;
        s.NfceImpManual = c.manual;
        FV::TPayment p;
        // An amount in CartaoCredito is what makes the payment a card one; the cash rows leave the
        // payment without any amount.
        if (c.card) p.CartaoCredito = Currency(10);
        p.CardAdministrator = c.admin;
        FV::TNfceDay day;
        const QDateTime now(QDate(2026, 3, 10), QTime(c.hour, c.minute));
        // The limit passed is zero, which stands for no daily limit. The reader throws, so a
        // decision that asked for the day's total here would fail the row instead of passing
        // unnoticed.
        const FV::TAutoNfce d =
            FV::DecideAutoNfce(s, p, c.memo, now, c.deferred, c.partial, Currency(), day,
                               [](const QDate&) -> Currency { throw std::logic_error("no limit, no query"); });
        EXPECT_EQ(d.Transmit, c.transmit) << c.name;
        EXPECT_EQ(d.MarkPrinted, c.printed) << c.name;
        // The day's total is shown only when a limit is in force, so no row of this table may ask
        // for it.
        EXPECT_FALSE(d.ShowDayTotal) << c.name;
    }
    FV::TStationFlags manual;
    EXPECT_EQ(FV::NfceJobKind(manual), "E");
    manual.NfceImpManual = true;
    // A station that prints by hand queues its job under a letter of its own, so the two kinds
    // stay apart in the queue.
    EXPECT_EQ(FV::NfceJobKind(manual), "Ë");
    // The first register wins unless it is 0, when the second takes its place: 0 and 4 give 4, 2
    // and 4 give 2.
    EXPECT_EQ(FV::JobRegister(0, 4), 4);
    EXPECT_EQ(FV::JobRegister(2, 4), 2);
}

// The flags build up from one expectation to the next, so the order of the assignments matters: a
// line moved or removed changes what the later ones prove.
TEST(FinalVendaRules, PrintRule)
{
    FV::TPayment card;
    // An amount in Banco counts as a card payment for this rule, just as one in CartaoCredito does
    // for the automatic NFC-e.
    card.Banco = Currency(5);
    FV::TStationFlags s;
    EXPECT_FALSE(FV::PrintRuleHolds(s, card, "", false));
    s.ImprimeCartao = true;
    EXPECT_TRUE(FV::PrintRuleHolds(s, card, "", false));
    EXPECT_FALSE(FV::PrintRuleHolds(s, FV::TPayment{}, "", false));
    // A deferred sale prints without ECF_AUTOMATICO, unless the station prints directly.
    EXPECT_TRUE(FV::PrintRuleHolds(s, FV::TPayment{}, "", true));
    s.ImprimeDireto = true;
    EXPECT_FALSE(FV::PrintRuleHolds(s, FV::TPayment{}, "", true));
    s.ImprimeDireto = false;
    // Direct printing is off again and the payment is empty, so the card flag still set cannot
    // explain the result: Automatico alone makes the rule hold.
    s.Automatico = true;
    EXPECT_TRUE(FV::PrintRuleHolds(s, FV::TPayment{}, "", false));
}

// One TNfceDay goes through all the calls and is the only memory between sales: it keeps the date,
// the total and whether the limit was reached. A fresh one for each call would lose the refusal
// this test is about.
TEST(FinalVendaRules, DailyLimitIsKeptForTheDayAndForgottenTheNextDay)
{
    FV::TStationFlags s;
    s.NfceSempre = true;
    FV::TNfceDay day;
    QList<QDate> queried;
    Currency total = Currency(90);
    // Stands in for the day's query: it logs the date asked for and returns the current value of
    // total, taken by reference so that each step can change the answer.
    auto read = [&](const QDate& d) {
        queried << d;
        return total;
    };
    const QDate today(2026, 3, 10);
    // Below the limit: sent, the day's total shown.
    FV::TAutoNfce d =
        FV::DecideAutoNfce(s, {}, "", QDateTime(today, QTime(10, 0)), false, false, Currency(100), day, read);
    EXPECT_TRUE(d.Transmit);
    EXPECT_FALSE(d.MarkPrinted); // with a limit the transmission itself marks the sale
    EXPECT_TRUE(d.ShowDayTotal);
    EXPECT_EQ(d.DayTotal, Currency(90));
    // The sale whose day total reaches the limit sends none.
    total = Currency(100);
    d = FV::DecideAutoNfce(s, {}, "", QDateTime(today, QTime(11, 0)), false, false, Currency(100), day, read);
    // Reaching the limit is enough, it need not be passed: a total of 100 against a limit of 100
    // already stops the transmission.
    EXPECT_FALSE(d.Transmit);
    EXPECT_TRUE(day.LimitReached);
    // Later sales show the kept total without querying.
    total = Currency(5);
    d = FV::DecideAutoNfce(s, {}, "", QDateTime(today, QTime(23, 59)), false, false, Currency(100), day, read);
    // The reader would now answer 5, well below the limit, so a new query would let this sale
    // through. The refusal, the kept total of 100 and the two logged dates show together that the
    // kept day was used.
    EXPECT_FALSE(d.Transmit);
    EXPECT_FALSE(d.Queried);
    EXPECT_EQ(d.DayTotal, Currency(100));
    EXPECT_EQ(queried.size(), 2);
    // Past midnight the first sale queries the new day and sends again.
    d = FV::DecideAutoNfce(s, {}, "", QDateTime(today.addDays(1), QTime(0, 1)), false, false, Currency(100), day, read);
    // The date differs from the kept one, so the total is read again: 5 is below 100, the sale
    // goes out and the limit mark is cleared.
    EXPECT_TRUE(d.Queried);
    EXPECT_TRUE(d.Transmit);
    EXPECT_EQ(queried.last(), today.addDays(1));
    EXPECT_FALSE(day.LimitReached);
    // A partial payment is never sent, even below the limit.
    d = FV::DecideAutoNfce(s, {}, "", QDateTime(today.addDays(1), QTime(0, 2)), false, true, Currency(100), day, read);
    EXPECT_FALSE(d.Transmit);
}

TEST(FinalVendaRules, WrapWords)
{
    // A line breaks before the word that would pass the width: "AJUDE A CRECHE" has 14 characters,
    // so CRECHE moves down. "BAIRRO COM O" has exactly 12 and still fits.
    EXPECT_EQ(FV::WrapWords("AJUDE A CRECHE DO BAIRRO COM O SEU TROCO", 12),
              (QStringList{"AJUDE A", "CRECHE DO", "BAIRRO COM O", "SEU TROCO"}));
    // A word longer than the width is cut into pieces: ten letters at 4 give 4, 4 and 2. KL starts
    // a new line because "IJ KL" would take 5.
    EXPECT_EQ(FV::WrapWords("ABCDEFGHIJ KL", 4), (QStringList{"ABCD", "EFGH", "IJ", "KL"}));
    EXPECT_EQ(FV::WrapWords("", 10), QStringList{""});
}

// Sets up a virtual printer named TERMICA whose jobs land as PDF files in the spool folder. The
// tests check a slip twice: Dump shows the lines with size and weight before printing, Spooled
// shows the text that reached the page.
class FinalVendaTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
        // The spool folder is emptied first because Spooled reads every PDF below it, and a job
        // left from an earlier test would end up in the comparison.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
    }
    // Replaces the whole ports file, so earlier entries do not survive a call. The function
    // returns void because ASSERT_TRUE compiles only in such a function.
    void Ports(const QString& lines)
    {
        QFile f(st.home + "/ports.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[PORTAS]\n" + lines.toUtf8() + "\n");
    }
    // The text of every job spooled so far, in order, through pdftotext.
    QString Spooled()
    {
        QStringList files;
        QDirIterator it(TPrinter::SpoolFolder(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        // QDirIterator promises no order, so the paths are sorted to make the joined text
        // repeatable against the reference.
        files.sort();
        QString out;
        for (const QString& f : files) {
            QProcess p;
            // The -layout option keeps the columns where they stand on the page, and the lone dash
            // sends the text to standard output, where it is read below.
            p.start("pdftotext", {"-layout", f, "-"});
            p.waitForFinished(30000);
            // The heading carries the path relative to the spool folder, so the references do not
            // depend on where the test's home is. There is one heading for each job, which the
            // voucher test counts.
            out += "== " + QDir(TPrinter::SpoolFolder()).relativeFilePath(f) + "\n" +
                   QString::fromUtf8(p.readAllStandardOutput());
        }
        return out;
    }
    static QString Dump(const print::TReceipt& r)
    {
        QString out;
        // A bold line of size 8 with the text OI comes out as [8B]OI, and one that is not bold has
        // no B.
        for (const auto& l : r.Lines()) out += QString("[%1%2]%3\n").arg(l.Size).arg(l.Bold ? "B" : "").arg(l.Text);
        return out;
    }
    // Sample data chosen for the edge cases: the trade name has 48 characters with accents, and
    // the time is fixed so that the references do not change from run to run.
    static FV::TVoucherData Voucher()
    {
        FV::TVoucherData d;
        d.TradeName = "LANCHONETE E RESTAURANTE PÃO DE AÇÚCAR DO BAIRRO";
        d.Phone = "";
        d.Mobile = "(31)99999-0000";
        d.Cnpj = "12345678000190";
        d.Address = "RUA DAS FLORES";
        d.Number = "";
        d.District = "CENTRO";
        d.City = "BELO HORIZONTE";
        d.State = "MG";
        d.VoucherNumber = "1234";
        d.AmountText = "12,50";
        d.UserName = "CAIXA";
        d.UsedVoucherNumber = 987;
        d.When = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 33));
        return d;
    }
};

TEST_F(FinalVendaTest, VoucherAndCounterfoilOnTheReceiptPrinter)
{
    const FV::TVoucherData d = Voucher();
    // Lines, sizes and weight: a company without TELEFONE and NR, a trade name over 40 characters.
    print::TReceipt voucher, counterfoil;
    FV::AddVoucherLines(voucher, d);
    FV::AddCounterfoilLines(counterfoil, d);
    // The accents go and the name is cut at 40 characters, which falls inside the word DO and
    // leaves only its D.
    EXPECT_EQ(voucher.Lines().first().Text, "LANCHONETE E RESTAURANTE PAO DE ACUCAR D");
    // The mobile moves into the missing phone's place, and the trailing blank is part of the
    // expected text.
    EXPECT_EQ(voucher.Lines()[1].Text, "TELEFONE: (31)99999-0000 ");
    EXPECT_EQ(voucher.Lines()[3].Text, "RUA DAS FLORES,S/N,CENTRO");
    for (const auto& l : voucher.Lines()) EXPECT_TRUE(l.Bold) << l.Text.toStdString();
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/contravale_linhas.txt",
                                "-- contra vale\n" + Dump(voucher) + "-- emissão\n" + Dump(counterfoil)));
    // Both copies, each a job of its own, on the station's printer.
    ASSERT_EQ(FV::PrintVoucher(d, "termica", Printer()), "");
    // The printer was asked for in lower case although it is registered as TERMICA, so the name
    // must be found whatever its case.
    const QString text = Spooled();
    EXPECT_EQ(text.count("== "), 2) << text.toStdString();
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/contravale.txt", text));
    // With the phone, the mobile follows it.
    FV::TVoucherData phone = d;
    phone.Phone = "(31)3333-4444";
    phone.Number = "120";
    print::TReceipt r;
    FV::AddVoucherLines(r, phone);
    EXPECT_EQ(r.Lines()[1].Text, "TELEFONE: (31)3333-4444 (31)99999-0000");
    EXPECT_EQ(r.Lines()[3].Text, "RUA DAS FLORES,120,CENTRO");
}

TEST_F(FinalVendaTest, VoucherPrintFailureIsAnswered)
{
    // The port points into a folder that does not exist, so the job cannot be written. The failure
    // must come back as the returned text, not as an exception, since nothing here catches one.
    Ports("TERMICA=/sem/pasta/recibo.bin");
    const QString error = FV::PrintVoucher(Voucher(), "TERMICA", Printer());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FinalVendaTest, CreditAndDonationSlips)
{
    FV::TSlipContext c;
    c.TradeName = "LANCHONETE BOM GOSTO";
    c.Phone = "(31)3333-4444";
    c.UserLogin = "CAIXA";
    c.WebAddress = "www.exemplo.com.br";
    c.When = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 33));
    print::TReceipt plain, club, eight, donation;
    FV::AddCreditSlipLines(plain, c, "MARIA DA SILVA", "", Currency(12.5), Currency(40));
    // The club card of the food court: 22 characters beginning with 9.
    FV::AddCreditSlipLines(club, c, "MARIA DA SILVA", "9000000000000000000123", Currency(12.5), Currency(40));
    // This number also begins with 9 but has only 8 characters: the first digit alone does not
    // make a club card, so the card's return line must be missing.
    FV::AddCreditSlipLines(eight, c, "MARIA DA SILVA", "90000001", Currency(12.5), Currency(40));
    EXPECT_FALSE(Dump(eight).contains("Devolução da Carteirinha"));
    FV::AddDonationSlipLines(donation, c, "SEU TROCO AJUDA A CRECHE COMUNITÁRIA DO BAIRRO", Currency(0.5), 21);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/final_venda_comprovantes.txt",
                                "-- sem carteirinha\n" + Dump(plain) + "-- com carteirinha\n" + Dump(club) +
                                    "-- troco solidário\n" + Dump(donation)));
    // Both slips are printed before the spool is read once, so a single reference covers the two
    // jobs.
    ASSERT_EQ(print::PrintReceipt(club, "RECIBO", "TERMICA"), "");
    ASSERT_EQ(print::PrintReceipt(donation, "TROCO SOLIDARIO", "TERMICA"), "");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/final_venda_comprovantes_pdf.txt", Spooled()));
}

TEST_F(FinalVendaTest, PrizeCoupon)
{
    FV::TSlipContext c;
    c.TradeName = "LANCHONETE PÃO DE AÇÚCAR";
    c.UserLogin = "CAIXA";
    c.WebAddress = "www.exemplo.com.br";
    FV::TPrizeCoupon p;
    p.Name = "SORTEIO DE NATAL";
    p.Drawing = "24/12/2026";
    p.Prize = "UMA CESTA";
    // The margin is a number of blanks put before every line, which is why each line is checked
    // for two leading blanks and the last one is two blanks and a full stop.
    p.Margin = 2;
    p.FeedLines = 3;
    print::TReceipt r;
    FV::AddPrizeCouponLines(r, c, p);
    for (const auto& l : r.Lines()) EXPECT_TRUE(l.Text.startsWith("  ")) << l.Text.toStdString();
    EXPECT_EQ(r.Lines()[3].Text.trimmed(), "LANCHONETE PAO DE ACUCAR") << "the trade name without accents";
    // The name has 24 characters, and blanks fill the line up to 54, margin included.
    EXPECT_EQ(r.Lines()[3].Text.size(), 54);
    EXPECT_EQ(r.Lines().last().Text, "  .");
    ASSERT_EQ(print::PrintReceipt(r, "PROMOÇÃO", "TERMICA"), "");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/final_venda_premio.txt",
                                Dump(r) + "-- pdf\n" + Spooled()));
}

TEST_F(FinalVendaTest, QueueJobsKeepTheirKind)
{
    FV::TStationFlags manual;
    manual.NfceImpManual = true;
    // The sale's own register 3 wins over the fallback 1. The kind's letter must come back from
    // the table as it was written, or the search below would not find the job.
    FV::QueueJob(*st.db->Database(), 55, FV::NfceJobKind(manual), FV::JobRegister(3, 1), "CAIXA");
    FV::QueueCouponReprint(*st.db->Database(), 56, 1, "CAIXA");
    QStringList rows;
    // Every sale is tried with every kind, and a pair is listed only when the queue has exactly
    // one such row. A job that is missing or queued twice therefore drops out of the list, and a
    // kind queued for the wrong sale adds an entry.
    for (int code : {55, 56})
        for (const char* kind : {"Ë", "C", "R"})
            if (st.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL = ? AND FILA_TIPO = ?",
                         {code, QString::fromUtf8(kind)})
                    .toInt() == 1)
                rows << QString("%1 %2 %3")
                            .arg(code)
                            .arg(QString::fromUtf8(kind))
                            .arg(st.Value("SELECT MAX(ECF_NRCAIXA) FROM CAD_FILA WHERE FILA_NOTAFISCAL = ? AND "
                                          "FILA_TIPO = ?",
                                          {code, QString::fromUtf8(kind)})
                                     .toInt());
    EXPECT_EQ(rows, (QStringList{"55 Ë 3", "56 C 1", "56 R 1"}));
    // 'C' goes before 'R'.
    EXPECT_EQ(st.Value("SELECT FILA_TIPO FROM CAD_FILA WHERE FILA_NOTAFISCAL = 56 ORDER BY FILA_CODIGO").toString(),
              "C");
}

TEST_F(FinalVendaTest, TransmittedTotalsAndOpenDebt)
{
    // The dates hang on the real clock, so the expectations below are worked out from today and
    // not from fixed days.
    const QDate today = QDate::currentDate();
    auto sale = [&](int nf, const QString& status, const QDateTime& when) {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, TOTAL_LIQUIDO, DT_VENDA, ENTRADA_SAIDA, STATUS_NOTA) "
                "VALUES (?, ?, 1, 10, ?, 'SAÍDA', ?)",
                {nf, nf, when, status});
    };
    // The quantity, the discount and the cancelled quantity are QVariants so that a line can carry
    // NULL in them; by default the cancelled quantity is NULL, meaning the line stands.
    auto line = [&](int code, int nf, QVariant qt, double gross, QVariant disc, QVariant cancelled = {}) {
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
                "VENDAITEM_QT_TRANSMITIDA, "
                "VENDAITEM_BRUTO_TRANSMITIDO, VENDAITEM_DESC_TRANSMITIDO, QTDECANCELADA) VALUES (?, ?, 'X', 1, 1, 1, "
                "?, ?, ?, ?)",
                {code, nf, qt, gross, disc, cancelled});
    };
    // Midnight exactly: the first moment of the range belongs to it, while the same hour of the
    // next day, used for sale 103, does not.
    sale(101, "EMITIDA", QDateTime(today, QTime(0, 0)));
    line(1, 101, 1, 30, 5);
    line(2, 101, 1, 7, QVariant());   // no discount counts as 0
    line(3, 101, QVariant(), 100, 0); // not transmitted
    line(4, 101, 1, 100, 0, 1);       // cancelled
    // Sent quantities on a sale that is still pending do not count; the 50 must stay out because
    // of the sale's status.
    sale(102, "PENDENTE", QDateTime(today, QTime(9, 0)));
    line(5, 102, 1, 50, 0);
    sale(103, "EMITIDA", QDateTime(today.addDays(1), QTime(0, 0))); // tomorrow is out
    line(6, 103, 1, 11, 0);
    // Only the first two lines of sale 101 are left: 30 - 5 plus 7 - 0 makes 32.
    EXPECT_EQ(FV::TransmittedTotal(*st.db->Database(), today, today.addDays(1)), Currency(32));
    // The month's total has no end at today, so tomorrow's 11 joins in and makes 43. On the last
    // day of a month tomorrow belongs to the next one, and the total stays at 32.
    EXPECT_EQ(FV::MonthTransmittedTotal(*st.db->Database(), today),
              today.addDays(1).month() == today.month() ? Currency(43) : Currency(32));

    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (7, 'MARIA', 'ATIVO')");
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES) VALUES (1, 3)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES (1, 7, 100, "
            "'N', ?)",
            {today.addDays(-10)});
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES (2, 7, 50, "
            "'N', ?)",
            {today.addDays(5)});
    // This bill is as overdue as the first but already received, so its 70 must appear neither in
    // the debt nor in the interest.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES (3, 7, 70, "
            "'S', ?)",
            {today.addDays(-10)});
    const FV::TDebt d = FV::OpenDebt(*st.db->Database(), 7, today);
    // The debt takes in both unpaid bills, 100 overdue and 50 not yet due. The interest counts the
    // overdue one alone.
    EXPECT_EQ(d.Debt, Currency(150));
    EXPECT_EQ(d.Interest, Currency(1)); // 10 days x 100 x 3% / 30
    // Another customer's code gives zero, so the bills of customer 7 do not leak into it.
    EXPECT_EQ(FV::OpenDebt(*st.db->Database(), 1, today).Debt, Currency());
}

TEST_F(FinalVendaTest, PointsGoToTheOutboxAndTheSignalFile)
{
    namespace P = cadFinalVendaPontos;
    P::TMov m;
    m.When = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 33));
    // Only the digits are kept, so the outbox shows 31999990000.
    m.Phone = P::PhoneDigits("(31) 99999-0000");
    m.CompanyId = "17";
    m.UserId = 50;
    m.Value = Currency(42.5);
    P::TOutboxSink sink;
    sink.Append(m);
    m.Value = Currency(3);
    // The second movement must be added after the first, not replace it. Each one is a line of
    // fields split by tabs, with the amount always on two decimals and a point: 42.5 becomes 42.50
    // and 3 becomes 3.00.
    sink.Append(m);
    QFile outbox(win::MapPath(sink.Outbox));
    ASSERT_TRUE(outbox.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(outbox.readAll()), "2026-03-10 14:05:33\t31999990000\t17\t50\t42.50\tPONTUAR\t0\n"
                                                   "2026-03-10 14:05:33\t31999990000\t17\t50\t3.00\tPONTUAR\t0\n");
    // The outbox holds customers' phone numbers, so neither the group nor other users may read it.
    EXPECT_EQ(outbox.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile signal(win::MapPath(sink.Signal));
    EXPECT_TRUE(signal.exists());
    // The signal file carries no data: that it exists is the whole message, even after two
    // movements.
    EXPECT_EQ(signal.size(), 0);
    // An outbox that cannot be written is told, not swallowed.
    P::TOutboxSink broken;
    // Folders cannot be created under /proc, not even by root, so the write fails whichever user
    // runs the test.
    broken.Outbox = "/proc/sem-permissao/saida.txt";
    EXPECT_THROW(broken.Append(m), rtl::Exception);
}

} // namespace
