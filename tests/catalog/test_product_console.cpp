// The product search console, its multiple change and the kit and recipe composition on a real
// database: searches by the sort column and the filters, the totals, the price by cost band, the
// multiple change all or nothing, and the lines of kits and recipes with their roll-up.

#include "catalog/SelecionaTabelaImpostosU.h"
#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadComposicaoU.h"
#include "catalog/pesqProdutosU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

namespace PP = pesqProdutosRules;

// Opens the search console, the multiple change and the composition forms on ten seeded products,
// and checks both what the forms show and what the tables hold. The helpers set a form's inputs
// before showing it, then type, press and read back. Expected dialogs and modal forms are queued
// before the action that raises them. The derived fixtures for the multiple change and the
// composition reuse this seed, so changing a product's name, price or stock here shifts expected
// lists, row positions and totals in many tests.
class ProductConsole : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'FERRAGENS')");
        // Subgroup 10 belongs to group 1 and subgroup 20 to group 2; the group change test depends
        // on that pairing.
        st.Exec("INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (10, 1, 'SUCOS')");
        st.Exec(
            "INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (20, 2, 'PREGOS')");
        // The one registered NCM. Any other value in the seed counts as missing for the filter on
        // products without an NCM.
        st.Exec("INSERT INTO CAD_NCM (NCM_CODIGO) VALUES ('22021000')");
        // code, short code, barcode, name, model, NCM, kind, stock, cost, status, group, subgroup
        Product(1, 101, "7891", "SUCO D'AGUA 100%", "LATA", "22021000", "MERCADORIA PARA REVENDA", 10, 2, "ATIVO", 1,
                10);
        Product(2, 102, "7892", "SUCO 100 ML", "CAIXA", nullptr, "MERCADORIA PARA REVENDA", 5, 3, "ATIVO", 1, 10);
        Product(3, 103, "7893", "PARAFUSO", "XY200", "", "MERCADORIA PARA REVENDA", 100, 0.1, "ATIVO", 2, 20);
        Product(4, 104, "7894", "XYLOFONE", "ABC", "00000000", "MERCADORIA PARA REVENDA", 1, 50, "ATIVO", 2,
                QVariant());
        // The short code 123456 equals digits two to seven of the barcode of product 6, so one
        // scanned label can name both products.
        Product(5, 123456, "7895", "QUEIJO", "", "99999999", "MERCADORIA PARA REVENDA", 0, 20, "ATIVO", QVariant(),
                QVariant());
        Product(6, 106, "2123456000017", "ETIQUETA", "", "22021000", "MERCADORIA PARA REVENDA", 0, 1, "ATIVO",
                QVariant(), QVariant());
        // The kit, the service and the room carry stock in the table, which lets a test tell a
        // shown 0 from a stored one.
        Product(7, 107, "7897", "CESTA", "", "22021000", "KIT", 4, 10, "ATIVO", QVariant(), QVariant());
        Product(8, 108, "7898", "INSTALACAO", "", "22021000", "SERVIÇO", 2, 5, "ATIVO", QVariant(), QVariant());
        Product(9, 109, "7899", "SUITE", "", "22021000", "APARTAMENTO", 3, 1, "ATIVO", QVariant(), QVariant());
        Product(10, 110, "7810", "VELHO", "", "22021000", "MERCADORIA PARA REVENDA", 1, 1, "INATIVO", QVariant(),
                QVariant());
        // A date well before the tests' fixed day, to show that inactivating the product again
        // keeps it.
        st.Exec("UPDATE PRODUTOS SET DT_INATIVO = '2020-05-01' WHERE COD_PRODUTO = 10");
    }
    // Inserts a product with a fixed sale price of twice its cost, a margin of 50 and no fiscal or
    // wholesale stock. An invalid QVariant for group or subgroup, or a null pointer for the NCM,
    // is bound as a typed null.
    void Product(int key, int code, const char* barcode, const char* name, const char* model, const char* ncm,
                 const char* kind, double stock, double cost, const char* status, const QVariant& group,
                 const QVariant& subgroup)
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, NOME_VULGAR, NCM, PROD_TIPOITEM, "
                "QT_ESTOQUE, "
                "QT_ESTOQUE_FISCAL, PROD_ESTOQ_ATACADO, CUSTO, STATUS, CODIGO_GRUPO, SUBGRUPO_CODIGO, VALOR_FIXO, "
                "VL_VENDA, PC_LUCRO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, 'S', ?, 50)",
                {key, code, barcode, name, model, ncm ? QVariant(ncm) : QVariant(QMetaType(QMetaType::QString)), kind,
                 stock, cost, status, group.isValid() ? group : QVariant(QMetaType(QMetaType::Int)),
                 subgroup.isValid() ? subgroup : QVariant(QMetaType(QMetaType::Int)), cost * 2});
    }
    // Business line, stock setting and user are assigned before the form is shown. The user code 7
    // is the one later expected in the log column.
    std::unique_ptr<TpesqProdutosF> Open(const QString& line = "LOJA")
    {
        auto f = std::make_unique<TpesqProdutosF>(nullptr, dadosF->Dados);
        f->LineOfBusiness = line;
        f->KeepsFiscalStock = "N";
        f->UserCode = 7;
        vcltest::ShowForm(f.get());
        return f;
    }
    // Walks the form's own query, so it moves the current row and leaves it on the first one. A
    // test that needs another row must Locate it afterwards.
    static QStringList Listed(TpesqProdutosF& f)
    {
        QStringList out;
        TQuery* q = f.qryPesquisa;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("NOME_PRODUTO")->AsString();
        q->First();
        return out;
    }
    static QStringList Search(TpesqProdutosF& f, const QString& text)
    {
        f.edPesquisa->SetText(text);
        vcltest::PressKey(f.edPesquisa, VK_RETURN);
        return Listed(f);
    }
    // A column name can't be bound as a parameter, so it is put into the text, while the product
    // key is bound.
    QVariant Value(const char* column, int product)
    {
        return st.Value(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE COD_PRODUTO = ?").arg(column), {product});
    }
    TStation st;
};

