// The Infisc note: its reviewed golden files of both versions and the layout's rules as one table.

#include "NFSeFixturesInfisc.h"
#include "NFSeFixturesPlanos.h"
#include "fiscal/nfse/writers/nfsNFSeW_Infisc.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_infisc_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// Checks the Infisc writer by filling a sample note, writing it and comparing the XML and alerts
// with what is expected. The first test compares whole outputs with stored files. The second runs
// a table of cases that each change one condition of a filled note and look at single elements,
// fragments and alerts. The last drives the writer object directly, because its sums and its
// behaviour over repeated runs cannot be seen in a single output. In the first two tests ok must
// be true exactly when there are no alerts, so a note that raises alerts is still written and
// compared.
std::string S(const QString& s) { return s.toStdString(); }

TEST(NfseWriterInfisc, GoldenFilesByteForByte)
{
    // Collects each case's XML so that the well-formedness check runs once, after the loop, on all
    // of them.
    QStringList xmls;
    for (const TCasoGoldenInfisc& c : kCasosGoldenInfisc) {
        // Adds the file name to failures reported inside this iteration; without it a mismatch
        // would not say which case it came from.
        SCOPED_TRACE(c.arquivo);
        TNFSe n;
        PreencherInfisc(n, c.modelo);
        const TEscrita e = EscreverInfisc(n, c.versao);
        const QString xml = CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        // The alerts file sits beside the XML under the same name, so x.xml pairs with x.alerts.
        // The path is copied first because replace edits the string in place. It changes every
        // ".xml" it finds, so the text may occur only as the extension.
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, TextoAlertas(e.alertas)));
        // A case with alerts expects ok to be false, yet its XML was compared above all the same:
        // alerts do not stop the writing.
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        // One constant serves all the cases, so neither the version nor the model may change the
        // id.
        EXPECT_EQ(S(e.id), kNumeroInfisc);
        xmls << e.xml;
    }
    QString saida;
    // The checker's output is shown on failure, since the assertion alone would not tell which
    // document is malformed.
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

// The lengths of every <tag> element's text, in order.
std::vector<qsizetype> Comprimentos(const QString& xml, const QString& tag)
{
    std::vector<qsizetype> r;
    // The closing bracket belongs to the search text, so looking for infAdic does not also count
    // infAdicLT. An element with attributes or in the short form is not counted either.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    // The search resumes one character after the last match and ends when indexOf gives -1. A tag
    // that never occurs therefore yields an empty list.
    for (qsizetype i = xml.indexOf(abre); i >= 0; i = xml.indexOf(abre, i + 1)) {
        const qsizetype inicio = i + abre.length();
        // For <infAdic>abc</infAdic> the opening tag is 9 characters long, so the text starts at
        // 9, the closing tag is found at 12 and the length is 3. With no closing tag indexOf gives
        // -1 and the result is negative, which cannot equal an expected length.
        r.push_back(xml.indexOf(fecha, inicio) - inicio);
    }
    return r;
}

