// The RPS writer facade, the frame every layout writer runs, the namespace attribute and the
// refusal of configuration values that would change the XML's structure.

#include "NFSeFixtures.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/model/nfsNFSe.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

namespace nfse_writer_test {
namespace {

using namespace nfse;

// Converts to std::string so that a failed gtest comparison prints readable text on both sides.
std::string S(const QString& s) { return s.toStdString(); }

// Runs f and hands back the text of its ERvdDFeException, so a refusal can be compared by its
// exact message. Another exception type isn't caught here and fails the test through gtest.
template <class F> QString Mensagem(F&& f)
{
    try {
        f();
    } catch (const ERvdDFeException& e) {
        return e.Message();
    }
    // Reached only when f threw nothing. The marker matches none of the expected messages, so a
    // refusal that stops happening shows up as a plain text mismatch.
    return QStringLiteral("(nada)");
}

// A layout writer of the tests on the base frame: the root with the namespace attribute, then a
// group with the Id attribute and two fields.
class TNFSeW_Teste : public TNFSeWClass {
public:
    using TNFSeWClass::TMoldura;
    using TNFSeWClass::TRegraID;
    explicit TNFSeW_Teste(TNFSeW* owner) : TNFSeWClass(owner)
    {
        linha.AtributoNamespace = true;
        linha.Raiz = QStringLiteral("Rps");
        linha.RaizComAtributo = true;
        // The Id becomes the digits of the RPS number followed by the series as given: "12" and
        // "B3" make "12B3".
        linha.RegraID = TRegraID::DigitosNumeroSerie;
    }
    // Public and returned by address from Moldura(), so a test can change the frame after
    // construction and the next GerarXml() works from the changed values.
    TMoldura linha;
    void NaoDefineId() { linha.RegraID = TRegraID::NaoDefine; }
    void DefTiposSempre() { linha.DefTiposDeServicoEnviar = TDefTipos::Sempre; }

protected:
    const TMoldura* Moldura() const override { return &linha; }
    // The base frame writes the root around this; only the inner group is written here. The
    // closing "/InfRps" has to match the opening group, or the text is no longer well formed.
    void GerarCorpo() override
    {
        // The attribute travels inside the group name, which is why it later shows up in the alert
        // path. Without an Identificador the attribute name falls back to "Id".
        Gerador.wGrupoNFSe(QStringLiteral("InfRps") +
                           AtributoXml(Identificador.isEmpty() ? QStringLiteral("Id") : Identificador, NFSe->InfID.ID));
        Gerador.wCampoNFSe(dfe::tcStr, QStringLiteral("#1"), QStringLiteral("Numero"), 1, 15, 1,
                           NFSe->IdentificacaoRps.Numero);
        // Unlike Numero, an empty Senha leaves neither a tag nor an alert. Wrapping the value in
        // TSegredo is what keeps it out of the alert text when it exceeds the 8 characters.
        Gerador.wCampoNFSe(dfe::tcStr, QStringLiteral("#2"), QStringLiteral("Senha"), 1, 8, 0,
                           dfe::TSegredo{NFSe->Prestador.Senha});
        Gerador.wGrupoNFSe(QStringLiteral("/InfRps"));
    }
};

// Ties one document, a facade and the test writer together. Declaration order matters: nfse is
// constructed before the two members that receive pointers and destroyed after them. A copy would
// still point into the source object, so each test builds its own.
struct Escritor {
    TNFSe nfse;
    TNFSeW facade{&nfse};
    TNFSeW_Teste w{&facade};
    Escritor()
    {
        // The test writer isn't created through SetLayOutXML(), the step that links a writer to
        // the facade's document, so the link is made by hand.
        w.NFSe = &nfse;
        w.NameSpace = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
        nfse.IdentificacaoRps.Numero = QStringLiteral("12");
        nfse.IdentificacaoRps.Serie = QStringLiteral("B3");
    }
    QString Xml() const { return w.Gerador.ArquivoFormatoXML; }
};

// xmllint's verdict on the text as a document.
bool BemFormado(const QString& xml) { return nfse_fixtures::BemFormados({xml}); }

// Every row of the shared table: the reviewed XML and, beside it, the exact alert lines.
TEST(NfseWriterGolden, EveryRowMatchesItsReviewedFiles)
{
    // The texts are collected so that one check at the end covers all of them, instead of one call
    // per row.
    QStringList xmls;
    for (const nfse_fixtures::TCasoGolden& c : nfse_fixtures::kCasosGolden) {
        SCOPED_TRACE(c.arquivo);
        const nfse_fixtures::TEscrita e = nfse_fixtures::Escrever(c);
        const QString xml = nfse_fixtures::CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        // Works on a copy because replace() changes the string in place; the alert file has the
        // same path with .alerts in place of .xml.
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, nfse_fixtures::TextoAlertas(e.alertas)));
        // The return value and the alert list must agree: a row with even one alert has to report
        // false, although its XML was still written.
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        xmls << e.xml;
    }
    QString saida;
    EXPECT_TRUE(nfse_fixtures::BemFormados(xmls, &saida)) << S(saida);
}

