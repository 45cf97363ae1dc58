#pragma once
// The NFS-e as the prints read it: identification, provider, taker, services and values. Money is
// fixed-point with four decimals. The enumerations are those of the NFS-e conversions; the withheld
// ISS still carries its layout code.

#include "fiscal/nfse/model/nfsConversao.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace nfse {

// Withheld ISS (IssRetido).
enum class TnfseSituacaoTributaria { stRetencao = 1,
                                     stNormal = 2,
                                     stSubstituicao = 3 };

struct TEnderecoNFSe {
    QString Endereco, Numero, Complemento, Bairro, CodigoMunicipio, UF, Cep, xMunicipio;
};
struct TContatoNFSe {
    QString Telefone, Email;
};

struct TItemServico {
    QString Descricao;
    double Quantidade = 0;
    rtl::Currency ValorUnitario, ValorTotal;
};

struct TValoresNfse {
    rtl::Currency ValorServicos, ValorDeducoes, ValorPis, ValorCofins, ValorInss, ValorIr, ValorCsll;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stNormal;
    rtl::Currency ValorIss, OutrasRetencoes, BaseCalculo;
    double Aliquota = 0;
    rtl::Currency ValorLiquidoNfse, ValorIssRetido, DescontoCondicionado, DescontoIncondicionado;
};

struct TDadosServico {
    QString ItemListaServico, ItemListaServicoDescricao, Discriminacao;
    std::vector<TItemServico> ItemServico;
    TValoresNfse Valores;
};

struct TDadosPrestador {
    struct {
        QString Cnpj, InscricaoMunicipal;
    } IdentificacaoPrestador;
    QString RazaoSocial, NomeFantasia;
    TEnderecoNFSe Endereco;
    TContatoNFSe Contato;
};

struct TDadosTomador {
    struct {
        QString CpfCnpj, InscricaoMunicipal, InscricaoEstadual;
    } IdentificacaoTomador;
    QString RazaoSocial;
    TEnderecoNFSe Endereco;
    TContatoNFSe Contato;
};

struct TNFSe {
    QString Numero, CodigoVerificacao, Competencia, NfseSubstituida;
    QDateTime DataEmissao;
    struct {
        QString Numero, Serie;
    } IdentificacaoRps;
    QString OutrasInformacoes, Link;
    TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
    TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
    struct {
        QDateTime DataHora; // invalid when not cancelled
    } NfseCancelamento;
    struct {
        QString CodigoObra, Art;
    } ConstrucaoCivil;
    TDadosServico Servico;
    struct {
        QString Cnpj, InscricaoMunicipal;
    } Prestador; // the provider's identification of the RPS
    TDadosPrestador PrestadorServico;
    TDadosTomador Tomador;
};

// The texts the prints show for the enumerations; empty for a value without one.
QString IssRetidoDescription(TnfseSituacaoTributaria t);
// The provider changes no text the DANFSE shows, so none is taken.
QString NfseNaturezaOperacaoDescription(TnfseNaturezaOperacao t);
QString NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao t);
QString NfseSimNaoDescription(TnfseSimNao t);

} // namespace nfse
