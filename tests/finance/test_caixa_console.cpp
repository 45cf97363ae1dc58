// The cash book of the money console without a screen: one fixture day read through the
// listing and the balances together, the carry-forward of the cash from day to day, the running
// balance in ten-thousandths, and typed filters that stay parameters.

#include "FinanceStation.h"
#include "finance/cash/CaixaConsoleRules.h"
#include "finance/cash/RelCaixaRules.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

namespace cc = CaixaConsoleRules;
using rtl::Currency;

// The day on which the fixture's movements fall and the default period of Filter.
const rtl::TDateTime kDia = rtl::EncodeDate(2026, 3, 10);

// Tests the rules straight on a database, without a form. Cash and Bank write movements, Day
// builds the shared day, Filter makes a period and Keys and Boxes reduce the results to something
// short to compare. Day isn't called by SetUp, because some tests need a cash book with rows of
// their own.
class CaixaConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (8, 'OPER2', 'ATIVO')");
        // Three registers: the movements use 1 and 2, and 3 stays without any so that it can act
        // as the closing register.
        for (int i = 1; i <= 3; ++i)
            st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_DESCRICAO) VALUES (?, ?, ?) "
                    "MATCHING (ECF_CODIGO)",
                    {i, QString::number(i), QStringLiteral("CAIXA %1").arg(i)});
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (1, 'VENDAS')");
        for (int i = 1; i <= 2; ++i)
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                    "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, '1', 1, 'SP', '1', 'X')",
                    {i, QStringLiteral("%1%1%1%1").arg(i)});
    }
    // One cash row. nota ties it to a sale and nf is its document number; when left out they are
    // passed as empty values.
    void Cash(int cod, const char* at, const char* descricao, double debito, double credito, const char* forma,
              int setor, int ecf, int usuario, QVariant nota = {}, QVariant nf = {})
    {
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, ECF_CODIGO, "
                "USUARIO_CODIGO, NOTA_FISCAL, NF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {cod, QString::fromLatin1(at), QString::fromUtf8(descricao), debito, credito, QString::fromUtf8(forma),
                 setor, ecf, usuario, nota, nf});
    }
    // One bank credit; the debit is fixed at 0, so the fixture has no bank exits.
    void Bank(int cod, const char* at, const char* descricao, double credito, const char* forma, int setor, int ecf,
              int usuario, int conta)
    {
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, DESCRICAO, DEBITO, CREDITO, FORMA_DEPOSITO, "
                "COD_SETOR, ECF_CODIGO, USUARIO_CODIGO, COD_CONTAS_EMPRESA) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
                {cod, QString::fromLatin1(at), QString::fromUtf8(descricao), credito, QString::fromUtf8(forma), setor,
                 ecf, usuario, conta});
    }
    // The fixture day.
    void Day()
    {
        Cash(1, "2026-03-10 09:00:00", "VENDA BALCAO", 0, 100, "DINHEIRO", 1, 1, 7);
        // Counts in the cheque total and not in the cash.
        Cash(2, "2026-03-10 09:10:00", "CHEQUE CLIENTE", 0, 50, "CHEQUE", 1, 1, 7);
        // The quote, the semicolon and the document number look like pieces of a statement. The
        // typed filters search for them later and must find this row as plain text.
        Cash(3, "2026-03-10 09:20:00", "PAGTO O'BRIEN; DROP TABLE CAIXA", 30, 0, "DINHEIRO", 1, 1, 7, {},
             QStringLiteral("X'1 OR 1=1"));
        // Belongs to sale 500, which is what tells it from movement 9 on the same register.
        Cash(4, "2026-03-10 10:00:00", "VENDA 500", 0, 40, "DINHEIRO", 1, 2, 8, 500);
        // Sector -18 marks the change fund: neither listed nor counted in a balance.
        Cash(5, "2026-03-10 10:30:00", "TROCO", 0, 20, "DINHEIRO", -18, 1, 7);
        // Sector -13 is cash taken to the bank. Its other half is bank row 2, with the same time
        // and amount, so counting both would show the 60 as money earned.
        Cash(6, "2026-03-10 11:00:00", "DEPÓSITO EM CONTA", 60, 0, "DINHEIRO", -13, 1, 7);
        Cash(7, "2026-03-10 12:00:00", "CONTRA VALE", 0, 5, "CONTRA VALE", 1, 1, 7);
        Cash(8, "2026-03-10 12:10:00", "VALE TROCO", 3, 0, "VALE TROCO", 1, 1, 7);
        Cash(9, "2026-03-10 13:00:00", "OUTRO CAIXA", 0, 15, "DINHEIRO", 1, 2, 8);
        Bank(1, "2026-03-10 09:30:00", "CARTAO", 80, "CARTÃO CRÉDITO", 1, 1, 7, 1);
        Bank(2, "2026-03-10 11:00:00", "DEPÓSITO EM CONTA", 60, "DEPÓSITO", -13, 1, 7, 1);
        Bank(3, "2026-03-10 14:00:00", "TED CLIENTE", 25, "DEPÓSITO", 1, 2, 8, 2);
        // The invoice number is the sale number plus 8500, so sale 500 has invoice 9000 and the
        // two can't be mixed up.
        for (int n : {500, 501, 502})
            st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, NF) VALUES (?, '2026-03-10 08:00:00', ?)",
                    {n, n + 8500});
        // Open; settled on the sale's day; settled the next day.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, DT_PGTO, BO_RECEBIDA, "
                "VL_REC_DINHEIRO, ECF_CODIGO, USUARIO_CODIGO, COD_SETOR) VALUES "
                "(1, 500, 90, '2026-03-10 08:00:00', NULL, 'N', NULL, 2, 8, 1)");
        // Paid on the day of the sale, so it isn't a credit sale of that day: A501 is missing from
        // the listings.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, DT_PGTO, BO_RECEBIDA, "
                "VL_REC_DINHEIRO, ECF_CODIGO, USUARIO_CODIGO, COD_SETOR) VALUES "
                "(2, 501, 70, '2026-03-10 08:00:00', '2026-03-10 17:00:00', 'S', 70, 1, 7, 1)");
        // Paid on the 11th. Seen from the 10th it was still open, so its 45 counts there.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, DT_PGTO, BO_RECEBIDA, "
                "VL_REC_DINHEIRO, ECF_CODIGO, USUARIO_CODIGO, COD_SETOR) VALUES "
                "(3, 502, 45, '2026-03-10 08:00:00', '2026-03-11 10:00:00', 'S', 45, 1, 7, 1)");
    }
    cc::TFiltro Filter(rtl::TDateTime de = kDia, rtl::TDateTime ate = kDia)
    {
        cc::TFiltro f;
        f.De = de;
        f.Ate = ate;
        return f;
    }
    // Shortens each row to the first letter of its kind and its code: cash row 4 is C4, bank row 1
    // is B1 and the instalment of sale 500 is A500. The sort makes the comparison independent of
    // the order in which the rows were read.
    static QStringList Keys(const QList<cc::TLinha>& rows)
    {
        QStringList keys;
        for (const cc::TLinha& l : rows) keys << l.Tipo.left(1) + QString::number(l.CodCaixa);
        keys.sort();
        return keys;
    }
    // The two steps of the balance panel: the sums are read from the database, then laid into the
    // boxes under the same filter.
    cc::TQuadro Boxes(const cc::TFiltro& f) { return cc::FillBoxes(cc::ComputeSaldos(st.Db(), f), f); }

    TFinanceStation st;
};

