#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "platform/rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace dfe;

TEST(UFTest, CodesAndAbbreviations)
{
    EXPECT_EQ(UFSiglaToCode("EX"), 0);
    EXPECT_EQ(UFSiglaToCode("SP"), 35);
    EXPECT_EQ(UFSiglaToCode("XX"), 0);
    EXPECT_EQ(UFSiglaToCode("sp"), 0);
    EXPECT_EQ(UFCodeToSigla(90), "DF");
    EXPECT_EQ(UFCodeToSigla(91), "DF");
    EXPECT_EQ(UFCodeToSigla(99), "");
    EXPECT_EQ(UFCodeToSigla(43), "RS");
    EXPECT_TRUE(IsValidUFCode(91));
    EXPECT_FALSE(IsValidUFCode(0));
    EXPECT_TRUE(IsValidUFSigla("EX"));
    EXPECT_FALSE(IsValidUFSigla("sp"));
    EXPECT_FALSE(IsValidUFSigla("XX"));
}

TEST(UFTest, SmallHelpers)
{
    EXPECT_EQ(ZeroPadInt(7, 3), "007");
    EXPECT_EQ(ZeroPadInt(12345, 3), "345");
    EXPECT_EQ(AdjustStreetNumber(true, " 5 "), "005");
    EXPECT_EQ(AdjustStreetNumber(true, "12"), "012");
    EXPECT_EQ(AdjustStreetNumber(true, "S/N"), "S/N");
    EXPECT_EQ(AdjustStreetNumber(false, "5"), "5");
    EXPECT_FALSE(IsDigitsOnly(""));
    EXPECT_EQ(PosFrom("a", "banana", 3), 4);
    EXPECT_EQ(PosFrom("x", "banana", 1), 0);
    EXPECT_EQ(DateTimeToXmlText(rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(7, 8, 9, 0)), "2019-03-05T07:08:09");
}

namespace {
struct ResetTimeZone {
    ~ResetTimeZone() { TimeZoneConfInstance().SetModoDeteccao(tzSistema); }
};
} // namespace

TEST(TimeZoneTest, PcnOffsetsByStateAndDate)
{
    ResetTimeZone reset;
    TimeZoneConfInstance().SetModoDeteccao(tzPCN);
    struct Case {
        const char* uf;
        int y, m, d;
        const char* offset;
    } cases[] = {
        {"SP", 2018, 1, 15, "-02:00"},
        {"SP", 2020, 1, 15, "-03:00"},
        {"MS", 2018, 1, 15, "-03:00"},
        {"AM", 2018, 1, 15, "-04:00"},
        {"BA", 2018, 1, 15, "-03:00"},
        {"BA", 2018, 7, 15, "-03:00"},
        {"AC", 2018, 1, 15, "-05:00"},
        {"XX", 2018, 1, 15, "-03:00"},
        {"", 2018, 1, 15, "-02:00"},
        {"90", 2018, 1, 15, "-02:00"},
        {"SP", 2018, 7, 15, "-03:00"},
        {"MT", 2018, 7, 15, "-04:00"},
        // The 2018 season started on the first Sunday of November and ended in 2019.
        {"SP", 2018, 11, 3, "-03:00"},
        {"SP", 2018, 11, 4, "-02:00"},
        {"SP", 2019, 1, 15, "-02:00"},
        {"SP", 2019, 2, 18, "-03:00"},
        {"SP", 2019, 11, 10, "-03:00"},
        // 2012: the third Sunday of February was carnival Sunday, so the end moved a week.
        {"SP", 2012, 2, 20, "-02:00"},
        {"SP", 2012, 2, 27, "-03:00"},
        // 2017: third Sunday of October.
        {"RJ", 2017, 10, 14, "-03:00"},
        {"RJ", 2017, 10, 15, "-02:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uf) + " " + std::to_string(c.y) + "-" + std::to_string(c.m) + "-" +
                     std::to_string(c.d));
        EXPECT_EQ(UFTimeZoneOffset(c.uf, rtl::EncodeDate(c.y, c.m, c.d) + 0.5), c.offset);
    }
}

