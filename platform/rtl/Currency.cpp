#include "platform/rtl/Currency.h"

#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace rtl {

namespace {

constexpr int64_t kScale = 10000;

// The operands are put in text only for the message, when the result leaves the range.
template <class What> int64_t Checked(__int128 v, What what)
{
    if (v > __int128(INT64_MAX) || v < __int128(INT64_MIN))
        throw EInvalidOp(QStringLiteral("Valor monetário fora dos limites (%1)").arg(what()));
    return int64_t(v);
}

// num / den rounded half to even.
template <class Int> Int DivideHalfEven(Int num, Int den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Int q = num / den;
    Int r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    const Int twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) ++q;
    return q;
}

// The decimal reading of v (15 significant digits) rounded to `decimals`, when the reading cannot
// change which whole number of units that is: |v| below 10^(14 - decimals) keeps at least one digit
// past the unit, so the reading moves v by under 0.05 of a unit and the product below by about 0.01;
// v within 0.4 of a whole number rounds to it either way, whatever the rule for halves. False: v
// lies near a half and the full reading decides.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

bool NearUnits(double v, int decimals, double& units)
{
    static constexpr double kLimit[] = {1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8, 1e7, 1e6};
    if (decimals < 0 || decimals > 8 || !(std::fabs(v) < kLimit[decimals])) return false;
    const double t = v * kPow10[decimals];
    const double r = std::nearbyint(t);
    if (!(std::fabs(t - r) < 0.4)) return false;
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

namespace {

// Most products and quotients fit in 64 bits, where dividing is several times cheaper: with both
// magnitudes below 2^62, negating either and twice a remainder stay in range.
bool Fits64(__int128 num, __int128 den)
{
    constexpr __int128 kMax = __int128(1) << 62;
    return num > -kMax && num < kMax && den > -kMax && den < kMax;
}

} // namespace

Currency Currency::operator*(Currency o) const
{
    const __int128 p = __int128(raw_) * __int128(o.raw_);
    if (Fits64(p, kScale)) return FromRaw(DivideHalfEven<int64_t>(int64_t(p), kScale));
    return FromRaw(Checked(DivideHalfEven<__int128>(p, kScale),
                           [&] { return CurrToStr(*this) + QStringLiteral(" * ") + CurrToStr(o); }));
}

Currency Currency::operator/(Currency o) const
{
    if (o.raw_ == 0) throw Exception(QStringLiteral("Divisão por zero"));
    const __int128 n = __int128(raw_) * kScale;
    if (Fits64(n, o.raw_)) return FromRaw(DivideHalfEven<int64_t>(int64_t(n), o.raw_));
    return FromRaw(Checked(DivideHalfEven<__int128>(n, o.raw_),
                           [&] { return CurrToStr(*this) + QStringLiteral(" / ") + CurrToStr(o); }));
}

QString CurrToStr(Currency c) { return detail::GeneralText(detail::DecimalFromScaled(c.Raw(), 4), 19); }

bool TryStrToCurr(const QString& s, Currency& out)
{
    detail::DecimalNumber d;
    int64_t raw = 0;
    if (!detail::ParseDecimal(s, d)) return false;
    detail::RoundDecimals(d, 4);
    if (!detail::DecimalToScaled(d, 4, raw)) return false;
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
    if (!detail::ParseDecimal(s, d)) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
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
    if (!std::isfinite(v)) return v;
    double units = 0;
    if (NearUnits(v, decimals, units)) return units == 0 ? 0.0 : units / kPow10[decimals];
    detail::DecimalNumber d = detail::DecimalFromDouble(v);
    detail::RoundDecimals(d, decimals,
                          half == Half::ToEven ? detail::RoundMode::HalfEven : detail::RoundMode::HalfAwayFromZero);
    const double r = detail::DecimalToDouble(d);
    return r == 0 ? 0.0 : r; // no "-0"
}

namespace {

// Rounds raw to a multiple of unit (at most 10^18): in 64 bits, twice a remainder below the unit
// stays in range. Inlined with a constant unit for the usual decimals, the division is a product.
inline Currency RoundToUnit(Currency v, int64_t unit, Half half)
{
    const int64_t raw = v.Raw();
    int64_t q = raw / unit; // toward zero
    const int64_t r = raw % unit;
    if (r == 0) return v;
    const int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && (half == Half::AwayFromZero || q % 2 != 0))) q += raw < 0 ? -1 : 1;
    int64_t out = 0;
    if (__builtin_mul_overflow(q, unit, &out))
        return Currency::FromRaw(Checked(__int128(q) * unit, [&] { return CurrToStr(v); }));
    return Currency::FromRaw(out);
}

} // namespace

Currency RoundDecimals(Currency v, int decimals, Half half)
{
    switch (decimals) {
    case 0: return RoundToUnit(v, 10000, half);
    case 1: return RoundToUnit(v, 1000, half);
    case 2: return RoundToUnit(v, 100, half);
    case 3: return RoundToUnit(v, 10, half);
    default: break;
    }
    if (decimals >= 4) return v;
    if (decimals < -14) return Currency();
    int64_t unit = 10000;
    for (int k = decimals; k < 0; ++k) unit *= 10;
    return RoundToUnit(v, unit, half);
}

} // namespace rtl