// One day seen through the listing and through the balances, so that both agree on which rows
// count and which are left out.
TEST_F(CaixaConsole, FixtureDayListingAndBalances)
{
    Day();
    struct TCase {
        const char* Name;
        std::function<void(cc::TFiltro&)> Set;
        QStringList Listed;
    } cases[] = {
        {"everything",
         [](cc::TFiltro&) {},
         {"A500", "A502", "B1", "B2", "B3", "C1", "C2", "C3", "C4", "C6", "C7", "C8", "C9"}},
        {"only A prazo",
         [](cc::TFiltro& f) { f.Boxes.Dinheiro = f.Boxes.Cheque = f.Boxes.Banco = false; },
         {"A500", "A502"}},
        {"Banco alone, every account",
         [](cc::TFiltro& f) { f.Boxes.Dinheiro = f.Boxes.Cheque = f.Boxes.APrazo = false; },
         {"B1", "B2", "B3"}},
        {"closing register and TODOS: another register's row without a sale only",
         [](cc::TFiltro& f) {
             // Movement 9 of register 2 is listed and movement 4 of the same register is not,
             // because it has sale 500. The instalments drop out as well, although their box stays
             // ticked.
             f.ClosingRegister = 3;
             f.Boxes.Cheque = f.Boxes.Banco = false;
         },
         {"C1", "C3", "C6", "C9"}},
        {"Entrada lists no exit",
         [](cc::TFiltro& f) {
             // The exits 3, 6 and 8 disappear, and so does nothing else of the cash.
             f.Tipo = cc::TTipoMov::Entrada;
             f.Boxes.Banco = f.Boxes.APrazo = false;
         },
         {"C1", "C2", "C4", "C7", "C9"}},
    };
    // The console's kept reader, its statement prepared again only when the text changes, lists the same.
    cc::TListingReader kept(st.Db());
    // Each case starts from a fresh filter and is read both ways, so the kept reader is also
    // tested when its text changes from one case to the next.
    for (const TCase& c : cases) {
        cc::TFiltro f = Filter();
        c.Set(f);
        EXPECT_EQ(Keys(cc::ReadListing(st.Db(), f, Currency(), true)), c.Listed) << c.Name;
        EXPECT_EQ(Keys(kept.Read(f, Currency(), true)), c.Listed) << c.Name << " (kept)";
    }

    const cc::TQuadro q = Boxes(Filter());
    // No movement lies before the day.
    EXPECT_EQ(q.SaldoInicialDinheiro, Currency(0));
    EXPECT_EQ(q.TotalEntradasDinheiro, Currency(155)); // the -18 fund is not an entry
    EXPECT_EQ(q.TotalSaidasDinheiro, Currency(90));    // the -13 deposit lowers the cash
    // 155 - 90.
    EXPECT_EQ(q.SaldoDinheiro, Currency(65));
    EXPECT_EQ(q.TotalEntradasCheque, Currency(50));
    EXPECT_EQ(q.CartaoCredito, Currency(80));
    // 90 of sale 500 and 45 of sale 502.
    EXPECT_EQ(q.VendaPrazo, Currency(135)); // the open one and the one settled the next day
    EXPECT_EQ(q.ContraVales, Currency(5));
    EXPECT_EQ(q.ValeTroco, Currency(3));
    EXPECT_EQ(q.BoletoDepTransf, Currency(25)); // the -13 deposit's bank row is left out
    EXPECT_EQ(q.TotalSemPrazo, Currency(312));  // 155 + 50 + 80 + 5 - 3 + 25
    // The two totals differ by the credit sales and by nothing else.
    EXPECT_EQ(q.TotalComPrazo - q.TotalSemPrazo, q.VendaPrazo);
    // 312 + 135.
    EXPECT_EQ(cc::Shown(q.TotalComPrazo), "447,00");

    cc::TFiltro entrada = Filter();
    entrada.Tipo = cc::TTipoMov::Entrada;
    const cc::TQuadro e = Boxes(entrada);
    // With entries chosen the exits are shown as zero and don't lower the balance either: 155 and
    // not 65.
    EXPECT_EQ(cc::Shown(e.TotalSaidas), "0,00");
    EXPECT_EQ(e.SaldoDinheiro, Currency(155));

    // The change fund changes no balance: without it every field is the same.
    st.Exec("DELETE FROM CAIXA WHERE COD_CAIXA = 5");
    const cc::TQuadro w = Boxes(Filter());
    // Compares the whole structure byte by byte, so a field added later is covered too. This calls
    // for TQuadro to hold plain values whose bytes are equal when the values are.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&w), sizeof w),
              QByteArray(reinterpret_cast<const char*>(&q), sizeof q));
}

