// The Agili readers: our own golden RPS of both generations read back into the fields that were
// written, and the rules of the RPS and NFS-e readers as one table.

#include "NFSeFixturesAgili.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_agili_reader_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

// S and V turn fields into std::string before a comparison, so a failed check prints readable text
// instead of a QString's code units or a raw Currency.
std::string S(const QString& s) { return s.toStdString(); }
std::string V(Currency c)
{
    // The mask keeps at least two decimals and shows a third or fourth only when they are not
    // zero, so 25.5 becomes "25.50" and a stray 25.505 still shows up as a difference. The comma
    // is turned into a point because the decimal separator may follow the locale, while the
    // expected texts use a point.
    return S(rtl::FormatCurr(QStringLiteral("0.00##"), c).replace(QLatin1Char(','), QLatin1Char('.')));
}

// A round trip without the writer: PreencherAgili builds the model that a golden file stands for,
// Ler reads that file into an empty note, and the two are compared field by field. Where writing
// loses or reshapes a value, the expected side gets the same change first, such as OnlyNumber or
// TiraAcentos.
TEST(NFSeReaderAgili, GoldenRpsReadBack)
{
    for (const TCasoGoldenAgili& c : kCasosGoldenAgili) {
        SCOPED_TRACE(c.arquivo);
        TNFSe e;
        PreencherAgili(e, c.modelo);
        // Declared inside the loop so that a field the reader skips keeps its default and cannot
        // pass with a value left by the previous file.
        TNFSe n;
        const TResultado r = Ler(n, LerArquivo(CaminhoGolden(c.arquivo)), c.provedor);
        // Stops at the first unreadable file, because the comparisons after it would only repeat
        // that one failure for each field.
        ASSERT_TRUE(r.ok) << S(r.erro);

        // The RPS and the provider.
        EXPECT_EQ(S(n.IdentificacaoRps.Numero), S(e.IdentificacaoRps.Numero));
        EXPECT_EQ(S(n.IdentificacaoRps.Serie), S(e.IdentificacaoRps.Serie));
        EXPECT_EQ(n.IdentificacaoRps.Tipo, e.IdentificacaoRps.Tipo);
        // The ID is not compared with the model: the expected text is the RPS number followed
        // directly by the series, with no separator.
        EXPECT_EQ(S(n.InfID.ID), std::string(kNumeroRps) + kSerieRps);
        // The RPS carries a date without a time, so the time of the model's DataEmissao is cut off
        // before comparing.
        EXPECT_EQ(n.DataEmissaoRps, rtl::DateOf(e.DataEmissao));
        // The file holds the document as bare digits, so the punctuation of the model's value is
        // dropped on the expected side only.
        EXPECT_EQ(S(n.Prestador.Cnpj), S(rvd::OnlyNumber(e.Prestador.Cnpj)));
        EXPECT_EQ(S(n.Prestador.InscricaoMunicipal), S(e.Prestador.InscricaoMunicipal));
        EXPECT_EQ(S(n.Prestador.ChaveAcesso), S(e.Prestador.ChaveAcesso));

        // The codes of the generation.
        EXPECT_EQ(n.RegimeEspecialTributacao, e.RegimeEspecialTributacao);
        EXPECT_EQ(n.OptanteSimplesNacional, e.OptanteSimplesNacional);
        EXPECT_EQ(n.Servico.ExigibilidadeISS, e.Servico.ExigibilidadeISS);
        // The later generation names the withholder only for a withheld ISS.
        if (c.provedor == TnfseProvedor::proAgili || c.modelo == TModelo::IssRetido) {
            // For a later-generation file of another model the field is left unchecked, since the
            // file gives the reader nothing to fill it from.
            EXPECT_EQ(n.Servico.ResponsavelRetencao, e.Servico.ResponsavelRetencao);
        }
        EXPECT_EQ(n.Servico.MunicipioIncidencia, e.Servico.MunicipioIncidencia);
        EXPECT_EQ(S(n.Servico.CodigoMunicipio), kMunicipioAgili);
        // The CNAE comes back with its punctuation from the first generation and empty from the
        // later one, so this expectation depends on the provider and not on the model.
        EXPECT_EQ(S(n.Servico.CodigoCnae), c.provedor == TnfseProvedor::proAgili ? "62.0.1-5.01" : "");
        // The service item is kept here as written, "1.07". The lines hold the same item padded to
        // two digits, "01.07", in CodLCServ, so the two fields must not be compared with each
        // other.
        EXPECT_EQ(S(n.Servico.ItemListaServico), "1.07");

        // The values.
        const TValores& lv = n.Servico.Valores;
        const TValores& ev = e.Servico.Valores;
        EXPECT_EQ(V(lv.ValorServicos), V(ev.ValorServicos));
        EXPECT_EQ(V(lv.ValorPis), V(ev.ValorPis));
        EXPECT_EQ(V(lv.ValorCofins), V(ev.ValorCofins));
        EXPECT_EQ(V(lv.ValorIr), V(ev.ValorIr));
        EXPECT_EQ(V(lv.ValorCsll), V(ev.ValorCsll));
        EXPECT_EQ(V(lv.BaseCalculo), V(ev.BaseCalculo));
        // The rate is a double and not a Currency, so it is compared with floating-point tolerance
        // instead of going through V.
        EXPECT_DOUBLE_EQ(lv.Aliquota, ev.Aliquota);
        EXPECT_EQ(V(lv.ValorIss), V(ev.ValorIss));
        EXPECT_EQ(V(lv.ValorLiquidoNfse), V(ev.ValorLiquidoNfse));
        EXPECT_EQ(lv.IssRetido, ev.IssRetido);
        // The expected value is built from ValorIss, not from the model's own ValorIssRetido: a
        // withheld tax counts in full, and a tax that is not withheld must read as zero even when
        // ValorIss is filled.
        EXPECT_EQ(V(lv.ValorIssRetido), ev.IssRetido == TnfseIssRetido::irRetido ? V(ev.ValorIss) : "0.00");

        // The items: the unit value goes as the line's value.
        ASSERT_EQ(n.Servico.ItemServico.Count(), e.Servico.ItemServico.Count());
        // The counts were asserted equal just before, so indexing both lists by the model's count
        // stays in range.
        for (int i = 0; i < e.Servico.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem& li = n.Servico.ItemServico[i];
            const TItemServicoCollectionItem& ei = e.Servico.ItemServico[i];
            // Accents are removed from the expected text because the golden files hold the
            // description without them. The taker's name is treated the same way.
            EXPECT_EQ(S(li.Discriminacao), S(rvd::TiraAcentos(ei.Discriminacao)));
            EXPECT_EQ(V(li.Quantidade), V(ei.Quantidade));
            EXPECT_EQ(V(li.ValorServicos), V(ei.ValorUnitario));
            EXPECT_EQ(S(li.CodLCServ), "01.07");
        }

        // The taker.
        const TDadosTomador& lt = n.Tomador;
        const TDadosTomador& et = e.Tomador;
        EXPECT_EQ(S(lt.RazaoSocial), S(rvd::TiraAcentos(et.RazaoSocial)));
        EXPECT_EQ(S(lt.IdentificacaoTomador.CpfCnpj), S(rvd::OnlyNumber(et.IdentificacaoTomador.CpfCnpj)));
        EXPECT_EQ(S(lt.Contato.Telefone), S(rvd::OnlyNumber(et.Contato.Telefone)));
        EXPECT_EQ(S(lt.Contato.Email), S(et.Contato.Email));
        // The address and the municipal registration are compared only for these two models. For
        // the others the test makes no claim about them, apart from the empty city code checked
        // for TomadorVazio.
        if (c.modelo == TModelo::Completo || c.modelo == TModelo::IssRetido) {
            EXPECT_EQ(S(lt.IdentificacaoTomador.InscricaoMunicipal), S(et.IdentificacaoTomador.InscricaoMunicipal));
            EXPECT_EQ(S(lt.Endereco.TipoLogradouro), S(et.Endereco.TipoLogradouro));
            EXPECT_EQ(S(lt.Endereco.Endereco), S(et.Endereco.Endereco));
            EXPECT_EQ(S(lt.Endereco.Numero), S(et.Endereco.Numero));
            EXPECT_EQ(S(lt.Endereco.Complemento), S(et.Endereco.Complemento));
            EXPECT_EQ(S(lt.Endereco.Bairro), S(et.Endereco.Bairro));
            EXPECT_EQ(S(lt.Endereco.CodigoMunicipio), S(et.Endereco.CodigoMunicipio));
            EXPECT_EQ(S(lt.Endereco.UF), S(et.Endereco.UF));
            EXPECT_EQ(S(lt.Endereco.CEP), S(rvd::OnlyNumber(et.Endereco.CEP)));
            // A fixed text, because the comparison is with the city name and state joined by a
            // slash rather than with a field of the model.
            EXPECT_EQ(S(lt.Endereco.xMunicipio), "Sao Paulo/SP");
        }
        if (c.modelo == TModelo::TomadorVazio) { EXPECT_EQ(S(lt.Endereco.CodigoMunicipio), ""); }
    }
}

