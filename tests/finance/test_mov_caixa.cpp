// Manual cash movements without a screen: the change entry and its counter-row, the save's
// refusals and what goes along with a movement, a failure half-way, the purchase paid from the
// cash with its stock, the shift's list and its exclusion, and the withdrawal receipt.

#include "FinanceStation.h"
#include "finance/cadCaixaNovoRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/MovCaixaRules.h"
#include "tests/support/SaleTotalsRule.h"

#include <gtest/gtest.h>

namespace {

using namespace MovCaixaRules;
using rtl::Currency;

// The tests share this fixed moment. A TDateTime counts days, so kMovNow + 1 is 15:30 on 11 March,
// which is how the refusal tests step past a lock that ends on the 10th.
const rtl::TDateTime kMovNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);

// Row counts in these tests start from empty cash, log, payable and advance tables, so the setup
// adds a user and a station but no movement.
class MovCaixa : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        // Station 3 exists from the start, but it becomes a closing station when a test writes its
        // code into ECF_CODIGO_FECHAMENTO. Movements themselves are made at station 1.
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_DESCRICAO) VALUES (3, '3', 'FECHAMENTO')");
        context.LoggedUser = 7;
        context.Now = kMovNow;
    }
    // Gives a movement that Save accepts as it stands. A refusal test then spoils one field, so
    // the message it gets can be tied to that field.
    TMovement Movement(TKind kind, Currency amount, const QString& descricao = QStringLiteral("SANGRIA"))
    {
        TMovement m;
        m.Kind = kind;
        m.Data = kMovNow;
        m.Descricao = descricao;
        // The braces of TAmounts take the credit first and the debit second. A withdrawal of 20
        // becomes {0, 20}, while a fund of 50 becomes {50, 0}.
        m.Valor = KindInfo(kind).AmountInDebit ? TAmounts{Currency(0), amount} : TAmounts{amount, Currency(0)};
        m.Usuario = 7;
        m.UsuarioLogin = QStringLiteral("OPER1");
        m.Ecf = 1;
        return m;
    }
    // The table name is put into the SQL text because a query parameter can stand for a value but
    // not for a table.
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    TSaveResult Save(const TMovement& m, const TSaveOptions& o = {}, const TPurchase& p = {})
    {
        // The qualified name is needed: inside the class, plain Save finds the fixture's own
        // method, which does not take these five arguments. The context is read at the call, so a
        // test may change it beforehand, as the purchase tests do with CfopCompra.
        return MovCaixaRules::Save(st.Db(), m, o, p, context);
    }

    TFinanceStation st;
    TSaveContext context;
};

// A fund of 50 is a credit at station 1 and, in the counter-row, a debit of the same 50 at station
// 3, so the two rows cancel out across the stations.
TEST_F(MovCaixa, ChangeFundGetsItsCounterRowAtTheClosingStation)
{
    // Without a WHERE this links whatever stations exist to station 3, including the one the
    // movement is made at.
    st.Exec("UPDATE CAD_ECF SET ECF_CODIGO_FECHAMENTO = 3");
    const TSaveResult r = Save(Movement(TKind::Fundos, Currency(50), QStringLiteral("TROCO")));
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    ASSERT_GT(r.CounterRow, 0);
    TQuery q(&st.Db());
    // The counter-row is dated slightly earlier than the fund, so ordering by date brings it first
    // and the fund second. The checks below depend on that order.
    q.SQL.Add("SELECT COD_CAIXA, DESCRICAO, DEBITO, CREDITO, ECF_CODIGO, COD_SETOR, DT_CAIXA, FORMAPGTO "
              "FROM CAIXA ORDER BY DT_CAIXA");
    q.Open();
    EXPECT_EQ(q.FieldByName("COD_CAIXA")->AsInteger(), r.CounterRow);
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "TROCO REPASSADO PARA OPER1");
    EXPECT_EQ(q.FieldByName("DEBITO")->AsFloat(), 50.0);
    EXPECT_EQ(q.FieldByName("ECF_CODIGO")->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("COD_SETOR")->AsInteger(), -18);
    // Kept before Next, since the field follows the cursor and would give the fund's date
    // afterwards.
    const rtl::TDateTime counterAt = q.FieldByName("DT_CAIXA")->AsDateTime();
    q.Next();
    EXPECT_EQ(q.FieldByName("COD_CAIXA")->AsInteger(), r.CodCaixa);
    EXPECT_EQ(q.FieldByName("CREDITO")->AsFloat(), 50.0);
    EXPECT_EQ(q.FieldByName("COD_SETOR")->AsInteger(), -18);
    EXPECT_EQ(q.FieldByName("ECF_CODIGO")->AsInteger(), 1);
    // The difference of two dates is a fraction of a day, and 86400000 is the milliseconds in a
    // day. The tolerance of 2 absorbs the rounding of that fraction.
    const double gapMs = (q.FieldByName("DT_CAIXA")->AsDateTime() - counterAt) * 86400000.0;
    EXPECT_NEAR(gapMs, 518, 2);
}

