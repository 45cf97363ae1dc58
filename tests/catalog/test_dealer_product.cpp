// The vehicle dealers' product screen on a real database: price blocks, what saving, cancelling
// and deleting write, keys across forms and stations, the barcode jump, status, the apartment
// look and the tab keys.

#include "catalog/CadProdutosU.h"
#include "catalog/ConsultaPrecoU.h"
#include "catalog/SelecionaEtiquetaU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "catalog/cadTransfAtacadoU.h"
#include "catalog/pesqProdutosU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Fixture for the product screen. Tests insert products straight into the table, open the form,
// work it through its buttons and fields, and read the result back with Value(), so they see what
// was really written and not what the form still holds. The forms get the address of settings, and
// a test changes a right there before it opens the form.
class DealerProduct : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // The standard group and the tax row are what a new product picks up by default; the
        // insert test expects 1 for both.
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'MAQUINAS', 'S')");
        Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
        // Saving records this code in USUARIO_LOG.
        settings.UserCode = 7;
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& p = {}) { return db().ExecSQL(sql, p); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return db().QueryValue(sql, p); }
    // A product as another screen left it, with the given columns changed; the generator moves
    // past it, as the basic form's save would.
    void Product(int key, const QString& name, const QString& columns = {}, const QVariantList& values = {})
    {
        // The defaults describe a plain active product with no cost, stock, margin or price, and
        // with its key as code and barcode.
        QMap<QString, QVariant> row{{"COD_PRODUTO", key},
                                    {"CODIGO", key},
                                    {"COD_BARRAS", QString::number(key)},
                                    {"NOME_PRODUTO", name},
                                    {"UNIDADE", "UN"},
                                    {"MEDIDA", 1.0},
                                    {"FABRICANTE", "OUTROS"},
                                    {"CODIGO_GRUPO", 1},
                                    {"STATUS", "ATIVO"},
                                    {"PROD_TIPOITEM", "MERCADORIA PARA REVENDA"},
                                    {"CUSTO", 0.0},
                                    {"QT_ESTOQUE", 0.0},
                                    {"QT_ESTOQUE_FISCAL", 0.0},
                                    {"VALOR_FIXO", "N"},
                                    {"PC_LUCRO", 0.0},
                                    {"VL_VENDA", 0.0}};
        const QStringList changed = columns.isEmpty() ? QStringList() : columns.split(',');
        // Columns and values are paired by position: "CUSTO, QT_ESTOQUE" with {10, 5} gives cost
        // 10 and stock 5. A column missing from the defaults is added to the insert, and one
        // without a value gets an empty variant.
        for (int i = 0; i < changed.size(); ++i) row[changed[i].trimmed()] = values.value(i);
        QStringList marks(row.size(), "?");
        // QMap returns keys() and values() in the same order, sorted by key, so each value lands
        // under its own column.
        Exec(QStringLiteral("INSERT INTO PRODUTOS (%1) VALUES (%2)").arg(row.keys().join(", "), marks.join(", ")),
             row.values());
        // Small fixed keys leave the sequence at 100, clear of the products a test numbers by
        // hand.
        Exec(QStringLiteral("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH %1").arg(std::max(key, 100)));
    }
    // The form opens with no record. The buttons are known only by number: 1 new, 2 edit, 3 save,
    // 4 delete, 9 cancel, and 5, 6, 7 and 8 for first, previous, next and last. The parameter
    // opens the form on another connection, as a second station would.
    std::unique_ptr<TCadProdutosF> Open(TDatabase* on = nullptr)
    {
        auto f = std::make_unique<TCadProdutosF>(nullptr, on ? on : &db(), &settings);
        vcltest::ShowForm(f.get());
        return f;
    }
    // Writes to the record, not to the control. The form still reacts to the field change, but
    // rules that run on leaving a control don't, so tests call OnExit themselves where they need
    // them.
    static void Set(TCadProdutosF& f, const char* field, const QVariant& v)
    {
        f.tbClientes->FieldByName(field)->SetValue(v);
    }
    static double Num(TCadProdutosF& f, const char* field) { return f.tbClientes->FieldByName(field)->AsFloat(); }
    static QString Text(TCadProdutosF& f, const char* field) { return f.tbClientes->FieldByName(field)->AsString(); }
    // The message must be queued before the click that shows it. The default text is for a changed
    // product; saving a new one needs "Registro Salvo com Sucesso!".
    static void Save(TCadProdutosF& f, const char* message = "Registro Alterado com Sucesso!")
    {
        vcltest::ExpectDialog(message);
        f.suiButton3->Click();
    }

    TCadProdutosF::TSettings settings;
    std::unique_ptr<TestDatabase> t_;
};

// ---- Price blocks ------------------------------------------------------------------------