// Every case on a fresh model.
struct TCasoLeitura {
    // The name goes only into the failure trace, so it should say which rule the row covers.
    const char* nome;
    TnfseProvedor provedor;
    QString xml;
    // Returns void, which the ASSERT macros need: a failed ASSERT leaves this callback only, and
    // the rows after it still run.
    std::function<void(const TNFSe&)> verificar;
};

// Runs one row. The error text and the ok flag are checked separately, and with EXPECT, so the
// row's own checks run even after a failed read and show how far the reader got.
void Rodar(const TCasoLeitura& c)
{
    SCOPED_TRACE(c.nome);
    TNFSe n;
    const TResultado r = Ler(n, c.xml, c.provedor);
    EXPECT_TRUE(r.erro.isEmpty()) << S(r.erro);
    EXPECT_TRUE(r.ok);
    c.verificar(n);
}

// Decodes as UTF-8 so that a literal with characters outside ASCII would reach the reader
// unchanged.
QString Q(const char* s) { return QString::fromUtf8(s); }

// An RPS of the first generation around a declaration.
QString Rps1(const char* declaracao, const char* fora = "")
{
    // The text in fora goes directly under Rps, ahead of the declaration, and declaracao goes
    // inside it. The place matters: the first-generation rows put the regime, withholder,
    // enforceability and incidence groups outside, and the withheld flag and tax value inside.
    return QStringLiteral("<Rps>") + Q(fora) + QStringLiteral("<InfDeclaracaoPrestacaoServico>") + Q(declaracao) +
           QStringLiteral("</InfDeclaracaoPrestacaoServico></Rps>");
}

