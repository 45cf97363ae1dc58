// The NFS-e reader: which reader a text reaches, the provider search over Cidades.ini, the ABRASF
// RPS readers on the writers' golden files and on the cases of their rules, and hostile texts.
#include "NFSeFixtures.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace nfse_leitor_testes {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

// Decodes the literal as UTF-8, so accented text such as the expected error messages compares
// character by character with what the reader produces.
QString Q(const char* s) { return QString::fromUtf8(s); }

// ---- Dispatch ---------------------------------------------------------------------------------

// The stubs write which reader they are into the model.
bool StubRps(TNFSeR& r)
{
    // Goes into the document's own Numero, not IdentificacaoRps.Numero, so the dispatch test can
    // tell from that one field which reader ran.
    r.NFSe->Numero = QStringLiteral("rps");
    return true;
}
bool StubNfse(TNFSeR& r)
{
    r.NFSe->Numero = QStringLiteral("nfse");
    return true;
}
bool StubSmarapd(TNFSeR& r)
{
    r.NFSe->Numero = QStringLiteral("smarapd");
    return true;
}
bool StubGiap(TNFSeR& r)
{
    r.NFSe->Numero = QStringLiteral("giap");
    return true;
}

// Each row gives a text and a provider and expects one reader, or none. The marker in the text
// picks the side (RPS, NFS-e, SMARAPD or GIAP) and the provider's layout picks the reader
// registered for that side. For example, an Rps group with proAgili ends in StubRps, while the
// same group with proInfisc finds no reader and the read gives False.
TEST(NFSeReader, DispatchByMarkerAndLayout)
{
    using enum TnfseProvedor;
    const struct {
        const char* nome;
        const char* xml;
        TnfseProvedor provedor;
        // False leaves the reader with what it has built in. That row expects "5", taken from
        // NumeroNota, which no stub could write.
        bool registrar;
        bool ok;
        const char* leitor; // "" when none ran
    } casos[] = {
        {"NFS-e with its RPS", "<CompNfse><Nfse><Numero>9</Numero></Nfse><Rps><Numero>1</Numero></Rps></CompNfse>",
         proABRASFv1, true, true, "nfse"},
        {"nfdok with an RPS goes to the RPS side", "<nfdok><Rps><Numero>1</Numero></Rps></nfdok>", proAgili, true, true,
         "rps"},
        {"nfdok with an RPS, layout without an RPS reader", "<nfdok><Rps><Numero>1</Numero></Rps></nfdok>", proInfisc,
         true, false, ""},
        {"nfdok alone", "<nfdok><numero>1</numero></nfdok>", proAgili, true, true, "smarapd"},
        {"nfdok alone, the built-in SMARAPD reader", "<nfdok><NumeroNota>5</NumeroNota></nfdok>", proAgili, false, true,
         "5"},
        {"notaFiscal", "<notaFiscal><numero>1</numero></notaFiscal>", proAgili, true, true, "giap"},
        {"only RpsSubstituido", "<Lote><RpsSubstituido><Numero>1</Numero></RpsSubstituido></Lote>", proAgili, true,
         false, ""},
        {"lower-case rps group", "<lote><rps><numero>1</numero></rps></lote>", proAgili, true, true, "rps"},
        {"Infisc on the RPS side", "<Rps><Numero>1</Numero></Rps>", proInfisc, true, false, ""},
        {"no marker", "<Documento><Numero>1</Numero></Documento>", proAgili, true, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        // The callback sets up the reader before the text is read. StubRps is registered for
        // loAgili only and StubNfse for loABRASFv1 only, so a matching marker proves both the side
        // and the layout. The GIAP reader has a registration of its own, with no side or layout.
        const TResultado r = Ler(n, Q(c.xml), c.provedor, [&](TNFSeR& leitor) {
            if (!c.registrar) return;
            leitor.RegistrarLeitor(TLadoLeitura::Rps, TLayOutXML::loAgili, &StubRps);
            leitor.RegistrarLeitor(TLadoLeitura::Nfse, TLayOutXML::loABRASFv1, &StubNfse);
            leitor.RegistrarLeitor(TLadoLeitura::Rps, TLayOutXML::loSMARAPD, &StubSmarapd);
            leitor.RegistrarLeitorGiap(&StubGiap);
        });
        // Holds for the refused rows too: a text without a reader is a plain False, not an
        // exception.
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(n.Numero, Q(c.leitor));
    }
}

// Works on TNFSeR directly instead of through Ler, because the reader's own fields have to be
// looked at after the call.
TEST(NFSeReader, NoMarkerLeavesReaderAndModelUntouched)
{
    TNFSe n;
    TNFSeR r(&n);
    // The text does hold a number and a date a reader could pick up, so the empty fields checked
    // below mean that nothing was read, not that there was nothing to read.
    r.Leitor.Arquivo = QStringLiteral("<Documento><Numero>1</Numero><DataEmissao>2021-03-05</DataEmissao></Documento>");
    EXPECT_FALSE(r.ReadDocument());
    EXPECT_EQ(r.Provedor, TnfseProvedor::proNenhum);
    EXPECT_EQ(r.LayoutXML, TLayOutXML::loNone);
    EXPECT_EQ(r.VersaoNFSe, TVersaoNFSe::ve100);
    EXPECT_EQ(r.NivelInfNfse, 0);
    EXPECT_TRUE(n.IdentificacaoRps.Numero.isEmpty());
    EXPECT_EQ(n.DataEmissao, 0.0);
    // A layout 1 read turns an absent indicator into snSim (see AbrasfRules), so snNao here also
    // shows that no such reader got as far as the model.
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
}

// ---- Provider search --------------------------------------------------------------------------

TEST(NFSeReader, ProviderSearchOverCidadesIni)
{
    using enum TnfseProvedor;
    // The provider is not given, so the reader must find it from the city codes in the text. A
    // source that yields nothing passes the search on: 4106902 has no provider key, so the second
    // row goes on to 3550308 and gets proABRASFv2, although proGINFES is configured. The
    // configured provider counts only when no source in the text gives one. Codes are reduced to
    // their digits first, so "35.503-08" is looked up as 3550308.
    const struct {
        const char* nome;
        const char* xml;
        TnfseProvedor conf;
        TnfseProvedor provedor;
        TLayOutXML layout;
    } casos[] = {
        {"name in another case", "<Rps><Servico><CodigoMunicipio>3550308</CodigoMunicipio></Servico></Rps>", proNenhum,
         proABRASFv2, TLayOutXML::loABRASFv2},
        {"missing key, then the next source",
         "<Rps><OrgaoGerador><CodigoMunicipio>4106902</CodigoMunicipio></OrgaoGerador>"
         "<Servico><CodigoMunicipio>3550308</CodigoMunicipio></Servico></Rps>",
         proGINFES, proABRASFv2, TLayOutXML::loABRASFv2},
        {"missing key and unknown name, then the configured one",
         "<Rps><InfRps><IdentificacaoRps><Numero>77</Numero></IdentificacaoRps></InfRps>"
         "<OrgaoGerador><CodigoMunicipio>4106902</CodigoMunicipio></OrgaoGerador>"
         "<Servico><CodigoMunicipio>3304557</CodigoMunicipio></Servico></Rps>",
         proGINFES, proGINFES, TLayOutXML::loABRASFv1},
        {"no source at all", "<Rps><InfRps><IdentificacaoRps><Numero>77</Numero></IdentificacaoRps></InfRps></Rps>",
         proGINFES, proGINFES, TLayOutXML::loABRASFv1},
        {"a code with dots and a dash",
         "<Rps><PrestadorServico><CodigoMunicipio>35.503-08</CodigoMunicipio></PrestadorServico></Rps>", proNenhum,
         proABRASFv2, TLayOutXML::loABRASFv2},
        {"the TOM code of the header", "<Rps><Cabecalho><CodCidade>7107</CodCidade></Cabecalho></Rps>", proNenhum,
         proABRASFv2, TLayOutXML::loABRASFv2},
        {"an NFS-e's provider",
         "<CompNfse><Nfse><OrgaoGerador><CodigoMunicipio>3550308</CodigoMunicipio></OrgaoGerador></Nfse></CompNfse>",
         proNenhum, proABRASFv2, TLayOutXML::loABRASFv2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        TNFSeR r(&n);
        r.Leitor.Arquivo = Q(c.xml);
        // This is the folder, not the file; the reader adds "/Cidades.ini" itself, as the message
        // checked in CidadesIniMissing shows.
        r.PathIniCidades = kCidades;
        r.ProvedorConf = c.conf;
        // The result is left aside: most rows hold little more than a city code, and what counts
        // here is what the search leaves in the reader's fields.
        r.ReadDocument();
        EXPECT_EQ(r.Provedor, c.provedor);
        EXPECT_EQ(r.LayoutXML, c.layout);
        // The version has to follow the provider that was found, so it is derived from the
        // expected provider instead of being one more column.
        EXPECT_EQ(r.VersaoNFSe, ProviderToVersaoNFSe(c.provedor));
        // True for the two rows that fall back on the configured provider. Both carry the number
        // 77, and reading it shows that the provider found this way is also used to pick the
        // reader. The second row is configured with proGINFES too, but ends in proABRASFv2 and has
        // no number.
        if (c.conf == proGINFES && c.provedor == proGINFES) {
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("77"));
        }
    }
}

TEST(NFSeReader, CidadesIniMissing)
{
    // The folder "sem" is never created inside the temporary one, so the path cannot exist on the
    // machine running the test. The temporary folder is removed when the test ends.
    QTemporaryDir vazia;
    const QString pasta = vazia.path() + QStringLiteral("/sem");
    const QString xml = LerArquivo(CaminhoGolden("abrasf1/ABRASFv1-full.xml"));

    // A provider given by the caller never opens the file.
    TNFSe dada;
    TResultado r = Ler(dada, xml, TnfseProvedor::proABRASFv1, [&](TNFSeR& l) { l.PathIniCidades = pasta; });
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(dada.IdentificacaoRps.Numero, QStringLiteral("123"));

    // Same text and same path, but without a provider the search has to open the file. Its absence
    // is then an error that carries the full path, not a quiet False as for a text without a
    // marker.
    TNFSe buscada;
    r = Ler(buscada, xml, TnfseProvedor::proNenhum, [&](TNFSeR& l) { l.PathIniCidades = pasta; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, QStringLiteral("Arquivo de Parâmetro não encontrado: ") + pasta + QStringLiteral("/Cidades.ini"));
}

// ---- Round trip of the writers' golden files --------------------------------------------------

QString Digitos(const QString& s) { return rvd::OnlyNumber(s); }
// Applied to both sides of the comparison, so a name or street that differs only in its accents
// counts as equal.
QString SemAcentos(const QString& s) { return rvd::TiraAcentos(s); }

// A field both sides carry: its text in the model written and in the model read back.
struct TCampo {
    // Also the key by which kNaoLidos leaves a field out, so a name changed here has to be changed
    // there as well.
    const char* nome;
    // Called on the written model and on the read one, so any normalisation inside it (digits
    // only, no accents, date without time) applies equally to both.
    std::function<QString(const TNFSe&)> valor;
};

// Fixed at four decimal places, so equal amounts give equal text: 963.5 becomes "963.5000".
QString Moeda(Currency c) { return QString::number(c.ToDouble(), 'f', 4); }

const std::vector<TCampo>& CamposComuns()
{
    // Built once, on the first call, and shared by reference afterwards. In DataEmissaoRps a date
    // of 0 stands for "not set" and the date of issue takes its place; DateToStr drops the time,
    // so only the day is compared. Codes, CEP and CpfCnpj are compared by their digits, because
    // punctuation may differ between what was filled in and what comes back.
    static const std::vector<TCampo> campos = {
        {"Numero", [](const TNFSe& n) { return n.IdentificacaoRps.Numero; }},
        {"Serie", [](const TNFSe& n) { return n.IdentificacaoRps.Serie; }},
        {"Tipo", [](const TNFSe& n) { return NfseTipoRPSToText(n.IdentificacaoRps.Tipo); }},
        {"DataEmissaoRps",
         [](const TNFSe& n) { return rtl::DateToStr(n.DataEmissaoRps == 0 ? n.DataEmissao : n.DataEmissaoRps); }},
        {"Status", [](const TNFSe& n) { return NfseStatusRPSToText(n.Status); }},
        {"ValorServicos", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorServicos); }},
        {"ValorPis", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorPis); }},
        {"ValorCofins", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorCofins); }},
        {"ValorIr", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorIr); }},
        {"ValorCsll", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorCsll); }},
        {"ValorIss", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorIss); }},
        {"IssRetido", [](const TNFSe& n) { return NfseIssRetidoToText(n.Servico.Valores.IssRetido); }},
        {"ItemListaServico", [](const TNFSe& n) { return n.Servico.ItemListaServico; }},
        {"CodigoTributacaoMunicipio", [](const TNFSe& n) { return n.Servico.CodigoTributacaoMunicipio; }},
        {"CodigoCnae", [](const TNFSe& n) { return Digitos(n.Servico.CodigoCnae); }},
        {"Tomador.CpfCnpj", [](const TNFSe& n) { return Digitos(n.Tomador.IdentificacaoTomador.CpfCnpj); }},
        {"Tomador.RazaoSocial", [](const TNFSe& n) { return SemAcentos(n.Tomador.RazaoSocial); }},
        {"Tomador.Endereco", [](const TNFSe& n) { return SemAcentos(n.Tomador.Endereco.Endereco); }},
        {"Tomador.Numero", [](const TNFSe& n) { return n.Tomador.Endereco.Numero; }},
        {"Tomador.Bairro", [](const TNFSe& n) { return n.Tomador.Endereco.Bairro; }},
        {"Tomador.CodigoMunicipio", [](const TNFSe& n) { return n.Tomador.Endereco.CodigoMunicipio; }},
        {"Tomador.UF", [](const TNFSe& n) { return n.Tomador.Endereco.UF; }},
        {"Tomador.CEP", [](const TNFSe& n) { return Digitos(n.Tomador.Endereco.CEP); }},
        {"Tomador.Email", [](const TNFSe& n) { return n.Tomador.Contato.Email; }},
    };
    return campos;
}

