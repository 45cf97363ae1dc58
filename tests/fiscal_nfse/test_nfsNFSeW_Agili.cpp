// The Agili RPS: its reviewed golden files of both generations and the layout's rules as one table.

#include "NFSeFixturesAgili.h"
#include "NFSeFixturesPlanos.h"
#include "fiscal/nfse/writers/nfsNFSeW_Agili.h"
#include "tests/support/Golden.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace nfse_agili_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// Tests the writer of a layout with two generations, proAgili for ve100 and proAgiliv2 for the
// later ones, whose tags and codes differ. Whole documents and their alerts are compared with
// golden files first. A table then states the rules one by one, looking at single elements,
// fragments and alerts, with SemPrefixo checking which elements lack the namespace prefix. The
// last test writes twice with one object to show that a run leaves nothing behind. PreencherAgili
// comes before EscreverAgili in each run, with the row's adjustment between them.
std::string S(const QString& s) { return s.toStdString(); }

// A golden case stands for two files, the XML and a list of alerts beside it, so a change in the
// warnings is noticed even when the document stays the same.
TEST(NfseWriterAgili, GoldenFilesByteForByte)
{
    QStringList xmls;
    for (const TCasoGoldenAgili& c : kCasosGoldenAgili) {
        SCOPED_TRACE(c.arquivo);
        TNFSe n;
        PreencherAgili(n, c.modelo);
        // No prefix is given here. Prefixed documents are covered by rows of the rules table.
        const TEscrita e = EscreverAgili(n, c.provedor, "", c.identificador);
        const QString xml = CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        // Works on a copy, because replace changes the string it is called on and xml is the path
        // just used. It swaps each ".xml" in the path, so a folder name must not contain one.
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, TextoAlertas(e.alertas)));
        // The result counts as ok exactly when there are no alerts. An alert does not stop the
        // document from being written.
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        // The returned id is the number and the series joined, in each golden case. Converting the
        // first part to std::string is what lets + join the two.
        EXPECT_EQ(S(e.id), std::string(kNumeroRps) + kSerieRps);
        // The key goes out whole, but never into an alert.
        EXPECT_FALSE(e.alertas.join(QLatin1Char('\n')).contains(QLatin1String(kChaveAgili)));
        xmls << e.xml;
    }
    QString saida;
    // Checks all documents in one call after the loop, with the checker's output shown on failure.
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

// The names of the elements written without the prefix.
QSet<QString> SemPrefixo(const QString& xml, const QString& prefixo)
{
    // A set, so a tag repeated in a list of items counts once and the result can be compared
    // directly.
    QSet<QString> r;
    // Matches opening and empty tags. A closing tag has a slash after the bracket and a
    // declaration a question mark, so neither fits. The colon belongs to the name, which keeps
    // ns1:Versao in one piece.
    static const QRegularExpression abertura(QStringLiteral("<([A-Za-z][A-Za-z0-9_.:-]*)"));
    for (auto it = abertura.globalMatch(xml); it.hasNext();) {
        const QString nome = it.next().captured(1);
        // Each string starts with the empty string, so an empty prefix would always give an empty
        // set. The caller asks just for rows that have a prefix.
        if (!nome.startsWith(prefixo)) r.insert(nome);
    }
    return r;
}

