#pragma once
// The NF-e web-service calls: their common base (status reported while a call runs, service
// layout, SOAP header policy of each layout version, transport settings kept around a call,
// integrator link), the calls of status, authorisation, receipt, consultation, events, number
// voiding, taxpayer registry, document distribution and CSC administration, a free-form call, and the container that
// holds one object of each for the component's life.

#include "fiscal/core/service/RvdDFeWebService.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/component/RvdNFeBase.h"
#include "fiscal/nfe/component/RvdNFeConfiguracoes.h"
#include "fiscal/nfe/messages/dfeAdmCSCNFCe.h"
#include "fiscal/nfe/messages/dfeConsCad.h"
#include "fiscal/nfe/messages/dfeConsReciNFe.h"
#include "fiscal/nfe/messages/dfeConsSitNFe.h"
#include "fiscal/nfe/messages/dfeDistDFeInt.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeProcNFe.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace dfe {

class TNotasFiscais;
class NotaFiscal;

class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TRvdNFeBase* AOwner);
    void Clear() override;

    TStatusRvdNFe Status() const { return FPStatus; }
    nfe::TLayOut Layout() const { return FPLayout; }
    TRvdNFeBase& RvdNFe() const { return *static_cast<TRvdNFeBase*>(FPDFeOwner); }
    TConfiguracoesNFe& ConfNFe() const { return RvdNFe().Configuracoes(); }

protected:
    void InitService() override;
    void DefinirURL() override;
    void SetIntegratorParams() override;
    void SendData() override;
    void FinishService() override;
    QString GerarVersaoDadosSoap() override;

    // Namespace and action: 4.00 keeps what the services file gave; older layouts always use
    // the older service name, with the action equal to it unless one is given.
    void DefinirServicoPadrao(bool versao400, const QString& servicoAntigo, const QString& servico4,
                              const QString& operacao4, const QString& acaoAntiga = QString());
    // The services-file section for the state: the contingency sections, else the abbreviation.
    QString SecaoDoEstado(int cUF) const;
    // The content of the first named element that has one, then the empty-answer check.
    void ExtrairRetWS(std::initializer_list<const char*> nomes);
    // The text the readers receive: entities decoded.
    QString RetWSParaLeitor() const;
    // The four parameters of one document for the integrator.
    void ParametrosDocumentoIntegrador(NotaFiscal& nota);
    void NomeMetodoIntegrador(const QString& metodo);
    const QString& HeaderElementSalvo() const { return FOldHeaderElement; }
    // The security type and header element back as they were before the call.
    void RestaurarTransporte();
    // The batch's layout version: the configured one with no document, else the first document's.
    TdfeVersaoDF VersaoDocumentos(TNotasFiscais& notas) const;
    // Address of the batch and receipt calls from the first document, with its environment check.
    void DefinirURLDocumentos(TNotasFiscais& notas, TdfeVersaoDF versaoDF, TdfeTipoAmbiente& tpAmb,
                              nfe::TLayOut autorizacao, nfe::TLayOut antigo);
    // One protocol into its document: digest check, protocol fields, nfeProc and its saving.
    void AplicarProtocolo(NotaFiscal& nota, const nfe::TProcNFe& prot, const QString& xmlProt);
    // Overwrites the document's own file when it exists, then saves under the computed name.
    void SalvarNota(NotaFiscal& nota);

    TStatusRvdNFe FPStatus = stIdle;
    nfe::TLayOut FPLayout = nfe::LayNfeStatusServico;

private:
    TSSLType FOldSSLType = LT_all;
    QString FOldHeaderElement;
};

// Log lines "label: value" in order; each template holds one %s.
QString NFeLinhasLog(std::initializer_list<std::pair<const char*, QString>> linhas);
// "DD/MM/YYYY hh:nn:ss", or "" for zero when vazioSeZero.
QString NFeDataHoraLog(rtl::TDateTime d, bool vazioSeZero = true);
QString NFeSoDigitosWs(const QString& s);
// Content of the first element of that name (any prefix, any attributes), trimmed; "" if none.
QString NFeConteudoElemento(const QString& texto, const QString& nome);
// The n-th element of that name (1-based), tags included; "" if there are fewer.
QString NFeElementoN(const QString& texto, const QString& nome, int n);
QString NFeSemDeclaracao(const QString& xml);

