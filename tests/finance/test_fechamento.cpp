// The closing of a register shift without its screen: the posting plan as a table of system
// figures against counted amounts, and the closing write on the test database (one transaction,
// a shift closed twice, two stations, a forced fault, the other stations' signals, the change
// handed on) with the manual opening.

#include "FinanceStation.h"
#include "PostingFault.h"
#include "finance/cadFechamentoRules.h"
#include "platform/data/DBTables.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace {

namespace F = cadFechamentoRules;
namespace R = cadCaixaNovoRules;
using rtl::Currency;

// Opening and closing fall on the same day but at different hours, so the time printed on each
// posting shows which of the two moments the plan gave it. The database tests add days to these
// values: + 1 is the next morning at 05:00, and + 0.5 on the closing is 10:00 the day after.
const rtl::TDateTime kAbertura = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(5, 0, 0, 0);
const rtl::TDateTime kFim = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(22, 0, 0, 0);

// One posting as "day|register|description|debit|credit|form", B| in front of a bank row.
QString Text(const F::TLancamento& l)
{
    // Each arg call fills the lowest markers still free, so the order of the calls must follow the
    // order of the fields. Amounts come out with a decimal comma and the time without its year,
    // and the expected rows must be written the same way.
    return QStringLiteral("%1%2|%3|%4|%5|%6|%7")
        .arg(l.Livro == F::TLivro::Banco ? "B|" : "", rtl::FormatDateTime("dd/mm hh:nn", l.Data))
        .arg(l.Ecf)
        .arg(l.Descricao, rtl::FormatCurr("0.00", l.Debito), rtl::FormatCurr("0.00", l.Credito), l.Forma);
}

// One row of the plan table. Name becomes the suffix of the test's name, so it must be unique and
// hold only letters, digits or underscores. Set changes a plan already filled with the defaults,
// and Rows lists the postings in the exact order Plan must return them.
struct TPlanCase {
    const char* Name;
    std::function<void(F::TPlano&)> Set;
    QStringList Rows;
};

class FechamentoPlano : public ::testing::TestWithParam<TPlanCase> {};

