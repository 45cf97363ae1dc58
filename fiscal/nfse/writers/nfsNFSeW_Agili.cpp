// The Agili RPS, both generations.

#include "fiscal/nfse/writers/nfsNFSeW_Agili.h"

#include "fiscal/nfse/model/nfsConversaoAgili.h"
#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcInt;
using dfe::tcStr;

namespace nfse_escritor_agili {

// The match is exact and case-sensitive, so only the UF "EX" marks a foreign address; "ex" or an
// empty UF counts as domestic and leads GerarTomador to GerarEnderecoTomador.
bool Exterior(const TEndereco& e) { return e.UF == QLatin1String("EX"); }

} // namespace nfse_escritor_agili

using namespace nfse_escritor_agili;

const TNFSeWClass::TMoldura* TNFSeW_Agili::Moldura() const
{
    // Built once, on the first call, and shared by every writer of this class, so the frame must
    // not depend on the document or on VersaoNFSe. Being static, it also keeps the returned
    // pointer valid after the call.
    static const TMoldura m = [] {
        TMoldura r = MolduraRpsAbrasf();
        r.DefTiposDeServicoEnviar = TDefTipos::Sempre;
        return r;
    }();
    return &m;
}

// Punctuation is dropped first, so a CNAE that is already formatted comes out the same. 6201501 is
// cut into 62, 0, 1, 5 and 01 and gives 62.0.1-5.01. The length test must stay ahead of the at()
// calls, which need at least five digits.
QString TNFSeW_Agili::FormatoCnae(const QString& cnae)
{
    const QString d = rvd::OnlyNumber(cnae);
    if (d.length() != 7) return d;
    return d.left(2) + QLatin1Char('.') + d.at(2) + QLatin1Char('.') + d.at(3) + QLatin1Char('-') + d.at(4) +
           QLatin1Char('.') + d.mid(5, 2);
}

// Passing through int is what drops the leading zeros: 0107 becomes 107, and the point goes in two
// places from the end, giving 1.07. Codes of one or two digits get no point. Digits that overflow
// int fail the conversion and give 0, as an empty code does, so the result is never empty.
QString TNFSeW_Agili::CodigoItem(const QString& codigo)
{
    bool ok = false;
    const int n = rvd::OnlyNumber(codigo).toInt(&ok);
    QString t = QString::number(ok ? n : 0);
    if (t.length() > 2) t.insert(t.length() - 2, QLatin1Char('.'));
    return t;
}

// Returns string literals, so the pointer can be handed to Campo without ownership. The code
// 5104526 is also tested in GerarServicos, which leaves the CNAE out of the items for that city;
// change the two together.
const char* TNFSeW_Agili::TagAtividade(const QString& codigoMunicipio)
{
    // A code that is empty or no number is one more municipality without a tag of its own.
    bool ok = false;
    // Comparing as a number makes surrounding spaces and leading zeros irrelevant.
    const int codigo = codigoMunicipio.trimmed().toInt(&ok);
    if (ok && codigo == 5104526) return "CodigoCnaeAtividadeEconomica";
    if (ok && codigo == 5107305) return "ItemLei116AtividadeEconomica";
    return "CodigoAtividadeEconomica";
}

// The occurrence argument reaches only Codigo; the group's own tags are written whatever the code
// holds. A caller that wants no group for an empty code must test it first, as GerarRegime does.
void TNFSeW_Agili::GrupoCodigo(const char* grupo, const QString& codigo, int ocorrencias)
{
    Grupo(grupo);
    Campo(tcStr, "", "Codigo", 1, 1, ocorrencias, codigo, "");
    Campo(tcStr, "", "Descricao", 1, 300, 0, QString(), "");
    // The temporary QByteArray lives until the end of this full expression, so the pointer holds
    // during the call; it must not be stored in a variable for later use.
    Grupo((QByteArray("/") + grupo).constData());
}

