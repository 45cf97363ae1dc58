// Bank-account movements without a screen: the movement form's save with its advance and cash
// copy, cash deposits, withdrawals and transfers between accounts, the locks they obey, the
// refusals that write nothing and a fault forced at each row of each operation.

#include "FinanceStation.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/MovBancoRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace mov_banco_test {

using namespace MovBancoRules;
using rtl::Currency;

// Decodes the literal as UTF-8, the encoding in which the accented texts of these tests are
// written.
QString U(const char* s) { return QString::fromUtf8(s); }
// Adds a day and a time of day into one TDateTime, where a day counts as 1. Without a time the
// result is midnight, and At(2026, 3, 10, 12, 0) is that day plus 0.5.
rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0)
{
    return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0);
}

// Base fixture for the operations called directly on the database. The tests compare absolute row
// counts, so they rely on the three movement tables being empty once SetUp has run. The operations
// receive st.Db() and a filled structure and answer with a Refusal text or with the codes of the
// rows they wrote, which Row then reads back.
class MovBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MATCHING lets these statements work whether or not the bank already exists. The names
        // matter, because the withdrawal and transfer descriptions are expected to contain them.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (2, 'ITAU') MATCHING (COD_BANCO)");
        // Account 1 has a digit for both the agency and the account, while account 2 has none for
        // its agency. The transfer test uses the pair to see the agency's "DÍG:" part written for
        // one and left out for the other.
        Account(1, 1, "1234", "5", "9988", "7");
        Account(2, 2, "4321", "", "1100", "2");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'JOAO')");
        // CashLock is a plain UPDATE, so it needs a row to change. Without one the lock date would
        // go nowhere and the lock tests would run unlocked.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // One day later than the date Movement gives its rows, so a test can tell whether a stored
        // timestamp took its day from the row or from the clock.
        context.Now = At(2026, 3, 10, 15, 30);
    }
    // The six placeholders take the arguments in the order of the columns. The company, type,
    // country, state, city code and holder are fixed, and the holder 'LOJA' appears in the
    // expected descriptions.
    void Account(int cod, int banco, const char* ag, const char* dig, const char* conta, const char* dig2)
    {
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, ?, 'CORRENTE', ?, ?, ?, ?, 1, 'SP', '1', "
            "'LOJA')",
            {cod, banco, ag, dig, conta, dig2});
    }
    // Locks the cash up to and including the day given. With 2026-03-06 a deposit on 6 March at
    // 11:00 is refused and one on 7 March passes. The UPDATE has no WHERE, so it sets the date on
    // each settings row.
    void CashLock(const char* day) { st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = ?", {QString::fromLatin1(day)}); }
    // Locks a single account, again with the day itself included, and leaves the other accounts
    // and the cash open.
    void AccountLock(int conta, const char* day)
    {
        st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = ? WHERE COD_CONTAS_EMPRESA = ?",
                {QString::fromLatin1(day), conta});
    }
    // Raises on the rows of `table` that match `condition`.
    void FailOn(const char* table, const char* condition)
    {
        // The exception has to exist before the trigger, whose body names it. Both names are
        // fixed, so a test can call FailOn once: a second call would collide with the objects
        // already created.
        st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
        // The condition is pasted into the trigger body, so it is written in the database's own
        // language and reaches the new row through NEW. Being BEFORE INSERT, the trigger stops the
        // row before it is stored and leaves updates alone.
        st.Db().ExecDirect(
            QStringLiteral("CREATE TRIGGER T_FALHA FOR %1 BEFORE INSERT AS BEGIN IF (%2) THEN EXCEPTION E_FALHA; END")
                .arg(QLatin1String(table), QLatin1String(condition)));
    }
    // Sums the three tables an operation may write to, so a row left behind in any of them shows
    // up. A deposit adds 2: one cash row and one bank row.
    int Rows()
    {
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt() +
               st.Value("SELECT COUNT(*) FROM VALES").toInt();
    }
    // Builds a movement that passes the checks with the default context: account 1, 9 March at
    // midnight, a description, a form and user 7. The amount goes to Debito for Saida and to
    // Credito for the other kinds, so a test changes just the field it is about.
    TMovement Movement(TKind kind, double amount, const char* forma = "DEPÓSITO")
    {
        TMovement m;
        m.Kind = kind;
        m.Conta = 1;
        m.Data = At(2026, 3, 9);
        m.Descricao = QStringLiteral("TARIFA");
        m.Forma = U(forma);
        (kind == TKind::Saida ? m.Debito : m.Credito) = Currency(amount);
        m.Usuario = 7;
        return m;
    }
    // Reads the first row found as a list that can be compared with the expected values in one
    // step, in the order of the SELECT.
    QVariantList Row(const char* sql, const QVariant& id)
    {
        TQuery q(&st.Db());
        // Each question mark becomes the same named parameter, so the statement may use the id
        // more than once but must not hold a question mark inside a quoted text.
        q.SQL.SetText(QString::fromUtf8(sql).replace(QLatin1Char('?'), QStringLiteral(":pID")));
        q.ParamByName(QStringLiteral("pID")).SetValue(id);
        q.Open();
        QVariantList out;
        // A missing row gives an empty list, so the comparison in the test fails with a readable
        // message instead of reading fields that are not there.
        if (q.Eof()) return out;
        // NULL becomes an empty QVariant, which lets an expectation tell a column that was not
        // filled from one holding 0 or an empty text.
        for (int i = 0; i < q.FieldCount(); ++i) out << (q.Fields(i)->IsNull() ? QVariant() : q.Fields(i)->AsVariant());
        return out;
    }

    TFinanceStation st;
    TMovementContext context;
};