// S is register 3; its shifts close into register 9.
TEST_P(FechamentoPlano, RowByRow)
{
    F::TPlano p;
    p.Estacao.Ecf = 3, p.Estacao.EcfFechamento = 9;
    p.Abertura = kAbertura, p.Fechamento = kFim;
    // The case runs after the defaults, so it can override them; the last case clears the closing
    // register this way.
    GetParam().Set(p);
    QStringList rows;
    for (const auto& l : F::Plan(p)) rows << Text(l);
    // Comparing the joined text checks the order, the number and the content of the postings at
    // once, and a failure prints both lists in full.
    EXPECT_EQ(rows.join('\n').toStdString(), GetParam().Rows.join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechamentoPlano,
    ::testing::Values(
        TPlanCase{"CashShort",
                  [](F::TPlano& p) {
                      // Cash expected is 20 + 500 = 520 against 500 counted, so 20 is missing. The
                      // shortage is a credit and a debit on register 9, which cancel out, and a
                      // debit on 3. With the 500 handed over, register 3 is debited 520, the whole
                      // system figure.
                      p.Sistema.FUNDOS = Currency(20), p.Sistema.DINHEIRO = Currency(500);
                      p.Contado.Dinheiro = Currency(500);
                  },
                  {"10/03 22:00|9|FURO DE CAIXA|0,00|20,00|DINHEIRO", "10/03 22:00|9|FURO DE CAIXA|20,00|0,00|DINHEIRO",
                   "10/03 22:00|3|FURO DE CAIXA|20,00|0,00|DINHEIRO",
                   "10/03 22:00|9|FECHAMENTO DINHEIRO|0,00|500,00|DINHEIRO",
                   "10/03 22:00|3|FECHAMENTO DINHEIRO|500,00|0,00|DINHEIRO"}},
        TPlanCase{"CardsOver",
                  [](F::TPlano& p) {
                      // Credit and debit cards are added before comparing: 600 + 390 = 990 against
                      // 1000 counted, a surplus of 10. The difference is a pair on register 3 in
                      // the cash book under DINHEIRO, netting to zero, while the full 1000 goes
                      // through the bank book.
                      p.Sistema.CREDITO = Currency(600), p.Sistema.DEBITO = Currency(390);
                      p.Contado.Cartao = Currency(1000);
                  },
                  {"10/03 22:00|3|SOBRA CARTÃO|0,00|10,00|DINHEIRO", "10/03 22:00|3|SOBRA CARTÃO|10,00|0,00|DINHEIRO",
                   "B|10/03 22:00|9|FECHAMENTO CARTÃO|0,00|1000,00|CARTÃO DÉBITO",
                   "B|10/03 22:00|3|FECHAMENTO CARTÃO|1000,00|0,00|CARTÃO DÉBITO"}},
        TPlanCase{"CardsShortAndOnline",
                  [](F::TPlano& p) {
                      // Online takings do not make up for missing cards: 45 is compared with 50 on
                      // its own and leaves 5 short, although 45 + 12.50 would exceed it. The
                      // online amount is posted as its own bank pair, ahead of the cards. A
                      // shortage debits first and credits second, the reverse of a surplus.
                      p.Sistema.CREDITO = Currency(50);
                      p.Contado.Cartao = Currency(45), p.Contado.Online = Currency(12.5);
                  },
                  {"10/03 22:00|3|FURO CARTÃO|5,00|0,00|DINHEIRO", "10/03 22:00|3|FURO CARTÃO|0,00|5,00|DINHEIRO",
                   "B|10/03 22:00|9|FECHAMENTO MULTVALE|0,00|12,50|MULTVALE",
                   "B|10/03 22:00|3|FECHAMENTO MULTVALE|12,50|0,00|MULTVALE",
                   "B|10/03 22:00|9|FECHAMENTO CARTÃO|0,00|45,00|CARTÃO DÉBITO",
                   "B|10/03 22:00|3|FECHAMENTO CARTÃO|45,00|0,00|CARTÃO DÉBITO"}},
        // Cheques short; the pair of the cheques debits S (decided).
        TPlanCase{"ChequesShort",
                  [](F::TPlano& p) {
                      // Withdrawn cheques are no longer expected in the drawer: 300 - 100 = 200
                      // against 150 counted, so 50 is missing. The withdrawal itself is posted
                      // first as a pair on register 9. Register 3 is then debited 50 + 150 = 200,
                      // the figure expected of it.
                      p.Sistema.CHEQUE = Currency(300), p.Sistema.SANGRIA_CHEQUE = Currency(100);
                      p.Contado.Cheque = Currency(150);
                  },
                  {"10/03 22:00|9|CRÉDITO SANGRIA|0,00|100,00|CHEQUE", "10/03 22:00|9|SANGRIA|100,00|0,00|CHEQUE",
                   "10/03 22:00|9|FURO DE CAIXA|0,00|50,00|CHEQUE", "10/03 22:00|9|FURO DE CAIXA|50,00|0,00|CHEQUE",
                   "10/03 22:00|3|FURO DE CAIXA|50,00|0,00|CHEQUE",
                   "10/03 22:00|9|FECHAMENTO CHEQUE|0,00|150,00|CHEQUE",
                   "10/03 22:00|3|FECHAMENTO CHEQUE|150,00|0,00|CHEQUE"}},
        TPlanCase{
            "ChequesOverAndCashOver",
            [](F::TPlano& p) {
                // Refunds lower the cash expected and coins count as cash: 30 - 5 = 25 against 26
                // + 1 = 27, a surplus of 2. Cheques are 100 against 80, a surplus of 20. A surplus
                // mirrors the shortage rows, with a credit on register 3, so that 100 - 20 = 80
                // leaves it there. The cheque rows all come before the cash rows.
                p.Sistema.CHEQUE = Currency(80), p.Sistema.DINHEIRO = Currency(30), p.Sistema.DEVOLUCAO = Currency(5);
                p.Contado.Cheque = Currency(100), p.Contado.Dinheiro = Currency(26), p.Contado.Moeda = Currency(1);
            },
            {"10/03 22:00|9|SOBRA DE CAIXA|20,00|0,00|CHEQUE", "10/03 22:00|9|SOBRA DE CAIXA|0,00|20,00|CHEQUE",
             "10/03 22:00|3|SOBRA DE CAIXA|0,00|20,00|CHEQUE", "10/03 22:00|9|FECHAMENTO CHEQUE|0,00|100,00|CHEQUE",
             "10/03 22:00|3|FECHAMENTO CHEQUE|100,00|0,00|CHEQUE", "10/03 22:00|9|SOBRA DE CAIXA|2,00|0,00|DINHEIRO",
             "10/03 22:00|9|SOBRA DE CAIXA|0,00|2,00|DINHEIRO", "10/03 22:00|3|SOBRA DE CAIXA|0,00|2,00|DINHEIRO",
             "10/03 22:00|9|FECHAMENTO DINHEIRO|0,00|27,00|DINHEIRO",
             "10/03 22:00|3|FECHAMENTO DINHEIRO|27,00|0,00|DINHEIRO"}},
        // Automatic shifts: the postings on the opening, the withdrawals still on the closing.
        TPlanCase{"AutomaticShiftDate",
                  [](F::TPlano& p) {
                      // The figures are even, 100 - 40 = 60, so that only the dates are under
                      // test: the withdrawal pair must stay at 22:00 while the closing pair moves
                      // to 05:00.
                      p.CaixaZeraAutomatico = true;
                      p.Sistema.FUNDOS = Currency(100), p.Sistema.SANGRIA_DINHEIRO = Currency(40);
                      p.Contado.Dinheiro = Currency(60);
                  },
                  {"10/03 22:00|9|CRÉDITO SANGRIA|0,00|40,00|DINHEIRO", "10/03 22:00|9|SANGRIA|40,00|0,00|DINHEIRO",
                   "10/03 05:00|9|FECHAMENTO DINHEIRO|0,00|60,00|DINHEIRO",
                   "10/03 05:00|3|FECHAMENTO DINHEIRO|60,00|0,00|DINHEIRO"}},
        // Less than a cent apart: no shortage and no surplus (mended).
        TPlanCase{"BelowACent",
                  [](F::TPlano& p) {
                      // The differences are 0.004 for cash and 0.001 for cards. An exact
                      // comparison would add shortage rows of 0,00 here, so the expected list
                      // holds the handover pairs alone.
                      p.Sistema.DINHEIRO = Currency(520.004), p.Sistema.CREDITO = Currency(990.001);
                      p.Contado.Dinheiro = Currency(520), p.Contado.Cartao = Currency(990);
                  },
                  {"10/03 22:00|9|FECHAMENTO DINHEIRO|0,00|520,00|DINHEIRO",
                   "10/03 22:00|3|FECHAMENTO DINHEIRO|520,00|0,00|DINHEIRO",
                   "B|10/03 22:00|9|FECHAMENTO CARTÃO|0,00|990,00|CARTÃO DÉBITO",
                   "B|10/03 22:00|3|FECHAMENTO CARTÃO|990,00|0,00|CARTÃO DÉBITO"}},
        // Without a closing register of its own the station's register is C as well.
        TPlanCase{"OwnRegisterIsTheClosingOne",
                  [](F::TPlano& p) {
                      // Zero stands for no closing register. Both halves of the pair then land on
                      // register 3 and cancel out, but they are still posted.
                      p.Estacao.EcfFechamento = 0;
                      p.Contado.Dinheiro = Currency(10), p.Sistema.DINHEIRO = Currency(10);
                  },
                  {"10/03 22:00|3|FECHAMENTO DINHEIRO|0,00|10,00|DINHEIRO",
                   "10/03 22:00|3|FECHAMENTO DINHEIRO|10,00|0,00|DINHEIRO"}}),
    [](const ::testing::TestParamInfo<TPlanCase>& i) { return std::string(i.param.Name); });

TEST(FechamentoRegras, Refusals)
{
    R::TDeclarado d;
    // The change left for the next shift may not exceed the cash counted. Against 50 counted,
    // 50.004 passes and 50.01, a whole cent more, is refused.
    d.Dinheiro = Currency(50), d.Troco = Currency(50.004);
    EXPECT_EQ(F::Check(d, {}), F::TRecusa::Nenhuma) << "a fraction of a cent is no shortage";
    d.Troco = Currency(50.01);
    EXPECT_EQ(F::Message(F::Check(d, {})), "Não há dinheiro suficiente em caixa para deixar de troco!");
    // Clearing the change keeps the cash rule out of the counter cases below, since both rules go
    // through the same Check.
    d.Troco = Currency();
    // A final counter is required only when an initial one exists, and it may not be lower. The
    // last two values mark the edge of the separate question to the user: 1099 - 100 = 999 passes
    // quietly, 1100 - 100 = 1000 asks for a check, and neither is refused.
    struct {
        std::optional<qint64> inicial, final;
        F::TRecusa recusa;
        bool conferir;
    } cases[] = {{100, std::nullopt, F::TRecusa::ContadorFinalFalta, false},
                 {100, 99, F::TRecusa::ContadorFinalMenor, false},
                 {std::nullopt, 5, F::TRecusa::Nenhuma, false},
                 {100, 1099, F::TRecusa::Nenhuma, false},
                 {100, 1100, F::TRecusa::Nenhuma, true},
                 {std::nullopt, std::nullopt, F::TRecusa::Nenhuma, false}};
    for (const auto& c : cases) {
        const F::TContadores k{true, c.inicial, c.final};
        EXPECT_EQ(F::Check(d, k), c.recusa) << c.inicial.value_or(-1) << "/" << c.final.value_or(-1);
        EXPECT_EQ(F::CounterToCheck(k), c.conferir);
        // The first member switches the counter option. With it off, even the pairs refused above
        // must pass.
        EXPECT_EQ(F::Check(d, {false, c.inicial, c.final}), F::TRecusa::Nenhuma) << "no counter option, no check";
    }
    EXPECT_EQ(F::Message(F::TRecusa::ContadorFinalFalta), "Favor informar o contador final!");
    EXPECT_EQ(F::Message(F::TRecusa::ContadorFinalMenor), "Contador final não pode ser menor que o inicial!");
}

// ---- On the database ---------------------------------------------------------------------------

class FechamentoGrava : public ::testing::Test {
protected:
    // Prepares one open shift, number 7, for the tests to close. Shift 7 has no closing date,
    // which is what makes it open.
    void SetUp() override
    {
        // Registers already in the table would disturb the lookup by cash number, so the test's
        // two registers must be the only ones. Cash number 1 belongs to register code 3; keeping
        // the two numbers different shows up any code that confuses them.
        st.Exec("DELETE FROM CAD_ECF");
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_CODIGO_FECHAMENTO, COD_CONTAS_EMPRESA) VALUES (3, "
                "'1', 9, 4)");
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (9, '9')");
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                "FECHAMENTO_TROCOINICIAL, FECHAMENTO_CONTADORMAQ_INICIAL) VALUES (7, 50, 1, '2026-03-10 05:00:00', 0, "
                "100)");
        // Matches the shift's initial counter of 100, so a change to 150 after closing, or its
        // absence after a fault, can be told apart.
        st.Exec("UPDATE EMPRESA SET EMPRESA_CONTADORMAQ = 100");
        // Table sales closed here (register 1) and at register 2.
        st.Exec(
            "INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_ID, FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (1, 11, 1)");
        st.Exec(
            "INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_ID, FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (2, 12, 2)");
    }
    // Builds the closing of shift 7 without writing anything; tests alter the returned copy. Cash
    // is 20 short (520 against 500) and cards are 10 over (990 against 1000), which yields seven
    // cash postings and two bank postings. The counts in the tests below depend on these figures.
    F::TFechamento Closing()
    {
        F::TFechamento f;
        f.Fechamento = 7, f.Usuario = 50;
        f.Contado.Dinheiro = Currency(500), f.Contado.Cartao = Currency(1000), f.Contado.Troco = Currency(30);
        f.Contadores = {true, 100, 150};
        f.Abertura = kAbertura, f.Data = kFim;
        f.Sistema.FUNDOS = Currency(20), f.Sistema.DINHEIRO = Currency(500), f.Sistema.CREDITO = Currency(990);
        // The station is read from the table at each call, so a test that changes CAD_ECF must do
        // so before calling this.
        f.Estacao = F::ReadEstacao(st.Db(), "1");
        f.CentralClosing = true;
        f.Empresa = st.Value("SELECT FIRST 1 COD_EMPRESA FROM EMPRESA").toInt();
        // The authorising user differs from the logged one so that the two columns on replaced
        // postings cannot be swapped unnoticed.
        f.UsuarioLogado = 50, f.Autorizou = 60, f.Agora = kFim;
        return f;
    }
    // Returns the cash postings of shift 7 as one text, in the order of their codes; the optional
    // condition is appended to the WHERE clause and so must begin with AND. A NULL in any joined
    // column makes that row's text NULL, and LIST skips it, so a posting with an unfilled column
    // would be missing from the result.
    std::string Rows(const char* where = "")
    {
        return st
            .Value(QStringLiteral(
                       "SELECT LIST(R, ';') FROM (SELECT ECF_CODIGO || ':' || DESCRICAO || ':' || "
                       "CAST(DEBITO AS NUMERIC(15,2)) || ':' || CAST(CREDITO AS NUMERIC(15,2)) || ':' || "
                       "FORMAPGTO || ':' || COD_SETOR || ':' || COD_DEPARTAMENTO || ':' || USUARIO_CODIGO || ':' || "
                       "FECHAMENTO_CODIGO AS R FROM CAIXA WHERE FECHAMENTO_CODIGO = 7 %1 ORDER BY COD_CAIXA)")
                       .arg(QLatin1String(where)))
            .toString()
            .toStdString();
    }
    int Count(const char* sql) { return st.Value(QLatin1String(sql)).toInt(); }
    std::string Text(const char* sql) { return st.Value(QLatin1String(sql)).toString().toStdString(); }
    // Each test gets its own fixture object, and with it its own station and a fresh run of SetUp.
    TFinanceStation st;
};

