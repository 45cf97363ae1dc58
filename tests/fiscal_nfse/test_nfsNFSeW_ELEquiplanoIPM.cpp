// The EL, Equiplano and IPM RPS: their reviewed golden files, the layouts' rules as one table each,
// and the IPM cancelling RPS against the issuing one.

#include "NFSeFixturesELEquiplanoIPM.h"
#include "NFSeFixturesPlanos.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/writers/nfsNFSeW_EL.h"
#include "fiscal/nfse/writers/nfsNFSeW_Equiplano.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_municipais_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// QString has no readable printing in gtest's failure text, so comparisons go through std::string.
// toStdString gives UTF-8, which is why expected values with accents, such as "GOIâNIA", can be
// plain literals.
std::string S(const QString& s) { return s.toStdString(); }

// Writes every case in kCasosGoldenMunicipais and compares two golden files for each: the XML and
// the alerts it raised. The XML texts are also gathered and checked for well-formedness in one
// call after the loop, so a golden file that was accepted with broken markup still fails here.
TEST(NfseWriterMunicipais, GoldenFilesByteForByte)
{
    QStringList xmls;
    for (const TCasoGoldenMunicipal& c : kCasosGoldenMunicipais) {
        SCOPED_TRACE(c.arquivo);
        const TEscrita e = EscreverMunicipal(c);
        const QString xml = CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        // The alerts file sits beside the XML under the same name, so "x.xml" pairs with
        // "x.alerts". replace() edits in place, hence the temporary copy: xml itself is const and
        // stays the path of the XML file.
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, TextoAlertas(e.alertas)));
        // ok must mean exactly "no alerts". A case that raises alerts is still expected to produce
        // XML, with ok false.
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        xmls << e.xml;
    }
    QString saida;
    // BemFormados takes the whole list, and saida carries its output into the failure message.
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

// One rule: a change to the layout's reference document, and what the RPS must then hold.
struct TRegra {
    // Shown through SCOPED_TRACE, so a failing expectation names its rule. The function that
    // checks it is shared by all the tables, and a line number alone would not tell which rule
    // failed.
    const char* nome;
    // Edits the filled reference document before the run. It may be empty, written {} in the
    // tables, and then the reference document is checked unchanged.
    std::function<void(TNFSe&)> ajuste;
    std::vector<std::pair<const char*, const char*>> elementos; // first element; "(none)": left out
    // Substrings of the whole XML. A text that spans several adjacent elements therefore also
    // fixes their order and that nothing stands between them. A naoContem text must be absent
    // everywhere, in the provider's part as well as the taker's.
    std::vector<const char*> contem, naoContem;
    // The list need not be complete: alerts beyond those named do not fail a rule that names at
    // least one. Only an empty list demands a run without alerts.
    std::vector<const char*> alertas; // each in some alert line; none: the run raises none
    // The nullptr default lets the tables leave out this last member, and Verificar then skips the
    // check.
    const char* id = nullptr;         // InfID.ID after the run, when given
};

// Runs one rule from start to end: fill the reference document for the layout, apply the change,
// write it, then compare elements, substrings, alerts and identifier. It returns void because
// ASSERT_NO_THROW leaves the function with a bare return when the run throws.
void Verificar(TLayOutXML layout, TModelo modelo, const TRegra& c, const char* prefixo4 = "")
{
    SCOPED_TRACE(c.nome);
    // A fresh document for each rule, so the change made by one rule cannot reach the next.
    TNFSe n;
    PreencherMunicipal(n, layout, modelo);
    // Calling an empty std::function throws std::bad_function_call, so rules without a change are
    // skipped here. The change has to come after the filling, which would otherwise set the fields
    // again.
    if (c.ajuste) c.ajuste(n);
    TEscrita r;
    ASSERT_NO_THROW(r = EscreverMunicipal(n, layout, prefixo4));
    // Elemento yields the text of the first element with that tag, or "(none)" when there is none.
    // A tag that occurs for both provider and taker is thus checked only where it comes first; the
    // other one is checked through contem.
    for (const auto& [tag, valor] : c.elementos) EXPECT_EQ(S(Elemento(r.xml, QString::fromLatin1(tag))), valor) << tag;
    for (const char* t : c.contem) EXPECT_TRUE(r.xml.contains(QString::fromUtf8(t))) << t << "\n" << S(r.xml);
    for (const char* t : c.naoContem) EXPECT_FALSE(r.xml.contains(QString::fromUtf8(t))) << t;
    // The lines are joined so that each expected text is searched in all of them at once. Several
    // texts may be met by one line, for example an element's name and its size message.
    const QString alertas = r.alertas.join(QLatin1Char('\n'));
    for (const char* a : c.alertas) EXPECT_TRUE(alertas.contains(QString::fromUtf8(a))) << a << "\n" << S(alertas);
    if (c.alertas.empty()) { EXPECT_TRUE(r.ok) << S(alertas); }
    // Checked for rules with alerts too, so ok cannot stay true while alerts are being reported.
    EXPECT_EQ(r.ok, r.alertas.isEmpty());
    if (c.id) { EXPECT_EQ(S(r.id), c.id); }
}