// A deposit takes money out of the cash and puts it in the account: 200 is the debit of the CAIXA
// row and the credit of the CAIXA_BANCO row. The test walks one structure through the cash lock,
// an accepted save, the account's lock and a missing account.
TEST_F(MovBanco, DepositWritesTheLinkedPairAndObeysTheCashLock)
{
    TDeposit d;
    d.Conta = 1;
    d.Data = At(2026, 3, 6, 11, 0);
    d.Valor = Currency(200);
    d.Departamento = 1;
    d.Usuario = 7;
    d.Ecf = 4;
    CashLock("2026-03-06");
    EXPECT_EQ(Deposit(st.Db(), d).Refusal, U("Impossível salvar. Bloqueado caixa até dia 06/03/2026!"));
    EXPECT_EQ(Rows(), 0);
    // The first day after the lock. Nothing else in the structure changes, so the date alone turns
    // the refusal into a save.
    d.Data = At(2026, 3, 7, 11, 0);
    const TPairResult r = Deposit(st.Db(), d);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    EXPECT_EQ(
        Row("SELECT DESCRICAO, DEBITO, CREDITO, COD_SETOR, COD_DEPARTAMENTO, FORMAPGTO, USUARIO_CODIGO, ECF_CODIGO, "
            "COD_CONTAS_EMPRESA FROM CAIXA WHERE COD_CAIXA = ?",
            r.First),
        (QVariantList{U("DEPÓSITO DINHEIRO EM CONTA"), 200.0, 0.0, -13, 1, "DINHEIRO", 7, 4, 1}));
    // The bank row carries the code of the cash row in TRANSACAO_CODIGO, which is the link between
    // the two. The descriptions differ by one word, "DE", and the expectations keep that
    // difference.
    EXPECT_EQ(Row("SELECT DESCRICAO, DEBITO, CREDITO, COD_SETOR, TRANSACAO_CODIGO, COD_CONTAS_EMPRESA, ECF_CODIGO "
                  "FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?",
                  r.Second),
              (QVariantList{U("DEPÓSITO DE DINHEIRO EM CONTA"), 0.0, 200.0, -13, r.First, 1, 4}));
    // The account's lock refuses it too.
    AccountLock(1, "2026-03-07");
    // This is the same deposit that was accepted a moment ago, and the cash lock still ends on 6
    // March, so the refusal can come only from the account.
    EXPECT_EQ(Deposit(st.Db(), d).Refusal, U("Impossível salvar. Conta bloqueada até dia 07/03/2026!"));
    d.Conta.reset();
    EXPECT_EQ(Deposit(st.Db(), d).Refusal, kNoAccount);
    // The two rows are the pair of the one accepted deposit; the three refusals added none.
    EXPECT_EQ(Rows(), 2);
}

// Letters typed for the amount read as 0: the deposit is refused with a word and writes no row.
TEST_F(MovBanco, ADepositOfNoAmountIsRefused)
{
    TDeposit d;
    d.Conta = 1;
    d.Data = At(2026, 3, 7, 11, 0);
    d.Departamento = 1;
    // Text that is no number, a written zero and a negative figure all end in the same refusal.
    // Account and date are valid and nothing is locked, so the amount is the one thing at fault.
    for (const char* typed : {"cem reais", "0,00", "-5,00"}) {
        d.Valor = CaixaRules::TypedAmount(QString::fromUtf8(typed));
        EXPECT_EQ(Deposit(st.Db(), d).Refusal, kNoAmount) << typed;
    }
    EXPECT_EQ(Rows(), 0);
}

// The withdrawal mirrors the deposit, with the credit in the cash and the debit in the account.
// The transfer leaves the cash alone and writes both of its rows in CAIXA_BANCO.
TEST_F(MovBanco, WithdrawalAndTransferWriteTheirPairs)
{
    TWithdrawal w;
    w.Conta = 1;
    w.Data = At(2026, 3, 9, 10, 0);
    w.Valor = Currency(80);
    w.Forma = QStringLiteral("CHEQUE");
    w.Usuario = 7;
    w.Ecf = 5;
    const TPairResult s = Withdraw(st.Db(), w);
    ASSERT_TRUE(s.Ok()) << s.Refusal.toStdString();
    // The description is put together from the account's bank, holder, agency, account and digits,
    // so it depends on what SetUp stored for account 1.
    EXPECT_EQ(
        Row("SELECT DESCRICAO, CREDITO, FORMAPGTO, COD_SETOR, ECF_CODIGO FROM CAIXA WHERE COD_CAIXA = ?", s.First),
        (QVariantList{U("SAQUE BANCO DO BRASIL - LOJA - AG:1234 DÍG:5 CONTA:9988 DÍG:7"), 80.0, "CHEQUE", -20, 5}));
    // The withdrawal was given no department and the row stores 0 for it, not NULL. The form
    // "CHEQUE" is expected on both rows, under a different column name in each table.
    EXPECT_EQ(Row("SELECT DESCRICAO, DEBITO, CREDITO, FORMA_DEPOSITO, COD_SETOR, ECF_CODIGO, TRANSACAO_CODIGO, "
                  "COD_DEPARTAMENTO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?",
                  s.Second),
              (QVariantList{"SAQUE PARA CAIXA", 80.0, 0.0, "CHEQUE", -20, 5, s.First, 0}));

    TTransfer t;
    t.Origem = 1;
    t.Destino = 2;
    t.Data = At(2026, 3, 9, 16, 45);
    t.Valor = Currency(1000);
    t.Usuario = 7;
    const TPairResult x = Transfer(st.Db(), t);
    ASSERT_TRUE(x.Ok()) << x.Refusal.toStdString();
    // One statement serves both rows, so the references can be compared crosswise: the exit holds
    // the code of the entry and the entry that of the exit.
    const char* sql =
        "SELECT DESCRICAO, DEBITO, CREDITO, COD_SETOR, COD_CONTAS_EMPRESA, ID_REFCAIXABANCO, USUARIO_CODIGO "
        "FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?";
    // Each side names the other account. Account 2 has no agency digit, so its text runs from
    // "AG:4321" straight to "CONTA:1100".
    EXPECT_EQ(Row(sql, x.First), (QVariantList{U("TRANSFERÊNCIA PARA CONTA ITAU - LOJA - AG:4321 CONTA:1100 DÍG:2"),
                                               1000.0, 0.0, 13, 1, x.Second, 7}));
    EXPECT_EQ(Row(sql, x.Second),
              (QVariantList{U("TRANSFERÊNCIA DA CONTA BANCO DO BRASIL - LOJA - AG:1234 DÍG:5 CONTA:9988 DÍG:7"), 0.0,
                            1000.0, 13, 2, x.First, 7}));
}

