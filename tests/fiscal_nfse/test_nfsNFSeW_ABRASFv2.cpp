// The ABRASF version 2 RPS writer: the edge cases of the declaration and of its service group,
// the secret values, and every provider of the layout on the full document (its golden files run
// with the other writers').

#include "NFSeEdgeCases.h"
#include "NFSeFixtures.h"
#include "fiscal/nfse/writers/ProvidersABRASFv2.h"
#include "fiscal/nfse/writers/nfsNFSeW_ABRASFv2.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_abrasf2_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// Checks the writer of the declaration layout, in which an inner Rps sits inside
// InfDeclaracaoPrestacaoServico. Two tables go through VerificarCaso, one for the declaration and
// its parties and one for the service group. Other tests need the written result itself and get it
// from EscreverV2, or build a TNFSeW by hand when the same object must run twice. The final sweep
// compares each unnamed provider with the layout's plain document and lists the named providers
// that the layout table routes elsewhere.
std::string S(const QString& s) { return s.toStdString(); }

// Fixes the layout and hands the result back, for the tests that count elements or look at the
// alerts one by one. Since the layout is not looked up from the provider, any provider's branches
// can be reached.
TEscrita EscreverV2(TnfseProvedor provedor, TModelo modelo, const TAjuste& ajuste)
{
    return EscreverCaso(TLayOutXML::loABRASFv2, provedor, modelo, ajuste);
}

// Shared by the tests below, at namespace scope because both tables, the item loop and the sweep
// use it.
const auto semAjuste = [](TNFSe&, TNFSeWClass&) {};