// Layout 1 alone carries the time of issue and the totals as written.
const std::vector<TCampo>& CamposABRASFv1()
{
    // DataEmissao is compared with its time here, unlike DataEmissaoRps in the common list. Base
    // and net amount stay out of the common list because the layout 2 reader computes them, as the
    // AbrasfRules rows show, so there they need not equal the written model.
    static const std::vector<TCampo> campos = {
        {"DataEmissao", [](const TNFSe& n) { return rtl::DateTimeToStr(n.DataEmissao); }},
        {"BaseCalculo", [](const TNFSe& n) { return Moeda(n.Servico.Valores.BaseCalculo); }},
        {"ValorLiquidoNfse", [](const TNFSe& n) { return Moeda(n.Servico.Valores.ValorLiquidoNfse); }},
        {"Aliquota", [](const TNFSe& n) { return QString::number(n.Servico.Valores.Aliquota, 'f', 4); }},
        {"Prestador.Cnpj", [](const TNFSe& n) { return Digitos(n.Prestador.Cnpj); }},
    };
    return campos;
}

// Per file, the fields its provider writes where the layout's reader does not look.
const struct {
    // Must match the path in kCasosGolden character for character. An entry that matches no file
    // exempts nothing, and its fields are compared as usual.
    const char* arquivo;
    // Names as in TCampo::nome. Listing a field here removes its check for that file, so it
    // belongs here only when the file really lacks it where the reader looks.
    std::vector<const char*> campos;
} kNaoLidos[] = {
    // Item code, e-mail and the totals are not written by this provider.
    {"abrasf1/NFSeBrasil-full.xml", {"ItemListaServico", "Tomador.Email", "BaseCalculo", "ValorLiquidoNfse"}},
    {"abrasf1/Publica-instalments.xml", {"CodigoTributacaoMunicipio", "CodigoCnae"}},
    // Series left out, ISS and its indicator elsewhere, the street as "Logradouro".
    {"abrasf2/Sigep-full.xml", {"Serie", "ValorIss", "IssRetido", "Tomador.Endereco"}},
    {"abrasf2/Goiania-full.xml", {"ValorIss", "IssRetido", "ItemListaServico", "CodigoCnae"}},
    {"abrasf2/Centi-withheld-iss.xml", {"ValorIss"}},
    // One "Servico" per item: the document's amounts are the first item's.
    {"abrasf2/SystemPro-items.xml", {"ValorServicos", "ValorPis", "ValorCofins", "ValorIr", "ValorCsll", "ValorIss"}},
    {"abrasf2/fintelISS-items.xml", {"ValorServicos", "ValorPis", "ValorCofins", "ValorIr", "ValorCsll", "ValorIss"}},
    // The address abroad is a group of its own.
    {"abrasf2/ISSJoinville-taker-abroad.xml",
     {"Tomador.Endereco", "Tomador.Numero", "Tomador.Bairro", "Tomador.CodigoMunicipio", "Tomador.UF", "Tomador.CEP"}},
};