// The closing cash of a day must be the opening cash of the next. The two are computed from
// different rows, those of the day and those before it, so a form of payment treated differently
// in one of them breaks the chain here.
TEST_F(CaixaConsole, CashCarriesForwardFromDayToDay)
{
    // Automatic debit, accounting and transfer credits, goods and barter exits, a change fund.
    Cash(1, "2026-03-01 09:00:00", "VENDA", 0, 100.37, "DINHEIRO", 1, 1, 7);
    // A credit of this form doesn't raise the cash, while the debit of the same form on the next
    // day lowers it.
    Cash(2, "2026-03-01 10:00:00", "DEB AUT", 0, 20, "DÉBITO AUTOMÁTICO", 1, 1, 7);
    Cash(3, "2026-03-01 11:00:00", "AJUSTE", 0, 7.5, "CONTÁBIL", 1, 1, 7);
    Cash(4, "2026-03-01 12:00:00", "BENS", 12.25, 0, "BENS", 1, 1, 7);
    // Change fund rows stay out of the opening as well as out of the day.
    Cash(5, "2026-03-01 13:00:00", "TROCO", 0, 50, "DINHEIRO", -18, 1, 7);
    Cash(6, "2026-03-02 09:00:00", "TRANSF", 0, 30, "TRANSFERÊNCIA", 1, 1, 7);
    Cash(7, "2026-03-02 10:00:00", "PERMUTA", 8.1, 0, "PERMUTA", 1, 1, 7);
    Cash(8, "2026-03-02 11:00:00", "DEB AUT", 5, 0, "DÉBITO AUTOMÁTICO", 1, 1, 7);
    Cash(9, "2026-03-02 12:00:00", "SANGRIA", 10, 0, "DINHEIRO", 1, 1, 7);
    Cash(10, "2026-03-03 09:00:00", "VENDA", 0, 1.01, "DINHEIRO", 1, 1, 7);
    QList<cc::TQuadro> days;
    // Day 4 has no movement; it is there for its opening balance.
    for (int d = 1; d <= 4; ++d) days << Boxes(Filter(rtl::EncodeDate(2026, 3, d), rtl::EncodeDate(2026, 3, d)));
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(cc::Shown(days[d].SaldoDinheiro), cc::Shown(days[d + 1].SaldoInicialDinheiro)) << "day " << d + 1;
    // 100.37 - 12.25: the 20, the 7.5 and the fund of 50 aren't counted.
    EXPECT_EQ(days[0].SaldoDinheiro, Currency(88.12));
    // 88.12 - 8.1 - 5 - 10; the transfer of 30 isn't counted.
    EXPECT_EQ(days[1].SaldoDinheiro, Currency(65.02));
    // 65.02 + 1.01.
    EXPECT_EQ(days[3].SaldoInicialDinheiro, Currency(66.03));
    // The period of the three days ends where the last day ends.
    EXPECT_EQ(Boxes(Filter(rtl::EncodeDate(2026, 3, 1), rtl::EncodeDate(2026, 3, 3))).SaldoDinheiro,
              days[2].SaldoDinheiro);
}

