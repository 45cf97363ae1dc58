// Voiding of skipped numbers: the dialog's refusals, the list split into requests, the year, the
// answer's decisions, the connection-failure report and what an accepted voiding writes.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/NumberVoidingRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

namespace v = issuing::voiding;

TEST(NumberVoiding, DialogRefusalsInOrderWithTheirField)
{
    const QString just = QStringLiteral("Sistema pulou numeração.");
    struct Case {
        QString list, justification, series;
        v::TDialogField field;
        const char* message;
    };
    // The checks run list, justification, series, and the first that fails is the only one
    // reported: the second case lacks all three yet names the list. 14 characters are too few and
    // 15 pass, digits included.
    const std::vector<Case> cases = {
        {"", just, "1", v::TDialogField::List, "Favor informar a(s) nota(s)!"},
        {"  ", "", "", v::TDialogField::List, "Favor informar a(s) nota(s)!"},
        {"100", "12345678901234", "1", v::TDialogField::Justification, "A justificativa deve ter no mínimo 15 letras!"},
        {"100", just, "", v::TDialogField::Series, "Favor informar a série!"},
        {"100", "123456789012345", "1", v::TDialogField::None, ""},
    };
    for (const Case& c : cases) {
        const v::TDialogCheck r = v::CheckDialog(c.list, c.justification, c.series);
        EXPECT_EQ(r.Field, c.field) << c.list.toStdString() << "/" << c.justification.toStdString();
        EXPECT_EQ(r.Message, QString::fromUtf8(c.message));
    }
}

// Walks the list entry by entry: TakeEntry cuts one entry off the front of this copy until it is
// empty. A refused entry is recorded as -1, -1, so its place in the order stays visible.
std::vector<std::pair<int, int>> Requests(QString list)
{
    std::vector<std::pair<int, int>> out;
    while (!list.isEmpty()) {
        const v::TEntry e = v::TakeEntry(list);
        out.emplace_back(e.Error.isEmpty() ? e.First : -1, e.Error.isEmpty() ? e.Last : -1);
    }
    return out;
}