// Tells whether a field is exempt for a file. A file without an entry has all its fields compared.
bool NaoLido(const char* arquivo, const char* campo)
{
    for (const auto& e : kNaoLidos) {
        // Compares the characters, not the pointers: equal literals in different tables need not
        // share an address. The search goes on after an entry without the field, so two entries
        // for one file would add up.
        if (qstrcmp(e.arquivo, arquivo) != 0) continue;
        for (const char* f : e.campos)
            if (qstrcmp(f, campo) == 0) return true;
    }
    return false;
}

// Fills a model from the fixture, reads the golden file into a second, empty model, and compares
// the two field by field. A writer and a reader that disagree on where a field goes show up here
// under the file's and the field's names.
TEST(NFSeReader, GoldenRpsReadBack)
{
    // Counts the files that got through, so that an empty kCasosGolden fails the test instead of
    // passing with nothing checked.
    int lidos = 0;
    for (const TCasoGolden& c : kCasosGolden) {
        SCOPED_TRACE(c.arquivo);
        TNFSe escrito;
        Preencher(escrito, c.modelo);
        TNFSe lido;
        // The web-services side takes the configured prefix off before it reads.
        const QString xml = RemoveTagPrefix(LerArquivo(CaminhoGolden(c.arquivo)), Q(c.prefixo4));
        const TResultado r = Ler(lido, xml, c.provedor);
        // An ASSERT leaves the whole test, so the first unreadable file ends the loop. The field
        // checks below are EXPECTs and report every difference in a file.
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        // A copy, because the layout 1 fields are appended to it; appending to the shared list
        // would carry them over to the layout 2 files.
        std::vector<TCampo> campos = CamposComuns();
        if (c.layout == TLayOutXML::loABRASFv1)
            campos.insert(campos.end(), CamposABRASFv1().begin(), CamposABRASFv1().end());
        for (const TCampo& f : campos) {
            if (NaoLido(c.arquivo, f.nome)) continue;
            EXPECT_EQ(f.valor(lido).toStdString(), f.valor(escrito).toStdString()) << f.nome;
        }
        ++lidos;
    }
    EXPECT_GT(lidos, 0);
}

