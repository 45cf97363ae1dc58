/*
 * Checks stock bookkeeping on a test database along two paths. On the first, Record turns a
 * request about a document into rows of cad_update, and a later Replay applies the rows to
 * produtos and cad_depestoqueprod, deletes those that succeeded and marks a failing one ERRO;
 * dadosF->Estoque() runs both steps from fields set beforehand. On the second, MoveProduct changes
 * one product, depot row or kit at once, inside the caller's transaction if there is one. Expected
 * figures are worked out from the quantities entered, so changing a fixture default changes many
 * of them.
 */
#include "CoreFixture.h"
#include "core/DadosEstoque.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/TestingMain.h"

#include <functional>
#include <thread>

namespace {

using DadosEstoque::TStockRequest;

// A small stock: products with their stock, fiscal stock, cost and referenced quantity, CFOPs
// that move stock or not, and documents built line by line.
class TStock {
public:
    // The two flags say whether a CFOP touches physical and fiscal stock, not in which direction.
    // The cases below show the direction: lines with 5.102 lower the stock and lines with 1.102
    // raise it.
    TStock() : db(TestDatabase::Create())
    {
        // Naming std::tuple in the first element fixes the element type, and the other braces are
        // then built as the same type.
        for (const auto& [cfop, physical, fiscal] :
             {std::tuple{"5.102", "S", "S"}, {"1.102", "S", "S"}, {"5.949", "N", "N"}})
            Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values (?,?,?)",
                 {cfop, physical, fiscal});
    }
    int Exec(const QString& sql, const QVariantList& p = {}) { return db->Database()->ExecSQL(sql, p); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return db->Database()->QueryValue(sql, p); }

    // The defaults are part of the expected results: a case that gives just a stock expects fiscal
    // 50 and cost 10 afterwards. ref multiplies quantities that leave, while qtUnd enters the
    // last-cost calculation as a divisor.
    void Product(int code, double stock, double fiscal = 50, double cost = 10, double ref = 1, double qtUnd = 1)
    {
        Exec("insert into produtos "
             "(cod_produto,nome_produto,status,qt_estoque,qt_estoque_fiscal,custo,prod_qtreferenciada,qt_und) "
             "values (?,?,'ATIVO',?,?,?,?,?)",
             {code, QStringLiteral("P%1").arg(code), stock, fiscal, cost, ref, qtUnd});
    }
    // An unset excluded is stored as a null of string type, which stands for a document in force;
    // "S" turns its movement round.
    void Document(int doc, const QVariant& excluded = QVariant(), const QString& quote = "N",
                  const QString& status = "FECHADO")
    {
        Exec("insert into venda (nota_fiscal,excluido,bo_orcamento,status) values (?,?,?,?)",
             {doc, excluded.isValid() ? excluded : QVariant(QMetaType(QMetaType::QString)), quote, status});
    }
    // Cases fill this by position, as in {1, 2, "5.102", {}, 0.5}, so a new field belongs at the
    // end: one put in the middle would shift the values after it.
    struct TLine {
        int Product;
        double Qtde;
        QString Cfop = "5.102";
        QVariant Depot = {};
        // Null means that the line moves its own Qtde. A value on one line replaces the quantities
        // of all lines of that product in the document.
        QVariant Baixar = {};
        // Both are totals of the line, not unit prices: Value 20 with Qtde 4 gives a cost of 5.
        double Value = 0, Ipi = 0;
        QVariant Cancelled = {};
    };
    // Qtde is written to qt_fiscal as well, so physical and fiscal movements of a line differ just
    // by the request's mode and the CFOP flags.
    void Line(int doc, const TLine& l)
    {
        const QVariant nullD(QMetaType(QMetaType::Double));
        Exec("insert into vendaitem "
             "(cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,qtde_baixar,cod_cfop,depestoque_codigo,"
             "vl_vendido,vl_icms_subst,vl_ipi,vl_frete,vl_seguro,vl_outras_desp,qtdecancelada) "
             "values (gen_id(gen_vendaitem_id,1),?,?,?,?,?,?,?,?,0,?,0,0,0,?)",
             {doc, l.Product, l.Qtde, l.Qtde, l.Baixar.isValid() ? l.Baixar : nullD, l.Cfop,
              l.Depot.isValid() ? l.Depot : QVariant(QMetaType(QMetaType::Int)), l.Value, l.Ipi,
              l.Cancelled.isValid() ? l.Cancelled : nullD});
    }
    // Gives one product its own stock in a depot, apart from the stock held in produtos.
    void Depot(int product, int depot, double stock, double fiscal)
    {
        // Several products may share a depot, so its header is updated if it exists already.
        Exec("update or insert into cad_depestoque (depestoque_codigo,depestoque_descricao) values (?,?) "
             "matching (depestoque_codigo)",
             {depot, QStringLiteral("D%1").arg(depot)});
        // The key is made from both codes, for example 2001 for product 1 in depot 2. Product
        // codes must stay below 1000 for the keys to remain distinct.
        Exec("insert into cad_depestoqueprod "
             "(depestoqueprod_codigo,depestoque_codigo,cod_produto,qt_estoque,qt_estoque_fiscal) "
             "values (?,?,?,?,?)",
             {depot * 1000 + product, depot, product, stock, fiscal});
    }
    // Replay takes whatever is pending in the table, not just the rows of this request. A failed
    // ASSERT leaves this method but not the calling test, which then goes on to its own checks.
    void Apply(TStockRequest r)
    {
        DadosEstoque::Record(*db->Database(), r);
        const auto result = DadosEstoque::Replay(*db->Database());
        ASSERT_TRUE(result.Errors.isEmpty()) << result.Errors.join("; ").toStdString();
    }
    double Stock(int p) { return Value("select qt_estoque from produtos where cod_produto=?", {p}).toDouble(); }
    double Fiscal(int p) { return Value("select qt_estoque_fiscal from produtos where cod_produto=?", {p}).toDouble(); }
    double Cost(int p) { return Value("select custo from produtos where cod_produto=?", {p}).toDouble(); }
    double DepotStock(int p, int d)
    {
        return Value("select qt_estoque from cad_depestoqueprod where cod_produto=? and depestoque_codigo=?", {p, d})
            .toDouble();
    }

