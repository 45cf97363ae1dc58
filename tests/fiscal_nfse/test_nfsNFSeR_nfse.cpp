// The NFS-e side of the reader: hand-made notes of both ABRASF layouts read into fresh models and
// compared with their field tables, the header, status and cancellation rules per provider, the
// writers' golden documents read back as issued notes, and the faults that stop a read.
#include "NFSeFixtures.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nfse_leitor_nfse_testes {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

// Decodes the literals as UTF-8, the encoding the fixtures and the accented error messages of the
// faults test rely on.
QString Q(const char* s) { return QString::fromUtf8(s); }
// Fixed notation with two decimals and a point in any locale, so 873 reads as "873.00". A
// difference smaller than half a cent can vanish in the rounding and would not fail a table row.
QString Moeda(Currency c) { return QString::number(c.ToDouble(), 'f', 2); }
// Borrows the reader's own date text, which leaves the time out at midnight. That is why the
// tables expect "01/05/2024" for a bare date but "02/05/2024 08:15:00" for one with a time.
QString DataHora(TDateTime d) { return TNFSeR::TextoDataHora(d); }

// A field of the model as text, and what the note must have put there.
struct TEsperado {
    // The source text of the expression, produced by the macros below. It is printed when the row
    // fails, so a broken row names its field.
    const char* campo;
    // Fetches the field from whichever note it is handed. The golden test uses this to apply one
    // row to two notes.
    std::function<QString(const TNFSe&)> valor;
    // Text to match exactly. It is null in the golden test's table, where a second note supplies
    // the expected value, so such a table must not be passed to Conferir.
    const char* esperado;
};

// Compares one note with its table. The checks are EXPECT and not ASSERT, so a wrong field does
// not hide the rows after it.
void Conferir(const TNFSe& n, const std::vector<TEsperado>& tabela)
{
    // Both sides become std::string so that a failure prints readable text. Building the
    // right-hand one requires a non-null esperado.
    for (const TEsperado& e : tabela) EXPECT_EQ(e.valor(n).toStdString(), std::string(e.esperado)) << e.campo;
}

// Expands to the first two members of a TEsperado, the name and the function, and the row's own
// braces add the expected text. The expression has to call the note n, the lambda's parameter, and
// cannot use local variables because nothing is captured. CAMPO is for expressions that already
// give text, enums first going through their ToText function.
#define CAMPO(expr) #expr, [](const TNFSe& n) { return QString(expr); }
// For money and quantities: the value passes through Moeda, so the expected text needs two
// decimals, "1.00" and not "1".
#define VALOR(expr) #expr, [](const TNFSe& n) { return Moeda(expr); }
// For dates. A date of 0 is better compared as a number, as the rules test does, than through this
// text.
#define DATA(expr) #expr, [](const TNFSe& n) { return DataHora(expr); }
// For integers such as counts and numeric codes, written without padding or decimals.
#define NUMERO(expr) #expr, [](const TNFSe& n) { return QString::number(expr); }

// ---- Hand-made notes --------------------------------------------------------------------------

const char* kV2ComDeclaracao = R"(<ConsultarNfseResposta><ListaNfse><CompNfse><Nfse versao="2.04"><InfNfse Id="nf77">
<Numero>77</Numero><CodigoVerificacao>XY-9</CodigoVerificacao><DataEmissao>2024-05-02T08:15:00</DataEmissao>
<NfseSubstituida>70</NfseSubstituida><OutrasInformacoes>Obs &amp; mais</OutrasInformacoes><ValorCredito>1.50</ValorCredito>
<ValoresNfse><BaseCalculo>900.00</BaseCalculo><Aliquota>3.00</Aliquota><ValorIss>27.00</ValorIss><ValorLiquidoNfse>873.00</ValorLiquidoNfse></ValoresNfse>
<PrestadorServico><RazaoSocial>OFICINA ALFA</RazaoSocial><NomeFantasia>ALFA</NomeFantasia><Endereco><Endereco>RUA UM</Endereco>
<Numero>10</Numero><Bairro>CENTRO</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><CodigoPais>1058</CodigoPais>
<Cep>01001000</Cep></Endereco><Contato><Telefone>1133334444</Telefone><Email>alfa@ex.com</Email></Contato></PrestadorServico>
<OrgaoGerador><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador>
<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id="d1">
<Rps><IdentificacaoRps><Numero>42</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2024-05-01</DataEmissao><Status>1</Status></Rps>
<Competencia>2024-05-01</Competencia>
<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorDeducoes>100.00</ValorDeducoes><ValorPis>6.50</ValorPis><ValorIss>27.00</ValorIss>
<Aliquota>3.00</Aliquota></Valores><IssRetido>2</IssRetido><ItemListaServico>1401</ItemListaServico><CodigoCnae>4520001</CodigoCnae>
<Discriminacao>Revisao &amp; troca</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS>
<MunicipioIncidencia>3550308</MunicipioIncidencia></Servico>
<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>555</InscricaoMunicipal></Prestador>
<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>11144477735</Cpf><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoTomador>
<RazaoSocial>ANA SOUZA</RazaoSocial><Endereco><Endereco>AV DOIS</Endereco><Numero>5</Numero><Bairro>JARDIM</Bairro>
<CodigoMunicipio>3509502</CodigoMunicipio><Cep>13000000</Cep></Endereco><Contato><Email>ana@ex.com</Email></Contato></Tomador>
<RegimeEspecialTributacao>6</RegimeEspecialTributacao><OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>
</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarNfseResposta>)";

// Here the RPS, the service and the parties sit straight inside InfNfse. InfNfse has no Id, so the
// note's ID is built from the RPS number and series: 43 and B give "43B". The provider's Cnpj has
// no CpfCnpj around it and the taker's group is called TomadorServico, two variants the reader has
// to accept. The item 7 is expected as "07.01".
const char* kV2SemDeclaracao =
    R"(<CompNfse><Nfse><InfNfse><Numero>78</Numero><DataEmissao>2024-05-03T09:00:00</DataEmissao>
<Rps><IdentificacaoRps><Numero>43</Numero><Serie>B</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2024-05-02</DataEmissao><Status>2</Status></Rps>
<Servico><Valores><ValorServicos>500.00</ValorServicos><ValorIss>10.00</ValorIss><Aliquota>2.00</Aliquota></Valores><IssRetido>2</IssRetido>
<ItemListaServico>7</ItemListaServico><Discriminacao>Limpeza</Discriminacao></Servico>
<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>556</InscricaoMunicipal></Prestador>
<TomadorServico><RazaoSocial>BETA LTDA</RazaoSocial><IdentificacaoTomador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>
</IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>)";

