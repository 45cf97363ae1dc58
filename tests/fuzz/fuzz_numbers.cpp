// Number text and number formatting of the run-time library.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstring>

namespace fuzz {

// Input: as text for the parsers; its first 8 bytes as a double and the rest as a mask for
// the formatters.
int NumberConversions(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    double d = 0;
    if (rtl::TryStrToFloat(text, d)) {
        FuzzCheck(!std::isnan(d), "parsed number is a number");
        double again = 0;
        FuzzCheck(rtl::TryStrToFloat(rtl::FloatToStr(d), again), "FloatToStr reads back");
    }
    int i = 0;
    rtl::TryStrToInt(text, i);
    int64_t l = 0;
    if (rtl::TryStrToInt64(text, l)) FuzzCheck(rtl::StrToInt64(rtl::IntToStr(l)) == l, "IntToStr reads back");
    rtl::StrToIntDef(text, 0);

    double v = 0;
    if (size >= 8) std::memcpy(&v, data, 8);
    const QString mask = QString::fromUtf8(bytes.mid(8));
    rtl::FloatToStr(v);
    rtl::FormatFloat(mask, v);
    const int digit = size > 8 ? int(int8_t(data[8])) : 2;
    rtl::RoundDecimals(v, digit % 40);
    rtl::RoundDecimals(v, digit % 40, rtl::Half::ToEven);
    try {
        rtl::RoundDecimals(rtl::Currency::FromRaw(l), digit % 40);
    } catch (const rtl::EInvalidOp&) {
    }
    rtl::Frac(v);
    rtl::Int(v);
    try {
        rtl::Round(v);
    } catch (const rtl::EInvalidOp&) {
    }
    try {
        rtl::Trunc(v);
    } catch (const rtl::EInvalidOp&) {
    }
    try {
        rtl::Format(mask, {v, qlonglong(l), text});
    } catch (const rtl::EConvertError&) {
    }
    return 0;
}

} // namespace fuzz
