// The Governa, CONAM and EGoverneISS records: their reviewed golden files and the layouts' rules
// as one table.

#include "NFSeFixturesGoverna.h"
#include "NFSeFixturesPlanos.h"
#include "fiscal/nfse/writers/nfsNFSeW_EGoverneISS.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_registros_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// The conversion yields UTF-8, so EXPECT_EQ compares content with the const char* literals of the
// tables and a mismatch prints readable text.
std::string S(const QString& s) { return s.toStdString(); }

// Each case fills a fresh TNFSe and writes it, then compares two files: the XML itself and the
// alert list next to it. Changing the output of a writer therefore means changing both golden
// files whenever the alerts move too.
TEST(NfseWriterRegistros, GoldenFilesByteForByte)
{
    // The documents are gathered here so that BemFormados runs once over all of them after the
    // loop, not once per case.
    QStringList xmls;
    for (const TCasoGoldenRegistro& c : kCasosGoldenRegistros) {
        SCOPED_TRACE(c.arquivo);
        TNFSe n;
        PreencherRegistro(n, c);
        const TEscrita e = EscreverRegistro(n, c.layout);
        const QString xml = CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        // The alert file has the path of the XML with another ending, so x.xml goes with x.alerts.
        // The replacement works on a copy because QString::replace changes its object, and it
        // touches every ".xml" in the path, so the text may occur there only once.
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, TextoAlertas(e.alertas)));
        // The result flag must mirror the list: ok is true exactly when no alert was raised. Cases
        // with alerts are still written and compared, so an alert does not stop the output.
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        // The keys go out whole, but never into an alert.
        const QString todas = e.alertas.join(QLatin1Char('\n'));
        // Both keys are searched for in every case, whatever its layout, and in the joined text,
        // so a hit in any alert line fails the case.
        EXPECT_FALSE(todas.contains(QLatin1String(kChaveGoverna)) || todas.contains(QLatin1String(kChaveEGoverne)));
        xmls << e.xml;
    }
    QString saida;
    // What BemFormados leaves in saida becomes the failure message, since the boolean alone would
    // not tell which document is at fault.
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

