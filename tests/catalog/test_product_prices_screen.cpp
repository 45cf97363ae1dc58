// The registration screen's prices, stock and units on a real database: markup and price while
// typing, the price table taking over the price, packs, the supervisor keypad guarding a lower
// stock, litre and metre units, the unit's description, the linked product chosen in the picker,
// container names and the display formats that follow a value's decimals.

#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadTabelaPrecoU.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace RegrasProduto = cadProdutosBasicoRules;

namespace {

// These tests drive the product registration form through its own edits and buttons against a
// database built anew for each test, then check the dataset, the captions and the stored rows.
// Rows are inserted with SQL and the settings are filled in before a form opens, because the form
// receives both by address. TypeAndLeave supplies the focus changes on which the screen
// recalculates. Value reads the record held by the form, which may be unposted, while Stored asks
// the database. Forms are locals of the tests, so they are destroyed before the settings and the
// database they point to.
class ProductPricesScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // This must come first: db() dereferences t_, which is null until here.
        t_ = TestDatabase::Create();
        db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
        // Keys drawn from this sequence start at 1000, clear of the keys 1, 2, 50 and 51 that the
        // tests insert by hand.
        db().ExecSQL("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 1000");
        // These are the defaults for an unrestricted user. A test that needs other values changes
        // them while no form is open.
        settings.LineOfBusiness = "COMÉRCIO";
        settings.FiscalStock = "S";
        settings.CostRight = "S";
        settings.Supervisor = true;
        settings.StockDecreaseRight = true;
    }
    void TearDown() override
    {
        // The hooks outlive a test, and the keypad hook installed below captures test locals by
        // reference, so it must not stay in place once the test has ended.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& db() { return *t_->Database(); }
    // The key also serves as CODIGO and as the tail of the barcode, so key 50 gives "7850". QT_UND
    // is fixed at 1, and group and department 1 are the rows SetUp inserted. Tests that need other
    // columns update the row before opening the form.
    void Product(int key, const QString& name, double cost, double price, double stock, const char* unit = "UN",
                 const QString& kind = RegrasProduto::kMerchandise)
    {
        db().ExecSQL(
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROD_TIPOITEM, UNIDADE, "
            "CODIGO_GRUPO, "
            "COD_DEPARTAMENTO, STATUS, CUSTO, VL_VENDA, QT_ESTOQUE, QT_UND) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 'ATIVO', "
            "?, ?, ?, 1)",
            {key, key, QStringLiteral("78%1").arg(key), name, kind, QString::fromLatin1(unit), cost, price, stock});
    }
    // Mode and code are set before the form is shown, so it opens with this product already in
    // edit. Tests that want browse state call Cancel on the dataset afterwards.
    std::unique_ptr<TCadProdutosBasicoF> OpenInEdit(int key)
    {
        auto f = std::make_unique<TCadProdutosBasicoF>(nullptr, &db(), &settings);
        f->OpenProductMode = true;
        f->OpenProductCode = key;
        vcltest::ShowForm(f.get());
        return f;
    }
    std::unique_ptr<TCadProdutosBasicoF> OpenNew()
    {
        auto f = std::make_unique<TCadProdutosBasicoF>(nullptr, &db(), &settings);
        vcltest::ShowForm(f.get());
        return f;
    }
    // Types into an edit and leaves it for another field.
    static void TypeAndLeave(TEdit* edit, const QString& text, TControl* next)
    {
        edit->SetFocus();
        // With the old text selected, the typed text replaces it instead of being added to it.
        edit->SelectAll();
        vcltest::Type(edit, text);
        // The exit from the edit is what applies the typed value, so the next control must be a
        // different one. Moving on can also matter by itself, since some fields run a check when
        // they are left in turn.
        next->SetFocus();
    }
    static double Value(TCadProdutosBasicoF& f, const char* field)
    {
        return f.tbProdutos->FieldByName(field)->AsFloat();
    }
    // A column name cannot be a bound parameter, so it is spliced into the SQL while the key is
    // bound. The raw QVariant is returned so that callers can tell null from zero.
    QVariant Stored(const char* column, int key)
    {
        return db().QueryValue(QStringLiteral("select %1 from produtos where cod_produto=?").arg(QLatin1String(column)),
                               {key});
    }

    RegrasProduto::TScreenSettings settings;
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ProductPricesScreen, MarkupAndPriceFollowTheEditsLeft)
{
    Product(1, "CAFE", 10, 8, 5);
    auto f = OpenInEdit(1);
    EXPECT_DOUBLE_EQ(Value(*f, "PC_LUCRO"), -20); // the start of an edit keeps a negative markup
    // The rows share one form and each starts from what the previous one left, so their order is
    // part of the test. The fifth, for example, needs the price 8 from the second: with cost 3 the
    // markup is (8 - 3) / 3 = 166.67%. The third goes back to (8 - 10) / 10 = -20%, which the
    // fourth then clamps to 0 by leaving another field.
    struct Case {
        TDBEdit* edit;
        const char* text;
        const char* field;
        double expected;
    } cases[] = {
        {f->edtVenda, "15", "PC_LUCRO", 50},  // cost 10, price 15
        {f->edtVenda, "8", "PC_LUCRO", 0},    // leaving the price clamps
        {f->edtCusto, "10", "PC_LUCRO", -20}, // leaving the cost does not
        {f->edtFidelidade, "0", "PC_LUCRO", 0}, {f->edtCusto, "3", "PC_LUCRO", 166.66666666666669},
        {f->edtLucro, "33,333", "VL_VENDA", 4}, // 3 x 33,333% + 3 = 3,99999 -> 4,00
        {f->edtLucro, "-5", "VL_VENDA", 4},     // no markup: the price stays
    };
    for (const Case& c : cases) {
        // All cases fail at the same line, so the typed text is added to the message to tell them
        // apart.
        SCOPED_TRACE(c.text);
        TypeAndLeave(c.edit, QString::fromLatin1(c.text), f->edtNome);
        EXPECT_NEAR(Value(*f, c.field), c.expected, 1e-9);
    }
}

