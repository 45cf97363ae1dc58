// The receivable instalment's rules on a real database: the state conditions and the derived
// values in SQL and in code over the same rows, interest and fine, the remainder chain, the
// replication log and the keys.

#include "FinanceStation.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/receivables/ReceberRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace ReceberRules;
using rtl::Currency;

// Checks most rules twice over the same rows: as SQL text placed in a query, and as functions over
// the TParcela that ReadParcela builds from a record. The tests fill the tables through Sale and
// Row, then compare both answers with figures worked out by hand. This fixed day is handed to the
// rules that depend on a date, so their results do not change with the clock. The last three tests
// turn to the functions that write: carrying a remainder, excluding instalments with their log,
// and drawing keys.
const QDate kToday(2024, 3, 15);

// GoogleTest builds a new object for each test, so a switch set through st, such as ReplicationOn,
// does not reach the next one.
class Receber : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture rows take their keys by hand, below the generator's.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA) VALUES (8, 'MARIA LTDA', 'MARIA')");
    }
    TFinanceStation st;

    // The rows of `where`, read with their sale's marks, in key order.
    QList<TParcela> Rows(const QString& where = "1 = 1")
    {
        TQuery q(&st.Db());
        // The aliases keep the sale's columns apart from those of receber.*, and a condition
        // passed in may name both receber and venda.
        q.SQL.Add("SELECT receber.*, venda.EXCLUIDO AS VENDA_EXCLUIDO, venda.BO_ORCAMENTO AS VENDA_BO_ORCAMENTO FROM "
                  "RECEBER receber");
        // The left join keeps instalments that have no sale; an inner join would drop them from
        // every comparison.
        q.SQL.Add("LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = receber.NOTA_FISCAL WHERE " + where +
                  " ORDER BY receber.REC_CODIGO");
        q.Open();
        QList<TParcela> out;
        for (; !q.Eof(); q.Next()) out << ReadParcela(q);
        return out;
    }
    // Goes through Rows, so the codes come in ascending key order and can be compared with a plain
    // list.
    QList<int> Codes(const QString& where)
    {
        QList<int> out;
        for (const TParcela& p : Rows(where)) out << *p.RecCodigo;
        return out;
    }
    void Sale(int nota, const char* excluido, const char* orcamento = "N")
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO, BO_ORCAMENTO) VALUES (?, ?, ?)",
                {nota, excluido, orcamento});
    }
    // Writes one placeholder for each value, so the text must name exactly as many columns as
    // there are values: "A, B" with two values gives (REC_CODIGO, A, B) VALUES (?, ?, ?). Columns
    // not named are left to the table's defaults.
    void Row(int code, const QString& columns = QString(), const QVariantList& values = {})
    {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i) marks << "?";
        st.Exec(QString("INSERT INTO RECEBER (REC_CODIGO%1) VALUES (?%2)")
                    .arg(columns.isEmpty() ? "" : ", " + columns, marks.isEmpty() ? "" : ", " + marks.join(", ")),
                QVariantList{code} + values);
    }
};