TEST_F(ProductConsole, SearchesByTheSortColumnAndTheFilters)
{
    auto f = Open();
    EXPECT_EQ(f->SortColumn(), "PRODUTOS.NOME_PRODUTO");
    // Every active product, by name.
    EXPECT_EQ(Search(*f, "").join(","),
              "CESTA,ETIQUETA,INSTALACAO,PARAFUSO,QUEIJO,SUCO 100 ML,SUCO D'AGUA 100%,SUITE,XYLOFONE");
    // Ten products are seeded and the inactive VELHO is left out, which gives nine.
    EXPECT_EQ(f->lblProdutos->Caption(), "Produtos (9)");
    // PARAFUSO has the model XY200 but isn't found, because the search looks at the name while the
    // list is sorted by name.
    EXPECT_EQ(Search(*f, "XY"), QStringList{"XYLOFONE"});
    // By model after its title is clicked: the name no longer counts.
    f->DBGrid1TitleClick(f->DBGrid1->ColumnByField("NOME_VULGAR"));
    EXPECT_EQ(f->SortColumn(), "PRODUTOS.NOME_VULGAR");
    // The click must repaint both titles: the newly sorted column and the one that lost the sort.
    EXPECT_EQ(f->DBGrid1->ColumnByField("NOME_VULGAR")->TitleColor(), 8868643);
    EXPECT_EQ(f->DBGrid1->ColumnByField("NOME_PRODUTO")->TitleColor(), 13798993);
    EXPECT_EQ(Search(*f, "XY"), QStringList{"PARAFUSO"});
    f->DBGrid1TitleClick(f->DBGrid1->ColumnByField("NOME_PRODUTO"));

    // Typed signs match literally.
    EXPECT_EQ(Search(*f, "100%"), QStringList{"SUCO D'AGUA 100%"});
    // The apostrophe must reach the database as data and not end a string. In the search before
    // this one, a percent sign taken as a wildcard would also have found SUCO 100 ML.
    EXPECT_EQ(Search(*f, "D'AGUA"), QStringList{"SUCO D'AGUA 100%"});
    // As a wildcard the underscore would match the blank after SUCO and find two products; taken
    // literally it finds none.
    EXPECT_EQ(Search(*f, "SUCO_").size(), 0);

    f->edPesquisa->SetText("");
    // Ticking the box reruns the search by itself, since the list is read next without pressing
    // Enter. The text is emptied first so that it doesn't narrow the result.
    f->chkSemNcm->SetChecked(true);
    // Four ways to lack a valid NCM: empty (PARAFUSO), not registered (QUEIJO), null (SUCO 100 ML)
    // and all zeros (XYLOFONE).
    EXPECT_EQ(Listed(*f).join(","), "PARAFUSO,QUEIJO,SUCO 100 ML,XYLOFONE");
    f->chkSemNcm->SetChecked(false);
    EXPECT_FALSE(Search(*f, "VELHO").contains("VELHO"));
    f->chkInativos->SetChecked(true);
    // The text VELHO is still in the edit, so the box alone turns an empty result into this one.
    EXPECT_EQ(Listed(*f), QStringList{"VELHO"});
}