class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TRvdNFeBase* AOwner);
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeStatusServico"); }

    QString versao;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    rtl::TDateTime dhRecbto = 0;
    int TMed = 0;
    rtl::TDateTime dhRetorno = 0;
    QString xObs;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    bool TratarResposta() override;
    QString BuildLogText() override;
    QString BuildErrorText(const std::exception& e) override;
};

class TNFeRecepcao : public TNFeWebService {
public:
    TNFeRecepcao(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais);
    ~TNFeRecepcao() override;
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeRecepcao"); }

    QString Lote() const { return FLote.trimmed(); }
    void SetLote(const QString& v) { FLote = v; }
    QString Recibo() const { return FRecibo.trimmed(); }
    bool Sincrono = false;
    bool Zipado = false;
    QString versao;
    TdfeTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    rtl::TDateTime dhRecbto = 0;
    int TMed = 0;

protected:
    void InitService() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    bool TratarResposta() override;
    QString BuildLogText() override;
    QString FilePrefix() override;

private:
    bool LeituraSincrona() const;

    QString FLote;
    QString FRecibo;
    TdfeVersaoDF FVersaoDF = ve400;
    TNotasFiscais& FNotasFiscais;
    std::unique_ptr<nfe::TretEnvNFe> FRetEnvNFe;
    std::unique_ptr<nfe::TRetConsSitNFe> FRetConsSitNFe;
};

// What the batch and receipt calls share: the documents' layout version, the address with the
// environment check, and applying one protocol to its document.
class TNFeReciboBase : public TNFeWebService {
public:
    TNFeReciboBase(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais, TStatusRvdNFe status);
    ~TNFeReciboBase() override;
    void Clear() override;

    QString Recibo() const { return FRecibo.trimmed(); }
    void SetRecibo(const QString& v) { FRecibo = v; }
    QString versao;
    TdfeTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    nfe::TRetConsReciDFe& NFeRetorno() const { return *FNFeRetorno; }

protected:
    void InitService() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    bool TratarRespostaRecibo();
    QString BuildLogText() override;

    QString FRecibo;
    TdfeVersaoDF FVersaoDF = ve400;
    TNotasFiscais& FNotasFiscais;
    std::unique_ptr<nfe::TRetConsReciDFe> FNFeRetorno;
};

class TNFeRetRecepcao : public TNFeReciboBase {
public:
    TNFeRetRecepcao(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais);
    void Clear() override;
    bool Executar() override;
    QString ClassName() const override { return QStringLiteral("TNFeRetRecepcao"); }

    QString Protocolo;
    QString ChaveNFe;
    // The pause between receipt queries; replaceable so that tests need not wait.
    std::function<void(unsigned milissegundos)> Pausa;

protected:
    bool TratarResposta() override;
    void FinishService() override;
    QString FilePrefix() override;

private:
    bool TratarProtocolos();
};

class TNFeRecibo : public TNFeReciboBase {
public:
    TNFeRecibo(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais);
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeRecibo"); }

protected:
    bool TratarResposta() override;
    QString BuildLogText() override;
};

class TNFeConsulta : public TNFeWebService {
public:
    TNFeConsulta(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais);
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeConsulta"); }