TEST_F(DealerProduct, RangeModeShowsTheRangeMarginAndNeverWritesThePrice)
{
    // Each range applies up to its TETO. Cost 150 is above 100 and within 200, so product 1 gets
    // 35 %, and 150 * 1.35 = 202.50 is the price shown.
    Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 100, 20)");
    Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (2, 200, 35)");
    Product(1, "ESCAVADEIRA", "CUSTO", {150.0});
    Product(2, "TRATOR", "CUSTO", {300.0});
    auto f = Open();
    f->suiButton5->Click();
    EXPECT_TRUE(f->txtLucro->Visible());
    EXPECT_FALSE(f->edtLucro->Visible());
    EXPECT_EQ(f->txtLucro->Text(), "35,00");
    EXPECT_EQ(f->txtVenda->Text(), "202,50");
    EXPECT_EQ(f->lblVenda->Caption(), "Vlr. Venda");
    f->suiButton2->Click();
    // Entering edit copies the margin of the range into the record. The price gets no such copy.
    EXPECT_DOUBLE_EQ(Num(*f, "PC_LUCRO"), 35);
    f->edtCusto->OnExit(f->edtCusto);
    EXPECT_EQ(f->txtVenda->Text(), "202,50");
    Save(*f);
    // Even after saving, VL_VENDA keeps the 0 it was inserted with: the 202.50 exists only on the
    // screen.
    EXPECT_DOUBLE_EQ(Value("select vl_venda from produtos where cod_produto=1").toDouble(), 0);
    // Above every ceiling: margin 0 and the price is the cost.
    f->suiButton7->Click();
    EXPECT_EQ(f->txtLucro->Text(), "0,00");
    EXPECT_EQ(f->txtVenda->Text(), "300,00");

    // Without the cost right no margin is ever seen.
    settings.CostRight = "N";
    // A second form is opened because the right was changed after the first one was set up.
    auto g = Open();
    g->suiButton5->Click();
    EXPECT_FALSE(g->txtLucro->Visible());
    EXPECT_FALSE(g->edtLucro->Visible());
    EXPECT_FALSE(g->edtCusto->Visible());
    g->suiButton2->Click();
    // Leaving the cost works out the prices again, and that must not bring the margin controls
    // back.
    g->edtCusto->OnExit(g->edtCusto);
    EXPECT_FALSE(g->txtLucro->Visible());
    EXPECT_FALSE(g->edtLucro->Visible());
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    g->suiButton9->Click();
}

// No GRUPOCUSTO ranges are added here, so the margin is the product's own. With VALOR_FIXO = "S"
// the price rules and the margin follows it: cost 100 and price 150 give 50 %. With "N" the margin
// rules: cost 10 and 50 % give 15.
TEST_F(DealerProduct, OwnMarginWritesWhatThePriceBlockSays)
{
    const struct {
        const char* name;
        double cost, margin, price;
        const char* fixed;
        // Runs between entering edit and saving, so the wanted values are those left by the action
        // and the save together.
        std::function<void(TCadProdutosF&)> act;
        double wantMargin, wantPrice;
    } cases[] = {
        {"unfixing writes the price of the margin", 10, 0, 20, "S",
         [](TCadProdutosF& f) {
             // While the price is fixed, the new margin changes nothing yet. Clearing the box
             // makes the margin rule: 10 * 1.5 = 15 replaces the 20.
             Set(f, "PC_LUCRO", 50.0);
             f.chkFixo->SetChecked(false);
         },
         50, 15},
        {"leaving the cost keeps the fixed price", 100, 0, 150, "S",
         [](TCadProdutosF& f) { f.edtCusto->OnExit(f.edtCusto); }, 50, 150},
        {"a typed margin goes back to the price's", 100, 0, 150, "S",
         [](TCadProdutosF& f) {
             // The price is fixed, so the typed 10 doesn't last: leaving the field brings back
             // (150 - 100) / 100 = 50 %.
             Set(f, "PC_LUCRO", 10.0);
             f.edtLucro->OnExit(f.edtLucro);
         },
         50, 150},
        {"fixing a price of 0 takes the shown one", 10, 50, 0, "N",
         [](TCadProdutosF& f) { f.chkFixo->SetChecked(true); }, 50, 15},
        {"cost 0 gives margin 0 for a typed price", 0, 0, 0, "S",
         [](TCadProdutosF& f) {
             // With cost 0 there is nothing to divide by, so the margin is 0 whatever the price,
             // and the typed 30 is kept.
             EXPECT_EQ(f.txtLucro->Text(), "0,00");
             Set(f, "VL_VENDA", 30.0);
             f.edtVenda->OnExit(f.edtVenda);
         },
         0, 30},
        {"entering edit stores the margin shown", 10, 33.333, 0, "N", [](TCadProdutosF&) {}, 33.33, 0},
    };
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        // Each case adds its own product with the next key, and suiButton8, the last record, then
        // opens exactly that one.
        Product(key, "MOTONIVELADORA", "CUSTO, PC_LUCRO, VL_VENDA, VALOR_FIXO", {c.cost, c.margin, c.price, c.fixed});
        auto f = Open();
        f->suiButton8->Click();
        f->suiButton2->Click();
        c.act(*f);
        Save(*f);
        // The last case stores 33.33 for 33.333, the margin rounded to the two decimals shown, and
        // leaves its price at 0.
        EXPECT_NEAR(Value("select pc_lucro from produtos where cod_produto=?", {key}).toDouble(), c.wantMargin, 1e-9);
        EXPECT_NEAR(Value("select vl_venda from produtos where cod_produto=?", {key}).toDouble(), c.wantPrice, 1e-9);
    }
}

