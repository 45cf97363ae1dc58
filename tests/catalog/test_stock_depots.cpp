// The stock depots on a real database: keys from the database, a product kept once per depot,
// "Remover" taking the product's count rows of that depot along (and no others), a pending depot
// stored when the product menu opens, type-ahead, and a depot in use refused.

#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadDeptoEstoqueU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

// The depots are inserted without a code and the database gives them their keys, so the tests look
// a key up by name and do not assume a number.
class StockDepots : public vcltest::TScreenTest {
protected:
    // 'mezanino' in small letters and 'MERCADO' in capitals give the type-ahead two names under
    // the same letter. 'LOJA' and 'ARMAZEM' are out of alphabetical order, so a list sorted by
    // description differs from one in order of insertion.
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        for (const char* sql : {
                 "INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_DESCRICAO) VALUES ('LOJA')",
                 "INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_DESCRICAO) VALUES ('ARMAZEM')",
                 "INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_DESCRICAO) VALUES ('mezanino')",
                 "INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_DESCRICAO) VALUES ('MERCADO')",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS) VALUES (1, 11, 'ARROZ', "
                 "'ATIVO')",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS) VALUES (2, 12, 'FEIJAO', "
                 "'ATIVO')",
             })
            db().ExecSQL(QString::fromUtf8(sql));
    }
    TDatabase& db() { return *t_->Database(); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // An unknown name gives 0, because an empty result converts to 0. The test that stores a new
    // depot relies on this when it checks that the key is above 0.
    int Depot(const QString& name)
    {
        return Value("SELECT DEPESTOQUE_CODIGO FROM CAD_DEPESTOQUE WHERE DEPESTOQUE_DESCRICAO = ?", {name}).toInt();
    }
    // Makes the named depot the current one. A failed ASSERT leaves only this helper, so the test
    // itself would carry on with whichever depot was current.
    void Go(TcadDeptoEstoqueF& f, const QString& name)
    {
        ASSERT_TRUE(f.tbCadastro->Locate("DEPESTOQUE_DESCRICAO", name));
    }
    // "Incluir" with the lookup answering product.
    void Include(TcadDeptoEstoqueF& f, int product)
    {
        // The answer is registered before the click, because the click opens the lookup as a modal
        // form and does not return until that form is done. The lambda acts as the user: it checks
        // which kinds of product are ticked at the start, then leaves the chosen code in
        // ProductCode.
        vcltest::ExpectModal<TcadBuscaProdutoF>([product](TcadBuscaProdutoF& l) {
            EXPECT_TRUE(l.chkDemais->Checked());
            EXPECT_TRUE(l.chkAcabado->Checked());
            EXPECT_FALSE(l.chkUsoConsumo->Checked());
            l.ProductCode = product;
        });
        f.Incluir1->Click();
    }
    std::unique_ptr<TestDatabase> t_;
};

// The products, count rows and depots build on one another here: later deletes depend on what the
// earlier ones left.
TEST_F(StockDepots, ProductsKeptOnceAndRemovedWithTheirCounts)
{
    TcadDeptoEstoqueF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbCadastro->FieldByName("DEPESTOQUE_DESCRICAO")->AsString(), "ARMAZEM"); // by description
    Go(f, "LOJA");
    Include(f, 2);
    Include(f, 1);
    Include(f, 2); // kept already: no second link
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_DEPESTOQUEPROD WHERE COD_PRODUTO = 2").toInt(), 1);
    EXPECT_EQ(f.qryProdutos->RecordCount(), 2);
    f.qryProdutos->First();
    EXPECT_EQ(f.qryProdutos->FieldByName("NOME_PRODUTO")->AsString(), "ARROZ"); // by name
    EXPECT_GT(f.qryProdutos->FieldByName("DEPESTOQUEPROD_CODIGO")->AsInteger(), 0);

    // The database refuses a second link too.
    EXPECT_THROW(
        db().ExecSQL("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUE_CODIGO, COD_PRODUTO) VALUES (?, 2)", {Depot("LOJA")}),
        EDatabaseError);

    // Count rows: the product in this depot goes, the product elsewhere and the other product stay.
    const int loja = Depot("LOJA"), armazem = Depot("ARMAZEM");
    // Product 1 has two count rows in LOJA, so removing it has to take both. The other two rows
    // differ from these in just one respect each, the depot or the product, which shows that the
    // delete compares both.
    for (const auto& [product, depot] :
         {std::pair{1, loja}, std::pair{1, loja}, std::pair{1, armazem}, std::pair{2, loja}})
        db().ExecSQL("INSERT INTO CAD_CONFERENCIA (COD_PRODUTO, DEPESTOQUE_CODIGO) VALUES (?, ?)", {product, depot});
    ASSERT_TRUE(f.qryProdutos->Locate("COD_PRODUTO", 1));
    // Answering no must change nothing, so the same removal can be repeated with yes from the same
    // row.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    f.Remover1->Click();
    EXPECT_EQ(f.qryProdutos->RecordCount(), 2);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    f.Remover1->Click();
    EXPECT_EQ(f.qryProdutos->RecordCount(), 1);
    // The rows are sorted in the inner query before LIST joins them, and the ones left read
    // product@depot: product 1 in ARMAZEM and product 2 in LOJA.
    EXPECT_EQ(Value("SELECT LIST(COD_PRODUTO || '@' || DEPESTOQUE_CODIGO, ' ') FROM (SELECT * FROM "
                    "CAD_CONFERENCIA ORDER BY 3, 4)")
                  .toString(),
              QStringLiteral("1@%1 2@%2").arg(armazem).arg(loja));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_DEPESTOQUEPROD WHERE COD_PRODUTO = 1").toInt(), 0);

    // A depot that keeps products is refused and stays.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(f.suiDBGrid1, VK_F5);
    EXPECT_EQ(f.tbCadastro->FieldByName("DEPESTOQUE_DESCRICAO")->AsString(), "LOJA");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_DEPESTOQUE").toInt(), 4);
    EXPECT_FALSE(vcltest::SavePng(&f, "departamento-estoque").isEmpty());
    // One that keeps none goes.
    Go(f, "ARMAZEM");
    // No product is linked to ARMAZEM, although a count row still names it. The count row alone
    // does not hold up the delete.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::Press(f.suiButton4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_DEPESTOQUE").toInt(), 3);
}

