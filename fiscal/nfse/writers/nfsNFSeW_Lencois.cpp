// The Lencois RPS.

#include "fiscal/nfse/writers/nfsNFSeW_Lencois.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcDe6;
using dfe::tcInt;
using dfe::tcStr;

namespace {

// The layout's integers: a text that is none goes as 0, as the provider's own program does.
qlonglong InteiroLencois(const QString& s)
{
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

const TNFSeWClass::TMoldura* TNFSeW_Lencois::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.DefTiposDeServicoEnviar = TDefTipos::Sempre;
        r.AtributoNamespace = true;
        r.Raiz = QStringLiteral("Nota");
        r.RaizComAtributo = true;
        r.RegraID = TRegraID::DigitosNumeroSerie;
        return r;
    }();
    return &m;
}

void TNFSeW_Lencois::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    C(tcStr, "Versao", 1, 30, 1, QStringLiteral("1.1"));
    C(tcStr, "InscricaoMunicipal", 1, 5, 1, n.Prestador.InscricaoMunicipal);
    Grupo("PASNF");
    C(tcInt, "Numero", 1, 5, 1, InteiroLencois(n.Numero));
    C(tcDat, "Data", 10, 10, 1, n.DataEmissao);
    Grupo("/PASNF");
    GerarTomador();
    if (!n.Servico.CodigoMunicipio.isEmpty())
        C(tcInt, "CidadeExecucao", 1, 7, 1, InteiroLencois(n.Servico.CodigoMunicipio));
    C(tcStr, "Descricao", 1, 1000, 1, n.Servico.Descricao);
    GerarValores();
}

void TNFSeW_Lencois::GerarTomador()
{
    const TNFSe& n = *NFSe;
    const TDadosTomador& t = n.Tomador;
    const TEndereco& e = t.Endereco;
    if (t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && e.Endereco.isEmpty() &&
        t.Contato.Telefone.isEmpty() && t.Contato.Email.isEmpty()) {
        C(tcStr, "Tomador", 0, 1, 1, QString());
        return;
    }
    Grupo("Tomador");
    if (e.UF != QLatin1String("EX")) C(tcStr, "CPF_CNPJ", 11, 14, 1, rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj));
    C(tcStr, "Nome", 1, 50, 0, t.RazaoSocial);
    Grupo("Endereco");
    C(tcStr, "Logradouro", 1, 95, 1, e.Endereco);
    C(tcStr, "Numero", 1, 15, 1, e.Numero);
    C(tcStr, "Complemento", 1, 20, 1, e.Complemento);
    C(tcStr, "Bairro", 1, 75, 1, e.Bairro);
    C(tcStr, "Municipio", 7, 7, 1, rvd::OnlyNumber(e.CodigoMunicipio));
    Grupo("/Endereco");
    if (!t.Contato.Email.isEmpty()) C(tcStr, "Email", 1, 50, 0, t.Contato.Email);
    // Whether the provider is a person, as the provider's schema asks it here.
    C(tcStr, "Particular", 1, 1, 1,
      rvd::OnlyNumber(n.Prestador.Cnpj).length() <= 11 ? QStringLiteral("1") : QStringLiteral("0"));
    Grupo("/Tomador");
}

void TNFSeW_Lencois::GerarValores()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    C(tcDe2, "ValorTotal", 1, 15, 1, Reais(v.ValorServicos));
    C(tcDe2, "ValorDeducao", 1, 15, 1, Reais(v.ValorDeducoes));
    C(tcDe6, "Aliquota", 1, 7, 1, v.Aliquota);
    if (n.OptanteSimplesNacional == TnfseSimNao::snNao) {
        C(tcDe2, "ValorPIS", 1, 15, 1, Reais(v.ValorPis));
        C(tcDe2, "ValorCOFINS", 1, 15, 1, Reais(v.ValorCofins));
    }
    C(tcDe2, "RetencaoIRRF", 1, 15, 1, Reais(v.ValorIr));
    C(tcDe2, "RetencaoINSS", 1, 15, 1, Reais(v.ValorInss));
    C(tcDe2, "RetencaoPIS", 1, 15, 1, Reais(v.ValorPis));
    C(tcDe2, "RetencaoCOFINS", 1, 15, 1, Reais(v.ValorCofins));
    C(tcDe2, "RetencaoCSLL", 1, 15, 1, Reais(v.ValorCsll));
    C(tcInt, "EnviarEmail", 1, 1, 1, 1);
    C(tcInt, "TributacaoISS", 1, 2, 1, 0);
    if (n.Servico.MunicipioIncidencia > 0) {
        Grupo("RecolhimentoFora");
        C(tcDe6, "Aliquota", 1, 8, 1, v.Aliquota);
        C(tcInt, "Obrigacao", 1, 1, 1, n.Servico.ResponsavelRetencao == TnfseResponsavelRetencao::rrTomador ? 1 : 0);
        Grupo("/RecolhimentoFora");
    }
}

} // namespace nfse
