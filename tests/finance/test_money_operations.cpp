// The writer's operations over rows named by their document: which rows each selection names, the
// customer's credit balances, the payment's undo and the locks and faults on them.

#include "FinanceStation.h"
#include "money/MoneyRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace moneyoperations {

using rtl::Currency;
namespace M = MoneyRows;

// Moment stamped on the exclusion marks. It is the same day as the literal '2026-03-10' dates in
// the rows and lies after the lock dates the tests set (5 and 8 March), so a row dated on it stays
// outside those locks.
const rtl::TDateTime kDay = rtl::EncodeDate(2026, 3, 10);

// Base fixture: each test gets its own object and so its own station. Rows are put in with plain
// SQL, the writer under test changes them, and plain SQL reads the result back, so a wrong write
// is not hidden by the code that made it. The tests insert fixed keys and therefore need tables
// that do not hold those keys yet.
class MoneyOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lock tests update CONFIGURACOES without a WHERE. On an empty table that would change
        // no row and set no lock, so one row is put in when there is none.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // No balance is given, so the customer starts with an empty CLI_CREDITO. Balance() reads
        // this key and no other.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'MARIA')");
    }
    // RECEBER rows 1 to 6 of sale 40 (items 1 and 2) and sale 41.
    void Receivables()
    {
        // The columns vary independently, so that selections differing by one condition give
        // different keys. Row 4, with a null BO_RECEBIDA, tells "open" from "due". Rows 5 and 6
        // belong to another sale and would show up if the condition on the sale were lost.
        struct {
            int Key, Sale, Item;
            const char* Recebida;
            bool Excluida;
            const char* Cobranca;
            std::optional<int> Remessa;
        } rows[] = {
            {1, 40, 1, "N", false, nullptr, std::nullopt},
            {2, 40, 1, "S", false, "2026-03-01", 0},
            {3, 40, 2, "N", true, nullptr, 1},
            {4, 40, 2, nullptr, false, "2026-03-02", std::nullopt},
            {5, 41, 1, "N", false, nullptr, 2},
            {6, 41, 1, "S", true, nullptr, std::nullopt},
        };
        // nullptr and nullopt are written as NULL, while the 0 in row 2 stays 0, which the "null
        // or 0" case needs. Being excluded means having a user in USUARIO_EXCLUIU; the value 9
        // itself is not checked.
        for (const auto& r : rows)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, BO_RECEBIDA, USUARIO_EXCLUIU, "
                    "DT_COBRANCA, REC_DEBAUTO_REMESSA) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {r.Key, r.Sale, r.Item, r.Recebida ? QVariant(QString::fromLatin1(r.Recebida)) : QVariant(),
                     r.Excluida ? QVariant(9) : QVariant(),
                     r.Cobranca ? QVariant(QString::fromLatin1(r.Cobranca)) : QVariant(),
                     r.Remessa ? QVariant(*r.Remessa) : QVariant()});
    }
    // The keys of `table` whose DESCRICAO was set to "X" by a change.
    QList<int> Marked(const char* table, const char* key)
    {
        // Ordered by key, so the result can be compared directly with a list written in ascending
        // order. The table and key names go into the SQL text itself, so only literals of the
        // tests belong here.
        QList<int> out;
        TQuery q(&st.Db());
        q.SQL.SetText(QStringLiteral("SELECT %1 FROM %2 WHERE DESCRICAO = 'X' ORDER BY 1")
                          .arg(QLatin1String(key), QLatin1String(table)));
        q.Open();
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsInteger();
        return out;
    }
    int Count(const char* table)
    {
        return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    Currency Balance(const char* column = "CLI_CREDITO")
    {
        const QVariant v =
            st.Value(QStringLiteral("SELECT %1 FROM CLIENTES WHERE COD_CLIENTE = 5").arg(QLatin1String(column)));
        // An empty balance comes back as -999, so that a test expecting zero fails when the column
        // is still NULL.
        return v.isNull() ? Currency(-999) : Currency(v.toDouble());
    }
    TFinanceStation st;
};

