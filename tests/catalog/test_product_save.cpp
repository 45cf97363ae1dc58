// Saving, cancelling and deleting products on the registration screen, and the product picker,
// on a real database.

#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/pesqProdutosU.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace R = cadProdutosBasicoRules;

namespace {

// Drives the registration screen on a database of its own for each test. A test opens the form,
// fills the row, queues the dialogs it expects with their answers, and then clicks or closes. The
// outcome is read back from the tables with SQL. The dialogs must be queued before the action that
// shows them, in the order in which they appear. Products that exist beforehand are inserted by
// SQL, not through the screen.
class ProductSave : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // The department and the groups come first because Product() refers to department 1 and to
        // group 1 or 2. Group 1 is flagged as the default, and the name ARROZES of group 2 matters
        // to the picker's text search.
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'ARROZES')");
        settings.LineOfBusiness = "COMÉRCIO";
        settings.FiscalStock = "S";
        settings.CostRight = "S";
        settings.Supervisor = true;
        // The user code is found again in USUARIO_LOG after a save.
        settings.UserCode = 4;
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& p = {}) { return db().ExecSQL(sql, p); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return db().QueryValue(sql, p); }
    // The callback runs after construction and before the form is shown, which is when the mode
    // flags must be set. Without a callback the screen opens on a new product in insert state. The
    // form keeps pointers to the database and to the settings, so it must not outlive the fixture.
    std::unique_ptr<TCadProdutosBasicoF> Open(const std::function<void(TCadProdutosBasicoF&)>& before = {})
    {
        auto f = std::make_unique<TCadProdutosBasicoF>(nullptr, &db(), &settings);
        if (before) before(*f);
        vcltest::ShowForm(f.get());
        return f;
    }
    void Product(int key, const QString& name, const QString& kind = R::kMerchandise, int group = 1,
                 const QString& status = "ATIVO", double price = 3, double cost = 2)
    {
        // The key doubles as the short code and the barcode is "789" followed by the key, so
        // product 1123456789 gets barcode 7891123456789.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROD_TIPOITEM, UNIDADE, "
             "CODIGO_GRUPO, "
             "COD_DEPARTAMENTO, STATUS, CUSTO, VL_VENDA, QT_ESTOQUE, QT_UND) VALUES (?, ?, ?, ?, ?, 'UN', ?, "
             "1, ?, ?, ?, 5, 1)",
             {key, key, QStringLiteral("789%1").arg(key), name, kind, group, status, cost, price});
        // Keys given by hand do not move the generator. Restarting it at 1000 keeps the keys taken
        // by the screen away from the low ones used in the tests.
        Exec("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 1000");
    }
    // Writes straight to the pending row and bypasses the edit controls. Tests that depend on
    // typed text use vcltest::Type instead.
    static void Set(TCadProdutosBasicoF& f, const char* field, const QVariant& v)
    {
        f.tbProdutos->FieldByName(field)->SetValue(v);
    }
    static QString Field(TCadProdutosBasicoF& f, const char* field)
    {
        return f.tbProdutos->FieldByName(field)->AsString();
    }

    R::TScreenSettings settings;
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ProductSave, EntryChecksWriteNothing)
{
    // Each case breaks one rule and keeps the other values acceptable, so the message can come
    // only from that rule. A name of three blanks counts as missing.
    const struct {
        // Only the kind is a QVariant, so that the first case can pass a typed null and clear the
        // default kind of the new row.
        QVariant kind;
        QString name;
        const char* message;
        double price;
    } cases[] = {{QVariant(QMetaType(QMetaType::QString)), "ARROZ", "Favor informar o tipo de mercadoria!", 10},
                 {R::kMerchandise, "   ", "Favor informar o nome do produto!", 10},
                 {R::kMerchandise, "ARROZ", "O preço de venda não pode ser negativo!", -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto f = Open();
        Set(*f, "PROD_TIPOITEM", c.kind);
        Set(*f, "NOME_PRODUTO", c.name);
        Set(*f, "VL_VENDA", c.price);
        vcltest::ExpectDialog(c.message);
        f->btnSalvar->Click();
        // A refused save must leave the row pending, so the user can correct it, and must not have
        // written anything to the table.
        EXPECT_EQ(f->tbProdutos->State(), dsInsert);
        EXPECT_EQ(Value("select count(*) from produtos").toInt(), 0);
        vcltest::Verify();
        // Takes the row out of insert state before the form is destroyed at the end of the pass.
        f->tbProdutos->Cancel();
    }
}

// Closing the screen (its close box, Alt+F4) with a product typed but not saved asks first; an
// untouched new product closes at once.
TEST_F(ProductSave, ClosingWithAnUnsavedProductAsks)
{
    const QString question = "Deseja salvar as alterações?";
    // A new row already holds default values, so the screen must tell defaults from the user's own
    // input to close without a question.
    auto untouched = Open();
    untouched->close();
    EXPECT_FALSE(untouched->isVisible());

    auto f = Open();
    vcltest::Type(f->edtNome, "ARROZ"); // still in the field, not yet in the row
    // Cancel answers the question by staying: the screen remains visible and the row stays in
    // insert state.
    vcltest::ExpectDialog(question, mrCancel);
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->tbProdutos->State(), dsInsert);
    // The default button is Yes, so pressing Enter by reflex saves the product instead of dropping
    // it.
    EXPECT_EQ(vcltest::ShownDialogs().back().DefaultButton, int(mbYes));
    // No closes the screen and discards the row, and the count below proves that nothing reached
    // the table.
    vcltest::ExpectDialog(question, mrNo);
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 0);

    // "Sim" saves; a refused save keeps the screen.
    auto g = Open();
    // The blank name makes the save fail its entry check, while the typed label name makes the
    // product count as changed.
    Set(*g, "NOME_PRODUTO", "   ");
    vcltest::Type(g->edtNomeEtiqueta, "X");
    // Two dialogs follow one another: Yes starts the save, and the save then refuses the name.
    vcltest::ExpectDialog(question, mrYes);
    vcltest::ExpectDialog("Favor informar o nome do produto!");
    g->close();
    EXPECT_TRUE(g->isVisible());
    // The row is still pending after the refusal, so correcting the name is enough for the same
    // way out to succeed.
    Set(*g, "NOME_PRODUTO", "FEIJAO");
    vcltest::ExpectDialog(question, mrYes);
    // The question after a save appears here too. Although the answer asks for a new product, the
    // screen still closes, because the save was started by closing it.
    vcltest::ExpectDialog("Salvo com sucesso. O que deseja fazer agora?", mrYes); // "&Novo"
    g->close();
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(Value("select nome_produto from produtos").toString(), "FEIJAO");
}