// Rules of the EL layout. The Id is number and series put together and brought to 15 characters,
// the rate is written as a fraction with four decimals (5 gives 0.0500), and a missing
// municipality name is looked up from its code.
TEST(NfseWriterEL, LayoutRules)
{
    using enum TnfseNaturezaOperacao;
    // A rule that expects no alerts ends with an empty list in fifth place. The order inside each
    // entry is name, change, elements, contained, not contained, alerts and, optionally, the
    // identifier.
    const TRegra casos[] = {
        {"0042 series U",
         [](TNFSe& n) {
             // "0042" and "U" join to "0042U", five characters, and ten zeros in front make the 15
             // of the Id. The Numero element keeps "0042" as it was given.
             n.IdentificacaoRps.Numero = QStringLiteral("0042");
             n.IdentificacaoRps.Serie = QStringLiteral("U");
         },
         {{"Id", "00000000000042U"}, {"Numero", "0042"}},
         {"<Rps><Id>"},
         {},
         {},
         "00000000000042U"},
        {"a number of more than 15 digits keeps its last characters",
         [](TNFSe& n) {
             // 17 digits and "B" make 18 characters. The Id keeps the last 15, so the leading
             // "123" is lost, and the overlong Numero raises an alert of its own.
             n.IdentificacaoRps.Numero = QStringLiteral("12345678901234567");
             n.IdentificacaoRps.Serie = QStringLiteral("B");
         },
         {{"Id", "45678901234567B"}},
         {},
         {},
         {"Numero"},
         "45678901234567B"},
        {"no2 is provided in the municipality",
         [](TNFSe& n) { n.NaturezaOperacao = no2; },
         {{"LocalPrestacao", "1"}, {"NaturezaOperacao", "2"}},
         {},
         {},
         {}},
        {"no1 elsewhere", [](TNFSe& n) { n.NaturezaOperacao = no1; }, {{"LocalPrestacao", "2"}}, {}, {}, {}},
        {"withheld is 2",
         [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseIssRetido::irRetido; },
         {{"IssRetido", "2"}},
         {},
         {},
         {}},
        {"not withheld is 1",
         [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseIssRetido::irNaoRetido; },
         {{"IssRetido", "1"}},
         {},
         {},
         {}},
        {"substitution is 1",
         [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao; },
         {{"IssRetido", "1"}},
         {},
         {},
         {}},
        {"an 11-digit taker is 1, the provider 2",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {{"IndicacaoCpfCnpj", "2"}},
         {"<CpfCnpj>12345678909</CpfCnpj><IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>"},
         {},
         {}},
        {"a CNPJ taker is 2",
         {},
         {},
         {"<CpfCnpj>98765432000198</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj>"},
         {},
         {}},
        {"blank name and 3550308",
         [](TNFSe& n) { n.Tomador.Endereco.xMunicipio = QStringLiteral("  "); },
         {},
         {"<Municipio>SAO PAULO</Municipio><Uf>SP</Uf><Cep>01001000</Cep></Endereco><Contato><Telefone>1133334444"},
         {},
         {}},
        // The text filter then takes the accent off the letter left small.
        {"blank name and 25300",
         [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("25300"); },
         {},
         {"<CodigoMunicipio>25300</CodigoMunicipio><Municipio>GOIaNIA</Municipio>"},
         {},
         {"CodigoMunicipio", "Tamanho menor que o mínimo permitido [25300]"}},
        {"a name given is written as it is",
         [](TNFSe& n) { n.Tomador.Endereco.xMunicipio = QStringLiteral("São Paulo"); },
         {},
         {"<Municipio>Sao Paulo</Municipio><Uf>SP</Uf><Cep>01001000"},
         {},
         {}},
        {"a code without a name, or no number",
         [](TNFSe& n) {
             // Two ways to have no name. A numeric code that is not found is still written,
             // without Municipio; a code that is not a number leaves out CodigoMunicipio as well.
             // Both addresses are changed because the "<Municipio>" that must be absent is
             // searched in the whole document.
             n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
             n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("SP");
         },
         {},
         {"<Bairro>Centro</Bairro><CodigoMunicipio>9999999</CodigoMunicipio><Uf>", "<Bairro>Bela Vista</Bairro><Uf>"},
         {"<Municipio>"},
         {}},
        {"item rate 5 is 0.0500",
         [](TNFSe& n) { n.Servico.ItemServico[0].Aliquota = 5; },
         {{"Aliquota", "0.0500"}, {"ValorServico", "1500.0000"}, {"ValorIssqn", "75.0000"}, {"Quantidade", "1.0000"}},
         {},
         {},
         {}},
        {"no intermediary",
         [](TNFSe& n) {
             // Both fields have to be empty for the group to go. The next rule clears only the
             // document and still gets the group, with an empty CpfCnpj and an alert.
             n.IntermediarioServico.RazaoSocial.clear();
             n.IntermediarioServico.CpfCnpj.clear();
         },
         {{"IntermediarioServico", "(none)"}},
         {},
         {},
         {}},
        {"an intermediary with a name only",
         [](TNFSe& n) { n.IntermediarioServico.CpfCnpj.clear(); },
         {},
         {"<IntermediarioServico><RazaoSocial>Agencia Ponte Ltda</RazaoSocial><CpfCnpj/>"},
         {},
         {"CpfCnpj"}},
        {"no items: an empty Servicos group",
         [](TNFSe& n) { n.Servico.ItemServico.Clear(); },
         {},
         {"<Servicos></Servicos><Valores>"},
         {},
         {}},
        {"a nature of two characters",
         [](TNFSe& n) { n.NaturezaOperacao = no50; },
         {{"NaturezaOperacao", "50"}},
         {},
         {},
         {"NaturezaOperacao", "Tamanho maior que o máximo permitido [50]"}},
        {"replaced RPS before the status",
         [](TNFSe& n) {
             // Only the digits of the replaced number go out, "R-122" as 122, while the series
             // keeps its letter. The expected text also fixes the place of the group: after
             // Valores and before Observacao and Status.
             n.RpsSubstituido.Numero = QStringLiteral("R-122");
             n.RpsSubstituido.Serie = QStringLiteral("A1");
         },
         {},
         {"</Valores><RpsSubstituido><Numero>122</Numero><Serie>A1</Serie><Tipo>1</Tipo></"
          "RpsSubstituido><Observacao>Pedido 4471</Observacao><Status>1</Status></Rps>"},
         {},
         {}},
        {"cancelled", [](TNFSe& n) { n.Status = TnfseStatusRPS::srCancelado; }, {{"Status", "2"}}, {}, {}, {}},
    };
    // No prefix is passed, so the tags in the table stand bare. The prefixed form has its own test
    // below.
    for (const TRegra& c : casos) Verificar(TLayOutXML::loEL, TModelo::Completo, c);
}