// Several rows, proActcon among them, use providers that the layout table sends to another writer.
// They work because the closing loop names the layout itself.
TEST(NfseABRASFv2, EdgeCasesOfTheDeclaration)
{
    using enum TnfseProvedor;
    // The competence has three forms. For an unlisted provider it is text of at least 19
    // characters, written even when short but with an alert. For proWebISSv2 it is a mandatory
    // date, and a value that is no date leaves an empty element and an alert. For proCenti it is
    // an optional date and time, and a value that is no date leaves no element but still an alert.
    const TCasoBorda casos[] = {
        {"tipo nenhum: sem o Rps interno, com a raiz",
         proABRASFv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.IdentificacaoRps.Tipo = TnfseTipoRPS::trNenhum; },
         {"<Rps xmlns=\"http://www.abrasf.org.br/nfse/tipos_v03.xsd\"><InfDeclaracaoPrestacaoServico><Competencia>",
          "</InfDeclaracaoPrestacaoServico></Rps>"},
         {"IdentificacaoRps", "DataEmissao"},
         {}},
        {"fora das listas: competência em texto de 19 caracteres, Rps sem atributo sem Identificador",
         proABRASFv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass& w) {
             // Exactly 19 characters, the shortest text that raises no length alert. The 2026-03
             // of the next row has seven.
             n.Competencia = QStringLiteral("2026-03-01T00:00:00");
             // Without a name for the attribute the whole attribute must go. Writing just the
             // value would leave a nameless ="..." in the tag.
             w.Identificador.clear();
         },
         {"<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>",
          "</Rps><Competencia>2026-03-01T00:00:00</Competencia><Servico>"},
         {"Id="},
         {}},
        {"fora das listas: competência curta é texto com alerta",
         proABRASFv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Competencia = QStringLiteral("2026-03"); },
         {"<Competencia>2026-03</Competencia>"},
         {},
         {" ID:#4/Competencia(Data de emissão) - Tamanho menor que o mínimo permitido [2026-03]."}},
        {"competência em data",
         proWebISSv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Competencia = QStringLiteral("2026-02-01"); },
         {"<Competencia>2026-02-01</Competencia>"},
         {},
         {}},
        {"competência em data que não é data: vazia e alerta",
         proWebISSv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Competencia = QStringLiteral("fevereiro"); },
         {"<Competencia/>"},
         {},
         {" ID:#4/Competencia(Data de emissão) - Nenhum valor informado."}},
        {"competência em data e hora",
         proCenti,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Competencia = QStringLiteral("2026-02-01T08:09:10"); },
         {"</Rps><Competencia>2026-02-01T08:09:10</Competencia><Servico>"},
         {},
         {}},
        {"competência opcional que não é data: alerta em vez de sumir",
         proCenti,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Competencia = QStringLiteral("fevereiro"); },
         {},
         {"Competencia>"},
         {" ID:#4/Competencia(Data de emissão) - Conteúdo inválido."}},
        {"Pronimv2: inteiros sem decimais, sem Id, raiz simples, país só do município 9999999",
         proPronimv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Tomador.Endereco.CodigoPais = 1058; },
         {"<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>", "<ValorServicos>1500</ValorServicos>",
          "<ValorPis>9.75</ValorPis>", "<ValorIr>22.50</ValorIr>"},
         {"Id=", "CodigoPais", "1500.00"},
         {}},
        {"Pronimv2: país do tomador do exterior",
         proPronimv2,
         TModelo::TomadorExterior,
         [](TNFSe& n, TNFSeWClass&) { n.Tomador.Endereco.CodigoPais = 2496; },
         {"<Uf>EX</Uf><CodigoPais>2496</CodigoPais><Cep>10118</Cep>"},
         {},
         {" ID:#45/Cep(CEP) - Tamanho menor que o mínimo permitido [10118]."}},
        {"Virtual com CPF do intermediário: Cpf preenchido, Cnpj vazio e um alerta",
         proVirtual,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.IntermediarioServico.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {"<IdentificacaoIntermediario><CpfCnpj><Cpf>12345678909</Cpf><Cnpj/></CpfCnpj>"},
         {},
         {" ID:#49/Cnpj() - Nenhum valor informado."}},
        {"ISSJoinville com tomador do exterior: NIF e endereço no exterior",
         proISSJoinville,
         TModelo::TomadorExterior,
         [](TNFSe& n, TNFSeWClass&) {
             // Given so that its absence means something: this provider leaves
             // IdentificacaoTomador out for a taker abroad even when a document is present.
             n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
             // Takes the place of the identification group as the first child of TomadorServico.
             n.Tomador.NifTomador = QStringLiteral("NIF-778");
             // Goes into EnderecoExterior, which replaces Endereco as a whole, with the street
             // alone as the complete address.
             n.Tomador.Endereco.CodigoPais = 2496;
         },
         {"<TomadorServico><NifTomador>NIF-778</NifTomador><RazaoSocial>Global Trading Inc.</RazaoSocial>"
          "<EnderecoExterior><CodigoPais>2496</CodigoPais><EnderecoCompletoExterior>Fifth Avenue"
          "</EnderecoCompletoExterior></EnderecoExterior><Contato>"},
         {"IdentificacaoTomador", "<Endereco>"},
         {}},
        {"tomador sem UF: sem identificação mesmo com o CNPJ",
         proABRASFv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Tomador.Endereco.UF.clear(); },
         {"<Tomador><RazaoSocial>Padaria Pao Quente Ltda</RazaoSocial><Endereco>"},
         {"IdentificacaoTomador", "98765432000198"},
         {}},
        {"Sigep: R1, sem série, CO e a exigibilidade de dois caracteres sem alertas",
         proSigep,
         TModelo::Completo,
         semAjuste,
         {"<IdentificacaoRps><Numero>123</Numero><Tipo>R1</Tipo></IdentificacaoRps>", "<Status>CO</Status>",
          "<ExigibilidadeISS>01</ExigibilidadeISS>"},
         {"<Serie>", "IssRetido", "CodigoPais", "Competencia"},
         {}},
        {"ISSDigital com lote: o número na raiz, lote e número no Rps interno",
         proISSDigital,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) {
             // The lot number changes three places. The root gets the RPS number as Id instead of
             // the namespace, the inner Rps gets 9 and 123 joined as 9123, and the declaration
             // gets 11222333000181, 123456, 9 and 123 joined as 112223330001811234569123.
             n.NumeroLote = QStringLiteral("9");
             // Short enough to raise no alert. The password of 300 characters further down goes
             // over the limit.
             n.Prestador.Senha = QStringLiteral("s3nha");
             n.Prestador.FraseSecreta = QStringLiteral("frase");
         },
         {"<Rps Id=\"123\"><InfDeclaracaoPrestacaoServico Id=\"112223330001811234569123\" "
          "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Rps Id=\"9123\">",
          "<Senha>s3nha</Senha><FraseSecreta>frase</FraseSecreta>"},
         {"tipos_v03"},
         {}},
        {"Tecnos com número que não é inteiro: 1 em 16 dígitos",
         ProTecnos,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) {
             // "A-7" is not an integer, so 1 stands in for it, padded to 0000000000000001. The
             // declaration's Id is then the digit 1, the 14 digits 11222333000181 and these 16,
             // which makes 31 characters.
             n.IdentificacaoRps.Numero = QStringLiteral("A-7");
             // Eleven characters, within the limit of 15 for this provider, so the row stays free
             // of the alert that the next one is about. There the name has 23 characters and is
             // written whole all the same.
             n.PrestadorServico.RazaoSocial = QStringLiteral("Sistemas ME");
         },
         {"Id=\"1112223330001810000000000000001\""},
         {},
         {}},
        {"Tecnos: razão social acima de 15 caracteres é escrita e alerta",
         ProTecnos,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.PrestadorServico.RazaoSocial = QStringLiteral("Sistemas de Gestao Ltda"); },
         {"<RazaoSocial>Sistemas de Gestao Ltda</RazaoSocial><InscricaoMunicipal>"},
         {},
         {" ID:#35/RazaoSocial(Razão Social ou Nome) - Tamanho maior que o máximo permitido [Sistemas de Gestao "
          "Ltda]."}},
        {"fintelISS na versão 2.01: TomadorServico",
         profintelISS,
         TModelo::Itens,
         [](TNFSe&, TNFSeWClass& w) { w.VersaoDados = QStringLiteral("2.01"); },
         {"<TomadorServico><IdentificacaoTomador>", "</TomadorServico>"},
         {"<Tomador>"},
         {}},
        {"Identificador vazio onde o provedor o espera: sem atributo sem nome",
         proDeISS,
         TModelo::Completo,
         [](TNFSe&, TNFSeWClass& w) { w.Identificador.clear(); },
         {"<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"},
         {"=\"dec", "=\"rps"},
         {}},
        {"Giss sem tomador: nada",
         proGiss,
         TModelo::TomadorVazio,
         semAjuste,
         {"</Prestador><Intermediario>"},
         {"Tomador"},
         {}},
        {"Actcon sem tomador: TomadorServico vazio",
         proActcon,
         TModelo::TomadorVazio,
         semAjuste,
         {"</Prestador><TomadorServico/><Intermediario>"},
         {},
         {}},
    };
    for (const TCasoBorda& c : casos) VerificarCaso(TLayOutXML::loABRASFv2, c);
}