    const QString& NFeChave() const { return FNFeChave; }
    // Raises "Chave "<value>" inválida." unless the digits form a valid access key.
    void SetNFeChave(const QString& value);
    QString Protocolo;
    rtl::TDateTime DhRecbto = 0;
    QString XMotivo;
    QString versao;
    TdfeTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetNFeDFe;
    nfe::TProcNFe& protNFe() const { return *FprotNFe; }
    nfe::TRetCancNFe& retCancNFe() const { return *FretCancNFe; }
    nfe::TRetEventoNFeCollection& procEventoNFe() const { return *FprocEventoNFe; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    bool TratarResposta() override;
    QString BuildLogText() override;
    QString BuildUfElement() override;
    QString FilePrefix() override;

private:
    QString FNFeChave;
    TNotasFiscais& FNotasFiscais;
    std::unique_ptr<nfe::TProcNFe> FprotNFe;
    std::unique_ptr<nfe::TRetCancNFe> FretCancNFe;
    std::unique_ptr<nfe::TRetEventoNFeCollection> FprocEventoNFe;
};

class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TRvdNFeBase* AOwner, nfe::TEventoNFe& AEvento);
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeEnvEvento"); }

    int idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TdfeTipoAmbiente TpAmb = taHomologacao;
    nfe::TRetEventoNFe& EventoRetorno() const { return *FEventoRetorno; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    void SaveRequestFiles() override;
    bool TratarResposta() override;
    void SaveResponseFiles() override;
    QString BuildLogText() override;
    QString FilePrefix() override;

private:
    QString PastaEvento() const;
    QString ProcEvento(int evento, int resposta) const;

    QString FCNPJ;
    QString FIE;
    nfe::TEventoNFe& FEvento;
    std::unique_ptr<nfe::TRetEventoNFe> FEventoRetorno;
};

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TRvdNFeBase* AOwner);
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeInutilizacao"); }

    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    const QString& Justificativa() const { return FJustificativa; }
    // Trimmed; an empty or short text raises through the component (stored all the same when
    // the log handler absorbs the error).
    void SetJustificativa(const QString& value);

    QString ID;
    QString Protocolo;
    QString versao;
    TdfeTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    rtl::TDateTime dhRecbto = 0;
    QString XML_ProcInutNFe;
    QString NomeArquivo;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    void SaveRequestFiles() override;
    bool TratarResposta() override;
    void SaveResponseFiles() override;
    QString BuildLogText() override;
    QString FilePrefix() override;

private:
    QString PastaInutilizacao() const;
    QString FJustificativa;
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TRvdNFeBase* AOwner);
    ~TNFeConsultaCadastro() override;
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TNFeConsultaCadastro"); }

    QString UF;
    // One identifier at a time: setting one to a non-empty value empties the other two.
    const QString& IE() const { return FIE; }
    void SetIE(const QString& value);
    const QString& CNPJ() const { return FCNPJ; }
    void SetCNPJ(const QString& value);
    const QString& CPF() const { return FCPF; }
    void SetCPF(const QString& value);

    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    rtl::TDateTime DhCons = 0;
    nfe::TRetConsCad& RetConsCad() const { return *FRetConsCad; }

protected:
    void InitService() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SetIntegratorParams() override;
    bool TratarResposta() override;
    void FinishService() override;
    QString BuildLogText() override;
    QString BuildUfElement() override;

private:
    bool MT400() const;
    QString FIE, FCNPJ, FCPF;
    QString FOldBodyElement;
    std::unique_ptr<nfe::TRetConsCad> FRetConsCad;
};

class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TRvdNFeBase* AOwner);
    ~TDistribuicaoDFe() override;
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TDistribuicaoDFe"); }

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chNFe;
    const QString& NomeArq() const { return FNomeArq; }
    const QStringList& ListaArqs() const { return FListaArqs; }
    nfe::TRetDistDFeInt& retDistDFeInt() const { return *FretDistDFeInt; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void SaveResponseFiles() override;
    QString BuildLogText() override;
    QString BuildErrorText(const std::exception& e) override;

private:
    // The file name of an item, "" when it gets none (other kinds, or data unfit for a name).
    QString NomeDoItem(const nfe::TdocZipCollectionItem& item);
    QString PastaDoItem(const nfe::TdocZipCollectionItem& item) const;
    std::unique_ptr<nfe::TRetDistDFeInt> NovoLeitor() const;

    QString FNomeArq;
    QStringList FListaArqs;
    bool FLeituraFalhou = false;
    std::unique_ptr<nfe::TRetDistDFeInt> FretDistDFeInt;
};

