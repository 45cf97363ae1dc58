/*
 * Converts municipality codes between IBGE and TOM (SIAFI) using two constant tables: a binary
 * search that relies on rows sorted by IBGE code, and direct indexing by TOM code.
 */
#include "fiscal/nfse/MunicipalityCodes.h"

#include "fiscal/nfse/MunicipalityCodeTables.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace nfse {

using detail::kIbgeToTom;
using detail::kTomToIbge;

QString IbgeCodeToSiafiCode(int ibgeCode)
{
    const auto end = std::end(kIbgeToTom);
    const auto it = std::lower_bound(std::begin(kIbgeToTom), end, ibgeCode,
                                     [](const detail::MunicipalityRow& row, int code) { return row.ibge < code; });
    if (it != end && it->ibge == ibgeCode) return QString::fromLatin1(it->tom, 4);
    // A TOM code passed in comes back as it was.
    return ibgeCode <= 9999 ? rtl::IntToStr(ibgeCode) : QString();
}

QString SiafiCodeToIbgeCode(const QString& siafiCode)
{
    const int64_t value = rtl::StrToInt64(siafiCode);
    if (value < INT32_MIN || value > INT32_MAX) throw rtl::ERangeError();
    // A negative number wraps to a huge unsigned slot, so one bounds test covers both ends; such
    // codes give "-1", as empty slots do.
    const auto slot = uint32_t(int32_t(value));
    int32_t ibge = -1;
    if (slot < std::size(kTomToIbge) && kTomToIbge[slot] != 0) ibge = kTomToIbge[slot];
    return rtl::IntToStr(ibge);
}

} // namespace nfse
