// The IPM RPS, for issuing and for cancelling.

#include "fiscal/nfse/writers/nfsNFSeW_IPM.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDatVcto;
using dfe::tcDe2;
using dfe::tcDe3;
using dfe::tcDe6;
using dfe::tcInt;
using dfe::tcStr;

namespace nfse_escritor_ipm {

// The codes do not follow the order of the cases: 4 is the debit card and 5 the credit card, 2 is
// payment by instalments and 3 payment on presentation. A value outside the enumeration gives an
// empty text. There is no default branch, so a compiler that checks switches can point out a new
// enumerator.
QString CodigoPagamento(TnfseCondicaoPagamento c)
{
    using enum TnfseCondicaoPagamento;
    switch (c) {
    case cpAVista: return QStringLiteral("1");
    case cpNaApresentacao: return QStringLiteral("3");
    case cpAPrazo: return QStringLiteral("2");
    case cpCartaoCredito: return QStringLiteral("5");
    case cpCartaoDebito: return QStringLiteral("4");
    }
    return QString();
}

// Decides the cancelling form of the document in GerarNf and GerarTomador. GerarCorpo does not use
// it for the payment: there it asks for srNormal.
bool Cancelado(const TNFSe& n) { return n.Status == TnfseStatusRPS::srCancelado; }

} // namespace nfse_escritor_ipm

using namespace nfse_escritor_ipm;

// No Raiz is set, because GerarCorpo opens and closes the nfse root itself in order to put the
// identifier on it. The object is built once and shared, so it holds layout settings and nothing
// from a note.
const TNFSeWClass::TMoldura* TNFSeW_IPM::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.DefinePrefixo = false;
        r.SeparadorDecimal = QLatin1Char(',');
        r.RegraID = TRegraID::NumeroRps;
        // The root's only attribute is named by it.
        r.ExigeIdentificador = true;
        return r;
    }();
    return &m;
}

// The layout has no namespace prefix, whatever Prefixo4 holds.
void TNFSeW_IPM::AplicarOpcoes() { Gerador.Prefixo.clear(); }

// Writes the whole document, root included, for issuing and cancelling alike; the differences lie
// in the status tests here, in GerarNf and in GerarTomador. The order of the calls is the order of
// the groups.
void TNFSeW_IPM::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    // The attribute is appended to the group name as text, so the closing call at the end names
    // the bare /nfse.
    Gerador.wGrupo(QStringLiteral("nfse") + AtributoXml(Identificador, n.InfID.ID));
    // The test mark appears just for a note explicitly set to non-production; in production the
    // element is absent rather than 0.
    if (n.Producao == TnfseSimNao::snNao) Campo(tcStr, "#1", "nfse_teste", 1, 1, 1, QStringLiteral("1"), "1");
    GerarRps();
    GerarNf();
    GerarPrestador();
    GerarTomador();
    GerarItens();
    // Asked as "is normal", not as "is not cancelled", so any other status would leave the payment
    // out too.
    if (n.Status == TnfseStatusRPS::srNormal) GerarFormaPagamento();
    Gerador.wGrupo(QStringLiteral("/nfse"));
}

void TNFSeW_IPM::GerarRps()
{
    const TNFSe& n = *NFSe;
    bool ok = false;
    // The whole group is left out unless the number is a positive integer: "", "0" and "A12" all
    // return here. The parsed value serves this test alone; "0012" passes and is written with its
    // zeros.
    const qlonglong numero = n.IdentificacaoRps.Numero.trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) return;
    Grupo("rps");
    Campo(tcStr, "#2", "nro_recibo_provisorio", 1, 12, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Campo(tcStr, "#3", "serie_recibo_provisorio", 1, 2, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Campo(tcStr, "#4", "data_emissao_recibo_provisorio", 1, 10, 1,
          rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), n.DataEmissaoRps), "Data de emissão");
    // Minutes are nn in this format language, since mm means the month. Date and time are two
    // halves of the same DataEmissaoRps.
    Campo(tcStr, "#5", "hora_emissao_recibo_provisorio", 1, 8, 1,
          rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), n.DataEmissaoRps), "Hora de emissão");
    Grupo("/rps");
}

