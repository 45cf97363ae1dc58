// The ABRASF version 1 RPS and the deviations of its providers.

#include "fiscal/nfse/writers/nfsNFSeW_ABRASFv1.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "fiscal/nfse/writers/ProvidersABRASFv1.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDatHor;
using dfe::tcDatVcto;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcInt;
using dfe::tcStr;

const TNFSeWClass::TMoldura* TNFSeW_ABRASFv1::Moldura() const { return &MolduraRpsAbrasf(); }

bool TNFSeW_ABRASFv1::DefTiposPorProvedor() const { return Em(abrasf1::kDefTiposDoServico); }

void TNFSeW_ABRASFv1::AjustarAtributo()
{
    if (Em(abrasf1::kSemDefTipos)) GerarAtributoNamespace(QString());
    // With a batch number the root carries the RPS number instead of the namespace.
    if (Em(abrasf1::kIdNaRaizComLote) && !NFSe->NumeroLote.isEmpty())
        Atributo = AtributoXml(QStringLiteral("Id"), NFSe->IdentificacaoRps.Numero);
}

bool TNFSeW_ABRASFv1::AtributoNaRaiz() const { return !Em(abrasf1::kRaizSemAtributo); }

void TNFSeW_ABRASFv1::DefinirID()
{
    if (Em(abrasf1::kIdComPrefixoRps))
        NFSe->InfID.ID = QStringLiteral("rps") + rvd::OnlyNumber(NFSe->IdentificacaoRps.Numero);
    else TNFSeWClass::DefinirID();
}

void TNFSeW_ABRASFv1::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    QString infRps = QStringLiteral("InfRps");
    if (!Identificador.isEmpty())
        infRps +=
            AtributoXml(Identificador, Em(abrasf1::kIdentificadorComNumero) ? n.IdentificacaoRps.Numero : n.InfID.ID);
    Gerador.wGrupoNFSe(infRps);
    GerarIdentificacaoRps();
    GerarServico();
    GerarPrestador();
    GerarTomador();
    GerarIntermediarioServico();
    GerarConstrucaoCivil();
    GerarCondicaoPagamento();
    Grupo("/InfRps");
}

void TNFSeW_ABRASFv1::GerarIdentificacaoRps()
{
    const TNFSe& n = *NFSe;
    Grupo("IdentificacaoRps");
    Campo(tcStr, "#1", "Numero", 1, 15, 1, rvd::OnlyNumber(n.IdentificacaoRps.Numero), "Numero do RPS");
    Campo(tcStr, "#2", "Serie", 1, 5, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Campo(tcStr, "#3", "Tipo", 1, 1, 1, NfseTipoRPSToText(n.IdentificacaoRps.Tipo), "Tipo do RPS");
    Grupo("/IdentificacaoRps");

    Campo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
    Campo(tcStr, "#5", "NaturezaOperacao", 1, 1, 1, NfseNaturezaOperacaoToText(n.NaturezaOperacao),
          "Indicador de Natureza de Operação");
    if (n.RegimeEspecialTributacao != TnfseRegimeEspecialTributacao::retNenhum && !Em(abrasf1::kSemRegimeEspecial))
        Campo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0, NfseRegimeEspecialToText(n.RegimeEspecialTributacao),
              "Regime Especial de Tributação do ISSQN");
    if (!Em(abrasf1::kSemOptanteIncentivador)) {
        Campo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, NfseSimNaoToText(n.OptanteSimplesNacional),
              "Indicador do Optante pelo Simples Nacional");
        Campo(tcStr, "#8", "IncentivadorCultural", 1, 1, 1, NfseSimNaoToText(n.IncentivadorCultural),
              "Indicador de Incentivador Cultural");
    }
    Campo(tcStr, "#9", "Status", 1, 1, 1, NfseStatusRPSToText(n.Status), "Indicador de Status");
    if (Em(abrasf1::kOutrasInformacoes))
        Campo(tcStr, "#11", "OutrasInformacoes", 1, 255, 0, n.OutrasInformacoes, "Outras Informações");

    GerarRpsSubstituido();
}

