// The Equiplano RPS.

#include "fiscal/nfse/writers/nfsNFSeW_Equiplano.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDatHor;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

// Writes one RPS under a prefixed rps root. GerarCorpo puts out the header, then the taker, the
// list of services, the two totals and the withheld taxes, in the order of the layout's numbering.
// GerarServicos relies on ItemSubItem to split the service code into the two numbers the layout
// asks for, and does so once for the whole document. The taker group may be missing, whereas the
// service list and the withholdings are written for each RPS. Moldura returns a static frame
// shared by the instances.
const TNFSeWClass::TMoldura* TNFSeW_Equiplano::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.Raiz = QStringLiteral("rps");
        r.RaizPrefixada = true;
        r.RegraID = TRegraID::DigitosNumeroSerie;
        return r;
    }();
    return &m;
}

TNFSeW_Equiplano::TItemSubItem TNFSeW_Equiplano::ItemSubItem(const QString& itemListaServico)
{
    bool ok = false;
    // Punctuation goes first, so "14.01" is read as 1401. Text without digits, or a number too
    // large for an int, clears ok.
    const int n = rvd::OnlyNumber(itemListaServico).toInt(&ok);
    // Rebuilt from the number, so a leading zero is gone before the digits are counted: "07.02"
    // gives "702".
    const QString s = QString::number(n);
    // Such a code has no sub-item: the required elements go out empty with their alerts.
    if (!ok || s.length() < 2) return {};
    // Below 1000 the item has one digit, otherwise two; at most two digits after it form the
    // sub-item. 702 splits into "7" and "02", sent as 7 and 2; 1401 splits into "14" and "01",
    // sent as 14 and 1.
    const qsizetype tamanhoItem = n < 1000 ? 1 : 2;
    // Read back as numbers, so leading zeros go.
    return {QString::number(s.left(tamanhoItem).toInt()), QString::number(s.mid(tamanhoItem, 2).toInt())};
}

void TNFSeW_Equiplano::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    bool ok = false;
    // Read as 64 bits because the element allows 15 digits, more than an int holds. Without
    // digits, or on overflow, the conversion fails and 0 is sent.
    const qlonglong numero = rvd::OnlyNumber(n.IdentificacaoRps.Numero).toLongLong(&ok);
    Campo(tcInt, "#1", "nrRps", 1, 15, 1, ok ? numero : 0, "Numero do RPS");
    Campo(tcStr, "#2", "nrEmissorRps", 1, 1, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Campo(tcDatHor, "#3", "dtEmissaoRps", 19, 19, 1, n.DataEmissao, "Data de emissão");
    Campo(tcStr, "#4", "stRps", 1, 1, 1, QStringLiteral("1"), "");
    Campo(tcStr, "#5", "tpTributacao", 1, 1, 1, NfseNaturezaOperacaoToText(n.NaturezaOperacao), "");
    Campo(tcStr, "#6", "isIssRetido", 1, 1, 1, NfseIssRetidoToText(v.IssRetido), "");
    GerarTomador();
    GerarServicos();
    Campo(tcDe2, "#40", "vlTotalRps", 1, 15, 1, Reais(v.ValorServicos), "");
    Campo(tcDe2, "#41", "vlLiquidoRps", 1, 15, 1, Reais(v.ValorLiquidoNfse), "");
    GerarRetencoes();
}

void TNFSeW_Equiplano::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    // Both the document and the name are needed; if either is empty the whole group is left out.
    if (t.IdentificacaoTomador.CpfCnpj.isEmpty() || t.RazaoSocial.isEmpty()) return;
    const QString digitos = rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj);
    const QString estrangeiro = t.IdentificacaoTomador.DocTomadorEstrangeiro;
    QString tipo = QStringLiteral("1");
    // A foreign document takes precedence and gives "3" even when 14 digits are also present.
    // Otherwise 14 digits give "2" and any other count stays at "1".
    if (!estrangeiro.trimmed().isEmpty()) tipo = QStringLiteral("3");
    else if (digitos.length() == 14) tipo = QStringLiteral("2");
    Grupo("tomador");
    Grupo("documento");
    Campo(tcStr, "#7", "nrDocumento", 1, 14, 1, digitos, "");
    Campo(tcStr, "#8", "tpDocumento", 1, 1, 1, tipo, "");
    Campo(tcStr, "#9", "dsDocumentoEstrangeiro", 0, 20, 1, estrangeiro, "");
    Grupo("/documento");
    Campo(tcStr, "#10", "nmTomador", 1, 80, 1, t.RazaoSocial, "");
    Campo(tcStr, "#11", "dsEmail", 0, 80, 0, t.Contato.Email, "");
    Campo(tcStr, "#12", "nrInscricaoEstadual", 0, 20, 0, t.IdentificacaoTomador.InscricaoEstadual, "");
    Campo(tcStr, "#13", "dsEndereco", 0, 40, 1, t.Endereco.Endereco, "");
    Campo(tcStr, "#14", "nrEndereco", 0, 10, 1, t.Endereco.Numero, "");
    Campo(tcStr, "#15", "dsComplemento", 0, 60, 1, t.Endereco.Complemento, "");
    Campo(tcStr, "#16", "nmBairro", 0, 25, 1, t.Endereco.Bairro, "");
    Campo(tcStr, "#17", "nrCidadeIbge", 0, 7, 1, t.Endereco.CodigoMunicipio, "");
    Campo(tcStr, "#18", "nmUf", 0, 2, 1, t.Endereco.UF, "");
    Campo(tcStr, "#19", "nmPais", 1, 40, 1, t.Endereco.xPais, "");
    Campo(tcStr, "#20", "nrCep", 0, 15, 1, rvd::OnlyNumber(t.Endereco.CEP), "");
    Campo(tcStr, "#21", "nrTelefone", 0, 20, 1, t.Contato.Telefone, "");
    Grupo("/tomador");
}

