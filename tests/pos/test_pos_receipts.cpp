// The point of sale's receipts, tickets and vouchers, and the print routing.

#include "PosFixture.h"
#include "db/testing/TestDatabase.h"
#include "platform/vcl/ComCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadMensagemPedidoU.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoImpressao.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentReceiptNames.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace cadVendaMercadoCupom;

namespace {

// Compares with the golden file, writing it when it is not there yet.
void ExpectGolden(const QString& name, const QString& text)
{
    // The macro has to be a string literal, as QStringLiteral joins it at compile time.
    const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + u'/' + name;
    // The writer lives in this block so that it is closed and flushed before the same file is
    // opened for reading below.
    if (!QFile::exists(file)) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QFile f(file);
    // A failed ASSERT leaves just this helper, not the test that called it, so the caller goes on
    // to its next case. The file is opened without text mode: line ends are compared as they were
    // written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
}

// A receipt row is flat: it repeats the customer, the sale's totals and the payment beside its own
// product. The totals are fixed at 48.5 whatever the arguments are, which fits Base (2 x 20 + 1 x
// 8.5), with 50 in cash and 1.5 of change. A case that needs other totals has to set them on each
// row.
TReceiptRow Line(int product, const QString& name, double qty, double unit, const QString& unidade = "UN")
{
    TReceiptRow r;
    r.TipoCliente = QStringLiteral("FÍSICA");
    r.CpfCnpj = "11144477735";
    r.RgIe = "12345";
    r.NomeRazao = "JOÃO DA SILVA";
    r.Pedido = 7;
    r.TotalBruto = 48.5;
    r.TotalLiquido = 48.5;
    r.CodProduto = product;
    r.NomeProduto = name;
    r.Unidade = unidade;
    r.Medida = 1;
    r.Qtde = qty;
    r.VlUnit = unit;
    r.VlTotal = qty * unit;
    r.RecDinheiro = 50;
    r.TrocoDinheiro = 1.5;
    r.ReceberAprazo = "N";
    return r;
}

TReceiptInput Base()
{
    TReceiptInput in;
    in.Fantasia = "MERCADO BOM PREÇO";
    in.Telefone = "(11)3333-4444";
    in.Cnpj = "11222333000181";
    in.User = "CAIXA";
    // A fixed moment, since the golden texts could not stay the same with the clock's own.
    in.Now = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 6));
    in.Rows << Line(45, "ARROZ 5KG", 2, 20) << Line(10001, "FEIJÃO CARIOCA", 1, 8.5);
    return in;
}

// Table 499 with a service charge of 10 %, margin 2, a message, an instalment plan, a 40-character
// product cut to 33 and a company name of 40 characters or more.
void TableWithChargeAndInstalments(TReceiptInput& in)
{
    in.MarginLeft = 2;
    in.Message = "VOLTE SEMPRE\nOBRIGADO";
    in.Fantasia = QString(45, u'X');
    in.ServiceCharge = true;
    in.ServicePercent = 10;
    // The highest table seen here with a charge; the delivery case uses 500, where the same ten
    // percent is not charged.
    in.ScreenTable = 499;
    in.ScreenTotal = 48.5;
    in.SkipLines = 2;
    // Priced at 0 so that the third row leaves the 48.5 of the totals and of the instalments true.
    in.Rows << Line(3, "PRODUTO COM NOME DE QUARENTA CARACTERES", 1, 0);
    // Runs after the extra row is added, so that all three rows carry the table and the plan.
    for (TReceiptRow& r : in.Rows) {
        r.NotaMesa = 499;
        r.ReceberAprazo = "S";
        r.NotaVlAprazo = 48.5;
        r.NrParcelas = 2;
    }
    // Two halves of 24.25 make up the 48.5 left to pay, matching NrParcelas and NotaVlAprazo on
    // the rows.
    in.Instalments << TInstalment{1, QDate(2026, 4, 9), 24.25} << TInstalment{2, QDate(2026, 5, 9), 24.25};
}

// The kitchen's ticket of a half-and-half pizza with a stuffed border and two notes.
void PizzaTicket(TReceiptInput& in)
{
    // Ticket asks for the kitchen's layout in place of the customer's receipt, and Group names the
    // printer group the ticket is for.
    in.Ticket = true;
    in.GroupTickets = true;
    in.Group = "COZINHA";
    in.TableWord = TableWord("C");
    TReceiptRow pizza = Line(900, "PIZZA", 1, 40);
    pizza.NotaMesa = 12;
    pizza.PizzaTamanho = "1/2";
    pizza.PizzaBorda = "S";
    pizza.PizzaSaborBorda = "CATUPIRY";
    // Flavours come in five slots that may be empty anywhere, here between the two names and after
    // them.
    pizza.PizzaSabores = QStringList{"CALABRESA", "", "MUÇARELA", "", ""};
    pizza.PizzaObs = "SEM CEBOLA\nBEM ASSADA";
    // Replaces the two rows of Base: the ticket holds the pizza alone, while its sale totals stay
    // at the 48.5 set by Line.
    in.Rows = {pizza};
}

} // namespace

