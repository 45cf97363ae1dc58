// The bank ledger without a screen: one fixture account read through the listing and both
// balance boxes, the exclusion views, a later period's openings and the account labels; then the
// period lock as a table and the posting date changes on a real database, a fault forced at a
// bank row leaving every date as it was.

#include "FinanceStation.h"
#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/relCaixaBancoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

namespace cb = CaixaBancoRules;
namespace bl = BloqueioRules;
using rtl::Currency;

// Accented literals are UTF-8 and must be decoded as such to match the stored texts and the
// messages.
QString U(const char* s) { return QString::fromUtf8(s); }
// Without hour and minute the result is midnight, the form used for whole-day filters and lock
// dates.
rtl::TDateTime At(int y, int m, int d, int h = 0, int n = 0)
{
    return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, n, 0, 0);
}

// Fixture with two accounts at different banks. SetUp writes no movements; a test calls Day() or
// Bank() for them, so its balances depend only on the rows it asked for.
class CaixaBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MATCHING on the code overwrites a bank row that already exists instead of failing on a
        // duplicate key.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (2, 'ITAU') MATCHING (COD_BANCO)");
        Account(1, 1, "1234", "5", "9988", "7");
        // The empty agency digit of account 2 is what the label test uses for its shorter form.
        Account(2, 2, "4321", "", "1100", "2");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'JOAO')");
    }
    void Account(int cod, int banco, const char* ag, const char* dig, const char* conta, const char* dig2)
    {
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, ?, 'CORRENTE', ?, ?, ?, ?, 1, 'SP', '1', "
            "'LOJA')",
            {cod, banco, ag, dig, conta, dig2});
    }
    // Positive amounts go in either debito or credito. The optional recto and funcionario default
    // to invalid QVariants and are stored as NULL, so a row belongs to no settlement and no
    // employee unless told otherwise.
    void Bank(int cod, const char* at, const char* descricao, double debito, double credito, const char* forma,
              int conta, QVariant recto = {}, QVariant funcionario = {})
    {
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, DESCRICAO, DEBITO, CREDITO, FORMA_DEPOSITO, "
                "COD_SETOR, USUARIO_CODIGO, COD_CONTAS_EMPRESA, RECTO_CODIGO, COD_FUNCIONARIO) "
                "VALUES (?, ?, ?, ?, ?, ?, 1, 7, ?, ?, ?)",
                {cod, QString::fromLatin1(at), U(descricao), debito, credito, U(forma), conta, recto, funcionario});
    }
    // Openings before 02/06/2020 (money 500, cheque 200), then the day: a card receipt, a
    // deposited cheque, an exit, an excluded deposit, and another account's deposit.
    void Day()
    {
        Bank(1, "2020-05-20 10:00:00", "DEPOSITO ANTIGO", 0, 500, "DEPÓSITO", 1);
        Bank(2, "2020-05-30 10:00:00", "CHEQUE ANTIGO", 0, 200, "CHEQUE", 1);
        Bank(3, "2020-06-02 09:00:00", "CARTAO", 0, 80, "CARTÃO DÉBITO", 1);
        Bank(4, "2020-06-02 10:00:00", "CHEQUE DEPOSITADO", 0, 50, "CHEQUE", 1);
        // The only exit of the day, and the only row tied to employee 3, whose name the listing
        // must show.
        Bank(5, "2020-06-02 11:00:00", "TARIFA", 30, 0, "DINHEIRO", 1, {}, 3);
        Bank(6, "2020-06-02 12:00:00", "ESTORNADO", 0, 1000, "DEPÓSITO", 1);
        // A filled USUARIO_EXCLUIU is the row's exclusion mark. Bank() does not write that column,
        // so it is set afterwards.
        st.Exec("UPDATE CAIXA_BANCO SET USUARIO_EXCLUIU = 7 WHERE COD_CAIXA_BANCO = 6");
        Bank(7, "2020-06-02 13:00:00", "OUTRA CONTA", 0, 25, "DEPÓSITO", 2);
    }
    // Both ends of the period are the same midnight, yet the rows of 09:00 to 13:00 must be found,
    // so the end date covers its whole day. An empty conta means every account. The view keeps its
    // default, which leaves excluded rows out.
    cb::TFiltro Filter(rtl::TDateTime day, std::optional<int> conta = 1)
    {
        cb::TFiltro f;
        f.De = f.Ate = day;
        f.Conta = conta;
        return f;
    }
    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // selection.
    QStringList Descriptions(const QList<cb::TLinha>& rows)
    {
        QStringList out;
        for (const auto& l : rows) out << l.Descricao;
        return out;
    }
    TFinanceStation st;
};