TEST(NFSeReaderAgili, RpsRules)
{
    using enum TnfseProvedor;
    // The first generation sends negative codes inside a Codigo element, and each field has its
    // own table. The same -3 means the intermediary for the withholder but nothing for the regime,
    // where it falls back to retNenhum. Both -2 and -3 give the intermediary as withholder.
    const TCasoLeitura casos[] = {
        {"withholder -3", proAgili, Rps1("", "<ResponsavelISSQN><Codigo>-3</Codigo></ResponsavelISSQN>"),
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rrIntermediario); }},
        {"withholder -2", proAgili, Rps1("", "<ResponsavelISSQN><Codigo>-2</Codigo></ResponsavelISSQN>"),
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rrIntermediario); }},
        {"regime -3: no such code", proAgili,
         Rps1("", "<RegimeEspecialTributacao><Codigo>-3</Codigo></RegimeEspecialTributacao>"),
         [](const TNFSe& n) { EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum); }},
        {"regime -4, enforceability -7, type -5", proAgili,
         Rps1("<Rps><IdentificacaoRps><Numero>9</Numero><Tipo>-5</Tipo></IdentificacaoRps></Rps>",
              "<RegimeEspecialTributacao><Codigo>-4</Codigo></RegimeEspecialTributacao>"
              "<ExigibilidadeISSQN><Codigo>-7</Codigo></ExigibilidadeISSQN>"),
         [](const TNFSe& n) {
             // The regime -4 gives the same value as the plain 4 of the later generation, but
             // dropping the sign is not a general rule, as the RPS type below shows.
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retCooperativa);
             EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo);
             // The type does not follow its sign-free number: -5 is the coupon here, and in the
             // note tests -2 is a plain RPS while the later generation's 2 is the trNotaConjugada
             // type.
             EXPECT_EQ(n.IdentificacaoRps.Tipo, TnfseTipoRPS::trCupom);
             // This RPS has no Serie, so the ID is the number alone.
             EXPECT_EQ(S(n.InfID.ID), "9");
         }},
        {"three lines 101, 1401 and 7", proAgili,
         Rps1("",
              "<ListaServico><DadosServico><ItemLei116>101</ItemLei116></DadosServico>"
              "<DadosServico><ItemLei116>1401</ItemLei116></DadosServico>"
              "<DadosServico><ItemLei116>7</ItemLei116><CodigoCnae>6201501</CodigoCnae></DadosServico></ListaServico>"),
         [](const TNFSe& n) {
             // An ASSERT, because the checks below index three lines and must not run on a shorter
             // list.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 3);
             // CodLCServ is normalised to two digits, a point and two digits: 101 becomes 01.01,
             // 1401 becomes 14.01, and a bare 7 becomes 07.01.
             EXPECT_EQ(S(n.Servico.ItemServico[0].CodLCServ), "01.01");
             EXPECT_EQ(S(n.Servico.ItemServico[1].CodLCServ), "14.01");
             EXPECT_EQ(S(n.Servico.ItemServico[2].CodLCServ), "07.01");
             // The service-level item is the raw text of the last line, so it stays "7" although
             // that line's own code reads 07.01.
             EXPECT_EQ(S(n.Servico.ItemListaServico), "7");
             EXPECT_EQ(S(n.Servico.CodigoCnae), "6201501");
         }},
        {"withheld 1", proAgili, Rps1("<ValorISSQNCalculado>25.50</ValorISSQNCalculado><ISSQNRetido>1</ISSQNRetido>"),
         [](const TNFSe& n) {
             // The RPS has no element for the withheld amount. It is taken from
             // ValorISSQNCalculado when the flag says withheld, so 25.50 appears both as the tax
             // and as the withheld tax.
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "25.50");
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
         }},
        {"withheld 0", proAgili, Rps1("<ValorISSQNCalculado>25.50</ValorISSQNCalculado><ISSQNRetido>0</ISSQNRetido>"),
         [](const TNFSe& n) {
             // The calculated 25.50 is still in the XML, and only the flag keeps it out of the
             // withheld amount.
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "0.00");
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido);
         }},
        {"withheld 2 counts as 1", proAgili,
         Rps1("<ValorISSQNCalculado>25.50</ValorISSQNCalculado><ISSQNRetido>2</ISSQNRetido>"),
         [](const TNFSe& n) {
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "25.50");
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
         }},
        {"later generation: withheld by IssRetido", proAgiliv2,
         Rps1("<ValorIss>10</ValorIss><IssRetido>1</IssRetido><ISSQNRetido>0</ISSQNRetido>"),
         [](const TNFSe& n) {
             // Both flag names are present and disagree on purpose: a reader that took ISSQNRetido
             // here would give 0.00 and not withheld.
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "10.00");
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
         }},
        {"incidence 0355030", proAgili,
         Rps1("", "<MunicipioIncidencia><CodigoMunicipioIBGE>0355030</CodigoMunicipioIBGE></MunicipioIncidencia>"),
         [](const TNFSe& n) {
             // The code passes through a number, so the leading zero of 0355030 is lost and the
             // text field holds "355030".
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "355030");
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 355030);
             // The XML names no country. The first-generation reader sets 1058 along with the
             // incidence city, while the later generation leaves the field at 0.
             EXPECT_EQ(n.Servico.CodigoPais, 1058);
         }},
        {"later generation: ABRASF codes and the ve100 groups ignored", proAgiliv2,
         Rps1("<RegimeEspecialTributacao>4</RegimeEspecialTributacao><ResponsavelRetencao>2</ResponsavelRetencao>"
              "<ExigibilidadeIss>3</ExigibilidadeIss><MunicipioIncidencia>5108402</MunicipioIncidencia>",
              "<ResponsavelISSQN><Codigo>-1</Codigo></ResponsavelISSQN>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retCooperativa);
             // The value comes from ResponsavelRetencao inside the declaration. The group outside
             // carries a different code, -1, so reading the wrong place would be noticed.
             EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rrIntermediario);
             EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiIsencao);
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "5108402");
             EXPECT_EQ(n.Servico.CodigoPais, 0);
         }},
        {"no declaration: the lines alone", proAgili,
         Q("<Rps><ListaServico><DadosServico><Quantidade>2</Quantidade><ItemLei116>1.07</ItemLei116></DadosServico></"
           "ListaServico></Rps>"),
         [](const TNFSe& n) {
             // The service lines hang directly under Rps and do not depend on the declaration, so
             // they are read without one.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
             EXPECT_EQ(V(n.Servico.ItemServico[0].Quantidade), "2.00");
             // The service-level item stays empty although the line carries 1.07: without a
             // declaration it is not copied up from the lines.
             EXPECT_EQ(S(n.Servico.ItemListaServico), "");
         }},
    };
    for (const TCasoLeitura& c : casos) Rodar(c);
}