// Each selection is checked by marking: DESCRICAO is emptied, Change writes "X" through the
// selection, and the marked keys are read back. For "kept and open", sale 40 has rows 1 to 4; row
// 3 is excluded and row 2 is settled, which leaves 1 and 4.
TEST_F(MoneyOperations, ASelectionNamesExactlyTheRowsOfItsDocumentAndState)
{
    Receivables();
    // Also adds a second link that must hold together with the first. Item 2 of sale 40 gives rows
    // 3 and 4, and asking for the kept ones drops the excluded row 3.
    auto saleItem = [](int sale, int item, M::TState only = M::TState::Any) {
        M::TRowsOf r{M::TTable::Receber, M::TLink::Sale, sale, only};
        r.Also = {{M::TLink::SaleItem, item}};
        return r;
    };
    // The selection is taken by value, as in the two helpers below, so sale40 stays without a
    // column condition for the cases that use it later.
    auto ifNull = [](M::TRowsOf r, const char* column) {
        r.IfNull = column;
        return r;
    };
    auto ifSet = [](M::TRowsOf r, const char* column) {
        r.IfSet = column;
        return r;
    };
    // Row 2 holds 0 and rows 1 and 4 hold NULL, so all three match; row 3 holds 1 and is left out.
    auto ifZero = [](M::TRowsOf r, const char* column) {
        r.IfNoneOrZero = column;
        return r;
    };
    const M::TRowsOf sale40{M::TTable::Receber, M::TLink::Sale, 40};
    const struct {
        const char* Name;
        M::TRowsOf Rows;
        // Keys in ascending order, the order in which Marked() returns them.
        QList<int> Expected;
    } cases[] = {
        {"one row by its key", {M::TTable::Receber, M::TLink::Row, 3}, {3}},
        {"the sale's rows", sale40, {1, 2, 3, 4}},
        {"kept", {M::TTable::Receber, M::TLink::Sale, 40, M::TState::Kept}, {1, 2, 4}},
        {"open: a null BO_RECEBIDA is open", {M::TTable::Receber, M::TLink::Sale, 40, M::TState::Open}, {1, 3, 4}},
        {"due: only 'N'", {M::TTable::Receber, M::TLink::Sale, 40, M::TState::Due}, {1, 3}},
        {"kept and open", {M::TTable::Receber, M::TLink::Sale, 40, M::TState::KeptOpen}, {1, 4}},
        {"kept and due", {M::TTable::Receber, M::TLink::Sale, 40, M::TState::KeptDue}, {1}},
        {"a sale's item", saleItem(40, 2), {3, 4}},
        {"a sale's item, kept", saleItem(40, 2, M::TState::Kept), {4}},
        {"no charge date yet", ifNull(sale40, "DT_COBRANCA"), {1, 3}},
        {"a charge date set", ifSet(sale40, "DT_COBRANCA"), {2, 4}},
        {"no remittance (null or 0)", ifZero(sale40, "REC_DEBAUTO_REMESSA"), {1, 2, 4}},
        {"a row of another document", {M::TTable::Receber, M::TLink::Sale, 99}, {}},
    };
    for (const auto& c : cases) {
        // Runs over the whole table, since a mark left by the previous case would be counted as
        // this one's.
        st.Exec("UPDATE RECEBER SET DESCRICAO = NULL");
        EXPECT_EQ(M::Change(st.Db(), c.Rows, M::TColumns().Set("DESCRICAO", QStringLiteral("X"))),
                  int(c.Expected.size()))
            << c.Name;
        // The count above could be right with the wrong rows; the keys settle which rows were
        // changed.
        EXPECT_EQ(Marked("RECEBER", "REC_CODIGO"), c.Expected) << c.Name;
    }
}

