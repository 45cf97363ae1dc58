// The readers of the ISSDSF and SP-style layouts: our own golden RPS read back into the fields
// that were written, and the layouts' rules and faults as one table each.

#include "NFSeFixturesPlanos.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_issdsf_sp_reader_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

std::string S(const QString& s) { return s.toStdString(); }
std::string V(Currency c)
{
    return S(rtl::FormatCurr(QStringLiteral("0.00##"), c).replace(QLatin1Char(','), QLatin1Char('.')));
}

TEST(NFSeReaderISSDSF, GoldenRpsReadBack)
{
    int lidos = 0;
    for (const TCasoGoldenPlano& c : kCasosGoldenPlanos) {
        if (c.layout != TLayOutXML::loISSDSF) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe escrito;
        PreencherPlano(escrito, c.modelo, c.layout);
        TNFSe lido;
        const TResultado r = Ler(lido, LerArquivo(CaminhoGolden(c.arquivo)), c.provedor);
        ASSERT_TRUE(r.ok) << S(r.erro);
        EXPECT_EQ(lido.DataEmissaoRps, escrito.DataEmissaoRps);
        EXPECT_EQ(S(lido.IdentificacaoRps.Numero), S(escrito.IdentificacaoRps.Numero));
        EXPECT_EQ(S(lido.IdentificacaoRps.Serie), S(escrito.IdentificacaoRps.Serie));
        EXPECT_EQ(S(lido.InfID.ID), kNumeroRps);
        EXPECT_EQ(lido.Status, escrito.Status);
        EXPECT_EQ(lido.Servico.Operacao, escrito.Servico.Operacao);
        EXPECT_EQ(lido.Servico.Tributacao, escrito.Servico.Tributacao);
        EXPECT_EQ(lido.Servico.Valores.IssRetido, escrito.Servico.Valores.IssRetido);
        EXPECT_EQ(S(lido.Servico.CodigoMunicipio), S(escrito.Servico.CodigoMunicipio));
        EXPECT_EQ(S(lido.Tomador.Endereco.CodigoMunicipio), S(escrito.Tomador.Endereco.CodigoMunicipio));
        EXPECT_EQ(S(lido.Tomador.IdentificacaoTomador.CpfCnpj),
                  S(rvd::OnlyNumber(escrito.Tomador.IdentificacaoTomador.CpfCnpj)));
        EXPECT_EQ(S(lido.Tomador.Contato.Telefone), S(rvd::OnlyNumber(escrito.Tomador.Contato.Telefone)));
        EXPECT_EQ(S(lido.PrestadorServico.Contato.Telefone), "1932321010");
        EXPECT_EQ(lido.Servico.Valores.Aliquota, escrito.Servico.Valores.Aliquota);
        EXPECT_EQ(V(lido.Servico.Valores.ValorPis), V(escrito.Servico.Valores.ValorPis));
        const TItemServicoCollection& li = lido.Servico.ItemServico;
        const TItemServicoCollection& ei = escrito.Servico.ItemServico;
        ASSERT_EQ(li.Count(), ei.Count());
        Currency soma;
        for (int i = 0; i < ei.Count(); ++i) {
            EXPECT_EQ(S(li[i].Descricao), S(rvd::TiraAcentos(ei[i].Descricao)));
            EXPECT_EQ(V(li[i].Quantidade), V(ei[i].Quantidade));
            EXPECT_EQ(V(li[i].ValorTotal), V(ei[i].ValorTotal));
            soma = soma + ei[i].ValorTotal;
        }
        EXPECT_EQ(V(lido.Servico.Valores.ValorServicos), V(soma));
        const TDeducaoCollection& ld = lido.Servico.Deducao;
        const TDeducaoCollection& ed = escrito.Servico.Deducao;
        ASSERT_EQ(ld.Count(), ed.Count());
        for (int i = 0; i < ed.Count(); ++i) {
            EXPECT_EQ(ld[i].DeducaoPor, ed[i].DeducaoPor);
            EXPECT_EQ(ld[i].TipoDeducao, ed[i].TipoDeducao);
            EXPECT_EQ(V(ld[i].ValorDeduzir), V(ed[i].ValorDeduzir));
        }
        ++lidos;
    }
    EXPECT_GT(lidos, 5);
}

