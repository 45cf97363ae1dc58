// The TXT import reader: whole documents through the writer's TXT rendering, the record rules,
// and bad input.

#include "NFeDocs.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"

#include <QTemporaryDir>
#include <functional>

using namespace nfetest;

namespace {

// What the TXT format carries of the 4.00 golden document: a cash payment instead of the card,
// and no technical responsible (their groups have no records the writer fills).
void NFe400Txt(TNFe& n) {
    NFe400(n);
    n.pag.Clear();
    TpagCollectionItem& p = n.pag.New();
    p.indPag = ipPrazo;
    p.tPag = fpDinheiro;
    p.vPag = 150;
    n.infRespTec = TinfRespTec();
}

QString EscreverTxt(TNFe& n, QString* xml = nullptr) {
    TNFeW w(n);
    w.Opcoes().GerarTagAssinatura = dfe::taSempre;
    w.Opcoes().GerarTXTSimultaneamente = true;
    w.GerarXml();
    if (xml) *xml = w.Gerador().ArquivoFormatoXML;
    return w.Gerador().ArquivoFormatoTXT;
}

// Reads the lines into a fresh reader; the model is n.
bool LerLinhas(TNFe& n, const QStringList& linhas) {
    TNFeRTXT r(n);
    r.ConteudoArquivo = linhas;
    return r.LerTxt();
}

class NFeRTXTTest : public NFeFixture {};

} // namespace

TEST_F(NFeRTXTTest, WrittenTxtReadIntoAFreshModelWritesTheSameXml) {
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> preencher;
        const char* schema;
    };
    const Caso casos[] = {{"4.00", NFe400Txt, "nfe_v4.00.xsd"}, {"3.10", NFe310, "nfe_v3.10.xsd"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe original;
        c.preencher(original);
        QString xml;
        const QString txt = EscreverTxt(original, &xml);
        ASSERT_TRUE(txt.startsWith("NOTA FISCAL|1\r\nA|" + QString(c.nome) + "|NFe" + Chave())) << txt.toStdString();

        TNFe lido;
        lido.signature.DigestValue = original.signature.DigestValue;
        lido.signature.SignatureValue = original.signature.SignatureValue;
        lido.signature.X509Certificate = original.signature.X509Certificate;
        ASSERT_TRUE(LerLinhas(lido, txt.split("\r\n"))) << txt.toStdString();
        QString xml2;
        EscreverTxt(lido, &xml2);
        EXPECT_EQ(xml2, xml) << txt.toStdString();
        EXPECT_EQ(SchemaErrors(xml2, c.schema), "");
    }
}
