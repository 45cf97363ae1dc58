// Trip reservations against the test database: the dates a vehicle is taken on (stored against
// typed, the changed one left out, every vehicle when none is chosen), the save rules in their
// order, and the stored row with its codes, its trimmed remarks and its failures writing nothing.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "services/office/cadReservaViagemRules.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace R = cadReservaViagemRules;

namespace {

// Takes day and month and adds the year, so "10/05" is read as 10/05/2026, the same year Typed
// puts into a reservation. The dates given to Conflicts and those stored by Store therefore fall
// in one calendar.
rtl::TDateTime Dia(const char* ddmm) { return rtl::StrToDate(QString(ddmm) + "/2026"); }

// Each test gets its own fixture and so a fresh database holding two vehicles and one customer,
// the rows that the reservation built by Typed refers to.
class ReservaViagem : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // Vehicle 1 takes the stored trips and vehicle 2 stays without any, so a count for vehicle
        // 2 has to be zero.
        for (int v : {1, 2})
            Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_PLACA, VEIC_DESCRICAO) VALUES (?, ?, ?)",
                 {v, QString("ABC-000%1").arg(v), QString("VAN %1").arg(v)});
        // Code 5 is the customer Typed fills in; the doubled quote is SQL's way of writing the
        // single one in O'BRIEN.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'O''BRIEN', 'ATIVO')");
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // Stores through the same Save the tests examine, not by a plain INSERT, and returns the new
    // reservation's code, which Conflicts needs to leave that reservation out.
    int Store(int vehicle, const char* from, const char* to)
    {
        R::TReservation r = Typed(from, to);
        r.Vehicle = vehicle;
        return R::Save(db(), r);
    }
    // A complete reservation that Check accepts, so a test only has to spoil the field it is
    // about. Dates and distance stay text, as typed. Code is not set, and Save then adds a row.
    static R::TReservation Typed(const char* from, const char* to)
    {
        R::TReservation r;
        r.Vehicle = 1;
        r.Departure = QString(from) + "/2026";
        r.Return = QString(to) + "/2026";
        r.Customer = 5;
        r.Origin = "3550308";
        r.Destination = "3509502";
        r.Distance = "100";
        r.Value = rtl::Currency(350.0);
        return r;
    }
    int Rows() { return Value("SELECT COUNT(*) FROM CAD_RESERVAVIAGEM").toInt(); }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST_F(ReservaViagem, TheTypedDatesConflictWithAStoredTripOfTheVehicle)
{
    struct TCase {
        const char* Stored[2];
        const char* Typed[2];
        bool Refused;
        const char* Why;
    };
    // A shared day is not always a conflict. A trip typed 10/05 to 12/05 may end on the day a
    // stored one leaves, whether that one lasts until 15/05 or only that day. Two one-day trips on
    // 12/05 do conflict, although each also returns on the day the other leaves, so a plain
    // "return after departure" comparison on both sides would let them through.
    const TCase cases[] = {
        {{"09/05", "11/05"}, {"10/05", "12/05"}, true, "the departure inside"},
        {{"12/05", "15/05"}, {"10/05", "12/05"}, false, "returning on the day the other leaves"},
        {{"12/05", "15/05"}, {"10/05", "20/05"}, true, "the stored one inside the typed dates"},
        {{"12/05", "15/05"}, {"12/05", "15/05"}, true, "the same dates"},
        {{"12/05", "12/05"}, {"12/05", "12/05"}, true, "a one-day trip on the same day"},
        {{"12/05", "12/05"}, {"10/05", "12/05"}, false, "a one-day trip leaving on the typed return"},
        {{"01/05", "05/05"}, {"06/05", "08/05"}, false, "apart"},
    };
    for (const TCase& c : cases) {
        // Emptied for every case, so that a count above zero can only come from the trip stored
        // just below.
        Exec("DELETE FROM CAD_RESERVAVIAGEM");
        const int stored = Store(1, c.Stored[0], c.Stored[1]);
        // Conflicts returns a count; only whether it is above zero is compared with the case.
        EXPECT_EQ(R::Conflicts(db(), 1, Dia(c.Typed[0]), Dia(c.Typed[1])) > 0, c.Refused) << c.Why;
        // Another vehicle's dates are free; with no vehicle chosen every vehicle's count.
        EXPECT_EQ(R::Conflicts(db(), 2, Dia(c.Typed[0]), Dia(c.Typed[1])), 0) << c.Why;
        EXPECT_EQ(R::Conflicts(db(), -1, Dia(c.Typed[0]), Dia(c.Typed[1])) > 0, c.Refused) << c.Why;
        // The reservation being changed never conflicts with itself.
        EXPECT_EQ(R::Conflicts(db(), 1, Dia(c.Stored[0]), Dia(c.Stored[1]), stored), 0) << c.Why;
    }
}

