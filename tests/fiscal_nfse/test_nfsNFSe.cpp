// The NFS-e document model as a fresh document holds it, its owning lists, and the texts the
// DANFSE prints for the enumerations.

#include "fiscal/nfse/model/nfsNFSe.h"

#include <gtest/gtest.h>

#include <set>

namespace nfse_model_test {
namespace {

using namespace nfse;

// Pins what a newly built TNFSe holds, how its owning lists hand out and refuse items, and the
// printed text of enumeration values. The three tests share no objects; they share only this
// conversion, which lets gtest compare and print Qt texts as std::string. The defaults are read
// field by field, the lists are changed and read back, and the texts are checked against tables.
// Those tables are walked by casting integers to enumerators, so the tests also fix the
// enumerators' numeric order, not just the wording.
std::string S(const QString& s) { return s.toStdString(); }

TEST(NfseModel, FreshDocumentHoldsTheDefaults)
{
    // The document is const, so each read below, email() and Count() included, has to work without
    // changing it.
    const TNFSe n;
    EXPECT_EQ(S(n.ModeloNFSe), "55");
    EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
    EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
    EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
    // The type gives no common default: the three yes/no fields above start at snNao, while this
    // one and the next three start at snSim. Code that wants another answer has to assign it.
    EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
    EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
    EXPECT_EQ(n.Tomador.AtualizaTomador, TnfseSimNao::snSim);
    EXPECT_EQ(n.Tomador.TomadorExterior, TnfseSimNao::snSim);
    EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
    EXPECT_EQ(n.TipoTributacaoRPS, TnfseTTributacaoRPS::ttTribnoMun);
    EXPECT_EQ(n.TipoEmissao, TnfseTEmissao::teNormalNFSe);
    EXPECT_EQ(n.EmpreitadaGlobal, TnfseTEmpreitadaGlobal::EgOutros);
    EXPECT_EQ(n.Canhoto, TnfseCanhoto::tcNenhum);
    EXPECT_EQ(n.LogradouLocalPrestacaoServico, TnfseLogradouroLocalPrestacaoServico::llpTomador);
    EXPECT_EQ(n.RegRec, TnfseRegRec::regNenhum);
    EXPECT_EQ(n.FrmRec, TnfseFrmRec::frmNenhum);
    EXPECT_EQ(n.IdentificacaoRps.Tipo, TnfseTipoRPS::trRps);
    EXPECT_EQ(n.RpsSubstituido.Tipo, TnfseTipoRPS::trRps);
    EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExigivel);
    EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rrTomador);
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido);
    EXPECT_EQ(n.CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpAVista);

    // Every amount and date 0, every other text empty.
    const Currency zero;
    // The braces build a list of copies. A failure therefore shows the wrong amount but not which
    // field held it; the position in the list has to be searched by hand.
    for (const Currency& v :
         {n.ValorCredito, n.Servico.Valores.ValorServicos, n.Servico.Valores.ValorDeducoes, n.Servico.Valores.ValorIss,
          n.Servico.Valores.BaseCalculo, n.Servico.Valores.ValorLiquidoNfse, n.Servico.Valores.ValorIssRetido,
          n.Servico.Valores.ValorTotalRecebido, n.ValoresNfse.BaseCalculo, n.ValoresNfse.ValorLiquidoNfse,
          n.Prestador.ValorReceitaBruta, n.Servico.ValorCargaTributaria})
        EXPECT_EQ(v, zero);
    EXPECT_EQ(n.Servico.Valores.Aliquota, 0.0);
    EXPECT_EQ(n.ValoresNfse.Aliquota, 0.0);
    // Dates are plain numbers here and exactly 0 means not set. The exact comparison is right
    // because a fresh value has gone through no arithmetic.
    for (const double d : {n.DataEmissao, n.DataEmissaoRps, n.DataOptanteSimplesNacional, n.dhRecebimento,
                           n.NfseCancelamento.DataHora, n.Prestador.DataInicioAtividade})
        EXPECT_EQ(d, 0.0);
    // Pointers avoid copying the texts. ModeloNFSe is not in this list because it starts as 55,
    // not empty.
    for (const QString* t : {&n.NomeArq,
                             &n.InfID.ID,
                             &n.IdentificacaoRps.Numero,
                             &n.IdentificacaoRps.Serie,
                             &n.Numero,
                             &n.CodigoVerificacao,
                             &n.Competencia,
                             &n.NfseSubstituida,
                             &n.OutrasInformacoes,
                             &n.InformacoesComplementares,
                             &n.Prestador.Cnpj,
                             &n.Prestador.InscricaoMunicipal,
                             &n.PrestadorServico.IdentificacaoPrestador.Cnpj,
                             &n.Tomador.IdentificacaoTomador.CpfCnpj,
                             &n.Tomador.Endereco.CEP,
                             &n.Servico.ItemListaServico,
                             &n.NfseSubstituidora,
                             &n.Assinatura,
                             &n.XML,
                             &n.Link,
                             &n.TipoRecolhimento,
                             &n.NfseCancelamento.Pedido.CodigoCancelamento})
        EXPECT_TRUE(t->isEmpty()) << S(*t);
    // Nested lists exist from the start and report 0 items, and email() gives a list even before
    // one was set, so a reader needs no null test.
    EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
    EXPECT_EQ(n.Servico.Deducao.Count(), 0);
    EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 0);
    EXPECT_EQ(n.Despesa.Count(), 0);
    EXPECT_EQ(n.email().Count(), 0);
    EXPECT_EQ(n.AssinaComChaveParams.Count(), 0);

    // This type is not reached through TNFSe, so it needs its own check: an enumeration member
    // without an initializer would hold an indeterminate value in a local object like this one.
    const TMsgRetornoIdentificacaoRps msg;
    EXPECT_EQ(msg.Tipo, TnfseTipoRPS::trRps);
}

