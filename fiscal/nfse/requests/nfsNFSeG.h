#pragma once
// The data part of the NFS-e web-service requests, one branch per provider or per group of
// providers that share a shape. The web service fills one object, calls one build, frames the
// text between its message's opening and closing texts and copies IdLote back; an empty text
// means the provider has no such request.

#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/nfse/model/nfsConversao.h"
#include "fiscal/nfse/writers/ProviderSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <functional>

namespace nfse {

class TNFSeG {
public:
    TNFSeG() = default;
    TNFSeG(const TNFSeG&) = delete;
    TNFSeG& operator=(const TNFSeG&) = delete;

    // The owned writer; the web service sets its formatting options before the build.
    dfe::TGerador Gerador;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString Prefixo3; // with its colon; emptied by the build for proBetha and proBethav2
    QString Prefixo4;
    QString Identificador; // name of the Id attribute; empty: no Id attribute
    QString NameSpaceDad;  // a namespace declaration from the provider's file, written as it is
    QString VersaoDados;
    QString NumeroLote;
    const QString& CNPJ() const { return FCNPJ; }
    void SetCNPJ(const QString& valor); // keeps the digits
    QString IM;
    int QtdeNotas = 0;
    QString Notas; // the batch's finished RPS text, written as it is
    QString Protocolo;
    QString FraseSecreta;
    QString RazaoSocial;
    QString NumeroRps;
    QString SerieRps;
    QString TipoRps;
    rtl::TDateTime DataInicial = 0;
    rtl::TDateTime DataFinal = 0;
    QString NumeroNFSe;
    QString SerieNFSe;
    int Pagina = 0;
    const QString& CNPJTomador() const { return FCNPJTomador; }
    void SetCNPJTomador(const QString& valor);
    QString IMTomador;
    const QString& CNPJInter() const { return FCNPJInter; }
    void SetCNPJInter(const QString& valor);
    QString IMInter;
    QString NomeInter;
    int CodMunicipio = 0; // IBGE
    QString CodigoCanc;
    QString MotivoCanc;
    QString VersaoXML;
    bool Transacao = false;
    QString SeriePrestacao; // kept for callers
    rtl::Currency ValorTotalServicos;
    rtl::Currency ValorTotalDeducoes;
    QString UserWeb;
    QString SenhaWeb;
    QString TipoTributacao; // kept for callers
    int QtdTributos = 0;
    rtl::Currency ValorNota;
    rtl::Currency AliquotaSN;
    rtl::Currency AliquotaIss; // kept for callers
    rtl::Currency ValorIss;
    rtl::Currency ValorIssRetido;
    rtl::Currency ValorTotalTributos;
    rtl::TDateTime DataOptanteSimples = 0;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimples = TnfseSimNao::snSim;
    QString ChaveAcessoPrefeitura;
    QString CodVerificacaoRPS;
    const QString& CNPJPrefeitura() const { return FCNPJPrefeitura; }
    void SetCNPJPrefeitura(const QString& valor);
    QString AssinaturaCan;
    bool PossuiAlertas = false; // output of the last build
    QString HashIdent;          // proEL's session, from the provider's answer to the opening request
    // The default namespace ProTecnos declares on its cancellation; a provider setting.
    QString NameSpaceAbrasf = QString::fromLatin1(kNamespaceAbrasfNacional);
    QString IdLote; // output of the build

    // Set by the caller per provider; not a property of the configuration.
    QString IdCanc;
    // Formed by every build; each is empty or begins with a blank.
    QString AtribVersao;
    QString AtribIdLote;
    QString AtribIdCanc;
    QString AtribNameSpace;

    // Today, now and the current year of every request; tests put a fixed clock here.
    std::function<rtl::TDateTime()> Relogio = [] { return rtl::Now(); };

    // The asynchronous batch send; the empty text for proNenhum.
    QString BuildEnviarLoteRPS();
    // The same batch for the synchronous send, or the empty text where that service takes none.
    QString BuildEnviarSincrono();

