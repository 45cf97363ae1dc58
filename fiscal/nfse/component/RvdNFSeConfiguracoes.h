#pragma once
// The settings of the NFS-e component: the DFe configuration tree with the municipality and
// everything its provider's parameter file says (addresses, SOAP actions, envelopes, prefixes,
// signing switches, schemas, answer groups), the issuer's credentials for the municipal web
// services, the NFS-e folders and the built-in services file "RvdNFSeServicos".
//
// Setting a non-zero CodigoMunicipio loads Cidades.ini and the provider's file at once
// (LoadCityParameters). The core's Assign, GravarIni and LerIni copy only the core's fields, so
// nothing of this unit (the web-service password above all) reaches the settings file.

#include "fiscal/core/service/RvdDFeConfiguracoes.h"
#include "fiscal/nfse/model/nfsConversao.h"

#include <QList>
#include <QString>

namespace nfse {

// The envelope of one service, from its section of the provider file.
class TParamEnvelope {
public:
    QString Texto; // the body template
    bool IncluiEncodingCab = false;
    bool IncluiEncodingDados = false;
    bool CabecalhoStr = false;
    bool DadosStr = false;
    QString TagGrupo, TagElemento, DocElemento, InfElemento;
};

class TConfigEnvelope {
public:
    QString CabecalhoMsg; // the SOAP header template
    TParamEnvelope Recepcionar, Teste, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono,
        Substituir, AbrirSessao, FecharSessao;
};

class TDadosSenhaParamsCollectionItem {
public:
    QString Param;
    QString Conteudo;
};

// Name/value pairs for the provider's password template (DadosSenha); starts empty.
class TDadosSenhaParamsCollection {
public:
    TDadosSenhaParamsCollectionItem& Add() { return FItens.emplace_back(); }
    int Count() const { return int(FItens.size()); }
    TDadosSenhaParamsCollectionItem& Items(int index) { return FItens[index]; }
    const TDadosSenhaParamsCollectionItem& Items(int index) const { return FItens[index]; }
    void Clear() { FItens.clear(); }

private:
    QList<TDadosSenhaParamsCollectionItem> FItens;
};

class TEmitenteConfNFSe {
public:
    // The seven texts; DadosSenhaParams stays as it is.
    void Assign(const TEmitenteConfNFSe& source);

    QString CNPJ, InscMun, RazSocial, WebUser, WebSenha, WebFraseSecr, WebChaveAcesso;
    TDadosSenhaParamsCollection DadosSenhaParams;
};

// Everything the provider's file fills. Each load starts from these initial values, so a load
// that fails on the provider's file leaves no address, action or template of an earlier one.
struct TParametrosProvedorNFSe {
    QString VersaoSoap, Prefixo2, Prefixo3, Prefixo4, Identificador, QuebradeLinha;
    QString RetornoNFSe, LinkNFSe_Producao, LinkNFSe_Homologacao, DadosSenha;
    bool UseCertificado = false;
    QString NameSpace_Producao, NameSpace_Homologacao;

    bool Assinar_RPS = false, Assinar_Lote = false, Assinar_URI = false, Assinar_ConsSit = false,
         Assinar_ConsLote = false, Assinar_ConsNFSeRps = false, Assinar_ConsNFSe = false, Assinar_Cancelar = false,
         Assinar_RpsGerar = false, Assinar_LoteGerar = false, Assinar_Substituir = false, Assinar_AbrirSessao = false,
         Assinar_FecharSessao = false;

    QString Layout, VersaoDados, VersaoXML, XML_NameSpace;
    bool XML_Cabecalho = false;
    bool XML_Dados = false;
    QString VersaoAtrib;
    bool Schemas_Validar = false; // the load's default is true
    QString DefTipos, Schemas_Cabecalho;
    QString ServicoTeste, ServicoEnviar, ServicoConSit, ServicoConLot, ServicoConRps, ServicoConNfse, ServicoCancelar,
        ServicoGerar, ServicoEnviarSincrono, ServicoSubstituir, ServicoAbrirSessao, ServicoFecharSessao;

    QString SoapAction_Teste, SoapAction_Recepcionar, SoapAction_ConsSit, SoapAction_ConsLote, SoapAction_ConsNFSeRps,
        SoapAction_ConsNFSe, SoapAction_Cancelar, SoapAction_Gerar, SoapAction_RecSincrono, SoapAction_Substituir,
        SoapAction_AbrirSessao, SoapAction_FecharSessao;

    QString URL_H_RecepcaoLoteRPS, URL_H_ConsultaLoteRPS, URL_H_ConsultaNFSeRPS, URL_H_ConsultaSitLoteRPS,
        URL_H_ConsultaNFSe, URL_H_CancelaNFSe, URL_H_GerarNFSe, URL_H_RecepcaoSincrono, URL_H_SubstituiNFSe,
        URL_H_AbrirSessao, URL_H_FecharSessao;
    QString URL_P_RecepcaoLoteRPS, URL_P_ConsultaLoteRPS, URL_P_ConsultaNFSeRPS, URL_P_ConsultaSitLoteRPS,
        URL_P_ConsultaNFSe, URL_P_CancelaNFSe, URL_P_GerarNFSe, URL_P_RecepcaoSincrono, URL_P_SubstituiNFSe,
        URL_P_AbrirSessao, URL_P_FecharSessao;

