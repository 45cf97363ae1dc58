// Money carried between the cash book and the accounts, a cheque through its states and a payable
// paid, as one call of the money writer: the rows of each move, every operation against the cash lock and the
// accounts' locks, and a fault forced at each of its statements.

#include "FinanceStation.h"
#include "money/MoneyRows.h"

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
        // New payments never take the fixture's payment 3.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PAGAR_PGTO_ID RESTART WITH 100");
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
    // Cheque 7 of 500,00 in hand, key 5.
    void ChequeInHand()
    {
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_EMISSAO, DT_PREDATADO, SN_EMPRESA, "
                "SN_COMPENSADO, VOLTOU, COD_DEPARTAMENTO, CHEQUE_TROCO, TITULAR) VALUES (5, 7, 1, 500, '2026-02-01', "
                "'2026-05-09', 'N', 'N', 0, 1, 'N', 'FULANO')");
    }
    M::TChequeDeposit Deposit(std::optional<QString> listed = {}) { return {5, 1, kDay, kNow, 7, listed}; }
    // Shift 7 of user 7 closed into register 9: its cash in the cash book, its card on account 2.
    void Shift()
    {
        if (st.Value("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 7").toInt() == 0)
            st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
                "FECHAMENTO_TROCOINICIAL) VALUES (7, 7, 1, '2026-03-10 05:00:00', 0)");
    }
    M::TClosing Closing()
    {
        M::TClosing c;
        c.Fechamento = 7, c.Usuario = 7, c.Conta = 2;
        c.Marks.Usuario = 8, c.Marks.Autorizou = 9, c.Marks.Data = kNow;
        M::TClosingPosting cash;
        cash.Data = kNow, cash.Ecf = 9, cash.Descricao = QStringLiteral("FECHAMENTO DINHEIRO");
        cash.Forma = QStringLiteral("DINHEIRO"), cash.Credito = Currency(500);
        M::TClosingPosting card = cash;
        card.Banco = true, card.Descricao = QStringLiteral("FECHAMENTO CARTÃO"), card.Forma = QStringLiteral("CARTÃO");
        card.Credito = Currency(0), card.Debito = Currency(120);
        c.Postings = {cash, card};
        return c;
    }
    // Change of 50,00 put into register 1 by user 7 while register 9 closes the registers.
    M::TRegisterMovement Supply(int key)
    {
        M::TRegisterMovement m;
        m.Key = key, m.Data = kNow + 1.0 / 86400, m.Descricao = QStringLiteral("TROCO INICIAL");
        m.Forma = QStringLiteral("DINHEIRO"), m.Credito = Currency(50), m.Setor = -18, m.Usuario = 7;
        m.Departamento = 0, m.Ecf = 1;
        return m;
    }
    std::optional<M::TCounterRow> Counter()
    {
        return M::TCounterRow{9, kNow, QStringLiteral("TROCO REPASSADO PARA OPER1")};
    }
    // Payment 3 of instalment 40 (90,00 to supplier 6), paid on the day: 60,00 from the cash and
    // 30,00 from account 1.
    void PaidPayable()
    {
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, PGTO_CODIGO, DT_VENCIMENTO, DT_PAGAMENTO, DESCRICAO) VALUES (40, 1, 1, 90, 90, 'S', 3, "
                "'2026-03-10', '2026-03-10 15:30:00', 'ENERGIA')");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, "
                "PGTO_CODIGO) VALUES (90, '2026-03-10 15:30:00', 'ENERGIA', 60, 0, 'DINHEIRO', 2, 3)");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, COD_CONTAS_EMPRESA, DESCRICAO, DEBITO, "
                "CREDITO, FORMA_DEPOSITO, COD_SETOR, PGTO_CODIGO) VALUES (90, '2026-03-10 15:30:00', 1, 'ENERGIA', "
                "30, 0, 'DEPÓSITO', 2, 3)");
    }
    // The payment's rows the undo changed: its movements excluded and its instalment reopened.
    int Undone()
    {
        return st
            .Value("SELECT (SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NOT NULL) + (SELECT COUNT(*) "
                   "FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NOT NULL) + (SELECT COUNT(*) FROM "
                   "PARCELAS_PAGAR WHERE BO_RECEBIDA = 'N') FROM RDB$DATABASE")
            .toInt();
    }
    // Instalment 41 (100,00 to pay), open.
    void OpenPayable()
    {
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, DT_VENCIMENTO, DESCRICAO, COD_SETOR) VALUES (41, 1, 1, 100, 100, 'N', '2026-03-10', "
                "'ALUGUEL', 2)");
    }
    // A payment of `chave` on the day by user 7 on register 1, from account 1.
    M::TPayablePayment Payment(int chave, const char* descricao)
    {
        M::TPayablePayment p;
        M::TPayableShare s;
        s.Row.Chave = chave, s.Row.Descricao = QLatin1String(descricao), s.Row.Setor = 2;
        p.Shares = {s};
        p.Data = kNow, p.Usuario = 7, p.UsuarioParcelas = 7, p.Marcou = 7, p.Ecf = 1, p.Conta = 1;
        return p;
    }
    // Instalment 41 paid: 40,00 from the cash, 30,00 from account 1 and an own cheque of 30,00.
    M::TPayablePayment PaidWithCashBankAndCheque()
    {
        M::TPayablePayment p = Payment(41, "ALUGUEL");
        M::TPayableShare& s = p.Shares.first();
        s.Valores.Receber = Currency(100), s.Valores.Dinheiro = Currency(40), s.Valores.Banco = Currency(30);
        s.Valores.Cheque = Currency(30);
        s.Postings = {{false, QStringLiteral("DINHEIRO"), QStringLiteral("ALUGUEL"), Currency(40), Currency(0)},
                      {true, QStringLiteral("DEPÓSITO"), QStringLiteral("ALUGUEL"), Currency(30), Currency(0)}};
        M::TPaymentCheque own;
        own.NrCheque = 901, own.Banco = 1, own.Conta = 1, own.Valor = Currency(30), own.Empresa = QStringLiteral("S");
        p.Given = {own};
        p.PaymentCheques = {{false, QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE DA EMPRESA Nº 901 - ALUGUEL"),
                             Currency(0), Currency(0)}};
        return p;
    }
    // Payment 3 of instalment 40 paid again with 90,00 from the cash.
    M::TPayablePayment PaidAgain()
    {
        M::TPayablePayment p = Payment(40, "ENERGIA");
        M::TPayableShare& s = p.Shares.first();
        s.Valores.Receber = Currency(90), s.Valores.Dinheiro = Currency(90);
        s.Postings = {{false, QStringLiteral("DINHEIRO"), QStringLiteral("ENERGIA"), Currency(90), Currency(0)}};
        p.Redo = M::TPaymentRedone{3, {}};
        return p;
    }
    // The rows a payment wrote: movements and cheques added, movements excluded, instalments settled
    // by another payment than 3.
    int Paid()
    {
        return Count() - 2 + st.Value("SELECT COUNT(*) - 1 FROM CHEQUES").toInt() +
               st.Value("SELECT (SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NOT NULL) + (SELECT COUNT(*) "
                        "FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NOT NULL) + (SELECT COUNT(*) FROM PARCELAS_PAGAR "
                        "WHERE BO_RECEBIDA = 'S' AND PGTO_CODIGO <> 3) FROM RDB$DATABASE")
                   .toInt();
    }
    // 40,00 of user 7 moved to user 8, in the cash or on an account.
    M::TRegisterTransfer ToUser(std::optional<int> conta)
    {
        M::TRegisterTransfer t;
        t.De = 7, t.Para = 8, t.DeLogin = QStringLiteral("OPER1"), t.ParaLogin = QStringLiteral("OPER2");
        t.Data = kNow, t.Valor = Currency(40), t.Forma = QStringLiteral("DINHEIRO"), t.Ecf = 1, t.Conta = conta;
        return t;
    }
    // Every operation of the cash and account family, ready to run once Prepare wrote what it needs.
    struct TOperation {
        const char* Name;
        std::function<void()> Run;
        int Rows;          // the rows it writes or marks
        int Statements;    // its writes of CAIXA, CAIXA_BANCO, CHEQUES and PARCELAS_PAGAR
        bool Undo = false; // counted as the rows it changed (Undone), else as the rows of the books (Count)
        std::function<void()> Setup = {};  // run after Prepare: the state the operation starts from
        std::function<int()> Changed = {}; // counts its rows where neither count does
    };
    M::TChequeClearing Clearing(M::TClearedBy by, std::optional<int> conta)
    {
        M::TChequeClearing k;
        k.Cheque = {5, QString()}, k.Choice = by, k.Data = kNow, k.Conta = conta, k.Usuario = 7, k.Ecf = 1;
        return k;
    }
    // Cheque 5 cleared at the bank on account 1, as the list shows it.
    void ChequeCleared()
    {
        st.Exec("UPDATE CHEQUES SET STATUS = 'COMPENSADO BANCO', SN_COMPENSADO = 'S', COD_CONTAS_EMPRESA = 1 WHERE "
                "NR_SEQ = 5");
    }
    // Cheque 5 with its entry in the cash and a movement on account 1.
    void ChequeMoved()
    {
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, "
                "NR_SEQ_CHEQUE) VALUES (91, '2026-03-10 15:30:00', 'CHQ. TERCEIRO', 0, 500, 'CHEQUE', -3, 5)");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, COD_CONTAS_EMPRESA, DESCRICAO, DEBITO, "
                "CREDITO, FORMA_DEPOSITO, COD_SETOR, NR_SEQ_CHEQUE) VALUES (91, '2026-03-10 15:30:00', 1, "
                "'CHQ. TERCEIRO', 0, 500, 'CHEQUE', -8, 5)");
    }
    // The reversal's rows: its movements excluded and the cheque gone.
    int Reversed()
    {
        return st
            .Value("SELECT (SELECT COUNT(*) FROM CAIXA WHERE NR_SEQ_CHEQUE = 5 AND USUARIO_EXCLUIU IS NOT NULL) + "
                   "(SELECT COUNT(*) FROM CAIXA_BANCO WHERE NR_SEQ_CHEQUE = 5 AND USUARIO_EXCLUIU IS NOT NULL) + 1 - "
                   "(SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 5) FROM RDB$DATABASE")
            .toInt();
    }
    QList<TOperation> Operations()
    {
        return {
            {"deposit", [this] { M::DepositCash(st.Db(), 2, Move("60,00")); }, 2, 2},
            {"withdrawal", [this] { M::WithdrawToCash(st.Db(), 1, Move("25,75"), "SAQUE CONTA 1"); }, 2, 2},
            // the transfer's exit is pointed at its entry afterwards
            {"transfer", [this] { M::TransferBetweenAccounts(st.Db(), Transfer()); }, 2, 3},
            // the cheque is marked before its rows are written
            {"cheque deposit", [this] { M::DepositCheque(st.Db(), Deposit()); }, 2, 3},
            {"closing", [this] { M::PostClosing(st.Db(), Closing()); }, 2, 2},
            // the cheque, then its cash entry
            {"cheque recorded",
             [this] {
                 M::TChequeRow chq;
                 chq.Key = 6, chq.NrCheque = 8, chq.CodBanco = 1, chq.Valor = Currency(120);
                 M::TCashMovement cash;
                 cash.Data = kNow, cash.Descricao = QStringLiteral("CHEQ. TERCEIRO Nº08 DO BANCO BANCO DO BRASIL");
                 cash.Credito = Currency(120), cash.Forma = QStringLiteral("CHEQUE"), cash.Setor = -3;
                 cash.Usuario = 7;
                 M::RecordCheque(st.Db(), chq, cash);
             },
             2, 2},
            {"register supply", [this] { M::RecordRegisterMovement(st.Db(), Supply(70), Counter()); }, 2, 2},
            // the instalment locked, the two movements excluded, the instalment reopened
            {"payment undone",
             [this] {
                 M::UndoPayment(st.Db(), 3, 0, {8, 9, kNow});
             },
             3, 4, true},
            // Each cheque state first locks the cheque, an update that changes nothing and the
            // first of its statements.
            // the cheque marked, then its exit from the cash and its entry on account 1
            {"cheque cleared at the bank", [this] { M::ClearCheque(st.Db(), Clearing(M::TClearedBy::Banco, 1)); }, 2,
             4},
            // the cheque marked, its exit as a cheque and its entry as money
            {"cheque cleared into the cash",
             [this] { M::ClearCheque(st.Db(), Clearing(M::TClearedBy::Dinheiro, std::nullopt)); }, 2, 4},
            {"cheque back unpaid",
             [this] {
                 M::SetChequeState(st.Db(), {{5, QString()}, kNow, QStringLiteral("VOLTOU 1(UMA) VEZ"), 1, false});
             },
             0, 2},
            {"cheque paid in cash",
             [this] {
                 M::ChequePaidInCash(st.Db(), {5, QString()}, kNow, 7, 1);
             },
             2, 4},
            {"cheque passed on and exchanged",
             [this] {
                 M::TChequePassOn o;
                 o.Cheques = {{5, QString()}}, o.Recebedor = 0, o.Nome = QStringLiteral("FACTORING");
                 o.Data = kNow, o.Trocado = true, o.Taxa = 2, o.Usuario = 7, o.Ecf = 1;
                 M::PassOnCheques(st.Db(), o);
             },
             2, 4},
            // the clearing undone in the cash, the cheque back as a cheque, out of account 1,
            // then the cheque in hand again
            {"cheque returned",
             [this] {
                 M::ReturnCheque(st.Db(), {5, QStringLiteral("COMPENSADO BANCO")}, kDay, {7, 1, kNow});
             },
             3, 5, false, [this] { ChequeCleared(); }},
            // its two movements excluded; the delete of the cheque is not one of the counted writes
            {"cheque reversed",
             [this] {
                 M::ReverseCheque(st.Db(), {5, QString()}, {8, 9, kNow});
             },
             3, 3, false, [this] { ChequeMoved(); }, [this] { return Reversed(); }},
            // the cheque given, the instalment settled, its cash and bank rows, the cheque's own
            {"payable paid", [this] { M::PayPayable(st.Db(), PaidWithCashBankAndCheque()); }, 5, 5, false,
             [this] { OpenPayable(); }, [this] { return Paid(); }},
            // the earlier payment's two movements excluded, the instalment settled, its cash row
            {"payable paid again",
             [this] { M::PayPayable(st.Db(), PaidAgain()); },
             4,
             4,
             false,
             {},
             [this] { return Paid(); }},
            {"cash moved to another user", [this] { M::TransferBetweenUsers(st.Db(), ToUser(std::nullopt)); }, 2, 2},
            {"account 1 moved to another user", [this] { M::TransferBetweenUsers(st.Db(), ToUser(1)); }, 2, 2}};
    }
    // STATUS of cheque 5 and whether it is still there: what a refused operation leaves as it was.
    QString ChequeState()
    {
        return st.Value("SELECT COALESCE(MAX(COALESCE(STATUS, '-')), 'gone') FROM CHEQUES WHERE NR_SEQ = 5").toString();
    }
    // The rows written besides the fixture's two movements and its cheque.
    int Written(const TOperation& op)
    {
        if (op.Changed) return op.Changed();
        return op.Undo ? Undone() : Count() - 2 + st.Value("SELECT COUNT(*) - 1 FROM CHEQUES").toInt();
    }
    void Prepare()
    {
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CHEQUES");
        st.Exec("DELETE FROM PARCELAS_PAGAR");
        st.Exec("DELETE FROM CAD_FECHAMENTO");
        ChequeInHand();
        Shift();
        PaidPayable();
    }
    // "table group account description debit credit link" of every row, cash first, key order; the
    // link is the cash row a bank row names or the bank row a transfer's row points at.
    QStringList Rows()
    {
        QStringList out;
        TQuery q(&st.Db());
        q.SQL.SetText(
            "SELECT 'CAIXA', COD_SETOR, COD_CONTAS_EMPRESA, DESCRICAO, DEBITO, CREDITO, NULL, NULL, "
            "COD_DEPARTAMENTO, USUARIO_CODIGO, ECF_CODIGO, FORMAPGTO, DT_CAIXA, COD_CAIXA FROM CAIXA UNION ALL "
            "SELECT 'BANCO', COD_SETOR, COD_CONTAS_EMPRESA, DESCRICAO, DEBITO, CREDITO, TRANSACAO_CODIGO, "
            "ID_REFCAIXABANCO, COD_DEPARTAMENTO, USUARIO_CODIGO, ECF_CODIGO, FORMA_DEPOSITO, "
            "DT_CAIXA_BANCO, COD_CAIXA_BANCO FROM CAIXA_BANCO ORDER BY 1 DESC, 14");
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
    const std::function<M::TPair()> ops[] = {
        [this] { return M::DepositCash(st.Db(), 2, Move("60,00")); },
        [this] { return M::WithdrawToCash(st.Db(), 1, Move("25,75"), "SAQUE CONTA 1"); },
        [this] { return M::TransferBetweenAccounts(st.Db(), Transfer()); }};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM CAIXA");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_ID RESTART WITH 10");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_BANCO_ID RESTART WITH 20");
        const M::TPair p = ops[i]();
        EXPECT_EQ(p.First, c.keys.First) << c.name;
        EXPECT_EQ(p.Second, c.keys.Second) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
    }
}