TEST_F(ProductSave, SaveDerivesTheRowAndReuseStartsTheNextProduct)
{
    auto f = Open();
    // The blanks around the name are removed by the save, and the next product below inherits the
    // trimmed name.
    Set(*f, "NOME_PRODUTO", "  ARROZ TIPO 1 ");
    Set(*f, "NCM", "10063021");
    Set(*f, "UNIDADE", "KG");
    Set(*f, "UNIDADE_COMPRA", "FD");
    Set(*f, "NOME_VULGAR", "AGULHINHA");
    Set(*f, "PROD_LOCALIZACAO", "A1");
    Set(*f, "CUSTO", 4.0);
    Set(*f, "QT_ESTOQUE", 12.0);
    // A purchase unit with a quantity of 0 is not kept: the save stores quantity 1 and empties
    // UNIDADE_COMPRA.
    Set(*f, "QT_UND", 0.0);
    vcltest::ExpectDialog("Salvo com sucesso. O que deseja fazer agora?", mrNo); // "&Reaprov."
    f->btnSalvar->Click();
    // No filter is needed while the table holds a single product. The same goes for the lambda
    // below, which must not be used after the second save.
    const int key = Value("select cod_produto from produtos").toInt();
    auto saved = [&](const char* column) { return Value(QStringLiteral("select %1 from produtos").arg(column)); };
    EXPECT_EQ(saved("NOME_PRODUTO").toString(), "ARROZ TIPO 1");
    EXPECT_EQ(saved("UNIDADE_COMPRA").toString(), "");
    EXPECT_DOUBLE_EQ(saved("QT_UND").toDouble(), 1);
    // The opening stock of 12 and the cost of 4 are also recorded as corrections, and each gets
    // its date, so a new product starts with a stock and cost history.
    EXPECT_DOUBLE_EQ(saved("CORRECAO_ESTOQUE").toDouble(), 12);
    EXPECT_DOUBLE_EQ(saved("CORRECAO_CUSTO").toDouble(), 4);
    EXPECT_DOUBLE_EQ(saved("CORRECAO_QTCUSTO").toDouble(), 12);
    EXPECT_FALSE(saved("DT_ULTIMAQTDE").isNull());
    EXPECT_FALSE(saved("DT_ULTIMOCUSTO").isNull());
    EXPECT_EQ(saved("PROD_TIPOLOG").toString(), "NOVO PRODUTO");
    EXPECT_EQ(saved("USUARIO_LOG").toInt(), 4);
    EXPECT_EQ(saved("TEM_FOTO").toString(), "NÃO");
    // The next product starts with the reused values, in insert state.
    EXPECT_EQ(f->tbProdutos->State(), dsInsert);
    EXPECT_EQ(Field(*f, "NOME_PRODUTO"), "ARROZ TIPO 1");
    EXPECT_EQ(Field(*f, "NCM"), "10063021");
    EXPECT_EQ(Field(*f, "UNIDADE"), "KG");
    EXPECT_EQ(Field(*f, "NOME_VULGAR"), "AGULHINHA");
    EXPECT_EQ(Field(*f, "PROD_LOCALIZACAO"), "A1");
    // The reused values must not include the key, or the second save would collide with the first
    // product.
    EXPECT_NE(f->tbProdutos->FieldByName("COD_PRODUTO")->AsInteger(), key);
    Set(*f, "NOME_PRODUTO", "ARROZ TIPO 2");
    vcltest::ExpectDialog("Salvo com sucesso. O que deseja fazer agora?", mrYes); // "&Novo"
    f->btnSalvar->Click();
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 2);
    EXPECT_EQ(Field(*f, "NOME_PRODUTO"), "");
    // Compared with the old value and not with an empty text, because a new row carries a default
    // NCM.
    EXPECT_NE(Field(*f, "NCM"), "10063021");
}

