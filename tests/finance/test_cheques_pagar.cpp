// The company cheque panel of the payables console on a real database: the list as a table of
// filter states with its count and total, typed values that reach it only as parameters, the
// menu state, the clearing without movement, the reversal in each state (a fault half-way, two
// stations) and the exclusion refused while the payable it paid stands.

#include "FinanceStation.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/payables/ChequesPagarRules.h"
#include "platform/data/DBTables.h"

#include <QMap>

#include <gtest/gtest.h>

#include <functional>

namespace cheques_pagar_test {

using namespace ChequesPagarRules;
using rtl::Currency;

// Decodes a literal as UTF-8, so accented text such as "Extorno de Compensação" compares correctly
// as a QString.
QString U(const char* s) { return QString::fromUtf8(s); }
// The fixed "today" of the tests. Due dates in Panel() fall on both sides of it: 1, 2, 10 and 12
// March are overdue, 20 and 25 March are still to fall due. Moving it changes the expected lists.
const rtl::TDateTime kHoje = rtl::EncodeDate(2026, 3, 15);

// Shared fixture: one station database and one operator context. GoogleTest builds a new fixture
// object for each test, so SetUp() runs again and tests pass nothing to each other through its
// members.
class ChequesPagar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UPDATE OR INSERT with MATCHING works whether or not a row with this code already exists.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        // The doubled quote is SQL escaping: the stored name has one apostrophe, as the bank
        // filter case types it.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (2, 'BANCO D''OESTE') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'FORNECEDOR CINCO')");
        st.Exec("UPDATE OR INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'MARIA D''AVILA') "
                "MATCHING (COD_FUNCIONARIO)");
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1234', '9988', 1, 'SP', '1', 'LOJA')");
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // These values come back in the results: user 7 and ECF 1 in the bank row of a reversal,
        // user 7 in the exclusion mark, and 15/03/2026 15:30 as the movement time.
        ctx.Usuario = 7;
        ctx.Autorizou = 7;
        ctx.Ecf = 1;
        ctx.Now = kHoje + rtl::EncodeTime(15, 30, 0, 0);
    }
    // Inserts one cheque. An empty status and a missing customer are stored as NULL, not as empty
    // text or zero. The movement date is fixed at 2026-02-01, so a test that needs another one
    // updates the row afterwards. The bound values follow the column list, not the order of the
    // arguments.
    void Cheque(int seq, int nr, double valor, const char* predatado, const char* status, const char* compensado,
                std::optional<int> cliente, int banco = 1, const char* empresa = "S",
                const char* emissao = "2026-02-01")
    {
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, DT_EMISSAO, DT_MOVIMENTO, "
                "SN_EMPRESA, STATUS, SN_COMPENSADO, VOLTOU, COD_CLIENTE, COD_DEPARTAMENTO, TITULAR, CHEQUE_TROCO) "
                "VALUES (?, ?, ?, ?, ?, ?, '2026-02-01', ?, ?, ?, 0, ?, 1, 'LOJA', 'N')",
                {seq, nr, banco, valor, predatado, emissao, empresa, *status ? QVariant(status) : QVariant(),
                 compensado, cliente ? QVariant(*cliente) : QVariant()});
    }
    // The panel's cheques: in hand (no customer, the consumer's), passed on, cleared without
    // movement, paid in cash, bounced once at another bank; a customer's cheque and an empty one.
    void Panel()
    {
        // Rows are keyed by NR_SEQ 1 to 8 but carry cheque numbers 7 to 14. The list tests compare
        // numbers, while the actions take the NR_SEQ.
        Cheque(1, 7, 150, "2026-03-10", "", "N", std::nullopt);
        // Customer 1 is the code the filter receives as Consumidor, so this cheque still counts as
        // in hand. It is also the one cheque issued in March, which is what the emission period
        // case relies on.
        Cheque(2, 8, 200, "2026-03-20", "", "N", 1, 1, "S", "2026-03-03");
        Cheque(3, 9, 300, "2026-03-12", "REPASSADO", "N", 5);
        st.Exec("UPDATE CHEQUES SET DS_REPASSADO = 'FORNECEDOR X' WHERE NR_SEQ = 3");
        Cheque(4, 10, 50, "2026-03-01", "COMPENSADO", "S", std::nullopt);
        // The 10:00 matters: the movement case asks for 05/03 to 05/03 and must still find this
        // row, so the final day has to be covered to its end.
        st.Exec("UPDATE CHEQUES SET DT_MOVIMENTO = '2026-03-05 10:00', PGTO_CODIGO = 44 WHERE NR_SEQ = 4");
        Cheque(5, 11, 75, "2026-03-02", "PAGO EM DINHEIRO", "S", std::nullopt);
        Cheque(6, 12, 60, "2026-03-25", "VOLTOU 1(UMA) VEZ", "N", std::nullopt, 2);
        st.Exec("UPDATE CHEQUES SET VOLTOU = 1 WHERE NR_SEQ = 6");
        // Neither this cheque nor the zero one below appears in any expected list; a filter that
        // let 999 through would also upset the total.
        Cheque(7, 13, 999, "2026-03-10", "", "N", std::nullopt, 1, "N");
        Cheque(8, 14, 0, "2026-03-10", "", "N", std::nullopt);
        st.Exec("UPDATE CHEQUES SET COD_FUNCIONARIO2 = 3 WHERE NR_SEQ = 2");
    }
    // Runs the list statement with its bound values and returns the cheque numbers in row order,
    // so comparing the result checks the sorting as well as the selection.
    QList<int> Listed(const TBusca& b)
    {
        QList<int> out;
        TQuery q(&st.Db());
        Prepare(q, ListSql(b.St), b.St);
        for (q.Open(); !q.Eof(); q.Next()) out << q.FieldByName("NR_CHEQUE")->AsInteger();
        return out;
    }
    // Counts cash and bank rows together, so zero means that no money was posted in either table.
    int Rows()
    {
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt();
    }

    TFinanceStation st;
    TContext ctx;
};

