#pragma once
// Municipality codes between the IBGE numbering (seven digits, kept everywhere in the system)
// and the four-digit TOM (SIAFI) numbering some NFS-e providers write. Pure functions over
// constant tables: no file, setting or lock, any thread at any time.

#include <QString>

namespace nfse {

// The TOM code of the municipality as four digits ("0033"). A code without a row gives its own
// decimal text when it is at most 9999 (negatives too), else the empty text. Never raises.
QString IbgeCodeToSiafiCode(int ibgeCode);

// The IBGE code of the TOM code's municipality as decimal text, or "-1" when the code has no
// row (also negatives and codes above 9997). Text that is no integer raises rtl::EConvertError;
// an integer outside 32 bits raises rtl::ERangeError.
QString SiafiCodeToIbgeCode(const QString& siafiCode);

} // namespace nfse
