// The cheque entry without its screen: the CPF/CNPJ cases, the prefill from the previous cheque
// across month ends, the commissions, the company account text, and the save against the
// database: the cash row of a customers' cheque, the refusals, the corrections of posted rows
// (only the face-value rows, the entry row moved by a new date) and a failure rolled back.

#include "FinanceStation.h"
#include "finance/cash/ChequesRules.h"
#include "finance/cash/cadLancaChequesRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace {

using namespace cadLancaChequesRules;
using rtl::Currency;

// TDateTime counts days, so this is midnight of 10 March 2026. The lock date written in
// LockedDayRefusesTheCashRow is this same day and has to change along with it.
const rtl::TDateTime kLcHoje = rtl::EncodeDate(2026, 3, 10);
// The time of day is the fraction of a TDateTime: 9:15 adds about 0.385 of a day. It serves both
// as the emission date in Terceiro and as the moment in Ctx.
const rtl::TDateTime kLcAgora = kLcHoje + rtl::EncodeTime(9, 15, 0, 0);

TEST(LancaChequesDados, CpfCnpjMasksAndWarnings)
{
    // The two valid numbers are followed by copies whose last check digit is one lower. Rows of
    // zeros satisfy the check digit arithmetic (a sum of 0 gives the digit 0) and must be refused
    // all the same. The 12-digit row shows that anything longer than a CPF's 11 digits gets the
    // CNPJ mask and its warning.
    struct TCase {
        const char* Digits;
        const char* Mask;
        const char* Warning;
    } cases[] = {
        {"52998224725", "999.999.999-99;0;_", ""},
        {"11222333000181", "99.999.999/9999-99;0;_", ""},
        {"52998224724", "999.999.999-99;0;_", "C.P.F. Inválido!"},
        {"11222333000180", "99.999.999/9999-99;0;_", "C.N.P.J. Inválido!"},
        {"00000000000", "999.999.999-99;0;_", "C.P.F. Inválido!"},
        {"00000000000000", "99.999.999/9999-99;0;_", "C.N.P.J. Inválido!"},
        {"529982247251", "99.999.999/9999-99;0;_", "C.N.P.J. Inválido!"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ChequesRules::CpfCnpjMask(c.Digits), c.Mask) << c.Digits;
        EXPECT_EQ(ChequesRules::CpfCnpjRefusal(c.Digits), QString::fromUtf8(c.Warning)) << c.Digits;
    }
}

TEST(LancaChequesDados, RepeatPreviousMovesOneCalendarMonth)
{
    // The day is cut to the length of the target month, 31/01 giving 28/02, or 29/02 in the leap
    // year 2028. A month end is not carried over as such: 30/04 gives 30/05, not 31/05. The last
    // row shows the time being dropped, 15/03 10:00 becoming 15/04 at midnight.
    struct TCase {
        rtl::TDateTime From, To;
    } cases[] = {
        {rtl::EncodeDate(2026, 1, 31), rtl::EncodeDate(2026, 2, 28)},
        {rtl::EncodeDate(2028, 1, 31), rtl::EncodeDate(2028, 2, 29)},
        {rtl::EncodeDate(2026, 4, 30), rtl::EncodeDate(2026, 5, 30)},
        {rtl::EncodeDate(2026, 12, 31), rtl::EncodeDate(2027, 1, 31)},
        {rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(10, 0, 0, 0), rtl::EncodeDate(2026, 4, 15)},
    };
    for (const TCase& c : cases) {
        // Cheque 41 is the previous one, so the prefill proposes 42 and carries the amount and the
        // sector over unchanged.
        const TRepeat r = Repeat({41, Currency(350.25), c.From, -3, 2});
        EXPECT_DOUBLE_EQ(r.Predatado, c.To) << rtl::FormatDateTime("dd/mm/yyyy", c.From).toStdString();
        EXPECT_EQ(r.NrCheque, 42);
        EXPECT_EQ(r.Valor, Currency(350.25));
        EXPECT_EQ(r.Setor, -3);
    }
}

