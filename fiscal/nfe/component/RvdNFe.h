#pragma once
// The NF-e / NFC-e component: the document collection, the status of the running service, the
// status-code sets, schema names, service lookups for the model, layout and contingency mode,
// the NFC-e QR code and consultation address, and the contingency data key of a DANFE.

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

class TRvdNFe : public TRvdDFe {
public:
    explicit TRvdNFe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFe() override;

    TConfiguracoesNFe& Configuracoes() const { return static_cast<TConfiguracoesNFe&>(TRvdDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() const { return *FNotasFiscais; }
    nfe::TEventoNFe& EventoNFe() const { return *FEventoNFe; }
    TWebServices& WebServices() const { return *FWebServices; }

    // Signs, validates and sends the documents as one batch (1 to 50 documents); with Imprimir
    // and a linked DANFE, prints the confirmed ones.
    bool Enviar(const QString& ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    bool Enviar(int ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false)
    {
        return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
    }
    // Consults the key (after emptying the collection), or each loaded document.
    bool Consultar(const QString& AChave = QString());
    // Completes the batch of events from the loaded documents and sends it (1 to 20 events).
    bool EnviarEvento(int idLote);

    // Two-way: the report's link points back; cleared when either side goes away.
    TRvdDFeDANFeReport* DANFE() const { return FDANFE; }
    void SetDANFE(TRvdDFeDANFeReport* value);
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();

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
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    std::unique_ptr<TNotasFiscais> FNotasFiscais;
    std::unique_ptr<nfe::TEventoNFe> FEventoNFe;
    std::unique_ptr<TWebServices> FWebServices;
    TStatusRvdNFe FStatus = stIdle;
    TRvdDFeDANFeReport* FDANFE = nullptr;
};

} // namespace dfe
