// The rules of the queue program: CONFIG.INI's station lines, the job kinds, the shared-server
// decision and the error files.

#include "FilaFixture.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/SystemInfo.h"
#include "programs/fila/FilaRules.h"

#include <QFileInfo>

using namespace fila;

namespace {

// Rows of input and expected output drive the queue rules, and each loop opens a SCOPED_TRACE so
// that a failed check names the row it came from. The parsing and job-kind tests work on plain
// values alone. The FilaTest ones also use the fixture, and two of them work with real folders or
// files: share names become local folders through win::MapPath, and error files are written and
// then read back. A row of this struct pairs configuration lines with the values ReadConfig must
// return for them.
struct TConfigCase {
    QStringList lines; // the first line is never read
    QString caixa;
    int contas, serie;
    bool duasVias, senha;
    QString caminho, host;
};

} // namespace

TEST(FilaConfig, StationLinesInFileOrder)
{
    // Keys match in any letter case, and SÉRIE counts as SERIE. Without their lines, Caixadeconta
    // is 0, Serie is 1 and both switches are false. The first SERVER NAME wins: srv1 then srv2
    // gives SRV1. The path is upper-cased whole, and the host is the text before its first colon,
    // so localhost:c:\dados\banco.zlv gives LOCALHOST, while a path without a colon leaves the
    // host empty.
    const std::vector<TConfigCase> cases = {
        {{"NR_CAIXA=9", "NR_CAIXA=3"}, "3", 0, 1, false, false, "", ""},
        {{"[BDE]", "duasvias=sim", "NR_CAIXA=3"}, "3", 0, 1, true, false, "", ""},
        {{"[BDE]", "DUASVIAS=NAO", "NR_CAIXA=3"}, "3", 0, 1, false, false, "", ""},
        {{"[BDE]", "SÉRIE=3", "NR_CAIXA=3"}, "3", 0, 3, false, false, "", ""},
        {{"[BDE]", "SERIE=2", "NR_CAIXA=3"}, "3", 0, 2, false, false, "", ""},
        {{"[BDE]", "CAIXADECONTA=5", "SenhaAtendimento=SIM", "NR_CAIXA=3"}, "3", 5, 1, false, true, "", ""},
        {{"[BDE]", "SERVER NAME=srv1:/dados/a.fdb", "SERVER NAME=srv2:/dados/b.fdb", "NR_CAIXA=3"},
         "3",
         0,
         1,
         false,
         false,
         "SRV1:/DADOS/A.FDB",
         "SRV1"},
        {{"[BDE]", "SERVER NAME=localhost:c:\\dados\\banco.zlv", "NR_CAIXA=3"},
         "3",
         0,
         1,
         false,
         false,
         "LOCALHOST:C:\\DADOS\\BANCO.ZLV",
         "LOCALHOST"},
        {{"[BDE]", "SERVER NAME=/var/mirav/dados/MIRAV.FDB", "NR_CAIXA=3"},
         "3",
         0,
         1,
         false,
         false,
         "/VAR/MIRAV/DADOS/MIRAV.FDB",
         ""},
        {{"[BDE]", "NR_CAIXA=03"}, "03", 0, 1, false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(" ; ").toStdString());
        const TConfig config = ReadConfig(c.lines);
        // The station number is compared as text, because 03 must come back as 03 and not as 3.
        EXPECT_EQ(config.NumerodoCaixa, c.caixa);
        EXPECT_EQ(config.Caixadeconta, c.contas);
        EXPECT_EQ(config.Serie, c.serie);
        EXPECT_EQ(config.DuasVias, c.duasVias);
        EXPECT_EQ(config.SenhaAtendimento, c.senha);
        EXPECT_EQ(config.CaminhoBanco, c.caminho);
        EXPECT_EQ(config.NomeComputador, c.host);
    }
}

