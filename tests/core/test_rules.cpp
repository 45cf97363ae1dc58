/*
 * Checks the rules that turn a station's configuration lines into options, a server name, company
 * entries and folders, together with a few login helpers. The functions are called directly with
 * literal input, so no window or database takes part. Most tests walk a table and attach the row's
 * name or input to the failure message. They use EXPECT rather than ASSERT, so one wrong row does
 * not hide the rows after it.
 */
#include "core/DadosRules.h"
#include "core/LoginRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DadosRules;

namespace {

// One row of the option table: the input lines and a predicate over both outputs of
// ReadOptionLines.
struct OptionCase {
    const char* name;
    // Index 0 is not read as an option, which is why most rows start with a filler such as "x".
    QStringList lines;
    std::function<bool(const TStationOptions&, const TOptionLineTexts&)> holds;
};

} // namespace

TEST(OptionLines, TableOfCases)
{
    // Matching differs from option to option: "PORPLACA=SIM " fails because of its trailing blank,
    // while "DUASVIAS=SIMXYZ" is accepted. Filtered values drop foreign characters first: "0a2"
    // becomes the text "02" with its leading zero kept, and "R$ 1500,50" becomes "1500,50", read
    // with a decimal comma as 1500.5. Repeated options are taken in line order, so SERIE=3
    // followed by SÉRIE=7 gives 7.
    const std::vector<OptionCase> cases = {
        {"first line is never an option",
         {"GERAR_LOG=SIM", "USER NAME=SYSDBA"},
         [](auto& o, auto&) { return !o.ActivityLogOn; }},
        {"log on a later line", {"[BDE]", "gerar_log=sim"}, [](auto& o, auto&) { return o.ActivityLogOn; }},
        {"plate option exact", {"x", "PORPLACA=SIM"}, [](auto& o, auto&) { return o.PlateLookup; }},
        {"plate option with trailing blank", {"x", "PORPLACA=SIM "}, [](auto& o, auto&) { return !o.PlateLookup; }},
        {"two copies with extra characters", {"x", "DUASVIAS=SIMXYZ"}, [](auto& o, auto&) { return o.TwoCopies; }},
        {"PDV prefix", {"x", "PDVQUALQUERCOISA"}, [](auto& o, auto&) { return o.PerRegisterCash; }},
        {"F9 prefix", {"x", "F9 abre"}, [](auto& o, auto&) { return o.OpenPosAtStart && !o.PerRegisterCash; }},
        {"last SERIE wins", {"x", "SERIE=3", "SÉRIE=7"}, [](auto& o, auto&) { return o.FiscalSeries == 7; }},
        {"SERIE defaults to 1", {"x"}, [](auto& o, auto&) { return o.FiscalSeries == 1; }},
        {"empty department left unset", {"x", "DEPARTAMENTO="}, [](auto& o, auto&) { return o.DepartmentCode == 0; }},
        {"department", {"x", "DEPARTAMENTO= 4"}, [](auto& o, auto&) { return o.DepartmentCode == 4; }},
        {"register digits only", {"x", "NR_CAIXA=0a2"}, [](auto&, auto& t) { return t.RegisterField == "02"; }},
        {"service numbers on then off",
         {"x", "SENHAPAINEL=SIM", "SENHA_ATENDIMENTO=NÃO"},
         [](auto& o, auto&) { return !o.ServiceNumberPanel && !o.ServiceNumberTicket; }},
        {"service numbers on",
         {"x", "senha_atendimento=sim"},
         [](auto& o, auto&) { return o.ServiceNumberPanel && o.ServiceNumberTicket; }},
        {"ticket per group set then cleared",
         {"x", "FICHA_GRUPO=SIM", "FICHA_GRUPO=NÃO"},
         [](auto& o, auto&) { return !o.TicketPerGroup; }},
        {"single printer sets its point-of-sale twin",
         {"x", "UNICAIMPRESSORA=SIM"},
         [](auto& o, auto&) { return o.SinglePrinter && o.SinglePrinterPos; }},
        {"tables per register", {"x", "MESAPORCAIXA=12"}, [](auto& o, auto&) { return o.TablesPerRegister == 12; }},
        {"gate entry", {"x", "somesa"}, [](auto& o, auto&) { return o.GateEntry; }},
        {"NF-e limit keeps digits and comma",
         {"x", "LIMITENFE=R$ 1500,50"},
         [](auto& o, auto&) { return o.NfeLimit == 1500.5; }},
        {"F7 layout", {"x", "F7=a4-2"}, [](auto& o, auto&) { return o.F7PrintLayout == 2; }},
        {"price check with cedilla", {"x", "BUSCAPREÇO=SIM"}, [](auto& o, auto&) { return o.PriceCheckExport; }},
        {"phones",
         {"x", "FONE1=(11) 5555-0000", "FONE2= suporte "},
         [](auto&, auto& t) { return t.Fone1 == "(11) 5555-0000" && t.Fone2 == "suporte"; }},
    };
    for (const auto& c : cases) {
        // Each row needs fresh outputs, because ReadOptionLines does not reset every option;
        // TwoCopies set by one row would still be set in the next.
        TStationOptions o;
        TOptionLineTexts t;
        ReadOptionLines(c.lines, o, t);
        EXPECT_TRUE(c.holds(o, t)) << c.name;
    }
}

