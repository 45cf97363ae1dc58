// The kitchen tickets: composed as styled lines (read here as text), and printed by the named
// virtual printers of the station into PDF files, read back with pdftotext.

#include "ServerFixture.h"
#include "platform/print/Printers.h"
#include "platform/win/Registry.h"

#include <QDirIterator>
#include <QProcess>

using PrincipalRules::TTicketLine;

namespace {

// A ticket's lines as "size[B]|text".
QString Text(const cadImprimeFichaRules::TTicket& t)
{
    QStringList out;
    for (const auto& l : t.Lines())
        out << QString::number(l.Attrs.Size) + (l.Attrs.Bold ? "B" : "") + "|" +
                   (l.Picture.isEmpty() ? l.Text : QStringLiteral("[LOGO]"));
    return out.join('\n');
}

// valor is the total of the line, not the price of one: 0.5 for 5 gives a unit price of 10. A zero
// quantity gives a unit price of 0 instead of a division by zero.
TTicketLine Line(int item, std::optional<int> mesa, const QString& name, double qtde, double valor)
{
    TTicketLine l;
    l.Item = item;
    l.Mesa = mesa;
    l.Nome = name;
    l.Qtde = qtde;
    l.Valor = rtl::Currency(valor);
    l.Unit = rtl::Currency(qtde != 0 ? valor / qtde : 0);
    // The first printer column alone is filled, which is why the tests here compose column 0.
    l.Impressora[0] = "BAR";
    l.Login = "ana";
    return l;
}

// The clock is fixed so that the header is known to the letter: 20:15 on a ticket per table,
// 20:15:30 on a ticket per unit.
PrincipalRules::TTicketContext Context(bool perUnit = false)
{
    PrincipalRules::TTicketContext c;
    c.Now = QDateTime(QDate(2026, 3, 14), QTime(20, 15, 30));
    c.FichaPorFicha = perUnit;
    c.Rodape = "www.rivurudi.com.br";
    return c;
}

const QString kSeparator = " -" + QString(" -").repeated(31);

// A text as the ticket wraps it at 16 points, each line with its leading space.
QString Wrapped16(const QString& text)
{
    // Wrap itself breaks the expected text, so a test using this checks size, order and leading
    // space but does not fix where the breaks fall.
    QStringList out;
    for (const QString& l : PrincipalRules::Wrap(text, 16)) out << "16| " + l;
    return out.join('\n');
}

} // namespace

// The identification comes out in capitals while the remark keeps its case. The amount after a
// name is the line's total, so 2 cans at 5,00 show 10,00.
TEST(Tickets, ATicketListsTheLinesOfATableWithItsHeaderAndFooter)
{
    TTicketLine drink = Line(1, 12, "REFRIGERANTE LATA", 2, 10);
    drink.NotaIdentificacao = "mesa da janela";
    drink.Obs = "sem gelo";
    const auto jobs = PrincipalRules::ComposeTickets({drink, Line(2, 12, "SUCO DE LARANJA", 0.5, 5)}, 0, Context());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Printer, "BAR");
    EXPECT_EQ(
        Text(jobs[0].Ticket),
        QStringList({"16| Data: 14/03 20:15", "16| Cliente: MESA DA JANELA", "16| Comanda: 12", "16| Usuário: ana",
                     "16|" + kSeparator, Wrapped16("2-REFRIGERANTE LATA 10,00"), "12B| OBS:sem gelo",
                     "10|- - - - - - - - - - - - - - - - - - - - - - - - - - - - - -", "16| 0,5-SUCO DE LARANJA 5,00",
                     "10|- - - - - - - - - - - - - - - - - - - - - - - - - - - - - -", "10B| www.rivurudi.com.br"})
            .join('\n'));
}

// All three cases carry the same delivery data, so the table alone decides: 12 leaves the block
// out, 512 and an order without a table get it.
TEST(Tickets, ADeliveryOrATableFrom500EndsWithTheDeliveryBlock)
{
    struct TCase {
        std::optional<int> Mesa;
        bool Block;
        const char* Comanda;
    } cases[] = {
        {12, false, " Comanda: 12"}, {512, true, " Comanda: 512"}, {std::nullopt, true, " Comanda: P/ENTREGA"}};
    for (const TCase& c : cases) {
        TTicketLine l = Line(1, c.Mesa, "FILE A PARMEGIANA", 1, 40);
        l.Identificacao = "maria";
        l.Telefone = "9999-0000";
        l.Local = "rua a, 10";
        l.ObsEntrega = "troco para 50";
        const QString text = Text(PrincipalRules::ComposeTickets({l}, 0, Context())[0].Ticket);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QString("16|") + c.Comanda));
        // Comparing with c.Block checks both directions: the block, in this order and up to the
        // footer, is expected for 512 and must not be found for 12.
        EXPECT_EQ(
            text.contains("10B|- - - - DADOS P/ ENTREGA  - - - -\n10B|- - - - - - - - - - - - - - - - - - - - - - -\n"
                          "8B|CLIENTE: MARIA\n8B|TELEFONE: 9999-0000\n8B|LOCAL: RUA A, 10\n8B|OBS: TROCO PARA 50\n"
                          "8B|- - - - - - - - - - - - - - - - - - - - - - -\n10B| www.rivurudi.com.br"),
            c.Block);
    }
}

