#pragma once
// One NFS-e in memory: the RPS the issuer sends and, once the city has answered, the NFS-e it
// generated. Plain data named after the ABRASF groups; the writers and the readers hold every
// format. Parts are held by value and lists own their items, so the whole tree goes with it.

#include "fiscal/core/util/dfeCollection.h"
#include "fiscal/nfse/model/nfsConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>

namespace nfse {

using rtl::Currency;
using rtl::TDateTime;

class TInfID {
public:
    QString ID;
};

class TIdentificacaoRps {
public:
    QString Numero;
    QString Serie;
    TnfseTipoRPS Tipo = TnfseTipoRPS::trRps;
};

class TIdentificacaoNfse {
public:
    QString Numero;
    QString Cnpj;
    QString InscricaoMunicipal;
    QString CodigoMunicipio;
};

class TValores {
public:
    Currency ValorServicos;
    Currency ValorDeducoes;
    Currency ValorPis;
    Currency ValorCofins;
    Currency ValorInss;
    Currency ValorIr;
    Currency ValorCsll;
    TnfseIssRetido IssRetido = TnfseIssRetido::irNaoRetido;
    Currency ValorIss;
    Currency OutrasRetencoes;
    Currency BaseCalculo;
    double Aliquota = 0;
    Currency AliquotaPis;
    Currency AliquotaCofins;
    Currency AliquotaInss;
    Currency AliquotaIr;
    Currency AliquotaCsll;
    Currency OutrosDescontos;
    Currency ValorLiquidoNfse;
    Currency ValorIssRetido;
    Currency DescontoCondicionado;
    Currency DescontoIncondicionado;
    QString JustificativaDeducao;
    Currency ValorOutrasRetencoes;
    QString DescricaoOutrasRetencoes;
    Currency ValorRepasse;
    Currency ValorTotalDespesas;
    Currency ValorTotalRecebido;
};

class TItemServicoCollectionItem {
public:
    QString Descricao;
    Currency Quantidade;
    Currency ValorUnitario;
    Currency ValorTotal;
    double Aliquota = 0;
    Currency ValorIss;
    Currency BaseCalculo;
    Currency ValorDeducoes;
    Currency ValorServicos;
    Currency DescontoCondicionado;
    Currency DescontoIncondicionado;
    QString Discriminacao;
    TnfseSimNao Tributavel{};
    Currency ValorCsll;
    Currency ValorPis;
    Currency ValorCofins;
    Currency ValorInss;
    Currency ValorIr;
    Currency QuantDiarias;
    Currency ValorTTS;
    QString CodServico;
    QString CodServ;
    QString CodLCServ;
    QString Unidade = QStringLiteral("UN");
    Currency AliquotaISSST;
    Currency ValorISSST;
    Currency AliquotaRetIR;
    Currency BaseCalculoCSLL;
    Currency AliquotaRetINSS;
    Currency BaseCalculoINSS;
    Currency BaseCalculoPISPASEP;
    Currency BaseCalculoCOFINS;
    Currency BaseCalculoIR;
    Currency AliquotaRetCSLL;
    Currency ValorDeducao;
    Currency AliquotaRetPISPASEP;
    Currency AliquotaRetCOFINS;
    Currency ValorReducao;
    TnfseUnidade TipoUnidade{};
    QString ItemListaServico;
};

// The screens add one item per sold service with Add.
using TItemServicoCollection = dfe::TDFeCollection<TItemServicoCollectionItem>;

class TDeducaoCollectionItem {
public:
    TnfseDeducaoPor DeducaoPor{};
    TnfseTipoDeducao TipoDeducao{};
    QString CpfCnpjReferencia;
    QString NumeroNFReferencia;
    Currency ValorTotalReferencia;
    Currency PercentualDeduzir;
    Currency ValorDeduzir;
};

using TDeducaoCollection = dfe::TDFeCollection<TDeducaoCollectionItem>;

class TDadosServico {
public:
    TValores Valores;
    QString ItemListaServico;
    QString CodigoCnae;
    QString CodigoTributacaoMunicipio;
    QString Discriminacao;
    QString CodigoMunicipio;
    int CodigoPais = 0;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    int MunicipioIncidencia = 0;
    QString NumeroProcesso;
    QString DescricaoItemListaServico;
    TItemServicoCollection ItemServico;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rrTomador;
    QString Descricao;
    TDeducaoCollection Deducao;
    TnfseOperacao Operacao{};
    TnfseTributacao Tributacao{};
    QString UFPrestacao;
    Currency ValorCargaTributaria;
    Currency PercentualCargaTributaria;
    QString FonteCargaTributaria;
};

class TIdentificacaoPrestador {
public:
    QString Cnpj; // CNPJ or CPF
    QString InscricaoMunicipal;
    // The provider's login at the city's web service.
    QString Senha;
    QString FraseSecreta;
    QString InscricaoEstadual;
    QString ChaveAcesso;
    int Usuario = 0;
    QString CnpjPrefeitura;
    Currency ValorReceitaBruta;
    TDateTime DataInicioAtividade = 0;
};

class TEndereco {
public:
    bool EnderecoInformado = false;
    QString TipoLogradouro;
    QString Endereco;
    QString Numero;
    QString Complemento;
    QString TipoBairro;
    QString Bairro;
    QString CodigoMunicipio; // IBGE
    QString UF;
    QString CEP;
    QString xMunicipio;
    int CodigoPais = 0;
    QString xPais;
};

class TContato {
public:
    QString Telefone;
    QString Email;
    QString DDD;
    QString TipoTelefone;
};

class TDadosPrestador {
public:
    TIdentificacaoPrestador IdentificacaoPrestador;
    QString RazaoSocial;
    QString NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
};

class TIdentificacaoTomador {
public:
    QString CpfCnpj;
    QString InscricaoMunicipal;
    QString InscricaoEstadual;
    QString DocTomadorEstrangeiro;
};

class TDadosTomador {
public:
    TIdentificacaoTomador IdentificacaoTomador;
    QString RazaoSocial;
    TEndereco Endereco;
    TContato Contato;
    TnfseSimNao AtualizaTomador = TnfseSimNao::snSim;
    TnfseSimNao TomadorExterior = TnfseSimNao::snSim;
    QString NifTomador;
};

class TIdentificacaoIntermediarioServico {
public:
    QString RazaoSocial;
    QString CpfCnpj;
    QString InscricaoMunicipal;
    TnfseIssRetido IssRetido{};
    QString EMail;
};

class TIdentificacaoOrgaoGerador {
public:
    QString CodigoMunicipio;
    QString Uf;
};

class TDadosConstrucaoCivil {
public:
    QString CodigoObra;
    QString Art;
    QString LogradouroObra;
    QString ComplementoObra;
    QString NumeroObra;
    QString BairroObra;
    QString CEPObra;
    QString CodigoMunicipioObra;
    QString UFObra;
    int CodigoPaisObra = 0;
    QString PaisObra;
    QString NumeroCei;
    QString NumeroProjeto;
    QString NumeroMatricula;
    QString NumeroEncapsulamento;
};

class TParcelasCollectionItem {
public:
    TnfseCondicaoPagamento Condicao{};
    int Parcela = 0;
    TDateTime DataVencimento = 0;
    Currency Valor;
};

using TParcelasCollection = dfe::TDFeCollection<TParcelasCollectionItem>;

class TCondicaoPagamento {
public:
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    int QtdParcela = 0; // 0 or less: no instalments are written
    TParcelasCollection Parcelas;
};

class TValoresNfse {
public:
    Currency BaseCalculo;
    double Aliquota = 0;
    Currency ValorIss;
    Currency ValorLiquidoNfse;
};

class TPedidoCancelamento {
public:
    TInfID InfID;
    TIdentificacaoNfse IdentificacaoNfse;
    QString CodigoCancelamento;
};

class TConfirmacaoCancelamento {
public:
    TInfID InfID;
    TPedidoCancelamento Pedido;
    TDateTime DataHora = 0; // 0: not cancelled
};

// Read beside each NFS-e of a list; nothing fills its text yet.
class TSubstituicaoNfse {
public:
    TInfID InfID;
    QString NfseSubstituidora;
};

// Named after the Infisc tags that carry them.
class TDadosTransportadora {
public:
    QString xNomeTrans;
    QString xCpfCnpjTrans;
    QString xInscEstTrans;
    QString xPlacaTrans;
    QString xEndTrans;
    int cMunTrans = 0;
    QString xMunTrans;
    QString xUfTrans;
    int cPaisTrans = 0;
    QString xPaisTrans;
    TnfseFrete vTipoFreteTrans{};
};

class TDespesaCollectionItem {
public:
    QString nItemDesp;
    QString xDesp;
    TDateTime dDesp = 0;
    Currency vDesp;
};

// Typed: an entry is always an expense line.
using TDespesaCollection = dfe::TDFeCollection<TDespesaCollectionItem>;

class TemailCollectionItem {
public:
    QString Email;
};

using TemailCollection = dfe::TDFeCollection<TemailCollectionItem>;

// Nothing adds to it; it stays an empty list.
class TAssinaComChaveParamsCollectionItem {
public:
    QString Parametro;
    QString Conteudo;
};

using TAssinaComChaveParamsCollection = dfe::TDFeCollection<TAssinaComChaveParamsCollectionItem>;

class TNFSe {
public:
    TNFSe();
    TNFSe(const TNFSe&) = delete;
    TNFSe& operator=(const TNFSe&) = delete;