TEST_F(ProductConsole, WeighedLabelCodeOnlyInASupermarket)
{
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {{"MERCADO", "ETIQUETA,QUEIJO"}, {"LOJA", "ETIQUETA"}};
    // In a market the label 2123456000017 also stands for short code 123456, which brings in
    // QUEIJO. In a shop it is just the barcode of ETIQUETA.
    for (const auto& c : cases) {
        auto f = Open(c.line);
        EXPECT_EQ(Search(*f, "2123456000017").join(","), c.expected) << c.line;
    }
    // The short code is cut out of a text of thirteen digits that begins with 2. The three cases
    // below each break one condition and come back unchanged: another first digit, twelve
    // characters, a letter among the digits.
    EXPECT_EQ(PP::SearchText("2123456000017", "MERCADO"), "123456");
    EXPECT_EQ(PP::SearchText("1123456000017", "MERCADO"), "1123456000017");
    EXPECT_EQ(PP::SearchText("212345600001", "MERCADO"), "212345600001");
    EXPECT_EQ(PP::SearchText("2123456A00017", "MERCADO"), "2123456A00017");
}

TEST_F(ProductConsole, KitsServicesAndRoomsShowNoStockButCountInTheTotals)
{
    auto f = Open();
    Search(*f, "");
    for (const char* name : {"CESTA", "INSTALACAO", "SUITE"}) {
        ASSERT_TRUE(f->qryPesquisa->Locate("NOME_PRODUTO", QString(name)));
        EXPECT_EQ(f->qryPesquisa->FieldByName("QT_ESTOQUE")->AsFloat(), 0) << name;
    }
    // 10 + 5 + 100 + 1 + 4 + 2 + 3 (the inactive one is not listed), at cost.
    EXPECT_EQ(f->edQtdeEstoque->Text(), "125,00");
    // 10x2 + 5x3 + 100x0.1 + 1x50 + 4x10 + 2x5 + 3x1 = 148. QUEIJO and ETIQUETA have no stock and
    // add nothing, while the kit, the service and the room count with their stored stock.
    EXPECT_EQ(f->edTotalCusto->Text(), "148,00");
}

TEST(ProductConsolePrice, ByCostBand)
{
    // A band is a cost ceiling and a margin in percent. The ceiling is inclusive: cost 10 takes 50
    // % and gives 15, while cost 50 passes the first band, takes 20 % and gives 60.
    const PP::TCostBands bands = {{10, 50}, {100, 20}};
    const struct {
        const char* fixed;
        double cost;
        const PP::TCostBands* bands;
        double expected;
    } cases[] = {
        {"S", 10, &bands, 99},                           // the stored price
        {"N", 10, nullptr, 11},                          // no bands: the product's margin of 10 %
        {"N", 10, &bands, 15},                           // the first band whose ceiling reaches the cost
        {"N", 50, &bands, 60},  {"N", 200, &bands, 200}, // above every band: no margin
    };
    const PP::TCostBands none;
    // A null pointer in the table stands for an empty list of bands. The product's own margin is
    // 10 and its stored price 99 throughout.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PP::ShownPrice(c.fixed, c.cost, 10, 99, c.bands ? *c.bands : none), c.expected)
            << c.fixed << " " << c.cost;
}