TEST_F(FechamentoGrava, ClosesAndPostsIntoTheClosingRegister)
{
    EXPECT_EQ(F::ReadEstacao(st.Db(), "01").Ecf, 3) << "the register's number as the settings file writes it";
    // An unknown cash number gives register 0 rather than an error.
    EXPECT_EQ(F::ReadEstacao(st.Db(), "5").Ecf, 0);
    EXPECT_EQ(F::Close(st.Db(), Closing()), 7);
    // Both differences come before the handover of the cash, so the order is three shortage rows,
    // two card rows and two closing rows. The card surplus appears here because its pair belongs
    // to the cash book.
    EXPECT_EQ(Rows(),
              "9:FURO DE CAIXA:0.00:20.00:DINHEIRO:-19:0:50:7;9:FURO DE CAIXA:20.00:0.00:DINHEIRO:-19:0:50:7;"
              "3:FURO DE CAIXA:20.00:0.00:DINHEIRO:-19:0:50:7;3:SOBRA CARTÃO:0.00:10.00:DINHEIRO:-19:0:50:7;"
              "3:SOBRA CARTÃO:10.00:0.00:DINHEIRO:-19:0:50:7;9:FECHAMENTO DINHEIRO:0.00:500.00:DINHEIRO:-19:0:50:7;"
              "3:FECHAMENTO DINHEIRO:500.00:0.00:DINHEIRO:-19:0:50:7");
    // Both bank rows carry account 4, which only register 3 has; register 9 was inserted without
    // one.
    EXPECT_EQ(
        st.Value(
              "SELECT LIST(ECF_CODIGO || ':' || COD_CONTAS_EMPRESA || ':' || CAST(DEBITO AS NUMERIC(15,2)) || ':' || "
              "CAST(CREDITO AS NUMERIC(15,2)) || ':' || FORMA_DEPOSITO || ':' || COD_SETOR || ':' || USUARIO_CODIGO, "
              "';') "
              "FROM (SELECT * FROM CAIXA_BANCO WHERE FECHAMENTO_CODIGO = 7 ORDER BY COD_CAIXA_BANCO)")
            .toString()
            .toStdString(),
        "9:4:0.00:1000.00:CARTÃO DÉBITO:-19:50;3:4:1000.00:0.00:CARTÃO DÉBITO:-19:50");
    EXPECT_EQ(
        st.Value("SELECT CAST(FECHAMENTO_DATA AS VARCHAR(30)) || '|' || CAST(FECHAMENTO_DINHEIRO AS INTEGER) || '|' || "
                 "CAST(FECHAMENTO_TROCO AS INTEGER) || '|' || CAST(FECHAMENTO_CONTADORMAQ AS INTEGER) FROM "
                 "CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7")
            .toString()
            .toStdString(),
        "2026-03-10 22:00:00.0000|500|30|150");
    // The company's counter moves on to the final value of the shift, 150.
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 150);
    // Only this station's signals go.
    EXPECT_EQ(st.Value("SELECT LIST(FECHOUVENDA_CAIXA) FROM CAD_FECHOUVENDA").toString().toStdString(), "2");
}

