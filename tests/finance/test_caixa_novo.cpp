// The operator's cash register: automatic daily shifts over a real database, the shift totals
// from stored rows, the confrontation with the declared amounts, the blind-closing gate, undoing
// a closing in one transaction, and the administrator password.

#include "FinanceStation.h"
#include "core/SenhaMasterU.h"
#include "core/SenhaTecladoRules.h"
#include "db/Security.h"
#include "finance/cadCaixaNovoRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace cadCaixaNovoRules;
using rtl::Currency;
using rtl::EncodeDate;
using rtl::EncodeTime;

// Turns the day-count date into a value that can be bound as a statement parameter.
QDateTime Q(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(d); }

// One stored shift as the tests see it. The amount named dinheiro is the sum of eight declared
// columns, not cash alone, and open means that FECHAMENTO_DATA is null.
struct TShiftRow {
    rtl::TDateTime abertura;
    int nrCaixa;
    double dinheiro;
    bool open;
};
// Returns the user's shifts newest first, with equal openings ordered by the higher code. The
// expected lists in the tests rely on this order.
QList<TShiftRow> Shifts(TFinanceStation& st, int user)
{
    TQuery q(&st.Db());
    q.SQL.Add("SELECT FECHAMENTO_ABERTURA, CAIXA_NRCAIXA, FECHAMENTO_DINHEIRO + FECHAMENTO_MOEDA + "
              "FECHAMENTO_CARTAO + "
              "FECHAMENTO_CHEQUE + FECHAMENTO_APRAZO + FECHAMENTO_CONTRAVALE + FECHAMENTO_ONLINE + "
              "FECHAMENTO_CONTADORMAQ, "
              "FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE USUARIO_CODIGO = :pUser ORDER BY "
              "FECHAMENTO_ABERTURA DESC, FECHAMENTO_CODIGO DESC");
    q.ParamByName("pUser").SetAsInteger(user);
    q.Open();
    QList<TShiftRow> out;
    // Columns are read by position, so their order in the SELECT must match 0 opening, 1 register,
    // 2 sum, 3 closing date.
    for (; !q.Eof(); q.Next())
        out << TShiftRow{q.Fields(0)->AsDateTime(), q.Fields(1)->AsInteger(), q.Fields(2)->AsFloat(),
                         q.Fields(3)->IsNull()};
    return out;
}

// ---- Automatic daily shifts ----------------------------------------------------------------------

TEST(CaixaNovoAbertura, AutomaticShiftsByTimeSettingAndExistingShifts)
{
    // The cases fix these rules: today's shift is due only after 05:00:00, so at exactly five just
    // yesterday's is made. The noon setting moves the opening to 12:00, even if that is still
    // ahead at 09:00. Nothing is inserted when the automatic setting is off or no single user is
    // chosen.
    const rtl::TDateTime today = EncodeDate(2026, 3, 10), yesterday = today - 1;
    const rtl::TDateTime five = EncodeTime(5, 0, 0, 0), noon = EncodeTime(12, 0, 0, 0);
    const struct {
        const char* name;
        rtl::TDateTime now;
        bool automatic, noonDay, todos;
        QList<rtl::TDateTime> existing; // openings of the user's shifts
        QList<rtl::TDateTime> inserted; // newest first
    } cases[] = {
        {"none, 05:00:01", today + EncodeTime(5, 0, 1, 0), true, false, false, {}, {today + five, yesterday + five}},
        {"none, 05:00:00", today + five, true, false, false, {}, {yesterday + five}},
        {"none, noon day", today + EncodeTime(9, 0, 0, 0), true, true, false, {}, {today + noon, yesterday + noon}},
        {"not automatic", today + EncodeTime(9, 0, 0, 0), false, false, false, {}, {}},
        {"todos", today + EncodeTime(9, 0, 0, 0), true, false, true, {}, {}},
        {"today only",
         today + EncodeTime(9, 0, 0, 0),
         true,
         false,
         false,
         {today + EncodeTime(8, 0, 0, 0)},
         {yesterday + five}},
        // As written, two shifts today hid yesterday's from the second-row test.
        {"two today, yesterday lower",
         today + EncodeTime(9, 0, 0, 0),
         true,
         false,
         false,
         {today + EncodeTime(6, 0, 0, 0), today + EncodeTime(8, 0, 0, 0), yesterday + EncodeTime(23, 0, 0, 0)},
         {}},
        {"yesterday only, at 05:00:00", today + five, true, false, false, {yesterday + five}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new station for each case starts with an empty shift table, which the final count
        // depends on.
        TFinanceStation st;
        for (auto a : c.existing)
            st.Exec("INSERT INTO CAD_FECHAMENTO (USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) VALUES "
                    "(7, 1, ?)",
                    {Q(a)});
        TEmpresa e;
        e.CaixaZeraAutomatico = c.automatic;
        e.ComissaoPdv = c.noonDay;
        // The optional is spelled out because nullopt and a plain int have no common type in a
        // conditional expression.
        const int n = AbreCaixa(st.Db(), e, c.todos ? std::nullopt : std::optional<int>(7), c.now);
        EXPECT_EQ(n, c.inserted.size());
        QList<rtl::TDateTime> got;
        for (const auto& s : Shifts(st, 7))
            if (!c.existing.contains(s.abertura)) {
                got << s.abertura;
                EXPECT_EQ(s.nrCaixa, 0);
                EXPECT_EQ(s.dinheiro, 0);
                EXPECT_TRUE(s.open);
            }
        EXPECT_EQ(got.size(), c.inserted.size());
        // The size check above does not stop the test, so the loop is limited to the shorter list.
        // The tolerance is in days, and 1e-6 is about 0.09 second.
        for (int i = 0; i < std::min(got.size(), c.inserted.size()); ++i) EXPECT_NEAR(got[i], c.inserted[i], 1e-6);
        // A second look inserts nothing more.
        EXPECT_EQ(AbreCaixa(st.Db(), e, c.todos ? std::nullopt : std::optional<int>(7), c.now), 0);
        // Counts the rows of all users, so a shift written for somebody else would show here as
        // well.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO").toInt(), c.existing.size() + c.inserted.size());
    }
}

// Numbers written by hand before the generator was used are stepped over, not collided with.
TEST(CaixaNovoAbertura, ShiftNumbersComeFromTheGenerator)
{
    TFinanceStation st;
    // Codes 1 and 2 are taken by user 3. Those shifts do not count as user 7's, so both of his are
    // still missing.
    for (int code : {1, 2})
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, FECHAMENTO_ABERTURA) VALUES "
                "(?, 3, '2026-03-01 05:00:00')",
                {code});
    TEmpresa e;
    e.CaixaZeraAutomatico = true;
    // At 09:00 with no shift of his own, user 7 gets yesterday's and today's. ASSERT is used
    // because the numbers checked next mean nothing if these rows are absent.
    ASSERT_EQ(AbreCaixa(st.Db(), e, 7, EncodeDate(2026, 3, 10) + EncodeTime(9, 0, 0, 0)), 2);
    // With 1 and 2 occupied the new shifts get 3 and 4, which leaves four distinct codes in the
    // table.
    EXPECT_EQ(st.Value("SELECT MIN(FECHAMENTO_CODIGO) FROM CAD_FECHAMENTO WHERE USUARIO_CODIGO = 7").toInt(), 3);
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT FECHAMENTO_CODIGO) FROM CAD_FECHAMENTO").toInt(), 4);
}

