// The SMARAPD, Lencois, Giap, AssessorPublico and WebFisco records: their reviewed golden files,
// the layouts' rules as one table, the refused logins, and every provider's writer on the full
// document.

#include "NFSeFixturesLocais.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_locais_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// Checks the writers of five local layouts, and then the writer of each provider, by filling a
// sample note, running the writer and examining XML, alerts and refusals. The first two tests go
// through a shared helper that returns the XML, the alerts and the ok flag, against stored files
// and against a table of layout rules. The others build the writer themselves, since they need to
// change its logins, run it twice or catch its exception. There the order is fixed: fill the note,
// choose the layout, configure the writer class, make the last changes, then write. Problems with
// a value become alerts beside a complete XML, while an unusable login or a layout without a
// writer throws.
std::string S(const QString& s) { return s.toStdString(); }

TEST(NfseWriterLocais, GoldenFilesByteForByte)
{
    // Gathered over all five layouts and checked in a single call after the loop.
    QStringList xmls;
    for (const TCasoGoldenLocal& c : kCasosGoldenLocais) {
        SCOPED_TRACE(c.arquivo);
        TNFSe n;
        // The note is handed over new, because this overload receives the whole case; the table
        // test below fills its note first.
        const TEscrita e = EscreverLocal(n, c);
        const QString xml = CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        // The alerts are kept beside the XML under the same name with another extension. The copy
        // is needed because replace works in place, and the path must contain ".xml" only at its
        // end.
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, TextoAlertas(e.alertas)));
        // Too long or missing values raise alerts but are still written, so ok is false for such a
        // case even when both comparisons succeed.
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        // The password goes out whole, but never into an alert.
        const QString todas = e.alertas.join(QLatin1Char('\n'));
        // Looks for the sample document's password and for both test logins' passwords. The alerts
        // are joined with line breaks, so one search covers them all and no match can form across
        // two lines. Storing an alerts file that shows a password would therefore still fail here.
        EXPECT_FALSE(todas.contains(QLatin1String("654321")) || todas.contains(QLatin1String(kTesteSenha[0])) ||
                     todas.contains(QLatin1String(kTesteSenha[1])));
        xmls << e.xml;
    }
    QString saida;
    // The checker's own output goes into the message, as the list alone would not show which XML
    // it rejected.
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