TEST_F(ProductConsole, ShowsThePriceOfTheCurrentRowAndTheMultipleCaption)
{
    // Product 2 costs 3, which is under the ceiling of 5, so a margin of 100 % gives 6,00. Product
    // 1 has a fixed price and keeps its stored 4,00.
    st.Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 5, 100)");
    st.Exec("UPDATE PRODUTOS SET VALOR_FIXO = 'N' WHERE COD_PRODUTO = 2");
    auto f = Open();
    Search(*f, "");
    ASSERT_TRUE(f->qryPesquisa->Locate("COD_PRODUTO", 2));
    EXPECT_EQ(f->edVlVenda->Text(), "6,00");
    ASSERT_TRUE(f->qryPesquisa->Locate("COD_PRODUTO", 1));
    EXPECT_EQ(f->edVlVenda->Text(), "4,00");
    EXPECT_EQ(f->btnVisualizar->Caption(), "Visualizar Cadastro");
    f->DBGrid1->SelectRow(0, true);
    f->DBGrid1->SelectRow(2, true);
    // The handler is called directly after the rows are selected, and the captions are read after
    // it.
    f->DBGrid1CellClick(nullptr);
    EXPECT_EQ(f->btnVisualizar->Caption(), "Alteração Múltipla");
    EXPECT_EQ(f->mnuAlterar->Caption(), "&Alteração Múltipla");
    // Rows 0 and 2 of the list by name are CESTA and INSTALACAO, products 7 and 8; ETIQUETA lies
    // between them.
    EXPECT_EQ(f->ChosenProducts(), (QList<int>{7, 8}));
    EXPECT_FALSE(vcltest::SavePng(f.get(), "product_console").isEmpty());
}

TEST_F(ProductConsole, VisualizarHandsTheProductToTheRegistrationScreen)
{
    auto f = Open();
    // Starts at -1, which is no product's key, so a callback that never ran can't pass for a
    // result.
    int shown = -1;
    f->ShowProduct = [&shown](int code) { shown = code; };
    Search(*f, "PARAFUSO");
    vcltest::PressKey(f->DBGrid1, VK_RETURN);
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ProductConsole, GeneralStockAdjustmentChangesEveryProduct)
{
    auto f = Open();
    f->SpedOnlyRun = true;
    // The flag is set after Open has already shown the form, so the show handler is run again to
    // bring up the stock buttons. A console opened without the flag keeps them hidden, as the end
    // of the test checks.
    f->FormShow(f.get());
    ASSERT_TRUE(f->btnMenosEstoque->Visible());
    Search(*f, "PARAFUSO");
    vcltest::Press(f->btnMenosEstoque);
    // One press takes one unit off: 100 becomes 99 here, and the unlisted product 10 goes from 1
    // to 0.
    EXPECT_EQ(Value("QT_ESTOQUE", 3).toDouble(), 99);
    EXPECT_EQ(Value("QT_ESTOQUE", 10).toDouble(), 0); // not listed, changed all the same
    EXPECT_EQ(Value("PROD_TIPOLOG", 10).toString(), "SUBTRAÇÃO GERAL");
    EXPECT_EQ(Value("USUARIO_LOG", 10).toInt(), 7);
    auto hidden = Open();
    EXPECT_FALSE(hidden->btnMaisEstoque->Visible());
}

// ---- Multiple change -------------------------------------------------------------------------

class ProductBulkChange : public ProductConsole {
protected:
    // Stands in for the console: it passes the product keys, the user and a fixed day, so that
    // dates written by the form can be compared. The rerun callback captures the fixture, which
    // outlives the form in these tests.
    std::unique_ptr<TSelecionaTabelaImpostosF> OpenChange(const QList<int>& products)
    {
        auto f = std::make_unique<TSelecionaTabelaImpostosF>(nullptr, dadosF->Dados);
        f->Products = products;
        f->UserCode = 7;
        f->Today = QDate(2026, 12, 17);
        f->RerunSearch = [this] { ++reruns; };
        vcltest::ShowForm(f.get());
        return f;
    }
    // Counts the requests to refresh the search: one after a successful change, none after a
    // failed one.
    int reruns = 0;
};