void TNFSeW_IPM::GerarNf()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    Grupo("nf");
    // Marks the document as a cancellation and names the note to cancel, by the number of the note
    // and not by that of the RPS. Both elements come first in the group, ahead of the amounts.
    if (Cancelado(n)) {
        Campo(tcStr, "#6", "situacao", 1, 1, 1, QStringLiteral("C"), "");
        Campo(tcStr, "#7", "numero", 0, 9, 1, n.Numero, "");
    }
    Campo(tcDe2, "#8", "valor_total", 1, 15, 1, Reais(v.ValorServicos), "Valor do Serviço");
    Campo(tcDe2, "#9", "valor_desconto", 1, 15, 0, Reais(v.DescontoIncondicionado), "Valor do desconto");
    Campo(tcDe2, "#10", "valor_ir", 1, 15, 0, Reais(v.ValorIr), "");
    Campo(tcDe2, "#11", "valor_inss", 1, 15, 0, Reais(v.ValorInss), "");
    Campo(tcDe2, "#12", "valor_contribuicao_social", 1, 15, 0, Reais(v.ValorCsll), "");
    Campo(tcDe2, "#13", "valor_pis", 1, 15, 0, Reais(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#14", "valor_cofins", 1, 15, 0, Reais(v.ValorCofins), "Valor do COFINS");
    Campo(tcStr, "#15", "observacao", 1, 1000, 0, n.OutrasInformacoes, "Outras Informações");
    Grupo("/nf");
}

void TNFSeW_IPM::GerarPrestador()
{
    const TNFSe& n = *NFSe;
    Grupo("prestador");
    // The document number comes from Prestador, the city from the address in PrestadorServico;
    // both parts of the note must be filled.
    Campo(tcStr, "#16", "cpfcnpj", 11, 14, 1, rvd::OnlyNumber(n.Prestador.Cnpj), "CNPJ(MF)");
    Campo(tcStr, "#17", "cidade", 1, 9, 1, n.PrestadorServico.Endereco.CodigoMunicipio, "");
    Grupo("/prestador");
}

// Writes a foreign or a domestic taker. The two cases differ in the elements up to "tipo" and
// "pais"; everything from "cpfcnpj" on is common to both.
void TNFSeW_IPM::GerarTomador()
{
    const TNFSe& n = *NFSe;
    const TDadosTomador& t = n.Tomador;
    const QString digitos = rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj);
    const QString estrangeiro = t.IdentificacaoTomador.DocTomadorEstrangeiro.trimmed();
    Grupo("tomador");
    // The taker's own flag: the provider's address says nothing of the taker's.
    if (!Cancelado(n))
        Campo(tcStr, "#18", "endereco_informado", 1, 1, 0,
              t.Endereco.EnderecoInformado ? QStringLiteral("S") : QStringLiteral("N"), "");
    // A taker is foreign when a foreign document is given, whatever the country in the address
    // says. A document of blanks was trimmed to empty above and counts as none.
    if (!estrangeiro.isEmpty()) {
        Campo(tcStr, "#19", "identificador", 1, 20, 1, estrangeiro, "");
        Campo(tcStr, "#20", "tipo", 1, 1, 1, QStringLiteral("E"), "");
        // The model holds no foreign state: the provider's required element goes out empty.
        Campo(tcStr, "#21", "estado", 1, 100, 1, QString(), "");
        Campo(tcStr, "#22", "pais", 1, 100, 1, t.Endereco.xPais, "");
    } else {
        // Fourteen digits, the length of a CNPJ, give J; every other length gives F, an empty
        // document included. The count needs the digits alone, hence OnlyNumber above.
        Campo(tcStr, "#20", "tipo", 1, 1, 1, digitos.length() == 14 ? QStringLiteral("J") : QStringLiteral("F"), "");
    }
    Campo(tcStr, "#23", "cpfcnpj", 1, 14, 1, digitos, "CNPJ(MF)");
    // A registration written in words, such as ISENTO, has no digits and becomes empty; the
    // minimum length of 0 allows for that.
    Campo(tcStr, "#24", "ie", 0, 16, 1, rvd::OnlyNumber(t.IdentificacaoTomador.InscricaoEstadual),
          "Inscrição Estadual");
    Campo(tcStr, "#25", "nome_razao_social", 1, 100, 1, t.RazaoSocial, "Razão Social ou Nome");
    Campo(tcStr, "#26", "sobrenome_nome_fantasia", 0, 100, 1, QString(), "");
    Campo(tcStr, "#27", "logradouro", 1, 70, 0, t.Endereco.Endereco, "Logradouro");
    Campo(tcStr, "#28", "email", 1, 100, 0, t.Contato.Email, "");
    Campo(tcStr, "#29", "numero_residencia", 1, 8, 0, t.Endereco.Numero, "Número");
    Campo(tcStr, "#30", "complemento", 0, 50, 0, t.Endereco.Complemento, "Complemento (Endereço)");
    Campo(tcStr, "#31", "bairro", 0, 30, 0, t.Endereco.Bairro, "Bairro");
    Campo(tcStr, "#32", "cidade", 1, 9, 0, t.Endereco.CodigoMunicipio, "");
    Campo(tcStr, "#33", "cep", 1, 8, 0, rvd::OnlyNumber(t.Endereco.CEP), "");
    Campo(tcStr, "#34", "ddd_fone_comercial", 0, 3, 0, t.Contato.DDD, "DDD");
    Campo(tcStr, "#35", "fone_comercial", 0, 9, 0, t.Contato.Telefone, "");
    Grupo("/tomador");
}

