// The point of sale's header fields without the screen: where a key moves from the table, comanda
// and seller fields, the merge's comanda, the sale row as the commands take it, the line's seller
// for the bill, the receivables console, the price table of a code and the neighbourhood list; and
// the prints that mark their lines: the vouchers and a ticket pass; and the receipt's and the
// tickets' text of one stored sale in each way they read it.

#include "MoneyRowsSale.h"
#include "PosFixture.h"
#include "platform/devices/MP2032.h"
#include "platform/print/ReceiptPrinter.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoFichas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace H = cadVendaMercadoCabecalho;
using cadVendaMercadoRules::TLoadFocus;

// Runs HeaderKeyStep over a table of key presses. A row names the field, the key, an optional
// change to the plain header, and the expected focus and AddLine flag. F::None in the focus column
// means that the key leaves the focus where it is.
TEST(PosHeaderKeys, EachFieldMovesByItsKeysAndWhatIsShown)
{
    using F = TLoadFocus;
    using K = H::THeaderField;
    // The fields as a plain sale shows them: table, seller and code shown, nothing typed.
    const auto plain = [] {
        // The rows rely on what a default THeaderFields says: comanda, seller and table start as
        // empty, so a row that needs a typed value has to clear ComandaEmpty, SellerEmpty or
        // TableEmpty itself. The comanda starts hidden, which is why Enter in the table field goes
        // straight to the seller.
        H::THeaderFields f;
        f.Entry.TableShown = f.Entry.SellerShown = f.SellerEnabled = true;
        return f;
    };
    const struct {
        const char* what;
        K field;
        int key;
        // Left as {} where the plain header is enough. Calling an empty std::function throws, so
        // the loop tests it first.
        std::function<void(H::THeaderFields&)> also;
        F focus;
        bool addLine;
    } cases[] = {
        {"table, Esc", K::Table, VK_ESCAPE, {}, F::Code, false},
        {"table, left", K::Table, VK_LEFT, {}, F::Code, false},
        {"table, a digit stays", K::Table, '5', {}, F::None, false},
        {"table, Enter to the seller", K::Table, VK_RETURN, {}, F::SelectedSeller, false},
        {"table, right to an empty comanda", K::Table, VK_RIGHT, [](auto& f) { f.Entry.ComandaShown = true; },
         F::ComandaNumber, false},
        {"table, a typed comanda is passed", K::Table, VK_RETURN,
         [](auto& f) { f.Entry.ComandaShown = true, f.ComandaEmpty = false; }, F::SelectedSeller, false},
        {"table, a locked seller: the quantity", K::Table, VK_RETURN, [](auto& f) { f.SellerEnabled = false; },
         F::Quantity, false},
        {"table, the kept seller: the code", K::Table, VK_RETURN,
         [](auto& f) { f.SellerKept = true, f.Entry.SellerEmpty = false; }, F::SelectedCode, false},
        {"table, kept but no seller typed", K::Table, VK_RETURN, [](auto& f) { f.SellerKept = true; },
         F::SelectedSeller, false},
        {"comanda, Esc", K::Comanda, VK_ESCAPE, {}, F::TableField, false},
        {"comanda, left", K::Comanda, VK_LEFT, {}, F::TableField, false},
        {"comanda, down stays", K::Comanda, VK_DOWN, {}, F::None, false},
        {"comanda, Enter with a code puts it in", K::Comanda, VK_RETURN, [](auto& f) { f.CodeTyped = true; },
         F::MarkedCode, true},
        {"comanda, Enter to the seller", K::Comanda, VK_RIGHT, {}, F::Seller, false},
        {"comanda, tables only and no table", K::Comanda, VK_RETURN, [](auto& f) { f.Entry.OnlyTables = true; },
         F::TableField, false},
        {"comanda, tables only with a table", K::Comanda, VK_RETURN,
         [](auto& f) { f.Entry.OnlyTables = true, f.Entry.TableEmpty = false; }, F::Seller, false},
        {"comanda, no seller: the quantity", K::Comanda, VK_RETURN, [](auto& f) { f.Entry.SellerShown = false; },
         F::Quantity, false},
        {"seller, down opens the list", K::Seller, VK_DOWN, {}, F::SellerList, false},
        {"seller, page down too", K::Seller, VK_NEXT, {}, F::SellerList, false},
        {"seller, Enter", K::Seller, VK_RETURN, {}, F::Quantity, false},
        {"seller, Esc to the comanda", K::Seller, VK_ESCAPE, [](auto& f) { f.Entry.ComandaShown = true; },
         F::ComandaNumber, false},
        {"seller, left to the table", K::Seller, VK_LEFT, {}, F::TableField, false},
        {"seller, Esc without a table", K::Seller, VK_ESCAPE, [](auto& f) { f.Entry.TableShown = false; }, F::Code,
         false},
        {"seller, a letter stays", K::Seller, 'A', {}, F::None, false},
    };
    // The header is rebuilt for every row, so that a change made by one row cannot reach the next.
    for (const auto& c : cases) {
        H::THeaderFields f = plain();
        if (c.also) c.also(f);
        const H::THeaderStep step = H::HeaderKeyStep(c.field, c.key, f);
        // Compared as ints so that a failure prints two plain numbers beside the row's
        // description.
        EXPECT_EQ(int(step.Focus), int(c.focus)) << c.what;
        EXPECT_EQ(step.AddLine, c.addLine) << c.what;
    }
}

