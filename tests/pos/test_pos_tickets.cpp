// Order tickets: the blocks of the line model, the routing of a run to the virtual printers
// "COZINHA", "BAR", "ENTREGA" and "TERMICA" (spooled PDFs read back), the claim of the items by
// two stations at once, the errors that close the window, and the form opened by the item screen.

#include "PosFixture.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "pos/CheckoutScreens.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadImprimeFichaU.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>

#include <atomic>
#include <thread>

namespace Ficha = cadImprimeFichaRules;

namespace {

// A fixed moment keeps the printed dates comparable: 18/12 14:05 in the headers, 18/12/2026
// 14:05:00 in the checkout footer.
rtl::TDateTime TicketMoment() { return rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(14, 5, 0, 0); }

// The common starting point of the tests, which add rows, options and screen texts to their own
// copy. ENTREGA is where the single-printer cases expect their jobs, TERMICA where a checkout that
// is not routed by group expects them.
Ficha::TRunContext TicketContext()
{
    Ficha::TRunContext c;
    c.Now = TicketMoment();
    c.Station.EcfCodigo = 1;
    c.Station.DeliveryPrinter = "ENTREGA";
    c.Station.ReceiptPrinter = "TERMICA";
    c.Station.UserName = "CAIXA";
    c.Station.WebAddress = "www.mirav.com.br";
    return c;
}

// Builds a row for the kitchen printer unless told otherwise; "NENHUMA" fills the places without a
// printer. The sold value is rounded to cents, as 0.35 x 30 = 10.50 for the weighed item. Sale
// stays unset, so a test whose composition is looked up by sale has to fill it in.
Ficha::TItemRow TicketRow(int item, const QString& servico, double qtde, double unit, const QString& p1 = "COZINHA",
                          const QString& p2 = "NENHUMA", const QString& p3 = "NENHUMA")
{
    Ficha::TItemRow r;
    r.Item = item;
    r.Servico = servico;
    r.Qtde = qtde;
    r.VlUnit = unit;
    r.VlVendido = rtl::Currency(rtl::RoundCents(qtde * unit));
    r.Printer[0] = p1;
    r.Printer[1] = p2;
    r.Printer[2] = p3;
    return r;
}

// The lines of `dump` contain `want` in that order.
::testing::AssertionResult TicketLinesInOrder(const QString& dump, const QStringList& want)
{
    const QStringList lines = dump.split('\n');
    // The position moves forward through the dump, so other lines may stand between the wanted
    // ones, but a wanted line has to match in full, font prefix included.
    int at = 0;
    for (const QString& w : want) {
        while (at < lines.size() && lines[at] != w) ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing \"" << w.toStdString() << "\" in\n" << dump.toStdString();
        // Stepping past the match makes a text listed twice need two lines: the delivery case
        // wants "COMANDA: -1 - JOAO" before and after the delivery heading.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(TicketBlocks, TextsAndAttributesOfTheBlocks)
{
    // Slots 0 and 2 are filled and slot 1 is left empty, so the ticket must show SABOR1 and
    // SABOR3: the number printed belongs to the slot and is not a running count.
    Ficha::TItemRow pizza = TicketRow(1, "PIZZA", 1, 40);
    pizza.PizzaTamanho = "1m";
    pizza.PizzaBorda = "N";
    pizza.PizzaSabor[0] = "CALABRESA";
    pizza.PizzaSabor[2] = "MUSSARELA";
    Ficha::TItemRow employee = TicketRow(2, "X", 2, 15);
    employee.Funcionario = "MARIA DA SILVA";
    // Setup changes the context before the blocks see it and may be null; Write calls the blocks
    // under test; Want is an ordered subset of the dump and Absent lists lines that must not occur
    // anywhere in it.
    struct {
        const char* Name;
        std::function<void(Ficha::TRunContext&)> Setup;
        std::function<void(Ficha::TBlocks&)> Write;
        QStringList Want, Absent;
    } cases[] = {
        {"reprint header of a table",
         [](Ficha::TRunContext& c) { c.Screen.Mesa = "12"; },
         [](Ficha::TBlocks& b) { b.ReprintHeader(true); },
         {"Tahoma 8 | ", "Arial Black 16 B | MESA:12 18/12 14:05", "Tahoma 8 |" + Ficha::LongRule()},
         {}},
        {"reprint header without a table, drink warning",
         [](Ficha::TRunContext& c) { c.Screen.Bebida = true; },
         [](Ficha::TBlocks& b) { b.ReprintHeader(true); },
         {"Arial Black 16 B | DATA:18/12/26 14:05", "Tahoma 24 B |!!!  L E V A R  !!!",
          "Tahoma 24 B |!!! B E B I D A !!!", "Tahoma 8 |" + Ficha::LongRule()},
         {}},
        {"item line and employee",
         [](Ficha::TRunContext& c) { c.Screen.Mesa = "7"; },
         [&](Ficha::TBlocks& b) { b.ItemBlock(employee); },
         {"Tahoma 18 | QTD:2 - X $30,00", "Tahoma 11 |  Comanda:7 / Vendedor: MARIA", "Tahoma 4 |-"},
         {}},
        {"one ticket per unit",
         [](Ficha::TRunContext& c) { c.Options.TicketPerUnit = true; },
         [](Ficha::TBlocks& b) { b.ItemBlock(TicketRow(1, "X", 2, 15)); },
         {"Tahoma 18 | 1 X $15,00"},
         {}},
        {"weighed item",
         nullptr,
         [](Ficha::TBlocks& b) { b.ItemBlock(TicketRow(1, "QUEIJO", 0.35, 30)); },
         {"Tahoma 18 | QTD:0,350KG - QUEIJO", "Tahoma 18 | $10,50"},
         {}},
        {"açaí",
         nullptr,
         [](Ficha::TBlocks& b) { b.ItemBlock(TicketRow(1, "AÇAÍ PERSONALIZADO", 2, 12)); },
         {"Tahoma 18 | QTD:2 - AÇAÍ $12,00"},
         {}},
        {"pizza lines",
         nullptr,
         [&](Ficha::TBlocks& b) { b.ItemBlock(pizza); },
         {"Tahoma 9 |  TAMANHO: 1 METRO", "Tahoma 9 |  BORDA RECHEADA: NÃO", "Tahoma 9 |  SABOR1: CALABRESA",
          "Tahoma 9 |  SABOR3: MUSSARELA"},
         {"Tahoma 9 |  SABOR2: ", "Tahoma 9 |  BORDA: "}},
        {"delivery with no other open order",
         [](Ficha::TRunContext& c) {
             // The order pad below answers 0, meaning no other order is open, and the ticket then
             // shows the number -1.
             c.Screen.Entregar = "S";
             c.Screen.MesaVisible = true;
             c.Screen.Identificacao = "JOAO";
             c.Screen.Telefone = "3333-4444";
         },
         [](Ficha::TBlocks& b) { b.OrderInfo(true); },
         {"Tahoma 12 |  COMANDA: -1 - JOAO", "Tahoma 12 | *** !!! DADOS DE ENTREGA !!! **",
          "Tahoma 12 |  COMANDA: -1 - JOAO", "Tahoma 12 | CLIENTE: JOAO", "Tahoma 12 | TELEFONE: 3333-4444"},
         {}},
        {"table order: only the customer, in 4 points",
         [](Ficha::TRunContext& c) {
             c.Screen.Entregar = "N";
             c.Screen.Identificacao = "ANA";
         },
         [](Ficha::TBlocks& b) {
             // The rule and the heading take the size left by the caller, here 4, while the
             // customer line sets its own 10 points. The medium rule at 12 points must not appear
             // for a table order.
             b.T.Cur.Size = 4;
             b.OrderInfo(true);
         },
         {"Tahoma 4 |" + Ficha::DashLine(), "Tahoma 4 |  ** !!! DADOS DO CLIENTE !!! **", "Tahoma 10 |  CLIENTE: ANA"},
         {"Tahoma 12 |" + Ficha::MediumRule()}},
        {"checkout footer: service numbers hide a table \"-5\"",
         [](Ficha::TRunContext& c) {
             // Both service number options are on and the table is "-5": the footer must show the
             // number 42 and leave the table line out. The footer takes the table from the
             // context's own Mesa, while the headers take it from Screen.Mesa.
             c.Options.ServiceNumberTicket = c.Options.ServiceNumberPanel = true;
             c.Mesa = "-5";
             c.SenhaAtendimento = "42";
         },
         [](Ficha::TBlocks& b) { b.CheckoutFooter(); },
         {"Tahoma 14 |    SENHA ATENDIMENTO: 42", "Tahoma 12 |  DATA: 18/12/2026 14:05:00",
          "Tahoma 12 |  USUARIO: CAIXA", "Tahoma 9 |   www.mirav.com.br"},
         {"Tahoma 12 |  MESA:-5"}},
        {"checkout footer: a table is printed",
         [](Ficha::TRunContext& c) { c.Mesa = "8"; },
         [](Ficha::TBlocks& b) { b.CheckoutFooter(); },
         {"Tahoma 12 |  MESA:8"},
         {}},
        {"checkout header and plain unit line",
         [](Ficha::TRunContext& c) { c.Screen.Mesa = "12"; },
         [](Ficha::TBlocks& b) {
             // The checkout unit line has no blank before "QTD:", unlike the lines of ItemBlock,
             // so the two kinds of run can be told apart in the dump.
             b.CheckoutHeader();
             b.CheckoutUnitLine(TicketRow(1, "X", 1, 15));
         },
         {"Arial Black 16 B | Nº:12 - 18/12 14:05", "Tahoma 8 |" + Ficha::LongRule(), "Tahoma 18 |QTD:1 - X $15,00"},
         {}},
    };
    for (const auto& c : cases) {
        // Context and ticket are new for each case because the current attributes stay on the
        // ticket from one block to the next; a shared ticket would let a case inherit the font of
        // the one before.
        Ficha::TRunContext ctx = TicketContext();
        if (c.Setup) c.Setup(ctx);
        Ficha::TTicket t;
        Ficha::TBlocks b{ctx, t};
        // Answers in place of the database query for open orders, so the blocks can be written
        // without a connection.
        b.OrderPad = [](bool, bool) { return 0; };
        c.Write(b);
        EXPECT_TRUE(TicketLinesInOrder(t.Dump(), c.Want)) << c.Name;
        for (const QString& absent : c.Absent)
            EXPECT_FALSE(t.Dump().split('\n').contains(absent)) << c.Name << ": " << absent.toStdString();
    }
}

TEST(TicketBlocks, RulesFormatsAndLineBreaking)
{
    // The rules are plain characters, so their length decides how wide they print; a changed
    // length shows up here before it shifts the golden tickets.
    EXPECT_EQ(Ficha::LongRule().size(), 70);
    EXPECT_EQ(Ficha::MediumRule().size(), 42);
    EXPECT_EQ(Ficha::ShortRule().size(), 28);
    EXPECT_EQ(Ficha::DashLine(), " " + QString(31, '-'));
    // A long name breaks into several lines, each starting with a blank, none wider than the box.
    Ficha::TRunContext ctx = TicketContext();
    Ficha::TTicket t;
    Ficha::TBlocks b{ctx, t};
    b.ItemBlock(TicketRow(1, "PORCAO DE FRITAS COM CHEDDAR E BACON E MOLHO DA CASA", 1, 38));
    QStringList lines;
    // ItemBlock also writes smaller lines, such as the closing "-" in 4 points; the size 18 picks
    // out the pieces of the item line.
    for (const Ficha::TLine& l : t.Lines())
        if (l.Attrs.Size == 18) lines << l.Text;
    // With a single line the name would not have been broken and the checks below would prove
    // nothing.
    ASSERT_GT(lines.size(), 1);
    for (const QString& l : lines) EXPECT_TRUE(l.startsWith(' ') && !l.startsWith("  ")) << l.toStdString();
    // Where the breaks fall is left open: with the blanks removed, the joined pieces must give
    // back the quantity, the whole name and the price, with nothing lost or repeated.
    EXPECT_EQ(lines.join("").remove(' '), "QTD:1-PORCAODEFRITASCOMCHEDDAREBACONEMOLHODACASA$38,00");
    // A text that fits comes back as one line, unchanged and with no blank put in front.
    EXPECT_EQ(Ficha::BreakLines("QTD:1 - X", 18), QStringList{"QTD:1 - X"});
    // Units, rounding and names.
    struct {
        // Units returns a whole quantity as it is and counts a fractional one as a single weighed
        // item: 3 gives 3, but 2.5 gives 1. RoundedUnits goes to the nearest whole number, with
        // 2.5 giving 2 and 0.4 giving 0. Zero and negative quantities give 0 in both.
        double Qtde;
        int Units, Rounded;
    } units[] = {{3, 3, 3}, {0.35, 1, 0}, {0.4, 1, 0}, {1.6, 1, 2}, {2.5, 1, 2}, {0, 0, 0}, {-1, 0, 0}};
    for (const auto& u : units) {
        EXPECT_EQ(Ficha::Units(u.Qtde), u.Units) << u.Qtde;
        EXPECT_EQ(Ficha::RoundedUnits(u.Qtde), u.Rounded) << u.Qtde;
    }
    // Only the part after the server is kept of a network path, so it can match a printer known by
    // its plain name.
    EXPECT_EQ(Ficha::ShareName("\\\\SRV\\COZINHA"), "COZINHA");
    EXPECT_EQ(Ficha::ShareName("COZINHA"), "COZINHA");
    // A name without a blank is returned whole; "MARIA DA SILVA" becomes MARIA in the item block
    // case above.
    EXPECT_EQ(Ficha::FirstName("JOSE"), "JOSE");
}

TEST(TicketBlocks, CompositionsSitInsideTheItemBlockOfAReprint)
{
    Ficha::TRunContext ctx = TicketContext();
    ctx.Screen.Entregar = "N";
    ctx.Rows = {TicketRow(1, "MACARRAO 500", 1, 20), TicketRow(2, "AÇAÍ PERSONALIZADO", 1, 15)};
    Ficha::THooks h;
    QStringList printed;
    // The hooks take the place of printer and database. This one records the text of the job and
    // returns an empty string, which the run takes as success.
    h.Print = [&](const Ficha::TJob& job) {
        printed << job.Ticket.Text();
        return QString();
    };
    // Splitting at newlines alone keeps long item lines whole, so they can be searched for as they
    // stand.
    h.Break = [](const QString& text, int) { return text.split('\n'); };
    // The run calls both composition hooks for a row whatever its name: the pasta row gets "MASSA
    // DE 1" and "COPO DE 1". Deciding whether the item concerns it is therefore up to the hook.
    h.ImprimeMacarrao = [](Ficha::TBlocks& b, const Ficha::TItemRow& r) {
        b.T.Add("  MASSA DE " + QString::number(r.Item));
    };
    h.ImprimeAcai = [](Ficha::TBlocks& b, const Ficha::TItemRow& r) {
        b.T.Add("  COPO DE " + QString::number(r.Item));
    };
    for (bool reprint : {true, false}) {
        printed.clear();
        // Both flags change together: the first pass is a reprint of all rows, the second a
        // checkout run, in which the hooks must not write anything.
        ctx.Reimpressao = ctx.ImprimeTodos = reprint;
        Ficha::TRun run(ctx, h);
        run.Execute();
        ASSERT_EQ(printed.size(), 1);
        const QStringList lines = printed.first().split('\n');
        if (reprint) {
            const int item = int(lines.indexOf(" QTD:1 - MACARRAO 500 $20,00"));
            ASSERT_GE(item, 0) << printed.first().toStdString();
            // The compositions belong between the item line and the "-" that closes its block,
            // pasta before cup.
            EXPECT_EQ(lines.mid(item + 1, 3), (QStringList{"  MASSA DE 1", "  COPO DE 1", "-"}));
        } else {
            EXPECT_FALSE(printed.first().contains("MASSA DE") || printed.first().contains("COPO DE"))
                << printed.first().toStdString();
        }
    }
}

namespace {

// Gives the tests a database, four virtual printers and an empty spool folder. Sale stores the
// items, Run sends them through the real form and spooler, and Printed reads back the mark that
// tells whether an item was sent.
class PosTicketTest : public PosTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the statements below already use st.
        PosTest::SetUp();
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        // The names are separated by semicolons; jobs for a printer end up in a folder of that
        // name below the spool folder.
        reg.WriteString("ImpressorasVirtuais", "COZINHA;BAR;ENTREGA;TERMICA");
        // File numbers go on from the jobs already in the folder, so it is emptied for the first
        // job to be "0001" again.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (1, 'MARIA DA SILVA')");
    }
    // A parked sale and its items (code, description, quantity, unit price).
    int Sale(int sale, const QList<std::tuple<int, QString, double, double>>& items)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, TOTAL_LIQUIDO, DT_VENDA, ENTRADA_SAIDA) VALUES (?, ?, "
                "1, 10, CURRENT_TIMESTAMP, 'SAÍDA')",
                {sale, sale});
        // VENDAITEM_IMPRIMIU is left out and stays NULL, so new items count as not yet sent.
        for (const auto& [code, servico, qtde, unit] : items)
            st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (?, "
                    "?, ?, ?, ?, ?)",
                    {code, sale, servico, qtde, unit, qtde * unit});
        return sale;
    }
    // NULL reads as an empty string, so "" means pending and "S" means sent.
    QString Printed(int item)
    {
        return st.Value("SELECT VENDAITEM_IMPRIMIU FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toString();
    }
    // Runs the form on a context: the spooled files (printer folder/file) and the texts, in order.
    struct TOutcome {
        // Both lists grow together and only on success, so Files[i] holds the job whose text is
        // Texts[i].
        QStringList Files, Texts;
        QString Error;
    };
    // Shows the real form on a context and returns once it has closed. The table, order and
    // service number are set on the form as well as in the context, and reprint sets the form's
    // own flag.
    TOutcome Run(const Ficha::TRunContext& c, bool reprint, std::function<void(TcadImprimeFichaF&)> prepare = nullptr)
    {
        TOutcome out;
        TcadImprimeFichaF form(nullptr, st.db->Database());
        form.Reimpressao = reprint;
        form.Context = c;
        form.Mesa = c.Mesa;
        form.Comanda = c.Comanda;
        form.SenhaAtendimento = c.SenhaAtendimento;
        // Wraps the real printing to note what was spooled. The file name is read straight after
        // PrintTicket because the next job replaces it; a failure text is passed on, so the form
        // still handles the error itself.
        form.PrintJob = [&](const Ficha::TJob& job) {
            const QString failure = cadImprimeFicha::PrintTicket(job);
            if (failure.isEmpty()) {
                out.Files << QDir(TPrinter::SpoolFolder()).relativeFilePath(Printer().LastJobFile());
                out.Texts << job.Ticket.Text();
            }
            return failure;
        };
        // Called after PrintJob is set, so that a test can take the recording function and wrap
        // it, or replace another hook such as OrderPad.
        if (prepare) prepare(form);
        // The callback has to be registered before ShowModal, which blocks until the window is
        // closed. Timer1 prints and Timer4 follows to finish.
        vcltest::ExpectModal<TcadImprimeFichaF>([&](TcadImprimeFichaF& f) {
            vcltest::FireTimer(f.Timer1);
            vcltest::FireTimer(f.Timer4);
        });
        form.ShowModal();
        out.Error = form.Error();
        // The window must be gone after a failed run too, not just after a good one.
        EXPECT_FALSE(form.Visible());
        return out;
    }
};

} // namespace