TEST_F(Receber, EveryStateIsTheSameInSqlAndOnTheRow)
{
    // Sale 100 stands and sale 200 is excluded; instalments without a sale are judged by their own
    // columns.
    Sale(100, "N");
    Sale(200, "S");
    Row(1, "NOTA_FISCAL, BO_RECEBIDA, VL_PARCELA", {100, "N", 100});
    // 20 received of 100 leaves the row open and makes it partly received as well, so states may
    // overlap.
    Row(2, "NOTA_FISCAL, BO_RECEBIDA, VL_PARCELA, VL_REC_DINHEIRO", {100, "N", 100, 20});
    // Hidden takes precedence: BO_RECEBIDA is N, yet the row is not expected among the open ones.
    Row(3, "BO_RECEBIDA, STATUS, REC_REPARCELAMENTO", {"N", "OCULTA", 7});
    Row(4, "BO_RECEBIDA, USUARIO_EXCLUIU", {"N", 3});
    // Carries no exclusion mark of its own; the excluded sale 200 is what takes it out.
    Row(5, "NOTA_FISCAL, BO_RECEBIDA", {200, "N"});
    Row(6, "BO_RECEBIDA, VL_RESTANTE, REC_ARQUIVADA", {"S", 0, "S"});
    // Settled with 30 still remaining, which separates BaixadaParcial from row 6, settled with 0.
    Row(7, "BO_RECEBIDA, VL_RESTANTE", {"S", 30});
    Row(8, "BO_RECEBIDA, RECEBER_RESTANTE, REC_CODIGO_RESTANTE, USUARIO_DESFEZ, BOLETO_CODIGO, REC_DEBAUTO",
        {"N", "S", 7, 2, 5, 1});
    // Change given back equals what came in: nothing received.
    Row(9, "BO_RECEBIDA, STATUS, NFSE_NR, NR_CARTAO, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO", {"N", "OS", 123, 55, 5, 5});
    // Zero means no boleto, no card and no automatic debit, just as an empty column does, so the
    // row is simply open.
    Row(10, "BO_RECEBIDA, BOLETO_CODIGO, NR_CARTAO, REC_DEBAUTO", {"N", 0, 0, 0});

    const struct {
        TEstado state;
        QList<int> codes;
    } cases[] = {
        {TEstado::Oculta, {3}},
        {TEstado::Excluida, {4, 5}},
        {TEstado::Aberta, {1, 2, 8, 9, 10}},
        {TEstado::RecebidaParcial, {2}},
        {TEstado::Baixada, {6, 7}},
        {TEstado::BaixadaParcial, {7}},
        {TEstado::Desfeita, {8}},
        {TEstado::Arquivada, {6}},
        {TEstado::Reparcelada, {3}},
        {TEstado::ComBoleto, {8}},
        {TEstado::DebitoAutomatico, {8}},
        {TEstado::ComNfse, {9}},
        {TEstado::CartaoLoja, {9}},
        {TEstado::DaOS, {9}},
    };
    // Stops the test when a state is added to AllStates without a case in the table.
    ASSERT_EQ(std::size(cases), size_t(AllStates().size()));
    const QList<TParcela> all = Rows();
    for (const auto& c : cases) {
        SCOPED_TRACE(StateName(c.state).toStdString());
        EXPECT_EQ(Codes(StateSql(c.state)), c.codes);
        QList<int> onRow;
        // The second half asks the same question in code, over rows read once without any state
        // condition.
        for (const TParcela& p : all)
            if (InState(c.state, p)) onRow << *p.RecCodigo;
        EXPECT_EQ(onRow, c.codes);
    }
}