// Compose turns the input into receipt lines without a screen or a printer, so the entire text can
// be compared at once. A change of layout shows up as a difference from the golden file.
TEST(PosReceiptText, CustomerReceiptsAndTicketsAsGoldenText)
{
    struct Case {
        const char* golden;
        std::function<void(TReceiptInput&)> set;
    } cases[] = {
        {"cupom_simples.txt", [](TReceiptInput&) {}},
        {"cupom_mesa_taxa_parcelas.txt", TableWithChargeAndInstalments},
        {"cupom_consumidor_entrega.txt",
         [](TReceiptInput& in) {
             // Walk-in customer with an identification, table 500 (no charge), the delivery block,
             // F7 with a partial payment and a company name of 10 characters.
             in.Fantasia = "MERCADINHO";
             in.WalkIn = true;
             in.Identification = "MARIA DE FÁTIMA";
             in.ServiceCharge = true;
             in.ServicePercent = 10;
             in.ScreenTable = 500;
             in.Reprint = true;
             in.Delivery = true;
             in.DeliveryPhone = "(11)99999-9999";
             in.DeliveryPlace = "RUA DAS FLORES, 10";
             in.DeliveryPayment = "CARTÃO";
             in.DeliveryNote = QString("TOCAR A CAMPAINHA DUAS VEZES E ESPERAR NO PORTÃO DA GARAGEM");
             // The table and the partial payment belong to the sale, yet are set on each row
             // because rows repeat the sale's fields.
             for (TReceiptRow& r : in.Rows) {
                 r.NotaMesa = 500;
                 r.NotaTotRecParcial = 10;
             }
         }},
        {"ticket_pizza.txt", PizzaTicket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each case starts from a fresh Base, so that what one setter changes does not reach the
        // next.
        TReceiptInput in = Base();
        c.set(in);
        ExpectGolden(QString::fromLatin1(c.golden), Compose(in).Text() + u'\n');
    }
    // The blanks are half of what 40 columns leave: (40 - 10) / 2 = 15. Halves round to the even
    // number, so 15.5 becomes 16 but 14.5, for 11 characters, becomes 14. A name wider than the
    // roll gets 0, not a negative count.
    EXPECT_EQ(CentreBlanks(10), 15);
    EXPECT_EQ(CentreBlanks(9), 16); // 15,5 to the even
    EXPECT_EQ(CentreBlanks(11), 14);
    EXPECT_EQ(CentreBlanks(45), 0);
}

// Takes the same inputs one step further, from Compose through PrintReceipt to the bytes that
// reach the port. A file stands in for the printer, so the control codes around the text are
// compared too.
TEST(PosReceiptText, ReceiptsOnAMappedPortAsGoldenByteStreams)
{
    // A data root of its own with the station's receipt printer mapped to a file.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Kept so that the variable can be put back. TRestore does it in its destructor, which also
    // runs when an ASSERT returns early. It is declared after the temporary directory and so
    // destroyed before it: the variable stops pointing there before the directory is removed.
    const QByteArray before = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    struct TRestore {
        QByteArray value;
        ~TRestore() { value.isEmpty() ? qunsetenv("MIRAV_HOME") : qputenv("MIRAV_HOME", value); }
    } restore{before};
    const QString capture = QDir(home.path()).filePath("termica.bin");
    QFile ports(QDir(home.path()).filePath("ports.ini"));
    ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
    ports.write("[PORTAS]\nTERMICA=" + capture.toUtf8() + "\n");
    // Closing flushes the mapping to disk; the print calls below have to find it complete.
    ports.close();

    const struct {
        const char* golden;
        void (*set)(TReceiptInput&);
    } cases[] = {
        {"cupom_mesa_taxa_parcelas_escpos.hex", TableWithChargeAndInstalments},
        {"ticket_pizza_escpos.hex", PizzaTicket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        TReceiptInput in = Base();
        c.set(in);
        // Removed before each print, so that the capture holds the bytes of this receipt alone.
        QFile::remove(capture);
        // PrintReceipt answers with the error's text, and an empty string means that it printed.
        ASSERT_EQ(print::PrintReceipt(Compose(in), "CONTA", "TERMICA"), QString());
        QFile port(capture);
        ASSERT_TRUE(port.open(QIODevice::ReadOnly));
        // Two hex digits a byte with blanks between them keep the golden file readable as text and
        // its differences easy to place.
        ExpectGolden(QString::fromLatin1(c.golden), QString::fromLatin1(port.readAll().toHex(' ') + "\n"));
    }
}

// Base leaves MarginLeft unset, so the lines show the margin used for zero: one leading blank, not
// two. Lines of nothing but blanks are exempt.
TEST(PosReceiptText, TicketLinesAreBiggerOnTheRollAndMarginZeroLeadsWithOneBlank)
{
    TReceiptInput in = Base();
    in.Ticket = true;
    const print::TReceipt r = Compose(in);
    for (const print::TReceiptLine& l : r.Lines())
        EXPECT_TRUE((l.Text.startsWith(u' ') && !l.Text.startsWith(QStringLiteral("  "))) ||
                    l.Text.trimmed().isEmpty() || l.Text.startsWith(QStringLiteral(" -")))
            << l.Text.toStdString();
    // Finds the heading by its exact text. Base names no group, so nothing follows the colon; with
    // a group set this comparison would not match.
    int local = -1;
    for (int i = 0; i < r.Lines().size(); ++i)
        if (r.Lines()[i].Text == QStringLiteral(" LOCAL: ")) local = i;
    ASSERT_GE(local, 0);
    // The size belongs to each line, not to the whole ticket: the line above the heading is still
    // at 8 while the heading is at 10.
    EXPECT_EQ(r.Lines()[local - 1].Size, 8);
    EXPECT_EQ(r.Lines()[local].Size, 10);
}

TEST(PosReceiptText, VoucherTextAndCount)
{
    // One voucher per whole unit, the fraction dropped: 2.5 gives 2, and half a unit gives none at
    // all.
    EXPECT_EQ(VoucherCount(2.5), 2);
    EXPECT_EQ(VoucherCount(0.5), 0);
    EXPECT_EQ(VoucherCount(3), 3);
    // The name has 33 characters, 30 A's and "BCD". The first line takes 27 of them and the other
    // six, "AAABCD", go on the next. Lines end in CR LF here, unlike the receipts' text.
    const QString t = VoucherText(QString(30, u'A') + "BCD", "CAIXA", 4, QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    EXPECT_TRUE(t.contains(" VALE UM(A): " + QString(27, u'A') + "\r\nAAABCD\r\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("USUARIO: CAIXA MESA:4\r\n"));
    // The model number is found from the printer's name, here in lower case; a name it does not
    // know gives -1.
    EXPECT_EQ(VoucherModel("bematech mp4200"), 7);
    EXPECT_EQ(VoucherModel("EPSON"), -1);
}

// The receipt's rows of a loaded sale: which lines print, how one product's lines are summed and
// what every row repeats of the sale's instalments.
TEST(PosReceiptRows, TheLinesThatPrintTheirSumsAndTheLastInstalment)
{
    namespace SD = SaleDocument;
    SD::TSaleDocument sale;
    sale.Header.Nf = 7;
    // Adds a line to the sale. An invalid QVariant for the cancelled quantity means not cancelled,
    // while 0.0 already counts as cancelled. Without a printed mark the field stays unset, which
    // is how a line never sent looks. The unit price is 10 for all lines, so the totals alone tell
    // how lines were summed.
    const auto line = [&](int key, int product, const char* name, double qty, double gross, QVariant cancelled = {},
                          const char* printed = nullptr) {
        SD::TLine l;
        l.CodVendaitem = key;
        l.CodProduto = product;
        l.Servico = name;
        l.Qtde = qty;
        l.VlUnit = 10;
        l.VlBruto = l.VlVendido = rtl::Currency(gross);
        l.Qtdecancelada = cancelled;
        if (printed) l.VendaitemImprimiu = printed;
        sale.Lines << l;
    };
    line(1, 1, "ARROZ", 2, 20);
    line(2, 1, "ARROZ", 0, 0); // a line of no quantity: its unit price is not averaged
    line(3, 2, "QUEIJO", 1.5, 15);
    // The one line marked as sent: it drops out of the queries for unprinted lines and stays in
    // the others.
    line(4, 2, "QUEIJO", 0.5, 5, {}, "S");
    line(5, 1, "ARROZ", 1, 10, 0.0); // cancelled, even by none
    line(6, 3, "SEM GRUPO", 1, 10);  // its product has no group with taxes
    line(7, 4, "SUCO", 1, 10);
    SD::TReceiptNames names;
    names.Products.insert(1, {"UN", QString(), "COZINHA", "18", 0, 1});
    names.Products.insert(2, {"KG", "N", "COZINHA", "18", 0, 1});
    names.Products.insert(4, {"UN", "N", "BAR", "18", 0, 1});
    // Without a deferred flag the field stays unset, which differs from an explicit "N". Cash and
    // card get different amounts in each instalment, so a sum and a single instalment's value
    // cannot be mistaken for each other.
    const auto instalment = [&](int key, int number, const char* deferred, double cash, double card) {
        SD::TInstalment i;
        i.RecCodigo = key;
        i.Parcela = number;
        if (deferred) i.ReceberAprazo = deferred;
        i.VlRecDinheiro = rtl::Currency(cash);
        i.VlRecBanco = rtl::Currency(card);
        sale.Instalments << i;
    };
    instalment(11, 2, "N", 5, 1);
    instalment(10, 1, nullptr, 7, 2);
    instalment(12, 2, nullptr, 9, 4); // a second of the highest number: the first by key shows

    struct Case {
        const char* name;
        TReceiptQuery q;
        QString group;
        QString rows; // key product quantity unit total, a row each
    };
    // In a summed reprint, lines that are not weighed get key 1 and merge by product. The two
    // ARROZ lines become quantity 2 + 0 = 2 and total 20 + 0 = 20, with the unit price still 10,
    // not the mean of 10 and 0. SUCO comes before ARROZ as both have key 1 and 1 is less than 2.
    // The QUEIJO lines keep keys 3 and 4 and stay apart. Unsummed, the reprint keeps the
    // document's order.
    const Case cases[] = {
        {"every line", {}, {}, "1 ARROZ 2 10 20|2 ARROZ 0 0 0|3 QUEIJO 1.5 10 15|4 QUEIJO 0.5 10 5|7 SUCO 1 10 10"},
        {"summed, each line its own key",
         {.Grouped = true},
         {},
         "1 ARROZ 2 10 20|2 ARROZ 0 0 0|3 QUEIJO 1.5 10 15|4 QUEIJO 0.5 10 5|7 SUCO 1 10 10"},
        {"a reprint summed: weighed lines apart, by the row's key then its quantity",
         {.Reprint = true, .Grouped = true},
         {},
         "1 SUCO 1 10 10|1 ARROZ 2 10 20|3 QUEIJO 1.5 10 15|4 QUEIJO 0.5 10 5"},
        {"a reprint in detail",
         {.Reprint = true},
         {},
         "1 ARROZ 2 10 20|1 ARROZ 0 0 0|3 QUEIJO 1.5 10 15|4 QUEIJO 0.5 10 5|1 SUCO 1 10 10"},
        {"tickets not sent",
         {.OnlyUnprinted = true},
         {},
         "1 ARROZ 2 10 20|2 ARROZ 0 0 0|3 QUEIJO 1.5 10 15|7 SUCO 1 10 10"},
        {"tickets of one printer", {.OnlyUnprinted = true, .ByGroup = true}, "BAR", "7 SUCO 1 10 10"},
        {"the group is left to the tickets",
         {.Voucher = true, .ByGroup = true},
         "BAR",
         "1 ARROZ 2 10 20|2 ARROZ 0 0 0|3 QUEIJO 1.5 10 15|4 QUEIJO 0.5 10 5|7 SUCO 1 10 10"},
        {"vouchers not sent: products that print none left out",
         {.OnlyUnprinted = true, .Voucher = true},
         {},
         "1 ARROZ 2 10 20|2 ARROZ 0 0 0"},
    };
    for (const Case& c : cases) {
        // The group is passed in all cases but matters just where ByGroup is set without Voucher:
        // with both, the BAR filter is ignored and all five rows come back.
        const QList<TReceiptRow> rows = ReceiptRows(c.q, sale, names, c.group);
        QStringList got;
        for (const TReceiptRow& r : rows)
            got << QString("%1 %2 %3 %4 %5")
                       .arg(r.CodVendaItem)
                       .arg(r.NomeProduto)
                       .arg(r.Qtde)
                       .arg(r.VlUnit)
                       .arg(r.VlTotal.ToDouble());
        EXPECT_EQ(got.join('|'), c.rows) << c.name;
        // These values belong to the sale, so they must be the same on all rows whatever the query
        // filters or sums.
        for (const TReceiptRow& r : rows) {
            EXPECT_EQ(r.Pedido, 7) << c.name;
            EXPECT_EQ(r.ReceberAprazo, "N") << c.name;
            // Cash comes from one instalment, key 11: the highest number is 2, and among its two
            // entries 11 comes before 12.
            EXPECT_EQ(r.RecDinheiro, rtl::Currency(5)) << c.name;
            // The card amount is summed over all three instalments, 1 + 2 + 4 = 7, unlike the cash
            // above it.
            EXPECT_EQ(r.RecBanco, rtl::Currency(7)) << c.name;
        }
    }
    // The receipt lists the instalments that are no deferred receipt, by number.
    QStringList listed;
    // Three instalments give two entries, 1 and a single 2.
    for (const TInstalment& i : ReceiptInstalments(sale)) listed << QString::number(i.Parcela);
    EXPECT_EQ(listed.join(','), "1,2");
}

TEST(PosPrintRouting, OneJobRowPerRequest)
{
    // The cases also fix which condition wins. An open sale prints tickets even on a fiscal
    // station, a receipt request overrides a fiscal station, and a fiscal and a receipt request
    // together queue nothing. A reprint keeps type "E" on a station that prints by hand, where a
    // first print gets "Ë". In this table a receipt job leaves the requests standing, and the rows
    // without one clear them.
    struct Case {
        const char* name;
        TRoutingState s;
        bool tickets, receipt;
        const char* tipo;
        const char* caixa;
        const char* soImprime;
        bool fiscal, clear;
    } cases[] = {
        {"open sale", {"NÃO FISCAL", false, false, true}, true, false, "", "", "", false, true},
        {"non-fiscal station", {"NÃO FISCAL"}, false, true, "N", "1", "", false, false},
        {"receipt request", {"FISCAL", false, true}, false, true, "N", "1", "", false, false},
        {"nfce", {"NÃO FISCAL", false, true, false, true}, false, true, "E", "1", "", false, false},
        {"nfce manual", {"NÃO FISCAL", false, true, false, true, false, true}, false, true, "Ë", "1", "", false, false},
        {"nfce reprint",
         {"NÃO FISCAL", false, true, false, true, true, true},
         false,
         true,
         "E",
         "1",
         "E",
         false,
         false},
        {"fiscal station", {"FISCAL"}, false, false, "", "", "", true, true},
        {"fiscal request", {"NÃO FISCAL", true, false}, false, false, "", "", "", true, true},
        {"both requests", {"NÃO FISCAL", true, true}, false, false, "", "", "", false, true},
        {"open sale on a fiscal station", {"FISCAL", true, false, true}, true, false, "", "", "", false, true},
    };
    // Taken by value, because the registers are written into the state for each run.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice, without a print register and with register 3, to show which jobs
        // follow it.
        for (const char* printCash : {"", "3"}) {
            c.s.OwnCash = "1";
            c.s.PrintCash = QString::fromLatin1(printCash);
            const TRouting r = Route(c.s);
            EXPECT_EQ(r.PrintTickets, c.tickets);
            EXPECT_EQ(r.ReceiptJob, c.receipt);
            EXPECT_EQ(r.FiscalJob, c.fiscal);
            EXPECT_EQ(r.ClearRequests, c.clear);
            // The job's fields are compared only when one is expected, as they carry no meaning
            // otherwise.
            if (c.receipt) {
                EXPECT_EQ(r.Receipt.Tipo, QString::fromUtf8(c.tipo));
                // Tests the first character: an empty string gives the station's own register, 1,
                // and otherwise the job goes to register 3.
                EXPECT_EQ(r.Receipt.Caixa, *printCash ? QString("3") : QString(c.caixa));
                EXPECT_EQ(r.Receipt.SoImprime, QString::fromLatin1(c.soImprime));
            }
            if (c.fiscal) {
                EXPECT_EQ(r.Fiscal.Caixa, "1"); // always the station's own register
            }
        }
    }
    // The count is padded to two digits.
    EXPECT_EQ(UnprintedText(2), "TOTAL DE ITENS: 02");
}

TEST(PosPrintRouting, TheUnprintedMarkShowsOnlyWhenTicketsGoByGroupAndLinesWait)
{
    // The list's height makes room for what is around it. Without group tickets it is 358, or 326
    // with a table, and the count of 3 is not shown. With group tickets it is 347 while nothing
    // waits, table or not, and 315 once the mark shows, 32 less.
    const struct {
        bool byGroup, table;
        int count;
        bool shown;
        const char* text;
        int height;
    } cases[] = {
        {false, false, 3, false, "", 358},
        {false, true, 3, false, "", 326},
        {true, true, 0, false, "", 347},
        {true, false, 0, false, "", 347},
        {true, true, 4, true, "TOTAL DE ITENS: 04", 315},
    };
    for (const auto& c : cases) {
        const TUnprintedMark m = UnprintedMark(c.byGroup, c.table, c.count);
        EXPECT_EQ(m.Shown, c.shown) << c.byGroup << c.table << c.count;
        EXPECT_EQ(m.Text, QString::fromLatin1(c.text)) << c.byGroup << c.table << c.count;
        EXPECT_EQ(m.ListHeight, c.height) << c.byGroup << c.table << c.count;
    }
}

TEST(PosPrintRouting, TheUnprintedMarkLandsOnTheIndicatorAndTheList)
{
    namespace I = cadVendaMercadoImpressao;
    for (const bool shown : {true, false}) {
        // The text is passed in both runs, so the missing caption in the hidden one comes from the
        // flag and not from an empty text.
        const auto looks = I::UnprintedLook({shown, QStringLiteral("TOTAL DE ITENS: 04"), shown ? 315 : 347});
        // The checks below go by position, so the order of the three looks matters as well as
        // their number.
        ASSERT_EQ(looks.size(), 3);
        EXPECT_EQ(looks[0].Name, "Label35");
        EXPECT_EQ(looks[0].Visible, shown);
        // The count is written only while it shows: a hidden indicator keeps its last text.
        EXPECT_EQ(looks[0].Caption, shown ? std::optional<QString>("TOTAL DE ITENS: 04") : std::nullopt);
        EXPECT_EQ(looks[1].Name, "Panel22");
        EXPECT_EQ(looks[1].Visible, shown);
        EXPECT_EQ(looks[2].Name, "RichEdit1");
        EXPECT_EQ(looks[2].Height, shown ? 315 : 347);
        EXPECT_FALSE(looks[2].Visible);
    }
}

// The order tickets of one sale: which printer groups still have lines to send, in the order they
// print, and which lines each pass sends. A line counts while never sent (no mark at all: "N" is a
// mark), not cancelled (not even at 0), and its product and the product's group are registered;
// a group of no printer, of spaces or of "nenhuma" prints no pass of its own.
TEST(PosTicketLines, TheGroupsStillToSendAndTheLinesOfEachPass)
{
    auto db = TestDatabase::Create();
    TDatabase& d = *db->Database();
    // Three groups have a printer to print on; the other three cover the ways of having none:
    // spaces, the word "nenhuma" and NULL.
    const char* groups[][2] = {{"10", "COZINHA"}, {"11", "BAR"},   {"12", "  "},
                               {"13", "nenhuma"}, {"14", nullptr}, {"15", "COPA"}};
    for (const auto& g : groups)
        d.ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA) VALUES (?, ?, ?)",
                  {QString::fromLatin1(g[0]).toInt(), QStringLiteral("G") + QString::fromLatin1(g[0]),
                   g[1] ? QVariant(QString::fromLatin1(g[1])) : QVariant(QMetaType(QMetaType::QString))});
    // Products 100 to 106 follow groups 10 to 16. Group 16 was not inserted above, so product 106
    // points to a group that does not exist.
    for (int group = 10; group <= 16; ++group)
        d.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO_GRUPO) VALUES (?, ?, ?)",
                  {group + 90, QStringLiteral("P") + QString::number(group), group});
    // The other way to lack a group: no group code at all, where product 106 has one that leads
    // nowhere.
    d.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO) VALUES (200, 'SEM GRUPO')");
    d.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (70, 'N')");
    // key, product, mark, cancelled quantity
    const QVariant none = QVariant(QMetaType(QMetaType::QString));
    // Seven of the fourteen lines fall out: 3 and 4 have a mark, 5 and 6 a cancelled quantity
    // (even 0), 11 and 12 no registered group, and 13 a product that is not registered. Left are
    // 1, 2, 7, 8, 9, 10 and 14.
    const struct {
        int Key, Product;
        QVariant Mark, Cancelled;
    } lines[] = {{1, 100, none, QVariant()},  {2, 101, none, QVariant()},  {3, 100, "S", QVariant()},
                 {4, 101, "N", QVariant()},   {5, 100, none, 1},           {6, 101, none, 0},
                 {7, 102, none, QVariant()},  {8, 103, none, QVariant()},  {9, 104, none, QVariant()},
                 {10, 105, none, QVariant()}, {11, 106, none, QVariant()}, {12, 200, none, QVariant()},
                 {13, 999, none, QVariant()}, {14, 101, none, QVariant()}};
    for (const auto& l : lines)
        d.ExecSQL(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, "
            "VENDAITEM_IMPRIMIU, QTDECANCELADA) VALUES (70, ?, ?, 1, 1, 1, 1, ?, ?)",
            {l.Key, l.Product, l.Mark, l.Cancelled.isValid() ? l.Cancelled : QVariant(QMetaType(QMetaType::Double))});
    namespace D = cadVendaMercadoDados;
    // Each group comes once and in alphabetical order, although COZINHA was inserted first and BAR
    // has two lines waiting.
    EXPECT_EQ(D::TicketPrinterGroups(d, 70), (QStringList{"BAR", "COPA", "COZINHA"}));
    // The order of the keys is not part of what is checked, so both sides are compared sorted.
    const auto sorted = [](QList<int> keys) {
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    EXPECT_EQ(sorted(D::UnsentLineKeys(d, 70, std::nullopt)), (QList<int>{1, 2, 7, 8, 9, 10, 14}));
    EXPECT_EQ(sorted(D::UnsentLineKeys(d, 70, QStringLiteral("BAR"))), (QList<int>{2, 14}));
    EXPECT_EQ(sorted(D::UnsentLineKeys(d, 70, QStringLiteral("COZINHA"))), (QList<int>{1}));
    EXPECT_EQ(sorted(D::UnsentLineKeys(d, 70, QStringLiteral("COPA"))), (QList<int>{10}));
    // A group that no line belongs to gives an empty list, not an error.
    EXPECT_EQ(sorted(D::UnsentLineKeys(d, 70, QStringLiteral("CAIXA"))), (QList<int>{}));
}

