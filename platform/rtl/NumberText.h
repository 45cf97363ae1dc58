#pragma once
// Internal to platform/rtl: numbers as decimal digit text, so that masks, rounding and money
// work on the digits a person reads rather than on binary fractions.

#include <QString>

#include <cstdint>
#include <string>

namespace rtl::detail {

// value = 0.d1d2d3... x 10^exponent; digits carries no leading or trailing zeros, empty means zero.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

enum class RoundMode { HalfAwayFromZero, HalfEven };

DecimalNumber DecimalFromDouble(double v, int significant = 15);
DecimalNumber DecimalFromScaled(int64_t raw, int scale);
void RoundDecimals(DecimalNumber& d, int decimals, RoundMode mode = RoundMode::HalfAwayFromZero);
void RoundSignificant(DecimalNumber& d, int significant);
double DecimalToDouble(const DecimalNumber& d);
// Text with optional sign, digits, one decimal comma and an optional exponent; blanks around.
bool ParseDecimal(const QString& text, DecimalNumber& out);
// The decimal as an integer scaled by 10^scale, truncating further digits; false if it does not fit.
bool DecimalToScaled(const DecimalNumber& d, int scale, int64_t& out);

// Integer digits (without leading zeros, may be empty) and fraction digits of a decimal.
std::string IntegerDigits(const DecimalNumber& d);
std::string FractionDigits(const DecimalNumber& d);

// Shortest text with at most `precision` significant digits, decimal comma, no thousands.
QString GeneralText(DecimalNumber d, int precision);
// Delphi format masks with up to three sections; fixed "." thousands and "," decimals.
QString FormatMasked(const QString& mask, const DecimalNumber& value, int generalPrecision);
// Fixed text with `decimals` decimals, optional thousands points.
QString FixedText(DecimalNumber d, int decimals, bool thousands);

} // namespace rtl::detail
