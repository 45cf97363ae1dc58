// The EGoverneISS RPS.

#include "fiscal/nfse/writers/nfsNFSeW_EGoverneISS.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcStr;

namespace nfse_escritor_egoverneiss {

// Writes one RPS as a NotaFiscal record in which the element prefix changes with the nesting
// level. The prefix is state kept in Gerador: whatever is written next takes the current value, so
// GerarCorpo and GerarTomador set it before each change of level. A group has to be closed under
// the prefix it was opened with, and GerarTomador must hand back "rgm1:" because GerarCorpo goes
// on writing fields after it. Flags are sent as the words "true" and "false", which this helper
// supplies.
QString Booleano(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace nfse_escritor_egoverneiss

using namespace nfse_escritor_egoverneiss;

const TNFSeWClass::TMoldura* TNFSeW_EGoverneISS::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        // Raiz is not set in this frame; GerarCorpo opens and closes NotaFiscal itself.
        r.RegraID = TRegraID::DigitosNumeroSerie;
        return r;
    }();
    return &m;
}

// A blank country counts as domestic, so a taker without one is not reported as foreign. " brasil
// " gives false and "Argentina" gives true.
bool TNFSeW_EGoverneISS::PaisEstrangeiro(const QString& pais)
{
    const QString p = pais.trimmed();
    // "Brasil" typed in any case, or with an accent, is still Brazil.
    return !p.isEmpty() && rvd::TiraAcentos(p).compare(QLatin1String("BRASIL"), Qt::CaseInsensitive) != 0;
}

void TNFSeW_EGoverneISS::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    const TEndereco& p = n.PrestadorServico.Endereco;
    Gerador.Prefixo = QStringLiteral("rgm:");
    Grupo("NotaFiscal");
    // Changed only after NotaFiscal is opened, since the record itself belongs to "rgm:" and its
    // fields to "rgm1:".
    Gerador.Prefixo = QStringLiteral("rgm1:");
    CampoSimples(tcDe4, "Aliquota", 1, 15, 1, v.Aliquota);
    CampoSimples(tcStr, "Atividade", 1, 9, 1, n.Servico.CodigoTributacaoMunicipio);
    CampoSimples(tcStr, "CEPPrestacaoServico", 1, 36, 1, p.CEP);
    // The access key is handed over as a dfe::TSegredo, not as plain text, so this element
    // bypasses CampoSimples, which takes a QVariant. Keep the wrapper when changing this call.
    Gerador.wCampoNFSe(tcStr, QString(), QStringLiteral("ChaveAutenticacao"), 1, 36, 1,
                       dfe::TSegredo{n.Prestador.ChaveAcesso});
    CampoSimples(tcStr, "CidadePrestacaoServico", 1, 36, 1, p.xMunicipio);
    CampoSimples(tcStr, "EnderecoPrestacaoServico", 1, 36, 1, p.Endereco);
    CampoSimples(tcStr, "EstadoPrestacaoServico", 1, 36, 1, p.UF);
    // The flag is inverted: Producao with the text "1" gives "false", anything else gives "true".
    CampoSimples(tcStr, "Homologacao", 4, 5, 1, Booleano(NfseSimNaoToText(n.Producao) != QLatin1String("1")));
    CampoSimples(tcStr, "InformacoesAdicionais", 0, 2300, 0, n.OutrasInformacoes);
    CampoSimples(tcStr, "NotificarTomadorPorEmail", 5, 5, 1, Booleano(!n.Tomador.Contato.Email.isEmpty()));
    CampoSimples(tcStr, "SubstituicaoTributaria", 5, 5, 1, Booleano(false));
    // Without a document the whole Tomador group is left out, even if a name or address is
    // present. TomadorEstrangeiro below is written in either case.
    if (!n.Tomador.IdentificacaoTomador.CpfCnpj.isEmpty()) GerarTomador();
    CampoSimples(tcStr, "TomadorEstrangeiro", 5, 5, 1, Booleano(PaisEstrangeiro(n.Tomador.Endereco.xPais)));
    CampoSimples(tcDe2, "Valor", 1, 15, 1, Reais(v.ValorServicos));
    CampoSimples(tcDe2, "ValorCSLL", 1, 15, 0, Reais(v.ValorCsll));
    CampoSimples(tcDe2, "ValorCOFINS", 1, 15, 0, Reais(v.ValorCofins));
    CampoSimples(tcDe2, "ValorDeducao", 1, 15, 1, Reais(v.ValorDeducoes));
    CampoSimples(tcDe2, "ValorINSS", 1, 15, 0, Reais(v.ValorInss));
    CampoSimples(tcDe2, "ValorIR", 1, 15, 0, Reais(v.ValorIr));
    CampoSimples(tcDe2, "ValorOutrosImpostos", 1, 15, 0, Reais(v.OutrasRetencoes));
    CampoSimples(tcDe2, "ValorPisPasep", 1, 15, 0, Reais(v.ValorPis));
    // Back to the prefix under which NotaFiscal was opened, so that the closing tag matches.
    Gerador.Prefixo = QStringLiteral("rgm:");
    Grupo("/NotaFiscal");
}