TEST_F(ProductPricesScreen, PriceTableRowsTakeOverThePriceAndTheWholesalePrice)
{
    Product(1, "QUEIJO", 3, 5, 5);
    // The box barcode '1789' is repeated on one of the price rows below, which ties that row to
    // the wholesale price. The promotion is filled in so that its clearing can be seen.
    db().ExecSQL("UPDATE PRODUTOS SET COD_BARRAS_CAIXA='1789', PROD_PROMOCAO=4.5, PROD_INICIOPROMOCAO='2026-12-01', "
                 "PROD_VALIDADEPROMOCAO='2026-12-31' WHERE COD_PRODUTO=1");
    Product(2, "SEM TABELA", 3, 5, 5);
    auto f = OpenInEdit(2);
    EXPECT_TRUE(f->edtVenda->Enabled());
    EXPECT_TRUE(f->edtVlAtacado->Enabled());
    f.reset();

    f = OpenInEdit(1);
    f->tbProdutos->Cancel(); // browsing: the button puts the product into edit first
    ASSERT_EQ(f->tbProdutos->State(), dsBrowse);
    // The callback plays the user working in the price table: the rows exist by the time the modal
    // closes and the form looks at them. It has to be registered before the button is pressed,
    // because the press opens the modal.
    vcltest::ExpectModal<TcadTabelaPrecoF>([this](TcadTabelaPrecoF&) {
        db().ExecSQL("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, 1, "
                     "'FATIA', 4.9)");
        db().ExecSQL(
            "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (2, 1, 'PECA', 6)");
        db().ExecSQL("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) "
                     "VALUES (3, 1, 'CAIXA', 3.5, '1789')");
    });
    vcltest::Press(f->btnTabelaPreco);
    EXPECT_EQ(f->tbProdutos->State(), dsEdit);
    // Of the rows without the box barcode, 4.9 and 6, the price becomes 4.9. The 3.5 row is lower
    // still but carries '1789', so it sets only the wholesale price. Reading through Stored shows
    // that the values are already in the table although the dataset is still in edit.
    EXPECT_DOUBLE_EQ(Stored("VL_VENDA", 1).toDouble(), 4.9);
    EXPECT_DOUBLE_EQ(Stored("PROD_VLVENDA_ATACADO", 1).toDouble(), 3.5);
    for (const char* column : {"PROD_PROMOCAO", "PROD_INICIOPROMOCAO", "PROD_VALIDADEPROMOCAO"})
        EXPECT_TRUE(Stored(column, 1).isNull()) << column;
    EXPECT_FALSE(f->edtVenda->Enabled());
    EXPECT_FALSE(f->edtVlAtacado->Enabled());

    // The rows removed in the table: both edits are free again and the prices stay.
    vcltest::ExpectModal<TcadTabelaPrecoF>([this](TcadTabelaPrecoF&) { db().ExecSQL("DELETE FROM CAD_PRECO"); });
    vcltest::Press(f->btnTabelaPreco);
    EXPECT_TRUE(f->edtVenda->Enabled());
    EXPECT_TRUE(f->edtVlAtacado->Enabled());
    EXPECT_DOUBLE_EQ(Value(*f, "VL_VENDA"), 4.9);
}

