/*
 * Pins the Portuguese wording of whole numbers and of money amounts. Blanks are part of the
 * expected text: round tens and hundreds end in one, and 101 to 199 begin with one, which the
 * amounts no longer show.
 */
#include "core/Funcoes/ExtensoU.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace ExtensoU;

TEST(Extenso, NumberInWords)
{
    struct Case {
        uint32_t n;
        const char* words;
    };
    // Zero gives an empty string, and the last case is the largest value a uint32_t holds.
    for (const Case& c : {Case{0, ""}, Case{1, "um"}, Case{19, "dezenove"}, Case{20, "vinte "}, Case{21, "vinte e um"},
                          Case{100, "cem "}, Case{101, " cento e um"}, Case{110, " cento e dez"},
                          Case{999, "novecentos e noventa e nove"}, Case{1000, "um mil "}, Case{1001, "um mil um"},
                          Case{2000000, "dois milhões "},
                          Case{4294967295u, "quatro bilhões duzentos e noventa e quatro milhões "
                                            "novecentos e sessenta e sete mil duzentos e noventa e cinco"}}) {
        EXPECT_EQ(NumberInWords(c.n), QString::fromUtf8(c.words)) << c.n;
    }
}

TEST(Extenso, AmountInWords)
{
    struct Case {
        double value;
        const char* words;
    };
    // 0.29 * 100 is slightly below 29 in binary, so cutting instead of rounding would give 28.
    // 0.999 rounds to 100 centavos, which stay centavos and are not carried into one real.
    for (const Case& c :
         {Case{1.00, "um real "}, Case{1.50, "um real  e cinquenta  centavos "}, Case{2.00, "dois reais "},
          Case{0.50, "cinquenta  centavos "}, Case{0.01, "um centavo "}, Case{21.00, "vinte e um reais "},
          Case{101.00, "cento e um reais "}, Case{1001.00, "um mil um reais "}, Case{1000000.00, "um milhão reais "},
          Case{1250.75, "um mil duzentos e cinquenta reais  e setenta e cinco centavos "},
          Case{0.999, "cem  centavos "}, Case{0.29, "vinte e nove centavos "},
          Case{2.001, "dois reais "}, // no "e centavos" without centavos
          Case{0, "zero reais "}, Case{0.004, "um centavo"},
          Case{4294967295.99, "quatro bilhões duzentos e noventa e quatro milhões novecentos e "
                              "sessenta e sete mil duzentos e noventa e cinco reais  e noventa "
                              "e nove centavos "}}) {
        EXPECT_EQ(AmountInWords(c.value), QString::fromUtf8(c.words)) << c.value;
    }
    EXPECT_THROW(AmountInWords(-1), rtl::Exception);
    // The whole part has to fit in 32 bits: 4294967295.99 above still passes, while 2^32 raises,
    // as do negative values and NaN.
    EXPECT_THROW(AmountInWords(4294967296.0), rtl::Exception);
    EXPECT_THROW(AmountInWords(std::nan("")), rtl::Exception);
}