void TNFSeW_EGoverneISS::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    const QString documento = t.IdentificacaoTomador.CpfCnpj;
    const QString fone = rvd::OnlyNumber(t.Contato.Telefone);
    // The area code goes apart: eleven digits carry a three-digit one (optional), ten a two-digit
    // one; any other count leaves it empty.
    QString ddd;
    int ocorrenciasDdd = 1;
    if (fone.length() == 11) {
        ddd = fone.left(3);
        ocorrenciasDdd = 0;
    } else if (fone.length() == 10) {
        ddd = fone.left(2);
    }
    Grupo("Tomador");
    // Set after Tomador is opened: the group carries "rgm1:", while its fields and the Endereco
    // group carry "rgm2:".
    Gerador.Prefixo = QStringLiteral("rgm2:");
    // Both go, the one that does not apply empty; the length counts the punctuation.
    CampoSimples(tcStr, "CNPJ", 1, 14, 1, documento.length() > 11 ? documento : QString());
    CampoSimples(tcStr, "CPF", 1, 14, 1, documento.length() <= 11 ? documento : QString());
    CampoSimples(tcStr, "DDD", 0, 3, ocorrenciasDdd, ddd);
    CampoSimples(tcStr, "Email", 1, 120, 1, t.Contato.Email);
    Grupo("Endereco");
    CampoSimples(tcStr, "Bairro", 1, 50, 1, e.Bairro);
    CampoSimples(tcStr, "CEP", 1, 8, 1, rvd::OnlyNumber(e.CEP));
    CampoSimples(tcStr, "Cidade", 1, 50, 1, e.xMunicipio);
    CampoSimples(tcStr, "Complemento", 1, 30, 0, e.Complemento);
    CampoSimples(tcStr, "Estado", 1, 8, 1, e.UF);
    CampoSimples(tcStr, "Logradouro", 1, 50, 1, e.Endereco);
    CampoSimples(tcStr, "Numero", 1, 9, 1, e.Numero);
    CampoSimples(tcStr, "Pais", 1, 8, 1, e.xPais);
    CampoSimples(tcStr, "TipoLogradouro", 0, 10, 1, e.TipoLogradouro);
    Grupo("/Endereco");
    CampoSimples(tcStr, "InscricaoMunicipal", 1, 11, 0, t.IdentificacaoTomador.InscricaoMunicipal);
    CampoSimples(tcStr, "Nome", 1, 120, 1, t.RazaoSocial);
    // The last eight digits, without the area code: "1133334444" gives "33334444" here and "11" in
    // DDD. A shorter number goes whole.
    CampoSimples(tcStr, "Telefone", 0, 8, 1, fone.right(8));
    // Restored before the closing tag, which must match the opening one, and left in force for the
    // fields GerarCorpo writes next.
    Gerador.Prefixo = QStringLiteral("rgm1:");
    Grupo("/Tomador");
}

} // namespace nfse