// Two registers' signals and the order server's (cash number 0): a closing takes its own station's
// and the server's of sales no longer open, and keeps the other register's and the server's of an
// open sale until that sale is closed.
TEST_F(FechamentoGrava, TheServersSignalsGoWithTheirSales)
{
    // Sale 13 is marked N, 15 is deleted and 16, added below, has no row at all: the server's
    // signals of these three must go. Sale 14 counts as open until its mark changes to N. Sales 11
    // and 12 already have signals from SetUp, at registers 1 and 2.
    const struct {
        int Sale;
        const char* Orcamento;
        const char* Excluido;
    } sales[] = {{11, "", nullptr}, {12, "", nullptr}, {13, "N", nullptr}, {14, "", nullptr}, {15, "", "S"}};
    for (const auto& v : sales)
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, EXCLUIDO) VALUES (?, ?, ?)",
                {v.Sale, v.Orcamento, v.Excluido ? QVariant(v.Excluido) : QVariant()});
    // Subtracting 10 gives the ids 3 to 6, which follow the 1 and 2 used in SetUp.
    for (int sale : {13, 14, 15, 16}) // 16: a sale no longer there
        st.Exec("INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_ID, FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (?, ?, 0)",
                {sale - 10, sale});
    const char* shown = "SELECT LIST(R, ' ') FROM (SELECT FECHOUVENDA_CODIGO || '/' || FECHOUVENDA_CAIXA AS R FROM "
                        "CAD_FECHOUVENDA ORDER BY FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA)";
    F::Close(st.Db(), Closing());
    EXPECT_EQ(Text(shown), "12/2 14/0") << "register 2's and the open sale's stay";
    st.Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = 14");
    F::TFechamento again = Closing();
    // Shift 7 is closed by now, and without this flag the second call would throw before reaching
    // the signals.
    again.Corrigindo = true;
    F::Close(st.Db(), again);
    EXPECT_EQ(Text(shown), "12/2") << "the server's row goes with its sale";
}

