// What the cheque console writes: the return of a cheque in each of its states, the locks and a
// fault forced half-way, two stations on one cheque, the clearing without movement, the marks,
// the exclusion of a cheque and the interest of a returned cheque.

#include "FinanceStation.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/cash/ChequeAcoesRules.h"

#include <gtest/gtest.h>

namespace cheque_acoes_test {

using namespace ChequeAcoesRules;
using rtl::Currency;

// Drives the cheque rules directly against a test database and then reads the tables back to see
// what they wrote. A test stores a cheque in a chosen state and calls a rule with the key and the
// status a station had listed. It then checks the result's refusal, the two books CAIXA and
// CAIXA_BANCO, and the cheque's own row. A status that no longer matches the stored one is refused
// with kChanged, so the listed status has to be the one just written. The interest test at the end
// needs no database.
QString U(const char* s) { return QString::fromUtf8(s); }
// A TDateTime is a day number plus a fraction of a day, so date and time are simply added. Seconds
// stay at zero, which lets the tests compare for exact equality.
rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0)
{
    return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0);
}

// Holds one station and one context, which googletest builds anew for each test, so a test may
// change ctx or add a trigger without putting it back in the C++ objects. The helpers write the
// starting cheque and turn the books into short strings that can be compared as lists.
class ChequeAcoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UPDATE OR INSERT works whether or not bank 1 is already there. The name matters, since
        // it is part of the descriptions the tests expect.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1234', '9988', 1, 'SP', '1', 'LOJA')");
        // The lock tests set DT_BLOQUEIO with a plain UPDATE, which would change nothing if the
        // table had no row.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // User and authorizer are the same here; the exclusion test sets another authorizer to
        // tell the two columns apart.
        ctx.Usuario = 7;
        ctx.Autorizou = 7;
        ctx.Ecf = 1;
        // The time of day matters: a return confirmed for 8 March at midnight is expected in the
        // books at 15:30 of 8 March, the confirmed day with the time of Now.
        ctx.Now = At(2026, 3, 10, 15, 30);
    }
    // Cheque 7 of 150,00 with the key `seq`.
    void Cheque(int seq, const QString& status, bool empresa, std::optional<int> conta, int voltou = 0)
    {
        // The 150 is split into 140 received and 10 of interest, so that a reversal of the amount
        // received can be told from one of the full value. An empty status is stored as NULL, and
        // a missing account as NULL too. The movement date of 5 March differs from the other dates
        // used, which shows whether a rule touched it.
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_EMISSAO, DT_PREDATADO, SN_EMPRESA, "
                "STATUS, SN_COMPENSADO, VOLTOU, DT_MOVIMENTO, COD_CONTAS_EMPRESA, CHEQ_VL_RECEBIDO, CHEQ_VL_JUROS, "
                "COD_CLIENTE, COD_DEPARTAMENTO, CHEQUE_TROCO, DS_REPASSADO) VALUES (?, 7, 1, 150, '2026-02-01', "
                "'2026-03-01', ?, ?, 'S', ?, '2026-03-05 10:00', ?, 140, 10, 5, 1, 'N', 'FULANO')",
                {seq, empresa ? "S" : "N", status.isEmpty() ? QVariant() : QVariant(status), voltou,
                 conta ? QVariant(*conta) : QVariant()});
    }
    // Counts both books together, so zero means that no money row was left in either.
    int Rows()
    {
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt();
    }
    // "setor descricao debito credito" of each row of a book, in key order.
    QStringList Book(const char* table, const char* dateColumn, const char* forma)
    {
        // Each row is also checked for date, cheque key 1 and document number 7, so this helper
        // suits only tests whose rows belong to the cheque with key 1. ORDER BY 1 sorts by the
        // first selected column, COD_SETOR, which puts a -9 row before a -4 row whatever the order
        // of writing.
        QStringList out;
        TQuery q(&st.Db());
        q.SQL.SetText(
            QStringLiteral("SELECT COD_SETOR, DESCRICAO, DEBITO, CREDITO, %2, %3, NR_SEQ_CHEQUE, NF FROM %1 ORDER BY 1")
                .arg(QLatin1String(table), QLatin1String(dateColumn), QLatin1String(forma)));
        for (q.Open(); !q.Eof(); q.Next()) {
            EXPECT_EQ(q.Fields(4)->AsDateTime(), At(2026, 3, 8, 15, 30)) << q.Fields(1)->AsString().toStdString();
            EXPECT_EQ(q.Fields(6)->AsInteger(), 1);
            EXPECT_EQ(q.Fields(7)->AsString(), "7");
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.Fields(0)->AsInteger())
                       .arg(q.Fields(5)->AsString(), q.Fields(1)->AsString())
                       .arg(q.Fields(2)->AsFloat())
                       .arg(q.Fields(3)->AsFloat());
        }
        return out;
    }
    // Makes the next insert into the given book fail inside the database, as a real fault would,
    // in the middle of a rule's work. The exception has to exist before the trigger that names it.
    void FailOn(const char* table)
    {
        st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
        st.Db().ExecDirect(QStringLiteral("CREATE TRIGGER T_FALHA FOR %1 BEFORE INSERT AS BEGIN EXCEPTION E_FALHA; END")
                               .arg(QLatin1String(table)));
    }

    TFinanceStation st;
    TContext ctx;
};