// MergeComanda trims the text and accepts a whole number or nothing: " 123 " gives 123, while
// "12a" and "1,5" give no value. Zero is a real answer, distinct from an empty field, and
// 12345678901 does not fit in 32 bits, hence the qint64.
TEST(PosHeaderKeys, TheMergeComandaIsAWholeNumber)
{
    const struct {
        const char* typed;
        std::optional<qint64> comanda;
    } cases[] = {{" 123 ", 123},
                 {"0", 0},
                 {"12345678901", 12345678901LL},
                 {"", std::nullopt},
                 {"   ", std::nullopt},
                 {"12a", std::nullopt},
                 {"1,5", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(H::MergeComanda(c.typed), c.comanda) << c.typed;
}

class PosHeaderRowsTest : public PosTest {
protected:
    // Stores an active neighbourhood. The city is a QVariant so that {} writes a NULL COD_IBGE, a
    // neighbourhood tied to no city. The values are bound in column order, which puts the fee
    // before the city, unlike the parameters.
    void Neighbourhood(const QString& name, const QVariant& city, double fee)
    {
        st.Exec(
            "INSERT INTO CAD_BAIRRO (BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA, COD_IBGE) VALUES (?, 'ATIVO', ?, ?)",
            {name, fee, city});
    }
};

// Follows one query through its states: closed, open without a row, and open on a row that leaves
// most columns NULL. ScreenSaleOf and the line seller functions must answer in all of them without
// the caller testing first.
TEST_F(PosHeaderRowsTest, TheSaleRowAndTheLinesSellerReadNullsAsNone)
{
    TQuery sale(dadosF->Dados);
    sale.SQL.Add("SELECT * FROM VENDA WHERE NOTA_FISCAL = :p");
    sale.ParamByName("p").SetValue(901);
    EXPECT_FALSE(H::ScreenSaleOf(sale).Row); // closed
    sale.Open();
    EXPECT_FALSE(H::ScreenSaleOf(sale).Row); // empty
    sale.Close();
    // The customer, the amount paid and the identification are left out, so they are NULL. The
    // checks below show what NULL becomes: no customer, a paid amount of 0 and an empty text.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_MESA, VENDA_ENTREGAR) VALUES (901, '77', 12.5, 0, "
            "'S')");
    // Opened again because the earlier result was read before the row existed.
    sale.Open();
    const cadVendaMercadoPlanos::TScreenSale s = H::ScreenSaleOf(sale);
    EXPECT_TRUE(s.Row);
    EXPECT_FALSE(s.Customer.has_value());
    EXPECT_TRUE(s.HasTable); // a table 0 is still a table typed
    EXPECT_EQ(s.Shown.Table, 0);
    EXPECT_EQ(s.Total, rtl::Currency(12.5));
    EXPECT_EQ(s.Paid, rtl::Currency(0));
    EXPECT_EQ(s.Nf, "77");
    EXPECT_EQ(s.Shown.Delivery, "S");
    EXPECT_TRUE(s.Shown.Identification.isEmpty());

    TQuery items(dadosF->Dados);
    items.SQL.Add("SELECT * FROM VENDAITEM WHERE NOTA_FISCAL = 901");
    items.Open();
    // With no line to read there is no column to hand over, and the seller is 0.
    EXPECT_TRUE(H::LineSellerColumns(items).isEmpty());
    EXPECT_EQ(H::LineSeller(items), 0);
    items.Close();
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, COD_FUNCIONARIO) VALUES (1, 901, 1, 7)");
    items.Open();
    EXPECT_EQ(H::LineSeller(items), 7);
    const SaleLines::TColumns columns = H::LineSellerColumns(items);
    // Asserted, because the next two checks index the list.
    ASSERT_EQ(columns.size(), 2);
    // The pairs are checked by position, so the order in which LineSellerColumns lists them is
    // part of what is expected.
    EXPECT_EQ(columns[0], qMakePair(QStringLiteral("ULTIMOFUC_COMMISSAO1"), QVariant(7)));
    EXPECT_EQ(columns[1], qMakePair(QStringLiteral("ULTIMOFUC_BONUS1"), QVariant(0))); // no bonus seller: 0
}