TEST(NfseWriterFacade, LayoutChoosesTheWriterAndThePlainOneRefuses)
{
    TNFSe n;
    TNFSeW w(&n);
    EXPECT_EQ(w.LayOutXML(), TLayOutXML::loNone);
    // Before a layout is chosen the facade already has a writer, but one with no document
    // attached.
    EXPECT_EQ(w.NFSeWClass().NFSe, nullptr);
    EXPECT_EQ(w.NFSe(), &n);

    w.SetLayOutXML(TLayOutXML::loABRASFv1);
    TNFSeWClass* primeiro = &w.NFSeWClass();
    EXPECT_EQ(primeiro->NFSe, &n);
    // These two values mark the first writer. If setting the same layout again built a new one,
    // they would be lost.
    primeiro->Prefixo4 = QStringLiteral("ns1:");
    primeiro->QuebradeLinha = QStringLiteral("\r\n");
    w.SetLayOutXML(TLayOutXML::loABRASFv1);
    EXPECT_EQ(&w.NFSeWClass(), primeiro);
    EXPECT_EQ(S(w.NFSeWClass().Prefixo4), "ns1:");

    // A different layout brings a new writer with default settings; nothing set on the former one
    // carries over. References obtained earlier belong to the former writer, so the test reads
    // only novo from here.
    w.SetLayOutXML(TLayOutXML::loABRASFv2);
    EXPECT_EQ(w.LayOutXML(), TLayOutXML::loABRASFv2);
    const TNFSeWClass& novo = w.NFSeWClass();
    EXPECT_EQ(novo.NFSe, &n);
    EXPECT_EQ(S(novo.Prefixo4), "");
    EXPECT_EQ(S(novo.QuebradeLinha), ";");
    EXPECT_EQ(S(novo.VersaoDados), "1.0");
    EXPECT_EQ(novo.VersaoNFSe, TVersaoNFSe::ve100);
    EXPECT_EQ(novo.Ambiente, dfe::taProducao);
    EXPECT_EQ(novo.Provedor, TnfseProvedor::proNenhum);
    EXPECT_FALSE(novo.Opcoes.ValidarInscricoes);
    EXPECT_EQ(novo.Opcoes.GerarTagAssinatura, TnfseTagAssinatura::taSomenteSeAssinada);

    // For these layouts the writer is the plain class, which throws on both calls and must leave
    // the generator's text empty.
    for (const TLayOutXML l : {TLayOutXML::loNone, TLayOutXML::loSigIss, TLayOutXML::loElotech}) {
        w.SetLayOutXML(l);
        EXPECT_EQ(S(Mensagem([&] { w.GerarXml(); })), "TNFSeWClass.GerarXml, não implementado") << int(l);
        EXPECT_EQ(S(Mensagem([&] { w.NFSeWClass().ObterNomeArquivo(); })),
                  "TNFSeWClass.ObterNomeArquivo, não implementado");
        EXPECT_TRUE(w.NFSeWClass().Gerador.ArquivoFormatoXML.isEmpty());
    }
}

