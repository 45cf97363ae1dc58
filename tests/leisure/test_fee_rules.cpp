// The screening's and the card's fees and the paid access, over the club fixture's database.

#include "ClubFixture.h"
#include "leisure/club/cadTriagemRules.h"

namespace {

namespace T = cadTriagemRules;
using rtl::Currency;
using rtl::EncodeDate;

// Checks the fee rules by saving screenings, cards and paid accesses through cadTriagemRules and
// reading back the RECEBER rows they leave. The pure date and number rules come first; the
// database cases build on the family that the fixture loads. Steps within a test depend on order,
// since later saves reuse the key and receivable of earlier ones. The clock is fixed at noon (the
// 0.5 is half a day), so a sale stamped with the current time reads 12:00 and one stamped with a
// bare date reads 00:00.
const rtl::TDateTime kNow = EncodeDate(2025, 6, 15) + 0.5;

TEST(ClubFeeDates, DaysYearsAndValidity)
{
    // 15 days remain in June, then 31 in July, 31 in August and 13 in September: 90.
    EXPECT_EQ(T::DaysText(EncodeDate(2025, 6, 15), EncodeDate(2025, 9, 13)), "90");
    // An end date before the start gives "0", not a negative count.
    EXPECT_EQ(T::DaysText(EncodeDate(2025, 6, 15), EncodeDate(2025, 6, 1)), "0");
    EXPECT_EQ(T::CardYears(EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 1) + 730), 2);
    // 547 days are 1.4986 years of 365 days, just under the half, and count as 1.
    EXPECT_EQ(T::CardYears(EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 1) + 547), 1);
    // 2020 is a leap year, so this span is 366 + 364 = 730 days: one day short of two calendar
    // years, yet it counts as 2.
    EXPECT_EQ(T::CardYears(EncodeDate(2020, 1, 1), EncodeDate(2021, 12, 31)), 2);
    // One year from 10/03/2025 would end on 10/03/2026; the earlier third date is the one
    // returned. Passing 0 there means no such date, and the full year stands.
    EXPECT_EQ(T::CardValidity(EncodeDate(2025, 3, 10), 1, EncodeDate(2025, 12, 1)), EncodeDate(2025, 12, 1));
    EXPECT_EQ(T::CardValidity(EncodeDate(2025, 3, 10), 1, 0), EncodeDate(2026, 3, 10));
    // A fee dated today takes the current moment, time included; a fee dated on another day keeps
    // that day at midnight. The DT_VENDA texts expected further down rest on this.
    EXPECT_EQ(T::FeeSaleDate(EncodeDate(2025, 6, 15), kNow), kNow);
    EXPECT_EQ(T::FeeSaleDate(EncodeDate(2025, 6, 14), kNow), EncodeDate(2025, 6, 14));
    // Leading zeros are dropped and a blank becomes empty, so "0020" and "20" are the same card
    // number.
    EXPECT_EQ(T::CardNumber("00042"), "42");
    EXPECT_EQ(T::CardNumber(" "), "");
}

class ClubFees : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
    }
    // The 3 comes back as ECF_CODIGO, the last value in the text that Fee() returns; kNow decides
    // what counts as today.
    T::TContext Ctx() const { return {61, 3, kNow}; }
    // Folds the receivables of one exam or card into a single text, joined by ';', so a second row
    // would show up as extra text. With no rows LIST gives null, which turns into "". In SQL a
    // null operand makes the whole concatenation null and LIST skips it, so a row with a null in
    // one of these columns would be missing from the text. The link column goes in through arg()
    // because a parameter cannot stand for a column name; the key is bound.
    std::string Fee(const char* link, int key)
    {
        return st
            .Value(QStringLiteral(
                       "SELECT LIST(CAST(VL_PARCELA AS NUMERIC(18,2)) || ' ' || BO_RECEBIDA || ' ' || "
                       "CAST(DT_VENCIMENTO AS DATE) || ' ' || DT_VENDA || ' ' || DESCRICAO || ' ' || NF || ' ' || "
                       "COD_SETOR || ' ' || SUBPARCELA || ' ' || ECF_CODIGO, ';') FROM RECEBER WHERE %1 = ?")
                       .arg(QLatin1String(link)),
                   {key})
            .toString()
            .toStdString();
    }
    // Includes REC_CODIGO, so a receivable that was deleted and written again with the same value
    // would still be noticed.
    std::string Received50()
    {
        return st
            .Value("SELECT LIST(REC_CODIGO || ' ' || BO_RECEBIDA || ' ' || CAST(VL_PARCELA AS NUMERIC(18,2))) FROM "
                   "RECEBER WHERE TRIAGEM_CODIGO = 50")
            .toString()
            .toStdString();
    }
    // An empty key asks for a new exam, a given key for a change to that one. The validity follows
    // the exam date by 90 days, and the default date is kNow, which makes the fee one of today.
    T::TScreening Exam(std::optional<int> key, double fee, rtl::TDateTime exam = kNow)
    {
        return {key, 20, "", "BOA", exam, exam + 90, Currency(fee), "SIM"};
    }
};