TEST_F(DealerProduct, WithoutTheWholesaleRightTheWholesalePriceIsNeverEnabled)
{
    // The right has to be taken away before the form is opened.
    settings.WholesaleRight = "N";
    Product(1, "PA CARREGADEIRA");
    auto f = Open();
    f->suiButton5->Click();
    f->suiButton2->Click();
    // The box may still be ticked and its "S" is saved, but fixing the price must not enable or
    // reveal the field for it.
    f->chkFixoAt->SetChecked(true);
    EXPECT_EQ(Text(*f, "PROD_VLFIXO_ATACADO"), "S");
    EXPECT_FALSE(f->edtVendaAt->Enabled());
    EXPECT_FALSE(f->edtVendaAt->Visible());
    EXPECT_FALSE(f->edtCustoAt->Visible());
    EXPECT_FALSE(f->lblCustoAt->Enabled());
    Save(*f);
}

// ---- Record rules ------------------------------------------------------------------------

TEST_F(DealerProduct, FirstProductTakesItsKeyAsCodeAndBarcode)
{
    auto f = Open();
    f->suiButton1->Click();
    EXPECT_EQ(f->tbClientes->State(), dsInsert);
    // The key is read before saving. The code and the barcode take the same number at once, as the
    // table has no other product.
    const int key = Num(*f, "COD_PRODUTO");
    EXPECT_EQ(Text(*f, "CODIGO"), QString::number(key));
    EXPECT_EQ(Text(*f, "NCM"), "00000000");
    EXPECT_EQ(Text(*f, "FABRICANTE"), "OUTROS");
    EXPECT_EQ(Text(*f, "CODIGO_GRUPO"), "1");
    EXPECT_EQ(Text(*f, "COD_IMPOSTOS"), "1");
    vcltest::Type(f->edtNome, "RETROESCAVADEIRA 416F COM CABINE");
    // The label name follows the typing and stops after 22 characters, so the space after "416F"
    // is still part of it.
    EXPECT_EQ(Text(*f, "NOME_ETIQUETA"), "RETROESCAVADEIRA 416F ");
    Set(*f, "QT_ESTOQUE", 2.0);
    // Stock and cost are set so that the correction columns below have something to copy: stock 2,
    // cost 300000, and the stock of 2 again beside the cost.
    Set(*f, "CUSTO", 300000.0);
    Save(*f, "Registro Salvo com Sucesso!");
    EXPECT_EQ(f->tbClientes->State(), dsBrowse);
    // A column name can't be bound as a parameter, so it is put into the text; the key is bound.
    auto saved = [&](const char* column) {
        return Value(QStringLiteral("select %1 from produtos where cod_produto=?").arg(column), {key});
    };
    EXPECT_EQ(saved("CODIGO").toInt(), key);
    EXPECT_EQ(saved("COD_BARRAS").toString(), QString::number(key));
    // Nothing from here to PROD_GERA_COMANDO was typed: these are values the screen supplies for a
    // new product.
    EXPECT_EQ(saved("UNIDADE_COMPRA").toString(), "UN");
    EXPECT_DOUBLE_EQ(saved("QT_UND").toDouble(), 1);
    EXPECT_EQ(saved("TIPO_ENCOMENDA").toString(), "SEDEX");
    EXPECT_EQ(saved("PROD_GERA_COMANDO").toString(), "N");
    EXPECT_DOUBLE_EQ(saved("CORRECAO_ESTOQUE").toDouble(), 2);
    EXPECT_DOUBLE_EQ(saved("CORRECAO_CUSTO").toDouble(), 300000);
    EXPECT_DOUBLE_EQ(saved("CORRECAO_QTCUSTO").toDouble(), 2);
    EXPECT_FALSE(saved("DT_ULTIMAQTDE").isNull());
    EXPECT_FALSE(saved("DT_ULTIMAQTDE_FISCAL").isNull());
    // The 7 comes from settings.UserCode.
    EXPECT_EQ(saved("USUARIO_LOG").toInt(), 7);
    EXPECT_EQ(saved("PROD_TIPOLOG").toString(), "Cadastro de Produtos");
    EXPECT_EQ(saved("TEM_FOTO").toString(), "NÃO");
}