TEST_F(MovBanco, ChequeDepositMarksTheChequeAndWritesBothRows)
{
    // NR_SEQ 40 is the key the deposit is called with and 7 is the cheque's own number, kept
    // different so that a mix-up would show in the expected rows.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, COD_CLIENTE, STATUS) VALUES (40, 7, 1, 150, "
            "12, 'EM ABERTO')");
    TChequeDeposit d;
    d.NrSeq = 40;
    d.Conta = 2;
    // The hour given here is meant to be dropped: the bank row is expected at 2026-03-09 14:05:00,
    // with the day from Data and the time from Now.
    d.Data = At(2026, 3, 9, 8, 0);
    d.Now = At(2026, 3, 10, 14, 5);
    d.Usuario = 7;
    const TPairResult r = DepositCheque(st.Db(), d);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    EXPECT_EQ(Row("SELECT STATUS, COD_CONTAS_EMPRESA FROM CHEQUES WHERE NR_SEQ = ?", 40),
              (QVariantList{"DEPOSITADO EM CONTA", 2}));
    // The structure carries no amount or customer; 150 and 12 come from the cheque's row. The
    // number is padded to two digits in the description, 7 becoming "07", but stays "7" in NF. A
    // longer number such as 123 is left as it is.
    EXPECT_EQ(Row("SELECT DESCRICAO, NF, DEBITO, CREDITO, COD_SETOR, NR_SEQ_CHEQUE, COD_CLIENTE FROM CAIXA WHERE "
                  "COD_CAIXA = ?",
                  r.First),
              (QVariantList{U("CHQ. TERCEIRO Nº07 DEPOSITADO"), "7", 150.0, 0.0, -8, 40, 12}));
    EXPECT_EQ(Row("SELECT DESCRICAO, NF, DEBITO, CREDITO, COD_SETOR, FORMA_DEPOSITO FROM CAIXA_BANCO WHERE "
                  "COD_CAIXA_BANCO = ?",
                  r.Second),
              (QVariantList{U("CHQ. TERCEIRO Nº07 DEPOSITADO"), "7", 0.0, 150.0, -8, "CHEQUE"}));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE DT_CAIXA_BANCO = '2026-03-09 14:05:00'").toInt(), 1);
    EXPECT_EQ(ChequeDescription(123), U("CHQ. TERCEIRO Nº123 DEPOSITADO"));

    // From a list that still shows it in hand: changed by another station, nothing written.
    d.ListedStatus = QStringLiteral("EM ABERTO");
    // The caller says which status its list showed, and the stored one is "DEPOSITADO EM CONTA"
    // since the deposit above. The mismatch is refused before anything is written, so the count
    // below stays at the first deposit's 2 rows.
    EXPECT_EQ(DepositCheque(st.Db(), d).Refusal, ChequeAcoesRules::kChanged);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 2);
}