TEST_F(ChequesPagar, TheListByFilterStateWithItsCountAndTotal)
{
    Panel();
    // Each case changes only what it needs on top of the defaults set in the loop. By default
    // Pagas is off, yet the COMPENSADO case lists cheque 10 without setting it, because that
    // movement brings in cleared cheques by itself.
    struct TCase {
        const char* name;
        std::function<void(TFiltro&)> set;
        // Expected numbers in display order. By due date the default gives 7 (10/03), 9 (12/03), 8
        // (20/03), 12 (25/03). By bank name, cheque 12 comes first and the others follow in NR_SEQ
        // order, not by due date. In the "0,00" case cheque 9, worth 300, is listed although
        // Valor2 is 250,00: a zero first value drops the whole range, not just its lower end.
        QList<int> listed;
    } cases[] = {
        {"default: not cleared", [](TFiltro&) {}, {7, 9, 8, 12}},
        {"neither Pagas nor A Pagar", [](TFiltro& f) { f.APagar = false; }, {}},
        {"COMPENSADO", [](TFiltro& f) { f.Movimento = "COMPENSADO"; }, {10}},
        {"EM CAIXA", [](TFiltro& f) { f.Pagas = true, f.Movimento = "EM CAIXA"; }, {7, 8}},
        {"REPASSADO", [](TFiltro& f) { f.Pagas = true, f.Movimento = "REPASSADO"; }, {9}},
        {"VOLTOU", [](TFiltro& f) { f.Movimento = "VOLTOU"; }, {12}},
        {"PAGO EM DINHEIRO", [](TFiltro& f) { f.Pagas = true, f.Movimento = "PAGO EM DINHEIRO"; }, {11}},
        {"due period, overdue only",
         [](TFiltro& f) { f.Pagas = true, f.AVencer = false, f.DataInicial = "01/03/26", f.DataFinal = "12/03/26"; },
         {10, 11, 7, 9}},
        {"emission period",
         [](TFiltro& f) {
             // Cheques issued on the default 2026-02-01 fall outside this period, which leaves
             // cheque 8, issued on 2026-03-03.
             f.Pagas = true, f.TipoData = TTipoData::Conta, f.DataInicial = "01/03/26", f.DataFinal = "31/03/26";
         },
         {8}},
        {"movement period",
         [](TFiltro& f) {
             f.Pagas = true, f.AVencer = false, f.TipoData = TTipoData::Pagamento, f.DataInicial = "05/03/26",
             f.DataFinal = "05/03/26";
         },
         {10}},
        {"to fall due only", [](TFiltro& f) { f.Vencidas = false; }, {8, 12}},
        {"bank with an apostrophe", [](TFiltro& f) { f.Pagas = true, f.Banco = U("BANCO D'OESTE"); }, {12}},
        {"number typed as an attack",
         [](TFiltro& f) { f.Pagas = true, f.NrCheque = "0'; delete from cheques --"; },
         {}},
        {"number by its digits", [](TFiltro& f) { f.Pagas = true, f.NrCheque = U("nº 9"); }, {9}},
        {"employee on the second commission",
         [](TFiltro& f) { f.Pagas = true, f.Funcionario = U("MARIA D'AVILA"); },
         {8}},
        {"creditor", [](TFiltro& f) { f.Pagas = true, f.Credor = 5; }, {9}},
        {"payment code", [](TFiltro& f) { f.Pagas = true, f.CodigoPagamento = "44"; }, {10}},
        {"value range", [](TFiltro& f) { f.Pagas = true, f.Valor1 = "100,00", f.Valor2 = "250,00"; }, {7, 8}},
        {"0,00 is no bound",
         [](TFiltro& f) { f.Pagas = true, f.Valor1 = "0,00", f.Valor2 = "250,00"; },
         {10, 11, 7, 9, 8, 12}},
        {"sorted by the bank's name",
         [](TFiltro& f) { f.Pagas = true, f.SortColumn = "BANCO"; },
         {12, 7, 8, 9, 10, 11}},
    };
    // Values by cheque number, kept apart from the database so that the expected total does not
    // depend on the SQL under test.
    const QMap<int, double> valor = {{7, 150}, {8, 200}, {9, 300}, {10, 50}, {11, 75}, {12, 60}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        TFiltro f;
        // Without this code cheque 8, whose customer is 1, would not match the consumer and could
        // not be expected under EM CAIXA.
        f.Consumidor = 1;
        f.Hoje = kHoje;
        f.SortColumn = "DT_PREDATADO";
        // Runs after the defaults so that a case can override them, as the bank sort does with
        // SortColumn.
        k.set(f);
        const TBusca b = Build(f);
        EXPECT_EQ(Listed(b), k.listed);
        // The count and the total made by hand.
        double soma = 0;
        // For EM CAIXA the cheques are 7 and 8, so the count is 2 and the total 150 + 200 = 350.
        for (int n : k.listed) soma += valor.value(n);
        // Takes the same filter state as the list, so the footer figures must agree with the rows
        // shown.
        const TTotais t = ChequesPagarRules::Totals(st.Db(), b.St);
        EXPECT_EQ(t.Quantidade, int(k.listed.size()));
        EXPECT_EQ(t.Total, Currency(soma));
        // Nothing typed reaches the statement's text.
        const QString sql = ListSql(b.St);
        // Every fragment is looked for in every case. A constant containing 44 or 250 written into
        // the list statement would therefore fail here too, even if nobody typed it.
        for (const char* typed : {"OESTE", "delete", "AVILA", "250", "44"})
            EXPECT_FALSE(sql.contains(typed, Qt::CaseInsensitive)) << typed;
    }
    // All eight cheques remain after the case that typed a delete statement into the number field.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 8);
    TFiltro f;
    f.Movimento = "COMPENSADO";
    // The two flags are separate: COMPENSADO raises PagasAntes, while PAGO EM DINHEIRO raises
    // PagasDepois and leaves PagasAntes down.
    EXPECT_TRUE(Build(f).PagasAntes);
    f.Movimento = "PAGO EM DINHEIRO";
    EXPECT_TRUE(Build(f).PagasDepois);
    EXPECT_FALSE(Build(f).PagasAntes);
}