    // Owned here, so the database handle lives exactly as long as the TStock.
    std::unique_ptr<TestDatabase> db;
};

// Product is the one whose figures are read, which need not be on a line: a kit case sells product
// 9 and looks at component 2.
struct TJournalCase {
    const char* Name;
    std::function<void(TStock&)> Setup;
    TStockRequest Request;
    int Product;
    double Stock, Fiscal, Cost;
    double Depot1 = -1; // stock of depot 1 of the product, when checked
    // Read whenever Depot1 is set, so a case has to give both. As a negative Depot1 means
    // unchecked, a case cannot expect a depot to go below zero.
    double Depot2 = -1;
};

// An empty mode moves physical stock, "S" physical and fiscal, "SOMENTE" fiscal alone. The
// direction "ENTRADA" brings the cost into play, and lastCost chooses the last cost in place of
// the average.
TStockRequest Req(const QString& mode = {}, const QString& direction = {}, bool reverse = false, bool lastCost = false,
                  bool quotes = false)
{
    TStockRequest r;
    // Fixed to document 1; a test that needs another one changes the field on the returned
    // request.
    r.Document = 1;
    r.Mode = mode;
    r.Direction = direction;
    r.Reverse = reverse;
    r.LastCost = lastCost;
    r.QuotesMoveExits = quotes;
    // This text and the user code below are stamped on the moved product, where the reverse test
    // reads them back.
    r.LogText = "VENDA";
    r.UserCode = 7;
    return r;
}