// ---- On the screen, over the database ------------------------------------------------------------

class PosReceiptTest : public PosTest {
protected:
    // Gives the sale's two products different printer groups, so that group tickets need two
    // passes: product 3 goes to BAR and the others to COZINHA. Both groups get a tax row, since a
    // line whose group has no taxes is left out of the receipt.
    void SetUp() override
    {
        PosTest::SetUp();
        st.Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (900, 'ISENTO')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS, GRUPO_IMPRESSORA) VALUES (900, 'MERCEARIA', "
                "900, 'COZINHA')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS, GRUPO_IMPRESSORA) VALUES (901, 'BEBIDAS', 900, "
                "'BAR')");
        // All products first, then product 3 moved: in the other order this statement would undo
        // the move.
        st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 900");
        st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 901 WHERE COD_PRODUTO = 3");
        Station("ECF_IMPRESSORA_NFCE = 'TERMICA'");
    }
    // Rings the lines and hands back the screen with its receipts captured.
    TcadVendaMercadoF& Sale()
    {
        Open();
        // Code 45 is product 1, ARROZ 5KG, and 10001 is product 3, FEIJAO; the marks below are
        // listed in this order.
        Ring("45");
        Ring("10001");
        // Takes the place of the printer. The text is noted before the result is returned, so
        // failed attempts are counted in printed as well.
        screen->PrintReceipt = [this](const print::TReceipt& r, const QString& title, const QString& printer) {
            printed << r.Text();
            EXPECT_EQ(title, "CONTA");
            EXPECT_EQ(printer, "TERMICA");
            return failure;
        };
        return *screen;
    }
    // One "product=mark" per line of the current sale, in the order rung up. A NULL mark reads as
    // empty, so "1=" is a line of product 1 not yet sent. It reads the database, not the screen,
    // and so sees what was really stored.
    QStringList Printed(const QString& column = "VENDAITEM_IMPRIMIU")
    {
        QStringList out;
        TQuery q(dadosF->Dados);
        q.SQL.Add("SELECT COD_PRODUTO, " + column + " FROM VENDAITEM WHERE NOTA_FISCAL = :n ORDER BY COD_VENDAITEM");
        q.ParamByName("n").SetValue(screen->CurrentSale());
        q.Open();
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString() + "=" + q.Fields(1)->AsString();
        return out;
    }
    // Each ticket pass asks for its order note: none typed.
    static void NoNotes(int passes)
    {
        // Has to be called before the print, with the exact number of passes expected to get as
        // far as asking.
        for (int i = 0; i < passes; ++i)
            vcltest::ExpectModal<TcadMensagemPedidoF>([](TcadMensagemPedidoF& note) { note.suiButton1->Click(); });
    }
    // The texts handed to the printer, oldest first; tests clear it between prints.
    QStringList printed;
    QString failure;
};