TEST_F(ChequesPagar, StatusTextColoursAndSortKeys)
{
    // The last argument is the consumer's code. With no stored status, a missing customer or the
    // consumer means in hand and any other customer means passed on; a stored status wins over
    // both.
    EXPECT_EQ(StatusText("", std::nullopt, 1), "EM CAIXA");
    EXPECT_EQ(StatusText("", 1, 1), "EM CAIXA");
    EXPECT_EQ(StatusText("", 5, 1), "REPASSADO");
    EXPECT_EQ(StatusText("COMPENSADO", 5, 1), "COMPENSADO");
    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    EXPECT_EQ(RowColour(kHoje + 1, false, false, kHoje).Texto, black);
    EXPECT_EQ(RowColour(kHoje, false, false, kHoje).Texto, red); // due today
    // The first flag outranks the due date: three days overdue would be red, but the row is blue.
    // The second flag, tested next, outranks both.
    EXPECT_EQ(RowColour(kHoje - 3, true, false, kHoje).Texto, blue);
    EXPECT_EQ(RowColour(kHoje, true, true, kHoje), (TCor{Qt::white, Qt::black}));
    EXPECT_EQ(Columns().size(), 21);
    EXPECT_EQ(SortKey("BANCO"), "BAN.BANCO");
    EXPECT_EQ(SortKey("NM_FUNCIONARIO"), "F1.NM_FUNCIONARIO");
    EXPECT_EQ(SortKey("NM_FUNCIONARIO_1"), "F2.NM_FUNCIONARIO");
    // A column name cannot be bound as a parameter, so the sort key comes from a fixed mapping,
    // and an unknown name falls back to the due date.
    EXPECT_EQ(SortKey("1; DROP TABLE CHEQUES"), "CH.DT_PREDATADO");
}