TEST_F(ProductBulkChange, RefusesAnUnknownNcm)
{
    auto f = OpenChange({1});
    f->chkNcm->SetChecked(true);
    vcltest::Type(f->edNcm, "12345678");
    vcltest::ExpectDialog("NCM INVÁLIDO!!");
    // The code is checked when the focus leaves the edit, so moving to the button is enough to
    // raise the dialog. The button isn't pressed.
    f->btnAlterar->SetFocus();
    vcltest::ProcessEvents();
    // Zero pending expectations proves that the dialog did appear; the edit must then be empty and
    // have the focus back.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(f->edNcm->Text().trimmed().isEmpty());
    EXPECT_TRUE(f->edNcm->Focused());
    // A known code passes.
    vcltest::Type(f->edNcm, "22021000");
    f->btnAlterar->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(f->edNcm->Text(), "22021000");
}

TEST_F(ProductBulkChange, WritesTheCheckedGroupsOnly)
{
    // Gives some tax columns a value first, so that finding them null later shows that they were
    // cleared.
    st.Exec("UPDATE PRODUTOS SET COD_CFOP_DENTRO = '5102', CST_FORA = '060', COD_CFOP_FORA_ENTRADA = '2102' WHERE "
            "COD_PRODUTO IN (1, 10)");
    auto f = OpenChange({1, 10});
    // The tax group is ticked but left blank, which writes null to its eight columns instead of
    // skipping them.
    f->chkImpostos->SetChecked(true);
    f->chkStatus->SetChecked(true);
    f->cbStatus->SetItemIndex(1);
    f->chkQtde->SetChecked(true);
    f->edQtde->SetText("7,5");
    // Choosing an option ticks the group's box by itself, as the next line checks.
    f->rgFicha->SetItemIndex(0);
    EXPECT_TRUE(f->chkFicha->Checked());
    vcltest::ExpectDialog("Alterado(s) com Sucesso!");
    vcltest::Press(f->btnAlterar);
    EXPECT_EQ(reruns, 1);
    for (int product : {1, 10}) {
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(Value(PP::TaxColumns()[i], product).isNull()) << PP::TaxColumns()[i];
        EXPECT_EQ(Value("STATUS", product).toString(), "INATIVO");
        EXPECT_EQ(Value("QT_ESTOQUE", product).toDouble(), 7.5);
        EXPECT_EQ(Value("PROD_IMPRIMEFICHA", product).toString(), "S");
        EXPECT_EQ(Value("PROD_TIPOLOG", product).toString(), "ALTERAÇÃO MANUAL");
        EXPECT_EQ(Value("USUARIO_LOG", product).toInt(), 7);
        EXPECT_EQ(Value("NCM", product).toString(), "22021000"); // untouched
        // The group wasn't ticked, so product 1 keeps its group and product 10 still has none.
        EXPECT_EQ(Value("CODIGO_GRUPO", product).isNull(), product == 10);
    }
    // An earlier date of inactivity stays; a new one is today's.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PRODUTO = 10 AND DT_INATIVO = '2020-05-01'").toInt(),
              1);
    // Product 1 was active until now, so it takes the day set in OpenChange.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PRODUTO = 1 AND DT_INATIVO = '2026-12-17'").toInt(), 1);
}

TEST_F(ProductBulkChange, NothingCheckedStillSucceedsUnchanged)
{
    auto f = OpenChange({3});
    vcltest::ExpectDialog("Alterado(s) com Sucesso!");
    vcltest::Press(f->btnAlterar);
    EXPECT_EQ(Value("NOME_VULGAR", 3).toString(), "XY200");
    EXPECT_EQ(Value("QT_ESTOQUE", 3).toDouble(), 100);
}

