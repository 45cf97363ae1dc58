// Visits against the test database: what a restricted user sees, the employee filter and the
// machine list, the period, the number each save takes (two connections saving at once), and the
// report's entries and query over the same visits.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "services/office/FiltraVisitaRules.h"
#include "services/office/cadVisitasRules.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace V = cadVisitasRules;
namespace F = FiltraVisitaRules;

namespace {

class Visitas : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // Two employees of one name (1 and 3) and another (2).
        for (auto [code, name] : {std::pair{1, "ANA"}, {2, "BRUNO"}, {3, "ANA"}, {4, "O'BRIEN"}})
            Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (?, ?)", {code, QString(name)});
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (10, 'PRENSA', 'P1', "
             "'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (11, 'TORNO', NULL, "
             "'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (12, 'FURADEIRA', 'F0', "
             "'INATIVO')");
        // One name in two states.
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('9999901', '35', "
             "'VILA GEMEA', 1058)");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('9999902', '33', "
             "'VILA GEMEA', 1058)");
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    static V::TVisit Visit(int employee, const QDate& day, const char* company = "ACME")
    {
        V::TVisit v;
        v.Employee = employee;
        v.State = "35";
        v.Municipality = "3550308";
        v.Company = company;
        v.Date = day;
        v.Hour = "09:30";
        return v;
    }
    // The companies the statement lists, in its order.
    QStringList Companies(const QString& sql, const QVariantList& params)
    {
        TQuery q(&db());
        q.SQL.SetText(sql);
        for (int i = 0; i < params.size(); ++i) q.Params()[i].SetValue(params[i]);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("VISITA_EMPRESA")->AsString();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

QDate Dv(int day, int month) { return QDate(2026, month, day); }

} // namespace

TEST_F(Visitas, ARestrictedUserSeesOnlyHisVisitsWhateverTheFilter)
{
    V::Save(db(), Visit(1, Dv(5, 3), "A1"));
    V::Save(db(), Visit(2, Dv(6, 3), "B1"));
    V::Save(db(), Visit(1, Dv(5, 4), "A2"));
    const V::TUserScope restricted{false, 1};
    struct TCase {
        QString From, To;
        int Employee;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"", "", -1, {"A1", "A2"}},
        {"", "", 2, {"A1", "A2"}},
        {"01/03/26", "31/03/26", -1, {"A1"}},
        {"01/03/26", "31/03/26", 2, {"A1"}},
        {"01/03/26", "  /  /  ", 2, {"A1", "A2"}}, // a field without a date drops the period
    };
    for (const TCase& c : cases) {
        QVariantList params;
        const QString sql = V::ListSql(restricted, {c.From, c.To, c.Employee}, params);
        EXPECT_EQ(Companies(sql, params), c.Expected) << c.From.toStdString() << " " << c.Employee;
    }
    // The unrestricted list follows the filter, and a supervisor linked to an employee is unrestricted.
    for (const V::TUserScope& u : {V::TUserScope{true, 1}, V::TUserScope{false, 0}}) {
        QVariantList params;
        EXPECT_EQ(Companies(V::ListSql(u, {"", "", -1}, params), params), (QStringList{"A1", "B1", "A2"}));
        EXPECT_EQ(Companies(V::ListSql(u, {"01/03/26", "31/03/26", 2}, params), params), QStringList{"B1"});
    }
    // The restricted user's filter offers only himself.
    const auto own = V::EmployeeEntries(db(), restricted, "ANA");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].Text, "ANA");
    EXPECT_EQ(own[0].Code, 1);
}

TEST_F(Visitas, TwoEmployeesOfOneNameEachFilterTheirOwnVisits)
{
    V::Save(db(), Visit(1, Dv(5, 3), "A1"));
    V::Save(db(), Visit(3, Dv(6, 3), "A3"));
    V::Save(db(), Visit(2, Dv(7, 3), "B1"));
    const auto entries = V::EmployeeEntries(db(), {true, 0});
    QStringList texts;
    for (const auto& e : entries) texts << e.Text;
    EXPECT_EQ(texts, (QStringList{"TODOS", "ANA", "ANA - 3", "BRUNO"}));
    for (const auto& [entry, company] : {std::pair{1, "A1"}, {2, "A3"}}) {
        QVariantList params;
        EXPECT_EQ(Companies(V::ListSql({true, 0}, {"", "", entries[entry].Code}, params), params),
                  QStringList{company});
    }
}