// Uses no fixture because the menu state is computed from plain values, without a database.
TEST(ChequesPagarMenu, StateByVoltouStatusPassedOnSelectionAndClearing)
{
    // Enabled entries, in the menu's order: L A S C 1 2 D P R X E (Lançar, Alterar, Sacado,
    // Compensar, Voltou 1ª, 2ª, Dinheiro, Depositado, Repassado, Extorno, Excluir).
    auto shown = [](const TMenu& m) {
        // Gives one character per entry: its letter when enabled, a dot when not. "L........XE"
        // means only Lançar, Extorno and Excluir are open. The eleven letters must stay in step
        // with the entry enum.
        QString s;
        for (int e = 0; e < eEntryCount; ++e) s += m.Enabled[e] ? QString("LASC12DPRXE")[e] : QChar('.');
        return s;
    };
    struct TCase {
        // The bounce count moves the open entry from 1ª to 2ª, and at 2 closes both together with
        // Sacado and Compensar. Depositado stays closed in every row here. A selection of 0 is
        // treated like a single row, while 2 leaves Lançar, plus Repassado if the cheque is not
        // cleared.
        int voltou;
        const char* status;
        bool repassado, compensado;
        int selected;
        const char* enabled;
    } cases[] = {
        {0, "", false, false, 0, "LASC1.D.R.E"},
        {1, "", false, false, 1, "LASC.2D.R.E"},
        {2, "", false, false, 1, "LA....D.R.E"},
        {0, "SACADO", false, false, 1, "LA......R.E"},
        {0, "RECEBIDO EM DINHEIRO", false, false, 1, "LA......R.E"},
        {0, "COMPENSADO", false, true, 1, "L........XE"},
        {0, "PAGO EM DINHEIRO", false, true, 1, "L........XE"},
        {0, "DEPOSITADO EM CONTA", false, false, 1, "LASC1.D..XE"},
        {0, "REPASSADO", true, false, 1, "LASC1.D..XE"},
        {1, "", false, false, 2, "L.......R.."},
        {0, "COMPENSADO", false, true, 2, "L.........."},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(k.voltou).arg(k.status).arg(k.repassado).arg(k.selected).toStdString());
        // The row's fields are in a different order from the case's: the cleared flag comes first
        // here.
        const TMenu m = Menu(true, TMenuRow{k.compensado, k.voltou, k.status, k.repassado}, k.selected);
        EXPECT_EQ(shown(m), QString(k.enabled));
        EXPECT_EQ(m.Captions[eRetornou], U("Extorno de Compensação"));
        // The caption depends on the cleared flag alone, so a COMPENSADO row gets the same one as
        // PAGO EM DINHEIRO.
        EXPECT_EQ(m.Captions[eDinheiro], k.compensado ? "Recido em Dinheiro" : "Pago em Dinheiro");
    }
    // With no current row only Lançar stays open, whatever the first argument is.
    EXPECT_EQ(shown(Menu(false, std::nullopt, 0)), "L..........");
    EXPECT_EQ(shown(Menu(true, std::nullopt, 0)), "L..........");
}