TEST_F(CaixaBanco, CardAndChequeOnOneDayFillTheirBoxesAndTheTotalLine)
{
    Day();
    const cb::TFiltro f = Filter(At(2020, 6, 2));
    const cb::TSaldos s = cb::ComputeSaldos(st.Db(), f);
    // Everything but cheques goes into the money box, cards included: 500 + 80 - 30 = 550. Cheques
    // give 200 + 50 = 250, and both boxes together 800.
    EXPECT_EQ(s.InicialDinheiro, Currency(500));
    EXPECT_EQ(s.EntradasDinheiro, Currency(80));
    EXPECT_EQ(s.SaidasDinheiro, Currency(30));
    EXPECT_EQ(s.FinalDinheiro(), Currency(550));
    EXPECT_EQ(s.InicialCheque, Currency(200));
    EXPECT_EQ(s.EntradasCheque, Currency(50));
    EXPECT_EQ(s.FinalCheque(), Currency(250));
    EXPECT_EQ(s.Final(), Currency(800));
    // The line names the day's receipts by form; the exit of 30 is not in it, and the separator
    // also follows the last entry.
    EXPECT_EQ(cb::TotalLine(s), U("TOTAL CARTÃO DÉBITO: 80,00 | CHEQUE: 50,00 | "));

    // The running balance starts at the opening of both boxes, 500 + 200 = 700, then goes 780, 830
    // and 800. The last row therefore agrees with s.Final().
    const auto rows = cb::ReadListing(st.Db(), f, s.Abertura(), true);
    EXPECT_EQ(Descriptions(rows), (QStringList{"CARTAO", "CHEQUE DEPOSITADO", "TARIFA"}));
    QStringList saldo;
    for (const auto& l : rows) saldo << CaixaConsoleRules::Shown(l.Saldo);
    EXPECT_EQ(saldo, (QStringList{"780,00", "830,00", "800,00"}));
    // The name is built from the employee joined to the movement, with the prefix "FUNC-".
    EXPECT_EQ(rows[2].NomeRazao, "FUNC-JOAO");
    // Blue marks an entry, so the exit has none and the card receipt has it.
    EXPECT_FALSE(cb::RowLook(rows[2]).AmountBlue);
    EXPECT_TRUE(cb::RowLook(rows[0]).AmountBlue);
    // Without the balance right every row shows the opening.
    for (const auto& l : cb::ReadListing(st.Db(), f, s.Abertura(), false)) EXPECT_EQ(l.Saldo, Currency(700));
}