// The calls write straight to the generator, so their order is the order of the elements. The
// first generation puts the provider ahead of the RPS identification, the later one after it; from
// the taker on, both share one sequence.
void TNFSeW_Agili::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    Grupo("InfDeclaracaoPrestacaoServico");
    if (V100()) {
        GerarPrestador();
        // Reduced to digits before the test, so a number with no digit in it writes no element at
        // all.
        if (const QString substituida = rvd::OnlyNumber(n.NfseSubstituida); !substituida.isEmpty())
            Campo(tcStr, "", "NfseSubstituida", 1, 15, 1, substituida, "");
        GerarRps();
    } else {
        GerarRps();
        GerarPrestador();
    }
    GerarTomador();
    GerarIntermediario();
    GerarConstrucaoCivil();
    GerarRegime();
    GerarIndicadores();
    GerarValores();
    GerarServicos();
    if (V100()) Campo(tcStr, "", "Versao", 4, 4, 1, QStringLiteral("1.00"), "");
    Grupo("/InfDeclaracaoPrestacaoServico");
}

void TNFSeW_Agili::GerarRps()
{
    const TNFSe& n = *NFSe;
    // The attribute is part of the opening tag's text: with an Identificador set and an ID of 15
    // its value is rps15. With an empty Identificador the tag is a bare Rps. The closing tag below
    // carries the name alone in both cases.
    const QString rps =
        QStringLiteral("Rps") +
        (Identificador.isEmpty() ? QString() : AtributoXml(Identificador, QStringLiteral("rps") + n.InfID.ID));
    Gerador.wGrupoNFSe(rps);
    Grupo("IdentificacaoRps");
    Campo(tcStr, "#1", "Numero", 1, 15, 1, rvd::OnlyNumber(n.IdentificacaoRps.Numero), "Numero do RPS");
    Campo(tcStr, "#2", "Serie", 1, 5, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Campo(tcStr, "#3", "Tipo", 1, 1, 1,
          V100() ? TipoRpsToAgiliCode(n.IdentificacaoRps.Tipo) : NfseTipoRPSToText(n.IdentificacaoRps.Tipo),
          "Tipo do RPS");
    Grupo("/IdentificacaoRps");
    Campo(tcDat, "#4", "DataEmissao", 10, 10, 1, n.DataEmissao, "Data de emissão");
    Grupo("/Rps");
}

void TNFSeW_Agili::GerarPrestador()
{
    const TIdentificacaoPrestador& p = NFSe->Prestador;
    Grupo("IdentificacaoPrestador");
    // The key goes to the generator wrapped in dfe::TSegredo instead of through Campo as a plain
    // string; keep the wrapper when changing this call.
    Gerador.wCampoNFSe(tcStr, QString(), QStringLiteral("ChaveDigital"), 32, 32, 1, dfe::TSegredo{p.ChaveAcesso});
    GerarCpfCnpj("#34", rvd::OnlyNumber(p.Cnpj));
    Campo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IdentificacaoPrestador");
}

void TNFSeW_Agili::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    // The taker counts as absent only when document, name, street, telephone and email are all
    // empty; a municipality, district or municipal registration alone does not make one. An absent
    // taker still leaves a single Tomador field with an empty value in place of the DadosTomador
    // group.
    if (t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && e.Endereco.isEmpty() &&
        t.Contato.Telefone.isEmpty() && t.Contato.Email.isEmpty()) {
        Campo(tcStr, "#", "Tomador", 0, 1, 1, QString(), "");
        return;
    }
    const bool exterior = Exterior(e);
    Grupo("DadosTomador");
    // A foreign taker gets no identification group, so neither a CPF/CNPJ nor a municipal
    // registration is written even if the document has them.
    if (!exterior) {
        Grupo("IdentificacaoTomador");
        GerarCpfCnpj("#36", rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj));
        Campo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal,
              "Inscrição Municipal");
        Grupo("/IdentificacaoTomador");
    }
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");
    Campo(tcStr, "", "LocalEndereco", 1, 1, 1, exterior ? QStringLiteral("2") : QStringLiteral("1"), "");
    // Abroad, only the street text and the country are written; number, complement, district and
    // postal code are left out. LocalEndereco, 2 here and 1 for a domestic address, has to agree
    // with the group that follows, which is why both use the same flag.
    if (exterior) {
        Grupo("EnderecoExterior");
        Campo(tcStr, "", "Descricao", 1, 125, 0, e.Endereco, "");
        Grupo("Pais");
        Campo(tcStr, "", "CodigoPaisBacen", 4, 4, 1, QString::number(e.CodigoPais), "");
        Campo(tcStr, "", "Descricao", 0, 300, 0, e.xPais, "");
        Grupo("/Pais");
        Grupo("/EnderecoExterior");
    } else {
        GerarEnderecoTomador();
    }
    // Either contact is enough to open the group. The test looks at the telephone as typed, while
    // the field receives its digits only.
    if (!t.Contato.Telefone.isEmpty() || !t.Contato.Email.isEmpty()) {
        Grupo("Contato");
        Campo(tcStr, "#46", "Telefone", 1, V100() ? 14 : 11, 0, rvd::OnlyNumber(t.Contato.Telefone), "Telefone");
        Campo(tcStr, "#47", "Email", 1, V100() ? 300 : 120, 0, t.Contato.Email, "Endereço de Email");
        Grupo("/Contato");
    }
    Grupo("/DadosTomador");
}

