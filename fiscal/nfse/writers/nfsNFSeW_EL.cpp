// The EL RPS.

#include "fiscal/nfse/writers/nfsNFSeW_EL.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDatHor;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcStr;

namespace nfse_escritor_el {

// Writes one RPS under an Rps root, with elements numbered "#n" along the layout. GerarCorpo
// writes the header fields and then calls one method per group: provider, taker, intermediary,
// services and totals. Provider and taker share GerarEndereco and GerarContato, which number their
// elements from a starting id, so the caller's literals and the number of elements in those groups
// have to agree. AplicarOpcoes must have run before GerarCorpo, as it sets the element name used
// for the Id. This helper builds the ids that are computed instead of written out.
QString Id(int n) { return QStringLiteral("#%1").arg(n); }

// "2" for a CNPJ, "1" for anything shorter.
QString Indicacao(const QString& digitos) { return digitos.length() > 11 ? QStringLiteral("2") : QStringLiteral("1"); }

// Only a to z: the provider's names are plain ASCII, an accented letter is left as it is.
QString MaiusculasAscii(QString s)
{
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

} // namespace nfse_escritor_el

using namespace nfse_escritor_el;

const TNFSeWClass::TMoldura* TNFSeW_EL::Moldura() const
{
    // Built once, on the first call, and then shared by the instances; the pointer returned stays
    // owned by this function.
    static const TMoldura m = [] {
        TMoldura r;
        r.Raiz = QStringLiteral("Rps");
        r.RegraID = TRegraID::Ultimos15;
        return r;
    }();
    return &m;
}

// The Id element is named by Identificador, which this layout fixes.
void TNFSeW_EL::AplicarOpcoes() { Identificador = QStringLiteral("Id"); }

QString TNFSeW_EL::NomeMunicipio(const TEndereco& e)
{
    // A given name is returned exactly as typed, neither trimmed nor raised to capitals; only a
    // blank one leads to the lookup.
    if (!e.xMunicipio.trimmed().isEmpty()) return e.xMunicipio;
    bool ok = false;
    // A code that is not a number is looked up as 0 instead of stopping the output.
    const int codigo = e.CodigoMunicipio.trimmed().toInt(&ok);
    const QString nome = IbgeCodeToCityName(ok ? codigo : 0);
    // The last three characters are the state suffix, a separator and two letters. If the lookup
    // gives an empty name the length becomes negative, for which QString::left returns the whole
    // string, so the result is simply empty.
    return MaiusculasAscii(nome.left(nome.length() - 3));
}

void TNFSeW_EL::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    // The Id value is read ready-made from InfID; nothing in this class computes it, so it must be
    // filled before the body is written.
    Gerador.wCampoNFSe(tcStr, QStringLiteral("#01"), Identificador, 1, 15, 1, n.InfID.ID, QString());
    // Only no2 is sent as "1"; the other kinds of operation become "2".
    Campo(tcStr, "#02", "LocalPrestacao", 1, 1, 1,
          n.NaturezaOperacao == TnfseNaturezaOperacao::no2 ? QStringLiteral("1") : QStringLiteral("2"), "");
    // The codes here are "2" for withheld and "1" for anything else, written out literally instead
    // of going through a conversion function.
    Campo(tcStr, "#03", "IssRetido", 1, 1, 1,
          n.Servico.Valores.IssRetido == TnfseIssRetido::irRetido ? QStringLiteral("2") : QStringLiteral("1"), "");
    Campo(tcDatHor, "#04", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
    Grupo("IdentificacaoRps");
    Campo(tcStr, "#1", "Numero", 1, 15, 1, rvd::OnlyNumber(n.IdentificacaoRps.Numero), "Numero do RPS");
    Campo(tcStr, "#2", "Serie", 1, 5, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Campo(tcStr, "#3", "Tipo", 1, 1, 1, NfseTipoRPSToText(n.IdentificacaoRps.Tipo), "Tipo do RPS");
    Grupo("/IdentificacaoRps");
    GerarPrestador();
    GerarTomador();
    GerarIntermediario();
    GerarServicos();
    GerarValores();
    GerarRpsSubstituido();
    Campo(tcStr, "#90", "Observacao", 1, 255, 0, n.OutrasInformacoes, "");
    Campo(tcStr, "#91", "Status", 1, 1, 1, NfseStatusRPSToText(n.Status), "");
}

// The nine elements take consecutive ids from the one passed in: 19 to 27 for the provider, 40 to
// 48 for the taker. The contact groups start right after, at 28 and 49, so adding an element here
// would make the ids overlap unless the callers' numbers move too.
void TNFSeW_EL::GerarEndereco(const TEndereco& e, int id)
{
    // Each call uses the current id and then advances it, so the order of the calls below decides
    // the numbering. The counter is this method's own copy of the parameter. All the address
    // elements are written with zero required occurrences.
    const auto campo = [&](const char* tag, int min, int max, const QString& valor) {
        Gerador.wCampoNFSe(tcStr, Id(id++), QLatin1String(tag), min, max, 0, valor, QString());
    };
    Grupo("Endereco");
    campo("LogradouroTipo", 1, 125, e.TipoLogradouro);
    campo("Logradouro", 1, 125, e.Endereco);
    campo("LogradouroNumero", 1, 10, e.Numero);
    campo("LogradouroComplemento", 1, 60, e.Complemento);
    campo("Bairro", 1, 60, e.Bairro);
    campo("CodigoMunicipio", 7, 7, rvd::OnlyNumber(e.CodigoMunicipio));
    campo("Municipio", 1, 100, NomeMunicipio(e));
    campo("Uf", 2, 2, e.UF);
    campo("Cep", 8, 8, rvd::OnlyNumber(e.CEP));
    Grupo("/Endereco");
}

// Uses two ids, the given one for the telephone and the next for the e-mail. The telephone is
// optional, the e-mail is not.
void TNFSeW_EL::GerarContato(const QString& telefone, const QString& email, int id)
{
    Grupo("Contato");
    Gerador.wCampoNFSe(tcStr, Id(id), QStringLiteral("Telefone"), 1, 11, 0, rvd::OnlyNumber(telefone), QString());
    Gerador.wCampoNFSe(tcStr, Id(id + 1), QStringLiteral("Email"), 1, 80, 1, email, QString());
    Grupo("/Contato");
}

void TNFSeW_EL::GerarPrestador()
{
    const TNFSe& n = *NFSe;
    // Two objects describe the provider: the document and municipal registration come from
    // Prestador, while names, address and contact come from PrestadorServico.
    const TDadosPrestador& p = n.PrestadorServico;
    Grupo("DadosPrestador");
    Grupo("IdentificacaoPrestador");
    Campo(tcStr, "#10", "CpfCnpj", 11, 14, 1, rvd::OnlyNumber(n.Prestador.Cnpj), "");
    // Fixed as a CNPJ, since the number above is read from the Cnpj field; the taker and the
    // intermediary have theirs judged by length.
    Campo(tcStr, "#11", "IndicacaoCpfCnpj", 1, 1, 1, QStringLiteral("2"), "");
    Campo(tcStr, "#12", "InscricaoMunicipal", 1, 15, 0, n.Prestador.InscricaoMunicipal, "");
    Grupo("/IdentificacaoPrestador");
    Campo(tcStr, "#13", "RazaoSocial", 1, 115, 0, p.RazaoSocial, "");
    Campo(tcStr, "#14", "NomeFantasia", 1, 115, 0, p.NomeFantasia, "");
    Campo(tcStr, "#15", "IncentivadorCultural", 1, 1, 1, NfseSimNaoToText(n.IncentivadorCultural), "");
    Campo(tcStr, "#16", "OptanteSimplesNacional", 1, 1, 1, NfseSimNaoToText(n.OptanteSimplesNacional), "");
    Campo(tcStr, "#17", "NaturezaOperacao", 1, 1, 1, NfseNaturezaOperacaoToText(n.NaturezaOperacao), "");
    Campo(tcStr, "#18", "RegimeEspecialTributacao", 1, 1, 0, NfseRegimeEspecialToText(n.RegimeEspecialTributacao), "");
    GerarEndereco(p.Endereco, 19);
    GerarContato(p.Contato.Telefone, p.Contato.Email, 28);
    Grupo("/DadosPrestador");
}

void TNFSeW_EL::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    // Reduced to digits before judging the kind: "12.345.678/0001-00" leaves 14 digits and gives
    // "2", whereas 11 digits or fewer, including none, give "1".
    const QString digitos = rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj);
    Grupo("DadosTomador");
    Grupo("IdentificacaoTomador");
    Campo(tcStr, "#34", "CpfCnpj", 11, 14, 1, digitos, "");
    Campo(tcStr, "#35", "IndicacaoCpfCnpj", 1, 1, 1, Indicacao(digitos), "");
    Campo(tcStr, "#36", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal, "");
    Campo(tcStr, "#37", "InscricaoEstadual", 1, 15, 0, t.IdentificacaoTomador.InscricaoEstadual, "");
    Grupo("/IdentificacaoTomador");
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "");
    // The model has no trade name for the taker.
    Campo(tcStr, "#39", "NomeFantasia", 1, 115, 0, t.RazaoSocial, "");
    GerarEndereco(t.Endereco, 40);
    GerarContato(t.Contato.Telefone, t.Contato.Email, 49);
    Grupo("/DadosTomador");
}