// Two conditions are told apart here. The upper-case word, anywhere in the description, decides
// the group -18; the closing station decides whether a second row is written. "TROCO" without a
// station therefore keeps the group but stays a single row.
TEST_F(MovCaixa, OnlyUpperCaseTrocoWithAClosingStationMakesACounterRow)
{
    struct TCase {
        const char* Descricao;
        bool ClosingStation;
        int Group, Rows;
    } cases[] = {
        {"troco da manhã", true, 0, 1},
        {"FUNDO DE TROCO", true, -18, 2},
        {"TROCO", false, -18, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Descricao);
        // Cleared for each case, or the rows of the previous one would enter the count.
        st.Exec("DELETE FROM CAIXA");
        st.Exec("UPDATE CAD_ECF SET ECF_CODIGO_FECHAMENTO = ?", {c.ClosingStation ? 3 : 0});
        const TSaveResult r = Save(Movement(TKind::Fundos, Currency(50), QString::fromUtf8(c.Descricao)));
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(Count("CAIXA"), c.Rows);
        // Looked up by the code Save returned, because in the second case the table also holds the
        // counter-row.
        EXPECT_EQ(st.Value("SELECT COD_SETOR FROM CAIXA WHERE COD_CAIXA = ?", {r.CodCaixa}).toInt(), c.Group);
    }
    // Only a fund is a change entry.
    EXPECT_FALSE(IsChangeEntry(TKind::Entrada, Currency(50), QStringLiteral("TROCO")));
}

