#pragma once
// What the parts of the NF-e / NFC-e component (its document collection, its services, its DANFE)
// use of it, without the parts themselves: the status of the running service, the status-code
// sets, schema names, service lookups for the model, layout and contingency mode, the NFC-e QR
// code and consultation address, and the contingency data key of a DANFE. The component that
// holds the parts and sends through them is TRvdNFe (RvdNFe.h).

#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfe/component/RvdNFeConfiguracoes.h"

#include <memory>

namespace nfe {
class TNFe;
class TEventoNFe;
} // namespace nfe

namespace dfe {

class TNotasFiscais;
class TRvdDFeDANFeReport;
class TWebServices;

class ERvdNFeException : public ERvdDFeException {
public:
    using ERvdDFeException::ERvdDFeException;
};

enum TStatusRvdNFe {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};

class TRvdNFeBase : public TRvdDFe {
public:
    explicit TRvdNFeBase(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFeBase() override;

    TConfiguracoesNFe& Configuracoes() const { return static_cast<TConfiguracoesNFe&>(TRvdDFe::Configuracoes()); }
    nfe::TEventoNFe& EventoNFe() const { return *FEventoNFe; }
    // The parts, made by TRvdNFe.
    TNotasFiscais& NotasFiscais() const { return *FNotasFiscais; }
    TWebServices& WebServices() const { return *FWebServices; }

    // Two-way: the report's link points back; cleared when either side goes away (TRvdNFe keeps
    // it).
    TRvdDFeDANFeReport* DANFE() const { return FDANFE; }
    virtual void SetDANFE(TRvdDFeDANFeReport* value) = 0;
    // The first document of the collection, or nullptr.
    virtual const nfe::TNFe* FirstDocument() const = 0;

    TStatusRvdNFe Status() const { return FStatus; }
    void SetStatus(TStatusRvdNFe stNewStatus);

    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;
    QString SchemaNameForEvent(const QString& NomeServico) override;
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                     QIODevice* StreamNFe = nullptr, const QString& NomeArq = QString(),
                     const QStringList* sReplyTo = nullptr) override;

    static bool CstatConfirmada(int AValue);
    static bool CstatProcessado(int AValue);
    static bool CstatCancelada(int AValue);
    static bool EhAutorizacao(TdfeVersaoDF AVersao, TdfeModeloDF AModelo, int AUFCodigo);

    QString GerarNomeArqSchema(nfe::TLayOut ALayOut, double VersaoServico);
    QString GerarNomeArqSchemaEvento(nfe::TSchemaNFe ASchemaEventoNFe, double VersaoServico);
    QString LerVersaoDeParams(nfe::TLayOut LayOutServico);
    void LerServicoDeParams(nfe::TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                            QString& SoapAction);
    using TRvdDFe::LerServicoDeParams;
    using TRvdDFe::LerVersaoDeParams;

    static TdfeVersaoQrCode AjustarVersaoQRCode(TdfeVersaoQrCode AVersaoQRCode, TdfeVersaoDF AVersaoXML);
    QString GetURLConsultaNFCe(int CUF, TdfeTipoAmbiente TipoAmbiente, double Versao);
    QString GetURLQRCode(int CUF, TdfeTipoAmbiente TipoAmbiente, const QString& AChaveNFe, const QString& Destinatario,
                         rtl::TDateTime DataHoraEmissao, double ValorTotalNF, double ValorTotalICMS,
                         const QString& DigestValue, double Versao);
    static QString GerarChaveContingencia(const nfe::TNFe& FNFe);

    // Logs "ERRO: " and the message, then raises ERvdNFeException unless the log handler took it.
    void GerarException(const QString& Msg, const std::exception* causa = nullptr);

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguration() override;

    // Set by TRvdNFe, which owns the parts and keeps the link.
    TNotasFiscais* FNotasFiscais = nullptr;
    TWebServices* FWebServices = nullptr;
    TRvdDFeDANFeReport* FDANFE = nullptr;

private:
    std::unique_ptr<nfe::TEventoNFe> FEventoNFe;
    TStatusRvdNFe FStatus = stIdle;
};

} // namespace dfe
