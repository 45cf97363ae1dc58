#pragma once
// The base of every NFS-e web-service call on the core's call template: the provider's address,
// action and content type, the status shown while the call runs, the namespaces, login block and
// envelope of the provider's templates, and saved copies of the request that hide the secrets.
// Each service supplies Clear, DefinirServicoEAction (calling this one last), DefinirDadosMsg and
// TratarResposta.

#include "fiscal/core/service/RvdDFeWebService.h"
#include "fiscal/nfse/RvdNFSeBase.h"
#include "fiscal/nfse/webservices/RvdNFSeRequestBody.h"
#include "fiscal/nfse/webservices/RvdNFSeServiceText.h"
#include "fiscal/nfse/webservices/nfsLerListaNFSe.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace nfse {

class TNFSeG;

class TNFSeWebService : public dfe::TDFeWebService {
public:
    explicit TNFSeWebService(TRvdNFSeBase* AOwner);

    // No provider answer is larger; a larger one is refused by the transport.
    static constexpr qint64 kLimiteResposta = 16 * 1024 * 1024;

    QString ClassName() const override { return QStringLiteral("TNFSeWebService"); }

    TConfiguracoesNFSe& ConfiguracoesNFSe;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TNFSeStatus Status = TNFSeStatus::stIdle;
    TnfseServico ServicoNFSe = TnfseServico::nsRecepcaoLote;
    QString TextoEnvelope, TextoLog, SchemaServico;
    QString TagGrupo, TagElemento, DocElemento, InfElemento;
    QString IdLote, Protocolo, HashIdent;
    bool CabecalhoStr = false;
    bool DadosStr = false;

    // The provider texts of the call (namespaces, prefixes, login block) and the request body
    // (Notas, TagI/TagF, the signature node), rebuilt by PrepareNamespaces on every request.
    TNFSeServiceText Textos;
    TNFSeRequestBody Corpo;

    // Source of the numbers below 2147483647 of proIPM's form boundary; the tests fix it.
    std::function<std::uint32_t()> Random31;

    // The answer's NFS-e as ReadNFSeList read them, kept until the next Clear; the receipt date
    // and the batch still in processing of that answer.
    std::unique_ptr<TRetornoNFSe> RetornoLista;
    TDateTime DataRecebimento = 0;
    bool EmProcessamento = false;

    // Also forgets the last answer's list and its processing state.
    void Clear() override;

    // The raw answer's removals that the provider's switches ask for, then the CDATA markers.
    QString CleanResponse(const QString& texto) const;
    // The provider's result group of RetornoWS (cleaned there in place), decoded; the services
    // keep it in RetWS.
    QString ExtractResponse(const QString& grupoMsg, const QString& grupoServico);
    // One NFS-e XML in the provider's RetornoNFSe template; empty for an empty template.
    QString BuildNFSeDocument(const QString& xml) const;
    // Reads RetWS as a list of NFS-e, merges each into the component's list with its file (saved
    // when the file settings say so), fills Msg and TextoLog, and says whether the call succeeded.
    bool ReadNFSeList();

protected:
    TRvdNFSeBase& NFSe() const { return static_cast<TRvdNFSeBase&>(*FPDFeOwner); }

    void InitService() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void BuildSoapEnvelope() override;
    void SaveRequestFiles() override;
    void FinishService() override;
    // The answer's summary, with any configured secret a provider echoed hidden; envelopes and
    // request texts never reach the log.
    QString BuildLogText() override;
    QString BuildSoapHeader() override;
    QString GerarVersaoDadosSoap() override;

    // The steps the services call from DefinirDadosMsg, in this order.
    void PrepareNamespaces(bool IncluiEncodingCab);
    // The service's envelope parameters and schema taken into the call, then PrepareNamespaces.
    void UseEnvelope(const TParamEnvelope& p, const QString& schema);
    // Before the RPS are gathered: a provider that takes one RPS per request refuses a larger batch.
    void CheckBatchSize(int count, bool signedRps);
    void AppendSignedRps(const QString& xml);
    void AppendRps(const QString& xml);
    void BuildGroupTags();
    void DefineSignatureNode(const QString& tag);
    void FillGenerator(TNFSeG& gerador);
    void ApplyDataEncoding(bool IncluiEncodingDados);

    // Secret values of the call besides the configured ones (a session hash, for instance).
    virtual QList<QString> CallSecrets() const { return {HashIdent}; }

    // A copy on disk with the secrets hidden, readable by its owner only.
    void SaveMasked(const QString& nome, const QString& texto, const QList<QString>& secrets);
    // The answer's copies with the call's secrets hidden, for the answers that carry one.
    void SaveResponseFilesMasked();

private:
    void LoadTexts();
    void SyncBody();
};

} // namespace nfse