TEST_F(MovCaixa, SaveRefusesBeforeWritingAnything)
{
    // The update does nothing on an empty table, and the insert after it covers that case. Either
    // way the lock date is in place before the first Save.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-10'");
    if (Count("CONFIGURACOES") == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2026-03-10')");
    // Dated 15:30 on the 10th with a lock until the 10th, so the lock takes in the whole of its
    // last day.
    TMovement locked = Movement(TKind::Sangria, Currency(20));
    locked.Funcionario = 1;
    EXPECT_EQ(Save(locked).Refusal, QStringLiteral("Impossível salvar. Bloqueado caixa até dia 10/03/2026!"));

    TMovement noUser = Movement(TKind::Sangria, Currency(20));
    // Moved one day past the lock; otherwise the lock's message would come first and hide the one
    // under test. The cases below do the same.
    noUser.Data = kMovNow + 1;
    noUser.Usuario.reset();
    EXPECT_EQ(Save(noUser).Refusal, QStringLiteral("Favor informar um usuário!"));

    TMovement noDescription = Movement(TKind::Sangria, Currency(20), QString());
    noDescription.Data = kMovNow + 1;
    noDescription.Funcionario = 1;
    EXPECT_EQ(Save(noDescription).Refusal, QStringLiteral("O campo 'DESCRICAO' deve ter um valor"));
    TMovement noGroup = Movement(TKind::Sangria, Currency(20));
    noGroup.Data = kMovNow + 1;
    noGroup.Setor.reset();
    EXPECT_EQ(Save(noGroup).Refusal, QStringLiteral("O campo 'COD_SETOR' deve ter um valor"));
    // Letters typed in the amount read as nothing: refused, not a row of 0,00.
    for (const char* typed : {"abc", "", "0,00", "-5,00"}) {
        // The typed text goes through TypedAmount, as text from a box would. Zero and negative
        // amounts get the same refusal as letters.
        TMovement noAmount = Movement(TKind::Sangria, CaixaRules::TypedAmount(QString::fromLatin1(typed)));
        noAmount.Data = kMovNow + 1;
        EXPECT_EQ(Save(noAmount).Refusal, QStringLiteral("Favor informar um valor maior que zero!")) << typed;
    }

    // Checked once after the whole series of refusals, so a row left by any one of them in these
    // tables would show here.
    for (const char* table : {"CAIXA", "CAD_LOG", "PARCELAS_PAGAR", "VALES"}) EXPECT_EQ(Count(table), 0) << table;

    // The day after the lock is free.
    TMovement next = Movement(TKind::Sangria, Currency(20));
    next.Data = kMovNow + 1;
    EXPECT_TRUE(Save(next).Ok());
    EXPECT_EQ(Count("CAIXA"), 1);
}

// One withdrawal is followed into the log, the payable and the employee's advance, then corrected,
// and at last a second exit is saved without a cash row. The steps build on each other: the final
// log count includes the earlier saves.
TEST_F(MovCaixa, WithdrawalWritesLogPayableAndAdvanceAndItsCorrectionUpdatesThePayable)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_FOR_SN, CLI_STATUS) VALUES (40, 'FORNECEDOR', 'S', "
            "'ATIVO')");
    TMovement m = Movement(TKind::Sangria, Currency(35.5), QStringLiteral("PAGAMENTO GÁS"));
    m.Cliente = 40;
    m.Funcionario = 9;
    m.Setor = 2;
    const TSaveResult r = Save(m);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(st.Value("SELECT LOG_DESCRICAO FROM CAD_LOG").toString(), QStringLiteral("RETIRADA - PAGAMENTO GÁS"));
    // The log holds a withdrawal as a negative amount, while the payable and the advance hold the
    // same 35.5 as positive.
    EXPECT_EQ(st.Value("SELECT LOG_VALOR FROM CAD_LOG").toDouble(), -35.5);
    // The expected values sit in the WHERE, so a count of 1 checks the link to the cash row, the
    // settled mark, both amounts, the supplier and the group at once.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE COD_CAIXA = ? AND BO_RECEBIDA = 'S' "
                       "AND VLR_PARCELA = 35.5 AND VL_RECEBER = 35.5 AND COD_CLIENTE = 40 AND COD_SETOR = 2",
                       {r.CodCaixa})
                  .toInt(),
              1);
    EXPECT_EQ(st.Value("SELECT VALOR FROM VALES WHERE COD_FUNCIONARIO = 9").toDouble(), 35.5);
    EXPECT_EQ(st.Value("SELECT VL_DINHEIRO FROM VALES").toDouble(), 35.5);

    // The correction keeps one payable and gives it the new amount.
    TMovement fix = m;
    // With this kind and the existing CodCaixa, Save updates the row it points to. The counts
    // below stay at 1, where a new movement would have made them 2.
    fix.Kind = TKind::Altera;
    fix.CodCaixa = r.CodCaixa;
    fix.Funcionario.reset();
    // Credit first, debit second: the 40 lands in DEBITO, as the check on the cash row shows.
    fix.Valor = {Currency(0), Currency(40)};
    ASSERT_TRUE(Save(fix).Ok());
    EXPECT_EQ(Count("PARCELAS_PAGAR"), 1);
    EXPECT_EQ(st.Value("SELECT VLR_PARCELA FROM PARCELAS_PAGAR WHERE COD_CAIXA = ?", {r.CodCaixa}).toDouble(), 40.0);
    EXPECT_EQ(st.Value("SELECT DEBITO FROM CAIXA WHERE COD_CAIXA = ?", {r.CodCaixa}).toDouble(), 40.0);
    EXPECT_EQ(Count("CAIXA"), 1);

    // Not in the cash: the log and the payable, no cash row.
    TSaveOptions noCash;
    noCash.NoCashRow = true;
    // Emptied so that the count of 0 below speaks for this save alone.
    st.Exec("DELETE FROM CAIXA");
    const TSaveResult off = Save(Movement(TKind::Saida, Currency(5)), noCash);
    ASSERT_TRUE(off.Ok());
    EXPECT_EQ(off.CodCaixa, 0);
    EXPECT_EQ(Count("CAIXA"), 0);
    // One log row each for the withdrawal, its correction and the movement kept out of the cash.
    EXPECT_EQ(Count("CAD_LOG"), 3);
}

// "S" puts the amount in the debit and "E" in the credit, with the other side set to zero. Ten
// goes out and comes back unchanged.
TEST_F(MovCaixa, EntryExitChoiceMovesTheAmount)
{
    const TAmounts out = MoveAmount(QStringLiteral("S"), {Currency(10), Currency(0)});
    EXPECT_EQ(out.Debito, Currency(10));
    EXPECT_EQ(out.Credito, Currency(0));
    const TAmounts back = MoveAmount(QStringLiteral("E"), out);
    EXPECT_EQ(back.Credito, Currency(10));
    EXPECT_EQ(back.Debito, Currency(0));
}