TEST_F(ProductBulkChange, AFailureOnOneProductLeavesEveryProductUnchanged)
{
    // The constraint rejects price 77 for product 3 alone, the third of five. A change that kept
    // the products written before the failure would show up in products 1 and 2.
    st.Exec("ALTER TABLE PRODUTOS ADD CONSTRAINT CK_TESTE_PRECO CHECK (NOT (COD_PRODUTO = 3 AND VL_VENDA = 77))");
    auto f = OpenChange({1, 2, 3, 4, 5});
    f->chkVlVenda->SetChecked(true);
    f->edVlVenda->SetText("77");
    vcltest::ExpectDialog("CK_TESTE_PRECO", mrOk);
    vcltest::Press(f->btnAlterar);
    // After a failure the search isn't rerun and the form stays open with its edits. None of the
    // five seeded prices is 77, so the loop below would catch any that had been written.
    EXPECT_EQ(reruns, 0);
    EXPECT_TRUE(f->isVisible());
    for (int product = 1; product <= 5; ++product) EXPECT_NE(Value("VL_VENDA", product).toDouble(), 77) << product;
}

TEST_F(ProductBulkChange, AGroupChangeClearsASubgroupOfAnotherGroup)
{
    auto f = OpenChange({1, 3});
    f->chkGrupo->SetChecked(true);
    f->cbGrupo->SetItemIndex(f->cbGrupo->Items().IndexOf("BEBIDAS"));
    // The handler is called directly to refill the subgroup list for the chosen group; BEBIDAS has
    // SUCOS alone.
    f->cbGrupoChange(f->cbGrupo);
    EXPECT_EQ(f->cbSubGrupo->Items().Count(), 1);
    vcltest::ExpectDialog("Alterado(s) com Sucesso!");
    vcltest::Press(f->btnAlterar);
    EXPECT_EQ(Value("CODIGO_GRUPO", 3).toInt(), 1);
    EXPECT_TRUE(Value("SUBGRUPO_CODIGO", 3).isNull());  // PREGOS belongs to FERRAGENS
    EXPECT_EQ(Value("SUBGRUPO_CODIGO", 1).toInt(), 10); // SUCOS is of BEBIDAS
}

TEST_F(ProductBulkChange, OpensFromTheConsoleOverTheSelectedRows)
{
    auto console = Open();
    Search(*console, "SUCO");
    console->DBGrid1->SelectRow(0, true);
    console->DBGrid1->SelectRow(1, true);
    // The callback runs while the modal form is open, so the whole change happens inside the press
    // on the console's button further down.
    vcltest::ExpectModal<TSelecionaTabelaImpostosF>([](TSelecionaTabelaImpostosF& f) {
        // The keys follow the list order: SUCO 100 ML (2) sorts before SUCO D'AGUA 100% (1).
        EXPECT_EQ(f.Products, (QList<int>{2, 1}));
        f.chkQtdeFiscal->SetChecked(true);
        f.edQtdeFiscal->SetText("3");
        vcltest::ExpectDialog("Alterado(s) com Sucesso!");
        f.btnAlterarClick(nullptr);
    });
    vcltest::Press(console->btnVisualizar);
    EXPECT_EQ(Value("QT_ESTOQUE_FISCAL", 1).toDouble(), 3);
    EXPECT_EQ(Value("QT_ESTOQUE_FISCAL", 2).toDouble(), 3);
}

// ---- Composition ---------------------------------------------------------------------------