TEST_F(DealerProduct, CorrectionColumnsFollowWhatChanged)
{
    // A changed stock fills DT_ULTIMAQTDE and PROD_TIPOLOG; a changed cost fills DT_ULTIMOCUSTO,
    // CORRECAO_CUSTO and CORRECAO_QTCUSTO. Going from cost 10 to 12 with 5 in stock records 12 and
    // 5. For a product without cost, a stock change triggers the cost columns too, but they get 0
    // and 0, not the new stock of 7.
    const struct {
        const char* name;
        double cost;
        const char* field;
        QVariant value;
        bool stockSnapshot, costSnapshot;
        double wantCost, wantQtCost;
    } cases[] = {
        {"name only", 10, "NOME_PRODUTO", "GUINDASTE 2", false, false, 0, 0},
        {"cost", 10, "CUSTO", 12.0, false, true, 12, 5},
        {"stock of a product without cost", 0, "QT_ESTOQUE", 7.0, true, true, 0, 0},
    };
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        Product(key, "GUINDASTE", "CUSTO, QT_ESTOQUE", {c.cost, 5.0});
        auto f = Open();
        f->suiButton8->Click();
        f->suiButton2->Click();
        Set(*f, c.field, c.value);
        Save(*f);
        auto saved = [&](const char* column) {
            return Value(QStringLiteral("select %1 from produtos where cod_produto=?").arg(column), {key});
        };
        // Product() leaves all these columns out, so a value in one of them can only come from
        // this save.
        EXPECT_EQ(!saved("DT_ULTIMAQTDE").isNull(), c.stockSnapshot);
        EXPECT_EQ(!saved("DT_ULTIMOCUSTO").isNull(), c.costSnapshot);
        EXPECT_EQ(!saved("CORRECAO_CUSTO").isNull(), c.costSnapshot);
        EXPECT_EQ(!saved("PROD_TIPOLOG").isNull(), c.stockSnapshot);
        // Without a cost snapshot the columns are null and there is no amount to compare.
        if (c.costSnapshot) {
            EXPECT_DOUBLE_EQ(saved("CORRECAO_CUSTO").toDouble(), c.wantCost);
            EXPECT_DOUBLE_EQ(saved("CORRECAO_QTCUSTO").toDouble(), c.wantQtCost);
        }
    }
}

TEST_F(DealerProduct, MissingMeasureKeepsTheEditAndARefusedWriteKeepsTheChanges)
{
    Product(1, "ROLO COMPACTADOR");
    auto f = Open();
    f->suiButton5->Click();
    // A measure that is missing and one that is 0 are refused alike. The first is a null of type
    // double.
    for (const QVariant& measure : {QVariant(QMetaType(QMetaType::Double)), QVariant(0.0)}) {
        f->suiButton2->Click();
        Set(*f, "MEDIDA", measure);
        Set(*f, "NOME_PRODUTO", "ROLO VIBRATORIO");
        vcltest::ExpectDialog("Favor informar a medida!");
        f->suiButton3->Click();
        EXPECT_EQ(f->tbClientes->State(), dsEdit);
        EXPECT_EQ(Value("select nome_produto from produtos").toString(), "ROLO COMPACTADOR");
        // Cancelling drops the refused values, so the second round starts from the stored record
        // again.
        vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
        f->suiButton9->Click();
    }
    // A negative sale price is refused with a word, as on the shorter product screen.
    f->suiButton2->Click();
    Set(*f, "VL_VENDA", -5.0);
    vcltest::ExpectDialog("O preço de venda não pode ser negativo!");
    f->suiButton3->Click();
    EXPECT_EQ(f->tbClientes->State(), dsEdit);
    // The refusal comes before anything is written, and the record stays in edit for another try.
    EXPECT_EQ(Value("select count(*) from produtos where vl_venda < 0").toInt(), 0);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->suiButton9->Click();
    // The database refuses the row: nothing is written and the typed values wait for another save.
    Exec("ALTER TABLE PRODUTOS ADD CONSTRAINT CHK_TESTE_IMEI CHECK (IMEI IS NULL OR IMEI <> 'RECUSADO')");
    f->suiButton2->Click();
    Set(*f, "NOME_PRODUTO", "ROLO VIBRATORIO");
    Set(*f, "IMEI", "RECUSADO");
    // The dialog is expected to carry the name of the constraint, which ties the message to this
    // refusal and not to one of the screen's own checks.
    vcltest::ExpectDialog("CHK_TESTE_IMEI");
    f->suiButton3->Click();
    EXPECT_EQ(f->tbClientes->State(), dsEdit);
    // The new name is still in the record but not in the table. Below, only the IMEI has to be
    // corrected; the next save writes both.
    EXPECT_EQ(Text(*f, "NOME_PRODUTO"), "ROLO VIBRATORIO");
    EXPECT_EQ(Value("select nome_produto from produtos").toString(), "ROLO COMPACTADOR");
    Set(*f, "IMEI", "X-1");
    Save(*f);
    EXPECT_EQ(Value("select nome_produto || '/' || imei from produtos").toString(), "ROLO VIBRATORIO/X-1");
    // A refused new product too waits for another save, under the key it took.
    f->suiButton1->Click();
    // Taken when the insert starts. The refused save must not use it up: the product is found
    // under this same key after the second one.
    const int key = Num(*f, "COD_PRODUTO");
    Set(*f, "NOME_PRODUTO", "PLACA VIBRATORIA");
    Set(*f, "IMEI", "RECUSADO");
    vcltest::ExpectDialog("CHK_TESTE_IMEI");
    f->suiButton3->Click();
    EXPECT_TRUE(f->Editing());
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 1);
    Set(*f, "IMEI", "X-2");
    Save(*f, "Registro Salvo com Sucesso!");
    EXPECT_EQ(Value("select nome_produto from produtos where cod_produto=?", {key}).toString(), "PLACA VIBRATORIA");
    EXPECT_EQ(Value("select codigo from produtos where cod_produto=?", {key}).toInt(), key);
    // One old product and one new: the refused attempt left no row behind.
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 2);
}