TEST_F(ProductSave, EditKeepsPriceDateUnlessThePriceChangesAndKitLosesItsComposition)
{
    Product(1, "CESTA", R::kKit);
    Product(2, "ARROZ");
    // Product 1 is a kit made of two units of product 2, so the two edits and the change of kind
    // below need no further rows.
    Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (1, 1, 2, 2)");
    auto f = Open([](TCadProdutosBasicoF& s) {
        s.OpenProductMode = true;
        s.OpenProductCode = 2;
    });
    f->btnSalvar->Click(); // a caller mode closes without asking
    // Product() leaves this date null, so a date here could come only from the save. The save ran
    // with the price unchanged at 3 and must not set it.
    EXPECT_TRUE(Value("select dt_alteracaopreco from produtos where cod_produto=2").isNull());
    EXPECT_EQ(Value("select prod_tipolog from produtos where cod_produto=2").toString(), "ALTERAÇÃO MANUAL");
    EXPECT_FALSE(f->isVisible());

    auto g = Open([](TCadProdutosBasicoF& s) {
        s.OpenProductMode = true;
        s.OpenProductCode = 2;
    });
    // Going from 3 to 3.5 is a real change of price, and this time the save must stamp the date.
    Set(*g, "VL_VENDA", 3.5);
    g->btnSalvar->Click();
    EXPECT_FALSE(Value("select dt_alteracaopreco from produtos where cod_produto=2").isNull());

    auto k = Open([](TCadProdutosBasicoF& s) {
        s.OpenProductMode = true;
        s.OpenProductCode = 1;
    });
    // Opening the kit leaves its composition alone. The KIT rows go only when the save stores a
    // kind other than kit.
    EXPECT_EQ(Value("select count(*) from kit").toInt(), 1);
    Set(*k, "PROD_TIPOITEM", R::kMerchandise);
    k->btnSalvar->Click();
    EXPECT_EQ(Value("select count(*) from kit").toInt(), 0);
}

