// The point of sale's header fields without the screen: where a key moves from the table, comanda
// and seller fields, the merge's comanda, the sale row as the commands take it, the line's seller
// for the bill, the receivables console, the price table of a code and the neighbourhood list; and
// the prints that mark their lines: the vouchers and a ticket pass.

#include "PosFixture.h"
#include "platform/devices/MP2032.h"
#include "platform/print/ReceiptPrinter.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoFichas.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace H = cadVendaMercadoCabecalho;
using cadVendaMercadoRules::TLoadFocus;

TEST(PosHeaderKeys, EachFieldMovesByItsKeysAndWhatIsShown)
{
    using F = TLoadFocus;
    using K = H::THeaderField;
    // The fields as a plain sale shows them: table, seller and code shown, nothing typed.
    const auto plain = [] {
        H::THeaderFields f;
        f.Entry.TableShown = f.Entry.SellerShown = f.SellerEnabled = true;
        return f;
    };
    const struct {
        const char* what;
        K field;
        int key;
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
    for (const auto& c : cases) {
        H::THeaderFields f = plain();
        if (c.also) c.also(f);
        const H::THeaderStep step = H::HeaderKeyStep(c.field, c.key, f);
        EXPECT_EQ(int(step.Focus), int(c.focus)) << c.what;
        EXPECT_EQ(step.AddLine, c.addLine) << c.what;
    }
}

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
    void Neighbourhood(const QString& name, const QVariant& city, double fee)
    {
        st.Exec(
            "INSERT INTO CAD_BAIRRO (BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA, COD_IBGE) VALUES (?, 'ATIVO', ?, ?)",
            {name, fee, city});
    }
};

TEST_F(PosHeaderRowsTest, TheSaleRowAndTheLinesSellerReadNullsAsNone)
{
    TQuery sale(dadosF->Dados);
    sale.SQL.Add("SELECT * FROM VENDA WHERE NOTA_FISCAL = :p");
    sale.ParamByName("p").SetValue(901);
    EXPECT_FALSE(H::ScreenSaleOf(sale).Row); // closed
    sale.Open();
    EXPECT_FALSE(H::ScreenSaleOf(sale).Row); // empty
    sale.Close();
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_MESA, VENDA_ENTREGAR) VALUES (901, '77', 12.5, 0, "
            "'S')");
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
    EXPECT_TRUE(H::LineSellerColumns(items).isEmpty());
    EXPECT_EQ(H::LineSeller(items), 0);
    items.Close();
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, COD_FUNCIONARIO) VALUES (1, 901, 1, 7)");
    items.Open();
    EXPECT_EQ(H::LineSeller(items), 7);
    const SaleLines::TColumns columns = H::LineSellerColumns(items);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0], qMakePair(QStringLiteral("ULTIMOFUC_COMMISSAO1"), QVariant(7)));
    EXPECT_EQ(columns[1], qMakePair(QStringLiteral("ULTIMOFUC_BONUS1"), QVariant(0))); // no bonus seller: 0
}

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
    Open();
    const auto table = [&](const QString& code) {
        return H::CodePriceTable(*dadosF->Dados, code, 0, screen->LineSettings(), screen->LineStation());
    };
    const cadVendaMercadoHandOver::TPriceTable found = table("789100000001");
    EXPECT_EQ(found.ProductName, "ARROZ 5KG");
    ASSERT_EQ(found.List1.size(), 10);
    EXPECT_EQ(found.List1[1], "02 = 40,00");
    const cadVendaMercadoHandOver::TPriceTable unknown = table("5550001");
    EXPECT_TRUE(unknown.ProductName.isEmpty());
    ASSERT_EQ(unknown.List2.size(), 10);
    EXPECT_EQ(unknown.List2[0], "11 = 0,00");
}