TEST(LancaChequesDados, Commissions)
{
    // PC_CHEQUE 2 on 1000,00.
    EXPECT_EQ(CommissionValue(Currency(1000), AppliedPct(Currency(), Currency(2))), Currency(20));
    // Only the first rate, the cheque's, is set, so there is no other rate to choose and the user
    // is not asked.
    const TEmployeeRates soCheque{Currency(2), Currency(), Currency()};
    EXPECT_FALSE(AsksKind(soCheque));
    // The order of these rates is not the order of the list below: PRODUTO comes second in Kinds
    // but takes 3,5, the third rate here.
    const TEmployeeRates todos{Currency(2), Currency(5), Currency(3.5)};
    ASSERT_TRUE(AsksKind(todos));
    const QList<TKind> k = Kinds(todos);
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k[0].Tipo, "CHEQUE");
    EXPECT_EQ(k[1].Tipo, "PRODUTO");
    EXPECT_EQ(k[1].Pct, Currency(3.5));
    EXPECT_EQ(k[2].Tipo, "SERVICO");
    EXPECT_EQ(k[3].Tipo, "OUTROS");
    // The zero is what makes "OUTROS" fall back: AppliedPct takes a zero percentage as no choice
    // and returns the cheque's rate.
    EXPECT_EQ(k[3].Pct, Currency());
    // 'PRODUTO' chosen in the dialog; "OUTROS" (0) and a closed dialog give PC_CHEQUE.
    EXPECT_EQ(CommissionValue(Currency(1000), AppliedPct(ConfirmedPct("3,5"), todos.Cheque)), Currency(35));
    EXPECT_EQ(AppliedPct(ConfirmedPct("0,00"), todos.Cheque), Currency(2));
    EXPECT_EQ(AppliedPct(Currency(), todos.Cheque), Currency(2));
    // The typed text has a decimal comma and is rounded, not cut, to the four decimals a Currency
    // holds; cutting would give 1.2345.
    EXPECT_EQ(ConfirmedPct("1,23456"), Currency(1.2346));
    // Leaving "Comissão (R$)" with 15,00 on 1000,00.
    const TCommission v = FromValue(Currency(1000), {7, Currency(2), Currency(15)});
    // The value typed wins over the old 2%: 15 / 1000 * 100 = 1.5.
    EXPECT_EQ(v.Pct, Currency(1.5));
    EXPECT_EQ(v.Valor, Currency(15));
    // A value of 0: the percentage stays and the value follows it.
    const TCommission z = FromValue(Currency(), {7, Currency(2), Currency(15)});
    // No percentage can be worked out from a cheque of 0, so the 2 is kept and the 15 typed is
    // replaced by 2% of 0.
    EXPECT_EQ(z.Pct, Currency(2));
    EXPECT_EQ(z.Valor, Currency());
    // The bare calculation answers 0 instead of dividing by zero. FromValue therefore cannot just
    // take this result, or it would lose the 2% expected above.
    EXPECT_EQ(CommissionPct(Currency(), Currency(15)), Currency());
    // Without an employee both columns are 0.
    const TCommission n = FromPct(Currency(1000), {std::nullopt, Currency(2), Currency(20)});
    // The 2% and the 20,00 passed in are cleared, even though the cheque has an amount to
    // calculate on.
    EXPECT_EQ(n.Pct, Currency());
    EXPECT_EQ(n.Valor, Currency());
    EXPECT_EQ(FromPct(Currency(333.33), {7, Currency(1.5), Currency()}).Valor, Currency(5)); // 4,99995 to cents
}

TEST(LancaChequesDados, AccountTextAndPreviousAccount)
{
    const TAccount a{3, "BRADESCO", "MIRAV LTDA", "0123", "4", "55667", "8"};
    EXPECT_EQ(AccountText(a), QString::fromUtf8("BRADESCO - MIRAV LTDA - AG:0123 DÍG:4 CONTA:55667 DÍG:8"));
    // The empty fourth text is the agency's digit. Its "DÍG:" label must vanish with it, while the
    // account's digit keeps its own.
    const TAccount b{5, "ITAU", "MIRAV LTDA", "9", "", "1", "2"};
    EXPECT_EQ(AccountText(b), QString::fromUtf8("ITAU - MIRAV LTDA - AG:9 CONTA:1 DÍG:2"));
    // The search goes by account code and returns a position. A code no longer in the list, such
    // as 99, falls back to the first account, and an empty list gives -1.
    EXPECT_EQ(PreviousAccountIndex({a, b}, 5), 1);
    EXPECT_EQ(PreviousAccountIndex({a, b}, 99), 0);
    EXPECT_EQ(PreviousAccountIndex({}, 5), -1);
}