TEST_F(ProductSave, SavingAWeighedItemRewritesTheScaleFiles)
{
    // The folder and the files written to it are removed when the test ends.
    QTemporaryDir folder;
    // The output folder and the scale sector belong to the company's row, and CompanyCode below
    // must name the same company for the screen to find them.
    Exec("UPDATE EMPRESA SET CAMINHOTOLEDO=?, BALANCA_SETOR=2 WHERE COD_EMPRESA=1", {folder.path()});
    settings.CompanyCode = 1;
    Product(1, "ALCATRA");
    Product(2, "BANANA");
    // The unit KG and a barcode starting with 2 make product 1 a weighed item. Product 2 keeps UN
    // and serves as the counterexample.
    Exec("UPDATE PRODUTOS SET UNIDADE='KG', COD_BARRAS='2000010', VL_VENDA=12.5 WHERE COD_PRODUTO=1");
    // Opens an existing product and saves it with no change, so the files depend on what the
    // product is and not on what was edited.
    auto save = [&](int key) {
        auto f = Open([key](TCadProdutosBasicoF& s) {
            s.OpenProductMode = true;
            s.OpenProductCode = key;
        });
        f->btnSalvar->Click();
    };
    const QString mgv = folder.path() + "/ITENSMGV.txt";
    // This save must come first: once product 1 is saved the files exist, and their absence would
    // prove nothing.
    save(2); // a unit product leaves the scales alone
    EXPECT_FALSE(QFile::exists(mgv));
    save(1);
    QFile items(mgv);
    ASSERT_TRUE(items.open(QIODevice::ReadOnly));
    // The line begins with sector 2 as "02", followed by "0", the code 000010 from the barcode
    // after its leading 2, the price 12.50 as 001250, "000" and the name.
    EXPECT_TRUE(items.readAll().startsWith("020000010001250000ALCATRA"));
    for (const char* name : {"ITENSFILIZOLA.txt", "SETORTXT.txt", "INFNUTRI.txt", "ARQSOK.txt"})
        EXPECT_TRUE(QFile::exists(folder.path() + "/" + name)) << name;
}

TEST_F(ProductSave, DeleteRefusesUsedProductsAndRemovesTheRestInOneTransaction)
{
    Product(1, "ARROZ");
    Product(2, "FEIJAO");
    Product(3, "SAL");
    // Product 1 is tied to a sale, product 2 to a purchase, and product 3 is free to go. The
    // refusal text quotes the number of the document, and an empty text means that the product may
    // be deleted.
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (77)");
    Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE) VALUES (1, 77, 1, 1)");
    Exec("INSERT INTO COMPRAITEM (COD_PRODUTO, NF_COMPRA) VALUES (2, '5512')");
    EXPECT_EQ(R::DeleteRefusal(db(), 1),
              "Este produto já está incluso na venda nº 77. Favor excluir a venda para excluir o produto!");
    EXPECT_EQ(R::DeleteRefusal(db(), 2),
              "Este produto já está incluso na compra nº 5512. Favor excluir a compra para excluir o produto!");
    EXPECT_EQ(R::DeleteRefusal(db(), 3), "");

    // One row in each dependent table, all for product 3. In KIT it is the kit itself, not a
    // component.
    for (const char* sql : {"INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (3, 1, 2, 1)",
                            "INSERT INTO FOTOSPRODUTO (COD_PRODUTO, SEQ_PRODUTO) VALUES (3, 1)",
                            "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO) VALUES (1, 3, 'CAIXA')",
                            "INSERT INTO CAD_PRODFOR (COD_PRODUTO) VALUES (3)",
                            "INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO) VALUES (1, 3)"})
        Exec(sql);
    // Adds up the rows of product 3 in the five dependent tables and in PRODUTOS: 6 while
    // everything is there, 0 after a full delete. rdb$database is Firebird's one-row system table,
    // which makes the select return a single sum.
    auto rows = [&] {
        return Value("select (select count(*) from kit where cod_produto_kit=3)+(select count(*) from "
                     "fotosproduto where cod_produto=3)+"
                     "(select count(*) from cad_preco where cod_produto=3)+(select count(*) from cad_prodfor "
                     "where cod_produto=3)+"
                     "(select count(*) from log_produtos where cod_produto=3)+(select count(*) from produtos "
                     "where cod_produto=3) "
                     "from rdb$database")
            .toInt();
    };
    // A failure halfway through leaves the product and all its rows.
    db().ExecDirect("CREATE EXCEPTION E_TESTE 'recusado'");
    // The trigger makes the delete fail at the supplier rows, after the call has begun its work.
    db().ExecDirect("CREATE TRIGGER T_TESTE FOR CAD_PRODFOR BEFORE DELETE AS BEGIN EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(R::DeleteProduct(db(), 3));
    // All six rows must still be there, including those of any table already emptied before the
    // failure, so the deletes have to share one transaction.
    EXPECT_EQ(rows(), 6);
    // The trigger has to go, because the screen deletes this same product further down.
    db().ExecDirect("DROP TRIGGER T_TESTE");

    // The search console comes first; left without a choice, the screen browses.
    vcltest::ExpectModal<TpesqProdutosF>([](TpesqProdutosF&) {});
    auto f = Open([](TCadProdutosBasicoF& s) { s.SearchFirst = true; });
    // Delete is tried on stored products, so any pending row is dropped and the table must be
    // browsing before the cursor moves.
    f->tbProdutos->Cancel();
    ASSERT_EQ(f->tbProdutos->State(), dsBrowse);
    // The first row is product 1, which has a sale. The user confirms first, and only then does
    // the refusal appear.
    f->tbProdutos->First();
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Este produto já está incluso na venda nº 77");
    f->btnExcluir->Click();
    EXPECT_EQ(Value("select count(*) from produtos").toInt(), 3);
    // The last row is product 3, which nothing refers to any more than its own dependent rows.
    f->tbProdutos->Last();
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Removido com Sucesso!");
    f->btnExcluir->Click();
    EXPECT_EQ(rows(), 0);
    // The screen keeps the deleted key, so a caller can tell which product is gone after the row
    // itself has disappeared.
    EXPECT_EQ(f->DeletedProductCode, 3);
}