TEST_F(DealerProduct, DeleteRefusesSoldAndBoughtProductsAndKeepsTheUnitsOfADeletedOne)
{
    Product(1, "VENDIDO");
    Product(2, "COMPRADO");
    Product(3, "LIVRE");
    Product(4, "SEGUINTE");
    // One sale and one purchase item, each tied to a different product. Their numbers, 4711 and
    // 889, must appear in the refusals.
    Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE) VALUES (1, 4711, 1, 1)");
    Exec("INSERT INTO COMPRAITEM (COD_PRODUTO, NF_COMPRA) VALUES (2, '889')");
    Exec("INSERT INTO FOTOSPRODUTO (COD_PRODUTO, SEQ_PRODUTO) VALUES (3, 2)");
    Exec("INSERT INTO CAD_IDENTIFICACAO (IDENTIFICACAO_CODIGO, COD_PRODUTO, IDENTIFICACAO_CHASSIS) VALUES "
         "(1, 3, '9BW')");
    auto f = Open();
    f->suiButton5->Click();
    const struct {
        const char* message;
    } refusals[] = {{"Este produto já está incluso na venda nº 4711. Favor excluir a venda para excluir o produto!"},
                    {"Este produto já está incluso na compra nº 889. Favor excluir a compra para excluir o produto!"}};
    for (const auto& r : refusals) {
        // The confirmation comes first and the refusal after it, so they are queued in that order.
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        vcltest::ExpectDialog(r.message);
        f->suiButton4->Click();
        // Goes on to the next product, from 1 to 2 and then to 3, the one that may be deleted.
        f->suiButton7->Click();
    }
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 4);
    EXPECT_EQ(Num(*f, "COD_PRODUTO"), 3);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Removido com Sucesso!");
    f->suiButton4->Click();
    EXPECT_FALSE(Value("select 1 from produtos where cod_produto=3").isValid());
    // The photo goes with its product, while the identified unit stays in its table.
    EXPECT_EQ(Value("select count(*) from fotosproduto").toInt(), 0);
    EXPECT_EQ(Value("select count(*) from cad_identificacao where cod_produto=3").toInt(), 1);
    // After the deletion the screen stands on the following product.
    EXPECT_EQ(Num(*f, "COD_PRODUTO"), 4);
}

// ---- Keys across forms and stations --------------------------------------------------------

TEST_F(DealerProduct, KeysNeverCollideWithTheBasicFormOrAnotherStation)
{
    Product(1, "BASE");
    auto f = Open();
    f->suiButton1->Click();
    // The new product is still unsaved, so its key can't be found in PRODUTOS by anyone choosing
    // the next one.
    const int dealerKey = Num(*f, "COD_PRODUTO");
    // The basic form saves a product meanwhile, with its own key rule.
    const int basicKey = cadProdutosBasicoRules::TakeProductKey(db());
    // Saved while the first insert is still open, as another screen would do it.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO) VALUES (?, ?, 'OUTRA TELA')", {basicKey, basicKey});
    EXPECT_NE(basicKey, dealerKey);
    // A second station inserts at the same time.
    TDatabase other;
    // The same database through a connection of its own, so the two forms share nothing but what
    // is in the tables and the sequence.
    other.Params = t_->Params();
    other.Open();
    auto g = Open(&other);
    g->suiButton1->Click();
    const int otherKey = Num(*g, "COD_PRODUTO");
    EXPECT_NE(otherKey, dealerKey);
    EXPECT_NE(otherKey, basicKey);
    Set(*g, "NOME_PRODUTO", "ESTACAO 2");
    // The station that started last saves first. The keys were fixed when the inserts began, so
    // the order of saving doesn't matter.
    Save(*g, "Registro Salvo com Sucesso!");
    Set(*f, "NOME_PRODUTO", "ESTACAO 1");
    Save(*f, "Registro Salvo com Sucesso!");
    EXPECT_EQ(Value("select nome_produto from produtos where cod_produto=?", {dealerKey}).toString(), "ESTACAO 1");
    EXPECT_EQ(Value("select nome_produto from produtos where cod_produto=?", {otherKey}).toString(), "ESTACAO 2");
    // BASE, OUTRA TELA and the two stations: no product overwrote another.
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 4);
    // This form works on the second connection, so it is released while that connection still
    // exists.
    g.reset();
}

// ---- Screen --------------------------------------------------------------------------------