TEST_F(PosTicketTest, RoutingToThePrintersOfTheGroups)
{
    Printer().SetPrinterByName("TERMICA");
    // TicketPerUnit turns a quantity of 3 into three jobs and a weighed 0.35 into one, four files
    // in all. The plain checkout puts its units in one job: 1.6 gives two lines of B, 2.5 two of
    // C, and 0.4 none of A. With a single printer, two copies are two files with the same items,
    // and the BAR named as second printer gets nothing.
    struct {
        const char* Name;
        bool Reprint, All;
        std::function<void(Ficha::TOptions&)> Options;
        QList<Ficha::TItemRow> Rows;
        // A file is named by the job title and a number counted from 0001. Jobs for an item's
        // second printer carry the title "MIRAV FICHA 2".
        QStringList Files;
        QStringList Items; // the item lines of each job, joined by "|"
        // False for the two cases that reprint one chosen item: printing it again leaves the mark
        // alone. In the rounding case A is marked as well, although its 0.4 rounds to no line.
        bool Marked;
    } cases[] = {
        {"one item reprinted",
         true,
         false,
         nullptr,
         {TicketRow(1, "X", 1, 10, "COZINHA")},
         {"COZINHA/MIRAV FICHA - 0001.pdf"},
         {" QTD:1 - X $10,00"},
         false},
        {"four pending items of two groups",
         true,
         true,
         nullptr,
         {TicketRow(1, "CHOPP", 1, 10, "BAR"), TicketRow(2, "SUCO", 1, 8, "BAR"), TicketRow(3, "FILE", 1, 50),
          TicketRow(4, "ARROZ", 1, 9)},
         {"BAR/MIRAV FICHA - 0001.pdf", "COZINHA/MIRAV FICHA - 0001.pdf"},
         {" QTD:1 - CHOPP $10,00| QTD:1 - SUCO $8,00", " QTD:1 - FILE $50,00| QTD:1 - ARROZ $9,00"},
         true},
        {"the same on the single printer",
         true,
         true,
         [](Ficha::TOptions& o) { o.SinglePrinter = true; },
         {TicketRow(1, "CHOPP", 1, 10, "BAR"), TicketRow(2, "SUCO", 1, 8, "BAR"), TicketRow(3, "FILE", 1, 50),
          TicketRow(4, "ARROZ", 1, 9)},
         {"ENTREGA/MIRAV FICHA - 0001.pdf"},
         {" QTD:1 - CHOPP $10,00| QTD:1 - SUCO $8,00| QTD:1 - FILE $50,00| QTD:1 - ARROZ $9,00"},
         true},
        {"single printer, two copies, a second printer",
         true,
         true,
         [](Ficha::TOptions& o) { o.SinglePrinter = o.TwoCopies = true; },
         {TicketRow(1, "CHOPP", 1, 10, "BAR"), TicketRow(2, "SUCO", 1, 8, "BAR"),
          TicketRow(3, "FILE", 1, 50, "COZINHA", "BAR"), TicketRow(4, "ARROZ", 1, 9)},
         {"ENTREGA/MIRAV FICHA - 0001.pdf", "ENTREGA/MIRAV FICHA - 0002.pdf"},
         {" QTD:1 - CHOPP $10,00| QTD:1 - SUCO $8,00| QTD:1 - FILE $50,00| QTD:1 - ARROZ $9,00",
          " QTD:1 - CHOPP $10,00| QTD:1 - SUCO $8,00| QTD:1 - FILE $50,00| QTD:1 - ARROZ $9,00"},
         true},
        {"three units, one ticket each; a weighed item one",
         true,
         true,
         [](Ficha::TOptions& o) { o.TicketPerUnit = true; },
         {TicketRow(1, "X", 3, 15), TicketRow(2, "QUEIJO", 0.35, 30)},
         {"COZINHA/MIRAV FICHA - 0001.pdf", "COZINHA/MIRAV FICHA - 0002.pdf", "COZINHA/MIRAV FICHA - 0003.pdf",
          "COZINHA/MIRAV FICHA - 0004.pdf"},
         {" 1 X $15,00", " 1 X $15,00", " 1 X $15,00", " 1 QUEIJO $30,00"},
         true},
        {"checkout without routing rounds",
         false,
         false,
         nullptr,
         {TicketRow(1, "A", 0.4, 5), TicketRow(2, "B", 1.6, 5), TicketRow(3, "C", 2.5, 5)},
         {"TERMICA/MIRAV FICHA - 0001.pdf"},
         {"QTD:1 - B $5,00|QTD:1 - B $5,00|QTD:1 - C $5,00|QTD:1 - C $5,00"},
         true},
        {"checkout routed to a network name",
         false,
         false,
         [](Ficha::TOptions& o) { o.TicketsByGroup = true; },
         {TicketRow(1, "X", 1, 10, "\\\\SRV\\COZINHA")},
         {"COZINHA/MIRAV FICHA - 0001.pdf"},
         {" QTD:1 - X $10,00"},
         true},
        {"a name stored in lower case",
         true,
         false,
         nullptr,
         {TicketRow(1, "X", 1, 10, "cozinha")},
         {"COZINHA/MIRAV FICHA - 0001.pdf"},
         {" QTD:1 - X $10,00"},
         false},
        {"second and third printers",
         false,
         false,
         [](Ficha::TOptions& o) { o.TicketsByGroup = true; },
         {TicketRow(1, "X", 1, 10, "COZINHA", "BAR", "NENHUMA")},
         {"COZINHA/MIRAV FICHA - 0001.pdf", "BAR/MIRAV FICHA 2 - 0001.pdf"},
         {" QTD:1 - X $10,00", " QTD:1 - X $10,00"},
         true},
    };
    int sale = 100;
    for (const auto& c : cases) {
        // Each case starts with an empty spool folder, otherwise its files would be numbered after
        // those of the case before.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
        ++sale;
        Ficha::TRunContext ctx = TicketContext();
        ctx.ImprimeTodos = c.All;
        if (c.Options) c.Options(ctx.Options);
        QList<std::tuple<int, QString, double, double>> items;
        // Taken by value, because the sale and the item code are filled in on the copy and the
        // table is const.
        for (Ficha::TItemRow r : c.Rows) {
            // The cases share one database, so item codes must not repeat: item 1 of sale 101
            // becomes 1011 and item 1 of sale 102 becomes 1021. This holds for up to nine items
            // per case.
            r.Item += sale * 10;
            r.Sale = sale;
            items << std::tuple{r.Item, r.Servico, r.Qtde, r.VlUnit};
            ctx.Rows << r;
        }
        Sale(sale, items);
        const TOutcome out = Run(ctx, c.Reprint);
        EXPECT_TRUE(out.Error.isEmpty()) << c.Name << ": " << out.Error.toStdString();
        EXPECT_EQ(out.Files, c.Files) << c.Name;
        // Reduces each job to its item lines: the pattern accepts "QTD:" or "1 " at the start,
        // with or without the leading blank that the checkout unit lines lack.
        QStringList lines;
        for (const QString& text : out.Texts)
            lines << text.split('\n').filter(QRegularExpression("^ ?(QTD:|1 )")).join('|');
        EXPECT_EQ(lines, c.Items) << c.Name;
        for (const QString& f : out.Files) EXPECT_TRUE(QFile::exists(TPrinter::SpoolFolder() + "/" + f)) << c.Name;
        // The marks are read from the database, so the test covers what the next send would find
        // and not just what was printed.
        for (const Ficha::TItemRow& r : ctx.Rows)
            EXPECT_EQ(Printed(r.Item), c.Marked ? "S" : "") << c.Name << " " << r.Item;
    }
}

