// The money rows' writer on its own: keys from the generators, a write inside the caller's
// transaction, the cash lock on a date change, column names, exclusion marks, the copy of an
// instalment and the replication log.

#include "FinanceStation.h"
#include "money/MoneyRows.h"
#include "money/MoneyRowsWhere.h"

#include <gtest/gtest.h>

#include <functional>

namespace moneyrows {

using rtl::Currency;
namespace M = MoneyRows;

// Day of the cash rows made by Cash(). It lies after the lock of 5 March used below, while the
// card table's test puts the lock on this very day.
const rtl::TDateTime kDay = rtl::EncodeDate(2026, 3, 10);

// Fixture for the writer called directly, with conditions written as SQL or with a row's key. Each
// test has its own station, so counts over a whole table start from what the test itself writes.
class MoneyRowsWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lock date is set by an UPDATE without a WHERE, which needs an existing row to have
        // any effect.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    }
    // Counts every row, excluded ones too, which is how a test tells a mark from a deletion.
    int Count(const char* table)
    {
        return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // A valid cash movement with its key left unset, so the writer draws one; a test changes only
    // the field it is about.
    M::TCashMovement Cash(double credito)
    {
        M::TCashMovement m;
        m.Data = kDay;
        m.Descricao = QStringLiteral("ENTRADA");
        m.Credito = Currency(credito);
        m.Debito = Currency(0);
        m.Forma = QStringLiteral("DINHEIRO");
        return m;
    }
    TFinanceStation st;
};

// Each kind of row is added twice with its generator put at a known point. After -1 the generator
// answers 0, which must not become a key, so the row gets 1; after 40 it gets 41.
TEST_F(MoneyRowsWriter, KeysComeFromEachTablesGeneratorAndAZeroGivesOne)
{
    struct TCase {
        const char* Generator;
        const char* Table;
        // Kept as a function so that the row is added only after the generator has been restarted.
        std::function<int()> Add;
    } cases[] = {
        {"GEN_CAIXA_ID", "CAIXA", [&] { return M::AddCash(st.Db(), Cash(1)); }},
        {"GEN_CAIXA_BANCO_ID", "CAIXA_BANCO",
         [&] {
             M::TBankMovement b;
             b.Data = kDay;
             b.Credito = Currency(1);
             return M::AddBank(st.Db(), b);
         }},
        {"GEN_RECEBER_ID", "RECEBER", [&] { return M::AddReceivable(st.Db(), M::TReceivable{}); }},
        {"GEN_CHEQUES_ID", "CHEQUES", [&] { return M::AddCheque(st.Db(), M::TChequeRow{}); }},
        {"GEN_PARCELASPAGAR_ID", "PARCELAS_PAGAR", [&] { return M::AddPayable(st.Db(), M::TPayable{}); }},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Table);
        // A generator restarted below its first value answers 0 once.
        st.Db().ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH -1").arg(QLatin1String(k.Generator)));
        EXPECT_EQ(k.Add(), 1);
        st.Db().ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 40").arg(QLatin1String(k.Generator)));
        EXPECT_EQ(k.Add(), 41);
        EXPECT_EQ(Count(k.Table), 2);
    }
    // A key the caller drew already is kept.
    M::TCashMovement given = Cash(2);
    // A key other than zero is taken as it is. A caller can thus draw the key first and use it in
    // other rows before this one is written.
    given.Key = 900;
    EXPECT_EQ(M::AddCash(st.Db(), given), 900);
    EXPECT_EQ(st.Value("SELECT CREDITO FROM CAIXA WHERE COD_CAIXA = 900").toDouble(), 2.0);
}

TEST_F(MoneyRowsWriter, AFailedWriteInsideTheCallersTransactionUndoesOnlyItself)
{
    TDatabase& db = st.Db();
    db.StartTransaction();
    const int kept = M::AddCash(db, Cash(10));
    M::TCashMovement bad = Cash(20);
    // The name is well formed, so it passes the check on column names and the write fails only in
    // the database, with the caller's transaction already open.
    bad.More.Set("COLUNA_QUE_NAO_EXISTE", 1);
    EXPECT_ANY_THROW(M::AddCash(db, bad));
    // The writer must neither roll back nor close a transaction it did not start; the first row is
    // still waiting for the caller's Commit.
    EXPECT_TRUE(db.InTransaction());
    db.Commit();
    EXPECT_EQ(Count("CAIXA"), 1);
    EXPECT_EQ(st.Value("SELECT COD_CAIXA FROM CAIXA").toInt(), kept);
}