TEST_F(ChequesPagar, ClearingWithoutMovementPostsNoMoney)
{
    Panel();
    // Each entry gives the NR_SEQ and the state as the operator saw it listed: status and
    // passed-on text. The call compares these with the stored row, and an empty string matches a
    // NULL status.
    const TResult r = ClearWithoutMovement(st.Db(), {{1, "", ""}}, ctx);
    ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
    // Joining a NULL gives NULL in SQL, so this text also proves that both columns are filled.
    EXPECT_EQ(st.Value("SELECT STATUS || SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 1").toString(), "COMPENSADOS");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 1 AND DT_MOVIMENTO = '2026-03-15 15:30'").toInt(),
              1);
    EXPECT_EQ(Rows(), 0);
    // Listed before that change: refused, and the other row of the same call stays as it was.
    EXPECT_EQ(ClearWithoutMovement(st.Db(), {{2, "", ""}, {1, "", ""}}, ctx).Refusal, ChequeAcoesRules::kChanged);
    // Cheque 2 came first in the call and its listed state was current, so an N here shows that
    // the rows of one call succeed or fail together.
    EXPECT_EQ(st.Value("SELECT SN_COMPENSADO FROM CHEQUES WHERE NR_SEQ = 2").toString(), "N");
}

// Adds one cleared cheque, NR_SEQ 20, linked to the paid instalment of payable 12. Panel() is not
// called, so the cheque number 7 used here clashes with nothing.
class ChequesPagarExtorno : public ChequesPagar {
protected:
    void SetUp() override
    {
        // Must run first: the cheque below refers to the bank, supplier, employee and account
        // inserted there.
        ChequesPagar::SetUp();
        Cheque(20, 7, 150, "2026-03-01", "COMPENSADO BANCO", "S", 5);
        // Employee 3 and commission 4 must reappear in the credit row of a reversal. The account,
        // COD_ROMANEIO and the interest are set so that Reset() can show them cleared.
        st.Exec("UPDATE CHEQUES SET CD_CONTASPAGAR = 12, COD_CONTAS_EMPRESA = 1, COD_FUNCIONARIO_REPASSADO = 3, "
                "CHEQUES_COMISSOES_CODIGO = 4, CHEQ_VL_JUROS = 2, COD_ROMANEIO = 90 WHERE NR_SEQ = 20");
        st.Exec(
            "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, BO_RECEBIDA, DT_PAGAMENTO) VALUES (12, 1, 'S', "
            "'2026-03-03 09:00')");
    }
    // Returns the bank rows as text, one line per row with fields joined by a bar, or an empty
    // string when there are none. Row 900 is left out because it is the debit a case plants as
    // input, not a result.
    QString BankRows()
    {
        QStringList out;
        TQuery q(&st.Db());
        q.SQL.SetText(
            "SELECT COD_SETOR, FORMA_DEPOSITO, DESCRICAO, DEBITO, CREDITO, NF, NR_SEQ_CHEQUE, COD_CLIENTE, "
            "COD_FUNCIONARIO, CAIXABANCO_COMISSOES_CODIGO, COD_DEPARTAMENTO, COD_CONTAS_EMPRESA, USUARIO_CODIGO, "
            "ECF_CODIGO, DT_CAIXA_BANCO FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO <> 900 ORDER BY COD_CAIXA_BANCO");
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < 14; ++i) cols << q.Fields(i)->AsString();
            cols << rtl::FormatDateTime("dd/mm/yyyy hh:nn", q.Fields(14)->AsDateTime());
            out << cols.join('|');
        }
        return out.join('\n');
    }
    QString Paid()
    {
        return st.Value("SELECT CAST(DT_PAGAMENTO AS VARCHAR(30)) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 12")
            .toString();
    }
    // Packs the reset columns into one string: status, cleared, CHEQUE_TROCO, passed-on text,
    // account, COD_ROMANEIO and interest. COALESCE is needed because a single NULL would make the
    // whole string NULL. A fully reset cheque reads "-NN-000".
    QString Reset()
    {
        return st
            .Value("SELECT COALESCE(STATUS, '-') || SN_COMPENSADO || CHEQUE_TROCO || COALESCE(DS_REPASSADO, '-') || "
                   "COALESCE(COD_CONTAS_EMPRESA, 0) || COALESCE(COD_ROMANEIO, 0) || CAST(COALESCE(CHEQ_VL_JUROS, 0) AS "
                   "INTEGER) "
                   "FROM CHEQUES WHERE NR_SEQ = 20")
            .toString();
    }
};

