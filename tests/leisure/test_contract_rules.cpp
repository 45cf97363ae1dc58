// The new contract's value, its instalments and their save, over the club fixture's database.

#include "ClubFixture.h"
#include "leisure/club/cadCadastraContratoRules.h"

namespace {

namespace C = cadCadastraContratoRules;
using rtl::Currency;
using rtl::EncodeDate;

// FromRaw counts ten-thousandths, so one cent is 100 raw units and Cents(3333) is 33.33.
Currency Cents(int64_t cents) { return Currency::FromRaw(cents * 100); }

// One row of the value table: the inputs of a new contract, then what the counting and pricing
// steps must give for them.
struct ValueCase {
    const char* name;
    const char* plan;
    rtl::TDateTime date;
    // One entry per person on the contract. An empty optional is a member without a birth date,
    // who is counted as paying.
    std::vector<std::optional<rtl::TDateTime>> births;
    // Indexed by people minus one, so prices[1] is the price for two people. A zero means the
    // table holds no price for that size.
    std::array<Currency, 5> prices;
    // n is the expected number of paying people and d the days left over from children who turn 5
    // before the plan expires.
    int n, d;
    const char* label;
    Currency value;
    // Compared as text, so the decimals matter: the 3 ANOS row expects "160" while the others
    // carry ",00".
    const char* entry;
    int total;
};

// Every row runs the same chain: the plan gives the expiry, the expiry gives the people count, and
// the count with the prices gives the value, entry and number of instalments.
TEST(ClubContractValue, EachPlanAsTheTableSays)
{
    const auto adult = std::optional<rtl::TDateTime>(EncodeDate(1980, 5, 1));
    const std::optional<rtl::TDateTime> unknown;
    // With three payers and 181 days the four-person price is used: 1596 / 4 = 399 each, 3 x 399 =
    // 1197, plus 399 x 181 / 730 = 98.93, which makes 1295.93. The child turns 5 on 10/09/2021,
    // 181 days before the expiry of 10/03/2022.
    const std::array<Currency, 5> twoYears{0, 800, 0, 1596, 0};
    // There is no one-person price here, so a single adult is charged prices[1], 502. With three
    // payers and 70 days the three-person price is used: 750 + 250 x 70 / 366 = 797.81.
    const std::array<Currency, 5> oneYear{0, 502, 750, 0, 0};
    // Four payers and 549 days use the five-person price: 1770 / 5 = 354, 4 x 354 = 1416, plus 354
    // x 549 / 1096 = 177.32, which makes 1593.32.
    const std::array<Currency, 5> threeYears{350, 700, 1050, 1404, 1770};
    // The 5 ANOS rows pass this empty table and still expect 1020 to 2499, so those values can't
    // come from the prices argument.
    const std::array<Currency, 5> none{};
    const ValueCase cases[] = {
        {"worked example",
         "2 ANOS",
         EncodeDate(2020, 3, 10),
         {adult, adult, adult, EncodeDate(2016, 9, 10)},
         twoYears,
         3,
         181,
         "+ 181 dias",
         Cents(129593),
         "240,00",
         7},
        {"one adult pays the two-person price",
         "1 ANO",
         EncodeDate(2020, 3, 10),
         {adult},
         oneYear,
         1,
         0,
         "",
         Currency(502),
         "100,00",
         4},
        {"5 ANOS one adult", "5 ANOS", EncodeDate(2020, 3, 10), {adult}, none, 1, 0, "", Currency(1020), "160,00", 5},
        {"5 ANOS two adults",
         "5 ANOS",
         EncodeDate(2020, 3, 10),
         {adult, adult},
         none,
         2,
         0,
         "",
         Currency(1020),
         "160,00",
         5},
        {"5 ANOS three adults",
         "5 ANOS",
         EncodeDate(2020, 3, 10),
         {adult, adult, adult},
         none,
         3,
         0,
         "",
         Currency(1520),
         "230,00",
         6},
        {"5 ANOS four adults",
         "5 ANOS",
         EncodeDate(2020, 3, 10),
         {adult, adult, adult, adult},
         none,
         4,
         0,
         "",
         Currency(2022),
         "300,00",
         7},
        {"5 ANOS five adults",
         "5 ANOS",
         EncodeDate(2020, 3, 10),
         {adult, adult, adult, adult, adult},
         none,
         5,
         0,
         "",
         Currency(2499),
         "350,00",
         8},
        {"3 ANOS four adults and a child turning 5",
         "3 ANOS",
         EncodeDate(2020, 1, 1),
         {adult, adult, adult, adult, EncodeDate(2016, 7, 1)},
         threeYears,
         4,
         549,
         "+ 549 dias",
         Cents(159332),
         "160",
         5},
        {"1 ANO with 800 extra days",
         "1 ANO",
         EncodeDate(2020, 1, 1),
         {adult, EncodeDate(2015, 1, 2), EncodeDate(2015, 1, 2), EncodeDate(2015, 10, 23)},
         oneYear,
         3,
         70,
         "+ 70 dias",
         Cents(79781),
         "200,00",
         5},
        {"members without a birth date pay",
         "1 ANO",
         EncodeDate(2020, 3, 10),
         {unknown, unknown},
         oneYear,
         2,
         0,
         "",
         Currency(502),
         "100,00",
         4},
        {"only a child under 5: the value as the rule leaves it",
         "1 ANO A2",
         EncodeDate(2020, 3, 10),
         {EncodeDate(2016, 1, 1)},
         {320, 620, 930, 1238, 1545},
         0,
         68,
         "+ 68 dias",
         Currency(320),
         "50,00",
         5},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expiry has to be known first: it ends the period in which a child can turn 5, and
        // its distance from the contract date is the day count that ContractValue divides by.
        const rtl::TDateTime expiry = C::PlanExpiry(QString::fromUtf8(c.plan), c.date);
        // Days after a fifth birthday are summed over the children, and full plan lengths become
        // payers. In the 800-day row, 365 + 365 + 70 days on a one-year plan turn one adult into 3
        // payers with 70 days left.
        const C::TPeopleCount count = C::CountPeople(c.births, c.date, expiry, C::PlanYears(c.plan));
        EXPECT_EQ(count.Paying, c.n);
        EXPECT_EQ(count.ExtraDays, c.d);
        // No row expects 7, the amount passed beside the prices, so a result that merely echoed it
        // would fail the comparison below.
        const C::TValue v =
            C::ContractValue(QString::fromUtf8(c.plan), count, c.prices, Currency(7), int(expiry - c.date));
        // Value is optional and is dereferenced next. A failed assertion leaves the whole test, so
        // the remaining rows are not run.
        ASSERT_TRUE(v.Value);
        EXPECT_EQ(*v.Value, c.value) << rtl::CurrToStr(*v.Value).toStdString();
        // ContractValue can ask for the label to be blanked. The row states what the user ends up
        // seeing, so that request is applied before comparing.
        EXPECT_EQ(v.ClearLabel ? QString() : count.Label, QString::fromUtf8(c.label));
        // The fallbacks "?" and -1 match no row, so a missing entry or instalment count shows up
        // as a mismatch.
        EXPECT_EQ(v.Entry.value_or("?"), QString::fromUtf8(c.entry));
        EXPECT_EQ(v.Instalments.value_or(-1), c.total);
    }
    // "4 ANOS" keeps what the field holds.
    EXPECT_FALSE(C::ContractValue("4 ANOS", {3, 0, {}}, threeYears, Currency(9), 1461).Value);
}

TEST(ClubContractValue, PlanDatesAndGuests)
{
    // A leap-day contract ends on 28 February when the target year has no 29th, and stays on the
    // 29th when it has one, as in 2024.
    EXPECT_EQ(C::PlanExpiry("1 ANO", EncodeDate(2020, 2, 29)), EncodeDate(2021, 2, 28));
    EXPECT_EQ(C::PlanExpiry("4 ANOS EA", EncodeDate(2020, 2, 29)), EncodeDate(2024, 2, 29));
    EXPECT_EQ(C::PlanGuests("2 ANOS"), "02");
    EXPECT_EQ(C::PlanGuests("1 ANO A2"), "00");
    EXPECT_EQ(C::PlanIndexOf("4 ANOS EA"), 5);
    // Text after the plan name does not stop the lookup: "2 ANOS X" still gives an index.
    EXPECT_EQ(C::PlanIndexOf("2 ANOS X"), 2);
}

C::TForm Form()
{
    C::TForm f;
    f.DataContrato = "10/03/2020";
    f.Numero = "C-123";
    f.Plano = "1 ANO";
    f.Pessoas = "2";
    f.Valor = "1.000,00";
    f.Vencimento = "10/03/2021";
    f.Entrada = "0,00";
    f.DataEntrada = "10/03/2020";
    f.TotalParcelas = "4";
    f.Venc1 = "10/04/2020";
    return f;
}

// Reduces the generated rows to due date and value, so that a whole schedule can be compared in
// one expectation.
std::vector<std::pair<rtl::TDateTime, Currency>> DuesAndValues(const C::TGenerated& g)
{
    std::vector<std::pair<rtl::TDateTime, Currency>> out;
    for (const C::TInstalment& i : g.Rows) out.emplace_back(i.Due, i.Value);
    return out;
}

TEST(ClubContractInstalments, SplitsEntriesAndDueDates)
{
    EXPECT_EQ(C::SplitIntoInstalments(Currency(100), 3),
              (std::vector<Currency>{Cents(3333), Cents(3333), Cents(3334)}));
    // Shares are cut toward zero and the last one takes the remainder: -10.00 / 3 gives -3.33
    // twice and then -3.34. Rounding down instead would leave -3.32 at the end.
    EXPECT_EQ(C::SplitIntoInstalments(Cents(-1000), 3), (std::vector<Currency>{Cents(-333), Cents(-333), Cents(-334)}));

    C::TForm f = Form();
    // The entry counts as one of the 4 instalments and falls on its own date. The other 900.00 is
    // split over three months from Venc1.
    f.Entrada = "100,00";
    C::TGenerated g = C::Generate(f);
    ASSERT_EQ(g.Message, "");
    // Nf is made of the digits in the credential "C-123".
    EXPECT_EQ(g.Nf, 123);
    EXPECT_EQ(DuesAndValues(g),
              (std::vector<std::pair<rtl::TDateTime, Currency>>{{EncodeDate(2020, 3, 10), Currency(100)},
                                                                {EncodeDate(2020, 4, 10), Currency(300)},
                                                                {EncodeDate(2020, 5, 10), Currency(300)},
                                                                {EncodeDate(2020, 6, 10), Currency(300)}}));
    for (const auto& i : g.Rows) EXPECT_EQ(i.Descricao, "CONTRATO");

    f.Entrada = "50,00";
    // An entry smaller than the value needs a second instalment for the rest, so a total of 1 is
    // raised to 2 and the row after the entry carries 1000 - 50 = 950.
    f.TotalParcelas = "1";
    g = C::Generate(f);
    EXPECT_EQ(g.TotalParcelas, "2");
    ASSERT_EQ(g.Rows.size(), 2u);
    EXPECT_EQ(g.Rows[1].Value, Currency(950));

    f = Form();
    f.TotalParcelas = "3";
    f.Venc1 = "31/01/2020";
    g = C::Generate(f);
    ASSERT_EQ(g.Rows.size(), 3u);
    EXPECT_EQ(g.Rows[1].Due, EncodeDate(2020, 2, 29));
    // Each due date is a month after the previous one, not counted from the first: 31/01 becomes
    // 29/02, and from there 29/03 rather than 31/03.
    EXPECT_EQ(g.Rows[2].Due, EncodeDate(2020, 3, 29));

    // The joining-fee layout: the fee's series and the monthly series, each numbered from 1.
    f = Form();
    // In this layout a blank plan and a blank number of people are accepted, although the checks
    // of the other layout refuse both.
    f.ProfileB = true;
    f.Plano = "";
    f.Pessoas = "";
    f.Valor = "600,00";
    f.TotalParcelas = "3";
    f.Mensalidade = "80,00";
    f.TotalMensal = "12";
    f.VencMensal = "05/04/2020";
    g = C::Generate(f);
    ASSERT_EQ(g.Message, "");
    // 3 rows of the fee followed by 12 monthly rows. The index 3 + p below relies on that order.
    ASSERT_EQ(g.Rows.size(), 15u);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(g.Rows[size_t(p)].Descricao, "JÓIA");
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(g.Rows[size_t(3 + p)].Descricao, "MENSALIDADE");
        EXPECT_EQ(g.Rows[size_t(3 + p)].Parcela, p + 1);
        EXPECT_EQ(g.Rows[size_t(3 + p)].Value, Currency(80));
    }
    // Twelve dues starting on 05/04/2020 end eleven months later.
    EXPECT_EQ(g.Rows.back().Due, EncodeDate(2021, 3, 5));

