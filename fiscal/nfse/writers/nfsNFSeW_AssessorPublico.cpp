// The AssessorPublico RPS.

#include "fiscal/nfse/writers/nfsNFSeW_AssessorPublico.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcHor;
using dfe::tcStr;

// Writes one RPS as a flat NOTA record: Moldura names the root element and GerarCorpo fills it
// from the NFSe object. The header comes first, then the taker, the federal taxes and a SERVICOS
// group with one SERVICO per item. Single values go through C, which fixes the size limits, while
// the nested groups are opened and closed on Gerador directly. The frame is a static built on the
// first call and shared by the instances, so nothing taken from a document may go into it.
const TNFSeWClass::TMoldura* TNFSeW_AssesorPublico::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.Raiz = QStringLiteral("NOTA");
        r.AjustarRegistros = false;
        return r;
    }();
    return &m;
}

void TNFSeW_AssesorPublico::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    const TValores& v = s.Valores;
    const TDadosTomador& t = n.Tomador;
    C(tcStr, "LOTE", n.NumeroLote);
    C(tcStr, "SEQUENCIA", n.IdentificacaoRps.Numero);
    // Day, month and year with "/", the fixed Brazilian form, whatever the machine's locale.
    C(tcStr, "DATAEMISSAO", rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), n.DataEmissao));
    // Date and time both come from DataEmissao, split over two elements.
    C(tcHor, "HORAEMISSAO", n.DataEmissao);
    // The municipality code is text and the place of incidence a number, so the number is turned
    // into text before comparing. "3550308" against 3550308 gives "D"; an empty code against 0
    // compares "" with "0" and gives "F".
    C(tcStr, "LOCAL",
      s.CodigoMunicipio == QString::number(s.MunicipioIncidencia) ? QStringLiteral("D") : QStringLiteral("F"));
    C(tcStr, "SITUACAO", n.Situacao);
    // Only irRetido gives "S"; any other value of the enumeration falls to "N".
    C(tcStr, "RETIDO", v.IssRetido == TnfseIssRetido::irRetido ? QStringLiteral("S") : QStringLiteral("N"));
    C(tcStr, "ATIVIDADE", s.ItemListaServico);
    C(tcDe2, "ALIQUOTAAPLICADA", v.Aliquota);
    C(tcDe2, "DEDUCAO", Reais(v.ValorDeducoes));
    C(tcDe2, "IMPOSTO", Reais(v.ValorOutrasRetencoes));
    C(tcDe2, "RETENCAO", Reais(v.ValorIssRetido));
    C(tcStr, "OBSERVACAO", s.Discriminacao);
    C(tcStr, "CPFCNPJ", t.IdentificacaoTomador.CpfCnpj);
    C(tcStr, "RGIE", t.IdentificacaoTomador.InscricaoEstadual);
    C(tcStr, "NOMERAZAO", t.RazaoSocial);
    C(tcStr, "NOMEFANTASIA", t.RazaoSocial);
    C(tcStr, "MUNICIPIO", t.Endereco.CodigoMunicipio);
    C(tcStr, "BAIRRO", t.Endereco.Bairro);
    C(tcStr, "CEP", t.Endereco.CEP);
    C(tcStr, "PREFIXO", QStringLiteral("RUA"));
    C(tcStr, "LOGRADOURO", t.Endereco.Endereco);
    C(tcStr, "COMPLEMENTO", t.Endereco.Complemento);
    C(tcStr, "NUMERO", t.Endereco.Numero);
    C(tcStr, "DENTROPAIS", QStringLiteral("S"));
    C(tcDe2, "PIS", Reais(v.ValorPis));
    C(tcDe2, "COFINS", Reais(v.ValorCofins));
    C(tcDe2, "INSS", Reais(v.ValorInss));
    C(tcDe2, "IR", Reais(v.ValorIr));
    C(tcDe2, "CSLL", Reais(v.ValorCsll));
    Gerador.wGrupo(QStringLiteral("SERVICOS"));
    // With no items the loop writes nothing, and SERVICOS still goes out as an opened and closed
    // group.
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Gerador.wGrupo(QStringLiteral("SERVICO"));
        C(tcStr, "DESCRICAO", it.Descricao);
        C(tcDe2, "VALORUNIT", Reais(it.ValorUnitario));
        C(tcDe4, "QUANTIDADE", it.Quantidade.ToDouble());
        Gerador.wGrupo(QStringLiteral("/SERVICO"));
    }
    Gerador.wGrupo(QStringLiteral("/SERVICOS"));
}

} // namespace nfse