TEST_F(ProductSave, CancelAsksAndDropsThePricesOfTheNewProduct)
{
    auto f = Open();
    // Prices can be stored under the previewed key before the product itself exists. Cancelling
    // has to remove them, or they would wait for whichever product takes that key later.
    Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO) VALUES (1, ?, 'CAIXA')",
         {f->PreviewedKey});
    // Answering No must change nothing: the new product is still pending, and the same button can
    // be used again.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrNo);
    f->btnCancelar->Click();
    EXPECT_EQ(f->tbProdutos->State(), dsInsert);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f->btnCancelar->Click();
    // After Yes the row is dropped and the screen stays open in browse state, with the price row
    // deleted as well.
    EXPECT_EQ(f->tbProdutos->State(), dsBrowse);
    EXPECT_EQ(Value("select count(*) from cad_preco").toInt(), 0);
}

// A caller gets the saved key in the main window, the sale-item screen hears of a product saved
// for its barcode, and with replication on every change is logged.
class ProductSaveForCallers : public vcltest::TScreenTest {
protected:
    // The station supplies the application's shared database, which these tests need in place of
    // the private one used by ProductSave.
    TStation st;
};

TEST_F(ProductSaveForCallers, CallerGetsTheKeyAndReplicationLogsInsertEditAndDelete)
{
    // The configuration is written before the station is opened, and the main window is created
    // after that.
    st.WriteConfig();
    st.Open();
    auto window = std::make_unique<TprincipalF>();
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
    // Replication is turned on before the first save, so that all three changes reach CAD_REPLICA.
    dadosF->ReplicationOn = true;
    R::TScreenSettings settings;
    settings.LineOfBusiness = "COMÉRCIO";
    settings.CostRight = "S";
    int heard = 0;
    // The callback is static and captures a local counter by reference. It is therefore cleared as
    // soon as the first screen is done, since later saves or other tests would otherwise write to
    // a counter that no longer exists.
    TCadProdutosBasicoF::NewProductSaved = [&heard] { ++heard; };
    // -1 is no product key, so a key found here afterwards must have been put there by the save.
    principalF->ChosenProductCode = -1;
    {
        TCadProdutosBasicoF f(nullptr, dadosF->Dados, &settings);
        // In this mode the screen saves and closes without asking what to do next, and the given
        // barcode is already in the new row. No dialog is queued for that reason.
        f.NewForCaller = true;
        f.BarcodeToRegister = "7890001112223";
        vcltest::ShowForm(&f);
        f.tbProdutos->FieldByName("NOME_PRODUTO")->SetAsString("LEITE");
        f.btnSalvar->Click();
        EXPECT_FALSE(f.isVisible());
    }
    TCadProdutosBasicoF::NewProductSaved = nullptr;
    const int key = st.Value("select cod_produto from produtos").toInt();
    EXPECT_EQ(principalF->ChosenProductCode, key);
    // Exactly one call: the listener must hear of the product once, not once for each step of the
    // save.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(st.Value("select cod_barras from produtos").toString(), "7890001112223");
    {
        TCadProdutosBasicoF f(nullptr, dadosF->Dados, &settings);
        // Saving without an edit still counts as a change, and it gives the U row in the log.
        f.OpenProductMode = true;
        f.OpenProductCode = key;
        vcltest::ShowForm(&f);
        f.btnSalvar->Click();
    }
    {
        TCadProdutosBasicoF f(nullptr, dadosF->Dados, &settings);
        // The search console opens first and is left without a choice. After the cancel the cursor
        // can only be on the one product there is.
        f.SearchFirst = true;
        vcltest::ExpectModal<TpesqProdutosF>([](TpesqProdutosF&) {});
        vcltest::ShowForm(&f);
        f.tbProdutos->Cancel();
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        vcltest::ExpectDialog("Removido com Sucesso!");
        f.btnExcluir->Click();
    }
    TQuery q(dadosF->Dados);
    // Sorting by REPLICA_CODIGO gives the order in which the changes were logged, which the
    // comparison below relies on.
    q.SQL.Add("select replica_tabela, replica_tipo, replica_id, replica_data, replica_chave from cad_replica "
              "order by replica_codigo");
    q.Open();
    QStringList rows;
    for (; !q.Eof(); q.Next())
        rows << q.FieldByName("REPLICA_TABELA")->AsString() + " " + q.FieldByName("REPLICA_TIPO")->AsString() + " " +
                    QString::number(q.FieldByName("REPLICA_ID")->AsInteger() == key) + " " +
                    (q.FieldByName("REPLICA_DATA")->IsNull() ? "-" : "data") + " " +
                    q.FieldByName("REPLICA_CHAVE")->AsString();
    // Only the edit carries contents. The insert and the delete are logged with the key alone.
    EXPECT_EQ(rows, (QStringList{"PRODUTOS I 1 - COD_PRODUTO", "PRODUTOS U 1 data COD_PRODUTO",
                                 "PRODUTOS D 1 - COD_PRODUTO"}));
}