// The customer reaches the console as a text made of code and name, "5-MARIA SILVA". CustomerCode
// stays at -1 although the customer was found, so a caller must read CustomerText and PorCliente
// rather than the code.
TEST_F(PosHeaderRowsTest, TheReceivablesConsoleOpensOnTheCustomerAlone)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'MARIA SILVA', 'ATIVO')");
    const SalesScreens::TConsoleRequest r = H::CustomerConsole(*dadosF->Dados, 5);
    EXPECT_TRUE(r.PorCliente);
    EXPECT_EQ(r.CustomerText, "5-MARIA SILVA");
    EXPECT_FALSE(r.DocumentMode);
    EXPECT_EQ(r.CustomerCode, -1);
}

TEST_F(PosHeaderRowsTest, ThePriceTableOfACodeIsItsLinesUnitPrice)
{
    // The screen has to be open because its line settings and its station are passed to
    // CodePriceTable.
    Open();
    const auto table = [&](const QString& code) {
        return H::CodePriceTable(*dadosF->Dados, code, 0, screen->LineSettings(), screen->LineStation());
    };
    const cadVendaMercadoHandOver::TPriceTable found = table("789100000001");
    EXPECT_EQ(found.ProductName, "ARROZ 5KG");
    ASSERT_EQ(found.List1.size(), 10);
    // The second entry is the price of two units: 2 x 20,00 = 40,00.
    EXPECT_EQ(found.List1[1], "02 = 40,00");
    // A code that finds no product still returns full lists, with an empty name and zero prices,
    // so a reader can index them without checking. The second list carries on from the first: its
    // first entry is for 11 units.
    const cadVendaMercadoHandOver::TPriceTable unknown = table("5550001");
    EXPECT_TRUE(unknown.ProductName.isEmpty());
    ASSERT_EQ(unknown.List2.size(), 10);
    EXPECT_EQ(unknown.List2[0], "11 = 0,00");
}