// ---- Totals from stored rows ---------------------------------------------------------------------

class CaixaNovoTotais : public ::testing::Test {
protected:
    // Each row feeds a particular figure or proves an exclusion, so changing one amount shifts
    // several expected values further down. All rows but one receivable's sale date fall between
    // 05:00 on 10 March and 05:00 on the 11th, the period Run asks for.
    void SetUp() override
    {
        // The mended row reads from the system table: no settings row is needed.
        st.Exec("DELETE FROM CONFIGURACOES");
        // Client 5 is an ordinary customer. Client 900 is the consumer, whose credit sales are
        // left out when that code is given in the filter.
        for (int code : {5, 900})
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (?, 'CLIENTE')", {code});
        // VENDA_ENTREGAR decides the sales figure: "N" goes to MESA, "S" to ENTREGA and "B" to
        // BALCAO. BALCAO is 50 + 80 + 20 + 15 + 25 = 190, without the return of 30 and the
        // cancelled 9.
        const char* sale = "INSERT INTO VENDA (NOTA_FISCAL, USUARIO_CODIGO, VENDA_ENTREGAR, ENTRADA_SAIDA, "
                           "STATUS, EXCLUIDO, DT_VENDA, "
                           "TOTAL_LIQUIDO, TOTAL_DESCONTO) VALUES (?, ?, ?, 'SAÍDA', ?, ?, ?, ?, ?)";
        // A null that still carries its type, so the parameter is bound as text. The numeric and
        // date nulls below follow the same pattern.
        const QVariant noText(QMetaType(QMetaType::QString));
        auto at = [](int h) { return Q(EncodeDate(2026, 3, 10) + EncodeTime(h, 0, 0, 0)); };
        st.Exec(sale, {100, 7, "B", "NORMAL", noText, at(10), 50, 2});
        st.Exec(sale, {101, 7, "S", "NORMAL", noText, at(11), 0, 0});     // delivery fee on a zero total
        st.Exec(sale, {102, 7, "B", "DEVOLUÇÃO", noText, at(12), 30, 0}); // a return
        st.Exec(sale, {103, 8, "N", "NORMAL", noText, at(13), 40, 0});    // another user's table
        st.Exec(sale, {104, 7, "S", "NORMAL", noText, at(14), 100, 0});
        st.Exec(sale, {105, 7, "B", "NORMAL", noText, at(15), 80, 0}); // credit sale
        st.Exec(sale, {106, 7, "B", "NORMAL", noText, at(15), 20, 0}); // credit sale to the consumer
        st.Exec(sale, {107, 7, "B", "NORMAL", noText, at(16), 15, 0}); // its receivable excluded
        st.Exec(sale, {108, 7, "B", "NORMAL", noText, at(16), 25, 0}); // card receivable
        st.Exec(sale, {109, 7, "B", "NORMAL", "S", at(17), 9, 0});     // cancelled sale
        const char* item = "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, CODIGO, COD_PRODUTO, "
                           "VL_VENDIDO, QTDECANCELADA) VALUES (?, ?, ?, ?, ?, ?)";
        const QVariant noNum(QMetaType(QMetaType::Double));
        // Product 55 is the delivery fee named in the filter. The fees are 5 and 10, giving
        // ENTREGA_TOT 15, but only the 5 of sale 101 counts as ENTREGA_DINHEIRO. The 10 belongs to
        // sale 104, which was settled half by card.
        st.Exec(item, {1, 101, 55, 55, 5, noNum});
        st.Exec(item, {1, 104, 55, 55, 10, noNum});
        // A quantity cancelled on an ordinary item, which gives ITENSCANCELADOS 1 without
        // cancelling the sale.
        st.Exec(item, {1, 100, 3, 3, 50, 1});
        const char* rec = "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, USUARIO_CODIGO, USUARIO_RECEBEU, "
                          "COD_CLIENTE, DT_VENDA, DT_PGTO, "
                          "BO_RECEBIDA, VL_RECEBER, VL_PARCELA, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, "
                          "VL_REC_BANCO, VL_CARTAO_CREDITO, "
                          "NR_CARTAO, USUARIO_EXCLUIU, REC_ADDCREDITO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?, ?, ?, ?)";
        const QVariant noInt(QMetaType(QMetaType::Int)), noTime(QMetaType(QMetaType::QDateTime));
        const QVariant earlier = Q(EncodeDate(2026, 3, 1) + EncodeTime(10, 0, 0, 0));
        // Cash counts net of change: 60 handed over less 10 returned is the 50 of the sale.
        st.Exec(rec, {1, 100, 7, noInt, 5, at(10), at(10), "S", 50, 50, 60, 10, 0, 0, noInt, noInt, noText});
        st.Exec(rec, {2, 101, 7, noInt, 5, at(11), at(11), "S", 0, 0, 5, 0, 0, 0, noInt, noInt, noText});
        st.Exec(rec, {3, 102, 7, noInt, 5, at(12), at(12), "S", 30, 30, 30, 0, 0, 0, noInt, noInt, noText});
        st.Exec(rec, {4, 103, 8, noInt, 5, at(13), at(13), "S", 40, 40, 0, 0, 40, 0, noInt, noInt, noText});
        st.Exec(rec, {5, 104, 7, noInt, 5, at(14), at(14), "S", 100, 100, 50, 0, 0, 50, noInt, noInt, noText});
        st.Exec(rec, {6, 105, 7, noInt, 5, at(15), noTime, "N", 80, 80, 0, 0, 0, 0, noInt, noInt, noText});
        st.Exec(rec, {7, 106, 7, noInt, 900, at(15), noTime, "N", 20, 20, 0, 0, 0, 0, noInt, noInt, noText});
        // This receivable was excluded by user 3. Its 15 leaves the cash received and appears
        // under EXCLUSAO instead.
        st.Exec(rec, {8, 107, 7, noInt, 5, at(16), at(16), "S", 15, 15, 15, 0, 0, 0, noInt, 3, noText});
        // The card number keeps this unpaid 25 out of APRAZO, which is 80 from receivable 6, or
        // 100 when the consumer's 20 counts too.
        st.Exec(rec, {9, 108, 7, noInt, 5, at(16), noTime, "N", 25, 25, 0, 0, 0, 0, 1234, noInt, noText});
        // An account receipt in the shift of an older receivable without a sale, and a credit top-up.
        st.Exec(rec, {10, noInt, 7, noInt, 5, earlier, at(18), "S", 30, 30, 30, 0, 0, 0, noInt, noInt, noText});
        st.Exec(rec, {11, noInt, 7, noInt, 5, at(18), noTime, "N", 40, 40, 0, 0, 0, 0, noInt, noInt, "S"});
        const char* cash = "INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, DT_CAIXA, NOTA_FISCAL, DEBITO, "
                           "CREDITO, FORMAPGTO, COD_SETOR, "
                           "ECF_CODIGO, USUARIO_EXCLUIU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Withdrawals for user 7 are 20 in cash and 7 in cheque, 27 together. The excluded 50 and
        // the closing row of 200 stay out in every case.
        st.Exec(cash, {1, 7, at(10), noInt, 20, 0, "DINHEIRO", 5, 1, noInt});     // withdrawal
        st.Exec(cash, {2, 7, at(10), noInt, 7, 0, "CHEQUE", 5, 1, noInt});        // cheque withdrawal
        st.Exec(cash, {3, 7, at(9), noInt, 0, 100, "DINHEIRO", 5, 1, noInt});     // fund
        st.Exec(cash, {4, 7, at(11), noInt, 50, 0, "DINHEIRO", 5, 1, 3});         // excluded
        st.Exec(cash, {5, 7, at(11), noInt, 11, 0, "DINHEIRO", 5, 9, noInt});     // at the closing station
        st.Exec(cash, {6, 7, at(11), noInt, 13, 0, "DINHEIRO", 5, noInt, noInt}); // without a station
        st.Exec(cash, {7, 7, at(12), noInt, 200, 0, "DINHEIRO", -19, 1, noInt});  // closing row
        // A credit tied to a sale is not a fund, so FUNDOS remains 100 and not 160.
        st.Exec(cash, {8, 7, at(10), 100, 0, 60, "DINHEIRO", -16, 1, noInt});     // a sale's payment
        st.Exec(cash, {9, 8, at(12), noInt, 9, 0, "DINHEIRO", 5, 1, noInt});      // another user's
    }
    // Runs the totals over exactly one day from 05:00, with product "55" as the delivery fee. An
    // empty user means all users, an empty consumer leaves nobody out, and station 0 means that no
    // closing station is set.
    TValores Run(std::optional<int> user, const QString& consumer, int station)
    {
        TFilter f{user, consumer, QStringLiteral("55"), station};
        const rtl::TDateTime start = EncodeDate(2026, 3, 10) + EncodeTime(5, 0, 0, 0);
        return Totals(st.Db(), f, start, start + 1);
    }
    TFinanceStation st;
};

