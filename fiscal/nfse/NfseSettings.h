#pragma once
// The service invoice (NFS-e) settings and mapping: the settings the NFS-e component gets from the
// company row, the invoice's values, and the company and the taker mapped into the invoice's
// fields as a plain value that the NFS-e model is filled from. Rows are read through a column
// reader, so that this knows neither the database nor the document the invoice comes from.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace NfseSettings {

// XML's special characters as entities (& < > " ').
QString EntidadesXml(const QString& text);

// The schema folder name of a provider (exact comparison); empty keeps the component's default.
QString PastaSchemas(const QString& provedor);

// What the company row holds for the component. The web user and password are kept encrypted
// in the row; these are the stored forms.
struct TEmpresaNfse {
    QString Certificado, Cnpj, Im, RazaoSocial, Usuario, Senha;
    QString SenhaCertificado; // NFSE_CERTIFICADO_SENHA, stored form
    QString CodIbge;          // EMPRESA_CONT_COD_IBGE
    QString LogoPrefeitura, LogoEmpresa, Prefeitura;
    QString Ambiente; // NFSE_AMBIENTE: only "PRODUÇÃO" reaches the provider's production
    QString Uf;       // ESTADO: the state of the provider's web services
};
enum class TAmbiente { Homologacao, Producao };
struct TConfigNfse {
    QString Certificado;
    QString SenhaCertificado; // in clear for the component only; never logged or shown
    bool VerificarValidade = true;
    bool AdicionarLiteral = true, EmissaoPathNFSe = true, SepararPorMes = true, SepararPorCNPJ = false;
    QString PathGer, PathIni, PathSchemas; // PathSchemas empty: the component's default
    QString CaminhoNfse;                   // also the cancellation and save folders
    QString Cnpj, InscMun, RazSocial;      // RazSocial entity-coded
    QString WebUser, WebSenha;             // in clear for the component only; never logged or shown
    int CodigoMunicipio = 0;
    QString Uf; // the web services' state, the company's
    TAmbiente Ambiente = TAmbiente::Homologacao;
    bool Visualizar = false, SalvarMensagens = true;
    QString LogoPrefeitura, LogoEmpresa, Prefeitura;
};
// nfseFolder is the NFS-e folder of the data root, iniFolder the providers' ini folder,
// schemasRoot the root of the providers' schemas; provedor the name read from the city file.
TConfigNfse ConfigNfse(const TEmpresaNfse& empresa, const QString& nfseFolder, const QString& iniFolder,
                       const QString& schemasRoot, const QString& provedor, const QDate& hoje);
// A message or log text with the configured web user's and certificate's passwords blanked.
QString SemCredenciais(const QString& text, const TConfigNfse& config);

// RegimeEspecialTributacao from CRT_ESP: 0 is none, 1 to 14 the regime of that code.
int RegimeEspecial(const QString& crtEsp);

// The invoice's values: withheld ISS is taken from the taker, else the provider owes it.
struct TValoresNfse {
    rtl::Currency ValorServicos, ValorDeducoes, ValorPis, ValorCofins, ValorInss, ValorIr, ValorCsll, OutrasRetencoes,
        DescontoIncondicionado, DescontoCondicionado, BaseCalculo, ValorIss, ValorIssRetido, ValorLiquidoNfse;
    double Aliquota = 0; // percent
    bool IssRetido = false;
};
TValoresNfse Valores(rtl::Currency valorServicos, const QString& aliquota, bool issRetido);