TEST_F(PosHeaderRowsTest, TheNeighbourhoodListKeepsToTheCompanysCityAndShowsTheFeeAsMoney)
{
    // One neighbourhood in the company's city, one without a city and one elsewhere. The first fee
    // has thousands and cents so that its money format shows both separators.
    Neighbourhood("CENTRO", "5103403", 1234.5);
    Neighbourhood("SEM CIDADE", {}, 2);
    Neighbourhood("OUTRA CIDADE", "5108402", 3);
    TQuery list(dadosF->Dados);
    // A query that was not opened yet counts as no choice, as does one without rows at the end of
    // the test.
    EXPECT_FALSE(H::ChosenNeighbourhood(list));
    // Joins the names in the order the query gives them, then goes back to the first row. Without
    // that, the field reads and ChosenNeighbourhood after a call would meet the query at its end.
    const auto names = [&] {
        QStringList out;
        for (list.First(); !list.Eof(); list.Next()) out << list.FieldByName("DESCRICAO")->AsString();
        list.First();
        return out.join(',');
    };
    // The arguments are the query, the text searched for and the city. An empty text filters
    // nothing, and a neighbourhood without a city is listed along with those of the city.
    H::OpenNeighbourhoods(list, QString(), "5103403");
    EXPECT_EQ(names(), "CENTRO,SEM CIDADE");
    EXPECT_EQ(list.FieldByName("BAIRRO_VLTAXA")->DisplayText(), "1.234,50");
    const std::optional<H::TNeighbourhood> chosen = H::ChosenNeighbourhood(list);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Name, "CENTRO");
    EXPECT_DOUBLE_EQ(chosen->Fee, 1234.5);
    // The insert gives no code, so the test can ask for a positive one but not for a given number.
    EXPECT_GT(chosen->Code, 0);
    list.Close();
    // Without a company city just the neighbourhood that has none is left.
    H::OpenNeighbourhoods(list, QString(), QString());
    EXPECT_EQ(names(), "SEM CIDADE");
    list.Close();
    // "cid" is found inside both names whatever the case, and CENTRO drops out. OUTRA CIDADE comes
    // first although it was inserted last, so the list is sorted by name.
    H::OpenNeighbourhoods(list, "cid", "5108402");
    EXPECT_EQ(names(), "OUTRA CIDADE,SEM CIDADE");
    list.Close();
    H::OpenNeighbourhoods(list, "NADA", "5103403");
    EXPECT_FALSE(H::ChosenNeighbourhood(list));
}

// ---- Vouchers ----------------------------------------------------------------------------------

class PosVouchersTest : public PosTest {
protected:
    // The base SetUp has to come first, as it prepares the database and the products that the
    // UPDATE below puts into group 900.
    void SetUp() override
    {
        PosTest::SetUp();
        // The receipt's rows join each line to its group and its taxes.
        st.Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (900, 'ISENTO')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (900, 'MERCEARIA', 900)");
        st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 900");
    }
    // The run over the screen's sale; `logo` the picture on top of each voucher.
    std::optional<QString> Print(const QString& logo, bool onlyUnprinted = false)
    {
        // The printer writes to a memory port whose bytes are appended to `written`, so a test can
        // look at what would have reached the device.
        devices::TMp2032 printer([this](const QString& name) {
            auto port = std::make_unique<devices::TMemoryPort>(name);
            port->onWrite = [this](const QByteArray& bytes) { written += bytes; };
            return std::unique_ptr<devices::TDevicePort>(std::move(port));
        });
        // Cleared for each run, so that the counts in a test belong to the latest one. `written`
        // is not cleared and keeps the bytes of earlier runs.
        shown.clear();
        // Returns no value on success and the error text on failure, which is why a good run is
        // checked with EXPECT_FALSE. The last callback receives the progress texts, with an empty
        // one to clear the display.
        return cadVendaMercadoFichas::PrintVouchers(
            *dadosF->Dados, printer, {screen->CurrentSale(), onlyUnprinted, -1, logo, "CAIXA", 0},
            [](const QString&) { return QString(); }, [this](const QString& text) { shown << text; });
    }
    // Counts the sale's lines whose VENDAITEM_IMPRIMIU is still NULL, read from the database
    // rather than from the screen.
    int Unprinted()
    {
        return st
            .Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VENDAITEM_IMPRIMIU IS NULL",
                   {screen->CurrentSale()})
            .toInt();
    }
    QStringList shown;
    QByteArray written;
};