// Layout 1 keeps IssRetido inside Valores, where layout 2 puts it beside them. The tax numbers
// carry punctuation that must be gone from the model. The taker's municipality has five digits,
// 35095, and is expected as 3500095: the 35 of the state, then 095 filled out with zeros to five
// digits. The taker gives no Uf and still reads as SP.
const char* kV1Prefixada =
    R"(<ns3:CompNfse xmlns:ns3="http://www.ginfes.com.br/tipos_v03.xsd"><ns3:Nfse><ns3:InfNfse Id="g5">
<ns3:Numero>5</ns3:Numero><ns3:CodigoVerificacao>ABC</ns3:CodigoVerificacao><ns3:DataEmissao>2024-06-10T11:00:00</ns3:DataEmissao>
<ns3:IdentificacaoRps><ns3:Numero>12</ns3:Numero><ns3:Serie>U</ns3:Serie><ns3:Tipo>1</ns3:Tipo></ns3:IdentificacaoRps>
<ns3:DataEmissaoRps>2024-06-09</ns3:DataEmissaoRps><ns3:NaturezaOperacao>2</ns3:NaturezaOperacao>
<ns3:OptanteSimplesNacional>2</ns3:OptanteSimplesNacional><ns3:IncentivadorCultural>2</ns3:IncentivadorCultural>
<ns3:Servico><ns3:Valores><ns3:ValorServicos>200.00</ns3:ValorServicos><ns3:IssRetido>2</ns3:IssRetido><ns3:ValorIss>4.00</ns3:ValorIss>
<ns3:Aliquota>0.02</ns3:Aliquota></ns3:Valores><ns3:ItemListaServico>0107</ns3:ItemListaServico><ns3:Discriminacao>Suporte</ns3:Discriminacao>
<ns3:CodigoMunicipio>3509502</ns3:CodigoMunicipio></ns3:Servico>
<ns3:PrestadorServico><ns3:IdentificacaoPrestador><ns3:Cnpj>11.222.333/0001-81</ns3:Cnpj><ns3:InscricaoMunicipal>9</ns3:InscricaoMunicipal>
</ns3:IdentificacaoPrestador><ns3:RazaoSocial>GAMA</ns3:RazaoSocial><ns3:Endereco><ns3:Endereco>RUA G</ns3:Endereco><ns3:Numero>1</ns3:Numero>
<ns3:CodigoMunicipio>3509502</ns3:CodigoMunicipio><ns3:Uf>SP</ns3:Uf></ns3:Endereco></ns3:PrestadorServico>
<ns3:TomadorServico><ns3:IdentificacaoTomador><ns3:CpfCnpj><ns3:Cpf>111.444.777-35</ns3:Cpf></ns3:CpfCnpj></ns3:IdentificacaoTomador>
<ns3:RazaoSocial>DELTA</ns3:RazaoSocial><ns3:Endereco><ns3:Endereco>RUA D</ns3:Endereco><ns3:CodigoMunicipio>35095</ns3:CodigoMunicipio>
</ns3:Endereco></ns3:TomadorServico>
<ns3:OrgaoGerador><ns3:CodigoMunicipio>3509502</ns3:CodigoMunicipio><ns3:Uf>SP</ns3:Uf></ns3:OrgaoGerador>
</ns3:InfNfse></ns3:Nfse></ns3:CompNfse>)";

// The cancellation and the substitution are siblings of Nfse, not part of it, so they are reached
// from CompNfse. The date stands in Confirmacao, outside the Pedido that holds the code. Reading
// it has to set both Cancelada and Status.
const char* kCancelada =
    R"(<CompNfse><Nfse><InfNfse><Numero>6</Numero><DataEmissao>2024-06-10T11:00:00</DataEmissao></InfNfse></Nfse>
<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>
<DataHora>2024-06-11T12:30:00</DataHora></Confirmacao></NfseCancelamento>
<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>9</NfseSubstituidora></SubstituicaoNfse></NfseSubstituicao></CompNfse>)";

// Three Servico groups in a single declaration. They become three items with a quantity of 1 and
// their own value as unit price and total. The single service fields end with what the last group
// wrote, item 1403 and IssRetido 1, while the service value is 60.00, which is the net value in
// ValoresNfse and also 10 + 20 + 30. InfNfse has no Id, so the declaration's "sp1" serves as the
// ID.
const char* kSystemPro = R"(<CompNfse><Nfse><InfNfse><Numero>80</Numero><DataEmissao>2024-07-01T10:00:00</DataEmissao>
<ValoresNfse><BaseCalculo>60.00</BaseCalculo><Aliquota>2.00</Aliquota><ValorIss>1.20</ValorIss><ValorLiquidoNfse>60.00</ValorLiquidoNfse></ValoresNfse>
<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id="sp1">
<Servico><Valores><ValorServicos>10.00</ValorServicos></Valores><IssRetido>2</IssRetido><ItemListaServico>1401</ItemListaServico><Discriminacao>Um</Discriminacao></Servico>
<Servico><Valores><ValorServicos>20.00</ValorServicos></Valores><IssRetido>2</IssRetido><ItemListaServico>1402</ItemListaServico><Discriminacao>Dois</Discriminacao></Servico>
<Servico><Valores><ValorServicos>30.00</ValorServicos></Valores><IssRetido>1</IssRetido><ItemListaServico>1403</ItemListaServico><Discriminacao>Tres</Discriminacao></Servico>
</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>)";

// Betha writes an empty cancellation group into every note, and our writer its due dates
// without their time.
const char* kBetha = R"(<CompNfse><Nfse><InfNfse><Numero>81</Numero><DataEmissao>2026-03-15T14:30:05</DataEmissao>
<IdentificacaoRps><Numero>50</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>
<Servico><Valores><ValorServicos>1500.00</ValorServicos><IssRetido>2</IssRetido></Valores><ItemListaServico>0107</ItemListaServico></Servico>
<CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>3</QtdParcela>
<Parcelas><Parcela>1</Parcela><DataVencimento>15/04/2026</DataVencimento><Valor>500.00</Valor></Parcelas>
<Parcelas><Parcela>2</Parcela><DataVencimento>2026-05-15</DataVencimento><Valor>500.00</Valor></Parcelas>
<Parcelas><Parcela>3</Parcela><DataVencimento>2026-06-15T10:00:00</DataVencimento><Valor>500.00</Valor></Parcelas>
</CondicaoPagamento></InfNfse></Nfse><NfseCancelamento></NfseCancelamento></CompNfse>)";

