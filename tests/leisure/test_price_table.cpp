// The club price table from valorcontrato.ini: the keys over the initial values, the fixed
// three-year and "1 Ano - A2" values, the fees written back, and the tabs on the console.

#include "ClubFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"

#include <QTemporaryDir>

namespace {

namespace R = cadContratoClubeRules;

// Checks how the price table is built from a file path and the profile A flag, and how the console
// then shows it. The table tests write a temporary ini, call LoadPriceTable, compare the fields as
// text through Money and Fields, and read the fees back from the same file. The console tests set
// the ini or the EMPRESA flags before Open, because they assert on what the opened form took from
// them. Amounts are compared with a decimal comma and no thousands point, so 1.900,00 in the file
// is expected as 1900,00.
QString Money(const R::TPriceTable& t, const char* field) { return R::MoneyText(t.at(QLatin1String(field))); }

// Keeps the order of the given names, so a whole price row is compared as one list and a failure
// prints the row.
QStringList Fields(const R::TPriceTable& t, std::initializer_list<const char*> fields)
{
    QStringList out;
    for (const char* f : fields) out << Money(t, f);
    return out;
}

// Ordered by number of people, one to five. Two and four people sit in FlatEdit15 and FlatEdit16,
// so putting the names in numeric order would break the expected rows below.
const std::initializer_list<const char*> kThreeYears = {"FlatEdit22", "FlatEdit15", "FlatEdit23", "FlatEdit16",
                                                        "FlatEdit24"};
const std::initializer_list<const char*> kOneYearA2 = {"FlatEdit17", "FlatEdit18", "FlatEdit19", "FlatEdit20",
                                                       "FlatEdit21"};

TEST(ClubPriceTable, FileKeysFixedValuesAndFeesWrittenBack)
{
    struct Case {
        const char* name;
        QStringList file; // lines of valorcontrato.ini; empty: no file
        bool profileA;
        QStringList threeYears, oneYearA2;
        std::vector<std::pair<const char*, const char*>> fields; // other fields and their texts
    };
    // Two sets of values compete in these rows. With profile A off and no VALOR13, the fixed
    // values win, even over VALOR8=999,00 in the file. With profile A on, or with VALOR13 present,
    // the file's keys count, and a field without a key keeps its initial value, such as 2004,00
    // for four people or 0,00 for three.
    const Case cases[] = {
        {"no file, profile A off: the fixed values",
         {},
         false,
         {"350,00", "700,00", "1050,00", "1404,00", "1770,00"},
         {"314,00", "628,00", "942,00", "1240,00", "1540,00"},
         {{"FlatEdit8", "502,00"}, {"FlatEdit3", "1000,00"}, {"FlatEdit1", "10,00"}, {"FlatEdit4", "25,00"}}},
        {"profile A on without VALOR13 to VALOR15: 1, 3 and 5 people stay 0,00",
         {"[CONTRATO]", "VALOR6=2100,00"},
         true,
         {"0,00", "2100,00", "0,00", "2004,00", "0,00"},
         {"320,00", "620,00", "930,00", "1238,00", "1545,00"},
         {}},
        {"VALOR13 in the file takes the three-year keys with profile A off",
         {"[CONTRATO]", "VALOR13=400,00", "VALOR15=1.900,00", "VALOR8=330,00"},
         false,
         {"400,00", "2004,00", "0,00", "2004,00", "1900,00"},
         {"330,00", "620,00", "930,00", "1238,00", "1545,00"},
         {}},
        {"keys without regard to case, the steps' fixed values over VALOR8 to VALOR12",
         {"[contrato]", "valor1=502,00", "Valor2=755,50", "VALOR8=999,00", "valor17=1.111,11", "Triagem=12,50"},
         false,
         {"350,00", "700,00", "1050,00", "1404,00", "1770,00"},
         {"314,00", "628,00", "942,00", "1240,00", "1540,00"},
         {{"FlatEdit8", "502,00"}, {"FlatEdit10", "755,50"}, {"FlatEdit27", "1111,11"}, {"FlatEdit1", "12,50"}}},
        {"an empty or unreadable key leaves its field as it was",
         {"[CONTRATO]", "VALOR1=", "VALOR2=abc", "VALOR3=12,3,4", "VALOR4=-", "CARTEIRINHA=1.5,00", "VALOR16=7 00"},
         false,
         {"350,00", "700,00", "1050,00", "1404,00", "1770,00"},
         {"314,00", "628,00", "942,00", "1240,00", "1540,00"},
         {{"FlatEdit8", "502,00"},
          {"FlatEdit10", "750,00"},
          {"FlatEdit11", "800,00"},
          {"FlatEdit14", "1596,00"},
          {"FlatEdit2", "15,00"},
          {"FlatEdit25", "510,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/valorcontrato.ini";
        if (!c.file.isEmpty()) {
            // f is local to this block, so its destructor closes the file before LoadPriceTable
            // opens the same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((c.file.join("\r\n") + "\r\n").toUtf8());
        }
        const R::TPriceTable t = R::LoadPriceTable(path, c.profileA);
        EXPECT_EQ(Fields(t, kThreeYears), c.threeYears);
        EXPECT_EQ(Fields(t, kOneYearA2), c.oneYearA2);
        for (const auto& [field, text] : c.fields) EXPECT_EQ(Money(t, field), QString::fromUtf8(text)) << field;
        // The fees are in the file after the load, as the fields hold them.
        rtl::TIniFile ini(path);
        // The empty default makes a missing key fail the comparison. In the last case the
        // CARTEIRINHA check also shows that the unreadable 1.5,00 was replaced in the file by
        // 15,00.
        EXPECT_EQ(ini.ReadString("CONTRATO", "TRIAGEM", ""), Money(t, "FlatEdit1"));
        EXPECT_EQ(ini.ReadString("CONTRATO", "CARTEIRINHA", ""), Money(t, "FlatEdit2"));
        EXPECT_EQ(ini.ReadString("CONTRATO", "PARENTE", ""), Money(t, "FlatEdit4"));
    }
}

TEST(ClubPriceTable, NoFileWritesTheInitialFees)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/valorcontrato.ini";
    R::LoadPriceTable(path, false);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"TRIAGEM=10,00", "CARTEIRINHA=15,00", "PARENTE=25,00"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << text.toStdString();
    EXPECT_FALSE(text.contains("VALOR")) << "the plan keys are kept by hand, never written";
}

class ClubPriceTabs : public ClubTest {};

// The console reads the price fields' values; the tabs follow profile B; a bad price text in
// the file keeps its field and the console opens.
TEST_F(ClubPriceTabs, TheConsoleShowsTheTableAndHidesItWithProfileB)
{
    // VALOR2 holds a word, so FlatEdit10 has to come up with 750. VALOR13 is absent and profile A
    // is off, so FlatEdit22 shows the fixed 350.
    st.WriteFile("valorcontrato.ini", {"[CONTRATO]", "VALOR1=502,00", "VALOR2=setecentos", "VALOR18=1.600,00"});
    TcadContratoClubeF& f = Open();
    EXPECT_EQ(f.PriceValue("FlatEdit8"), rtl::Currency(502));
    EXPECT_EQ(f.PriceValue("FlatEdit10"), rtl::Currency(750));
    EXPECT_EQ(f.PriceValue("FlatEdit28"), rtl::Currency(1600));
    EXPECT_EQ(f.PriceValue("FlatEdit22"), rtl::Currency(350));
    EXPECT_EQ(f.PriceEdits.at("FlatEdit20")->Text().toStdString(), "1240,00");
    EXPECT_TRUE(f.pcPrecos->Visible());
    for (int i = 0; i < f.pcPrecos->PageCount(); ++i) {
        TTabSheet* t = f.pcPrecos->Pages(i);
        // Comparing the two booleans covers both directions: the named tab has to be enabled and
        // the others disabled.
        EXPECT_EQ(t->Enabled(), t->Caption() == "1 Ano - A2") << t->Caption().toStdString();
    }
    // f refers to this form and must not be used from here on. The pointer is cleared so that the
    // fixture does not keep the address of a deleted form.
    delete console;
    console = nullptr;

    st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEB = 'S'");
    TcadContratoClubeF& again = Open();
    EXPECT_FALSE(again.pcPrecos->Visible());
    EXPECT_EQ(R::ReadClubProfiles(*st.db->Database(), dadosF->CompanyCode).B, true);
    EXPECT_EQ(R::ReadClubProfiles(*st.db->Database(), dadosF->CompanyCode).A, false);
}

// Profile A on: the three-year prices for 1, 3 and 5 people stay 0,00 on the console too.
TEST_F(ClubPriceTabs, ProfileAKeepsTheUnsetThreeYearPricesAtZero)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEA = 'S'");
    TcadContratoClubeF& f = Open();
    for (const char* field : {"FlatEdit22", "FlatEdit23", "FlatEdit24"})
        EXPECT_EQ(f.PriceValue(field), rtl::Currency(0)) << field;
    // 320 is the initial value; 314 would mean that the fixed one-year values had been applied in
    // spite of profile A.
    EXPECT_EQ(f.PriceValue("FlatEdit17"), rtl::Currency(320));
}

} // namespace