// Notes of both generations, as the provider answers them.
const char* const kNota1 =
    "<ConsultarNfseResposta><Nfse><Numero>4512</Numero><CodigoAutenticidade>AB12CD34</CodigoAutenticidade>"
    "<DataEmissao>2021-03-05T10:20:30</DataEmissao>"
    "<SituacaoNfse><Codigo>1</Codigo><Descricao>Normal</Descricao></SituacaoNfse>"
    "<IdentificacaoOrgaoGerador><CodigoMunicipioIBGE>5108402</CodigoMunicipioIBGE><Uf>MT</Uf></"
    "IdentificacaoOrgaoGerador>"
    "<DadosPrestador><RazaoSocial>Sistemas Mirav Ltda</RazaoSocial><NomeFantasia>Mirav</NomeFantasia><Endereco>"
    "<TipoLogradouro>Avenida</TipoLogradouro><Logradouro>Couto Magalhaes</Logradouro><Numero>100</Numero>"
    "<Bairro>Centro</Bairro><Municipio><CodigoMunicipioIBGE>5108402</CodigoMunicipioIBGE><Uf>MT</Uf></Municipio>"
    "<Pais><CodigoPaisBacen>1058</CodigoPaisBacen></Pais><Cep>78110000</Cep></Endereco>"
    "<Contato><Telefone>6533334444</Telefone><Email>nfse@mirav.com.br</Email></Contato></DadosPrestador>"
    "<IdentificacaoPrestador><ChaveDigital>A1B2C3D4E5F60718293A4B5C6D7E8F90</"
    "ChaveDigital><CpfCnpj><Cnpj>11222333000181</Cnpj>"
    "</CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal></IdentificacaoPrestador>"
    "<RegimeEspecialTributacao><Codigo>-6</Codigo></RegimeEspecialTributacao>"
    "<ResponsavelISSQN><Codigo>-1</Codigo></ResponsavelISSQN><ExigibilidadeISSQN><Codigo>-4</Codigo></"
    "ExigibilidadeISSQN>"
    "<MunicipioIncidencia><CodigoMunicipioIBGE>5108402</CodigoMunicipioIBGE></MunicipioIncidencia>"
    "<ListaServico><DadosServico><Discriminacao>Manutencao mensal</Discriminacao><CodigoCnae>62.0.1-5.01</CodigoCnae>"
    "<ItemLei116>1.07</ItemLei116><Quantidade>1.0000</Quantidade><ValorServico>1500.00</ValorServico>"
    "<ValorDesconto>0.00</ValorDesconto></DadosServico></ListaServico>"
    "<DeclaracaoPrestacaoServico><NfseSubstituida>4400</NfseSubstituida>"
    "<Rps><IdentificacaoRps><Numero>123</Numero><Serie>A1</Serie><Tipo>-2</Tipo></IdentificacaoRps>"
    "<DataEmissao>2021-03-04</DataEmissao></Rps>"
    "<DadosTomador><IdentificacaoTomador><CpfCnpj><Cnpj>98765432000198</Cnpj></CpfCnpj>"
    "<InscricaoMunicipal>998877</InscricaoMunicipal></IdentificacaoTomador><RazaoSocial>Padaria Pao Quente "
    "Ltda</RazaoSocial>"
    "<LocalEndereco>1</LocalEndereco><Endereco><TipoLogradouro>Rua</TipoLogradouro><Logradouro>Rua das "
    "Flores</Logradouro>"
    "<Numero>120</Numero><Bairro>Centro</Bairro><Municipio><CodigoMunicipioIBGE>3550308</CodigoMunicipioIBGE><Uf>SP</"
    "Uf>"
    "</Municipio><Cep>01001000</Cep></Endereco><Contato><Telefone>1133334444</Telefone>"
    "<Email>compras@paoquente.com.br</Email></Contato></DadosTomador>"
    "<OptanteSimplesNacional>0</OptanteSimplesNacional><ISSQNRetido>1</ISSQNRetido>"
    "<CodigoAtividadeEconomica>010701</CodigoAtividadeEconomica><BeneficioProcesso>P-9</BeneficioProcesso>"
    "<ValorServicos>1500.00</ValorServicos><ValorDescontos>0.00</ValorDescontos><ValorPis>9.75</ValorPis>"
    "<ValorCofins>45.00</ValorCofins><ValorInss>0.00</ValorInss><ValorIrrf>22.50</ValorIrrf><ValorCsll>15.00</"
    "ValorCsll>"
    "<ValorOutrasRetencoes>0.00</ValorOutrasRetencoes><ValorBaseCalculoISSQN>1500.00</ValorBaseCalculoISSQN>"
    "<AliquotaISSQN>5.00</AliquotaISSQN><ValorISSQNCalculado>75.00</ValorISSQNCalculado>"
    "<ValorISSQNRecolher>70.00</ValorISSQNRecolher><ValorLiquido>1332.75</ValorLiquido><Observacao>Pedido "
    "4471</Observacao>"
    "</DeclaracaoPrestacaoServico></Nfse></ConsultarNfseResposta>";

