// The ABRASF version 1 RPS writer: the edge cases of the layout, hostile values, and every
// provider of the layout on the full document (its golden files run with the other writers').

#include "NFSeEdgeCases.h"
#include "NFSeFixtures.h"
#include "fiscal/nfse/writers/ProvidersABRASFv1.h"
#include "fiscal/nfse/writers/nfsNFSeW_ABRASFv1.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_abrasf1_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// Runs one layout's RPS writer over small adjusted documents and checks the text and alerts that
// come out. A run fills a TNFSe from a fixture model, builds a TNFSeW on its address, sets the
// layout, configures the class behind NFSeWClass() and then writes. The table of cases leaves
// these steps to VerificarCaso, while the hostile-value test and the provider sweep do them by
// hand. The sweep relies on the kNomeados set to know which providers may differ from the layout's
// plain document, and the last test checks the set type itself.
std::string S(const QString& s) { return s.toStdString(); }

// The adjustment gets both the document and the writer class because some cases change a writer
// setting, such as Identificador or QuebradeLinha, and not the data.
TEST(NfseABRASFv1, EdgeCasesOfTheLayout)
{
    using enum TnfseProvedor;
    // Does nothing, for the rows where the fixture model or the provider alone brings out the
    // behaviour.
    auto semAjuste = [](TNFSe&, TNFSeWClass&) {};
    // A row holds its name, provider, model, adjustment, the fragments that must appear, the
    // fragments that must not, and the alerts. Fragments span neighbouring tags on purpose: a pair
    // such as </Prestador><Tomador/> pins the order of the elements as well as their content.
    const TCasoBorda casos[] = {
        {"Identificador vazio",
         proABRASFv1,
         TModelo::Completo,
         [](TNFSe&, TNFSeWClass& w) { w.Identificador.clear(); },
         {"<Rps xmlns=\"http://www.abrasf.org.br/nfse/tipos_v03.xsd\"><InfRps><IdentificacaoRps>"},
         {"InfRps "},
         {}},
        {"Identificador: o número sem letras e a série",
         proABRASFv1,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.IdentificacaoRps.Numero = QStringLiteral("RPS-77"); },
         {"<InfRps Id=\"77A1\"><IdentificacaoRps><Numero>77</Numero>"},
         {},
         {}},
        {"Recife: rps e os dígitos",
         proRecife,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.IdentificacaoRps.Numero = QStringLiteral("RPS-77"); },
         {"<InfRps Id=\"rps77\">"},
         {},
         {}},
        {"Salvador: rps e os dígitos", proSalvador, TModelo::Completo, semAjuste, {"<InfRps Id=\"rps123\">"}, {}, {}},
        {"NFSeBrasil: raiz simples, Id com o número como está",
         proNFSeBrasil,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.IdentificacaoRps.Numero = QStringLiteral("RPS-77"); },
         {"<Rps><InfRps Id=\"RPS-77\">"},
         {"xmlns"},
         {}},
        {"Betha: raiz simples, à vista sem parcelas",
         proBetha,
         TModelo::Completo,
         semAjuste,
         {"<Rps><InfRps Id=\"123A1\">", "<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento></InfRps>"},
         {"QtdParcela"},
         {}},
        {"Publica sem parcelas: sem condição de pagamento",
         proPublica,
         TModelo::Completo,
         semAjuste,
         {},
         {"CondicaoPagamento"},
         {}},
        {"ISSDigital com lote: o número no lugar do namespace",
         proISSDigital,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.NumeroLote = QStringLiteral("9"); },
         {"<Rps Id=\"123\"><InfRps Id=\"123A1\">"},
         {"xmlns"},
         {}},
        {"ISSDigital sem lote: o namespace",
         proISSDigital,
         TModelo::Completo,
         semAjuste,
         {"<Rps xmlns=\"http://www.abrasf.org.br/nfse/tipos_v03.xsd\">"},
         {},
         {}},
        {"tomador vazio: um elemento vazio sem alerta",
         proABRASFv1,
         TModelo::TomadorVazio,
         semAjuste,
         {"</Prestador><Tomador/><IntermediarioServico>"},
         {},
         {}},
        {"tomador no exterior: sem identificação, com nome, endereço e contato",
         proABRASFv1,
         TModelo::TomadorExterior,
         [](TNFSe& n, TNFSeWClass&) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909"); },
         {"<Tomador><RazaoSocial>Global Trading Inc.</RazaoSocial><Endereco><Endereco>Fifth Avenue</Endereco>",
          "<Uf>EX</Uf><Cep>10118</Cep></Endereco><Contato><Telefone>12125550100</Telefone>"
          "<Email>billing@globaltrading.example</Email></Contato></Tomador>"},
         {"IdentificacaoTomador"},
         {" ID:#45/Cep(CEP) - Tamanho menor que o mínimo permitido [10118]."}},
        {"tomador no exterior no ISSNET: com identificação",
         proISSNET,
         TModelo::TomadorExterior,
         [](TNFSe& n, TNFSeWClass&) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909"); },
         {"<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></IdentificacaoTomador>"
          "<RazaoSocial>Global Trading Inc.</RazaoSocial>",
          "<Cidade>9999999</Cidade><Estado>EX</Estado>"},
         {},
         {" ID:#45/Cep(CEP) - Tamanho menor que o mínimo permitido [10118]."}},
        {"tomador identificado só pela inscrição",
         proABRASFv1,
         TModelo::TomadorExterior,
         [](TNFSe& n, TNFSeWClass&) {
             // A UF other than EX makes this a domestic taker. With EX the identification group
             // would be left out for this provider, as the row of the taker abroad shows.
             n.Tomador.Endereco.UF = QStringLiteral("SP");
             // The municipal registration alone is enough to open IdentificacaoTomador, and no Cpf
             // is written beside it.
             n.Tomador.IdentificacaoTomador.InscricaoMunicipal = QStringLiteral("4455");
             // The model's CEP is 10118, five digits, which raises the length alert #45 seen in
             // the two rows above.
             n.Tomador.Endereco.CEP.clear();
         },
         {"<Tomador><IdentificacaoTomador><InscricaoMunicipal>4455</InscricaoMunicipal></IdentificacaoTomador>"},
         {"CpfCnpj><Cpf"},
         {}},
        {"complemento sozinho não abre o endereço",
         proABRASFv1,
         TModelo::TomadorVazio,
         [](TNFSe& n, TNFSeWClass&) {
             // A name gives Tomador some content, so the result is not the bare <Tomador/> and the
             // missing address can be seen.
             n.Tomador.RazaoSocial = QStringLiteral("Ana");
             // Tomador must close right after RazaoSocial, so the complement is dropped together
             // with the address it cannot open.
             n.Tomador.Endereco.Complemento = QStringLiteral("Sala 3");
         },
         {"<Tomador><RazaoSocial>Ana</RazaoSocial></Tomador>"},
         {"Complemento"},
         {}},
        {"prestador de 11 dígitos fora do ISSNET: Cnpj com alerta",
         proABRASFv1,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Prestador.Cnpj = QStringLiteral("123.456.789-09"); },
         {"<Prestador><Cnpj>12345678909</Cnpj>"},
         {},
         {" ID:#34/Cnpj(CNPJ(MF)) - Tamanho menor que o mínimo permitido [12345678909]."}},
        {"prestador de 11 dígitos no ISSNET: Cpf",
         proISSNET,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Prestador.Cnpj = QStringLiteral("123.456.789-09"); },
         {"<Prestador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal></"
          "Prestador>"},
         {},
         {}},
        {"ISS retido no lugar geral",
         proABRASFv1,
         TModelo::IssRetido,
         semAjuste,
         {"<ValorIss>75.00</ValorIss><ValorIssRetido>75.00</ValorIssRetido><BaseCalculo>"},
         {},
         {}},
        {"Betha: ISS retido depois do valor líquido",
         proBetha,
         TModelo::IssRetido,
         semAjuste,
         {"<ValorLiquidoNfse>1332.75</ValorLiquidoNfse><ValorIssRetido>75.00</ValorIssRetido></Valores>"},
         {"<ValorIss>75.00</ValorIss><ValorIssRetido>"},
         {}},
        {"NFSeBrasil: sem ISS retido", proNFSeBrasil, TModelo::IssRetido, semAjuste, {}, {"ValorIssRetido"}, {}},
        {"intermediário só com o nome: documento vazio com alerta",
         proABRASFv1,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.IntermediarioServico.CpfCnpj.clear(); },
         {"<IntermediarioServico><RazaoSocial>Agencia Ponte Ltda</RazaoSocial><CpfCnpj><Cpf/></CpfCnpj>"},
         {},
         {" ID:#49/Cpf(CPF) - Nenhum valor informado."}},
        {"valor opcional zero fica de fora",
         proABRASFv1,
         TModelo::Completo,
         semAjuste,
         {"<ValorServicos>1500.00</ValorServicos><ValorPis>9.75</ValorPis>"},
         {"ValorDeducoes", "ValorInss", "OutrasRetencoes"},
         {}},
        {"valor obrigatório zero escrito 0.00",
         proGINFES,
         TModelo::Completo,
         semAjuste,
         {"<ValorServicos>1500.00</ValorServicos><ValorDeducoes>0.00</ValorDeducoes>", "<ValorInss>0.00</ValorInss>"},
         {},
         {}},
        {"Recife optante: alíquota zero opcional",
         proRecife,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) {
             // The Simples option is what makes the rate optional for proRecife. The next row
             // keeps the same zero without it and expects 0.0000 to be written.
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             // An optional zero disappears from the XML, a mandatory one is written with its
             // decimals.
             n.Servico.Valores.Aliquota = 0;
         },
         {},
         {"Aliquota"},
         {}},
        {"Recife não optante: alíquota zero obrigatória",
         proRecife,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Servico.Valores.Aliquota = 0; },
         {"<Aliquota>0.0000</Aliquota>"},
         {},
         {}},
        {"SimplISS com onze itens: todos escritos e um alerta",
         proSimplISS,
         TModelo::Itens,
         [](TNFSe& n, TNFSeWClass&) {
             // Counting starts at the items the model already has, so the list ends at eleven, one
             // over the maximum of 10. Count() is read once, before the loop, and Add does not
             // disturb it.
             for (int i = n.Servico.ItemServico.Count(); i < 11; ++i) {
                 // The reference serves just this pass and is not kept across the next Add.
                 TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
                 // The last pass has i = 10 and gives "Item 11", the text the expected fragment
                 // looks for. The excess item is therefore still written, not cut.
                 item.Descricao = QStringLiteral("Item %1").arg(i + 1);
                 // Comes out as 1.00: quantities have two decimals here.
                 item.Quantidade = Currency(1);
                 // Comes out as 10.0000: unit values have four decimals, unlike the quantity.
                 item.ValorUnitario = Currency(10);
             }
         },
         {"<ItensServico><Descricao>Item "
          "11</Descricao><Quantidade>1.00</Quantidade><ValorUnitario>10.0000</ValorUnitario>"
          "</ItensServico></Servico>"},
         {},
         {"<Servico> ID:#33a/ItensServico(Quantidade de Itens na lista) - Número de ocorrências maior que o máximo "
          "permitido - Máximo 10."}},
        {"meio centavo arredonda para cima",
         proSimplISS,
         TModelo::Itens,
         [](TNFSe& n, TNFSeWClass&) {
             // The double nearest to 2.675 lies just below it, so rounding the raw double to two
             // places would give 2.67. Getting 2.68 needs the value held as a decimal before it is
             // rounded.
             n.Servico.ItemServico[0].Quantidade = Currency(2.675);
             // 0.125 is exact in binary and so a true tie. Rounding half to even would give 0.12,
             // and the expected 0.13 rules that out.
             n.Servico.Valores.ValorPis = Currency(0.125);
         },
         {"<ValorPis>0.13</ValorPis>", "<Quantidade>2.68</Quantidade>"},
         {},
         {}},
        {"quebra de linha CR LF volta a ser ;",
         proABRASFv1,
         TModelo::Completo,
         [](TNFSe&, TNFSeWClass& w) { w.QuebradeLinha = QStringLiteral("\r\n"); },
         {"<Discriminacao>Manutencao do sistema de gestao;Suporte mensal</Discriminacao>"},
         {},
         {}},
        {"obrigatório vazio: elemento vazio e alerta",
         proABRASFv1,
         TModelo::Completo,
         [](TNFSe& n, TNFSeWClass&) { n.Servico.Discriminacao.clear(); },
         {"<Discriminacao/>"},
         {},
         {" ID:#32/Discriminacao(Discriminação do Serviço) - Nenhum valor informado."}},
    };

    // The layout is passed explicitly, so a row reaches this writer even when the layout table
    // sends its provider elsewhere.
    for (const TCasoBorda& c : casos) VerificarCaso(TLayOutXML::loABRASFv1, c);
}