TEST_F(DealerProduct, TypedBarcodeOfAnotherProductOpensItInEdit)
{
    // The keys differ from the barcodes, so product 5 can only be reached through the barcode
    // search and not through its code.
    Product(5, "COM ZEROS", "COD_BARRAS", {"78"});
    Product(6, "LETRAS", "COD_BARRAS", {"ABC"});
    auto f = Open();
    // Lower case is searched as typed: the upper-case code is not found.
    f->suiButton1->Click();
    vcltest::Type(f->edtBarras, "abc");
    // The search runs when the focus leaves the barcode, so moving to another field is what starts
    // it.
    f->edtFornecedores->SetFocus();
    EXPECT_EQ(f->tbClientes->State(), dsInsert);
    // "0078" is searched as "78": the new product is abandoned for the existing one.
    f->edtBarras->SetFocus();
    // Selects "abc" so that the typing replaces it and doesn't add to it.
    f->edtBarras->SelectAll();
    vcltest::Type(f->edtBarras, "0078");
    f->edtFornecedores->SetFocus();
    // No dialog is queued: the jump gives up the insert without asking and lands in edit on
    // product 5.
    EXPECT_EQ(f->tbClientes->State(), dsEdit);
    EXPECT_EQ(Num(*f, "COD_PRODUTO"), 5);
    EXPECT_TRUE(f->edtFornecedores->Focused());
    // Only the two products from the start: the abandoned insert wrote nothing.
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 2);
    // Leaving the barcode unchanged runs no search: the pending change stays.
    Set(*f, "NOME_PRODUTO", "COM ZEROS 2");
    // Entering and leaving without typing must not search again, since that would reload the
    // record and lose the new name.
    f->edtBarras->SetFocus();
    f->edtFornecedores->SetFocus();
    EXPECT_EQ(f->tbClientes->State(), dsEdit);
    EXPECT_EQ(Text(*f, "NOME_PRODUTO"), "COM ZEROS 2");
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->suiButton9->Click();
}

TEST_F(DealerProduct, StatusFillsAndClearsTheInactiveDate)
{
    Product(1, "INATIVO ANTIGO", "STATUS, DT_INATIVO", {"INATIVO", QDateTime(QDate(2020, 3, 1), QTime())});
    auto f = Open();
    f->suiButton5->Click();
    // Red stands for an inactive product, lime for an active one.
    EXPECT_EQ(f->pnlStatus->Color(), clRed);
    f->suiButton2->Click();
    // Entering edit keeps the old date; only a change of status may replace it.
    EXPECT_EQ(Text(*f, "DT_INATIVO"), QDateTime(QDate(2020, 3, 1), QTime()).toString("dd/MM/yyyy"));
    Set(*f, "STATUS", "ATIVO");
    EXPECT_TRUE(f->tbClientes->FieldByName("DT_INATIVO")->IsNull());
    EXPECT_EQ(f->pnlStatus->Color(), clLime);
    // An active product has no inactive date, so one that is set by hand is emptied at once.
    Set(*f, "DT_INATIVO", QDateTime(QDate(2021, 1, 1), QTime()));
    EXPECT_TRUE(f->tbClientes->FieldByName("DT_INATIVO")->IsNull());
    Set(*f, "STATUS", "INATIVO");
    // Going back to inactive fills in today's date, not the 2020 date that was cleared.
    EXPECT_DOUBLE_EQ(f->tbClientes->FieldByName("DT_INATIVO")->AsDateTime(), rtl::Date());
    Save(*f);
}

TEST_F(DealerProduct, ApartmentThenAnotherTypeLeavesEveryFieldEditable)
{
    Product(1, "SUITE");
    auto f = Open();
    f->suiButton5->Click();
    f->suiButton2->Click();
    // Samples controls from different parts of the screen that the apartment look may switch off.
    auto editable = [&] {
        return std::vector<bool>{f->edtBarras->Enabled(),  f->edtCusto->Enabled(), f->edtModelo->Enabled(),
                                 f->edtNcm->Enabled(),     f->chkFixo->Enabled(),  f->edtCustoAt->Enabled(),
                                 f->suiButton14->Enabled()};
    };
    const auto before = editable();
    // All of them must be enabled to begin with. Otherwise the comparison after the second change
    // would also pass for fields that had stayed disabled.
    EXPECT_EQ(before, std::vector<bool>(before.size(), true));
    Set(*f, "PROD_TIPOITEM", "APARTAMENTO");
    EXPECT_EQ(f->lblNome->Caption(), "Identificação do Apartamento*");
    EXPECT_EQ(f->lblVenda->Caption(), "Vlr. Diária*");
    // A daily rate is always a fixed price: the type sets the flag itself and locks its box.
    EXPECT_EQ(Text(*f, "VALOR_FIXO"), "S");
    EXPECT_FALSE(f->chkFixo->Enabled());
    EXPECT_FALSE(f->edtBarras->Enabled());
    // The name and the price are what an apartment still needs, so they stay open.
    EXPECT_TRUE(f->edtVenda->Enabled());
    EXPECT_TRUE(f->edtNome->Enabled());
    Set(*f, "PROD_TIPOITEM", "ATIVO IMOBILIZADO");
    // Leaving the apartment type must undo the whole look, captions included, before the record is
    // saved.
    EXPECT_EQ(editable(), before);
    EXPECT_EQ(f->lblNome->Caption(), "Nome do Produto*");
    EXPECT_EQ(f->tsFotos->Caption(), "Fotos do Produto.");
    Save(*f);
}