// ---- The rules of the ABRASF readers ----------------------------------------------------------

struct TCasoRegra {
    const char* nome;
    TnfseProvedor provedor;
    const char* xml;
    // Makes the row's own checks on the model, and is called only after a successful read.
    std::function<void(const TNFSe&)> verificar;
};

TEST(NFSeReader, AbrasfRules)
{
    using enum TnfseProvedor;
    const TCasoRegra casos[] = {
        {"layout 1, ISO date and time of issue", proABRASFv1,
         "<Rps><InfRps><DataEmissao>2021-03-05T10:20:30</DataEmissao></InfRps></Rps>",
         [](const TNFSe& n) {
             // One element fills two fields: the day alone goes to DataEmissaoRps, the day plus
             // the time to DataEmissao.
             EXPECT_EQ(n.DataEmissaoRps, rtl::EncodeDate(2021, 3, 5));
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2021, 3, 5) + rtl::EncodeTime(10, 20, 30, 0));
         }},
        {"layout 1, absent indicators read as the first codes", proABRASFv1,
         "<Rps><InfRps><Servico><Valores><ValorServicos>10</ValorServicos></Valores></Servico></InfRps></Rps>",
         [](const TNFSe& n) {
             // The reader does set a value when the element is missing: a model no reader touched
             // has snNao (see NoMarkerLeavesReaderAndModelUntouched), and this one ends with
             // snSim. In the same way a missing IssRetido reads as withheld.
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_TRUE(n.Servico.CodigoMunicipio.isEmpty()); // not "00000"
         }},
        {"layout 1, a five-character service municipality", proABRASFv1,
         "<Rps><InfRps><Servico><CodigoMunicipio>35503</CodigoMunicipio></Servico></InfRps></Rps>",
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.CodigoMunicipio, QStringLiteral("3500503")); }},
        {"layout 2, net amount and base computed", proABRASFv2,
         "<Rps><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>1000</ValorServicos><ValorPis>6.5</"
         "ValorPis>"
         "<ValorCofins>30</ValorCofins></Valores></Servico></InfDeclaracaoPrestacaoServico></Rps>",
         [](const TNFSe& n) {
             // Neither amount is in the text. The net is 1000 - 6.5 - 30 = 963.5, while the base
             // stays at 1000, because PIS and COFINS lower the net only.
             EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency(963.5));
             EXPECT_EQ(n.Servico.Valores.BaseCalculo, Currency(1000));
         }},
        {"Fiorilli, withheld", proFiorilli,
         "<Rps><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>1000</ValorServicos><ValorIss>50</"
         "ValorIss>"
         "</Valores><IssRetido>1</IssRetido></Servico></InfDeclaracaoPrestacaoServico></Rps>",
         [](const TNFSe& n) {
             // The text has no ValorIssRetido: with IssRetido 1 the 50 of ValorIss becomes the
             // withheld amount, and the net is 1000 - 50 = 950. The next row is the reverse: with
             // IssRetido 2 the withheld amount is zero, even though the text gives 50. The
             // indicator decides, not the amount found.
             EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency(50));
             EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency(950));
         }},
        {"Fiorilli, not withheld", proFiorilli,
         "<Rps><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>1000</ValorServicos><ValorIss>50</"
         "ValorIss>"
         "<ValorIssRetido>50</ValorIssRetido></Valores><IssRetido>2</IssRetido></Servico></"
         "InfDeclaracaoPrestacaoServico></Rps>",
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency()); }},
        {"layout 2, a taker's city text through the code rule", proABRASFv2,
         "<Rps><InfDeclaracaoPrestacaoServico><Tomador><RazaoSocial>Ana</RazaoSocial><Endereco><Endereco>Rua "
         "A</Endereco>"
         "<Cidade>35503</Cidade><Uf>SP</Uf></Endereco></Tomador></InfDeclaracaoPrestacaoServico></Rps>",
         [](const TNFSe& n) {
             // A five-character code gets "00" after its two state digits: 35 + 00 + 503 gives
             // 3500503. The layout 1 row for the service municipality expects the same result.
             EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, QStringLiteral("3500503"));
             // The street's element has the same name as the group around it, so the reader must
             // take the inner one and not the whole group's content.
             EXPECT_EQ(n.Tomador.Endereco.Endereco, QStringLiteral("Rua A"));
         }},
        {"layout 1, a taker with the IBGE code gets the city's name", proABRASFv1,
         "<Rps><InfRps><Tomador><Endereco><CodigoMunicipio>3550308</CodigoMunicipio></Endereco></Tomador></InfRps></"
         "Rps>",
         [](const TNFSe& n) { EXPECT_EQ(n.Tomador.Endereco.xMunicipio, IbgeCodeToCityName(3550308)); }},
        {"layout 2, a CPF taker", proABRASFv2,
         "<Rps><InfDeclaracaoPrestacaoServico><Tomador><IdentificacaoTomador><CpfCnpj><Cpf>11144477735</Cpf></CpfCnpj>"
         "</IdentificacaoTomador></Tomador></InfDeclaracaoPrestacaoServico></Rps>",
         [](const TNFSe& n) { EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735")); }},
    };
    for (const TCasoRegra& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        const TResultado r = Ler(n, Q(c.xml), c.provedor);
        // Stops before verificar, whose checks would mean nothing on a model from a failed read.
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        c.verificar(n);
    }
}