TEST_F(PosReceiptTest, EachGroupPassPrintsAndMarksItsOwnLinesAndAFailedPrintMarksNothing)
{
    Company("EMPRESA_IMPRIME_GRUPO = 'S'");
    TcadVendaMercadoF& f = Sale();
    f.TicketMode = true;
    f.VerificaNaoImpresso();
    // Both lines are still unsent, one in each group, and the count covers the groups together.
    EXPECT_EQ(f.Label35->Caption(), "TOTAL DE ITENS: 02");
    EXPECT_TRUE(f.Panel22->Visible());

    failure = "porta fechada";
    vcltest::ExpectDialog("Não foi possível imprimir: porta fechada", mrOk);
    // One note dialog is enough, because the failure ends the run before the second group asks for
    // its own.
    NoNotes(1);
    f.MandaImprimir();
    EXPECT_EQ(printed.size(), 1); // the first pass failed: the second is not tried
    EXPECT_EQ(Printed(), QStringList({"1=", "3="}));

    failure.clear();
    printed.clear();
    // The failed run left no marks, so both groups are still due and each asks again.
    NoNotes(2);
    f.MandaImprimir();
    ASSERT_EQ(printed.size(), 2);
    // The != works as an exclusive or: exactly one of the two tickets is the bar's, whichever came
    // first.
    EXPECT_TRUE(printed[0].contains("LOCAL: BAR") != printed[1].contains("LOCAL: BAR"));
    for (const QString& t : printed) {
        const bool bar = t.contains("LOCAL: BAR");
        // Each product has to be on its own group's ticket and missing from the other's.
        EXPECT_EQ(t.contains("FEIJAO"), bar) << t.toStdString();
        EXPECT_EQ(t.contains("ARROZ 5KG"), !bar);
    }
    EXPECT_EQ(Printed(), QStringList({"1=S", "3=S"}));
    EXPECT_FALSE(f.Panel22->Visible());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0); // an open sale queues nothing

    printed.clear();
    // No note dialog is queued here: with no line waiting there is no pass, and so nothing to ask.
    f.MandaImprimir(); // nothing left to print
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(PosReceiptTest, WithoutGroupTicketsATicketPassMarksWhatItPrinted)
{
    // Group tickets are not switched on here, so the two groups share one pass, one note and one
    // ticket.
    TcadVendaMercadoF& f = Sale();
    f.TicketMode = true;
    NoNotes(1);
    f.CupomNaoFiscal();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("ARROZ 5KG") && printed[0].contains("FEIJAO"));
    EXPECT_EQ(Printed(), QStringList({"1=S", "3=S"}));
    // The customer receipt marks nothing and lists the lines already sent.
    f.TicketMode = false;
    printed.clear();
    // Both lines carry "S" by now and still have to be listed: the mark holds back tickets, not
    // the customer's receipt.
    f.CupomNaoFiscal();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("CODIGO|DESC|UNID|  UNIT|  TOTAL"));
    EXPECT_TRUE(printed[0].contains("000001 ARROZ 5KG"));
}