class ProductComposition : public ProductConsole {
protected:
    void SetUp() override
    {
        ProductConsole::SetUp();
        // Plays the product record of the registration screen: a table filtered to product 7.
        row = std::make_unique<TTable>(dadosF->Dados);
        row->TableName = "PRODUTOS";
        row->SetFilter("COD_PRODUTO=7");
        row->SetFiltered(true);
        row->Open();
        // Fields can be assigned only while the record is in edit mode. The totals stay in this
        // buffer, so the tests read them from row and not from the database.
        row->Edit();
    }
    // The form gets a plain pointer to row, which the fixture owns, so the form must be closed
    // before the fixture goes. The kind is copied into the callback because the callback outlives
    // the reference.
    std::unique_ptr<TcadComposicaoF> OpenComposition(int product, const QString& kind)
    {
        auto f = std::make_unique<TcadComposicaoF>(nullptr, dadosF->Dados);
        f->ProductCode = product;
        f->Product = row.get();
        f->KindOf = [kind] { return kind; };
        vcltest::ShowForm(f.get());
        return f;
    }
    // Typing into the product edit opens the search form, so the answer is queued first and the
    // text set last. The callback checks which product kinds are offered, then fills in the fields
    // as a user's choice would.
    void Pick(TcadComposicaoF& f, int product, const char* name, double price, double cost,
              bool inProcessOffered = true)
    {
        vcltest::ExpectModal<TcadBuscaProdutoF>([=](TcadBuscaProdutoF& p) {
            EXPECT_TRUE(p.chkDemais->Checked());
            EXPECT_FALSE(p.chkAcabado->Checked());
            EXPECT_FALSE(p.chkUsoConsumo->Checked());
            EXPECT_EQ(p.chkEmProcesso->Checked(), inProcessOffered);
            p.ProductCode = product;
            p.ProductName = name;
            p.SalePrice = rtl::Currency(price);
            p.Cost = rtl::Currency(cost);
        });
        f.edProduto->SetText(QString(name).left(3));
    }
    // Reads the stored lines in item order as product:unit x quantity=value, for example
    // 3:0.2x1=0.2. It shows what was written, not what the grid displays.
    QString Lines(int product)
    {
        TQuery q(dadosF->Dados);
        q.SQL.Add("SELECT COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA FROM KIT WHERE COD_PRODUTO_KIT = :p ORDER "
                  "BY KIT_ITEM");
        q.ParamByName("p").SetAsInteger(product);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << QStringLiteral("%1:%2x%3=%4")
                       .arg(q.Fields(0)->AsInteger())
                       .arg(q.Fields(1)->AsFloat())
                       .arg(q.Fields(2)->AsFloat())
                       .arg(q.Fields(3)->AsFloat());
        return out.join(" ");
    }
    std::unique_ptr<TTable> row;
};

TEST_F(ProductComposition, KitLinesRollUpIntoTheProduct)
{
    auto f = OpenComposition(7, "KIT");
    Pick(*f, 1, "SUCO D'AGUA 100%", 4, 2);
    Pick(*f, 3, "PARAFUSO", 0.2, 0.1);
    // A kit line starts with quantity 1 at the sale price handed over by the search, not at the
    // cost.
    EXPECT_EQ(Lines(7), "1:4x1=4 3:0.2x1=0.2");
    EXPECT_TRUE(f->edProduto->Text().isEmpty());
    EXPECT_EQ(f->lblRodape->Caption(), "Valor Total: 4,20");
    // The sum of the lines, 4 + 0.2, replaces the kit's seeded price of 20.
    EXPECT_DOUBLE_EQ(row->FieldByName("VL_VENDA")->AsFloat(), 4.2);
    // The kit was seeded with stock 4 and cost 10; both are set to 0 in the record.
    for (const char* c : {"QT_ESTOQUE", "QT_ESTOQUE_FISCAL", "CUSTO"})
        EXPECT_EQ(row->FieldByName(c)->AsFloat(), 0) << c;

    // Each editor writes its column and keeps the line value the product of the other two.
    const struct {
        const char* field;
        const char* typed;
        const char* expected;
    } edits[] = {
        {"KIT_QTDE", "3", "3:0.2x3=0.6"}, {"KIT_VL_UNIT", "0,5", "3:0.5x3=1.5"}, {"KIT_VL_VENDA", "6", "3:2x3=6"}};
    // The edits build on each other: quantity 3 gives 0.2x3=0.6, unit price 0.5 gives 0.5x3=1.5,
    // and line value 6 is divided by the quantity to give a unit price of 2.
    for (const auto& e : edits) {
        ASSERT_TRUE(f->qryKit->Locate("COD_PRODUTO", 3));
        f->DBGrid1->SetSelectedIndex(f->DBGrid1->ColumnByField(e.field)->Index());
        // The first key typed on the grid opens the editor of the selected column and is already
        // in it. The full text then replaces it, and Enter stores the value and hides the editor.
        vcltest::Type(f->DBGrid1, QString(e.typed).left(1));
        TEdit* editor = QString(e.field) == "KIT_QTDE"      ? f->edQtde
                        : QString(e.field) == "KIT_VL_UNIT" ? f->edVlUnit
                                                            : f->edVlVenda;
        ASSERT_TRUE(editor->Visible()) << e.field;
        EXPECT_EQ(editor->Text(), QString(e.typed).left(1));
        editor->SetText(e.typed);
        vcltest::PressKey(editor, VK_RETURN);
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(Lines(7).split(' ').last(), e.expected) << e.field;
    }
    EXPECT_EQ(f->lblRodape->Caption(), "Valor Total: 10,00");
    EXPECT_FALSE(vcltest::SavePng(f.get(), "product_composition").isEmpty());

    // Removing every line leaves the kit at 0.
    for (int i = 0; i < 2; ++i) {
        // Each deletion asks for its own confirmation, so one answer is queued per line.
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        vcltest::PressKey(f->DBGrid1, VK_DELETE);
    }
    EXPECT_EQ(Lines(7), "");
    EXPECT_EQ(row->FieldByName("VL_VENDA")->AsFloat(), 0);
}