// The values are chosen to tell rules apart: ValorLiquido is 0, ValorIrrf is present without
// ValorIr, and the two lines sum to the declared 1000. The order of the groups matters too, since
// the truncation test cuts this text at fixed places and expects the situation and the service
// lines to come before the declaration.
const char* const kNota2 =
    "<Nfse><Numero>88</Numero><CodigoAutenticidade>XY99</CodigoAutenticidade><DataEmissao>2021-03-05T10:20:30</"
    "DataEmissao>"
    "<NfseSubstituida>77</NfseSubstituida><Observacao>Nota de teste</Observacao>"
    "<SituacaoNfse><Codigo>-8</Codigo><Descricao>Substituida</Descricao></SituacaoNfse>"
    "<IdentificacaoOrgaoGerador><CodigoMunicipio>5108402</CodigoMunicipio><Uf>MT</Uf></IdentificacaoOrgaoGerador>"
    "<DadosPrestador><RazaoSocial>Sistemas Mirav Ltda</RazaoSocial><Endereco><Logradouro>Couto Magalhaes</Logradouro>"
    "<CodigoMunicipio>5108402</CodigoMunicipio><Uf>MT</Uf><CodigoPais>1058</CodigoPais></Endereco></DadosPrestador>"
    "<IdentificacaoPrestador><ChaveDigital>A1B2C3D4E5F60718293A4B5C6D7E8F90</ChaveDigital><CpfCnpj><Cpf>12345678909</"
    "Cpf>"
    "</CpfCnpj><InscricaoMunicipal>555</InscricaoMunicipal></IdentificacaoPrestador>"
    "<ListaServico><DadosServico><Discriminacao>Instalacao</Discriminacao><ItemLei116>14.01</ItemLei116>"
    "<Quantidade>2</Quantidade><ValorServico>600.00</ValorServico></DadosServico>"
    "<DadosServico><Discriminacao>Treinamento</Discriminacao><ItemLei116>1.07</ItemLei116>"
    "<Quantidade>1</Quantidade><ValorServico>400.00</ValorServico></DadosServico></ListaServico>"
    "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>124</Numero><Serie>B</Serie><Tipo>2</Tipo>"
    "</IdentificacaoRps><DataEmissao>2021-03-05</DataEmissao></Rps>"
    "<RegimeEspecialTributacao>6</RegimeEspecialTributacao><OptanteSimplesNacional>1</OptanteSimplesNacional>"
    "<IssRetido>1</IssRetido><ResponsavelRetencao>2</ResponsavelRetencao>"
    "<CodigoAtividadeEconomica>6201-5/01</CodigoAtividadeEconomica><ExigibilidadeIss>3</ExigibilidadeIss>"
    "<NumeroProcesso>P-1</NumeroProcesso><MunicipioIncidencia>5108402</MunicipioIncidencia>"
    "<DadosTomador><IdentificacaoTomador><CpfCnpj><Cpf>98765432100</Cpf></CpfCnpj></IdentificacaoTomador>"
    "<RazaoSocial>Maria da Silva</RazaoSocial><Endereco><Logradouro>Rua Um</Logradouro><Numero>5</Numero>"
    "<CodigoMunicipio>3550308</CodigoMunicipio></Endereco></DadosTomador>"
    "<ValorServicos>1000.00</ValorServicos><ValorPis>6.50</ValorPis><ValorIrrf>15.00</ValorIrrf>"
    "<ValorBaseCalculoIss>1000.00</ValorBaseCalculoIss><Aliquota>5.00</Aliquota><ValorIss>50.00</ValorIss>"
    "<ValorLiquido>0</ValorLiquido></InfDeclaracaoPrestacaoServico></Nfse>";