TEST_F(Receber, DerivedValuesAgreeInSqlAndCode)
{
    Sale(300, "N");
    st.Exec("UPDATE VENDA SET NOTA_IDENTIFICACAO = 'JOSE DA ESQUINA' WHERE NOTA_FISCAL = 300");
    // For customer 0 the name typed on the sale, NOTA_IDENTIFICACAO, can replace the registered
    // one.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA) VALUES (0, 'CONSUMIDOR', 'CONSUMIDOR')");
    // open with discount, interest and a boleto payment; settled with and without a remainder
    Row(1,
        "NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA, VL_PARCELA, VL_DESCONTO, VL_JUROS, VL_REC_BOLETO, VL_REC_DINHEIRO, "
        "VL_REC_APARELHO, VL_TROCO_CREDITO, DT_VENCIMENTO",
        {300, 0, "N", 100, 10, 2.5, 20, 30, 40, 5, "2024-03-01 00:00:00"});
    Row(2, "COD_CLIENTE, BO_RECEBIDA, VL_PARCELA, VL_DESCONTO, VL_RESTANTE, DT_VENCIMENTO, DT_VENC_COBRANCA",
        {8, "S", 100, 10, 0, "2024-03-01 00:00:00", "2024-04-10 00:00:00"});
    Row(3, "COD_CLIENTE, BO_RECEBIDA, VL_PARCELA, VL_RESTANTE", {8, "S", 80, 30});

    TQuery q(&st.Db());
    // The five expressions stand beside receber.*, so one record supplies both the SQL results and
    // the TParcela they are compared with.
    q.SQL.Add(
        QString("SELECT receber.*, %1 AS RECEBIDO, %2 AS DIVIDA, %3 AS RESTANTE, %4 AS REFERENCIA, %5 AS NOME "
                "FROM RECEBER receber LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = receber.NOTA_FISCAL "
                "LEFT JOIN CLIENTES clientes ON clientes.COD_CLIENTE = receber.COD_CLIENTE ORDER BY receber.REC_CODIGO")
            .arg(ReceivedAmountSql(), DebtSql(), ShownRemainingSql(), ReferenceDueDateSql(), DisplayNameSql()));
    q.Open();
    // received, debt, remaining, reference due date, name
    const struct {
        // Row 1 received 20 + 30 - 5 = 45, leaving out the 40 in VL_REC_APARELHO, and owes 100 -
        // 10 = 90; its remaining 72.5 agrees with 90 + 2.5 - 20. A settled row keeps its face
        // value as debt, so the discount of 10 does not lower row 2's 100, and it shows
        // VL_RESTANTE as its remaining.
        double received, debt, remaining;
        // DT_VENC_COBRANCA goes before DT_VENCIMENTO: row 2 gives 10 April, not 1 March. An
        // invalid date stands for a row that has neither.
        QDate due;
        const char* name;
    } expected[] = {
        {45, 90, 72.5, {2024, 3, 1}, "JOSE DA ESQUINA"}, // goods are not part of what was received
        {0, 100, 0, {2024, 4, 10}, "MARIA"},
        {0, 80, 30, {}, "MARIA"},
    };
    for (const auto& e : expected) {
        ASSERT_FALSE(q.Eof());
        // This query does not select the sale's marks, so ReadParcela has to accept a record
        // without them.
        const TParcela p = ReadParcela(q);
        SCOPED_TRACE(*p.RecCodigo);
        EXPECT_EQ(ReceivedAmount(p), Currency(e.received));
        EXPECT_EQ(q.FieldByName("RECEBIDO")->AsCurrency(), Currency(e.received));
        EXPECT_EQ(Debt(p), Currency(e.debt));
        EXPECT_EQ(q.FieldByName("DIVIDA")->AsCurrency(), Currency(e.debt));
        EXPECT_EQ(ShownRemaining(p), Currency(e.remaining));
        EXPECT_EQ(q.FieldByName("RESTANTE")->AsCurrency(), Currency(e.remaining));
        if (e.due.isValid()) {
            EXPECT_EQ(rtl::DateTimeToQDate(ReferenceDueDate(p)), e.due);
            EXPECT_EQ(q.FieldByName("REFERENCIA")->AsDateTime(), ReferenceDueDate(p));
        } else {
            // A missing date is 0 in code but NULL in SQL, so the two forms are checked
            // separately.
            EXPECT_EQ(ReferenceDueDate(p), 0);
            EXPECT_TRUE(q.FieldByName("REFERENCIA")->IsNull());
        }
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), e.name);
        q.Next();
    }
    // A blank name on the sale falls back to the registered one, and for a customer other than 0
    // the sale's name is ignored.
    EXPECT_EQ(DisplayName(0, "  ", "CONSUMIDOR"), "CONSUMIDOR");
    EXPECT_EQ(DisplayName(8, "JOSE", "MARIA"), "MARIA");
}