TEST_F(CaixaBanco, ExclusionViewsAndPeriodsMoveTheBalances)
{
    Day();
    // Each case changes the view, the day or the account and gives the rows with the three
    // balances that can move as a result.
    struct TCase {
        const char* Name;
        CaixaRules::TVisao Visao;
        rtl::TDateTime De;
        std::optional<int> Conta;
        QStringList Rows;
        double InicialDinheiro, EntradasDinheiro, InicialCheque;
    } cases[] = {
        {"todos",
         CaixaRules::TVisao::Todos,
         At(2020, 6, 2),
         1,
         {"CARTAO", "CHEQUE DEPOSITADO", "TARIFA", "ESTORNADO"},
         500,
         1080,
         200},
        {"excluidos", CaixaRules::TVisao::Excluidos, At(2020, 6, 2), 1, {"ESTORNADO"}, 0, 1000, 0},
        {"next day", CaixaRules::TVisao::NaoExcluidos, At(2020, 6, 3), 1, {}, 550, 0, 250},
        {"every account",
         CaixaRules::TVisao::NaoExcluidos,
         At(2020, 6, 2),
         std::nullopt,
         {"CARTAO", "CHEQUE DEPOSITADO", "TARIFA", "OUTRA CONTA"},
         500,
         105,
         200},
    };
    // The views act on balances as well as rows. With all rows the entries are 80 + 1000 = 1080;
    // with excluded rows only, the openings are 0 because no earlier row is excluded. The next day
    // opens with 500 + 80 - 30 = 550 in money and 250 in cheques. Every account adds the other
    // deposit, 80 + 25 = 105.
    for (const TCase& c : cases) {
        cb::TFiltro f = Filter(c.De, c.Conta);
        f.Visao = c.Visao;
        const cb::TSaldos s = cb::ComputeSaldos(st.Db(), f);
        const auto rows = cb::ReadListing(st.Db(), f, s.Abertura(), true);
        EXPECT_EQ(Descriptions(rows), c.Rows) << c.Name;
        EXPECT_EQ(s.InicialDinheiro, Currency(c.InicialDinheiro)) << c.Name;
        EXPECT_EQ(s.EntradasDinheiro, Currency(c.EntradasDinheiro)) << c.Name;
        EXPECT_EQ(s.InicialCheque, Currency(c.InicialCheque)) << c.Name;
        // Only the excluded row is struck through, in whichever view it appears.
        for (const auto& l : rows) EXPECT_EQ(cb::RowLook(l).Struck, l.Descricao == "ESTORNADO") << c.Name;
    }
    // A later period starts the running balance at its own openings.
    cb::TFiltro f = Filter(At(2020, 6, 3));
    // The period is now 3 to 30 June, so the movements of 2 June are part of the opening: 550 +
    // 250 = 800, and the deposit of 10 makes 810.
    f.Ate = At(2020, 6, 30);
    Bank(8, "2020-06-10 10:00:00", "DEPOSITO", 0, 10, "DEPÓSITO", 1);
    const cb::TSaldos s = cb::ComputeSaldos(st.Db(), f);
    const auto rows = cb::ReadListing(st.Db(), f, s.Abertura(), true);
    // ASSERT stops the test here if the count is wrong, since the next line indexes the first row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Saldo, Currency(810));
}

TEST_F(CaixaBanco, TypedFiltersStayParametersAndSortIsWhitelisted)
{
    Day();
    cb::TFiltro f = Filter(At(2020, 6, 2));
    // Quotes and SQL words in the typed filters must travel as bound values, and an unknown sort
    // column must not reach the statement. The two checks on s.Text() look for them in the SQL
    // itself.
    f.Descricao = "O'BRIEN'; DROP TABLE CAIXA_BANCO";
    f.Doc = "1' OR '1'='1";
    f.SortColumn = "1; DELETE FROM CAIXA";
    const auto s = cb::ListSql(f);
    EXPECT_FALSE(s.Text().contains("O'BRIEN"));
    EXPECT_FALSE(s.Text().contains("DELETE"));
    // The statement still runs with these values and simply matches no description.
    EXPECT_TRUE(cb::ReadListing(st.Db(), f, Currency(), true).isEmpty());
    // The unknown sort column is still set here and does not stop the listing.
    f.Descricao = "cartão"; // accents and case aside
    f.Doc.clear();
    EXPECT_EQ(Descriptions(cb::ReadListing(st.Db(), f, Currency(), true)), QStringList{"CARTAO"});
    f.Descricao.clear();
    // The amount range also looks at debits: the row found is the exit of 30, not a receipt.
    f.ValorDe = f.ValorAte = Currency(30);
    EXPECT_EQ(Descriptions(cb::ReadListing(st.Db(), f, Currency(), true)), QStringList{"TARIFA"});
    // Zero at both ends switches the amount filter off, so the three rows come back.
    f.ValorDe = f.ValorAte = Currency();
    f.SortColumn = "DESCRICAO";
    EXPECT_EQ(Descriptions(cb::ReadListing(st.Db(), f, Currency(), true)),
              (QStringList{"CARTAO", "CHEQUE DEPOSITADO", "TARIFA"}));
}