// Runs only for domestic takers. The first generation nests municipality and country in groups of
// their own, with names beside the codes; the later one writes code, UF and country code flat and
// has no place for the names.
void TNFSeW_Agili::GerarEnderecoTomador()
{
    const TEndereco& e = NFSe->Tomador.Endereco;
    const bool v100 = V100();
    const QString municipio = rvd::OnlyNumber(e.CodigoMunicipio);
    Grupo("Endereco");
    Campo(tcStr, "", "TipoLogradouro", 1, v100 ? 120 : 30, 1, e.TipoLogradouro, "");
    Campo(tcStr, "#39", "Logradouro", 1, 120, 1, e.Endereco, "Logradouro");
    // The generations differ in both directions here: up to 10 characters and occurrence 0 in the
    // first, up to 15 and occurrence 1 in the later.
    Campo(tcStr, "#40", "Numero", 1, v100 ? 10 : 15, v100 ? 0 : 1, e.Numero, "Número");
    Campo(tcStr, "#41", "Complemento", 1, v100 ? 300 : 30, 0, e.Complemento, "Complemento (Endereço)");
    Campo(tcStr, "#42", "Bairro", 1, v100 ? 120 : 30, 0, e.Bairro, "Bairro");
    if (v100) {
        Grupo("Municipio");
        Campo(tcStr, "#43", "CodigoMunicipioIBGE", 7, 7, 0, municipio, "Código do Município");
        Campo(tcStr, "", "Descricao", 1, 300, 0, e.xMunicipio, "");
        Campo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF");
        Grupo("/Municipio");
        Grupo("Pais");
        Campo(tcStr, "", "CodigoPaisBacen", 4, 4, 0, QString::number(e.CodigoPais), "");
        Campo(tcStr, "", "Descricao", 0, 300, 0, e.xPais, "");
        Grupo("/Pais");
    } else {
        Campo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, municipio, "Código do Município");
        Campo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF");
        Campo(tcStr, "", "CodigoPais", 4, 4, 0, QString::number(e.CodigoPais), "");
    }
    Campo(tcStr, "#45", "Cep", 8, 8, 0, rvd::OnlyNumber(e.CEP), "CEP");
    Grupo("/Endereco");
}

void TNFSeW_Agili::GerarIntermediario()
{
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    // Unlike the taker, an intermediary without name and document leaves no trace in the XML; a
    // municipal registration alone does not bring the group in.
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty()) return;
    Grupo("Intermediario");
    Grupo("IdentificacaoIntermediario");
    GerarCpfCnpj("#49", rvd::OnlyNumber(i.CpfCnpj));
    Campo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IdentificacaoIntermediario");
    Campo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social ou Nome");
    Grupo("/Intermediario");
}

void TNFSeW_Agili::GerarRegime()
{
    const TnfseRegimeEspecialTributacao r = NFSe->RegimeEspecialTributacao;
    if (!V100()) {
        Campo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 1, NfseRegimeEspecialToText(r),
              "Regime Especial de Tributação do ISSQN");
        return;
    }
    // The later generation writes the regime unconditionally, but here a regime whose code comes
    // back empty must skip the call, since GrupoCodigo would write its tags anyway.
    if (const QString codigo = RegimeEspecialToAgiliCode(r); !codigo.isEmpty())
        GrupoCodigo("RegimeEspecialTributacao", codigo, 1);
}