// A note of the first generation with its service lines and the declared total replaced.
QString Linhas(const char* linhas, const char* total)
{
    // The declaration uses the InfDeclaracaoPrestacaoServico name here, while the whole
    // first-generation note uses DeclaracaoPrestacaoServico. The row with total 100 passes only if
    // the declared value is found under this name as well.
    return QStringLiteral("<Nfse><ListaServico>") + Q(linhas) +
           QStringLiteral("</ListaServico><InfDeclaracaoPrestacaoServico>") + QStringLiteral("<ValorServicos>") +
           Q(total) + QStringLiteral("</ValorServicos></InfDeclaracaoPrestacaoServico></Nfse>");
}

// ValorServico can mean a unit value or a line total. With quantity 2 on both lines the two
// readings differ: taken as totals the lines sum to 100, taken as unit values they sum to 200.
const char* const kDuasLinhas =
    "<DadosServico><Quantidade>2</Quantidade><ValorServico>60</ValorServico></DadosServico>"
    "<DadosServico><Quantidade>2</Quantidade><ValorServico>40</ValorServico></DadosServico>";

// The taker comes after the situation group, so a row can check that an odd situation code does
// not stop the rest of the note from being read.
QString Situacao(const char* situacao)
{
    return QStringLiteral("<Nfse><Numero>7</Numero><SituacaoNfse>") + Q(situacao) +
           QStringLiteral("</SituacaoNfse><DeclaracaoPrestacaoServico><DadosTomador><RazaoSocial>Cliente</RazaoSocial>"
                          "</DadosTomador></DeclaracaoPrestacaoServico></Nfse>");
}