TEST(EstoqueJournal, DocumentsMoveStockFiscalStockCostAndDepots)
{
    const std::vector<TJournalCase> cases = {
        {"sale of 2 with referenced quantity 3",
         [](TStock& s) {
             s.Product(1, 100, 50, 10, 3);
             s.Document(1);
             // 2 x 3 = 6 units leave, so 100 becomes 94; the empty mode leaves fiscal stock at 50.
             s.Line(1, {1, 2});
         },
         Req(), 1, 94, 50, 10},
        {"physical and fiscal",
         [](TStock& s) {
             s.Product(1, 100);
             s.Document(1);
             s.Line(1, {1, 2});
         },
         Req("S"), 1, 98, 48, 10},
        {"kit leaves itself",
         [](TStock& s) {
             s.Product(1, 100);
             s.Product(2, 100);
             s.Product(9, 30);
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,1,1,2)");
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,2,2,3)");
             s.Document(1);
             // Product 9 keeps its 30 because a kit's sale is taken from its components.
             s.Line(1, {9, 2});
         },
         Req(), 9, 30, 50, 10},
        {"kit component moves by qtde x kit_qtde",
         [](TStock& s) {
             s.Product(1, 100);
             s.Product(2, 100);
             s.Product(9, 30);
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,1,1,2)");
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,2,2,3)");
             s.Document(1);
             // Two kits with 3 of product 2 in each take 6, so 100 becomes 94.
             s.Line(1, {9, 2});
         },
         Req(), 2, 94, 50, 10},
        {"a product alone and in a kit of the same sale moves by both",
         [](TStock& s) {
             s.Product(1, 100);
             s.Product(2, 100);
             s.Product(9, 30);
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,1,1,2)");
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,2,2,3)");
             s.Document(1);
             s.Line(1, {1, 4});
             // Product 1 loses 4 on its own line and 2 x 2 = 4 through the kit: 100 - 8 = 92, and
             // fiscal 50 - 8 = 42.
             s.Line(1, {9, 2});
         },
         Req("S"), 1, 92, 42, 10},
        {"a quantity to take on one line rules the product's lines in kits too",
         [](TStock& s) {
             s.Product(1, 100);
             s.Product(9, 30);
             s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (9,1,1,2)");
             s.Document(1);
             // The 1.5 replaces both the 4 of this line and the 2 x 2 = 4 coming from the kit, so
             // 98.5 is left and not 92.
             s.Line(1, {1, 4, "5.102", {}, 1.5});
             s.Line(1, {9, 2});
         },
         Req(), 1, 98.5, 50, 10},
        {"CFOP that moves no stock",
         [](TStock& s) {
             s.Product(1, 100);
             s.Document(1);
             // Mode "S" asks for both stocks, but this CFOP has both flags at N, so neither moves.
             s.Line(1, {1, 2, "5.949"});
         },
         Req("S"), 1, 100, 50, 10},
        {"fiscal only, no cost",
         [](TStock& s) {
             s.Product(1, 100);
             s.Document(1);
             // Fiscal stock rises by 4 to 54. A value of 80 over 4 units would make a cost of 20,
             // so an unchanged 10 proves that fiscal-only entries leave the cost alone.
             s.Line(1, {1, 4, "1.102", {}, {}, 80});
         },
         Req("SOMENTE", "ENTRADA"), 1, 100, 54, 10},
        {"quantity to take for the whole product",
         [](TStock& s) {
             s.Product(1, 100, 50, 10, 2);
             s.Document(1);
             // 0.5 stands for the whole product in place of 2 + 3 = 5, and the referenced quantity
             // still applies: 0.5 x 2 = 1 leaves.
             s.Line(1, {1, 2, "5.102", {}, 0.5});
             s.Line(1, {1, 3});
         },
         Req(), 1, 99, 50, 10},
        {"cancelled line moves nothing",
         [](TStock& s) {
             s.Product(1, 100);
             s.Document(1);
             // The cancelled quantity equals the quantity sold, so nothing remains to move.
             s.Line(1, {1, 2, "5.102", {}, {}, 0, 0, 2.0});
         },
         Req(), 1, 100, 50, 10},
        {"entry without the factor",
         [](TStock& s) {
             s.Product(1, 100, 50, 10, 3);
             s.Document(1);
             // The referenced quantity of 3 multiplies exits but not entries: 5 come in, giving
             // 105 rather than 115.
             s.Line(1, {1, 5, "1.102"});
         },
         Req(), 1, 105, 50, 10},
        {"market quote moves nothing",
         [](TStock& s) {
             s.Product(1, 100);
             s.Document(1, {}, "S");
             s.Line(1, {1, 2});
         },
         Req(), 1, 100, 50, 10},
        {"clothes shop or hotel quote moves exits",
         [](TStock& s) {
             s.Product(1, 100);
             s.Document(1, {}, "S");
             // The same quote as in the case before; the last argument, QuotesMoveExits, makes the
             // difference.
             s.Line(1, {1, 2});
         },
         Req({}, {}, false, false, true), 1, 98, 50, 10},
        {"excluded sale of 2 x 3 gives 6 back",
         [](TStock& s) {
             s.Product(1, 100, 50, 10, 3);
             s.Document(1, "S");
             // Excluding the sale reverses the sign and keeps the factor, so exactly what the sale
             // took comes back.
             s.Line(1, {1, 2});
         },
         Req(), 1, 106, 50, 10},
        {"excluded purchase takes its entry back",
         [](TStock& s) {
             s.Product(1, 100, 50, 10, 3);
             s.Document(1, "S");
             // An entry came in without the factor, so it goes out without it: 100 - 5 = 95.
             s.Line(1, {1, 5, "1.102"});
         },
         Req(), 1, 95, 50, 10},
        {"depot lines move their own depot only",
         [](TStock& s) {
             s.Product(1, 100);
             s.Depot(1, 1, 10, 10);
             s.Depot(1, 2, 10, 10);
             s.Document(1);
             s.Line(1, {1, 2, "5.102", 1});
             // The depots go from 10 to 8 and from 10 to 5, while the product's own stock stays at
             // 100 because both lines name a depot.
             s.Line(1, {1, 5, "5.102", 2});
         },
         Req(), 1, 100, 50, 10, 8, 5},
        {"last cost with taxes and expenses",
         [](TStock& s) {
             s.Product(1, 0, 0, 7.5, 1, 2);
             s.Document(1);
             // Value and IPI make 60; 10 units at 2 to a pack are 5 packs, and 60 / 5 = 12. Stock
             // still rises by 10 units, not by 5.
             s.Line(1, {1, 10, "1.102", {}, {}, 50, 10});
         },
         Req({}, "ENTRADA", false, true), 1, 10, 0, 12},
        {"average cost of a document in force",
         [](TStock& s) {
             s.Product(1, 0, 0, 7.5);
             s.Document(1);
             // 20 / 4 = 5. The product starts with no stock, so the old cost of 7.5 has no weight
             // in the average.
             s.Line(1, {1, 4, "1.102", {}, {}, 20});
         },
         Req({}, "ENTRADA"), 1, 4, 0, 5},
        {"cancelled entry keeps the last cost",
         [](TStock& s) {
             s.Product(1, 0, 0, 7.5);
             s.Document(1, {}, "N", "CANCELADO");
             // A cancelled status, unlike exclusion, does not turn the movement round: 4 still
             // come in. The cost stays at 7.5 although the line alone would give 20 / 4 = 5.
             s.Line(1, {1, 4, "1.102", {}, {}, 20});
         },
         Req({}, "ENTRADA", false, true), 1, 4, 0, 7.5},
    };
    for (const TJournalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new stock for each case, so codes such as document 1 and product 1 can be used again
        // and no movement carries over.
        TStock s;
        c.Setup(s);
        s.Apply(c.Request);
        EXPECT_DOUBLE_EQ(s.Stock(c.Product), c.Stock);
        EXPECT_DOUBLE_EQ(s.Fiscal(c.Product), c.Fiscal);
        // A cost comes out of a division, so it is compared with a tolerance, while the quantities
        // are compared as doubles.
        EXPECT_NEAR(s.Cost(c.Product), c.Cost, 1e-4);
        if (c.Depot1 >= 0) {
            EXPECT_DOUBLE_EQ(s.DepotStock(c.Product, 1), c.Depot1);
            EXPECT_DOUBLE_EQ(s.DepotStock(c.Product, 2), c.Depot2);
        }
        // Applied rows are deleted, so a row left here was either not applied or marked as failed.
        EXPECT_EQ(s.Value("select count(*) from cad_update").toInt(), 0);
    }
}