void TNFSeW_Agili::GerarIndicadores()
{
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    const bool v100 = V100();
    // Only irRetido gives 1; every other value gives 0.
    const QString retido = s.Valores.IssRetido == TnfseIssRetido::irRetido ? QStringLiteral("1") : QStringLiteral("0");
    Campo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, SimNaoToAgiliCode(n.OptanteSimplesNacional),
          "Indicador do Optante pelo Simples Nacional");
    if (v100) {
        Campo(tcStr, "", "OptanteMEISimei", 1, 1, 1, QStringLiteral("0"), "");
        Campo(tcStr, "", "ISSQNRetido", 1, 1, 1, retido, "");
        GrupoCodigo("ResponsavelISSQN", ResponsavelRetencaoToAgiliCode(s.ResponsavelRetencao), 0);
    } else {
        Campo(tcStr, "", "IssRetido", 1, 1, 1, retido, "");
        // The test is against irNaoRetido rather than for irRetido, so a value that is neither
        // writes ResponsavelRetencao beside an IssRetido of 0.
        if (s.Valores.IssRetido != TnfseIssRetido::irNaoRetido)
            Campo(tcStr, "", "ResponsavelRetencao", 1, 1, 0, NfseResponsavelRetencaoToText(s.ResponsavelRetencao), "");
    }

    QString atividade = s.CodigoTributacaoMunicipio;
    // The municipal code wins, and the CNAE only fills in when it is empty. For 6201501 the first
    // generation then sends 62.0.1-5.01, while the later one sends the CNAE as the document has
    // it.
    if (atividade.isEmpty()) atividade = v100 ? FormatoCnae(s.CodigoCnae) : s.CodigoCnae;
    // The municipality changes only the element's name; the value is chosen above without regard
    // to it.
    Campo(tcStr, "", TagAtividade(n.PrestadorServico.Endereco.CodigoMunicipio), 1, 140, 1, atividade, "");
    if (VersaoNFSe == TVersaoNFSe::ve200)
        Campo(tcStr, "#30", "CodigoCnae", 1, 15, 0, rvd::OnlyNumber(s.CodigoCnae), "Código CNAE");

    if (v100) GrupoCodigo("ExigibilidadeISSQN", ExigibilidadeToAgiliCode(s.ExigibilidadeISS), 1);
    else Campo(tcStr, "", "ExigibilidadeIss", 1, 1, 1, NfseExigibilidadeISSToText(s.ExigibilidadeISS), "");
    Campo(tcStr, "", "BeneficioProcesso", 1, 30, 0, s.NumeroProcesso, "");

    // The later generation ends here with a flat element. The first one goes on to a group of the
    // same name, so the return keeps the two from both being written.
    if (!v100) {
        Campo(tcStr, "", "MunicipioIncidencia", 7, 7, 0, QString::number(s.MunicipioIncidencia), "");
        return;
    }
    // The one group of the layout that goes without the prefix; its children take it.
    Gerador.wGrupo(QStringLiteral("MunicipioIncidencia"));
    Campo(tcInt, "#36", "CodigoMunicipioIBGE", 7, 7, 1, s.MunicipioIncidencia, "");
    Campo(tcStr, "", "Descricao", 1, 300, 0, QString(), "");
    Campo(tcStr, "", "Uf", 2, 2, 0, QString(), "");
    Gerador.wGrupo(QStringLiteral("/MunicipioIncidencia"));
}