TEST(NFSeReaderAgili, NfseRules)
{
    using enum TnfseProvedor;
    const TCasoLeitura casos[] = {
        {"first generation, whole", proAgili, Q(kNota1),
         [](const TNFSe& n) {
             // The note sits inside a ConsultarNfseResposta envelope here and stands alone in the
             // later-generation sample, so the reader has to accept both.
             EXPECT_EQ(S(n.Numero), "4512");
             EXPECT_EQ(S(n.CodigoVerificacao), "AB12CD34");
             // Unlike the RPS date, the note's issue date keeps its time of day.
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2021, 3, 5) + rtl::EncodeTime(10, 20, 30, 0));
             // The note has no competence element. The expected text is the month and year of
             // DataEmissao.
             EXPECT_EQ(S(n.Competencia), "03/2021");
             EXPECT_EQ(S(n.Situacao), "1");
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.OrgaoGerador.CodigoMunicipio), "5108402");
             EXPECT_EQ(S(n.PrestadorServico.Endereco.Endereco), "Couto Magalhaes");
             EXPECT_EQ(n.PrestadorServico.Endereco.CodigoPais, 1058);
             // The XML gives only the city code and the state, so the name must be looked up from
             // 5108402.
             EXPECT_EQ(S(n.PrestadorServico.Endereco.xMunicipio), "Varzea Grande/MT");
             EXPECT_EQ(S(n.PrestadorServico.Contato.Email), "nfse@mirav.com.br");
             EXPECT_EQ(S(n.Prestador.Cnpj), "11222333000181");
             EXPECT_EQ(S(n.Prestador.InscricaoMunicipal), "123456");
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP);
             // Here -4 is an export, while the same -4 as a regime is a cooperative.
             EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExportacao);
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 5108402);
             EXPECT_EQ(S(n.NfseSubstituida), "4400");
             // The municipal tax code comes from CodigoAtividadeEconomica in the declaration, and
             // the CNAE below comes from the service line. The two samples keep them different so
             // that a mix-up fails.
             EXPECT_EQ(S(n.Servico.CodigoTributacaoMunicipio), "010701");
             EXPECT_EQ(S(n.Servico.CodigoCnae), "62.0.1-5.01");
             EXPECT_EQ(S(n.Servico.ItemListaServico), "1.07");
             // The description is not in the note, so it has to be supplied by the reader. Only
             // its presence is checked, which lets the wording of the service list change without
             // breaking the test.
             EXPECT_FALSE(n.Servico.DescricaoItemListaServico.isEmpty());
             // The first generation calls this element BeneficioProcesso and the later one
             // NumeroProcesso, and both end in the same field.
             EXPECT_EQ(S(n.Servico.NumeroProcesso), "P-9");
             // The note's own tax is the amount to be collected, 70.00, while the service's tax
             // below is the calculated 75.00. The sample makes them differ so that swapping the
             // two elements is caught.
             EXPECT_EQ(V(n.ValoresNfse.ValorIss), "70.00");
             EXPECT_DOUBLE_EQ(n.ValoresNfse.Aliquota, 5);
             // The line has no rate of its own in the XML. The declaration's 5.00 is copied onto
             // it.
             EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].Aliquota, 5);
             const TValores& v = n.Servico.Valores;
             EXPECT_EQ(V(v.ValorIss), "75.00");
             // In this generation the income tax is read from ValorIrrf, which the
             // later-generation row shows does not happen there.
             EXPECT_EQ(V(v.ValorIr), "22.50");
             // The withheld amount follows the calculated 75.00 and not the 70.00 to be collected.
             EXPECT_EQ(V(v.ValorIssRetido), "75.00");
             EXPECT_EQ(v.IssRetido, TnfseIssRetido::irRetido);
             // The declared net value is kept as sent. It also matches the arithmetic: 1500.00
             // less 9.75, 45.00, 22.50, 15.00 and the withheld 75.00.
             EXPECT_EQ(V(v.ValorLiquidoNfse), "1332.75");
             EXPECT_EQ(S(n.OutrasInformacoes), "Pedido 4471");
             // This date comes from the Rps group and is one day earlier than the note's, so the
             // two cannot be confused unnoticed.
             EXPECT_EQ(n.DataEmissaoRps, rtl::EncodeDate(2021, 3, 4));
             EXPECT_EQ(n.IdentificacaoRps.Tipo, TnfseTipoRPS::trRps);
             EXPECT_EQ(S(n.InfID.ID), "123A1");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "98765432000198");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), "998877");
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "3550308");
             EXPECT_EQ(S(n.Tomador.Endereco.xMunicipio), "Sao Paulo/SP");
             EXPECT_EQ(S(n.Tomador.Contato.Telefone), "1133334444");
         }},
        {"later generation, whole", proAgiliv2, Q(kNota2),
         [](const TNFSe& n) {
             // The replaced note and the remarks stand directly under Nfse in this generation,
             // while in the first they are inside the declaration.
             EXPECT_EQ(S(n.NfseSubstituida), "77");
             EXPECT_EQ(S(n.OutrasInformacoes), "Nota de teste");
             EXPECT_EQ(S(n.Situacao), "-8");
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.OrgaoGerador.CodigoMunicipio), "5108402");
             // The Cnpj field also takes a CPF: this provider is identified by an 11-digit Cpf
             // element.
             EXPECT_EQ(S(n.Prestador.Cnpj), "12345678909");
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP);
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rrIntermediario);
             EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiIsencao);
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "5108402");
             // Neither service line has a CodigoCnae, and the 6201-5/01 of
             // CodigoAtividadeEconomica must not be used in its place.
             EXPECT_EQ(S(n.Servico.CodigoCnae), "");
             EXPECT_EQ(S(n.Servico.NumeroProcesso), "P-1");
             EXPECT_EQ(n.IdentificacaoRps.Tipo, TnfseTipoRPS::trNotaConjugada);
             // Without "ValorIr" the IR is 0, whatever "ValorIrrf" says.
             const TValores& v = n.Servico.Valores;
             EXPECT_EQ(V(v.ValorIr), "0.00");
             EXPECT_EQ(V(v.ValorIssRetido), "50.00");
             EXPECT_EQ(v.IssRetido, TnfseIssRetido::irRetido);
             // ValorLiquido is sent as 0, so the net value is worked out: 1000.00 less the PIS of
             // 6.50 and the withheld ISS of 50.00 gives 943.50. The 15.00 of ValorIrrf is not
             // subtracted, because the IR was read as 0.
             EXPECT_EQ(V(v.ValorLiquidoNfse), "943.50");
             // The lines add up to the declared 1000: totals, and unit values from them.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // The 600.00 of the first line is its total, so the unit value is 600.00 divided by
             // the quantity 2.
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorUnitario), "300.00");
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "600.00");
             EXPECT_EQ(S(n.Servico.ItemServico[0].CodLCServ), "14.01");
             // With two lines the last one decides the service-level item: 1.07 and not the 14.01
             // of the first.
             EXPECT_EQ(S(n.Servico.ItemListaServico), "1.07");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "98765432100");
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "3550308");
             // The taker's address has a city code but no Uf element, so this MT is not read from
             // the taker's own group. In the sample it appears under the issuing body and the
             // provider.
             EXPECT_EQ(S(n.Tomador.Endereco.UF), "MT");
         }},
        {"the provider's key in both fields", proAgili, Q(kNota1),
         [](const TNFSe& n) {
             // The note carries the key once, in IdentificacaoPrestador, and code that uses either
             // of the two provider structures must find it.
             EXPECT_EQ(S(n.Prestador.ChaveAcesso), "A1B2C3D4E5F60718293A4B5C6D7E8F90");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.ChaveAcesso), "A1B2C3D4E5F60718293A4B5C6D7E8F90");
         }},
        {"no provider identification: no key", proAgili, Q("<Nfse><Numero>1</Numero></Nfse>"),
         [](const TNFSe& n) { EXPECT_EQ(S(n.Prestador.ChaveAcesso), ""); }},
        {"lines of 60 and 40 with the declared 100: totals", proAgili, Linhas(kDuasLinhas, "100"),
         [](const TNFSe& n) {
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // The raw values sum to the declared 100, so they are totals and the unit values come
             // by division: 60 / 2 = 30 and 40 / 2 = 20.
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorUnitario), "30.00");
             EXPECT_EQ(V(n.Servico.ItemServico[1].ValorUnitario), "20.00");
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "60.00");
             EXPECT_EQ(V(n.Servico.ItemServico[1].ValorTotal), "40.00");
         }},
        {"lines of 60 and 40 with the declared 200: unit values", proAgili, Linhas(kDuasLinhas, "200"),
         [](const TNFSe& n) {
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // The raw sum of 100 does not match the declared 200, so the values are kept as unit
             // values and the totals come by multiplication: 2 x 60 = 120 and 2 x 40 = 80.
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorUnitario), "60.00");
             EXPECT_EQ(V(n.Servico.ItemServico[1].ValorUnitario), "40.00");
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "120.00");
             EXPECT_EQ(V(n.Servico.ItemServico[1].ValorTotal), "80.00");
         }},
        {"quantity 0 with a matching sum", proAgili,
         Linhas("<DadosServico><Quantidade>0</Quantidade><ValorServico>50</ValorServico></DadosServico>", "50"),
         [](const TNFSe& n) {
             ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
             // The sum matches, so 50 is the total, but there is no quantity to divide by. The
             // unit value stays 0 instead of the division failing.
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorUnitario), "0.00");
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "50.00");
         }},
        {"situation -2 cancels with its reason", proAgili,
         Situacao("<Codigo>-2</Codigo><MotivoCancelamento>Erro de digitacao</MotivoCancelamento>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
             EXPECT_EQ(S(n.MotivoCancelamento), "Erro de digitacao");
             // A cancellation is recorded in Cancelada and in the reason. Status keeps its normal
             // value, so code that needs to know about a cancelled note must look at Cancelada.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
         }},
        {"situation -8 is not cancelled", proAgili,
         Situacao("<Codigo>-8</Codigo><MotivoCancelamento>x</MotivoCancelamento>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             // The reason is taken only together with a cancelling code, so a text sent with -8 is
             // dropped.
             EXPECT_EQ(S(n.MotivoCancelamento), "");
         }},
        {"situation 1 leaves the flag", proAgili, Situacao("<Codigo>1</Codigo>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.Situacao), "1");
         }},
        {"empty situation: no situation, the rest read", proAgili, Situacao("<Codigo></Codigo>"),
         [](const TNFSe& n) {
             // An empty code must neither raise a conversion error nor count as a cancellation,
             // and the taker after it is still read.
             EXPECT_EQ(S(n.Situacao), "");
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.Tomador.RazaoSocial), "Cliente");
         }},
        {"non-numeric situation", proAgiliv2, Situacao("<Codigo>Cancelada</Codigo>"),
         [](const TNFSe& n) {
             // The text is kept as sent, but the cancelled flag depends on the numeric code, so
             // even the word "Cancelada" does not set it.
             EXPECT_EQ(S(n.Situacao), "Cancelada");
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.Tomador.RazaoSocial), "Cliente");
         }},
        {"first generation incidence without its code", proAgili,
         Q("<Nfse><MunicipioIncidencia><Descricao>x</Descricao></MunicipioIncidencia></Nfse>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 0);
             // The group is present without its code, so the missing number becomes 0 and the text
             // field is written from it as "0", not left empty.
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "0");
         }},
        {"first generation regime -3 and withholder -2", proAgili,
         Q("<Nfse><RegimeEspecialTributacao><Codigo>-3</Codigo></RegimeEspecialTributacao>"
           "<ResponsavelISSQN><Codigo>-2</Codigo></ResponsavelISSQN></Nfse>"),
         [](const TNFSe& n) {
             // The note reader follows the same code tables as the RPS reader: -3 is no regime,
             // and -2 is the intermediary.
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
             EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rrIntermediario);
         }},
        {"first generation not withheld", proAgili,
         Q("<Nfse><DeclaracaoPrestacaoServico><ValorISSQNCalculado>30</ValorISSQNCalculado><ISSQNRetido>0</ISSQNRetido>"
           "</DeclaracaoPrestacaoServico></Nfse>"),
         [](const TNFSe& n) {
             // The calculated 30 must not leak into the withheld amount when the flag is 0.
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "0.00");
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido);
         }},
    };
    for (const TCasoLeitura& c : casos) Rodar(c);
}