// Complete documents, checked field by field. Several rows expect a value that was derived and not
// copied, such as municipality names, padded codes and net values, so a change in those rules
// shows up here as well as in the rules test.
TEST(NFSeReaderNfse, HandMadeNotesReadIntoTheirFieldTables)
{
    using enum TnfseProvedor;
    const struct {
        // Goes to SCOPED_TRACE, which adds it to the failures of that case.
        const char* nome;
        // The document before its namespace prefixes are removed.
        const char* xml;
        // Used twice: to strip the prefixes the provider is known to use, and then to choose how
        // the note is read.
        TnfseProvedor provedor;
        // The first table keeps two net values apart. ValoresNfse holds the 873.00 written in the
        // note, while the service's own is 1000.00 less the 6.50 of PIS, 993.50. The 27.00 of ISS
        // is not taken off because IssRetido is 2, and the deductions of 100.00 show in the base,
        // 900.00, not in the net value.
        std::vector<TEsperado> campos;
    } casos[] = {
        {"layout 2 with the declaration",
         kV2ComDeclaracao,
         proABRASFv2,
         {
             {CAMPO(n.InfID.ID), "nf77"},
             {CAMPO(n.Numero), "77"},
             {CAMPO(n.CodigoVerificacao), "XY-9"},
             {DATA(n.DataEmissao), "02/05/2024 08:15:00"},
             {DATA(n.DataEmissaoRps), "01/05/2024"},
             {CAMPO(n.NfseSubstituida), "70"},
             {CAMPO(n.OutrasInformacoes), "Obs & mais"},
             {VALOR(n.ValorCredito), "1.50"},
             {VALOR(n.ValoresNfse.ValorLiquidoNfse), "873.00"},
             {CAMPO(n.PrestadorServico.RazaoSocial), "OFICINA ALFA"},
             {CAMPO(n.PrestadorServico.Endereco.Endereco), "RUA UM"},
             {CAMPO(n.PrestadorServico.Endereco.Numero), "10"},
             {NUMERO(n.PrestadorServico.Endereco.CodigoPais), "1058"},
             {CAMPO(n.PrestadorServico.Endereco.xMunicipio), "Sao Paulo/SP"},
             {CAMPO(n.PrestadorServico.Contato.Email), "alfa@ex.com"},
             {CAMPO(n.OrgaoGerador.CodigoMunicipio), "3550308"},
             {CAMPO(n.Competencia), "2024-05-01"},
             {CAMPO(NfseSimNaoToText(n.OptanteSimplesNacional)), "2"},
             {CAMPO(NfseSimNaoToText(n.IncentivadorCultural)), "2"},
             {CAMPO(n.IdentificacaoRps.Numero), "42"},
             {CAMPO(n.IdentificacaoRps.Serie), "A"},
             {CAMPO(NfseStatusRPSToText(n.Status)), "1"},
             {CAMPO(NfseSimNaoToText(n.Cancelada)), "2"},
             {CAMPO(n.Servico.ItemListaServico), "14.01"},
             {CAMPO(n.Servico.Discriminacao), "Revisao & troca"},
             {NUMERO(n.Servico.MunicipioIncidencia), "3550308"},
             {VALOR(n.Servico.Valores.ValorServicos), "1000.00"},
             {VALOR(n.Servico.Valores.ValorIss), "27.00"},
             {VALOR(n.Servico.Valores.ValorIssRetido), "0.00"},
             {VALOR(n.Servico.Valores.ValorLiquidoNfse), "993.50"},
             {VALOR(n.Servico.Valores.BaseCalculo), "900.00"},
             {CAMPO(n.Prestador.Cnpj), "11222333000181"},
             {CAMPO(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal), "555"},
             {CAMPO(n.Tomador.RazaoSocial), "ANA SOUZA"},
             {CAMPO(n.Tomador.IdentificacaoTomador.CpfCnpj), "11144477735"}, // the CPF wins
             {CAMPO(n.Tomador.Endereco.UF), "SP"},                           // the provider's
             {CAMPO(n.Tomador.Endereco.xMunicipio), "Campinas/SP"},
             {CAMPO(n.Tomador.Contato.Email), "ana@ex.com"},
         }},
        {"layout 2 without a declaration, read at level 3",
         kV2SemDeclaracao,
         proABRASFv2,
         {
             {CAMPO(n.InfID.ID), "43B"},
             {CAMPO(n.Numero), "78"},
             {DATA(n.DataEmissao), "03/05/2024 09:00:00"},
             {DATA(n.DataEmissaoRps), "02/05/2024"},
             {CAMPO(NfseStatusRPSToText(n.Status)), "2"},
             {CAMPO(n.Servico.ItemListaServico), "07.01"},
             {VALOR(n.Servico.Valores.ValorLiquidoNfse), "500.00"},
             {VALOR(n.Servico.Valores.BaseCalculo), "500.00"},
             {CAMPO(n.Prestador.Cnpj), "11222333000181"},
             {CAMPO(n.Tomador.RazaoSocial), "BETA LTDA"},
             {CAMPO(n.Tomador.IdentificacaoTomador.CpfCnpj), "12345678000195"},
         }},
        {"layout 1 with a prefix",
         kV1Prefixada,
         proGINFES,
         {
             {CAMPO(n.InfID.ID), "g5"},
             {CAMPO(n.Numero), "5"},
             {DATA(n.DataEmissao), "10/06/2024 11:00:00"},
             {DATA(n.DataEmissaoRps), "09/06/2024"},
             {CAMPO(NfseNaturezaOperacaoToText(n.NaturezaOperacao)), "2"},
             {CAMPO(n.IdentificacaoRps.Numero), "12"},
             {CAMPO(n.IdentificacaoRps.Serie), "U"},
             {CAMPO(n.Servico.ItemListaServico), "01.07"},
             {CAMPO(n.Servico.CodigoMunicipio), "3509502"},
             {VALOR(n.Servico.Valores.ValorLiquidoNfse), "200.00"},
             {VALOR(n.Servico.Valores.BaseCalculo), "200.00"},
             {CAMPO(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "11222333000181"},
             {CAMPO(n.PrestadorServico.Endereco.xMunicipio), "Campinas/SP"},
             {CAMPO(n.Tomador.IdentificacaoTomador.CpfCnpj), "11144477735"},
             {CAMPO(n.Tomador.Endereco.CodigoMunicipio), "3500095"},
             {CAMPO(n.Tomador.Endereco.UF), "SP"},
             {CAMPO(n.OrgaoGerador.Uf), "SP"},
         }},
        {"a cancelled and substituted note",
         kCancelada,
         proGINFES,
         {
             {CAMPO(n.Numero), "6"},
             {CAMPO(NfseSimNaoToText(n.Cancelada)), "1"},
             {CAMPO(NfseStatusRPSToText(n.Status)), "2"},
             {DATA(n.NfseCancelamento.DataHora), "11/06/2024 12:30:00"},
             {CAMPO(n.NfseCancelamento.Pedido.CodigoCancelamento), "2"},
             {CAMPO(n.NfseSubstituidora), "9"},
         }},
        {"SystemPro's three services",
         kSystemPro,
         proSystemPro,
         {
             {CAMPO(n.InfID.ID), "sp1"},
             {NUMERO(n.Servico.ItemServico.Count()), "3"},
             {CAMPO(n.Servico.ItemServico[0].Descricao), "Um"},
             {VALOR(n.Servico.ItemServico[0].Quantidade), "1.00"},
             {VALOR(n.Servico.ItemServico[1].ValorUnitario), "20.00"},
             {VALOR(n.Servico.ItemServico[2].ValorTotal), "30.00"},
             {VALOR(n.Servico.ItemServico[2].ValorServicos), "30.00"},
             {CAMPO(n.Servico.ItemListaServico), "1403"}, // the last one's, as written
             {CAMPO(NfseIssRetidoToText(n.Servico.Valores.IssRetido)), "1"},
             {VALOR(n.Servico.Valores.ValorServicos), "60.00"}, // the note's net value
         }},
        {"Betha's three instalments",
         kBetha,
         proBetha,
         {
             {CAMPO(NfseSimNaoToText(n.Cancelada)), "2"},
             {CAMPO(NfseStatusRPSToText(n.Status)), "1"},
             {CAMPO(NfseCondicaoPagamentoToText(n.CondicaoPagamento.Condicao)), "A_PRAZO"},
             {NUMERO(n.CondicaoPagamento.QtdParcela), "3"},
             {NUMERO(n.CondicaoPagamento.Parcelas.Count()), "3"},
             {NUMERO(n.CondicaoPagamento.Parcelas[0].Parcela), "1"},
             {DATA(n.CondicaoPagamento.Parcelas[0].DataVencimento), "15/04/2026"},
             {DATA(n.CondicaoPagamento.Parcelas[1].DataVencimento), "15/05/2026"},
             {DATA(n.CondicaoPagamento.Parcelas[2].DataVencimento), "15/06/2026 10:00:00"},
             {VALOR(n.CondicaoPagamento.Parcelas[2].Valor), "500.00"},
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new model for every case, so a field left over from the previous document cannot
        // satisfy a row.
        TNFSe n;
        // The stripping is a separate step before Ler. Without it the names of the ns3 document
        // would reach the reader with their prefix, as those of the zz document do in the faults
        // test, where the read gives False.
        const QString xml = RemoveNamespacePrefixes(Q(c.xml), c.provedor);
        const TResultado r = Ler(n, xml, c.provedor);
        // A failed read ends the whole test here, because the table would only report an empty
        // model. The cases after it do not run.
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        Conferir(n, c.campos);
    }
}

// The instalments are a list in the model, so a reader that merely appended would grow it with
// each read. Two reads into one model must leave the list of the last one.
TEST(NFSeReaderNfse, BethaReplacesTheInstalmentsOfAnEarlierRead)
{
    // Declared outside the loop and before the reader, which holds a pointer to it: the note has
    // to outlive the reader and be the same one in both passes.
    TNFSe n;
    TNFSeR r(&n);
    // Set before the first read, since the rules for the instalments depend on the provider.
    r.Provedor = TnfseProvedor::proBetha;
    for (int i = 0; i < 2; ++i) {
        // The text is handed over again in each pass, ahead of ReadDocument, which takes no
        // argument and reads what Arquivo holds.
        r.Leitor.Arquivo = Q(kBetha);
        ASSERT_TRUE(r.ReadDocument());
    }
    // Three and not six: the second read dropped the three instalments of the first before adding
    // its own.
    EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 3);
}

// ---- The rules of the header, the status and the two layouts ----------------------------------

// Reads nothing, so that what the header and the closing steps do shows alone.
bool NadaLido(TNFSeR&) { return true; }

// One rule with the smallest document that shows it. The document is read into a model that may be
// prepared beforehand, and the checks are a function and not a table because many of them compare
// enums, dates or a value that had to survive.
struct TCasoRegra {
    const char* nome;
    // Also decides, through ProviderToLayOutXML, which layout's reader is replaced when
    // soCabecalho is set.
    TnfseProvedor provedor;
    // Passed to Ler as it stands, with no removal of prefixes, so these documents use bare names.
    const char* xml;
    bool soCabecalho; // the layout's reader replaced by one that reads nothing
    // Fills the model before the read. May be null, and the model then starts fresh.
    std::function<void(TNFSe&)> antes;
    // Runs once the read has succeeded, on the same model that antes prepared.
    std::function<void(const TNFSe&)> verificar;
};

// Most of these rules are about what happens when a tag is absent, empty or in a provider's own
// format. Whether an old value is kept, cleared or replaced differs between providers, so a change
// to one branch of the reader should be checked against the neighbouring cases too.
TEST(NFSeReaderNfse, HeaderStatusAndLayoutRules)
{
    using enum TnfseProvedor;
    // A date that occurs in none of the documents below. Finding it after a read proves that the
    // field was not written, and finding 0 proves that it was.
    const TDateTime antes = rtl::EncodeDate(2020, 1, 2);
    // Leaves the model as an earlier read might have, with a number, dates and a cancelled status.
    // On a fresh model "left alone" and "reset" could look the same. The date is captured by
    // value, so the lambda does not depend on the local variable.
    auto preenchido = [antes](TNFSe& n) {
        n.InfID.ID = QStringLiteral("anterior");
        n.Numero = QStringLiteral("anterior");
        n.DataEmissao = n.DataEmissaoRps = antes;
        // The opposite of what a normal note must end with, so the reset of both fields is
        // visible.
        n.Cancelada = TnfseSimNao::snSim;
        n.Status = TnfseStatusRPS::srCancelado;
    };
    const TCasoRegra casos[] = {
        {"no Nfse group: the header is skipped, the status reset", proABRASFv1,
         "<CompNfse><Documento><Numero>9</Numero><DataEmissao>2024-01-01T00:00:00</DataEmissao></Documento></CompNfse>",
         false, preenchido,
         [antes](const TNFSe& n) {
             // The document does hold a number and a date, but under Documento. Without an Nfse
             // group they must not be taken for the note's header, and the earlier values stay.
             EXPECT_EQ(n.InfID.ID, QStringLiteral("anterior"));
             EXPECT_EQ(n.Numero, QStringLiteral("anterior"));
             EXPECT_EQ(n.DataEmissao, antes);
             // The status does not share the header's fate: it is reset even though the header was
             // skipped, so a reused model cannot stay cancelled because of an earlier note.
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
         }},
        {"an RPS date of zeros is left", proABRASFv1,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><DataEmissaoRps>0000-00-00</DataEmissaoRps></"
         "InfNfse></Nfse>",
         true, preenchido, [antes](const TNFSe& n) { EXPECT_EQ(n.DataEmissaoRps, antes); }},
        {"an absent RPS date gives 0", proABRASFv1,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao></InfNfse></Nfse>", true, preenchido,
         [](const TNFSe& n) { EXPECT_EQ(n.DataEmissaoRps, 0.0); }},
        {"an absent RPS date gives 0 through NFSeBrasil's format too", proNFSeBrasil,
         "<Nfse><InfNfse><DataEmissao>01/02/2024 10:00:00</DataEmissao></InfNfse></Nfse>", true, preenchido,
         [](const TNFSe& n) {
             // The earlier date was overwritten with 0, as in the common format. SigCorp, below,
             // differs on exactly this point.
             EXPECT_EQ(n.DataEmissaoRps, 0.0);
             // Day first: 01/02/2024 is the first of February, not the second of January.
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2024, 2, 1) + rtl::EncodeTime(10, 0, 0, 0));
         }},
        {"SigCorp leaves an absent RPS date", proSigCorp,
         "<Nfse><InfNfse><DataEmissao>2024-01-01</DataEmissao></InfNfse></Nfse>", true, preenchido,
         [antes](const TNFSe& n) {
             // Absent here means untouched, where the two cases above expect 0.
             EXPECT_EQ(n.DataEmissaoRps, antes);
             // An ISO date with no time is accepted for this provider, while the faults test
             // expects the same text to be refused for proABRASFv2.
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2024, 1, 1));
         }},
        {"SigCorp's issue date in the short date", proSigCorp,
         "<Nfse><InfNfse><DataEmissao>05/03/2024</DataEmissao><DataEmissaoRps>04/03/2024</DataEmissaoRps></InfNfse></"
         "Nfse>",
         true, nullptr,
         [](const TNFSe& n) {
             // The slashes mark the short form, again day first: 05/03/2024 is the fifth of March.
             // The ISO form of the previous case has to keep working beside it.
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2024, 3, 5));
             EXPECT_EQ(n.DataEmissaoRps, rtl::EncodeDate(2024, 3, 4));
         }},
        {"a date-only provider", proVitoria,
         "<Nfse><InfNfse><DataEmissao>2024-01-01</DataEmissao><IncentivoFiscal>2</IncentivoFiscal></InfNfse></Nfse>",
         true, nullptr,
         [](const TNFSe& n) {
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2024, 1, 1));
             // The tag is IncentivoFiscal, yet the value lands in IncentivadorCultural: the model
             // has one field for both names.
             EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
         }},
        {"absent indicators read as the first codes", proABRASFv1,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao></InfNfse></Nfse>", true, nullptr,
         [](const TNFSe& n) {
             // An absent tag ends as "yes" and not as "no" or unknown, so code that uses the model
             // cannot tell a missing indicator from one written as 1.
             EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
             EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snSim);
             // The first value of this enum is no0, so an absent nature does not pass for one of
             // the numbered ones.
             EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no0);
         }},
        {"a cancellation dated only by DataHoraCancelamento", proGINFES,
         "<CompNfse><NfseCancelamento><DataHora></DataHora><DataHoraCancelamento>2024-02-03T04:05:06</"
         "DataHoraCancelamento>"
         "</NfseCancelamento></CompNfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // DataHora is present but empty. That counts as no date, and the second tag is tried.
             EXPECT_EQ(n.NfseCancelamento.DataHora, rtl::EncodeDate(2024, 2, 3) + rtl::EncodeTime(4, 5, 6, 0));
             // The cancellation is recognised with no Nfse group in the document, so it does not
             // depend on the header having been read.
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
         }},
        {"Betha without either date stays normal", proBetha,
         "<CompNfse><NfseCancelamento><DataHora></DataHora></NfseCancelamento></CompNfse>", false, nullptr,
         [](const TNFSe& n) {
             // For this provider the group alone proves nothing, since it appears in ordinary
             // notes too. A date is what makes the note cancelled.
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
         }},
        {"the other group name, cancelled even when the layout reads nothing", proGINFES,
         "<CompNfse><CancelamentoNfse><DataHora>2024-02-03T04:05:06</DataHora></CancelamentoNfse></CompNfse>", true,
         nullptr, [](const TNFSe& n) { EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim); }},
        {"ABase's own status", proABase,
         "<CompNfse><Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse><Status>2</Status></CompNfse>", true, nullptr,
         [](const TNFSe& n) {
             // The Status tag is a child of CompNfse, outside Nfse. The layout's reader is
             // replaced in this case, so the value must come from the steps around it.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             // There is no cancellation group here, so the flag follows from the status. The two
             // fields have to agree whichever of them the document supplies.
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
         }},
        {"ISSNET empties the substituted note", proISSNET,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><NfseSubstituida>5</NfseSubstituida></InfNfse></"
         "Nfse>",
         false, [](TNFSe& n) { n.NfseSubstituida = QStringLiteral("4"); },
         [](const TNFSe& n) { EXPECT_TRUE(n.NfseSubstituida.isEmpty()); }},
        {"NfseSubstituta when NfseSubstituida is empty", proABRASFv1,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><NfseSubstituta>5</NfseSubstituta></InfNfse></"
         "Nfse>",
         true, nullptr, [](const TNFSe& n) { EXPECT_EQ(n.NfseSubstituida, QStringLiteral("5")); }},
        {"Tecnos's competence at midnight has no time", ProTecnos,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><Competencia>2024-01-01T00:00:00</Competencia>"
         "<LinkNota>http://x/1</LinkNota></InfNfse></Nfse>",
         true, nullptr,
         [](const TNFSe& n) {
             // The competence is kept as text and rewritten day first. A time of 00:00:00 is
             // dropped, while the next case keeps 08:09:10.
             EXPECT_EQ(n.Competencia, QStringLiteral("01/01/2024"));
             EXPECT_EQ(n.Link, QStringLiteral("http://x/1"));
         }},
        {"Tecnos's competence with its time", ProTecnos,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><Competencia>2024-01-01T08:09:10</Competencia></"
         "InfNfse></Nfse>",
         true, nullptr, [](const TNFSe& n) { EXPECT_EQ(n.Competencia, QStringLiteral("01/01/2024 08:09:10")); }},
        {"SigCorp's competence of six characters", proSigCorp,
         "<Nfse><InfNfse><DataEmissao>2024-01-01</DataEmissao><DeclaracaoPrestacaoServico><Competencia>201905</"
         "Competencia>"
         "</DeclaracaoPrestacaoServico></InfNfse></Nfse>",
         false, nullptr, [](const TNFSe& n) { EXPECT_EQ(n.Competencia, QStringLiteral("2019/05")); }},
        {"SigCorp's competence of five characters", proSigCorp,
         "<Nfse><InfNfse><DataEmissao>2024-01-01</DataEmissao><DeclaracaoPrestacaoServico><Competencia>20195</"
         "Competencia>"
         "<Rps><IdentificacaoRps><Numero>3</Numero><Tipo>2</Tipo></IdentificacaoRps></Rps></"
         "DeclaracaoPrestacaoServico></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // The first four characters are the year and the rest the month, padded to two
             // digits: "20195" gives 2019 and 5, hence "2019/05", the same text that "201905"
             // gives.
             EXPECT_EQ(n.Competencia, QStringLiteral("2019/05"));
             // The document says Tipo 2, and the type is still expected as trRps.
             EXPECT_EQ(n.IdentificacaoRps.Tipo, TnfseTipoRPS::trRps);
         }},
        {"Actconv202's rate as a fraction", proActconv202,
         "<Nfse><InfNfse><Servico><Valores><ValorServicos>100</ValorServicos><Aliquota>0.05</Aliquota></Valores>"
         "<IssRetido>2</IssRetido></Servico></InfNfse></Nfse>",
         false, nullptr, [](const TNFSe& n) { EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5); }},
        {"Goiania's withheld ISS from the rate", proGoiania,
         "<Nfse><InfNfse><Servico><Valores><ValorServicos>1000</ValorServicos><Aliquota>2</Aliquota><ValorIss>20</"
         "ValorIss></Valores>"
         "<IssRetido>1</IssRetido></Servico></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // Computed from the rate: 2 per cent of 1000 is 20. The document has no
             // ValorIssRetido to copy.
             EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency(20));
             // Withheld ISS moves from one field to the other. Keeping 20 in both would count the
             // same tax twice.
             EXPECT_EQ(n.Servico.Valores.ValorIss, Currency());
             // The withheld tax comes off the service value, 1000 - 20 = 980, so the net value has
             // to be worked out after the withheld ISS.
             EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency(980));
         }},
        {"a set R provider not withholding", proVitoria,
         "<Nfse><InfNfse><Servico><Valores><ValorServicos>1000</ValorServicos><ValorIss>20</"
         "ValorIss><ValorIssRetido>20</ValorIssRetido>"
         "</Valores><IssRetido>2</IssRetido></Servico></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // The document gives 20 in both fields, but IssRetido 2 says nothing is withheld. The
             // indicator wins over the written amount and the withheld value is cleared.
             EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency());
             EXPECT_EQ(n.Servico.Valores.ValorIss, Currency(20));
         }},
        {"layout 2, a service without IssRetido carries no ISS", proABRASFv2,
         "<Nfse><InfNfse><Servico><Valores><ValorServicos>1000</ValorServicos><ValorIss>20</ValorIss></Valores></"
         "Servico></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // The missing tag reads as the first code here as well, and for this enum that means
             // withheld.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             // Follows from the line above: as the ISS counts as withheld, the 20 written in
             // ValorIss is not kept as tax due.
             EXPECT_EQ(n.Servico.Valores.ValorIss, Currency());
         }},
        {"layout 2, a taker without Uf takes the provider's state", proABRASFv2,
         "<Nfse><InfNfse><PrestadorServico><Endereco><Uf>MT</Uf></Endereco></PrestadorServico>"
         "<Tomador><RazaoSocial>X</RazaoSocial><Endereco><CodigoMunicipio></CodigoMunicipio></Endereco></Tomador></"
         "InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // Copied from the address in PrestadorServico, so the provider's group has to be read
             // before the taker's state is settled.
             EXPECT_EQ(n.Tomador.Endereco.UF, QStringLiteral("MT"));
             EXPECT_TRUE(n.Tomador.Endereco.CodigoMunicipio.isEmpty()); // not "00000"
             // An empty municipality code gives no name, although the state is known by then.
             EXPECT_TRUE(n.Tomador.Endereco.xMunicipio.isEmpty());
         }},
        {"NFSeBrasil's RPS number from the body", proNFSeBrasil,
         "<Nfse><InfNfse><DataEmissao>01/02/2024 10:00:00</DataEmissao><NumeroRps>123</NumeroRps>"
         "<IdentificacaoRps><Numero>9</Numero><Serie>S</Serie></IdentificacaoRps></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // NumeroRps in the body wins over the 9 inside IdentificacaoRps.
             EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
             // The series S is in the same group as the 9 and is passed over with it.
             EXPECT_TRUE(n.IdentificacaoRps.Serie.isEmpty());
             // With no Id on InfNfse the ID is the RPS number followed by the series, and an empty
             // series leaves just "123".
             EXPECT_EQ(n.InfID.ID, QStringLiteral("123"));
         }},
        {"MegaSoft's net value, then the service's values", proMegaSoft,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><ValoresNfse><ValorLiquidoNfse>0</"
         "ValorLiquidoNfse>"
         "<ValorIss>25</ValorIss><CodigoTributacao>77</CodigoTributacao></ValoresNfse></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // The net value is written as 0 and ValorIss as 25, and the service's net value ends
             // as 25. The next case shows that this is provisional: a net value in the service's
             // own Valores, 90 there, replaces it.
             EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency(25));
             // The code is written inside ValoresNfse but belongs to the service in the model. It
             // is filled here although the note has no Servico group.
             EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, QStringLiteral("77"));
         }},
        {"MegaSoft's Valores overwrite the net value", proMegaSoft,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><ValoresNfse><ValorLiquidoNfse>0</"
         "ValorLiquidoNfse>"
         "<ValorIss>25</ValorIss></ValoresNfse><Servico><Valores><ValorServicos>100</ValorServicos>"
         "<ValorLiquidoNfse>90</ValorLiquidoNfse></Valores></Servico></InfNfse></Nfse>",
         false, nullptr, [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency(90)); }},
        {"ISSNET's service municipality", proISSNET,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><Servico><MunicipioPrestacaoServico>3550308"
         "</MunicipioPrestacaoServico><CodigoMunicipio>1</CodigoMunicipio></Servico></InfNfse></Nfse>",
         false, nullptr, [](const TNFSe& n) { EXPECT_EQ(n.Servico.CodigoMunicipio, QStringLiteral("3550308")); }},
        {"SimplISS's two items", proSimplISS,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><Servico>"
         "<ItensServico><Descricao>A</Descricao><Quantidade>2.00</Quantidade><ValorUnitario>10.00</ValorUnitario></"
         "ItensServico>"
         "<ItensServico><Descricao>B</Descricao><Quantidade>2.00</Quantidade><ValorUnitario>10.00</ValorUnitario></"
         "ItensServico>"
         "</Servico></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) {
             // ASSERT because the next lines index the list. It leaves this lambda only, so the
             // loop goes on to the next case.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // The document gives no total: it is the quantity times the unit price, 2.00 x 10.00
             // = 20. The second item has to get its own total in the same way.
             EXPECT_EQ(n.Servico.ItemServico[0].ValorTotal, Currency(20));
             EXPECT_EQ(n.Servico.ItemServico[1].ValorTotal, Currency(20));
         }},
        {"layout 1, a service without Valores still gets its totals", proABRASFv1,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><Servico><Discriminacao>X</Discriminacao></"
         "Servico>"
         "</InfNfse></Nfse>",
         false, [](TNFSe& n) { n.Servico.Valores.ValorServicos = Currency(50); },
         [](const TNFSe& n) {
             // The 50 was put into the model beforehand and the document has no Valores to replace
             // it. The totals are therefore worked out from the model even when the group is
             // absent, and not only as part of reading it.
             EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency(50));
             EXPECT_EQ(n.Servico.Valores.BaseCalculo, Currency(50));
         }},
        {"layout 1, a taker's number straight inside CpfCnpj", proABRASFv1,
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><TomadorServico><IdentificacaoTomador>"
         "<CpfCnpj>12.345.678/0001-95</CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse>",
         false, nullptr,
         [](const TNFSe& n) { EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("12345678000195")); }},
    };
    for (const TCasoRegra& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        // An empty std::function throws when called, so the cases that gave nullptr must be
        // skipped here.
        if (c.antes) c.antes(n);
        // The lambda gets the reader so that it can be set up, which has to happen before the
        // document is read. It captures by reference, as it is used only during this call.
        const TResultado r = Ler(n, Q(c.xml), c.provedor, [&](TNFSeR& leitor) {
            // Replaces the reader for the Nfse side of this provider's own layout. The header and
            // the closing steps still run, so whatever the checks find was put there by them or
            // was in the model already.
            if (c.soCabecalho) leitor.RegistrarLeitor(TLadoLeitura::Nfse, ProviderToLayOutXML(c.provedor), &NadaLido);
        });
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        c.verificar(n);
    }
}

