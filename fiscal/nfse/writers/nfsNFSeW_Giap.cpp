// The Giap RPS.

#include "fiscal/nfse/writers/nfsNFSeW_Giap.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDatVcto;
using dfe::tcDe2;
using dfe::tcStr;

// The lambda fills the frame once, on the first call, and every later call returns the same static
// object, so nothing in it may depend on the note being written. The root name is given here,
// which is why GerarCorpo opens no root and writes just the groups inside it.
const TNFSeWClass::TMoldura* TNFSeW_Giap::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.SeparadorDecimal = QLatin1Char('.');
        r.Raiz = QStringLiteral("notaFiscal");
        r.RegraID = TRegraID::DigitosNumeroSerie;
        return r;
    }();
    return &m;
}

// The calls run in the order in which the groups appear in the document. Each method opens and
// closes its own group, so none of them leaves a group open for the next.
void TNFSeW_Giap::GerarCorpo()
{
    GerarPrestador();
    GerarLocalServico();
    GerarTomador();
    GerarDetalhe();
}

void TNFSeW_Giap::GerarPrestador()
{
    const TNFSe& n = *NFSe;
    Grupo("dadosPrestador");
    C(tcDatVcto, "dataEmissao", 1, 21, n.DataEmissaoRps);
    C(tcStr, "im", 1, 11, n.Prestador.InscricaoMunicipal);
    C(tcStr, "numeroRps", 1, 11, n.IdentificacaoRps.Numero);
    // The note's own data once the provider gave them.
    if (!n.Numero.trimmed().isEmpty()) C(tcStr, "numeroNota", 1, 11, n.Numero);
    // The trim is used for the test alone: a value of blanks leaves the element out, while a real
    // one is written as the note holds it.
    if (!n.CodigoVerificacao.trimmed().isEmpty()) C(tcStr, "codigoVerificacao", 1, 11, n.CodigoVerificacao);
    if (!n.Link.trimmed().isEmpty()) C(tcStr, "link", 1, 11, n.Link);
    Grupo("/dadosPrestador");
}

// The place of service is the provider's address.
void TNFSeW_Giap::GerarLocalServico()
{
    // The address comes from PrestadorServico, whereas the registration in GerarPrestador comes
    // from Prestador: the note keeps the two apart, and both have to be filled.
    const TEndereco& e = NFSe->PrestadorServico.Endereco;
    Grupo("dadosServico");
    C(tcStr, "bairro", 1, 25, e.Bairro);
    C(tcStr, "cep", 1, 9, rvd::OnlyNumber(e.CEP));
    C(tcStr, "cidade", 1, 30, e.xMunicipio);
    C(tcStr, "complemento", 1, 30, e.Complemento);
    C(tcStr, "logradouro", 1, 50, e.Endereco);
    C(tcStr, "numero", 1, 10, e.Numero);
    C(tcStr, "pais", 1, 9, e.xPais);
    C(tcStr, "uf", 1, 2, e.UF);
    Grupo("/dadosServico");
}

void TNFSeW_Giap::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    // Reduced to digits before use, because tipoDoc below is chosen by the length and punctuation
    // would spoil the count.
    const QString documento = rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj);
    Grupo("dadosTomador");
    C(tcStr, "bairro", 1, 50, e.Bairro);
    C(tcStr, "cep", 1, 9, rvd::OnlyNumber(e.CEP));
    C(tcStr, "cidade", 1, 50, CidadeTomador(e));
    C(tcStr, "complemento", 1, 60, e.Complemento);
    C(tcStr, "documento", 1, 14, documento);
    C(tcStr, "email", 1, 60, t.Contato.Email);
    C(tcStr, "ie", 1, 14, rvd::OnlyNumber(t.IdentificacaoTomador.InscricaoEstadual));
    C(tcStr, "logradouro", 1, 50, e.Endereco);
    C(tcStr, "nomeTomador", 1, 120, t.RazaoSocial);
    C(tcStr, "numero", 1, 50, e.Numero);
    C(tcStr, "pais", 1, 50, e.xPais);
    // Eleven digits, the length of a CPF, give F; every other length gives J, an empty document
    // included.
    C(tcStr, "tipoDoc", 1, 120, documento.length() == 11 ? QStringLiteral("F") : QStringLiteral("J"));
    C(tcStr, "uf", 1, 50, e.UF);
    Grupo("/dadosTomador");
}

void TNFSeW_Giap::GerarDetalhe()
{
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    const TValores& v = s.Valores;
    Grupo("detalheServico");
    C(tcDe2, "cofins", 1, 2, Reais(v.ValorCofins));
    C(tcDe2, "csll", 1, 2, Reais(v.ValorCsll));
    C(tcDe2, "deducaoMaterial", 1, 2, Reais(v.ValorDeducoes));
    C(tcDe2, "descontoIncondicional", 1, 2, Reais(v.DescontoIncondicionado));
    C(tcDe2, "inss", 1, 2, Reais(v.ValorInss));
    C(tcDe2, "ir", 1, 2, Reais(v.ValorIr));
    C(tcDe2, "issRetido", 1, 2, Reais(v.ValorIssRetido));
    // The item group is nested between issRetido and obs; obs and pisPasep belong to
    // detalheServico again, so the closing of item must stay ahead of them.
    Grupo("item");
    C(tcDe2, "aliquota", 1, 15, v.Aliquota);
    C(tcStr, "cnae", 1, 8, rvd::OnlyNumber(s.CodigoCnae));
    C(tcStr, "codigo", 1, 4, rvd::OnlyNumber(s.ItemListaServico));
    // Semicolons stand for line breaks in the model's text: "a;b" goes out as a, QuebradeLinha, b.
    // The text is copied first because replace changes the string it is called on and the note is
    // const here.
    C(tcStr, "descricao", 1, 4000, QString(s.Discriminacao).replace(QLatin1Char(';'), QuebradeLinha));
    C(tcDe2, "valor", 1, 15, Reais(v.ValorServicos));
    Grupo("/item");
    C(tcStr, "obs", 1, 4000, n.OutrasInformacoes);
    C(tcDe2, "pisPasep", 1, 2, Reais(v.ValorPis));
    Grupo("/detalheServico");
}

} // namespace nfse