TEST_F(CaixaBanco, AccountLabelsWithAndWithoutTheAgencyDigit)
{
    const auto accounts = cb::Accounts(st.Db());
    // The labels below index both accounts, so the count must hold first.
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(cb::ConsoleLabel(accounts[0]), U("BANCO DO BRASIL - LOJA - AG:1234 DÍG:5 CONTA:9988 DÍG:7"));
    // An empty agency digit removes its caption too, leaving no blank "DÍG:" behind.
    EXPECT_EQ(cb::ConsoleLabel(accounts[1]), U("ITAU - LOJA - AG:4321 CONTA:1100 DÍG:2"));
    EXPECT_EQ(cb::LockLabel(accounts[0]), U("BANCO DO BRASIL - LOJA - AG.:1234 DÍG.:5 CONTA:9988 DÍGITO:7"));
    // The lock label has its own captions: without an agency digit the account's digit is headed
    // "DÍG.:" instead of "DÍGITO:".
    EXPECT_EQ(cb::LockLabel(accounts[1]), U("ITAU - LOJA - AG.:4321 CONTA:1100 DÍG.:2"));
}

TEST_F(CaixaBanco, StatementHeaderBalancesLeaveOutEveryExcludedMovement)
{
    Day();
    // A deposit of an excluded sale without its own mark: out of the statement's balance.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, EXCLUIDO) VALUES (600, '2020-06-02 08:00:00', 'S')");
    Bank(9, "2020-06-02 14:00:00", "VENDA EXCLUIDA", 0, 300, "DEPÓSITO", 1);
    // The link to sale 600 is the only thing that excludes row 9, as its own USUARIO_EXCLUIU stays
    // empty. If the statement looked at the row's mark alone, the first balance would be 1100,00.
    st.Exec("UPDATE CAIXA_BANCO SET NOTA_FISCAL = 600 WHERE COD_CAIXA_BANCO = 9");
    cb::TFiltro f = Filter(At(2020, 6, 2), std::nullopt);
    // This view would let the excluded rows into the listing; the header's balances must not
    // follow it.
    f.Visao = CaixaRules::TVisao::Todos; // whatever the tab's view
    TQuery q(&st.Db());
    const auto s = RelCaixaBancoRules::AccountsSql(f);
    q.SQL.SetText(s.Text());
    // The statement comes as text plus name and value pairs, which have to be bound before Open().
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    QStringList got;
    for (; !q.Eof(); q.Next())
        got << q.FieldByName("BANCO")->AsString() + "=" +
                   CaixaConsoleRules::Shown(Currency(q.FieldByName("SALDO")->AsFloat()));
    EXPECT_EQ(got, (QStringList{"BANCO DO BRASIL LOJA=800,00", "ITAU LOJA=25,00"})); // 500 + 200 + 80 + 50 - 30
    f.Conta = 2;
    // Only the text is checked here. The parameter's name is part of it, so a change in the
    // numbering shows up in this line.
    EXPECT_TRUE(RelCaixaBancoRules::AccountsSql(f).Text().contains("ce.COD_CONTAS_EMPRESA = :p2"));
}

// ---- The lock rule ---------------------------------------------------------------------------------