// Adds 0.1 and 0.2 and takes off 0.3, amounts that a double can't hold exactly. Currency counts in
// ten-thousandths, so the balance must return precisely to the opening.
TEST_F(CaixaConsole, RunningBalanceIsExactInTenThousandths)
{
    Cash(1, "2026-03-09 09:00:00", "ONTEM", 0, 10.25, "DINHEIRO", 1, 1, 7);
    Cash(2, "2026-03-10 09:00:00", "A", 0, 0.1, "DINHEIRO", 1, 1, 7);
    // This cheque and the bank row after it stand between the cash rows to show that they neither
    // move the balance nor print one.
    Cash(3, "2026-03-10 09:10:00", "CHQ", 0, 7, "CHEQUE", 1, 1, 7);
    Bank(1, "2026-03-10 09:15:00", "BANCO", 9, "DEPÓSITO", 1, 1, 7, 1);
    Cash(4, "2026-03-10 09:20:00", "B", 0, 0.2, "DINHEIRO", 1, 1, 7);
    Cash(5, "2026-03-10 09:30:00", "C", 0.3, 0, "DINHEIRO", 1, 1, 7);
    cc::TFiltro f = Filter();
    // Leaves the instalments out, so that the listing holds just the five rows of the day.
    f.Boxes.APrazo = false;
    const Currency opening = Boxes(f).SaldoInicialDinheiro;
    EXPECT_EQ(opening, Currency(10.25));
    // The opening goes in as the start of the running balance; the last argument asks for that
    // balance.
    const QList<cc::TLinha> rows = cc::ReadListing(st.Db(), f, opening, true);
    QStringList shown;
    for (const cc::TLinha& l : rows) shown << (l.Saldo ? QString::number(l.Saldo->Raw()) : QStringLiteral("-"));
    // 10.25 + 0.1 is 10.35, raw 103500; +0.2 gives 105500 and -0.3 gives 102500. The dashes are
    // the cheque and the bank row.
    EXPECT_EQ(shown.join(' '), "103500 - - 105500 102500");
    // Without the running balance the field is empty, which is not the same as zero.
    EXPECT_TRUE(cc::ReadListing(st.Db(), f, opening, false).first().Saldo == std::nullopt);
}