void TNFSeW_EL::GerarIntermediario()
{
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    // The group is dropped only when both name and document are empty; either one is enough to
    // write it.
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty()) return;
    const QString digitos = rvd::OnlyNumber(i.CpfCnpj);
    Grupo("IntermediarioServico");
    Campo(tcStr, "#55", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "");
    Campo(tcStr, "#56", "CpfCnpj", 14, 14, 1, digitos, "");
    Campo(tcStr, "#57", "IndicacaoCpfCnpj", 1, 1, 1, Indicacao(digitos), "");
    Campo(tcStr, "#58", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "");
    Grupo("/IntermediarioServico");
}

void TNFSeW_EL::GerarServicos()
{
    const TDadosServico& s = NFSe->Servico;
    Grupo("Servicos");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("Servico");
        // The CNAE, service and municipal codes belong to the document, not to the item, so they
        // repeat unchanged in each Servico.
        Campo(tcStr, "#59", "CodigoCnae", 1, 7, 0, s.CodigoCnae, "");
        Campo(tcStr, "#60", "CodigoServico116", 1, 5, 1, s.ItemListaServico, "");
        Campo(tcStr, "#61", "CodigoServicoMunicipal", 1, 20, 1, s.CodigoTributacaoMunicipio, "");
        Campo(tcDe4, "#62", "Quantidade", 1, 5, 1, it.Quantidade.ToDouble(), "");
        Campo(tcStr, "#63", "Unidade", 1, 20, 1, it.Unidade, "");
        Campo(tcStr, "#64", "Descricao", 1, 255, 1, it.Discriminacao, "");
        // The layout takes the rate as a fraction.
        Campo(tcDe4, "#65", "Aliquota", 1, 5, 1, it.Aliquota / 100, "");
        // Value and ISS of the item keep four decimals, as do the quantity and the rate; only the
        // discount is sent with two. The rate needs them as a fraction: 2.75 percent becomes
        // 0.0275.
        Campo(tcDe4, "#66", "ValorServico", 1, 15, 1, it.ValorServicos.ToDouble(), "");
        Campo(tcDe4, "#67", "ValorIssqn", 1, 15, 1, it.ValorIss.ToDouble(), "");
        Campo(tcDe2, "#68", "ValorDesconto", 1, 15, 0, Reais(it.ValorDeducoes), "");
        Grupo("/Servico");
    }
    // Closed outside the loop, so a document without items sends an empty Servicos group.
    Grupo("/Servicos");
}