class Bloqueio : public CaixaBanco {
protected:
    // Writes the date to every configuration row, and a null day clears the lock. It is a plain
    // UPDATE, so without a configuration row it sets nothing.
    void CashLock(const char* day)
    {
        st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = ?", {day ? QVariant(day) : QVariant()});
    }
    // Locks one account up to the given day; a null day stores NULL and frees it.
    void AccountLock(int conta, const char* day)
    {
        st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = ? WHERE COD_CONTAS_EMPRESA = ?",
                {day ? QVariant(day) : QVariant(), conta});
    }
};

TEST_F(Bloqueio, WhichPostingsEachLockRefuses)
{
    // CashLock needs a row to update; without one the cases that expect a cash refusal would find
    // no lock.
    if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    const QString cash = U("Impossível salvar. Bloqueado caixa até dia 31/05/2020!");
    const QString account = U("Impossível salvar. Conta bloqueada até dia 31/05/2020!");
    // The lock day itself is locked to its end: 31/05 at 23:59 is refused and 01/06 at 00:00
    // passes. A cash movement answers to the cash lock and a bank movement to the account's lock,
    // while a cash deposit is refused by either. With both locks null, even a date in 1990 passes.
    struct TCase {
        const char *CashLock, *AccountLock;
        bl::TOperacao Op;
        rtl::TDateTime Data;
        QString Expected;
    } cases[] = {
        {"2020-05-31", nullptr, bl::TOperacao::MovimentoCaixa, At(2020, 5, 31, 23, 59), cash},
        {"2020-05-31", nullptr, bl::TOperacao::MovimentoCaixa, At(2020, 6, 1), ""},
        {"2020-05-31", nullptr, bl::TOperacao::DepositoCaixa, At(2020, 5, 31, 23, 59), cash},
        {"2020-05-31", nullptr, bl::TOperacao::DepositoCaixa, At(2020, 6, 1), ""},
        {"2020-05-31", nullptr, bl::TOperacao::ExclusaoCaixa, At(2020, 5, 2),
         U("Impossível excluir. Bloqueado caixa até dia 31/05/2020!")},
        {"2020-05-31", nullptr, bl::TOperacao::MovimentoBanco, At(2020, 5, 10),
         ""}, // the cash lock leaves the bank alone
        {nullptr, "2020-05-31", bl::TOperacao::MovimentoBanco, At(2020, 5, 31, 18, 0), account},
        {nullptr, "2020-05-31", bl::TOperacao::MovimentoBanco, At(2020, 6, 1), ""},
        {nullptr, "2020-05-31", bl::TOperacao::DepositoCaixa, At(2020, 5, 20), account},
        {nullptr, nullptr, bl::TOperacao::MovimentoCaixa, At(1990, 1, 1), ""},
        {nullptr, nullptr, bl::TOperacao::MovimentoBanco, At(1990, 1, 1), ""},
    };
    int i = 0;
    for (const TCase& c : cases) {
        // Both locks are written in every round, so a null also clears what the previous case
        // left.
        CashLock(c.CashLock);
        AccountLock(1, c.AccountLock);
        // The cases have no names, so the index tells which one failed. An empty text means the
        // posting is allowed.
        EXPECT_EQ(bl::Refusal(st.Db(), c.Op, c.Data, 1), c.Expected) << "case " << i;
        ++i;
    }
}