// The typed words must reach the database as values. Each case checks what was found and also the
// statement text that the listing leaves in a file.
TEST_F(CaixaConsole, TypedFiltersAreParametersNeverStatementText)
{
    Day();
    struct TCase {
        const char* Descricao;
        const char* Doc;
        QStringList Listed;
    } cases[] = {
        {"o'brien; drop", "", {"C3"}},
        {"", "X'1 OR 1=1", {"C3"}},
        {"' OR 1=1 --", "", {}},
        {"depósito em", "", {"B2", "C6"}},
    };
    // Cases of one text in a row (the last two) read through one kept statement with new values.
    cc::TListingReader kept(st.Db());
    // The first case is typed in small letters and finds text in capitals. The third finds
    // nothing, because its quote doesn't end any text in the statement.
    for (const TCase& c : cases) {
        cc::TFiltro f = Filter();
        f.Descricao = QString::fromUtf8(c.Descricao);
        f.Doc = QString::fromUtf8(c.Doc);
        EXPECT_EQ(Keys(cc::ReadListing(st.Db(), f, Currency(), true)), c.Listed) << c.Descricao << c.Doc;
        EXPECT_EQ(Keys(kept.Read(f, Currency(), true)), c.Listed) << c.Descricao << c.Doc << " (kept)";
        // The listing writes its statement to this Windows path, mapped to a real one, and the
        // test reads back the text of the latest read.
        QFile file(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Shows that the file really holds the listing's statement; on an empty file the next
        // check would pass without meaning.
        EXPECT_TRUE(text.contains("UNION ALL"));
        EXPECT_FALSE(text.contains("1=1") || text.contains("BRIEN", Qt::CaseInsensitive)) << text.toStdString();
    }
    // An amount range, then one amount.
    cc::TFiltro f = Filter();
    // Both ends belong to the range: movement 4 of 40 and the two rows of 60 are found. An exit
    // counts by its debit, as movement 6 shows.
    f.ValorDe = Currency(40);
    f.ValorAte = Currency(60);
    EXPECT_EQ(Keys(cc::ReadListing(st.Db(), f, Currency(), true)), (QStringList{"A502", "B2", "C2", "C4", "C6"}));
    EXPECT_EQ(Keys(kept.Read(f, Currency(), true)), (QStringList{"A502", "B2", "C2", "C4", "C6"}));
    // An upper amount of zero turns the range into one exact amount, so 40 finds movement 4 alone.
    f.ValorAte = Currency(0);
    EXPECT_EQ(Keys(cc::ReadListing(st.Db(), f, Currency(), true)), (QStringList{"C4"}));
    EXPECT_EQ(Keys(kept.Read(f, Currency(), true)), (QStringList{"C4"}));
}

TEST_F(CaixaConsole, ClosingRegisterAndPeriodHelpers)
{
    // No register names a closing one, and the answer is -1.
    EXPECT_EQ(cc::ClosingRegister(st.Db()), -1);
    st.Exec("UPDATE CAD_ECF SET ECF_CODIGO_FECHAMENTO = 3 WHERE ECF_CODIGO = 1");
    st.Exec("UPDATE CAD_ECF SET ECF_CODIGO_FECHAMENTO = 2 WHERE ECF_CODIGO = 3");
    // Register 1 points to 3 and 3 points to 2; the answer is 2, not 3.
    EXPECT_EQ(cc::ClosingRegister(st.Db()), 2);

    // One month on, less a day. 31/01 has no match in February, so it falls on the 28th and less a
    // day gives 27/02; 10/03 gives 09/04.
    EXPECT_EQ(cc::ToAfterFrom(rtl::EncodeDate(2026, 1, 31)), rtl::EncodeDate(2026, 2, 27));
    EXPECT_EQ(cc::ToAfterFrom(rtl::EncodeDate(2026, 3, 10)), rtl::EncodeDate(2026, 4, 9));
    // 2028 is a leap year, so the month ends on the 29th.
    EXPECT_EQ(cc::MonthPeriod(2, 2028).second, rtl::EncodeDate(2028, 2, 29));
    EXPECT_EQ(cc::MonthPeriod(0, 2026).first, rtl::EncodeDate(2026, 1, 1));
    // A day that doesn't exist and an empty mask give no date, so the caller has to check before
    // using the result.
    EXPECT_FALSE(cc::ReadPeriodDate("31/02/26"));
    EXPECT_FALSE(cc::ReadPeriodDate("  /  /  "));
    EXPECT_EQ(cc::ReadPeriodDate("10/03/26"), kDia);

    // Turning transfers on also ticks cash and bank and clears the other boxes.
    const cc::TBoxes t = cc::ToggleTransfers({}, true);
    EXPECT_TRUE(t.Dinheiro && t.Banco && t.Transferencias);
    EXPECT_FALSE(t.SaldoIni || t.Cheque || t.APrazo || t.ContVale || t.Outros || t.Bens || t.Permuta);

    EXPECT_EQ(cc::CashLockLabel(st.Db()).Text, "Desbloqueado");
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-02-01' WHERE COD_CONTAS_EMPRESA = 2");
    EXPECT_EQ(cc::AccountLockLabel(st.Db()).Text, "Desbloqueado"); // an account without a date sorts first
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-01' WHERE COD_CONTAS_EMPRESA = 1");
    // Once both accounts have a date, the label shows the earlier one, 01/02 and not 01/03.
    const cc::TLockLabel l = cc::AccountLockLabel(st.Db());
    EXPECT_TRUE(l.Locked);
    EXPECT_EQ(l.Text, "01/02/2026");
}

// The column name is translated to a position number and never copied into the statement, so a
// name that isn't known can do no more than fall back to the default order.
TEST_F(CaixaConsole, SortPositionsAndExitsFirst)
{
    Day();
    cc::TFiltro f = Filter();
    f.Boxes.Banco = f.Boxes.APrazo = false;
    f.SortColumn = QStringLiteral("DEPARTAMENTO");
    // The department is column 16; columns 4 and 3 settle ties.
    EXPECT_TRUE(cc::ListSql(f).Text().endsWith("ORDER BY 16, 4, 3"));
    f.SortColumn = QStringLiteral("DESCRICAO; DROP");
    // The unknown name becomes position 4.
    EXPECT_TRUE(cc::ListSql(f).Text().endsWith("ORDER BY 4, 4, 3"));
    f.SortColumn = QStringLiteral("DT_CAIXA");
    // Exits come before entries whatever their time. By date alone the sale of 09:00 would be
    // first, and that is an entry.
    f.SeparaDC = true;
    const QList<cc::TLinha> rows = cc::ReadListing(st.Db(), f, Currency(), true);
    // Stops the test before first and last are called on an empty list.
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_GT(rows.first().Debito, Currency(0));
    EXPECT_GT(rows.last().Credito, Currency(0));
}

// The line of business in Ramo changes what a sale's row shows: an apartment for the hotel, the
// service order's number in place of the invoice for the other trade.
TEST_F(CaixaConsole, HotelApartmentAndSkipOrderNumber)
{
    Day();
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO) VALUES (1, 'DIARIA APTO 12', 12)");
    // An apartment of 0 means that the product has none.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO) VALUES (2, 'FRIGOBAR', 0)");
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, VENDAITEM_OS) VALUES (500, 1, 1, 77)");
    // The later item has no apartment, so simply taking the sale's last item would give 0 and not
    // 12.
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO) VALUES (500, 2, 2)");
    // Finds a row by kind and code. A missing row is recorded as a failure and an empty line is
    // returned, so the test goes on with its other checks.
    auto row = [](const QList<cc::TLinha>& rows, const QString& tipo, int cod) {
        for (const cc::TLinha& l : rows)
            if (l.Tipo == tipo && l.CodCaixa == cod) return l;
        ADD_FAILURE() << tipo.toStdString() << cod;
        return cc::TLinha{};
    };
    cc::TFiltro f = Filter();
    f.Ramo = QStringLiteral("HOTEL");
    QList<cc::TLinha> rows = cc::ReadListing(st.Db(), f, Currency(), true);
    // The stay's apartment: the last item whose product has one.
    EXPECT_EQ(row(rows, "CAIXA", 4).ProdApto, 12);
    EXPECT_EQ(row(rows, "A PRAZO", 500).ProdApto, 12);
    // A cash row without a sale has no items to take an apartment from.
    EXPECT_EQ(row(rows, "CAIXA", 1).ProdApto, 0);
    // Sale 500 plus 8500.
    EXPECT_EQ(row(rows, "A PRAZO", 500).Nf, "9000");
    f.Ramo = QStringLiteral("CAÇAMBAS");
    rows = cc::ReadListing(st.Db(), f, Currency(), true);
    // The order number 77 of the sale's first item replaces invoice 9000.
    EXPECT_EQ(row(rows, "A PRAZO", 500).Nf, "77");
    EXPECT_EQ(row(rows, "A PRAZO", 500).ProdApto, 0);
    // The open instalment's amount and its sale's instalments.
    EXPECT_EQ(row(rows, "A PRAZO", 500).Valor, Currency(90));
    EXPECT_EQ(row(rows, "A PRAZO", 502).Valor, Currency(45)); // settled after the period
}