    // An edited instalment moves the difference to the last.
    std::vector<C::TInstalment> rows = C::Generate(Form()).Rows;
    // The rows start as 4 x 250. With the first at 400 the first three add up to 900, so the last
    // must fall to 100 to keep the 1000 total.
    rows[0].Value = Currency(400);
    C::Rebalance(rows, Currency(1000));
    EXPECT_EQ(rows[3].Value, Currency(100));
}

// Each case spoils the valid form in one way and expects the matching message. The last spoils two
// fields to fix the order of the checks.
TEST(ClubContractInstalments, ChecksInOrderAndTheDivisions)
{
    struct Case {
        const char* name;
        std::function<void(C::TForm&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"no date", [](C::TForm& f) { f.DataContrato = "10/03"; }, "Favor informar a data do contrato!"},
        {"no number", [](C::TForm& f) { f.Numero = " "; }, "Favor informar o número da credencial!"},
        {"a number without digits", [](C::TForm& f) { f.Numero = "ABC"; }, "Favor informar o número da credencial!"},
        {"no plan", [](C::TForm& f) { f.Plano = ""; }, "Favor informar o plano!"},
        {"no people", [](C::TForm& f) { f.Pessoas = ""; }, "Favor informar a quantidade de pessoas!"},
        {"no value", [](C::TForm& f) { f.Valor = "0,00"; }, "Favor informar o valor do contrato!"},
        {"no expiry", [](C::TForm& f) { f.Vencimento = ""; }, "Favor informar o vencimento do contrato!"},
        {"expiry on the contract date", [](C::TForm& f) { f.Vencimento = f.DataContrato; },
         "Favor informar o vencimento do contrato!"},
        {"no instalments", [](C::TForm& f) { f.TotalParcelas = "0"; },
         "Favor informar o total de parcelas (de 1 a 32767)!"},
        {"too many instalments", [](C::TForm& f) { f.TotalParcelas = "32768"; },
         "Favor informar o total de parcelas (de 1 a 32767)!"},
        {"the first check wins",
         [](C::TForm& f) {
             // Number and value are both blank, and the number is checked earlier, so its message
             // is the one returned.
             f.Numero = "";
             f.Valor = "";
         },
         "Favor informar o número da credencial!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C::TForm f = Form();
        c.change(f);
        const C::TGenerated g = C::Generate(f);
        EXPECT_EQ(g.Message, QString::fromUtf8(c.message));
        // A refused form yields no rows, so a caller can't pick up a partial schedule along with
        // the message.
        EXPECT_TRUE(g.Rows.empty());
    }
}

// Saves against the fixture's contract 101, which starts with a received instalment and a cash
// movement, the two things that can block regeneration.
class ClubContractSave : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        // The cash lock date lives in this row. Without it the UPDATE that sets DT_BLOQUEIO would
        // match nothing and the lock test would check no lock.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // The movement's date, 2025-06-01, is the day the lock is later set to, which tests the
        // boundary itself.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, CONTRATOCLUB_CODIGO) VALUES (900, '2025-06-01', "
                "100, 101)");
    }
    // An edit of existing contract 101. Its 1000 equals the sum of the rows that Rows() supplies.
    C::TContract Changed()
    {
        C::TContract c;
        c.Key = 101;
        c.Holder = 10;
        c.Credencial = "C-2024";
        c.Plano = "1 ANO";
        c.Valor = Currency(1000);
        c.Data = EncodeDate(2024, 3, 1);
        c.Vencimento = EncodeDate(2025, 3, 1);
        c.Pessoas = 2;
        return c;
    }
    // Joins the contract's instalments, cash movements and own fields into one string. The
    // instalment codes are included, so rows deleted and inserted again with equal values would
    // still show as a change.
    QString Snapshot()
    {
        QString s;
        for (const char* sql : {"SELECT LIST(REC_CODIGO || ':' || VL_PARCELA, ',') FROM RECEBER WHERE "
                                "CONTRATOCLUB_CODIGO = 101",
                                "SELECT LIST(COD_CAIXA, ',') FROM CAIXA WHERE CONTRATOCLUB_CODIGO = 101",
                                "SELECT CONTRATOCLUB_VALOR || CONTRATOCLUB_PLANO FROM CAD_CONTRATOCLUB WHERE "
                                "CONTRATOCLUB_CODIGO = 101"})
            s += st.Value(sql).toString() + "|";
        return s;
    }
    std::vector<C::TInstalment> Rows() { return C::Generate(Form()).Rows; }
};

