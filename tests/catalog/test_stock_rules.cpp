// Stock-taking, price and cost updates, production entries and the product stock log, on a real
// database.

#include "catalog/AtualizaPrecoRules.h"
#include "catalog/cadBalancoEstoqueRules.h"
#include "catalog/cadLogProdutoRules.h"
#include "catalog/cadProducaoRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace {

// Calls the rules directly on a fresh database, with no form and no user interface. Rows are
// prepared with the helpers or plain SQL, and results are read back from the tables.
class StockRules : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    // Adds a product that has not been counted, with a fiscal stock of 4 whatever stock is passed.
    // Tests that follow the fiscal stock count from that 4. Prices, cost and difference are not
    // set here, and a product without a group gets null.
    void Product(int code, const QString& name, QVariant stock, QString status = QStringLiteral("ATIVO"),
                 QVariant group = QVariant())
    {
        db().ExecSQL(
            QStringLiteral("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE, QT_ESTOQUE_FISCAL,"
                           " CODIGO_GRUPO, CONFERIDO, QTDE_CONFERIDA) VALUES (?, ?, ?, ?, 4, ?, 'NÃO', 0)"),
            {code, name, status, stock, group});
    }
    // A null stock and a missing product both read as 0, so a check for 0 does not tell them apart
    // from a real zero.
    double Stock(int code)
    {
        return db()
            .QueryValue(QStringLiteral("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?"), {code})
            .toDouble();
    }
    // Counts the whole log, including whatever the preparation of a test wrote, so compare it with
    // a count taken just before the step under test.
    int LogRows() { return db().QueryValue(QStringLiteral("SELECT COUNT(*) FROM LOG_PRODUTOS")).toInt(); }
    std::unique_ptr<TestDatabase> t_;
};

using namespace cadBalancoEstoqueRules;

TEST(StockCountPostRule, ConferidoAndDifferenceFromTheCount)
{
    struct Case {
        QString name;
        double stock, counted;
        QString conferido;
        double diff;
        bool posted;
    } cases[] = {
        {"ARROZ", 8, 5, kSim, 3, true},
        {"ARROZ", 8, 0, kNao, 8, true},
        {"   ", 8, 5, QString(), 0, false},
    };
    // The difference is stock less count, 8 - 5 = 3. A count of 0 is still posted but leaves the
    // row as not checked, with the full 8 as its difference. A blank name refuses the row and
    // leaves the empty mark and the 0 it started with.
    for (const Case& c : cases) {
        TCountRow r{c.name, c.stock, c.counted, QString(), 0};
        EXPECT_EQ(ApplyPostRule(r), c.posted) << c.name.toStdString();
        EXPECT_EQ(r.Conferido, c.conferido);
        EXPECT_DOUBLE_EQ(r.Diferenca, c.diff);
    }
    EXPECT_EQ(ToggleConferido(kNao), kSim);
    EXPECT_EQ(ToggleConferido(kSim), kNao);
    // An empty mark goes to kNao and not to kSim: of the three marks tried, kNao alone turns into
    // kSim.
    EXPECT_EQ(ToggleConferido(QString()), kNao);
    EXPECT_TRUE(TryAsCode("123456"));
    // Ten digits are refused although this number would fit a 32-bit integer, so the limit is on
    // what counts as a code and not an overflow.
    EXPECT_FALSE(TryAsCode("1234567890"));
}