TEST(EstoqueJournal, ReverseUndoesTheDocumentAndTheProductsAreStamped)
{
    TStock s;
    s.Product(1, 100, 50, 10, 3);
    s.Depot(1, 1, 10, 10);
    s.Document(1);
    // No depot, so 2 x 3 = 6 leave the product: 94 physical and 44 fiscal.
    s.Line(1, {1, 2});
    // Names depot 1, so 1 x 3 = 3 leave that depot, 10 to 7, and the product's own figures do not
    // include them.
    s.Line(1, {1, 1, "5.102", 1});
    s.Apply(Req("S"));
    EXPECT_DOUBLE_EQ(s.Stock(1), 94);
    EXPECT_DOUBLE_EQ(s.Fiscal(1), 44);
    EXPECT_DOUBLE_EQ(s.DepotStock(1, 1), 7);
    EXPECT_EQ(s.Value("select usuario_log from produtos where cod_produto=1").toInt(), 7);
    EXPECT_EQ(s.Value("select prod_tipolog from produtos where cod_produto=1").toString(), "VENDA");
    // The same request with Reverse set has to restore all three figures, which works because the
    // document's lines have not changed in between.
    s.Apply(Req("S", {}, true));
    EXPECT_DOUBLE_EQ(s.Stock(1), 100);
    EXPECT_DOUBLE_EQ(s.Fiscal(1), 50);
    EXPECT_DOUBLE_EQ(s.DepotStock(1, 1), 10);
}

