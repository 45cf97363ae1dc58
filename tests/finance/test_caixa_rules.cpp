// Cash and bank movements: the exclusion views and who excluded over real rows, the cash and
// account locks, the form-of-payment table the balances classify by, and money read and rounded.

#include "FinanceStation.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace CaixaRules;
using rtl::Currency;

// Tests the cash rules in two ways: SQL fragments joined into real queries over inserted rows, and
// plain functions given values directly. Codes serves the first, returning the first column of
// each row in the order the query yields, so a caller that compares lists needs an ORDER BY; no
// rows gives an empty list. The two tests that touch the database each build their own
// TFinanceStation before inserting, while the balance and money tests need none.
QList<int> Codes(TDatabase& db, const QString& sql)
{
    QList<int> out;
    TQuery q(&db);
    q.SQL.Add(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsInteger();
    return out;
}

TEST(CaixaMovimentos, ExclusionViewsFollowTheSaleAndShowWhoExcluded)
{
    TFinanceStation st;
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO, USUARIO_CANCELOU, USUARIO_AUTORIZOU, NOTA_DTEXCLUSAO) "
            "VALUES (10, 'S', 4, 5, '2020-05-02 08:00:00')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO) VALUES (11, 'N')");
    const char* insert =
        "INSERT INTO %1 (%2, NOTA_FISCAL, DEBITO, CREDITO, USUARIO_EXCLUIU, USUARIO_AUTORIZOU, DTEXCLUSAO) "
        "VALUES (?, ?, 0, 10, ?, ?, ?)";
    // Typed nulls, so an unset user or date is stored as NULL and stays distinct from user 0 in
    // row 5.
    const QVariant noInt(QMetaType(QMetaType::Int)), noTime(QMetaType(QMetaType::QDateTime));
    // Both tables get the same five rows, so one list of expected codes serves the two books.
    for (const auto& [table, key] : {std::pair{"CAIXA", "COD_CAIXA"}, {"CAIXA_BANCO", "COD_CAIXA_BANCO"}}) {
        const QString sql = QString(insert).arg(table, key);
        st.Exec(sql, {1, 10, noInt, noInt, noTime});                               // of an excluded sale
        st.Exec(sql, {2, 11, noInt, noInt, noTime});                               // of a sale marked 'N'
        st.Exec(sql, {3, noInt, 6, 7, QDateTime(QDate(2020, 5, 3), QTime(9, 0))}); // excluded itself
        // No sale and no exclusion of its own: this row must survive the outer join to VENDA and
        // stay among the rows not excluded.
        st.Exec(sql, {4, noInt, noInt, noInt, noTime});
        // user 0 excludes too
        st.Exec(sql, {5, noInt, 0, 0, QDateTime(QDate(2020, 5, 4), QTime(9, 0))});
    }
    // A row is excluded through its sale or by itself. Row 1 has no excluding user but its sale 10
    // is marked 'S'; rows 3 and 5 have no sale but carry a user. The first two views split the
    // five rows with no overlap, and the third returns them all.
    const struct {
        TVisao view;
        QList<int> codes;
    } cases[] = {{TVisao::NaoExcluidos, {2, 4}}, {TVisao::Excluidos, {1, 3, 5}}, {TVisao::Todos, {1, 2, 3, 4, 5}}};
    for (const auto& [table, alias, key] :
         {std::tuple{"CAIXA", "caixa", "COD_CAIXA"}, {"CAIXA_BANCO", "banco", "COD_CAIXA_BANCO"}})
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(table, ViewCaption(c.view)).toStdString());
            // The condition may be empty, in which case the query below must leave out the word
            // WHERE as well.
            const QString where = ViewSql(c.view, alias);
            EXPECT_EQ(
                Codes(st.Db(), QString("SELECT %1.%2 FROM %3 %1 %4 %5 ORDER BY 1")
                                   .arg(alias, key, table, JoinSale(alias), where.isEmpty() ? "" : "WHERE " + where)),
                c.codes);
        }
    // The same views on the values of a row.
    EXPECT_TRUE(InView(TVisao::Excluidos, std::nullopt, "S"));
    EXPECT_TRUE(InView(TVisao::NaoExcluidos, std::nullopt, "N"));
    // User 0 counts as an excluder here too; only the absence of a user means not excluded.
    EXPECT_TRUE(InView(TVisao::Excluidos, 0, ""));
    EXPECT_FALSE(InView(TVisao::NaoExcluidos, 0, ""));

    // Row 1 has no exclusion of its own and shows users 4 and 5 from sale 10; row 3 has no sale
    // and shows its own 6 and 7.
    TQuery q(&st.Db());
    q.SQL.Add("SELECT caixa.COD_CAIXA, " + ExcludedBySql("caixa") + " FROM CAIXA caixa " + JoinSale("caixa") +
              " WHERE caixa.COD_CAIXA IN (1, 3) ORDER BY 1");
    q.Open();
    QStringList shown;
    for (; !q.Eof(); q.Next())
        shown << QString("%1 %2 %3 %4")
                     .arg(q.Fields(0)->AsInteger())
                     .arg(q.FieldByName("USUARIO_EXCLUIU")->AsInteger())
                     .arg(q.FieldByName("USUARIO_AUTORIZOU")->AsInteger())
                     .arg(rtl::FormatDateTime("dd/mm/yyyy hh:nn", q.FieldByName("DTEXCLUSAO")->AsDateTime()));
    EXPECT_EQ(shown, (QStringList{"1 4 5 02/05/2020 08:00", "3 6 7 03/05/2020 09:00"}));
    const TExclusao sale{4, 5, rtl::EncodeDate(2020, 5, 2)};
    EXPECT_EQ(ExcludedBy(TExclusao{}, sale).Usuario, 4);
    // With both present the row's own exclusion wins: 7 is returned, not the sale's 5.
    EXPECT_EQ(ExcludedBy(TExclusao{6, 7, rtl::EncodeDate(2020, 5, 3)}, sale).Autorizou, 7);
}