// The tests count whole tables, so they depend on CHEQUES and CAIXA being empty at the start; rows
// added to either in SetUp would break those counts.
class LancaCheques : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')");
        // Account 1 belongs to ITAU and account 2 to BRADESCO, so the order by code and the order
        // by bank differ and the list test can tell them apart. The CNPJ is stored with
        // punctuation on purpose, since ReadAccount is expected to return its digits only.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ) VALUES (1, 1, 341, 'CONTA CORRENTE', '0200', "
            "'', "
            "'77001', '3', 1058, '35', '3550308', 'MIRAV LTDA', '11.222.333/0001-81')");
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (2, 1, 237, 'CONTA CORRENTE', '0123', '4', "
            "'55667', '8', 1058, '35', '3550308', 'MIRAV LTDA')");
    }
    // Builds a new customer's cheque that Save accepts as it stands. Novo and LancarCaixa keep
    // their defaults, with which Save inserts both the cheque and its cash row; each test then
    // changes only the fields it is about.
    TSaveInput Terceiro(int numero, Currency valor)
    {
        TSaveInput in;
        ChequesRules::TCheque& c = in.Cheque.Base;
        // Zero stands for a cheque not stored yet; Save returns the number it was given, which the
        // tests expect to be above 0.
        c.NrSeq = 0;
        c.NrCheque = numero;
        c.CodBanco = 237;
        c.Valor = valor;
        c.Emissao = kLcAgora;
        c.Predatado = kLcHoje + 30;
        c.Titular = "MARIA SILVA";
        c.CodDepartamento = 1;
        c.CodSetor = -3;
        c.SnEmpresa = "N";
        in.Emitente = 5;
        return in;
    }
    // A table name cannot be a bound parameter, so it is pasted into the SQL; pass literals only.
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // The 7 is expected in USUARIO_CODIGO and the 3 in ECF_CODIGO of the cash row.
    TContext Ctx() { return {kLcAgora, 7, 3}; }

    TFinanceStation st;
};

TEST_F(LancaCheques, AccountsInBankOrderAndTheCopy)
{
    const QList<TAccount> l = Accounts(st.Db());
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].Banco, "BRADESCO");
    EXPECT_EQ(l[1].Codigo, 1);
    const auto a = ReadAccount(st.Db(), 1);
    // Stops the test here when the account is not found, before the result is dereferenced.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->CodBanco, 341);
    EXPECT_EQ(a->TipoConta, "CONTA CORRENTE");
    EXPECT_EQ(a->Agencia, "0200");
    EXPECT_EQ(a->Conta, "77001");
    EXPECT_EQ(a->DigitoC, "3");
    EXPECT_EQ(a->CpfCnpj, "11222333000181");
    EXPECT_EQ(a->CodIbge, "3550308");
}