TEST_F(Bloqueio, SavingTheDialogWritesTheAccountAndEveryConfigurationRow)
{
    // Starting from exactly two configuration rows lets the counts below show that both were
    // written.
    st.Exec("DELETE FROM CONFIGURACOES");
    st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (2)");
    // The account's lock date comes before the cash lock date; swapping them would fail the next
    // two checks.
    bl::SaveLocks(st.Db(), 2, At(2020, 5, 31), At(2020, 4, 30));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CONFIGURACOES WHERE DT_BLOQUEIO = '2020-04-30'").toInt(), 2);
    EXPECT_EQ(CaixaRules::AccountLockDate(st.Db(), 2), At(2020, 5, 31));
    // Account 1 was not chosen and stays unlocked, which AccountLockDate reports as 0.
    EXPECT_EQ(CaixaRules::AccountLockDate(st.Db(), 1), 0);
    bl::SaveLocks(st.Db(), 2, std::nullopt, std::nullopt); // "Tudo Liberado" both
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CONFIGURACOES WHERE DT_BLOQUEIO IS NULL").toInt(), 2);
    EXPECT_EQ(CaixaRules::AccountLockDate(st.Db(), 2), 0);
    AccountLock(1, "2020-01-31");
    // An empty account differs from an empty date: the first skips the account's update, the
    // second clears the lock. Account 1 therefore keeps 31/01/2020 while the cash lock is written.
    bl::SaveLocks(st.Db(), std::nullopt, std::nullopt, At(2020, 2, 29)); // no account chosen: its lock stays
    EXPECT_EQ(CaixaRules::AccountLockDate(st.Db(), 1), At(2020, 1, 31));
}

// ---- Date changes --------------------------------------------------------------------------------

class AlteraData : public Bloqueio {
protected:
    // The base SetUp runs first because the bank rows below refer to its accounts.
    void SetUp() override
    {
        Bloqueio::SetUp();
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // The sale and the rental are the two possible owners of an instalment when its sale date
        // changes.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA) VALUES (500, '2020-06-01 08:00:00')");
        st.Exec("INSERT INTO CAD_LOCACAO (LOCACAO_CODIGO, LOCACAO_DATA) VALUES (40, '2020-06-01 00:00:00')");
        // Settlement 900: two instalments, one cash row and one bank row; settlement 901 apart.
        for (int rec : {1, 2})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, DT_PGTO, BO_RECEBIDA, "
                    "RECTO_CODIGO) "
                    "VALUES (?, 500, 50, '2020-06-01 08:00:00', '2020-06-03 09:00:00', 'S', 900)",
                    {rec});
        // Instalment 3 shares sale 500 and the payment date with the other two. Only its
        // settlement code differs, so a change that selected by sale or by date would move it too.
        st.Exec(
            "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, DT_PGTO, BO_RECEBIDA, RECTO_CODIGO) "
            "VALUES (3, 500, 50, '2020-06-01 08:00:00', '2020-06-03 09:00:00', 'S', 901)");
        // Settlement 900 pays two instalments of 50 as 60 in cash and 40 at the bank, so changing
        // its date has to reach three tables.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, RECTO_CODIGO) VALUES "
                "(1, '2020-06-03 09:00:00', 'BAIXA', 0, 60, 'DINHEIRO', 900)");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, RECTO_CODIGO) VALUES "
                "(2, '2020-06-03 09:00:00', 'BAIXA', 0, 50, 'DINHEIRO', 901)");
        Bank(10, "2020-06-03 09:00:00", "BAIXA", 0, 40, "CARTÃO DÉBITO", 1, 900);
        // Rows 11 and 12 belong to no settlement and sit on different accounts, which lets the
        // lock test mix a locked and a free account in one call.
        Bank(11, "2020-06-03 09:00:00", "TED", 0, 5, "DEPÓSITO", 1);
        Bank(12, "2020-06-04 15:20:00", "TED", 0, 6, "DEPÓSITO", 2);
    }
    // Returns one text form whichever type the driver gives: a QDateTime, or a number read as a
    // TDateTime. Minutes are "mm" in Qt's pattern and "nn" in the rtl one. A missing row or a NULL
    // date gives an empty string.
    QString When(const char* sql, int id)
    {
        const QVariant v = st.Value(QString::fromLatin1(sql), {id});
        if (!v.isValid() || v.isNull()) return QString();
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString("dd/MM/yyyy HH:mm");
        return rtl::FormatDateTime("dd/mm/yyyy hh:nn", v.toDouble());
    }
    // Joins eight dates in a fixed order: instalments 1 to 3, cash rows 1 and 2, bank rows 10 to
    // 12. One comparison then shows both what moved and what stayed.
    QString Dates()
    {
        QStringList out;
        for (int r : {1, 2, 3}) out << When("SELECT DT_PGTO FROM RECEBER WHERE REC_CODIGO = ?", r);
        for (int c : {1, 2}) out << When("SELECT DT_CAIXA FROM CAIXA WHERE COD_CAIXA = ?", c);
        for (int b : {10, 11, 12}) out << When("SELECT DT_CAIXA_BANCO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", b);
        return out.join(" | ");
    }
};

