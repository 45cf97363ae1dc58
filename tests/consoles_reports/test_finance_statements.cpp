// The statements and figures of the financial movement, best-sellers, monthly figures and cash
// closings reports on a real database: every summary figure against a sum written directly over
// the same movements, each movement once, the 05:00 business day, the department choice as
// parameters, the sold tests of the best sellers, the rankings and the shift withdrawals.

#include "FinanceFixture.h"
#include "consoles/reports/FechamentosCaixaRules.h"
#include "consoles/reports/InformacoesVendasRules.h"
#include "consoles/reports/MaisVendidosRules.h"
#include "consoles/reports/MovFinanceiraRules.h"
#include "consoles/reports/RelatoriosDados.h"

#include <functional>

using rtl::Currency;
namespace MF = MovFinanceiraRules;

namespace {

// Checks the report rules without any screen or page. A rules namespace builds a statement,
// RelatoriosDados runs it on the test database, LinhaDe turns each raw row into a typed one, and
// plain functions then sum, rank or format the rows. Expected figures come from separate sums over
// rows picked by their keys, so a wrong filter or join in the built statement shows as a
// difference. The fixtures load their sample rows after the base setup has made the database
// ready; the tests of pure rules use no database.
MF::TOpcoes Dezembro()
{
    MF::TOpcoes o;
    o.Data1 = QDate(2026, 12, 1);
    o.Data2 = QDate(2026, 12, 31);
    return o;
}

// Loads the sample movements for each test and reads them back the way the report does.
class FinancialMovementTest : public ReportsDataTest {
protected:
    void SetUp() override
    {
        ReportsDataTest::SetUp();
        Movimentos();
    }
    // Keeps the order in which the database returned the rows, which the grouping test depends on.
    std::vector<MF::TLinha> Rows(const MF::TOpcoes& o)
    {
        std::vector<MF::TLinha> rows;
        for (const QVariantList& r : RelatoriosDados::Linhas(db(), MF::Monta(o))) rows.push_back(MF::LinhaDe(r));
        return rows;
    }
    // Gives one entry for each row in the same order, so a position found in this list is also the
    // position in rows.
    static QStringList Motivos(const std::vector<MF::TLinha>& rows)
    {
        QStringList m;
        for (const auto& r : rows) m << r.Motivo;
        return m;
    }
};

} // namespace