TEST(NfseWriterEL, PrefixAndIdentifier)
{
    // The writer is built by hand here, not through EscreverMunicipal, because its Identificador
    // and file name are read after the run. It is given the document's address, so n must outlive
    // w.
    TNFSe n;
    PreencherEL(n, TModelo::Completo);
    TNFSeW w(&n);
    // The layout is chosen before NFSeWClass() is first used, here and in the other tests that
    // build a writer, so that the settings reach the writer of this layout.
    w.SetLayOutXML(TLayOutXML::loEL);
    // The identifier is deliberately passed as "id" in small letters: the expectations below show
    // that the layout puts its own "Id" in its place.
    Configurar(w.NFSeWClass(), TnfseProvedor::proEL, "el:", "id");
    const TEscrita r = Escrever(n, w);
    // The root alone is unprefixed; every element and group below it carries the prefix.
    EXPECT_TRUE(r.xml.startsWith(QStringLiteral("<Rps><el:Id>0000000000123A1</el:Id><el:LocalPrestacao>")))
        << S(r.xml.left(60));
    EXPECT_TRUE(r.xml.endsWith(QStringLiteral("</el:Status></Rps>")));
    QString sem = r.xml;
    sem.remove(QStringLiteral("<Rps>")).remove(QStringLiteral("</Rps>"));
    // With the root's two tags removed, each remaining "<" must begin a prefixed opening, closing
    // or self-closing tag. One element without the prefix would make the left side larger.
    EXPECT_EQ(sem.count(QLatin1Char('<')), sem.count(QStringLiteral("<el:")) + sem.count(QStringLiteral("</el:")));
    // The layout names its Id element itself.
    EXPECT_EQ(S(w.NFSeWClass().Identificador), "Id");
    // The file name keeps only the digits of the identifier: "0000000000123A1" loses its "A" and
    // becomes the 14 digits 00000000001231.
    EXPECT_EQ(S(w.NFSeWClass().ObterNomeArquivo()), "00000000001231.xml");
}