TEST_F(AlteraData, EachModeMovesItsRowsAndOnlyThem)
{
    const QString before = Dates();
    // An empty result means the change was made. Positions 1, 2, 4 and 6 of the text move and keep
    // the new time, 14:30; the rows of settlement 901 and the loose bank rows stay.
    EXPECT_EQ(bl::ChangeSettlementDate(*st.dados, 900, At(2020, 6, 10, 14, 30)), "");
    EXPECT_EQ(Dates(), "10/06/2020 14:30 | 10/06/2020 14:30 | 03/06/2020 09:00 | 10/06/2020 14:30 | 03/06/2020 09:00 | "
                       "10/06/2020 14:30 | 03/06/2020 09:00 | 04/06/2020 15:20");

    // Unlike a settlement, this change keeps only the day: 16:45 is stored as 00:00.
    EXPECT_EQ(bl::ChangeBankRowsDate(st.Db(), {11, 12}, At(2020, 5, 5, 16, 45)), "");
    EXPECT_EQ(When("SELECT DT_CAIXA_BANCO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", 11), "05/05/2020 00:00");
    EXPECT_EQ(When("SELECT DT_CAIXA_BANCO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", 12), "05/05/2020 00:00");
    EXPECT_NE(Dates(), before);

    // A rental's instalment: the rental and the instalment, not the sale.
    bl::ChangeSaleDate(*st.dados, -1, 40, 1, At(2020, 7, 1, 11, 0));
    // In the call above, -1 stands for no sale and 40 is the rental. The time of 11:00 is dropped
    // here as well.
    EXPECT_EQ(When("SELECT LOCACAO_DATA FROM CAD_LOCACAO WHERE LOCACAO_CODIGO = ?", 40), "01/07/2020 00:00");
    EXPECT_EQ(When("SELECT DT_VENDA FROM RECEBER WHERE REC_CODIGO = ?", 1), "01/07/2020 00:00");
    EXPECT_EQ(When("SELECT DT_VENDA FROM VENDA WHERE NOTA_FISCAL = ?", 500), "01/06/2020 08:00");
    // Instalment 2 belongs to the same sale as instalment 1, but only the instalment named in the
    // call changes.
    EXPECT_EQ(When("SELECT DT_VENDA FROM RECEBER WHERE REC_CODIGO = ?", 2), "01/06/2020 08:00");
    // A sale's instalment: the sale too.
    bl::ChangeSaleDate(*st.dados, 500, -1, 2, At(2020, 7, 2));
    EXPECT_EQ(When("SELECT DT_VENDA FROM VENDA WHERE NOTA_FISCAL = ?", 500), "02/07/2020 00:00");
    // The rental still has the date of the earlier call, since this one passed -1 for it.
    EXPECT_EQ(When("SELECT LOCACAO_DATA FROM CAD_LOCACAO WHERE LOCACAO_CODIGO = ?", 40), "01/07/2020 00:00");

    // A payables payment.
    st.Exec(
        "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, PGTO_CODIGO, DT_PAGAMENTO) VALUES (1, 77, '2020-06-05 10:00:00')");
    // Cash row 2 becomes the cash side of payment 77, so the payment and its cash row must move
    // together, with the time kept.
    st.Exec("UPDATE CAIXA SET PGTO_CODIGO = 77 WHERE COD_CAIXA = 2");
    EXPECT_EQ(bl::ChangePaymentDate(st.Db(), 77, At(2020, 6, 20, 8, 15)), "");
    EXPECT_EQ(When("SELECT DT_PAGAMENTO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", 1), "20/06/2020 08:15");
    EXPECT_EQ(When("SELECT DT_CAIXA FROM CAIXA WHERE COD_CAIXA = ?", 2), "20/06/2020 08:15");
}