// A range stays one request, so 100-105 gives one pair and not six; a reversed range, zero and a
// range without an end are refused entries.
TEST(NumberVoiding, ListMakesOneRequestPerEntry)
{
    using R = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Requests("100,102,105"), (R{{100, 100}, {102, 102}, {105, 105}}));
    EXPECT_EQ(Requests("100-105"), (R{{100, 105}}));
    EXPECT_EQ(Requests("100-105,110"), (R{{100, 105}, {110, 110}}));
    EXPECT_EQ(Requests("100,"), (R{{100, 100}}));
    // A bad entry is refused alone; the next one still goes.
    EXPECT_EQ(Requests("abc,7,9-3,0,5-"), (R{{-1, -1}, {7, 7}, {-1, -1}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(v::ParseEntry(" 12 - 14 ").Last, 14);
    EXPECT_FALSE(v::ParseEntry("1-1000000000").Error.isEmpty());
}

TEST(NumberVoiding, YearGoesAsTwoDigits)
{
    // The last two digits of a four-digit year go as a number, so 2005 becomes 5; two digits pass
    // unchanged. Letters, an empty text or three digits give no year.
    EXPECT_EQ(v::RequestYear("2024"), 24);
    EXPECT_EQ(v::RequestYear("24"), 24);
    EXPECT_EQ(v::RequestYear("2005"), 5);
    EXPECT_FALSE(v::RequestYear("20x4"));
    EXPECT_FALSE(v::RequestYear(""));
    EXPECT_FALSE(v::RequestYear("124"));
}

TEST(NumberVoiding, AnswerDecisionsAndRecordName)
{
    const QString ok = v::AnswerText("Inutilizacao de numero homologado", "<retInutNFe/>");
    EXPECT_EQ(ok, "Inutilizacao de numero homologado\r<retInutNFe/>");
    // Either the status or the text is enough: status 0 passes through the homologation text,
    // whose case does not matter, and 102 passes with an unrelated text.
    EXPECT_TRUE(v::Accepted(0, ok));
    EXPECT_TRUE(v::Accepted(102, "qualquer"));
    EXPECT_TRUE(v::HomologatedText("INUTILIZACAO DE NUMERO HOMOLOGADO"));
    EXPECT_FALSE(v::Accepted(241, "Rejeicao: Um numero da faixa ja foi utilizado"));
    EXPECT_TRUE(v::ConnectionFailure("Excedido o limite de tentativas"));
    EXPECT_TRUE(v::ConnectionFailure("Conexao precisa ser reconfigurada"));
    EXPECT_FALSE(v::ConnectionFailure("Rejeicao: Serie invalida"));
    const QString id = "ID" + QString("51241122233300018165001000000100000000105");
    EXPECT_EQ(v::RecordFileName(id), "51241122233300018165001000000100000000105-procInutNFe.xml");
}

TEST(NumberVoiding, FailureReportHasTheHeadingOnce)
{
    v::TFailureReport r;
    EXPECT_TRUE(r.Empty());
    // Each Add gives one line under the heading; a single number is written as a range with equal
    // ends.
    r.Add(100, 100);
    r.Add(102, 105);
    EXPECT_EQ(r.Lines(), (QStringList{"NOTAS NÃO INUTILIZADAS POR ERRO DE CONEXÃO", "INICIAL:100 FINAL:100",
                                      "INICIAL:102 FINAL:105"}));
}

TEST(NumberVoiding, AcceptedRangeStaysVoidedInTheTakenNumbers)
{
    auto db = TestDatabase::Create();
    TDatabase& d = *db->Database();
    // Number 101 of series 2 is held by an untransmitted document; 104 belongs to another series.
    d.ExecSQL("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL) VALUES "
              "(1, 65, 2, 101, 7, 501)");
    d.ExecSQL("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL) VALUES "
              "(1, 65, 1, 104, 8, 502)");
    // Numbers 100, 102 and 103 get new rows, while the existing row of 101 is marked voided, loses
    // its NFE_CODIGO and keeps its NOTA_FISCAL. Number 104 of series 1 stays as it was.
    v::RecordVoidedNumbers(d, 1, 65, 2, 100, 103);
    EXPECT_EQ(d.QueryValue("SELECT COUNT(*) FROM NFE_NUMERO_USADO WHERE SERIE = 2 AND INUTILIZADA = 'S' AND "
                           "NUMERO BETWEEN 100 AND 103 AND NFE_CODIGO IS NULL")
                  .toInt(),
              4);
    EXPECT_EQ(d.QueryValue("SELECT NOTA_FISCAL FROM NFE_NUMERO_USADO WHERE SERIE = 2 AND NUMERO = 101").toInt(), 501);
    EXPECT_TRUE(v::IsVoided(d, 1, 65, 2, 103));
    EXPECT_FALSE(v::IsVoided(d, 1, 65, 1, 104));
    EXPECT_FALSE(v::IsVoided(d, 1, 55, 2, 100));
    // Voiding again is harmless; a bad range writes nothing.
    v::RecordVoidedNumbers(d, 1, 65, 2, 103, 103);
    // The first number is above the last, so the call throws and writes nothing. Five rows remain:
    // the four of series 2 and number 104 of series 1.
    EXPECT_THROW(v::RecordVoidedNumbers(d, 1, 55, 1, 9, 3), rtl::Exception);
    EXPECT_EQ(d.QueryValue("SELECT COUNT(*) FROM NFE_NUMERO_USADO").toInt(), 5);
}

} // namespace

namespace {

// Plays the voiding service and the user interface for RunList: it answers by plan and records
// what was sent, shown, printed and reset, so a test can compare the whole course of a run.
struct FakeService {
    std::vector<QString> sent;
    std::vector<QString> shown;
    std::vector<QString> printed;
    int resets = 0;
    // Answer per first number: 'A' accepted, 'R' refused, 'L' connection limit, 'X' raises.
    std::map<int, char> plan;
    v::TRunHooks Hooks(std::function<bool()> stopped = {})
    {
        // The functions capture this, so the service must outlive the run that uses them.
        v::TRunHooks h;
        h.Request = [this](int year, int a, int b) {
            sent.push_back(QString("%1:%2-%3").arg(year).arg(a).arg(b));
            // A number missing from plan is accepted; the count check avoids adding an entry for
            // it to the map.
            switch (plan.count(a) ? plan[a] : 'A') {
            case 'R': return v::TAnswer{241, "Rejeicao: Um numero da faixa ja foi utilizado", "<retInutNFe/>"};
            // Status 0 and this wording make RunList file the range in the failure report instead
            // of showing the answer.
            case 'L': return v::TAnswer{0, "Excedido o limite de conexoes", ""};
            case 'X': throw rtl::Exception("Falha de comunicação");
            default: return v::TAnswer{102, "Inutilizacao de numero homologado", "<retInutNFe/>"};
            }
        };
        h.Stopped = std::move(stopped);
        h.Show = [this](const QString& t) { shown.push_back(t); };
        h.Print = [this](int a, int b) { printed.push_back(QString("%1-%2").arg(a).arg(b)); };
        h.ResetVersion = [this] { ++resets; };
        return h;
    }
};

TEST(NumberVoidingRun, OutcomesPerEntry)
{
    auto db = TestDatabase::Create();
    FakeService f;
    // Refused 102 is shown, 105 and 107 go to the failure report, 109 raises and causes a reset,
    // and 100-101 and 110 are accepted. None of these outcomes stops the entries after it.
    f.plan = {{102, 'R'}, {105, 'L'}, {107, 'L'}, {109, 'X'}};
    const v::TRunResult r =
        v::RunList(db->Database(), 1, 65, 3, "2024", "100-101,102,105,107,109,110", false, f.Hooks());
    EXPECT_EQ(f.sent, (std::vector<QString>{"24:100-101", "24:102-102", "24:105-105", "24:107-107", "24:109-109",
                                            "24:110-110"}));
    // Counts requests and not numbers: two were accepted, though they void three numbers.
    EXPECT_EQ(r.Accepted, 2);
    EXPECT_EQ(f.printed, (std::vector<QString>{"100-101", "110-110"}));
    // The refusal is shown once, the communication error once; neither prints.
    ASSERT_EQ(f.shown.size(), 2u);
    EXPECT_TRUE(f.shown[0].contains("Rejeicao"));
    EXPECT_EQ(f.shown[1], "Falha de comunicação");
    EXPECT_EQ(f.resets, 2) << "after the error and at the end";
    EXPECT_EQ(r.Failures.Lines(), (QStringList{"NOTAS NÃO INUTILIZADAS POR ERRO DE CONEXÃO", "INICIAL:105 FINAL:105",
                                               "INICIAL:107 FINAL:107"}));
    // Only the accepted numbers are voided, in the dialog's series.
    EXPECT_EQ(db->Database()
                  ->QueryValue("SELECT LIST(NUMERO, ',') FROM (SELECT NUMERO FROM NFE_NUMERO_USADO WHERE "
                               "INUTILIZADA = 'S' AND MODELO = 65 AND SERIE = 3 ORDER BY NUMERO)")
                  .toString(),
              "100,101,110");
}

TEST(NumberVoidingRun, StopFlagNoPrintAndBadInput)
{
    FakeService f;
    int polls = 0;
    // The flag is polled before each request: the first two polls let 1 and 2 go, the third
    // returns true, so 3 to 5 are not sent. Without a database accepted answers still count.
    const v::TRunResult r =
        v::RunList(nullptr, 1, 65, 1, "24", "1,2,3,4,5", true, f.Hooks([&] { return ++polls > 2; }));
    EXPECT_EQ(f.sent.size(), 2u) << "Esc after the second request stops before the third";
    EXPECT_EQ(r.Accepted, 2);
    EXPECT_TRUE(f.printed.empty()) << "Não Imprimir";

    FakeService g;
    // The year is checked for each entry before its request, so two entries give two messages and
    // no send.
    v::RunList(nullptr, 1, 65, 1, "20x4", "1,2", false, g.Hooks());
    EXPECT_TRUE(g.sent.empty());
    EXPECT_EQ(g.shown.size(), 2u) << "each entry reports the bad year and the run ends";
}

} // namespace
