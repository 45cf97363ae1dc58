// The SP RPS: the rate text, the codes, suppressed decimals, the taker's and the intermediary's
// documents and MunicipioPrestacao; its golden files run with the ISSDSF ones.

#include "NFSeFixturesPlanos.h"
#include "fiscal/nfse/writers/nfsNFSeW_SP.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_sp_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

// Plain std::string lets gtest print both sides of a failed comparison as readable text.
std::string S(const QString& s) { return s.toStdString(); }

// The rate comes in as a percentage. For proSP it is divided by 100 with no trailing zeros, so 5
// gives 0.05 and 2.5 gives 0.025. For proNotaBlu it stays a percentage with at least two decimals,
// so 5 gives 5.00 and 2.125 keeps its third digit. Zero gives a bare 0 with both, and -1 also
// gives 0 with proSP.
TEST(NfseWriterSP, RateText)
{
    using enum TnfseProvedor;
    const struct {
        double aliquota;
        TnfseProvedor provedor;
        const char* texto;
    } casos[] = {
        {5, proSP, "0.05"},   {5, proNotaBlu, "5.00"}, {2.5, proSP, "0.025"},        {0, proSP, "0"},
        {0, proNotaBlu, "0"}, {-1, proSP, "0"},        {2.125, proNotaBlu, "2.125"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(S(TNFSeW_SP::TextoAliquota(c.aliquota, c.provedor)), c.texto) << c.aliquota << " " << int(c.provedor);
}

// A filled document and the writer bound to it. The writer is built from the address of n, so n
// has to be declared first, and the pair is meant to be used in place, not copied.
struct TEscritorSP {
    TNFSe n;
    TNFSeW w{&n};
    explicit TEscritorSP(TnfseProvedor provedor)
    {
        PreencherPlano(n, TModelo::Completo, TLayOutXML::loSP);
        // The layout is chosen before NFSeWClass() is asked for, so that Configurar sets up the
        // writer of loSP.
        w.SetLayOutXML(TLayOutXML::loSP);
        Configurar(w.NFSeWClass(), provedor, "ns1:");
    }
};

// Each case starts from the same complete document, changes it through ajuste, writes it, and
// compares only the elements it lists.
TEST(NfseWriterSP, LayoutRules)
{
    using enum TnfseProvedor;
    const struct {
        const char* nome;
        TnfseProvedor provedor;
        std::function<void(TNFSe&)> ajuste;
        // An empty expected text is not the same as "(none)": the element is then written but has
        // no content, as with TipoRPS when there is no RPS kind.
        std::vector<std::pair<const char*, const char*>> elementos; // "(none)": left out
        const char* alerta;                                         // in some alert line; "" none expected
    } casos[] = {
        {"the reference document",
         proSP,
         [](TNFSe&) {},
         {{"Assinatura", kAssinaturaSP},
          {"TipoRPS", "RPS"},
          {"AliquotaServicos", "0.05"},
          {"ValorServicos", "1500"},
          {"ValorDeducoes", "100"},
          {"ValorPIS", "9.75"},
          {"ValorINSS", "(none)"},
          {"CNPJ", "98765432000198"},
          {"CodigoServico", "0107"},
          {"ISSRetido", "false"},
          {"MunicipioPrestacao", "(none)"}},
         ""},
        {"whole amounts, zero deductions and PIS",
         proSP,
         [](TNFSe& n) {
             // Currency(100) has to come out as 100, not 100.00. Zero is treated by element:
             // deductions are still written as 0, while PIS disappears.
             n.Servico.Valores.ValorServicos = Currency(100);
             n.Servico.Valores.ValorDeducoes = Currency(0);
             n.Servico.Valores.ValorPis = Currency(0);
         },
         {{"ValorServicos", "100"}, {"ValorDeducoes", "0"}, {"ValorPIS", "(none)"}},
         ""},
        {"combined note",
         proNotaBlu,
         [](TNFSe& n) { n.IdentificacaoRps.Tipo = TnfseTipoRPS::trNotaConjugada; },
         {{"TipoRPS", "RPS-M"}, {"AliquotaServicos", "5.00"}},
         ""},
        {"no RPS kind",
         proSP,
         [](TNFSe& n) { n.IdentificacaoRps.Tipo = TnfseTipoRPS::trNenhum; },
         {{"TipoRPS", ""}},
         "TipoRPS"},
        {"no signature", proSP, [](TNFSe& n) { n.Assinatura.clear(); }, {{"Assinatura", ""}}, "Assinatura"},
        {"a CPF taker",
         proSP,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {{"CPF", "12345678909"}},
         ""},
        {"no taker document, the address still written",
         proSP,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {{"CPFCNPJTomador", "(none)"}, {"Cidade", "3550308"}, {"CEP", "01001000"}},
         ""},
        {"withheld by the intermediary",
         proSP,
         [](TNFSe& n) { n.IntermediarioServico.IssRetido = TnfseIssRetido::irRetido; },
         {{"InscricaoMunicipalIntermediario", "55443"}, {"ISSRetidoIntermediario", "true"}},
         ""},
        {"no intermediary",
         proSP,
         [](TNFSe& n) { n.IntermediarioServico.CpfCnpj.clear(); },
         {{"CPFCNPJIntermediario", "(none)"},
          {"InscricaoMunicipalIntermediario", "(none)"},
          {"ISSRetidoIntermediario", "(none)"}},
         ""},
        {"taxed elsewhere, proSP",
         proSP,
         [](TNFSe& n) {
             // Both settings feed MunicipioPrestacao under proSP. The same two values under
             // proNotaBlu, in the next case, must leave the element out.
             n.TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribforaMun;
             n.Servico.MunicipioIncidencia = 3509502;
         },
         {{"MunicipioPrestacao", "3509502"}, {"TributacaoRPS", "F"}},
         ""},
        {"taxed elsewhere, proNotaBlu",
         proNotaBlu,
         [](TNFSe& n) {
             n.TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribforaMun;
             n.Servico.MunicipioIncidencia = 3509502;
         },
         {{"MunicipioPrestacao", "(none)"}},
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscritorSP e(c.provedor);
        // The change is made after the writer was built and still counts, because the writer reads
        // the document through its pointer.
        c.ajuste(e.n);
        const TEscrita r = Escrever(e.n, e.w);
        // Assinatura has to be the first child of RPS. The pattern leaves the tag open so that it
        // also matches the case with an empty signature.
        EXPECT_TRUE(r.xml.startsWith(QStringLiteral("<RPS><Assinatura"))) << S(r.xml.left(40));
        for (const auto& [tag, valor] : c.elementos)
            EXPECT_EQ(S(Elemento(r.xml, QString::fromLatin1(tag))), valor) << tag;
        const QString alertas = r.alertas.join(QLatin1Char('\n'));
        // A case that expects an alert checks only that some line mentions the text; r.ok is
        // required just where no alert is expected.
        if (*c.alerta) EXPECT_TRUE(alertas.contains(QString::fromLatin1(c.alerta))) << S(alertas);
        else EXPECT_TRUE(r.ok) << S(alertas);
        // Suppressed decimals are the run's own.
        EXPECT_FALSE(e.w.NFSeWClass().Gerador.Opcoes.SuprimirDecimais);
    }
}

} // namespace
} // namespace nfse_sp_writer_test