// ---- The picker ----------------------------------------------------------------------------

class ProductLookup : public ProductSave {
protected:
    // Runs the picker's query without its dialog and returns the names in result order. Text
    // shorter than ten characters also searches the short codes, and this flag must follow the
    // length of the text just as the query expects.
    QStringList Names(const QString& text, const cadBuscaProdutoRules::TKindBoxes& kinds = {}, bool cost = false)
    {
        TQuery q(&db());
        for (const QString& l : cadBuscaProdutoRules::SearchLines(cost, kinds, "NOME_PRODUTO", text.size() < 10))
            q.SQL.Add(l);
        q.ParamByName("pProduto").SetAsString(cadBuscaProdutoRules::SearchPattern(text));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("NOME_PRODUTO")->AsString();
        return out;
    }
};

TEST_F(ProductLookup, PatternKindsAndAccents)
{
    Product(1, "AÇÚCAR CRISTAL", R::kMerchandise, 1);
    // The name has no A at its start, so BISCOITO can match "A" only through its group ARROZES.
    Product(2, "BISCOITO", R::kMerchandise, 2); // group ARROZES
    Product(3, "FARINHA", "MATÉRIA-PRIMA", 1);
    Product(4, "PARAFUSO", "MATERIAL PARA USO E CONSUMO", 1);
    Product(5, "VELHO", R::kMerchandise, 1, "INATIVO");
    // A key and short code of ten digits, needed to test both sides of the ten-character limit.
    Product(1123456789, "ZINCO", R::kMerchandise, 1);
    // One product has a null kind and the next an empty one. SQL treats them differently once a
    // filter compares the kind.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, PROD_TIPOITEM) VALUES (6, 6, 'SEM "
         "TIPO', 'ATIVO', NULL)");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, PROD_TIPOITEM) VALUES (7, 7, "
         "'TIPO VAZIO', 'ATIVO', '')");
    // With this barcode, PARAFUSO matches "A" through COD_BARRAS alone.
    Exec("UPDATE PRODUTOS SET COD_BARRAS='A77' WHERE COD_PRODUTO=4");
    using K = cadBuscaProdutoRules::TKindBoxes;
    // All kind boxes start ticked, so each variant only clears the ones it needs.
    K noRaw;
    noRaw.RawMaterial = false;
    K onlyRaw;
    onlyRaw.Others = onlyRaw.InProcess = onlyRaw.Finished = onlyRaw.OwnUse = false;
    K none;
    none.Others = none.RawMaterial = none.InProcess = none.Finished = none.OwnUse = false;
    // A single letter matches at the start only, so "A" misses FARINHA, while "AR" is found
    // anywhere and finds it. Without raw materials, the null kind drops out but the empty one
    // stays. With all boxes ticked or none, no kind is filtered out. VELHO is inactive and never
    // appears.
    const struct {
        const char* text;
        K kinds;
        QStringList expected;
    } cases[] = {
        {"", {}, {"AÇÚCAR CRISTAL", "BISCOITO", "FARINHA", "PARAFUSO", "SEM TIPO", "TIPO VAZIO", "ZINCO"}},
        {"A", {}, {"AÇÚCAR CRISTAL", "BISCOITO", "PARAFUSO"}}, // name, group, barcode
        {"AR", {}, {"AÇÚCAR CRISTAL", "BISCOITO", "FARINHA", "PARAFUSO"}},
        {"ACUCAR", {}, {"AÇÚCAR CRISTAL"}},
        {"AÇÚCAR", {}, {"AÇÚCAR CRISTAL"}},
        {"7891123456", {}, {"ZINCO"}}, // ten characters still match barcodes
        {"", noRaw, {"AÇÚCAR CRISTAL", "BISCOITO", "PARAFUSO", "TIPO VAZIO", "ZINCO"}},
        {"", onlyRaw, {"FARINHA"}},
        {"", none, {"AÇÚCAR CRISTAL", "BISCOITO", "FARINHA", "PARAFUSO", "SEM TIPO", "TIPO VAZIO", "ZINCO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Names(QString::fromUtf8(c.text), c.kinds), c.expected);
    }
    // Short codes match below ten characters only.
    Exec("UPDATE PRODUTOS SET COD_BARRAS=NULL WHERE COD_PRODUTO=1123456789");
    // Nine digits are found inside the code 1123456789. The full ten digits, though equal to the
    // code, find nothing, because the code is no longer searched at that length.
    EXPECT_EQ(Names("123456789"), QStringList{"ZINCO"});
    EXPECT_EQ(Names("1123456789"), QStringList{});
}

TEST_F(ProductLookup, DialogSearchesOnTheTimerAndReturnsTheChosenRow)
{
    Product(1, "ARROZ", R::kMerchandise, 1, "ATIVO", 9.5, 6.25);
    Product(2, "FEIJAO");
    {
        TcadBuscaProdutoF f(nullptr, &db());
        // Set before the form is shown, so that the grid already carries the cost column title.
        f.CostMode = true;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.ProductCode, -1);
        // The query is started by the timer, not by showing the form or typing, so the test fires
        // it by hand before looking at any rows.
        vcltest::FireTimer(f.tmBusca);
        ASSERT_EQ(f.qryBusca->RecordCount(), 2);
        EXPECT_EQ(f.lblNomeCompleto->Caption(), "ARROZ");
        EXPECT_EQ(f.grdProdutos->Columns(6)->TitleCaption(), "Vlr.Custo");
        vcltest::SavePng(&f, "cadBuscaProduto");
        // A blank typed into the empty search box is dropped, so it does not become a search text.
        vcltest::Type(f.edtPesquisa, " ");
        EXPECT_EQ(f.edtPesquisa->Text(), "");
        f.grdProdutos->SetFocus();
        // Return in the grid chooses the current row and fills the result fields, which stay at -1
        // until then.
        vcltest::PressKey(f.grdProdutos, VK_RETURN);
        EXPECT_EQ(f.ProductCode, 1);
        EXPECT_EQ(f.InternalCode, 1);
        // In cost mode the sale price returned is the cost, 6.25, and not the product's own price
        // of 9.5.
        EXPECT_DOUBLE_EQ(f.SalePrice.ToDouble(), f.Cost.ToDouble());
        EXPECT_DOUBLE_EQ(f.Cost.ToDouble(), 6.25);
        EXPECT_EQ(f.qryBusca->FieldByName("QT_UND")->AsInteger(), 1); // still on the chosen row
    }
    TcadBuscaProdutoF g(nullptr, &db());
    vcltest::ShowForm(&g);
    g.SetSearchText("nada");
    vcltest::FireTimer(g.tmBusca);
    EXPECT_TRUE(g.qryBusca->IsEmpty());
    g.grdProdutos->SetFocus();
    // With an empty result there is no row to take, so Return must leave both codes at -1 for the
    // caller to see that nothing was chosen.
    vcltest::PressKey(g.grdProdutos, VK_RETURN);
    EXPECT_EQ(g.ProductCode, -1);
    EXPECT_EQ(g.InternalCode, -1);
}