TEST_F(AlteraData, LocksRefuseMovesIntoAndOutOfTheirPeriods)
{
    const QString before = Dates();
    // The target, 10/06, is open, but the rows now stand on 03/06, inside a lock that runs to
    // 05/06. The present date alone is enough to refuse.
    CashLock("2020-06-05");
    // The cash rows would enter, or leave, the locked cash period.
    EXPECT_EQ(bl::ChangeSettlementDate(*st.dados, 900, At(2020, 6, 10)),
              U("Impossível salvar. Bloqueado caixa até dia 05/06/2020!"));
    // Now the present date is free and the target, 30/05, is locked.
    CashLock("2020-05-31");
    EXPECT_EQ(bl::ChangeSettlementDate(*st.dados, 900, At(2020, 5, 30, 14, 30)),
              U("Impossível salvar. Bloqueado caixa até dia 31/05/2020!"));
    // Neither refusal may have written anything, not even to the instalments, which are changed
    // along with the cash rows.
    EXPECT_EQ(Dates(), before);
    // The cash lock leaves bank rows alone; the account's lock does not.
    EXPECT_EQ(bl::ChangeBankRowsDate(st.Db(), {11}, At(2020, 5, 5)), "");
    AccountLock(1, "2020-05-31");
    // Row 11 was just moved to 05/05 and is now inside the account's lock, so it may not leave.
    // Row 12 is on an account without a lock, yet one refused row refuses the whole call.
    EXPECT_EQ(bl::ChangeBankRowsDate(st.Db(), {12, 11}, At(2020, 6, 8)),
              U("Impossível salvar. Conta bloqueada até dia 31/05/2020!"));
    EXPECT_EQ(bl::ChangeBankRowsDate(st.Db(), {12}, At(2020, 5, 31)), ""); // account 2 is free
    // The target falls on the lock day itself, at 10:00, and is refused because the whole day
    // counts as locked.
    EXPECT_EQ(bl::ChangeBankRowsDate(st.Db(), {10}, At(2020, 5, 31, 10, 0)),
              U("Impossível salvar. Conta bloqueada até dia 31/05/2020!"));
    EXPECT_EQ(When("SELECT DT_CAIXA_BANCO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", 10), "03/06/2020 09:00");
}

TEST_F(AlteraData, AFaultAtTheBankRowLeavesEveryDateAsItWas)
{
    // The exception has to exist before the trigger that names it. The trigger fails on row 10
    // only, so updates of other bank rows still go through.
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE_DATA 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE_DATA FOR CAIXA_BANCO BEFORE UPDATE AS BEGIN "
                       "IF (NEW.COD_CAIXA_BANCO = 10) THEN EXCEPTION E_TESTE_DATA; END");
    const QString before = Dates();
    // A database fault is thrown, whereas a lock refusal comes back as text. The instalments and
    // the cash row of settlement 900 must keep their dates too, so the change has to be all or
    // nothing.
    EXPECT_ANY_THROW(bl::ChangeSettlementDate(*st.dados, 900, At(2020, 6, 10, 14, 30)));
    EXPECT_EQ(Dates(), before);
    // Row 11 could be updated without error by itself; it must still show its old date after row
    // 10 fails.
    EXPECT_ANY_THROW(bl::ChangeBankRowsDate(st.Db(), {11, 10}, At(2020, 5, 5)));
    EXPECT_EQ(Dates(), before);
}

} // namespace