TEST(NFSeReaderSP, GoldenRpsReadBack)
{
    int lidos = 0;
    for (const TCasoGoldenPlano& c : kCasosGoldenPlanos) {
        if (c.layout != TLayOutXML::loSP) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe escrito;
        PreencherPlano(escrito, c.modelo, c.layout);
        TNFSe lido;
        const TResultado r = Ler(lido, LerArquivo(CaminhoGolden(c.arquivo)), c.provedor);
        ASSERT_TRUE(r.ok) << S(r.erro);
        EXPECT_EQ(lido.DataEmissaoRps, rtl::DateOf(escrito.DataEmissao));
        EXPECT_EQ(S(lido.IdentificacaoRps.Numero), S(escrito.IdentificacaoRps.Numero));
        EXPECT_EQ(S(lido.IdentificacaoRps.Serie), S(escrito.IdentificacaoRps.Serie));
        EXPECT_EQ(S(lido.Prestador.InscricaoMunicipal), S(escrito.Prestador.InscricaoMunicipal));
        EXPECT_EQ(lido.Status, escrito.Status);
        EXPECT_EQ(lido.TipoTributacaoRPS, escrito.TipoTributacaoRPS);
        EXPECT_EQ(lido.Servico.Valores.IssRetido, escrito.Servico.Valores.IssRetido);
        EXPECT_DOUBLE_EQ(lido.Servico.Valores.Aliquota, 5);
        EXPECT_EQ(V(lido.Servico.Valores.ValorServicos), V(escrito.Servico.Valores.ValorServicos));
        EXPECT_EQ(V(lido.Servico.Valores.ValorDeducoes), V(escrito.Servico.Valores.ValorDeducoes));
        EXPECT_EQ(V(lido.Servico.Valores.ValorCofins), V(escrito.Servico.Valores.ValorCofins));
        EXPECT_EQ(S(lido.Servico.ItemListaServico), S(escrito.Servico.ItemListaServico));
        EXPECT_EQ(S(lido.Tomador.IdentificacaoTomador.CpfCnpj),
                  S(rvd::OnlyNumber(escrito.Tomador.IdentificacaoTomador.CpfCnpj)));
        EXPECT_EQ(S(lido.Tomador.Endereco.CodigoMunicipio), S(escrito.Tomador.Endereco.CodigoMunicipio));
        EXPECT_EQ(S(lido.Tomador.Endereco.Complemento), S(escrito.Tomador.Endereco.Complemento));
        EXPECT_EQ(S(lido.Tomador.Endereco.CEP), S(rvd::OnlyNumber(escrito.Tomador.Endereco.CEP)));
        ++lidos;
    }
    EXPECT_GT(lidos, 3);
    // The same proSP text read as another provider of the layout keeps the fraction.
    TNFSe notaBlu;
    ASSERT_TRUE(Ler(notaBlu, LerArquivo(CaminhoGolden("sp/SP-full.xml")), TnfseProvedor::proNotaBlu).ok);
    EXPECT_DOUBLE_EQ(notaBlu.Servico.Valores.Aliquota, 0.05);
}

struct TCasoLeitura {
    const char* nome;
    TnfseProvedor provedor;
    const char* xml;
    std::function<void(const TNFSe&)> verificar;
    bool resultado = true;
};

// Every case on a fresh model and the fixed reading time.
const rtl::TDateTime kAgora = rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(14, 30, 5, 0);

void Rodar(const TCasoLeitura& c)
{
    SCOPED_TRACE(c.nome);
    TNFSe n;
    const TResultado r =
        Ler(n, QString::fromUtf8(c.xml), c.provedor, [](TNFSeR& leitor) { leitor.Relogio = [] { return kAgora; }; });
    EXPECT_TRUE(r.erro.isEmpty()) << S(r.erro);
    EXPECT_EQ(r.ok, c.resultado);
    c.verificar(n);
}

