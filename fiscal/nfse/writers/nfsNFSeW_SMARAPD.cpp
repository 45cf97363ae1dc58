// The SMARAPD RPS.

#include "fiscal/nfse/writers/nfsNFSeW_SMARAPD.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/Currency.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDatVcto;
using dfe::tcDe2;
using dfe::tcStr;

const TNFSeWClass::TMoldura* TNFSeW_SMARAPD::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.DefinePrefixo = false;
        r.SeparadorDecimal = QLatin1Char(',');
        r.Raiz = QStringLiteral("tbnfd");
        r.RegraID = TRegraID::DigitosNumeroSerie;
        return r;
    }();
    return &m;
}

// The layout has no namespace: neither a prefix nor an attribute, whatever the settings hold.
void TNFSeW_SMARAPD::AplicarOpcoes()
{
    Gerador.Prefixo.clear();
    Atributo.clear();
}

void TNFSeW_SMARAPD::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    Grupo("nfd");
    C(tcStr, "numeronfd", 1, 12, QStringLiteral("0"));
    C(tcStr, "codseriedocumento", 1, 12, n.IdentificacaoRps.Serie);
    C(tcStr, "codnaturezaoperacao", 1, 12, NfseNaturezaOperacaoToText(n.NaturezaOperacao));
    C(tcStr, "codigocidade", 1, 12, QStringLiteral("3"));
    C(tcStr, "inscricaomunicipalemissor", 1, 11, n.Prestador.InscricaoMunicipal);
    C(tcDatVcto, "dataemissao", 1, 21, n.DataEmissao);
    GerarTomador();
    C(tcStr, "observacao", 1, 500, n.OutrasInformacoes);
    GerarFaturas();
    GerarServicos();
    GerarTransporteTributos();
    C(tcStr, "tributadonomunicipio", 1, 5, QStringLiteral("true"));
    C(tcStr, "numerort", 1, 2, n.IdentificacaoRps.Numero);
    C(tcStr, "codigoseriert", 1, 2, QStringLiteral("17"));
    C(tcDatVcto, "dataemissaort", 1, 21, n.DataEmissaoRps);
    if (!n.Competencia.isEmpty()) C(tcStr, "fatorgerador", 1, 21, n.Competencia);
    Grupo("/nfd");
}

void TNFSeW_SMARAPD::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    const QString documento = rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj);
    C(tcStr, "razaotomador", 1, 120, t.RazaoSocial);
    C(tcStr, "tppessoa", 1, 120, documento.length() == 11 ? QStringLiteral("F") : QStringLiteral("J"));
    // A taker abroad is a second type after the first: the provider reads both.
    if (e.CodigoMunicipio == QLatin1String("9999999")) C(tcStr, "tppessoa", 1, 120, QStringLiteral("O"));
    C(tcStr, "nomefantasiatomador", 1, 120, t.RazaoSocial);
    C(tcStr, "enderecotomador", 1, 50, e.Endereco);
    C(tcStr, "numeroendereco", 1, 50, e.Numero);
    C(tcStr, "cidadetomador", 1, 50, CidadeTomador(e));
    C(tcStr, "estadotomador", 1, 50, e.UF);
    C(tcStr, "paistomador", 1, 50, e.xPais);
    C(tcStr, "fonetomador", 1, 60, t.Contato.Telefone);
    C(tcStr, "faxtomador", 1, 60, QString());
    C(tcStr, "ceptomador", 1, 8, rvd::OnlyNumber(e.CEP));
    C(tcStr, "bairrotomador", 1, 50, e.Bairro);
    C(tcStr, "emailtomador", 1, 60, t.Contato.Email);
    C(tcStr, "cpfcnpjtomador", 1, 14, documento);
    C(tcStr, "inscricaoestadualtomador", 1, 14, rvd::OnlyNumber(t.IdentificacaoTomador.InscricaoEstadual));
    C(tcStr, "inscricaomunicipaltomador", 1, 14, rvd::OnlyNumber(t.IdentificacaoTomador.InscricaoMunicipal));
}

void TNFSeW_SMARAPD::GerarFaturas()
{
    const TParcelasCollection& parcelas = NFSe->CondicaoPagamento.Parcelas;
    Grupo("tbfatura");
    for (int i = 0; i < parcelas.Count(); ++i) {
        const TParcelasCollectionItem& p = parcelas[i];
        Grupo("fatura");
        C(tcStr, "numfatura", 1, 12, QString::number(p.Parcela));
        C(tcDatVcto, "vencimentofatura", 1, 12, p.DataVencimento);
        C(tcDe2, "valorfatura", 1, 12, Reais(p.Valor));
        Grupo("/fatura");
    }
    Grupo("/tbfatura");
}

void TNFSeW_SMARAPD::GerarServicos()
{
    const TDadosServico& s = NFSe->Servico;
    const QString retido =
        s.Valores.IssRetido == TnfseIssRetido::irRetido ? QStringLiteral("True") : QStringLiteral("False");
    Grupo("tbservico");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("servico");
        C(tcDe2, "quantidade", 1, 15, it.Quantidade.ToDouble());
        C(tcStr, "descricao", 1, 255, it.Descricao);
        C(tcStr, "codatividade", 1, 20, it.CodLCServ);
        C(tcDe2, "valorunitario", 1, 15, Reais(it.ValorUnitario));
        C(tcDe2, "aliquota", 1, 15, it.Aliquota);
        C(tcStr, "impostoretido", 1, 5, retido);
        Grupo("/servico");
    }
    Grupo("/tbservico");
}

void TNFSeW_SMARAPD::GerarTransporteTributos()
{
    const TNFSe& n = *NFSe;
    const TDadosTransportadora& tr = n.Transportadora;
    const TValores& v = n.Servico.Valores;
    C(tcStr, "razaotransportadora", 1, 255, tr.xNomeTrans);
    C(tcStr, "cpfcnpjtransportadora", 1, 20, rvd::OnlyNumber(tr.xCpfCnpjTrans));
    C(tcStr, "enderecotransportadora", 1, 255, tr.xEndTrans);
    C(tcStr, "tipofrete", 1, 255, QStringLiteral("2"));
    C(tcStr, "quantidade", 1, 255, QString());
    C(tcStr, "especie", 1, 255, QString());
    C(tcStr, "pesoliquido", 1, 255, QStringLiteral("0"));
    C(tcStr, "pesobruto", 1, 255, QStringLiteral("0"));
    C(tcDe2, "pis", 1, 2, Reais(v.ValorPis));
    C(tcDe2, "cofins", 1, 2, Reais(v.ValorCofins));
    C(tcDe2, "csll", 1, 2, Reais(v.ValorCsll));
    C(tcDe2, "irrf", 1, 2, Reais(v.ValorIr));
    C(tcDe2, "inss", 1, 2, Reais(v.ValorInss));
    C(tcStr, "descdeducoesconstrucao", 1, 500, v.JustificativaDeducao);
    C(tcDe2, "totaldeducoesconstrucao", 1, 2, Reais(v.ValorDeducoes));
    // The second pair only for a deduction; its amount in the fixed Brazilian form, whatever
    // the machine's locale.
    const bool deducao = v.ValorDeducoes > Currency();
    C(tcStr, "descdeducoesconstrucao", 1, 255, deducao ? v.JustificativaDeducao : QString());
    C(tcStr, "totaldeducoesconstrucao", 1, 15,
      deducao ? rtl::FormatCurr(QStringLiteral("0.00"), rtl::RoundCents(v.ValorDeducoes)) : QString());
}

} // namespace nfse