// The rows are grouped by layout. Each starts from a model and a variant, and changes at most a
// detail of the note, so that a failure names one rule.
TEST(NfseWriterLocais, LayoutRules)
{
    using enum TLayoutLocal;
    using V = TVarianteLocal;
    // Returns a function for the table's adjustment column. The pointer is captured by value
    // because the parameter is gone once this call returns; the text itself is a literal that
    // lasts for the whole run. Codes such as 35X0308 check that a code that is no number gives an
    // empty city and an alert.
    const auto municipio = [](const char* m) {
        return [m](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = QString::fromLatin1(m); };
    };
    // The documents are passed with punctuation on purpose: 123.456.789-09 has 11 digits once it
    // is removed, which is what makes the person type F and not J.
    const auto documento = [](const char* d) {
        return [d](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QString::fromLatin1(d); };
    };
    // Substitution is tested apart from withholding because SMARAPD and AssessorPublico are
    // expected to treat it as not withheld: False and N.
    const auto retido = [](TnfseIssRetido r) { return [r](TNFSe& n) { n.Servico.Valores.IssRetido = r; }; };
    // The last two fields have defaults, so a row may stop after its fragments. They have to stay
    // last, since the values are matched by position.
    const struct {
        const char* nome;
        TLayoutLocal layout;
        TModelo modelo;
        // Changes that several layouts share, such as Simples, a deduction or another
        // municipality, are variants of the fill; changes that fewer rows need are adjustments.
        V variante;
        // Applied after model and variant, so it has the last word. In the rounding case the
        // deduction becomes 150.125, which lies exactly between two cents and must come out as
        // 150,13 in both pairs; rounding half to even would give 150,12.
        std::function<void(TNFSe&)> ajuste;
        // Only the first element of a name is compared. Where SMARAPD writes tppessoa twice, the
        // second can be seen only through a fragment such as
        // "<tppessoa>F</tppessoa><tppessoa>O</tppessoa>".
        std::vector<std::pair<const char*, const char*>> elementos; // first element; "(none)": left out
        // A fragment that starts or ends with a neighbouring tag fixes the position too:
        // "</fatorgerador></nfd></tbnfd>" passes only if fatorgerador comes last. It also tells
        // the short form of an empty element from the long one, which the value alone cannot.
        std::vector<const char*> contem, naoContem;
        // The expected text may include the offending value in brackets, as in [3509502] for a loc
        // that is too long. For a password the brackets must hold [***] instead.
        const char* alerta = ""; // in some alert line
        // Set only by the two homologation rows, which must then spell out the empty alert text in
        // front of it.
        bool homologacao = false;
    } casos[] = {
        // SMARAPD
        {"taker abroad: two tppessoa, the city as typed",
         SMARAPD,
         TModelo::TomadorExterior,
         V::Nenhuma,
         {},
         {{"tppessoa", "J"}, {"cidadetomador", "New York"}},
         {"<tppessoa>J</tppessoa><tppessoa>O</tppessoa><nomefantasiatomador>"},
         {}},
        {"a CPF abroad: F then O",
         SMARAPD,
         TModelo::TomadorExterior,
         V::Nenhuma,
         documento("123.456.789-09"),
         {{"tppessoa", "F"}},
         {"<tppessoa>F</tppessoa><tppessoa>O</tppessoa>"},
         {}},
        {"11 digits: F, one tppessoa",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         documento("123.456.789-09"),
         {{"tppessoa", "F"}, {"cpfcnpjtomador", "12345678909"}},
         {},
         {"<tppessoa>O</tppessoa>"}},
        {"14 digits: J",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"tppessoa", "J"}, {"cpfcnpjtomador", "98765432000198"}},
         {},
         {}},
        {"no digits: J",
         SMARAPD,
         TModelo::TomadorVazio,
         V::Nenhuma,
         {},
         {{"tppessoa", "J"}, {"cpfcnpjtomador", ""}},
         {},
         {},
         "cpfcnpjtomador() - Nenhum valor informado"},
        {"the city of the IBGE code",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"cidadetomador", "Sao Paulo/SP"}},
         {},
         {}},
        {"a code that is no number: no city invented",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         municipio("35X0308"),
         {{"cidadetomador", ""}},
         {},
         {"Vitoria", "3202405"},
         "cidadetomador() - Nenhum valor informado"},
        {"no deduction: the first pair 0,00, the second empty",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {},
         {"<descdeducoesconstrucao/><totaldeducoesconstrucao>0,00</totaldeducoesconstrucao><descdeducoesconstrucao/"
          "><totaldeducoesconstrucao/><tributadonomunicipio>"},
         {},
         "totaldeducoesconstrucao() - Tamanho maior que o máximo permitido [0]"},
        {"150 of deduction: 150,00 twice",
         SMARAPD,
         TModelo::Completo,
         V::Deducao,
         {},
         {},
         {"<descdeducoesconstrucao>Material "
          "aplicado</descdeducoesconstrucao><totaldeducoesconstrucao>150,00</"
          "totaldeducoesconstrucao><descdeducoesconstrucao>Material "
          "aplicado</descdeducoesconstrucao><totaldeducoesconstrucao>150,00</totaldeducoesconstrucao>"},
         {}},
        {"a fraction of a cent rounds in both",
         SMARAPD,
         TModelo::Completo,
         V::Deducao,
         [](TNFSe& n) { n.Servico.Valores.ValorDeducoes = Currency(150.125); },
         {},
         {"<totaldeducoesconstrucao>150,13</totaldeducoesconstrucao><descdeducoesconstrucao>Material "
          "aplicado</descdeducoesconstrucao><totaldeducoesconstrucao>150,13</totaldeducoesconstrucao>"},
         {}},
        {"no competence: no fatorgerador",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Competencia.clear(); },
         {{"fatorgerador", "(none)"}},
         {"</dataemissaort></nfd></tbnfd>"},
         {}},
        {"a competence: fatorgerador last",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"fatorgerador", "15/03/2026"}},
         {"</fatorgerador></nfd></tbnfd>"},
         {}},
        {"no instalments: an empty tbfatura",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {},
         {"<tbfatura></tbfatura><tbservico><servico>"},
         {"<fatura>"}},
        {"three instalments",
         SMARAPD,
         TModelo::Parcelas,
         V::Nenhuma,
         {},
         {},
         {"<tbfatura><fatura><numfatura>1</numfatura><vencimentofatura>15/04/2026</"
          "vencimentofatura><valorfatura>500,00</valorfatura></fatura>",
          "<numfatura>3</numfatura>"},
         {}},
        {"withheld: every impostoretido True",
         SMARAPD,
         TModelo::Itens,
         V::Nenhuma,
         retido(TnfseIssRetido::irRetido),
         {},
         {"<impostoretido>True</impostoretido></servico><servico>"},
         {"False"}},
        {"substitution: False",
         SMARAPD,
         TModelo::Itens,
         V::Nenhuma,
         retido(TnfseIssRetido::irSubstituicao),
         {{"impostoretido", "False"}},
         {},
         {"True"}},
        {"not withheld: False",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"impostoretido", "False"}, {"valorunitario", "1500,00"}, {"aliquota", "5,00"}, {"codatividade", "0107"}},
         {"<servico><quantidade>1,00</quantidade><descricao>Manutencao mensal</descricao>"},
         {}},
        {"the fixed fields and the carrier",
         SMARAPD,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"numeronfd", "0"},
          {"codigocidade", "3"},
          {"codnaturezaoperacao", "1"},
          {"tipofrete", "2"},
          {"pesoliquido", "0"},
          {"codigoseriert", "17"},
          {"tributadonomunicipio", "true"},
          {"cpfcnpjtransportadora", "12345678000195"},
          {"dataemissao", "15/03/2026"},
          {"faxtomador", ""},
          {"ceptomador", "01001000"}},
         {"<tbnfd><nfd><numeronfd>"},
         {},
         "faxtomador() - Nenhum valor informado"},
        {"never a prefix", SMARAPD, TModelo::Completo, V::Nenhuma, {}, {}, {"<tbnfd><nfd>"}, {"ns4:", "xmlns"}},
        // Lencois
        {"a provider CNPJ: Particular 0", Lencois, TModelo::Completo, V::Nenhuma, {}, {{"Particular", "0"}}, {}, {}},
        {"a provider CPF: Particular 1",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Prestador.Cnpj = QStringLiteral("123.456.789-09"); },
         {{"Particular", "1"}},
         {},
         {}},
        {"incidence 0: no RecolhimentoFora",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Servico.MunicipioIncidencia = 0; },
         {},
         {"<TributacaoISS>0</TributacaoISS></Nota>"},
         {"RecolhimentoFora"}},
        {"incidence elsewhere: RecolhimentoFora, the taker obliged",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {},
         {"<RecolhimentoFora><Aliquota>5.000000</Aliquota><Obrigacao>1</Obrigacao></RecolhimentoFora></Nota>"},
         {}},
        {"the intermediary withholds: Obrigacao 0",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rrIntermediario; },
         {{"Obrigacao", "0"}},
         {},
         {}},
        {"rate 2 as 2.000000",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Servico.Valores.Aliquota = 2; },
         {{"Aliquota", "2.000000"}, {"ValorTotal", "1500.00"}},
         {},
         {}},
        {"Simples: no ValorPIS and ValorCOFINS, the retentions stay",
         Lencois,
         TModelo::Completo,
         V::Simples,
         {},
         {{"RetencaoPIS", "9.75"}, {"RetencaoCOFINS", "45.00"}},
         {},
         {"ValorPIS", "ValorCOFINS"}},
        {"outside Simples: both",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"ValorPIS", "9.75"}, {"ValorCOFINS", "45.00"}},
         {},
         {}},
        {"taker abroad: no CPF_CNPJ",
         Lencois,
         TModelo::TomadorExterior,
         V::Nenhuma,
         {},
         {{"Nome", "Global Trading Inc."}, {"Municipio", "9999999"}},
         {"<Tomador><Nome>"},
         {"CPF_CNPJ"}},
        {"no taker: an empty Tomador",
         Lencois,
         TModelo::TomadorVazio,
         V::Nenhuma,
         {},
         {},
         {"</PASNF><Tomador/><CidadeExecucao>"},
         {"CPF_CNPJ"}},
        {"no NFS-e number yet: 0",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"Numero", "0"}, {"Data", "2026-03-15"}, {"CidadeExecucao", "3550308"}, {"Versao", "1.1"}},
         {"<PASNF><Numero>0</Numero>"},
         {}},
        {"namespace with the service schema",
         Lencois,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {},
         {"<Nota xmlns=\"http://nfse.lencois.example/ws/nota.xsd\"><Versao>"},
         {}},
        // Giap
        {"no number, code or link: three fields",
         Giap,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {},
         {"<dadosPrestador><dataEmissao>15/03/2026</dataEmissao><im>123456</im><numeroRps>123</numeroRps></"
          "dadosPrestador>"},
         {"numeroNota", "codigoVerificacao", "<link>"}},
        {"11 digits: tipoDoc F",
         Giap,
         TModelo::Completo,
         V::Nenhuma,
         documento("123.456.789-09"),
         {{"tipoDoc", "F"}},
         {},
         {}},
        {"14 digits: J", Giap, TModelo::Completo, V::Nenhuma, {}, {{"tipoDoc", "J"}}, {}, {}},
        {"taker abroad: the city as typed",
         Giap,
         TModelo::TomadorExterior,
         V::Nenhuma,
         {},
         {{"cidade", "Sao Paulo"}},
         {"<cidade>New York</cidade>"},
         {}},
        {"a code that is no number: the empty city alerted",
         Giap,
         TModelo::Completo,
         V::Nenhuma,
         municipio("abc"),
         {},
         {"<dadosTomador><bairro>Centro</bairro><cep>01001000</cep><cidade/>"},
         {},
         "<dadosTomador> ID:/cidade() - Nenhum valor informado"},
        {"amounts with the point, the description's line break",
         Giap,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"valor", "1500.00"},
          {"aliquota", "5.00"},
          {"codigo", "0107"},
          {"cnae", "6201501"},
          {"descricao", "Manutencao do sistema de gestao|Suporte mensal"}},
         {},
         {},
         "<detalheServico> ID:/cofins() - Tamanho maior que o máximo permitido [45]"},
        // AssessorPublico
        {"own municipality: LOCAL D",
         AssessorPublico,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"LOCAL", "D"},
          {"RETIDO", "N"},
          {"DATAEMISSAO", "15/03/2026"},
          {"HORAEMISSAO", "14:30:05"},
          {"PREFIXO", "RUA"},
          {"DENTROPAIS", "S"}},
         {},
         {},
         "LOTE() - Tamanho maior que o máximo permitido [42]"},
        {"another municipality: F",
         AssessorPublico,
         TModelo::Completo,
         V::OutroMunicipio,
         {},
         {{"LOCAL", "F"}, {"IMPOSTO", "12.50"}},
         {},
         {}},
        {"withheld: RETIDO S",
         AssessorPublico,
         TModelo::IssRetido,
         V::Nenhuma,
         {},
         {{"RETIDO", "S"}, {"RETENCAO", "75.00"}},
         {},
         {}},
        {"substitution: RETIDO N",
         AssessorPublico,
         TModelo::Completo,
         V::Nenhuma,
         retido(TnfseIssRetido::irSubstituicao),
         {{"RETIDO", "N"}},
         {},
         {}},
        {"the services list",
         AssessorPublico,
         TModelo::Itens,
         V::Nenhuma,
         {},
         {},
         {"<SERVICOS><SERVICO><DESCRICAO>Instalacao do "
          "servidor</DESCRICAO><VALORUNIT>600.00</VALORUNIT><QUANTIDADE>1.0000</QUANTIDADE></SERVICO>",
          "<QUANTIDADE>2.5000</QUANTIDADE>", "</SERVICO></SERVICOS></NOTA>"},
         {}},
        // WebFisco
        {"own incidence municipality: loc 0000",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"loc", "0000"}, {"ret", "NAO"}},
         {},
         {}},
        {"another one: the service's municipality",
         WebFisco,
         TModelo::Completo,
         V::OutroMunicipio,
         {},
         {{"loc", "3509502"}},
         {},
         {},
         "loc() - Tamanho maior que o máximo permitido [3509502]"},
        {"three lines: only the first",
         WebFisco,
         TModelo::Itens,
         V::Nenhuma,
         {},
         {{"val1", "600.00"}, {"txt", "Instalacao do servidor"}, {"val2", "0.00"}, {"val3", "0.00"}},
         {},
         {"Treinamento", "240.00"}},
        {"1500 as 1500.00",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"val", "1500.00"}, {"valtrib", "1500.00"}, {"valser1", "1500.00"}, {"aliq1", "5.00"}, {"dat", "15/03/2026"}},
         {},
         {}},
        {"no service line: the first slot stays empty",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Servico.ItemServico.Clear(); },
         {{"val1", "0.00"}, {"txt", ""}},
         {"<txt xsi:type=\"xsd:string\"></txt>"},
         {},
         "txt() - Nenhum valor informado"},
        {"empty slots long-form with their type",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {},
         {"<f1n xsi:type=\"xsd:string\"></f1n><f1d xsi:type=\"xsd:string\"></f1d><f1v "
          "xsi:type=\"xsd:string\">0.00</f1v>",
          "<itemsav5 xsi:type=\"xsd:string\"></itemsav5></EnvNfe>"},
         {"/>"},
         "itemsav5() - Nenhum valor informado"},
        {"production: the document's login",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"usuario", "123456"}, {"pass", "654321"}, {"prf", "46.395.000/0001-39"}, {"usr", "11.222.333/0001-81"}},
         {"<EnvNfe><usuario xsi:type=\"xsd:string\">123456</usuario>"},
         {}},
        {"a long password goes whole, alerted without its value",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         [](TNFSe& n) { n.Prestador.Senha = QStringLiteral("1234567"); },
         {{"pass", "1234567"}},
         {},
         {},
         "pass() - Tamanho maior que o máximo permitido [***]"},
        {"homologation outside Simples: the first test set",
         WebFisco,
         TModelo::Completo,
         V::Nenhuma,
         {},
         {{"usuario", "900001"},
          {"pass", "111111"},
          {"prf", "00.000.000/0000-00"},
          {"usr", "11.111.111/0001-11"},
          {"sssrecbr", "0.00"},
          {"ssdtini", ""}},
         {},
         {},
         "",
         true},
        {"homologation in Simples: the second set and the Simples data",
         WebFisco,
         TModelo::Completo,
         V::Simples,
         {},
         {{"usuario", "900002"},
          {"pass", "222222"},
          {"usr", "22.222.222/0001-22"},
          {"sssrecbr", "250000.00"},
          {"ssdtini", "01/02/2015"}},
         {},
         {},
         "",
         true},
    };
    for (const auto& c : casos) {
        // Puts the case name into each failure message of this iteration, as the assertions below
        // are shared by all rows.
        SCOPED_TRACE(c.nome);
        TNFSe n;
        PreencherLocal(n, c.modelo, c.variante);
        // Most rows of the table leave this empty, and calling an empty std::function would throw.
        if (c.ajuste) c.ajuste(n);
        // The last argument is the mark that replaces a line break: the Giap row expects the two
        // lines of the description as "Manutencao do sistema de gestao|Suporte mensal".
        const TEscrita r = EscreverLocal(n, c.layout, c.homologacao, "", "|");
        // The typed lookup serves all five layouts, since WebFisco's elements carry an xsi:type
        // attribute and a search for the bare opening tag would miss them.
        for (const auto& [tag, valor] : c.elementos)
            EXPECT_EQ(S(ElementoTipado(r.xml, QString::fromLatin1(tag))), valor) << tag;
        // The whole XML is added to the message, because a missing fragment is usually explained
        // by what stands in its place.
        for (const char* t : c.contem) EXPECT_TRUE(r.xml.contains(QString::fromUtf8(t))) << t << "\n" << S(r.xml);
        // The search covers the whole document and respects case. The SMARAPD rows rely on this:
        // they forbid "True" for impostoretido while tributadonomunicipio holds "true".
        for (const char* t : c.naoContem) EXPECT_FALSE(r.xml.contains(QString::fromUtf8(t))) << t;
        const QString alertas = r.alertas.join(QLatin1Char('\n'));
        // The expected alerts contain accented letters, as in "máximo", so they must be read as
        // UTF-8; read as Latin-1 they would not match.
        if (*c.alerta) { EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << S(alertas); }
        // Holds for each row, including those that name no alert, so an alert the row does not
        // mention cannot leave ok true.
        EXPECT_EQ(r.ok, r.alertas.isEmpty());
    }
}