void TNFSeW_ABRASFv1::GerarValores()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    const int a = Em(abrasf1::kValoresObrigatorios) ? 1 : 0;
    Grupo("Valores");
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, Reais(v.ValorServicos), "Valor do Serviço");
    Campo(tcDe2, "#14", "ValorDeducoes", 1, 15, a, Reais(v.ValorDeducoes), "Valor das deduções para ISSQN");
    if (Em(abrasf1::kValorTotalRecebido))
        Campo(tcDe2, "#14", "ValorTotalRecebido", 1, 15, 1, Reais(v.ValorTotalRecebido), "Valor Total Recebido");
    Campo(tcDe2, "#15", "ValorPis", 1, 15, a, Reais(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#16", "ValorCofins", 1, 15, a, Reais(v.ValorCofins), "Valor do COFINS");
    Campo(tcDe2, "#17", "ValorInss", 1, 15, a, Reais(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#18", "ValorIr", 1, 15, a, Reais(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#19", "ValorCsll", 1, 15, a, Reais(v.ValorCsll), "Valor do CSLL");
    Campo(tcStr, "#20", "IssRetido", 1, 1, 1, NfseIssRetidoToText(v.IssRetido), "Indicador de ISS Retido");
    Campo(tcDe2, "#21", "ValorIss", 1, 15, a, Reais(v.ValorIss), "Valor do Imposto sobre Serviço");
    if (!Em(abrasf1::kSemValorIssRetido))
        Campo(tcDe2, "#22", "ValorIssRetido", 1, 15, 0, Reais(v.ValorIssRetido), "Valor Retenção ISS");
    Campo(tcDe2, "#23", "OutrasRetencoes", 1, 15, Em(abrasf1::kOutrasRetencoesObrigatorias) ? 1 : 0,
          Reais(v.OutrasRetencoes), "Valor de Outras Retenções");
    if (!Em(abrasf1::kSemBaseCalculo))
        Campo(tcDe2, "#24", "BaseCalculo", 1, 15, Em(abrasf1::kBaseCalculoObrigatoria) ? 1 : 0, Reais(v.BaseCalculo),
              "Valor da Base de Cálculo do ISSQN");

    dfe::TdfeTipoCampo tipoAliquota = tcDe4;
    int ocorrenciasAliquota = 0;
    if (Em(abrasf1::kAliquotaDuasCasas)) {
        tipoAliquota = tcDe2;
        ocorrenciasAliquota = 1;
    } else if (Em(abrasf1::kAliquotaObrigatoria)) {
        ocorrenciasAliquota = 1;
    } else if (Em(abrasf1::kAliquotaPeloSimples)) {
        ocorrenciasAliquota = n.OptanteSimplesNacional == TnfseSimNao::snSim ? 0 : 1;
    } else if (Em(abrasf1::kAliquotaOpcional)) {
        ocorrenciasAliquota = 0;
    }
    Campo(tipoAliquota, "#25", "Aliquota", 1, 5, ocorrenciasAliquota, v.Aliquota, "Alíquota");

    if (!Em(abrasf1::kSemValorLiquido))
        Campo(tcDe2, "#26", "ValorLiquidoNfse", 1, 15, 0, Reais(v.ValorLiquidoNfse), "Valor Liquido da NFS-e");
    if (Em(abrasf1::kValorIssRetidoAposLiquido))
        Campo(tcDe2, "#22", "ValorIssRetido", 1, 15, 0, Reais(v.ValorIssRetido), "Valor Retenção ISS");
    const int descontos = Em(abrasf1::kDescontosObrigatorios) ? 1 : 0;
    Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, descontos, Reais(v.DescontoIncondicionado),
          "Valor Desconto Incondicionado");
    Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, descontos, Reais(v.DescontoCondicionado),
          "Valor Desconto Condicionado");
    Grupo("/Valores");
}

void TNFSeW_ABRASFv1::GerarServico()
{
    const TDadosServico& s = NFSe->Servico;
    Grupo("Servico");
    GerarValores();

    if (!Em(abrasf1::kSemItemListaServico)) {
        QString item = s.ItemListaServico;
        const char* descricao = "Lista Prestação de Serviços";
        if (Em(abrasf1::kItemListaServicoDigitos)) {
            item = rvd::OnlyNumber(item);
        } else if (Em(abrasf1::kItemListaServicoSemZero)) {
            if (item.startsWith(QLatin1Char('0'))) item.remove(0, 1);
            descricao = "";
        }
        Campo(tcStr, "#29", "ItemListaServico", 1, 5, 1, item, descricao);
    }
    if (Em(abrasf1::kCnaeAposItemLista)) {
        Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
              "Codigo de tributação pelo ISSQN do municipio");
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, 1, rvd::OnlyNumber(s.CodigoCnae),
              "Classificação Nacional de Atividades Econômicas");
    }
    if (!Em(abrasf1::kSemCnaeTributacao)) {
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, 0, rvd::OnlyNumber(s.CodigoCnae),
              "Classificação Nacional de Atividades Econômicas");
        Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
              "Codigo de tributação pelo ISSQN do municipio");
    }
    // The generator's text filter turns a line break back into ";".
    QString discriminacao = s.Discriminacao;
    discriminacao.replace(QLatin1Char(';'), QuebradeLinha);
    Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço");
    if (Em(abrasf1::kInformacoesComplementares))
        Campo(tcStr, "", "InformacoesComplementares", 1, 255, 0, NFSe->OutrasInformacoes, "");
    Campo(tcStr, "#33", Em(abrasf1::kMunicipioPrestacaoServico) ? "MunicipioPrestacaoServico" : "CodigoMunicipio", 1, 7,
          1, rvd::OnlyNumber(s.CodigoMunicipio), "Código do Município");

    if (Em(abrasf1::kItensServico)) {
        for (int i = 0; i < s.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem& item = s.ItemServico[i];
            Gerador.wGrupo(QStringLiteral("ItensServico"));
            Campo(tcStr, "#33a", "Descricao", 1, 100, 1, item.Descricao, "Descrição do serviço");
            Campo(tcDe2, "#33b", "Quantidade", 1, 15, 1, Reais(item.Quantidade), "Quantidade");
            Campo(tcDe4, "#33c", "ValorUnitario", 1, 15, 1, item.ValorUnitario.ToDouble(), "Valor Unitário");
            Gerador.wGrupo(QStringLiteral("/ItensServico"));
        }
        if (s.ItemServico.Count() > 10)
            Gerador.wAlerta(QStringLiteral("#33a"), QStringLiteral("ItensServico"),
                            QStringLiteral("Quantidade de Itens na lista"),
                            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    }
    Grupo("/Servico");
}