    // The queries: a batch's situation, a batch's result, the NFS-e of an RPS, NFS-e by filters.
    QString BuildConsultarSituacaoLoteRPS();
    QString BuildConsultarLoteRPS();
    QString BuildConsultarNFSeRPS();
    QString BuildConsultarNFSe();
    // The cancellation inside the provider's envelope, and the substitution made of it.
    QString BuildCancelarNFSe();
    QString BuildSubstituirNFSe();
    // The generate service's request; proEL's session opening and closing.
    QString BuildGerarNFSe();
    QString BuildAbrirSessao();
    QString BuildFecharSessao();

    // The attribute texts and IdLote of a build (run by every build first).
    void PrepareBuild();
    // Cpf up to 11 characters, else Cnpj, in a CpfCnpj group when grouped; Cnpj alone otherwise.
    void WriteCpfCnpj(const QString& valor, bool agrupado);
    // Equiplano's entity number of a city by IBGE code, or the empty text.
    static QString EquiplanoEntityCode(int codigoCidade);

private:
    using TRamo = void (TNFSeG::*)();
    // The frame of every build: PrepareBuild, a new output (the alerts stay), the branch, the
    // result and PossuiAlertas; the result is empty for the providers without the request.
    QString Build(TRamo ramo, const TnfseProvedores& semPedido);

    // Field writers of the branches: a text field with no description, a secret one (its alerts
    // show the mark), a number, and the list of RPS as raw text with Prefixo4.
    void Campo(dfe::TdfeTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
               const QVariant& valor);
    void CampoSecreto(const char* id, const char* tag, int min, int max, const QString& valor);
    // A credential as the provider takes it: escaped, but neither trimmed nor folded.
    void CampoCredencial(const char* tag, const QString& valor);
    void Grupo(const QString& tag) { Gerador.wGrupoNFSe(tag); }
    void Bruto(const QString& texto) { Gerador.ArquivoFormatoXML += texto; }
    void ListaRps(const QString& prefixo, const char* tag);
    // An element whose value the provider takes as typed: only what XML needs is coded, and an
    // empty value keeps both tags.
    void CampoLiteral(const char* tag, const QString& valor);
    // AssessorPublico's Nfse.Execute: the operation and the inner document, coded once more.
    void Webxml(const char* operacao, const QString& interno);
    // The inner IDENTIFICACAO of AssessorPublico's queries and cancellation.
    QString WebxmlIdentificacao(bool comSequencia) const;
    // Sigep's credentials before its RPS.
    void CredenciaisSigep();
    // Raises when WebFisco's numeric credentials are not whole numbers.
    void ValidarWebFisco() const;
    static double Reais(rtl::Currency c);
    // Today's text for the proSiam batch Id: ddmmyyyy_hhnnss.
    QString DataHoraSiam() const;

    // The batch branches.
    void EnviarLoteABRASF();
    void EnviarLoteABRASFPrestador();
    void EnviarLoteJoinville();
    void EnviarLoteAgili();
    void EnviarLoteNFSeBrasil();
    void EnviarLoteEL();
    void EnviarLoteEquiplano();
    void EnviarLoteInfisc();
    void EnviarLoteDSF();
    void EnviarLoteGoverna();
    void EnviarLoteSP();
    void EnviarLoteCONAM();
    void EnviarLoteListaRps();
    void EnviarLoteWebxml();
    void EnviarLote();

    // The shared pieces of the queries and the cancellation.
    void BlocoPrestador(const QString& atributo, const char* idInscricao, bool agrupado, bool comSenha, bool comRazao);
    void CabecalhoDSF();
    void CabecalhoSP(bool fechar);
    void PrestadorEquiplano();
    void ProtocoloCONAM(const char* grupo);
    void WebFisco(bool comObs);
    // The branches of each operation.
    void ConsultarSituacao();
    void ConsultarLote();
    void ConsultarNFSeRps();
    void ConsultarNFSePorFiltro();
    void Cancelar();
    void Gerar();
    void AbrirSessao();
    void FecharSessao();

    QString FCNPJ;
    QString FCNPJTomador;
    QString FCNPJInter;
    QString FCNPJPrefeitura;
};

} // namespace nfse