// The logins that cannot go: refused with the request generator's texts, nothing written.
TEST(NfseWriterLocais, WebFiscoRefusesLoginsItCannotSend)
{
    // The cases cover both sources of a login, the note in production and the configured test sets
    // in homologation, and break one thing at a time.
    const struct {
        const char* nome;
        // Takes the writer class as well as the note, since the test logins are stored in the
        // writer and the production password in the note.
        std::function<void(TNFSe&, TNFSeWClass&)> ajuste;
        // Decides which login is used, and with it the message for an empty password: in
        // production it counts as not numeric, in homologation the test set counts as not
        // configured.
        bool homologacao;
        // Compared as the whole message, not as a part of it, so the wrong refusal cannot pass for
        // the right one.
        const char* mensagem;
    } casos[] = {
        {"a password that is no number", [](TNFSe& n, TNFSeWClass&) { n.Prestador.Senha = QStringLiteral("12ab"); },
         false, "A senha do provedor WebFisco deve ser numérica."},
        {"an empty password", [](TNFSe& n, TNFSeWClass&) { n.Prestador.Senha.clear(); }, false,
         "A senha do provedor WebFisco deve ser numérica."},
        {"homologation without test logins", [](TNFSe&, TNFSeWClass& w) { w.CredenciaisTesteWebFisco[0] = {}; }, true,
         "Credenciais de homologação do provedor WebFisco não configuradas."},
        {"homologation in Simples without the second set",
         [](TNFSe& n, TNFSeWClass& w) {
             // Simples selects the second test set. The first stays filled, so the refusal also
             // proves that the writer does not fall back to it.
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             // The user is left in place: a set that lacks only its password must already count as
             // not configured.
             w.CredenciaisTesteWebFisco[1].Senha.clear();
         },
         true, "Credenciais de homologação do provedor WebFisco não configuradas."},
        {"a test user that is no number",
         [](TNFSe&, TNFSeWClass& w) { w.CredenciaisTesteWebFisco[0].Usuario = QStringLiteral("usr1"); }, true,
         "O usuário do provedor WebFisco deve ser numérico."},
        {"a test password that is no number",
         [](TNFSe&, TNFSeWClass& w) { w.CredenciaisTesteWebFisco[0].Senha = QStringLiteral("12ab"); }, true,
         "A senha do provedor WebFisco deve ser numérica."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        PreencherLocal(n, TModelo::Completo, TVarianteLocal::Nenhuma);
        // The writer holds the address of the note, so changes made to the note further down still
        // reach the run.
        TNFSeW w(&n);
        w.SetLayOutXML(TLayOutXML::loWebFisco);
        ConfigurarLocal(w.NFSeWClass(), TLayoutLocal::WebFisco, c.homologacao);
        // Comes after the configuration, so that a case can blank or alter a login already in
        // place and nothing sets it again before writing.
        c.ajuste(n, w.NFSeWClass());
        // Stays empty if no exception is thrown, so a login accepted by mistake fails at the
        // comparison below without a separate check.
        QString mensagem;
        try {
            w.GerarXml();
        } catch (const ERvdDFeException& e) {
            // Only this exception type is caught. Any other leaves the test body and is reported
            // by the test library as a failure.
            mensagem = e.Message();
        }
        EXPECT_EQ(S(mensagem), c.mensagem);
        // The login has to be refused before any output is stored; a half-written record left in
        // the generator would fail here.
        EXPECT_TRUE(w.NFSeWClass().Gerador.ArquivoFormatoXML.isEmpty());
    }
}

// Covers the state that a writer keeps between runs, which the table cannot show because it writes
// each note once.
TEST(NfseWriterLocais, RunsRepeatAndTheIdRules)
{
    for (const TLayoutLocal l : {TLayoutLocal::SMARAPD, TLayoutLocal::Lencois, TLayoutLocal::Giap,
                                 TLayoutLocal::AssessorPublico, TLayoutLocal::WebFisco}) {
        // Gives the layout as its number in the enumeration.
        SCOPED_TRACE(int(l));
        TNFSe n;
        // The model with several service lines, so that lines or totals kept from the first run
        // would show up in the second.
        PreencherLocal(n, TModelo::Itens, TVarianteLocal::Nenhuma);
        TNFSeW w(&n);
        w.SetLayOutXML(Layout(l));
        ConfigurarLocal(w.NFSeWClass(), l, false);
        const TEscrita primeira = Escrever(n, w);
        // Same note and same writer object, with nothing reset in between: clearing old text and
        // alerts is up to the run itself.
        const TEscrita segunda = Escrever(n, w);
        EXPECT_EQ(S(segunda.xml), S(primeira.xml));
        // Compared apart from the XML, because alerts that pile up would leave the XML unchanged.
        EXPECT_EQ(segunda.alertas, primeira.alertas);
        // SMARAPD, Lencois and Giap build the Id; the other two leave it as it was.
        const bool define = l == TLayoutLocal::SMARAPD || l == TLayoutLocal::Lencois || l == TLayoutLocal::Giap;
        // The id is read after the second run, so building it again must not extend or alter it.
        // The note started without one, which is why the layouts that do not touch it give an
        // empty text.
        EXPECT_EQ(S(segunda.id), define ? "123A1" : "");
    }
}

// Every provider's writer on the full document: an XML that xmllint accepts, or the documented
// refusal of the layouts without a writer.
TEST(NfseWriterMatrix, EveryProviderWritesOrRefuses)
{
    QStringList xmls;
    // Counted apart, so that the sum at the end shows that each provider ended in one of the two
    // outcomes.
    int escritos = 0, recusados = 0;
    // Walks the enumeration by number and relies on its values being contiguous from 0, with
    // proMegaSoft as the last. A provider added after that one would not be reached until this
    // bound is changed.
    for (int i = 0; i <= int(TnfseProvedor::proMegaSoft); ++i) {
        const TnfseProvedor p = TnfseProvedor(i);
        // The trace shows the provider's number, which is its position in the enumeration.
        SCOPED_TRACE(i);
        TNFSe n;
        PreencherLocal(n, TModelo::Completo, TVarianteLocal::Nenhuma);
        TNFSeW w(&n);
        const TLayOutXML layout = ProviderToLayOutXML(p);
        // Must precede the next line, since the class fetched there is the one that belongs to the
        // chosen layout.
        w.SetLayOutXML(layout);
        TNFSeWClass& c = w.NFSeWClass();
        Configurar(c, p, "", "Id");
        c.Identificador = QStringLiteral("Id");
        // Set on the note after the writer was built, which works because the writer reads the
        // note through its pointer when it writes.
        n.Prestador.ChaveAcesso = QString(30, QLatin1Char('K'));
        // The complete list of layouts that are expected to refuse. When one of them gains a
        // writer, it has to leave this list, or the check after the write fails.
        const bool semEscritor =
            layout == TLayOutXML::loNone || layout == TLayOutXML::loSigIss || layout == TLayOutXML::loElotech;
        // Both outcomes are checked: writing fails the test for a layout in the list, and refusing
        // fails it for any other.
        try {
            w.GerarXml();
            EXPECT_FALSE(semEscritor);
            xmls << c.Gerador.ArquivoFormatoXML;
            // Reached even when the expectation above failed, since EXPECT only records a failure
            // and goes on.
            ++escritos;
        } catch (const ERvdDFeException& e) {
            EXPECT_TRUE(semEscritor) << S(e.Message());
            // The exact text matters, because a refusal for another reason, such as an unusable
            // login, throws the same exception type.
            EXPECT_EQ(S(e.Message()), "TNFSeWClass.GerarXml, não implementado");
            ++recusados;
        }
    }
    // Values 0 to 111 make 112 passes, and each pass adds one to exactly one counter. Inserting a
    // provider before the last one changes the total and makes this number due for an update.
    EXPECT_EQ(escritos + recusados, 112);
    QString saida;
    // Only the documents actually written are in the list; a refusing provider leaves the loop
    // body before anything is added.
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

} // namespace
} // namespace nfse_locais_writer_test