TEST_F(ProductComposition, AKitValueOnAZeroQuantityIsRefused)
{
    auto f = OpenComposition(7, "KIT");
    Pick(*f, 1, "SUCO D'AGUA 100%", 4, 2);
    st.Exec("UPDATE KIT SET KIT_QTDE = 0");
    // The quantity was changed behind the form's back, so the lines must be read again before the
    // editor works on the zero.
    f->ReadLines();
    f->DBGrid1->SetSelectedIndex(f->DBGrid1->ColumnByField("KIT_VL_VENDA")->Index());
    TEdit* editor = f->OpenEditor("5");
    ASSERT_NE(editor, nullptr);
    vcltest::ExpectDialog("");
    vcltest::PressKey(editor, VK_RETURN);
    // A unit price can't be derived from 5 over a quantity of 0. The value 4 is left from when the
    // line was added, since the update above touched the quantity alone.
    EXPECT_EQ(Lines(7), "1:4x0=4"); // nothing written
}

TEST_F(ProductComposition, RecipeLinesFollowTheComponentsCost)
{
    st.Exec("UPDATE PRODUTOS SET PROD_TIPOITEM = 'PRODUTO EM PROCESSO' WHERE COD_PRODUTO = 7");
    {
        // The form lives in its own block, so it is gone before the tables are changed and a
        // second one opens.
        auto f = OpenComposition(7, "PRODUTO EM PROCESSO");
        EXPECT_EQ(f->DBGrid1->Columns(2)->TitleCaption(), "Custo");
        EXPECT_EQ(f->DBGrid1->Columns(5)->TitleCaption(), "Custo Frac.");
        // An in-process recipe is offered no in-process products.
        Pick(*f, 2, "SUCO 100 ML", 6, 3, false);
        // A recipe line takes the component's cost of 3, where a kit would take the sale price of
        // 6.
        EXPECT_EQ(Lines(7), "2:3x1=3");
        EXPECT_EQ(f->lblRodape->Caption(), "Qtde Total: 1,00000000");
        // The recipe's line value follows its quantity only.
        f->DBGrid1->SetSelectedIndex(f->DBGrid1->ColumnByField("KIT_VL_VENDA")->Index());
        EXPECT_EQ(f->OpenEditor("1"), nullptr);
    }
    // The product keeps its own figures.
    EXPECT_EQ(row->FieldByName("VL_VENDA")->AsFloat(), 20);
    st.Exec("UPDATE KIT SET KIT_QTDE = 2");
    // The component's cost changes after the line was stored. Opening the composition again must
    // bring the line up to date: 4.5x2=9, in the table and not just on the screen.
    st.Exec("UPDATE PRODUTOS SET CUSTO = 4.5 WHERE COD_PRODUTO = 2");
    auto again = OpenComposition(7, "PRODUTO ACABADO");
    EXPECT_EQ(Lines(7), "2:4.5x2=9");
    EXPECT_EQ(again->qryKit->FieldByName("KIT_VL_UNIT")->DisplayText(), "4,50000000");
}

} // namespace