TEST(EstoqueJournal, NothingReadFromTheTableIsExecuted)
{
    TStock s;
    s.Product(1, 100);
    // A row that carries statement text only, as an old journal or a tampered one would.
    s.Exec("insert into cad_update (update_codigo,update_script) values (gen_id(gen_update_id,1),?)",
           {"update produtos set qt_estoque=0"});
    // Called directly because Apply would report the expected error as a test failure.
    const auto result = DadosEstoque::Replay(*s.db->Database());
    EXPECT_EQ(result.Failed.size(), 1);
    // Had the text been run, the stock would be 0.
    EXPECT_DOUBLE_EQ(s.Stock(1), 100);
    EXPECT_EQ(s.Value("select update_status from cad_update").toString(), "ERRO");
}

TEST(EstoqueJournal, TwoStationsReplayingAtOnceApplyEachRowOnce)
{
    TStock s;
    s.Product(1, 1000);
    s.Document(1);
    s.Line(1, {1, 1});
    constexpr int kRows = 40;
    // Every request sells the same single unit again, so the number of applications can be read
    // straight from the stock.
    for (int i = 0; i < kRows; ++i) DadosEstoque::Record(*s.db->Database(), Req());
    // The second station needs a connection of its own, with its own transactions, for the two
    // replays to compete for rows.
    TDatabase other;
    other.Params = s.db->Params();
    other.Open();
    DadosEstoque::TReplayResult a, b;
    std::thread t([&] { b = DadosEstoque::Replay(other); });
    a = DadosEstoque::Replay(*s.db->Database());
    // b is written by the thread, so it may be read only after the join.
    t.join();
    // A row either station found locked is still there for the next call.
    const auto rest = DadosEstoque::Replay(*s.db->Database());
    EXPECT_TRUE(a.Errors.isEmpty() && b.Errors.isEmpty() && rest.Errors.isEmpty())
        << (a.Errors + b.Errors + rest.Errors).join("; ").toStdString();
    // How the rows split between the stations varies from run to run; the sum does not. Each
    // request writes two rows, so 40 requests give 80.
    EXPECT_EQ(a.Applied + b.Applied + rest.Applied, kRows * 2); // physical and depot rows
    // A row applied twice would leave less than 960, and a lost one more.
    EXPECT_DOUBLE_EQ(s.Stock(1), 1000 - kRows);
    EXPECT_EQ(s.Value("select count(*) from cad_update").toInt(), 0);
}