TEST_F(ClubContractSave, NewContractWithItsInstalments)
{
    C::TContract c = Changed();
    // Without a key the save creates a contract, and r.Key returns the code it was given.
    c.Key.reset();
    c.Holder = 30;
    c.Nomes = "CARLA SEM PESSOAS";
    // 61 and 123 come back below as the user and NF of the saved instalments.
    const auto r = C::SaveContract(*st.db->Database(), c, Rows(), {61, 123, true});
    ASSERT_TRUE(r.Action.Ok) << r.Action.Message.toStdString();
    EXPECT_EQ(st.Value("SELECT CONTRATOCLUB_NOMES FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?", {r.Key}),
              "CARLA SEM PESSOAS");
    // The inner SELECT sorts by PARCELA so the list has a known order. The new rows are unreceived
    // (N) and carry the holder, 30, as customer.
    EXPECT_EQ(st.Value("SELECT LIST(PARCELA || '/' || RECEBER_NRPARCELAS || ' ' || CAST(VL_RECEBER AS NUMERIC(18, 2)) "
                       "|| ' ' || NF || ' ' || "
                       "DESCRICAO || ' ' || BO_RECEBIDA || ' ' || USUARIO_CODIGO || ' ' || COD_CLIENTE, ';') FROM "
                       "(SELECT * FROM RECEBER WHERE CONTRATOCLUB_CODIGO = ? ORDER BY PARCELA)",
                       {r.Key})
                  .toString(),
              "1/4 250.00 123 CONTRATO N 61 30;2/4 250.00 123 CONTRATO N 61 30;3/4 250.00 123 CONTRATO N 61 30;"
              "4/4 250.00 123 CONTRATO N 61 30");
}

