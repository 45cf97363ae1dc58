// What the cheque status dialogs write: each clearing, cashing and custody by the cheque's kind and
// previous state, the returns, the payments in cash, the exchange discount and the passing on of
// several cheques in one transaction, with the locks, a fault forced half-way and a cheque changed
// by another station.

#include "FinanceStation.h"
#include "finance/cash/ChequeStatusRules.h"
#include "finance/cash/ChequesRules.h"

#include <gtest/gtest.h>

namespace cheque_status_test {

using namespace ChequeStatusRules;
using rtl::Currency;

// Calls the rules behind the status dialogs on cheques stored for the purpose and compares the
// cheque's state, the message and the rows of both cash books with the expected ones. A table of
// cases covers clearing, cash and return, and the later tests cover refusals, the exchange
// arithmetic and the passing on of one or several cheques. The rules are given the key and status
// as listed, and refuse with kChanged if the stored status differs. The books are read back as
// strings in key order, so the order in which a rule writes its rows is part of what is tested.
QString U(const char* s) { return QString::fromUtf8(s); }
// Seconds are zero, so a value built here can be compared exactly with a date read back from the
// database.
rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0)
{
    return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0);
}

// Keeps the station and context shared by the helpers and the tests, both new for each test.
// Cheques start uncleared, with SN_COMPENSADO 'N', because the rules under test are the ones that
// clear them.
class ChequeStatus : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        // Two accounts are needed to tell the account already on the cheque, 1 in the cases, from
        // the one chosen in the dialog, 2.
        for (int conta : {1, 2})
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                    "COD_PAIS, "
                    "COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, '9988', 1, 'SP', '1', 'LOJA')",
                    {conta, QStringLiteral("123%1").arg(conta)});
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // Books() expects this user number on each row it reads.
        ctx.Usuario = 7;
        ctx.Autorizou = 7;
        ctx.Ecf = 1;
        // The table of cases uses this same moment as the dialog's date; the passing-on tests use
        // other times, to show that the typed date is the one that counts.
        ctx.Now = At(2026, 3, 10, 15, 30);
    }
    // Cheque 7 (or `nr`) of `valor` with the key `seq`, issued by customer 3.
    void Cheque(int seq, const QString& status, bool empresa, std::optional<int> conta, double valor = 500,
                std::optional<int> repassado = {}, int nr = 7, rtl::TDateTime predatado = At(2026, 5, 9))
    {
        // A customer's cheque carries customer 3 and a company cheque has none, which decides the
        // customer shown on the exchange rows later. The default due date of 9 May 2026 lies 60
        // days after 10 March, two months of 30 days for the exchange rate. An empty status is
        // stored as NULL.
        st.Exec(
            "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_EMISSAO, DT_PREDATADO, SN_EMPRESA, "
            "STATUS, SN_COMPENSADO, VOLTOU, COD_CONTAS_EMPRESA, COD_CLIENTE, COD_CLIENTE_REPASSADO, COD_DEPARTAMENTO, "
            "CHEQUE_TROCO, TITULAR) VALUES (?, ?, 1, ?, '2026-02-01', ?, ?, ?, 'N', 0, ?, ?, ?, 1, 'N', 'FULANO')",
            {seq, nr, valor, rtl::DateTimeToQDateTime(predatado), empresa ? "S" : "N",
             status.isEmpty() ? QVariant() : QVariant(status), conta ? QVariant(*conta) : QVariant(),
             empresa ? QVariant() : QVariant(3), repassado ? QVariant(*repassado) : QVariant()});
    }
    // Used after refusals and faults, where zero shows that neither book kept a row.
    int Rows()
    {
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt();
    }
    // "table group form description debit credit [account]" of each row, cash first, in key order,
    // every row checked for its date, cheque and number.
    QStringList Books(rtl::TDateTime dated, int nrSeq = 1)
    {
        QStringList out;
        for (const char* t : {"CAIXA", "CAIXA_BANCO"}) {
            const bool caixa = QLatin1String(t) == QLatin1String("CAIXA");
            TQuery q(&st.Db());
            // Both queries return the same columns in the same places, with NULL standing in for
            // the account that the cash book lacks, so one loop reads either. A new column has to
            // go into both at the same position.
            q.SQL.SetText(
                caixa ? QStringLiteral("SELECT COD_SETOR, FORMAPGTO, DESCRICAO, DEBITO, CREDITO, DT_CAIXA, "
                                       "NR_SEQ_CHEQUE, NF, USUARIO_CODIGO, NULL FROM CAIXA ORDER BY COD_CAIXA")
                      : QStringLiteral("SELECT COD_SETOR, FORMA_DEPOSITO, DESCRICAO, DEBITO, CREDITO, DT_CAIXA_BANCO, "
                                       "NR_SEQ_CHEQUE, NF, USUARIO_CODIGO, COD_CONTAS_EMPRESA FROM CAIXA_BANCO "
                                       "ORDER BY COD_CAIXA_BANCO"));
            for (q.Open(); !q.Eof(); q.Next()) {
                EXPECT_EQ(q.Fields(5)->AsDateTime(), dated) << q.Fields(2)->AsString().toStdString();
                EXPECT_EQ(q.Fields(6)->AsInteger(), nrSeq);
                EXPECT_EQ(q.Fields(8)->AsInteger(), 7);
                QString line = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                   .arg(QLatin1String(t))
                                   .arg(q.Fields(0)->AsInteger())
                                   .arg(q.Fields(1)->AsString(), q.Fields(2)->AsString())
                                   .arg(q.Fields(3)->AsFloat())
                                   .arg(q.Fields(4)->AsFloat());
                // Only bank rows name their account, which shows whether the money went to the
                // cheque's account or to the chosen one.
                if (!caixa) line += QStringLiteral(" conta %1").arg(q.Fields(9)->AsInteger());
                out << line;
            }
        }
        return out;
    }
    QString StatusOf(int seq)
    {
        // Without the COALESCE a cheque that has no status would give NULL; with it, an untouched
        // cheque reads "/N".
        return st.Value("SELECT COALESCE(STATUS, '') || '/' || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = ?", {seq})
            .toString();
    }
    // Fails for one cheque only, so the cheques handled before it have already written their rows
    // when the fault comes. That is what lets a test see whether those rows are undone.
    void FailOnCashOf(int nrSeq)
    {
        st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
        st.Db().ExecDirect(
            QStringLiteral("CREATE TRIGGER T_FALHA FOR CAIXA BEFORE INSERT AS BEGIN IF (NEW.NR_SEQ_CHEQUE = %1) "
                           "THEN EXCEPTION E_FALHA; END")
                .arg(nrSeq));
    }

    TFinanceStation st;
    TContext ctx;
};