TEST_F(MoneyOperations, AMovementWithItsCopiesAndTheCompanysOwnChequesAreTheirOwnSelections)
{
    // Movement 2 refers to movement 1 through ID_REFCAIXA and so is its copy. Movement 3 refers to
    // none and must stay untouched.
    for (int k : {1, 2, 3})
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, ID_REFCAIXA) VALUES (?, '2026-03-10', ?)",
                {k, k == 2 ? QVariant(1) : QVariant()});
    M::TRowsOf copies{M::TTable::Caixa, M::TLink::Row, 1};
    copies.WithCopies = true;
    // The mark holds the excluding user, the authorising user and the moment, in that order. Two
    // rows are expected: movement 1 and its copy.
    EXPECT_EQ(M::Exclude(st.Db(), copies, {7, 7, kDay}), 2);
    EXPECT_EQ(st.Value("SELECT LIST(COD_CAIXA) FROM CAIXA WHERE USUARIO_EXCLUIU = 7").toString(), "1,2");
    // Copies belong to movements only.
    M::TRowsOf wrong{M::TTable::Receber, M::TLink::Row, 1};
    wrong.WithCopies = true;
    // RECEBER has no rows in this test, so the exception comes from the selection itself and not
    // from a row it found.
    EXPECT_THROW(M::Change(st.Db(), wrong, M::TColumns().Set("DESCRICAO", 1)), rtl::Exception);

    st.Exec("INSERT INTO CHEQUES (NR_SEQ, SEQ_VALES, SN_EMPRESA) VALUES (1, 8, 'S')");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, SEQ_VALES, SN_EMPRESA) VALUES (2, 8, 'N')");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, SEQ_VALES) VALUES (3, 8)");
    // Cheque 3 has no SN_EMPRESA and must count as not the company's own. A bare "<> 'S'" would
    // lose it, because a comparison with NULL is not true in SQL.
    for (const auto& [own, expected] :
         {std::pair{true, QStringLiteral("1")}, std::pair{false, QStringLiteral("2,3")}}) {
        M::TRowsOf rows{M::TTable::Cheques, M::TLink::Advance, 8};
        rows.Own = own;
        // Without this the second pass would still find cheque 1 marked by the first and read
        // "1,2,3".
        st.Exec("UPDATE CHEQUES SET STATUS = NULL");
        M::Change(st.Db(), rows, M::TColumns().Set("STATUS", QStringLiteral("X")));
        EXPECT_EQ(
            st.Value("SELECT LIST(NR_SEQ) FROM (SELECT NR_SEQ FROM CHEQUES WHERE STATUS = 'X' ORDER BY 1)").toString(),
            expected);
    }
    // A column name is a name only.
    M::TRowsOf bad{M::TTable::Cheques, M::TLink::Row, 1};
    // Column names become part of the statement's text. Were this one accepted, the OR would widen
    // the condition to every cheque, so the call has to throw.
    bad.IfNull = "STATUS OR 1=1";
    EXPECT_THROW(M::Change(st.Db(), bad, M::TColumns().Set("STATUS", 1)), rtl::Exception);
}