void TNFSeW_ABRASFv1::GerarPrestador()
{
    const TIdentificacaoPrestador& p = NFSe->Prestador;
    const QString digitos = rvd::OnlyNumber(p.Cnpj);
    Grupo("Prestador");
    if (Em(abrasf1::kPrestadorCpfCnpj)) GerarCpfCnpj("#34", digitos);
    else Campo(tcStr, "#34", "Cnpj", 14, 14, 1, digitos, "CNPJ(MF)");
    Campo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/Prestador");
}

void TNFSeW_ABRASFv1::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TIdentificacaoTomador& id = t.IdentificacaoTomador;
    const TEndereco& e = t.Endereco;
    if (id.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && e.Endereco.isEmpty() && t.Contato.Telefone.isEmpty() &&
        t.Contato.Email.isEmpty()) {
        Campo(tcStr, "#", "Tomador", 0, 1, 1, QString(), "");
        return;
    }

    Grupo("Tomador");
    const bool identificado =
        !id.CpfCnpj.isEmpty() || !id.InscricaoMunicipal.isEmpty() || !id.InscricaoEstadual.isEmpty();
    if ((e.UF != QLatin1String("EX") && identificado) || Em(abrasf1::kIdentificacaoTomadorSempre)) {
        Grupo("IdentificacaoTomador");
        if (!id.CpfCnpj.isEmpty()) GerarCpfCnpj("#36", rvd::OnlyNumber(id.CpfCnpj));
        Campo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
        if (Em(abrasf1::kInscricaoEstadualTomador))
            Campo(tcStr, "#38", "InscricaoEstadual", 1, 20, 0, id.InscricaoEstadual, "Inscrição Estadual");
        Grupo("/IdentificacaoTomador");
    }
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");

    // The complement alone does not make an address.
    if (!e.Endereco.isEmpty() || !e.Numero.isEmpty() || !e.Bairro.isEmpty() || !e.CodigoMunicipio.isEmpty() ||
        !e.UF.isEmpty() || !e.CEP.isEmpty()) {
        Grupo("Endereco");
        Campo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
        Campo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
        Campo(tcStr, "#41", "Complemento", 1, 60, Em(abrasf1::kComplementoObrigatorio) ? 1 : 0, e.Complemento,
              "Complemento (Endereço)");
        Campo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
        const bool cidadeEstado = Em(abrasf1::kCidadeEstado);
        Campo(tcStr, "#43", cidadeEstado ? "Cidade" : "CodigoMunicipio", 7, 7, 0, rvd::OnlyNumber(e.CodigoMunicipio),
              "Código do Município");
        Campo(tcStr, "#44", cidadeEstado ? "Estado" : "Uf", 2, 2, 0, e.UF, "Sigla da UF");
        Campo(tcStr, "#45", "Cep", 8, 8, 0, rvd::OnlyNumber(e.CEP), "CEP");
        Grupo("/Endereco");
    }

    if (Em(abrasf1::kContatoNoTomador)) {
        Campo(tcStr, "#47", "Email", 1, 80, 1, t.Contato.Email, "Endereço de Email");
        Campo(tcStr, "#46", "Telefone", 1, 11, 1, rvd::OnlyNumber(t.Contato.Telefone), "Telefone");
    } else if (!t.Contato.Telefone.isEmpty() || !t.Contato.Email.isEmpty()) {
        Grupo("Contato");
        Campo(tcStr, "#46", "Telefone", 1, 11, 0, rvd::OnlyNumber(t.Contato.Telefone), "Telefone");
        Campo(tcStr, "#47", "Email", 1, 80, 0, t.Contato.Email, "Endereço de Email");
        Grupo("/Contato");
    }
    Grupo("/Tomador");
}