TEST_F(FechamentoGrava, ClosedTwiceKeepsOneLiveSet)
{
    F::Close(st.Db(), Closing());
    F::TFechamento again = Closing();
    again.Corrigindo = true;
    // 520 counted equals 20 + 500, so the three shortage rows disappear. What stays live is the
    // card pair and the cash pair, four rows, plus the two bank rows.
    again.Contado.Dinheiro = Currency(520);
    F::Close(st.Db(), again);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO = 7 AND USUARIO_EXCLUIU IS NULL"), 4);
    // The seven rows of the first closing are kept and marked with who removed them, who
    // authorised it and when. Queries for the current postings must therefore filter on
    // USUARIO_EXCLUIU.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO = 7 AND USUARIO_EXCLUIU = 50 AND "
                    "USUARIO_AUTORIZOU = 60 "
                    "AND DTEXCLUSAO = '2026-03-10 22:00:00'"),
              7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO WHERE FECHAMENTO_CODIGO = 7 AND USUARIO_EXCLUIU IS NULL"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO WHERE FECHAMENTO_CODIGO = 7 AND USUARIO_EXCLUIU IS NOT NULL"), 2);
    EXPECT_EQ(Rows("AND USUARIO_EXCLUIU IS NULL").find("FURO"), std::string::npos) << "520,00 counted: even";
    // Without the correction flag a closed shift is not closed again.
    EXPECT_THROW(F::Close(st.Db(), Closing()), F::EClosedElsewhere);
}