// The rows pair the generations. For example, ve100 wraps many codes in a Codigo child and writes
// them as negative numbers, so rrIntermediario is -3 there and a plain 2 later.
TEST(NfseWriterAgili, LayoutRules)
{
    using enum TnfseProvedor;
    using enum TVersaoNFSe;
    // Gives an adjustment for one municipality, which picks the tag of the activity: 5104526 and
    // 5107305 have their own, and an empty, non-numeric or other code gets
    // CodigoAtividadeEconomica.
    const auto municipio = [](const char* codigo) {
        return [codigo](TNFSe& n) {
            n.PrestadorServico.Endereco.CodigoMunicipio = QString::fromLatin1(codigo);
            // The municipal code goes before the CNAE in that tag, as the row with 010701 shows.
            // It has to be cleared for the CNAE to appear.
            n.Servico.CodigoTributacaoMunicipio.clear();
        };
    };
    // Sets the service code of the first item, so the model must have one. Four digits get a dot
    // and lose a leading zero: 0107 becomes 1.07 and 1401 becomes 14.01. A code typed with its dot
    // stays as it is, 5 stays 5 and an empty code becomes 0.
    const auto codigoItem = [](const char* codigo) {
        return [codigo](TNFSe& n) { n.Servico.ItemServico[0].CodLCServ = QString::fromLatin1(codigo); };
    };
    // The number of digits chooses the tag: 11 give Cpf and 14 give Cnpj. Twelve also give Cnpj,
    // with an alert about the length.
    const auto prestador = [](const char* documento) {
        return [documento](TNFSe& n) { n.Prestador.Cnpj = QString::fromLatin1(documento); };
    };
    // The generations treat the missing regime differently: ve100 leaves the element out, the
    // later one writes 0.
    const auto semRegime = [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum; };
    // The hyphen shows that just the digits are written, 1234, and that ve100 alone writes the
    // element.
    const auto substituida = [](TNFSe& n) { n.NfseSubstituida = QStringLiteral("123-4"); };
    // The members with a default come last, so most rows can stop after the forbidden fragments. A
    // row that needs a later member has to fill in the ones before it, which is why some carry
    // empty strings for the alert and the prefix.
    const struct {
        const char* nome;
        TnfseProvedor provedor;
        TModelo modelo;
        // Empty braces in a row leave this without a target, and the loop has to test for that
        // before calling it.
        std::function<void(TNFSe&)> ajuste;
        std::vector<std::pair<const char*, const char*>> elementos; // first element; "(none)": left out
        std::vector<const char*> contem, naoContem;
        // Empty means that the row makes no claim about alerts, not that there are none.
        const char* alerta = ""; // in some alert line
        const char* prefixo = "";
        // Without a value the row names no version. The ve110 row needs one because proAgiliv2
        // covers more than one version, and ve110 leaves out the CodigoCnae of the items.
        std::optional<TVersaoNFSe> versao = {};
        const char* quebra = ";"; // QuebradeLinha
    } casos[] = {
        {"empty taker, ve100",
         proAgili,
         TModelo::TomadorVazio,
         {},
         {{"Tomador", ""}},
         {"</Rps><Tomador/><Intermediario>"},
         {"DadosTomador", "LocalEndereco"}},
        {"empty taker, later",
         proAgiliv2,
         TModelo::TomadorVazio,
         {},
         {{"Tomador", ""}},
         {"</IdentificacaoPrestador><Tomador/><Intermediario>"},
         {"DadosTomador"}},
        {"taker abroad",
         proAgili,
         TModelo::TomadorExterior,
         {},
         {{"LocalEndereco", "2"}, {"RazaoSocial", "Global Trading Inc."}},
         {"<EnderecoExterior><Descricao>Fifth "
          "Avenue</Descricao><Pais><CodigoPaisBacen>2496</CodigoPaisBacen><Descricao>Estados "
          "Unidos</Descricao></Pais></EnderecoExterior>"},
         {"IdentificacaoTomador", "<Endereco>", "<Cep>"}},
        {"taker abroad without a country: the code still goes",
         proAgiliv2,
         TModelo::TomadorExterior,
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 0; },
         {{"CodigoPaisBacen", "0"}},
         {},
         {},
         "CodigoPaisBacen"},
        {"taker at home",
         proAgiliv2,
         TModelo::Completo,
         {},
         {{"LocalEndereco", "1"}, {"CodigoMunicipio", "3550308"}, {"CodigoPais", "1058"}},
         {"<IdentificacaoTomador><CpfCnpj><Cnpj>98765432000198</Cnpj></CpfCnpj><InscricaoMunicipal>998877</"
          "InscricaoMunicipal></IdentificacaoTomador>"},
         {"EnderecoExterior", "<Municipio>"}},
        {"5104526, ve100: its tag and no CNAE in the items",
         proAgili,
         TModelo::Completo,
         municipio("5104526"),
         {{"CodigoCnaeAtividadeEconomica", "62.0.1-5.01"}, {"CodigoCnae", "(none)"}},
         {},
         {"<CodigoAtividadeEconomica>"}},
        {"5104526, later",
         proAgiliv2,
         TModelo::Completo,
         municipio("5104526"),
         {{"CodigoCnaeAtividadeEconomica", "6201-5/01"}, {"CodigoCnae", "6201501"}},
         {},
         {}},
        {"5107305",
         proAgili,
         TModelo::Completo,
         municipio("5107305"),
         {{"ItemLei116AtividadeEconomica", "62.0.1-5.01"}, {"CodigoCnae", "62.0.1-5.01"}},
         {},
         {"<CodigoAtividadeEconomica>"}},
        {"empty provider municipality: any other, and the whole RPS",
         proAgili,
         TModelo::Completo,
         municipio(""),
         {{"CodigoAtividadeEconomica", "62.0.1-5.01"}},
         {"<Versao>1.00</Versao></InfDeclaracaoPrestacaoServico></Rps>"},
         {}},
        {"non-numeric provider municipality",
         proAgiliv2,
         TModelo::Completo,
         municipio("VG-MT"),
         {{"CodigoAtividadeEconomica", "6201-5/01"}},
         {"</ListaServico></InfDeclaracaoPrestacaoServico></Rps>"},
         {}},
        {"municipal code before the CNAE",
         proAgili,
         TModelo::Completo,
         {},
         {{"CodigoAtividadeEconomica", "010701"}},
         {},
         {}},
        {"CNAE of six digits goes bare",
         proAgili,
         TModelo::Completo,
         [](TNFSe& n) {
             // Otherwise the municipal code would fill the tag and the CNAE would not be seen.
             n.Servico.CodigoTributacaoMunicipio.clear();
             // One digit short of a full code, so the punctuation is not applied. The seven digits
             // 6201501 would become 62.0.1-5.01 in ve100 and 6201-5/01 later.
             n.Servico.CodigoCnae = QStringLiteral("620150");
         },
         {{"CodigoAtividadeEconomica", "620150"}},
         {},
         {}},
        {"item 0107", proAgili, TModelo::Completo, codigoItem("0107"), {{"ItemLei116", "1.07"}}, {}, {}},
        {"item 1401", proAgiliv2, TModelo::Completo, codigoItem("1401"), {{"ItemLei116", "14.01"}}, {}, {}},
        {"item 14.01 as typed", proAgili, TModelo::Completo, codigoItem("14.01"), {{"ItemLei116", "14.01"}}, {}, {}},
        {"empty item code", proAgili, TModelo::Completo, codigoItem(""), {{"ItemLei116", "0"}}, {}, {}},
        {"item 5", proAgiliv2, TModelo::Completo, codigoItem("5"), {{"ItemLei116", "5"}}, {}, {}},
        {"no special regime, ve100: no group",
         proAgili,
         TModelo::Completo,
         semRegime,
         {{"RegimeEspecialTributacao", "(none)"}},
         {},
         {}},
        {"no special regime, later: 0",
         proAgiliv2,
         TModelo::Completo,
         semRegime,
         {{"RegimeEspecialTributacao", "0"}},
         {},
         {}},
        {"regime code of two characters, ve100",
         proAgili,
         TModelo::Completo,
         {},
         {},
         {"<RegimeEspecialTributacao><Codigo>-6</Codigo></RegimeEspecialTributacao>"},
         {},
         "Codigo() - Tamanho maior que o máximo permitido [-6]"},
        {"replaced note, ve100",
         proAgili,
         TModelo::Completo,
         substituida,
         {{"NfseSubstituida", "1234"}},
         {"</IdentificacaoPrestador><NfseSubstituida>1234</NfseSubstituida><Rps>"},
         {}},
        {"replaced note, later: never",
         proAgiliv2,
         TModelo::Completo,
         substituida,
         {{"NfseSubstituida", "(none)"}},
         {},
         {}},
        {"provider CPF", proAgili, TModelo::Completo, prestador("123.456.789-09"), {{"Cpf", "12345678909"}}, {}, {}},
        {"provider CNPJ",
         proAgili,
         TModelo::Completo,
         prestador("11.222.333/0001-81"),
         {},
         {"<ChaveDigital>A1B2C3D4E5F60718293A4B5C6D7E8F90</ChaveDigital><CpfCnpj><Cnpj>11222333000181</Cnpj>"},
         {}},
        {"twelve digits: Cnpj with its length alert",
         proAgili,
         TModelo::Completo,
         prestador("112223330001"),
         {},
         {"<IdentificacaoPrestador><ChaveDigital>A1B2C3D4E5F60718293A4B5C6D7E8F90</"
          "ChaveDigital><CpfCnpj><Cnpj>112223330001</Cnpj>"},
         {},
         "Cnpj(CNPJ(MF)) - Tamanho menor que o mínimo permitido [112223330001]"},
        {"short key: alerted without its value",
         proAgiliv2,
         TModelo::Completo,
         [](TNFSe& n) { n.Prestador.ChaveAcesso = QStringLiteral("curta"); },
         {{"ChaveDigital", "curta"}},
         {},
         {},
         "ChaveDigital() - Tamanho menor que o mínimo permitido [***]"},
        {"default namespace",
         proAgiliv2,
         TModelo::Completo,
         {},
         {},
         {"<Rps "
          "xmlns=\"http://www.agili.com.br/nfse/"
          "servico_enviar_lote_rps_envio.xsd\"><InfDeclaracaoPrestacaoServico><Rps>"},
         {"ns1:"}},
        {"prefix ns1:, ve100",
         proAgili,
         TModelo::Completo,
         {},
         {{"ns1:Versao", "1.00"}},
         {"<Rps "
          "xmlns:ns1=\"http://www.agili.com.br/nfse/"
          "servico_enviar_lote_rps_envio.xsd\"><ns1:InfDeclaracaoPrestacaoServico><ns1:IdentificacaoPrestador>",
          "<MunicipioIncidencia><ns1:CodigoMunicipioIBGE>5108402</ns1:CodigoMunicipioIBGE></MunicipioIncidencia>",
          "</ns1:InfDeclaracaoPrestacaoServico></Rps>"},
         {},
         "",
         "ns1:"},
        {"prefix ns1:, later",
         proAgiliv2,
         TModelo::Completo,
         {},
         {{"ns1:MunicipioIncidencia", "5108402"}},
         {"<Rps xmlns:ns1=", "<ns1:Rps><ns1:IdentificacaoRps>"},
         {},
         "",
         "ns1:"},
        {"ve100 codes",
         proAgili,
         TModelo::Completo,
         {},
         {{"Tipo", "-2"},
          {"OptanteMEISimei", "0"},
          {"ISSQNRetido", "0"},
          {"ValorIrrf", "22.50"},
          {"ValorISSQNRecolher", "75.00"},
          {"Observacao", "Pedido 4471"}},
         {"<ResponsavelISSQN><Codigo>-1</Codigo></ResponsavelISSQN>",
          "<ExigibilidadeISSQN><Codigo>-1</Codigo></ExigibilidadeISSQN>"},
         {"<IssRetido>", "<ValorIr>", "<ResponsavelRetencao>", "<ExigibilidadeIss>"},
         "Tipo(Tipo do RPS) - Tamanho maior que o máximo permitido [-2]"},
        {"later codes",
         proAgiliv2,
         TModelo::Completo,
         {},
         {{"Tipo", "1"},
          {"IssRetido", "0"},
          {"ExigibilidadeIss", "1"},
          {"ResponsavelRetencao", "(none)"},
          {"ValorIr", "22.50"},
          {"ValorDeducaoConstCivil", "0.00"}},
         {},
         {"<ISSQNRetido>", "<ValorIrrf>", "ValorISSQNRecolher", "<Versao>", "<Observacao>"}},
        {"later, withheld: the withholder",
         proAgiliv2,
         TModelo::IssRetido,
         [](TNFSe& n) { n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rrIntermediario; },
         {{"IssRetido", "1"}, {"ResponsavelRetencao", "2"}},
         {},
         {}},
        {"ve100, withheld by the intermediary",
         proAgili,
         TModelo::IssRetido,
         [](TNFSe& n) { n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rrIntermediario; },
         {{"ISSQNRetido", "1"}},
         {"<ResponsavelISSQN><Codigo>-3</Codigo></ResponsavelISSQN>"},
         {}},
        {"Simples: no ISS to collect",
         proAgili,
         TModelo::Completo,
         [](TNFSe& n) { n.OptanteSimplesNacional = TnfseSimNao::snSim; },
         {{"OptanteSimplesNacional", "1"}, {"ValorISSQNRecolher", "(none)"}},
         {},
         {}},
        {"ve110 has no ve200 CNAE",
         proAgiliv2,
         TModelo::Completo,
         {},
         {{"CodigoCnae", "(none)"}},
         {},
         {},
         "",
         "",
         ve110},
        {"items: unit values and the line break",
         proAgili,
         TModelo::Itens,
         [](TNFSe& n) { n.Servico.ItemServico[1].Discriminacao = QStringLiteral("Treinamento;Turma A"); },
         {},
         {"<Discriminacao>Treinamento|Turma "
          "A</Discriminacao><CodigoCnae>62.0.1-5.01</CodigoCnae><ItemLei116>1.07</ItemLei116><Quantidade>2.5000</"
          "Quantidade><ValorServico>240.00</ValorServico><ValorDesconto>0.00</ValorDesconto>"},
         {},
         "CodigoCnae(Código CNAE) - Tamanho maior que o máximo permitido [62.0.1-5.01]",
         "",
         {},
         "|"},
        {"no items: an empty list",
         proAgiliv2,
         TModelo::Completo,
         [](TNFSe& n) { n.Servico.ItemServico.Clear(); },
         {},
         {"<ListaServico></ListaServico>"},
         {"DadosServico"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new document for each row, because the adjustments change it in place.
        TNFSe n;
        PreencherAgili(n, c.modelo);
        // Calling an empty std::function throws, so rows without an adjustment skip this step.
        if (c.ajuste) c.ajuste(n);
        TEscrita r;
        // A throw ends the whole test here, leaving the remaining rows unrun, because r would hold
        // nothing worth checking.
        ASSERT_NO_THROW(r = EscreverAgili(n, c.provedor, c.prefixo, "", c.versao, c.quebra));
        // Looks at the first element with the tag. An empty string stands for an element without
        // content and "(none)" for one that is not there, so the two are told apart.
        for (const auto& [tag, valor] : c.elementos)
            EXPECT_EQ(S(Elemento(r.xml, QString::fromLatin1(tag))), valor) << tag;
        // Read as UTF-8 because fragments may hold accented letters. On failure the whole document
        // is printed with the fragment.
        for (const char* t : c.contem) EXPECT_TRUE(r.xml.contains(QString::fromUtf8(t))) << t << "\n" << S(r.xml);
        for (const char* t : c.naoContem) EXPECT_FALSE(r.xml.contains(QString::fromUtf8(t))) << t;
        const QString alertas = r.alertas.join(QLatin1Char('\n'));
        // Tests the first character, so an empty string skips the check. The lines are joined
        // beforehand, and the text may be in any of them.
        if (*c.alerta) { EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << S(alertas); }
        // Holds for rows with and without an expected alert, so it needs no column of its own.
        EXPECT_EQ(r.ok, r.alertas.isEmpty());
        if (*c.prefixo) {
            const QSet<QString> sem = SemPrefixo(r.xml, QString::fromLatin1(c.prefixo));
            // The root Rps goes without the prefix in both generations. In ve100
            // MunicipioIncidencia does too, although its child CodigoMunicipioIBGE has the prefix.
            // Comparing whole sets also catches an element that loses its prefix by mistake.
            const QSet<QString> esperado =
                c.provedor == proAgili ? QSet<QString>{QStringLiteral("Rps"), QStringLiteral("MunicipioIncidencia")}
                                       : QSet<QString>{QStringLiteral("Rps")};
            EXPECT_EQ(sem, esperado);
        }
    }
}

// Uses the class directly instead of EscreverAgili, so that the same writer can be run a second
// time.
TEST(NfseWriterAgili, RunsRepeatWithTheSendingSchema)
{
    TNFSe n;
    PreencherAgili(n, TModelo::Completo);
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loAgili);
    // Taken after the layout is set, since that decides the class it refers to, and kept for both
    // runs.
    TNFSeWClass& c = w.NFSeWClass();
    // Passing "Id" here makes the inner Rps carry an attribute, which the table rows leave out by
    // giving an empty identifier.
    Configurar(c, TnfseProvedor::proAgiliv2, "", "Id");
    c.NameSpace = QString::fromLatin1(kNameSpaceAgili);
    c.ServicoEnviar = QString::fromLatin1(kServicoEnviarAgili);
    // The version is set by hand here, while the table rows hand theirs to EscreverAgili.
    c.VersaoNFSe = TVersaoNFSe::ve200;
    const TEscrita primeira = Escrever(n, w);
    // Nothing is reset between the runs, so anything the first one left in the writer would show
    // in this one.
    const TEscrita segunda = Escrever(n, w);
    EXPECT_EQ(S(segunda.xml), S(primeira.xml));
    // Alerts must start afresh with each run. If they piled up, the second list would be longer
    // wherever the first has an entry.
    EXPECT_EQ(segunda.alertas, primeira.alertas);
    // The schema is the sending one whatever DefTipos holds.
    EXPECT_TRUE(primeira.xml.startsWith(
        QStringLiteral("<Rps xmlns=\"http://www.agili.com.br/nfse/servico_enviar_lote_rps_envio.xsd\">")));
    // The attribute puts rps before the number and series, giving rps123A1, and sits on the inner
    // Rps and not on the root.
    EXPECT_TRUE(primeira.xml.contains(QStringLiteral("<Rps Id=\"rps123A1\"><IdentificacaoRps>")));
    // Digits alone make the file name, so 123A1 becomes 1231, with the 1 taken from the series.
    EXPECT_EQ(S(c.ObterNomeArquivo()), "1231.xml");
}

} // namespace
} // namespace nfse_agili_writer_test