// The four cases change one filter value at a time against the first, so a difference between two
// rows of the table shows what that filter alone does.
TEST_F(CaixaNovoTotais, EachFigureAndBoxFromStoredRows)
{
    // The cases below are filled by position. A figure inserted in the middle of this list
    // silently moves every value after it.
    struct TExpected {
        const char* name;
        std::optional<int> user;
        QString consumer;
        int station;
        double mesa, entrega, balcao, entregaDinheiro, entregaTot, exclusao, creditoAdicionado, recebimentos, descontos,
            dinheiro, credito, debito, aprazo, sangria, sangriaDinheiro, sangriaCheque, fundos;
        int qtDebito, qtCredito, qtCancelamento, itensCancelados;
    };
    const TExpected cases[] = {
        {"user, closing station",
         7,
         "900",
         9,
         0,
         100,
         190,
         5,
         15,
         15,
         40,
         30,
         2,
         135,
         50,
         0,
         80,
         27,
         20,
         7,
         100,
         0,
         1,
         1,
         1},
        // No consumer to leave out: the consumer's credit sale counts.
        {"user, no consumer code",
         7,
         "",
         9,
         0,
         100,
         190,
         5,
         15,
         15,
         40,
         30,
         2,
         135,
         50,
         0,
         100,
         27,
         20,
         7,
         100,
         0,
         1,
         1,
         1},
        // Without a closing station the rows at it and without a station count.
        {"user, no closing station",
         7,
         "900",
         0,
         0,
         100,
         190,
         5,
         15,
         15,
         40,
         30,
         2,
         135,
         50,
         0,
         80,
         51,
         44,
         7,
         100,
         0,
         1,
         1,
         1},
        {"todos", std::nullopt, "900", 9,  40, 100, 190, 5,   15, 15, 40, 30, 2,
         135,     50,           40,    80, 36, 29,  7,   100, 1,  1,  1,  1},
    };
    // Without a closing station the rows of 11 and 13 join in: 27 + 24 = 51, of which 44 is cash.
    // For all users the other user's 9 is added instead, giving 36, and his sale of 40 fills both
    // MESA and DEBITO.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TValores v = Run(c.user, c.consumer, c.station);
        EXPECT_EQ(v.MESA, Currency(c.mesa));
        EXPECT_EQ(v.ENTREGA, Currency(c.entrega));
        EXPECT_EQ(v.BALCAO, Currency(c.balcao));
        EXPECT_EQ(v.IFOOD, Currency(0));
        EXPECT_EQ(v.ENTREGA_DINHEIRO, Currency(c.entregaDinheiro));
        EXPECT_EQ(v.ENTREGA_TOT, Currency(c.entregaTot));
        EXPECT_EQ(v.EXCLUSAO, Currency(c.exclusao));
        EXPECT_EQ(v.CREDITOADICIONADO, Currency(c.creditoAdicionado));
        EXPECT_EQ(v.RECEBIMENTOS, Currency(c.recebimentos));
        EXPECT_EQ(v.DESCONTOS, Currency(c.descontos));
        EXPECT_EQ(v.DINHEIRO, Currency(c.dinheiro));
        EXPECT_EQ(v.CREDITO, Currency(c.credito));
        EXPECT_EQ(v.DEBITO, Currency(c.debito));
        EXPECT_EQ(v.APRAZO, Currency(c.aprazo));
        EXPECT_EQ(v.SANGRIA, Currency(c.sangria));
        EXPECT_EQ(v.SANGRIA_DINHEIRO, Currency(c.sangriaDinheiro));
        EXPECT_EQ(v.SANGRIA_CHEQUE, Currency(c.sangriaCheque));
        EXPECT_EQ(v.FUNDOS, Currency(c.fundos));
        EXPECT_EQ(v.QTDEBITO, c.qtDebito);
        EXPECT_EQ(v.QTCREDITO, c.qtCredito);
        EXPECT_EQ(v.QTCANCELAMENTO, c.qtCancelamento);
        EXPECT_EQ(v.ITENSCANCELADOS, c.itensCancelados);
        // None of these figures is fed by the fixture's rows. DEVOLUCAO is zero even though sale
        // 102 is a return.
        for (Currency zero : {v.CREDITOCLIENTE, v.SOLIDARIO, v.OUTROS, v.VALETROCO, v.CONTRAVALE, v.CHEQUE, v.PERMUTA,
                              v.DEPOSITO, v.DEVOLUCAO})
            EXPECT_EQ(zero, Currency(0));
    }
    // The boxes with 10,00 of change carried in, for the chosen user and for "TODOS".
    const struct {
        std::optional<int> user;
        // For user 7, bruto is the sales of 290 plus the discount of 2, vendas is 290 + 15 and the
        // net is 290 - 15. For all users the sales are 330, and the same steps give 332, 345 and
        // 315.
        double bruto, vendas, recebido, saldoDinheiro, vendasLiquido, cartao, total;
    } boxes[] = {
        {7, 292, 305, 265, 225, 275, 50, 355},
        {std::nullopt, 332, 345, 305, 216, 315, 90, 386},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.user ? "user" : "todos");
        // Cash balance for user 7: 10 carried in + 100 fund + 135 received - 20 withdrawn = 225.
        // For all users the withdrawals are 29, so it is 216. The system total is cash balance +
        // card + credit sales, 225 + 50 + 80 = 355, and the cheque balance of -7 does not lower
        // it.
        const TBoxes b = ComputeBoxes(Run(c.user, "900", 9), Currency(10));
        EXPECT_EQ(b.TotalBruto, Currency(c.bruto));
        EXPECT_EQ(b.TotalVendas, Currency(c.vendas)); // the excluded sales added, as the screen always did
        // Delivery fees not taken in cash: 15 in total less 5.
        EXPECT_EQ(b.EntregaOutros, Currency(10));
        EXPECT_EQ(b.TotalRecebido, Currency(c.recebido));
        EXPECT_EQ(b.SaldoDinheiro, Currency(c.saldoDinheiro));
        EXPECT_EQ(b.TotalVendasLiquido, Currency(c.vendasLiquido));
        EXPECT_EQ(b.SaldoCheque, Currency(-7));
        EXPECT_EQ(b.SistemaCartao, Currency(c.cartao));
        EXPECT_EQ(b.SistemaTotal, Currency(c.total));
        EXPECT_TRUE(b.SaldoDinheiroPositivo);
    }
}