// Writes one "lista" for each item, mixing the item's own values with those of the whole service.
// The itens group is written even when the list is empty.
void TNFSeW_IPM::GerarItens()
{
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    // Taxed in the provider's municipality or not, unless the document names the code itself.
    QString tributa = s.CodigoTributacaoMunicipio;
    // Settled once before the loop, so every line carries the same value. The provider's code is
    // text and the place of incidence a number, hence the conversion: "4205407" against 4205407
    // gives 1, while an empty provider code matches no number and gives 0.
    if (tributa.isEmpty())
        tributa = n.PrestadorServico.Endereco.CodigoMunicipio == QString::number(s.MunicipioIncidencia)
                      ? QStringLiteral("1")
                      : QStringLiteral("0");
    Grupo("itens");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("lista");
        Campo(tcStr, "#36", "tributa_municipio_prestador", 1, 1, 1, tributa, "");
        Campo(tcStr, "#37", "codigo_local_prestacao_servico", 1, 9, 1, s.CodigoMunicipio, "");
        Campo(tcStr, "#38", "unidade_codigo", 1, 9, 0, NfseUnidadeToText(it.TipoUnidade), "");
        Campo(tcDe3, "#39", "unidade_quantidade", 1, 15, 0, it.Quantidade.ToDouble(), "");
        Campo(tcDe6, "#40", "unidade_valor_unitario", 1, 30, 0, it.ValorUnitario.ToDouble(), "");
        // The dot of the code is dropped: "14.01" goes out as 1401.
        Campo(tcStr, "#41", "codigo_item_lista_servico", 1, 9, 1, rvd::OnlyNumber(it.ItemListaServico), "");
        // A line without a description takes the text of the whole service, so several such lines
        // repeat the same text.
        Campo(tcStr, "#42", "descritivo", 1, 1000, 1, it.Descricao.isEmpty() ? s.Discriminacao : it.Descricao, "");
        // A rate of 0 on the line means not given: 0 on the line and 3 on the service write 3,
        // while 2 on the line writes 2.
        Campo(tcDe2, "#43", "aliquota_item_lista_servico", 1, 15, 1,
              it.Aliquota != 0 ? it.Aliquota : s.Valores.Aliquota, "");
        Campo(tcStr, "#44", "situacao_tributaria", 1, 4, 1, NfseNaturezaOperacaoToText(n.NaturezaOperacao), "");
        Campo(tcDe2, "#45", "valor_tributavel", 1, 15, 1, Reais(it.ValorServicos), "");
        Campo(tcDe2, "#46", "valor_deducao", 1, 15, 0, Reais(it.ValorDeducoes), "");
        // Whether tax is withheld is read from the service, how much from the line. With a
        // withheld total of 50.00 the line's own ISS is written; with a total of 0 the value
        // passed is 0.0, even if the line has an ISS amount.
        Campo(tcDe2, "#47", "valor_issrf", 1, 15, 0, s.Valores.ValorIssRetido > Currency(0) ? Reais(it.ValorIss) : 0.0,
              "Valor do Imposto sobre Serviço");
        Grupo("/lista");
    }
    Grupo("/itens");
}

// Reached for normal documents only. The payment type is written in any case, the instalments when
// the condition counts at least one.
void TNFSeW_IPM::GerarFormaPagamento()
{
    const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    Grupo("forma_pagamento");
    Campo(tcStr, "#48", "tipo_pagamento", 1, 9, 1, CodigoPagamento(c.Condicao), "");
    // QtdParcela decides whether the group appears, but the list decides how many instalments it
    // holds: a count of 3 with two entries in the list writes two.
    if (c.QtdParcela > 0) {
        Grupo("parcelas");
        for (int i = 0; i < c.Parcelas.Count(); ++i) {
            const TParcelasCollectionItem& p = c.Parcelas[i];
            Grupo("parcela");
            // The number stored in the instalment, not its position in the list.
            Campo(tcInt, "#55", "numero", 1, 3, 1, p.Parcela, "");
            Campo(tcDatVcto, "#55", "data_vencimento", 10, 10, 1, p.DataVencimento, "");
            Campo(tcDe2, "#55", "valor", 1, 18, 1, Reais(p.Valor), "");
            Grupo("/parcela");
        }
        Grupo("/parcelas");
    }
    Grupo("/forma_pagamento");
}

} // namespace nfse