void TNFSeW_EL::GerarValores()
{
    const TValores& v = NFSe->Servico.Valores;
    Grupo("Valores");
    // The totals come from the document's own values and are not summed from the items.
    // ValorServicos is the only required element in this group.
    Campo(tcDe2, "#70", "ValorServicos", 1, 15, 1, Reais(v.ValorServicos), "");
    Campo(tcDe2, "#71", "ValorDeducoes", 1, 15, 0, Reais(v.ValorDeducoes), "");
    Campo(tcDe2, "#72", "ValorPis", 1, 15, 0, Reais(v.ValorPis), "");
    Campo(tcDe2, "#73", "ValorCofins", 1, 15, 0, Reais(v.ValorCofins), "");
    Campo(tcDe2, "#74", "ValorInss", 1, 15, 0, Reais(v.ValorInss), "");
    Campo(tcDe2, "#75", "ValorIr", 1, 15, 0, Reais(v.ValorIr), "");
    Campo(tcDe2, "#76", "ValorCsll", 1, 15, 0, Reais(v.ValorCsll), "");
    Campo(tcDe2, "#77", "ValorIss", 1, 15, 0, Reais(v.ValorIss), "");
    Campo(tcDe2, "#78", "ValorOutrasRetencoes", 1, 5, 0, Reais(v.OutrasRetencoes), "");
    Campo(tcDe2, "#79", "ValorLiquidoNfse", 1, 15, 0, Reais(v.ValorLiquidoNfse), "");
    Campo(tcDe2, "#80", "ValorIssRetido", 1, 15, 0, Reais(v.ValorIssRetido), "");
    Campo(tcDe2, "#81", "OutrosDescontos", 1, 15, 0, Reais(v.OutrosDescontos), "");
    Grupo("/Valores");
}

} // namespace nfse