// The cheque in hand deposited: marked on the account, its exit from the cash and its entry in the
// bank; refused, writing nothing, when it is not as the list showed it or no longer there.
TEST_F(MoneyRowsCash, AChequeDepositedLeavesTheCashForTheAccountOnce)
{
    ChequeInHand();
    EXPECT_THROW(M::DepositCheque(st.Db(), Deposit(QStringLiteral("REPASSADO"))), M::EChanged);
    EXPECT_EQ(Count(), 0);
    const M::TPair p = M::DepositCheque(st.Db(), Deposit(QString()));
    EXPECT_GT(p.First, 0);
    EXPECT_EQ(Rows(), (QStringList{"CAIXA|-8|1|CHQ. TERCEIRO Nº07 DEPOSITADO|500|0|||1|7||CHEQUE",
                                   "BANCO|-8|1|CHQ. TERCEIRO Nº07 DEPOSITADO|0|500|||1|7||CHEQUE"}));
    EXPECT_EQ(st.Value("SELECT STATUS || '|' || COD_CONTAS_EMPRESA FROM CHEQUES WHERE NR_SEQ = 5").toString(),
              "DEPOSITADO EM CONTA|1");
    // A second station that listed it in hand deposits nothing.
    EXPECT_THROW(M::DepositCheque(st.Db(), Deposit(QString())), M::EChanged);
    st.Exec("DELETE FROM CHEQUES");
    EXPECT_THROW(M::DepositCheque(st.Db(), Deposit()), M::ENotFound);
    EXPECT_EQ(Count(), 2);
}