TEST_F(Visitas, ThePeriodEndsAMonthLaterLessADay)
{
    struct TCase {
        const char* First;
        const char* End;
    };
    for (const TCase& c : {TCase{"15/03/26", "14/04/26"},
                           {"01/03/26", "31/03/26"},
                           {"31/01/26", "27/02/26"},
                           {"01/12/26", "31/12/26"},
                           {"  /  /  ", ""},
                           {"32/01/26", ""}})
        EXPECT_EQ(V::PeriodEnd(c.First), c.End) << c.First;
}

TEST_F(Visitas, TheMachineListOffersTheActiveOnesAndTheEditedVisitsOwn)
{
    auto texts = [](const std::vector<V::TEntry>& entries) {
        QStringList out;
        for (const auto& e : entries) out << e.Text + "=" + QString::number(e.Code);
        return out;
    };
    // By model, a product without one (NULL sorts first) by its name alone.
    EXPECT_EQ(texts(V::MachineEntries(db())), (QStringList{"=0", "TORNO=11", "PRENSA - P1=10"}));
    // The inactive machine of the visit being edited stays offered (and chosen by the screen).
    EXPECT_EQ(texts(V::MachineEntries(db(), 12)),
              (QStringList{"=0", "TORNO=11", "FURADEIRA - F0=12", "PRENSA - P1=10"}));
    EXPECT_EQ(V::MachineText("PRENSA", "  "), "PRENSA");
}