TEST_F(MovCaixa, AFailureHalfWayLeavesNothing)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE, QT_ESTOQUE_FISCAL, CUSTO) "
            "VALUES (1, 'ARROZ', 'ATIVO', 10, 10, 2)");
    st.Exec("CREATE EXCEPTION E_CAIXA_FALHA 'falha forçada no caixa'");
    // The trigger makes the database refuse the cash row itself, so the save breaks inside its
    // writing and not at one of its checks.
    st.Exec("CREATE TRIGGER CAIXA_FALHA FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_CAIXA_FALHA; END");
    context.CfopCompra = QStringLiteral("1.102");
    TMovement m = Movement(TKind::Sangria, Currency(5));
    m.Cliente = 40;
    m.Funcionario = 9;
    TSaveOptions o;
    o.Purchase = true;
    TPurchase p;
    p.Add({1, "1", "", "ARROZ", "UN", 2, Currency(5), Currency(2)});
    // A database failure reaches the caller as an exception; it is not turned into a Refusal as
    // the checks' messages are.
    EXPECT_THROW(Save(m, o, p), std::exception);
    for (const char* table : {"CAIXA", "CAD_LOG", "PARCELAS_PAGAR", "VALES", "VENDA", "VENDAITEM"})
        EXPECT_EQ(Count(table), 0) << table;
    // The purchase of 2 would have raised the stock from 10 to 12. It must still be 10, so the
    // stock change is undone together with the rows.
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 10.0);
}

TEST_F(MovCaixa, PurchasePaidFromTheCashRaisesTheStock)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE, QT_ESTOQUE_FISCAL, CUSTO) "
            "VALUES (1, 'ARROZ', 'ATIVO', 10, 10, 2)");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE, QT_ESTOQUE_FISCAL, CUSTO) "
            "VALUES (2, 'FEIJÃO', 'ATIVO', 0, 0, 3)");
    st.Exec(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_FOR_SN, CLI_STATUS) VALUES (40, 'ATACADO', 'S', 'ATIVO')");
    // The purchase is saved under this CFOP, whose row above has both stock flags set to 'S'.
    context.CfopCompra = QStringLiteral("1.102");
    TPurchase p;
    p.Add({1, "1", "789", "ARROZ", "UN", 3, Currency(7.5), Currency(2)});
    p.Add({2, "2", "", "FEIJÃO", "KG", 1, Currency(4), Currency(3)});
    EXPECT_EQ(p.TotalLiquido, Currency(11.5));
    // Remove takes a zero-based position: 1 is the second line, so 11.5 falls to 7.5. The line is
    // added again below to save a purchase of two.
    p.Remove(1);
    EXPECT_EQ(p.TotalLiquido, Currency(7.5));
    EXPECT_EQ(p.TotItens, 1);
    p.Add({2, "2", "", "FEIJÃO", "KG", 1, Currency(4), Currency(3)});

    // The amount is read after the second line is back, so the cash pays 11.5, the same total that
    // the purchase's header must show.
    TMovement m = Movement(TKind::Sangria, p.TotalLiquido, QStringLiteral("COMPRA"));
    m.Nf = QStringLiteral("123");
    m.Cliente = 40;
    TSaveOptions o;
    o.Purchase = true;
    const TSaveResult r = Save(m, o, p);
    ASSERT_TRUE(r.Ok());
    ASSERT_GT(r.Purchase, 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE ENTRADA_SAIDA = 'ENTRADA' AND NF_ENTRADA = '123' "
                       "AND TOTAL_LIQUIDO = 11.5")
                  .toInt(),
              1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {r.Purchase}).toInt(), 2);
    // The line was given 3 units and a total of 7.5, so the unit price is derived as 7.5 / 3 =
    // 2.5.
    EXPECT_EQ(st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE COD_PRODUTO = 1").toDouble(), 2.5);
    // Stock rises by the quantity bought: 10 + 3 = 13 here, and 0 + 1 = 1 for the other product.
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 13.0);
    EXPECT_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 2").toDouble(), 1.0);
    EXPECT_EQ(st.Value("SELECT DEBITO FROM CAIXA WHERE COD_CAIXA = ?", {r.CodCaixa}).toDouble(), 11.5);
    // The purchase's header is the totals' rule over its lines, counting its lines as its items.
    SaleDocument::THeaderOnly counted;
    counted.Items = 2;
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(st.Db(), r.Purchase, counted)), "");
}