TEST(Tickets, APizzaListsItsSizeCrustAndFlavoursAndLongTextsAreWrapped)
{
    TTicketLine pizza = Line(1, 12, "PIZZA", 1, 50);
    pizza.PizzaTamanho = "GRANDE";
    pizza.PizzaBorda = "S";
    pizza.PizzaSaborBorda = "CATUPIRY";
    pizza.PizzaSabor[0] = "CALABRESA";
    // Index 1 stays empty, yet this text is labelled SABOR3: the number comes from the position in
    // the array, not from a count of the flavours given.
    pizza.PizzaSabor[2] = "QUATRO QUEIJOS COM MUITO OREGANO E AZEITONAS PRETAS";
    const QString text = Text(PrincipalRules::ComposeTickets({pizza}, 0, Context())[0].Ticket);
    EXPECT_TRUE(
        text.contains("16| 1-PIZZA 50,00\n10|  TAMANHO: GRANDE\n10|  BORDA RECHEADA: SIM\n10|  BORDA: CATUPIRY\n"
                      "10|  SABOR1: CALABRESA\n"))
        << text.toStdString();
    const QStringList wrapped = PrincipalRules::Wrap("SABOR3: QUATRO QUEIJOS COM MUITO OREGANO E AZEITONAS PRETAS", 10);
    ASSERT_GT(wrapped.size(), 1) << "wider than the 265-pixel box";
    for (const QString& w : wrapped) EXPECT_TRUE(text.contains("10|  " + w + "\n")) << w.toStdString();
    pizza.PizzaBorda = "N";
    EXPECT_TRUE(
        Text(PrincipalRules::ComposeTickets({pizza}, 0, Context())[0].Ticket).contains("  BORDA RECHEADA: NÃO"));
}

// All three lines name the printer BAR, so the change from table 12 to 14 is what splits them.
TEST(Tickets, LinesOfAnotherTableStartATicketOfTheirOwn)
{
    const auto jobs = PrincipalRules::ComposeTickets(
        {Line(1, 12, "REFRIGERANTE LATA", 1, 5), Line(2, 12, "SUCO DE LARANJA", 1, 10), Line(1, 14, "CERVEJA", 1, 12)},
        0, Context());
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(Text(jobs[0].Ticket).contains("SUCO DE LARANJA"));
    EXPECT_FALSE(Text(jobs[0].Ticket).contains("CERVEJA"));
    EXPECT_TRUE(Text(jobs[1].Ticket).contains("16| Comanda: 14\n"));
    EXPECT_TRUE(Text(jobs[1].Ticket).contains("CERVEJA"));
}

// The number of tickets is the quantity rounded with halves going to the even number, and at least
// one: 2.5 gives 2, 3.5 gives 4, and 0.4, which rounds to 0, still gives 1.
TEST(Tickets, OneTicketPerUnitCarriesTheUnitPrice)
{
    struct TCase {
        double Qtde;
        int Tickets;
    } cases[] = {{3, 3}, {2.5, 2}, {3.5, 4}, {0.4, 1}, {1, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Qtde);
        // The total grows with the quantity to keep the unit price at 40: 2.5 units cost 100, and
        // 100 / 2.5 is 40.
        const auto jobs =
            PrincipalRules::ComposeTickets({Line(1, 512, "FILE A PARMEGIANA", c.Qtde, 40 * c.Qtde)}, 0, Context(true));
        ASSERT_EQ(jobs.size(), c.Tickets);
        for (const auto& j : jobs) {
            const QString text = Text(j.Ticket);
            EXPECT_TRUE(
                text.startsWith("10| Data: 14/03 20:15:30\n10| Comanda: 512\n10| Usuário: ana\n16|" + kSeparator))
                << text.toStdString();
            EXPECT_TRUE(text.contains(Wrapped16("1-FILE A PARMEGIANA 40,00") + "\n"));
            // Table 512 brings the block on a ticket per table, so its absence here is due to the
            // mode, not to the table number.
            EXPECT_FALSE(text.contains("DADOS P/ ENTREGA")) << "a ticket per unit has no delivery block";
            EXPECT_TRUE(text.endsWith("10B| www.rivurudi.com.br"));
        }
    }
}

class PrintedTicketsTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "BAR;COZINHA");
        // Spooled returns every PDF it finds in a printer's folder, so files left by an earlier
        // test would spoil the counts.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
        hooks.Print = PrincipalRules::PrintOnPrinter;
        // The current printer takes the tickets whose printer is unknown. One test below changes
        // it, so it is chosen anew for each test.
        Printer().SetPrinterByName(TPrinter::VirtualPrinterName);
    }
    // The PDF files of a printer's folder, each one's text by pdftotext.
    QStringList Spooled(const QString& printer)
    {
        QStringList out;
        // QDirIterator promises no order, hence the sort below. A folder that does not exist
        // yields nothing, so a printer without tickets gives an empty list.
        QDirIterator it(VirtualPrinterFolder(printer), {"*.pdf"}, QDir::Files);
        QStringList files;
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString& f : files) {
            EXPECT_TRUE(QFileInfo(f).fileName().startsWith("MIRAV MOBILE")) << f.toStdString();
            QProcess p;
            p.start("pdftotext", {f, "-"});
            p.waitForFinished(30000);
            out << QString::fromUtf8(p.readAllStandardOutput());
        }
        return out;
    }
};