TEST_F(Visitas, EverySaveTakesTheEmployeesNextNumber)
{
    EXPECT_EQ(V::Refusal(Visit(0, Dv(5, 3))), "Favor informar um funcionário!");
    EXPECT_EQ(V::Refusal(Visit(1, Dv(5, 3))), "");
    EXPECT_EQ(V::Save(db(), Visit(1, Dv(5, 3))), 1);
    EXPECT_EQ(V::Save(db(), Visit(1, Dv(6, 3))), 2);
    EXPECT_EQ(V::Save(db(), Visit(2, Dv(6, 3), "O'BRIEN")), 1);
    const int id = Value("SELECT VISITA_ID FROM CAD_VISITA WHERE COD_FUNCIONARIO = 1 AND VISITA_CODIGO = 1").toInt();
    // A changed visit takes a new number, of its new employee when that changed.
    V::TVisit changed = Visit(1, Dv(5, 3), "acme ltda");
    changed.Id = id;
    EXPECT_EQ(V::Save(db(), changed), 3);
    changed.Employee = 2;
    EXPECT_EQ(V::Save(db(), changed), 2);
    EXPECT_EQ(Value("SELECT VISITA_EMPRESA || '/' || COD_FUNCIONARIO FROM CAD_VISITA WHERE VISITA_ID = ?", {id}),
              "ACME LTDA/2");
    EXPECT_EQ(Value("SELECT VISITA_EMPRESA FROM CAD_VISITA WHERE COD_FUNCIONARIO = 2 AND VISITA_CODIGO = 1"),
              "O'BRIEN");
    // A missing required field fails in the database and writes nothing.
    const int rows = Value("SELECT COUNT(*) FROM CAD_VISITA").toInt();
    for (auto clear : {+[](V::TVisit& v) { v.State.clear(); }, +[](V::TVisit& v) { v.Municipality = " "; },
                       +[](V::TVisit& v) { v.Company.clear(); }}) {
        V::TVisit bad = Visit(1, Dv(7, 3));
        clear(bad);
        try {
            V::Save(db(), bad);
            ADD_FAILURE() << "stored a visit without a required field";
        } catch (const EFirebirdError& e) {
            EXPECT_TRUE(e.IsNotNullViolation()) << e.Message().toStdString();
        }
        EXPECT_FALSE(db().InTransaction());
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VISITA").toInt(), rows);
}

TEST_F(Visitas, TwoConnectionsSavingOneEmployeesVisitsAtOnceGetTwoNumbers)
{
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    // The other station stores the number this save has just chosen, before this save writes it.
    bool raced = false;
    const int number = V::Save(db(), Visit(1, Dv(5, 3), "HERE"), [&](int chosen) {
        if (raced) return;
        raced = true;
        EXPECT_EQ(chosen, 1);
        EXPECT_EQ(V::Save(other, Visit(1, Dv(5, 3), "THERE")), 1);
    });
    EXPECT_TRUE(raced);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(Value("SELECT LIST(VISITA_EMPRESA || '=' || VISITA_CODIGO, ',') FROM (SELECT * FROM CAD_VISITA ORDER BY "
                    "VISITA_CODIGO)"),
              "THERE=1,HERE=2");

    // Inside the caller's transaction the retry runs under a savepoint and keeps the caller's work.
    db().StartTransaction();
    Exec("UPDATE FUNCIONARIO SET NM_FUNCIONARIO = 'ANA MARIA' WHERE COD_FUNCIONARIO = 1");
    raced = false;
    const int inside = V::Save(db(), Visit(1, Dv(6, 3), "HERE2"), [&](int) {
        if (raced) return;
        raced = true;
        V::Save(other, Visit(1, Dv(6, 3), "THERE2"));
    });
    db().Commit();
    EXPECT_EQ(inside, 4);
    EXPECT_EQ(Value("SELECT NM_FUNCIONARIO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = 1"), "ANA MARIA");
    other.Close();
}

TEST_F(Visitas, TheReportListsTheChosenEntriesVisits)
{
    V::TVisit v = Visit(2, Dv(10, 3), "B-MAR10");
    V::Save(db(), v);
    v = Visit(1, Dv(20, 3), "A-MAR20");
    v.Product = 10;
    v.Municipality = "9999901";
    V::Save(db(), v);
    v = Visit(1, Dv(2, 3), "A-MAR02");
    v.Product = 11;
    v.Municipality = "9999902";
    v.State = "33";
    V::Save(db(), v);
    v = Visit(3, Dv(1, 4), "A3-APR01");
    V::Save(db(), v);

    EXPECT_EQ(F::AvailableEntries(db(), F::TChoice::Employee), (QStringList{"ANA", "BRUNO"}));
    EXPECT_EQ(F::AvailableEntries(db(), F::TChoice::Machine), (QStringList{"PRENSA - P1", "TORNO"}));
    EXPECT_TRUE(F::AvailableEntries(db(), F::TChoice::City).contains("VILA GEMEA"));
    EXPECT_EQ(F::AvailableEntries(db(), F::TChoice::City).count("VILA GEMEA"), 1);

    struct TCase {
        F::TChoice Choice;
        QStringList Chosen;
        V::TUserScope User;
        QString From, To;
        QStringList Expected;
    };
    const V::TUserScope all{true, 0};
    const TCase cases[] = {
        // Grouped by name, then by date; both of one name are in the group "ANA".
        {F::TChoice::Employee, {"BRUNO", "ANA"}, all, "", "", {"A-MAR02", "A-MAR20", "A3-APR01", "B-MAR10"}},
        {F::TChoice::Employee, {"BRUNO", "ANA"}, all, "01/03/26", "31/03/26", {"A-MAR02", "A-MAR20", "B-MAR10"}},
        // A restricted user choosing other names gets his own visits only.
        {F::TChoice::Employee, {"BRUNO", "ANA"}, {false, 1}, "", "", {"A-MAR02", "A-MAR20"}},
        {F::TChoice::Employee, {"BRUNO"}, {false, 1}, "", "", {}},
        // A machine without a model by its name alone; with one by name, " - " and model.
        {F::TChoice::Machine, {"TORNO"}, all, "", "", {"A-MAR02"}},
        {F::TChoice::Machine, {"PRENSA - P1"}, all, "", "", {"A-MAR20"}},
        {F::TChoice::Machine, {"PRENSA"}, all, "", "", {}},
        // One name in two states covers both.
        {F::TChoice::City, {"VILA GEMEA"}, all, "", "", {"A-MAR02", "A-MAR20"}},
        {F::TChoice::City, {"'; delete from cad_visita; --"}, all, "", "", {}},
    };
    for (const TCase& c : cases) {
        QVariantList params;
        const QString sql = F::ReportSql(c.Choice, c.Chosen, c.User, c.From, c.To, params);
        EXPECT_EQ(Companies(sql, params), c.Expected) << c.Chosen.join(",").toStdString();
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VISITA").toInt(), 4);
}

TEST(VisitasReport, TitleCaptionsAndCount)
{
    EXPECT_EQ(F::Title("", ""), "RELATÓRIO DE VISITA - TODOS OS PERÍODOS");
    EXPECT_EQ(F::Title("01/03/26", "31/03/26"), "RELATÓRIO DE VISITA - PERÍODO: 01/03/26 À 31/03/26");
    EXPECT_EQ(F::QuantityText(7), "007");
    EXPECT_EQ(F::QuantityText(42), "042");
    EXPECT_EQ(F::QuantityText(1234), "1234");
    EXPECT_EQ(F::NoneChosenMessage(F::TChoice::City), "Favor escolher pelo menos 1 cidade!");
    EXPECT_EQ(F::NoneChosenMessage(F::TChoice::Employee), "Favor escolher pelo menos 1 funcionário!");
    EXPECT_EQ(F::NoneChosenMessage(F::TChoice::Machine), "Favor escolher pelo menos 1 máquina!");
}