TEST_F(ProductLookup, TitleClickSortsKeysMoveAndNovoOpensTheRegistration)
{
    // The keys run against the names, so the first row shows which order is in force: 2 by name, 1
    // by code.
    Product(2, "ARROZ");
    Product(1, "FEIJAO");
    TcadBuscaProdutoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.tmBusca);
    EXPECT_EQ(f.qryBusca->FieldByName("CODIGO")->AsInteger(), 2); // by name
    TColumn* code = f.grdProdutos->Columns(0);
    // The click changes the sort column and the title colours at once, but the rows keep their
    // order until the timer runs the query again.
    f.grdProdutos->OnTitleClick(code);
    EXPECT_EQ(f.SortColumn(), "CODIGO");
    EXPECT_EQ(int(code->TitleColor()), TcadBuscaProdutoF::kSortTitleColor);
    // Only the sorted column carries the sort colour, so the name column must have gone back to
    // the normal one.
    EXPECT_EQ(int(f.grdProdutos->Columns(2)->TitleColor()), TcadBuscaProdutoF::kTitleColor);
    vcltest::FireTimer(f.tmBusca);
    EXPECT_EQ(f.qryBusca->FieldByName("CODIGO")->AsInteger(), 1);
    f.grdProdutos->OnTitleClick(f.grdProdutos->Columns(2));
    EXPECT_EQ(int(code->TitleColor()), TcadBuscaProdutoF::kTitleColor);

    // A kind box restarts the search and hands the keys to the grid; Escape there goes back.
    f.chkMateriaPrima->SetChecked(false);
    EXPECT_TRUE(f.tmBusca->Enabled());
    EXPECT_TRUE(f.grdProdutos->hasFocus());
    vcltest::PressKey(f.grdProdutos, VK_ESCAPE);
    EXPECT_TRUE(f.edtPesquisa->hasFocus());
    vcltest::PressKey(f.edtPesquisa, VK_DOWN);
    EXPECT_TRUE(f.grdProdutos->hasFocus());

    // The registration opens from the picker on a new product and is closed with Cancel, so no
    // product is saved and the picker goes on as before.
    vcltest::ExpectModal<TCadProdutosBasicoF>(
        [](TCadProdutosBasicoF& s) { EXPECT_EQ(s.tbProdutos->State(), dsInsert); }, mrCancel);
    f.btnNovo->Click();
    EXPECT_EQ(vcltest::ShownModalForms(), QStringList{"TCadProdutosBasicoF"});

    // Escape in the search closes without a choice.
    f.edtPesquisa->SetFocus();
    // Escape goes back in two steps: from the grid to the search box, and from there out of the
    // dialog with both codes still at -1.
    vcltest::PressKey(f.edtPesquisa, VK_ESCAPE);
    EXPECT_EQ(f.ProductCode, -1);
    EXPECT_EQ(f.InternalCode, -1);
}

} // namespace