// Twelve services go in and the first ten are kept. The surplus is dropped without an error, since
// the read still succeeds.
TEST(NFSeReader, AbrasfTwoKeepsTenServices)
{
    // The item code stands only in this group, not in the Servico groups that follow, so the last
    // check shows that the document's code is taken from here.
    QString xml = QStringLiteral(
        "<Rps><ListaServicos><IssRetido>2</IssRetido><ItemListaServico>1401</ItemListaServico></ListaServicos>");
    // Every %1 is replaced by the same i, so service i is called "Item i" and costs i. Position
    // and content can then be checked against each other.
    for (int i = 1; i <= 12; ++i)
        xml += QStringLiteral("<Servico><Discriminacao>Item "
                              "%1</Discriminacao><Valores><ValorServicos>%1</ValorServicos></Valores></Servico>")
                   .arg(i);
    xml += QStringLiteral("</Rps>");
    TNFSe n;
    const TResultado r = Ler(n, xml, TnfseProvedor::proABRASFv2);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // An ASSERT, because index 9 below exists only if ten items were kept.
    ASSERT_EQ(n.Servico.ItemServico.Count(), 10);
    // Indexes start at 0, so 9 is the tenth service; finding "Item 10" there shows that the items
    // kept are the leading ones, in the order of the text.
    EXPECT_EQ(n.Servico.ItemServico[9].Descricao, QStringLiteral("Item 10"));
    EXPECT_EQ(n.Servico.ItemServico[9].ValorServicos, Currency(10));
    EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("14.01"));
}

