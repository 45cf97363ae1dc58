/*
 * Spells numbers and money amounts in Portuguese by splitting them into ever smaller groups.
 * AmountInWords checks the range, separates reais from centavos and hands each part to
 * NumberInWords, which calls itself for the billions, millions, thousands and hundreds until a
 * word table answers. The pieces carry their own blanks, so joining them in another way changes
 * the resulting text. Nothing is kept between calls.
 */
#include "core/Funcoes/ExtensoU.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace ExtensoU {

namespace {

// Each table is indexed by the digit or number itself; the empty entry 0 keeps the others aligned.
const char16_t* const kUnits[] = {u"",         u"um",     u"dois",      u"três",      u"quatro",  u"cinco",   u"seis",
                                  u"sete",     u"oito",   u"nove",      u"dez",       u"onze",    u"doze",    u"treze",
                                  u"quatorze", u"quinze", u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
const char16_t* const kTens[] = {u"",          u"dez",      u"vinte",   u"trinta",  u"quarenta",
                                 u"cinquenta", u"sessenta", u"setenta", u"oitenta", u"noventa"};
// "cem" serves exactly 100; 101 to 199 take "cento" in NumberInWords.
const char16_t* const kHundreds[] = {u"",           u"cem",        u"duzentos",   u"trezentos",  u"quatrocentos",
                                     u"quinhentos", u"seiscentos", u"setecentos", u"oitocentos", u"novecentos"};

QString W(const char16_t* text) { return QString::fromUtf16(text); }

} // namespace

QString NumberInWords(uint32_t n)
{
    // Zero gives no text, so an empty remainder adds nothing: 2000 becomes "dois mil ".
    if (n == 0) return QString();
    if (n < 20) return W(kUnits[n]);
    if (n < 100) {
        if (n % 10 == 0) return W(kTens[n / 10]) + QLatin1Char(' ');
        return W(kTens[n / 10]) + QStringLiteral(" e ") + NumberInWords(n % 10);
    }
    if (n < 1000) {
        if (n % 100 == 0) return W(kHundreds[n / 100]) + QLatin1Char(' ');
        if (n < 200) return QStringLiteral(" cento e ") + NumberInWords(n % 100);
        return W(kHundreds[n / 100]) + QStringLiteral(" e ") + NumberInWords(n % 100);
    }
    // 1500 becomes "um", " mil " and "quinhentos ", with no " e " between thousands and hundreds.
    if (n < 1000000) return NumberInWords(n / 1000) + QStringLiteral(" mil ") + NumberInWords(n % 1000);
    if (n < 1000000000) {
        const uint32_t millions = n / 1000000;
        return NumberInWords(millions) + (millions == 1 ? QStringLiteral(" milhão ") : QStringLiteral(" milhões ")) +
               NumberInWords(n % 1000000);
    }
    const uint32_t billions = n / 1000000000;
    return NumberInWords(billions) + (billions == 1 ? QStringLiteral(" bilhão ") : QStringLiteral(" bilhões ")) +
           NumberInWords(n % 1000000000);
}

QString AmountInWords(double value)
{
    constexpr double kLargest = 4294967295.99;
    // NaN needs its own test because it passes both comparisons. The upper limit keeps the whole
    // part within uint32_t for the cast below.
    if (std::isnan(value) || value < 0 || value > kLargest + 0.005)
        throw rtl::Exception(QStringLiteral("Valor fora da faixa para escrever por extenso: de 0,01 a "
                                            "4.294.967.295,99."));
    if (value == 0) return QStringLiteral("zero reais ");
    // Without this case 0.004 would round to no centavos and return an empty text.
    if (value < 0.01) return QStringLiteral("um centavo");

    const double whole = std::floor(value);
    const uint32_t reais = uint32_t(whole);
    QString result = NumberInWords(reais);
    // Trim drops the outer blanks NumberInWords may leave: 120 arrives as " cento e vinte " and
    // becomes "cento e vinte reais ".
    if (reais == 1) result += QStringLiteral(" real ");
    else if (reais != 0) result = rtl::Trim(result) + QStringLiteral(" reais ");

    const double fraction = value - whole;
    if (fraction != 0) {
        // Rounding absorbs the binary error of the subtraction: 2.30 leaves about 29.99999 here
        // and gives 30.
        const int64_t cents = rtl::Round(fraction * 100);
        // A fraction below half a cent leaves no centavos to write.
        if (cents != 0) {
            // Without reais there is nothing to join, so 0.05 is just "cinco centavos ".
            if (reais != 0) result += QStringLiteral(" e ");
            result += NumberInWords(uint32_t(cents));
            result += cents == 1 ? QStringLiteral(" centavo ") : QStringLiteral(" centavos ");
        }
    }
    return result;
}

} // namespace ExtensoU
