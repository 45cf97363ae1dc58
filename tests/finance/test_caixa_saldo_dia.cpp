// The openings of the cash book and of its bank tab read from the balances kept per day: after
// each step of a table of movements (a few days written through the money-row writer, an
// exclusion, a row moved to another day and changed in value and form, a sale excluded and
// brought back, a sale deleted, two stations writing at once, a row deleted by hand, the kept
// rows filled anew by the update) they equal the sums over every earlier row, for every view,
// register, group, account and user.

#include "FinanceStation.h"
#include "db/Schema.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/cash/CaixaConsoleRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

namespace cc = CaixaConsoleRules;
using CaixaRules::TVisao;
using rtl::Currency;

rtl::TDateTime Day(int d, int hour = 9) { return rtl::EncodeDate(2026, 3, d) + hour / 24.0; }

class CaixaSaldoDia : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (8, 'OPER2', 'ATIVO')");
        for (int i = 1; i <= 2; ++i)
            st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (?, ?) MATCHING (ECF_CODIGO)",
                    {i, QString::number(i)});
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (1, 'VENDAS')");
        for (int i = 1; i <= 2; ++i)
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                    "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, '1', 1, 'SP', '1', 'X')",
                    {i, QStringLiteral("%1%1%1%1").arg(i)});
        for (int n : {500, 501})
            st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, NF, EXCLUIDO) VALUES (?, '2026-03-01 08:00:00', ?, 'N')",
                    {n, n});
    }

    int Cash(TDatabase& db, rtl::TDateTime at, const char* forma, double credito, double debito, int ecf, int usuario,
             std::optional<int> setor = 1, std::optional<int> nota = {})
    {
        MoneyRows::TCashMovement m;
        m.Data = at;
        m.Descricao = QStringLiteral("MOVIMENTO");
        m.Forma = QString::fromUtf8(forma);
        m.Credito = Currency(credito);
        m.Debito = Currency(debito);
        m.Ecf = ecf;
        m.Usuario = usuario;
        m.Setor = setor;
        m.NotaFiscal = nota;
        return MoneyRows::AddCash(db, m);
    }
    int Cash(rtl::TDateTime at, const char* forma, double credito, double debito, int ecf, int usuario,
             std::optional<int> setor = 1, std::optional<int> nota = {})
    {
        return Cash(st.Db(), at, forma, credito, debito, ecf, usuario, setor, nota);
    }

    int Bank(TDatabase& db, rtl::TDateTime at, const char* forma, double credito, double debito, int conta, int ecf,
             int usuario, std::optional<int> nota = {})
    {
        MoneyRows::TBankMovement m;
        m.Data = at;
        m.Conta = conta;
        m.Descricao = QStringLiteral("MOVIMENTO");
        m.Forma = QString::fromUtf8(forma);
        m.Credito = Currency(credito);
        m.Debito = Currency(debito);
        m.Ecf = ecf;
        m.Usuario = usuario;
        m.NotaFiscal = nota;
        return MoneyRows::AddBank(db, m);
    }
    int Bank(rtl::TDateTime at, const char* forma, double credito, double debito, int conta, int ecf, int usuario,
             std::optional<int> nota = {})
    {
        return Bank(st.Db(), at, forma, credito, debito, conta, ecf, usuario, nota);
    }

    // Every way of filtering the openings, for the days after each of the movements' days.
    // Every way of filtering the openings of both books, for the days after the movements' days.
    void ExpectKeptEqualsSums(const char* step)
    {
        using TCash = cc::TFiltro;
        Compare<TCash>(step, "caixa",
                       {{"todos", [](TCash&) {}},
                        {"caixa 1", [](TCash& f) { f.Caixa = 1; }},
                        {"caixa 2", [](TCash& f) { f.Caixa = 2; }},
                        {"grupo 1", [](TCash& f) { f.Grupo = 1; }},
                        {"usuário 7", [](TCash& f) { f.Usuario = 7; }},
                        {"caixa de fechamento 2", [](TCash& f) { f.ClosingRegister = 2; }},
                        {"caixa de fechamento 2, usuário 8",
                         [](TCash& f) {
                             f.ClosingRegister = 2;
                             f.Usuario = 8;
                         }}},
                       [this](const TCash& f, bool kept) {
                           const cc::TSaldos s = kept ? cc::ComputeSaldos(st.Db(), f) : cc::OpeningFromRows(st.Db(), f);
                           return std::pair{s.AberturaDinheiro, s.AberturaCheque};
                       });
        using TBank = CaixaBancoRules::TFiltro;
        Compare<TBank>(step, "banco",
                       {{"todas", [](TBank&) {}},
                        {"conta 1", [](TBank& f) { f.Conta = 1; }},
                        {"conta 2, caixa 2",
                         [](TBank& f) {
                             f.Conta = 2;
                             f.Caixa = 2;
                         }},
                        {"caixa 1", [](TBank& f) { f.Caixa = 1; }},
                        {"usuário 8", [](TBank& f) { f.Usuario = 8; }}},
                       [this](const TBank& f, bool kept) {
                           const CaixaBancoRules::TSaldos s = kept ? CaixaBancoRules::ComputeSaldos(st.Db(), f)
                                                                   : CaixaBancoRules::OpeningFromRows(st.Db(), f);
                           return std::pair{s.InicialDinheiro, s.InicialCheque};
                       });
    }
    // The two openings of each way, view and day, from the kept balances and from the rows.
    template <class TFilter>
    static void Compare(const char* step, const char* book,
                        const std::vector<std::pair<const char*, std::function<void(TFilter&)>>>& ways,
                        const std::function<std::pair<Currency, Currency>(const TFilter&, bool kept)>& openings)
    {
        int nonZero = 0;
        for (TVisao visao : {TVisao::NaoExcluidos, TVisao::Excluidos, TVisao::Todos})
            for (const auto& [name, set] : ways)
                for (int day : {2, 3, 5, 6}) {
                    TFilter f;
                    f.De = f.Ate = rtl::EncodeDate(2026, 3, day);
                    f.Visao = visao;
                    set(f);
                    const auto kept = openings(f, true), sums = openings(f, false);
                    EXPECT_EQ(kept, sums)
                        << step << ", " << book << ", " << name << ", view " << int(visao) << ", day " << day;
                    nonZero += sums.first != Currency() || sums.second != Currency();
                }
        EXPECT_GT(nonZero, 0) << step << ", " << book;
    }

    Currency OpeningCash(int day)
    {
        cc::TFiltro f;
        f.De = f.Ate = rtl::EncodeDate(2026, 3, day);
        return cc::ComputeSaldos(st.Db(), f).AberturaDinheiro;
    }

    TFinanceStation st;
};