    TConfigEnvelope ConfigEnvelope;

    QString GrupoMsgRet_GrupoMsg, GrupoMsgRet_Recepcionar, GrupoMsgRet_ConsSit, GrupoMsgRet_ConsLote,
        GrupoMsgRet_ConsNFSeRPS, GrupoMsgRet_ConsNFSe, GrupoMsgRet_Cancelar, GrupoMsgRet_Gerar, GrupoMsgRet_RecSincrono,
        GrupoMsgRet_Substituir, GrupoMsgRet_AbrirSessao, GrupoMsgRet_FecharSessao;

    bool Remover_QuebradeLinhaRetorno = false, Remover_EComercial = false, Remover_Tabulacao = false,
         Remover_TagQuebradeLinhaUnica = false;
};

class TGeralConfNFSe : public dfe::TGeralConf, public TParametrosProvedorNFSe {
public:
    explicit TGeralConfNFSe(dfe::TConfiguracoes* AOwner);

    int CodigoMunicipio() const { return FCodigoMunicipio; }
    // Stores the code; a code other than 0 loads the city's and its provider's parameters at
    // once, raising what LoadCityParameters raises (the code stays stored).
    void SetCodigoMunicipio(int value);

    // Cidades.ini (in PathIniCidades, else the program's folder, which is then stored back) and
    // the provider's file (xProvedor + ".ini" in PathIniProvedor, else the program's folder),
    // both found whatever the case of their names. A missing file raises
    // "Arquivo de Parâmetro não encontrado: " + its full name; after a failure on the provider's
    // file Provedor is proNenhum and no provider value is left.
    void LoadCityParameters();

    TnfseProvedor Provedor() const { return FProvedor; }
    const QString& xProvedor() const { return FxProvedor; }
    const QString& xMunicipio() const { return FxMunicipio; }
    const QString& xUF() const { return FxUF; }
    const QString& xNomeURL_H() const { return FxNomeURL_H; }
    const QString& xNomeURL_P() const { return FxNomeURL_P; }
    const QString& xLinkURL_H() const { return FxLinkURL_H; }
    const QString& xLinkURL_P() const { return FxLinkURL_P; }
    const QString& Banco_P() const { return FBanco_P; }
    // A database name of one provider's login block; no secret.
    const QString& Banco_H() const { return FBanco_H; }

    QString SenhaWeb, UserWeb, CNPJPrefeitura;
    bool ConsultaLoteAposEnvio = false;
    QString PathIniCidades, PathIniProvedor;
    TEmitenteConfNFSe Emitente;

private:
    void ReadProvider(const rtl::TMemIniFile& ini);

    int FCodigoMunicipio = 0;
    TnfseProvedor FProvedor = TnfseProvedor::proNenhum;
    QString FxProvedor, FxMunicipio, FxUF, FxNomeURL_H, FxNomeURL_P, FxLinkURL_H, FxLinkURL_P, FBanco_P, FBanco_H;
};

class TArquivosConfNFSe : public dfe::TArquivosConf {
public:
    explicit TArquivosConfNFSe(dfe::TConfiguracoes* AOwner);

    // The core's folder under PathGer with the literal "NFSe".
    QString GetPathGer(const QString& CNPJ = QString(), const QString& IE = QString(), rtl::TDateTime Data = 0);
    // Under PathRPS with the literal "Recibos"; without PathRPS, GetPathGer's folder + "Recibos".
    QString GetPathRPS(const QString& CNPJ = QString(), const QString& IE = QString(), rtl::TDateTime Data = 0);
    // Under PathNFSe with the literal "Notas"; without PathNFSe, GetPathGer's folder + "Notas".
    QString GetPathNFSe(const QString& CNPJ = QString(), const QString& IE = QString(), rtl::TDateTime Data = 0);

    bool EmissaoPathNFSe = false;
    bool SalvarApenasNFSeProcessadas = false;
    QString PathGer, PathRPS, PathNFSe, PathCan;
    bool NomeLongoNFSe = false;
    bool TabServicosExt = false;

private:
    QString SubFolder(const QString& base, const QString& literal, const QString& CNPJ, const QString& IE,
                      rtl::TDateTime Data);
};

class TConfiguracoesNFSe : public dfe::TConfiguracoes {
public:
    // owner: the NFS-e component or none.
    explicit TConfiguracoesNFSe(rvd::TRvdComponent* AOwner);

    TGeralConfNFSe& Geral() const { return static_cast<TGeralConfNFSe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFSe& Arquivos() const { return static_cast<TArquivosConfNFSe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<dfe::TGeralConf> CreateGeral() override;
    std::unique_ptr<dfe::TArquivosConf> CreateArquivos() override;
};

// The Provedor key of a municipality's section of Cidades.ini in `pasta` (found whatever its
// case), as written there; empty for a municipality without a section. A missing file raises
// "Arquivo de Parâmetro não encontrado: " + its full name.
QString CityFileProvider(int codigoMunicipio, const QString& pasta);

} // namespace nfse