TEST_F(PosReceiptTest, TheReceiptIsShownBeforeItIsSent)
{
    TcadVendaMercadoF& f = Sale();
    f.TicketMode = false;
    // A text that no receipt contains, so that the hook can tell a refreshed box from one left as
    // it was.
    f.RichEdit2->SetText("THE RECEIPT BEFORE");
    QString shown;
    // Replaces the hook set by Sale. Reading the box inside it proves the order, because the text
    // must already be there when the printer is called; a check after the print could not tell.
    f.PrintReceipt = [&](const print::TReceipt& r, const QString&, const QString&) {
        shown = f.RichEdit2->Text();
        EXPECT_EQ(shown, r.Text());
        // Failing on purpose shows that the receipt is on the screen even when the printer refuses
        // it.
        return QString("porta fechada");
    };
    vcltest::ExpectDialog("Não foi possível imprimir: porta fechada", mrOk);
    f.CupomNaoFiscal();
    EXPECT_TRUE(shown.contains("000001 ARROZ 5KG")) << shown.toStdString();
}

TEST_F(PosReceiptTest, TheReceiptTakesTheScreensIdentificationDeliveryAndServiceCharge)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'MARIA', 'ATIVO')");
    // Switches the ten percent service charge on for the station; which sale pays it then depends
    // on the table, as the cases show.
    Station("ECF_COMISSAO = 'S', ECF_TAXA = 10");
    TcadVendaMercadoF& f = Sale();
    f.TicketMode = false;
    const struct {
        int customer;
        const char* delivery;
        int table;
        const char* client;
        bool deliveryBlock, fee;
    } cases[] = {
        {1, "N", 0, "CLIENTE : JOAO DA SILVA", false, false}, // the walk-in customer: the identification
        {2, "N", 0, "CLIENTE : MARIA", false, false},         // a registered customer: the name
        {1, "I", 0, "CLIENTE : JOAO DA SILVA", true, false},  // an Ifood order shows its delivery
        {2, "S", 12, "CLIENTE : MARIA", true, true},          // a table's sale pays the service
    };
    for (const auto& c : cases) {
        // All five columns are written in each case, so nothing is left over from the one before.
        // The phone is posted even where delivery is "N", which makes its absence from the text a
        // real check. The identification goes in as "JOÃO" and is printed as "JOAO".
        PosHeaderWriter::PostColumns(*f.tbVendaMercado, {{"COD_CLIENTE", c.customer},
                                                         {"NOTA_IDENTIFICACAO", "JOÃO DA SILVA"},
                                                         {"VENDA_ENTREGAR", c.delivery},
                                                         {"VENDA_ENTREGAR_TELEFONE", "3333-4444"},
                                                         {"NOTA_MESA", c.table}});
        printed.clear();
        f.CupomNaoFiscal();
        ASSERT_EQ(printed.size(), 1);
        const QString& t = printed[0];
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.client))) << c.customer << c.delivery << t.toStdString();
        EXPECT_EQ(t.contains("DADOS DE ENTREGA"), c.deliveryBlock) << c.delivery;
        EXPECT_EQ(t.contains("TELEFONE: 3333-4444"), c.deliveryBlock) << c.delivery;
        EXPECT_EQ(t.contains("TAXA DE SERVICOS"), c.fee) << c.table << t.toStdString();
    }
}