TEST_F(LancaCheques, CustomersChequeWritesOneCashCredit)
{
    const TSaveResult r = Save(st.Db(), Terceiro(7, Currency(250.40)), Ctx());
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    EXPECT_EQ(r.Message, kNoCaixa);
    const int seq = r.Cheque.Base.NrSeq;
    ASSERT_GT(seq, 0);
    TQuery q(&st.Db());
    // The fields are read by position below, so a column added anywhere but at the end shifts the
    // indexes.
    q.SQL.Add(
        "SELECT DESCRICAO, CREDITO, DEBITO, FORMAPGTO, NR_SEQ_CHEQUE, NF, COD_CLIENTE, USUARIO_CODIGO, ECF_CODIGO, "
        "DT_CAIXA, COD_SETOR FROM CAIXA");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The cheque number is written with at least two digits, 7 becoming 07, and the bank appears
    // by the name registered for code 237.
    EXPECT_EQ(q.Fields(0)->AsString(), QString::fromUtf8("CHEQ. TERCEIRO Nº07 DO BANCO BRADESCO"));
    EXPECT_DOUBLE_EQ(q.Fields(1)->AsFloat(), 250.40);
    EXPECT_DOUBLE_EQ(q.Fields(2)->AsFloat(), 0);
    EXPECT_EQ(q.Fields(3)->AsString(), "CHEQUE");
    EXPECT_EQ(q.Fields(4)->AsInteger(), seq);
    EXPECT_EQ(q.Fields(5)->AsString(), QString::number(seq));
    EXPECT_EQ(q.Fields(6)->AsInteger(), 5);
    EXPECT_EQ(q.Fields(7)->AsInteger(), 7);
    EXPECT_EQ(q.Fields(8)->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(q.Fields(9)->AsDateTime(), kLcAgora);
    EXPECT_EQ(q.Fields(10)->AsInteger(), -3);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM CHEQUES").toInt(), 5);
    // In SQL a null makes the whole concatenation null, so "NNN" also proves that none of the
    // three flags was left null.
    EXPECT_EQ(st.Value("SELECT SN_COMPENSADO || CHEQUE_TROCO || SN_EMPRESA FROM CHEQUES").toString(), "NNN");
}

TEST_F(LancaCheques, UncheckedCashAndCompanyChequeWriteNoCashRow)
{
    TSaveInput in = Terceiro(8, Currency(100));
    in.LancarCaixa = false;
    TSaveResult r = Save(st.Db(), in, Ctx());
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Message, "");
    EXPECT_EQ(Count("CAIXA"), 0);
    EXPECT_EQ(Count("CHEQUES"), 1);

    // LancarCaixa is not switched off here, so it is the company cheque itself that keeps the cash
    // row from being written.
    TSaveInput e = Terceiro(9, Currency(100));
    e.Cheque.Base.SnEmpresa = "S";
    e.EmpresaMode = true;
    e.AccountText = "ITAU - MIRAV LTDA";
    e.Conta = 1;
    e.Destinatario = 5;
    e.DestinatarioTexto = "MARIA SILVA";
    r = Save(st.Db(), e, Ctx());
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Message, kSalvo);
    EXPECT_EQ(Count("CAIXA"), 0);
    // The recipient given in the input marks the cheque as passed on at once. The filter is needed
    // because cheque 8 is in the table too.
    EXPECT_EQ(
        st.Value("SELECT STATUS || '|' || DS_REPASSADO || '|' || COD_CLIENTE_REPASSADO || '|' || COD_CONTAS_EMPRESA "
                 "FROM CHEQUES WHERE NR_CHEQUE = 9")
            .toString(),
        "REPASSADO|MARIA SILVA|5|1");
}

TEST_F(LancaCheques, RefusalsWriteNothing)
{
    TSaveInput zero = Terceiro(7, Currency());
    TSaveInput semConta = Terceiro(7, Currency(10));
    // Company mode is on but no account is chosen, so the focus must go to the account field.
    semConta.EmpresaMode = true;
    TSaveInput semTitular = Terceiro(7, Currency(10));
    // A single blank must count as an empty holder.
    semTitular.Cheque.Base.Titular = " ";
    struct TCase {
        TSaveInput In;
        QString Refusal;
        TFoco Focus;
    } cases[] = {
        {zero, kValorZero, TFoco::Valor},
        {semConta, kObrigatorios, TFoco::Conta},
        {semTitular, "O campo 'TITULAR' deve ter um valor", TFoco::Titular},
    };
    // The cases share one database, so the counts after the loop cover all three refusals
    // together.
    for (const TCase& c : cases) {
        const TSaveResult r = Save(st.Db(), c.In, Ctx());
        EXPECT_EQ(r.Refusal, c.Refusal);
        EXPECT_EQ(r.Focus, c.Focus) << c.Refusal.toStdString();
    }
    EXPECT_EQ(Count("CHEQUES"), 0);
    EXPECT_EQ(Count("CAIXA"), 0);
}