void TNFSeW_ABRASFv1::GerarIntermediarioServico()
{
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty()) return;
    Grupo("IntermediarioServico");
    Campo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social ou Nome");
    GerarCpfCnpj("#49", rvd::OnlyNumber(i.CpfCnpj));
    Campo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IntermediarioServico");
}

void TNFSeW_ABRASFv1::GerarCondicaoPagamento()
{
    const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    if (Em(abrasf1::kCondicaoPagamentoSempre)) {
        Grupo("CondicaoPagamento");
        if (c.QtdParcela <= 0) {
            Campo(tcStr, "#53", "Condicao", 1, 15, 1, QStringLiteral("A_VISTA"), "Forma de Pagamento");
        } else {
            Campo(tcStr, "#53", "Condicao", 1, 15, 1, NfseCondicaoPagamentoToText(c.Condicao), "Forma de Pagamento");
            Campo(tcInt, "#54", "QtdParcela", 1, 3, 1, c.QtdParcela, "Quantidade de Parcelas");
            for (int i = 0; i < c.Parcelas.Count(); ++i) {
                const TParcelasCollectionItem& p = c.Parcelas[i];
                Grupo("Parcelas");
                Campo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Numero da Parcela");
                Campo(tcDatVcto, "#55", "DataVencimento", 10, 10, 1, p.DataVencimento, "Data de vencimento");
                Campo(tcDe2, "#55", "Valor", 1, 18, 1, Reais(p.Valor), "Valor da Parcela");
                Grupo("/Parcelas");
            }
        }
        Grupo("/CondicaoPagamento");
    } else if (Em(abrasf1::kCondicaoPagamentoParcelas) && c.QtdParcela > 0) {
        Grupo("CondicaoPagamento");
        for (int i = 0; i < c.Parcelas.Count(); ++i) {
            const TParcelasCollectionItem& p = c.Parcelas[i];
            Grupo("Parcelas");
            Campo(tcInt, "#53", "Condicao", 1, 15, 1, NfseCondicaoPagamentoToNumber(p.Condicao), "Forma de Pagamento");
            Campo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Numero da Parcela");
            Campo(tcDe2, "#55", "Valor", 1, 18, 1, Reais(p.Valor), "Valor da Parcela");
            Campo(tcStr, "#55", "DataVencimento", 10, 10, 1,
                  rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd"), p.DataVencimento), "Data de vencimento");
            Grupo("/Parcelas");
        }
        Grupo("/CondicaoPagamento");
    }
}

} // namespace nfse