// The steps build on each other, so their order matters: 10 given, 2,50 used, 7,50 left, two
// attempts at 8 that change nothing, then a refund of exactly 7,50 down to zero.
TEST_F(MoneyOperations, TheCreditBalancesMoveOnlyThroughTheirOperations)
{
    // A customer without a balance starts from zero.
    EXPECT_TRUE(M::GiveCredit(st.Db(), 5, Currency(10)));
    EXPECT_EQ(Balance(), Currency(10));
    // The amounts are written with a decimal comma, the form StrToCurr is expected to read here.
    M::UseCredit(st.Db(), 5, rtl::StrToCurr(QStringLiteral("2,50")));
    EXPECT_EQ(Balance(), rtl::StrToCurr(QStringLiteral("7,50")));
    // Spending more than the balance is refused and writes nothing.
    EXPECT_THROW(M::UseCredit(st.Db(), 5, Currency(8)), M::EShortCredit);
    EXPECT_EQ(Balance(), rtl::StrToCurr(QStringLiteral("7,50")));
    // A refund beyond the balance writes nothing.
    EXPECT_FALSE(M::RefundCredit(st.Db(), 5, Currency(8)));
    EXPECT_EQ(Balance(), rtl::StrToCurr(QStringLiteral("7,50")));
    // The refund may take the whole balance. It leaves a real zero and not NULL, which Balance()
    // would report as -999. Unlike UseCredit, which throws when the balance is short, RefundCredit
    // answers false, so its caller has to look at the result.
    EXPECT_TRUE(M::RefundCredit(st.Db(), 5, rtl::StrToCurr(QStringLiteral("7,50"))));
    EXPECT_EQ(Balance(), Currency(0));
    // Only a card holder gets the card's credit.
    EXPECT_FALSE(M::GiveCardHolderCredit(st.Db(), 5, Currency(3)));
    // Together with the untouched customer above, three forms count as having no card: NULL, an
    // empty text and "0".
    for (const char* card : {"", "0"}) {
        st.Exec("UPDATE CLIENTES SET CARTAO_CODIGO = ? WHERE COD_CLIENTE = 5", {QString::fromLatin1(card)});
        EXPECT_FALSE(M::GiveCardHolderCredit(st.Db(), 5, Currency(3))) << card;
    }
    st.Exec("UPDATE CLIENTES SET CARTAO_CODIGO = '123' WHERE COD_CLIENTE = 5");
    EXPECT_TRUE(M::GiveCardHolderCredit(st.Db(), 5, Currency(3)));
    // Replaces the balance instead of adding to it: 3 becomes 50, not 53.
    M::SetCredit(st.Db(), 5, Currency(50));
    EXPECT_EQ(Balance(), Currency(50));
    // The supplier's balance on the payables is another column.
    M::GiveCredit(st.Db(), 5, Currency(4), M::TCreditBalance::Pagar);
    // The supplier's balance goes from 4 to 3, so using 4 is refused next although CLI_CREDITO
    // holds 50: the two balances never cover for each other.
    M::UseCredit(st.Db(), 5, Currency(1), M::TCreditBalance::Pagar);
    EXPECT_THROW(M::UseCredit(st.Db(), 5, Currency(4), M::TCreditBalance::Pagar), M::EShortCredit);
    EXPECT_EQ(Balance("CLI_CREDITO_PAGAR"), Currency(3));
    EXPECT_EQ(Balance(), Currency(50));
    M::KeepCreditForNextRental(st.Db(), 5, true);
    EXPECT_EQ(st.Value("SELECT CLI_CREDITOPOSTERIOR FROM CLIENTES WHERE COD_CLIENTE = 5").toInt(), 1);
    // Switching it off writes NULL, not 0, so a reader of this column has to treat NULL as "no".
    M::KeepCreditForNextRental(st.Db(), 5, false);
    EXPECT_TRUE(st.Value("SELECT CLI_CREDITOPOSTERIOR FROM CLIENTES WHERE COD_CLIENTE = 5").isNull());
    EXPECT_FALSE(M::GiveCredit(st.Db(), 6, Currency(1))); // no such customer
}