// Check reports the first broken rule only. Cases that spoil two fields fix the order: without a
// vehicle and without a departure the answer is the vehicle, and red dates come before a missing
// customer.
TEST_F(ReservaViagem, TheSaveRulesComeInTheirOrder)
{
    struct TCase {
        const char* What;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Change)(R::TReservation&);
        R::TRefusal Refusal;
        const char* Message;
    };
    const TCase cases[] = {
        {"no vehicle",
         [](R::TReservation& r) {
             r.Vehicle = -1;
             r.Departure = "";
         },
         R::TRefusal::Vehicle, "Favor informar o veículo!"},
        {"a departure that is no date",
         [](R::TReservation& r) {
             // What an empty date mask leaves: the slashes without digits, which must count as no
             // date.
             r.Departure = "  /  /    ";
             r.Customer = -1;
         },
         R::TRefusal::Departure, "Data de saída inválida!"},
        {"a return that is no date", [](R::TReservation& r) { r.Return = "31/02/2026"; }, R::TRefusal::Return,
         "Data de retorno inválida!"},
        {"red dates",
         [](R::TReservation& r) {
             // Check is handed only the reservation, no database, so the result of the conflict
             // search has to reach it through this flag.
             r.DatesRed = true;
             r.Customer = -1;
         },
         R::TRefusal::Unavailable, "Data indisponível!"},
        {"no customer",
         [](R::TReservation& r) {
             r.Customer = -1;
             r.Origin = "";
         },
         R::TRefusal::Customer, "Favor informar o cliente!"},
        {"no origin",
         [](R::TReservation& r) {
             r.Origin = "";
             r.Distance = "";
         },
         R::TRefusal::Origin, "Favor informar a origem!"},
        {"no destination", [](R::TReservation& r) { r.Destination = "-1"; }, R::TRefusal::Destination,
         "Favor informar o destino!"},
        {"no distance", [](R::TReservation& r) { r.Distance = " "; }, R::TRefusal::Distance,
         "Favor informar a distância!"},
        {"everything", [](R::TReservation&) {}, R::TRefusal::None, ""},
    };
    for (const TCase& c : cases) {
        // Built anew for each case, so one case's change does not reach the next.
        R::TReservation r = Typed("10/05", "12/05");
        c.Change(r);
        EXPECT_EQ(R::Check(r), c.Refusal) << c.What;
        EXPECT_EQ(R::RefusalMessage(R::Check(r)), QString(c.Message)) << c.What;
    }
}

TEST_F(ReservaViagem, TheReservationIsStoredAsTypedAndBadInputWritesNothing)
{
    R::TReservation r = Typed("10/05", "12/05");
    r.Remarks = "  levar cadeirinha  ";
    // The code returned here is the key for reading the row back, for changing it and for deleting
    // it.
    const int code = R::Save(db(), r);
    EXPECT_GT(code, 0);
    // The columns are joined into one text, so one comparison covers the whole row. A NULL in any
    // of them would make the whole text NULL and fail it. The casts fix the form: dates without a
    // time, the value as 350.00.
    EXPECT_EQ(Value("SELECT CAST(RESERVAVIAGEM_DTSAIDA AS DATE) || '/' || CAST(RESERVAVIAGEM_DTRETORNO AS DATE) || '/' "
                    "|| COD_CLIENTE || '/' || VEIC_CODIGO || '/' || RESERVAVIAGEM_ORIGEM || '/' || "
                    "RESERVAVIAGEM_DESTINO || '/' || RESERVAVIAGEM_DISTANCIA || '/' || CAST(RESERVAVIAGEM_VALOR AS "
                    "NUMERIC(15,2)) || '/' || CAST(RESERVAVIAGEM_OBS AS VARCHAR(50)) FROM CAD_RESERVAVIAGEM WHERE "
                    "RESERVAVIAGEM_CODIGO = ?",
                    {code})
                  .toString(),
              "2026-05-10/2026-05-12/5/1/3550308/3509502/100/350.00/levar cadeirinha");
    // Changed: the same row, its blank remarks stored as none.
    r.Code = code;
    // Trimming leaves nothing of the three blanks, and the column then holds NULL, not an empty
    // text.
    r.Remarks = "   ";
    r.Return = "13/05/2026";
    EXPECT_EQ(R::Save(db(), r), code);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(Value("SELECT RESERVAVIAGEM_OBS FROM CAD_RESERVAVIAGEM").isNull());
    EXPECT_EQ(
        Value("SELECT CAST(CAST(RESERVAVIAGEM_DTRETORNO AS DATE) AS VARCHAR(10)) FROM CAD_RESERVAVIAGEM").toString(),
        "2026-05-13");

    // A distance that is not a number: the conversion's error, nothing written.
    R::TReservation bad = Typed("20/05", "21/05");
    // The comma makes the conversion fail. That no row was left behind shows in the count after
    // the next save: the first reservation and that one make 2, not 3.
    bad.Distance = "10,5";
    EXPECT_THROW(R::Save(db(), bad), rtl::EConvertError);
    // Texts that look like statements are stored as they stand.
    bad.Distance = "7";
    // The quote would end a text pasted into the statement; reading the same characters back shows
    // they arrived as a value.
    bad.Remarks = "'; delete from cad_reservaviagem; --";
    const int odd = R::Save(db(), bad);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Value("SELECT CAST(RESERVAVIAGEM_OBS AS VARCHAR(60)) FROM CAD_RESERVAVIAGEM WHERE RESERVAVIAGEM_CODIGO "
                    "= ?",
                    {odd})
                  .toString(),
              "'; delete from cad_reservaviagem; --");
    // Deletes by code, so the other reservation is the one row that remains.
    R::Delete(db(), code);
    EXPECT_EQ(Rows(), 1);
}