// A table covers the rules of a single group, and the loop after it covers the two providers that
// write one group for each item.
TEST(NfseABRASFv2, CasesOfTheServiceGroup)
{
    using enum TnfseProvedor;
    // For proSystemPro and profintelISS the items produce the Servico groups, so an empty list
    // must leave no group at all, not an empty one.
    const auto semItens = [](TNFSe& n, TNFSeWClass&) { n.Servico.ItemServico.Clear(); };
    // Builds an adjustment from a code. The pointer is captured by value because the parameter is
    // gone when the inner function runs, and the text must outlive the table, as string literals
    // do.
    const auto item = [](const char* codigo) {
        return [codigo](TNFSe& n, TNFSeWClass&) { n.Servico.ItemListaServico = QString::fromLatin1(codigo); };
    };
    // Two rules return in many rows. ResponsavelRetencao normally follows just when IssRetido is
    // 1, but proProdata, proVirtual and proVersaTecnologia write it with 2 as well. The rate has
    // four decimals, 0.0500, except for proSimplISSv2, which writes 0.05.
    const TCasoBorda casos[] = {
        {"SystemPro sem itens: nenhum Servico",
         proSystemPro,
         TModelo::Itens,
         semItens,
         {"</Rps><Competencia>"},
         {"<Servico>"},
         {}},
        {"fintelISS sem itens: nenhum Servico",
         profintelISS,
         TModelo::Itens,
         semItens,
         {"ListaServicos"},
         {"<Servico>"},
         {}},
        {"Goiania: sem os códigos do serviço, tributação obrigatória",
         proGoiania,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Servico.CodigoTributacaoMunicipio.clear(); },
         {"</Valores><CodigoTributacaoMunicipio/><Discriminacao>"},
         {"IssRetido", "ResponsavelRetencao", "ItemListaServico", "CodigoCnae", "ExigibilidadeISS",
          "MunicipioIncidencia", "Aliquota", "ValorIss"},
         {" ID:#31/CodigoTributacaoMunicipio(Codigo de tributação pelo ISSQN do municipio) - Nenhum valor informado."}},
        {"Goiania optante: a alíquota",
         proGoiania,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.OptanteSimplesNacional = TnfseSimNao::snSim; },
         {"<Aliquota>0.0500</Aliquota></Valores>"},
         {},
         {}},
        {"Vitoria: o item com zero à esquerda sem ele",
         proVitoria,
         TModelo::Completo,
         item("01.07"),
         {"<ItemListaServico>1.07</ItemListaServico>"},
         {},
         {}},
        {"Vitoria: o item sem zero como está",
         proVitoria,
         TModelo::Completo,
         item("14.01"),
         {"<ItemListaServico>14.01</ItemListaServico>"},
         {},
         {}},
        {"ISS não retido: sem responsável",
         proABRASFv2,
         TModelo::Completo,
         semAjuste,
         {"<IssRetido>2</IssRetido><ItemListaServico>"},
         {"ResponsavelRetencao"},
         {}},
        {"ISS retido: com responsável",
         proABRASFv2,
         TModelo::IssRetido,
         semAjuste,
         {"<IssRetido>1</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao>"},
         {},
         {}},
        {"Prodata: responsável sempre",
         proProdata,
         TModelo::Completo,
         semAjuste,
         {"<IssRetido>2</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao>"},
         {},
         {}},
        {"Virtual: responsável sempre",
         proVirtual,
         TModelo::Completo,
         semAjuste,
         {"<IssRetido>2</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao>"},
         {},
         {" ID:#49/Cpf() - Nenhum valor informado."}},
        {"VersaTecnologia: responsável sempre",
         proVersaTecnologia,
         TModelo::Completo,
         semAjuste,
         {"<IssRetido>2</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao>"},
         {},
         {}},
        {"fora das listas: opcionais a zero de fora, alíquota de quatro casas, condicionado primeiro",
         proABRASFv2,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) {
             // The two discounts differ, 10 and 5, so the expected text shows which comes first.
             // Here it is the conditional one, while proSimplISSv2 puts the unconditional one
             // first.
             n.Servico.Valores.DescontoCondicionado = Currency(10);
             // Must not be zero, since this provider drops optional amounts of zero, as the
             // forbidden list shows for ValorDeducoes and ValorInss.
             n.Servico.Valores.DescontoIncondicionado = Currency(5);
         },
         {"<ValorCsll>15.00</ValorCsll><ValorIss>75.00</ValorIss><Aliquota>0.0500</Aliquota>"
          "<DescontoCondicionado>10.00</DescontoCondicionado><DescontoIncondicionado>5.00</DescontoIncondicionado></"
          "Valores>"},
         {"ValorDeducoes", "ValorInss", "OutrasRetencoes", "BaseCalculo"},
         {}},
        {"SimplISSv2: outras retenções e o total de tributos depois das retenções",
         proSimplISSv2,
         TModelo::Completo,
         semAjuste,
         {"<ValorCsll>15.00</ValorCsll><OutrasRetencoes>0.00</OutrasRetencoes><ValTotTributos>0.00</ValTotTributos>"
          "<ValorIss>75.00</ValorIss><Aliquota>0.05</Aliquota><DescontoIncondicionado>0.00</DescontoIncondicionado>"
          "<DescontoCondicionado>0.00</DescontoCondicionado></Valores>"},
         {},
         {}},
    };
    for (const TCasoBorda& c : casos) VerificarCaso(TLayOutXML::loABRASFv2, c);

    // Three items, three groups, each with its own amounts and the document's codes.
    for (const TnfseProvedor p : {proSystemPro, profintelISS}) {
        const TEscrita e = EscreverV2(p, TModelo::Itens, semAjuste);
        // The brackets keep the count exact: ListaServicos and the closing tags do not match.
        EXPECT_EQ(e.xml.count(QStringLiteral("<Servico>")), 3) << S(e.xml);
        // The same code three times, because it is taken from the document and repeated in each
        // group.
        EXPECT_EQ(e.xml.count(QStringLiteral("<ItemListaServico>01.07</ItemListaServico>")), 3);
        // The tax belongs to the item: 15.00 is 5 percent of the 300.00 beside it. The zero
        // deduction is written here, although an unlisted provider would drop it.
        EXPECT_TRUE(
            e.xml.contains(QStringLiteral("<ValorServicos>300.00</ValorServicos><ValorDeducoes>0.00</ValorDeducoes>"
                                          "<ValorIss>15.00</ValorIss>")));
    }
}