// A shift row still to be inserted takes its code from the generator and is closed at once.
TEST_F(FechamentoGrava, ANewShiftRowTakesTheGeneratorsCode)
{
    // With the sequence restarted at 20, the next code drawn is expected to be 21.
    st.Db().ExecDirect("ALTER SEQUENCE GEN_FECHAMENTO_ID RESTART WITH 20");
    F::TFechamento f = Closing();
    // Zero as the shift code asks Close to insert the row itself, and the new code comes back as
    // its result.
    f.Fechamento = 0;
    EXPECT_EQ(F::Close(st.Db(), f), 21);
    EXPECT_EQ(Text("SELECT USUARIO_CODIGO || '|' || CAIXA_NRCAIXA || '|' || CAST(FECHAMENTO_DATA AS VARCHAR(30)) FROM "
                   "CAD_FECHAMENTO "
                   "WHERE FECHAMENTO_CODIGO = 21"),
              "50|1|2026-03-10 22:00:00.0000");
    // The postings must carry the new code, not the 0 passed in. They are counted directly because
    // Rows looks at shift 7 only.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO = 21"), 7);
}

TEST_F(FechamentoGrava, WithoutAClosingRegisterNothingIsPosted)
{
    // Must run before Closing, which reads the station from this table.
    st.Exec("UPDATE CAD_ECF SET ECF_CODIGO_FECHAMENTO = NULL");
    F::TFechamento f = Closing();
    f.CentralClosing = false;
    f.Estacao = F::ReadEstacao(st.Db(), "1");
    F::Close(st.Db(), f);
    // The shift itself is still closed; only the postings are left out.
    EXPECT_FALSE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO"), 0);
}