// The writers are listed in a table of their own, apart from the base: each layout finds its
// writer by name there, and a layout without one keeps the plain class.
TEST(NfseWriterFacade, EveryLayoutFindsItsWriter)
{
    struct Caso {
        TLayOutXML layout;
        const char* escritor;
    };
    // Names are matched letter for letter against ClassName(), including the single s in
    // TNFSeW_AssesorPublico.
    const Caso casos[] = {
        {TLayOutXML::loABRASFv1, "TNFSeW_ABRASFv1"},
        {TLayOutXML::loABRASFv2, "TNFSeW_ABRASFv2"},
        {TLayOutXML::loEGoverneISS, "TNFSeW_EGoverneISS"},
        {TLayOutXML::loEL, "TNFSeW_EL"},
        {TLayOutXML::loEquiplano, "TNFSeW_Equiplano"},
        {TLayOutXML::loInfisc, "TNFSeW_Infisc"},
        {TLayOutXML::loISSDSF, "TNFSeW_ISSDSF"},
        {TLayOutXML::loGoverna, "TNFSeW_Governa"},
        {TLayOutXML::loSP, "TNFSeW_SP"},
        {TLayOutXML::loCONAM, "TNFSeW_CONAM"},
        {TLayOutXML::loAgili, "TNFSeW_Agili"},
        {TLayOutXML::loSMARAPD, "TNFSeW_SMARAPD"},
        {TLayOutXML::loIPM, "TNFSeW_IPM"},
        {TLayOutXML::loGiap, "TNFSeW_Giap"},
        {TLayOutXML::loAssessorPublico, "TNFSeW_AssesorPublico"},
        {TLayOutXML::loWebFisco, "TNFSeW_WebFisco"},
        {TLayOutXML::loLencois, "TNFSeW_Lencois"},
        {TLayOutXML::loNone, "TNFSeWClass"},
        {TLayOutXML::loSigIss, "TNFSeWClass"},
        {TLayOutXML::loElotech, "TNFSeWClass"},
    };
    TNFSe n;
    for (const Caso& c : casos) {
        // A new facade per row starts at loNone, so a row can't pass on a writer left by the
        // previous one. Setting loNone is then no change, which is why its writer still has no
        // document.
        TNFSeW w(&n);
        w.SetLayOutXML(c.layout);
        EXPECT_EQ(S(w.NFSeWClass().ClassName()), c.escritor) << int(c.layout);
        // the writer made for a layout works on the facade's document (loNone keeps the first one)
        if (c.layout != TLayOutXML::loNone) { EXPECT_EQ(w.NFSeWClass().NFSe, &n) << int(c.layout); }
    }
}

TEST(NfseWriterFrame, RunsRepeatMissingValuesAlertAndTheFileNameIsTheIdDigits)
{
    Escritor e;
    e.w.DefTipos = QStringLiteral("tipos.xsd");
    ASSERT_TRUE(e.w.GerarXml()) << S(e.w.Gerador.ListaDeAlertas.join("\n"));
    const QString xml = e.Xml();
    EXPECT_EQ(S(xml),
              "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd/tipos.xsd\"><InfRps Id=\"12B3\"><Numero>12</Numero>"
              "</InfRps></Rps>");
    EXPECT_EQ(S(e.nfse.InfID.ID), "12B3");
    EXPECT_TRUE(BemFormado(xml));
    // The settings stay as given: the second run writes the same text, once.
    EXPECT_TRUE(e.w.GerarXml());
    EXPECT_EQ(e.Xml(), xml);
    EXPECT_EQ(S(e.w.DefTipos), "tipos.xsd");

    // Numero is a required field. Emptied, it is still written as <Numero/>, GerarXml() returns
    // false, and the Id shrinks to the series alone.
    e.nfse.IdentificacaoRps.Numero.clear();
    // The second pass shows that a run clears the alerts of the one before: the list holds one
    // entry again, not two.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_FALSE(e.w.GerarXml());
        EXPECT_EQ(S(e.Xml()), "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd/tipos.xsd\"><InfRps Id=\"B3\"><Numero/>"
                              "</InfRps></Rps>");
        EXPECT_TRUE(BemFormado(e.Xml()));
        ASSERT_EQ(e.w.Gerador.ListaDeAlertas.size(), 1);
        // Groups with attributes stay in the alert path as they were written.
        EXPECT_EQ(
            S(e.w.Gerador.ListaDeAlertas[0]),
            "TAG:<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd/tipos.xsd\"><InfRps Id=\"B3\"> ID:#1/Numero() - Nenhum "
            "valor informado.");
    }

    // With this rule GerarXml() leaves InfID.ID alone, so the value set below survives. The file
    // name then keeps its digits only: "A12B3" gives "123.xml".
    e.w.NaoDefineId();
    e.nfse.InfID.ID = QStringLiteral("A12B3");
    e.w.GerarXml();
    EXPECT_EQ(S(e.w.ObterNomeArquivo()), "123.xml");
}