// The whole life of a voucher run over two lines with three units between them: a failure, a
// complete run, and a run with nothing left to do.
TEST_F(PosVouchersTest, EachWholeUnitIsAVoucherAndAFailureLeavesTheLinesUnprinted)
{
    Open();
    Ring("45", "2");
    Ring("10001", "1");
    ASSERT_EQ(Unprinted(), 2);

    // No picture to print: the first voucher fails, shown and then cleared, nothing marked.
    const std::optional<QString> failed = Print(QDir::temp().filePath("no-such-logo.bmp"));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->isEmpty());
    // One text for the voucher being printed and an empty one that clears it, even though the
    // printing failed.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("ARROZ 5KG"));
    EXPECT_TRUE(shown[1].isEmpty());
    // Both lines keep their NULL mark, so the next run prints them from the start.
    EXPECT_EQ(Unprinted(), 2);

    // The picture lives in a temporary folder that is removed with the object at the end of the
    // test.
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.bmp");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(logo, "BMP"));
    EXPECT_FALSE(Print(logo));
    EXPECT_EQ(shown.filter("ARROZ 5KG").size(), 2); // two units, two vouchers
    EXPECT_EQ(shown.filter("FEIJAO").size(), 1);
    // An empty text follows each of the three vouchers, so the display is cleared between them and
    // not just at the end.
    EXPECT_EQ(shown.filter(QRegularExpression("^$")).size(), 3);
    EXPECT_TRUE(written.contains("FEIJAO"));
    EXPECT_EQ(Unprinted(), 0);

    // The order tickets' run leaves out what went out already.
    EXPECT_FALSE(Print(logo, true));
    EXPECT_TRUE(shown.isEmpty());
}