    QString NomeArq;
    TInfID InfID;
    TIdentificacaoRps IdentificacaoRps;
    TDateTime DataEmissao = 0;
    TDateTime DataEmissaoRps = 0;
    TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
    TDateTime DataOptanteSimplesNacional = 0;
    TnfseLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico =
        TnfseLogradouroLocalPrestacaoServico::llpTomador;
    TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
    TnfseSimNao Producao = TnfseSimNao::snSim;
    TnfseStatusRPS Status = TnfseStatusRPS::srNormal;
    TIdentificacaoRps RpsSubstituido;
    QString SeriePrestacao;
    TDadosServico Servico;
    TIdentificacaoPrestador Prestador;
    TDadosTomador Tomador;
    TIdentificacaoIntermediarioServico IntermediarioServico;
    TDadosConstrucaoCivil ConstrucaoCivil;
    TnfseSimNao DeducaoMateriais = TnfseSimNao::snSim;
    TCondicaoPagamento CondicaoPagamento;
    QString Numero;
    QString CodigoVerificacao;
    QString Competencia;
    QString NfseSubstituida;
    QString OutrasInformacoes;
    QString InformacoesComplementares;
    Currency ValorCredito;
    TDadosPrestador PrestadorServico;
    TIdentificacaoOrgaoGerador OrgaoGerador;
    TValoresNfse ValoresNfse;
    QString Autenticador;
    QString Link;
    QString NumeroLote;
    QString Protocolo;
    TDateTime dhRecebimento = 0;
    QString Situacao;
    QString XML;
    TConfirmacaoCancelamento NfseCancelamento;
    QString NfseSubstituidora;
    QString MotivoCancelamento;
    QString ChaveNFSe;
    TnfseTEmissao TipoEmissao = TnfseTEmissao::teNormalNFSe;
    TnfseTEmpreitadaGlobal EmpreitadaGlobal = TnfseTEmpreitadaGlobal::EgOutros;
    QString ModeloNFSe = QStringLiteral("55");
    TnfseSimNao Cancelada = TnfseSimNao::snNao;
    TnfseCanhoto Canhoto = TnfseCanhoto::tcNenhum;
    TDadosTransportadora Transportadora;
    TDespesaCollection Despesa;
    QString TipoRecolhimento;
    // A list given in place of the current one is kept and the current one freed; none given
    // leaves an empty list, so the list is never missing.
    TemailCollection& email() { return *Femail; }
    const TemailCollection& email() const { return *Femail; }
    void SetEmail(std::unique_ptr<TemailCollection> lista);
    TnfseTTributacaoRPS TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribnoMun;
    TAssinaComChaveParamsCollection AssinaComChaveParams;
    QString Assinatura;
    TnfseRegRec RegRec = TnfseRegRec::regNenhum;
    TnfseFrmRec FrmRec = TnfseFrmRec::frmNenhum;

private:
    std::unique_ptr<TemailCollection> Femail;
};

// Filled by the response readers of the web services.
class TChaveNFeRPS {
public:
    QString InscricaoPrestador;
    QString Numero;
    QString CodigoVerificacao;
    QString Link;
    QString NumeroRPS;
    QString SerieRPS;
};

class TInformacoesLote {
public:
    QString NumeroLote;
    QString InscricaoPrestador;
    QString CPFCNPJRemetente; // the CNPJ, or the CPF when no CNPJ came
    TDateTime DataEnvioLote = 0;
    int QtdNotasProcessadas = 0;
    int TempoProcessamento = 0;
    Currency ValorTotalServicos;
};

class TMsgRetornoIdentificacaoRps {
public:
    QString Numero;
    QString Serie;
    TnfseTipoRPS Tipo = TnfseTipoRPS::trRps;
};

} // namespace nfse
