// The TXT record layouts of the four NF-e versions.

#include "NFeDocs.h"
#include "fiscal/nfe/reader/dfeLayoutTXT.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "tests/support/Golden.h"

#include <QSet>

using namespace nfetest;

namespace {

// The layout lines of a version without their breaks.
QStringList LinhasLayout(const QString& versao)
{
    // The layout breaks lines with LF CR, the reverse of the usual CR LF, so the pattern has to
    // keep this order. SkipEmptyParts drops the empty piece left after the closing break.
    return NFeTxtLayoutText(versao).split(QStringLiteral("\n\r"), Qt::SkipEmptyParts);
}

// Returns the text after the first '>' of the line whose first bar-separated field equals the
// record name. Comparing the whole field keeps "I" from matching "I18". With no such line the
// result is a null string, in which no field can be found.
QString LinhaDoRegistro(const QString& versao, const QString& registro)
{
    for (const QString& linha : LinhasLayout(versao)) {
        const QString resto = linha.mid(linha.indexOf('>') + 1).trimmed();
        if (resto.section('|', 0, 0) == registro) return resto;
    }
    return QString();
}

} // namespace

// One reviewed text per version; every line upper-cased, ended by LF CR, each record once.
TEST(LayoutTxtTest, EachVersionGivesItsReviewedText)
{
    for (const char* versao : {"1.10", "2.00", "3.10", "4.00"}) {
        SCOPED_TRACE(versao);
        const QString texto = NFeTxtLayoutText(versao);
        ASSERT_TRUE(texto.endsWith("\n\r"));
        // The copy matters because replace works in place and texto is compared again below. Once
        // each LF CR pair is gone, a remaining CR shows a break written in another order.
        const QString semQuebras = QString(texto).replace("\n\r", "\n");
        EXPECT_FALSE(semQuebras.contains('\r'));
        EXPECT_EQ(texto, texto.toUpper());

        EXPECT_TRUE(golden::Matches(GoldenPath(QStringLiteral("layout_txt_%1.txt").arg(versao)), semQuebras));

        QSet<QString> registros;
        for (const QString& linha : LinhasLayout(versao)) {
            const QString registro = linha.mid(linha.indexOf('>') + 1).trimmed().section('|', 0, 0);
            EXPECT_FALSE(registros.contains(registro)) << registro.toStdString();
            registros.insert(registro);
        }
    }
}

TEST(LayoutTxtTest, StartsWithTheHeaderTheKeyAndTheIdeRecord)
{
    const QStringList linhas = LinhasLayout("4.00");
    // The fixed indexes below need three lines, so the test stops here when there are fewer.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0], "<B01> NOTA FISCAL|1");
    EXPECT_EQ(linhas[1], "<B01> A|4.00|^ID^");
    EXPECT_EQ(linhas[2],
              QString::fromUtf8("<B01> B|CUF¨|CNF¨|NATOP¨|MOD¨|SERIE¨|NNF¨|DHEMI¨|DHSAIENT¨|TPNF¨|"
                                "IDDEST¨|CMUNFG¨|TPIMP¨|TPEMIS¨|CDV¨|TPAMB¨|FINNFE¨|INDFINAL¨|INDPRES¨|INDINTERMED¨|"
                                "PROCEMI¨|VERPROC¨|DHCONT¨|XJUST¨"));
}

TEST(LayoutTxtTest, OtherVersionTextsGiveNothing)
{
    // The version must match to the character: a missing zero or a blank on either side gives an
    // empty text.
    for (const char* versao : {"3.1", "4", "", "4.0", " 4.00", "4.00 ", "5.00"})
        EXPECT_TRUE(NFeTxtLayoutText(versao).isEmpty()) << versao;
}

// A field is found by its whole name only.
TEST(LayoutTxtTest, FieldsAreFoundByTheirWholeName)
{
    TNFe n;
    TNFeRTXT r(n);
    const QString i400 = LinhaDoRegistro("4.00", "I");
    EXPECT_EQ(r.LocalizarPosicaoTAG("CNPJ", i400), 0);
    EXPECT_EQ(r.LocalizarPosicaoTAG("CNPJFAB", i400), 7);
    EXPECT_EQ(r.LocalizarPosicaoTAG("CPROD", i400), 1);
    // The same field name can move or vanish between versions: PMIXGN is second in the 3.10 LA
    // record and absent from the 4.00 one.
    EXPECT_EQ(r.LocalizarPosicaoTAG("PMIXGN", LinhaDoRegistro("3.10", "LA")), 2);
    EXPECT_EQ(r.LocalizarPosicaoTAG("PMIXGN", LinhaDoRegistro("4.00", "LA")), 0);
}
