// The consumption lines of a stay against the test database: the stock kept in step when a line
// is changed, removals refused and logged, a line without product refused, and a failed store
// leaving line and stock as they were.

#include "StaysFixture.h"
#include "platform/data/FBError.h"
#include "services/stays/SaleDocumentHotel.h"
#include "services/stays/cadProdutosHotelRules.h"

#include <functional>

namespace {

namespace ConsumoR = cadProdutosHotelRules;

class Consumption : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "S");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, QT_ESTOQUE, STATUS) VALUES "
             "(21, 'AGUA', 'PRODUTO', 10, 'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, QT_ESTOQUE, STATUS) VALUES "
             "(22, 'SUCO', 'PRODUTO', 10, 'ATIVO')");
        AddSale(50, "ORÇAMENTO");
        // Line 1 closed in room 101, line 2 open in 101, line 3 two waters.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "VL_VENDIDO, "
             "COD_CFOP, INICIO, FIM) VALUES (50, 1, 11, 'APTO 101', 2, 150, 300, 300, 5933, '2026-06-28 12:00', "
             "'2026-06-30 12:00')");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "VL_VENDIDO, "
             "COD_CFOP, INICIO) VALUES (50, 2, 11, 'APTO 101', 1, 180, 180, 180, 5933, '2026-06-30 12:00')");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "VL_VENDIDO, COD_CFOP) VALUES (50, 3, 21, 'AGUA', 2, 5, 10, 10, 5102)");
        actor_ = {50, 7, QDateTime(QDate(2026, 7, 1), QTime(10, 0)), "ANA SOUZA"};
    }
    ConsumoR::TLine Line(int n)
    {
        for (const ConsumoR::TLine& l : ConsumoR::Lines(db(), 50))
            if (l.Line == n) return l;
        return {};
    }
    double Stock(int product)
    {
        return Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble();
    }
    ConsumoR::TStore Change(int product, double qtde, const QString& servico)
    {
        ConsumoR::TStore s;
        s.Before = Line(3);
        s.After = {product, servico, QDateTime(), rtl::Currency(5.0), qtde, rtl::Currency()};
        s.LogChange = true;
        return s;
    }
    ConsumoR::TActor actor_;
};

TEST_F(Consumption, ChangedLinesMoveTheStockByTheDifference)
{
    // 2 to 3 of the same product: 2 back, 3 out, 1 in all.
    EXPECT_EQ(ConsumoR::Store(db(), Change(21, 3, "AGUA"), actor_), "");
    EXPECT_DOUBLE_EQ(Stock(21), 9);
    EXPECT_EQ(Rows("SELECT QTDE, VL_BRUTO, VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 50 AND COD_VENDAITEM = 3"),
              QStringList{"3 | 15 | 15"});
    EXPECT_EQ(Rows("SELECT LOG_TIPO, LOG_DESCRICAO FROM CAD_LOG"),
              QStringList{"ALTERAÇÃO CONSUMO | ALTERAÇÃO AGUA APTO:APTO 101"});
    // Another product: the 3 back to the water, 3 taken from the juice.
    EXPECT_EQ(ConsumoR::Store(db(), Change(22, 3, "SUCO"), actor_), "");
    EXPECT_DOUBLE_EQ(Stock(21), 12);
    EXPECT_DOUBLE_EQ(Stock(22), 7);
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 50").toDouble(), 495) << "totals refreshed";
}

TEST_F(Consumption, ALineWithoutProductOrAFailedStoreChangesNothing)
{
    EXPECT_EQ(ConsumoR::Store(db(), Change(0, 3, "AGUA"), actor_), "Favor escolher um produto!");
    EXPECT_DOUBLE_EQ(Stock(21), 10);
    // A product that is not there: the line's store fails after the stock went back.
    ConsumoR::TStore s = Change(21, 3, QString(300, 'X'));
    EXPECT_ANY_THROW(ConsumoR::Store(db(), s, actor_));
    EXPECT_DOUBLE_EQ(Stock(21), 10);
    EXPECT_EQ(Line(3).Qtde, 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);
}

// A new line of a chosen product: all of it or nothing.
TEST_F(Consumption, AnAddedLineComesWithItsLogStockAndTotalsOrNotAtAll)
{
    const QDateTime inicio(QDate(2026, 7, 1), QTime(21, 0));
    EXPECT_EQ(ConsumoR::AddLine(db(), {0, "AGUA", inicio, rtl::Currency(5.0), 1, {}}, actor_),
              "Favor escolher um produto!");
    // A text too long for the line fails its store: no line, no log, the stock as it was.
    EXPECT_ANY_THROW(ConsumoR::AddLine(db(), {21, QString(300, 'X'), inicio, rtl::Currency(5.0), 1, {}}, actor_));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 50").toInt(), 3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);
    EXPECT_DOUBLE_EQ(Stock(21), 10);
    int linha = 0;
    EXPECT_EQ(ConsumoR::AddLine(db(), {22, "SUCO", inicio, rtl::Currency(6.0), 2, {}}, actor_, &linha), "");
    EXPECT_EQ(linha, 4);
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, SERVICO, INICIO, QTDE, VL_UNIT, VL_VENDIDO, COD_CFOP FROM VENDAITEM WHERE "
                   "NOTA_FISCAL = 50 AND COD_VENDAITEM = 4"),
              QStringList{"22 | SUCO | 01/07/2026 21:00:00 | 2 | 6 | 12 | 5102"});
    EXPECT_DOUBLE_EQ(Stock(22), 8);
    EXPECT_EQ(Value("SELECT LOG_TIPO FROM CAD_LOG").toString(), "CONSUMO");
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 50").toDouble(), 502);
}