TEST_F(MovCaixa, ShiftListShowsManualMovementsUntilExcluded)
{
    const rtl::TDateTime opening = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(8, 0, 0, 0);
    // A non-empty extra adds NOTA_FISCAL with the value 99. Its own text does not reach the SQL
    // and merely tells the reader what the row is.
    auto row = [&](int code, const char* when, double debito, double credito, const char* extra = "") {
        st.Exec(QStringLiteral("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, "
                               "COD_SETOR, USUARIO_CODIGO%1) VALUES (?, ?, 'X', ?, ?, 'DINHEIRO', 0, 7%2)")
                    .arg(QLatin1String(*extra ? ", NOTA_FISCAL" : ""), QLatin1String(*extra ? ", 99" : "")),
                {code, QString::fromLatin1(when), debito, credito});
    };
    // With the shift opened at 08:00, rows 1 and 2 belong in the list. Row 3 is left out for its
    // NOTA_FISCAL and row 4 for its time, 07:00.
    row(1, "2026-03-10 09:00:00", 10, 0);
    row(2, "2026-03-10 10:00:00", 0, 20);
    row(3, "2026-03-10 11:00:00", 0, 30, "sale");
    row(4, "2026-03-10 07:00:00", 5, 0);
    // Inside the shift and of the same user, but tied to a payment by PGTO_CODIGO, so it is not
    // listed as a manual movement.
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DEBITO, CREDITO, USUARIO_CODIGO, PGTO_CODIGO) "
            "VALUES (5, '2026-03-10 12:00:00', 3, 0, 7, 1)");
    QList<TListed> list = ShiftMovements(st.Db(), opening, 7);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Tipo, QStringLiteral("SAÍDA"));
    // The listed amount is positive for an exit too; Tipo tells the direction.
    EXPECT_EQ(list[0].Valor, Currency(10));
    EXPECT_EQ(list[1].Tipo, QStringLiteral("ENTRADA"));
    EXPECT_FALSE(list[1].Exit());

    // A supervisor authorises the exclusion of the entry.
    cadCaixaNovoRules::ExcludeMovement(st.Db(), 2, 7, 60, kMovNow);
    EXPECT_EQ(st.Value("SELECT USUARIO_AUTORIZOU FROM CAIXA WHERE COD_CAIXA = 2").toInt(), 60);
    EXPECT_FALSE(st.Value("SELECT DTEXCLUSAO FROM CAIXA WHERE COD_CAIXA = 2").isNull());
    list = ShiftMovements(st.Db(), opening, 7);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].CodCaixa, 1);
}

// A plain TEST, since the lines are built from the receipt's fields alone and need no database.
TEST(MovCaixaReceipt, WithdrawalLines)
{
    TReceipt r;
    r.Kind = TKind::Sangria;
    r.Fantasia = QStringLiteral("Padaria São João");
    // The first printed line takes 40 characters, up to "DE". The space at the break goes to the
    // next line, which therefore starts with three spaces and not two.
    r.Descricao = QStringLiteral("RETIRADA PARA PAGAMENTO DO FORNECEDOR DE PÃES E DOCES DA SEMANA");
    r.Data = kMovNow;
    r.Valor = QStringLiteral("120,00");
    r.Operador = QStringLiteral("OPER1");
    r.Caixa = QStringLiteral("01");
    r.WebAddress = QStringLiteral("www.mirav.com.br");
    // The margin adds to one space that is there anyway, so a margin of 1 gives two leading
    // spaces.
    r.MargemEsq = 1;
    r.LinhasSaltar = 1;
    const QStringList lines = ReceiptLines(r);
    // Compared whole, so spaces, blank lines and order count. The shop's name loses its accents
    // and is centred on the 30 columns of the rule: 16 letters leave 7 on the left, and the two
    // leading spaces make 9.
    const QStringList expected{
        "  ------------------------------",
        "  ---------- SANGRIA -----------",
        "  ------------------------------",
        "         Padaria Sao Joao",
        "  ------------------------------",
        "  RETIRADA PARA PAGAMENTO DO FORNECEDOR DE",
        "   PAES E DOCES DA SEMANA",
        "  ------------------------------",
        "  DATA    : 10/03/2026",
        "  HORA    : 15:30:00",
        "  VALOR   : 120,00",
        "  OPERADOR: OPER1",
        "  CAIXA   : 01",
        "   ",
        "   ",
        "   ",
        "   ",
        "          ____________________  ",
        "               ASSINATURA       ",
        "  ",
        "  www.mirav.com.br",
        "  ------------------------------",
        "   ",
        "   ",
        "  .",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