TEST_F(ChequesPagarExtorno, ReversalByStateOfTheCheque)
{
    // The credit expected from a reversal, in the column order of BankRows(): debit 0, credit 150,
    // cheque number 7, NR_SEQ 20, customer 5, employee 3, commission 4, department 1, account 1,
    // user 7, ECF 1. The description pads the number to two digits, 7 becoming 07.
    const QString credito = U("-8|CHEQUE|RETORNO CHQ. EMPRESA Nº07 SACADO|0|150|7|20|5|3|4|1|1|7|1|15/03/2026 15:30");
    struct TCase {
        const char* name;
        const char* status;
        const char* repassado;
        std::optional<int> conta, contasPagar;
        QString bank;
        // Whether the instalment's payment date moves, which does not depend on money being
        // posted: cleared without movement and only passed on expect no bank row but still a new
        // date.
        bool dated;
    } cases[] = {
        {"cleared at the bank, paying instalment 12", "COMPENSADO BANCO", "", 1, 12, credito, true},
        {"without an instalment", "COMPENSADO BANCO", "", 1, std::nullopt, credito, false},
        {"cleared at the bank naming no account", "COMPENSADO BANCO", "", std::nullopt, 12, credito, true},
        {"cleared without movement", "COMPENSADO", "", 1, 12, "", true},
        {"only passed on", "REPASSADO", "FULANO", 1, 12, "", true},
        {"paid in cash", "PAGO EM DINHEIRO", "", 1, 12, credito, true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one database, so what the previous reversal changed is put back first.
        // The customer, employee and commission are not restored, yet later cases expect 5, 3 and
        // 4 again, so a reversal must leave them on the cheque.
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("UPDATE PARCELAS_PAGAR SET DT_PAGAMENTO = '2026-03-03 09:00'");
        st.Exec("UPDATE CHEQUES SET STATUS = ?, SN_COMPENSADO = 'S', DS_REPASSADO = ?, COD_CONTAS_EMPRESA = ?, "
                "CD_CONTASPAGAR = ? "
                "WHERE NR_SEQ = 20",
                {k.status, *k.repassado ? QVariant(k.repassado) : QVariant(), k.conta ? QVariant(*k.conta) : QVariant(),
                 k.contasPagar ? QVariant(*k.contasPagar) : QVariant()});
        if (!k.conta)
            // The clearing's debit, posted to account 1, names the account to credit back.
            st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, COD_CONTAS_EMPRESA, DT_CAIXA_BANCO, DEBITO, CREDITO, "
                    "NR_SEQ_CHEQUE"
                    ") VALUES (900, 1, '2026-03-04', 150, 0, 20)");
        const TResult r = Reverse(st.Db(), {20, k.status, k.repassado}, ctx);
        ASSERT_TRUE(r.Ok()) << r.Refusal.toStdString();
        EXPECT_EQ(BankRows(), k.bank);
        // The new payment date is 2026-02-01, which this cheque carries both as emission and as
        // movement date. With no payable linked, the original 3 March 09:00 has to stay.
        EXPECT_EQ(Paid(), k.dated ? "2026-02-01 00:00:00.0000" : "2026-03-03 09:00:00.0000");
        EXPECT_EQ(Reset(), "-NN-000");
        // Even a cheque paid in cash is credited back in the bank table, never in CAIXA.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }
}

TEST_F(ChequesPagarExtorno, AFaultAtTheResetLeavesNoBankRowAndTwoStationsCreditOnce)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    // Fires only when a filled status becomes NULL, which is the update that resets the cheque, so
    // the fault strikes in the middle of the reversal.
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA FOR CHEQUES BEFORE UPDATE AS BEGIN "
                       "IF (NEW.STATUS IS NULL AND OLD.STATUS IS NOT NULL) THEN EXCEPTION E_FALHA; END");
    EXPECT_ANY_THROW(Reverse(st.Db(), {20, "COMPENSADO BANCO", ""}, ctx));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Paid(), "2026-03-03 09:00:00.0000");
    // The untouched cheque: status COMPENSADO BANCO, S, N, no passed-on text, account 1,
    // COD_ROMANEIO 90, interest 2.
    EXPECT_EQ(Reset(), "COMPENSADO BANCOSN-1902");
    // The trigger has to go before the second half, or the other station's reversal would fail as
    // well.
    st.Db().ExecDirect("DROP TRIGGER T_FALHA");

    TDatabase other;
    // A second connection to the same database plays the other station, so its reversal must be
    // committed for this one to see it.
    other.Params = st.Db().Params;
    other.Open();
    ASSERT_TRUE(Reverse(other, {20, "COMPENSADO BANCO", ""}, ctx).Ok());
    // This station still passes the state listed before the other one acted; the mismatch is what
    // prevents a second credit.
    EXPECT_EQ(Reverse(st.Db(), {20, "COMPENSADO BANCO", ""}, ctx).Refusal, ChequeAcoesRules::kChanged);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 1);
    // Nothing to reverse any more, even as listed now.
    EXPECT_EQ(Reverse(st.Db(), {20, "", ""}, ctx).Refusal, ChequeAcoesRules::kChanged);
}