// Sends the same pass twice, first to a printer that reports an error and then to one that accepts
// it. The lines are marked after the delivery succeeds, so a failed pass can be sent again.
TEST_F(PosVouchersTest, ATicketPassMarksItsLinesOnlyOnceDelivered)
{
    Open();
    Ring("45");
    Ring("10001");
    const int sale = screen->CurrentSale();
    cadVendaMercadoPlanos::TReceiptPass pass;
    pass.In.Ticket = true;
    pass.In.Group = "COZINHA";
    // The pass holds the key of the sale's first line and not of the second, so the test can tell
    // marking the pass's lines from marking the whole sale.
    pass.Keys = {st.Value("SELECT MIN(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt()};
    QStringList handed;
    // Builds a delivery function that stores the text it is handed and returns the given error,
    // empty for success. The error is captured by copy because the parameter is gone by the time
    // the function runs.
    const auto printer = [&handed](const QString& error) {
        return [&handed, error](const print::TReceipt& r) {
            handed << r.Text();
            return error;
        };
    };
    const QDateTime now(QDate(2026, 3, 9), QTime(20, 15));
    const cadVendaMercadoFichas::TPrintedPass failed =
        cadVendaMercadoFichas::PrintPass(*dadosF->Dados, sale, pass, "SEM CEBOLA", now, printer("Sem papel."));
    EXPECT_EQ(failed.Error, "Sem papel.");
    ASSERT_EQ(handed.size(), 1);
    // The composed text comes back even when the delivery fails, and it is the very text the
    // printer was handed.
    EXPECT_EQ(failed.Text, handed[0]);
    EXPECT_TRUE(failed.Text.contains("LOCAL: COZINHA"));
    EXPECT_TRUE(failed.Text.contains("SEM CEBOLA"));
    EXPECT_EQ(Unprinted(), 2);
    const cadVendaMercadoFichas::TPrintedPass delivered =
        cadVendaMercadoFichas::PrintPass(*dadosF->Dados, sale, pass, QString(), now, printer(QString()));
    EXPECT_TRUE(delivered.Error.isEmpty());
    // With no remark passed the heading for it is left out too.
    EXPECT_FALSE(delivered.Text.contains("OBSERVAÇÃO"));
    EXPECT_EQ(Unprinted(), 1); // the pass's line alone
}

// One stored sale, paid in cash, by card and in two instalments, read and composed in each way a
// pass reads it: two lines of one product at one price and two weighed lines of another, a line
// cancelled, one already sent to its printer, a pizza with its flavours, a customer with an
// agreement partner. The texts were taken from the receipt as it read the sale in one statement.
class PosReceiptTextTest : public PosVouchersTest {
protected:
    // Builds the stored sale in a fixed order: register rows, then the lines rung up on the
    // screen, then the closing, then direct updates for what the screen does not set here. The
    // updates come last because they need the sale's number and its lines.
    void SetUp() override
    {
        PosVouchersTest::SetUp();
        Product(4, 46, "789100000004", "OLEO DE SOJA", 10.0, 30);
        Product(5, 47, "789100000005", "MASSA", 5.0, 30);
        st.Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO, ALIQ_CUPOM) VALUES (901, 'TRIBUTADO', '18')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS, GRUPO_IMPRESSORA) VALUES (901, 'COZINHA', 901, "
                "'COZINHA')");
        // The base SetUp put the existing products into group 900. These two move to group 901,
        // whose printer is COZINHA, so that a pass for one group has lines to take and lines to
        // leave.
        st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 901, PROD_IMPRIMEFICHA = 'N' WHERE COD_PRODUTO IN (4, 5)");
        st.Exec("UPDATE GRUPO SET GRUPO_IMPRESSORA = 'BAR' WHERE CODIGO_GRUPO = 900");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (6, 'CONVENIO SAUDE', 'ATIVO')");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
            "CLI_CODIGO_CONVENIO) VALUES (5, 'MARIA', 'ATIVO', 12.5, 'FÍSICA', '52998224725', '123456', 6)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1000', '5', "
                "'9901', '7', 1, 'SP', '1', 'LOJA')");
        Open();
        // Two lines of the same product with 2 units each, so a summed reading can show 4 units on
        // one row where the detailed one shows two rows.
        Ring("45", "2");
        Ring("45", "2");
        Ring("46", "1");
        Ring("46", "1");
        Ring("47", "1");
        Ring("10001", "1");
        sale = screen->CurrentSale();
        cadFecharVendaGrava::TClosing c = moneyrowssale::CashCardAndTwoInstalments(*dadosF->Dados, sale, 1);
        // The number is written both to the closing and to its row, so that the two agree when the
        // closing is recorded.
        c.Nf = QString::number(sale);
        c.Row["NF"] = c.Nf;
        cadFecharVendaGrava::Record(*dadosF->Dados, c);
        st.Exec("UPDATE VENDA SET COD_CLIENTE = 5, NOTA_VLAPRAZO = 60 WHERE NOTA_FISCAL = ?", {sale});
        // Changed after the lines were rung up: the unit makes the two lines of product 4 weighed
        // ones for the readings, without affecting how they were entered.
        st.Exec("UPDATE PRODUTOS SET UNIDADE = 'KG' WHERE COD_PRODUTO = 4");
        // The start time comes from the line's key, so consecutive keys lie one minute apart and
        // the lines have a definite order in time.
        st.Exec("UPDATE VENDAITEM SET INICIO = DATEADD(COD_VENDAITEM MINUTE TO TIMESTAMP '2026-03-10 10:00:00') "
                "WHERE NOTA_FISCAL = ?",
                {sale});
        // Resets the marks of the whole sale, so that the last update leaves exactly the first
        // line as sent. Swapping these two updates would leave no line marked.
        st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = NULL WHERE NOTA_FISCAL = ?", {sale});
        st.Exec("UPDATE VENDAITEM SET SERVICO = 'PIZZA', PIZZA_TAMANHO = '1m', PIZZA_BORDA = 'S', PIZZA_SABOR1 = "
                "'CALABRESA', "
                "PIZZA_SABOR2 = 'MUSSARELA', PIZZA_OBS = 'SEM CEBOLA' WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 5",
                {sale});
        // A line counts as cancelled here when its cancelled quantity equals the quantity sold.
        st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = QTDE WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 3", {sale});
        st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S' WHERE COD_VENDAITEM = (SELECT MIN(COD_VENDAITEM) FROM "
                "VENDAITEM WHERE NOTA_FISCAL = ?)",
                {sale});
    }
    // Composes one pass and returns its text, followed by the lines it would mark. The settings
    // come from the two small tables, and a column missing from them reads as an empty text.
    QString Text(bool detailed, bool ticket, bool reprint, const QString& group)
    {
        const QHash<QString, QString> company{{"EMPRESA_F7DETALHADO", detailed ? "S" : "N"},
                                              {"EMPRESA_IMPRIME_GRUPO", group.isEmpty() ? "N" : "S"},
                                              {"FANTASIA", "MERCADO CENTRAL"},
                                              {"TELEFONE", "(11) 3333-4444"},
                                              {"CNPJ", "11222333000181"}};
        const QHash<QString, QString> station{{"ECF_MARGEM_ESQ", "0"}, {"ECF_LINHAS_SALTAR", "0"}};
        cadVendaMercadoPlanos::TReceiptPassIn in;
        in.Sale = sale;
        in.Group = group;
        // Grouping is switched on by the name of a group, so an empty name stands for a pass over
        // the whole sale.
        in.ByGroup = !group.isEmpty();
        in.Ticket = ticket;
        in.Reprint = reprint;
        in.Screen.Customer = 5;
        in.User = "CAIXA";
        cadVendaMercadoPlanos::TReceiptPass pass = cadVendaMercadoPlanos::ReceiptPass(
            *dadosF->Dados, in, [&](const QString& c) { return company.value(c); },
            [&](const QString& c) { return station.value(c); });
        // Replaces the time of the pass before Compose runs. With the clock's own time the text
        // would differ from run to run.
        pass.In.Now = QDateTime(QDate(2026, 3, 10), QTime(12, 30));
        QString text = cadVendaMercadoCupom::Compose(pass.In).Text();
        QStringList keys;
        // Keys are written as distances from the sale's first line, so the text does not depend on
        // the numbers the database gives out. The test has to set `first` before it calls Text.
        for (int key : pass.Keys) keys << QString::number(key - first);
        return text + "KEYS: " + keys.join(',') + "\n";
    }
    // Lists the rows the vouchers are made from as name, quantity and total. The callback answers
    // the same mark for whatever setting is asked, which selects the detailed or the summed
    // reading.
    QString Vouchers(bool detailed, bool onlyUnprinted)
    {
        const QString mark = detailed ? "S" : "N";
        QString text;
        for (const cadVendaMercadoCupom::TReceiptRow& r : cadVendaMercadoPlanos::VoucherRows(
                 *dadosF->Dados, sale, onlyUnprinted, [&](const QString&) { return mark; }))
            text += QString("%1 %2 %3\n").arg(r.NomeProduto).arg(r.Qtde).arg(r.VlTotal.ToDouble());
        return text;
    }
    int sale = 0;
    int first = 0;
};