// One instalment of 100,00 per case, today 15/03/2024.
TEST_F(Receber, InterestAndFineInSqlAndCodeAgreeToTheTenThousandth)
{
    Sale(500, "N", "S"); // a quote
    struct Case {
        const char* name;
        QVariant pcMes, multa, apos;
        const char* simples;
        int daysLate;       // due date = today - daysLate
        QVariant boletoDue; // days after today, for a boleto due date
        // An invalid variant leaves the column null; sale is a NOTA_FISCAL, used to tie the
        // instalment to the quote.
        QVariant storedJuros, paidCash, sale;
        // The first is exact to four decimals, the second is what a settlement charges. Cents are
        // rounded from the full value: 100 x (1.02^1.5 - 1) = 3.01495 gives 3.0150 and 3.01,
        // whereas rounding 3.0150 again would give 3.02.
        double expected, cents;
    };
    const QVariant none;
    // Simple interest counts thirtieths of the monthly rate: 6 - 5 = 1 day at 3% on 100 is 0.10,
    // and 10 days at 2% are 0.6667, or 2.6667 with the fine. With 50 paid the interest halves to
    // 0.3333, but the fine stays 2.00 because it is taken on the full 100. A boleto date still
    // ahead stops the charge even 45 days after the original due date.
    const Case cases[] = {
        {"carência: 6 dias de atraso com 5 de carência cobram 1", 3, none, 5, "S", 6, none, none, none, none, 0.10,
         0.10},
        {"carência: 5 dias de atraso com 5 de carência não cobram", 3, none, 5, "S", 5, none, none, none, none, 0, 0},
        {"composto 2% ao mês, 45 dias", 2, none, 0, "N", 45, none, none, none, none, 3.0150, 3.01},
        {"simples 2% com multa de 2%, 10 dias", 2, 2, 0, "S", 10, none, none, none, none, 2.6667, 2.67},
        {"simples sobre o que falta pagar", 2, 2, 0, "S", 10, none, none, 50, none, 2.3333, 2.33},
        {"simples sem taxa ao mês: só a multa", none, 2, 0, "S", 10, none, none, none, none, 2.00, 2.00},
        {"juros gravados valem em atraso", 2, none, 0, "N", 45, none, 7, none, none, 7.00, 7.00},
        {"juros gravados valem sem atraso", 2, none, 0, "N", -3, none, 7, none, none, 7.00, 7.00},
        {"orçamento não cobra", 2, none, 0, "N", 45, none, none, none, 500, 0, 0},
        {"boleto ainda não vencido não cobra", 2, none, 0, "N", 45, 3, none, none, none, 0, 0},
        {"sem taxa positiva não cobra", 0, 0, 0, "N", 45, none, none, none, none, 0, 0},
    };
    const rtl::TDateTime today = rtl::QDateToDateTime(kToday);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses key 1 in both tables, so the rows of the case before have to go first.
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM JUROS");
        // PC_MES takes the monthly rate, JUROS_APOSVENCIMENTO the fine and JUROS_APOS the days of
        // grace.
        st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_APOSVENCIMENTO, JUROS_APOS, JUROS_SIMPLES) VALUES (1, "
                "?, ?, ?, ?)",
                {c.pcMes.isValid() ? c.pcMes : QVariant(QMetaType(QMetaType::Double)),
                 c.multa.isValid() ? c.multa : QVariant(QMetaType(QMetaType::Double)), c.apos, c.simples});
        // An invalid variant has no type; this turns it into a null that still carries the type of
        // its column.
        auto opt = [](const QVariant& v, QMetaType::Type t) { return v.isValid() ? v : QVariant(QMetaType(t)); };
        // A negative daysLate puts the due date ahead: -3 gives 18/03/2024.
        Row(1, "BO_RECEBIDA, VL_PARCELA, DT_VENCIMENTO, DT_VENC_COBRANCA, VL_JUROS, VL_REC_DINHEIRO, NOTA_FISCAL",
            {"N", 100, kToday.addDays(-c.daysLate),
             c.boletoDue.isValid() ? QVariant(kToday.addDays(c.boletoDue.toInt()))
                                   : QVariant(QMetaType(QMetaType::QDate)),
             opt(c.storedJuros, QMetaType::Double), opt(c.paidCash, QMetaType::Double), opt(c.sale, QMetaType::Int)});

        TQuery q(&st.Db());
        q.SQL.Add(
            "SELECT receber.*, venda.EXCLUIDO AS VENDA_EXCLUIDO, venda.BO_ORCAMENTO AS VENDA_BO_ORCAMENTO, " +
            InterestSql() +
            " AS JUROS_CALC FROM RECEBER receber LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = receber.NOTA_FISCAL " +
            JoinJuros());
        // InterestSql takes the day as a parameter; the same value goes to Interest and
        // SettlementInterest below.
        q.ParamByName("pHoje").SetAsDateTime(today);
        q.Open();
        // Neither the sale nor the JUROS join may multiply the instalment.
        ASSERT_EQ(q.RecordCount(), 1);
        const TParcela p = ReadParcela(q);
        const TJuros j = ReadJuros(st.Db());
        const double sql = q.FieldByName("JUROS_CALC")->AsFloat();
        // Currency keeps four decimals, so comparing through it ignores the noise of the double
        // beyond them.
        EXPECT_EQ(Currency(sql), Currency(c.expected)) << sql;
        EXPECT_EQ(Interest(p, j, today), Currency(c.expected));
        EXPECT_EQ(SettlementInterest(p, j, today), Currency(c.cents));
        EXPECT_EQ(rtl::RoundCents(sql), c.cents);
    }
}