// Many cases come in pairs that differ in one condition, such as the version or the municipality,
// so a failing half points at the rule itself. Cases without an adjustment check what the model
// gives as it stands.
TEST(NfseWriterInfisc, LayoutRules)
{
    using enum TVersaoNFSe;
    // A different letter fills each stretch of 250, so the cut points are known: 600 characters
    // must give pieces of 250, 250 and 100, and the first 500 exactly two, with no empty third. In
    // version 1.00 the first 100 characters are then all the letter a.
    const QString letras600 =
        QString(250, QLatin1Char('a')) + QString(250, QLatin1Char('b')) + QString(100, QLatin1Char('c'));
    // The rows are filled by position, so a new field goes at the end or every row has to change.
    // Lambdas that capture by reference use letras600, which lives as long as the test body.
    const struct {
        const char* nome;
        // The version asked for, not always the one written: the ve200 case expects 1.1 in the
        // output.
        TVersaoNFSe versao;
        TModelo modelo;
        // Runs on the filled note just before writing. Left empty, the model is written unchanged.
        std::function<void(TNFSe&)> ajuste;
        // An empty text and "(none)" are different results. A key of 30 characters has nothing at
        // positions 31 to 39, so cNFS-e is expected present but empty, whereas a missing
        // regimeTrib is expected as "(none)".
        std::vector<std::pair<const char*, QString>> elementos; // first element; "(none)": left out
        // Fragments that span a closing and an opening tag also prove order and adjacency:
        // "</TomS><dadosDaObra>" fails if anything is written between the two.
        std::vector<const char*> contem, naoContem;
        // Since an empty list switches the check off, it cannot express that no piece is written;
        // that case uses "(none)" for infAdic instead.
        std::vector<qsizetype> infAdic; // lengths of the infAdic pieces, checked when not empty
        // An empty text skips the check and does not claim that the run had no alerts.
        const char* alerta;             // in some alert line; "" for none of the run's own
    } casos[] = {
        {"ve100",
         ve100,
         TModelo::Completo,
         {},
         {{"xinf", QStringLiteral("Pedido 4471")}, {"cMunFG", QStringLiteral("4314902")}},
         {"<NFS-e><infNFSe versao=\"1.00\"><Id>", "<emit>", "<cobr><dup><nDup>1</nDup>", "<Observacoes>",
          "</infNFSe></NFS-e>"},
         {"<prest>", "<despesas>", "<faturas>", "<infAdicLT>", "ns1:"},
         {},
         ""},
        {"ve110",
         ve110,
         TModelo::Completo,
         {},
         {{"infAdicLT", QStringLiteral("4314902")}, {"infAdic", QStringLiteral("Pedido 4471")}},
         {"<NFS-e><infNFSe versao=\"1.1\"><Id>", "<prest>", "<despesas><despesa>", "<faturas><fat>",
          "</infAdic></infNFSe></NFS-e>"},
         {"<emit>", "<cobr>", "<Observacoes>", "ns1:"},
         {},
         ""},
        {"ve200 writes version 1.1",
         ve200,
         TModelo::Completo,
         {},
         {},
         {"<infNFSe versao=\"1.1\">", "<prest>", "<infAdicLT>"},
         {"<emit>"},
         {},
         ""},
        {"key of 30 characters",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.ChaveNFSe = QString(30, QLatin1Char('7')); },
         {{"cNFS-e", QString()}},
         {},
         {},
         {},
         "cNFS-e"},
        {"key characters 31 to 39",
         ve100,
         TModelo::Completo,
         {},
         {{"cNFS-e", QStringLiteral("000004512")}},
         {},
         {},
         {},
         ""},
        {"issuer in 4308607",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4308607"); },
         {{"ambienteEmi", QStringLiteral("(none)")},
          {"formaEmi", QStringLiteral("(none)")},
          {"empreitadaGlobal", QStringLiteral("(none)")}},
         {"<canhoto>0</canhoto></Id>"},
         {},
         {},
         ""},
        {"issuer elsewhere",
         ve110,
         TModelo::Completo,
         {},
         {{"ambienteEmi", QStringLiteral("1")},
          {"formaEmi", QStringLiteral("2")},
          {"empreitadaGlobal", QStringLiteral("1")}},
         {},
         {},
         {},
         ""},
        {"600 characters: three pieces",
         ve110,
         TModelo::Completo,
         [&](TNFSe& n) { n.OutrasInformacoes = letras600; },
         {},
         {},
         {},
         {250, 250, 100},
         "infAdic"},
        {"500 characters: two pieces",
         ve110,
         TModelo::Completo,
         [&](TNFSe& n) { n.OutrasInformacoes = letras600.left(500); },
         {},
         {},
         {},
         {250, 250},
         "infAdic"},
        {"no information: no piece",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.OutrasInformacoes.clear(); },
         {{"infAdic", QStringLiteral("(none)")}},
         {},
         {},
         {},
         ""},
        {"1.00 keeps the first 100 characters",
         ve100,
         TModelo::Completo,
         [&](TNFSe& n) { n.OutrasInformacoes = letras600; },
         {{"xinf", QString(100, QLatin1Char('a'))}},
         {},
         {},
         {},
         ""},
        {"class suffix in 1.00",
         ve100,
         TModelo::Completo,
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("7.02"); },
         {{"xServ", QStringLiteral("Instalacao do servidor (Class.: 7.02)")}},
         {},
         {},
         {},
         ""},
        {"no suffix in 1.1",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("7.02"); },
         {{"xServ", QStringLiteral("Instalacao do servidor")}},
         {},
         {},
         {},
         ""},
        {"Campo Bom",
         ve100,
         TModelo::Completo,
         [](TNFSe& n) { n.Servico.MunicipioIncidencia = 4303905; },
         {{"Praca", QStringLiteral("Campo Bom-RS")}},
         {},
         {},
         {},
         ""},
        {"other incidence: the whole city text",
         ve100,
         TModelo::Completo,
         {},
         {{"Praca", QStringLiteral("Porto Alegre/RS")}},
         {},
         {},
         {},
         ""},
        {"no incidence: no Praca",
         ve100,
         TModelo::Completo,
         [](TNFSe& n) { n.Servico.MunicipioIncidencia = 0; },
         {{"Praca", QStringLiteral("(none)")}},
         {},
         {},
         {},
         ""},
        {"punctuated CPF in 1.00",
         ve100,
         TModelo::Completo,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {{"CPF", QStringLiteral("12345678909")}},
         {},
         {"<TomS><CNPJ>"},
         {},
         ""},
        {"punctuated CPF in 1.1",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {{"CPF", QStringLiteral("12345678909")}},
         {},
         {"<TomS><CNPJ>"},
         {},
         ""},
        {"punctuated CNPJ as digits",
         ve110,
         TModelo::Completo,
         {},
         {},
         {"<TomS><CNPJ>98765432000198</CNPJ>"},
         {},
         {},
         ""},
        {"construction work after the taker",
         ve100,
         TModelo::Completo,
         {},
         {{"xCidadeObra", QStringLiteral("Campo Bom")}, {"cCidadeObra", QStringLiteral("4303905")}},
         {"</TomS><dadosDaObra>", "</dadosDaObra><transportadora>"},
         {},
         {},
         ""},
        {"EgOutros: no construction work",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.EmpreitadaGlobal = TnfseTEmpreitadaGlobal::EgOutros; },
         {{"empreitadaGlobal", QStringLiteral("2")}},
         {"</TomS><transportadora>"},
         {"dadosDaObra"},
         {},
         ""},
        {"no carrier",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.Transportadora.xCpfCnpjTrans.clear(); },
         {},
         {"</dadosDaObra><det>"},
         {"transportadora"},
         {},
         ""},
        {"1.1 withheld",
         ve110,
         TModelo::IssRetido,
         {},
         {{"vBCSTISS", QStringLiteral("1500.00")}, {"vSTISS", QStringLiteral("75.00")}},
         {"<vISSST>45.00</vISSST></ISSST></det><det>", "<vISSST>30.00</vISSST></ISSST></det><despesas>",
          "<ISS><vBCSTISS>"},
         {"<vBCISS>", "<pISS>"},
         {},
         ""},
        {"1.1 own ISS",
         ve110,
         TModelo::Completo,
         {},
         {{"vBCISS", QStringLiteral("900.00")}},
         {"<ISS><vBCISS>1500.00</vBCISS><vISS>75.00</vISS></ISS></total>"},
         {"ISSST", "vSTISS"},
         {},
         ""},
        {"1.1 substitution: no ISS in total",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao; },
         {},
         {},
         {"<ISS>", "ISSST", "<vBCISS>"},
         {},
         ""},
        {"1.00 sums and ISSST 0 whatever the collection",
         ve100,
         TModelo::IssRetido,
         {},
         {{"vSTISS", QStringLiteral("75.00")}, {"vBCSTISS", QStringLiteral("0.00")}},
         {"<ISSST><vISSST>0.00</vISSST></ISSST>", "<ISS><vBCISS>1500.00</vBCISS><vISS>75.00</vISS>"},
         {},
         {},
         ""},
        {"1.00 Simples requires the item ISS",
         ve100,
         TModelo::Completo,
         [](TNFSe& n) {
             // This row and its 1.1 counterpart apply the same two changes, so the opposite
             // expectations for a zero pISS come from the version alone.
             n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retSimplesNacional;
             // Only the first item loses its rate, which is enough to make the zero pISS element
             // appear once. The model must supply at least one item.
             n.Servico.ItemServico[0].Aliquota = 0;
         },
         {{"regimeTrib", QStringLiteral("1")}},
         {"<pISS>0.00</pISS>"},
         {},
         {},
         ""},
        {"1.1 Simples leaves a zero item ISS out",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) {
             n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retSimplesNacional;
             // The fragment is searched in the whole document, so no item may carry a zero pISS
             // here.
             n.Servico.ItemServico[0].Aliquota = 0;
         },
         {},
         {},
         {"<pISS>0.00</pISS>"},
         {},
         ""},
        {"municipal micro company: no regimeTrib",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal; },
         {{"regimeTrib", QStringLiteral("(none)")}},
         {},
         {},
         {},
         ""},
        {"Lucro Presumido",
         ve100,
         TModelo::Completo,
         [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retLucroPresumido; },
         {{"regimeTrib", QStringLiteral("3")}},
         {},
         {},
         {},
         ""},
        {"non-numeric municipality looked up as 0",
         ve110,
         TModelo::Completo,
         [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("POA"); },
         {{"cMun", QStringLiteral("POA")}, {"xMun", QString()}},
         {},
         {},
         {},
         "xMun"},
        {"1.00 taker keeps the state",
         ve100,
         TModelo::Completo,
         {},
         {},
         {"<xMun>Sao Paulo/SP</xMun>", "<xMun>Porto Alegre</xMun>"},
         {},
         {},
         ""},
        {"1.1 taker's city without the state",
         ve110,
         TModelo::Completo,
         {},
         {},
         {"<xMun>Sao Paulo</xMun>"},
         {"Sao Paulo/SP"},
         {},
         ""},
        {"1.00 retention labels",
         ve100,
         TModelo::Completo,
         {},
         {{"xRetIRF", QStringLiteral("Retencao IRRF")}},
         {"<xRetLei10833-PIS-PASEP>Retencao PIS</xRetLei10833-PIS-PASEP>"},
         {},
         {},
         "xRetIRF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        PreencherInfisc(n, c.modelo);
        // Calling an empty std::function throws, hence the test. The change follows the fill
        // because some cases edit items that the fill put there.
        if (c.ajuste) c.ajuste(n);
        const TEscrita r = EscreverInfisc(n, c.versao);
        // Both sides become std::string, which the test library prints readably when they differ.
        for (const auto& [tag, valor] : c.elementos)
            EXPECT_EQ(S(Elemento(r.xml, QString::fromLatin1(tag))), S(valor)) << tag;
        for (const char* t : c.contem) EXPECT_TRUE(r.xml.contains(QString::fromUtf8(t))) << t;
        for (const char* t : c.naoContem) EXPECT_FALSE(r.xml.contains(QString::fromUtf8(t))) << t;
        if (!c.infAdic.empty()) { EXPECT_EQ(Comprimentos(r.xml, QStringLiteral("infAdic")), c.infAdic); }
        // Joined into one text, so that the expected words are found whichever alert holds them.
        const QString alertas = r.alertas.join(QLatin1Char('\n'));
        if (*c.alerta) { EXPECT_TRUE(alertas.contains(QString::fromLatin1(c.alerta))) << S(alertas); }
        EXPECT_EQ(r.ok, r.alertas.isEmpty());
    }
}