// ---- The writers' golden documents as issued notes --------------------------------------------

// The content of the first element `tag` of the text, its own tags left out.
QString Conteudo(const QString& xml, const QString& tag)
{
    // Starts after the '>' that closes the opening tag, so attributes are skipped. The name is
    // matched by its beginning alone: the text must contain the tag, with no earlier element whose
    // name starts the same way. For <InfRps Id="1"><A/></InfRps> the '>' is at 14 and the content
    // starts at 15.
    const qsizetype abre = xml.indexOf(QLatin1Char('>'), xml.indexOf(QLatin1Char('<') + tag)) + 1;
    // Searches the closing tag from the end, so an inner element of the same name stays inside the
    // content. In the example above it is at 19, which leaves 4 characters, <A/>.
    return xml.mid(abre, xml.lastIndexOf(QStringLiteral("</") + tag + QLatin1Char('>')) - abre);
}

// The RPS as the city returns it inside its note: layout 1 holds the RPS's groups in the note's
// body, layout 2 the whole declaration.
QString ComoNota(const QString& rps, TLayOutXML layout)
{
    // Opens CompNfse, Nfse and InfNfse and leaves them open, so each return below has to close the
    // three. The number 9 and the Id "nota9" belong to the note itself, and the test looks for
    // them to make sure the RPS did not overwrite them.
    const QString cabecalho = QStringLiteral(
        "<CompNfse><Nfse><InfNfse Id=\"nota9\"><Numero>9</Numero><CodigoVerificacao>CV</CodigoVerificacao>");
    // The content of InfRps brings its own DataEmissao, so none is added in this branch.
    if (layout == TLayOutXML::loABRASFv1)
        return cabecalho + Conteudo(rps, QStringLiteral("InfRps")) + QStringLiteral("</InfNfse></Nfse></CompNfse>");
    // Searched without the closing '>' because the tag may carry an Id.
    const qsizetype inicio = rps.indexOf(QStringLiteral("<InfDeclaracaoPrestacaoServico"));
    const QString fim = QStringLiteral("</InfDeclaracaoPrestacaoServico>");
    // From the opening tag up to the end of the closing one. Unlike Conteudo, this keeps the
    // element's own tags, since the declaration goes into the note as a whole.
    const QString declaracao = rps.mid(inicio, rps.lastIndexOf(fim) + fim.size() - inicio);
    // The declaration does not supply the note's issue date, so it is written here. The test
    // compares it with the model's DataEmissao, so this text has to change together with the
    // fixtures.
    return cabecalho + QStringLiteral("<DataEmissao>2026-03-15T14:30:05</DataEmissao><DeclaracaoPrestacaoServico>") +
           declaracao + QStringLiteral("</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>");
}