// The CSC is the company's secret: it never reaches a log line or an error text, and the saved
// request and answer files carry it masked.
class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TRvdNFeBase* AOwner);
    ~TAdministrarCSCNFCe() override;
    void Clear() override;
    QString ClassName() const override { return QStringLiteral("TAdministrarCSCNFCe"); }

    QString RaizCNPJ;
    TdfeIndOperacao indOP = ioConsultaCSC;
    int idCsc = 0;
    QString codigoCsc;
    nfe::TRetAdmCSCNFCe& retAdmCSCNFCe() const { return *FretAdmCSCNFCe; }

protected:
    void LogMessage(const QString& text, bool show) override;
    void RaiseError(const QString& text, const std::exception* e = nullptr) override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void SaveRequestFiles() override;
    bool TratarResposta() override;
    void SaveResponseFiles() override;
    QString BuildLogText() override;
    QString BuildErrorText(const std::exception& e) override;

private:
    std::unique_ptr<nfe::TRetAdmCSCNFCe> FretAdmCSCNFCe;
};

class TNFeEnvioWebService : public TNFeWebService {
public:
    explicit TNFeEnvioWebService(TRvdNFeBase* AOwner);
    void Clear() override;
    bool Executar() override { return TNFeWebService::Executar(); }
    QString ClassName() const override { return QStringLiteral("TNFeEnvioWebService"); }

    QString XMLEnvio;
    QString URLEnvio;
    QString SoapActionEnvio;
    const QString& Versao() const { return FVersao; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString BuildErrorText(const std::exception& e) override;
    QString GerarVersaoDadosSoap() override;

private:
    QString FVersao;
};

class TWebServices {
public:
    explicit TWebServices(TRvdNFeBase& ARvdNFe);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TRvdNFeBase& RvdNFe() const { return FRvdNFe; }
    TNFeStatusServico& StatusServico() const { return *FStatusServico; }
    TNFeRecepcao& Enviar() const { return *FEnviar; }
    TNFeRetRecepcao& Retorno() const { return *FRetorno; }
    TNFeRecibo& Recibo() const { return *FRecibo; }
    TNFeConsulta& Consulta() const { return *FConsulta; }
    TNFeInutilizacao& Inutilizacao() const { return *FInutilizacao; }
    TNFeConsultaCadastro& ConsultaCadastro() const { return *FConsultaCadastro; }
    TNFeEnvEvento& EnvEvento() const { return *FEnvEvento; }
    TAdministrarCSCNFCe& AdministrarCSCNFCe() const { return *FAdministrarCSCNFCe; }
    TDistribuicaoDFe& DistribuicaoDFe() const { return *FDistribuicaoDFe; }
    TNFeEnvioWebService& EnvioWebService() const { return *FEnvioWebService; }

    // Sends the component's documents as one batch and, when needed, polls for the result.
    bool Envia(const QString& ALote, bool ASincrono = false, bool AZipado = false);
    // Voids a range of numbers; raises with the authority's reason when it is not accepted.
    void Inutiliza(const QString& CNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

private:
    TRvdNFeBase& FRvdNFe;
    std::unique_ptr<TNFeStatusServico> FStatusServico;
    std::unique_ptr<TNFeRecepcao> FEnviar;
    std::unique_ptr<TNFeRetRecepcao> FRetorno;
    std::unique_ptr<TNFeRecibo> FRecibo;
    std::unique_ptr<TNFeConsulta> FConsulta;
    std::unique_ptr<TNFeInutilizacao> FInutilizacao;
    std::unique_ptr<TNFeConsultaCadastro> FConsultaCadastro;
    std::unique_ptr<TNFeEnvEvento> FEnvEvento;
    std::unique_ptr<TAdministrarCSCNFCe> FAdministrarCSCNFCe;
    std::unique_ptr<TDistribuicaoDFe> FDistribuicaoDFe;
    std::unique_ptr<TNFeEnvioWebService> FEnvioWebService;
};

} // namespace dfe
