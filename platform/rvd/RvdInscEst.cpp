// State registration check digits, one rule per state as each state's tax authority publishes it.
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"

#include <QList>

#include <initializer_list>

namespace rvd {

namespace {

// Reads the character at i as a number, without checking that it is a digit or that i lies inside
// s. Callers fix the length first, and CheckStateRegistration has already refused non-digits,
// except in the first place for SP.
int Digit(const QString& s, int i) { return s[i].unicode() - '0'; }

// The number of weights decides how many digits are read, starting at from, so s must hold at
// least that many characters. Lists stop just before the digit being checked, which keeps it out
// of its own sum.
int WeightedSum(const QString& s, std::initializer_list<int> weights, int from = 0)
{
    int sum = 0, i = from;
    for (int w : weights) sum += Digit(s, i++) * w;
    return sum;
}

// 11 - remainder, and 0 when the remainder is 0 or 1.
int Dv11(int sum)
{
    // A remainder of 0 or 1 would give 11 or 10, which do not fit one digit. Sum 24 leaves 2 and
    // gives 9; sum 23 leaves 1 and gives 0.
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool Prefix(const QString& s, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (s.startsWith(QLatin1String(p))) return true;
    return false;
}

bool IE_AC(const QString& s)
{
    if (s.size() != 13 || !s.startsWith(QLatin1String("01"))) return false;
    // Eleven weights cover positions 0 to 10, leaving out both check digits.
    const int d1 = Dv11(WeightedSum(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (d1 != Digit(s, 11)) return false;
    // The twelfth weight takes in the check digit just confirmed, so the two must be tested in
    // this order.
    return Dv11(WeightedSum(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 12);
}

bool IE_AL(const QString& s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("24"))) return false;
    // Multiplying by 10 before the modulus gives 11 minus the remainder directly: sum 25 leaves 3,
    // and 250 % 11 is 8. A remainder of 1 comes out as 10 and is turned into 0 below.
    int d = WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11;
    if (d == 10) d = 0;
    return d == Digit(s, 8);
}

bool IE_AP(const QString& s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("03"))) return false;
    const int base = s.left(8).toInt();
    int p = 0, dd = 0;
    // The range of the base number picks a constant added to the sum (p) and the digit that
    // replaces 11 (dd). Above 3019022 both stay 0.
    if (base <= 3017000) {
        p = 5;
        dd = 0;
    } else if (base <= 3019022) {
        p = 9;
        dd = 1;
    }
    // The result runs from 1 to 11: 10 becomes 0, and 11 becomes dd, which is 1 just for bases
    // from 3017001 to 3019022.
    int d = 11 - (p + WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (d == 10) d = 0;
    else if (d == 11) d = dd;
    return d == Digit(s, 8);
}

bool IE_AM(const QString& s)
{
    if (s.size() != 9) return false;
    const int sum = WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2});
    // With weights of 2 or more the sum cannot be 1, so this branch differs from Dv11 at sum 0
    // alone: it gives 11, which matches no digit, and a base of eight zeros is refused.
    const int d = sum < 11 ? 11 - sum : Dv11(sum);
    return d == Digit(s, 8);
}

// Bahia: modulus 10 or 11 chosen by the first digit (8 digits) or the second (9 digits);
// the last digit is computed first, then the one before it over the base and that digit.
bool IE_BA(const QString& s)
{
    if (s.size() != 8 && s.size() != 9) return false;
    const int n = s.size();
    const int selector = Digit(s, n == 8 ? 0 : 1);
    // Selectors 0 to 5 and 8 use modulus 10; 6, 7 and 9 use modulus 11.
    const bool mod10 = selector <= 5 || selector == 8;
    const int modulus = mod10 ? 10 : 11;
    auto dv = [&](int sum) {
        const int r = sum % modulus;
        if (mod10) return r == 0 ? 0 : 10 - r;
        return r < 2 ? 0 : 11 - r;
    };
    const int baseLen = n - 2;
    int sum = 0;
    // Weights fall to 2 at the end of the base: 7 to 2 for eight characters, 8 to 2 for nine.
    for (int i = 0; i < baseLen; ++i) sum += Digit(s, i) * (baseLen + 1 - i);
    const int d2 = dv(sum);
    if (d2 != Digit(s, n - 1)) return false;
    sum = 0;
    // The weights move up by one, ending at 3, because weight 2 now belongs to d2.
    for (int i = 0; i < baseLen; ++i) sum += Digit(s, i) * (baseLen + 2 - i);
    sum += d2 * 2;
    return dv(sum) == Digit(s, n - 2);
}

// 11 - remainder, 0 when that is 10 or 11: CE, PB, PI, SE.
bool IE_Mod11Plain(const QString& s)
{
    if (s.size() != 9) return false;
    int d = 11 - WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Remainders 0 and 1 give 11 and 10, both written as 0.
    if (d >= 10) d = 0;
    return d == Digit(s, 8);
}

bool IE_Mod11Nine(const QString& s) // ES, MA, PA, SC, TO (new form)
{
    // The length test must stay first: the sum and Digit read up to index 8.
    return s.size() == 9 && Dv11(WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 8);
}

bool IE_DF(const QString& s)
{
    if (s.size() != 13 || !s.startsWith(QLatin1String("07"))) return false;
    // Same weights and order as IE_AC; the prefix is what differs.
    const int d1 = Dv11(WeightedSum(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (d1 != Digit(s, 11)) return false;
    return Dv11(WeightedSum(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 12);
}

bool IE_GO(const QString& s)
{
    if (s.size() != 9) return false;
    const int pre = s.left(2).toInt();
    if (!(pre == 10 || pre == 11 || pre == 15 || (pre >= 20 && pre <= 29))) return false;
    const int base = s.left(8).toInt();
    // This base accepts two digits. Its sum is 111, which leaves 1, and it lies outside the range
    // below, so the general rule would accept 0 alone.
    if (base == 11094402) return Digit(s, 8) == 0 || Digit(s, 8) == 1;
    const int r = WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int d;
    // Remainder 1 has no single digit of its own: it becomes 1 for bases from 10103105 to 10119997
    // and 0 elsewhere.
    if (r == 0) d = 0;
    else if (r == 1) d = (base >= 10103105 && base <= 10119997) ? 1 : 0;
    else d = 11 - r;
    return d == Digit(s, 8);
}

// The prefix test needs no length check, as startsWith is false on shorter text and IE_Mod11Nine
// then demands nine digits.
bool IE_MA(const QString& s) { return s.startsWith(QLatin1String("12")) && IE_Mod11Nine(s); }

bool IE_MT(const QString& s)
{
    if (s.size() > 11) return false;
    // Shorter numbers get zeros on the left so the weights line up: 130000019 becomes 00130000019,
    // whose sum 35 leaves 2 and gives the final 9. The size test above keeps the zero count from
    // going negative.
    const QString t = QString(11 - s.size(), QLatin1Char('0')) + s;
    return Dv11(WeightedSum(t, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(t, 10);
}

bool IE_MS(const QString& s)
{
    if (s.size() != 9 || !Prefix(s, {"28", "50"})) return false;
    const int r = WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int d = r == 0 ? 0 : 11 - r;
    if (d > 9) d = 0;
    return d == Digit(s, 8);
}

bool IE_MG(const QString& s)
{
    if (s.size() != 13) return false;
    // First digit: "0" put after the municipality code, weights 1,2,1,2... from the left,
    // digits of the products summed.
    const QString t = s.left(3) + QLatin1Char('0') + s.mid(3, 8);
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = Digit(t, i) * (i % 2 == 0 ? 1 : 2);
        // A product is at most 18, so this adds its two digits: 9 * 2 counts as 1 + 8 = 9.
        sum += p / 10 + p % 10;
    }
    // The outer modulus turns 10 into 0: sum 45 gives 5, sum 40 gives 0.
    const int d1 = (10 - sum % 10) % 10;
    if (d1 != Digit(s, 11)) return false;
    // The second digit goes back to s, without the inserted zero, and includes the first check
    // digit.
    return Dv11(WeightedSum(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 12);
}

bool IE_PA(const QString& s) { return s.startsWith(QLatin1String("15")) && IE_Mod11Nine(s); }

bool IE_PR(const QString& s)
{
    if (s.size() != 10) return false;
    const int d1 = Dv11(WeightedSum(s, {3, 2, 7, 6, 5, 4, 3, 2}));
    if (d1 != Digit(s, 8)) return false;
    // Nine weights, the last one for the check digit confirmed above.
    return Dv11(WeightedSum(s, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == Digit(s, 9);
}

bool IE_PE(const QString& s)
{
    if (s.size() == 9) { // e-Fisco
        if (Dv11(WeightedSum(s, {8, 7, 6, 5, 4, 3, 2})) != Digit(s, 7)) return false;
        return Dv11(WeightedSum(s, {9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 8);
    }
    if (s.size() == 14) { // older CACEPE numbers
        int d = 11 - WeightedSum(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // 10 becomes 0 and 11 becomes 1, unlike Dv11, which gives 0 for both.
        if (d > 9) d -= 10;
        return d == Digit(s, 13);
    }
    return false;
}

bool IE_RJ(const QString& s) { return s.size() == 8 && Dv11(WeightedSum(s, {2, 7, 6, 5, 4, 3, 2})) == Digit(s, 7); }

bool IE_RN(const QString& s)
{
    if ((s.size() != 9 && s.size() != 10) || !s.startsWith(QLatin1String("20"))) return false;
    int sum = 0;
    const int baseLen = s.size() - 1;
    // The first weight follows the length: 9 for nine digits, 10 for ten.
    for (int i = 0; i < baseLen; ++i) sum += Digit(s, i) * (baseLen + 1 - i);
    int d = sum * 10 % 11;
    if (d == 10) d = 0;
    return d == Digit(s, baseLen);
}

bool IE_RS(const QString& s)
{
    if (s.size() != 10) return false;
    int d = 11 - WeightedSum(s, {2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (d >= 10) d = 0;
    return d == Digit(s, 9);
}

bool IE_RO(const QString& s)
{
    int sum = 0, last = 0;
    if (s.size() == 14) {
        sum = WeightedSum(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
        last = Digit(s, 13);
    } else if (s.size() == 9) { // before 2000: municipality (3) + number (5) + digit
        // Starting at 3 skips the municipality, so the five weights fall on the number alone.
        sum = WeightedSum(s, {6, 5, 4, 3, 2}, 3);
        last = Digit(s, 8);
    } else {
        return false;
    }
    int d = 11 - sum % 11;
    // 10 becomes 0 and 11 becomes 1, for both lengths.
    if (d >= 10) d -= 10;
    return d == last;
}

bool IE_RR(const QString& s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("24"))) return false;
    // The remainder is itself the check digit, so a final 9 cannot be valid.
    return WeightedSum(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == Digit(s, 8);
}

bool IE_SP(const QString& s)
{
    if (s.size() == 13 && (s[0] == QLatin1Char('P') || s[0] == QLatin1Char('p'))) {
        // Rural producer: P + 8 digits + check digit + 3 digits.
        const QString d = s.mid(1);
        if (!StrIsNumber(d)) return false;
        // The second modulus turns remainder 10 into 0. The last three digits take no part in the
        // check.
        return WeightedSum(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 == Digit(d, 8);
    }
    // The caller tests SP from the second character on, so a leading letter other than P is
    // refused here.
    if (s.size() != 12 || !StrIsNumber(s)) return false;
    if (WeightedSum(s, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 != Digit(s, 8)) return false;
    // Covers the first eleven digits, including the check digit at index 8.
    return WeightedSum(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10 == Digit(s, 11);
}

bool IE_TO(const QString& s)
{
    if (s.size() == 9) return IE_Mod11Nine(s);
    if (s.size() == 11) { // older form: digits 3-4 are the company kind, left out of the sum
        const QString kind = s.mid(2, 2);
        if (kind != QLatin1String("01") && kind != QLatin1String("02") && kind != QLatin1String("03") &&
            kind != QLatin1String("99"))
            return false;
        // Dropping the two kind digits leaves nine, which follow the newer rule.
        return IE_Mod11Nine(s.left(2) + s.mid(4));
    }
    return false;
}

} // namespace

// Called with the registration reduced to its characters (digits, and "P" for SP).
// Answers -1 for an unknown state, 0 for invalid, 1 for valid.
int CheckStateRegistration(const QString& ie, const QString& uf)
{
    const QString u = uf.trimmed().toUpper();
    // This list decides between -1 and 0. A state added here without a branch below would answer 0
    // for every number.
    static const QStringList states = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    if (!states.contains(u)) return -1;
    if (ie.isEmpty()) return 0;
    if (u != QLatin1String("SP") && !StrIsNumber(ie)) return 0;
    if (u == QLatin1String("SP") && !StrIsNumber(ie.mid(1))) return 0;
    // Repeated digits can satisfy the arithmetic: nine zeros sum to 0 and ask for check digit 0,
    // so IE_Mod11Nine would accept them.
    if (CharIsRepeated(ie)) return 0;
    bool ok = false;
    if (u == QLatin1String("AC")) ok = IE_AC(ie);
    else if (u == QLatin1String("AL")) ok = IE_AL(ie);
    else if (u == QLatin1String("AP")) ok = IE_AP(ie);
    else if (u == QLatin1String("AM")) ok = IE_AM(ie);
    else if (u == QLatin1String("BA")) ok = IE_BA(ie);
    else if (u == QLatin1String("CE") || u == QLatin1String("PB") || u == QLatin1String("PI") ||
             u == QLatin1String("SE"))
        ok = IE_Mod11Plain(ie);
    else if (u == QLatin1String("DF")) ok = IE_DF(ie);
    else if (u == QLatin1String("ES") || u == QLatin1String("SC")) ok = IE_Mod11Nine(ie);
    else if (u == QLatin1String("GO")) ok = IE_GO(ie);
    else if (u == QLatin1String("MA")) ok = IE_MA(ie);
    else if (u == QLatin1String("MT")) ok = IE_MT(ie);
    else if (u == QLatin1String("MS")) ok = IE_MS(ie);
    else if (u == QLatin1String("MG")) ok = IE_MG(ie);
    else if (u == QLatin1String("PA")) ok = IE_PA(ie);
    else if (u == QLatin1String("PR")) ok = IE_PR(ie);
    else if (u == QLatin1String("PE")) ok = IE_PE(ie);
    else if (u == QLatin1String("RJ")) ok = IE_RJ(ie);
    else if (u == QLatin1String("RN")) ok = IE_RN(ie);
    else if (u == QLatin1String("RS")) ok = IE_RS(ie);
    else if (u == QLatin1String("RO")) ok = IE_RO(ie);
    else if (u == QLatin1String("RR")) ok = IE_RR(ie);
    else if (u == QLatin1String("SP")) ok = IE_SP(ie);
    else if (u == QLatin1String("TO")) ok = IE_TO(ie);
    return ok ? 1 : 0;
}

} // namespace rvd
