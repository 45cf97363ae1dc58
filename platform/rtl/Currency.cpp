#include "platform/rtl/Currency.h"

#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace rtl {

namespace {

constexpr int64_t kScale = 10000;

// The operands are put in text only for the message, when the result leaves the range.
template <class What>
int64_t Checked(__int128 v, What what)
{
    if (v > __int128(INT64_MAX) || v < __int128(INT64_MIN))
        throw EInvalidOp(QStringLiteral("Valor monetário fora dos limites (%1)").arg(what()));
    return int64_t(v);
}

// num / den rounded half to even.
__int128 DivideHalfEven(__int128 num, __int128 den)
{
    // Most operands fit 64 bits, where the division is one instruction instead of a library call.
    if (num >= __int128(INT64_MIN) && num <= __int128(INT64_MAX) && den > 0 && den <= __int128(INT64_MAX)) {
        const int64_t n = int64_t(num), d = int64_t(den);
        int64_t q = n / d, r = n % d;
        if (r < 0) {
            --q;
            r += d;
        }
        // 2r against d without doubling r.
        if (r > d - r || (r == d - r && (q % 2 != 0)))
            ++q;
        return q;
    }
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    const __int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        ++q;
    return q;
}

// The decimal reading of v (15 significant digits) rounded to `decimals`, when v lies so close to
// a whole number of units that the reading cannot change which one: |v| below 10^(14 - decimals)
// keeps at least one digit past the unit, so the reading moves v by under 0.05 of a unit, and v is
// within 0.001 of it; halves are far away. False: the full reading decides.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

bool NearUnits(double v, int decimals, double& units)
{
    static constexpr double kLimit[] = {1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8, 1e7, 1e6};
    if (decimals < 0 || decimals > 8 || !(std::fabs(v) < kLimit[decimals]))
        return false;
    const double t = v * kPow10[decimals];
    // The nearest whole number (|t| < 1e14 fits 64 bits); a half is never within 0.001 of one.
    const double r = double(int64_t(t < 0 ? t - 0.5 : t + 0.5));
    if (!(std::fabs(t - r) < 1e-3))
        return false;
    units = r;
    return true;
}

} // namespace

Currency::Currency(double v)
{
    double units = 0;
    if (NearUnits(v, 4, units)) {
        raw_ = int64_t(units);
        return;
    }
    if (!std::isfinite(v))
        throw EInvalidOp(QStringLiteral("Operação de ponto flutuante inválida (%1)").arg(FloatToStr(v)));
    detail::DecimalNumber d = detail::DecimalFromDouble(v);
    detail::RoundDecimals(d, 4);
    if (!detail::DecimalToScaled(d, 4, raw_))
        throw EInvalidOp(QStringLiteral("Valor monetário fora dos limites (%1)").arg(FloatToStr(v)));
}

Currency Currency::operator*(Currency o) const
{
    const __int128 p = __int128(raw_) * __int128(o.raw_);
    return FromRaw(Checked(DivideHalfEven(p, kScale), [&] { return CurrToStr(*this) + QStringLiteral(" * ") + CurrToStr(o); }));
}

Currency Currency::operator/(Currency o) const
{
    if (o.raw_ == 0)
        throw Exception(QStringLiteral("Divisão por zero"));
    const __int128 n = __int128(raw_) * kScale;
    return FromRaw(Checked(DivideHalfEven(n, o.raw_), [&] { return CurrToStr(*this) + QStringLiteral(" / ") + CurrToStr(o); }));
}

QString CurrToStr(Currency c) { return detail::GeneralText(detail::DecimalFromScaled(c.Raw(), 4), 19); }

bool TryStrToCurr(const QString& s, Currency& out)
{
    detail::DecimalNumber d;
    int64_t raw = 0;
    if (!detail::ParseDecimal(s, d))
        return false;
    detail::RoundDecimals(d, 4);
    if (!detail::DecimalToScaled(d, 4, raw))
        return false;
    out = Currency::FromRaw(raw);
    return true;
}

Currency StrToCurrDef(const QString& s, Currency def)
{
    Currency c;
    return TryStrToCurr(s, c) ? c : def;
}

Currency StrToCurr(const QString& s)
{
    detail::DecimalNumber d;
    int64_t raw = 0;
    if (!detail::ParseDecimal(s, d))
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
    detail::RoundDecimals(d, 4);
    if (!detail::DecimalToScaled(d, 4, raw))
        throw EConvertError(QStringLiteral("'%1' não é um valor monetário válido").arg(s));
    return Currency::FromRaw(raw);
}

QString FormatCurr(const QString& mask, Currency c)
{
    return detail::FormatMasked(mask, detail::DecimalFromScaled(c.Raw(), 4), 19);
}

double RoundDecimals(double v, int decimals, Half half)
{
    if (!std::isfinite(v))
        return v;
    double units = 0;
    if (NearUnits(v, decimals, units))
        return units == 0 ? 0.0 : units / kPow10[decimals];
    detail::DecimalNumber d = detail::DecimalFromDouble(v);
    detail::RoundDecimals(d, decimals,
                          half == Half::ToEven ? detail::RoundMode::HalfEven : detail::RoundMode::HalfAwayFromZero);
    const double r = detail::DecimalToDouble(d);
    return r == 0 ? 0.0 : r; // no "-0"
}

Currency RoundDecimals(Currency v, int decimals, Half half)
{
    if (decimals >= 4)
        return v;
    if (decimals < -14)
        return Currency();
    if (decimals >= 0) {
        // A unit of at most 10,000: the 64-bit division, as below.
        static constexpr int64_t kUnit[] = {10000, 1000, 100, 10};
        const int64_t unit = kUnit[decimals];
        const int64_t raw = v.Raw();
        int64_t q = raw / unit;
        const int64_t r = raw % unit;
        const int64_t twice = 2 * (r < 0 ? -r : r);
        if (twice > unit || (twice == unit && (half == Half::AwayFromZero || q % 2 != 0)))
            q += raw < 0 ? -1 : 1;
        return Currency::FromRaw(Checked(__int128(q) * unit, [&] { return CurrToStr(v); }));
    }
    __int128 unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    const __int128 raw = v.Raw();
    __int128 q = raw / unit; // toward zero
    const __int128 r = raw % unit;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && (half == Half::AwayFromZero || q % 2 != 0)))
        q += raw < 0 ? -1 : 1;
    return Currency::FromRaw(Checked(q * unit, [&] { return CurrToStr(v); }));
}

} // namespace rtl