// One value is followed into two places, since the series is written as an element and is also
// part of the Id attribute.
TEST(NfseABRASFv1, HostileValuesAreEscapedInTextAndAttributes)
{
    TNFSe n;
    Preencher(n, TModelo::Completo);
    // The Id is the number followed by the series, 123 and then these four characters. The
    // ampersand matters most: escaped after the others, it would turn &lt; into &amp;lt;.
    n.IdentificacaoRps.Serie = QStringLiteral("\"<&'");
    // The same characters inside ordinary text, where the words around them must come through
    // unchanged.
    n.Tomador.RazaoSocial = QStringLiteral("Bar \"<&'\" Ltda");
    // The writer is built on the address of n, so n is declared first and outlives it.
    TNFSeW w(&n);
    // Set before NFSeWClass() is used, because the layout decides which writer class stands behind
    // it.
    w.SetLayOutXML(TLayOutXML::loABRASFv1);
    // With a prefix, the inner elements carry ns1: and so does each tag name expected below.
    Configurar(w.NFSeWClass(), TnfseProvedor::proABRASFv1, "ns1:");
    const TEscrita e = Escrever(n, w);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<ns1:InfRps Id=\"123&quot;&lt;&amp;&#39;\">"))) << S(e.xml);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<ns1:Serie>&quot;&lt;&amp;&#39;</ns1:Serie>"))) << S(e.xml);
    EXPECT_TRUE(
        e.xml.contains(QStringLiteral("<ns1:RazaoSocial>Bar &quot;&lt;&amp;&#39;&quot; Ltda</ns1:RazaoSocial>")))
        << S(e.xml);
    // The root itself stays without the prefix and binds it, with the colon dropped from the
    // attribute name.
    EXPECT_TRUE(e.xml.startsWith(QStringLiteral("<Rps xmlns:ns1=\"http://www.abrasf.org.br/nfse/tipos_v03.xsd\">")));
    QString saida;
    // Fragment checks cannot see a stray character elsewhere in the document, so the whole of it
    // is checked too, and saida is printed on failure.
    EXPECT_TRUE(BemFormados({e.xml}, &saida)) << S(saida);
}