// User 7 recorded both receivables and user 8 received the money. The receipt of 10 June 2015
// counts for either of them, while that of 20 June counts only for the receiver, so the rule
// changes between those dates.
TEST_F(CaixaNovoTotais, AccountReceiptsCountForTheRecorderOnlyBeforeTheCutOver)
{
    const char* rec = "INSERT INTO RECEBER (REC_CODIGO, USUARIO_CODIGO, USUARIO_RECEBEU, DT_PGTO, "
                      "VL_REC_DINHEIRO) VALUES (?, 7, 8, ?, ?)";
    st.Exec(rec, {50, Q(EncodeDate(2015, 6, 10) + EncodeTime(10, 0, 0, 0)), 12});
    st.Exec(rec, {51, Q(EncodeDate(2015, 6, 20) + EncodeTime(10, 0, 0, 0)), 13});
    // Runs the account receipt query on its own for one user. BindFilter covers the filter's
    // parameters, and the two period dates are bound separately here.
    auto amounts = [&](int user) {
        TFilter f{user, QStringLiteral("900"), QStringLiteral("55"), 9};
        TQuery q(&st.Db());
        q.SQL.SetText(RecContaSql(f));
        BindFilter(q, f);
        // The period spans both receipts, so only the rule about users can remove one of them.
        q.ParamByName("pData1").SetAsDateTime(EncodeDate(2015, 6, 1));
        q.ParamByName("pData2").SetAsDateTime(EncodeDate(2015, 7, 1));
        q.Open();
        QList<double> out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("VL_PARCELA")->AsFloat();
        return out;
    };
    EXPECT_EQ(amounts(7), QList<double>({12}));
    EXPECT_EQ(amounts(8), QList<double>({12, 13}));
    // A user who neither recorded nor received the money sees nothing, even before the change of
    // rule.
    EXPECT_TRUE(amounts(9).isEmpty());
}

