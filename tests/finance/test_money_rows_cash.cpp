// Money carried between the cash book and the accounts as one call of the money writer: the rows
// of each move, every move against the cash lock and the accounts' locks, and a fault forced at
// each of its statements.

#include "FinanceStation.h"
#include "finance/rows/MoneyRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace moneyrowscash {

using rtl::Currency;
namespace M = MoneyRows;

const rtl::TDateTime kDay = rtl::EncodeDate(2026, 3, 10);
const rtl::TDateTime kNow = kDay + rtl::EncodeTime(15, 30, 0, 0);

class MoneyRowsCash : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        for (int conta : {1, 2})
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                    "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, '9988', 1, 'SP', '1', "
                    "'LOJA')",
                    {conta, QStringLiteral("123%1").arg(conta)});
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    }
    M::TAccountMove Move(const char* valor)
    {
        M::TAccountMove m;
        m.Data = kNow;
        m.Valor = rtl::StrToCurr(QLatin1String(valor));
        m.Departamento = 3;
        m.Usuario = 7;
        m.Ecf = 1;
        return m;
    }
    M::TAccountTransfer Transfer()
    {
        M::TAccountTransfer t;
        t.Origem = 1, t.Destino = 2, t.Data = kNow, t.Valor = Currency(75), t.Usuario = 7;
        t.DescricaoSaida = QStringLiteral("TRANSFERÊNCIA PARA CONTA 2");
        t.DescricaoEntrada = QStringLiteral("TRANSFERÊNCIA DA CONTA 1");
        return t;
    }
    // The moves of the family, by name.
    struct TOperation {
        const char* Name;
        std::function<M::TPair()> Run;
    };
    QList<TOperation> Operations()
    {
        return {{"deposit", [this] { return M::DepositCash(st.Db(), 2, Move("60,00")); }},
                {"withdrawal", [this] { return M::WithdrawToCash(st.Db(), 1, Move("25,75"), "SAQUE CONTA 1"); }},
                {"transfer", [this] { return M::TransferBetweenAccounts(st.Db(), Transfer()); }}};
    }
    // "table group account description debit credit link" of every row, cash first, key order; the
    // link is the cash row a bank row names or the bank row a transfer's row points at.
    QStringList Rows()
    {
        QStringList out;
        TQuery q(&st.Db());
        q.SQL.SetText("SELECT 'CAIXA', COD_SETOR, COD_CONTAS_EMPRESA, DESCRICAO, DEBITO, CREDITO, NULL, NULL, "
                      "COD_DEPARTAMENTO, USUARIO_CODIGO, ECF_CODIGO, FORMAPGTO, DT_CAIXA FROM CAIXA UNION ALL "
                      "SELECT 'BANCO', COD_SETOR, COD_CONTAS_EMPRESA, DESCRICAO, DEBITO, CREDITO, TRANSACAO_CODIGO, "
                      "ID_REFCAIXABANCO, COD_DEPARTAMENTO, USUARIO_CODIGO, ECF_CODIGO, FORMA_DEPOSITO, "
                      "DT_CAIXA_BANCO FROM CAIXA_BANCO");
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList f;
            for (int i = 0; i < 12; ++i) f << q.Fields(i)->AsString();
            EXPECT_EQ(q.Fields(12)->AsDateTime(), kNow) << f.join(' ').toStdString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    int Count()
    {
        return st.Value("SELECT (SELECT COUNT(*) FROM CAIXA) + (SELECT COUNT(*) FROM CAIXA_BANCO) FROM RDB$DATABASE")
            .toInt();
    }
    TFinanceStation st;
};

TEST_F(MoneyRowsCash, EachMoveWritesItsPairOfRowsLinkedToEachOther)
{
    st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_ID RESTART WITH 10");
    st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_BANCO_ID RESTART WITH 20");
    struct {
        const char* name;
        M::TPair keys;
        QStringList rows;
    } cases[] = {
        {"deposit",
         {11, 21},
         {"CAIXA|-13|2|DEPÓSITO DINHEIRO EM CONTA|60|0|||3|7|1|DINHEIRO",
          "BANCO|-13|2|DEPÓSITO DE DINHEIRO EM CONTA|0|60|11||3|7|1|DINHEIRO"}},
        {"withdrawal",
         {11, 21},
         {"CAIXA|-20||SAQUE CONTA 1|0|25,75|||3|7|1|DINHEIRO",
          "BANCO|-20|1|SAQUE PARA CAIXA|25,75|0|11||0|7|1|DINHEIRO"}},
        {"transfer",
         {21, 22},
         {"BANCO|13|1|TRANSFERÊNCIA PARA CONTA 2|75|0||22|0|7||DINHEIRO",
          "BANCO|13|2|TRANSFERÊNCIA DA CONTA 1|0|75||21|0|7||DINHEIRO"}},
    };
    const QList<TOperation> ops = Operations();
    for (int i = 0; i < ops.size(); ++i) {
        const auto& c = cases[i];
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM CAIXA");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_ID RESTART WITH 10");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_BANCO_ID RESTART WITH 20");
        const M::TPair p = ops[i].Run();
        EXPECT_EQ(p.First, c.keys.First) << c.name;
        EXPECT_EQ(p.Second, c.keys.Second) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
    }
}