// Each case gives the cheque's state and the exact rows expected in each book. The returned
// custody shows why both amounts are stored: 140 leaves the cash and the 10 of the fee comes back
// to the bank account, together the cheque's 150.
TEST_F(ChequeAcoes, ReturnWritesTheRowsOfEachStateDatedWithTheConfirmedDay)
{
    struct TCase {
        const char* status;
        bool empresa;
        std::optional<int> conta;
        QStringList caixa, banco;
    } cases[] = {
        {"COMPENSADO DINHEIRO",
         false,
         1,
         {U("-9 CHEQUE CHQ. TERCEIRO Nº07 RETORNADO P/EMPRESA 0 150"),
          U("-4 DINHEIRO EXTORNO CHQ. COMPENSADO Nº07 DO BANCO BANCO DO BRASIL 150 0")},
         {}},
        {"CUSTODIADO BANCO",
         false,
         1,
         {U("-15 DINHEIRO EXTORNO CHQ.CUSTODIADO Nº07 DO BANCO BANCO DO BRASIL 140 0")},
         {U("-15 TAXA RETORNO CHQ. CUSTODIADO Nº07 DEPOSITADO 0 10")}},
        {"DEPOSITADO EM CONTA",
         false,
         1,
         {U("-9 CHEQUE CHQ. TERCEIRO Nº07 RETORNADO P/EMPRESA 0 150")},
         {U("-8 CHEQUE RETORNO CHQ. Nº07 DEPOSITADO 150 0")}},
        {"COMPENSADO BANCO",
         true,
         1,
         {U("-4 DINHEIRO EXTORNO CHQ. COMPENSADO Nº07 DO BANCO BANCO DO BRASIL 150 0")},
         {U("-8 CHEQUE RETORNO CHQ. EMPRESA Nº07 SACADO 0 150")}},
        {"VOLTOU 1(UMA) VEZ", false, std::nullopt, {U("-9 CHEQUE CHQ. TERCEIRO Nº07 RETORNADO P/EMPRESA 0 150")}, {}},
        // Cleared without movement: no money was posted, so no reversal either.
        {"COMPENSADO S/ MOV.", false, std::nullopt, {U("-9 CHEQUE CHQ. TERCEIRO Nº07 RETORNADO P/EMPRESA 0 150")}, {}},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.status);
        // Emptied for each case, because the cheque reuses key 1 and Book reads the whole table.
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM CHEQUES");
        // The state of a cheque returned once goes with a VOLTOU count of 1; the other states
        // start at 0.
        Cheque(1, U(k.status), k.empresa, k.conta, QString(k.status).startsWith("VOLTOU") ? 1 : 0);
        const TResult r = Return(st.Db(), {1, U(k.status)}, At(2026, 3, 8), ctx);
        ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
        EXPECT_EQ(Book("CAIXA", "DT_CAIXA", "FORMAPGTO"), k.caixa);
        EXPECT_EQ(Book("CAIXA_BANCO", "DT_CAIXA_BANCO", "FORMA_DEPOSITO"), k.banco);
        // One string checks five columns at once, and COALESCE is needed because joining NULL
        // makes the whole string NULL. After the return the status is empty, the cheque is not
        // cleared and the account is gone, while the VOLTOU count stays. A third party's cheque
        // loses the name it was passed to and gives "N00-", or "N10-" when it had already been
        // returned once; a company cheque keeps the name and gives "N00FULANO".
        EXPECT_EQ(st.Value("SELECT COALESCE(STATUS, '') || SN_COMPENSADO || VOLTOU || COALESCE(COD_CONTAS_EMPRESA, 0) "
                           "|| COALESCE(DS_REPASSADO, '-') FROM CHEQUES WHERE NR_SEQ = 1")
                      .toString(),
                  QStringLiteral("N") + (QString(k.status).startsWith("VOLTOU") ? "1" : "0") + "0" +
                      (k.empresa ? "FULANO" : "-"));
        // The return leaves the cheque's movement date as it was, although its book rows carry the
        // confirmed day.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE DT_MOVIMENTO = '2026-03-05 10:00'").toInt(), 1);
    }
}

