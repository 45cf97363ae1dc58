/*
 * Checks the text folding behind name searches, from the mildest step to the strongest.
 * StripAccents replaces a fixed set of accented letters and signs, NormalizeChars also blanks
 * punctuation, CollateBr adds capitals, and PhoneticKey reduces a name to a key that
 * similar-sounding spellings share. The first two give one character for each one they take.
 */
#include "core/Funcoes/FuncoesU.h"

#include <gtest/gtest.h>

using namespace FuncoesU;

TEST(FuncoesFonetica, StripAccentsKeepsLength)
{
    EXPECT_EQ(StripAccents(QStringLiteral("AÇÃO")), QStringLiteral("ACAO"));
    // A sign with no plain letter becomes a blank instead of vanishing, which keeps later
    // characters in their positions.
    EXPECT_EQ(StripAccents(QStringLiteral("Dª Maria")), QStringLiteral("D  Maria"));
    EXPECT_EQ(StripAccents(QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ")),
              QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU"));
    EXPECT_EQ(StripAccents(QStringLiteral("Nº 5 D'Ávila ´\"^~")), QStringLiteral("N  5 D Avila     "));
    // These letters are outside the replaced set and pass through unchanged, so è survives
    // although é does not.
    EXPECT_EQ(StripAccents(QStringLiteral("èìòùëï")), QStringLiteral("èìòùëï"));
    EXPECT_EQ(StripAccents(QString()), QString());
    // Empty input gives an empty string that is not null, a difference that QString's == does not
    // show.
    EXPECT_FALSE(StripAccents(QString()).isNull());
    EXPECT_EQ(StripAccents(QStringLiteral("RUA DAS FLORES 123")), QStringLiteral("RUA DAS FLORES 123"));
    EXPECT_EQ(StripAccents(QStringLiteral("abc~")), QStringLiteral("abc "));
}

TEST(FuncoesFonetica, NormalizeChars)
{
    EXPECT_EQ(NormalizeChars(QStringLiteral("Ação; Ltda.")), QStringLiteral("Acao  Ltda "));
    EXPECT_EQ(NormalizeChars(QStringLiteral("ÿ")), QStringLiteral("y"));
    EXPECT_EQ(NormalizeChars(QStringLiteral("a\nb")), QStringLiteral("a b"));
    const QString signs = QStringLiteral("[]{}<>:|#%&+*?\\/-!@$¨()_=§\"¹²³£¢¬");
    EXPECT_EQ(NormalizeChars(signs), QString(signs.size(), QLatin1Char(' ')));
    // Æ becomes a single A, so the length holds. The pairs are not always symmetrical: Ð gives D
    // but ð gives o, and × gives x but ÷ a blank.
    EXPECT_EQ(NormalizeChars(QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÜÚÞß")),
              QStringLiteral("AAAAAAACEEEEIIIIDNOOOOOxOUUUbB"));
    EXPECT_EQ(NormalizeChars(QStringLiteral("àáâãäåæçèéêëìíîïðñòóôõö÷øùüúþÿ")),
              QStringLiteral("aaaaaaaceeeeiiiionooooo ouuuby"));
    // Û is not among the letters listed above and turns into a blank, just like the euro sign.
    EXPECT_EQ(NormalizeChars(QStringLiteral("Û€Zz09 ")), QStringLiteral("  Zz09 "));
}

TEST(FuncoesFonetica, PhoneticKeys)
{
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& c : {Case{"LUIZ", "UUIS"},
                          Case{"LUIS", "UUIS"},
                          Case{"LOUIS", "UUUIS"},
                          Case{"CHICO", "SISU"},
                          Case{"XICO", "SISU"},
                          Case{"PHILIPE", "FIUIPI"},
                          Case{"HELENA", "IUINA"},
                          Case{"JOSE SOUZA", "JUSI SUUSA"},
                          Case{"JOSE SOUSA", "JUSI SUUSA"},
                          Case{"UALTER", "VAUTIR"},
                          Case{"CAUE", "SAUI"},
                          Case{"CELIA", "SIUIA"},
                          Case{"", ""},
                          Case{"   ", ""},
                          Case{"AAA", "AA"},
                          Case{"AAAA", "AA"},
                          Case{"JOÃO DA SILVA", "JUAU DA SIUVA"},
                          Case{"GONÇALVES", "JUNSAUVIS"},
                          Case{"MARIA HELENA", "MARIA IUINA"},
                          Case{"ANH", "ANH"},
                          Case{"QUEIROZ", "SIIRUS"},
                          Case{"WALTER", "VAUTIR"},
                          Case{"KELLY", "SIUI"},
                          Case{"luiz", "luiz"}}) {
        EXPECT_EQ(PhoneticKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;
    }
    // Pairs a search must find with one key.
    for (const auto& [a, b] :
         {std::pair{"SOUZA", "SOUSA"}, std::pair{"LUIZ", "LUIS"}, std::pair{"HILDA", "ILDA"},
          std::pair{"FELIPE", "PHELIPE"}, std::pair{"YARA", "IARA"}, std::pair{"GEOVANA", "JEOVANA"},
          std::pair{"WILSON", "VILSON"}, std::pair{"CAMILLA", "CAMILA"}, std::pair{"XAVIER", "CHAVIER"},
          std::pair{"KATIA", "CATIA"}, std::pair{"HUMBERTO", "UMBERTO"}, std::pair{"CÉSAR", "SEZAR"}}) {
        EXPECT_EQ(PhoneticKey(QString::fromUtf8(a)), PhoneticKey(QString::fromUtf8(b))) << a << " / " << b;
    }
    // A NUL character ends the name: what follows it does not enter the key.
    EXPECT_EQ(PhoneticKey(QStringLiteral("AB") + QChar(0) + QStringLiteral("CD")), QStringLiteral("AB"));
    // The è that StripAccents leaves alone is still turned into a capital.
    EXPECT_EQ(CollateBr(QStringLiteral("João d'Ávila è")), QStringLiteral("JOAO D AVILA È"));
}