TEST(EstoqueJournal, LockedRowStaysPendingAndFailedRowIsMarkedOnce)
{
    TStock s;
    s.Product(1, 100);
    s.Product(2, 100, 50, 10, 1, 0); // no pack quantity: the last-cost form divides by zero
    s.Document(1);
    s.Line(1, {1, 2});
    s.Document(2);
    s.Line(2, {2, 4, "1.102", {}, {}, 20});

    // Another station holds the product while the row is applied.
    TDatabase other;
    other.Params = s.db->Params();
    other.Open();
    other.StartTransaction();
    // The uncommitted update keeps the product's row locked. It changes a column that no stock
    // check reads, so the figures below are unaffected by its commit.
    other.ExecSQL("update produtos set min_estoque=1 where cod_produto=1");
    s.db->Database()->SetParamValue("LOCK TIMEOUT", "1"); // each run of the retry waits a second
    auto r = Req();
    DadosEstoque::Record(*s.db->Database(), r);
    auto first = DadosEstoque::Replay(*s.db->Database());
    // The request wrote more than one row, so the check asks for at least one pending and does not
    // fix the number. A lock is no error: the row keeps its place and Errors stays empty.
    EXPECT_GE(first.Pending, 1);
    EXPECT_TRUE(first.Errors.isEmpty());
    EXPECT_DOUBLE_EQ(s.Stock(1), 100);
    // Ends the lock, so the next Replay can apply the waiting row.
    other.Commit();
    auto second = DadosEstoque::Replay(*s.db->Database());
    EXPECT_GE(second.Applied, 1);
    // 98 and not 96: the attempts made under the lock left nothing behind.
    EXPECT_DOUBLE_EQ(s.Stock(1), 98);

    // Last cost on document 2 reaches product 2, whose qt_und is 0.
    auto failing = Req({}, "ENTRADA", false, true);
    failing.Document = 2;
    DadosEstoque::Record(*s.db->Database(), failing);
    const auto third = DadosEstoque::Replay(*s.db->Database());
    // An ASSERT, because the lines below take the first element of both lists.
    ASSERT_EQ(third.Failed.size(), 1);
    EXPECT_FALSE(third.Errors.first().isEmpty());
    // Failed holds the update_codigo of the rows, and the first entry of Errors is the message of
    // the first failed row.
    EXPECT_EQ(s.Value("select update_status from cad_update where update_codigo=?", {third.Failed.first()}).toString(),
              "ERRO");
    EXPECT_EQ(s.Value("select update_erro from cad_update where update_codigo=?", {third.Failed.first()}).toString(),
              third.Errors.first());
    // A row marked ERRO is not tried again, so a second call neither reports it nor applies
    // anything.
    const auto fourth = DadosEstoque::Replay(*s.db->Database());
    EXPECT_TRUE(fourth.Failed.isEmpty());
    EXPECT_EQ(fourth.Applied, 0);
}

TEST(EstoqueJournal, RowsThatCannotBeWrittenRaiseAndNoneIsKept)
{
    TStock s;
    s.db->Database()->ExecDirect("CREATE EXCEPTION E_JOURNAL 'diario recusado'");
    // The second row of the document is refused: the first goes with it.
    s.db->Database()->ExecDirect("CREATE TRIGGER T_JOURNAL FOR CAD_UPDATE BEFORE INSERT AS BEGIN "
                                 "IF (NEW.UPDATE_TIPO = 'FISCAL') THEN EXCEPTION E_JOURNAL; END");
    try {
        // No document has been entered: the rows come from the request alone. Mode "S" is needed
        // because it adds the FISCAL row that the trigger refuses.
        DadosEstoque::Record(*s.db->Database(), Req("S"));
        ADD_FAILURE() << "the refused rows were reported as written";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.Message().contains("diario recusado")) << e.Message().toStdString();
    }
    // Zero rows shows that Record writes them as a unit; half a document would move physical stock
    // without its fiscal counterpart.
    EXPECT_EQ(s.Value("select count(*) from cad_update").toInt(), 0);
}

// Runs the same bookkeeping through the station's data module, where the request is built from
// dadosF fields and the company's settings.
class EstoqueDados : public vcltest::TScreenTest {
protected:
    TStation st;
};