TEST_F(StockDepots, PendingDepotStoredByTheMenuAndTypeAhead)
{
    TcadDeptoEstoqueF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // "m" goes to the first depot beginning with M or m.
    vcltest::Type(f.suiDBGrid1, "m");
    EXPECT_EQ(f.tbCadastro->FieldByName("DEPESTOQUE_DESCRICAO")->AsString(), "MERCADO");
    vcltest::Type(f.suiDBGrid1, "z"); // none: stays
    EXPECT_EQ(f.tbCadastro->FieldByName("DEPESTOQUE_DESCRICAO")->AsString(), "MERCADO");

    vcltest::PressKey(f.suiDBGrid1, VK_F2);
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    // The list of depots is locked while a new one is pending, so a move in it cannot change the
    // current row.
    EXPECT_FALSE(f.suiDBGrid1->Enabled());
    vcltest::Type(f.suiDBEdit3, "Deposito novo");
    // A product link needs the key of its depot, and a new depot has one only once it is stored.
    // Opening the menu therefore saves the pending row, and "Incluir" can link to it straight
    // away.
    f.suiPopupMenu1->Popup(0, 0);
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Alterar");
    // The description is found exactly as typed, so this register does not turn it into capitals.
    const int key = Depot("Deposito novo");
    EXPECT_GT(key, 0);
    EXPECT_EQ(f.CurrentDepot(), key);
    Include(f, 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_DEPESTOQUEPROD WHERE DEPESTOQUE_CODIGO = ?", {key}).toInt(), 1);

    // Delete while a depot is being changed cancels the change.
    vcltest::Press(f.suiButton2);
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");
    // The key is pressed in the list of products, yet it cancels the change to the depot. No
    // confirmation is announced, since nothing is being deleted.
    vcltest::PressKey(f.suiDBGrid2, VK_DELETE);
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Excluir");
}

// A trigger that refuses to delete the link makes the removal fail. Count rows and link must both
// survive, or the product would stay in the depot with its counts gone.
TEST_F(StockDepots, RemovingIsAllOrNothing)
{
    const int loja = Depot("LOJA");
    db().ExecSQL("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUE_CODIGO, COD_PRODUTO) VALUES (?, 1)", {loja});
    db().ExecSQL("INSERT INTO CAD_CONFERENCIA (COD_PRODUTO, DEPESTOQUE_CODIGO) VALUES (1, ?)", {loja});
    // There is a single link in the table, so the query needs no condition.
    const int link = Value("SELECT DEPESTOQUEPROD_CODIGO FROM CAD_DEPESTOQUEPROD").toInt();
    // The link's delete is refused: the count rows stay with it.
    db().ExecDirect("CREATE EXCEPTION E_VINCULO_PRESO 'vínculo preso'");
    db().ExecDirect(
        "CREATE TRIGGER T_VINCULO_PRESO FOR CAD_DEPESTOQUEPROD BEFORE DELETE AS BEGIN EXCEPTION E_VINCULO_PRESO; END");
    EXPECT_THROW(cadDeptoEstoqueRules::RemoveDepotProduct(db(), loja, 1, link), std::exception);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONFERENCIA").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_DEPESTOQUEPROD").toInt(), 1);
    // The same call then succeeds with the same arguments, which shows that the trigger alone
    // caused the refusal.
    db().ExecDirect("DROP TRIGGER T_VINCULO_PRESO");
    cadDeptoEstoqueRules::RemoveDepotProduct(db(), loja, 1, link);
    // Neither count can be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONFERENCIA").toInt() +
                  Value("SELECT COUNT(*) FROM CAD_DEPESTOQUEPROD").toInt(),
              0);
}

} // namespace