void TNFSeW_Equiplano::GerarServicos()
{
    const TDadosServico& s = NFSe->Servico;
    const TValores& v = s.Valores;
    // One code serves the whole list, as the items do not supply their own; the rate used in the
    // lambda is likewise the document's.
    const TItemSubItem codigo = ItemSubItem(s.ItemListaServico);
    // The totals make the one service unless the document lists several.
    const auto servico = [&](Currency valor, Currency base, Currency iss, const QString& discriminacao) {
        // Writes one complete service. Only the value, the base, the ISS and the description vary
        // from call to call; the rest is captured from the document.
        Grupo("servico");
        Campo(tcStr, "#22", "nrServicoItem", 1, 2, 1, codigo.Item, "");
        Campo(tcStr, "#23", "nrServicoSubItem", 1, 2, 1, codigo.SubItem, "");
        Campo(tcDe2, "#24", "vlServico", 1, 15, 1, Reais(valor), "");
        Campo(tcDe2, "#25", "vlAliquota", 1, 2, 1, v.Aliquota, "");
        // The deducao group depends on a positive amount, so with zero both the amount and its
        // justification are absent.
        if (v.ValorDeducoes > Currency(0)) {
            Grupo("deducao");
            Campo(tcDe2, "#26", "vlDeducao", 1, 15, 1, Reais(v.ValorDeducoes), "");
            Campo(tcStr, "#27", "dsJustificativaDeducao", 1, 255, 1, v.JustificativaDeducao, "");
            Grupo("/deducao");
        }
        Campo(tcDe2, "#28", "vlBaseCalculo", 1, 15, 1, Reais(base), "");
        Campo(tcDe2, "#29", "vlIssServico", 1, 15, 1, Reais(iss), "");
        Campo(tcStr, "#30", "dsDiscriminacaoServico", 1, 1024, 1, discriminacao, "");
        Grupo("/servico");
    };
    Grupo("listaServicos");
    // A single item is ignored in favour of the totals, just as if there were none, so the list
    // has at least one service. From two items on, each supplies its own amounts and description.
    if (s.ItemServico.Count() < 2) {
        servico(v.ValorServicos, v.BaseCalculo, v.ValorIss, s.Discriminacao);
    } else {
        for (int i = 0; i < s.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem& it = s.ItemServico[i];
            // The provider's per-service value is the unit value.
            servico(it.ValorUnitario, it.BaseCalculo, it.ValorIss, it.Discriminacao);
        }
    }
    Grupo("/listaServicos");
}

void TNFSeW_Equiplano::GerarRetencoes()
{
    const TValores& v = NFSe->Servico.Valores;
    // Written without testing the amounts, so a document with nothing withheld still sends the
    // group with its zeros.
    Grupo("retencoes");
    Campo(tcDe2, "#42", "vlCofins", 1, 15, 1, Reais(v.ValorCofins), "");
    Campo(tcDe2, "#43", "vlCsll", 1, 15, 1, Reais(v.ValorCsll), "");
    Campo(tcDe2, "#44", "vlInss", 1, 15, 1, Reais(v.ValorInss), "");
    Campo(tcDe2, "#45", "vlIrrf", 1, 15, 1, Reais(v.ValorIr), "");
    Campo(tcDe2, "#46", "vlPis", 1, 15, 1, Reais(v.ValorPis), "");
    // The withheld ISS, not the ISS due, which goes in vlIssServico of each service.
    Campo(tcDe2, "#47", "vlIss", 1, 15, 1, Reais(v.ValorIssRetido), "");
    Campo(tcDe2, "#48", "vlAliquotaCofins", 1, 2, 1, v.AliquotaCofins.ToDouble(), "");
    Campo(tcDe2, "#49", "vlAliquotaCsll", 1, 2, 1, v.AliquotaCsll.ToDouble(), "");
    Campo(tcDe2, "#50", "vlAliquotaInss", 1, 2, 1, v.AliquotaInss.ToDouble(), "");
    Campo(tcDe2, "#51", "vlAliquotaIrrf", 1, 2, 1, v.AliquotaIr.ToDouble(), "");
    Campo(tcDe2, "#52", "vlAliquotaPis", 1, 2, 1, v.AliquotaPis.ToDouble(), "");
    Grupo("/retencoes");
}

} // namespace nfse