// Goes through the refusals one after another and counts the rows once at the end, so a single row
// written by any of these calls fails the test.
TEST_F(MovBanco, RefusalsWriteNothing)
{
    TTransfer t;
    t.Data = At(2026, 3, 9);
    t.Valor = Currency(10);
    // Either side missing gives the same refusal as an account not chosen, while equal accounts
    // have a refusal of their own.
    struct TCase {
        std::optional<int> Origem, Destino;
        QString Refusal;
    } cases[] = {{std::nullopt, 2, kNoAccount}, {1, std::nullopt, kNoAccount}, {1, 1, kSameAccount}};
    for (const TCase& c : cases) {
        t.Origem = c.Origem;
        t.Destino = c.Destino;
        EXPECT_EQ(Transfer(st.Db(), t).Refusal, c.Refusal);
    }
    // The account lock refuses a transfer into a locked account, a withdrawal and a bank posting.
    AccountLock(2, "2026-03-09");
    t.Origem = 1;
    t.Destino = 2;
    // The origin, account 1, is unlocked, so the lock of the receiving account is enough to stop
    // the transfer.
    EXPECT_EQ(Transfer(st.Db(), t).Refusal, U("Impossível salvar. Conta bloqueada até dia 09/03/2026!"));
    TWithdrawal w;
    w.Conta = 2;
    w.Data = At(2026, 3, 9, 23, 0);
    EXPECT_FALSE(Withdraw(st.Db(), w).Ok());
    TMovement m = Movement(TKind::Entrada, 10);
    m.Conta = 2;
    EXPECT_EQ(SaveMovement(st.Db(), m, context).Refusal, U("Impossível salvar. Conta bloqueada até dia 09/03/2026!"));
    m.Conta.reset(); // "TODOS"
    EXPECT_EQ(SaveMovement(st.Db(), m, context).Refusal, kNoAccount);
    // Account 1 is not locked, which takes the earlier refusals out of the way and leaves the
    // empty description as the cause.
    m.Conta = 1;
    m.Descricao.clear();
    EXPECT_EQ(SaveMovement(st.Db(), m, context).Refusal, kRequired);
    m = Movement(TKind::Saida, 10);
    // The chart entry is demanded by the context and not by the movement. The movement built above
    // is otherwise complete, so kNoPlan is the refusal that remains.
    context.RequirePlan = true;
    EXPECT_EQ(SaveMovement(st.Db(), m, context).Refusal, kNoPlan);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(MovBanco, BankMovementIgnoresTheCashLockButItsCashCopyObeysIt)
{
    // The lock covers 9 March, the day of the movement, yet the first save succeeds: the cash lock
    // is consulted when a cash row is to be written.
    CashLock("2026-03-31");
    TMovement m = Movement(TKind::Entrada, 100);
    m.Departamento = 1;
    m.Cliente = 12;
    // With this flag the register follows from the department. Department 1 leads to register 2,
    // which is the ECF_CODIGO expected on both rows below.
    context.Station.CaixaDepartamento = true;
    const TMovementResult alone = SaveMovement(st.Db(), m, context);
    ASSERT_TRUE(alone.Ok()) << alone.Refusal.toStdString();
    // A code of 0 means that no cash copy was written.
    EXPECT_EQ(alone.CodCaixa, 0);
    // "Replicar caixa" writes a cash row: refused inside the cash lock, and nothing written.
    m.ReplicarCaixa = true;
    const int before = Rows();
    EXPECT_EQ(SaveMovement(st.Db(), m, context).Refusal, "Impossível salvar. Bloqueado caixa até dia 31/03/2026!");
    EXPECT_EQ(Rows(), before);
    // The lock now ends one day before the movement's date, so the same movement with its copy
    // goes through.
    CashLock("2026-03-08");
    const TMovementResult r = SaveMovement(st.Db(), m, context);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    ASSERT_GT(r.CodCaixa, 0);
    // The copy keeps the side of the bank row, a credit staying a credit, unlike a deposit, whose
    // cash row is the opposite side. Its form is "DINHEIRO" although the movement says "DEPÓSITO".
    EXPECT_EQ(
        Row("SELECT CREDITO, DEBITO, FORMAPGTO, ECF_CODIGO, USUARIO_CODIGO, DESCRICAO FROM CAIXA WHERE COD_CAIXA = ?",
            r.CodCaixa),
        (QVariantList{100.0, 0.0, "DINHEIRO", 2, 7, "TARIFA"}));
    // The bank row's day with the current time.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DT_CAIXA = '2026-03-09 15:30:00'").toInt(), 1);
    // The bank row points to its cash copy through TRANSACAO_CODIGO, the same column a deposit
    // uses.
    EXPECT_EQ(Row("SELECT CREDITO, TRANSACAO_CODIGO, ECF_CODIGO, COD_CLIENTE, COD_CONTAS_EMPRESA FROM CAIXA_BANCO "
                  "WHERE COD_CAIXA_BANCO = ?",
                  r.CodCaixaBanco),
              (QVariantList{100.0, r.CodCaixa, 2, 12, 1}));
}

TEST_F(MovBanco, RegisterRules)
{
    // The cases fix an order of precedence. A closing register other than 0 wins (3 and 9 give 9),
    // then the station's own register, then the department when the flag is on: 1 gives 2, none
    // gives 1 and 5 gives no register. With the flag off and nothing else set there is none.
    struct TCase {
        std::optional<int> Ecf;
        int Fechamento;
        bool Departamento;
        std::optional<int> Dep, Expected;
    } cases[] = {
        {std::nullopt, 0, true, 1, 2},
        {std::nullopt, 0, true, std::nullopt, 1},
        {std::nullopt, 0, true, 5, std::nullopt},
        {3, 0, true, 1, 3},
        {3, 9, true, 1, 9},
        {std::nullopt, 0, false, 1, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormRegister(TEstacao{c.Ecf, c.Fechamento, c.Departamento}, c.Dep, std::nullopt), c.Expected);
    // A register chosen in the panel comes first. Both -1 and no value mean no choice, and then
    // the closing register 9 is taken, or the station's 3 when the closing one is 0.
    EXPECT_EQ(PanelRegister(TEstacao{3, 9, false}, 4), 4);
    EXPECT_EQ(PanelRegister(TEstacao{3, 9, false}, -1), 9);
    EXPECT_EQ(PanelRegister(TEstacao{3, 0, false}, std::nullopt), 3);
}

TEST_F(MovBanco, SwitchMovesTheAmountAndTheAdvanceIsWrittenOnce)
{
    TMovement m = Movement(TKind::Entrada, 10);
    // Moving to "S" puts the amount on the debit side and clears the credit, so the amount is
    // never on both sides.
    MoveAmount(m, QStringLiteral("S"));
    EXPECT_EQ(m.Credito, Currency(0));
    EXPECT_EQ(m.Debito, Currency(10));

    m = Movement(TKind::Saida, 50, "CHEQUE");
    m.Funcionario = 3;
    const TMovementResult r = SaveMovement(st.Db(), m, context);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    // An exit with an employee also writes an advance. Paid by cheque, the 50 goes to VL_CHEQUE,
    // and VL_DINHEIRO stays NULL rather than 0.
    EXPECT_EQ(
        Row("SELECT VALOR, VL_CHEQUE, VL_DINHEIRO, COD_FUNCIONARIO, MOTIVO FROM VALES WHERE SEQ_VALES = ?", r.SeqVales),
        (QVariantList{50.0, 50.0, QVariant(), 3, "TARIFA"}));
    // The same structure is saved again as an alteration of the row just written, still with the
    // employee set. The count of 1 below shows that the advance is not written a second time.
    m.Kind = TKind::Altera;
    m.CodCaixaBanco = r.CodCaixaBanco;
    m.Descricao = QStringLiteral("TARIFA MAIO");
    m.Usuario.reset(); // the blank entry keeps the row's user
    ASSERT_TRUE(SaveMovement(st.Db(), m, context).Ok());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VALES").toInt(), 1);
    EXPECT_EQ(
        Row("SELECT DESCRICAO, USUARIO_CODIGO, DEBITO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", r.CodCaixaBanco),
        (QVariantList{"TARIFA MAIO", 7, 50.0}));
    // A row in a locked period of its account can no longer be changed.
    AccountLock(1, "2026-03-09");
    // The new date lies outside the lock, but the stored row is dated 9 March, inside it. The
    // refusal shows that the stored date counts as well, so a row cannot be moved out of a locked
    // period.
    m.Data = At(2026, 3, 20);
    EXPECT_EQ(SaveMovement(st.Db(), m, context).Refusal, U("Impossível salvar. Conta bloqueada até dia 09/03/2026!"));
}

TEST_F(MovBanco, AFaultAtTheSecondRowLeavesNoRowOfTheOperation)
{
    // The condition holds for bank rows of either side, and the trigger sits on CAIXA_BANCO alone.
    // Cash and advance rows still go in, so Rows would find them if an operation did not take them
    // back.
    FailOn("CAIXA_BANCO", "NEW.CREDITO > 0 OR NEW.DEBITO > 0");
    TDeposit d;
    d.Conta = 1;
    d.Data = At(2026, 3, 9, 10, 0);
    d.Valor = Currency(200);
    // A fault in the database reaches the caller as an exception, while a broken rule comes back
    // as a Refusal.
    EXPECT_ANY_THROW(Deposit(st.Db(), d));
    TWithdrawal w;
    w.Conta = 1;
    w.Data = d.Data;
    w.Valor = Currency(80);
    EXPECT_ANY_THROW(Withdraw(st.Db(), w));
    TMovement m = Movement(TKind::Saida, 50, "CHEQUE");
    m.Funcionario = 3;
    m.ReplicarCaixa = true;
    EXPECT_ANY_THROW(SaveMovement(st.Db(), m, context));
    st.Exec(
        "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, STATUS) VALUES (40, 7, 1, 150, 'EM ABERTO')");
    TChequeDeposit c;
    c.NrSeq = 40;
    c.Conta = 1;
    c.Data = d.Data;
    EXPECT_ANY_THROW(DepositCheque(st.Db(), c));
    // The cheque's status is changed by the same operation, so it has to return to its old value
    // together with the rows.
    EXPECT_EQ(st.Value("SELECT STATUS FROM CHEQUES").toString(), "EM ABERTO");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(MovBanco, AFaultAtTheTransferEntryLeavesNoExit)
{
    // Raises on credits only. The exit, a debit of 1000 with a credit of 0, passes the trigger,
    // and the entry is the row that fails.
    FailOn("CAIXA_BANCO", "NEW.CREDITO > 0");
    TTransfer t;
    t.Origem = 1;
    t.Destino = 2;
    t.Data = At(2026, 3, 9, 10, 0);
    t.Valor = Currency(1000);
    EXPECT_ANY_THROW(Transfer(st.Db(), t));
    EXPECT_EQ(Rows(), 0);
}

// ---- The console's own writes: transfers between users and exclusions ----------------------

namespace ca = CaixaAcoesRules;

// Adds users and an exclusion context to the accounts of the base fixture. An excluded row stays
// in its table and is marked with user codes, so these tests read the marks instead of counting
// rows.
class Exclusao : public MovBanco {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to call it: the accounts and the
        // settings row that the locks need are created there.
        MovBanco::SetUp();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (8, 'OPER2', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (9, 'SUPER1', 'ATIVO')");
        // User 7 both asks for and authorizes the exclusion, which is why a completed one reads
        // "7/7/-" unless a test changes the context.
        ctx.Usuario = 7;
        ctx.Autorizou = 7;
        ctx.Now = At(2026, 3, 10, 12, 0);
    }
    // Inserts a cash entry of 10 directly, without going through an operation, and returns its
    // code. The code is drawn from the generator, so repeated calls do not collide. An empty recto
    // is stored as NULL, meaning a row that belongs to no settlement.
    int Cash(const char* descricao, rtl::TDateTime at = At(2026, 3, 9, 10, 0), QVariant recto = {}, int usuario = 7)
    {
        const int cod = st.Value("SELECT CAST(GEN_ID(GEN_CAIXA_ID, 1) AS INTEGER) FROM RDB$DATABASE").toInt();
        st.Exec(
            "INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, USUARIO_CODIGO, "
            "RECTO_CODIGO) VALUES (?, ?, ?, 0, 10, 'DINHEIRO', 1, ?, ?)",
            {cod, rtl::DateTimeToQDateTime(at), QString::fromUtf8(descricao), usuario, recto});
        return cod;
    }
    // USUARIO_EXCLUIU/USUARIO_AUTORIZOU/USUARIO_CODIGO_EXCLUIU of a row, "-" for empty.
    QString Marks(const char* table, const char* key, int cod)
    {
        // Table and column names cannot be parameters, so they are placed in the text, and the
        // question mark is left for Row to replace. The temporary byte array lives until the whole
        // call ends, which keeps the pointer passed to Row valid.
        const QVariantList r =
            Row(QStringLiteral("SELECT USUARIO_EXCLUIU, USUARIO_AUTORIZOU, USUARIO_CODIGO_EXCLUIU FROM %1 WHERE %2 = ?")
                    .arg(QLatin1String(table), QLatin1String(key))
                    .toUtf8()
                    .constData(),
                cod);
        QStringList out;
        // A finished exclusion by two administrators reads "7/8/9" and an untouched row "-/-/-". A
        // row that does not exist gives an empty text, so it cannot be mistaken for an untouched
        // one.
        for (const QVariant& v : r) out << (v.isNull() ? QStringLiteral("-") : v.toString());
        return out.join(QLatin1Char('/'));
    }
    QString CashMarks(int cod) { return Marks("CAIXA", "COD_CAIXA", cod); }
    QString BankMarks(int cod) { return Marks("CAIXA_BANCO", "COD_CAIXA_BANCO", cod); }
    // Wraps a code as a target of the cash kind. ExcludeCashTab also accepts bank rows, so a
    // target has to say which table its code belongs to.
    ca::TAlvo C(int cod) { return {ca::TTipo::Caixa, cod}; }

    ca::TExclusionContext ctx;
};

TEST_F(Exclusao, UserTransfersWriteTheirLinkedPairs)
{
    ca::TUserTransfer t;
    t.Data = At(2026, 3, 9);
    t.Valor = Currency(25);
    t.Para = 8;
    t.ParaLogin = QStringLiteral("OPER2");
    t.Ecf = 4;
    EXPECT_EQ(ca::CashUserTransfer(st.Db(), t).Refusal, ca::kNoGivingUser); // "TODOS" gives nothing
    t.De = 7;
    t.DeLogin = QStringLiteral("OPER1");
    const ca::TTransferResult r = ca::CashUserTransfer(st.Db(), t);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    const char* sql = "SELECT DESCRICAO, DEBITO, CREDITO, USUARIO_CODIGO, USUARIO_DESTINO, ID_REFCAIXA, COD_SETOR "
                      "FROM CAIXA WHERE COD_CAIXA = ?";
    // USUARIO_DESTINO holds the other user on both rows: 8 on the exit and 7 on the entry. In cash
    // the link runs one way, from the entry to the exit, so the exit's ID_REFCAIXA is NULL.
    EXPECT_EQ(Row(sql, r.Saida),
              (QVariantList{U("TRANSFERÊNCIA DE OPER1 PARA OPER2"), 25.0, 0.0, 7, 8, QVariant(), -19}));
    EXPECT_EQ(Row(sql, r.Entrada), (QVariantList{U("TRANSFERÊNCIA DE OPER1"), 0.0, 25.0, 8, 7, r.Saida, -19}));

    t.Conta = 1;
    t.Forma = QStringLiteral("BANCO");
    const ca::TTransferResult b = ca::BankUserTransfer(st.Db(), t);
    ASSERT_TRUE(b.Ok()) << b.Refusal.toStdString();
    // Both rows stay on account 1 and only the user changes. Here each row refers to the other,
    // and TRANSACAO_CODIGO is empty because no cash row takes part.
    EXPECT_EQ(
        Row("SELECT DEBITO, USUARIO_CODIGO, ID_REFCAIXABANCO, TRANSACAO_CODIGO, COD_CONTAS_EMPRESA FROM CAIXA_BANCO "
            "WHERE COD_CAIXA_BANCO = ?",
            b.Saida),
        (QVariantList{25.0, 7, b.Entrada, QVariant(), 1}));
    EXPECT_EQ(
        Row("SELECT CREDITO, USUARIO_CODIGO, ID_REFCAIXABANCO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", b.Entrada),
        (QVariantList{25.0, 8, b.Saida}));
}

// With DoisAdm one authorization is not enough. The first administrator is noted in
// USUARIO_CODIGO_EXCLUIU and the row waits; a second, different one completes the exclusion.
TEST_F(Exclusao, TwoAdministrators)
{
    const int row = Cash("ENTRADA");
    ctx.DoisAdm = true;
    ctx.Autorizou = 9; // A
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(row)}, ctx).Aguardando, 1);
    EXPECT_EQ(CashMarks(row), "-/-/9");
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(row)}, ctx).Excluidos, 0); // A again changes nothing
    EXPECT_EQ(CashMarks(row), "-/-/9");
    ctx.Autorizou = 8; // B completes
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(row)}, ctx).Excluidos, 1);
    // The order is the asking user 7, the completing administrator 8 and the first administrator
    // 9.
    EXPECT_EQ(CashMarks(row), "7/8/9");
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(row)}, ctx).Refusal, ca::kAlreadyExcluded);
}

