#pragma once
// The service container of the NFS-e component: one object of every service, kept for the
// component's life, and the three flows its entry points run: the batch send with its follow-up
// queries, the generation, and the cancellation with its follow-up query. A service that fails
// ends its flow with the service's message.

#include "fiscal/nfse/webservices/RvdNFSeWebServiceCancelamento.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceConsulta.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceSessao.h"

#include <QString>

#include <memory>

namespace nfse {

class TRvdNFSeBase;

class TWebServices {
public:
    explicit TWebServices(TRvdNFSeBase& owner);
    virtual ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TRvdNFSeBase& Owner() const { return FOwner; }

    std::unique_ptr<TNFSeGerarLoteRPS> BatchGenerator;
    std::unique_ptr<TNFSeEnviarLoteRPS> BatchSender;
    std::unique_ptr<TNFSeEnviarSincrono> SyncSender;
    std::unique_ptr<TNFSeGerarNFSe> NFSeGenerator;
    std::unique_ptr<TNFSeConsultarSituacaoLoteRPS> BatchSituationQuery;
    std::unique_ptr<TNFSeConsultarLoteRPS> BatchQuery;
    std::unique_ptr<TNFSeConsultarNFSeRPS> RpsQuery;
    std::unique_ptr<TNFSeConsultarNFSe> NFSeQuery;
    std::unique_ptr<TNFSeCancelarNFSe> Canceller;
    std::unique_ptr<TNFSeSubstituirNFSe> Substituter;
    std::unique_ptr<TNFSeAbrirSessao> SessionOpener;
    std::unique_ptr<TNFSeFecharSessao> SessionCloser;
    std::unique_ptr<TNFSeEnvioWebService> GenericSender;
    std::unique_ptr<TNFSeTesteEnvioLoteRPS> BatchSendTest;

    // The waits before a follow-up query and between attempts, the batch situation's included;
    // the tests put one that records.
    TPausa Pausa;

    // Sends the list as one synchronous batch and queries it as configured. Both query protocols
    // hold this send's protocol afterwards, whatever the answer carried.
    virtual bool SendAndQueryBatch(const QString& ALote);
    // Generates the NFS-e of the list.
    virtual bool Generate(int ARps, int ALote);
    // Cancels an NFS-e (an empty number is the first document's), then queries it by provider.
    virtual bool Cancel(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                        const QString& AMotivoCancelamento, const QString& ANumLote);

private:
    // Raises the service's message as the component's exception.
    [[noreturn]] void Falhou(const dfe::TDFeWebService& servico) const;
    void Aguardar() const;

    TRvdNFSeBase& FOwner;
};

} // namespace nfse