// A fault at the eighth posting (the first bank row) leaves everything as it was (mended).
TEST_F(FechamentoGrava, AFaultAtAPostingWritesNothing)
{
    // Closing yields seven cash postings ahead of the bank ones, so the eighth fails with cash
    // rows already written. Other figures in Closing would move the fault to a different row.
    FailAtPosting(st, 8);
    EXPECT_ANY_THROW(F::Close(st.Db(), Closing()));
    // The shift row, the company's counter, both books and the signals are each checked, since a
    // part written outside the transaction would survive the rollback.
    EXPECT_TRUE(st.Value("SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 7").isNull());
    EXPECT_EQ(Count("SELECT EMPRESA_CONTADORMAQ FROM EMPRESA"), 100);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_FECHOUVENDA"), 2);
}

// Two stations close the same shift at once: the second waits on the shift row, then finds it
// closed; one set of postings remains.
TEST_F(FechamentoGrava, TwoStationsCloseOnce)
{
    // Two connections of their own are needed, because a lock is only contested between separate
    // transactions.
    TDatabase a, b;
    a.Params = st.db->Params();
    b.Params = st.db->Params();
    // Limits how long a station waits for a lock, so that a failure ends in an error instead of a
    // test that hangs.
    a.Params << "LOCK TIMEOUT=20";
    b.Params << "LOCK TIMEOUT=20";
    a.Open();
    b.Open();
    // Read before the thread starts, since from then on the connection b belongs to that thread.
    const int other = b.QueryValue("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toInt();
    QString erroB;
    int closedB = 0;
    // Built on the main thread because it reads through the fixture's own connection, which must
    // not be used from both threads.
    const F::TFechamento second = Closing();
    {
        // This outer transaction keeps the first closing uncommitted after Close returns, so the
        // shift row stays locked while the second station tries.
        TTransactionGuard held(&a, "primeira estação");
        F::Close(a, Closing());
        std::thread station([&] {
            // An exception leaving a thread's function would end the whole test program, so the
            // error is caught here and examined after the join.
            try {
                closedB = F::Close(b, second);
            } catch (const std::exception& e) {
                erroB = QString::fromUtf8(e.what());
            }
        });
        // The second station waits on the shift row's lock.
        TDatabase look;
        look.Params = st.db->Params();
        // Polls the monitoring tables until connection b has a statement in progress. Their
        // content is frozen within a transaction, so the observer reconnects for each look. If the
        // limit runs out the test simply goes on, and the outcome is still one closing, only
        // without a proven overlap.
        for (int i = 0; i < 2000; ++i) {
            look.Close();
            if (look.QueryValue("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND MON$STATE = 1",
                                {other})
                    .toInt() > 0)
                break;
            std::this_thread::yield();
        }
        look.Close();
        // The commit must come before the join: the second station waits for this lock, and
        // joining first would leave both sides waiting until the timeout.
        held.Commit();
        station.join();
    }
    // closedB keeps its 0 because Close threw instead of returning a shift code. Seven and two
    // rows are the postings of a single closing; two would give fourteen and four.
    EXPECT_EQ(closedB, 0);
    EXPECT_FALSE(erroB.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO = 7"), 7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO WHERE FECHAMENTO_CODIGO = 7"), 2);
    a.Close();
    b.Close();
}