TEST_F(CaixaSaldoDia, KeptBalancesEqualTheSumsAfterEachStep)
{
    // Days of movements: cash in and out, a deposit, cheques in and out, a change fund, goods, a
    // card (counts in neither opening), rows of sales at the second register, a row without group.
    Cash(Day(1), "DINHEIRO", 100.37, 0, 1, 7);
    const int cheque = Cash(Day(1, 10), "CHEQUE", 50, 0, 1, 7);
    const int moved = Cash(Day(1, 11), "DINHEIRO", 40.5, 0, 1, 7);
    Cash(Day(1, 12), "DEPÓSITO", 20, 0, 1, 7);
    Cash(Day(1, 13), "DINHEIRO", 50, 0, 1, 7, -18);
    Cash(Day(1, 14), "BENS", 0, 12.25, 1, 7);
    Cash(Day(2), "CARTÃO CRÉDITO", 80, 0, 1, 7);
    const int sale = Cash(Day(2, 10), "DINHEIRO", 30, 0, 2, 8, 1, 500);
    Cash(Day(2, 11), "CHEQUE", 0, 10, 2, 8, 1, 501);
    Cash(Day(2, 12), "DINHEIRO", 0, 7.1, 2, 8, std::nullopt);
    Cash(Day(3), "TRANSFERÊNCIA", 0, 5, 1, 7);
    const int excluded = Cash(Day(3, 10), "DINHEIRO", 0, 10, 1, 7);
    Cash(Day(4), "DINHEIRO", 1.01, 0, 2, 8);
    Bank(Day(1), "DEPÓSITO", 60, 0, 1, 1, 7);
    const int bankCheque = Bank(Day(1, 10), "CHEQUE", 45.5, 0, 1, 1, 7);
    const int bankMoved = Bank(Day(2), "CARTÃO CRÉDITO", 80.33, 0, 2, 2, 8, 500);
    Bank(Day(2, 10), "TRANSFERÊNCIA", 0, 25, 2, 2, 8);
    const int bankExcluded = Bank(Day(3), "BOLETO", 12, 0, 1, 1, 7, 501);
    ExpectKeptEqualsSums("os dias de movimento");
    // 100.37 + 40.5 + 20 - 12.25 on the first day.
    EXPECT_EQ(OpeningCash(2), Currency(148.62));

    MoneyRows::TExclusion e;
    e.Usuario = 7;
    e.Autorizou = 8;
    e.Data = Day(5);
    ASSERT_EQ(MoneyRows::Exclude(st.Db(), {MoneyRows::TTable::Caixa, MoneyRows::TLink::Row, excluded}, e), 1);
    ASSERT_EQ(MoneyRows::Exclude(st.Db(), {MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Row, bankExcluded}, e), 1);
    ExpectKeptEqualsSums("uma exclusão");

    MoneyRows::TCashMovement later;
    later.Data = Day(4, 15);
    later.Credito = Currency(44.44);
    ASSERT_EQ(MoneyRows::ChangeCash(st.Db(), moved, later), 1);
    EXPECT_EQ(OpeningCash(2), Currency(108.12));
    MoneyRows::TCashMovement form;
    form.Forma = QStringLiteral("DINHEIRO");
    ASSERT_EQ(MoneyRows::ChangeCash(st.Db(), cheque, form), 1);
    MoneyRows::TBankMovement bankLater;
    bankLater.Data = Day(5);
    bankLater.Debito = Currency(1.5);
    ASSERT_EQ(MoneyRows::ChangeBank(st.Db(), bankMoved, bankLater), 1);
    MoneyRows::TBankMovement bankForm;
    bankForm.Forma = QStringLiteral("DEPÓSITO");
    bankForm.Conta = 2;
    ASSERT_EQ(MoneyRows::ChangeBank(st.Db(), bankCheque, bankForm), 1);
    ExpectKeptEqualsSums("a data, o valor e a forma mudados");

    // The sale excluded as its document does, a cash row written for it afterwards, the sale
    // brought back and excluded again; the other sale deleted.
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 500");
    Cash(Day(2, 16), "DINHEIRO", 9, 0, 2, 8, 1, 500);
    ExpectKeptEqualsSums("a venda excluída");
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'N' WHERE NOTA_FISCAL = 500");
    ExpectKeptEqualsSums("a venda de volta");
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 500");
    st.Exec("DELETE FROM VENDA WHERE NOTA_FISCAL = 501");
    // A sale stored already excluded after its cash row.
    Cash(Day(3, 11), "DINHEIRO", 3.3, 0, 2, 8, 1, 502);
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, NF, EXCLUIDO) VALUES (502, '2026-03-03 08:00:00', 502, 'S')");
    ExpectKeptEqualsSums("vendas excluídas e apagadas");

    // Two stations with their transactions open at once on the same day, register, group and user.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    {
        TTransactionGuard mine(&st.Db(), QStringLiteral("estação 1"));
        TTransactionGuard theirs(&other, QStringLiteral("estação 2"));
        Cash(Day(2, 17), "DINHEIRO", 11, 0, 1, 7);
        Cash(other, Day(2, 17), "DINHEIRO", 13, 0, 1, 7);
        Cash(other, Day(3, 17), "CHEQUE", 6, 0, 1, 7);
        Cash(Day(3, 17), "CHEQUE", 2, 0, 1, 7);
        Bank(other, Day(2, 17), "DEPÓSITO", 7, 0, 1, 1, 7);
        Bank(Day(2, 17), "DEPÓSITO", 3, 0, 1, 1, 7);
        theirs.Commit();
        mine.Commit();
    }
    ExpectKeptEqualsSums("duas estações");

    // A row changed and deleted outside the writer (a repair by hand).
    st.Exec("UPDATE CAIXA SET DEBITO = 2.5, COD_SETOR = NULL WHERE COD_CAIXA = ?", {sale});
    st.Exec("DELETE FROM CAIXA WHERE COD_CAIXA = ?", {cheque});
    st.Exec("UPDATE CAIXA_BANCO SET USUARIO_CODIGO = 8 WHERE COD_CAIXA_BANCO = ?", {bankCheque});
    st.Exec("DELETE FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?", {bankExcluded});
    ExpectKeptEqualsSums("mudanças à mão");
}