// A value that breaks a length rule normally appears in brackets at the end of its alert. For a
// secret it must be masked there and still be complete in the XML.
TEST(NfseABRASFv2, SecretsReachTheXmlButNotTheAlerts)
{
    // Long enough to go over the maximum length, and made of one letter so that any piece of it in
    // an alert is easy to find.
    const QString senha(300, QLatin1Char('k'));
    // Capturing by reference works because the adjustment is used up before this call returns,
    // while senha is still alive.
    const TEscrita e = EscreverV2(TnfseProvedor::proISSDigital, TModelo::Completo, [&](TNFSe& n, TNFSeWClass&) {
        n.Prestador.Senha = senha;
        // Causes no alert, so the single alert expected below can be put down to the password
        // alone.
        n.Prestador.FraseSecreta = QStringLiteral("frase secreta");
    });
    // All 300 characters are expected, so going over the limit does not cut the value.
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<Senha>") + senha + QStringLiteral("</Senha>")));
    // An assertion that stops the test, because the lines below index alertas[0] and would read
    // past the end of an empty list.
    ASSERT_EQ(e.alertas.size(), 1) << S(e.alertas.join(QLatin1Char('\n')));
    // Compares the end alone, since an alert may begin with the path of its group before the ID.
    EXPECT_TRUE(
        e.alertas[0].endsWith(QStringLiteral("ID:#36/Senha(Senha) - Tamanho maior que o máximo permitido [***].")))
        << S(e.alertas[0]);
    // Three letters are enough to show a partial leak, such as a shortened value instead of the
    // mask.
    EXPECT_FALSE(e.alertas[0].contains(QStringLiteral("kkk")));
    EXPECT_FALSE(e.ok);
}

