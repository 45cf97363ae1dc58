#pragma once
// Currency: a fixed-point number of 4 decimals kept as int64 (value x 10,000), exact for sums.

#include <QString>

#include <cstdint>

namespace rtl {

class Currency {
public:
    constexpr Currency() = default;
    Currency(double v); // rounds half away from zero to 4 decimals
    Currency(int v) : raw_(int64_t(v) * 10000) {}
    static constexpr Currency FromRaw(int64_t raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }

    int64_t Raw() const { return raw_; }
    double ToDouble() const { return double(raw_) / 10000.0; }
    explicit operator double() const { return ToDouble(); }

    Currency operator+(Currency o) const { return FromRaw(raw_ + o.raw_); }
    Currency operator-(Currency o) const { return FromRaw(raw_ - o.raw_); }
    Currency operator-() const { return FromRaw(-raw_); }
    Currency operator*(Currency o) const; // rounded to 4 decimals (banker's, as Delphi)
    Currency operator/(Currency o) const; // EConvertError-free; division by zero throws Exception
    Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

QString CurrToStr(Currency c);        // "1234,5"
Currency StrToCurr(const QString& s); // decimal comma; EConvertError naming the text
bool TryStrToCurr(const QString& s, Currency& out);
Currency StrToCurrDef(const QString& s, Currency def);
QString FormatCurr(const QString& mask, Currency c); // FormatFloat masks, exact

// The one money rounding of the system: the value rounded to `decimals` decimals as formatting
// it with that many decimals and reading the text back does. A double is read as the 15
// significant digits a person sees (1.005 is 1,01, not the binary 1.00499...), a Currency
// exactly. Halves go away from zero unless a rule asks for half to even. Negative `decimals`
// round to tens, hundreds...; a non-finite double comes back as it is; a Currency that would
// leave its range raises EInvalidOp.
enum class Half { AwayFromZero, ToEven };
double RoundDecimals(double v, int decimals, Half half = Half::AwayFromZero);
Currency RoundDecimals(Currency v, int decimals, Half half = Half::AwayFromZero);
inline double RoundCents(double v) { return RoundDecimals(v, 2); }
inline Currency RoundCents(Currency v) { return RoundDecimals(v, 2); }
// The value in whole cents, rounded as above (files and checks that count cents).
inline int64_t CentsOf(Currency v) { return RoundCents(v).Raw() / 100; }

} // namespace rtl