TEST_F(ProductPricesScreen, PacksAndFilmStatusFollowTheStock)
{
    Product(1, "REFRI", 1, 2, 25);
    db().ExecSQL("UPDATE PRODUTOS SET PROD_QT_ATACADO=12 WHERE COD_PRODUTO=1");
    auto f = OpenInEdit(1);
    // Only whole packs count: 25 in packs of 12 gives 2 and the odd unit is dropped. Below, packs
    // of 30 give 0, and 11 in packs of 5 gives 2 again.
    EXPECT_EQ(f->edtEstoqConju->Text(), "2");
    TypeAndLeave(f->edtQtAtacado, "30", f->edtNome);
    EXPECT_EQ(f->edtEstoqConju->Text(), "0");
    TypeAndLeave(f->edtQtAtacado, "5", f->edtNome);
    TypeAndLeave(f->edtQtde, "0", f->edtNome);
    EXPECT_EQ(f->edtEstoqConju->Text(), "0");
    // The expected text comes from the rule function itself, so this checks that the screen
    // applies the rule to the new stock, not how the status is worded.
    EXPECT_EQ(f->tbProdutos->FieldByName("STATUS_FILME")->AsString(), RegrasProduto::FilmStatus(0));
    TypeAndLeave(f->edtQtde, "11", f->edtNome);
    EXPECT_EQ(f->edtEstoqConju->Text(), "2");
    EXPECT_EQ(f->tbProdutos->FieldByName("STATUS_FILME")->AsString(), RegrasProduto::FilmStatus(11));
}

TEST_F(ProductPricesScreen, LoweringTheStockWithoutTheRightAsksTheSupervisor)
{
    settings.StockDecreaseRight = false;
    Product(1, "ARROZ", 1, 2, 10);
    // The stock weight follows the quantity at 5 per unit, so 12 gives 60, 10 gives 50 and 7 gives
    // 35. A refusal therefore has to restore the weight along with the stock.
    db().ExecSQL("UPDATE PRODUTOS SET PESO_UNIDADE=5 WHERE COD_PRODUTO=1");
    QStringList asked;
    bool refuse = true;
    // Returning true means the supervisor refused. The lambda captures by reference, so changing
    // refuse later changes the answer without installing the hook again.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked << permission + "/" + text;
        return refuse;
    };
    auto f = OpenInEdit(1);
    TypeAndLeave(f->edtQtde, "12", f->edtNome); // raising needs nobody
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_DOUBLE_EQ(Value(*f, "ESTOQUE_PESO"), 60);
    TypeAndLeave(f->edtQtde, "7", f->edtFabricante);
    EXPECT_EQ(asked, QStringList{"USUARIOS_QTDE/ESTOQUE MENOR"});
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 10); // refused: the stock the edit began with
    EXPECT_DOUBLE_EQ(Value(*f, "ESTOQUE_PESO"), 50);
    refuse = false;
    TypeAndLeave(f->edtQtde, "7", f->edtFabricante);
    f->edtModelo->SetFocus(); // leaving the manufacturer checks again
    // One question comes from the refused attempt, one from leaving the stock and one from leaving
    // the manufacturer. Going back from the manufacturer to the stock for the second attempt adds
    // none, because the stock was then 10 again.
    EXPECT_EQ(asked.size(), 3);
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 7);
    EXPECT_DOUBLE_EQ(Value(*f, "ESTOQUE_PESO"), 35);

    // A new product compares with its own starting stock of 0, not the last product's 10.
    f->tbProdutos->Cancel();
    vcltest::Press(f->btnNovo);
    ASSERT_EQ(f->tbProdutos->State(), dsInsert);
    asked.clear();
    TypeAndLeave(f->edtQtde, "3", f->edtFabricante);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 3);

    // With the right nobody is asked.
    f.reset();
    // The edit down to 7 was cancelled, so product 1 still holds 10 and typing 1 really lowers it.
    // The form is closed before the right changes, because it works with the address of these
    // settings.
    settings.StockDecreaseRight = true;
    f = OpenInEdit(1);
    TypeAndLeave(f->edtQtde, "1", f->edtNome);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 1);
}