TEST_F(PosHeaderRowsTest, TheNeighbourhoodListKeepsToTheCompanysCityAndShowsTheFeeAsMoney)
{
    Neighbourhood("CENTRO", "5103403", 1234.5);
    Neighbourhood("SEM CIDADE", {}, 2);
    Neighbourhood("OUTRA CIDADE", "5108402", 3);
    TQuery list(dadosF->Dados);
    EXPECT_FALSE(H::ChosenNeighbourhood(list));
    const auto names = [&] {
        QStringList out;
        for (list.First(); !list.Eof(); list.Next()) out << list.FieldByName("DESCRICAO")->AsString();
        list.First();
        return out.join(',');
    };
    H::OpenNeighbourhoods(list, QString(), "5103403");
    EXPECT_EQ(names(), "CENTRO,SEM CIDADE");
    EXPECT_EQ(list.FieldByName("BAIRRO_VLTAXA")->DisplayText(), "1.234,50");
    const std::optional<H::TNeighbourhood> chosen = H::ChosenNeighbourhood(list);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Name, "CENTRO");
    EXPECT_DOUBLE_EQ(chosen->Fee, 1234.5);
    EXPECT_GT(chosen->Code, 0);
    list.Close();
    H::OpenNeighbourhoods(list, QString(), QString());
    EXPECT_EQ(names(), "SEM CIDADE");
    list.Close();
    H::OpenNeighbourhoods(list, "cid", "5108402");
    EXPECT_EQ(names(), "OUTRA CIDADE,SEM CIDADE");
    list.Close();
    H::OpenNeighbourhoods(list, "NADA", "5103403");
    EXPECT_FALSE(H::ChosenNeighbourhood(list));
}

// ---- Vouchers ----------------------------------------------------------------------------------

class PosVouchersTest : public PosTest {
protected:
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
        devices::TMp2032 printer([this](const QString& name) {
            auto port = std::make_unique<devices::TMemoryPort>(name);
            port->onWrite = [this](const QByteArray& bytes) { written += bytes; };
            return std::unique_ptr<devices::TDevicePort>(std::move(port));
        });
        shown.clear();
        return cadVendaMercadoFichas::PrintVouchers(
            *dadosF->Dados, printer, {screen->CurrentSale(), onlyUnprinted, -1, logo, "CAIXA", 0},
            [](const QString&) { return QString(); }, [this](const QString& text) { shown << text; });
    }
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
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("ARROZ 5KG"));
    EXPECT_TRUE(shown[1].isEmpty());
    EXPECT_EQ(Unprinted(), 2);

    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.bmp");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(logo, "BMP"));
    EXPECT_FALSE(Print(logo));
    EXPECT_EQ(shown.filter("ARROZ 5KG").size(), 2); // two units, two vouchers
    EXPECT_EQ(shown.filter("FEIJAO").size(), 1);
    EXPECT_EQ(shown.filter(QRegularExpression("^$")).size(), 3);
    EXPECT_TRUE(written.contains("FEIJAO"));
    EXPECT_EQ(Unprinted(), 0);

    // The order tickets' run leaves out what went out already.
    EXPECT_FALSE(Print(logo, true));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(PosVouchersTest, ATicketPassMarksItsLinesOnlyOnceDelivered)
{
    Open();
    Ring("45");
    Ring("10001");
    const int sale = screen->CurrentSale();
    cadVendaMercadoPlanos::TReceiptPass pass;
    pass.In.Ticket = true;
    pass.In.Group = "COZINHA";
    pass.Keys = {st.Value("SELECT MIN(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt()};
    QStringList handed;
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
    EXPECT_EQ(failed.Text, handed[0]);
    EXPECT_TRUE(failed.Text.contains("LOCAL: COZINHA"));
    EXPECT_TRUE(failed.Text.contains("SEM CEBOLA"));
    EXPECT_EQ(Unprinted(), 2);
    const cadVendaMercadoFichas::TPrintedPass delivered =
        cadVendaMercadoFichas::PrintPass(*dadosF->Dados, sale, pass, QString(), now, printer(QString()));
    EXPECT_TRUE(delivered.Error.isEmpty());
    EXPECT_FALSE(delivered.Text.contains("OBSERVAÇÃO"));
    EXPECT_EQ(Unprinted(), 1); // the pass's line alone
}