TEST(NfseWriterFrame, RowOptionsAndIdRules)
{
    using R = TNFSeW_Teste::TRegraID;
    // Ultimos15 joins number and series, pads with zeros on the left and keeps the last 15
    // characters. "42" and "A1" get eleven zeros; "12345678901234567" and "9" make 18 characters,
    // so the first three are dropped.
    const struct {
        R regra;
        const char *numero, *serie, *id;
    } regras[] = {
        {R::DigitosNumeroSerie, "RPS-0042", "A1", "0042A1"},
        {R::NumeroRps, "RPS-0042", "A1", "RPS-0042"},
        {R::NumeroNFSe, "RPS-0042", "A1", "2024000001"},
        {R::Ultimos15, "42", "A1",
         "00000000000"
         "42A1"},
        {R::Ultimos15, "12345678901234567", "9", "456789012345679"},
        {R::NaoDefine, "42", "A1", "anterior"},
    };
    for (const auto& r : regras) {
        Escritor e;
        e.w.linha.RegraID = r.regra;
        e.nfse.Numero = QStringLiteral("2024000001");
        // A preset Id tells the rules apart: NaoDefine must keep it, the others must overwrite it.
        e.nfse.InfID.ID = QStringLiteral("anterior");
        e.nfse.IdentificacaoRps.Numero = r.numero;
        e.nfse.IdentificacaoRps.Serie = r.serie;
        e.w.GerarXml();
        EXPECT_EQ(S(e.nfse.InfID.ID), r.id) << int(r.regra) << r.numero;
    }

    // The decimal separator stays set; suppressed decimals last for the run only.
    Escritor e;
    e.w.linha.SeparadorDecimal = QLatin1Char(',');
    e.w.linha.SuprimirDecimais = true;
    // Puts Prefixo4 on the root tag too, opening and closing. Without this option the root stays
    // <Rps> even when the namespace is declared as xmlns:ns1.
    e.w.linha.RaizPrefixada = true;
    e.w.Prefixo4 = QStringLiteral("ns1:");
    e.w.GerarXml();
    EXPECT_EQ(e.w.Gerador.Opcoes.DecimalChar, QLatin1Char(','));
    EXPECT_FALSE(e.w.Gerador.Opcoes.SuprimirDecimais);
    EXPECT_TRUE(e.Xml().startsWith(QStringLiteral("<ns1:Rps xmlns:ns1=")) &&
                e.Xml().endsWith(QStringLiteral("</ns1:Rps>")))
        << S(e.Xml());
}

TEST(NfseWriterFrame, NamespaceAttribute)
{
    // The base address and schema name are joined by exactly one slash, whether or not the address
    // ends in one. An empty schema name adds nothing, and "ns1:" loses its colon to form
    // xmlns:ns1.
    const struct {
        const char *nameSpace, *defTipos, *prefixo4, *servicoEnviar, *atributo;
    } casos[] = {
        {"http://nfse.cidade.gov.br/ws", "tipos.xsd", "", "", " xmlns=\"http://nfse.cidade.gov.br/ws/tipos.xsd\""},
        {"http://nfse.cidade.gov.br/ws/", "tipos.xsd", "", "", " xmlns=\"http://nfse.cidade.gov.br/ws/tipos.xsd\""},
        {"http://nfse.cidade.gov.br/ws", "", "", "", " xmlns=\"http://nfse.cidade.gov.br/ws\""},
        {"http://nfse.cidade.gov.br/ws", "", "ns1:", "", " xmlns:ns1=\"http://nfse.cidade.gov.br/ws\""},
        {"http://nfse.cidade.gov.br/ws", "tipos.xsd", "abc:", "",
         " xmlns:abc=\"http://nfse.cidade.gov.br/ws/tipos.xsd\""},
        // Taken from the service's schema where the writer says so.
        {"http://nfse.cidade.gov.br/ws", "tipos.xsd", "", "enviar.xsd",
         " xmlns=\"http://nfse.cidade.gov.br/ws/enviar.xsd\""},
    };
    for (const auto& c : casos) {
        Escritor e;
        e.w.NameSpace = c.nameSpace;
        e.w.DefTipos = c.defTipos;
        e.w.Prefixo4 = c.prefixo4;
        e.w.ServicoEnviar = c.servicoEnviar;
        // Tests the first character, so an empty string keeps the default mode. With Sempre,
        // ServicoEnviar takes the place of DefTipos in the attribute.
        if (*c.servicoEnviar) e.w.DefTiposSempre();
        EXPECT_TRUE(e.w.GerarXml());
        EXPECT_EQ(S(e.w.Atributo), c.atributo) << c.nameSpace << c.defTipos << c.prefixo4;
        EXPECT_TRUE(e.Xml().startsWith(QStringLiteral("<Rps") + e.w.Atributo + QStringLiteral(">")));
        EXPECT_TRUE(BemFormado(e.Xml())) << S(e.Xml());
    }
}