TEST(NFSeReaderISSDSF, Rules)
{
    using enum TnfseProvedor;
    using enum TnfseNaturezaOperacao;
    const TCasoLeitura casos[] = {
        {"RPS A/N", proIssDSF, "<RPS><Operacao>A</Operacao><Tributacao>N</Tributacao></RPS>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.NaturezaOperacao, no7);
             EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snNao);
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
         }},
        {"RPS B/H", proIssDSF, "<RPS><Operacao>B</Operacao><Tributacao>H</Tributacao></RPS>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.NaturezaOperacao, TNFSe().NaturezaOperacao);
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
         }},
        {"RPS C/K", proCTA, "<RPS><Operacao>C</Operacao><Tributacao>K</Tributacao></RPS>",
         [](const TNFSe& n) { EXPECT_EQ(n.NaturezaOperacao, no5); }},
        {"RPS c/k", proIssDSF, "<RPS><Operacao>c</Operacao><Tributacao>k</Tributacao></RPS>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.NaturezaOperacao, no5);
             EXPECT_EQ(n.Servico.Operacao, TnfseOperacao::opC);
             EXPECT_EQ(n.Servico.Tributacao, TnfseTributacao::tbK);
         }},
        {"RPS two items", proIssDSF,
         "<RPS><Itens><Item><ValorTotal>100</ValorTotal></Item><Item><ValorTotal>50,00</ValorTotal></Item></Itens></"
         "RPS>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "150.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "150.00");
             EXPECT_EQ(V(n.Servico.Valores.BaseCalculo), "150.00");
         }},
        {"RPS sub-contracting spelled with a hyphen, and by value", proIssDSF,
         "<RPS><Deducoes><Deducao><TipoDeducao>Despesas com Sub-empreitada</TipoDeducao></Deducao>"
         "<Deducao><DeducaoPor>Percentual</DeducaoPor><TipoDeducao>Deducao de "
         "Valor</TipoDeducao></Deducao></Deducoes></RPS>",
         [](const TNFSe& n) {
             ASSERT_EQ(n.Servico.Deducao.Count(), 2);
             EXPECT_EQ(n.Servico.Deducao[0].TipoDeducao, TnfseTipoDeducao::tdSubempreitada);
             EXPECT_EQ(n.Servico.Deducao[0].DeducaoPor, TnfseDeducaoPor::dpNenhum);
             EXPECT_EQ(n.Servico.Deducao[1].TipoDeducao, TnfseTipoDeducao::tdValor);
             EXPECT_EQ(n.Servico.Deducao[1].DeducaoPor, TnfseDeducaoPor::dpPercentual);
         }},
        {"RPS empty taker municipality", proIssDSF,
         "<RPS><CidadeTomador></CidadeTomador><MunicipioPrestacao>7107</MunicipioPrestacao></RPS>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "");
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "3550308");
         }},
        {"RPS non-numeric taker municipality", proIssDSF, "<RPS><CidadeTomador>SP</CidadeTomador></RPS>",
         [](const TNFSe& n) { EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "-1"); }},
        {"RPS header's city", proIssDSF,
         "<Lote><Cabecalho><CodCidade>x</CodCidade><RazaoSocialRemetente>Mirav</RazaoSocialRemetente></"
         "Cabecalho><RPS><NumeroRPS>1</NumeroRPS></RPS></Lote>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.PrestadorServico.Endereco.CodigoMunicipio), "-1");
             EXPECT_EQ(S(n.PrestadorServico.RazaoSocial), "Mirav");
         }},
        {"note: NumeroNFe and CodigoVerificao", proIssDSF,
         "<Notas><Nota><NumeroNFe>77</NumeroNFe><CodigoVerificao>AB12</CodigoVerificao>"
         "<DataEmissaoRPS>2026-03-15T14:30:05</DataEmissaoRPS><NumeroRPS>00123</NumeroRPS></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "77");
             EXPECT_EQ(S(n.CodigoVerificacao), "AB12");
             EXPECT_EQ(S(n.Competencia), "202603");
             EXPECT_EQ(n.DataEmissao, kAgora);
             EXPECT_EQ(S(n.InfID.ID), "00123");
         }},
        {"note: lower-case r, cancelled RPS", proIssDSF,
         "<Notas><Nota><TipoRecolhimento>r</TipoRecolhimento><SituacaoRPS>C</SituacaoRPS></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(S(n.TipoRecolhimento), "R");
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
         }},
        {"note: B with the provider's municipality, then K", proIssDSF,
         "<Notas><Nota><Operacao>B</Operacao><Tributacao>K</Tributacao></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.NaturezaOperacao, no5);
             EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
         }},
        {"note: A/H", proIssDSF,
         "<Notas><Nota><Operacao>A</Operacao><Tributacao>H</Tributacao><MunicipioPrestacao>7107</MunicipioPrestacao></"
         "Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.NaturezaOperacao, no2);
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
         }},
        {"note: items and taxes", proIssDSF,
         "<Notas><Nota><ValorPIS>10</ValorPIS><Itens><Item><ValorTotal>100</ValorTotal><Tributavel>S</Tributavel></"
         "Item>"
         "<Item><ValorTotal>50</ValorTotal></Item></Itens></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "150.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "140.00");
             EXPECT_EQ(n.Servico.ItemServico[0].Tributavel, TnfseSimNao::snSim);
             EXPECT_EQ(n.Servico.ItemServico[1].Tributavel, TnfseSimNao::snNao);
         }},
        {"note: taker city by TOM code, name and state", proIssDSF,
         "<Notas><Nota><CidadeTomador>7107</CidadeTomador></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "3550308");
             EXPECT_EQ(S(n.Tomador.Endereco.xMunicipio), "Sao Paulo/SP");
             EXPECT_EQ(S(n.Tomador.Endereco.UF), "SP");
         }},
        {"note: empty and non-numeric municipalities", proIssDSF,
         "<Notas><Nota><CidadeTomador></CidadeTomador><MunicipioPrestacao>abc</MunicipioPrestacao></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "");
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "-1");
         }},
        {"note: non-numeric taker city", proIssDSF, "<Notas><Nota><CidadeTomador>SP</CidadeTomador></Nota></Notas>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "-1");
             EXPECT_EQ(S(n.Tomador.Endereco.xMunicipio), "");
             EXPECT_EQ(S(n.Tomador.Endereco.UF), "");
         }},
    };
    for (const TCasoLeitura& c : casos) Rodar(c);
}