// A payment of two instalments with a remainder, its two cheques (the company's own and a
// customer's) and its cash and bank rows.
class PaymentUndo : public MoneyOperations {
protected:
    void SetUp() override
    {
        // gtest calls only the most derived SetUp, so the configuration row and the customer exist
        // only if the base is called here.
        MoneyOperations::SetUp();
        // Both instalments are settled by payment 30 and carry interest of 1, which lets the test
        // see that the undo clears it.
        for (int k : {1, 2})
            st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, PGTO_CODIGO, BO_RECEBIDA, VLR_PARCELA, VLR_JUROS, "
                    "DT_PAGAMENTO) VALUES (?, 30, 'S', 10, 1, '2026-03-10')",
                    {k});
        // The remainder is tied by PGTO_ORIGEM to 20 and not to payment 30, which is why Undo()
        // passes 20 for it and 30 everywhere else.
        st.Exec(
            "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, PGTO_ORIGEM, RESTANTE, BO_RECEBIDA) VALUES (3, 20, 1, 'N')");
        // The undo treats the two cheques differently: the company's own is deleted, while the
        // customer's stays and only loses its payment and its status.
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, PGTO_CODIGO, SN_EMPRESA) VALUES (1, 30, 'S')");
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, PGTO_CODIGO, SN_EMPRESA, STATUS) VALUES (2, 30, 'N', 'REPASSADO')");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, PGTO_CODIGO) VALUES (1, '2026-03-10', 30)");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, PGTO_CODIGO) VALUES (1, '2026-03-10', 30)");
    }
    // Four calls under one transaction. An exception in any of them leaves before Commit, and the
    // guard then takes back what the earlier calls wrote; the fault test depends on this.
    void Undo()
    {
        TTransactionGuard guard(&st.Db(), QStringLiteral("desfazer"));
        M::DeletePaymentRemainder(st.Db(), 20);
        M::ReleasePaymentCheques(st.Db(), 30);
        M::ExcludePaymentMovements(st.Db(), 30, {7, 8, kDay});
        M::ReopenPayment(st.Db(), 30, {7, 8, kDay});
        guard.Commit();
    }
    // Packs the payment into one text to compare before and after: instalments and their
    // BO_RECEBIDA, cheques and their STATUS, then the excluded cash rows and excluded bank rows as
    // two digits side by side. COALESCE is needed because LIST skips NULLs, which would hide a
    // cheque without a status.
    QString State()
    {
        return st.Value("SELECT COUNT(*) || ':' || LIST(COALESCE(BO_RECEBIDA, '-')) FROM PARCELAS_PAGAR").toString() +
               QLatin1Char('/') +
               st.Value("SELECT COUNT(*) || ':' || LIST(COALESCE(STATUS, '-')) FROM CHEQUES").toString() +
               QLatin1Char('/') + st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NOT NULL").toString() +
               st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NOT NULL").toString();
    }
};

TEST_F(PaymentUndo, TheUndoReopensTheInstalmentsFreesTheChequesAndExcludesTheMovements)
{
    Undo();
    // Two instalments remain, both open (the remainder is gone); one cheque remains without a
    // status; one cash row and one bank row are excluded.
    EXPECT_EQ(State(), "2:N,N/1:-/11");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO IS NULL AND VLR_JUROS = 0 AND "
                       "USUARIO_DESFEZ = 7 AND USUARIO_AUTORIZOU = 8 AND DT_PAGAMENTO IS NULL")
                  .toInt(),
              2);
    EXPECT_TRUE(st.Value("SELECT PGTO_CODIGO FROM CHEQUES WHERE NR_SEQ = 2").isNull());
}

