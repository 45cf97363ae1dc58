/*
 * Converts state codes and abbreviations, works out the UTC offset and local time of a state, and
 * holds small text helpers. UFTimeZoneOffset asks the one shared TTimeZoneConf where the offset
 * comes from: the machine, a fixed text or the state rules. Those rules sit in
 * UFStateTimeZoneOffset, which IsDaylightSavingTime corrects for summer time; UFLocalTime uses
 * them directly and so ignores the configured mode. State lookups report bad input as empty text
 * or 0, while SetTimeZoneStr raises.
 */
#include "fiscal/core/util/dfeAuxiliar.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>

#include <cstdlib>
#include <ctime>

namespace dfe {

// ---- States ----------------------------------------------------------------------------------

QString UFCodeToSigla(int codigo)
{
    if (codigo == 90 || codigo == 91) return QStringLiteral("DF");
    return IbgeToUFSigla(codigo);
}

int UFSiglaToCode(const QString& sigla)
{
    const int codigo = UFSiglaToIbge(sigla);
    return codigo < 0 ? 0 : codigo;
}

bool IsValidUFCode(int codigo) { return codigo == 90 || codigo == 91 || !IbgeToUFSigla(codigo).isEmpty(); }

bool IsValidUFSigla(const QString& sigla) { return sigla == QLatin1String("EX") || UFSiglaToIbge(sigla) > 0; }

// ---- Time zone -------------------------------------------------------------------------------

namespace {

// The local offset from UTC now, in seconds. Qt's local time re-reads the zone settings on every
// call (a file status each time); the C library keeps them, so they are read again only once a
// minute, which still follows a change of the machine's zone.
int LocalOffsetNow()
{
#if defined(Q_OS_UNIX)
    const std::time_t now = std::time(nullptr);
    thread_local std::time_t lidoEm = 0;
    // The second test covers a clock set back, which would otherwise hold off the next tzset until
    // the clock caught up. lidoEm starts at 0 in every thread, so a thread's first call reads the
    // zone.
    if (now - lidoEm >= 60 || now < lidoEm) {
        tzset();
        lidoEm = now;
    }
    std::tm local{};
    if (localtime_r(&now, &local)) return int(local.tm_gmtoff);
#endif
    return QDateTime::currentDateTime().offsetFromUtc();
}

} // namespace

QString SystemTimeZoneOffset()
{
    const int seconds = LocalOffsetNow();
    // The sign is printed apart, so the division works on the absolute value: -12600 seconds give
    // 210 minutes and "-03:30".
    const int minutes = std::abs(seconds) / 60;
    return QString::asprintf("%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao modo)
{
    if (modo == FModoDeteccao) return;
    FModoDeteccao = modo;
    // Keeps a rule: the text is empty outside tzManual and never blank in it. Entering tzManual
    // with no text takes the machine's offset of that moment.
    if (modo != tzManual) FTimeZoneStr.clear();
    else if (FTimeZoneStr.trimmed().isEmpty()) FTimeZoneStr = SystemTimeZoneOffset();
}

void TTimeZoneConf::SetTimeZoneStr(const QString& value)
{
    if (value == FTimeZoneStr) return;
    // Outside tzManual any new text is dropped without a check, which keeps the stored one empty.
    if (FModoDeteccao != tzManual) {
        FTimeZoneStr.clear();
        return;
    }
    if (value.trimmed().isEmpty()) {
        FTimeZoneStr = SystemTimeZoneOffset();
        return;
    }
    // Must come first: the positions read below exist only in a text of 6 characters.
    if (value.length() != 6) throw ERvdDFeException(QStringLiteral("Tamanho de TimeZone deve ser 6. Ex: -03:00"));
    if (value[0] != QLatin1Char('+') && value[0] != QLatin1Char('-'))
        throw ERvdDFeException(QStringLiteral("Primeiro caractere deve ser \"+,-\". Ex: -03:00"));
    if (value[3] != QLatin1Char(':'))
        throw ERvdDFeException(QStringLiteral("Quarto caractere deve ser \":\". Ex: -03:00"));
    // toInt gives 0 for text that is no number, so "+ab:00" passes the range test and only
    // IsDigitsOnly turns it down.
    const int hora = value.mid(1, 2).toInt() * (value[0] == QLatin1Char('-') ? -1 : 1);
    if (!IsDigitsOnly(value.mid(1, 2)) || hora < -11 || hora > 14)
        throw ERvdDFeException(QStringLiteral("Hora deve estar entre -11 a +14. Ex: -03:00"));
    const int minuto = value.mid(4, 2).toInt();
    if (!IsDigitsOnly(value.mid(4, 2)) || minuto > 59)
        throw ERvdDFeException(QStringLiteral("Minuto deve estar entre 0 a 59. Ex: -03:00"));
    FTimeZoneStr = value;
}

void TTimeZoneConf::Assign(const TTimeZoneConf& source)
{
    FModoDeteccao = source.FModoDeteccao;
    FTimeZoneStr = source.FTimeZoneStr;
}

TTimeZoneConf& TimeZoneConfInstance()
{
    static TTimeZoneConf instance;
    return instance;
}

namespace {

// nth Sunday (1-based) of a month, at 00:00.
rtl::TDateTime NthSunday(int year, int month, int n)
{
    const rtl::TDateTime first = rtl::EncodeDate(year, month, 1);
    // Counts Sunday as 1, so the offset is the days to the first Sunday. 1 November 2018, a
    // Thursday, is 5: (8 - 5) % 7 = 3 gives the 4th.
    const int offset = (8 - rtl::DayOfWeek(first)) % 7;
    return first + offset + 7 * (n - 1);
}

// Gauss's rule, Gregorian calendar, M = 24, N = 5, without the April exceptions.
rtl::TDateTime EasterSunday(int year)
{
    // For 2019: a = 5, b = 3, c = 3, d = 29, e = 1; the sum of 30 is past March, so 30 - 9 gives
    // 21 April.
    const int a = year % 19, b = year % 4, c = year % 7;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
    if (d + e < 10) return rtl::EncodeDate(year, 3, 22 + d + e);
    return rtl::EncodeDate(year, 4, d + e - 9);
}

bool DaylightStart(int year, rtl::TDateTime& start)
{
    if (year < 2018) start = NthSunday(year, 10, 3);
    else if (year == 2018) start = NthSunday(year, 11, 1);
    else return false;
    return true;
}

bool DaylightEnd(int year, rtl::TDateTime& end)
{
    if (year >= 2020) return false;
    end = NthSunday(year, 2, 3);
    // Carnival Sunday, 49 days before Easter, moves the end one week: in 2015 both fall on 15
    // February, so summer time ends on the 22nd.
    if (end == EasterSunday(year) - 49) end += 7;
    return true;
}

} // namespace

bool IsDaylightSavingTime(const QString& uf, rtl::TDateTime dataHora)
{
    static const QStringList kStates = {"MT", "MS", "GO", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
    if (!kStates.contains(uf)) return false;
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(dataHora, year, month, day);
    // A season spans the new year, so January to September are tested against the one that began
    // the year before. January 2019 uses 4 November 2018 to 17 February 2019.
    if (month < 10) --year;
    rtl::TDateTime start = 0, end = 0;
    if (!DaylightStart(year, start) || !DaylightEnd(year + 1, end)) return false;
    return start <= dataHora && dataHora <= end;
}

QString UFTimeZoneOffset(const QString& uf, rtl::TDateTime dataHora)
{
    const TTimeZoneConf& conf = TimeZoneConfInstance();
    switch (conf.ModoDeteccao()) {
    case tzSistema: return SystemTimeZoneOffset();
    case tzManual: return conf.TimeZoneStr();
    case tzPCN: break;
    }
    return UFStateTimeZoneOffset(uf, dataHora);
}

QString UFStateTimeZoneOffset(const QString& uf, rtl::TDateTime dataHora)
{
    QString sigla = uf;
    if (sigla.isEmpty() || sigla == QLatin1String("90") || sigla == QLatin1String("91")) sigla = QStringLiteral("DF");
    static const QStringList kMinus4 = {"AM", "RR", "RO", "MT", "MS"};
    static const QStringList kMinus3 = {"AP", "PA", "MA", "PI", "TO", "GO", "CE", "RN", "PB", "PE", "AL",
                                        "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
    const bool verao = IsDaylightSavingTime(sigla, dataHora);
    if (kMinus4.contains(sigla)) return verao ? QStringLiteral("-03:00") : QStringLiteral("-04:00");
    if (kMinus3.contains(sigla)) return verao ? QStringLiteral("-02:00") : QStringLiteral("-03:00");
    if (sigla == QLatin1String("AC")) return QStringLiteral("-05:00");
    return QStringLiteral("-03:00");
}

rtl::TDateTime UFLocalTime(const QString& uf, const QDateTime& utc)
{
    // The offset is looked up at the standard time first, then at the time it gives (summer
    // time, where the state had it, starts and ends on the state's own clock).
    const QDateTime u = utc.toUTC();
    const auto minutos = [](const QString& offset) {
        const int sinal = offset.startsWith(QLatin1Char('-')) ? -1 : 1;
        return sinal * (offset.mid(1, 2).toInt() * 60 + offset.mid(4, 2).toInt());
    };
    // The UTC fields shifted by the offset: the state's date and time.
    const auto local = [&](int m) { return rtl::QDateTimeToDateTime(u.addSecs(qint64(m) * 60)); };
    // Minus three hours is only a first guess for reading the table. For AC at 12:00 UTC it gives
    // 09:00, the table answers -05:00, and the second lookup at 07:00 confirms it.
    const int padrao = minutos(UFStateTimeZoneOffset(uf, local(-3 * 60)));
    return local(minutos(UFStateTimeZoneOffset(uf, local(padrao))));
}

// ---- Text helpers ----------------------------------------------------------------------------

QString ZeroPadInt(int64_t valor, int tamanho)
{
    const QString s = QString::number(valor).rightJustified(tamanho, QLatin1Char('0'));
    return s.right(tamanho);
}

QString DateTimeToXmlText(rtl::TDateTime dataHora)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    rtl::DecodeDate(dataHora, y, m, d);
    rtl::DecodeTime(dataHora, h, n, s, ms);
    return ZeroPadInt(y, 4) + QLatin1Char('-') + ZeroPadInt(m, 2) + QLatin1Char('-') + ZeroPadInt(d, 2) +
           QLatin1Char('T') + ZeroPadInt(h, 2) + QLatin1Char(':') + ZeroPadInt(n, 2) + QLatin1Char(':') +
           ZeroPadInt(s, 2);
}

bool IsDigitsOnly(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

QString AdjustStreetNumber(bool preencher, const QString& numero)
{
    QString s = rtl::Trim(numero);
    // Only one or two plain digits grow to three: "5" becomes "005", while "12A" stays.
    if (preencher && IsDigitsOnly(s)) {
        if (s.length() == 1) s = QStringLiteral("00") + s;
        else if (s.length() == 2) s = QStringLiteral("0") + s;
    }
    return s;
}

QVariant IfThenVariant(bool flag, const QVariant& seTrue, const QVariant& seFalse) { return flag ? seTrue : seFalse; }

int PosFrom(const QString& sub, const QString& s, int inicio)
{
    if (inicio < 1) inicio = 1;
    if (sub.isEmpty() || inicio > s.length()) return 0;
    // indexOf counts from 0 and gives -1 when absent, so adding 1 serves both: "a" in "banana"
    // from 3 is found at 4.
    return int(s.indexOf(sub, inicio - 1)) + 1;
}

} // namespace dfe