TEST(CaixaNovoPeriodos, BoundsAndShiftEnds)
{
    const rtl::TDateTime day = EncodeDate(2026, 3, 10);
    // A start of midnight, or within the minute 23:59, is moved back to 23:59:59 of the previous
    // day. Other times are taken on the day itself.
    EXPECT_DOUBLE_EQ(BoundsStart(day, "05:00:00"), day + EncodeTime(5, 0, 0, 0));
    EXPECT_DOUBLE_EQ(BoundsStart(day, "00:00:00"), day - 1 + EncodeTime(23, 59, 59, 0));
    EXPECT_DOUBLE_EQ(BoundsStart(day, "23:59:10"), day - 1 + EncodeTime(23, 59, 59, 0));
    // An end is typed to the minute and covers all of it, so 14:30 becomes 14:30:59. Midnight as
    // an end means the last second of the same day, not its beginning.
    EXPECT_DOUBLE_EQ(BoundsEnd(day, "14:30"), day + EncodeTime(14, 30, 59, 0));
    EXPECT_DOUBLE_EQ(BoundsEnd(day, "00:00"), day + EncodeTime(23, 59, 59, 0));
    // The second setting switches the automatic day on. The first only chooses between noon and
    // five and is ignored when the second is "N".
    EXPECT_EQ(DefaultBoundTime("S", "S"), "12:00:00");
    EXPECT_EQ(DefaultBoundTime("N", "S"), "05:00:00");
    EXPECT_EQ(DefaultBoundTime("S", "N"), "00:00:00");
    const rtl::TDateTime now = day + EncodeTime(20, 0, 0, 0);
    // A closing date of 0 marks the shift as still open.
    const TShift open{1, day + EncodeTime(5, 0, 0, 0), 0};
    // An open automatic shift ends 24 hours after its opening, at 05:00 the next day. Otherwise
    // the end is one day past now, and withdrawals use that later end for an open shift too.
    EXPECT_DOUBLE_EQ(ShiftEnd(open, true, now), open.Abertura + 1);
    EXPECT_DOUBLE_EQ(ShiftEnd(open, false, now), now + 1);
    EXPECT_DOUBLE_EQ(WithdrawalsEnd(open, now), now + 1);
    const TShift closed{1, open.Abertura, now};
    // Once closed, a shift ends at its closing. Neither the automatic flag nor a later now moves
    // it.
    EXPECT_DOUBLE_EQ(ShiftEnd(closed, true, now + 3), now);
}