TEST_F(PaymentUndo, AFaultAtAnyStepLeavesThePaymentAsItWas)
{
    // Taken once, before any fault, so every failed attempt is compared with the untouched payment
    // and not with what the attempt before it left.
    const QString before = State();
    // Each statement of the undo in turn refuses: one trigger per table and event, armed by name.
    const char* const faults[][2] = {{"PARCELAS_PAGAR", "DELETE"}, {"CHEQUES", "DELETE"},
                                     {"CHEQUES", "UPDATE"},        {"CAIXA", "UPDATE"},
                                     {"CAIXA_BANCO", "UPDATE"},    {"PARCELAS_PAGAR", "UPDATE"}};
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_DESFAZER 'recusado'");
    // All the triggers stay installed, but each raises only when the session variable FALHA holds
    // its own table and event. While FALHA is NULL the comparison is not true and none of them
    // fires.
    for (const auto& f : faults)
        st.Db().ExecDirect(QStringLiteral("CREATE TRIGGER T_TESTE_%1_%2 FOR %1 BEFORE %2 AS BEGIN "
                                          "IF (RDB$GET_CONTEXT('USER_SESSION', 'FALHA') = '%1 %2') THEN "
                                          "EXCEPTION E_TESTE_DESFAZER; END")
                               .arg(QLatin1String(f[0]), QLatin1String(f[1])));
    // The later the fault, the more there is to take back. The last one, the update of
    // PARCELAS_PAGAR, strikes in ReopenPayment, after the other three calls have done their work.
    for (const auto& f : faults) {
        const QString armed = QLatin1String(f[0]) + QLatin1Char(' ') + QLatin1String(f[1]);
        // A USER_SESSION variable belongs to the connection and not to the transaction, so it is
        // still set inside Undo() and a rollback does not clear it. The text must equal the '%1
        // %2' of the trigger, such as "CHEQUES DELETE".
        st.Value("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALHA', ?) FROM RDB$DATABASE", {armed});
        EXPECT_ANY_THROW(Undo()) << armed.toStdString();
        EXPECT_EQ(State(), before) << armed.toStdString();
    }
    st.Value("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALHA', NULL) FROM RDB$DATABASE");
    // With no fault armed the same payment can still be undone, with the same result as a first
    // attempt.
    Undo();
    EXPECT_EQ(State(), "2:N,N/1:-/11");
}

// The rows go in before the cash lock is set. Both cash movements share settlement 50 and payment
// 60, so the same forbidden move can be tried through the row's key and through each document.
TEST_F(MoneyOperations, TheLocksRefuseEveryNamedChangeOfAMovementAndWriteNothing)
{
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR, DT_BLOQUEIO) VALUES (3, 1, 1, 'CORRENTE', '1', '2', 1, 'SP', '1', 'LOJA', "
            "'2026-03-08')");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, RECTO_CODIGO, PGTO_CODIGO) VALUES (1, '2026-03-10', 50, 60)");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, RECTO_CODIGO, PGTO_CODIGO) VALUES (2, '2026-03-10', 50, 60)");
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, COD_CONTAS_EMPRESA, TRANSACAO_CODIGO) VALUES "
            "(1, '2026-03-07', 3, 1)");
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-05'");
    // One day before the lock's date, hence inside it; the rows themselves are dated 10 March,
    // outside.
    const QVariant intoLock = M::When(rtl::EncodeDate(2026, 3, 4));
    const struct {
        const char* Name;
        M::TRowsOf Rows;
    } moves[] = {
        {"a movement by its key", {M::TTable::Caixa, M::TLink::Row, 1}},
        {"a settlement's movements", {M::TTable::Caixa, M::TLink::Settlement, 50}},
        {"a payment's movements", {M::TTable::Caixa, M::TLink::Payment, 60}},
    };
    for (const auto& m : moves) {
        // A try block instead of EXPECT_THROW, because the text shown to the user is checked too,
        // including its day/month/year date.
        try {
            M::Change(st.Db(), m.Rows, M::TColumns().Set("DT_CAIXA", intoLock));
            ADD_FAILURE() << m.Name << ": moved into the lock";
        } catch (const M::ELocked& e) {
            EXPECT_EQ(e.Message(), "Impossível salvar. Bloqueado caixa até dia 05/03/2026!") << m.Name;
        }
        // Two of the selections name both rows, so this also catches a refusal that comes after
        // one row has already moved.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DT_CAIXA < '2026-03-05'").toInt(), 0) << m.Name;
    }
    // The exclusion of a bank row inside its account's lock is refused with the account's message.
    EXPECT_EQ(M::AccountLockOf(st.Db(), {M::TTable::CaixaBanco, M::TLink::Transaction, 1}),
              "Impossível salvar. Conta bloqueada até dia 08/03/2026!");
    // An empty text means that nothing stands in the way; here no bank row has transaction 2.
    EXPECT_EQ(M::AccountLockOf(st.Db(), {M::TTable::CaixaBanco, M::TLink::Transaction, 2}), QString());
    // A row already excluded no longer counts against the account's lock, so the question that
    // gave a message above now gives an empty text.
    st.Exec("UPDATE CAIXA_BANCO SET USUARIO_EXCLUIU = 1");
    EXPECT_EQ(M::AccountLockOf(st.Db(), {M::TTable::CaixaBanco, M::TLink::Transaction, 1}), QString());
}