// Tests the lookup directly, then through a complete run. A name that is not blank wins over the
// code and keeps its case. A blank one is replaced by the upper-case name for the code, or by
// nothing when the code is unknown, not a number or empty.
TEST(NfseWriterEL, MunicipalityName)
{
    const struct {
        const char* nome;
        const char* codigo;
        const char* esperado;
    } casos[] = {
        {"", "3550308", "SAO PAULO"},
        // Only a to z are raised: the accented letter of the special entry stays small.
        {"", "25300", "GOIâNIA"},
        {" ", "33800", "APARECIDA DE GOIâNIA"},
        {"Campinas", "3550308", "Campinas"},
        {"", "9999999", ""},
        {"", "SP", ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        TEndereco e;
        // Names may hold accents and are read as UTF-8; the codes are plain ASCII, for which
        // Latin-1 is enough.
        e.xMunicipio = QString::fromUtf8(c.nome);
        e.CodigoMunicipio = QString::fromLatin1(c.codigo);
        EXPECT_EQ(S(TNFSeW_EL::NomeMunicipio(e)), c.esperado) << c.codigo;
    }
    // Without the accent filter the letter goes out as it is.
    TNFSe n;
    PreencherEL(n, TModelo::Completo);
    // The reference taker has no name of its own, so changing the code is enough to make the
    // lookup supply one.
    n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("25300");
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loEL);
    Configurar(w.NFSeWClass(), TnfseProvedor::proEL);
    // Set before Escrever runs the writer. With the filter on, the same taker gives "GOIaNIA", as
    // the rule in the table above expects.
    w.NFSeWClass().Gerador.Opcoes.RetirarAcentos = false;
    EXPECT_TRUE(Escrever(n, w).xml.contains(QStringLiteral("<Municipio>GOIâNIA</Municipio>")));
}

// Item and sub-item come from the digits of the code, without leading zeros: "1.05" and "01.05"
// both give 1 and 5, and "17" gives 1 and 7. From "10101" the first four digits give 10 and 10. A
// single digit, no digits, or a number too large for 32 bits gives two empty texts instead of an
// error.
TEST(NfseWriterEquiplano, ItemAndSubItem)
{
    const struct {
        const char* codigo;
        const char* item;
        const char* subItem;
    } casos[] = {
        {"1.05", "1", "5"}, {"01.05", "1", "5"}, {"14.01", "14", "1"},  {"10.10", "10", "10"}, {"7", "", ""},
        {"X", "", ""},      {"", "", ""},        {"10101", "10", "10"}, {"17", "1", "7"},      {"99999999999", "", ""},
    };
    for (const auto& c : casos) {
        const TNFSeW_Equiplano::TItemSubItem r = TNFSeW_Equiplano::ItemSubItem(QString::fromLatin1(c.codigo));
        EXPECT_EQ(S(r.Item), c.item) << c.codigo;
        EXPECT_EQ(S(r.SubItem), c.subItem) << c.codigo;
    }
}