TEST_F(ProductPricesScreen, LitreAndMetreUnitsAndTheUnitDescription)
{
    Product(1, "OLEO", 1, 2, 11, "L");
    // Both quotients end in a half, 11 / 2 = 5,5 and 9 / 2 = 4,5. One must go up and the other
    // down, which tells rounding to even from plain rounding up.
    db().ExecSQL("UPDATE PRODUTOS SET QT_UND=2, QT_ESTOQUE_FISCAL=9 WHERE COD_PRODUTO=1");
    auto f = OpenInEdit(1);
    EXPECT_TRUE(f->edtQtUndEstoque->Visible());
    EXPECT_TRUE(f->edtQtUndFiscal->Visible());
    EXPECT_EQ(f->lblQtUnd->Caption(), "LT por UND");
    EXPECT_EQ(f->lblQtUndEstoque->Caption(), "Qt.Und.");
    EXPECT_TRUE(f->edtQtUnd->Enabled());
    EXPECT_EQ(f->edtQtUndEstoque->Text(), "6"); // 5,5 to the even 6
    EXPECT_EQ(f->edtQtUndFiscal->Text(), "4");  // 4,5 to the even 4
    // The unit edit works backwards too: 7 units of 2 litres make a stock of 14.
    TypeAndLeave(f->edtQtUndEstoque, "7", f->edtNome);
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 14);
    vcltest::ExpectDialog("'7x' não é um valor numérico válido");
    TypeAndLeave(f->edtQtUndEstoque, "7x", f->edtNome);
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 14); // not a number: the stock stays
    f->edtQtUndFiscal->SetFocus();
    // An emptied edit counts as zero when it is left, both in its text and in the fiscal stock.
    f->edtQtUndFiscal->Clear();
    f->edtNome->SetFocus();
    EXPECT_EQ(f->edtQtUndFiscal->Text(), "0");
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE_FISCAL"), 0);

    // Another unit: the unit fields go, one unit per unit, and the bar names the unit.
    f->cbUnidade->SetFocus();
    f->cbUnidade->SetText("KG");
    // The handler is called directly, so the test does not depend on SetText raising the change
    // event.
    f->cbUnidade->OnChange(f->cbUnidade);
    EXPECT_EQ(f->StatusBar1->PanelText(0), "UNIDADE - KILO GRAMA");
    EXPECT_FALSE(f->edtQtUndEstoque->Visible());
    EXPECT_FALSE(f->edtQtUnd->Enabled());
    EXPECT_DOUBLE_EQ(Value(*f, "QT_UND"), 1);
    f->cbUnidade->SetText("KG/UN"); // no description: the bar keeps the last one
    f->cbUnidade->OnChange(f->cbUnidade);
    EXPECT_EQ(f->StatusBar1->PanelText(0), "UNIDADE - KILO GRAMA");
    f->edtNome->SetFocus();
    EXPECT_EQ(f->tbProdutos->FieldByName("UNIDADE")->AsString(), "KG/UN");
    f.reset();

    // A hardware shop counts "KG" bars in metres.
    settings.LineOfBusiness = "FERRAGENS";
    Product(2, "VERGALHAO", 1, 2, 10, "KG");
    db().ExecSQL("UPDATE PRODUTOS SET QT_UND=3 WHERE COD_PRODUTO=2");
    f = OpenInEdit(2);
    EXPECT_EQ(f->lblQtUnd->Caption(), "Peso de 1M");
    EXPECT_EQ(f->lblQtUndEstoque->Caption(), "Qtd.Estoq.Metros");
    // Metres are stock divided by the weight of one metre, 10 / 3, and keep five decimals where
    // litre units are rounded to whole ones. Typed back, 2,5 metres at 3 each give a stock of 7.5.
    EXPECT_EQ(f->edtQtUndEstoque->Text(), "3,33333");
    EXPECT_FALSE(f->edtQtUndFiscal->Visible());
    EXPECT_TRUE(f->edtTamBarra->Visible());
    EXPECT_EQ(f->lblTamBarra->Caption(), "T.Barra");
    TypeAndLeave(f->edtQtUndEstoque, "2,5", f->edtNome);
    EXPECT_DOUBLE_EQ(Value(*f, "QT_ESTOQUE"), 7.5);
    // Browsing a "KG" product shows no unit fields; a litre product shows them, read only.
    f->tbProdutos->Cancel();
    EXPECT_FALSE(f->edtQtUndEstoque->Visible());
}