TEST_F(PosReceiptTest, TheOrderNoteGoesUnderTheWarningOnce)
{
    Company("EMPRESA_IMPRIME_GRUPO = 'S'");
    TcadVendaMercadoF& f = Sale();
    // The customer's identification is what the note dialog opens with, as the first handler
    // checks.
    PosHeaderWriter::PostColumns(*f.tbVendaMercado, {{"NOTA_IDENTIFICACAO", "JOANA"}});
    f.TicketMode = true;
    // One pass per printer group, each with the group as its heading: a note on the first, none
    // on the second.
    QStringList headings;
    vcltest::ExpectModal<TcadMensagemPedidoF>([&](TcadMensagemPedidoF& note) {
        headings << note.Label1->Caption();
        EXPECT_EQ(note.RichEdit1->Text(), "JOANA");
        // The uneven leading blanks are there to be trimmed: each line of the note must come out
        // at the same margin.
        note.RichEdit1->SetText("   SEM SAL\n  BEM PASSADO\n URGENTE");
        // F10 is pressed twice on purpose; the note must still be printed once. The key is passed
        // by reference, so each press gets a fresh variable.
        for (int i = 0; i < 2; ++i) {
            Word key = VK_F10;
            note.FormKeyDown(&note, key, {});
        }
    });
    vcltest::ExpectModal<TcadMensagemPedidoF>([&](TcadMensagemPedidoF& note) {
        headings << note.Label1->Caption();
        // Typed before F3 to show that this key drops the text instead of merely finding the box
        // empty.
        note.RichEdit1->SetText("NADA");
        Word key = VK_F3;
        note.FormKeyDown(&note, key, {});
    });
    f.MandaImprimir();
    // Sorted because this test does not depend on which group comes first.
    headings.sort();
    EXPECT_EQ(headings, (QStringList{"BAR", "COZINHA"}));
    ASSERT_EQ(printed.size(), 2);
    const QString m = f.ReceiptMargin;
    EXPECT_EQ(printed[0].count("SEM SAL"), 1);
    // The receipt's own margin, then the note's.
    EXPECT_TRUE(printed[0].contains("OBSERVACAO !!!! ATENCAO !!!!\n"));
    // Two margins in a row, one from the receipt and one from the note, with the typed blanks
    // gone.
    EXPECT_TRUE(printed[0].contains(m + m + "SEM SAL\n" + m + m + "BEM PASSADO\n" + m + m + "URGENTE\n"))
        << printed[0].toStdString();
    // F3: the order prints without a note.
    EXPECT_FALSE(printed[1].contains("OBSERVACAO"));
    EXPECT_FALSE(printed[1].contains("NADA"));

    // Commission per item: no dialog at all.
    Company("EMPRESA_COMISSAO_PDV = 'S'");
    // Back to NULL, not "N": any mark at all keeps a line off the tickets, and with nothing to
    // send this second half would check nothing.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = NULL");
    printed.clear();
    vcltest::Verify();
    // No note is expected this time, yet both groups still print.
    f.MandaImprimir();
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    vcltest::Verify();
}