// Rules of the Equiplano layout. The taker group needs both a name and a document; lacking either,
// it is left out. A foreign document makes tpDocumento 3, otherwise a CNPJ gives 2 and a CPF gives
// 1.
TEST(NfseWriterEquiplano, LayoutRules)
{
    // Many rules name vlAliquota although they test something else. The rates raise that alert
    // even in the unchanged reference document, and an empty list would demand a run without
    // alerts.
    const TRegra casos[] = {
        {"1.05",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("1.05"); },
         {{"nrServicoItem", "1"}, {"nrServicoSubItem", "5"}},
         {},
         {},
         {"vlAliquota"}},
        {"14.01",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("14.01"); },
         {{"nrServicoItem", "14"}, {"nrServicoSubItem", "1"}},
         {},
         {},
         {"vlAliquota"}},
        {"10.10",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("10.10"); },
         {{"nrServicoItem", "10"}, {"nrServicoSubItem", "10"}},
         {},
         {},
         {"vlAliquota"}},
        {"A-15 with series 2",
         [](TNFSe& n) {
             // Number and series are reduced to digits: "A-15" goes out as 15, and 15 followed by
             // series 2 gives the identifier 152.
             n.IdentificacaoRps.Numero = QStringLiteral("A-15");
             n.IdentificacaoRps.Serie = QStringLiteral("2");
         },
         {{"nrRps", "15"}, {"nrEmissorRps", "2"}},
         {},
         {},
         {"vlAliquota"},
         "152"},
        // Once a conversion error that stopped the run: now the empty elements and the rest.
        {"a code without digits",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("X"); },
         {{"nrServicoItem", ""}, {"nrServicoSubItem", ""}, {"vlTotalRps", "1500.00"}},
         {"</retencoes></rps>"},
         {},
         {"nrServicoItem(", "nrServicoSubItem(", "Nenhum valor informado"}},
        {"a one-digit code",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("7"); },
         {{"nrServicoItem", ""}, {"nrServicoSubItem", ""}},
         {"</retencoes></rps>"},
         {},
         {"nrServicoItem", "nrServicoSubItem"}},
        {"a CNPJ taker is 2",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("98.765.432/0001-98"); },
         {{"tpDocumento", "2"}, {"nrDocumento", "98765432000198"}},
         {"<dsDocumentoEstrangeiro/>"},
         {},
         {"vlAliquota"}},
        {"a CPF taker is 1",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {{"tpDocumento", "1"}},
         {},
         {},
         {"vlAliquota"}},
        {"a foreign document is 3",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = QStringLiteral("P123"); },
         {{"tpDocumento", "3"}, {"dsDocumentoEstrangeiro", "P123"}},
         {},
         {},
         {"vlAliquota"}},
        {"a document without a name: no taker",
         [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); },
         {{"tomador", "(none)"}},
         {"</isIssRetido><listaServicos>"},
         {},
         {"vlAliquota"}},
        {"a name without a document: no taker",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {{"tomador", "(none)"}},
         {},
         {},
         {"vlAliquota"}},
        {"one item: the totals",
         [](TNFSe& n) {
             // The unit value 9 and the text "Item" differ from the document's on purpose. With a
             // single item the service must show the totals, 1500.00 and the document's own
             // description, so taking values from the line would be noticed. Add() returns a
             // reference, and it must be kept as one for the edits to reach the collection.
             TItemServicoCollectionItem& it = n.Servico.ItemServico.Add();
             it.ValorUnitario = Currency(9);
             it.Discriminacao = QStringLiteral("Item");
         },
         {{"vlServico", "1500.00"}, {"dsDiscriminacaoServico", "Manutencao do sistema de gestao;Suporte mensal"}},
         {},
         {"<deducao>"},
         {"vlAliquota"}},
        {"rates always exceed their size",
         {},
         {{"vlAliquota", "5.00"}, {"vlAliquotaPis", "0.00"}},
         {},
         {},
         {"vlAliquota(", "vlAliquotaCofins", "vlAliquotaPis", "Tamanho maior que o máximo permitido [5]"}},
        {"withheld ISS amount and nature",
         [](TNFSe& n) {
             n.Servico.Valores.IssRetido = TnfseIssRetido::irRetido;
             n.Servico.Valores.ValorIssRetido = Currency(75);
         },
         {{"isIssRetido", "1"}, {"vlIss", "75.00"}, {"tpTributacao", "1"}, {"stRps", "1"}},
         {},
         {},
         {"vlAliquota"}},
    };
    for (const TRegra& c : casos) Verificar(TLayOutXML::loEquiplano, TModelo::Completo, c);
    // Two items: a service each with the same code and the same deduction.
    TNFSe n;
    // This part needs the model with items and counts of repeated groups, which a rule cannot
    // express, so it stands outside the table.
    PreencherEquiplano(n, TModelo::Itens);
    const TEscrita r = EscreverMunicipal(n, TLayOutXML::loEquiplano);
    EXPECT_EQ(
        r.xml.count(QStringLiteral("<servico><nrServicoItem>1</nrServicoItem><nrServicoSubItem>7</nrServicoSubItem>")),
        2);
    // The document's deduction is repeated in full in each service, not divided: two services show
    // 80.00 each.
    EXPECT_EQ(r.xml.count(QStringLiteral("<deducao><vlDeducao>80.00</vlDeducao><dsJustificativaDeducao>Materiais "
                                         "aplicados</dsJustificativaDeducao></deducao>")),
              2);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<vlServico>600.00</vlServico>")));
    // The unit value, not the line's total.
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<vlServico>240.00</vlServico>")));
    // The run stores the identifier in the document itself: the digits of number 123 and series A1
    // give 1231.
    EXPECT_EQ(S(n.InfID.ID), "1231");
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loEquiplano);
    Configurar(w.NFSeWClass(), TnfseProvedor::proEquiplano);
    // The document is changed after the writer was built. The writer holds a pointer to it, so
    // GerarXml sees the new number and series, and the file is named after 15 and 2.
    n.IdentificacaoRps.Numero = QStringLiteral("A-15");
    n.IdentificacaoRps.Serie = QStringLiteral("2");
    w.GerarXml();
    EXPECT_EQ(S(w.NFSeWClass().ObterNomeArquivo()), "152.xml");
}