TEST_F(Consumption, RemovalsAreRefusedForOpenRoomsAndLoggedOtherwise)
{
    struct Case {
        int line;
        bool containers;
        const char* refusal;
    };
    for (const Case& c : {Case{2, false, "Não é possível excluir APTO em aberto!"},
                          Case{2, true, "Não é possível excluir caçamba!"}, Case{1, false, ""}, Case{3, false, ""}})
        EXPECT_EQ(ConsumoR::RemoveRefusal(Line(c.line), c.containers), QString::fromUtf8(c.refusal)) << c.line;
    ConsumoR::TLine informar = Line(3);
    informar.Servico = "INFORMAR VALOR";
    EXPECT_EQ(ConsumoR::RemoveRefusal(informar, false), "Não é possível excluir APTO em aberto!");

    ConsumoR::Remove(db(), Line(3), actor_);
    EXPECT_DOUBLE_EQ(Stock(21), 12);
    ConsumoR::Remove(db(), Line(1), actor_);
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = 50"), QStringList{"2"});
    EXPECT_EQ(Rows("SELECT LOG_TIPO, LOG_NF, LOG_APTO, LOG_ANTERIOR, LOG_QTDE, LOG_DESCRICAO FROM CAD_LOG ORDER BY "
                   "LOG_DESCRICAO DESC"),
              (QStringList{"EXCLUSÃO CONSUMO | 50 | APTO 101 | 300,00 | 2 | EXCLUSÃO APTO 101 APTO:APTO 101 QTDE:2 "
                           "VALOR:300,00 CLIENTE:ANA SOUZA",
                           "EXCLUSÃO CONSUMO | 50 | APTO 101 | 10,00 | 2 | EXCLUSÃO AGUA APTO:APTO 101 QTDE:2 "
                           "VALOR:10,00 CLIENTE:ANA SOUZA"}));
}

TEST_F(Consumption, ANewLineTakesTheLastCfopAndZeroAmounts)
{
    const QDateTime start(QDate(2026, 7, 1), QTime(9, 30));
    EXPECT_EQ(ConsumoR::Add(db(), 50, start), 4);
    const ConsumoR::TLine l = Line(4);
    EXPECT_EQ(l.Start, start);
    EXPECT_EQ(l.Qtde, 1);
    EXPECT_EQ(l.Total, rtl::Currency());
    EXPECT_EQ(Rows("SELECT COD_CFOP, QTDE_PESSOAS, TIPOVENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = 50 AND "
                   "COD_VENDAITEM = 4"),
              QStringList{"5102 | 1 | PRODUTO"});
}

} // namespace

namespace {

// The sales reports read a consumption's profit from the line's cost: the product's cost when the
// line took it, kept while the line keeps its product, the new product's when it changes.
TEST_F(Consumption, ALineCarriesItsProductsCostAtTheMomentItTookIt)
{
    Exec("UPDATE PRODUTOS SET CUSTO = 2.5 WHERE COD_PRODUTO = 21");
    Exec("UPDATE PRODUTOS SET CUSTO = 3.75 WHERE COD_PRODUTO = 22");
    int linha = 0;
    EXPECT_EQ(ConsumoR::AddLine(db(),
                                {21, "AGUA", QDateTime(QDate(2026, 7, 1), QTime(21, 0)), rtl::Currency(5.0), 2, {}},
                                actor_, &linha),
              "");
    auto cost = [&] {
        return Value("SELECT VL_CUSTO FROM VENDAITEM WHERE NOTA_FISCAL = 50 AND COD_VENDAITEM = ?", {linha}).toDouble();
    };
    EXPECT_DOUBLE_EQ(cost(), 2.5);
    Exec("UPDATE PRODUTOS SET CUSTO = 9 WHERE COD_PRODUTO = 21");
    ConsumoR::TStore s;
    s.Before = Line(linha);
    s.After = {21, "AGUA", s.Before.Start, rtl::Currency(5.0), 3, rtl::Currency()};
    EXPECT_EQ(ConsumoR::Store(db(), s, actor_), "");
    EXPECT_DOUBLE_EQ(cost(), 2.5) << "the same product keeps the cost it was sold at";
    s.Before = Line(linha);
    s.After = {22, "SUCO", s.Before.Start, rtl::Currency(6.0), 3, rtl::Currency()};
    EXPECT_EQ(ConsumoR::Store(db(), s, actor_), "");
    EXPECT_DOUBLE_EQ(cost(), 3.75);
}

// A line another station removed since the screen read it: neither its change nor its removal
// moves the stock or writes a log for it.
TEST_F(Consumption, ALineGoneSinceItWasReadIsRefusedAndNothingMoves)
{
    const ConsumoR::TLine read = Line(3);
    const ConsumoR::TStore change = Change(21, 3, "AGUA");
    Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 50 AND COD_VENDAITEM = 3");
    const QStringList totals = Rows("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 50");
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    for (const Case& c : {Case{"change", [&] { ConsumoR::Store(db(), change, actor_); }},
                          Case{"removal", [&] { ConsumoR::Remove(db(), read, actor_); }}}) {
        EXPECT_THROW(c.act(), EUpdateConflict) << c.name;
        EXPECT_DOUBLE_EQ(Stock(21), 10) << c.name;
        EXPECT_EQ(Rows("SELECT LOG_TIPO FROM CAD_LOG"), QStringList()) << c.name;
        EXPECT_EQ(Rows("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 50"), totals) << c.name;
    }
}

} // namespace