TEST_F(CaixaSaldoDia, TheUpdateFillsTheRowsStoredBeforeAndCountsNothingTwice)
{
    Cash(Day(1), "DINHEIRO", 100, 0, 1, 7);
    Cash(Day(1, 10), "CHEQUE", 25, 0, 2, 8, 1, 500);
    Cash(Day(2), "DINHEIRO", 0, 30, 2, 8);
    Bank(Day(1), "DEPÓSITO", 40, 0, 1, 1, 7);
    Bank(Day(1, 11), "CHEQUE", 15, 0, 2, 2, 8, 500);
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 500");
    struct TCase {
        const char* Name;
        bool DropKept; // a database from before the kept balances
    };
    for (const TCase& c : {TCase{"com saldos das conexões", false}, TCase{"antes dos saldos", true}}) {
        if (c.DropKept) {
            st.Exec("DELETE FROM CAIXA_SALDO_DIA");
            st.Exec("DELETE FROM CAIXA_BANCO_SALDO_DIA");
        }
        st.Exec("DELETE FROM MIRAV_SCHEMA WHERE OBJETO IN ('LINHAS CAIXA_SALDO_DIA', 'LINHAS CAIXA_BANCO_SALDO_DIA')");
        dbschema::UpdateDatabase(st.Db());
        ExpectKeptEqualsSums(c.Name);
        EXPECT_EQ(OpeningCash(3), Currency(70)) << c.Name;
    }
}

} // namespace