TEST(NFSeReaderAgili, TruncatedNotesReadWhatTheyHold)
{
    // The note's own group closes last, so a cut note keeps only its whole groups.
    const QString nota = Q(kNota2);
    // Each row gives the text where the note is cut, the situation expected and the number of
    // service lines expected. The first two cuts fall inside the declaration, after the situation
    // and the lines have closed. The third leaves the service list open, so no line counts, and
    // the fourth leaves even the situation open.
    const struct {
        const char* corte;
        const char* situacao;
        int linhas;
    } casos[] = {{"<Logradouro>Rua Um", "-8", 2},
                 {"<ValorPis>6.5", "-8", 2},
                 {"<DadosServico><Discrim", "-8", 0},
                 {"<SituacaoNfse><Cod", "", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corte);
        TNFSe n;
        // The cut falls right after the marker, so the marker itself stays in the text. Each
        // marker must match kNota2 exactly, because indexOf returns -1 for a missing one and the
        // cut would then land near the start. The first occurrence is the one used.
        const QString xml = nota.left(nota.indexOf(QLatin1String(c.corte)) + qsizetype(qstrlen(c.corte)));
        const TResultado r = Ler(n, xml, TnfseProvedor::proAgiliv2);
        // A cut note is not reported as an error: the reader answers ok with whatever it found, so
        // a caller cannot detect truncation from the result alone.
        EXPECT_TRUE(r.erro.isEmpty()) << S(r.erro);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(S(n.Situacao), c.situacao);
        EXPECT_EQ(n.Servico.ItemServico.Count(), c.linhas);
        // Numero is complete in the text and stands before each cut, yet it reads as empty: it
        // belongs directly to the Nfse group, whose closing tag was cut off.
        EXPECT_EQ(S(n.Numero), "");
    }
}

} // namespace
} // namespace nfse_agili_reader_test