// Both changes succeed on the first instalment and fail on the second, inside a transaction that
// already holds a cash row. Neither may leave the first instalment changed, and the cash row must
// survive the commit.
TEST_F(MoneyRowsWriter, AChangeFailingOnItsSecondRowInsideTheCallersTransactionChangesNoRow)
{
    TDatabase& db = st.Db();
    M::TReceivable one;
    one.Parcela = 1;
    one.Valor = Currency(10);
    one.Descricao = QStringLiteral("1");
    // A copy of the first, so the two differ only in the number and in the description, on which
    // the failure depends.
    M::TReceivable two = one;
    two.Parcela = 2;
    two.Descricao = QStringLiteral("X");
    M::AddReceivable(db, one);
    M::AddReceivable(db, two);
    db.StartTransaction();
    const int kept = M::AddCash(db, Cash(10));
    // The second row's description is no number: its copy fails after the first row was changed.
    M::TColumns set;
    // "1" converts to a number, so the first instalment can be changed; "X" does not, so the
    // second one raises the error.
    set.CopyFrom("PARCELA", "DESCRICAO");
    EXPECT_ANY_THROW(M::ChangeWhere(db, M::TTable::Receber, set, "PARCELA IN (1, 2)"));
    M::TExclusion e;
    e.Usuario = 3;
    // The condition fails while it is being evaluated. Instalment 1 gives 1 / -1 = -1, which is
    // above -5, so the row is marked; instalment 2 divides by zero.
    EXPECT_ANY_THROW(M::Exclude(db, M::TTable::Receber, e, "1 / (PARCELA - 2) > -5"));
    EXPECT_TRUE(db.InTransaction());
    db.Commit();
    // Both instalments must be without a mark, so this also shows that the failed Exclude left
    // none on the first.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE VL_PARCELA = 10 AND USUARIO_EXCLUIU IS NULL").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT COD_CAIXA FROM CAIXA").toInt(), kept);
}

TEST_F(MoneyRowsWriter, ColumnNamesAreNamesOnly)
{
    // Four ways of not being a name: one with a second assignment inside, one in lower case, an
    // empty one and one with a semicolon. Lower case is refused as well, so callers must write
    // column names in capitals.
    for (const char* name : {"DESCRICAO = 'X', CREDITO", "credito", "", "NF;"}) {
        SCOPED_TRACE(name);
        M::TCashMovement m = Cash(1);
        // Set takes the text here without complaint; the refusal is expected from AddCash, when
        // the statement is made.
        m.More.Set(name, 1);
        EXPECT_THROW(M::AddCash(st.Db(), m), rtl::Exception);
    }
    EXPECT_EQ(Count("CAIXA"), 0);
}

TEST_F(MoneyRowsWriter, ADateMovedIntoTheCashLockIsRefusedOnlyWhenARowMoves)
{
    // Added on 10 March before the lock exists, so the row itself is valid and only its move is at
    // issue.
    const int key = M::AddCash(st.Db(), Cash(5));
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-05'");
    M::TColumns into;
    into.Set("DT_CAIXA", M::When(rtl::EncodeDate(2026, 3, 4)));
    try {
        // The lock is checked against the new date in the column set, even though the condition is
        // free SQL and does not say which document the row belongs to.
        M::ChangeWhere(st.Db(), M::TTable::Caixa, into, "COD_CAIXA = ?", {key});
        ADD_FAILURE() << "moved into the lock";
    } catch (const M::ELocked& e) {
        EXPECT_EQ(e.Message(), "Impossível salvar. Bloqueado caixa até dia 05/03/2026!");
    }
    EXPECT_EQ(st.Value("SELECT EXTRACT(DAY FROM DT_CAIXA) FROM CAIXA").toInt(), 10);
    // No row of the condition: nothing moves, nothing is refused.
    EXPECT_EQ(M::ChangeWhere(st.Db(), M::TTable::Caixa, into, "COD_CAIXA = ?", {key + 1}), 0);
    // A cash row dated inside the lock is refused too; a bank row is not the cash lock's.
    M::TCashMovement old = Cash(1);
    // 0.9 of a day is 21:36 on 5 March. The lock covers its last day to the end, so the time must
    // not carry the row past it.
    old.Data = rtl::EncodeDate(2026, 3, 5) + 0.9;
    EXPECT_THROW(M::AddCash(st.Db(), old), M::ELocked);
    // The same moment on a bank row without an account is accepted, since CONFIGURACOES locks only
    // the cash.
    M::TBankMovement bank;
    bank.Data = old.Data;
    bank.Credito = Currency(1);
    EXPECT_GT(M::AddBank(st.Db(), bank), 0);
    EXPECT_EQ(Count("CAIXA"), 1);
}