TEST_F(ProductPricesScreen, LinkedProductIsChosenInThePicker)
{
    Product(50, "CERVEJA LATA", 2, 3, 30);
    Product(51, "FARDO", 0, 20, 0, "FD");
    auto f = OpenInEdit(51);
    QString searched;
    bool boxes[4] = {};
    // The picker's state is copied out while it is open and checked after it has closed. The
    // callback must be in place before the letter is typed, since that keystroke opens the picker.
    vcltest::ExpectModal<TcadBuscaProdutoF>([&](TcadBuscaProdutoF& p) {
        searched = p.edtPesquisa->Text();
        boxes[0] = p.chkDemais->Checked();
        boxes[1] = p.chkAcabado->Checked();
        boxes[2] = p.chkUsoConsumo->Checked();
        boxes[3] = p.chkEmProcesso->Checked();
        // The search waits for a timer. Firing it by hand fills the grid without a real delay, so
        // that Enter has a row to choose.
        vcltest::FireTimer(p.tmBusca);
        p.grdProdutos->SetFocus();
        vcltest::PressKey(p.grdProdutos, VK_RETURN);
    });
    f->edtVinculado->SetFocus();
    vcltest::Type(f->edtVinculado, "c");
    // The letter that opened the picker is handed on as its first search text, in upper case.
    EXPECT_EQ(searched, "C");
    EXPECT_TRUE(boxes[0]);
    EXPECT_FALSE(boxes[1]);
    EXPECT_FALSE(boxes[2]);
    EXPECT_TRUE(boxes[3]);
    EXPECT_EQ(f->edtVinculado->Text(), "CERVEJA LATA");
    EXPECT_EQ(f->LinkedProductCode, 50);
    f->edtVinculado->OnExit(f->edtVinculado); // leaving the edit (the offscreen window lost its focus to the picker)
    EXPECT_EQ(f->tbProdutos->FieldByName("COD_VASILHAME")->AsInteger(), 50);

    // Closing the picker empties the edit: no link, one unit.
    vcltest::ExpectModal<TcadBuscaProdutoF>([](TcadBuscaProdutoF& p) { p.Close(); }, mrCancel);
    f->edtVinculado->SetFocus();
    vcltest::Type(f->edtVinculado, "x");
    EXPECT_TRUE(f->edtVinculado->Text().isEmpty());
    EXPECT_EQ(f->LinkedProductCode, -1);
    EXPECT_DOUBLE_EQ(Value(*f, "PROD_QTREFERENCIADA"), 1);
}

TEST_F(ProductPricesScreen, ContainerSizesNameTheContainer)
{
    settings.LineOfBusiness = "CAÇAMBAS";
    Product(1, "CACAMBA", 0, 100, 1, "UN", RegrasProduto::kApartment);
    auto f = OpenInEdit(1);
    // The size choice belongs to this line of business and product kind, so the caption is checked
    // first; without it the loop below would prove nothing.
    ASSERT_EQ(f->lblRamal->Caption(), "Tamanho");
    // Two different sizes, "GG" and "G20", lead to the same name. The names hold accented letters
    // and are decoded as UTF-8, while the sizes are plain ASCII.
    for (const auto& [size, name] : {std::pair{"GG", "CAÇAMBA EXTRA GRANDE"}, std::pair{"G20", "CAÇAMBA EXTRA GRANDE"},
                                     std::pair{"P", "CAÇAMBA PEQUENA"}}) {
        f->cbTamanhoCacamba->SetText(QString::fromLatin1(size));
        f->cbTamanhoCacamba->OnChange(f->cbTamanhoCacamba);
        EXPECT_EQ(f->tbProdutos->FieldByName("NOME_PRODUTO")->AsString(), QString::fromUtf8(name)) << size;
    }
}

TEST_F(ProductPricesScreen, DisplayFormatsFollowEachValuesDecimals)
{
    Product(1, "PARAFUSO", 0.123456, 1.5, 2.125);
    Product(2, "PREGO", 2, 3, 4);
    auto f = OpenInEdit(1);
    f->tbProdutos->Cancel();
    // Six decimals are needed for 0.123456 and three for 2.125, while 1.5 still gets the minimum
    // of two.
    EXPECT_EQ(f->tbProdutos->FieldByName("CUSTO")->DisplayFormat, "###,###,######0.000000");
    EXPECT_EQ(f->tbProdutos->FieldByName("VL_VENDA")->DisplayFormat, "###,###,##0.00");
    EXPECT_EQ(f->tbProdutos->FieldByName("QT_ESTOQUE")->EditFormat, "#########0.000");
    EXPECT_EQ(f->edtCusto->Text(), "0,123456");
    EXPECT_EQ(f->edtQtde->Text(), "2,125");
    // The form was opened on product 1, so the filter is cleared to let Locate reach product 2.
    // Its whole numbers must bring the formats back to two decimals instead of keeping the six and
    // three of the previous record.
    f->tbProdutos->SetFilter(QString());
    f->tbProdutos->Locate("COD_PRODUTO", 2);
    EXPECT_EQ(f->edtCusto->Text(), "2,00");
    EXPECT_EQ(f->edtQtde->Text(), "4,00");
}

} // namespace