TEST_F(Exclusao, EitherSideOfAPairExcludesBoth)
{
    ca::TUserTransfer t;
    t.Data = At(2026, 3, 9);
    t.Valor = Currency(25);
    t.De = 7;
    t.Para = 8;
    t.Conta = 1;
    const ca::TTransferResult users = ca::CashUserTransfer(st.Db(), t);
    const ca::TTransferResult bankUsers = ca::BankUserTransfer(st.Db(), t);
    TDeposit d;
    d.Conta = 1;
    d.Data = At(2026, 3, 9, 11, 0);
    d.Valor = Currency(200);
    // Two equal deposits are needed because an exclusion uses up its pair: one is excluded from
    // the cash side and the other from the bank side.
    const TPairResult dep1 = Deposit(st.Db(), d), dep2 = Deposit(st.Db(), d);
    TTransfer x;
    x.Origem = 1;
    x.Destino = 2;
    x.Data = d.Data;
    x.Valor = Currency(5);
    const TPairResult tr = Transfer(st.Db(), x);

    ASSERT_TRUE(ca::ExcludeCashTab(st.Db(), {C(users.Entrada)}, ctx).Ok());
    EXPECT_EQ(CashMarks(users.Saida), "7/7/-");
    ASSERT_TRUE(ca::ExcludeBankTab(st.Db(), {bankUsers.Saida}, ctx).Ok());
    EXPECT_EQ(BankMarks(bankUsers.Entrada), "7/7/-");
    // The link checked in the deposit test sits on the bank row, so starting from the cash row the
    // partner has to be found by searching for the code. The exclusion of dep2 follows the link in
    // its own direction.
    ASSERT_TRUE(ca::ExcludeCashTab(st.Db(), {C(dep1.First)}, ctx).Ok());
    EXPECT_EQ(BankMarks(dep1.Second), "7/7/-");
    ASSERT_TRUE(ca::ExcludeBankTab(st.Db(), {dep2.Second}, ctx).Ok());
    EXPECT_EQ(CashMarks(dep2.First), "7/7/-");
    // A bank row excluded from the cash tab, which is why the target names its kind. The other
    // half of the transfer is marked as well.
    ASSERT_TRUE(ca::ExcludeCashTab(st.Db(), {{ca::TTipo::Banco, tr.Second}}, ctx).Ok());
    EXPECT_EQ(BankMarks(tr.First), "7/7/-");
}

