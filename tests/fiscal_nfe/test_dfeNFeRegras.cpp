// The authority's rules checked before signing: a clean document passes, and each corrupted copy
// is refused with the rejection code the authority would answer.

#include "NFeDocs.h"
#include "Nota50Itens.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"

#include <QRegularExpression>

#include <functional>

using namespace nfetest;

namespace {

class RegrasTest : public NFeFixture {};

QString Codigos(const QList<TRegraViolada>& v)
{
    QStringList r;
    for (const TRegraViolada& x : v) r << x.Texto();
    return r.join(" | ");
}

// Written first, as the collection does before checking: the key is normalised by the writer.
QList<TRegraViolada> Verificar(TNFe& n)
{
    Escrever(n);
    return ValidarRegrasNFe(n);
}

} // namespace

TEST_F(RegrasTest, CleanDocumentsPass)
{
    TNFe a;
    NFe400(a);
    EXPECT_EQ(Codigos(Verificar(a)), "");
    TNFe b;
    NFCe400(b);
    EXPECT_EQ(Codigos(Verificar(b)), "");
    // A CPF consumer on an NFC-e is fine when it is marked as a non-contributor.
    b.Dest.CNPJCPF = "11144477735";
    b.Dest.indIEDest = inNaoContribuinte;
    EXPECT_EQ(Codigos(Verificar(b)), "");
}

TEST_F(RegrasTest, CorruptedDocumentsAreRefusedWithTheAuthorityCode)
{
    struct Caso {
        const char* nome;
        bool nfce;
        std::function<void(TNFe&)> corromper;
        int cStat;
    };
    const std::vector<Caso> casos = {
        {"PIS total off by a cent", false, [](TNFe& n) { n.Total.ICMSTot.vPIS = 1.66; }, 602},
        {"product total off by a cent", false,
         [](TNFe& n) {
             n.Total.ICMSTot.vProd = 150.01;
             n.Total.ICMSTot.vNF = 150.01;
             n.pag.Items(0).vPag = 150.01;
         },
         564},
        {"FCP total off by a cent", false, [](TNFe& n) { n.Total.ICMSTot.vFCP = 2.01; }, 861},
        {"discount not summed", false, [](TNFe& n) { n.Det.Items(0).Prod.vDesc = 5; }, 537},
        {"vNF not its parts", false,
         [](TNFe& n) {
             n.Total.ICMSTot.vNF = 149;
             n.pag.Items(0).vPag = 149;
         },
         610},
        {"item value is not quantity times unit value", false, [](TNFe& n) { n.Det.Items(1).Prod.qCom = 2; }, 629},
        {"wrong check digit", false,
         [](TNFe& n) {
             QString k = Chave();
             k[43] = QChar('0' + (k.at(43).digitValue() + 1) % 10);
             n.infNFe.ID = "NFe" + k;
         },
         253},
        {"key of another number", false, [](TNFe& n) { n.Ide.nNF = 2; }, 502},
        {"CPF consumer with indIEDest 1", false, [](TNFe& n) { n.Dest.indIEDest = inContribuinte; }, 229},
        {"NFC-e recipient as contributor", true,
         [](TNFe& n) {
             n.Dest.CNPJCPF = "11144477735";
             n.Dest.indIEDest = inContribuinte;
         },
         789},
        {"CFOP 6xxx inside the state", false, [](TNFe& n) { n.Det.Items(0).Prod.CFOP = "6102"; }, 732},
        {"CFOP 5xxx to another state", false, [](TNFe& n) { n.Ide.idDest = doInterestadual; }, 733},
        {"payments short of vNF", false, [](TNFe& n) { n.pag.Items(0).vPag = 149.99; }, 865},
        {"change missing", true, [](TNFe& n) { n.pag.vTroco = 0; }, 866},
        {"change wrong", true, [](TNFe& n) { n.pag.vTroco = 1; }, 869},
        {"internet sale without indIntermed", true, [](TNFe& n) { n.Ide.indPres = pcInternet; }, 435},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        if (c.nfce) NFCe400(n);
        else NFe400(n);
        c.corromper(n);
        const QList<TRegraViolada> v = Verificar(n);
        ASSERT_EQ(v.size(), 1) << Codigos(v).toStdString();
        EXPECT_EQ(v.first().cStat, c.cStat) << Codigos(v).toStdString();
        EXPECT_TRUE(v.first().xMotivo.startsWith(QString::fromUtf8("Rejeição: ")));
    }
    // indIntermed informed: the internet sale passes.
    TNFe n;
    NFCe400(n);
    n.Ide.indPres = pcInternet;
    n.Ide.indIntermed = iiSemIntermediador;
    EXPECT_EQ(Codigos(Verificar(n)), "");
    EXPECT_TRUE(Escrever(n).contains("<indPres>2</indPres><indIntermed>0</indIntermed><procEmi>"));
}

TEST_F(RegrasTest, RejectionTextIsTheAuthorityForm)
{
    TNFe n;
    NFe400(n);
    n.Total.ICMSTot.vProd = 150.01;
    n.Total.ICMSTot.vNF = 150.01;
    n.pag.Items(0).vPag = 150.01;
    const QList<TRegraViolada> v = Verificar(n);
    ASSERT_FALSE(v.isEmpty());
    EXPECT_EQ(v.first().Texto(),
              QString::fromUtf8("564 - Rejeição: Total do Produto / Serviço difere do somatório dos itens"));
}

// The benchmark's 50 items: each ICMSTot group written equals the sum of the item values written,
// read back from the XML text as whole cents. 0,033 x v per item leaves a half cent on every
// odd multiple, which a total rounded from the unrounded sum gets wrong.
TEST_F(RegrasTest, FiftyItemTotalsAreTheSumsOfTheItemsWritten)
{
    TNFe n;
    PreencherNota50Itens(n);
    const QString xml = Escrever(n);
    const int tot = xml.indexOf(QStringLiteral("<ICMSTot>"));
    ASSERT_GT(tot, 0);
    auto cents = [](const QString& text) {
        const QStringList parts = text.split(QLatin1Char('.'));
        return parts[0].toLongLong() * 100 +
               (parts.size() > 1 ? parts[1].leftJustified(2, QLatin1Char('0')).toLongLong() : 0);
    };
    for (const char* tag : {"vPIS", "vCOFINS", "vICMS", "vProd", "vBC"}) {
        const QRegularExpression re(QStringLiteral("<%1>([0-9.]+)</%1>").arg(QLatin1String(tag)));
        qint64 items = 0, total = -1;
        int count = 0;
        for (auto it = re.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() > tot) {
                total = cents(m.captured(1));
                break;
            }
            // vBC appears in ICMS, PIS and COFINS of each item; only the ICMS one is summed.
            if (QLatin1String(tag) == QLatin1String("vBC") && count++ % 3 != 0) continue;
            items += cents(m.captured(1));
        }
        EXPECT_EQ(total, items) << tag;
    }
    EXPECT_EQ(n.Total.ICMSTot.vPIS, rtl::Currency(58.6)); // sum of 0,033 x v, v = 11..60, each to the cent
    EXPECT_EQ(n.Total.ICMSTot.vCOFINS, rtl::Currency(269.8));
    EXPECT_EQ(Codigos(ValidarRegrasNFe(n)), QString());
}