// A round trip: the text a writer produced is wrapped as a note, read, and compared with the model
// it was written from. No writer runs here, as the documents come from the golden files.
TEST(NFSeReaderNfse, GoldenDocumentsReadBackAsNotes)
{
    // No expected texts: each row is evaluated on both notes. Accents are removed from the
    // description and everything but digits from the taker's number before comparing, because
    // differences of that kind do not count as a loss.
    const std::vector<TEsperado> campos = {
        {CAMPO(n.IdentificacaoRps.Numero), nullptr},
        {CAMPO(n.IdentificacaoRps.Serie), nullptr},
        {DATA(n.DataEmissao), nullptr},
        {VALOR(n.Servico.Valores.ValorServicos), nullptr},
        {VALOR(n.Servico.Valores.ValorPis), nullptr},
        {VALOR(n.Servico.Valores.ValorCofins), nullptr},
        {CAMPO(rvd::TiraAcentos(n.Servico.Discriminacao)), nullptr},
        {CAMPO(rvd::OnlyNumber(n.Tomador.IdentificacaoTomador.CpfCnpj)), nullptr},
        {CAMPO(n.Tomador.Endereco.CodigoMunicipio), nullptr},
        {CAMPO(n.Tomador.Contato.Email), nullptr},
    };
    // Counts the documents really compared, so that a list of exclusions grown too long cannot
    // make the test pass with nothing done.
    int lidos = 0;
    for (const TCasoGolden& c : kCasosGolden) {
        // Where the note differs from the RPS: Sigep leaves the series out, SystemPro and
        // fintelISS write one group per item, ISSJoinville's address abroad is a group of its own,
        // and NFSeBrasil's note writes its issue date day first where its RPS writes it ISO.
        const QString arquivo = Q(c.arquivo);
        if (arquivo.contains(QLatin1String("Sigep")) || arquivo.contains(QLatin1String("SystemPro")) ||
            arquivo.contains(QLatin1String("fintelISS")) || arquivo.contains(QLatin1String("ISSJoinville")) ||
            arquivo.contains(QLatin1String("NFSeBrasil")))
            continue;
        SCOPED_TRACE(c.arquivo);
        // The source model, filled by the fixtures according to the case, which stands in for the
        // table's expected column.
        TNFSe escrito;
        Preencher(escrito, c.modelo);
        // ComoNota looks for bare names such as <InfRps, so the provider's prefix has to go before
        // the text is wrapped.
        const QString rps = RemoveTagPrefix(LerArquivo(CaminhoGolden(c.arquivo)), Q(c.prefixo4));
        TNFSe lido;
        // The layout decides how the RPS is wrapped and the provider how the result is read, so
        // the two columns of a case must agree.
        const TResultado r = Ler(lido, ComoNota(rps, c.layout), c.provedor);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        // The note's own number, not the RPS number, which is compared separately in the table.
        EXPECT_EQ(lido.Numero, QStringLiteral("9"));
        // An Id on InfNfse comes first. The declaration's Id and the number with the series are
        // used only where it is missing, as the hand-made notes show.
        EXPECT_EQ(lido.InfID.ID, QStringLiteral("nota9"));
        // The writer turned the line breaks into the provider's marker.
        lido.Servico.Discriminacao.replace(Q(c.quebradeLinha), QStringLiteral(";"));
        // Conferir cannot be used, since it would read the null expected texts.
        for (const TEsperado& e : campos)
            EXPECT_EQ(e.valor(lido).toStdString(), e.valor(escrito).toStdString()) << e.campo;
        ++lidos;
    }
    // At least eleven documents must have got this far. Excluding more providers above may require
    // a look at this limit.
    EXPECT_GT(lidos, 10);
}