// The CONFERIDO mark decides which products are corrected, not the quantity. SAL is marked with a
// count of 0 and goes to 0, whilst ACUCAR, also at 0 but not marked, keeps its 7.
TEST_F(StockRules, CorrectionAppliesCountedProductsOfEveryGroupAndLogsTheMove)
{
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'A')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'B')");
    Product(1, "ARROZ", 8, "ATIVO", 1);
    Product(2, "FEIJAO", 6, "ATIVO", 2);
    Product(3, "SAL", 9, "ATIVO", 2);    // counted zero, marked by Space
    Product(4, "ACUCAR", 7, "ATIVO", 2); // not counted
    db().ExecSQL("UPDATE PRODUTOS SET QTDE_CONFERIDA = 5, DIFERENCA = 3, CONFERIDO = 'SIM' WHERE COD_PRODUTO = 1");
    db().ExecSQL("UPDATE PRODUTOS SET QTDE_CONFERIDA = 2, DIFERENCA = 4, CONFERIDO = 'SIM' WHERE COD_PRODUTO = 2");
    db().ExecSQL("UPDATE PRODUTOS SET CONFERIDO = 'SIM' WHERE COD_PRODUTO = 3");
    // Taken after the preparation, so that the later difference holds only rows written by the
    // correction.
    const int logBefore = LogRows();

    CorrigirEstoque(&db(), 7);
    EXPECT_DOUBLE_EQ(Stock(1), 5);
    EXPECT_DOUBLE_EQ(Stock(2), 2);
    EXPECT_DOUBLE_EQ(Stock(3), 0);
    EXPECT_DOUBLE_EQ(Stock(4), 7);
    TQuery q(&db());
    q.SQL.Add("SELECT QT_ANTERIOR, PROD_TIPOLOG, USUARIO_LOG, QTDE_CONFERIDA, DIFERENCA, CONFERIDO FROM PRODUTOS"
              " WHERE COD_PRODUTO = 1");
    q.Open();
    // The stock before the correction is kept on the product, beside the kind of move and the user
    // passed in.
    EXPECT_DOUBLE_EQ(q.FieldByName("QT_ANTERIOR")->AsFloat(), 8);
    EXPECT_EQ(q.FieldByName("PROD_TIPOLOG")->AsString(), "BALANÇO ESTOQUE");
    EXPECT_EQ(q.FieldByName("USUARIO_LOG")->AsInteger(), 7);
    EXPECT_DOUBLE_EQ(q.FieldByName("QTDE_CONFERIDA")->AsFloat(), 0);
    // The reset sets the count to 0 and works the difference out again from the new stock: 5 - 0 =
    // 5.
    EXPECT_DOUBLE_EQ(q.FieldByName("DIFERENCA")->AsFloat(), 5);
    EXPECT_EQ(q.FieldByName("CONFERIDO")->AsString(), "NÃO");
    q.Close();
    // With the marks cleared, a second correction would find no product to set to its reset count
    // of 0.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM PRODUTOS WHERE CONFERIDO = 'SIM'").toInt(), 0);

    // One physical log row per corrected product: the move and the stock after it.
    EXPECT_EQ(LogRows() - logBefore, 3);
    TQuery log(&db());
    log.SQL.Add(
        "SELECT LOG_QTDE, LOG_QTDE_ATUAL, LOG_TIPO, LOG_TELA, USUARIO_CODIGO FROM LOG_PRODUTOS WHERE COD_PRODUTO = 1");
    log.Open();
    // The log holds the signed move, 5 - 8 = -3, and not the quantity that was counted.
    EXPECT_DOUBLE_EQ(log.FieldByName("LOG_QTDE")->AsFloat(), -3);
    EXPECT_DOUBLE_EQ(log.FieldByName("LOG_QTDE_ATUAL")->AsFloat(), 5);
    EXPECT_EQ(log.FieldByName("LOG_TIPO")->AsString(), "NORMAL");
    EXPECT_EQ(log.FieldByName("LOG_TELA")->AsString(), "BALANÇO ESTOQUE");
    EXPECT_EQ(log.FieldByName("USUARIO_CODIGO")->AsInteger(), 7);
    log.Next();
    EXPECT_TRUE(log.Eof());

    const TTotals t = ReadTotals(&db());
    EXPECT_EQ(t.Total, 4);
    EXPECT_EQ(t.Counted, 0);
}