TEST_F(ChequeStatus, EachDialogSavesTheStateAndWritesItsRows)
{
    const rtl::TDateTime d = At(2026, 3, 10, 15, 30);
    const QString bb = QStringLiteral(" DO BANCO BANCO DO BRASIL");
    enum TDialog { Clearing, Cash, Returned };
    // chequeConta is the account stored on the cheque and chosen the one passed by the dialog. The
    // choice is used by the clearing cases alone; the others fill in Banco, which is not passed
    // on.
    struct TCase {
        const char* name;
        TDialog dialog;
        bool empresa;
        const char* previous;
        std::optional<int> chequeConta;
        TChoice choice;
        std::optional<int> chosen;
        double taxa;
        const char* status; // STATUS/SN_COMPENSADO saved
        QString message;
        QStringList rows;
    };
    // The rows depend on who issued the cheque and where it was. One already passed on clears
    // without any row, because it left the books earlier. One held in the cash goes out as a
    // cheque and comes in as money or at the bank, 500 each way. A company cheque is drawn on its
    // own account 1 though none is chosen. Custody with a fee credits the full 500 and debits the
    // 12.5 in a row of its own, written first.
    const QList<TCase> cases = {
        {"customers' cheque passed on, cleared",
         Clearing,
         false,
         "REPASSADO",
         {},
         TChoice::Banco,
         {},
         0,
         "COMPENSADO BANCO/S",
         kCompensado,
         {}},
        {"customers' cheque in the cash, cashed",
         Clearing,
         false,
         "",
         {},
         TChoice::Dinheiro,
         {},
         0,
         "COMPENSADO DINHEIRO/S",
         kTrocadoCaixa,
         {U("CAIXA -4 CHEQUE CHQ. COMP. TERCEIRO Nº07") + bb + " 500 0",
          U("CAIXA -4 DINHEIRO SAQUE CHQ. TERCEIRO Nº07") + bb + " 0 500"}},
        {"customers' cheque in the cash, cleared at the bank",
         Clearing,
         false,
         "",
         {},
         TChoice::Banco,
         2,
         0,
         "COMPENSADO BANCO/S",
         kCompensadoBanco,
         {U("CAIXA -4 CHEQUE CHQ. COMP. TERCEIRO Nº07") + bb + " 500 0",
          U("CAIXA_BANCO -4 CHEQUE CHQ. COMP. TERCEIRO Nº07 0 500 conta 2")}},
        {"company cheque at the bank",
         Clearing,
         true,
         "",
         1,
         TChoice::Banco,
         {},
         0,
         "COMPENSADO BANCO/S",
         kCompensadoBanco,
         {U("CAIXA_BANCO -4 DINHEIRO BAIXA. CHQ. EMPRESA Nº07 500 0 conta 1")}},
        {"company cheque cashed",
         Clearing,
         true,
         "",
         1,
         TChoice::Dinheiro,
         {},
         0,
         "COMPENSADO DINHEIRO/S",
         kCompensadoDinheiro,
         {U("CAIXA -4 DINHEIRO SAQUE CHQ. EMPRESA Nº07") + bb + " 0 500",
          U("CAIXA_BANCO -4 DINHEIRO BAIXA. CHQ. EMPRESA Nº07 500 0 conta 1")}},
        {"deposited cheque cleared",
         Clearing,
         false,
         "DEPOSITADO EM CONTA",
         1,
         TChoice::Banco,
         {},
         0,
         "COMPENSADO BANCO/S",
         kCompensadoBanco,
         {U("CAIXA_BANCO -4 DEPÓSITO CHQ. COMP. TERCEIRO Nº07 0 500 conta 1"),
          U("CAIXA_BANCO -4 CHEQUE CHQ. COMP. TERCEIRO Nº07 500 0 conta 1")}},
        {"custody without fee",
         Clearing,
         false,
         "",
         {},
         TChoice::Custodia,
         2,
         0,
         "CUSTODIADO BANCO/S",
         kCustodiado,
         {U("CAIXA_BANCO -4 DINHEIRO CHQ.CUSTODIADO TERCEIRO Nº07 0 500 conta 2")}},
        {"custody with a fee",
         Clearing,
         false,
         "",
         {},
         TChoice::Custodia,
         2,
         12.5,
         "CUSTODIADO BANCO/S",
         kCustodiado,
         {U("CAIXA_BANCO -15 TAXA CHQ.CUSTODIADO Nº07 12.5 0 conta 2"),
          U("CAIXA_BANCO -4 DINHEIRO CHQ.CUSTODIADO TERCEIRO Nº07 0 500 conta 2")}},
        {"customers' cheque redeemed in cash",
         Cash,
         false,
         "",
         {},
         TChoice::Banco,
         {},
         0,
         "RECEBIDO EM DINHEIRO/S",
         kRecebidoDinheiro,
         {U("CAIXA -5 CHEQUE BAIXA CHQ. TERCEIRO Nº07") + bb + " 500 0",
          U("CAIXA -5 DINHEIRO RECEB. CHQ. TERCEIRO Nº07") + bb + " 0 500"}},
        {"company cheque paid in cash",
         Cash,
         true,
         "",
         {},
         TChoice::Banco,
         {},
         0,
         "PAGO EM DINHEIRO/S",
         kPagoDinheiro,
         {U("CAIXA -6 DINHEIRO PAGO CHQ. EMPRESA Nº07 500 0")}},
        {"returned unpaid", Returned, false, "", {}, TChoice::Banco, {}, 0, "VOLTOU 1(UMA) VEZ/N", QString(), {}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        // Each case starts with empty tables, since key 1 is used again and Books() reads all
        // rows.
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM CHEQUES");
        Cheque(1, U(t.previous), t.empresa, t.chequeConta);
        // The listed status is the one just stored, so the check for a changed cheque passes and
        // the case reaches the rule itself.
        const TListed l{1, U(t.previous)};
        TDone r;
        if (t.dialog == Clearing) {
            TClearing k;
            k.Choice = t.choice;
            k.Data = d;
            k.Conta = t.chosen;
            k.Taxa = Currency(t.taxa);
            r = Clear(st.Db(), l, k, ctx);
        } else if (t.dialog == Cash) {
            r = PaidInCash(st.Db(), l, d, ctx);
        } else {
            // The return goes through the general SaveState, which gets the new status and the
            // count of 1, writes no book row and gives no message.
            r = SaveState(st.Db(), l, {d, ChequesRules::Status::Voltou1, 1, false});
        }
        ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
        EXPECT_EQ(r.Message, t.message);
        EXPECT_EQ(StatusOf(1), U(t.status));
        EXPECT_EQ(Books(d), t.rows);
        // Each of the three dialogs stamps the cheque's movement date with the date it was given.
        EXPECT_EQ(
            st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 1 AND DT_MOVIMENTO = '2026-03-10 15:30'").toInt(), 1);
    }
    // The fee of the last custody: 12,50 of 500,00 is 2,50 %, and 487,50 received.
    Cheque(2, QString(), false, {});
    ASSERT_TRUE(Clear(st.Db(), {2, QString()}, {TChoice::Custodia, d, 2, Currency(12.5)}, ctx).Ok());
    EXPECT_DOUBLE_EQ(st.Value("SELECT CHEQ_TX_JUROS_TROCA FROM CHEQUES WHERE NR_SEQ = 2").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CHEQ_VL_RECEBIDO FROM CHEQUES WHERE NR_SEQ = 2").toDouble(), 487.5);
    // The cheque had no account; the custody stores the chosen one on it.
    EXPECT_EQ(st.Value("SELECT COD_CONTAS_EMPRESA FROM CHEQUES WHERE NR_SEQ = 2").toInt(), 2);
}

TEST_F(ChequeStatus, RefusalsLeaveTheChequeAndTheBooksAsTheyWere)
{
    const rtl::TDateTime d = At(2026, 3, 10, 15, 30);
    Cheque(1, QString(), false, {});
    // No account for the custody or for the money of a bank clearing.
    EXPECT_EQ(Clear(st.Db(), {1, QString()}, {TChoice::Custodia, d, {}, Currency()}, ctx).Refusal, kInformarBanco);
    // Neither the dialog nor the cheque names an account here. The same choice went through for
    // the cheque passed on, since no money had to be posted for it.
    EXPECT_EQ(Clear(st.Db(), {1, QString()}, {TChoice::Banco, d, {}, Currency()}, ctx).Refusal, kInformarBanco);
    // Changed by another station since the list was read.
    EXPECT_EQ(Clear(st.Db(), {1, QStringLiteral("REPASSADO")}, {TChoice::Dinheiro, d, {}, Currency()}, ctx).Refusal,
              ChequeAcoesRules::kChanged);
    // The cash lock and the account's lock.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-10'");
    // The lock date is included: a clearing on 10 March is refused by a lock up to 10 March.
    EXPECT_EQ(Clear(st.Db(), {1, QString()}, {TChoice::Dinheiro, d, {}, Currency()}, ctx).Refusal,
              U("Impossível salvar. Bloqueado caixa até dia 10/03/2026!"));
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    // Only account 2 is locked, the one the custody below would post to.
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-31' WHERE COD_CONTAS_EMPRESA = 2");
    EXPECT_EQ(Clear(st.Db(), {1, QString()}, {TChoice::Custodia, d, 2, Currency()}, ctx).Refusal,
              U("Impossível salvar. Conta bloqueada até dia 31/03/2026!"));
    // Checked once after all the refusals, so a change left by one of them would show here.
    EXPECT_EQ(StatusOf(1), "/N");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ChequeStatus, ExchangeDiscountsAMonthlyRateOverTheDaysLeft)
{
    // The amount received is valor * (1 - taxa/100)^(dias/30): 1000 * 0.97^2 = 940.90 for two
    // months. It is not 1000 less 6 %, which would be 940.
    EXPECT_EQ(ExchangeReceived(Currency(1000), 3, 60), Currency(940.90));
    EXPECT_EQ(DaysTo(At(2026, 5, 9), At(2026, 3, 10)), 60);
    // On the due date or after it no days are left; the count stops at 0, so a late cheque is
    // worth its face value and never more.
    EXPECT_EQ(DaysTo(At(2026, 5, 9), At(2026, 5, 9)), 0);
    EXPECT_EQ(DaysTo(At(2026, 5, 9), At(2026, 5, 20)), 0);
    EXPECT_EQ(ExchangeReceived(Currency(1000), 3, 0), Currency(1000));
    Cheque(1, QString(), false, {});
    // A rate of 100 % would leave nothing of the cheque and is refused, although the receiver is
    // valid.
    TPassOn p{5, QStringLiteral("JOSE"), At(2026, 3, 10), true, 100};
    EXPECT_EQ(PassOn(st.Db(), {{1, QString()}}, p, ctx).Refusal, kTaxaInvalida);
    // The rate is made valid at the same time, so that the missing receiver is the only reason
    // left to refuse.
    p.Recebedor = -1;
    p.Taxa = 3;
    EXPECT_EQ(PassOn(st.Db(), {{1, QString()}}, p, ctx).Refusal, kSemRecebedor);
    EXPECT_EQ(StatusOf(1), "/N");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ChequeStatus, PassingOnSeveralChequesIsOneTransaction)
{
    // Nine o'clock differs from the 15:30 of ctx.Now, so the checks below show which of the two is
    // written.
    const rtl::TDateTime typed = At(2026, 3, 10, 9, 0);
    Cheque(1, QString(), false, {}, 1000, {}, 11);
    Cheque(2, QString(), false, {}, 1000, {}, 12);
    Cheque(3, QString(), true, 1, 1000, {}, 13);
    // The order 3, 1, 2 is not key order, so the rows can show that the selection order is kept.
    // It also puts cheque 2 last, which the fault and the changed status below rely on.
    const QList<TListed> three = {{3, QString()}, {1, QString()}, {2, QString()}};
    const TPassOn p{5, QStringLiteral("JOSE"), typed, true, 3};

    // A fault on the third cheque's row: nothing of the two before it stays.
    FailOnCashOf(2);
    // Cheques 3 and 1 have been through the rule when the insert for cheque 2 fails; all three
    // must come back as "/N".
    EXPECT_THROW(PassOn(st.Db(), three, p, ctx), std::exception);
    // The trigger has to go, or the successful call further down would fail on the same cheque.
    st.Db().ExecDirect("DROP TRIGGER T_FALHA");
    for (int seq : {1, 2, 3}) EXPECT_EQ(StatusOf(seq), "/N");
    EXPECT_EQ(Rows(), 0);

    // One of them changed by another station since the list was read.
    st.Exec("UPDATE CHEQUES SET STATUS = 'VOLTOU 1(UMA) VEZ' WHERE NR_SEQ = 2");
    // One changed cheque refuses the whole selection, even though the other two still match the
    // list.
    EXPECT_EQ(PassOn(st.Db(), three, p, ctx).Refusal, ChequeAcoesRules::kChanged);
    EXPECT_EQ(StatusOf(1), "/N");
    EXPECT_EQ(Rows(), 0);
    // Puts the stored status back to the one in the list, so that the last call can go through.
    st.Exec("UPDATE CHEQUES SET STATUS = NULL WHERE NR_SEQ = 2");

    const TDone r = PassOn(st.Db(), three, p, ctx);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    EXPECT_EQ(r.Message, kRepassado);
    // Two cash rows for each of the three cheques: the cheque going out and the money coming in.
    EXPECT_EQ(r.Caixa, 6);
    TQuery q(&st.Db());
    q.SQL.SetText(
        QStringLiteral("SELECT NR_SEQ, STATUS, COD_CLIENTE_REPASSADO, DS_REPASSADO, DT_MOVIMENTO, CHEQ_TX_JUROS_TROCA, "
                       "CHEQ_VL_RECEBIDO, CHEQ_VL_JUROS FROM CHEQUES ORDER BY NR_SEQ"));
    int n = 0;
    for (q.Open(); !q.Eof(); q.Next(), ++n) {
        EXPECT_EQ(q.Fields(1)->AsString(), "REPASSADO");
        EXPECT_EQ(q.Fields(2)->AsInteger(), 5);
        EXPECT_EQ(q.Fields(3)->AsString(), "JOSE");
        EXPECT_EQ(q.Fields(4)->AsDateTime(), typed);
        EXPECT_DOUBLE_EQ(q.Fields(5)->AsFloat(), 3);
        // 60 days at 3 % a month give 940.90 received, and the rest, 59.10, is kept as interest.
        // The days are whole calendar days: the typed 09:00 doesn't shorten the 60 to 59 and a
        // fraction.
        EXPECT_DOUBLE_EQ(q.Fields(6)->AsFloat(), 940.90);
        EXPECT_DOUBLE_EQ(q.Fields(7)->AsFloat(), 59.10);
    }
    // Guards against a loop that checked too few rows or none at all.
    EXPECT_EQ(n, 3);
    // In selection order, dated with the typed day.
    QStringList rows;
    TQuery c(&st.Db());
    c.SQL.SetText(QStringLiteral("SELECT COD_SETOR, FORMAPGTO, DESCRICAO, DEBITO, CREDITO, DT_CAIXA, COD_CLIENTE FROM "
                                 "CAIXA ORDER BY COD_CAIXA"));
    for (c.Open(); !c.Eof(); c.Next()) {
        EXPECT_EQ(c.Fields(5)->AsDateTime(), typed);
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(c.Fields(0)->AsInteger())
                    .arg(c.Fields(1)->AsString(), c.Fields(2)->AsString())
                    .arg(c.Fields(3)->AsFloat())
                    .arg(c.Fields(4)->AsFloat())
                    .arg(c.Fields(6)->IsNull() ? QStringLiteral("-") : c.Fields(6)->AsString());
    }
    const QString bb = QStringLiteral(" DO BANCO BANCO DO BRASIL");
    // For each cheque the full 1000 goes out and 940.9 comes in; the 59.10 has no row of its own.
    // The company cheque has no customer, so its outgoing row carries the receiver, 5, and its
    // money row none, while the customers' cheques keep customer 3 on both.
    EXPECT_EQ(rows, QStringList({U("-15 CHEQUE CHQ. EMPRESA Nº13") + bb + " REPASSADO PARA JOSE 1000 0 5",
                                 U("-15 DINHEIRO TROCA. CHQ. EMPRESA Nº13") + bb + " 0 940.9 -",
                                 U("-15 CHEQUE CHQ. TERCEIRO Nº11") + bb + " REPASSADO PARA JOSE 1000 0 3",
                                 U("-15 DINHEIRO TROCA. CHQ. TERCEIRO Nº11") + bb + " 0 940.9 3",
                                 U("-15 CHEQUE CHQ. TERCEIRO Nº12") + bb + " REPASSADO PARA JOSE 1000 0 3",
                                 U("-15 DINHEIRO TROCA. CHQ. TERCEIRO Nº12") + bb + " 0 940.9 3"}));
}

TEST_F(ChequeStatus, PassingOnWithoutExchangeWritesOnlyTheChequeOut)
{
    Cheque(1, QString(), false, {});
    // The fourth value turns the exchange off, and the zero rate is then accepted.
    const TDone r = PassOn(st.Db(), {{1, QString()}}, {5, QStringLiteral("JOSE"), At(2026, 3, 10), false, 0}, ctx);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    // The single row uses group -7 where an exchange uses -15, and it is dated with the typed
    // midnight, not with the time of ctx.Now.
    EXPECT_EQ(Books(At(2026, 3, 10)), QStringList({U("CAIXA -7 CHEQUE CHQ. TERCEIRO Nº07 DO BANCO BANCO DO BRASIL "
                                                     "REPASSADO PARA JOSE 500 0")}));
    // Nothing was received for the cheque, and that is stored as NULL, not as zero or as the full
    // value.
    EXPECT_TRUE(st.Value("SELECT CHEQ_VL_RECEBIDO FROM CHEQUES WHERE NR_SEQ = 1").isNull());
}

} // namespace cheque_status_test