TEST_F(PrintedTicketsTest, DrinksGoToTheBarAndDishesToTheKitchen)
{
    // Each triple is product, quantity and line total. Three products make two tickets, because
    // the third one's group names no printer.
    Order(12, {{1, 2, 10}, {2, 1, 40}, {6, 1, 8}});
    const auto r = Import();
    EXPECT_EQ(r.Tickets, 2);
    const QStringList bar = Spooled("BAR"), kitchen = Spooled("COZINHA");
    ASSERT_EQ(bar.size(), 1);
    ASSERT_EQ(kitchen.size(), 1);
    EXPECT_TRUE(bar[0].contains("Comanda: 12"));
    EXPECT_TRUE(bar[0].contains("2-REFRIGERANTE LATA"));
    EXPECT_TRUE(bar[0].contains("10,00"));
    EXPECT_FALSE(bar[0].contains("FILE A PARMEGIANA"));
    EXPECT_TRUE(kitchen[0].contains("1-FILE A PARMEGIANA"));
    EXPECT_TRUE(kitchen[0].contains("40,00"));
    EXPECT_FALSE(kitchen[0].contains("MOLHO DA CASA")) << "a group naming NENHUMA prints nowhere";
    EXPECT_TRUE(kitchen[0].contains("www.rivurudi.com.br"));
    EXPECT_TRUE(Spooled(TPrinter::VirtualPrinterName).isEmpty());
}

TEST_F(PrintedTicketsTest, APrinterNoneHasPrintsOnTheCurrentOne)
{
    // The database receives \\SERVIDOR\CAIXA, the extra backslashes being C++ escapes. No virtual
    // printer is called CAIXA, so the ticket falls to the current one, COZINHA.
    Exec("UPDATE GRUPO SET GRUPO_IMPRESSORA='\\\\SERVIDOR\\CAIXA' WHERE CODIGO_GRUPO=1");
    Printer().SetPrinterByName("COZINHA");
    Order(12, {{1, 1, 5}});
    EXPECT_EQ(Import().Tickets, 1);
    ASSERT_EQ(Spooled("COZINHA").size(), 1);
    EXPECT_TRUE(Spooled("COZINHA")[0].contains("1-REFRIGERANTE LATA"));
    // A network name is chosen by what follows its server.
    Exec("UPDATE GRUPO SET GRUPO_IMPRESSORA='\\\\SERVIDOR\\bar' WHERE CODIGO_GRUPO=1");
    Order(12, {{1, 1, 5}});
    EXPECT_EQ(Import().Tickets, 1);
    // The lower-case bar finds BAR, so case does not matter. The count is 1 after two orders
    // because the first went to COZINHA.
    EXPECT_EQ(Spooled("BAR").size(), 1);
}

TEST_F(PrintedTicketsTest, OneTicketPerUnitPrintsEachUnit)
{
    // Three units for 120 become three tickets of 40,00, and each must land in a file of its own
    // instead of overwriting the one before.
    settings.FichaPorFicha = true;
    Order(12, {{2, 3, 120}});
    EXPECT_EQ(Import().Tickets, 3);
    const QStringList kitchen = Spooled("COZINHA");
    ASSERT_EQ(kitchen.size(), 3);
    for (const QString& t : kitchen) EXPECT_TRUE(t.contains("1-FILE A PARMEGIANA") && t.contains("40,00"));
}

TEST_F(PrintedTicketsTest, APrinterThatFailsIsFiledAndTheNextColumnStillPrints)
{
    // The hook answers with an error text; an empty answer means printed. The BAR job fails here
    // and the other goes on to the real print function.
    hooks.Print = [](const PrincipalRules::TTicketJob& job) {
        return job.Printer == "BAR" ? QString("Impressora desligada") : PrincipalRules::PrintOnPrinter(job);
    };
    Order(12, {{1, 1, 5}, {2, 1, 40}});
    const auto r = Import();
    EXPECT_EQ(r.Orders, 1);
    // The failed ticket is not counted, though its order counts as imported.
    EXPECT_EQ(r.Tickets, 1);
    EXPECT_EQ(ErrorFiles().trimmed(), "IMPRIMIR - Impressora desligada");
    EXPECT_EQ(Spooled("COZINHA").size(), 1);
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA").toDouble(), 45) << "the sale stands";
    // The pending lines are gone in spite of the failure, so the next import does not enter the
    // same sale twice.
    EXPECT_EQ(Count("CAD_VENDAMOBILE"), 0);
}
