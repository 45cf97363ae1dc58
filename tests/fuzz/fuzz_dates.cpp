// Date text and date formatting of the run-time library.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <cstring>

namespace fuzz {

// Input: as text for the parsers; its first 8 bytes as a TDateTime and the rest as a mask.
int DateConversions(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    rtl::TDateTime d = 0;
    if (rtl::TryStrToDate(text, d)) {
        rtl::TDateTime again = 0;
        FuzzCheck(rtl::TryStrToDate(rtl::DateToStr(d), again) && again == d, "DateToStr reads back");
    }
    rtl::TryStrToDateTime(text, d);
    rtl::StrToDateDef(text, 0);
    try {
        rtl::StrToTime(text);
    } catch (const rtl::Exception&) {
    }

    double v = 0;
    if (size >= 8) std::memcpy(&v, data, 8);
    const QString mask = QString::fromUtf8(bytes.mid(8));
    const int n = size > 8 ? int(int32_t(uint32_t(data[8]) << 24 | uint32_t(data[size - 1]))) : 1;
    try {
        rtl::FormatDateTime(mask, v);
        rtl::DateToStr(v);
        rtl::DateTimeToStr(v);
        int y, m, dd, h, mi, s, ms;
        rtl::DecodeDate(v, y, m, dd);
        rtl::DecodeTime(v, h, mi, s, ms);
        rtl::DayOfWeek(v);
        rtl::IncMonth(v, n);
        rtl::IncYear(v, n);
        rtl::IncDay(v, n);
        rtl::IncHour(v, n);
        rtl::IncSecond(v, n);
        rtl::DaysBetween(v, 45000);
        rtl::MinutesBetween(v, 45000);
        rtl::SecondsBetween(v, 45000);
        rtl::StartOfTheMonth(v);
        rtl::EndOfTheMonth(v);
        rtl::DateTimeToQDateTime(v);
        rtl::TDateTime e = 0;
        rtl::TryEncodeDate(n, n % 13, n % 32, e);
    } catch (const rtl::Exception&) {
        // dates out of range may raise, never misbehave
    }
    return 0;
}

} // namespace fuzz