TEST_F(MoneyRowsWriter, ExclusionMarksTheRowsNotExcludedYetAndNeverDeletes)
{
    const int a = M::AddCash(st.Db(), Cash(1)), b = M::AddCash(st.Db(), Cash(2));
    // Noon and 18:00 of the same day, two distinct moments for the first and the later marks.
    const rtl::TDateTime first = kDay + 0.5, second = kDay + 0.75;
    EXPECT_EQ(M::Exclude(st.Db(), M::TTable::Caixa, {7, 8, first}, "COD_CAIXA = ?", {a}), 1);
    // The condition names both rows but the answer is 1: a is already marked, so only b is
    // written, and a keeps user 7.
    EXPECT_EQ(M::Exclude(st.Db(), M::TTable::Caixa, {9, 9, second}, "COD_CAIXA IN (?, ?)", {a, b}),
              1); // a keeps its marks
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = ?", {a}).toInt(), 7);
    EXPECT_EQ(st.Value("SELECT USUARIO_AUTORIZOU FROM CAIXA WHERE COD_CAIXA = ?", {b}).toInt(), 9);
    // Again: the undo's own marks go over the earlier ones.
    EXPECT_EQ(M::Exclude(st.Db(), M::TTable::Caixa, {5, 5, second, true}, "COD_CAIXA = ?", {a}), 1);
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = ?", {a}).toInt(), 5);
    EXPECT_EQ(Count("CAIXA"), 2);
    // A receivable's date of exclusion has its own column.
    const int rec = M::AddReceivable(st.Db(), M::TReceivable{});
    // The mark's column for the date depends on the table: for RECEBER it is REC_DTEXCLUSAO, which
    // the writer picks without the caller naming it.
    M::Exclude(st.Db(), M::TTable::Receber, {7, 7, first}, "REC_CODIGO = ?", {rec});
    EXPECT_FALSE(st.Value("SELECT REC_DTEXCLUSAO FROM RECEBER WHERE REC_CODIGO = ?", {rec}).isNull());
}