// The closing's postings on the central register; a shift closed again excludes its earlier set.
TEST_F(MoneyRowsCash, AClosingPostedAgainKeepsOneLiveSet)
{
    Shift();
    M::PostClosing(st.Db(), Closing());
    const QStringList once = {"CAIXA|-19||FECHAMENTO DINHEIRO|0|500|||0|7|9|DINHEIRO",
                              "BANCO|-19|2|FECHAMENTO CARTÃO|120|0|||0|7|9|CARTÃO"};
    EXPECT_EQ(Rows(), once);
    M::PostClosing(st.Db(), Closing());
    EXPECT_EQ(Rows(), (QStringList{once[0], once[0], once[1], once[1]}));
    EXPECT_EQ(st.Value("SELECT LIST(USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU, ' ') FROM (SELECT USUARIO_EXCLUIU, "
                       "USUARIO_AUTORIZOU FROM CAIXA UNION ALL SELECT USUARIO_EXCLUIU, USUARIO_AUTORIZOU FROM "
                       "CAIXA_BANCO)")
                  .toString(),
              "8/9 8/9")
        << "the first set excluded, the second live";
}

// The register's movement, with the counter-row of change put in while another register closes
// them all: out of the closing register first, then into this one under the caller's key.
TEST_F(MoneyRowsCash, ARegistersChangeIsMirroredOutOfTheClosingRegister)
{
    st.Db().ExecDirect("ALTER SEQUENCE GEN_CAIXA_ID RESTART WITH 10");
    const M::TRegisterPosted alone = M::RecordRegisterMovement(st.Db(), Supply(5));
    EXPECT_EQ(alone.CodCaixa, 5);
    EXPECT_EQ(alone.CounterRow, 0);
    st.Exec("DELETE FROM CAIXA");
    const M::TRegisterPosted mirrored = M::RecordRegisterMovement(st.Db(), Supply(5), Counter());
    EXPECT_EQ(mirrored.CodCaixa, 5);
    EXPECT_EQ(mirrored.CounterRow, 11);
    EXPECT_EQ(
        st.Value("SELECT LIST(R, ' ; ') FROM (SELECT COD_CAIXA || '|' || ECF_CODIGO || '|' || DESCRICAO || '|' || "
                 "CAST(DEBITO AS NUMERIC(15,2)) || '|' || CAST(CREDITO AS NUMERIC(15,2)) || '|' || COD_SETOR || "
                 "'|' || USUARIO_CODIGO || '|' || FORMAPGTO AS R FROM CAIXA ORDER BY DT_CAIXA)")
            .toString(),
        "11|9|TROCO REPASSADO PARA OPER1|50.00|0.00|-18|7|DINHEIRO ; 5|1|TROCO INICIAL|0.00|50.00|-18|7|DINHEIRO");
}