TEST_F(Exclusao, RefusalsLeaveTheWholeRunUnchanged)
{
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, RECTO_CODIGO, VL_PARCELA) VALUES (1, 500, 10)");
    // The third row belongs to settlement 500, to which the RECEBER row above still refers, so
    // excluding it is refused until the settlement is undone.
    const int a = Cash("A"), b = Cash("B"), settled = Cash("BAIXA", At(2026, 3, 9, 10, 0), 500);
    // The refused target stands last on purpose: the two before it are in order and would keep
    // their marks if the run were not treated as a whole.
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(a), C(b), C(settled)}, ctx).Refusal, ca::kUndoReceivable);
    // Two untouched rows joined without a separator, hence the double dash in the middle.
    EXPECT_EQ(CashMarks(a) + CashMarks(b), "-/-/--/-/-");
    st.Exec("UPDATE RECEBER SET RECTO_CODIGO = NULL"); // the settlement undone
    EXPECT_TRUE(ca::ExcludeCashTab(st.Db(), {C(settled)}, ctx).Ok());
    EXPECT_EQ(CashMarks(settled), "7/7/-");

    // This row belongs to user 8 while user 7 is asking. With CaixaPorUsuario on, the refusal
    // names the owner by the login stored in USUARIOS.
    const int other = Cash("OUTRO", At(2026, 3, 9, 10, 0), {}, 8);
    ctx.CaixaPorUsuario = true;
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(a), C(other)}, ctx).Refusal,
              U("Somente OPER2\npode excluir este registro!"));
    EXPECT_EQ(CashMarks(a), "-/-/-");

    CashLock("2026-03-09");
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(a)}, ctx).Refusal,
              U("Impossível excluir. Bloqueado caixa até dia 09/03/2026!"));
    // Dated after the lock, this row could be excluded by itself. Listed together with a locked
    // one it must stay unmarked.
    const int later = Cash("DEPOIS", At(2026, 3, 10, 9, 0));
    EXPECT_EQ(ca::ExcludeCashTab(st.Db(), {C(later), C(a)}, ctx).Refusal,
              U("Impossível excluir. Bloqueado caixa até dia 09/03/2026!"));
    EXPECT_EQ(CashMarks(later), "-/-/-");

    // The bank tab: a settlement's bank row, and the account's lock.
    st.Exec("UPDATE RECEBER SET RECTO_CODIGO = 600");
    // A bank row of settlement 600 on account 2. It is refused first for the open settlement and,
    // once that is cleared, for the account's lock, which shows the two checks separately.
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, DESCRICAO, CREDITO, DEBITO, FORMA_DEPOSITO, "
            "COD_SETOR, "
            "COD_CONTAS_EMPRESA, RECTO_CODIGO) VALUES (9001, '2026-03-09 10:00:00', 'BAIXA', 10, 0, 'DEPÓSITO', 1, 2, "
            "600)");
    EXPECT_EQ(ca::ExcludeBankTab(st.Db(), {9001}, ctx).Refusal, ca::kUndoReceivable);
    st.Exec("UPDATE RECEBER SET RECTO_CODIGO = NULL");
    AccountLock(2, "2026-03-09");
    // The account lock uses its "Impossível salvar" text for an exclusion too, while the cash lock
    // has a text of its own for that case.
    EXPECT_EQ(ca::ExcludeBankTab(st.Db(), {9001}, ctx).Refusal,
              U("Impossível salvar. Conta bloqueada até dia 09/03/2026!"));
    EXPECT_EQ(BankMarks(9001), "-/-/-");
}

} // namespace mov_banco_test