// ---- Confrontation -------------------------------------------------------------------------------

TEST(CaixaNovoConfronto, TotalDifferenceAndRowTexts)
{
    // What the system expects, form by form: cheque 30 - 7 = 23, card 40 + 50 = 90, credit sales
    // 80 and other 12,50. The cash figure is worked out below.
    TValores v;
    v.DINHEIRO = Currency(135), v.FUNDOS = Currency(100), v.SANGRIA_DINHEIRO = Currency(20), v.SOLIDARIO = Currency(0);
    v.DEBITO = Currency(40), v.CREDITO = Currency(50), v.CHEQUE = Currency(30), v.SANGRIA_CHEQUE = Currency(7),
    v.APRAZO = Currency(80);
    v.PERMUTA = Currency(0), v.OUTROS = Currency(12.5);
    const Currency troco(10); // cash expected: 10 + 100 + 135 - 20 = 225
    const struct {
        const char* name;
        // Filled by position: cash, coins, cheque, card and credit sales come first, and the
        // change carried in is last. An amount left empty counts as not declared, so its form does
        // not enter the difference.
        TDeclarado declared;
        double d;
    } cases[] = {
        // Cash only: the other forms stay out of D.
        {"cash only, exact", {Currency(220), Currency(5), {}, {}, {}, {}, {}, {}, {}, {}, {}, troco}, 0},
        {"cash short", {Currency(200), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, troco}, -25},
        {"all declared",
         {Currency(225), {}, Currency(23), Currency(95), Currency(80), {}, Currency(12.5), {}, {}, {}, {}, troco},
         5},
        // Cheque 25 against 30 - 7, card 88,8888 against 90: 2 - 1,1112.
        {"card short, cheque over",
         {Currency(225), {}, Currency(25), Currency(88.8888), {}, {}, {}, {}, {}, {}, {}, troco},
         0.8888},
        {"card short", {Currency(225), {}, {}, Currency(88.8888), {}, {}, {}, {}, {}, {}, {}, troco}, -1.1112},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Currency d = TotalDifference(c.declared, v);
        EXPECT_EQ(d, Currency(c.d));
        // The second argument says whether the shift is still open.
        const TTotal closed = TotalRow(d, false);
        EXPECT_TRUE(closed.PainelVisivel);
        // A shortage is shown as a positive amount, and only the red background with white text
        // marks it as missing money. Zero and a surplus are both lime.
        if (c.d < 0) {
            EXPECT_EQ(closed.Diferenca.Fundo, TCor::Vermelho);
            EXPECT_TRUE(closed.Diferenca.TextoBranco);
            EXPECT_EQ(closed.Diferenca.Texto, rtl::FormatCurr("###,###,##0.00", Currency(-c.d)));
        } else {
            EXPECT_EQ(closed.Diferenca.Fundo, TCor::Lima);
            EXPECT_FALSE(closed.Diferenca.TextoBranco);
        }
    }
    EXPECT_EQ(TotalRow(Currency(0), false).Diferenca.Texto, "0,00");
    // An open shift hides the panel and shows lime "0,00" whatever D is.
    const TTotal open = TotalRow(Currency(-40), true);
    EXPECT_FALSE(open.PainelVisivel);
    EXPECT_EQ(open.Diferenca.Texto, "0,00");
    EXPECT_EQ(open.Diferenca.Fundo, TCor::Lima);

    // Rows are compared from their displayed texts, with a dot for thousands and a comma for
    // decimals. The difference is the system's amount less the declared one, shown without a sign:
    // red when short, light blue when equal and lime when over. A zero on both sides gives "0,00",
    // not "X".
    const struct {
        const char *sistema, *declarado;
        bool dinheiro;
        const char* texto;
        TCor cor;
        bool branco;
    } rows[] = {
        {"90,00", "0,00", false, "X", TCor::Nenhuma, false},    // not declared: left out
        {"90,00", "0,00", true, "90,00", TCor::Vermelho, true}, // the cash row is always compared
        {"1.234,50", "1.200,00", false, "34,50", TCor::Vermelho, true},
        {"50,00", "50,00", false, "0,00", TCor::AzulClaro, false},
        {"0,00", "0,00", false, "0,00", TCor::AzulClaro, false},
        {"-7,00", "3,00", false, "10,00", TCor::Lima, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.sistema) + " / " + r.declarado);
        const TDiferenca d = RowDifference(r.sistema, r.declarado, r.dinheiro);
        EXPECT_EQ(d.Texto, r.texto);
        EXPECT_EQ(d.Fundo, r.cor);
        EXPECT_EQ(d.TextoBranco, r.branco);
    }
    // The amounts are chosen so that a field wrongly included would change the sum of 39 visibly.
    // The sixth, tenth, eleventh and twelfth, 6, 100, 200 and 300, are the ones left out.
    TDeclarado all{Currency(1), Currency(2), Currency(3), Currency(4),   Currency(5),   Currency(6),
                   Currency(7), Currency(8), Currency(9), Currency(100), Currency(200), Currency(300)};
    // Contra vale, boleto, change and the change carried in stay out of the declared total.
    EXPECT_EQ(DeclaredTotal(all), Currency(1 + 2 + 3 + 4 + 5 + 7 + 8 + 9));
}