// Correcting the stock and clearing the count must succeed or fail together. Otherwise a product
// could keep its mark after its stock had been corrected.
TEST_F(StockRules, AFailureInTheResetLeavesEveryProductAsBefore)
{
    Product(1, "ARROZ", 8);
    db().ExecSQL("UPDATE PRODUTOS SET QTDE_CONFERIDA = 5, CONFERIDO = 'SIM'");
    db().ExecDirect("CREATE EXCEPTION E_TESTE_RESET 'reset refused'");
    // The trigger fires for an update that turns SIM into NÃO and lets others through, so the
    // failure comes at the reset and not at the change of stock.
    db().ExecDirect("CREATE TRIGGER T_TESTE_RESET FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                    "IF (OLD.CONFERIDO = 'SIM' AND NEW.CONFERIDO = 'NÃO') THEN EXCEPTION E_TESTE_RESET; END");
    EXPECT_ANY_THROW(CorrigirEstoque(&db(), 1));
    EXPECT_DOUBLE_EQ(Stock(1), 8);
    EXPECT_EQ(db().QueryValue("SELECT CONFERIDO FROM PRODUTOS").toString(), "SIM");
    // QT_ANTERIOR is still null, so the values noted for the log were undone along with the stock.
    EXPECT_TRUE(db().QueryValue("SELECT QT_ANTERIOR FROM PRODUTOS").isNull());
    // Restarting clears the same mark and meets the same trigger. The count of 5 must survive that
    // as well.
    EXPECT_ANY_THROW(Recomecar(&db()));
    EXPECT_DOUBLE_EQ(db().QueryValue("SELECT QTDE_CONFERIDA FROM PRODUTOS").toDouble(), 5);
}

// Zeroing and restarting reach inactive products too, whilst the totals leave them out.
TEST_F(StockRules, ZeroingAndRestart)
{
    Product(1, "ARROZ", 8);
    Product(2, "VELHO", 3, "INATIVO");
    db().ExecSQL("UPDATE PRODUTOS SET QTDE_CONFERIDA = 5, CONFERIDO = 'SIM' WHERE COD_PRODUTO = 1");
    Zerar(&db(), 3);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM PRODUTOS WHERE QT_ESTOQUE = 0 AND QT_ESTOQUE_FISCAL = 0").toInt(),
              2);
    EXPECT_EQ(db().QueryValue("SELECT CONFERIDO FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "SIM");
    // Two products, each with a stock and a fiscal stock brought down to 0, make four rows.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM LOG_PRODUTOS WHERE LOG_TELA = 'ZERAMENTO BALANÇO'").toInt(), 4);
    const TTotals t = ReadTotals(&db());
    EXPECT_EQ(t.Total, 1);
    // Zeroing keeps the count marks, so the one active product still counts as checked: 1 of 1 is
    // 100 percent.
    EXPECT_DOUBLE_EQ(t.Percent, 100);

    db().ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE = 6");
    Recomecar(&db());
    // With the count back at 0 the difference equals the whole stock, 6 - 0 = 6.
    EXPECT_EQ(db().QueryValue(
                      "SELECT COUNT(*) FROM PRODUTOS WHERE QTDE_CONFERIDA = 0 AND DIFERENCA = 6 AND CONFERIDO = 'NÃO'")
                  .toInt(),
              2);
    db().ExecSQL("DELETE FROM PRODUTOS");
    // An empty table gives 0 percent instead of a division by a total of zero.
    EXPECT_DOUBLE_EQ(ReadTotals(&db()).Percent, 0);
}

// ---- Price and cost ------------------------------------------------------------------------

TEST(PriceFactor, RoundedHalfToEvenAtFourDecimals)
{
    // 12.345 percent is 0.12345, halfway between 0.1234 and 0.1235, and goes to the even last
    // digit 4. 12.355 percent lies halfway between 0.1235 and 0.1236 and goes to the even 6,
    // upwards this time.
    struct Case {
        double percent, factor;
    } cases[] = {{10, 0.1}, {12.34, 0.1234}, {12.345, 0.1234}, {12.355, 0.1236}, {0, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(AtualizaPrecoRules::AjusteFator(c.percent), c.factor) << c.percent;
}

TEST_F(StockRules, PriceUpdateByGroupAndNullsKept)
{
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'A')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'B')");
    Product(1, "ARROZ", 1, "ATIVO", 1);
    Product(2, "FEIJAO", 1, "INATIVO", 1);
    Product(3, "SAL", 1, "ATIVO", 2);
    db().ExecSQL("UPDATE PRODUTOS SET VL_VENDA = 19.99, CUSTO = 10");
    db().ExecSQL("UPDATE PRODUTOS SET VL_VENDA = NULL WHERE COD_PRODUTO = 2");
    // Half a day added to the date makes it noon.
    const rtl::TDateTime now = rtl::EncodeDate(2026, 3, 4) + 0.5;

    // Raises the price in group 1 alone: 19.99 * 1.1 = 21.989, stored as 21.99. Product 3 is in
    // group 2 and keeps 19.99.
    AtualizaPrecoRules::AtualizaPreco(&db(), {false, true, AtualizaPrecoRules::AjusteFator(10), 1, now});
    auto price = [&](int code) {
        return db().QueryValue("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = ?", {code});
    };
    EXPECT_DOUBLE_EQ(price(1).toDouble(), 21.99);
    EXPECT_TRUE(price(2).isNull());
    EXPECT_DOUBLE_EQ(price(3).toDouble(), 19.99);
    // Products 1 and 2 get the date of change. Product 2 is inactive and its null price stays
    // null, but it belongs to the group and is stamped all the same.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM PRODUTOS WHERE DT_ALTERACAO IS NOT NULL").toInt(), 2);

    // With both flags turned round the call works on the cost and lowers it: 10 * (1 - 0.1234) =
    // 8.766, stored as 8.77. A null group means no restriction, so product 3 is now included.
    AtualizaPrecoRules::AtualizaPreco(&db(), {true, false, AtualizaPrecoRules::AjusteFator(12.34), QVariant(), now});
    EXPECT_DOUBLE_EQ(db().QueryValue("SELECT CUSTO FROM PRODUTOS WHERE COD_PRODUTO = 3").toDouble(), 8.77);
}

TEST_F(StockRules, AFailingRoundingLeavesEveryPriceAsItWas)
{
    Product(1, "ARROZ", 1);
    db().ExecSQL("UPDATE PRODUTOS SET VL_VENDA = 19.99");
    db().ExecDirect("CREATE EXCEPTION E_TESTE_ROUND 'rounding refused'");
    // The trigger looks at the price before each update. 19.99 already has two decimals, so the
    // raise to 21.989 passes, and the later update that rounds it is refused. Both steps must then
    // be undone, with the date of change as well.
    db().ExecDirect("CREATE TRIGGER T_TESTE_ROUND FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                    "IF (OLD.VL_VENDA <> ROUND(OLD.VL_VENDA, 2)) THEN EXCEPTION E_TESTE_ROUND; END");
    EXPECT_ANY_THROW(AtualizaPrecoRules::AtualizaPreco(&db(), {false, true, 0.1, QVariant(), rtl::Now()}));
    EXPECT_DOUBLE_EQ(db().QueryValue("SELECT VL_VENDA FROM PRODUTOS").toDouble(), 19.99);
    EXPECT_TRUE(db().QueryValue("SELECT DT_ALTERACAO FROM PRODUTOS").isNull());
}

// A composed item costs the sum of quantity times cost of its components. Since a component may
// itself be composed, the items have to be worked through in an order that puts components first.
TEST_F(StockRules, CostOfProducedItemsFromTheirComposition)
{
    auto item = [&](int code, const char* name, const char* kind, QVariant cost, const char* status = "ATIVO") {
        db().ExecSQL(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, CUSTO) VALUES (?, ?, ?, ?, ?)",
            {code, name, status, kind, cost});
    };
    // The arguments are the composed item, the line of its recipe, the component and the quantity,
    // so kit(4, 1, 1, 3) puts 3 units of item 1 into item 4.
    auto kit = [&](int composed, int line, int component, double qty) {
        db().ExecSQL("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (?, ?, ?, ?)",
                     {composed, line, component, qty});
    };
    item(1, "A", "MERCADORIA PARA REVENDA", 2);
    item(2, "B", "MERCADORIA PARA REVENDA", 0.5);
    item(3, "BOLO", "PRODUTO ACABADO", 99);
    item(4, "ZMASSA", "PRODUTO EM PROCESSO", 1); // sorts after BOLO, computed first all the same
    item(5, "AAA SEM RECEITA", "PRODUTO ACABADO", 7);
    item(6, "INATIVO", "PRODUTO ACABADO", 5, "INATIVO");
    item(7, "NULO", "MERCADORIA PARA REVENDA", QVariant());
    kit(4, 1, 1, 3);
    kit(4, 2, 2, 4);
    kit(4, 3, 7, 10);
    kit(3, 1, 4, 2);
    kit(6, 1, 1, 1);

    const auto items = AtualizaPrecoRules::ProdutosRecalcular(&db());
    // An ASSERT and not an EXPECT, because the lines below index the list up to 2.
    ASSERT_EQ(items.size(), 3u);
    // Items in process come before finished ones, and names decide the order within a kind. The
    // inactive item 6 is left out although it has a recipe.
    EXPECT_EQ(items[0].Name, "ZMASSA");
    EXPECT_EQ(items[1].Name, "AAA SEM RECEITA");
    EXPECT_EQ(items[2].Name, "BOLO");
    QStringList lines;
    for (const auto& p : items) {
        const double c = AtualizaPrecoRules::CustoComposicao(&db(), p.Code);
        // Each cost is stored before the next item is computed, as BOLO reads the cost of ZMASSA
        // from the table. With the old cost of 1 it would come to 2 and not 16.
        AtualizaPrecoRules::GravarCusto(&db(), p.Code, c);
        lines << AtualizaPrecoRules::LinhaAtualizado(p.Name, c);
    }
    // ZMASSA is 3 * 2 + 4 * 0.5 = 8, its component without a cost adding nothing, and BOLO is 2 *
    // 8 = 16. An item with no recipe gets 0, which replaces its former 7.
    EXPECT_EQ(lines, QStringList({"ZMASSA - Custo: R$ 8,000000", "AAA SEM RECEITA - Custo: R$ 0,000000",
                                  "BOLO - Custo: R$ 16,000000"}));
    EXPECT_DOUBLE_EQ(db().QueryValue("SELECT CUSTO FROM PRODUTOS WHERE COD_PRODUTO = 6").toDouble(), 5);
}

// ---- Production ----------------------------------------------------------------------------

TEST(ProductionPeriod, MonthAndYear)
{
    using cadProducaoRules::Periodo;
    using cadProducaoRules::PeriodoTexto;
    // Month 0 stands for the whole year. The two Februaries, 2026 and the leap year 2028, show
    // that the last day comes from the calendar.
    struct Case {
        int month, year;
        const char* first;
        const char* last;
    } cases[] = {{0, 2026, "01/01/26", "31/12/26"},
                 {2, 2026, "01/02/26", "28/02/26"},
                 {2, 2028, "01/02/28", "29/02/28"},
                 {12, 2026, "01/12/26", "31/12/26"},
                 {4, 2026, "01/04/26", "30/04/26"}};
    for (const Case& c : cases) {
        const auto p = Periodo(c.month, c.year);
        EXPECT_EQ(PeriodoTexto(p.first), c.first);
        EXPECT_EQ(PeriodoTexto(p.second), c.last);
    }
}

// An entry holds the day, the quantity, the product and a flag that keeps it from moving stock.
// Changing an entry takes back what its old version moved and then applies the new one, so one
// entry is followed here through each combination of the two.
TEST_F(StockRules, ProductionEntriesMoveTheStockOfTheirProduct)
{
    using namespace cadProducaoRules;
    Product(1, "PAO", 20);
    Product(2, "BOLO", 5);
    const rtl::TDateTime day = rtl::EncodeDate(2026, 2, 10);
    const int key = Inserir(&db(), {day, 10, 1, false}, 9);
    EXPECT_DOUBLE_EQ(Stock(1), 30);
    EXPECT_EQ(db().QueryValue("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(),
              "Controle de Produção");
    EXPECT_EQ(db().QueryValue("SELECT USUARIO_LOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toInt(), 9);
    // 30 - 10 + 7 = 27.
    Alterar(&db(), key, {day, 7, 1, false}, 9);
    EXPECT_DOUBLE_EQ(Stock(1), 27);
    // Product 1 gives up the 7 from the last change, 27 - 7 = 20, and product 2 gains 10, 5 + 10 =
    // 15.
    Alterar(&db(), key, {day, 10, 2, false}, 9); // another product: the first gets back its units
    EXPECT_DOUBLE_EQ(Stock(1), 20);
    EXPECT_DOUBLE_EQ(Stock(2), 15);
    Alterar(&db(), key, {day, 10, 2, true}, 9); // switched to no stock movement
    EXPECT_DOUBLE_EQ(Stock(2), 5);
    // Neither the old nor the new version moves stock, so the quantity can change from 10 to 4
    // without effect.
    Alterar(&db(), key, {day, 4, 2, true}, 9);
    EXPECT_DOUBLE_EQ(Stock(2), 5);
    // Clearing the flag applies the 4 in full and takes nothing back: 5 + 4 = 9.
    Alterar(&db(), key, {day, 4, 2, false}, 9);
    EXPECT_DOUBLE_EQ(Stock(2), 9);
    Excluir(&db(), key, 9);
    EXPECT_DOUBLE_EQ(Stock(2), 5);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM CAD_PRODUCAO").toInt(), 0);

    const int still = Inserir(&db(), {day, 3, 1, true}, 9);
    EXPECT_DOUBLE_EQ(Stock(1), 20);
    // The entry moved nothing when it was written, so deleting it must take nothing from the
    // stock.
    Excluir(&db(), still, 9);
    EXPECT_DOUBLE_EQ(Stock(1), 20);
    // The key of the deleted entry is not given out again, even though the table is empty at this
    // point.
    EXPECT_NE(Inserir(&db(), {day, 1, 1, false}, 9), still);
}

TEST_F(StockRules, AFailingStockChangeWritesNoEntry)
{
    Product(1, "PAO", 20);
    db().ExecDirect("CREATE EXCEPTION E_TESTE_PROD 'stock refused'");
    db().ExecDirect("CREATE TRIGGER T_TESTE_PROD FOR PRODUTOS BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_PROD; END");
    // The flag is false, so the entry has to update the product and meets the trigger. Entry and
    // stock change stand or fall together.
    EXPECT_ANY_THROW(cadProducaoRules::Inserir(&db(), {rtl::EncodeDate(2026, 1, 1), 10, 1, false}, 1));
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM CAD_PRODUCAO").toInt(), 0);
}

TEST_F(StockRules, ProductionListNormalAndSummed)
{
    using namespace cadProducaoRules;
    Product(1, "PAO", 0);
    Product(2, "BOLO", 0);
    const rtl::TDateTime d = rtl::EncodeDate(2026, 2, 10);
    Inserir(&db(), {d, 2, 1, false}, 1);
    Inserir(&db(), {d, 3, 1, true}, 1);
    Inserir(&db(), {d + 1, 4, 2, false}, 1);
    // Falls in March and is large, so it would stand out in any February figure that let it in.
    Inserir(&db(), {rtl::EncodeDate(2026, 3, 1), 50, 1, false}, 1);
    TListOptions o;
    std::tie(o.Inicio, o.Fim) = Periodo(2, 2026);
    TQuery q(&db());
    MontarLista(q, o);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("NOME_PRODUTO")->AsString(), "BOLO");
    // 2 + 3 + 4 = 9: the entry that moves no stock still counts as produced.
    EXPECT_DOUBLE_EQ(Total(&db(), o), 9);
    o.Agrupar = true;
    // The options are read when the query is built, so it has to be built again after a change to
    // them.
    MontarLista(q, o);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.Last();
    // Summed by product, PAO has 2 + 3 = 5 and stands last, after BOLO with 4.
    EXPECT_DOUBLE_EQ(q.FieldByName("PRODUCAO_QTDE")->AsFloat(), 5);
    o.Produto = 2;
    // The filter by product applies to the total as well, leaving the 4 of BOLO.
    EXPECT_DOUBLE_EQ(Total(&db(), o), 4);
}

// ---- The stock log -------------------------------------------------------------------

TEST_F(StockRules, FiscalMovesAreLoggedAsFiscalAndPostTheEvent)
{
    Product(1, "PAO", 2);
    // Noted before the changes, so that the first two listings start after whatever the
    // preparation logged.
    const int before = cadLogProdutoRules::LastCode(&db());
    db().ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE_FISCAL = 10, PROD_MOTIVOCANC = 'DEVOLUCAO' WHERE COD_PRODUTO = 1");
    db().ExecSQL("UPDATE PRODUTOS SET NOME_PRODUTO = 'PAO FRANCES' WHERE COD_PRODUTO = 1"); // no stock change, no row
    TQuery q(&db());
    cadLogProdutoRules::MontarLog(q, before, rtl::Date(), 1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The log holds the move and not the new value: the fiscal stock goes from the 4 set by
    // Product to 10, which is 6.
    EXPECT_DOUBLE_EQ(q.FieldByName("LOG_QTDE")->AsFloat(), 6);
    EXPECT_EQ(q.FieldByName("LOG_MOTIVOCANC")->AsString(), "DEVOLUCAO");
    // The same range with the last argument at 0 finds nothing, so the fiscal move is listed as
    // fiscal and not as a normal one.
    cadLogProdutoRules::MontarLog(q, before, rtl::Date(), 0);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // Starting from code 0 lifts the limit by code, which leaves yesterday's date to shut out the
    // rows written today.
    cadLogProdutoRules::MontarLog(q, 0, rtl::Date() - 1, 2);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
}

} // namespace