struct TEnderecoNfse {
    QString Endereco, Numero, Complemento, Bairro, CodigoMunicipio, Uf, Cep;
    int CodigoPais = 1058;
};
// The invoice as plain values (ABRASF field names).
struct TNfse {
    QString Numero, Serie = QStringLiteral("1");
    QDateTime DataEmissao;
    int NaturezaOperacao = 1;
    int RegimeEspecialTributacao = 0;
    bool OptanteSimplesNacional = false, IncentivadorCultural = false, Producao = false;
    QString OutrasInformacoes;
    // Servico
    QString ItemListaServico, CodigoTributacaoMunicipio, CodigoCnae, Discriminacao, CodigoMunicipio;
    int MunicipioIncidencia = 0;
    TValoresNfse Valores;
    QString ItemDescricao = QStringLiteral("SERVICO 1");
    double ItemQuantidade = 1;
    // Prestador
    QString PrestadorCnpj, PrestadorIm, PrestadorRazaoSocial, PrestadorFantasia;
    TEnderecoNfse PrestadorEndereco;
    // Tomador
    QString TomadorCpfCnpj, TomadorIm, TomadorIe, TomadorRazaoSocial, TomadorTelefone, TomadorEmail;
    TEnderecoNfse TomadorEndereco;
};
struct TEntradaNfse {
    int Rps = 0;
    QDateTime Agora;
    bool Producao = false;
    // EMPRESA
    QString Crt, CrtEsp, CodServico, Cnae, CodIbge, Cnpj, Im, RazaoSocial, Fantasia, Endereco, Nr, Bairro, Cep, Estado;
    // CLIENTES
    QString CpfCnpj, RgIe, Nome, EnderecoCli, NrCli, Referencia, BairroCli, BairroNome, CepCli, CodIbgeCli, UfCli,
        Telefone;
    QString Email; // as typed in the description dialog
    QString Discriminacao;
    TValoresNfse Valores;
};
TNfse MontaNfse(const TEntradaNfse& in);

// A column of a row by name, as trimmed text (empty when missing).
using TLeitor = std::function<QString(const char* column)>;
// The company's part of the invoice (EMPRESA) and the taker's (CLIENTES).
void Prestador(TEntradaNfse& in, const TLeitor& empresa);
void Tomador(TEntradaNfse& in, const TLeitor& cliente);
// The company row's invoice settings (EMPRESA: NFSE_*, CNPJ, IM, RAZAO_SOCIAL, ESTADO ...).
TEmpresaNfse EmpresaNfse(const TLeitor& empresa);
// The provider of a municipality code from the providers' city file in iniFolder (throws when the
// file or the city is missing).
using TProvedor = std::function<QString(int codigoMunicipio, const QString& iniFolder)>;
// The component's settings of the company row in the station's NFS-e folders (the invoice folder
// made when missing); the provider of the accountant's city, when there is one and it is found,
// else the component's default schemas.
TConfigNfse ConfigDaEmpresa(const TLeitor& empresa, const TProvedor& provedor, const QDate& hoje);
// Whether this installation can send the company's NFS-e at all, asked before an RPS number is
// taken: the providers' city file in the settings' ini folder (and, when the provider lookup is
// given, the municipality's provider in it). Empty when it can; else the refusal to show, which
// says that nothing was sent.
QString RecusaEnvio(const TConfigNfse& config, const TProvedor& provedor);
// The invoice of a confirmed description: the company's and the taker's parts, the value as typed
// (its number; 0 when none) at the rate, the ISS withheld only for a company ("JURÍDICA") taker.
struct TDescricaoNfse {
    QString Email, Servico, Valor;
    bool IssRetido = false;
};
TNfse NfseDaDescricao(int rps, const QDateTime& agora, bool producao, const TLeitor& empresa, const TLeitor& cliente,
                      const TDescricaoNfse& descricao, const QString& aliquota);

// The first thing the taker's row lacks for an invoice: its text and the field to fill.
enum class TFaltaCampo { Nenhum, Documento, Cep, Endereco, Bairro };
struct TFaltaTomador {
    QString Texto;
    TFaltaCampo Campo = TFaltaCampo::Nenhum;
};
TFaltaTomador FaltaTomador(const TLeitor& cliente);
// What stops an invoice before its description: the taker's lack, else the accountant's
// municipality missing in the company row (a notice only, no field).
TFaltaTomador FaltaParaNfse(const TLeitor& cliente, const TLeitor& empresa);

} // namespace NfseSettings