TEST_F(LancaCheques, CorrectionsTouchOnlyTheFaceValueRows)
{
    TSaveResult r = Save(st.Db(), Terceiro(7, Currency(500)), Ctx());
    ASSERT_TRUE(r.Ok());
    const int seq = r.Cheque.Base.NrSeq;
    // Cleared into the bank with a custody fee.
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, DEBITO, NR_SEQ_CHEQUE, COD_SETOR, "
            "COD_CONTAS_EMPRESA) VALUES (90, '2026-03-20', 500, 0, ?, -3, 1)",
            {seq});
    // This row points to the same cheque as the others, yet its 12,50 is not the face value and
    // must survive the correction.
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, DEBITO, NR_SEQ_CHEQUE, COD_SETOR, "
            "COD_CONTAS_EMPRESA) VALUES (91, '2026-03-20', 0, 12.5, ?, -12, 1)",
            {seq});
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NR_SEQ_CHEQUE, COD_SETOR) "
            "VALUES (95, '2026-03-20', 0, 500, ?, -5)",
            {seq});
    // The lowest code is the entry row only while the code generated by Save stays below the 95
    // inserted by hand.
    const int entrada = st.Value("SELECT MIN(COD_CAIXA) FROM CAIXA").toInt();

    // 500,00 to 450,00, the same emission date: the face-value rows follow, the fee stays, no new row.
    auto corrected = [&](Currency valor, rtl::TDateTime emissao) {
        TSaveInput in = Terceiro(7, valor);
        // With Novo off and the stored sequence filled in, Save corrects the existing cheque
        // instead of inserting another.
        in.Novo = false;
        in.Cheque.Base.NrSeq = seq;
        in.Cheque.Base.Emissao = emissao;
        return Save(st.Db(), in, Ctx());
    };
    r = corrected(Currency(450), kLcAgora);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    EXPECT_EQ(r.Message, "");
    EXPECT_EQ(Count("CAIXA"), 2);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CREDITO FROM CAIXA WHERE COD_CAIXA = ?", {entrada}).toDouble(), 450);
    // The face value is followed on whichever side it was posted: here it is the debit that goes
    // from 500 to 450.
    EXPECT_DOUBLE_EQ(st.Value("SELECT DEBITO FROM CAIXA WHERE COD_CAIXA = 95").toDouble(), 450);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CREDITO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = 90").toDouble(), 450);
    EXPECT_DOUBLE_EQ(st.Value("SELECT DEBITO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = 91").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_CHEQUE FROM CHEQUES").toDouble(), 450);

    // A new emission date moves only the entry row.
    const rtl::TDateTime nova = rtl::EncodeDate(2026, 3, 12) + rtl::EncodeTime(8, 0, 0, 0);
    // The amount is again 450, so the date is the only difference from the previous correction.
    r = corrected(Currency(450), nova);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    EXPECT_EQ(r.Message, kNoCaixa);
    EXPECT_EQ(Count("CAIXA"), 2);
    TQuery q(&st.Db());
    q.SQL.Add("SELECT COD_CAIXA, DT_CAIXA FROM CAIXA ORDER BY COD_CAIXA");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), entrada);
    EXPECT_DOUBLE_EQ(q.Fields(1)->AsDateTime(), nova);
    q.Next();
    // The row posted by hand keeps its own date, although it belongs to the same cheque.
    EXPECT_DOUBLE_EQ(q.Fields(1)->AsDateTime(), rtl::EncodeDate(2026, 3, 20));
}

TEST_F(LancaCheques, FailureOnTheCashRowLeavesEverythingAsBefore)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA_LC 'falha forçada'");
    // The trigger fails any insert into CAIXA, while inserts into CHEQUES still work, so a cheque
    // left behind would show up in the count.
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_LC FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_FALHA_LC; END");
    const TSaveResult r = Save(st.Db(), Terceiro(7, Currency(80)), Ctx());
    EXPECT_FALSE(r.Ok());
    // The database error comes back as the refusal text instead of escaping from Save as an
    // exception.
    EXPECT_TRUE(r.Refusal.contains(QString::fromUtf8("falha forçada"))) << r.Refusal.toStdString();
    EXPECT_EQ(Count("CHEQUES"), 0);
    EXPECT_EQ(Count("CAIXA"), 0);
}

TEST_F(LancaCheques, LockedDayRefusesTheCashRow)
{
    // The lock includes its own day. The cheque is dated 10/03 at 9:15, later than midnight of
    // 10/03, so comparing the full date and time with the lock date would let it through.
    st.Exec("UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2026-03-10') "
            "MATCHING (COD_CONFIGURACAO)");
    const TSaveResult r = Save(st.Db(), Terceiro(7, Currency(80)), Ctx());
    EXPECT_EQ(r.Refusal, QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 10/03/2026!"));
    // The refusal concerns the cash row, but the cheque must not be stored without it.
    EXPECT_EQ(Count("CHEQUES"), 0);
}

} // namespace