TEST(NFSeReader, ServiceListItemForms)
{
    using enum TnfseProvedor;
    // How one code comes out depends on the provider: "0107" stays as it is for proRJ and
    // proSisPMJP, loses its leading zero for proAbaco, and becomes "01.07" for proABRASFv1. That
    // last form is two digits, a dot and two digits: "14012" keeps its first four digits and gives
    // "14.01", and "14.01" passes unchanged.
    const struct {
        const char* codigo; // nullptr: no element
        TnfseProvedor provedor;
        const char* esperado;
    } casos[] = {
        {"0107", proRJ, "0107"},        {"0107", proSisPMJP, "0107"},    {"0107", proAbaco, "107"},
        {"0107", proABRASFv1, "01.07"}, {"1401", proABRASFv1, "14.01"},  {"14.01", proABRASFv1, "14.01"},
        {"7", proABRASFv1, "07.01"},    {"14012", proABRASFv1, "14.01"}, {nullptr, proABRASFv1, ""},
        {nullptr, proAbaco, ""},
    };
    for (const auto& c : casos) {
        // Code and provider together, since "0107" appears under several providers. The check for
        // nullptr is needed because a std::string cannot be built from one.
        SCOPED_TRACE(std::string(c.codigo ? c.codigo : "(none)") + " " + std::to_string(int(c.provedor)));
        // For nullptr the element is left out altogether, which is a different case from an
        // element with no content.
        const QString item =
            c.codigo ? QStringLiteral("<ItemListaServico>%1</ItemListaServico>").arg(Q(c.codigo)) : QString();
        TNFSe n;
        // The group around Servico has to suit the layout of the row's provider, so it is chosen
        // through ProviderToLayOutXML and a new row needs no change here.
        const QString corpo = ProviderToLayOutXML(c.provedor) == TLayOutXML::loABRASFv2
                                  ? QStringLiteral("InfDeclaracaoPrestacaoServico")
                                  : QStringLiteral("InfRps");
        // Both values go in with one arg call, which fills the markers in a single pass, so a
        // percent sign inside item would not be taken for a marker.
        const QString xml = QStringLiteral("<Rps><%1><Servico>%2</Servico></%1></Rps>").arg(corpo, item);
        const TResultado r = Ler(n, xml, c.provedor);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(n.Servico.ItemListaServico, Q(c.esperado));
        // The text has no description element, so the reader has to supply it from the code:
        // present whenever there is a code, empty when there is none.
        EXPECT_EQ(n.Servico.DescricaoItemListaServico.isEmpty(), !c.codigo);
    }
}