TEST_F(FechamentoGrava, TheChangeGoesToTheNextShift)
{
    F::Close(st.Db(), Closing());
    // A shift opened after the closing on the same register takes the change left.
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
            "FECHAMENTO_TROCOINICIAL) VALUES (8, 51, 1, '2026-03-11 05:00:00', 0)");
    // The result is the number of shifts that took the change. Shift 8 belongs to user 51 while 50
    // is passed, so a different user does not prevent the handover.
    EXPECT_EQ(F::HandOverChange(st.Db(), Currency(30), 1, 50, kFim), 1);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT FECHAMENTO_TROCOINICIAL FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 8").toDouble(), 30);
    // None opened yet: nothing to hand on; the next opening takes it from the closed shift.
    st.Exec("DELETE FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 8");
    EXPECT_EQ(F::HandOverChange(st.Db(), Currency(30), 1, 50, kFim), 0);
    // Opened at 10:00 on the following day. The 30 is not passed in; it comes from the change
    // stored on closed shift 7.
    const int next = F::OpenManually(st.Db(), {50, 1, 50, kFim + 0.5});
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT FECHAMENTO_TROCOINICIAL FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = ?", {next}).toDouble(),
        30);
}

TEST_F(FechamentoGrava, ManualOpening)
{
    // No closed shift before: no change.
    EXPECT_EQ(F::LastChange(st.Db(), 1, 50), Currency());
    // A row with a higher code than the generator's: the trigger's code, not the largest + 1.
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
            "FECHAMENTO_DATA, FECHAMENTO_TROCO) VALUES (500, 77, 2, '2026-03-09 05:00:00', '2026-03-09 20:00:00', 15)");
    // Code 500 is taken on purpose: the largest code + 1 would give 501, while the generator gives
    // 41.
    st.Db().ExecDirect("ALTER SEQUENCE GEN_FECHAMENTO_ID RESTART WITH 40");
    const int code = F::OpenManually(st.Db(), {50, 1, 50, kAbertura + 1});
    EXPECT_EQ(code, 41);
    // The query also rejects unfilled columns: a NULL in the cash or change amount would make the
    // sum, and with it the whole text, NULL. The final 0 therefore shows that both were written as
    // zero. The change of 15 is not taken, as shift 500 is still on register 2.
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO || '|' || CAIXA_NRCAIXA || '|' || CAST(FECHAMENTO_TROCOINICIAL AS "
                       "INTEGER) || '|' || "
                       "COALESCE(CAST(FECHAMENTO_DATA AS VARCHAR(30)), 'ABERTO') || '|' || CAST(FECHAMENTO_DINHEIRO + "
                       "FECHAMENTO_TROCO AS INTEGER) "
                       "FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = 41")
                  .toString()
                  .toStdString(),
              "50|1|0|ABERTO|0");
    // With one closed shift of the register before: its change.
    st.Exec("UPDATE CAD_FECHAMENTO SET CAIXA_NRCAIXA = 1 WHERE FECHAMENTO_CODIGO = 500");
    // Shift 41 is newer but still open, so it is passed over and the closed shift 500 supplies the
    // 15, even though its user is 77 and not 50.
    EXPECT_EQ(F::LastChange(st.Db(), 1, 50), Currency(15));
}

} // namespace