TEST_F(PosReceiptTest, VouchersOneByUnitOnTheThermalPrinterMarkingTheirLines)
{
    const QString capture = QDir(qEnvironmentVariable("MIRAV_HOME")).filePath("vale.bin");
    QFile ports(QDir(qEnvironmentVariable("MIRAV_HOME")).filePath("ports.ini"));
    ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
    // Maps the voucher printer's port to a file, so that the raw bytes can be counted.
    ports.write("[PORTAS]\nUSB=" + capture.toUtf8() + "\n");
    ports.close();
    Company("EMPRESA_FICHACOMANDA = 'S'");
    st.Exec("UPDATE PRODUTOS SET PROD_IMPRIMEFICHA = 'N' WHERE COD_PRODUTO = 3");
    TcadVendaMercadoF& f = Sale();
    Ring("45");
    // The highest key is the line just rung, so the sale has ARROZ at 1 and at 2.5 with the FEIJAO
    // line between them. Written straight to the database, the quantity has to be picked up by the
    // print from there.
    st.Exec("UPDATE VENDAITEM SET QTDE = 2.5 WHERE COD_VENDAITEM = (SELECT MAX(COD_VENDAITEM) FROM VENDAITEM)");
    f.TicketMode = true;
    // The logo is missing: nothing prints and nothing is marked.
    vcltest::ExpectDialog(
        "Não foi possível imprimir a ficha: Arquivo não encontrado: c:\\rivurudi\\mirav\\imagens\\Corvel.bmp", mrOk);
    f.CupomNaoFiscal();
    // The product that prints no ticket (PROD_IMPRIMEFICHA "N") is marked when it is rung up.
    EXPECT_EQ(Printed(), QStringList({"1=", "3=S", "1="}));

    // The Windows path in the message is looked up under the data root, with the drive letter as a
    // folder named "c".
    QDir().mkpath(QDir(qEnvironmentVariable("MIRAV_HOME")).filePath("c/rivurudi/mirav/imagens"));
    // Eight black pixels in one row make the smallest image that fills a whole byte, which keeps
    // the expected bytes short.
    QImage logo(8, 1, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(QDir(qEnvironmentVariable("MIRAV_HOME")).filePath("c/rivurudi/mirav/imagens/Corvel.bmp")));
    // Clears the way for the count: the file must hold the second attempt's output and nothing
    // else.
    QFile::remove(capture);
    f.CupomNaoFiscal();
    QFile got(capture);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    const QByteArray bytes = got.readAll();
    EXPECT_EQ(bytes.count(" VALE UM(A): ARROZ 5KG"), 3); // 1 + 2 of the 2,5
    // The length is given because the bytes contain zeros, where a plain C string would end. The
    // final FF is the logo's eight black pixels, sent once per voucher.
    EXPECT_EQ(bytes.count(QByteArray("\x1D\x76\x30\x00\x01\x00\x01\x00\xFF", 9)), 3);
    // The literal is split because a hex escape takes in all the hex digits that follow: joined,
    // \x03 and the "A" would be read as one number. The 03 is the length of "A1A", which makes 4 +
    // 3 = 7 bytes.
    EXPECT_EQ(bytes.count(QByteArray("\x1D\x6B\x47\x03"
                                     "A1A",
                                     7)),
              3);
    EXPECT_FALSE(bytes.contains("FEIJAO"));
    // The marks appear only after the successful run; the first attempt had left both ARROZ lines
    // empty.
    EXPECT_EQ(Printed(), QStringList({"1=S", "3=S", "1=S"}));
}