// ---- A fault at any row of an operation ---------------------------------------------------

namespace mov_banco_falha_test {

using namespace mov_banco_test;

// Every insert into the movement tables counts in the session; the one whose number is
// FALHA_EM raises, so each row of an operation can be made the one that fails.
class FalhaEm : public MovBanco {
protected:
    void SetUp() override
    {
        MovBanco::SetUp();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (8, 'OPER2', 'ATIVO')");
        st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
        // The three triggers share one counter, so rows are numbered in the order an operation
        // inserts them, whatever the table. The first insert counts from NULL to 1. While FALHA_EM
        // is not set, the comparison yields NULL and nothing raises.
        for (const char* table : {"CAIXA", "CAIXA_BANCO", "VALES"})
            st.Db().ExecDirect(
                QStringLiteral("CREATE TRIGGER T_FALHA_%1 FOR %1 BEFORE INSERT AS "
                               "DECLARE VARIABLE n INTEGER; DECLARE VARIABLE x INTEGER; BEGIN "
                               "n = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'N') AS INTEGER), 0) + 1; "
                               "x = RDB$SET_CONTEXT('USER_SESSION', 'N', n); "
                               "IF (n = CAST(RDB$GET_CONTEXT('USER_SESSION', 'FALHA_EM') AS INTEGER)) "
                               "THEN EXCEPTION E_FALHA; END")
                    .arg(QLatin1String(table)));
    }
    // Starts the count again and chooses the insert that raises. The reset matters because the
    // values belong to the connection and outlast a rollback, so the count would otherwise go on
    // from the previous run. Row 0 switches the fault off, since numbering begins at 1.
    int FailAt(int row)
    {
        st.Value("SELECT RDB$SET_CONTEXT('USER_SESSION', 'N', 0) FROM RDB$DATABASE");
        st.Value("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALHA_EM', CAST(? AS INTEGER)) FROM RDB$DATABASE", {row});
        return row;
    }
    // Inserts attempted since the last FailAt, counting one that raised.
    int Inserted()
    {
        return st.Value("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'N') AS INTEGER) FROM RDB$DATABASE").toInt();
    }
};

TEST_F(FalhaEm, EveryRowOfEachOperationTakesTheWholeOperationBack)
{
    st.Exec(
        "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, STATUS) VALUES (40, 7, 1, 150, 'EM ABERTO')");
    const rtl::TDateTime day = At(2026, 3, 9, 10, 0);
    namespace ca = CaixaAcoesRules;
    // Turns a refusal into an exception, so that EXPECT_NO_THROW on the clean run also proves that
    // the operation was not refused.
    auto ok = [](const auto& r) {
        if (!r.Ok()) throw std::runtime_error(r.Refusal.toStdString());
    };
    ca::TUserTransfer u;
    u.Data = day;
    u.Valor = Currency(25);
    u.De = 7;
    u.DeLogin = QStringLiteral("OPER1");
    u.Para = 8;
    u.ParaLogin = QStringLiteral("OPER2");
    struct TCase {
        const char* Name;
        int Rows; // what the operation writes
        std::function<void()> Run;
    };
    // Each Run captures the locals above by reference and is called within this test, while they
    // still exist.
    const std::vector<TCase> cases = {
        {"deposit", 2,
         [&] {
             // The structures are filled by position, so the order of their members matters here:
             // account, day and amount, and for the transfer both accounts first.
             ok(Deposit(st.Db(), {1, day, Currency(200)}));
         }},
        {"withdrawal", 2,
         [&] {
             ok(Withdraw(st.Db(), {1, day, Currency(80), QStringLiteral("CHEQUE")}));
         }},
        {"transfer", 2,
         [&] {
             ok(Transfer(st.Db(), {1, 2, day, Currency(1000)}));
         }},
        {"cheque deposit", 2,
         [&] {
             TChequeDeposit c;
             c.NrSeq = 40;
             c.Conta = 1;
             c.Data = day;
             ok(DepositCheque(st.Db(), c));
         }},
        {"movement with advance and cash copy", 3,
         [&] {
             // The employee adds the advance and ReplicarCaixa the cash copy, which together with
             // the bank row makes three inserts.
             TMovement m = Movement(TKind::Saida, 50, "CHEQUE");
             m.Funcionario = 3;
             m.ReplicarCaixa = true;
             ok(SaveMovement(st.Db(), m, context));
         }},
        {"user transfer in cash", 2, [&] { ok(ca::CashUserTransfer(st.Db(), u)); }},
        {"user transfer of an account", 2,
         [&] {
             // Works on a copy, because u is shared with the cash transfer and must not gain an
             // account.
             ca::TUserTransfer b = u;
             b.Conta = 1;
             b.Forma = QStringLiteral("BANCO");
             ok(ca::BankUserTransfer(st.Db(), b));
         }},
    };
    for (const TCase& c : cases) {
        // Taken anew for each operation, since the rows of the clean runs stay. After the
        // deposit's clean run the withdrawal starts from 2.
        const int before = Rows();
        for (int row = 1; row <= c.Rows; ++row) {
            FailAt(row);
            EXPECT_ANY_THROW(c.Run()) << c.Name << " row " << row;
            EXPECT_EQ(Rows(), before) << c.Name << " row " << row;
            EXPECT_EQ(st.Value("SELECT STATUS FROM CHEQUES").toString(), "EM ABERTO") << c.Name;
        }
        FailAt(0);
        EXPECT_NO_THROW(c.Run()) << c.Name;
        // Checks the number given in the table of cases. If an operation wrote more rows than
        // stated, the loop above would never have made the extra ones fail.
        EXPECT_EQ(Inserted(), c.Rows) << c.Name;
        EXPECT_EQ(Rows(), before + c.Rows) << c.Name;
        // The clean cheque deposit leaves the cheque deposited; it is opened again because the
        // cases after it expect "EM ABERTO" too.
        st.Exec("UPDATE CHEQUES SET STATUS = 'EM ABERTO'");
    }
}

} // namespace mov_banco_falha_test