// "A PRAZO" rows go by their sale's day, else, with no sale or a sale without a date, by the
// instalment's own: each case one instalment of 10 more of the fixture day's.
TEST_F(CaixaConsole, InstalmentsByTheirSalesDayOrTheirOwn)
{
    // The shared day stays in place, so the new rows are judged among others.
    Day();
    // saleDay has three states: a date, an empty text for a sale whose date is null, and nullptr
    // for no sale at all.
    struct TCase {
        int sale;
        const char* saleDay; // nullptr: no sale row; "": a sale without a date
        const char* ownDay;
        bool listed;
    };
    // The instalment's own day disagrees with the sale's in the first two cases, which shows which
    // of them decides. 603 falls on midnight of the 11th, the first moment outside the period,
    // while 601 at 23:59 is still inside.
    const TCase cases[] = {
        {600, "2026-03-09 08:00:00", "2026-03-10 08:00:00", false}, // the sale's day wins
        {601, "2026-03-10 23:59:00", "2026-03-09 08:00:00", true},
        {602, nullptr, "2026-03-10 08:00:00", true},
        {603, nullptr, "2026-03-11 00:00:00", false},
        {604, "", "2026-03-10 12:00:00", true},
        {605, "", "2026-03-09 12:00:00", false},
    };
    // The codes 1 to 3 are taken by the day's instalments.
    int code = 10;
    for (const TCase& c : cases) {
        // With a null pointer no sale is written and the instalment refers to a number that isn't
        // in VENDA.
        if (c.saleDay)
            st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, NF) VALUES (?, ?, ?)",
                    {c.sale, *c.saleDay ? QVariant(QString::fromLatin1(c.saleDay)) : QVariant(), c.sale});
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VL_PARCELA, DT_VENDA, BO_RECEBIDA, ECF_CODIGO, "
                "USUARIO_CODIGO, COD_SETOR) VALUES (?, ?, 10, ?, 'N', 1, 7, 1)",
                {code++, c.sale, QString::fromLatin1(c.ownDay)});
    }
    const QStringList keys = Keys(cc::ReadListing(st.Db(), Filter(), Currency(), true));
    // An instalment is keyed by its sale number, also when that sale doesn't exist.
    for (const TCase& c : cases) EXPECT_EQ(keys.contains("A" + QString::number(c.sale)), c.listed) << c.sale;
}