// The changes that depend on the row's own columns, each over a row with the discount empty or
// 5,00, the undo's mark empty or set, and the instalment of 10,00 settled or not.
TEST_F(MoneyRowsWriter, AChangeOverTheRowsOwnColumnsTakesTheRowIntoAccount)
{
    const QVariant three = M::Money(Currency(3));
    struct {
        const char* name;
        // No value means the column is left NULL on the new row; in the last member it means that
        // NULL is expected after the change. Zero is a different case from both.
        std::optional<double> before;
        bool undone;
        const char* recebida;
        std::function<void(M::TColumns&)> change;
        std::optional<double> after;
    } cases[] = {
        {"set where empty", {}, false, "N", [&](M::TColumns& c) { c.SetIfNull("VL_DESCONTO", three); }, 3},
        {"kept where set", 5, false, "N", [&](M::TColumns& c) { c.SetIfNull("VL_DESCONTO", three); }, 5},
        {"a value given", 5, false, "N", [&](M::TColumns& c) { c.SetUnlessNull("VL_DESCONTO", three); }, 3},
        {"no value given", 5, false, "N", [](M::TColumns& c) { c.SetUnlessNull("VL_DESCONTO", QVariant()); }, 5},
        {"replaced where set", 5, false, "N", [&](M::TColumns& c) { c.ReplaceIfSet("VL_DESCONTO", three); }, 3},
        {"an empty one stays", {}, false, "N", [&](M::TColumns& c) { c.ReplaceIfSet("VL_DESCONTO", three); }, {}},
        {"while the guard is empty", 5, false, "N",
         [&](M::TColumns& c) { c.SetWhileNull("VL_DESCONTO", "USUARIO_DESFEZ", three); }, 3},
        {"once the guard is set", 5, true, "N",
         [&](M::TColumns& c) { c.SetWhileNull("VL_DESCONTO", "USUARIO_DESFEZ", three); }, 5},
        {"kept on a settled row", 5, false, "S",
         [](M::TColumns& c) { c.KeepWhere("VL_DESCONTO", "BO_RECEBIDA", QStringLiteral("S")); }, 5},
        {"cleared on an open one",
         5,
         false,
         "N",
         [](M::TColumns& c) { c.KeepWhere("VL_DESCONTO", "BO_RECEBIDA", QStringLiteral("S")); },
         {}},
        {"copied", {}, false, "N", [](M::TColumns& c) { c.CopyFrom("VL_DESCONTO", "VL_PARCELA"); }, 10},
        {"lowered", 5, false, "N", [](M::TColumns& c) { c.Add("VL_DESCONTO", -Currency(2)); }, 3},
        {"an empty one not raised", {}, false, "N", [](M::TColumns& c) { c.Add("VL_DESCONTO", Currency(2)); }, {}},
        {"an empty one counted as 0",
         {},
         false,
         "N",
         [](M::TColumns& c) { c.AddFromZero("VL_DESCONTO", -Currency(2)); },
         -2},
    };
    // Each case adds its own instalment, applies a single change by key and reads the discount
    // back. Add on an empty discount leaves it empty, because NULL plus 2 is NULL in SQL, while
    // AddFromZero counts it as 0 and gives -2.
    for (const auto& c : cases) {
        M::TReceivable r;
        r.Valor = Currency(10);
        r.Recebida = QString::fromLatin1(c.recebida);
        // The column is named only when the case has a value, so that an empty discount is a real
        // NULL.
        if (c.before) r.More.Set("VL_DESCONTO", *c.before);
        if (c.undone) r.More.Set("USUARIO_DESFEZ", 7);
        const int key = M::AddReceivable(st.Db(), r);
        M::TColumns set;
        c.change(set);
        // The row counts as changed even where the rule keeps its old value, so a result of 1 does
        // not tell a caller that the column has a new one.
        EXPECT_EQ(M::Change(st.Db(), {M::TTable::Receber, M::TLink::Row, key}, set), 1) << c.name;
        const QVariant after = st.Value("SELECT VL_DESCONTO FROM RECEBER WHERE REC_CODIGO = ?", {key});
        // A NULL read as a number would be 0, so the empty result is checked by itself.
        if (c.after) EXPECT_EQ(after.toDouble(), *c.after) << c.name;
        else EXPECT_TRUE(after.isNull()) << c.name;
    }
    // Only names reach the statement.
    EXPECT_THROW(M::TColumns().SetWhileNull("VL_DESCONTO", "USUARIO_DESFEZ) OR (1=1", 1), rtl::Exception);
    // The source of a copy must be a column, not an expression. Here the builder's own call has to
    // throw, before there is any statement or database.
    EXPECT_THROW(M::TColumns().CopyFrom("VL_DESCONTO", "VL_PARCELA * 2"), rtl::Exception);
}

// The copy starts from the source's columns, and what the caller sets goes over them: customer 5,
// sale 77, instalment 2 and the due date are inherited, while the value 40 and "REST." replace 100
// and "ORIGINAL".
TEST_F(MoneyRowsWriter, ACopiedInstalmentTakesTheSourcesColumnsUnderWhatTheCallerSets)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'MARIA')");
    M::TReceivable source;
    source.Cliente = 5;
    source.NotaFiscal = 77;
    source.Parcela = 2;
    source.Vencimento = kDay;
    source.Descricao = QStringLiteral("ORIGINAL");
    source.Valor = Currency(100);
    const int from = M::AddReceivable(st.Db(), source);
    M::TReceivable rest;
    rest.Valor = Currency(40);
    rest.Descricao = QStringLiteral("REST.");
    // Ties the remainder to the instalment it came from. The caller sets this link itself through
    // More, using the key that AddReceivable returned.
    rest.More.Set("REC_CODIGO_RESTANTE", from);
    const int copy = M::CopyReceivable(st.Db(), from, M::TCopied::SettlementRemainder, rest);
    TQuery q(&st.Db());
    q.SQL.SetText("SELECT COD_CLIENTE, NOTA_FISCAL, PARCELA, DT_VENCIMENTO, DESCRICAO, VL_PARCELA, REC_CODIGO_RESTANTE "
                  "FROM RECEBER "
                  "WHERE REC_CODIGO = :p");
    q.ParamByName("p").SetAsInteger(copy);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 5);
    EXPECT_EQ(q.Fields(1)->AsInteger(), 77);
    EXPECT_EQ(q.Fields(2)->AsInteger(), 2);
    EXPECT_EQ(q.Fields(3)->AsDateTime(), kDay);
    EXPECT_EQ(q.Fields(4)->AsString(), "REST.");
    EXPECT_EQ(q.Fields(5)->AsFloat(), 40.0);
    EXPECT_EQ(q.Fields(6)->AsInteger(), from);
}