TEST(NfseModel, ListsAddDistinctItemsAndRefuseAnIndexOutside)
{
    TNFSe n;
    TItemServicoCollectionItem& a = n.Servico.ItemServico.Add();
    // The reference a is still held while this second item is added, and both addresses are
    // compared with the list afterwards. The list must therefore keep its items in place as it
    // grows; storage that moves them would leave a dangling.
    TItemServicoCollectionItem& b = n.Servico.ItemServico.Add();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(&n.Servico.ItemServico[0], &a);
    EXPECT_EQ(&n.Servico.ItemServico[1], &b);
    // The unit is preset on each new item, not just on the first one.
    EXPECT_EQ(S(a.Unidade), "UN");
    EXPECT_EQ(S(b.Unidade), "UN");
    a.Descricao = "TROCA DE OLEO";

    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end and -1
    // covers the negative side. An empty list, next, refuses even 0.
    for (const int i : {2, -1}) EXPECT_THROW(n.Servico.ItemServico.Items(i), dfe::EListError) << i;
    EXPECT_THROW(n.Despesa.Items(0), dfe::EListError);
    // ASSERT stops the test here if the count is wrong, because the next line reads item 0. The
    // refused reads must have left the items and their contents alone.
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(S(n.Servico.ItemServico[0].Descricao), "TROCA DE OLEO");

    // A new e-mail list takes the place of the current one; none given leaves an empty list.
    auto lista = std::make_unique<TemailCollection>();
    lista->New().Email = "a@b.com";
    // Ownership passes to the document and lista is empty afterwards, so the new item is read back
    // through email().
    n.SetEmail(std::move(lista));
    EXPECT_EQ(S(n.email()[0].Email), "a@b.com");
    n.SetEmail(nullptr);
    EXPECT_EQ(n.email().Count(), 0);
}