// Each operation against each lock: refused with the screens' message and nothing written, or,
// where it writes no row of the locked book, written.
TEST_F(MoneyRowsCash, EveryOperationIsRefusedInsideALockOfABookItWritesAndWritesNothing)
{
    const QString cash = QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 10/03/2026!");
    const QString account = QString::fromUtf8("Impossível salvar. Conta bloqueada até dia 10/03/2026!");
    const QString cashExclusion = QString::fromUtf8("Impossível excluir. Bloqueado caixa até dia 10/03/2026!");
    const QString none;
    struct {
        const char* lock;
        const char* sql;
        QStringList refusals; // by operation, in their order; empty: written
    } cases[] = {
        {"cash",
         "UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-10'",
         {cash, cash, none, cash, cash, cash, cash, cashExclusion, cash, cash, none, cash, cash, cash, cashExclusion,
          cash, cashExclusion, cash, none}},
        {"account 1",
         "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-10' WHERE COD_CONTAS_EMPRESA = 1",
         {none, account, account, account, none, none, none, account, account, none, none, none, none, account, account,
          account, account, none, account}},
        {"account 2",
         "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-10' WHERE COD_CONTAS_EMPRESA = 2",
         {account, none, account, none, account, none, none, none, none, none, none, none, none, none, none, none, none,
          none, none}},
        {"every book the day before",
         "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-09'",
         {none, none, none, none, none, none, none, none, none, none, none, none, none, none, none, none, none, none,
          none}},
    };
    const QList<TOperation> ops = Operations();
    for (const auto& c : cases) {
        ASSERT_EQ(c.refusals.size(), ops.size()) << c.lock;
        for (int i = 0; i < ops.size(); ++i) {
            st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
            st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
            Prepare();
            if (ops[i].Setup) ops[i].Setup();
            const QString before = ChequeState();
            if (QLatin1String(c.lock).startsWith(QLatin1String("every")))
                st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-09'");
            st.Exec(QLatin1String(c.sql));
            st.Db().StartTransaction();
            QString refusal;
            try {
                ops[i].Run();
            } catch (const M::ELocked& e) {
                refusal = e.Message();
            }
            EXPECT_TRUE(st.Db().InTransaction()) << c.lock << " " << ops[i].Name;
            st.Db().Commit();
            EXPECT_EQ(refusal, c.refusals[i]) << c.lock << " " << ops[i].Name;
            EXPECT_EQ(Written(ops[i]), refusal.isEmpty() ? ops[i].Rows : 0) << c.lock << " " << ops[i].Name;
            if (!refusal.isEmpty()) {
                EXPECT_EQ(ChequeState(), before) << c.lock << " " << ops[i].Name << ": the cheque stays as it was";
            }
        }
    }
}