TEST(NfseWriterFrame, HostileConfigurationAndValues)
{
    Escritor e;
    // The series goes into the Id unfiltered, so quote, angle bracket, ampersand and apostrophe
    // all reach an attribute value and must come out escaped.
    e.nfse.IdentificacaoRps.Serie = QStringLiteral("A\"<&'");
    e.w.Prefixo4 = QStringLiteral("ns1:");
    ASSERT_TRUE(e.w.GerarXml());
    EXPECT_TRUE(e.Xml().contains(QStringLiteral("<ns1:InfRps Id=\"12A&quot;&lt;&amp;&#39;\">"))) << S(e.Xml());
    EXPECT_TRUE(BemFormado(e.Xml())) << S(e.Xml());
    EXPECT_EQ(S(TNFSeWClass::AtributoXml("Id", "Rps12")), " Id=\"Rps12\"");

    // Configuration names become part of tags, where escaping can't help, so they are refused. A
    // prefix must carry its colon: "ns1" fails where "ns1:" passes. The member pointer lets one
    // loop cover different fields.
    const struct {
        QString TNFSeWClass::*campo;
        const char *valor, *mensagem;
    } recusas[] = {
        {&TNFSeWClass::Prefixo4, "ns 1:", "Configuração do provedor inválida: Prefixo4 = \"ns 1:\""},
        {&TNFSeWClass::Prefixo4, "ns1", "Configuração do provedor inválida: Prefixo4 = \"ns1\""},
        {&TNFSeWClass::Prefixo3, "<x:", "Configuração do provedor inválida: Prefixo3 = \"<x:\""},
        {&TNFSeWClass::Identificador, "Id\"x", "Configuração do provedor inválida: Identificador = \"Id\"x\""},
    };
    for (const auto& r : recusas) {
        Escritor h;
        // A good run comes first so that there is text to lose. The refusal must then leave it
        // empty, or a caller could take the earlier document for the result of the refused run.
        ASSERT_TRUE(h.w.GerarXml());
        h.w.*r.campo = QString::fromUtf8(r.valor);
        EXPECT_EQ(S(Mensagem([&] { h.w.GerarXml(); })), r.mensagem);
        EXPECT_TRUE(h.Xml().isEmpty()) << S(h.Xml());
        EXPECT_TRUE(h.w.Gerador.ListaDeAlertas.isEmpty());
    }

    // A writer whose root needs the Id attribute's name refuses it empty too.
    Escritor semId;
    semId.w.linha.ExigeIdentificador = true;
    EXPECT_EQ(S(Mensagem([&] { semId.w.GerarXml(); })), "Configuração do provedor inválida: Identificador = \"\"");
    semId.w.Identificador = QStringLiteral("id");
    EXPECT_TRUE(semId.w.GerarXml());
    EXPECT_TRUE(semId.Xml().contains(QStringLiteral("<InfRps id=\"12B3\">"))) << S(semId.Xml());

    // A secret too long for its field: written, and its alert shows the mark only.
    e.nfse.IdentificacaoRps.Serie = QStringLiteral("B3");
    // Thirteen characters against a maximum of 8. The value is written whole, not cut, and the
    // excess is reported by the false result and one alert.
    e.nfse.Prestador.Senha = QStringLiteral("segredo-longo");
    EXPECT_FALSE(e.w.GerarXml());
    EXPECT_TRUE(e.Xml().contains(QStringLiteral("<ns1:Senha>segredo-longo</ns1:Senha>"))) << S(e.Xml());
    ASSERT_EQ(e.w.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(e.w.Gerador.ListaDeAlertas[0].endsWith(QStringLiteral("[***]."))) << S(e.w.Gerador.ListaDeAlertas[0]);
    EXPECT_FALSE(e.w.Gerador.ListaDeAlertas[0].contains(QStringLiteral("segredo")));
}

} // namespace
} // namespace nfse_writer_test