// Rules of the IPM layout. The rps group is written only for a number above zero, while the root's
// attribute carries the number as given, even "000" or "A1". A municipal tax code, when given,
// goes out as tributa_municipio_prestador; without one, it is 1 or 0 by whether the tax falls in
// the provider's municipality.
TEST(NfseWriterIPM, LayoutRules)
{
    const TRegra casos[] = {
        {"production: no nfse_teste",
         {},
         {{"nfse_teste", "(none)"}},
         {"<nfse Id=\"123\"><rps><nro_recibo_provisorio>123</nro_recibo_provisorio>"},
         {},
         {}},
        {"test: nfse_teste first",
         [](TNFSe& n) { n.Producao = TnfseSimNao::snNao; },
         {},
         {"<nfse Id=\"123\"><nfse_teste>1</nfse_teste><rps>"},
         {},
         {}},
        {"decimal comma",
         {},
         {{"valor_total", "1500,00"},
          {"valor_pis", "9,75"},
          {"unidade_quantidade", "1,000"},
          {"unidade_valor_unitario", "1500,000000"},
          {"aliquota_item_lista_servico", "5,00"}},
         {},
         {"1500.00"},
         {}},
        {"RPS date and time",
         {},
         {{"data_emissao_recibo_provisorio", "15/03/2026"},
          {"hora_emissao_recibo_provisorio", "14:30:05"},
          {"serie_recibo_provisorio", "A1"}},
         {},
         {},
         {}},
        {"RPS 000: no rps group",
         [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("000"); },
         {{"rps", "(none)"}},
         {"<nfse Id=\"000\"><nf>"},
         {},
         {}},
        {"RPS A1: no rps group",
         [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("A1"); },
         {{"rps", "(none)"}},
         {},
         {},
         {}},
        {"the root's attribute escaped",
         [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("1\"2"); },
         {{"rps", "(none)"}},
         {"<nfse Id=\"1&quot;2\"><nf>"},
         {},
         {}},
        {"instalments without a count: no parcelas",
         [](TNFSe& n) { n.CondicaoPagamento.QtdParcela = 0; },
         {{"tipo_pagamento", "2"}, {"parcelas", "(none)"}},
         {"<forma_pagamento><tipo_pagamento>2</tipo_pagamento></forma_pagamento></nfse>"},
         {},
         {}},
        {"instalments",
         {},
         {},
         {"<parcela><numero>1</numero><data_vencimento>15/04/2026</data_vencimento><valor>500,00</valor></parcela>"},
         {},
         {}},
        {"cash",
         [](TNFSe& n) { n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAVista; },
         {{"tipo_pagamento", "1"}},
         {},
         {},
         {}},
        // The taker's own flag, whatever the provider's says.
        {"the taker's address flag",
         [](TNFSe& n) {
             // The two flags are set to opposite values so that reading the wrong one would give
             // "N". The next rule turns them round.
             n.Tomador.Endereco.EnderecoInformado = true;
             n.PrestadorServico.Endereco.EnderecoInformado = false;
         },
         {{"endereco_informado", "S"}},
         {},
         {},
         {}},
        {"the taker's address flag off",
         [](TNFSe& n) {
             // A flag that is off is written as "N"; the element is not left out for it.
             n.Tomador.Endereco.EnderecoInformado = false;
             n.PrestadorServico.Endereco.EnderecoInformado = true;
         },
         {{"endereco_informado", "N"}},
         {},
         {},
         {}},
        {"a CNPJ taker is J",
         {},
         {{"tipo", "J"}, {"cpfcnpj", "11222333000181"}},
         {"<tomador><endereco_informado>S</endereco_informado><tipo>J</tipo><cpfcnpj>98765432000198</"
          "cpfcnpj><ie>110042490114</ie>"},
         {"<identificador>"},
         {}},
        {"a CPF taker is F",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {},
         {"<tipo>F</tipo><cpfcnpj>12345678909</cpfcnpj>"},
         {},
         {}},
        {"another digit count is F",
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345"); },
         {},
         {"<tipo>F</tipo><cpfcnpj>12345</cpfcnpj>"},
         {},
         {}},
        {"a foreign taker",
         [](TNFSe& n) {
             // The CPF/CNPJ is cleared and a foreign document given, which makes the type "E". The
             // blanks around " P1234 " are trimmed, and the country goes out by name. estado and
             // cpfcnpj stay in the XML as empty elements, each with its alert.
             n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = QStringLiteral(" P1234 ");
             n.Tomador.Endereco.xPais = QStringLiteral("Estados Unidos");
         },
         {},
         {"<endereco_informado>S</endereco_informado><identificador>P1234</identificador><tipo>E</tipo><estado/"
          "><pais>Estados Unidos</pais><cpfcnpj/><ie>"},
         {},
         {"/estado(", "/cpfcnpj(CNPJ(MF)) - Nenhum valor informado"}},
        {"the always empty trade name",
         {},
         {},
         {"<nome_razao_social>Padaria Pao Quente Ltda</nome_razao_social><sobrenome_nome_fantasia/><logradouro>"},
         {},
         {}},
        {"an item rate of its own and the document's text",
         [](TNFSe& n) {
             // The line's own rate is used, 2.5 as "2,50" with two decimals. Its emptied
             // description is replaced by the document's text, so descritivo does not go out
             // empty.
             n.Servico.ItemServico[0].Aliquota = 2.5;
             n.Servico.ItemServico[0].Descricao.clear();
         },
         {{"aliquota_item_lista_servico", "2,50"}, {"descritivo", "Manutencao do sistema de gestao;Suporte mensal"}},
         {},
         {},
         {}},
        {"taxed in the provider's municipality",
         {},
         {{"tributa_municipio_prestador", "1"},
          {"codigo_local_prestacao_servico", "3550308"},
          {"codigo_item_lista_servico", "0107"},
          {"situacao_tributaria", "1"}},
         {},
         {},
         {}},
        {"taxed elsewhere",
         [](TNFSe& n) { n.Servico.MunicipioIncidencia = 3509502; },
         {{"tributa_municipio_prestador", "0"}},
         {},
         {},
         {}},
        {"the municipal code itself",
         [](TNFSe& n) { n.Servico.CodigoTributacaoMunicipio = QStringLiteral("7"); },
         {{"tributa_municipio_prestador", "7"}},
         {},
         {},
         {}},
        {"ISS withheld at the source",
         [](TNFSe& n) {
             // Read together with the next rule: the line's ValorIss alone writes no valor_issrf.
             // The element appears once the document's ValorIssRetido is set as well.
             n.Servico.Valores.ValorIssRetido = Currency(75);
             n.Servico.ItemServico[0].ValorIss = Currency(75);
         },
         {{"valor_issrf", "75,00"}},
         {},
         {},
         {}},
        {"ISS not withheld",
         [](TNFSe& n) { n.Servico.ItemServico[0].ValorIss = Currency(75); },
         {{"valor_issrf", "(none)"}},
         {},
         {},
         {}},
    };
    // The prefix "ns1:" is passed to every rule, yet the expected tags are all bare: this layout
    // must not use a prefix even when one is configured.
    for (const TRegra& c : casos) Verificar(TLayOutXML::loIPM, TModelo::Completo, c, "ns1:");
}