TEST_F(ChequesPagarExtorno, ExclusionRefusedWhileThePayableItPaidStands)
{
    // The cheque and the instalment get the same payment code, 9, which ties the cheque to the
    // payment it made.
    st.Exec("UPDATE CHEQUES SET PGTO_CODIGO = 9 WHERE NR_SEQ = 20");
    st.Exec("UPDATE PARCELAS_PAGAR SET PGTO_CODIGO = 9 WHERE CD_CONTASPAGAR = 12");
    st.Exec(
        "INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, COD_CONTAS_EMPRESA, DT_CAIXA_BANCO, DEBITO, CREDITO, NR_SEQ_CHEQUE) "
        "VALUES (1, 1, '2026-03-04', 150, 0, 20)");
    // The instalment still has BO_RECEBIDA 'S', so the exclusion is refused, and the next checks
    // show that neither the cheque nor its bank row was touched.
    EXPECT_EQ(ChequeAcoesRules::Exclude(st.Db(), {20, "COMPENSADO BANCO"}, ctx).Refusal,
              ChequeAcoesRules::kUndoPayable);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 20").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NULL").toInt(), 1);
    // The payment undone: the money rows stay, marked excluded, and the cheque goes.
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'N' WHERE CD_CONTASPAGAR = 12");
    ASSERT_TRUE(ChequeAcoesRules::Exclude(st.Db(), {20, "COMPENSADO BANCO"}, ctx).Ok());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 20").toInt(), 0);
    // The context holds 7 both as Usuario and as Autorizou, so this checks that the mark is set
    // but not which of the two supplies it.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU = 7").toInt(), 1);
}

} // namespace cheques_pagar_test