// One writer object is run three times, with only the version changed in between, to show what
// carries over from run to run.
TEST(NfseWriterInfisc, SumsOfTheItemsAndFileName)
{
    TNFSe n;
    PreencherInfisc(n, TModelo::IssRetido);
    // The writer keeps a pointer to the note, so the note is declared first and outlives it.
    TNFSeW w(&n);
    // The layout is chosen before the class is configured and cast, because the cast below relies
    // on the Infisc writer being the one in place.
    w.SetLayOutXML(TLayOutXML::loInfisc);
    Configurar(w.NFSeWClass(), TnfseProvedor::proInfiscv11);
    w.NFSeWClass().VersaoNFSe = TVersaoNFSe::ve110;
    // A cast to a reference throws if another writer class was created, so the test stops here
    // instead of reading sums that do not exist.
    auto& infisc = dynamic_cast<TNFSeW_Infisc&>(w.NFSeWClass());
    w.GerarXml();
    // Withheld in 1.1: the items take no part in the sums.
    EXPECT_EQ(infisc.TotalBaseIss(), 0);
    // The reference is to the object that w writes with, so the next run uses version 1.00 on the
    // same note.
    infisc.VersaoNFSe = TVersaoNFSe::ve100;
    w.GerarXml();
    EXPECT_EQ(infisc.TotalBaseIss(), 1500);
    // 5 per cent of 1500, which is also the 45.00 and 30.00 that the table expects for the two
    // items of this model.
    EXPECT_EQ(infisc.TotalValorIss(), 75);
    // A second run starts the sums over.
    const QString primeira = infisc.Gerador.ArquivoFormatoXML;
    w.GerarXml();
    EXPECT_EQ(S(infisc.Gerador.ArquivoFormatoXML), S(primeira));
    // Sums carried over from the run before would give 3000 here.
    EXPECT_EQ(infisc.TotalBaseIss(), 1500);
    // The name has no leading zeros, unlike the 000004512 that the table expects in cNFS-e.
    EXPECT_EQ(S(infisc.ObterNomeArquivo()), "4512.xml");
}

} // namespace
} // namespace nfse_infisc_writer_test