TEST_F(FinancialMovementTest, SummaryFiguresEqualSumsOverTheSameMovements)
{
    // Default options apply: the three kinds of movement are on and there is no department filter,
    // so the summary covers the whole month.
    const MF::TResumo r = MF::Resume(Rows(Dezembro()));
    // The movements that count: payables 1 (50 cash + 50 bank, once) and 3 (cheque), bank debits 2
    // (a payable paid through the bank only) and 5 (a fee); advances 1 ("SIM", with a bank part)
    // and 3 (cash movement screen); receivables 1, 3 (05:00 of the first day) and 6.
    const QString pagar = "FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR IN (1, 3)";
    const QString banco = "FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO IN (2, 5)";
    const QString vales = "FROM VALES WHERE SEQ_VALES IN (1, 3)";
    const QString receber = "FROM RECEBER WHERE REC_CODIGO IN (1, 3, 6)";
    // Wraps each sum in parentheses as a scalar subquery, so that several tables can be added and
    // subtracted in one expression. SUM over no rows is NULL and would make the whole expression
    // NULL, so each key list above must match existing rows.
    auto sum = [](const QString& expr, const QString& from) { return QString("(SELECT SUM(%1) %2)").arg(expr, from); };
    // A payable paid partly by bank is counted from its own row and its bank debit is left out of
    // the banco list; adding both would count that payment twice.
    const QString pagos = sum("VL_REC_DINHEIRO + VL_REC_CHEQUE + VL_REC_BANCO", pagar) + " + " + sum("DEBITO", banco);
    const QString totalVales = sum("VL_DINHEIRO + VL_CHEQUE + VL_CARTAO", vales);
    // Change is taken off the total but not off the cash figure: 67 cash, 35 bank and 5 cheque
    // make 107, and 10 of change leaves the 97 expected below.
    const QString entrada =
        sum("VL_REC_DINHEIRO + VL_REC_CHEQUE + VL_REC_BANCO + VL_CARTAO_CREDITO - VL_TROCO_DINHEIRO", receber);
    // The rows also tie up among themselves: 222.34 paid and 75 in advances make 297.34 going out,
    // which is 85 cash, 182.34 bank and 30 cheque, and 97 coming in leaves -200.34.
    struct Case {
        const char* caption;
        Currency figure;
        QString sql;
        double literal;
    } cases[] = {
        {"Total Pgtos:", r.Pagos, pagos, 222.34},
        {"Total Vales:", r.Vales, totalVales, 75},
        {"Total Saída:", r.Saida(), pagos + " + " + totalVales, 297.34},
        {"Total Entrada:", r.Recebidos, entrada, 97},
        {"Saldo........:", r.Saldo(), entrada + " - (" + pagos + ") - " + totalVales, -200.34},
        {"SAÍDA Total Dinheiro:", r.SaidaDinheiro, sum("VL_REC_DINHEIRO", pagar) + " + " + sum("VL_DINHEIRO", vales),
         85},
        {"SAÍDA Total Banco...:", r.SaidaBanco,
         sum("VL_REC_BANCO", pagar) + " + " + sum("DEBITO", banco) + " + " + sum("VL_CARTAO", vales), 182.34},
        {"SAÍDA Total Cheque..:", r.SaidaCheque, sum("VL_REC_CHEQUE", pagar) + " + " + sum("VL_CHEQUE", vales), 30},
        {"ENTRADA Total Dinheiro:", r.EntradaDinheiro, sum("VL_REC_DINHEIRO", receber), 67},
        {"ENTRADA Total Banco...:", r.EntradaBanco, sum("VL_REC_BANCO + VL_CARTAO_CREDITO", receber), 35},
        {"ENTRADA Total Cheque..:", r.EntradaCheque, sum("VL_REC_CHEQUE", receber), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // RDB$DATABASE is Firebird's table with exactly one row, so the expression is evaluated
        // once.
        EXPECT_EQ(c.figure, Money("SELECT " + c.sql + " FROM RDB$DATABASE"));
        // The literal pins the amount itself. Without it, a change in the sample rows would move
        // both the figure and the direct sum, and the test would still pass.
        EXPECT_EQ(c.figure, Currency(c.literal));
    }
}

// Counts each movement by its reason text, which is unique enough in the sample data to tell the
// rows apart. A count of 2 would mean that a payment came in through two of the joined parts.
TEST_F(FinancialMovementTest, EachMovementOnceAndExcludedRowsNowhere)
{
    const auto rows = Rows(Dezembro());
    const QStringList m = Motivos(rows);
    struct {
        const char* motivo;
        int times;
    } cases[] = {
        {"ALUGUEL", 1},       // 50 cash + 50 bank: the payable's row, not its bank debit
        {"LUZ", 1},           // bank only: its bank debit
        {"AGUA", 1},          // cheque
        {"EXCLUIDA", 0},      // an excluded payable, and a receivable of an excluded sale
        {"EXCLUIDO", 0},      // an excluded bank row and an excluded receivable
        {"ADIANTAMENTO", 1},  // "SIM" with a bank part: under VALES
        {"VALE JOAO", 0},     // that advance's bank posting
        {"SEM CAIXA", 0},     // "NÃO"
        {"VALE DO CAIXA", 1}, // the cash movement screen's
        {"AS CINCO", 1},      {"ANTES DAS CINCO", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(m.count(c.motivo), c.times) << c.motivo;
    // The whole rent sits on one row with both parts filled, which is why its bank posting must
    // not appear as a row of its own.
    const auto aluguel = rows[m.indexOf("ALUGUEL")];
    EXPECT_EQ(aluguel.Dinheiro, Currency(50));
    EXPECT_EQ(aluguel.Banco, Currency(50));
    EXPECT_EQ(MF::FormaPgto(aluguel), "BANCO"); // the last positive of cash, bank, cheque
    const auto vale = rows[m.indexOf("ADIANTAMENTO")];
    // The advance has a bank part, yet it is listed under VALES with its full 50 and not as a bank
    // debit.
    EXPECT_EQ(vale.Tipo, "VALES");
    EXPECT_EQ(MF::Liquido(vale), Currency(50));
    EXPECT_EQ(MF::Cliente(vale), "FUNCIONARIO - JOAO");
    EXPECT_EQ(MF::Descricao(vale), "VALES - ADIANTAMENTO");
    const auto venda = rows[m.indexOf("VENDA")];
    EXPECT_EQ(MF::Liquido(venda), Currency(75)); // 60 + 5 + 20 - 10 change
    // A receivable is described by its document number, while the advance above is described by
    // its type.
    EXPECT_EQ(MF::Descricao(venda), "DOC. 2001 - VENDA");
    // The cheque is only 5 of the amounts received, but it is tested last and so names the form of
    // payment; the size of the parts plays no role.
    EXPECT_EQ(MF::FormaPgto(venda), "CHEQUE");
}

// A movement belongs to the day on which its business day began, so anything before 05:00 counts
// for the day before. The last case shows it for a single day: 30/11 also takes in the early
// morning of 01/12.
TEST_F(FinancialMovementTest, BusinessDayRunsFromFiveToFive)
{
    // 05:00 of 01/12 opens December; 04:59:59 belongs to the business day of 30/11.
    struct {
        QDate d1, d2;
        bool cinco, antes;
    } cases[] = {
        {{2026, 12, 1}, {2026, 12, 31}, true, false},
        {{2026, 11, 1}, {2026, 11, 30}, false, true},
        {{2026, 11, 30}, {2026, 11, 30}, false, true},
    };
    for (const auto& c : cases) {
        MF::TOpcoes o = Dezembro();
        o.Data1 = c.d1;
        o.Data2 = c.d2;
        // Both reasons are looked up in each period, so a movement on the edge must appear in one
        // month and be absent from the other.
        const QStringList m = Motivos(Rows(o));
        EXPECT_EQ(m.contains("AS CINCO"), c.cinco) << c.d1.toString().toStdString();
        EXPECT_EQ(m.contains("ANTES DAS CINCO"), c.antes) << c.d1.toString().toStdString();
    }
    // The range runs from 05:00 of the first day to 05:00 of the day after the last, here in the
    // next year. The end is exclusive: November ends at 05:00 of 01/12, and the movement at
    // exactly that time is not in it.
    const auto [inicio, fim] = MF::Limites({2026, 12, 1}, {2026, 12, 31});
    EXPECT_EQ(inicio, QDateTime(QDate(2026, 12, 1), QTime(5, 0)));
    EXPECT_EQ(fim, QDateTime(QDate(2027, 1, 1), QTime(5, 0)));
}

// Uses a name with an apostrophe, which would break the statement if it were pasted into the text.
// The filter must reach each joined part, so each returned row is checked for its department.
TEST_F(FinancialMovementTest, HostileDepartmentNameSelectsItsMovementsOnly)
{
    MF::TOpcoes o = Dezembro();
    o.Departamentos = {"D'ÁGUA"};
    const MF::TConsulta c = MF::Monta(o);
    EXPECT_FALSE(c.Sql().contains("ÁGUA")); // a parameter, never quoted text
    const auto rows = Rows(o);
    EXPECT_EQ(Motivos(rows), (QStringList{"AGUA", "DAGUA"}));
    for (const auto& r : rows) EXPECT_EQ(r.Departamento, "D'ÁGUA");
    // Two names: the advances without department drop out too.
    o.Departamentos = {"LOJA", "OFICINA"};
    // A movement with no department equals neither name, so it disappears as soon as any filter is
    // set, though it is listed when there is none.
    const QStringList m = Motivos(Rows(o));
    EXPECT_FALSE(m.contains("VALE DO CAIXA"));
    EXPECT_TRUE(m.contains("TARIFA"));
    EXPECT_TRUE(m.contains("ADIANTAMENTO"));
}

// The two flags decide both the sort and what the group header shows. With neither flag set, type
// and department are both shown; the department takes the place of the type only when grouping by
// department alone.
TEST_F(FinancialMovementTest, GroupingDecidesOrderAndHeader)
{
    struct {
        bool dep, tipo;
        // The numbers are positions in the select list, so inserting a column ahead of them would
        // silently sort by something else. Null stands for no sorting at all.
        const char* order;
        bool showsType, showsDep, depInPlace;
        const char* firstType;
    } cases[] = {
        {true, true, "ORDER BY 11, 1, 2", true, true, false, "VALES"}, // no department first: VALE DO CAIXA
        {true, false, "ORDER BY 11, 1, 2", false, true, true, "VALES"},
        {false, true, "ORDER BY 1, 2", true, false, false, "PAGO"},
        {false, false, nullptr, true, true, false, "VALES"}, // the parts' order
    };
    for (const auto& c : cases) {
        MF::TOpcoes o = Dezembro();
        o.PorDepartamento = c.dep;
        o.PorTipo = c.tipo;
        SCOPED_TRACE(std::to_string(c.dep) + std::to_string(c.tipo));
        const MF::TConsulta q = MF::Monta(o);
        // The sort has to be the last line of the statement, since it applies to the joined parts
        // as a whole.
        if (c.order) EXPECT_EQ(q.Linhas.last(), c.order);
        else EXPECT_FALSE(q.Sql().contains("ORDER BY"));
        const MF::TAgrupamento a = MF::Agrupamento(o);
        EXPECT_EQ(a.MostraTipo, c.showsType);
        EXPECT_EQ(a.MostraDepartamento, c.showsDep);
        EXPECT_EQ(a.DepartamentoNoLugarDoTipo, c.depInPlace);
        const auto rows = Rows(o);
        // Stops here when there are no rows, because front() on an empty vector is undefined.
        ASSERT_FALSE(rows.empty());
        // With sorting by type alone PAGO comes first, as it precedes VALES in the alphabet.
        EXPECT_EQ(rows.front().Tipo, c.firstType);
    }
}

TEST(FinancialMovementRules, NoKindBuildsNothingAndPeriodChecks)
{
    MF::TOpcoes o = Dezembro();
    // With the three kinds off there is no part left to join, so the query reports itself empty
    // instead of holding an invalid statement.
    o.Pagas = o.Recebidas = o.Vales = false;
    EXPECT_TRUE(MF::Monta(o).Vazia());
    struct {
        const char *d1, *d2, *message;
        // Tells the form where to put the cursor: 0 for nowhere, 1 for the first date, 2 for the
        // second. An order error points at the second date.
        int focus;
    } cases[] = {
        {"01/12/26", "31/12/26", "", 0},
        {"05/12/26", "05/12/26", "", 0},
        {"__/__/__", "31/12/26", "Período inicial inválido!", 1},
        {"31/02/26", "31/12/26", "Período inicial inválido!", 1},
        {"01/12/26", "32/12/26", "Período final inválido!", 2},
        {"02/12/26", "01/12/26", "Data final deve ser maior que a data inicial!", 2},
    };
    for (const auto& c : cases) {
        // Starts at -1, a value the check does not use, so the 0 expected for a good period proves
        // that the function wrote it.
        int focus = -1;
        // The same day on both sides is accepted. 31/02/26 has the right shape but is no real
        // date, and is refused like the unfilled mask.
        EXPECT_EQ(MF::ValidaPeriodo(c.d1, c.d2, &focus), QString::fromUtf8(c.message)) << c.d1 << " " << c.d2;
        EXPECT_EQ(focus, c.focus) << c.d1 << " " << c.d2;
    }
    // Month 2 of 2028 ends on the 29th, a leap year; month 0 means the whole year.
    EXPECT_EQ(MF::PeriodoDoMes(2, 2028), std::pair(QDate(2028, 2, 1), QDate(2028, 2, 29)));
    EXPECT_EQ(MF::PeriodoDoMes(0, 2027), std::pair(QDate(2027, 1, 1), QDate(2027, 12, 31)));
}

// ---- Best sellers ------------------------------------------------------------------------------

namespace {
// Loads the sample sales and runs a chosen variant over December 2026.
class BestSellersTest : public ReportsDataTest {
protected:
    void SetUp() override
    {
        ReportsDataTest::SetUp();
        Vendas();
    }
    // Returns the names in the order of the statement. When totals is given, the quantities are
    // appended to it, so the caller should pass an empty list.
    QStringList Names(MaisVendidosRules::TVariante v, QStringList* totals = nullptr)
    {
        QStringList names;
        for (const auto& r :
             RelatoriosDados::Linhas(db(), MaisVendidosRules::Monta(v, {2026, 12, 1}, {2026, 12, 31}))) {
            names << r[0].toString();
            // Written from a double, a whole quantity comes out without decimals: 7 and not 7,00.
            if (totals) *totals << QString::number(r[3].toDouble());
        }
        return names;
    }
};
} // namespace

TEST_F(BestSellersTest, VariantsCountOnlySalesDatedInThePeriod)
{
    using V = MaisVendidosRules::TVariante;
    QStringList totals;
    // CERVEJA 1 + 2 at 23:59 of the last day; the line with a cancelled quantity, the quote, the
    // purchase, the excluded sale and the sale after midnight nowhere.
    EXPECT_EQ(Names(V::Vendidos, &totals), (QStringList{"FEIJAO", "CERVEJA", "ARROZ", "SEM GRUPO"}));
    EXPECT_EQ(totals, (QStringList{"7", "3", "2", "1"}));
    // The same ranking without CERVEJA, which sold but does not pass the stock condition; the
    // order of the others is unchanged.
    EXPECT_EQ(Names(V::VendidosComEstoque), (QStringList{"FEIJAO", "ARROZ", "SEM GRUPO"}));
    // Sold only in a quote or a purchase, or in a back-dated sale numbered inside the range.
    EXPECT_EQ(Names(V::EstoqueSemVenda), (QStringList{"ENCALHADO", "RETROATIVO", "SO ORCADO"}));
}

// Covers the edges of the date arithmetic, where adding or taking a month crosses a year or lands
// on a day that does not exist.
TEST(BestSellersRules, DefaultPeriodAndCut)
{
    // January goes back to December of the previous year, and 31/03/2028 goes back to a February
    // that ends on the 29th.
    EXPECT_EQ(MaisVendidosRules::MesAnterior({2027, 1, 15}), std::pair(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(MaisVendidosRules::MesAnterior({2028, 3, 31}), std::pair(QDate(2028, 2, 1), QDate(2028, 2, 29)));
    // One month after 31/01 is cut to 28/02, and a day less gives 27/02. From 01/03 the same steps
    // give 01/04 and then 31/03.
    EXPECT_EQ(MaisVendidosRules::FimSeguinte({2026, 1, 31}), QDate(2026, 2, 27));
    EXPECT_EQ(MaisVendidosRules::FimSeguinte({2026, 3, 1}), QDate(2026, 3, 31));
    // Only the first ten characters are kept.
    EXPECT_EQ(MaisVendidosRules::Corta("12345678901234"), "1234567890");
}

// ---- Monthly figures ---------------------------------------------------------------------------

namespace {
namespace IV = InformacoesVendasRules;
// Loads the same sample sales as the best sellers, but reads them through the statements of the
// monthly page.
class MonthlyFiguresTest : public ReportsDataTest {
protected:
    void SetUp() override
    {
        ReportsDataTest::SetUp();
        Vendas();
    }
    // The type goes to both calls, since it selects the statement and also tells LinhaDe how to
    // read the columns that come back.
    std::vector<IV::TLinha> Rows(IV::TConsultaTipo t, QDate d1 = {2026, 12, 1}, QDate d2 = {2026, 12, 31})
    {
        std::vector<IV::TLinha> rows;
        for (const auto& r : RelatoriosDados::Linhas(db(), IV::Monta(t, d1, d2))) rows.push_back(IV::LinhaDe(t, r));
        return rows;
    }
    static QStringList Names(const std::vector<IV::TLinha>& rows)
    {
        QStringList n;
        for (const auto& r : rows) n << r.Nome;
        return n;
    }
};
} // namespace

// The kept lines are named by key, so each exclusion has to be made by the statement under test.
TEST_F(MonthlyFiguresTest, TotalsEqualSumsOfTheSameLines)
{
    const auto totals = Rows(IV::TConsultaTipo::Totais);
    ASSERT_EQ(totals.size(), 1u);
    // Lines 1 to 3 of 3001 and the 23:59 sale of the last day; not the cancelled quantity (line 4),
    // the cancelled mark (line 5) or the product without group (line 6).
    const QString lines =
        "FROM VENDAITEM WHERE (NOTA_FISCAL = 3001 AND COD_VENDAITEM IN (1, 2, 3)) OR NOTA_FISCAL = 3010";
    // The cost is per unit and is multiplied by the quantity, while the sold value already belongs
    // to the whole line and is added as it is.
    EXPECT_EQ(totals[0].Custo, Money("SELECT SUM(VL_CUSTO * QTDE) " + lines));
    EXPECT_EQ(totals[0].Venda, Money("SELECT SUM(VL_VENDIDO) " + lines));
    EXPECT_EQ(totals[0].Lucro(), Money("SELECT SUM(VL_VENDIDO) - SUM(VL_CUSTO * QTDE) " + lines));
    // Agrees with the product ranking of the next test: 3 + 3 + 2 = 8.
    EXPECT_EQ(totals[0].Quantidade, 8);
    EXPECT_EQ(totals[0].Lucro(), Currency(16));
}

// Checks that the second argument of Ranking chooses the key, false for quantity and true for
// profit, and that a tie is settled in favour of the later name: FEIJAO and CERVEJA both have 3,
// and FEIJAO comes first.
TEST_F(MonthlyFiguresTest, RankingsLargestFirstTiesByLaterName)
{
    const auto byQty = IV::Ranking(Rows(IV::TConsultaTipo::ProdutosPorQuantidade), false);
    EXPECT_EQ(Names(byQty), (QStringList{"FEIJAO", "CERVEJA", "ARROZ"})); // 3, 3 tied, 2
    // The flag adds the group after the product's name.
    EXPECT_EQ(IV::Nome(byQty[0], true), "FEIJAO - MERCEARIA");
    EXPECT_EQ(Names(IV::Ranking(Rows(IV::TConsultaTipo::ProdutosPorLucro), true)),
              (QStringList{"ARROZ", "CERVEJA", "FEIJAO"}));
    EXPECT_EQ(Names(IV::Ranking(Rows(IV::TConsultaTipo::GruposPorQuantidade), false)),
              (QStringList{"MERCEARIA", "BEBIDAS"}));
    const auto byProfit = IV::Ranking(Rows(IV::TConsultaTipo::GruposPorLucro), true);
    EXPECT_EQ(Names(byProfit), (QStringList{"MERCEARIA", "BEBIDAS"}));
    // Cost, sold value and profit, each padded on the left to 11 characters so that the columns
    // line up: 35 - 24 = 11.
    EXPECT_EQ(IV::Valores(byProfit[0]), "      24,00      35,00      11,00");
    EXPECT_EQ(IV::Quantidade(byProfit[0]), "5,00");
    // The same function over rows in any order.
    auto rows = Rows(IV::TConsultaTipo::ProdutosPorQuantidade);
    // Reversing the input gives the same names, so the ranking does its own sorting, ties
    // included, and does not lean on the order from the database.
    std::reverse(rows.begin(), rows.end());
    EXPECT_EQ(Names(IV::Ranking(rows, false)), Names(byQty));
}

// An aggregate without grouping returns one row even when nothing matches, with NULL sums.
// TemQuantidade keeps that apart from a real zero, yet both the quantity and the profit print as
// 0,00.
TEST_F(MonthlyFiguresTest, EmptyPeriodPrintsZeros)
{
    const auto totals = Rows(IV::TConsultaTipo::Totais, {2025, 1, 1}, {2025, 1, 31});
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_FALSE(totals[0].TemQuantidade);
    EXPECT_EQ(IV::Quantidade(totals[0]), "0,00");
    EXPECT_EQ(IV::Formata(totals[0].Lucro()), "0,00");
    // The ranking statement behaves differently: it gives no row at all for an empty period.
    EXPECT_TRUE(Rows(IV::TConsultaTipo::ProdutosPorLucro, {2025, 1, 1}, {2025, 1, 31}).empty());
}

// ---- Cash closings -----------------------------------------------------------------------------

namespace {
namespace FC = FechamentosCaixaRules;
// Loads the sample shifts and lists the closings of 15/12/2026 for the given user codes.
class CashClosingsTest : public ReportsDataTest {
protected:
    void SetUp() override
    {
        ReportsDataTest::SetUp();
        Turnos();
    }
    std::vector<FC::TLinha> Rows(const QList<int>& users)
    {
        std::vector<FC::TLinha> rows;
        for (const auto& r : RelatoriosDados::Linhas(db(), FC::Fechamentos({2026, 12, 15}, {2026, 12, 15}, users)))
            rows.push_back(FC::LinhaDe(r));
        return rows;
    }
};
} // namespace

TEST_F(CashClosingsTest, WithdrawalsAtTheBoundsAndTotalsEqualColumnSums)
{
    const auto rows = Rows({60, 61, 62});
    // Also guards the indexing of rows[0] and rows[1] below.
    ASSERT_EQ(rows.size(), 2u); // CAIO's shift is still open; ANA's of the 14th is another day
    EXPECT_EQ(rows[0].Login, "ANA");
    // At the opening and at the closing; not a second after, not of a sale, not excluded.
    EXPECT_EQ(rows[0].Retirados, Money("SELECT SUM(DEBITO) FROM CAIXA WHERE COD_CAIXA IN (1, 2)"));
    // A row's total takes in six parts, the five payment columns and the withdrawals, which makes
    // 227.50.
    EXPECT_EQ(rows[0].Total(), Currency(100 + 42.5 + 50 + 20 + 10 + 5));
    EXPECT_EQ(rows[1].Retirados, Currency(7.25));
    // The grand total differs from the row totals: the last case below adds the five payment
    // columns only, and the withdrawals stay in their own figure. Adding up Total() of the rows
    // would therefore give a larger amount.
    const FC::TTotais t = FC::Soma(rows);
    const QString shifts = "FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO IN (1, 2)";
    struct {
        const char* caption;
        Currency total;
        QString sql;
    } cases[] = {
        {"Dinheiro", t.Dinheiro, "SELECT SUM(FECHAMENTO_DINHEIRO) " + shifts},
        {"Cartão", t.Cartao, "SELECT SUM(FECHAMENTO_CARTAO) " + shifts},
        {"Cheque", t.Cheque, "SELECT SUM(FECHAMENTO_CHEQUE) " + shifts},
        {"Online", t.Online, "SELECT SUM(FECHAMENTO_ONLINE) " + shifts},
        {"À Prazo", t.Aprazo, "SELECT SUM(FECHAMENTO_APRAZO) " + shifts},
        {"Retiradas", t.Retirados, "SELECT SUM(DEBITO) FROM CAIXA WHERE COD_CAIXA IN (1, 2, 6)"},
        {"Total", t.Total(),
         "SELECT SUM(FECHAMENTO_DINHEIRO + FECHAMENTO_CARTAO + FECHAMENTO_CHEQUE + FECHAMENTO_ONLINE + "
         "FECHAMENTO_APRAZO) " +
             shifts},
    };
    // The caption is printed on failure, as the loop alone would not tell which column differs.
    for (const auto& c : cases) EXPECT_EQ(c.total, Money(c.sql)) << c.caption;
}

// An empty choice of operators must give no rows instead of lifting the filter, and the sum of no
// rows is zero.
TEST_F(CashClosingsTest, OperatorsChooseTheRows)
{
    EXPECT_TRUE(Rows({}).empty());
    const auto beto = Rows({61});
    ASSERT_EQ(beto.size(), 1u);
    EXPECT_EQ(beto[0].Login, "BETO");
    EXPECT_EQ(FC::Soma({}).Total(), Currency());
}

// Unlike the closings, this list goes by the opening, so a shift that is still running appears
// too, with null in column 1.
TEST_F(CashClosingsTest, OpenedShiftsOfTheDayWithTheOpenOne)
{
    const auto rows = RelatoriosDados::Linhas(db(), FC::Abertos({2026, 12, 15}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][3].toString(), "CAIO");
    EXPECT_TRUE(rows[2][1].isNull());
    // With the flag on, 21 is shown as 1 while 19 stays as it is; with it off, 21 is shown
    // unchanged.
    EXPECT_EQ(FC::NumeroCaixa(21, true), "1");
    EXPECT_EQ(FC::NumeroCaixa(21, false), "21");
    EXPECT_EQ(FC::NumeroCaixa(19, true), "19");
}