// The cancelling RPS is the issuing one with exactly the three documented differences.
TEST(NfseWriterIPM, CancelDiffersFromIssueInThreePlaces)
{
    TNFSe emissao, cancelamento;
    // Both documents come from the same filler and differ only in its flag, so any difference in
    // the XML is due to cancelling.
    PreencherIPM(emissao, false);
    PreencherIPM(cancelamento, true);
    const QString emitido = EscreverMunicipal(emissao, TLayOutXML::loIPM).xml;
    const TEscrita cancelado = EscreverMunicipal(cancelamento, TLayOutXML::loIPM);
    // The expected text is made by editing the issuing XML, not written out, so changes to the
    // reference document carry over to both sides.
    QString esperado = emitido;
    // First difference: the situation "C" and the number of the note being cancelled come first
    // inside nf.
    esperado.replace(QStringLiteral("<nf>"), QStringLiteral("<nf><situacao>C</situacao><numero>4512</numero>"));
    // remove() takes out every occurrence and says nothing when there is none. The count proves
    // that exactly one is there to be removed, which makes this the second difference.
    EXPECT_EQ(esperado.count(QStringLiteral("<endereco_informado>S</endereco_informado>")), 1);
    esperado.remove(QStringLiteral("<endereco_informado>S</endereco_informado>"));
    const qsizetype pagamento = esperado.indexOf(QStringLiteral("<forma_pagamento>"));
    // indexOf gives -1 when the group is missing, and the removal below would then cut at a
    // meaningless place. ASSERT stops the test before that.
    ASSERT_GT(pagamento, 0);
    // Third difference: the whole payment group goes, closing tag included. 18 is the length of
    // "</forma_pagamento>", and the start position is subtracted because remove() takes a length,
    // not an end.
    esperado.remove(pagamento, esperado.indexOf(QStringLiteral("</forma_pagamento>")) + 18 - pagamento);
    EXPECT_EQ(S(cancelado.xml), S(esperado));
    EXPECT_TRUE(cancelado.ok) << S(cancelado.alertas.join(QLatin1Char('\n')));
    // The reason travels in observacao.
    cancelamento.OutrasInformacoes = QStringLiteral("Emitida em duplicidade");
    EXPECT_TRUE(EscreverMunicipal(cancelamento, TLayOutXML::loIPM)
                    .xml.contains(QStringLiteral("<observacao>Emitida em duplicidade</observacao>")));
}