// ---- Faults -----------------------------------------------------------------------------------

TEST(NFSeReaderNfse, FaultsEndWithFalseOrOneMessage)
{
    using enum TnfseProvedor;
    // A read can fail in two ways: it gives False with no message, or it stops with one. The date
    // messages name the tag and repeat the text as it was written. A date fails for its form, such
    // as a missing time, and also for a day that does not exist, such as 30 February in a
    // well-formed text.
    const struct {
        const char* nome;
        // Goes to Ler unchanged, which is the point of the zz case: its prefix is still there when
        // the reader looks for the groups.
        const char* xml;
        TnfseProvedor provedor;
        const char* erro; // "" when the read gives False
    } casos[] = {
        {"an issue date without its time", "<Nfse><InfNfse><DataEmissao>2024-01-01</DataEmissao></InfNfse></Nfse>",
         proABRASFv2, "Tag <DataEmissao> com conteúdo inválido. 2024-01-01"},
        {"an impossible issue date", "<Nfse><InfNfse><DataEmissao>2024-02-30T10:00:00</DataEmissao></InfNfse></Nfse>",
         proABRASFv1, "Tag <DataEmissao> com conteúdo inválido. 2024-02-30T10:00:00"},
        {"an impossible date in NFSeBrasil's format",
         "<Nfse><InfNfse><DataEmissao>31/02/2024 10:00:00</DataEmissao></InfNfse></Nfse>", proNFSeBrasil,
         "Tag <DataEmissao> com conteúdo inválido. 31/02/2024 10:00:00"},
        {"an impossible due date",
         "<Nfse><InfNfse><DataEmissao>2024-01-01T10:00:00</DataEmissao><CondicaoPagamento>"
         "<Parcelas><DataVencimento>32/01/2026</DataVencimento></Parcelas></CondicaoPagamento></InfNfse></Nfse>",
         proBetha, "Tag <DataVencimento> com conteúdo inválido. 32/01/2026"},
        {"a note in an unknown namespace prefix",
         "<zz:CompNfse><zz:Nfse><zz:InfNfse><zz:Numero>1</zz:Numero></zz:InfNfse></zz:Nfse></zz:CompNfse>", proABRASFv2,
         ""},
        {"a DOCTYPE with nested entities",
         "<?xml version=\"1.0\"?><!DOCTYPE CompNfse [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<CompNfse><Nfse><InfNfse><Numero>&b;</Numero></InfNfse></Nfse></CompNfse>",
         proABRASFv2, "DOCTYPE não é aceito"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new model each time. Its content is not checked afterwards, so this test promises
        // nothing about what a failed read leaves in it.
        TNFSe n;
        const TResultado r = Ler(n, Q(c.xml), c.provedor);
        // Expected for both kinds of failure, so the message below is what tells them apart.
        EXPECT_FALSE(r.ok);
        // The whole message is compared, as UTF-8 on both sides, so its wording, accents and
        // quoted value are all fixed by this test. An empty text requires that no message was
        // given.
        EXPECT_EQ(r.erro.toStdString(), std::string(c.erro));
    }
}

} // namespace nfse_leitor_nfse_testes