void TNFSeW_Agili::GerarValores()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    const bool v100 = V100();
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, Reais(v.ValorServicos), "Valor do Serviço");
    // Carries the unconditional discount only.
    Campo(tcDe2, "#14", "ValorDescontos", 1, 15, 1, Reais(v.DescontoIncondicionado), "Valor dos Descontos");
    Campo(tcDe2, "#15", "ValorPis", 1, 15, 1, Reais(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#16", "ValorCofins", 1, 15, 1, Reais(v.ValorCofins), "Valor do COFINS");
    Campo(tcDe2, "#17", "ValorInss", 1, 15, 1, Reais(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#18", v100 ? "ValorIrrf" : "ValorIr", 1, 15, 1, Reais(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#19", "ValorCsll", 1, 15, 1, Reais(v.ValorCsll), "Valor do CSLL");
    Campo(tcDe2, "#23", "ValorOutrasRetencoes", 1, 15, 1, Reais(v.OutrasRetencoes), "Valor de Outras Retenções");
    Campo(tcDe2, "#24", v100 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss", 1, 15, 0, Reais(v.BaseCalculo),
          "Valor da Base de Cálculo do ISSQN");
    // A rate, not an amount, so it goes without the Reais conversion used for the document's
    // amounts around it.
    Campo(tcDe2, "#25", v100 ? "AliquotaISSQN" : "Aliquota", 1, 5, 0, v.Aliquota, "Alíquota");
    Campo(tcDe2, "#21", v100 ? "ValorISSQNCalculado" : "ValorIss", 1, 15, 0, Reais(v.ValorIss),
          "Valor do Imposto sobre Serviço");
    // Repeats the ISS amount written just above, and only for a provider explicitly marked snNao;
    // any other value of the indicator leaves it out.
    if (v100 && n.OptanteSimplesNacional == TnfseSimNao::snNao)
        Campo(tcDe2, "#21", "ValorISSQNRecolher", 1, 15, 0, Reais(v.ValorIss), "Valor do Imposto sobre Serviço");
    Campo(tcDe2, "", "ValorDeducaoConstCivil", 1, 15, 1, 0.0, "");
    Campo(tcDe2, "", "ValorLiquido", 1, 15, 1, Reais(v.ValorLiquidoNfse), "");
    if (v100) {
        Campo(tcStr, "", "Observacao", 1, 4000, 0, n.OutrasInformacoes, "");
        Campo(tcStr, "", "Complemento", 1, 3000, 0, QString(), "");
    }
}

void TNFSeW_Agili::GerarServicos()
{
    const TNFSe& n = *NFSe;
    const bool v100 = V100();
    // The items' CNAE goes once formatted; the city of 5104526 takes it in the activity tag only.
    const QString cnae = FormatoCnae(n.Servico.CodigoCnae);
    const bool cnaeNosItens = v100 && n.PrestadorServico.Endereco.CodigoMunicipio != QLatin1String("5104526");
    Grupo("ListaServico");
    // With no items the loop writes nothing, and ListaServico still goes out as an empty group.
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& item = n.Servico.ItemServico[i];
        Grupo("DadosServico");
        // replace() changes the string in place, so it works on a copy and the document keeps its
        // semicolons. Each semicolon becomes a QuebradeLinha.
        Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1,
              QString(item.Discriminacao).replace(QLatin1Char(';'), QuebradeLinha), "Discriminação do Serviço");
        if (cnaeNosItens) Campo(tcStr, "#30", "CodigoCnae", 1, 7, 0, cnae, "Código CNAE");
        // CodigoItem gives 0 for a missing code, so this field receives a value in both
        // generations, including the later one where its occurrence is 0.
        Campo(tcStr, "#29", "ItemLei116", 1, v100 ? 140 : 15, v100 ? 1 : 0, CodigoItem(item.CodLCServ),
              "Código do item da lista de serviço");
        // The provider takes the unit value in ValorServico.
        Campo(v100 ? tcDe4 : tcDe2, "#13", "Quantidade", 1, 17, 1, item.Quantidade.ToDouble(), "Quantidade");
        // Two units at 50.00 go as Quantidade 2 and ValorServico 50.00, not 100.00. Nothing here
        // adds the items up; the totals in GerarValores come from the document's own amounts.
        Campo(tcDe2, "#13", "ValorServico", 1, 15, 1, Reais(item.ValorUnitario), "Valor do Serviço");
        Campo(tcDe2, "#14", "ValorDesconto", 1, 15, 1, Reais(item.DescontoIncondicionado), "Valor do Desconto");
        Grupo("/DadosServico");
    }
    Grupo("/ListaServico");
}

} // namespace nfse