TEST(OptionLines, ResetsOnlyTheNamedOptions)
{
    // The only input line is the skipped first one, so whatever changes here comes from the reset
    // and not from an option. TwoCopies survives, while FiscalSeries goes from 5 back to its
    // default of 1 rather than to 0.
    TStationOptions o;
    o.TwoCopies = true;
    o.NoTables = true;
    o.ActivityLogOn = true;
    o.NfeLimit = 9;
    o.FiscalSeries = 5;
    TOptionLineTexts t;
    ReadOptionLines({"x"}, o, t);
    EXPECT_TRUE(o.TwoCopies);
    EXPECT_FALSE(o.NoTables);
    EXPECT_FALSE(o.ActivityLogOn);
    EXPECT_EQ(o.NfeLimit, 0);
    EXPECT_EQ(o.FiscalSeries, 1);
}

TEST(OptionLines, NonNumericValuesRaise)
{
    // Text where a number is expected raises out of ReadOptionLines instead of falling back to a
    // default. An empty DEPARTAMENTO= is different: the table above expects it to leave the code
    // at 0.
    for (const char* line : {"SERIE=X", "MESAPORCAIXA=AB", "DEPARTAMENTO=LOJA"}) {
        TStationOptions o;
        TOptionLineTexts t;
        EXPECT_THROW(ReadOptionLines({"x", line}, o, t), rtl::EConvertError) << line;
    }
}

TEST(ServerNameLine, TableOfCases)
{
    struct Case {
        QStringList lines;
        QString name, host;
    };
    // The first line is skipped here too, but the first match wins, unlike SERIE. The result is
    // upper-cased and the host is the text before the first colon, so the colon after the drive
    // letter stays in the name. A path without a colon gives an empty host.
    const std::vector<Case> cases = {
        {{"USER NAME=SYSDBA", "SERVER NAME=servidor:c:\\rivurudi\\dados\\banco.zlv"},
         "SERVIDOR:C:\\RIVURUDI\\DADOS\\BANCO.ZLV",
         "SERVIDOR"},
        {{"SERVER NAME=primeira:/x.fdb", "USER NAME=SYSDBA"}, "", ""},
        {{"x", "SERVER NAME=/var/mirav/MIRAV.FDB"}, "/VAR/MIRAV/MIRAV.FDB", ""},
        {{"x", "server name=localhost:/a.fdb", "SERVER NAME=outro:/b.fdb"}, "LOCALHOST:/A.FDB", "LOCALHOST"},
        {{"x", "USER NAME=SYSDBA"}, "", ""},
    };
    for (const auto& c : cases) {
        const TServerName s = ParseServerName(c.lines);
        EXPECT_EQ(s.ServerName, c.name) << c.lines.join('|').toStdString();
        EXPECT_EQ(s.ServerHost, c.host) << c.lines.join('|').toStdString();
    }
}

TEST(CompanyChooserFiles, EntriesSkipTheLastLine)
{
    // The last line is left out of the entries, so an EMPRESA line standing there yields nothing.
    // Position 1 maps to CONFIG2.INI, one higher than the position, and position 5 has no file.
    EXPECT_EQ(CompanyEntries({"EMPRESA= Loja Centro ", "SERVER NAME=x"}), QStringList{"Loja Centro"});
    EXPECT_TRUE(CompanyEntries({"SERVER NAME=x", "EMPRESA=Loja"}).isEmpty());
    EXPECT_EQ(ConfigFileForPosition(1), "CONFIG2.INI");
    EXPECT_TRUE(ConfigFileForPosition(5).isEmpty());
}