TEST_F(Receber, OverdueFromTheDueDayOn)
{
    // 18:00 lies after the midnight passed as pHoje, so the rule has to compare days, not moments,
    // for this row to count.
    Row(1, "BO_RECEBIDA, DT_VENCIMENTO", {"N", "2024-03-15 18:00:00"}); // due today
    Row(2, "BO_RECEBIDA, DT_VENCIMENTO", {"N", "2024-03-16 00:00:00"});
    Row(3, "BO_RECEBIDA, DT_VENCIMENTO", {"S", "2024-03-01 00:00:00"});
    // The later DT_VENC_COBRANCA replaces the due date that has passed, so the row is not overdue
    // yet.
    Row(4, "BO_RECEBIDA, DT_VENCIMENTO, DT_VENC_COBRANCA", {"N", "2024-03-01 00:00:00", "2024-03-20 00:00:00"});
    TQuery q(&st.Db());
    q.SQL.Add("SELECT receber.REC_CODIGO FROM RECEBER receber LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = "
              "receber.NOTA_FISCAL "
              "WHERE " +
              OverdueSql());
    q.ParamByName("pHoje").SetAsDateTime(rtl::QDateToDateTime(kToday));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("REC_CODIGO")->AsInteger(), 1);
    QList<int> onRow;
    for (const TParcela& p : Rows())
        if (IsOverdue(p, rtl::QDateToDateTime(kToday))) onRow << *p.RecCodigo;
    EXPECT_EQ(onRow, QList<int>{1});
}

// Two partial settlements of instalment 1 of a sale: the remainders count up the sub-instalment
// and point at the chain's first row; the settled rows keep their face value.
TEST_F(Receber, RemaindersChainToTheFirstRow)
{
    Sale(100, "N");
    Row(1,
        "NOTA_FISCAL, NF, PARCELA, SUBPARCELA, COD_CLIENTE, BO_RECEBIDA, VL_PARCELA, VL_RECEBER, VL_REC_DINHEIRO, "
        "RECTO_ORIGEM, DT_VENCIMENTO",
        {100, 555, 1, 1, 8, "S", 100, 100, 60, 9, "2024-03-01 00:00:00"});
    Row(2, "NOTA_FISCAL, PARCELA, BO_RECEBIDA, VL_PARCELA", {100, 2, "N", 100}); // another instalment
    const int first = CarryRemainder(*st.dados, 1, Currency(40), QString());
    // Carries on from the first remainder, which the test does not settle itself: the S and the
    // VL_RESTANTE of 15 expected on that row come from this call.
    const int second = CarryRemainder(*st.dados, first, Currency(15), QString::fromUtf8("CAÇAMBAS"));

    TQuery q(&st.Db());
    q.SQL.Add(
        "SELECT REC_CODIGO, SUBPARCELA, REC_CODIGO_RESTANTE, RECEBER_RESTANTE, BO_RECEBIDA, VL_PARCELA, VL_RECEBER, "
        "VL_RESTANTE, VL_REC_DINHEIRO, DESCRICAO, RECTO_ORIGEM, COD_CLIENTE, PARCELA, DT_VENCIMENTO FROM RECEBER "
        "WHERE REC_CODIGO IN (1, :a, :b) ORDER BY REC_CODIGO");
    // Generated keys lie above the hand-written ones, so ordering by key lists row 1, then the
    // remainders in the order they were made.
    q.ParamByName("a").SetAsInteger(first);
    q.ParamByName("b").SetAsInteger(second);
    q.Open();
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList f;
        for (const char* c :
             {"SUBPARCELA", "REC_CODIGO_RESTANTE", "RECEBER_RESTANTE", "BO_RECEBIDA", "VL_PARCELA", "VL_RECEBER",
              "VL_RESTANTE", "VL_REC_DINHEIRO", "DESCRICAO", "RECTO_ORIGEM", "COD_CLIENTE", "PARCELA"})
            f << q.FieldByName(c)->AsString();
        f << rtl::FormatDateTime("dd/mm/yyyy", q.FieldByName("DT_VENCIMENTO")->AsDateTime());
        // Empty columns stay as gaps, which is why row 1 shows three spaces after its SUBPARCELA.
        rows << f.join(" ");
    }
    // Both remainders hold 1 in REC_CODIGO_RESTANTE, the second one too, although it was carried
    // from the first remainder. RECTO_ORIGEM, customer, PARCELA and due date are those of row 1,
    // and so is the 555 in the last description, which comes from its NF.
    EXPECT_EQ(rows, (QStringList{"1   S 100 100 40 60  9 8 1 01/03/2024", "2 1 S S 40 40 15 0 REST. 9 8 1 01/03/2024",
                                 QString::fromUtf8("3 1 S N 15 15 0 0 RESTANTE OS:555 9 8 1 01/03/2024")}));

    // Errors write nothing.
    const int count = st.Value("SELECT COUNT(*) FROM RECEBER").toInt();
    // No instalment has key 999; the next call passes a default Currency, which is 0 and leaves
    // nothing to carry.
    EXPECT_THROW(CarryRemainder(*st.dados, 999, Currency(10), QString()), rtl::Exception);
    EXPECT_THROW(CarryRemainder(*st.dados, second, Currency(), QString()), rtl::Exception);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), count);
}