// The printed cash book has rules of its own for each row: the column it falls in, whether it
// moves the running balance and whether the balance is printed beside it. After these come the
// order of the rows and the summary at the end.
TEST_F(CaixaConsole, CashBookPrintFigures)
{
    namespace rc = RelCaixaRules;
    // The first pair of flags is for a normal print, the second for one that sums every form.
    // Moving and showing are separate questions: a credit sale moves the summed balance without
    // showing it.
    struct TRow {
        const char *Tipo, *Forma;
        rc::TColuna Coluna;
        bool Moves, Shows, MovesSumming, ShowsSumming;
    } rows[] = {
        {"CAIXA", "DINHEIRO", rc::cDinheiro, true, true, true, true},
        {"CAIXA", "CHEQUE", rc::cCheque, true, true, true, true},
        {"CAIXA", "PERMUTA", rc::cPermuta, false, false, true, true},
        {"A PRAZO", "A PRAZO", rc::cAprazo, false, false, true, false},
        {"BANCO", "DINHEIRO", rc::cBanco, false, true, true, true}, // shows, moves only when summing
        {"BANCO", "CARTÃO CRÉDITO", rc::cBanco, false, false, true, false},
    };
    for (const TRow& r : rows) {
        const QString tipo = QString::fromUtf8(r.Tipo), forma = QString::fromUtf8(r.Forma);
        EXPECT_EQ(rc::PaymentColumn(tipo, forma), r.Coluna) << r.Tipo << r.Forma;
        EXPECT_EQ(rc::MovesBalance(tipo, forma, false), r.Moves) << r.Tipo << r.Forma;
        EXPECT_EQ(rc::ShowsBalance(tipo, forma, false, rc::TModo::Nenhum), r.Shows) << r.Tipo << r.Forma;
        EXPECT_EQ(rc::MovesBalance(tipo, forma, true), r.MovesSumming) << r.Tipo << r.Forma;
        EXPECT_EQ(rc::ShowsBalance(tipo, forma, true, rc::TModo::PorDia), r.ShowsSumming) << r.Tipo << r.Forma;
        // Grouped prints show no running balance on any of these rows.
        EXPECT_FALSE(rc::ShowsBalance(tipo, forma, true, rc::TModo::PorGrupo));
    }
    EXPECT_EQ(rc::PrintedForm("DÉBITO AUTOMÁTICO"), "DÉB.AUTOMTICO");
    EXPECT_EQ(rc::PrintedForm("CARTÃO DÉBITO"), "CARTÃO DÉB.");
    // Grouping and listing by client put their own column first, 17 and 5, so that the rows of one
    // group stand together.
    EXPECT_TRUE(rc::Statement(Filter(), rc::TModo::PorGrupo).Text().endsWith("ORDER BY 17, 4, 3"));
    EXPECT_TRUE(rc::Statement(Filter(), rc::TModo::PorCliente).Text().endsWith("ORDER BY 5, 4, 3"));

    cc::TQuadro big;
    big.SaldoInicialCaixa = Currency(1234567.89);
    // The opening figure in the title is printed without thousands separators.
    EXPECT_EQ(rc::TitleInitial(big), "1234567,89");

    // The fixture day: its summary, by the kind of movement.
    Day();
    cc::TFiltro f = Filter();
    // The sums are read once and used for all three kinds of movement below. The kind is applied
    // afterwards, by FillBoxes and Summary.
    const cc::TSaldos s = cc::ComputeSaldos(st.Db(), f);
    const Currency exits = cc::BankExits(st.Db(), f);
    rc::TResumo r = rc::Summary(cc::FillBoxes(s, f), s, f, exits, rc::TModo::Nenhum);
    EXPECT_EQ(r.EntBanco, Currency(105)); // 80 + 25 + 0
    EXPECT_EQ(r.EntAprazo, Currency(135));
    // Cash 155, cheque 50, bank 105 and credit sales 135 make 445.
    EXPECT_EQ(r.TotalEntradas, Currency(155 + 50 + 105 + 135));
    // The cash exits 30 and 60; the day has no bank exits.
    EXPECT_EQ(r.TotalSaidas, Currency(90));
    EXPECT_FALSE(r.Curto); // 445,00 against a final balance of 115,00
    f.Tipo = cc::TTipoMov::Entrada;
    // With entries chosen the exit side is zero, and the next block shows the same for the entry
    // side.
    r = rc::Summary(cc::FillBoxes(s, f), s, f, exits, rc::TModo::Nenhum);
    EXPECT_EQ(cc::Shown(r.SaiBanco), "0,00");
    EXPECT_EQ(cc::Shown(r.TotalSaidas), "0,00");
    f.Tipo = cc::TTipoMov::Saida;
    r = rc::Summary(cc::FillBoxes(s, f), s, f, exits, rc::TModo::Nenhum);
    EXPECT_EQ(cc::Shown(r.EntBanco), "0,00");
    EXPECT_EQ(cc::Shown(r.EntAprazo), "0,00");
    EXPECT_EQ(cc::Shown(r.TotalEntradas), "0,00");
    // Only the cash: the computed entries are the final balance, so the short form.
    st.Exec("DELETE FROM CAIXA WHERE COD_CAIXA <> 1");
    f = Filter();
    // Without bank and credit sales the one remaining sale of 100 is both the entries and the
    // final balance, which is the condition for the short form.
    f.Boxes.Banco = f.Boxes.APrazo = false;
    const cc::TSaldos only = cc::ComputeSaldos(st.Db(), f);
    EXPECT_TRUE(rc::Summary(cc::FillBoxes(only, f), only, f, Currency(), rc::TModo::Nenhum).Curto);
}

} // namespace