TEST(NFSeReaderSP, Rules)
{
    using enum TnfseProvedor;
    const TCasoLeitura casos[] = {
        {"SP RPS rate and key", proSP,
         "<RPS><ChaveRPS><InscricaoPrestador>123</InscricaoPrestador><SerieRPS>A1</SerieRPS><NumeroRPS>0015</NumeroRPS>"
         "</ChaveRPS><AliquotaServicos>0.05</AliquotaServicos><ISSRetido>TRUE</ISSRetido><CodigoServico>0107</"
         "CodigoServico>"
         "<CPFCNPJTomador><CPF>12345678909</CPF></CPFCNPJTomador></RPS>",
         [](const TNFSe& n) {
             EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(S(n.InfID.ID), "0015");
             EXPECT_EQ(S(n.Servico.ItemListaServico), "01.07");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "12345678909");
         }},
        {"NotaBlu RPS rate", proNotaBlu, "<RPS><AliquotaServicos>0.05</AliquotaServicos></RPS>",
         [](const TNFSe& n) { EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 0.05); }},
        {"SP note: lower-case c, no Simples option, False", proSP,
         "<NFe><StatusNFe>c</StatusNFe><ISSRetido>False</ISSRetido><AliquotaServicos>0.05</AliquotaServicos>"
         "<ChaveRPS><NumeroRPS>R-0012</NumeroRPS><SerieRPS>A 1</SerieRPS></ChaveRPS></NFe>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
             EXPECT_DOUBLE_EQ(n.ValoresNfse.Aliquota, 5);
             EXPECT_EQ(S(n.InfID.ID), "0012A 1");
             EXPECT_EQ(n.dhRecebimento, kAgora);
             EXPECT_EQ(S(n.Numero), "");
         }},
        {"SP note: C cancels, 0 is no Simples, false is not withheld", proSP,
         "<NFe><StatusNFe>C</StatusNFe><OpcaoSimples>0</OpcaoSimples><ISSRetido>false</ISSRetido>"
         "<ChaveNFe><NumeroNFe>88</NumeroNFe><CodigoVerificacao>XY</CodigoVerificacao></ChaveNFe>"
         "<EnderecoTomador><Cidade>3550308</Cidade></EnderecoTomador></NFe>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido);
             EXPECT_EQ(S(n.Numero), "88");
             EXPECT_EQ(S(n.Tomador.Endereco.xMunicipio), "Sao Paulo/SP");
         }},
        {"NotaBlu note rate", proNotaBlu, "<NFe><AliquotaServicos>0.05</AliquotaServicos></NFe>",
         [](const TNFSe& n) { EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 0.05); }},
        {"SigIss net value", proSigIss,
         "<NFe><ValorServicos>1000</ValorServicos><ValorPis>15</ValorPis><ValorCofins>30</ValorCofins>"
         "<TelefoneTomador>1133334444</TelefoneTomador><EnderecoTomador><Cidade>Campinas</Cidade></EnderecoTomador></"
         "NFe>",
         [](const TNFSe& n) {
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "955.00");
             EXPECT_EQ(S(n.Tomador.Contato.Telefone), "1133334444");
             EXPECT_EQ(S(n.Tomador.Endereco.xMunicipio), "Campinas");
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "");
         }},
        {"Elotech streets", proElotech,
         "<NFe><DadosPrestador><Endereco>Rua curta</Endereco></DadosPrestador>"
         "<Tomador><Endereco>AVENIDA   Brasil</Endereco><CodigoMunicipio>4106902</CodigoMunicipio></Tomador></NFe>",
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.PrestadorServico.Endereco.Endereco), "");
             EXPECT_EQ(S(n.Tomador.Endereco.Endereco), "Brasil");
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "4106902");
         }},
        {"truncated SP note", proSP, "<NFe><ChaveNFe><NumeroNFe>88</NumeroNFe></ChaveNFe><StatusNFe>C</Stat",
         [](const TNFSe& n) { EXPECT_EQ(S(n.Numero), ""); }, false},
    };
    for (const TCasoLeitura& c : casos) Rodar(c);
}

} // namespace
} // namespace nfse_issdsf_sp_reader_test