TEST(FilaConfig, LinesThatCannotStartTheProgramSaySo)
{
    // In the first row NR_CAIXA stands on the unread first line, so it is reported as missing,
    // which has a different message from a value that is not a number. The last two rows show that
    // a valid NR_CAIXA does not excuse a bad optional line, whose full text is quoted in the
    // message.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"NR_CAIXA=3", "SERIE=1"}, "CONFIG.INI sem a linha NR_CAIXA: informe o número do caixa"},
        {{"[BDE]", "NR_CAIXA=X"}, "CONFIG.INI com a linha NR_CAIXA sem número: informe o número do caixa"},
        {{"[BDE]", "NR_CAIXA=3", "SERIE=X"},
         "CONFIG.INI com a linha SERIE inválida (\"SERIE=X\"): informe um número inteiro"},
        {{"[BDE]", "CAIXADECONTA=dois", "NR_CAIXA=3"},
         "CONFIG.INI com a linha CAIXADECONTA inválida (\"CAIXADECONTA=dois\"): informe um número inteiro"},
    };
    for (const auto& [lines, message] : cases) {
        SCOPED_TRACE(lines.join(" ; ").toStdString());
        try {
            ReadConfig(lines);
            // Reached only when ReadConfig returns normally; the failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const EConfigError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

// Only the password value changes: the other lines keep their text and position, so the result can
// serve as connection parameters in the same order as the file.
TEST_F(FilaTest, ConnectionLinesCarryTheDecryptedPassword)
{
    const QString stored = rvd::EncryptSecret("segredo-7");
    const QStringList lines = ConnectionLines({"[BDE]", "SERVER NAME=x:/a.fdb", "PASSWORD=" + stored, "NR_CAIXA=3"});
    EXPECT_EQ(lines, (QStringList{"[BDE]", "SERVER NAME=x:/a.fdb", "PASSWORD=segredo-7", "NR_CAIXA=3"}));
    // A password stored in plain text passes through unchanged.
    EXPECT_EQ(ConnectionLines({"PASSWORD=claro"}), QStringList{"PASSWORD=claro"});
    // A value with the mrv1: prefix that does not decrypt must raise EConfigError instead of being
    // passed on as if it were the password.
    EXPECT_THROW(ConnectionLines({"[BDE]", "PASSWORD=mrv1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}), EConfigError);
}

TEST(FilaJobs, EveryKindHasItsAction)
{
    struct TCase {
        QString kind, soImprime;
        TJobAction action;
    };
    // For the NFC-e kinds the second field decides: S or E turns issuing into printing only, while
    // X or an empty value still issues. Letter case is not ignored across the board: e issues like
    // E, but n is Unknown although N prints.
    const std::vector<TCase> cases = {
        {"#", "", TJobAction::Stop},          {"C", "", TJobAction::FiscalPrinter},
        {"R", "", TJobAction::FiscalPrinter}, {"F", "", TJobAction::FiscalPrinter},
        {"M", "", TJobAction::FiscalPrinter}, {"X", "", TJobAction::FiscalPrinter},
        {"G", "", TJobAction::FiscalPrinter}, {"N", "", TJobAction::PrintOnly},
        {"Ñ", "", TJobAction::PrintOnly},     {"P", "", TJobAction::PrintOnly},
        {"E", "S", TJobAction::PrintOnly},    {"Ë", "E", TJobAction::PrintOnly},
        {"Ô", "S", TJobAction::PrintOnly},    {"E", "", TJobAction::IssueNfce},
        {"Ë", "", TJobAction::IssueNfce},     {"e", "", TJobAction::IssueNfce},
        {"ê", "", TJobAction::IssueNfce},     {"Ê", "", TJobAction::IssueNfce},
        {"O", "", TJobAction::IssueNfce},     {"Ô", "", TJobAction::IssueNfce},
        {"E", "X", TJobAction::IssueNfce},    {"Z", "", TJobAction::Unknown},
        {"n", "", TJobAction::Unknown},       {"", "", TJobAction::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.kind + "/" + c.soImprime).toStdString());
        EXPECT_EQ(ActionOf(c.kind, c.soImprime), c.action);
        // Startup cleanup does not follow the action. A job survives only if it is an NFC-e kind
        // with an empty soImprime, so E with X is deleted even though ActionOf would issue it, and
        // unknown kinds are deleted too.
        EXPECT_EQ(DeletedAtStartup(c.kind, c.soImprime), !(IsNfceKind(c.kind) && c.soImprime.isEmpty()));
    }
    EXPECT_EQ(AfterIssue("E"), TAfterIssue::NfceReceipt);
    EXPECT_EQ(AfterIssue("Ë"), TAfterIssue::Nothing);
    EXPECT_EQ(AfterIssue("Ê"), TAfterIssue::SaleReceipt);
}

TEST_F(FilaTest, SharedServerOnlyWhenEveryCheckHolds)
{
    // Valid for 30 more days and for the same company number that the calls pass, so a row using
    // it can only fail on the server or the share.
    const TCertificate good{"12.345.678/0001-90", rtl::Date() + 30};
    const QString cnpj = "12345678000190";
    // The fallback keeps the name non-empty; otherwise the "this computer" row would pass an empty
    // server and merely repeat the embedded case.
    const QString me = win::ComputerName().isEmpty() ? QString("ESTACAO") : win::ComputerName();
    // Shares: CAIXA writable, LEITURA whose nfe folder is one nothing can write to, VAZIO without it.
    QDir().mkpath(win::MapPath("\\\\CAIXA\\rivurudi\\mirav\\nfe"));
    // Only the parent is created, since the nfe name must stay free for the link made next.
    QDir().mkpath(win::MapPath("\\\\LEITURA\\rivurudi\\mirav"));
    // /proc/self exists as a folder but refuses new files even to root, whom ordinary permission
    // bits would not stop. The assertion matters because without the link this share would be
    // refused for lacking the folder, and the read-only case would go untested.
    ASSERT_TRUE(QFile::link("/proc/self", win::MapPath("\\\\LEITURA\\rivurudi\\mirav") + "/nfe"));
    QDir().mkpath(win::MapPath("\\\\VAZIO\\rivurudi\\mirav"));

    struct TCase {
        const char* what;
        std::optional<TCertificate> cert;
        QString server, computer;
        bool expected;
    };
    // Each false row spoils one condition of the first row. CAIXA against CAIXA2 stays true
    // because the names are compared whole, not by prefix. The expired certificate ended
    // yesterday, at Date() - 1.
    const std::vector<TCase> cases = {
        {"writable share, matching certificate", good, "CAIXA", me, true},
        {"localhost", good, "localhost", me, false},
        {"embedded: no host", good, "", me, false},
        {"this computer", good, me, me, false},
        {"CAIXA is not CAIXA2", good, "CAIXA", "CAIXA2", true},
        {"missing share folder", good, "VAZIO", me, false},
        {"read-only share", good, "LEITURA", me, false},
        {"no certificate", std::nullopt, "CAIXA", me, false},
        {"another company's certificate", TCertificate{"11.111.111/0001-11", rtl::Date() + 30}, "CAIXA", me, false},
        {"expired certificate", TCertificate{cnpj, rtl::Date() - 1}, "CAIXA", me, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SharedServer(c.cert, "12.345.678/0001-90", rtl::Date(), c.server, c.computer), c.expected);
    }
    // Checking that a share is writable must leave nothing behind, hidden files included, even
    // after the rows that returned true.
    EXPECT_EQ(QDir(win::MapPath("\\\\CAIXA\\rivurudi\\mirav\\nfe")).entryList(QDir::Files | QDir::Hidden),
              QStringList{});
    EXPECT_FALSE(QFileInfo::exists(win::MapPath("\\\\CAIXA\\rivurudi\\busca.txt")));
}

// The name is built from day, month, year and time, so 9 March 2026 at 14:05:07 gives
// 09032026-140507. A second error with the same time gets the suffix -2 instead of overwriting the
// first; it is listed first because a hyphen sorts before a dot.
TEST_F(FilaTest, ErrorFilesOfOneSecondAreKeptApartAndHideSecrets)
{
    const rtl::TDateTime now = rtl::EncodeDate(2026, 3, 9) + rtl::EncodeTime(14, 5, 7, 0);
    const QString first = WriteQueueErrorFile("Falha ao conectar: password=segredo-7", now);
    const QString second = WriteQueueErrorFile("Segunda falha", now);
    EXPECT_EQ(ErrorFiles(), (QStringList{"09032026-140507-2.txt", "09032026-140507.txt"}));
    // The file holds the message twice, upper-cased and then as given after "FILA - ". The
    // password must be masked in both lines, while its label stays readable.
    EXPECT_EQ(rtl::LoadFromFile(first),
              (QStringList{"FALHA AO CONECTAR: PASSWORD=***", "FILA - Falha ao conectar: password=***"}));
    EXPECT_EQ(rtl::LoadFromFile(second), (QStringList{"SEGUNDA FALHA", "FILA - Segunda falha"}));
}