// Collects six passes and four voucher lists in one text and compares it with one stored file. The
// headings and the order of the cases are part of that text, so renaming or moving a case changes
// the expected file.
TEST_F(PosReceiptTextTest, EachPassOfAStoredSaleKeepsItsText)
{
    first = st.Value("SELECT MIN(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt();
    struct Case {
        const char* name;
        bool detailed, ticket, reprint;
        const char* group;
    };
    const Case cases[] = {
        {"receipt, lines in detail", true, false, false, ""},
        {"receipt, one product summed", false, false, false, ""},
        {"reprint, lines in detail", true, false, true, ""},
        {"reprint, one product summed, weighed lines apart", false, false, true, ""},
        {"tickets of the lines not sent", false, true, false, ""},
        {"tickets of one printer's group", true, true, false, "COZINHA"},
    };
    QString all;
    for (const Case& c : cases)
        all += QString("==== %1\n").arg(c.name) + Text(c.detailed, c.ticket, c.reprint, c.group);
    // Four combinations, detailed before summed, and within each the whole sale before the unsent
    // lines.
    for (bool detailed : {true, false})
        for (bool onlyUnprinted : {false, true})
            all += QString("==== vouchers, %1, %2\n")
                       .arg(detailed ? "in detail" : "summed", onlyUnprinted ? "not sent" : "all") +
                   Vouchers(detailed, onlyUnprinted);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/cupom_leituras.txt", all.toUtf8()));
}