TEST_F(EstoqueDados, EstoqueFollowsTheCompanyAndClearsItsInputs)
{
    st.WriteConfig();
    st.Open();
    st.Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('5.102','S','S')");
    st.Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('1.102','S','S')");
    // qt_und is 0, which does not matter to the sale in document 1 but makes the last-cost step of
    // document 2 fail.
    st.Exec("insert into produtos (cod_produto,nome_produto,status,qt_estoque,qt_estoque_fiscal,custo,qt_und) "
            "values (1,'P','ATIVO',100,50,10,0)");
    st.Exec("insert into venda (nota_fiscal,bo_orcamento,status) values (1,'N','FECHADO')");
    st.Exec("insert into venda (nota_fiscal,bo_orcamento,status) values (2,'N','FECHADO')");
    st.Exec("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop) values "
            "(1,1,1,2,2,'5.102')");
    st.Exec("insert into vendaitem "
            "(cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop,vl_vendido,vl_icms_subst,vl_ipi,"
            "vl_frete,vl_seguro,vl_outras_desp) values (2,2,1,2,2,'1.102',10,0,0,0,0,0)");
    auto stock = [&] { return st.Value("select qt_estoque from produtos").toDouble(); };

    st.Exec("update empresa set naocontrolaestoque='S'");
    // Closed after the update so that Estoque reads the company again and does not go on with the
    // old setting.
    dadosF->qryEmpresa->Close();
    dadosF->StockSaleNumber = "1";
    dadosF->StockMode = "S";
    dadosF->StockReverse = true;
    // With stock control off, Estoque records nothing and also leaves its inputs as they were,
    // which the next checks confirm.
    dadosF->Estoque();
    EXPECT_DOUBLE_EQ(stock(), 100);
    EXPECT_EQ(dadosF->StockMode, "S");
    EXPECT_TRUE(dadosF->StockReverse);
    EXPECT_EQ(st.Value("select count(*) from cad_update").toInt(), 0);

    st.Exec("update empresa set naocontrolaestoque='N', ultimocusto='S'");
    dadosF->qryEmpresa->Close();
    // Still true from the step before, so it has to be reset here or the sale would be given back.
    dadosF->StockReverse = false;
    // Sale number and mode "S" are still those set above, hence 2 less in both stocks.
    dadosF->Estoque();
    EXPECT_DOUBLE_EQ(stock(), 98);
    EXPECT_DOUBLE_EQ(st.Value("select qt_estoque_fiscal from produtos").toDouble(), 48);
    // Once a run has done its work the inputs are cleared, so the next caller does not inherit the
    // mode.
    EXPECT_TRUE(dadosF->StockMode.isEmpty());

    // A row that fails reaches the caller with the database's message.
    dadosF->StockSaleNumber = "2";
    // The mode is empty by now, so physical stock moves and fiscal stock does not. The company's
    // ultimocusto adds the last-cost step.
    dadosF->StockDirection = "ENTRADA";
    try {
        dadosF->Estoque();
        ADD_FAILURE() << "the failed cost row was reported as success";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), st.Value("select update_erro from cad_update where update_status='ERRO'").toString());
    }
    // The inputs are cleared on the failing path too.
    EXPECT_TRUE(dadosF->StockDirection.isEmpty());
    // Not the starting figure left untouched but 98 + 2: the physical row was applied although the
    // cost row failed.
    EXPECT_DOUBLE_EQ(stock(), 100);
}

} // namespace