// One table drives the three layouts. A row picks a fixture, may change it, and lists what the XML
// and the alerts must show, so a new rule normally needs just a new row and no new code.
TEST(NfseWriterRegistros, LayoutRules)
{
    using enum TLayoutRegistro;
    // Returns a change that sets the taker's phone. The rows show how the digits are split: the
    // last eight are the number, so "(011) 3456-7890" gives DDD 011 and 34567890. With nine
    // digits, "93456-7890" gives an empty DDD and the leading 9 appears nowhere. The inner lambda
    // keeps just the pointer, which is enough because string literals live as long as the program.
    const auto fone = [](const char* f) {
        return [f](TNFSe& n) { n.Tomador.Contato.Telefone = QString::fromLatin1(f); };
    };
    // Does the same for the taker's country name. The EGoverneISS rows use it to show that case
    // and surrounding spaces do not matter: " brasil " and "BRASIL" both count as Brazil, as does
    // an empty name.
    const auto pais = [](const char* p) { return [p](TNFSe& n) { n.Tomador.Endereco.xPais = QString::fromUtf8(p); }; };
    // Rows are filled by position, so the order of these members is part of every row. Moving one
    // or inserting another in the middle shifts the values after it. Members at the end can be
    // left out and then take their defaults, but a row that needs a prefix must also spell out the
    // alert, the municipality and the line break before it.
    const struct {
        // Used as the trace text, so a failed check names its row.
        const char* nome;
        TLayoutRegistro layout;
        // The model and the variant choose the fixture data. Most rows start from Completo, so
        // their expected values, such as 1500,00 or 15/03/2026, come from that fixture and change
        // with it.
        TModelo modelo;
        TVariante variante;
        // A row written with {} here holds an empty std::function. Calling that would throw
        // std::bad_function_call, which is why the loop tests it first.
        std::function<void(TNFSe&)> ajuste;
        std::vector<std::pair<const char*, const char*>> elementos; // first element; "(none)": left out
        // These are plain substrings of the whole XML, not element names. "Reg30" in naoContem
        // also rules out Reg30Item, while "Tomador>" catches the opening and closing tags of the
        // group but not TomadorEstrangeiro, where other letters follow. Use contem for order and
        // nesting, which elementos cannot show.
        std::vector<const char*> contem, naoContem;
        // An empty text means that alerts are not looked at, not that none may occur. Many rows
        // raise alerts they do not mention.
        const char* alerta = ""; // in some alert line
        // This is passed to the fixture, not to the writer. Governa output depends on it: 3104007
        // expects VrsArq 4 and VrsImp 5, and the default expects 1 and 3.
        const char* municipio = "3550308";
        // The mark that stands for a line break in the input texts and, for CONAM, in the output:
        // with "|" the deduction text comes out as "Material aplicado|NF 881". A real "\n" is not
        // kept and becomes ";".
        const char* quebra = ";";
        // In the Governa row prefixo3 lands on the fields, as in ns3:NumRps, and prefixo4 on the
        // groups around them, as in ns4:InfRps. CONAM and EGoverneISS are given ns4: as well and
        // must not show it.
        const char* prefixo3 = "";
        const char* prefixo4 = "";
    } casos[] = {
        // Governa
        {"amount with the decimal comma",
         Governa,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.Servico.Valores.ValorPis = Currency(1234.5); },
         {{"VlrPIS", "1234,50"}, {"PerAlq", "5,00"}},
         {},
         {}},
        {"three items",
         Governa,
         TModelo::Itens,
         TVariante::Nenhuma,
         {},
         {},
         {"<ItemRps><SeqItem>1</SeqItem><QdeSvc>1,00</QdeSvc><VlrUnt>600,00</VlrUnt>",
          "<SeqItem>2</SeqItem><QdeSvc>2,50</QdeSvc>", "<SeqItem>3</SeqItem>", "</ItemRps></ItensRps><"},
         {"<SeqItem>4</SeqItem>"}},
        {"3104007: later versions",
         Governa,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"VrsArq", "4"}, {"VrsImp", "5"}},
         {},
         {},
         "",
         "3104007"},
        {"elsewhere", Governa, TModelo::Completo, TVariante::Nenhuma, {}, {{"VrsArq", "1"}, {"VrsImp", "3"}}, {}, {}},
        {"no regime: FrmTrb and TipRec",
         Governa,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"FrmTrb", "11"}, {"TipRec", "A"}},
         {},
         {"RegRec", "FrmRec", "AnoCpt", "MesCpt", "EstServ", "MunSvc", "VlrRep"}},
        {"regime: its elements",
         Governa,
         TModelo::Completo,
         TVariante::Regime,
         {},
         {{"RegRec", "00"},
          {"FrmRec", "00"},
          {"AnoCpt", "2026"},
          {"MesCpt", "03"},
          {"EstServ", "SP"},
          {"MunSvc", "3550308"},
          {"VlrRep", "12,50"}},
         {},
         {"FrmTrb", "TipRec"},
         "RegRec() - Tamanho maior que o máximo permitido [00]"},
        {"regime: the taker's state and city when the service has none",
         Governa,
         TModelo::Completo,
         TVariante::Regime,
         [](TNFSe& n) {
             // Both fields must be empty to reach the fallback. The expected SP and 3550308 are
             // the same as in the row above, but here they can no longer come from the service.
             n.Servico.UFPrestacao.clear();
             n.Servico.CodigoMunicipio.clear();
         },
         {{"EstServ", "SP"}, {"MunSvc", "3550308"}},
         {},
         {}},
        {"a competence that is no date: the issue's",
         Governa,
         TModelo::Completo,
         TVariante::Regime,
         [](TNFSe& n) {
             // A year and month without a day do not make a date, so the writer has to take AnoCpt
             // and MesCpt from the issue date instead.
             n.Competencia = QStringLiteral("2025-11");
             // The fixture is issued in March 2026. Moving the date to 30 November 2025 makes the
             // source visible: 2025 and 11 cannot be left over from the fixture, and DatEmsRps
             // must follow as 20251130.
             n.DataEmissao = rtl::EncodeDate(2025, 11, 30);
         },
         {{"AnoCpt", "2025"}, {"MesCpt", "11"}, {"DatEmsRps", "20251130"}},
         {},
         {}},
        {"no e-mail and no note date, always",
         Governa,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"EmlTmd", ""}, {"DatEmsNFSe", ""}},
         {},
         {},
         "EmlTmd() - Nenhum valor informado"},
        {"prefixes of the groups and of the record",
         Governa,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"ns3:NumRps", "123"}},
         {"<ns4:LoteRps><ns4:CodCadBic>123456</ns4:CodCadBic><ns4:VrsArq>1</ns4:VrsArq><ns4:ChvAcs>",
          "</ns4:ChvAcs><ns4:Rps><ns4:InfRps><ns3:NumRps>", "<ns4:ItensRps><ns4:ItemRps><ns3:SeqItem>1</ns3:SeqItem>",
          "</ns4:ItensRps></ns4:InfRps></ns4:Rps></ns4:LoteRps>"},
         {"<NumRps>"},
         "",
         "3550308",
         ";",
         "ns3:",
         "ns4:"},
        {"short key alerted without its value",
         Governa,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.Prestador.ChaveAcesso = QStringLiteral("curta"); },
         {{"ChvAcs", "curta"}},
         {},
         {},
         "ChvAcs() - Tamanho menor que o mínimo permitido [***]"},
        // CONAM
        {"empty series",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); },
         {{"SerRps", "001"}, {"TipoNFS", "RPS"}},
         {},
         {}},
        {"conjugated note: RPC",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.IdentificacaoRps.Tipo = TnfseTipoRPS::trNotaConjugada; },
         {{"TipoNFS", "RPC"}},
         {},
         {}},
        {"no type: RPC",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.IdentificacaoRps.Tipo = TnfseTipoRPS::trNenhum; },
         {{"TipoNFS", "RPC"}},
         {},
         {}},
        {"consumer: the provider's city and state",
         CONAM,
         TModelo::Completo,
         TVariante::Consumidor,
         {},
         {{"CpfCnpTom", "CONSUMIDOR"}, {"MunTom", "OLHO D AGUA"}, {"SiglaUFTom", "MG"}},
         {},
         {}},
        {"consumer written Consumidor",
         CONAM,
         TModelo::Completo,
         TVariante::Consumidor,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("Consumidor"); },
         {{"CpfCnpTom", "CONSUMIDOR"}, {"SiglaUFTom", "MG"}},
         {},
         {}},
        {"a named taker: its city in capitals",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.Tomador.Endereco.xMunicipio = QStringLiteral("Olho d'Agua das Flores"); },
         {{"CpfCnpTom", "98765432000198"},
          {"MunTom", "OLHO D AGUA DAS FLORES"},
          {"SiglaUFTom", "SP"},
          {"MunLocPre", "OLHO D AGUA DAS FLORES"}},
         {},
         {}},
        {"phone (11) 3456-7890",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         fone("(11) 3456-7890"),
         {{"Telefone", "34567890"}},
         {},
         {}},
        {"phone 1234", CONAM, TModelo::Completo, TVariante::Nenhuma, fone("1234"), {{"Telefone", "1234"}}, {}, {}},
        {"place of service: the provider's",
         CONAM,
         TModelo::Completo,
         TVariante::Consumidor,
         {},
         {{"TipoLogLocPre", "Avenida"},
          {"LogLocPre", "Avenida Paulista"},
          {"NumEndLocPre", "1000"},
          {"BairroLocPre", "Bela Vista"},
          {"MunLocPre", "OLHO D AGUA"},
          {"SiglaUFLocpre", "MG"},
          {"CepLocPre", "01310100"}},
         {},
         {}},
        {"place of service: the taker's",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"LogLocPre", "Rua das Flores"}, {"SiglaUFLocpre", "SP"}, {"CepLocPre", "01001000"}},
         {},
         {}},
        {"two extra e-mails",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {},
         {"<Email1>compras@paoquente.com.br</Email1><Email2>financeiro@paoquente.com.br</"
          "Email2><Email3>dono@paoquente.com.br</Email3><Reg30>"},
         {"<Email4>"}},
        {"two rates: PIS first",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {},
         {"<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</"
          "TributoAliquota><TributoValor>9,75</TributoValor></Reg30Item><Reg30Item><TributoSigla>IR</"
          "TributoSigla><TributoAliquota>1,50</TributoAliquota><TributoValor>22,50</TributoValor></Reg30Item></Reg30></"
          "Reg20Item>"},
         {"COFINS"}},
        {"all rates 0: no Reg30",
         CONAM,
         TModelo::Completo,
         TVariante::Consumidor,
         {},
         {},
         {"</Email1></Reg20Item>"},
         {"Reg30"}},
        {"issue date with slashes, amounts with commas",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"DtEmi", "15/03/2026"}, {"VlNFS", "1500,00"}, {"VlIssRet", "0,00"}, {"RetFonte", "NAO"}},
         {},
         {}},
        {"withheld",
         CONAM,
         TModelo::IssRetido,
         TVariante::Nenhuma,
         {},
         {{"RetFonte", "SIM"}, {"VlIssRet", "75,00"}},
         {},
         {}},
        {"line break of the provider",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"DiscrDed", "Material aplicado|NF 881"}},
         {},
         {},
         "",
         "3550308",
         "|"},
        {"a line break goes back to ;",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"DiscrDed", "Material aplicado;NF 881"}, {"DiscrSrv", "Manutencao do sistema de gestao;Suporte mensal"}},
         {},
         {},
         "",
         "3550308",
         "\n"},
        {"never a prefix",
         CONAM,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {},
         {"<Reg20Item><TipoNFS>"},
         {"ns4:"},
         "",
         "3550308",
         ";",
         "ns3:",
         "ns4:"},
        // EGoverneISS
        {"phone of 11 digits",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         fone("(011) 3456-7890"),
         {{"rgm2:DDD", "011"}, {"rgm2:Telefone", "34567890"}},
         {},
         {}},
        {"phone of 10 digits",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         fone("(11) 3456-7890"),
         {{"rgm2:DDD", "11"}, {"rgm2:Telefone", "34567890"}},
         {},
         {}},
        {"phone of 9 digits: an empty DDD",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         fone("93456-7890"),
         {{"rgm2:DDD", ""}, {"rgm2:Telefone", "34567890"}},
         {},
         {}},
        {"Brasil is not foreign",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         pais("Brasil"),
         {{"rgm1:TomadorEstrangeiro", "false"}},
         {},
         {}},
        {"brasil is not foreign",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         pais(" brasil "),
         {{"rgm1:TomadorEstrangeiro", "false"}},
         {},
         {}},
        {"BRASIL is not foreign",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         pais("BRASIL"),
         {{"rgm1:TomadorEstrangeiro", "false"}},
         {},
         {}},
        {"Estados Unidos is",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         pais("Estados Unidos"),
         {{"rgm1:TomadorEstrangeiro", "true"}},
         {},
         {}},
        {"no country is Brazil",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         pais(""),
         {{"rgm1:TomadorEstrangeiro", "false"}},
         {},
         {}},
        {"notify by e-mail: its size alert",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"rgm1:NotificarTomadorPorEmail", "true"}},
         {},
         {},
         "rgm1:NotificarTomadorPorEmail() - Tamanho menor que o mínimo permitido [true]"},
        {"key too long: alerted without its value",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.Prestador.ChaveAcesso = QString(40, QLatin1Char('k')); },
         {},
         {},
         {},
         "rgm1:ChaveAutenticacao() - Tamanho maior que o máximo permitido [***]"},
        {"no taker document: no Tomador group",
         EGoverneISS,
         TModelo::TomadorVazio,
         TVariante::Nenhuma,
         {},
         {{"rgm1:TomadorEstrangeiro", "false"}, {"rgm1:NotificarTomadorPorEmail", "false"}},
         {"<rgm1:SubstituicaoTributaria>false</rgm1:SubstituicaoTributaria><rgm1:TomadorEstrangeiro>"},
         {"Tomador>", "rgm2:"}},
        {"a CPF: the empty CNPJ alerts",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909"); },
         {{"rgm2:CPF", "12345678909"}, {"rgm2:CNPJ", ""}},
         {},
         {},
         "rgm2:CNPJ() - Nenhum valor informado"},
        {"a punctuated CNPJ goes as typed",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"rgm2:CNPJ", "98.765.432/0001-98"}, {"rgm2:CPF", ""}},
         {},
         {},
         "rgm2:CNPJ() - Tamanho maior que o máximo permitido [98.765.432/0001-98]"},
        {"decimals with a point; homologation",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         {},
         {{"rgm1:Aliquota", "5.0000"},
          {"rgm1:Valor", "1500.00"},
          {"rgm1:ValorDeducao", "100.00"},
          {"rgm1:Homologacao", "true"}},
         {"<rgm:NotaFiscal><rgm1:Aliquota>", "</rgm1:Tomador><rgm1:TomadorEstrangeiro>",
          "</rgm1:ValorPisPasep></rgm:NotaFiscal>", "<rgm1:Tomador><rgm2:CNPJ>",
          "<rgm2:Endereco><rgm2:Bairro>Centro</rgm2:Bairro>"},
         {"ns4:"},
         "",
         "3550308",
         ";",
         "",
         "ns4:"},
        {"production",
         EGoverneISS,
         TModelo::Completo,
         TVariante::Nenhuma,
         [](TNFSe& n) { n.Producao = TnfseSimNao::snSim; },
         {{"rgm1:Homologacao", "false"}},
         {},
         {}},
    };
    // Each row gets its own TNFSe, so changes made for one row cannot reach the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        // The case is built only because PreencherRegistro takes its input in that form. No golden
        // file is read in this test.
        PreencherRegistro(n, TCasoGoldenRegistro{c.layout, c.modelo, c.variante, c.municipio, ""});
        // The change has to come after the fill, which would otherwise overwrite it.
        if (c.ajuste) c.ajuste(n);
        // A line break and prefixes that the row leaves out arrive here as ";" and empty texts, so
        // these rows write unprefixed Governa and CONAM elements. The rgm names of EGoverneISS are
        // there without any prefix being passed.
        const TEscrita r = EscreverRegistro(n, c.layout, c.quebra, c.prefixo3, c.prefixo4);
        // Values are compared as written, with their decimal mark: 1234.5 must read 1234,50 for
        // Governa, while EGoverneISS expects 1500.00 and a rate of 5.0000.
        for (const auto& [tag, valor] : c.elementos)
            EXPECT_EQ(S(Elemento(r.xml, QString::fromLatin1(tag))), valor) << tag;
        // A failure prints the whole document, because a missing fragment is often a matter of
        // order or prefix that the fragment alone does not explain.
        for (const char* t : c.contem) EXPECT_TRUE(r.xml.contains(QString::fromUtf8(t))) << t << "\n" << S(r.xml);
        for (const char* t : c.naoContem) EXPECT_FALSE(r.xml.contains(QString::fromUtf8(t))) << t;
        const QString alertas = r.alertas.join(QLatin1Char('\n'));
        // The expected alerts contain accents, as in "máximo", so they must be read as UTF-8. Read
        // as Latin-1, each accented letter would become two characters and never match. The braces
        // keep the if apart from the if/else inside the gtest macro.
        if (*c.alerta) { EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << S(alertas); }
        // This holds for every row, including those that name no alert.
        EXPECT_EQ(r.ok, r.alertas.isEmpty());
    }
}