TEST(FiscalSeries, IndividualCompanyAlwaysGets920)
{
    // The document number decides first, with or without punctuation: 11 digits give 920 whatever
    // the other arguments are. With 14 digits the second argument is used unless it is 0, when the
    // first one applies: (1, 5) gives 5 and (3, 0) gives 3.
    EXPECT_EQ(FiscalSeriesFor(1, 5, "123.456.789-09"), 920);
    EXPECT_EQ(FiscalSeriesFor(1, 0, "12345678909"), 920);
    EXPECT_EQ(FiscalSeriesFor(1, 5, "11.222.333/0001-81"), 5);
    EXPECT_EQ(FiscalSeriesFor(3, 0, "11.222.333/0001-81"), 3);
}

TEST(FingerprintTemplates, FolderFromServerName)
{
    // The file name and its folder are cut off, so ...\rivurudi\dados\banco.zlv ends at rivurudi.
    // A remote host replaces the drive letter with a share path, while localhost keeps the drive.
    // Without a folder to climb from, or with ".." as host, the result is empty.
    EXPECT_EQ(FingerprintFolder("servidor:C:\\rivurudi\\dados\\banco.zlv"), "\\\\servidor\\rivurudi\\");
    EXPECT_EQ(FingerprintFolder("localhost:C:\\rivurudi\\dados\\banco.zlv"), "C:\\rivurudi\\");
    EXPECT_EQ(FingerprintFolder("/home/u/mirav/dados/MIRAV.FDB"), "/home/u/mirav/");
    EXPECT_TRUE(FingerprintFolder("banco.fdb").isEmpty());
    EXPECT_EQ(FingerprintFolder("servidor/3050:C:\\rivurudi\\dados\\banco.zlv"), "\\\\servidor\\rivurudi\\");
    EXPECT_TRUE(FingerprintFolder("..:C:\\rivurudi\\dados\\banco.zlv").isEmpty());
}

TEST(ServerShare, HostOfTheServerNameAsShareHost)
{
    // A suffix after a slash, such as /3050, is dropped and the letter case is kept. Hosts made of
    // dots, or containing a blank or a backslash, give an empty string, so they cannot become part
    // of a share path.
    const struct {
        const char* host;
        const char* share;
    } cases[] = {
        {"SERVIDOR", "SERVIDOR"},
        {"SERVIDOR/3050", "SERVIDOR"},
        {"192.168.0.10", "192.168.0.10"},
        {"caixa-01_b", "caixa-01_b"},
        {"", ""},
        {"..", ""},
        {".", ""},
        {"../..", ""},
        {" ", ""},
        {"a\\..", ""},
        {"srv\\c$", ""},
        {"srv x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DadosRules::ShareHost(c.host), c.share) << c.host;
}

TEST(RememberedLogin, DigestComparison)
{
    // The second row swaps the last character for one sure to differ: "1" if the digest ends in
    // "0", otherwise "0". Together with the shortened and lengthened copies, this shows that the
    // full length counts.
    const QString d = LoginRules::TokenDigest("token");
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {d, d, true},           {d, d.left(63) + (d.endsWith('0') ? "1" : "0"), false},
        {d, d.left(63), false}, {d, d + "0", false},
        {"", "", true},         {"", d, false},
        {"abc", "abd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginRules::SameDigest(c.a, c.b), c.same) << c.a.toStdString();
}

TEST(LocalServer, HostAgainstComputerName)
{
    // An empty host counts as local. CAIXA also matches caixa1, so letter case is ignored and the
    // host may be just the beginning of the computer name.
    EXPECT_TRUE(LoginRules::ServerIsLocal("", "caixa1"));
    EXPECT_TRUE(LoginRules::ServerIsLocal("LOCALHOST", "caixa1"));
    EXPECT_TRUE(LoginRules::ServerIsLocal("CAIXA", "caixa1"));
    EXPECT_FALSE(LoginRules::ServerIsLocal("SERVIDOR", "caixa1"));
}