TEST(CaixaMovimentos, CashLockRefusesTheLockDayAndAccountLockItsOwn)
{
    TFinanceStation st;
    // The last minute of the lock day and the first instant after it, to show that the lock covers
    // the whole day.
    const rtl::TDateTime lastMinute = rtl::EncodeDate(2020, 5, 31) + rtl::EncodeTime(23, 59, 0, 0);
    const rtl::TDateTime nextDay = rtl::EncodeDate(2020, 6, 1);
    // Makes sure a configuration row exists with no lock date; without one the later UPDATE would
    // change nothing.
    st.Exec("UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, NULL) MATCHING "
            "(COD_CONFIGURACAO)");
    EXPECT_EQ(CashLockMessage(st.Db(), lastMinute), "");
    // With no lock date even a very old day is open. The last argument selects the wording for an
    // exclusion instead of a save.
    EXPECT_EQ(CashLockMessage(st.Db(), rtl::EncodeDate(1990, 1, 1), true), "");

    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2020-05-31'");
    EXPECT_EQ(CashLockMessage(st.Db(), lastMinute),
              QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 31/05/2020!"));
    EXPECT_EQ(CashLockMessage(st.Db(), lastMinute, true),
              QString::fromUtf8("Impossível excluir. Bloqueado caixa até dia 31/05/2020!"));
    EXPECT_EQ(CashLockMessage(st.Db(), nextDay), "");

    st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
    for (int account : {1, 2})
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CONTA CORRENTE', '1', ?, 1058, '35', '3550308', 'X')",
            {account, QString::number(account)});
    // The stored lock is midnight, yet 23:59 of that day must still be refused, so comparing the
    // two instants directly would fail here.
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2020-05-31 00:00:00' WHERE COD_CONTAS_EMPRESA = 1");
    EXPECT_TRUE(IsAccountLocked(st.Db(), 1, lastMinute));
    EXPECT_FALSE(IsAccountLocked(st.Db(), 1, nextDay));
    EXPECT_FALSE(IsAccountLocked(st.Db(), 2, lastMinute));  // no date of its own
    EXPECT_FALSE(IsAccountLocked(st.Db(), 99, lastMinute)); // no such account
}