// ---- The gate ------------------------------------------------------------------------------------

TEST(CaixaNovoGate, WhenTheCountMayBeShown)
{
    // A balance right, a supervisor or the balance view opens the count at once. A cashier without
    // these sees only a closed shift: the newest one, or one closed today while the list has just
    // been opened.
    const rtl::TDateTime today = EncodeDate(2026, 3, 10);
    const rtl::TDateTime closedToday = today + EncodeTime(22, 0, 0, 0),
                         closedBefore = today - 2 + EncodeTime(22, 0, 0, 0);
    // In the gate the fourth value is the closing date, with 0 for an open shift. After it come
    // the flag for a list just opened and the flag for the newest shift.
    const struct {
        const char* name;
        TGate gate;
        bool shown;
    } cases[] = {
        {"balance right, open", {true, false, false, 0, false, false}, true},
        {"supervisor, old shift", {false, true, false, closedBefore, false, false}, true},
        {"balance view, open", {false, false, true, 0, false, false}, true},
        {"cashier, open newest", {false, false, false, 0, true, true}, false},
        {"cashier, closed newest", {false, false, false, closedBefore, false, true}, true},
        {"cashier, closed today, list just opened", {false, false, false, closedToday, true, false}, true},
        {"cashier, closed today, scrolled", {false, false, false, closedToday, false, false}, false},
        {"cashier, closed before, list just opened", {false, false, false, closedBefore, true, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands at 23:00, one hour after closedToday and on the same date. closedBefore
        // lies on 8 March.
        EXPECT_EQ(MayShowCount(c.gate, today + EncodeTime(23, 0, 0, 0)), c.shown);
    }
}

// ---- Undoing a closing ---------------------------------------------------------------------------

class CaixaNovoDesfazer : public ::testing::Test {
protected:
    // A closed shift with a different value in almost every amount, so a column missed by the
    // reset can be recognised from what is left.
    void SetUp() override
    {
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, "
                "FECHAMENTO_ABERTURA, FECHAMENTO_DATA, "
                "FECHAMENTO_DINHEIRO, FECHAMENTO_MOEDA, FECHAMENTO_CHEQUE, FECHAMENTO_CARTAO, "
                "FECHAMENTO_APRAZO, FECHAMENTO_CONTRAVALE, "
                "FECHAMENTO_ONLINE, FECHAMENTO_PERMUTA, FECHAMENTO_DEPOSITO, FECHAMENTO_BOLETO, "
                "FECHAMENTO_TROCO, "
                "FECHAMENTO_TROCOINICIAL, FECHAMENTO_CONTADORMAQ, FECHAMENTO_CONTADORMAQ_INICIAL) "
                "VALUES (5, 7, 1, '2026-03-10 05:00:00', '2026-03-10 22:00:00', 100, 2, 3, 4, 5, 6, 7, 8, 9, "
                "10, 11, 12, 500, 400)");
        // The closing wrote this cash row and the bank row below, both tied to shift 5. Cash row 2
        // belongs to the same user but names no shift, so undoing must not touch it.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, FECHAMENTO_CODIGO, COD_SETOR, DEBITO) VALUES "
                "(1, 7, 5, -19, 100)");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, COD_SETOR, DEBITO) VALUES (2, 7, 5, 3)");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, USUARIO_CODIGO, FECHAMENTO_CODIGO, CREDITO) "
                "VALUES (1, 7, 5, 4)");
    }
    // Joins every column of the shift as name=value, so comparing two results detects a change in
    // any field, not only the amounts.
    QString Shift()
    {
        TQuery q(&st.Db());
        q.SQL.Add("SELECT * FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5");
        q.Open();
        QStringList out;
        for (int i = 0; i < q.FieldCount(); ++i) out << q.Fields(i)->FieldName() + "=" + q.Fields(i)->AsString();
        return out.join(';');
    }
    // The table name goes into the text because a name cannot be bound as a parameter.
    int Rows(const char* table) { return st.Value(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    TFinanceStation st;
};

// The arguments after the database are the shift, the closing station, the authorising user and
// the user who asks for it. The log text names the authoriser, 60.
TEST_F(CaixaNovoDesfazer, ReopensWithEveryDeclaredAmountZeroAndTheClosingRowsGone)
{
    UndoClosing(st.Db(), 5, 9, 60, 7);
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").isNull());
    // The twelve amounts added up to 665 before the call: 100, then 2 to 11, then 500.
    EXPECT_EQ(st.Value("SELECT FECHAMENTO_DINHEIRO + FECHAMENTO_MOEDA + FECHAMENTO_CHEQUE + FECHAMENTO_CARTAO + "
                       "FECHAMENTO_APRAZO + "
                       "FECHAMENTO_CONTRAVALE + FECHAMENTO_ONLINE + FECHAMENTO_PERMUTA + FECHAMENTO_DEPOSITO + "
                       "FECHAMENTO_BOLETO + "
                       "FECHAMENTO_TROCO + FECHAMENTO_CONTADORMAQ FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5")
                  .toDouble(),
              0);
    // The opening change and the machine's opening counter describe how the shift began. They must
    // survive, since the reopened shift continues from them.
    EXPECT_EQ(st.Value("SELECT FECHAMENTO_TROCOINICIAL FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").toDouble(),
              12);
    EXPECT_EQ(st.Value("SELECT FECHAMENTO_CONTADORMAQ_INICIAL FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").toInt(),
              400);
    EXPECT_EQ(Rows("CAIXA"), 1); // the shift's other movement stays
    EXPECT_EQ(Rows("CAIXA_BANCO"), 0);
    EXPECT_EQ(st.Value("SELECT LOG_DESCRICAO FROM CAD_LOG WHERE LOG_TIPO = 'DESFAZER FECHAMENTO CAIXA'").toString(),
              "FECHAMENTO 5 REABERTO, AUTORIZADO POR 60");
}

// Station 0 means that none is set. The shift is still reopened, but the cash and bank rows of its
// closing are not removed.
TEST_F(CaixaNovoDesfazer, WithoutAClosingStationTheClosingRowsStay)
{
    UndoClosing(st.Db(), 5, 0, 60, 7);
    EXPECT_EQ(Rows("CAIXA"), 2);
    EXPECT_EQ(Rows("CAIXA_BANCO"), 1);
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 5").isNull());
}

// The trigger makes the update of the shift fail, and the deletions and the log entry must then
// disappear with it. This holds only while all the steps share one transaction.
TEST_F(CaixaNovoDesfazer, AFaultAtTheShiftUpdateLeavesEverythingAsItWas)
{
    // The exception has to exist before the trigger that raises it is created.
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_FECHAMENTO 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE_FECHAMENTO FOR CAD_FECHAMENTO BEFORE UPDATE AS BEGIN "
                       "EXCEPTION E_TESTE_FECHAMENTO; END");
    const QString before = Shift();
    EXPECT_THROW(UndoClosing(st.Db(), 5, 9, 60, 7), rtl::Exception);
    EXPECT_EQ(Shift(), before);
    EXPECT_EQ(Rows("CAIXA"), 2);
    EXPECT_EQ(Rows("CAIXA_BANCO"), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'DESFAZER FECHAMENTO CAIXA'").toInt(), 0);
}

// Row 102 points to 101 through ID_REFCAIXA, so excluding 101 marks both with the same user,
// authoriser and time. Row 103 has the same amount but no reference and stays as it is.
TEST(CaixaNovoMovimento, ExclusionMarksTheRowAndTheTransfersSecondLeg)
{
    TFinanceStation st;
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DEBITO) VALUES (101, 10)");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, CREDITO, ID_REFCAIXA) VALUES (102, 10, 101)");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, CREDITO) VALUES (103, 10)");
    const rtl::TDateTime when = EncodeDate(2026, 3, 10) + EncodeTime(9, 30, 0, 0);
    ExcludeMovement(st.Db(), 101, 7, 60, when);
    // The time is compared too, so the moment passed in must be the one stored, not the server's
    // own clock.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU = 7 AND USUARIO_AUTORIZOU = 60 AND "
                       "DTEXCLUSAO = ?",
                       {Q(when)})
                  .toInt(),
              2);
    EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = 103").isNull());
}