TEST_F(DealerProduct, TabKeysAndTheDataSheetInBrowse)
{
    Product(1, "CAMINHAO");
    auto f = Open();
    EXPECT_FALSE(f->pcFotos->Visible());
    f->suiButton5->Click();
    EXPECT_TRUE(f->pcFotos->Visible());
    // Timer1 keeps the data sheet enabled only while a record is being edited. It is fired by hand
    // wherever the test needs the current state.
    vcltest::FireTimer(f->Timer1);
    vcltest::PressKey(f->edtNome, VK_TAB, TShiftState() << ssCtrl);
    EXPECT_EQ(f->pcPrincipal->ActivePage(), f->tsEspecificacoes);
    // The page can be looked at in browse, but nothing on it takes the focus.
    EXPECT_FALSE(f->tsEspecificacoes->Enabled());
    EXPECT_FALSE(f->edtEsp[0]->CanFocus());
    vcltest::PressKey(nullptr, VK_TAB, TShiftState() << ssCtrl << ssShift);
    EXPECT_EQ(f->pcPrincipal->ActivePage(), f->tsPrincipal);
    // Going back from the first page wraps round to the last one.
    vcltest::PressKey(nullptr, VK_TAB, TShiftState() << ssCtrl << ssShift);
    EXPECT_EQ(f->pcPrincipal->ActivePage(), f->tsIdentificacoes);
    // In edit the data sheet takes its typing.
    f->suiButton2->Click();
    // Going forward from the last page wraps to the first; the next press reaches the data sheet.
    vcltest::PressKey(nullptr, VK_TAB, TShiftState() << ssCtrl);
    EXPECT_EQ(f->pcPrincipal->ActivePage(), f->tsPrincipal);
    vcltest::PressKey(nullptr, VK_TAB, TShiftState() << ssCtrl);
    vcltest::FireTimer(f->Timer1);
    EXPECT_TRUE(f->tsEspecificacoes->Enabled());
    vcltest::Type(f->edtEsp[0], "21.500 KG");
    Save(*f);
    EXPECT_EQ(Value("select prod_esp_peso_operacional from produtos").toString(), "21.500 KG");
    // Saving returned the record to browse, so the next tick locks the sheet again.
    vcltest::FireTimer(f->Timer1);
    EXPECT_FALSE(f->tsEspecificacoes->Enabled());
}

TEST_F(DealerProduct, NavigationConsoleLookupLabelsAndGenerate)
{
    // The barcode has exactly 14 characters, the length from which the label screen gets the short
    // code instead.
    Product(1, "A", "COD_BARRAS, FABRICANTE", {"12345678901234", "VOLVO"});
    Product(2, "B", "FABRICANTE, QT_ESTOQUE, MIN_ESTOQUE", {"CASE", 1.0, 3.0});
    Product(3, "C", "FABRICANTE", {"VOLVO"});
    auto f = Open();
    // First, previous, next and last, in that order.
    auto nav = [&] {
        return std::vector<bool>{f->suiButton5->Enabled(), f->suiButton6->Enabled(), f->suiButton7->Enabled(),
                                 f->suiButton8->Enabled()};
    };
    EXPECT_FALSE(f->tbClientes->Active());
    // The first click on a navigation button also opens the table, which is closed until then.
    f->suiButton8->Click();
    EXPECT_EQ(Num(*f, "COD_PRODUTO"), 3);
    EXPECT_EQ(nav(), std::vector<bool>({true, true, false, false}));
    f->suiButton6->Click();
    EXPECT_EQ(Num(*f, "COD_PRODUTO"), 2);
    EXPECT_EQ(nav(), std::vector<bool>({true, true, true, true}));
    EXPECT_EQ(f->edtQtde->Color(), clRed); // below the minimum
    f->suiButton5->Click();
    EXPECT_EQ(nav(), std::vector<bool>({false, false, true, true}));
    EXPECT_NE(f->edtQtde->Color(), clRed);
    // The label screen gets the barcode below 14 characters, else the short code.
    for (const char* want : {"1", "3"}) {
        // Product 1 has the long barcode and gives its code "1"; product 3 has the barcode "3" and
        // gives that. The click on suiButton8 at the end of the loop moves from one to the other.
        vcltest::ExpectModal<TSelecionaEtiquetaF>([&, want](TSelecionaEtiquetaF& l) {
            EXPECT_EQ(l.LabelCode, want);
            EXPECT_EQ(l.ProductId, QString(want).toInt());
        });
        f->suiButton12->Click();
        f->suiButton8->Click();
    }
    // The console leaves the screen on the product chosen there, in browse.
    vcltest::ExpectModal<TpesqProdutosF>([](TpesqProdutosF& c) {
        // The choice is made inside the console; the product screen must follow it when the
        // console closes.
        c.ShowProduct(2);
        c.Close();
    });
    vcltest::PressKey(f.get(), VK_F7);
    EXPECT_EQ(Num(*f, "COD_PRODUTO"), 2);
    EXPECT_EQ(f->tbClientes->State(), dsBrowse);
    EXPECT_TRUE(f->suiButton2->Enabled());
    EXPECT_TRUE(f->suiButton4->Enabled());
    // In edit F7 is the price lookup, for looking only; the manufacturers are refilled.
    vcltest::PressKey(f.get(), VK_F3);
    EXPECT_TRUE(f->Editing());
    // VOLVO is on two products but must be listed once, and the list is in alphabetical order.
    QStringList makers;
    for (int i = 0; i < f->cbFabricante->Items().Count(); ++i) makers << f->cbFabricante->Items()[i];
    EXPECT_EQ(makers, QStringList({"CASE", "VOLVO"}));
    // The same key opened the console in browse. In edit it opens the price lookup, so the record
    // being changed isn't left.
    vcltest::ExpectModal<TConsultaPrecoF>([](TConsultaPrecoF& l) { EXPECT_TRUE(l.PickOnlyMode); });
    vcltest::PressKey(f.get(), VK_F7);
    f->suiButton14->Click();
    EXPECT_EQ(Text(*f, "COD_BARRAS"), "2");
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(f.get(), VK_F5);
    EXPECT_EQ(f->tbClientes->State(), dsBrowse);
    EXPECT_EQ(Text(*f, "COD_BARRAS"), "2");
}