TEST_F(ChequeAcoes, OwnChequeReturnDatesItsPayableInstalments)
{
    Cheque(1, "COMPENSADO BANCO", true, 1);
    // The cheque is tied to payable 40 and payment 9. The return finds the instalments through the
    // first and copies the second to the cash row.
    st.Exec("UPDATE CHEQUES SET CD_CONTASPAGAR = 40, PGTO_CODIGO = 9 WHERE NR_SEQ = 1");
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, DT_PAGAMENTO) VALUES (40, 1, '2026-03-03')");
    ASSERT_TRUE(Return(st.Db(), {1, "COMPENSADO BANCO"}, At(2026, 3, 8), ctx).Ok());
    // The payment date goes from 3 March to 1 February, the issue date that Cheque() writes, and
    // not to the day of the return.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 40 AND DT_PAGAMENTO = '2026-02-01'")
                  .toInt(),
              1);
    EXPECT_EQ(st.Value("SELECT PGTO_CODIGO FROM CAIXA WHERE COD_SETOR = -4").toInt(), 9);
}

TEST_F(ChequeAcoes, ReturnRefusedByTheLocksOrAFaultLeavesEverythingAsItWas)
{
    Cheque(1, "DEPOSITADO EM CONTA", false, 1);
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-08'");
    TResult r = Return(st.Db(), {1, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx);
    // The lock includes its own day: a return dated 8 March is refused by a lock up to 8 March.
    EXPECT_EQ(r.Refusal, U("Impossível salvar. Bloqueado caixa até dia 08/03/2026!"));
    // Each lock is lifted before the next is set, so that each refusal can come from one cause
    // only.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-09' WHERE COD_CONTAS_EMPRESA = 1");
    r = Return(st.Db(), {1, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx);
    EXPECT_EQ(r.Refusal, U("Impossível salvar. Conta bloqueada até dia 09/03/2026!"));
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
    FailOn("CAIXA_BANCO");
    // A database fault comes out as an exception and not as a Refusal, so callers have to handle
    // both.
    EXPECT_ANY_THROW(Return(st.Db(), {1, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx));
    EXPECT_EQ(Rows(), 0);
    // The status and account are still those of before, so the cheque's own update was undone
    // together with the book rows.
    EXPECT_EQ(st.Value("SELECT STATUS || COD_CONTAS_EMPRESA FROM CHEQUES WHERE NR_SEQ = 1").toString(),
              "DEPOSITADO EM CONTA1");
}

TEST_F(ChequeAcoes, TwoStationsReturningOneChequeWriteOneSet)
{
    Cheque(1, "DEPOSITADO EM CONTA", false, 1);
    TDatabase other;
    // The same parameters open a second connection to the same database, which plays the other
    // station.
    other.Params = st.Db().Params;
    other.Open();
    // Both listed the cheque deposited; the first to return wins, the other finds it changed.
    ASSERT_TRUE(Return(other, {1, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx).Ok());
    const TResult r = Return(st.Db(), {1, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx);
    EXPECT_EQ(r.Refusal, kChanged);
    // The two rows are those of the first return, one in each book; the refused one added none.
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(ClearWithoutMovement(st.Db(), {1, "DEPOSITADO EM CONTA"}, ctx).Refusal, kChanged);

    // At the same moment: the other station's return still open holds the cheque; this one gives
    // up after the lock time-out with the message and writes nothing.
    Cheque(2, "DEPOSITADO EM CONTA", false, 1);
    TDatabase waiting;
    waiting.Params = st.Db().Params;
    // Limits how long this connection waits for a locked row. Without a limit the call below could
    // wait for a commit that comes later in this same thread.
    waiting.Params << "LOCK TIMEOUT=1";
    waiting.Open();
    // The transaction opened here stays open after Return, so the cheque's row remains locked
    // until the Commit below.
    other.StartTransaction();
    ASSERT_TRUE(Return(other, {2, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx).Ok());
    EXPECT_EQ(Return(waiting, {2, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx).Refusal, kChanged);
    other.Commit();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE NR_SEQ_CHEQUE = 2").toInt() +
                  st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE NR_SEQ_CHEQUE = 2").toInt(),
              2);
    // The same answer for another reason: the lock is gone, but the committed status no longer
    // matches the listed one.
    EXPECT_EQ(Return(waiting, {2, "DEPOSITADO EM CONTA"}, At(2026, 3, 8), ctx).Refusal, kChanged);
}

TEST_F(ChequeAcoes, ClearWithoutMovementAndMarksPostNoMoney)
{
    Cheque(1, "", false, std::nullopt);
    // Cheque() stores 'S', so it is set to 'N' first; otherwise the 'S' expected below would prove
    // nothing.
    st.Exec("UPDATE CHEQUES SET SN_COMPENSADO = 'N' WHERE NR_SEQ = 1");
    ASSERT_TRUE(ClearWithoutMovement(st.Db(), {1, ""}, ctx).Ok());
    EXPECT_EQ(st.Value("SELECT STATUS || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(),
              "COMPENSADO S/ MOV.S");
    // The clearing stamps the movement date with ctx.Now, unlike a return, which keeps the old
    // date.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE DT_MOVIMENTO = '2026-03-10 15:30'").toInt(), 1);
    EXPECT_EQ(ClearWithoutMovement(st.Db(), {2, ""}, ctx).Refusal, kChanged); // no such cheque
    SetMark(st.Db(), 1, 2);
    EXPECT_EQ(st.Value("SELECT CHEQUE_MARCACAO FROM CHEQUES WHERE NR_SEQ = 1").toInt(), 2);
    // Mark 0 removes the mark: the column goes back to NULL and does not hold a zero.
    SetMark(st.Db(), 1, 0);
    EXPECT_TRUE(st.Value("SELECT CHEQUE_MARCACAO FROM CHEQUES WHERE NR_SEQ = 1").isNull());
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ChequeAcoes, ExcludeMarksTheMovementsAndDeletesTheChequeUnlessRefused)
{
    Cheque(1, "DEPOSITADO EM CONTA", false, 1);
    // One row in each book, both dated 5 March, so that each book's lock can be tried against a
    // row of its own.
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DEBITO, CREDITO, COD_SETOR, NR_SEQ_CHEQUE) VALUES (1, "
            "'2026-03-05', 150, 0, -8, 1)");
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, COD_CONTAS_EMPRESA, DT_CAIXA_BANCO, DEBITO, CREDITO, COD_SETOR, "
            "NR_SEQ_CHEQUE) VALUES (1, 1, '2026-03-05', 0, 150, -8, 1)");
    // Gives 1 while the cheque is there and 0 once it is deleted.
    const QString unchanged = "SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 1";

    // A row in a locked period, of either book, refuses the whole exclusion.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-05'");
    // The date that counts is that of the stored movement, 5 March, and not the day of the
    // exclusion in ctx.Now.
    EXPECT_EQ(Exclude(st.Db(), {1, "DEPOSITADO EM CONTA"}, ctx).Refusal,
              U("Impossível excluir. Bloqueado caixa até dia 05/03/2026!"));
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-06'");
    EXPECT_EQ(Exclude(st.Db(), {1, "DEPOSITADO EM CONTA"}, ctx).Refusal,
              U("Impossível salvar. Conta bloqueada até dia 06/03/2026!"));
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
    // Received in a settlement still standing.
    st.Exec("UPDATE CHEQUES SET RECTO_CODIGO = 30 WHERE NR_SEQ = 1");
    // The cheque and the instalment share settlement code 30. As long as that instalment is
    // received and not excluded, the cheque can't be removed.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, RECTO_CODIGO, BO_RECEBIDA, VL_PARCELA) VALUES (1, 30, 'S', 150)");
    EXPECT_EQ(Exclude(st.Db(), {1, "DEPOSITADO EM CONTA"}, ctx).Refusal, CaixaAcoesRules::kUndoReceivable);
    EXPECT_EQ(st.Value(unchanged).toInt(), 1);
    // None of the three refusals marked a cash row on its way out.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NOT NULL").toInt(), 0);

    // With the instalment marked as excluded, the settlement no longer holds the cheque.
    st.Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 7");
    ctx.Autorizou = 2;
    const TResult r = Exclude(st.Db(), {1, "DEPOSITADO EM CONTA"}, ctx);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    // The result counts the movements marked in each book, here one and one.
    EXPECT_EQ(r.Caixa + r.Banco, 2);
    EXPECT_EQ(st.Value(unchanged).toInt(), 0);
    // The book rows stay, marked with the user and the authorizer; it is the cheque's row that is
    // deleted.
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM CAIXA").toString(), "7/2");
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM CAIXA_BANCO").toString(), "7/2");
    EXPECT_FALSE(st.Value("SELECT DTEXCLUSAO FROM CAIXA_BANCO").isNull());
}

// The expected values follow valor * (1 - (1 - taxa/100)^(dias/30)), a discount compounded by day.
// For 1000 at 3 % over 15 days, 0.97^0.5 is 0.984886, which leaves 15.1142; over 45 days it is
// 44.6608. Adding interest on top, as 1.03^0.5 - 1, would give 14.8892 and fail. A zero rate, zero
// days or negative days give zero.
TEST(ChequeJuros, ReturnedInterestCompoundsTheMonthlyRateByDay)
{
    struct {
        double valor, taxa;
        int dias;
        double juros;
    } cases[] = {{1000, 3, 0, 0},   {1000, 3, 15, 15.1142}, {1000, 3, 30, 30}, {1000, 3, 45, 44.6608},
                 {250, 3, 30, 7.5}, {1000, 0, 30, 0},       {1000, 3, -2, 0}};
    for (const auto& k : cases)
        EXPECT_EQ(ReturnedInterest(Currency(k.valor), k.taxa, k.dias), Currency(k.juros)) << k.dias << " " << k.taxa;
    // Currency keeps four decimals, so the sum is made of the unrounded parts: 15.1142 + 7.5 =
    // 22.6142. Rounding to cents is left to the printing.
    EXPECT_EQ(ReturnedInterest(Currency(1000), 3, 15) + ReturnedInterest(Currency(250), 3, 30),
              Currency(22.6142)); // prints 22,61
}

} // namespace cheque_acoes_test