TEST_F(ClubFees, ScreeningFeeCases)
{
    auto& db = *st.db->Database();
    // A new exam today: DT_VENDA now; its texts null and its status as chosen.
    T::TResult r = T::SaveScreening(db, Exam({}, 12), Ctx());
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(
        Fee("TRIAGEM_CODIGO", r.Key),
        QString("12.00 N 2025-06-15 2025-06-15 12:00:00.0000 TRIAGEM DE PELE %1 -1 1 3").arg(r.Key).toStdString());
    // COALESCE is needed because concatenating a null would make the whole result null; 'nulo'
    // shows that the empty text was stored as null.
    EXPECT_EQ(st.Value("SELECT COALESCE(TRIAGEM_MEDICO, 'nulo') || TRIAGEM_APROVADO FROM CAD_TRIAGEM WHERE "
                       "TRIAGEM_CODIGO = ?",
                       {r.Key}),
              "nuloSIM");
    // Kept to tell an updated receivable, which has the same code, from a replaced one, which has
    // a new code.
    const int rec = st.Value("SELECT REC_CODIGO FROM RECEBER WHERE TRIAGEM_CODIGO = ?", {r.Key}).toInt();
    // The same fee dated yesterday: only the dates move (midnight), the receivable stays.
    ASSERT_TRUE(T::SaveScreening(db, Exam(r.Key, 12, EncodeDate(2025, 6, 14)), Ctx()).Ok);
    EXPECT_EQ(st.Value("SELECT REC_CODIGO FROM RECEBER WHERE TRIAGEM_CODIGO = ?", {r.Key}).toInt(), rec);
    // 14/06 is not today, so both dates move to it and the sale time falls from noon to midnight.
    EXPECT_EQ(
        Fee("TRIAGEM_CODIGO", r.Key),
        QString("12.00 N 2025-06-14 2025-06-14 00:00:00.0000 TRIAGEM DE PELE %1 -1 1 3").arg(r.Key).toStdString());
    // A changed open fee replaces the receivable.
    ASSERT_TRUE(T::SaveScreening(db, Exam(r.Key, 14), Ctx()).Ok);
    // Going from 12 to 14 gives a new REC_CODIGO: the open receivable is written anew instead of
    // being updated.
    EXPECT_NE(st.Value("SELECT REC_CODIGO FROM RECEBER WHERE TRIAGEM_CODIGO = ?", {r.Key}).toInt(), rec);
    EXPECT_TRUE(QString::fromStdString(Fee("TRIAGEM_CODIGO", r.Key)).startsWith("14.00 N"));

    // The fixture's exam 50 has a received fee of 100: a changed value is refused, nothing written.
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, TRIAGEM_CODIGO) VALUES (901, '2025-06-01', 100, 50)");

    // The exam row holds 10 while its received receivable holds 100. The refusal of 11 here and
    // the acceptance of 100 below show that the new value is compared with the receivable, not
    // with TRIAGEM_VALOR.
    r = T::SaveScreening(db, Exam(50, 11), Ctx());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "A taxa desta triagem já foi recebida: o valor não pode ser alterado!");
    EXPECT_EQ(Received50(), "504 S 100.00");
    EXPECT_EQ(st.Value("SELECT TRIAGEM_VALOR FROM CAD_TRIAGEM WHERE TRIAGEM_CODIGO = 50").toDouble(), 10.0);
    // The cash movement inserted above must survive the refusal, as must the receivable and the
    // exam.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE TRIAGEM_CODIGO = 50").toInt(), 1);
    // The same value with a new result is kept.
    ASSERT_TRUE(T::SaveScreening(db, Exam(50, 100), Ctx()).Ok);
    EXPECT_EQ(st.Value("SELECT TRIAGEM_RESULTADO FROM CAD_TRIAGEM WHERE TRIAGEM_CODIGO = 50"), "BOA");
    EXPECT_EQ(Received50(), "504 S 100.00");

    // The walk-in customer saves nothing.
    T::TScreening walkIn = Exam({}, 12);
    // Member 0 stands for the walk-in customer, and the save is refused with a message of its own.
    walkIn.Member = 0;
    // Taken before the refused save and compared after the failed one, so the single check at the
    // end covers both.
    const int exams = st.Value("SELECT COUNT(*) FROM CAD_TRIAGEM").toInt();
    EXPECT_EQ(T::SaveScreening(db, walkIn, Ctx()).Message,
              "Favor selecionar corretamente o dependente pois está à CONSUMIDOR!");
    // A fault mid-save: "Preenchimento inválido!" and nothing written.
    db.ExecDirect("CREATE EXCEPTION E_TESTE_FEE 'recusado'");
    // The trigger makes the insert into RECEBER fail, while the count below is taken on
    // CAD_TRIAGEM. It shows that the exam and its fee are stored together or not at all. The
    // exception has to exist before a trigger can name it.
    db.ExecDirect("CREATE TRIGGER T_TESTE_FEE FOR RECEBER BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_FEE; END");
    EXPECT_EQ(T::SaveScreening(db, Exam({}, 12), Ctx()).Message, "Preenchimento inválido!");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_TRIAGEM").toInt(), exams);
}