TEST(NfseDescriptions, TextsOfTheDanfse)
{
    using enum TnfseNaturezaOperacao;
    // One value can print differently by provider: no511 has its own text for proPublica and a
    // common one for proNenhum and proISSNET. The printed code need not match the enumerator's
    // name either: no114 prints 104, no52 prints 9 and no59 prints 7, so a text cannot be derived
    // from the name.
    const struct {
        TnfseNaturezaOperacao v;
        TnfseProvedor provedor;
        const char* texto;
    } naturezas[] = {
        {no511, TnfseProvedor::proPublica, "511 - ISS devido para outro município (Simples Nacional)"},
        {no511, TnfseProvedor::proNenhum, "511 - Prestação de serviço no município - iss mensal sem retenção na fonte"},
        {no511, TnfseProvedor::proISSNET, "511 - Prestação de serviço no município - iss mensal sem retenção na fonte"},
        {no104, TnfseProvedor::proNenhum, ""},
        {no114, TnfseProvedor::proNenhum, "104 - ISS devido para origem prestado outro Município"},
        {no0, TnfseProvedor::proNenhum, ""},
        {no1, TnfseProvedor::proPublica, "1 - Tributação no município"},
        {no52, TnfseProvedor::proNenhum, "9 - Tributacao No Municipio Sem Retenção de ISS"},
        {no59, TnfseProvedor::proNenhum, "7 - Simples Nacional (Dentro Estado)"},
        {no69, TnfseProvedor::proNenhum, "8 - Simples Nacional (Fora Estado)"},
        {no613, TnfseProvedor::proNenhum,
         "613 - Prestação de serviço em outro município - iss mensal devido no local da prestaçâo"},
        {no952, TnfseProvedor::proNenhum,
         "952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante pelo "
         "Simples"},
        {no991, TnfseProvedor::proNenhum,
         "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"},
    };
    for (const auto& c : naturezas) EXPECT_EQ(S(NfseNaturezaOperacaoDescription(c.v, c.provedor)), c.texto) << int(c.v);

    // Exactly these values go without a text; every text starts with a code and " - ".
    const std::set<TnfseNaturezaOperacao> semTexto = {
        no0,  no7,  no8,  no9,  no10, no11, no12,  no13,  no14,  no15,  no50,  no53,  no54,  no55,  no56,  no57, no60,
        no65, no66, no67, no70, no71, no72, no102, no104, no105, no107, no108, no109, no110, no113, no115, no551};
    // The scan relies on the values running without gaps from 0 to no991. An enumerator declared
    // after no991 would stay outside it until this bound is moved.
    for (int i = 0; i <= int(no991); ++i) {
        const auto v = TnfseNaturezaOperacao(i);
        const QString t = NfseNaturezaOperacaoDescription(v, TnfseProvedor::proNenhum);
        // Comparing the two conditions catches both directions: a text that is missing, and a text
        // that appears for a value listed as having none.
        EXPECT_EQ(t.isEmpty(), semTexto.count(v) == 1) << i << S(t);
        if (!t.isEmpty()) { EXPECT_TRUE(t.contains(QStringLiteral(" - "))) << i; }
    }

    // The position in the table is the enumerator's value and here also the printed code: value 9
    // prints 9 - Simples Nacional. The last row expects no text.
    const char* regimes[] = {"0 - Nenhum",
                             "1 - Microempresa municipal",
                             "2 - Estimativa",
                             "3 - Sociedade de profissionais",
                             "4 - Cooperativa",
                             "5 - Microempresário Individual (MEI)",
                             "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
                             "7 - Lucro Real",
                             "8 - Lucro Presumido",
                             "9 - Simples Nacional",
                             "10 - Imune",
                             "11 - Empresa Individual de Resp. Limitada (EIRELI)",
                             "12 - Empresa de Pequeno Porte (EPP)",
                             "13 - Microempresário",
                             "14 - Outros/Sem Vinculo",
                             ""};
    for (int i = 0; i < int(std::size(regimes)); ++i)
        EXPECT_EQ(S(NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao(i))), regimes[i]) << i;
    // Here the printed code is the value plus one: value 0 prints 1 - Sim and value 1 prints 2 -
    // Não. Value 3 has no text.
    const char* retidos[] = {"1 - Sim", "2 - Não", "3 - Substituição", ""};
    for (int i = 0; i < int(std::size(retidos)); ++i)
        EXPECT_EQ(S(IssRetidoDescription(TnfseIssRetido(i))), retidos[i]) << i;
    // Value 0 is yes and value 1 is no, the reverse of the usual boolean order, so a cast from
    // bool would turn the answer around.
    const char* simNao[] = {"Sim", "Não", ""};
    for (int i = 0; i < int(std::size(simNao)); ++i)
        EXPECT_EQ(S(NfseSimNaoDescription(TnfseSimNao(i))), simNao[i]) << i;
}

} // namespace
} // namespace nfse_model_test