TEST_F(PosReceiptTest, StationWithoutReceiptPrinterPrintsTheSaleInA4)
{
    TcadVendaMercadoF& f = Sale();
    // Changed after the sale is open, so the print has to look the printer up when it runs.
    Station("ECF_IMPRESSORA_NFCE = 'NENHUMA'");
    int opened = 0;
    // Stands in for the sales screen. The checks sit inside it because ImprimirVenda is up only
    // for the length of the call: it is down again right after, and a flag left standing would
    // make a later opening look like a print.
    f.OpenSaleScreen = [&] {
        ++opened;
        EXPECT_TRUE(main->ImprimirVenda);
        EXPECT_TRUE(f.DialogOpen);
        EXPECT_EQ(SalesScreens::PosSaleKey()(), f.CurrentSale());
        EXPECT_EQ(SalesScreens::PosSale()().Key, f.CurrentSale());
    };
    f.CupomNaoFiscal();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(main->ImprimirVenda);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(PosReceiptTest, ClosedSaleWritesOneJobRow)
{
    TcadVendaMercadoF& f = Sale();
    Station("ECF_IMPRIMIR_EM = 'FISCAL', ECF_IMP_NRCAIXA = '3'");
    f.TicketMode = false;
    f.LookupSaleNumber = f.CurrentSale();
    // The first job is still in the queue at the second call, which must then add no other. This
    // job goes to the station's own register, 1, though 3 is set for printing.
    for (int i = 0; i < 2; ++i) f.MandaImprimir(); // closing twice: one 'F'
    // The receipt request overrides the fiscal station. With the NFC-e and print-only flags it
    // becomes an "E" job marked as a reprint, sent to register 3.
    main->ReceiptRequested = true;
    f.NfceRequested = true;
    f.PrintOnly = true;
    f.MandaImprimir();
    // Both flags are down once the job is queued, so that this request does not carry over into
    // the next print.
    EXPECT_FALSE(f.NfceRequested);
    EXPECT_FALSE(f.PrintOnly);
    TQuery q(dadosF->Dados);
    q.SQL.Add("SELECT FILA_TIPO, ECF_NRCAIXA, FILA_SOIMPRIME, FILA_USUARIO, FILA_NOTAFISCAL FROM CAD_FILA ORDER BY "
              "FILA_CODIGO");
    q.Open();
    QStringList rows;
    // The last column is 1 when the row belongs to the current sale, so the expected text needs no
    // sale number.
    for (; !q.Eof(); q.Next())
        rows << QStringList{q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                            q.Fields(3)->AsString(), QString::number(q.Fields(4)->AsInteger() == f.CurrentSale())}
                    .join(u'|');
    EXPECT_EQ(rows, QStringList({"F|1||CAIXA|1", "E|3|E|CAIXA|1"}));
}

TEST_F(PosReceiptTest, ARoutedPrintQueuesOrPrintsAsTheStationSays)
{
    namespace I = cadVendaMercadoImpressao;
    const int sale = Sale().CurrentSale();
    TDatabase& db = *dadosF->Dados;
    // Stands in for the station's columns. All but two read as empty, so no print register is set
    // and the jobs go to register 2, given as the station's own.
    auto station = [](const char* printsOn) {
        return [printsOn](const QString& c) {
            if (c == "ECF_IMPRIMIR_EM") return QString::fromUtf8(printsOn);
            return c == "ECF_NFCE_IMPMANUAL" ? QStringLiteral("S") : QString();
        };
    };
    // Filtered by this test's user, so that only rows queued by the calls below are listed.
    auto jobs = [] {
        TQuery q(dadosF->Dados);
        q.SQL.Add("SELECT FILA_TIPO, ECF_NRCAIXA FROM CAD_FILA WHERE FILA_USUARIO = 'ROTA' ORDER BY FILA_CODIGO");
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString() + q.Fields(1)->AsString();
        return out.join(u',');
    };
    int tickets = 0;
    // Counts how often the tickets are asked for; nothing is really printed.
    const auto print = [&tickets] { ++tickets; };

    // A ticket pass prints here and queues nothing, whatever the station prints on.
    cadVendaMercadoCupom::TRoutingState s = I::StationRouting(station("FISCAL"), "2");
    // Ticket mode wins over the fiscal station: the callback runs once and the queue stays empty.
    s.TicketMode = true;
    EXPECT_TRUE(I::QueueRouted(db, "ROTA", sale, s, print).ClearRequests);
    EXPECT_EQ(tickets, 1);
    EXPECT_EQ(jobs(), "");

    // A fiscal closing: one job of the register however often it is routed, no tickets.
    s.TicketMode = false;
    for (int i = 0; i < 2; ++i) I::QueueRouted(db, "ROTA", sale, s, print);
    EXPECT_EQ(jobs(), "F2");

    // An NFC-e on a station that prints it by hand: the receipt job alone, the requests kept.
    s = I::StationRouting(station("NÃO FISCAL"), "2");
    // The manual station gives type "Ë". The requests are kept, the earlier "F" stays in the
    // queue, and the ticket count is still 1 from the first pass.
    s.NfceRequested = true;
    EXPECT_FALSE(I::QueueRouted(db, "ROTA", sale, s, print).ClearRequests);
    EXPECT_EQ(jobs(), QStringLiteral("F2,Ë2"));
    EXPECT_EQ(tickets, 1);
}