TEST_F(ClubFees, CardCases)
{
    auto& db = *st.db->Database();
    Customer(25, "ZECA OUTRO");
    // The start date is midnight of kNow's day, so the fee is one of today and its sale time is
    // noon. The default validity lies in the future, which matters because a card already expired
    // gets no fee.
    auto card = [](std::optional<int> key, int member, QString number, double fee,
                   rtl::TDateTime validity = EncodeDate(2026, 6, 15)) {
        return T::TCard{key, member, number, EncodeDate(2025, 6, 15), validity, Currency(fee), false, ""};
    };
    // The fixture's card 40 of BRUNO carries number 20.
    struct Case {
        const char* name;
        T::TCard card;
        const char* message;
    };
    // "0020" is reduced to 20 and so meets BRUNO's card. A number is required unless the card is
    // pending, and a pending card needs a contract instead, where a single space counts as none.
    const Case refused[] = {
        {"another member's number", card({}, 25, "0020", 15), "Nº DE CARTEIRINHA JÁ UTILIZADO POR \rBRUNO FILHO"},
        {"no number", card({}, 25, "", 15), "Favor informar o número da carteirinha!"},
        {"pending without contract",
         {{}, 25, "", kNow, kNow + 365, Currency(15), true, " "},
         "Favor informar o número do contrato!"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(T::SaveCard(db, c.card, Ctx()).Message, QString::fromUtf8(c.message));
    }
    // Card 40 is still alone, so none of the refusals left a row behind.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_CARTEIRINHA").toInt(), 1);

    // The same number on another card of the same member; its fee open from the start date.
    T::TResult r = T::SaveCard(db, card({}, 20, "020", 15), Ctx());
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(st.Value("SELECT CARTEIRINHA_PASSAPORTE FROM CAD_CARTEIRINHA WHERE CARTEIRINHA_CODIGO = ?", {r.Key}),
              "20");
    EXPECT_EQ(Fee("CARTEIRINHA_CODIGO", r.Key),
              QString("15.00 N 2025-06-15 2025-06-15 12:00:00.0000 CARTEIRINHA %1 -1 1 3").arg(r.Key).toStdString());
    // A pending card: 'S', no number, the contract.
    r = T::SaveCard(db, {{}, 25, "", kNow, kNow + 365, Currency(15), true, "C-77"}, Ctx());
    ASSERT_TRUE(r.Ok);
    // The expected text reads as 'S' for pending, '-' for the null number, then the contract
    // "C-77".
    EXPECT_EQ(st.Value("SELECT CARTEIRINHA_NB || COALESCE(CARTEIRINHA_PASSAPORTE, '-') || CARTEIRINHA_CONTRATO "
                       "FROM CAD_CARTEIRINHA WHERE CARTEIRINHA_CODIGO = ?",
                       {r.Key}),
              "S-C-77");
    // A past validity with a changed fee: the open fee goes and none is written.
    ASSERT_TRUE(T::SaveCard(db, {r.Key, 25, "", kNow - 400, kNow - 35, Currency(18), true, "C-77"}, Ctx()).Ok);
    EXPECT_EQ(Fee("CARTEIRINHA_CODIGO", r.Key), "");
    // A received fee (card 40's 100,00) changed is refused.
    EXPECT_EQ(T::SaveCard(db, card(40, 20, "20", 16), Ctx()).Message,
              "A taxa desta carteirinha já foi recebida: o valor não pode ser alterado!");
    // A fault mid-save writes nothing.
    db.ExecDirect("CREATE EXCEPTION E_TESTE_CARD 'recusado'");
    db.ExecDirect("CREATE TRIGGER T_TESTE_CARD FOR RECEBER BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CARD; END");
    const int cards = st.Value("SELECT COUNT(*) FROM CAD_CARTEIRINHA").toInt();
    // Number 99 is free and the validity is in the future, so the save passes the checks and
    // reaches the insert that the trigger refuses.
    EXPECT_EQ(T::SaveCard(db, card({}, 25, "99", 15), Ctx()).Message, "Preenchimento inválido!");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_CARTEIRINHA").toInt(), cards);
}

TEST_F(ClubFees, PaidAccess)
{
    auto& db = *st.db->Database();
    // The second value is the dependent's code; it comes back in both NF and
    // DEPENDENTESCLUB_CODIGO of the receivable. The returned key is the REC_CODIGO.
    T::TResult r = T::GrantPaidAccess(db, {21, 2, Currency(25)}, Ctx());
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE || ' ' || DESCRICAO || ' ' || NF || ' ' || DEPENDENTESCLUB_CODIGO || ' ' "
                       "|| CAST(VL_RECEBER AS NUMERIC(18,2)) || ' ' || CAST(DT_VENCIMENTO AS DATE) FROM RECEBER WHERE "
                       "REC_CODIGO = ?",
                       {r.Key})
                  .toString()
                  .toStdString(),
              "21 CONVIDADO PAGO 2 2 25.00 2025-06-15");
    // Granting access also stamps the day on the dependent's row, so two tables change in one
    // operation.
    EXPECT_EQ(st.Value("SELECT CAST(DEPENDENTESCLUB_NOVAENTRADA AS VARCHAR(10)) FROM CAD_DEPENDENTESCLUB WHERE "
                       "DEPENDENTESCLUB_CODIGO = 2")
                  .toString()
                  .toStdString(),
              "2025-06-15");
    // A database failure writes nothing.
    db.ExecDirect("CREATE EXCEPTION E_TESTE_ACESSO 'recusado'");
    // The failure is set on the dependent's update and the count is taken on RECEBER, so a
    // receivable stored without its entry date would be caught.
    db.ExecDirect("CREATE TRIGGER T_TESTE_ACESSO FOR CAD_DEPENDENTESCLUB BEFORE UPDATE AS BEGIN EXCEPTION "
                  "E_TESTE_ACESSO; END");
    const int before = st.Value("SELECT COUNT(*) FROM RECEBER").toInt();
    r = T::GrantPaidAccess(db, {20, 1, Currency(25)}, Ctx());
    EXPECT_FALSE(r.Ok);
    // Only the opening of the message is compared; unlike the screening and card saves, this one
    // has more text after the colon.
    EXPECT_TRUE(r.Message.startsWith("Não foi possível conceder o acesso: "));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), before);
}

} // namespace