// ---- Hostile texts ----------------------------------------------------------------------------

TEST(NFSeReader, BadInputIsRefusedAndTheNextReadWorks)
{
    // Used three ways: cut short and prefixed as bad input, and whole as the good text read after
    // each refusal.
    const QString golden = LerArquivo(CaminhoGolden("abrasf1/ABRASFv1-full.xml"));
    QString prefixado = golden;
    // Puts an undeclared prefix on closing tags first, then on the rest. The lookahead skips "</",
    // so "<Rps></Rps>" becomes "<zz:Rps></zz:Rps>" and no closing tag is prefixed twice.
    prefixado.replace(QStringLiteral("</"), QStringLiteral("</zz:"))
        .replace(QRegularExpression(QStringLiteral("<(?!/)")), QStringLiteral("<zz:"));
    // Refusals come in two kinds: False with no message when no usable RPS is found, and an error
    // that names the tag and repeats its text. In layout 1 DataEmissao needs its time, so a bare
    // 2021-03-05 is refused just like the impossible 2021-02-30. In the net amount row each value
    // fits by itself, but 900000000000000 - (-900000000000000) is 1800000000000000, which does
    // not; the message then names ValorServicos.
    const struct {
        const char* nome;
        // A QString and not a literal as in the other tables, because two rows are made from the
        // golden file at run time.
        QString xml;
        TnfseProvedor provedor;
        const char* erro; // "" when the read gives False
    } casos[] = {
        {"cut inside InfRps", golden.left(golden.indexOf(QStringLiteral("<Servico>"))), TnfseProvedor::proABRASFv1, ""},
        {"unknown namespace prefix", prefixado, TnfseProvedor::proABRASFv1, ""},
        {"DOCTYPE with nested entities",
         QStringLiteral(
             "<?xml version=\"1.0\"?>\n<!DOCTYPE Rps [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
             "<!ENTITY c \"&b;&b;&b;&b;&b;\">]><Rps><InfRps><OutrasInformacoes>&c;</OutrasInformacoes></InfRps></Rps>"),
         TnfseProvedor::proABRASFv1, "DOCTYPE não é aceito"},
        {"impossible date", QStringLiteral("<Rps><InfRps><DataEmissao>2021-02-30</DataEmissao></InfRps></Rps>"),
         TnfseProvedor::proABRASFv1, "Tag <DataEmissao> com conteúdo inválido. 2021-02-30"},
        {"date and time without the time",
         QStringLiteral("<Rps><InfRps><DataEmissao>2021-03-05</DataEmissao></InfRps></Rps>"),
         TnfseProvedor::proABRASFv1, "Tag <DataEmissao> com conteúdo inválido. 2021-03-05"},
        {"an amount beyond what the model holds",
         QStringLiteral(
             "<Rps><InfRps><Servico><Valores><ValorServicos>1e21</ValorServicos></Valores></Servico></InfRps></Rps>"),
         TnfseProvedor::proABRASFv1, "Tag <ValorServicos> com conteúdo inválido. 1e21"},
        {"a net amount beyond what the model holds",
         QStringLiteral(
             "<Rps><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>900000000000000</ValorServicos>"
             "<ValorPis>-900000000000000</ValorPis></Valores></Servico></InfDeclaracaoPrestacaoServico></Rps>"),
         TnfseProvedor::proABRASFv2, "Tag <ValorServicos> com conteúdo inválido. 900000000000000"},
        {"TOM code that is no number", QStringLiteral("<Rps><Cabecalho><CodCidade>abc</CodCidade></Cabecalho></Rps>"),
         TnfseProvedor::proNenhum, "Tag <CodCidade> com conteúdo inválido. abc"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        const TResultado r = Ler(n, c.xml, c.provedor);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.erro, Q(c.erro));

        // A good text is read after every refusal, into a new model, so anything a failed read
        // left behind outside its own reader and model would show here.
        TNFSe seguinte;
        const TResultado s = Ler(seguinte, golden, TnfseProvedor::proABRASFv1);
        EXPECT_TRUE(s.ok) << s.erro.toStdString();
        EXPECT_EQ(seguinte.IdentificacaoRps.Numero, QStringLiteral("123"));
    }
}

TEST(NFSeReader, HugeFieldIsReadWhole)
{
    // 2 * 1024 * 1024 = 2097152 characters in a single element; a limit on field or text size
    // below that would fail the read or shorten the field.
    const QString texto(2 * 1024 * 1024, QLatin1Char('x'));
    TNFSe n;
    const TResultado r = Ler(
        n,
        QStringLiteral("<Rps><InfRps><Servico><Discriminacao>%1</Discriminacao></Servico></InfRps></Rps>").arg(texto),
        TnfseProvedor::proABRASFv1);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Compares lengths only, which is enough to catch a cut and keeps two million characters out
    // of the failure message.
    EXPECT_EQ(n.Servico.Discriminacao.size(), texto.size());
}

} // namespace nfse_leitor_testes