TEST_F(DealerProduct, EnterAndEscapeFollowTheScreensOwnOrder)
{
    Product(1, "EMPILHADEIRA");
    auto f = Open();
    f->suiButton5->Click();
    f->suiButton2->Click();
    // Each row is a start control, a key and the control that must have the focus afterwards.
    // Enter goes forward and Escape back, along an order written into the screen itself.
    const struct {
        TControl* from;
        Word key;
        TControl* to;
    } cases[] = {
        {f->edtBarras, VK_RETURN, f->edtFornecedores}, {f->edtBarras, VK_ESCAPE, f->mmObs},
        {f->cbUnidade, VK_ESCAPE, f->edtModelo},       {f->cbFabricante, VK_RETURN, f->cbGrupo},
        {f->cbFabricante, VK_ESCAPE, f->edtMedida},    {f->cbGrupo, VK_ESCAPE, f->cbFabricante},
        {f->cbStatus, VK_RETURN, f->edtNome},          {f->cbStatus, VK_ESCAPE, f->edtDtInativo},
        {f->cbImpostos, VK_ESCAPE, f->edtExTipi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->Name().toStdString() + (c.key == VK_RETURN ? " Enter" : " Escape"));
        c.from->SetFocus();
        // The key goes to the control's own widget, so the handler of that control is the one
        // tested.
        vcltest::PressKey(c.from->Widget(), c.key);
        EXPECT_TRUE(c.to->Focused());
    }
    // Where the screen gives no place of its own, Enter goes where Tab goes.
    for (TControl* from : {static_cast<TControl*>(f->cbUnidade), static_cast<TControl*>(f->cbGrupo)}) {
        SCOPED_TRACE(from->Name().toStdString());
        from->SetFocus();
        vcltest::PressKey(from->Widget(), VK_TAB);
        // Where Tab leads is found out while the test runs and not written down, so a new tab
        // order doesn't break it.
        QWidget* byTab = QApplication::focusWidget();
        from->SetFocus();
        vcltest::PressKey(from->Widget(), VK_RETURN);
        // Without this check the test would also pass if neither key moved the focus.
        EXPECT_NE(QApplication::focusWidget(), from->Widget());
        EXPECT_EQ(QApplication::focusWidget(), byTab);
    }
    // Escape only moved the focus; none of the keys ended the edit.
    EXPECT_EQ(f->tbClientes->State(), dsEdit);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->suiButton9->Click();
}

TEST_F(DealerProduct, TransferScreenListsNameAndModel)
{
    // Inserted against the alphabet: the list must come sorted by name, so ARADO with key 2 stands
    // before TRATOR with key 1.
    Product(1, "TRATOR", "NOME_VULGAR", {"7515"});
    Product(2, "ARADO", "NOME_VULGAR", {"AR-3"});
    auto f = Open();
    // The checks run inside the transfer screen, while the click at the end is still in progress.
    vcltest::ExpectModal<TcadTransfAtacadoF>([](TcadTransfAtacadoF& t) {
        EXPECT_EQ(t.Caption(), "Transferência de Mercadorias");
        QStringList items;
        for (int i = 0; i < t.cbProduto->Items().Count(); ++i) items << t.cbProduto->Items()[i];
        // Each entry is the name, a dash and NOME_VULGAR.
        EXPECT_EQ(items, QStringList({"ARADO - AR-3", "TRATOR - 7515"}));
    });
    f->suiButton16->Click();
}

} // namespace