TEST(NfseABRASFv1, EveryProviderOfTheLayoutWritesTheFullDocument)
{
    // The document of a provider that no deviation names is the layout's own.
    const QString geral =
        Escrever({TLayOutXML::loABRASFv1, TnfseProvedor::proABRASFv1, TModelo::Completo, "", "Id", ";", ""}).xml;
    QStringList xmls;
    // Walking the ordinals picks up a newly added provider without an edit here. It needs the
    // enumerators to run from zero without gaps.
    for (int i = 0; i < TnfseProvedores::kTamanho; ++i) {
        const auto p = TnfseProvedor(i);
        if (ProviderToLayOutXML(p) != TLayOutXML::loABRASFv1) continue;
        SCOPED_TRACE(i);
        // A new document and writer for each provider, so nothing is carried over from the one
        // before.
        TNFSe n;
        Preencher(n, TModelo::Completo);
        TNFSeW w(&n);
        w.SetLayOutXML(TLayOutXML::loABRASFv1);
        Configurar(w.NFSeWClass(), p);
        // Declared outside the macro because it is read afterwards. If the write throws, e stays
        // empty and the sweep goes on to the next provider.
        TEscrita e;
        EXPECT_NO_THROW(e = Escrever(n, w));
        EXPECT_EQ(S(w.NFSeWClass().ClassName()), "TNFSeW_ABRASFv1");
        // The file name keeps the digits of the Id: rps123 leaves 123, while 123A1 leaves 1231
        // because the digit of the series stays.
        EXPECT_EQ(S(w.NFSeWClass().ObterNomeArquivo()), abrasf1::kIdComPrefixoRps.Contem(p) ? "123.xml" : "1231.xml");
        // A provider that gets a branch of its own in the writer must also enter kNomeados, or
        // this comparison fails. The settings used for geral must match the defaults of Configurar
        // for the same reason.
        if (!abrasf1::kNomeados.Contem(p)) { EXPECT_EQ(S(e.xml), S(geral)); }
        xmls << e.xml;
    }
    // Pins the number of providers on this layout, so moving one in the layout table has to be
    // acknowledged here.
    EXPECT_EQ(xmls.size(), 34);
    QString saida;
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);

    // The branches of providers the layout table sends elsewhere.
    std::vector<TnfseProvedor> fora;
    for (int i = 0; i < TnfseProvedores::kTamanho; ++i) {
        const auto p = TnfseProvedor(i);
        if (abrasf1::kNomeados.Contem(p) && ProviderToLayOutXML(p) != TLayOutXML::loABRASFv1) fora.push_back(p);
    }
    // The proISSDigital rows of the first test reach their branches just because they name the
    // layout themselves.
    EXPECT_EQ(fora, std::vector<TnfseProvedor>{TnfseProvedor::proISSDigital});
}