TEST(CaixaMovimentos, FormsCountInTheBalancesOfTheirBook)
{
    // One form can count in several balances, as BENS does in sAparelhos and sCaixaSaidas, and the
    // book matters as well: CHEQUE counts for the bank but not in the cash entries. The accent is
    // significant, since DEPÓSITO counts and DEPOSITO does not, while spaces around the name are
    // ignored.
    const struct {
        const char* forma;
        TLivro livro;
        TSaldo saldo;
        bool counts;
    } cases[] = {
        {"DINHEIRO", TLivro::Caixa, sCaixaEntradas, true},
        {"DEPÓSITO", TLivro::Caixa, sCaixaEntradas, true},
        {"DEPOSITO", TLivro::Caixa, sCaixaEntradas, false}, // as the checkout writes it
        {"DEPOSITO", TLivro::Caixa, sCaixaAbertura, false},
        {"DÉBITO AUTOMÁTICO", TLivro::Caixa, sCaixaEntradas, false},
        {"DÉBITO AUTOMÁTICO", TLivro::Caixa, sCaixaSaidas, true},
        {"DÉBITO AUTOMÁTICO", TLivro::Banco, sBoletoDepTransf, false},
        {"CONTÁBIL", TLivro::Banco, sBoletoDepTransf, true},
        {"DEPÓSITO", TLivro::Banco, sBoletoDepTransf, true},
        {"CHEQUE", TLivro::Banco, sCheque, true},
        {"CHEQUE", TLivro::Caixa, sCaixaEntradas, false},
        {"BENS", TLivro::Caixa, sAparelhos, true},
        {"BENS", TLivro::Caixa, sCaixaSaidas, true},
        {"TAXA", TLivro::Banco, sBancoConta, true},
        {" DINHEIRO ", TLivro::Caixa, sCaixaSaidas, true},
        {"A PRAZO", TLivro::Caixa, sCaixaEntradas, false}, // not a movement
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forma);
        EXPECT_EQ(CountsIn(QString::fromUtf8(c.forma), c.livro, c.saldo), c.counts);
    }

    // A cash exit of 50,00 in money.
    const TLado exit = Saida(Currency(50));
    EXPECT_EQ(exit.Debito, Currency(50));
    EXPECT_EQ(exit.Credito, Currency());
    EXPECT_FALSE(IsEntry(exit));
    // The amount is shown without a sign; that it is an exit is told by IsEntry.
    EXPECT_EQ(ShownAmount(exit), Currency(50));
    // 120 in minus 50 out leaves 70.
    EXPECT_EQ(Balance({Entrada(Currency(120)), exit}), Currency(70));
    EXPECT_FALSE(OfferedInPickers(Grupo::FundoTroco));
    EXPECT_TRUE(OfferedInPickers(0));
}

TEST(Dinheiro, RoundedToTheCentAndReadFromText)
{
    // Halves go away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13. The double
    // nearest 2.675 lies just below it, so rounding the raw double could give 2.67; going through
    // Currency must give 2.68.
    const struct {
        double value, cents;
    } rounding[] = {{0.125, 0.13}, {-0.125, -0.13}, {2.675, 2.68}, {1.0049, 1.00}, {-0.005, -0.01}, {3.0150, 3.02}};
    for (const auto& c : rounding) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rtl::RoundCents(Currency(c.value)), Currency(c.cents));
    }
    // The dot groups thousands and the comma starts the decimals, so "1.234,56" is 1234.56. The
    // sign may follow the currency symbol, and an empty text or a bare symbol reads as zero.
    const struct {
        const char* text;
        double value;
    } texts[] = {{"1.234,56", 1234.56}, {"R$ -7,5", -7.50}, {"", 0}, {"R$ ", 0}, {"12", 12}};
    for (const auto& c : texts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FuncoesU::AmountFromText(QString::fromUtf8(c.text)), Currency(c.value));
    }
    // A second comma is an error, not a number cut short at 1.2.
    EXPECT_THROW(FuncoesU::AmountFromText("1,2,3"), rtl::EConvertError);
}

} // namespace
