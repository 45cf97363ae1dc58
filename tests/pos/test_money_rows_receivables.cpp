// The receivables' money rows through their one writer, on a real database: a checkout of two
// instalments, the first settled with interest, discount and the customer's credit, the second in
// part (cash and debit card, the rest left as a new instalment), the first settlement undone, the
// first instalment and the rest renegotiated into a new plan and that renegotiation undone. After
// each step every column of every money row, of the replication log and of the customer's
// balances is checked against a committed dump made from the postings as they stood before they
// became operations of the writer.

#include "MoneyRowsSale.h"
#include "finance/cash/ChequesRules.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/ReceberDesfazerRules.h"
#include "finance/receivables/ReparcelamentoRules.h"
#include "money/MoneyRows.h"
#include "pos/cadFecharVendaGrava.h"
#include "tests/support/Golden.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/Station.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace moneyrowsreceivables {

using rtl::Currency;

const rtl::TDateTime kDay = rtl::EncodeDate(2026, 3, 10);
const rtl::TDateTime kNow = kDay + rtl::EncodeTime(15, 30, 0, 0);
const rtl::TDateTime kLater = rtl::EncodeDate(2026, 3, 12) + rtl::EncodeTime(9, 0, 0, 0);

class TReceivablesStation : public TStation {
public:
    TReceivablesStation()
    {
        WriteConfig();
        Open();
    }
    TDatabase& Db() { return *dados->Dados; }
    TdadosF& Dados() { return *dados; }
    void Exec(const QString& sql, const QVariantList& params = {}) { Db().ExecSQL(sql, params); }
};

// Every column of every row of the money tables, of the replication log and of the customers'
// balances, nulls left out, keys in order. A moment taken from the clock reads "<agora>".
QString Dump(TDatabase& db)
{
    return salerows::DumpByValue(db, {{"CAIXA", "COD_CAIXA"},
                                      {"CAIXA_BANCO", "COD_CAIXA_BANCO"},
                                      {"RECEBER", "REC_CODIGO"},
                                      {"CHEQUES", "NR_SEQ"},
                                      {"PARCELAS_PAGAR", "CD_CONTASPAGAR"},
                                      {"CAD_REPLICA", "REPLICA_CODIGO"},
                                      {"CLIENTES", "COD_CLIENTE", "COD_CLIENTE, CLI_CREDITO, CLI_CREDITO_PAGAR"}});
}

class MoneyRowsReceivablesGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (1, 'CONSUMIDOR', "
                "'ATIVO', 0)");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (5, 'MARIA', 'ATIVO', 50)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1000', '5', "
                "'9901', '7', 1, 'SP', '1', 'LOJA')");
        // Fixed keys, so that the dump does not depend on the template's generators.
        for (const char* g :
             {"GEN_CAIXA_ID", "GEN_CAIXA_BANCO_ID", "GEN_RECEBER_ID", "GEN_CHEQUES_ID", "GEN_RECTO_CODIGO_ID",
              "GEN_RECTO_ORIGEM_ID", "GEN_PARCELASPAGAR_ID", "GEN_REPLICA_ID", "GEN_REPARCELAMENTO_RECEBER_ID"})
            st.Db().ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(QLatin1String(g)));
        st.Db().ExecDirect(QStringLiteral("DELETE FROM CAD_REPLICA"));
    }

    // Every write of a money row, a replication row or a balance counts; the armed one fails.
    void InstallFaults()
    {
        TDatabase& db = st.Db();
        db.ExecDirect(QStringLiteral("CREATE EXCEPTION E_FALHA_LINHA 'falha forçada'"));
        for (const char* t :
             {"CAIXA", "CAIXA_BANCO", "RECEBER", "CHEQUES", "PARCELAS_PAGAR", "CAD_REPLICA", "CLIENTES"})
            db.ExecDirect(
                QStringLiteral("CREATE TRIGGER T_FALHA_%1 FOR %1 ACTIVE BEFORE INSERT OR UPDATE OR DELETE "
                               "POSITION 0 AS DECLARE n INTEGER; DECLARE x INTEGER; BEGIN "
                               "IF (RDB$GET_CONTEXT('USER_SESSION', 'FALHA_EM') IS NOT NULL) THEN BEGIN "
                               "n = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'FALHA_N') AS INTEGER), 0) + 1; "
                               "x = RDB$SET_CONTEXT('USER_SESSION', 'FALHA_N', n); "
                               "IF (n = CAST(RDB$GET_CONTEXT('USER_SESSION', 'FALHA_EM') AS INTEGER)) THEN "
                               "EXCEPTION E_FALHA_LINHA; END END")
                    .arg(QLatin1String(t)));
    }
    // The write `at` (1 the first) fails from now on; null: none.
    void Arm(const QVariant& at)
    {
        TDatabase& db = st.Db();
        db.QueryValue(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALHA_N', NULL) FROM RDB$DATABASE"));
        db.QueryValue(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALHA_EM', ?) FROM RDB$DATABASE"), {at});
    }

    TReceivablesStation st;
};

BaixaReceberGrava::TAmbiente Station()
{
    BaixaReceberGrava::TAmbiente a;
    a.Usuario = 7;
    a.Departamento = 1;
    a.Ecf = 1;
    a.Agora = kNow;
    a.Replicacao = true;
    return a;
}

// The steps of the receivables' day on sale 123, each through the caller the screens use.
struct TDay {
    TReceivablesStation& st;
    int First = 0, Second = 0, Rest = 0, Renegotiation = 0;

    TDatabase& Db() { return st.Db(); }
    void Checkout()
    {
        Sell();
        Pay();
    }
    void Sell() { moneyrowssale::InsertSale(Db(), 123, 1); }
    // Paid in cash and by debit card on account 1, two instalments left.
    void Pay()
    {
        cadFecharVendaGrava::TClosing c = moneyrowssale::CashCardAndTwoInstalments(Db(), 123, 1);
        cadFecharVendaGrava::Record(Db(), c);
        TQuery q(&Db());
        q.SQL.SetText(QStringLiteral(
            "SELECT REC_CODIGO FROM RECEBER WHERE NOTA_FISCAL = 123 AND BO_RECEBIDA = 'N' ORDER BY REC_CODIGO"));
        q.Open();
        First = q.Fields(0)->AsInteger();
        q.Next();
        Second = q.Fields(0)->AsInteger();
    }
    // Sale 124 paid in cash, by a customer's cheque and from the customer's credit, 1,00 given to
    // charity, two instalments left: every kind of row the checkout writes.
    void PayWithChequeAndCredit()
    {
        if (Db().QueryValue(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 124")).toInt() == 0)
            moneyrowssale::InsertSale(Db(), 124, 1);
        cadFecharVendaGrava::TClosing c = moneyrowssale::CashCardAndTwoInstalments(Db(), 124, 1);
        c.Money.Dinheiro = Currency(30);
        c.Money.Banco = Currency();
        c.Money.CredCli = Currency(10);
        c.Money.Cheque = Currency(20);
        c.Money.Restante = Currency(40);
        c.InstalmentValue = Currency(20);
        ChequesRules::TCheque q;
        q.NrCheque = 555;
        q.CodBanco = 1;
        q.Valor = Currency(20);
        q.Predatado = rtl::EncodeDate(2026, 3, 20);
        q.Titular = QStringLiteral("JOSÉ");
        c.Cheques << q;
        c.Donation = Currency(1);
        cadFecharVendaGrava::Record(Db(), c);
    }
    // The first instalment with interest and discount, paid in cash and from the customer's credit.
    void SettleWhole()
    {
        BaixaReceberGrava::TBaixa b;
        b.Origem = BaixaReceberGrava::Origem::Manual;
        b.RecCodigo = First;
        b.Parcela = Currency(30);
        b.Juros = rtl::StrToCurr(QStringLiteral("1,50"));
        b.Desconto = rtl::StrToCurr(QStringLiteral("0,50"));
        b.Receber = Currency(31);
        b.Dinheiro = Currency(21);
        b.CredCli = Currency(10);
        b.DtPgto = kNow;
        b.UsuarioRecebeu = 7;
        b.DiasAtraso = 3;
        BaixaReceberGrava::Post(Db(), b, Station());
    }
    // The second in part: cash and debit card on account 1, 10 left as a new instalment.
    void SettlePart()
    {
        BaixaReceberGrava::TBaixa b;
        b.Origem = BaixaReceberGrava::Origem::Manual;
        b.RecCodigo = Second;
        b.Parcela = Currency(30);
        b.Receber = Currency(20);
        b.Dinheiro = Currency(12);
        b.Banco = Currency(8);
        b.Tipo = QStringLiteral("CARTÃO DÉBITO");
        b.Conta = 1;
        b.Restante = Currency(10);
        b.DtPgto = kNow;
        b.UsuarioRecebeu = 7;
        Rest = BaixaReceberGrava::Post(Db(), b, Station()).RestanteCodigo;
    }
    void Undo(int recCodigo)
    {
        ReceberDesfazerRules::UndoSettlements(st.Dados(), {{recCodigo, true, false}}, {7, 7, kLater});
    }
    // The open instalments renegotiated into two.
    void Renegotiate(const QList<int>& open)
    {
        ReparcelamentoRules::TContexto ctx;
        ctx.Usuario = 7;
        ctx.CodCliente = 5;
        ctx.CodDepartamento = 1;
        ctx.CodSetor = 1;
        ctx.Agora = kLater;
        const QList<ReparcelamentoRules::TParcelaPlano> plan = {
            {1, rtl::EncodeDate(2026, 4, 12), Currency(20), QStringLiteral("REPARC. 1/2, REF OS:123.123")},
            {2, rtl::EncodeDate(2026, 5, 12), Currency(20), QStringLiteral("REPARC. 2/2, REF OS:123.123")}};
        QList<ReceberDesfazerRules::TLinhaVista> rows;
        for (int k : open) rows.append(ReceberDesfazerRules::TLinhaVista{k});
        Renegotiation = ReparcelamentoRules::Confirma(Db(), ctx, rows, plan);
    }
    // Excluded from the receivables' list, settled as the list shows it.
    void Exclude(int recCodigo, bool baixada)
    {
        ReceberDesfazerRules::ExcludeRows(st.Dados(), {{recCodigo, baixada, false}}, {7, 7, kLater}, false);
    }
    // Undone from its first new row.
    void UndoRenegotiation()
    {
        const int planRow = Db().QueryValue(QStringLiteral("SELECT MIN(REC_CODIGO) FROM RECEBER WHERE "
                                                           "REC_REPARCELAMENTO = ? AND STATUS IS NULL"),
                                            {Renegotiation})
                                .toInt();
        if (!ReparcelamentoRules::Desfaz(Db(), ReparcelamentoRules::TModo::Receber, planRow))
            throw rtl::Exception(QStringLiteral("no renegotiation"));
    }
};

TEST_F(MoneyRowsReceivablesGolden, SettlementsTheirUndoAndARenegotiationLeaveTheRowsOfTheReference)
{
    QString dump;
    auto step = [&](const char* name) { dump += QStringLiteral("-- ") + QLatin1String(name) + '\n' + Dump(st.Db()); };
    TDay day{st};
    day.Checkout();
    day.SettleWhole();
    day.SettlePart();
    ASSERT_GT(day.Rest, 0);
    step("settled whole and in part");
    day.Undo(day.First);
    step("the first settlement undone");
    day.Renegotiate({day.First, day.Rest});
    ASSERT_GT(day.Renegotiation, 0);
    step("renegotiated");
    day.UndoRenegotiation();
    step("renegotiation undone");
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + QStringLiteral("/linhas_dinheiro_receber.txt"), dump));
}

// An instalment settled in part excluded with its movements and its remainder, and one settled
// whole excluded.
TEST_F(MoneyRowsReceivablesGolden, ExclusionsLeaveTheRowsOfTheReference)
{
    TDay day{st};
    day.Checkout();
    day.SettleWhole();
    day.SettlePart();
    ASSERT_GT(day.Rest, 0);
    day.Exclude(day.Second, true);
    day.Exclude(day.First, true);
    EXPECT_TRUE(golden::Matches(
        QStringLiteral(MIRAV_POS_GOLDEN_DIR) + QStringLiteral("/linhas_dinheiro_receber_exclusao.txt"), Dump(st.Db())));
}

// The message a call ends with: the text of what it raised; empty when accepted.
QString Outcome(const std::function<void()>& call)
{
    try {
        call();
        return QString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

TEST_F(MoneyRowsReceivablesGolden, EachOperationInsideALockedPeriodIsRefusedWithItsMessageAndWritesNothing)
{
    TDatabase& db = st.Db();
    if (db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CONFIGURACOES")).toInt() == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    TDay day{st};
    enum TLock { Cash, Account };
    const QString cash = QStringLiteral("Impossível salvar. Bloqueado caixa até dia 31/03/2026!");
    const QString account = QStringLiteral("Impossível salvar. Conta bloqueada até dia 31/03/2026!");
    // In order: what each case needs is prepared before the lock; a renegotiation posts no
    // movement, so neither lock stops it.
    const struct {
        const char* Operation;
        TLock Lock;
        std::function<void()> Prepare, Call;
        QString Refusal;
    } cases[] = {
        {"checkout with cash", Cash, [&] { day.Sell(); }, [&] { day.Pay(); }, cash},
        {"checkout by card", Account, [] {}, [&] { day.Pay(); }, account},
        {"checkout with a cheque", Cash, [] {}, [&] { day.PayWithChequeAndCredit(); }, cash},
        {"settle in cash", Cash, [&] { day.Pay(); }, [&] { day.SettleWhole(); }, cash},
        {"settle in part by card", Account, [] {}, [&] { day.SettlePart(); }, account},
        {"undo a settlement in cash", Cash, [&] { day.SettleWhole(); }, [&] { day.Undo(day.First); },
         QStringLiteral("Impossível excluir. Bloqueado caixa até dia 31/03/2026!")},
        {"undo a settlement by card", Account, [&] { day.SettlePart(); }, [&] { day.Undo(day.Second); }, account},
        {"exclude an instalment settled in part", Cash, [] {}, [&] { day.Exclude(day.Second, true); },
         QStringLiteral("Impossível excluir. Bloqueado caixa até dia 31/03/2026!")},
        {"exclude it by its card movement", Account, [] {}, [&] { day.Exclude(day.Second, true); }, account},
        {"renegotiate", Cash, [] {}, [&] { day.Renegotiate({day.Rest}); }, QString()},
        {"undo a renegotiation", Account, [] {}, [&] { day.UndoRenegotiation(); }, QString()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Operation);
        k.Prepare();
        st.Exec(k.Lock == Cash ? "UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-31'"
                               : "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-31' WHERE COD_CONTAS_EMPRESA = 1");
        const QString before = Dump(db);
        EXPECT_EQ(Outcome(k.Call), k.Refusal);
        if (!k.Refusal.isEmpty()) { EXPECT_EQ(Dump(db), before); }
        st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
        st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
    }
}

TEST_F(MoneyRowsReceivablesGolden, AFaultAtEveryRowOfEachOperationLeavesNothingWritten)
{
    TDatabase& db = st.Db();
    TDay day{st};
    day.Checkout();
    InstallFaults();
    auto arm = [&](const QVariant& at) { Arm(at); };
    const struct {
        const char* Operation;
        std::function<void()> Call;
    } operations[] = {
        {"checkout with a cheque and the customer's credit", [&] { day.PayWithChequeAndCredit(); }},
        {"settle with interest, discount and credit", [&] { day.SettleWhole(); }},
        {"settle in part, by card, with a rest", [&] { day.SettlePart(); }},
        {"undo a settlement", [&] { day.Undo(day.First); }},
        {"renegotiate",
         [&] {
             day.Renegotiate({day.First, day.Rest});
         }},
        {"undo a renegotiation", [&] { day.UndoRenegotiation(); }},
        {"exclude an instalment settled in part", [&] { day.Exclude(day.Second, true); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.Operation);
        // The fault at the first row, then the second, ... until the operation runs past its last.
        bool done = false;
        for (int at = 1; !done && at < 100; ++at) {
            SCOPED_TRACE(at);
            const QString before = Dump(db);
            arm(at);
            const QString outcome = Outcome(op.Call);
            done = outcome.isEmpty();
            if (!done) {
                arm(QVariant());
                EXPECT_EQ(Dump(db), before);
            }
        }
        arm(QVariant());
        EXPECT_TRUE(done);
    }
}

// The checkout's rows are written in the order of its steps, and the one that fails is named by
// the label of its step, as the cashier reads it.
TEST_F(MoneyRowsReceivablesGolden, AFaultInTheCheckoutIsToldByTheStepOfTheRowThatFailed)
{
    TDay day{st};
    InstallFaults();
    const struct {
        int At;
        const char* Row;
        const char* Label;
    } cases[] = {
        {3, "the payment row", "FECHAR VENDA 22 - "},      {4, "the cash received", "FECHAR VENDA 15 - "},
        {5, "the cheque received", "FECHAR VENDA 18 - "},  {6, "the cheque's own row", "FECHAR VENDA 22 - "},
        {7, "the first instalment", "FECHAR VENDA 23 - "}, {8, "the second instalment", "FECHAR VENDA 23 - "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Row);
        Arm(k.At);
        try {
            day.PayWithChequeAndCredit();
            ADD_FAILURE() << "recorded";
        } catch (const cadFecharVendaGrava::EStepFailed& e) {
            EXPECT_EQ(e.Label, QLatin1String(k.Label));
        }
        Arm(QVariant());
    }
    ASSERT_EQ(Outcome([&] { day.PayWithChequeAndCredit(); }), QString());
    // Recorded once: the charity's payable, and the credit taken from the balance of 50.
    TQuery q(&st.Db());
    q.SQL.SetText(QStringLiteral("SELECT VLR_PARCELA, DESCRICAO FROM PARCELAS_PAGAR WHERE NOTA_FISCAL = 124"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0)->AsCurrency(), Currency(1));
    EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("TROCO SOLIDÁRIO"));
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(
        Currency(
            st.Db().QueryValue(QStringLiteral("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 5")).toDouble()),
        Currency(40));
}

} // namespace moneyrowsreceivables