// A fault at each statement of an operation (a trigger raising at the n-th write of CAIXA,
// CAIXA_BANCO or CHEQUES inside the caller's transaction) leaves no row, the cheque in hand and the
// caller's transaction open.
TEST_F(MoneyRowsCash, AFaultAtAnyStatementOfAnOperationLeavesNothingWritten)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_MOVIMENTO 'movimento recusado'");
    for (const char* table : {"CAIXA", "CAIXA_BANCO", "CHEQUES", "PARCELAS_PAGAR"})
        st.Db().ExecDirect(
            QStringLiteral("CREATE TRIGGER T_TESTE_%1 FOR %1 BEFORE INSERT OR UPDATE AS "
                           "DECLARE N INTEGER; BEGIN "
                           "N = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'N') AS INTEGER), 0) + 1; "
                           "RDB$SET_CONTEXT('USER_TRANSACTION', 'N', N); "
                           "IF (N = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHA') AS INTEGER)) THEN "
                           "EXCEPTION E_TESTE_MOVIMENTO; END")
                .arg(QLatin1String(table)));
    const QList<TOperation> ops = Operations();
    for (const TOperation& op : ops)
        for (int n = 1; n <= op.Statements + 1; ++n) {
            // One past the last statement no fault is raised: the operation is whole.
            const bool fault = n <= op.Statements;
            st.Db().StartTransaction();
            Prepare();
            if (op.Setup) op.Setup();
            const QString before = ChequeState();
            // Counted from here: the fixture's own cheque is not one of the operation's writes.
            st.Value("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'N', 0) FROM RDB$DATABASE");
            st.Value("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHA', ?) FROM RDB$DATABASE", {n});
            bool raised = false;
            try {
                op.Run();
            } catch (const std::exception&) {
                raised = true;
            }
            EXPECT_EQ(raised, fault) << op.Name << " at " << n;
            EXPECT_TRUE(st.Db().InTransaction()) << op.Name << " at " << n;
            EXPECT_EQ(Written(op), fault ? 0 : op.Rows) << op.Name << " at " << n;
            if (fault) { EXPECT_EQ(ChequeState(), before) << op.Name << " at " << n; }
            st.Db().Rollback();
        }
}

} // namespace moneyrowscash