TEST_F(PosTicketTest, TwoStationsSendTheSameItemsAtOnce)
{
    QList<std::tuple<int, QString, double, double>> items;
    Ficha::TRunContext ctx = TicketContext();
    ctx.Reimpressao = ctx.ImprimeTodos = true;
    ctx.Screen.Entregar = "N";
    for (int i = 1; i <= 6; ++i) {
        items << std::tuple{i, QString("ITEM %1").arg(i), 1.0, 5.0};
        // Odd items go to the kitchen and even ones to the bar, so each station has two printers'
        // worth of items to compete for.
        ctx.Rows << TicketRow(i, QString("ITEM %1").arg(i), 1, 5, i % 2 ? "COZINHA" : "BAR");
    }
    Sale(50, items);
    // Each station sends on its own connection, at the same moment; jobs are recorded.
    std::atomic<int> ready{0};
    // Each thread writes to its own element, so no lock is needed; the lists are read after the
    // joins.
    QList<int> printed[2];
    QString errors[2];
    // Does what one station does: opens its connection, waits for the other, then runs the whole
    // context. The claim in the database is the only thing that keeps the two from printing the
    // same item.
    auto station = [&](int index) {
        // An exception that left the thread function would end the whole process, so its text is
        // kept and checked on the main thread.
        try {
            TDatabase db;
            db.Params = st.db->Database()->Params;
            db.Open();
            Ficha::THooks h;
            h.Claim = [&](int item) { return Ficha::Claim(db, item, false); };
            h.GiveBack = [&](const QList<int>& back) { Ficha::GiveBack(db, back); };
            h.Print = [&](const Ficha::TJob& job) {
                printed[index] << job.Items;
                return QString();
            };
            h.Break = [](const QString& text, int) { return text.split('\n'); };
            // Counted after the connection is open, so a slow connect cannot let one station
            // finish before the other begins.
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            Ficha::TRun run(ctx, h);
            run.Execute();
            db.Close();
        } catch (const std::exception& e) {
            errors[index] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty() && errors[1].isEmpty()) << errors[0].toStdString() << errors[1].toStdString();
    // Which station gets which item depends on timing, so the two lists are joined and sorted.
    // Equality with 1 to 6 then rules out both an item printed twice and one left out.
    QList<int> all = printed[0] + printed[1];
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<int>{1, 2, 3, 4, 5, 6}));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Printed(i), "S");

    // A print that fails gives its items back; the next send prints them.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = NULL WHERE COD_VENDAITEM IN (2, 4)");
    // Items 1, 3, 5 and 6 are still marked, so a new run over the same six rows can claim just 2
    // and 4.
    Ficha::THooks h;
    TDatabase& db = *st.db->Database();
    h.Claim = [&](int item) { return Ficha::Claim(db, item, false); };
    h.GiveBack = [&](const QList<int>& back) { Ficha::GiveBack(db, back); };
    // A text that is not empty means the print failed, and the run raises it as EPrintFailed.
    h.Print = [](const Ficha::TJob&) { return QString("Impressora desligada"); };
    Ficha::TRun failing(ctx, h);
    EXPECT_THROW(failing.Execute(), Ficha::EPrintFailed);
    // The items were claimed before the print was tried, so without GiveBack they would stay
    // marked and no later send would pick them up.
    EXPECT_EQ(Printed(2), "");
    EXPECT_EQ(Printed(4), "");
    QList<int> again;
    h.Print = [&](const Ficha::TJob& job) {
        again << job.Items;
        return QString();
    };
    // A new run is made from the hooks after Print was replaced; it finds the items pending and
    // sends them in row order.
    Ficha::TRun second(ctx, h);
    second.Execute();
    EXPECT_EQ(again, (QList<int>{2, 4}));
    EXPECT_EQ(Printed(2), "S");
}

