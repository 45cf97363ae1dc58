#pragma once
// The services that change an issued NFS-e at the provider: its cancellation, read by the
// cancellation reader, and its substitution by the RPS of the list, read as an NFS-e list.

#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"
#include "fiscal/nfse/webservices/nfsCancNfseResposta.h"

#include <memory>

namespace nfse {

// The text of a cancellation answered with neither a date, a success text nor a message.
inline const QString kCancelamentoSemConfirmacao =
    QStringLiteral("Resposta do provedor sem confirmação do cancelamento.");

class TNFSeCancelarNFSe : public TNFSeWebService {
public:
    explicit TNFSeCancelarNFSe(TRvdNFSeBase* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeCancelarNFSe"); }

    // Inputs. An empty number takes the first document's, and keeps it.
    QString NumeroNFSe, CodigoCancelamento, MotivoCancelamento, NumeroLote;
    // The confirmation of the last answer (zero: none), and the reader that read it.
    TDateTime DataHora = 0;
    std::unique_ptr<TretCancNFSe> RetCancNFSe;

    void Clear() override;
    // The request Id of the provider's cancellation.
    static QString IdCancelamento(TnfseProvedor provedor, const QString& numero, const QString& cnpj,
                                  const QString& inscMun);

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    // Also the answer as "<number>-can.xml" in the NFS-e folder, when the files are kept.
    void SaveResponseFiles() override;
    QString FilePrefix() override;

private:
    // The documents to cancel in the layouts that list them.
    QString ListaNotas() const;
};

class TNFSeSubstituirNFSe : public TNFSeWebService {
public:
    explicit TNFSeSubstituirNFSe(TRvdNFSeBase* AOwner) : TNFSeWebService(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeSubstituirNFSe"); }

    // The NFS-e replaced and why; the new RPS are the documents of the list.
    QString NumeroNFSe, CodigoCancelamento, MotivoCancelamento, NumeroRps;

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString FilePrefix() override;
};

} // namespace nfse