TEST_F(Receber, ReplicationLogsEveryInsertChangeAndExclusionOnlyWhileOn)
{
    Row(1, "NOTA_FISCAL, PARCELA, BO_RECEBIDA, VL_PARCELA", {100, 1, "S", 50});
    Row(2, "NOTA_FISCAL, PARCELA, BO_RECEBIDA, VL_PARCELA", {100, 2, "S", 50});
    // Reads the table afresh at each call and reduces the date to present or absent, as its value
    // is not compared.
    const auto log = [this] {
        QStringList out;
        TQuery q(&st.Db());
        q.SQL.Add("SELECT REPLICA_TABELA, REPLICA_TIPO, REPLICA_ID, REPLICA_CHAVE, REPLICA_DATA FROM CAD_REPLICA ORDER "
                  "BY REPLICA_CODIGO");
        q.Open();
        for (; !q.Eof(); q.Next())
            out << QString("%1 %2 %3 %4 %5")
                       .arg(q.FieldByName("REPLICA_TABELA")->AsString(), q.FieldByName("REPLICA_TIPO")->AsString(),
                            q.FieldByName("REPLICA_ID")->AsString(), q.FieldByName("REPLICA_CHAVE")->AsString(),
                            q.FieldByName("REPLICA_DATA")->IsNull() ? "sem data" : "com data");
        return out;
    };
    const rtl::TDateTime now = rtl::Now();
    CarryRemainder(*st.dados, 1, Currency(10), QString());
    // The result is the number of rows newly excluded, not the number of keys passed.
    EXPECT_EQ(ExcludeInstalments(*st.dados, {2}, 1, 1, now), 1);
    EXPECT_TRUE(log().isEmpty());

    st.dados->ReplicationOn = true;
    // Row 2 was excluded just above and can still be carried from. The call logs an update of the
    // source row first, then the insert of the remainder.
    const int remainder = CarryRemainder(*st.dados, 2, Currency(10), QString());
    // the row already excluded is left alone and logged no more
    EXPECT_EQ(ExcludeInstalments(*st.dados, {remainder, 2}, 1, 4, now), 1);
    const QString r = QString::number(remainder);
    // Only the update carries a date here; the insert and the exclusion are logged without one.
    EXPECT_EQ(log(), (QStringList{"RECEBER U 2 REC_CODIGO com data", "RECEBER I " + r + " REC_CODIGO sem data",
                                  "RECEBER D " + r + " REC_CODIGO sem data"}));
    // The user who excludes comes before the one who authorises, in the order of the arguments 1
    // and 4.
    EXPECT_EQ(
        st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM RECEBER WHERE REC_CODIGO = ?", {remainder})
            .toString(),
        "1/4");
}

TEST_F(Receber, KeysFromTheGeneratorsWithZeroGivingOne)
{
    // A restart value is followed by the next number, as 41 gives 42 below, so -1 makes the
    // generator yield 0, which must not be handed out as a key.
    st.Db().ExecDirect("ALTER SEQUENCE GEN_RECTO_CODIGO_ID RESTART WITH -1");
    EXPECT_EQ(NextKey(st.Db(), "GEN_RECTO_CODIGO_ID"), 1); // the generator gave 0
    st.Db().ExecDirect("ALTER SEQUENCE GEN_RECTO_ORIGEM_ID RESTART WITH 41");
    EXPECT_EQ(NextKey(st.Db(), "GEN_RECTO_ORIGEM_ID"), 42);
    // Text beyond a plain generator name ends in an exception instead of a key.
    EXPECT_THROW(NextKey(st.Db(), "GEN_RECTO_ORIGEM_ID; DROP TABLE RECEBER"), rtl::Exception);
}

} // namespace