// Dropping the decimals of whole amounts is a setting of proPronimv2 that the writer must decide
// anew for each run.
TEST(NfseABRASFv2, SuppressedDecimalsBelongToTheRun)
{
    TNFSe n;
    Preencher(n, TModelo::Completo);
    // One writer serves both runs. With two objects a setting left over from the first run could
    // not show itself.
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loABRASFv2);
    Configurar(w.NFSeWClass(), TnfseProvedor::proPronimv2);
    // The first run must really drop the decimals, otherwise the second one would prove nothing.
    EXPECT_TRUE(Escrever(n, w).xml.contains(QStringLiteral("<ValorServicos>1500</ValorServicos>")));
    // Just the provider is changed, without a second Configurar, so anything the object remembers
    // from the first run is still there.
    w.NFSeWClass().Provedor = TnfseProvedor::proABRASFv2;
    // A setting that survived the first run would give 1500 again.
    EXPECT_TRUE(Escrever(n, w).xml.contains(QStringLiteral("<ValorServicos>1500.00</ValorServicos>")));
}

TEST(NfseABRASFv2, EveryProviderOfTheLayoutWritesTheFullDocument)
{
    // The document of a provider that no deviation names is the layout's own.
    const QString geral = EscreverV2(TnfseProvedor::proABRASFv2, TModelo::Completo, semAjuste).xml;
    QStringList xmls;
    // Goes through the enumeration by ordinal, so a provider newly routed to this layout is tested
    // without being listed here.
    for (int i = 0; i < TnfseProvedores::kTamanho; ++i) {
        const auto p = TnfseProvedor(i);
        if (ProviderToLayOutXML(p) != TLayOutXML::loABRASFv2) continue;
        SCOPED_TRACE(i);
        // Document and writer are made again for each provider, which keeps the result independent
        // of the order of the walk.
        TNFSe n;
        Preencher(n, TModelo::Completo);
        TNFSeW w(&n);
        w.SetLayOutXML(TLayOutXML::loABRASFv2);
        Configurar(w.NFSeWClass(), p);
        // Filled inside the macro and read after it. When a write throws, the checks run on an
        // empty result and the loop still reaches the other providers.
        TEscrita e;
        EXPECT_NO_THROW(e = Escrever(n, w));
        EXPECT_EQ(S(w.NFSeWClass().ClassName()), "TNFSeW_ABRASFv2");
        // The Id differs widely between providers here, so the expected name is worked out from
        // the Id the run returned, keeping its digits.
        EXPECT_EQ(S(w.NFSeWClass().ObterNomeArquivo()), S(rvd::OnlyNumber(e.id) + QStringLiteral(".xml")));
        // A branch for a provider missing from kNomeados shows up here as a difference from the
        // plain document.
        if (!abrasf2::kNomeados.Contem(p)) { EXPECT_EQ(S(e.xml), S(geral)); }
        xmls << e.xml;
    }
    // Also guards the loop itself: if the layout table matched nothing, the checks above would
    // pass without having run.
    EXPECT_EQ(xmls.size(), 53);
    QString saida;
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);

    // The branches of providers the layout table sends elsewhere.
    using enum TnfseProvedor;
    std::vector<TnfseProvedor> fora;
    for (int i = 0; i < TnfseProvedores::kTamanho; ++i) {
        const auto p = TnfseProvedor(i);
        // These providers have branches in this writer that the sweep above never reaches, because
        // it follows the layout table.
        if (abrasf2::kNomeados.Contem(p) && ProviderToLayOutXML(p) != TLayOutXML::loABRASFv2) fora.push_back(p);
    }
    // Must stand in the order of the enumeration, since the walk collects by ordinal and the
    // vectors are compared element by element.
    const std::vector<TnfseProvedor> esperados{
        proWebISS,  proIssDSF,      proAbaco,   proProdam,      proRecife,     proSimplISS, proThema,    proRJ,
        proPublica, proBetim,       proFISSLEX, proIssCuritiba, proNatal,      proAgili,    proSpeedGov, proActcon,
        proEL,      proEgoverneISS, proInfisc,  proSalvador,    proNFSeBrasil, proCIGA};
    // Fails in both directions, when a named provider moves to this layout and when one is added
    // to the set without being routed here.
    EXPECT_EQ(fora, esperados);
}

} // namespace
} // namespace nfse_abrasf2_test