// Writes one record twice through the same TNFSeW. Anything kept from the first run, such as old
// alerts or a counter, shows up as a difference in the second.
TEST(NfseWriterRegistros, RunsRepeat)
{
    for (const TLayoutRegistro l : {TLayoutRegistro::Governa, TLayoutRegistro::CONAM, TLayoutRegistro::EGoverneISS}) {
        // The cast is needed because an enum class does not convert to a number by itself, and the
        // trace needs something it can print.
        SCOPED_TRACE(int(l));
        TNFSe n;
        // The model with several items is the one that exposes a counter that is not reset:
        // Governa numbers its three items 1 to 3, so a second run that carried on would start at
        // 4.
        PreencherRegistro(n, TCasoGoldenRegistro{l, TModelo::Itens, TVariante::Nenhuma, "3550308", ""});
        // The writer is given the address of n, so n is declared first and outlives it.
        TNFSeW w(&n);
        // The layout is set before the writer object is fetched and configured, so that the
        // settings go to the object that then does the writing.
        w.SetLayOutXML(Layout(l));
        Configurar(w.NFSeWClass(), Provedor(l));
        const TEscrita primeira = Escrever(n, w);
        const TEscrita segunda = Escrever(n, w);
        EXPECT_EQ(S(segunda.xml), S(primeira.xml));
        // The lists are compared whole, so the same alerts in another order also fail.
        EXPECT_EQ(segunda.alertas, primeira.alertas);
    }
    // Only EGoverneISS builds the Id.
    TNFSe n;
    PreencherRegistro(
        n, TCasoGoldenRegistro{TLayoutRegistro::EGoverneISS, TModelo::Completo, TVariante::Nenhuma, "3550308", ""});
    // The expected Id is the RPS number 123 with A1 directly after it and no separator.
    EXPECT_EQ(S(EscreverRegistro(n, TLayoutRegistro::EGoverneISS).id), "123A1");
    TNFSe m;
    PreencherRegistro(
        m, TCasoGoldenRegistro{TLayoutRegistro::CONAM, TModelo::Completo, TVariante::Nenhuma, "3550308", ""});
    // The same fixture data written as CONAM must leave the id empty.
    EXPECT_EQ(S(EscreverRegistro(m, TLayoutRegistro::CONAM).id), "");
}

} // namespace
} // namespace nfse_registros_writer_test