// The issuer state's wall clock at an instant, whatever the machine's zone; the state's offset
// whatever the configured mode.
TEST(TimeZoneTest, StateLocalTimeOfAnInstant)
{
    const struct {
        const char* uf;
        QDateTime utc;
        const char* local;
    } cases[] = {
        {"SP", QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC), "2026-12-31T09:00:00"},
        {"AM", QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC), "2026-12-31T08:00:00"},
        {"AC", QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC), "2026-12-31T07:00:00"},
        // Past midnight in UTC, still the day before in the state.
        {"SP", QDateTime(QDate(2027, 1, 1), QTime(1, 30), Qt::UTC), "2026-12-31T22:30:00"},
        // Summer time of 2017: two hours behind.
        {"RJ", QDateTime(QDate(2017, 12, 1), QTime(12, 0), Qt::UTC), "2017-12-01T10:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(DateTimeToXmlText(UFLocalTime(c.uf, c.utc)).toStdString(), c.local);
    }
    TTimeZoneConf& conf = TimeZoneConfInstance();
    const TTimeZoneModoDeteccao antes = conf.ModoDeteccao();
    conf.SetModoDeteccao(tzSistema);
    EXPECT_EQ(UFStateTimeZoneOffset("SP", rtl::EncodeDate(2026, 12, 31) + 0.5), "-03:00");
    conf.SetModoDeteccao(antes);
}

// The system's offset is the machine's local offset now, whatever the zone.
TEST(TimeZoneTest, SystemOffsetFollowsTheMachinesZone)
{
    const QByteArray antes = qgetenv("TZ");
    const bool havia = qEnvironmentVariableIsSet("TZ");
    const struct {
        const char* tz;
        const char* offset;
    } cases[] = {{"UTC0", "+00:00"}, {"<-03>3", "-03:00"}, {"<+0530>-5:30", "+05:30"}, {"<-0930>9:30", "-09:30"}};
    for (const auto& c : cases) {
        qputenv("TZ", c.tz);
        tzset();
        EXPECT_EQ(SystemTimeZoneOffset(), c.offset) << c.tz;
    }
    if (havia) qputenv("TZ", antes);
    else qunsetenv("TZ");
    tzset();
}

TEST(TimeZoneTest, ManualAndSystemModes)
{
    ResetTimeZone reset;
    TTimeZoneConf& conf = TimeZoneConfInstance();
    conf.SetTimeZoneStr("-05:00");
    EXPECT_EQ(conf.TimeZoneStr(), ""); // ignored outside the manual mode
    EXPECT_EQ(UFTimeZoneOffset("SP", rtl::EncodeDate(2018, 1, 15)), SystemTimeZoneOffset());

    conf.SetModoDeteccao(tzManual);
    EXPECT_EQ(conf.TimeZoneStr(), SystemTimeZoneOffset());
    conf.SetTimeZoneStr("+14:00");
    EXPECT_EQ(UFTimeZoneOffset("SP", rtl::EncodeDate(2018, 1, 15)), "+14:00");

    TTimeZoneConf copia;
    copia.Assign(conf);
    EXPECT_EQ(copia.ModoDeteccao(), tzManual);
    EXPECT_EQ(copia.TimeZoneStr(), "+14:00");

    conf.SetModoDeteccao(tzPCN);
    EXPECT_EQ(conf.TimeZoneStr(), "");
}

TEST(TimeZoneTest, ManualValueIsChecked)
{
    TTimeZoneConf conf;
    conf.SetModoDeteccao(tzManual);
    struct Case {
        const char* value;
        const char* message;
    } cases[] = {
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"003:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-ab:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
        {"-03:x0", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        try {
            conf.SetTimeZoneStr(c.value);
            ADD_FAILURE() << "no exception";
        } catch (const ERvdDFeException& e) {
            EXPECT_EQ(e.Message(), QString(c.message));
        }
    }
    conf.SetTimeZoneStr("-11:30");
    EXPECT_EQ(conf.TimeZoneStr(), "-11:30");
}