// Each move against each lock: refused with the screens' message and nothing written, or, where
// the move writes no row of the locked book, written.
TEST_F(MoneyRowsCash, EveryMoveIsRefusedInsideALockOfABookItWritesAndWritesNothing)
{
    const QString cash = QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 10/03/2026!");
    const QString account = QString::fromUtf8("Impossível salvar. Conta bloqueada até dia 10/03/2026!");
    struct {
        const char* lock;
        std::function<void()> set;
        QString deposit, withdrawal, transfer; // empty: written
    } cases[] = {
        {"cash", [this] { st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-10'"); }, cash, cash, QString()},
        {"account 1",
         [this] { st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-10' WHERE COD_CONTAS_EMPRESA = 1"); },
         QString(), account, account},
        {"account 2",
         [this] { st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-10' WHERE COD_CONTAS_EMPRESA = 2"); },
         account, QString(), account},
        {"the day before",
         [this] {
             st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-09'");
             st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-09'");
         },
         QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        const QList<TOperation> ops = Operations();
        const QString expected[] = {c.deposit, c.withdrawal, c.transfer};
        for (int i = 0; i < ops.size(); ++i) {
            st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
            st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
            st.Exec("DELETE FROM CAIXA_BANCO");
            st.Exec("DELETE FROM CAIXA");
            c.set();
            st.Db().StartTransaction();
            QString refusal;
            try {
                ops[i].Run();
            } catch (const M::ELocked& e) {
                refusal = e.Message();
            }
            EXPECT_TRUE(st.Db().InTransaction()) << c.lock << " " << ops[i].Name;
            st.Db().Commit();
            EXPECT_EQ(refusal, expected[i]) << c.lock << " " << ops[i].Name;
            EXPECT_EQ(Count(), refusal.isEmpty() ? 2 : 0) << c.lock << " " << ops[i].Name;
        }
    }
}

// A fault at each statement of a move (a trigger raising at the n-th write of CAIXA or CAIXA_BANCO
// inside the caller's transaction) leaves no row and the caller's transaction open.
TEST_F(MoneyRowsCash, AFaultAtAnyStatementOfAMoveLeavesNothingWritten)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_MOVIMENTO 'movimento recusado'");
    for (const char* table : {"CAIXA", "CAIXA_BANCO"})
        st.Db().ExecDirect(
            QStringLiteral("CREATE TRIGGER T_TESTE_%1 FOR %1 BEFORE INSERT OR UPDATE AS "
                           "DECLARE N INTEGER; BEGIN "
                           "N = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'N') AS INTEGER), 0) + 1; "
                           "RDB$SET_CONTEXT('USER_TRANSACTION', 'N', N); "
                           "IF (N = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHA') AS INTEGER)) THEN "
                           "EXCEPTION E_TESTE_MOVIMENTO; END")
                .arg(QLatin1String(table)));
    const QList<TOperation> ops = Operations();
    const int statements[] = {2, 2, 3}; // the transfer's exit is pointed at its entry afterwards
    for (int i = 0; i < ops.size(); ++i)
        for (int n = 1; n <= statements[i] + 1; ++n) {
            // One past the last statement no fault is raised: the move is whole.
            const bool fault = n <= statements[i];
            st.Db().StartTransaction();
            st.Value("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHA', ?) FROM RDB$DATABASE", {n});
            bool raised = false;
            try {
                ops[i].Run();
            } catch (const std::exception&) {
                raised = true;
            }
            EXPECT_EQ(raised, fault) << ops[i].Name << " at " << n;
            EXPECT_TRUE(st.Db().InTransaction()) << ops[i].Name << " at " << n;
            EXPECT_EQ(Count(), fault ? 0 : 2) << ops[i].Name << " at " << n;
            st.Db().Rollback();
        }
}

} // namespace moneyrowscash