// The identifier names the attribute of the root, so without it the run must throw instead of
// writing. The same writer must then work once a name is set.
TEST(NfseWriterIPM, AnEmptyIdentifierIsRefused)
{
    TNFSe n;
    PreencherIPM(n, false);
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loIPM);
    // The two empty texts are the prefix and the identifier; only the missing identifier is a
    // reason to refuse, as the run below succeeds with the prefix still empty.
    Configurar(w.NFSeWClass(), TnfseProvedor::proIPM, "", "");
    EXPECT_THROW(w.GerarXml(), ERvdDFeException);
    w.NFSeWClass().Identificador = QStringLiteral("id");
    EXPECT_TRUE(w.GerarXml());
    // The attribute takes the configured name letter for letter, "id" here, unlike EL, which sets
    // its own.
    EXPECT_TRUE(w.NFSeWClass().Gerador.ArquivoFormatoXML.startsWith(QStringLiteral("<nfse id=\"123\">")));
    // The file is named after the number alone; the series is not added as it is in the EL and
    // Equiplano names.
    EXPECT_EQ(S(w.NFSeWClass().ObterNomeArquivo()), "123.xml");
    // The decimal comma stays with this writer; another run writes the same.
    const QString primeira = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    // The first text was copied before this call, which fills ArquivoFormatoXML again. Equal texts
    // show that nothing is left over from the first run: no doubled content and no changed decimal
    // separator.
    w.GerarXml();
    EXPECT_EQ(S(w.NFSeWClass().Gerador.ArquivoFormatoXML), S(primeira));
}

} // namespace
} // namespace nfse_municipais_writer_test