TEST(NfseProviderSet, MembershipByOrdinal)
{
    constexpr TnfseProvedores vazio;
    constexpr TnfseProvedores alguns{TnfseProvedor::proNenhum, TnfseProvedor::proThema, TnfseProvedor::proMegaSoft};
    // Evaluated by the compiler, so the build breaks if Contem or the constructors stop being
    // constexpr.
    static_assert(alguns.Contem(TnfseProvedor::proMegaSoft) && !vazio.Contem(TnfseProvedor::proMegaSoft));
    // All ordinals are tried, not just the three members, to catch a member that also marks a
    // neighbour.
    for (int i = 0; i < TnfseProvedores::kTamanho; ++i) {
        const auto p = TnfseProvedor(i);
        // The expected answer comes from plain comparisons and does not depend on how the set
        // stores its members.
        const bool membro =
            p == TnfseProvedor::proNenhum || p == TnfseProvedor::proThema || p == TnfseProvedor::proMegaSoft;
        EXPECT_EQ(alguns.Contem(p), membro) << i;
        EXPECT_EQ((vazio | alguns).Contem(p), membro) << i;
        EXPECT_FALSE(vazio.Contem(p));
    }
    // The union is taken here in the other order, so the empty set is shown to be neutral on both
    // sides.
    EXPECT_EQ(alguns | vazio, alguns);
}

} // namespace
} // namespace nfse_abrasf1_test