// Sale 70 has one cash row, one bank row and one cheque, with both movements dated 7 March. Each
// lock until 8 March is tried against the operations that touch its kind of row, and after each
// refusal all three rows must be as they were.
TEST_F(MoneyOperations, ASalesMovementsInsideEitherLockAreNeitherChangedNorDeleted)
{
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (3, 1, 1, 'CORRENTE', '1', '2', 1, 'SP', '1', 'LOJA')");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, NOTA_FISCAL) VALUES (1, '2026-03-07', 70)");
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, COD_CONTAS_EMPRESA, NOTA_FISCAL) VALUES "
            "(1, '2026-03-07', 3, 70)");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, COD_ROMANEIO) VALUES (1, 70)");
    const M::TColumns user = M::TColumns().Set("USUARIO_CODIGO", 9);
    const struct {
        const char* Name;
        bool Cash, Bank; // the movements it touches
        std::function<void()> Run;
    } operations[] = {
        {"the old movements of an altered sale", true, true, [&] { M::DeleteOldSaleMovements(st.Db(), 70); }},
        {"the sale's cash moved to another user", true, false,
         [&] {
             M::ChangeMovements(st.Db(), {M::TTable::Caixa, M::TLink::Sale, 70}, user);
         }},
        {"the sale's bank rows moved to another user", false, true,
         [&] {
             M::ChangeMovements(st.Db(), {M::TTable::CaixaBanco, M::TLink::Sale, 70}, user);
         }},
    };
    const struct {
        const char* Lock;
        const char* Sql;
        QString Message;
        bool Bank; // the account's lock refuses only what touches a bank row, the cash lock a cash row
    } locks[] = {
        {"cash", "UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-08'",
         QStringLiteral("Impossível salvar. Bloqueado caixa até dia 08/03/2026!"), false},
        {"account", "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-08'",
         QStringLiteral("Impossível salvar. Conta bloqueada até dia 08/03/2026!"), true},
    };
    // Counts the movements that still have no user, and the cheques. Both a change of user and a
    // deletion lower a number, so "1/1/1" rules out either.
    const auto state = [&] {
        return st
            .Value("SELECT (SELECT COUNT(*) FROM CAIXA WHERE USUARIO_CODIGO IS NULL) || '/' || (SELECT COUNT(*) "
                   "FROM CAIXA_BANCO WHERE USUARIO_CODIGO IS NULL) || '/' || (SELECT COUNT(*) FROM CHEQUES) "
                   "FROM RDB$DATABASE")
            .toString();
    };
    for (const auto& l : locks) {
        // Both locks are lifted first, so that only the one set next can refuse and the message
        // can be tied to it.
        st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
        st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
        st.Exec(QString::fromLatin1(l.Sql));
        for (const auto& o : operations) {
            // Skips the pairs that the lock does not concern: the cash lock with the bank rows,
            // and the account's lock with the cash rows. Four of the six pairs run.
            if (l.Bank ? !o.Bank : !o.Cash) continue;
            try {
                // The guard lives inside the try block, so on a refusal it is destroyed before the
                // handler runs, and state() below sees the database after the transaction has been
                // undone.
                TTransactionGuard guard(&st.Db(), QStringLiteral("teste"));
                o.Run();
                guard.Commit();
                ADD_FAILURE() << o.Name << " inside the " << l.Lock << " lock";
            } catch (const M::ELocked& e) {
                EXPECT_EQ(e.Message(), l.Message) << o.Name << " / " << l.Lock;
            }
            EXPECT_EQ(state(), "1/1/1") << o.Name << " / " << l.Lock;
        }
    }
}

} // namespace moneyoperations