TEST_F(PosTicketTest, AnErrorClosesTheWindowAndKeepsWhatPrinted)
{
    Ficha::TRunContext ctx = TicketContext();
    ctx.ImprimeTodos = true;
    ctx.Screen.Entregar = "B";
    ctx.Screen.Mesa = "3";
    // The bar comes first, so its ticket is already out when the kitchen fails; the test depends
    // on this order.
    ctx.Rows = {TicketRow(1, "CHOPP", 1, 10, "BAR"), TicketRow(2, "FILE", 1, 50, "COZINHA")};
    Sale(60, {{1, "CHOPP", 1, 10}, {2, "FILE", 1, 50}});
    // The kitchen printer cannot write its jobs: the bar ticket is printed and marked, the kitchen's not.
    QDir().mkpath(TPrinter::SpoolFolder());
    // A plain file with the name of the kitchen's folder stops that folder from being created, so
    // the spooler cannot write there. The spool folder itself must exist first, since opening a
    // file does not create its parents.
    QFile blocker(VirtualPrinterFolder("COZINHA"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString errors = win::MapPath("c:\\rivurudi\\erros");
    // Emptied so that an error file found later comes from this run.
    QDir(errors).removeRecursively();
    vcltest::ExpectDialog("pasta de impressão");
    TOutcome out = Run(ctx, true);
    EXPECT_EQ(out.Files, QStringList{"BAR/MIRAV FICHA - 0001.pdf"});
    EXPECT_TRUE(out.Error.contains("pasta de impressão")) << out.Error.toStdString();
    // What has been printed keeps its mark even though the run failed afterwards; resending both
    // would print the drink a second time.
    EXPECT_EQ(Printed(1), "S");
    EXPECT_EQ(Printed(2), "");
    QDirIterator files(errors, QDir::Files);
    // The assertion guards next(), which has nothing to return when no error was filed.
    ASSERT_TRUE(files.hasNext());
    QFile filed(files.next());
    ASSERT_TRUE(filed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(filed.readAll().contains("cadImprimeFichaF"));
    vcltest::Verify();

    // An order-pad query on a missing column stops the first ticket: nothing is marked.
    QFile::remove(VirtualPrinterFolder("COZINHA"));
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = NULL");
    ctx.Screen.Mesa.clear();
    vcltest::ExpectDialog("Erro no banco de dados");
    out = Run(ctx, true, [&](TcadImprimeFichaF& f) {
        // The query runs while the first ticket is being put together, before any job is handed to
        // the printer. That is why not even the bar ticket comes out and both items stay pending.
        f.OrderPad = [&](bool, bool) { return st.Value("select min(venda.nota_mesa_x) from venda").toInt(); };
    });
    EXPECT_TRUE(out.Files.isEmpty());
    EXPECT_FALSE(out.Error.isEmpty());
    EXPECT_EQ(Printed(1), "");
    EXPECT_EQ(Printed(2), "");
}

TEST_F(PosTicketTest, CheckoutAfterAReceiptHoldsOnlyTheTicket)
{
    // Printers per station: the groups' own rows name none.
    Company("EMPRESA_IMPGRUPOCAIXA = 'S'");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA) VALUES (1, 'BEBIDAS', 'NENHUMA')");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA) VALUES (2, 'PRATOS', 'NENHUMA')");
    // The printers come from these rows of station 1. The groups themselves say "NENHUMA", so
    // reading the group's own printer would show up at once in the rows checked below.
    st.Exec("INSERT INTO CAD_IMPGRUPO (IMPGRUPO_CODIGO, CODIGO_GRUPO, ECF_CODIGO, GRUPO_IMPRESSORA) VALUES (1, 1, 1, "
            "'BAR')");
    st.Exec("INSERT INTO CAD_IMPGRUPO (IMPGRUPO_CODIGO, CODIGO_GRUPO, ECF_CODIGO, GRUPO_IMPRESSORA) VALUES (2, 2, 1, "
            "'COZINHA')");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 1 WHERE COD_PRODUTO = 1");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 2, PROD_IMPRIMEFICHA = 'S' WHERE COD_PRODUTO = 3");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 2, PROD_IMPRIMEFICHA = 'N' WHERE COD_PRODUTO = 2");
    Sale(70, {{1, "X", 2, 15}, {2, "Y", 1, 4}, {3, "SEM FICHA", 1, 1}, {4, "CANCELADO", 1, 1}});
    // Item 1 goes to the kitchen through product 3 and item 2 to the bar through product 1. Item 3
    // has the product that prints no ticket, and item 4, with its single unit cancelled, has
    // nothing left to prepare.
    for (const auto& [item, product] : {std::pair{1, 3}, {2, 1}, {3, 2}, {4, 1}})
        st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = ? WHERE COD_VENDAITEM = ?", {product, item});
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE COD_VENDAITEM = 4");
    // The end-of-sale form has just printed its payment receipt.
    print::TReceipt receipt;
    receipt.Add("COMPROVANTE DE PAGAMENTO");
    // The receipt goes to the printer that the checkout tickets also use, so text left over from
    // it would appear on the first ticket.
    ASSERT_TRUE(print::PrintReceipt(receipt, "NOVO", "TERMICA").isEmpty());
    for (bool byGroup : {false, true})
        for (bool perUnit : {false, true}) {
            // All four combinations use the same sale, so the marks of the round before are
            // cleared.
            st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = NULL");
            // An "N" has to count as pending just like NULL: item 2 is still expected among the
            // rows.
            st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'N' WHERE COD_VENDAITEM = 2");
            Ficha::TRunContext ctx = TicketContext();
            ctx.Options.TicketsByGroup = byGroup;
            ctx.Options.TicketPerUnit = perUnit;
            ctx.Rows = Ficha::CheckoutRows(*st.db->Database(), 70, 1);
            QStringList rows;
            for (const Ficha::TItemRow& r : ctx.Rows) rows << QString("%1 %2").arg(r.Item).arg(r.Printer[0]);
            // The order follows the group and not the item code, so item 2 for the bar comes
            // before item 1. Items 3 and 4 are already filtered out here, before the form sees the
            // rows.
            ASSERT_EQ(rows, (QStringList{"2 BAR", "1 COZINHA"}));
            const TOutcome out = Run(ctx, false);
            ASSERT_FALSE(out.Texts.isEmpty());
            for (const QString& text : out.Texts) {
                // The ticket opens with its own blank header line, which shows that nothing was
                // written ahead of it.
                EXPECT_TRUE(text.startsWith(" \n")) << text.toStdString();
                EXPECT_FALSE(text.contains("COMPROVANTE")) << text.toStdString();
            }
            // X has two units, so the number of files changes with perUnit; looking at the first
            // and the last one holds in both cases.
            if (byGroup)
                EXPECT_TRUE(out.Files.first().startsWith("BAR/") && out.Files.last().startsWith("COZINHA/"))
                    << out.Files.join(", ").toStdString();
            else EXPECT_TRUE(out.Files.first().startsWith("TERMICA/")) << out.Files.join(", ").toStdString();
            EXPECT_EQ(Printed(1), "S");
            EXPECT_EQ(Printed(2), "S");
            // Items that CheckoutRows left out must not be marked by the run either.
            EXPECT_EQ(Printed(3), "");
            EXPECT_EQ(Printed(4), "");
        }
}

