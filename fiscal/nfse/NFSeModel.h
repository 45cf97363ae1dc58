#pragma once
// The NFS-e as the prints read it: identification, provider, taker, services and values. Money is
// fixed-point with four decimals. The enumerations carry their codes of the NFS-e layouts.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace nfse {

// Nature of the operation (NaturezaOperacao).
enum class TnfseNaturezaOperacao {
    no1 = 1, // tributação no município
    no2 = 2,
    no3 = 3,
    no4 = 4,
    no5 = 5,
    no6 = 6,
    no51 = 51,  // "5.1" of some providers
    no101 = 101 // ISS due in the municipality
};
// Special tax regime (RegimeEspecialTributacao), 0 to 14.
enum class TnfseRegimeEspecialTributacao { retNenhum = 0,
                                           retMicroempresaMunicipal,
                                           retEstimativa,
                                           retSociedadeProfissionais,
                                           retCooperativa,
                                           retMicroempresarioIndividual,
                                           retMicroempresarioEmpresaPP,
                                           retLucroReal,
                                           retLucroPresumido,
                                           retSimplesNacional,
                                           retImune,
                                           retEmpresaIndividualRELI,
                                           retEmpresaPP,
                                           retMicroEmpresario,
                                           retOutros };
enum class TnfseSimNao { snSim = 1,
                         snNao = 2 };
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

// The long NFS-e key: the state code (2 digits), the emission's year and month (YYMM), the CNPJ
// as given, the model (2 digits) and the number (15 digits).
QString BuildNfseKey(int uf, const QString& cnpj, int modelo, qint64 numero, const QDateTime& emissao);

} // namespace nfse