// Adding and then settling one receivable must leave two log entries for its key, an "I" followed
// by a "U". The log is written through the object passed as the last argument, whose switch
// decides.
TEST_F(MoneyRowsWriter, AReceivableIsLoggedForReplicationWhenTheSwitchIsOn)
{
    st.dados->ReplicationOn = true;
    const int rec = M::AddReceivable(st.Db(), M::TReceivable{}, st.dados.get());
    M::TSettlement paid;
    paid.Recebida = QStringLiteral("S");
    M::ChangeReceivable(st.Db(), rec, paid, st.dados.get());
    // The inner query orders the entries by REPLICA_CODIGO and LIST joins them with nothing in
    // between, so "IU" checks both the kinds and their order.
    EXPECT_EQ(st.Value("SELECT LIST(REPLICA_TIPO, '') FROM (SELECT REPLICA_TIPO FROM CAD_REPLICA WHERE REPLICA_TABELA "
                       "= 'RECEBER' "
                       "AND REPLICA_ID = ? ORDER BY REPLICA_CODIGO)",
                       {rec})
                  .toString(),
              "IU");
    // With the switch off the receivable is still added, even with the same object passed, but the
    // total below stays at the two entries from before.
    st.dados->ReplicationOn = false;
    M::AddReceivable(st.Db(), M::TReceivable{}, st.dados.get());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_REPLICA WHERE REPLICA_TABELA = 'RECEBER'").toInt(), 2);
}

} // namespace moneyrows

namespace moneyrows {

// The card table's operations: each one all or nothing, inside the cash lock refused whole, and
// a settlement from credit touching only an instalment still open.
TEST_F(MoneyRowsWriter, TheCardTablesPostingsAreWholeOrNothing)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (70, 'JOGADOR')");
    M::TTablePosting p;
    p.Cliente = 70;
    p.Usuario = 3;
    // Half a day after kDay, so a lock dated kDay covers the posting although its moment is later
    // than the lock's midnight.
    p.Agora = kDay + 0.5;
    M::TTableDebitPayment pay;
    // Three forms at once: 20 in cash, 10 on a debit card and 5 left to pay later. The card part
    // needs an account, and none is given.
    pay.Dinheiro = Currency(20);
    pay.CartaoDebito = Currency(10);
    pay.Aprazo = Currency(5);
    // A card form with no account: refused before anything is written.
    EXPECT_THROW(M::PayTableDebit(*st.db->Database(), p, pay), rtl::Exception);
    EXPECT_EQ(Count("RECEBER") + Count("CAIXA") + Count("CAIXA_BANCO"), 0);
    // Inside the cash lock: the instalments written before the cash row go with it.
    pay.CartaoDebito = Currency();
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = ?", {rtl::DateTimeToQDateTime(kDay)});
    EXPECT_THROW(M::PayTableDebit(*st.db->Database(), p, pay), M::ELocked);
    EXPECT_THROW(M::PayTablePrize(*st.db->Database(), p, Currency(36)), M::ELocked);
    EXPECT_EQ(Count("RECEBER") + Count("CAIXA"), 0);
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    // The same posting goes through once the lock is lifted and gives the keys of two instalments:
    // the paid one for the 20 and the open one for the 5. The open one has the higher key.
    const M::TTableDebitRows rows = M::PayTableDebit(*st.db->Database(), p, pay);
    EXPECT_GT(rows.Pago, 0);
    EXPECT_GT(rows.Aberto, rows.Pago);
    // The open instalment settled from a credit of 8: 5 used, the paid one left alone.
    EXPECT_EQ(M::SettleFromCredit(*st.db->Database(), p, rows.Pago, Currency(8)), Currency());
    // The answer is the amount used, not what is left of the credit: of 8 only the 5 owed are
    // taken, and the caller still has 3 to dispose of. On the instalment already paid the answer
    // was zero.
    EXPECT_EQ(M::SettleFromCredit(*st.db->Database(), p, rows.Aberto, Currency(8)), Currency(5));
    EXPECT_EQ(Count("RECEBER"), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S'").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DESCRICAO = 'ABATIMENTO EM DÉBITOS'").toInt(), 1);
}

} // namespace moneyrows