// ---- Administrator password ----------------------------------------------------------------------

TEST(CaixaNovoSenha, SupervisorPasswordTypedInUpperCaseOnly)
{
    TFinanceStation st;
    // The hook is shared by the whole program. It is cleared at the end so that later tests do not
    // run on a frozen clock.
    SenhaTecladoRules::Clock() = [] { return qint64(1000); };
    // The password is stored as a hash of its upper-case form, so whether lower-case typing
    // matches depends entirely on what Verify does before comparing.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, USUARIOS_MERC_CANCELAR) VALUES "
            "(60, 'CHEFE', ?, 'ATIVO', 'S', 'N')",
            {dbsecurity::HashPassword("SEGREDO")});
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, USUARIOS_MERC_CANCELAR) VALUES "
            "(61, 'CAIXA1', ?, 'ATIVO', 'N', 'S')",
            {dbsecurity::HashPassword("OUTRA")});
    // The flag asks for the typed text to be compared exactly as entered.
    const SenhaMaster::TCheck supervisor{QStringLiteral("SUPERVISOR"), true};
    // Success returns the code of the user whose password matched, and failure returns -1.
    EXPECT_EQ(SenhaMaster::Verify(st.Db(), "SEGREDO", supervisor), 60);
    EXPECT_EQ(SenhaMaster::Verify(st.Db(), "segredo", supervisor), -1); // never upper-cased here
    EXPECT_EQ(SenhaMaster::Verify(st.Db(), "OUTRA", supervisor), -1);   // not a supervisor
    EXPECT_EQ(SenhaMaster::Verify(st.Db(), "outra"), 61);               // the sale screens' check upper-cases
    // SENHA is a column of USUARIOS but not a right. Naming it gives -1 even with the password
    // accepted above for SUPERVISOR.
    EXPECT_EQ(SenhaMaster::Verify(st.Db(), "SEGREDO", SenhaMaster::TCheck{QStringLiteral("SENHA"), false}), -1);
    SenhaTecladoRules::Clock() = nullptr;
}

} // namespace