TEST_F(PosTicketTest, GoldenDeliveryTicket)
{
    Ficha::TRunContext ctx = TicketContext();
    ctx.Options.SinglePrinter = true;
    // The fields are filled by position, so adding or moving a member of this structure shifts the
    // texts that follow it.
    ctx.Screen = {"",
                  "",
                  "JOAO PEREIRA",
                  "S",
                  true,
                  "RUA DAS FLORES 120 APTO 31 BLOCO B",
                  "DINHEIRO TROCO PARA 100",
                  "SEM CEBOLA",
                  "(65) 3333-4444",
                  "CENTRO",
                  "89,50",
                  true};
    Ficha::TItemRow pizza = TicketRow(1, "PIZZA", 1, 62);
    pizza.PizzaTamanho = "1/2";
    pizza.PizzaBorda = "S";
    pizza.PizzaSaborBorda = "CATUPIRY";
    pizza.PizzaSabor[0] = "CALABRESA";
    pizza.PizzaSabor[1] = "PORTUGUESA";
    // The drink belongs to the bar, but with the single printer option it shares the one delivery
    // ticket with the pizza and the cheese.
    Ficha::TItemRow soda = TicketRow(2, "REFRIGERANTE 2L", 2, 9.5, "BAR");
    soda.Funcionario = "MARIA DA SILVA";
    ctx.Rows = {pizza, soda, TicketRow(3, "QUEIJO", 0.35, 20)};
    ctx.ImprimeTodos = true;
    Sale(80, {{1, "PIZZA", 1, 62}, {2, "REFRIGERANTE 2L", 2, 9.5}, {3, "QUEIJO", 0.35, 20}});
    QString dump;
    const TOutcome out = Run(ctx, true, [&](TcadImprimeFichaF& f) {
        // The recording function is copied before it is replaced, and the new one holds that copy
        // by value: this local is gone when the jobs are printed inside ShowModal, while dump
        // lives on in the test.
        const auto print = f.PrintJob;
        f.PrintJob = [&, print](const Ficha::TJob& job) {
            dump = job.Ticket.Dump();
            return print(job);
        };
    });
    ASSERT_EQ(out.Files, QStringList{"ENTREGA/MIRAV FICHA - 0001.pdf"});
    // Two golden files cover two stages: the dump has the font of each line, which the text taken
    // from the PDF cannot show, and the PDF text shows how the lines were laid out on paper.
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/ficha_entrega_linhas.txt", dump.toUtf8() + "\n"));
    QProcess p;
    // Needs pdftotext on the path; the final "-" sends the text to standard output, where it is
    // read below.
    p.start("pdftotext", {"-layout", TPrinter::SpoolFolder() + "/" + out.Files.first(), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/ficha_entrega.txt", p.readAllStandardOutput()));
}

// A reprint of a pizza, an açaí cup and a pasta dish with their compositions read from the database.
TEST_F(PosTicketTest, GoldenReprintWithCompositions)
{
    // The pasta lines depend on the line of business: a snack bar prints them, a market does not.
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Sale(82, {{1, "PIZZA", 1, 50}, {2, "AÇAÍ PERSONALIZADO", 2, 15}, {3, "MACARRÃO", 1, 32}});
    st.Exec("INSERT INTO CAD_ACAI (ACAI_CODIGO, NOTA_FISCAL, COD_VENDAITEM, ACAI_TIPO, ACAI_TAMANHO, ACAI_LIVRE2, "
            "ACAI_LIVRE7, ACAI_EXTRA3_1, "
            "ACAI_FRUTA3, ACAI_COBERTURA1, ACAI_OBS) VALUES (4, 82, 2, 'AÇAÍ NATURAL', 'TIGELA 500 ML', 'GRANOLA', "
            "'LEITE EM PÓ', "
            "'CREME DE AVELA COM CACAU!', 'MORANGO', 'CHOCOLATE', 'SEM GELO')");
    st.Exec("INSERT INTO CAD_MACARRAO (MACARRAO_CODIGO, NOTA_FISCAL, COD_VENDAITEM, MACARRAO_MASSA2, MACARRAO_MOLHO1, "
            "MACARRAO_INGREDIENTE9, "
            "MACARRAO_INGREDIENTE12, MACARRAO_TAMANHO, MACARRAO_QTDE) VALUES (1, 82, 3, 'ESPAGUETE', 'BOLONHESA', "
            "'BACON', 'MILHO', '500GR', 1)");
    Ficha::TRunContext ctx = TicketContext();
    ctx.Options.SinglePrinter = true;
    ctx.Screen.Entregar = "N";
    Ficha::TItemRow pizza = TicketRow(1, "PIZZA", 1, 50);
    // Set by hand because TicketRow leaves it unset; the dish below needs it too, as its
    // composition is found by sale and item.
    pizza.Sale = 82;
    pizza.PizzaTamanho = "1/1";
    pizza.PizzaSabor[0] = "MUSSARELA";
    Ficha::TItemRow cup = TicketRow(2, "AÇAÍ PERSONALIZADO", 2, 15);
    cup.Sale = 82;
    // The cup is found by this code, the key of the CAD_ACAI row above.
    cup.AcaiCodigo = 4;
    Ficha::TItemRow dish = TicketRow(3, "MACARRÃO", 1, 32);
    dish.Sale = 82;
    ctx.Rows = {pizza, cup, dish};
    ctx.ImprimeTodos = true;
    // No composition hook is replaced here, so the lines come from the form's own reading of the
    // two tables, in contrast to the block test with stubbed hooks.
    const TOutcome out = Run(ctx, true);
    ASSERT_EQ(out.Files.size(), 1) << out.Error.toStdString();
    QProcess p;
    p.start("pdftotext", {"-layout", TPrinter::SpoolFolder() + "/" + out.Files.first(), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/ficha_composicoes.txt", p.readAllStandardOutput()));
}

TEST_F(PosTicketTest, TheLogoHeadsEveryTicket)
{
    // "cupom.bmp" stands in when "corvel.bmp" is missing.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(win::MapFileForWriting("c:\\rivurudi\\mirav\\imagens\\cupom.bmp"), "BMP"));
    Sale(90, {{1, "CHOPP", 1, 10}, {2, "FILE", 1, 50}});
    Ficha::TRunContext ctx = TicketContext();
    ctx.ImprimeTodos = true;
    ctx.Screen.Entregar = "N";
    ctx.Rows = {TicketRow(1, "CHOPP", 1, 10, "BAR"), TicketRow(2, "FILE", 1, 50)};
    // Holds copies of the lines, because the jobs are looked at after the form has closed.
    QList<Ficha::TLine> firsts;
    const TOutcome out = Run(ctx, true, [&](TcadImprimeFichaF& f) {
        const auto print = f.PrintJob;
        f.PrintJob = [&, print](const Ficha::TJob& job) {
            // The logo is expected as the very first line of the ticket, ahead of the header
            // texts.
            firsts << job.Ticket.Lines().first();
            return print(job);
        };
    });
    // One ticket for the bar and one for the kitchen; the logo has to be on both, not just on the
    // first of the run.
    ASSERT_EQ(out.Files.size(), 2);
    for (const Ficha::TLine& l : firsts) {
        EXPECT_TRUE(l.Picture.endsWith("cupom.bmp")) << l.Picture.toStdString();
        EXPECT_TRUE(l.PictureRtf.startsWith("{\\rtf1 {\\pict\\dibitmap ")) << l.PictureRtf.left(40).toStdString();
    }
    // The line model shows that a picture was asked for; listing the images of each PDF shows that
    // it was really drawn, and drawn once.
    for (const QString& f : out.Files) {
        QProcess images;
        images.start("pdfimages", {"-list", TPrinter::SpoolFolder() + "/" + f});
        ASSERT_TRUE(images.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size(), 3)
            << f.toStdString(); // header, rule, one picture
    }
}

TEST_F(PosTicketTest, TheItemScreenSendsThePendingItems)
{
    // Registers the checkout screens before the point of sale opens, so that the key typed below
    // can bring them up.
    CheckoutScreens::RegisterScreens();
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3) VALUES "
            "(1, 'BAR', 'BAR', 'NENHUMA', 'NENHUMA')");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3) VALUES "
            "(2, 'COZINHA', 'COZINHA', 'NENHUMA', 'NENHUMA')");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 1 WHERE COD_PRODUTO = 1");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 2 WHERE COD_PRODUTO = 3");
    Open();
    Ring("45");
    Ring("10001");
    Ring("45");
    QStringList files;
    // Both expectations are set before the key is typed, because the two windows open and close
    // inside that one call.
    vcltest::ExpectModal<TcadCancelaItemMercadoF>([](TcadCancelaItemMercadoF& f) { vcltest::FireTimer(f.timerclose); });
    vcltest::ExpectModal<TcadImprimeFichaF>([&](TcadImprimeFichaF& f) {
        EXPECT_EQ(f.Caption(), "Imprimindo");
        EXPECT_EQ(f.Label1->Caption(), "ENVIANDO IMPRESSÃO");
        vcltest::SavePng(&f, "imprimindo");
        EXPECT_TRUE(vcltest::LayoutFaults(&f).isEmpty()) << vcltest::LayoutFaults(&f).join("; ").toStdString();
        // The jobs are there to read once Timer1 has fired, and they are read before Timer4 ends
        // the form.
        vcltest::FireTimer(f.Timer1);
        for (const Ficha::TJob& job : f.Printed()) files << job.Title + "@" + job.Printer;
        // The point-of-sale texts reach the ticket: the total shown closes the last one.
        ASSERT_EQ(f.Printed().size(), 2);
        EXPECT_TRUE(f.Printed()[1].Ticket.Text().split('\n').contains("  TOT.CONTA: " + screen->label22->Caption()));
        EXPECT_FALSE(f.Printed()[0].Ticket.Text().contains("TOT.CONTA"));
        vcltest::FireTimer(f.Timer4);
    });
    // Z on the point of sale sends the pending items.
    vcltest::Type(screen->suiEdit1, "z");
    vcltest::Verify();
    EXPECT_EQ(files, (QStringList{"MIRAV FICHA@BAR", "MIRAV FICHA@COZINHA"}));
    // The number of marked items must equal the number of lines on the screen, so none of the
    // items rung up was left pending.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VENDAITEM_IMPRIMIU = 'S'",
                       {screen->CurrentSale()})
                  .toInt(),
              Lines());
    // PrintJob is not replaced here, so the file proves that the form spools by itself, with the
    // bar's items together in one job.
    EXPECT_EQ(QDir(VirtualPrinterFolder("BAR")).entryList(QDir::Files), QStringList{"MIRAV FICHA - 0001.pdf"});
}