TEST_F(ClubContractSave, RegeneratedReplacesAndAFaultKeepsEverything)
{
    // The received instalment 500 refuses the regeneration: nothing changes.
    const QString before = Snapshot();
    auto r = C::SaveContract(*st.db->Database(), Changed(), Rows(), {61, 2024, true});
    EXPECT_FALSE(r.Action.Ok);
    EXPECT_EQ(r.Action.Message, "Este contrato tem parcela recebida: as parcelas não podem ser geradas de novo!");
    // The check that can be asked beforehand and the save itself must give the same reason.
    EXPECT_EQ(C::RegenerateRefusal(*st.db->Database(), 101), r.Action.Message);
    EXPECT_EQ(Snapshot(), before);

    // Open again, but a movement inside the cash lock.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N' WHERE REC_CODIGO = 500");
    // The lock includes its own day: a movement dated 01/06/2025 is blocked by a lock set to
    // 01/06/2025.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2025-06-01'");
    EXPECT_EQ(C::RegenerateRefusal(*st.db->Database(), 101), "Impossível excluir. Bloqueado caixa até dia 01/06/2025!");
    const QString open = Snapshot();
    r = C::SaveContract(*st.db->Database(), Changed(), Rows(), {61, 2024, true});
    EXPECT_FALSE(r.Action.Ok);
    EXPECT_EQ(Snapshot(), open);
    // With the lock lifted, the refusal that follows can come from the trigger alone.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");

    // A fault after the contract row: the contract, instalments and movement as they were.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_RECEBER 'receber recusado'");
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_RECEBER FOR RECEBER BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_RECEBER; END");
    r = C::SaveContract(*st.db->Database(), Changed(), Rows(), {61, 2024, true});
    EXPECT_FALSE(r.Action.Ok);
    EXPECT_EQ(r.Action.Site, 4);
    // The contract fields match too, so the save is one transaction: a failing instalment insert
    // also takes back what was written or deleted before it.
    EXPECT_EQ(Snapshot(), open);
    st.db->Database()->ExecDirect("DROP TRIGGER T_TESTE_RECEBER");

    // The same arguments as the failed calls, so the removed obstacles are what made the
    // difference.
    r = C::SaveContract(*st.db->Database(), Changed(), Rows(), {61, 2024, true});
    ASSERT_TRUE(r.Action.Ok) << r.Action.Message.toStdString();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE CONTRATOCLUB_CODIGO = 101").toInt(), 0);
    // The sum is 4 x 250 from the new rows. Any old instalment left behind would raise it.
    EXPECT_EQ(st.Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = 101").toDouble(), 1000.0);
    // NF is the 2024 passed to the save, not the 123 that Generate reads from the form behind
    // Rows().
    EXPECT_EQ(st.Value("SELECT MIN(NF) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = 101").toString(), "2024");
}

} // namespace