// One product moved at once: the product, a depot's row, a kit's components, only a kind.
TEST(EstoqueMovimento, OneProductMovesInItsTableWithWhoAndWhy)
{
    // One stock serves all the cases below, so each starts from what the one before left.
    TStock s;
    s.Product(1, 10);
    s.Product(2, 20);
    s.Product(3, 30);
    s.Exec("update produtos set prod_tipoitem='PRODUTO ACABADO' where cod_produto=1");
    // A unit of product 1 is made of 2 of product 2 and 0.5 of product 3.
    for (const auto& [item, part, qtde] : {std::tuple{1, 2, 2.0}, {2, 3, 0.5}})
        s.Exec("insert into kit (cod_produto_kit,kit_item,cod_produto,kit_qtde) values (1,?,?,?)", {item, part, qtde});
    s.Depot(1, 1, 5, 5);
    s.Depot(1, 2, 7, 7);
    using DadosEstoque::TProductMove;
    auto move = [](int product, double quantity, int depot = 0, bool components = false, const QString& kind = {},
                   const QString& log = {}, int user = 0, const QString& reason = {}) {
        TProductMove m;
        m.Product = product;
        m.Quantity = quantity;
        m.Depot = depot;
        m.Components = components;
        m.OnlyKind = kind;
        m.LogText = log;
        m.UserCode = user;
        m.Reason = reason;
        return m;
    };
    // P1 to P3 and D1, D2 are the stocks after the case, running on from earlier ones: product 1
    // goes 10, 7, 10 and ends at 9. Rows is the number of table rows changed. The kit case moves
    // -4, so product 2 loses 8 (20 to 12) and product 3 loses 2 (30 to 28), while product 1 itself
    // stays.
    struct TCase {
        const char* Name;
        TProductMove Move;
        int Rows;
        double P1, P2, P3, D1, D2;
    } cases[] = {
        {"out of the product", move(1, -3, 0, false, {}, "VENDA PDV 9", 7, "ERRO"), 1, 7, 20, 30, 5, 7},
        {"back into the product", move(1, 3, 0, false, {}, "DEV.ITEM PDV 9", 7), 1, 10, 20, 30, 5, 7},
        {"out of one depot only", move(1, -2, 2, false, {}, "VENDA PDV 9", 7), 1, 10, 20, 30, 5, 5},
        {"the kit's components", move(1, -4, 0, true, {}, "VENDA PROD.ACABADO 9", 7), 2, 10, 12, 28, 5, 5},
        {"only a finished product", move(1, -1, 0, false, "PRODUTO ACABADO"), 1, 9, 12, 28, 5, 5},
        {"another kind stays", move(2, -1, 0, false, "PRODUTO ACABADO"), 0, 9, 12, 28, 5, 5},
        {"components of another kind stay", move(1, -1, 0, true, "KIT"), 0, 9, 12, 28, 5, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A kind that does not match is no error: the count is 0 and the stocks stay.
        EXPECT_EQ(DadosEstoque::MoveProduct(*s.db->Database(), c.Move), c.Rows);
        EXPECT_DOUBLE_EQ(s.Stock(1), c.P1);
        EXPECT_DOUBLE_EQ(s.Stock(2), c.P2);
        EXPECT_DOUBLE_EQ(s.Stock(3), c.P3);
        EXPECT_DOUBLE_EQ(s.DepotStock(1, 1), c.D1);
        EXPECT_DOUBLE_EQ(s.DepotStock(1, 2), c.D2);
    }
    // The first movement left its author, screen and reason in the product's log; a later one
    // without a reason cleared it.
    EXPECT_EQ(s.Value("select first 1 log_tela||'/'||usuario_codigo||'/'||log_motivocanc from log_produtos "
                      "where cod_produto=1 order by log_codigo")
                  .toString(),
              "VENDA PDV 9/7/ERRO");
    EXPECT_TRUE(s.Value("select prod_motivocanc from produtos where cod_produto=1").isNull());
    // A depot movement stamps its author and screen on the depot's row.
    EXPECT_EQ(s.Value("select prod_tipolog||'/'||usuario_log from cad_depestoqueprod where "
                      "cod_produto=1 and depestoque_codigo=2")
                  .toString(),
              "VENDA PDV 9/7");
}

TEST(EstoqueMovimento, AMovementInsideATransactionGoesWithIt)
{
    TStock s;
    s.Product(1, 10);
    {
        // The guard is never committed, so leaving the block rolls back everything moved inside
        // it.
        TTransactionGuard guard(s.db->Database(), "line");
        DadosEstoque::TProductMove m;
        m.Product = 1;
        m.Quantity = -4;
        DadosEstoque::MoveProduct(*s.db->Database(), m);
        EXPECT_DOUBLE_EQ(s.Stock(1), 6);
        // Without the count the same statement runs in one engine call, not two.
        auto calls = [&](const std::function<void()>& move) {
            // The counter keeps running, so the cost of one move is the difference around it.
            const uint64_t before = data::EngineCalls();
            move();
            return data::EngineCalls() - before;
        };
        EXPECT_EQ(calls([&] { DadosEstoque::MoveProduct(*s.db->Database(), m); }), 2u);
        EXPECT_EQ(calls([&] { DadosEstoque::MoveProductUncounted(*s.db->Database(), m); }), 1u);
        // Three moves of -4 from 10 give -2: the uncounted one took effect too, and stock may go
        // below zero.
        EXPECT_DOUBLE_EQ(s.Stock(1), -2);
    }
    EXPECT_DOUBLE_EQ(s.Stock(1), 10);
}
